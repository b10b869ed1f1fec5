/*
 * Keeps a series with its cached top and pixel positions, and paints the curve, guide lines and
 * selection from that cache. A press first only arms a timer; the timer running out, or a clear
 * sideways move, turns it into a touch that selects the nearest point. Later moves follow that
 * touch, and the release clears it. The cache must be rebuilt whenever the values or the size
 * change, because painting and hit testing index it directly.
 */
#include "app/presentation/widgets/charts/line_chart.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/widgets/haptics.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

#include <cmath>

namespace korvel::ui::charts {

namespace {

constexpr int kGuias = 4; // three lines at a quarter, half and three quarters

} // namespace

LineChart::LineChart(QWidget* parent) : QWidget(parent), _color(theme::color(theme::Rol::info)) {
    setObjectName(QStringLiteral("LineChart"));
    setMinimumHeight(120);
    _sostener.setSingleShot(true);
    // The hold time is the platform's own setting, read once when the chart is built.
    _sostener.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    // The hold selects at the stored press position, which mouseMoveEvent may have moved since the
    // button went down.
    connect(&_sostener, &QTimer::timeout, this, [this] {
        if (_presion) {
            tocar(*_presion);
        }
    });
}

void LineChart::setSerie(std::vector<double> valores) {
    _valores = std::move(valores);
    // The touch, the pending press and the selection all go before the new positions are used: an
    // old index could lie past the end of a shorter series.
    _toque.reset();
    _presion.reset();
    _sostener.stop();
    const bool habia = _seleccion.has_value();
    _seleccion.reset();
    recalcular();
    // Signalled after recalcular(), so a listener that reads the chart already finds the new
    // series and positions.
    if (habia) {
        emit seleccionCambiada(std::nullopt);
    }
    update();
}

void LineChart::setColor(const QColor& color) {
    if (color != _color) {
        _color = color;
        update();
    }
}

void LineChart::setOscuro(bool oscuro) {
    if (oscuro != _oscuro) {
        _oscuro = oscuro;
        update();
    }
}

void LineChart::recalcular() {
    _tope = valorTope(_valores);
    // The top comes first because the positions are scaled to it.
    _posiciones = posicionesPuntos(_valores, QSizeF(size()), _tope);
}

void LineChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    recalcular();
    // The points have moved under a pointer that is still held, so the nearest one is looked up
    // again from the last touch position.
    if (_toque) {
        tocar(*_toque);
    }
}

std::optional<QRectF> LineChart::cajaTooltipActual() const {
    if (!_seleccion) {
        return std::nullopt;
    }
    return cajaTooltip(_posiciones[static_cast<size_t>(*_seleccion)], width(), kAltoTooltip);
}

void LineChart::tocar(const QPointF& posicion) {
    _toque = posicion;
    const auto nuevo = puntoMasCercano(_posiciones, posicion.x());
    // The haptic and the signal are tied to a change of point, while the touch position above is
    // stored on each move.
    if (nuevo != _seleccion) {
        _seleccion = nuevo;
        Haptics::selection();
        emit seleccionCambiada(_seleccion);
    }
    update();
}

void LineChart::soltar() {
    _presion.reset();
    _sostener.stop();
    // A short press that never became a touch has nothing to clear, so it causes no signal and no
    // repaint.
    if (!_toque && !_seleccion) {
        return;
    }
    _toque.reset();
    // Remembered before the reset so that the signal goes out only if a point was selected, and
    // after the state is cleared.
    const bool habia = _seleccion.has_value();
    _seleccion.reset();
    if (habia) {
        emit seleccionCambiada(std::nullopt);
    }
    update();
}

void LineChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || _valores.empty()) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Nothing is selected yet: a short click ends in soltar() without showing a tooltip.
    _presion = event->position();
    _sostener.start();
    event->accept();
}

void LineChart::mouseMoveEvent(QMouseEvent* event) {
    if (!_presion) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Once a touch is active, moves in every direction follow the pointer, with no threshold.
    if (_toque) {
        tocar(event->position());
        return;
    }
    const QPointF recorrido = event->position() - *_presion;
    const int umbral = QGuiApplication::styleHints()->startDragDistance();
    // The move must be long enough and at least as wide as it is tall. With a threshold of 10, a
    // move of (12, 5) selects at once, while (4, 8) has a Manhattan length of 12 and restarts the
    // hold.
    if (std::abs(recorrido.x()) >= umbral && std::abs(recorrido.x()) >= std::abs(recorrido.y())) {
        _sostener.stop(); // a sideways drag
        tocar(event->position());
    } else if (recorrido.manhattanLength() >= umbral) {
        _presion = event->position(); // a hold that wanders restarts
        _sostener.start();
    }
}

void LineChart::mouseReleaseEvent(QMouseEvent* event) {
    soltar();
    QWidget::mouseReleaseEvent(event);
}

