/*
 * Scrolls a view continuously after a middle click, at a speed set by how far the pointer is from
 * the clicked point. An event filter starts and stops the mode and records the pointer, a timer
 * advances the scroll bar, and a transparent layer on top paints the marker and takes presses.
 * They share _ancla and _actual, both in this widget's coordinates. iniciar and detener switch
 * timer, layer and flag together.
 */
#include "app/presentation/widgets/pos/middle_click_auto_scroll.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace korvel::ui {

namespace {
// Distances are in pixels, speeds in scroll bar units per tick. The cap of 45 is reached at a
// distance of 462: (462 - 12) * 0.1.
constexpr double kZonaMuerta = 12;
constexpr double kFactor = 0.1;
constexpr double kTope = 45;
} // namespace

double velocidadAutoScroll(double distancia) {
    if (std::abs(distancia) <= kZonaMuerta) {
        return 0;
    }
    // Subtracting the dead zone makes the speed rise from zero at its edge without a jump: 15
    // gives 0.3 and -32 gives -2.
    const double v = (distancia > 0 ? distancia - kZonaMuerta : distancia + kZonaMuerta) * kFactor;
    return std::clamp(v, -kTope, kTope);
}

// No value means there is nothing to move: zero speed, or an offset already at the end it is
// heading for. A negative maximum is treated as 0.
std::optional<double> siguienteOffsetAutoScroll(double actual, double velocidad, double maximo) {
    const double nuevo = std::clamp(actual + velocidad, 0.0, std::max(0.0, maximo));
    if (nuevo == actual) {
        return std::nullopt;
    }
    return nuevo;
}

// Covers the view while autoscroll runs: hides the cursor, stops on a press, paints the anchor marker.
class MiddleClickAutoScroll::Capa : public QWidget {
public:
    explicit Capa(MiddleClickAutoScroll* dueno) : QWidget(dueno), _dueno(dueno) {
        setCursor(Qt::BlankCursor);
        setAttribute(Qt::WA_TranslucentBackground);
        hide();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        _dueno->detener();
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF marca(_dueno->_ancla.x() - 20, _dueno->_ancla.y() - 20, 40, 40);
        const double d = _dueno->_actual.y() - _dueno->_ancla.y();
        const QColor gris = theme::color(theme::Rol::bordeFuerte);
        const QColor azul = core::brand::primaryLight;
        p.setPen(Qt::NoPen);
        p.setBrush(theme::color(theme::Rol::sombra, 40));
        p.drawEllipse(marca.translated(0, 2));
        p.setBrush(theme::color(theme::Rol::tinta, 235));
        p.setPen(QPen(theme::color(theme::Rol::textoInverso, 90), 1));
        p.drawEllipse(marca);
        // The arrows use the same threshold as the speed, so one lights up exactly when the
        // distance is enough to scroll.
        const bool arriba = d < -kZonaMuerta;
        const bool abajo = d > kZonaMuerta;
        core::MaterialIcon("expand_less")
            .paint(p, QRectF(marca.left() + 10, marca.top() - 1, 20, 20), arriba ? azul : gris);
        core::MaterialIcon("expand_more")
            .paint(p, QRectF(marca.left() + 10, marca.bottom() - 19, 20, 20), abajo ? azul : gris);
        p.setPen(Qt::NoPen);
        p.setBrush(arriba || abajo ? azul : theme::color(theme::Rol::superficie));
        p.drawEllipse(marca.center(), 2.5, 2.5);
    }

private:
    MiddleClickAutoScroll* _dueno;
};

MiddleClickAutoScroll::MiddleClickAutoScroll(QAbstractScrollArea* vista, QWidget* parent)
    : QWidget(parent), _vista(vista) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(vista);
    // Both are filtered because mouse events arrive at the viewport, while key presses go to the
    // scroll area itself.
    vista->installEventFilter(this);
    vista->viewport()->installEventFilter(this);
    _capa = new Capa(this);
    _ticker.setInterval(kFrameMs);
    connect(&_ticker, &QTimer::timeout, this, &MiddleClickAutoScroll::tick);
}

void MiddleClickAutoScroll::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _capa->setGeometry(rect());
}

bool MiddleClickAutoScroll::eventFilter(QObject* watched, QEvent* event) {
    if (_vista && watched == _vista->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint punto = _vista->viewport()->mapTo(this, mouse->position().toPoint());
            if (mouse->button() == Qt::MiddleButton) {
                if (_activo) {
                    detener();
                } else {
                    iniciar(punto);
                }
            } else if (_activo) {
                detener();
            }
        } else if (event->type() == QEvent::MouseMove && _activo) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The viewport took the press, so Qt keeps sending it the moves until release even
            // with the layer on top. Moves with no button held leave the speed as it is.
            if (mouse->buttons() != Qt::NoButton) {
                _actual = _vista->viewport()->mapTo(this, mouse->position().toPoint());
                _capa->update();
            }
        }
    } else if (watched == _vista && event->type() == QEvent::KeyPress && _activo) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            detener();
            // Escape is consumed here so that it does not also reach the view.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MiddleClickAutoScroll::iniciar(QPoint punto) {
    _activo = true;
    _ancla = punto;
    _actual = punto;
    // The offset keeps its fraction between ticks; at 0.3 per tick a whole-number position would
    // round back and never move.
    _offset = _vista ? _vista->verticalScrollBar()->value() : 0;
    _capa->setGeometry(rect());
    _capa->show();
    _capa->raise();
    _capa->update();
    if (!_ticker.isActive()) {
        _ticker.start();
    }
}

void MiddleClickAutoScroll::detener() {
    if (!_activo) {
        return;
    }
    _ticker.stop();
    _activo = false;
    _capa->hide();
}

void MiddleClickAutoScroll::tick() {
    if (!_activo || !_vista) {
        return;
    }
    QScrollBar* barra = _vista->verticalScrollBar();
    // Someone else moved the view (wheel, keys): follow it.
    if (std::lround(_offset) != barra->value()) {
        // Rounding tells the two cases apart: 100.3 against a bar at 100 is this class's own
        // fraction and is kept, while a bar at 140 replaces the offset.
        _offset = barra->value();
    }
    const double velocidad = velocidadAutoScroll(_actual.y() - _ancla.y());
    if (const auto nuevo = siguienteOffsetAutoScroll(_offset, velocidad, barra->maximum())) {
        _offset = *nuevo;
        barra->setValue(static_cast<int>(std::lround(_offset)));
        _capa->update();
    }
}

} // namespace korvel::ui