void LineChart::paintEvent(QPaintEvent*) {
    if (_valores.empty()) {
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF tam(size());
    const QRectF caja = cajaGrafica(tam);

    // Guide lines with their labels.
    const QColor guia = _oscuro ? theme::color(theme::Rol::textoInverso, 25) : theme::color(theme::Rol::tinta, 20);
    const QColor etiqueta =
        _oscuro ? theme::color(theme::Rol::textoInverso, 150) : theme::color(theme::Rol::textoSecundario);
    QFont fuente = core::AppFonts::font(8, core::FontWeight::medium);
    fuente.setPixelSize(8);
    p.setFont(fuente);
    for (int k = 1; k < kGuias; ++k) {
        const double y = yGuia(k, kGuias, tam);
        p.setPen(QPen(guia, 1));
        p.drawLine(QPointF(caja.left(), y), QPointF(caja.right(), y));
        p.setPen(etiqueta);
        // The box is 12 high and starts 20 above the guide line, so the text, aligned to its
        // bottom, ends 8 above the line.
        p.drawText(QRectF(caja.left(), y - 10 - 10, caja.width(), 12), Qt::AlignRight | Qt::AlignBottom,
                   etiquetaGuia(k, kGuias, _tope));
    }

    // Area under the curve, then the curve.
    QLinearGradient degradado(0, caja.top(), 0, caja.bottom());
    // The gradient fades the series colour from 20 % at the top of the plot box to nothing at its
    // bottom, whatever the height of the curve.
    QColor arriba = _color;
    arriba.setAlphaF(0.2f);
    QColor abajo = _color;
    abajo.setAlphaF(0.0f);
    degradado.setColorAt(0, arriba);
    degradado.setColorAt(1, abajo);
    // Without a pen, the sides and the baseline that close the area are not stroked.
    p.setPen(Qt::NoPen);
    p.setBrush(degradado);
    p.drawPath(areaBajoCurva(_posiciones, caja.bottom()));
    // The brush has to be cleared: drawPath would otherwise fill the open curve with the gradient
    // a second time.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(_color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(curvaSuave(_posiciones));

    if (!_seleccion) {
        return;
    }
    const QPointF punto = _posiciones[static_cast<size_t>(*_seleccion)];
    QPen marcador(_oscuro ? theme::color(theme::Rol::textoInverso, 120) : theme::color(theme::Rol::textoTenue), 1);
    // Dash lengths are in units of the pen width, so they equal pixels only while the marker's pen
    // is 1 wide.
    marcador.setDashPattern({4, 4}); // 4 pixels drawn, one dash every 8
    p.setPen(marcador);
    p.drawLine(QPointF(punto.x(), caja.top()), QPointF(punto.x(), caja.bottom()));
    p.setPen(Qt::NoPen);
    QColor halo = _color;
    halo.setAlphaF(0.25f);
    p.setBrush(halo);
    // The discs go from largest to smallest, each over the last: a faint halo, the series colour,
    // then a light centre.
    p.drawEllipse(punto, 10, 10);
    p.setBrush(_color);
    p.drawEllipse(punto, 5, 5);
    p.setBrush(theme::color(theme::Rol::textoInverso));
    p.drawEllipse(punto, 2, 2);
    // Drawn last, so the tooltip covers the curve, the marker and the discs where they overlap.
    pintarTooltip(p, *_seleccion);
}

void LineChart::pintarTooltip(QPainter& p, int indice) const {
    const QRectF caja = cajaTooltip(_posiciones[static_cast<size_t>(indice)], width(), kAltoTooltip);
    p.setPen(QPen(_oscuro ? theme::color(theme::Rol::textoInverso, 40) : theme::color(theme::Rol::borde), 1));
    p.setBrush(_oscuro ? theme::color(theme::Rol::panelOscuro) : theme::color(theme::Rol::superficie));
    // Half a pixel inwards on each side keeps the 1 px border wholly inside the box.
    p.drawRoundedRect(caja.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    // With no label function set, both texts are empty and the box and its dot are still drawn.
    const auto [titulo, valor] = _etiquetas ? _etiquetas(indice) : std::pair<QString, QString>{};
    p.setPen(Qt::NoPen);
    p.setBrush(_color);
    p.drawEllipse(QPointF(caja.left() + 14, caja.top() + 17), 4, 4);
    QFont pequena = core::AppFonts::font(10, core::FontWeight::medium);
    p.setFont(pequena);
    p.setPen(_oscuro ? theme::color(theme::Rol::textoInverso, 170) : theme::color(theme::Rol::textoSecundario));
    // The title starts right of the colour dot and has 140 - 32 = 108 px; a longer one is cut with
    // an ellipsis.
    const QRectF lineaTitulo(caja.left() + 24, caja.top() + 8, caja.width() - 32, 18);
    p.drawText(lineaTitulo, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(titulo, Qt::ElideRight, static_cast<int>(lineaTitulo.width())));
    p.setFont(core::AppFonts::font(13, core::FontWeight::extraBold));
    p.setPen(_oscuro ? theme::color(theme::Rol::textoInverso) : theme::color(theme::Rol::textoPrincipal));
    p.drawText(QRectF(caja.left() + 12, caja.top() + 26, caja.width() - 20, 20), Qt::AlignLeft | Qt::AlignVCenter,
               valor);
}

} // namespace korvel::ui::charts
