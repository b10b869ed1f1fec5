/*
 * Shows a business's current demand as three level buttons with an open or closed mark beside the
 * title. A tap only asks the shared NegocioProvider to change the level; the buttons are restyled
 * when the provider emits changed, which runs refrescar. The open state takes a second path:
 * setAbiertoEnApp, called directly or by the handler that seguirHorarios connects, keeps it in
 * _abierto and also ends in refrescar. Because refrescar touches the panel, labels and buttons,
 * the constructor builds them all before its first call.
 */
#include "app/presentation/widgets/pos/semaforo_demanda_widget.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/horarios_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/widgets/haptics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

// One demand level: the text stored and compared in the business data, the caption and waiting
// time on the button, and the colour used when it is selected.
struct Nivel {
    const char* wire;
    const char* etiqueta;
    const char* espera;
    QColor color;
};

// The position in this table is also the position in _botones, so both must keep the same length
// and order. The loops elsewhere use a literal 3, which has to change along with the table.
const Nivel kNiveles[3] = {
    {"baja", "Baja", "15-25 min", core::brand::success},
    {"media", "Media", "25-45 min", core::brand::warning},
    {"alta", "Alta", ">45 min", core::brand::danger},
};

} // namespace

SemaforoDemandaWidget::SemaforoDemandaWidget(std::shared_ptr<NegocioProvider> negocio, int margen, QWidget* parent)
    : QWidget(parent), _negocio(std::move(negocio)) {
    setObjectName(QStringLiteral("SemaforoDemandaWidget"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(margen, 4, margen, 8);
    _panel = new QWidget;
    _panel->setObjectName(QStringLiteral("semaforoPanel"));
    _panel->setAttribute(Qt::WA_StyledBackground, true);
    _panel->setStyleSheet(theme::hoja("#semaforoPanel { background: @textoInverso(14); border-radius: 12px; }"));
    outer->addWidget(_panel);
    auto* column = new QVBoxLayout(_panel);
    column->setContentsMargins(10, 8, 10, 10);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    auto* icono = new QLabel;
    icono->setPixmap(
        core::MaterialIcon("radar").pixmap(14, theme::color(theme::Rol::textoInverso, 170), devicePixelRatioF()));
    header->addWidget(icono);
    auto* titulo = new QLabel(QStringLiteral("DEMANDA ACTUAL"));
    titulo->setFont(core::AppFonts::font(10, core::FontWeight::extraBold));
    titulo->setStyleSheet(theme::hoja("color: @textoInverso(190); letter-spacing: 0.5px;"));
    // An explicit minimum replaces the label's text width as its lower bound, so in a narrow row
    // the title can be squeezed before the app state beside it.
    titulo->setMinimumWidth(10);
    header->addWidget(titulo, 1);
    _punto = new QLabel;
    _punto->setFixedSize(7, 7);
    header->addWidget(_punto);
    _estadoApp = new QLabel;
    _estadoApp->setObjectName(QStringLiteral("estadoApp"));
    _estadoApp->setFont(core::AppFonts::font(9, core::FontWeight::semiBold));
    header->addWidget(_estadoApp);
    column->addLayout(header);

    auto* fila = new QHBoxLayout;
    fila->setSpacing(6);
    for (int i = 0; i < 3; ++i) {
        const Nivel& nivel = kNiveles[i];
        auto* boton = new QPushButton(
            QStringLiteral("%1\n%2").arg(QString::fromUtf8(nivel.etiqueta), QString::fromUtf8(nivel.espera)));
        boton->setObjectName(QStringLiteral("demanda_") + QLatin1String(nivel.wire));
        boton->setCursor(Qt::PointingHandCursor);
        boton->setMinimumHeight(44);
        boton->setFont(core::AppFonts::font(10, core::FontWeight::semiBold));
        // The handler outlives this loop pass, so it captures its own copy of the level by value.
        const QString wire = QString::fromLatin1(nivel.wire);
        connect(boton, &QPushButton::clicked, this, [this, wire] {
            Haptics::light();
            if (_negocio) {
                (void)_negocio->cambiarDemandaActual(wire);
            }
        });
        fila->addWidget(boton, 1);
        _botones[i] = boton;
    }
    column->addLayout(fila);
    if (_negocio) {
        connect(_negocio.get(), &NegocioProvider::changed, this, &SemaforoDemandaWidget::refrescar);
    }
    refrescar();
}

// Measures a throwaway instance that is never put on screen. With no provider, refrescar hides the
// panel and returns before it hides the app state labels, so they still count in the height.
int SemaforoDemandaWidget::alturaConNegocio(int margen) {
    SemaforoDemandaWidget muestra(nullptr, margen);
    // A layout skips explicitly hidden widgets, so without this the hint would hold little more
    // than the outer margins.
    muestra._panel->setVisible(true);
    return muestra.sizeHint().height();
}

// Three states are told apart: open, closed and unknown. Going from none to false therefore counts
// as a change and makes the closed mark appear, while a repeated value costs no restyling.
void SemaforoDemandaWidget::setAbiertoEnApp(std::optional<bool> abierto) {
    if (abierto != _abierto) {
        _abierto = abierto;
        refrescar();
    }
}

void SemaforoDemandaWidget::seguirHorarios(const std::shared_ptr<HorariosProvider>& horarios,
                                           const QString& idNegocio) {
    if (!horarios) {
        return;
    }
    // The handler holds a raw pointer because the connection belongs to that same provider and
    // ends with it; a shared pointer here would make the provider keep itself alive.
    const auto leer = [this, h = horarios.get(), idNegocio] {
        // The provider may hold another business's hours. If it holds "A" while this widget
        // follows "B", the result is none rather than the open state of "A".
        setAbiertoEnApp(h->idNegocio() == idNegocio && !idNegocio.isEmpty() ? std::optional(h->estaAbierto())
                                                                            : std::nullopt);
    };
    // Connecting and reading come before start, so a change emitted while start runs is not missed
    // and hours already loaded show at once.
    connect(horarios.get(), &HorariosProvider::changed, this, leer);
    leer();
    if (!idNegocio.isEmpty()) {
        horarios->start(idNegocio);
    }
}

// Checks the stored level against the table, so a value outside it, such as "otra", gives an empty
// string and no button is highlighted.
QString SemaforoDemandaWidget::seleccionado() const {
    if (!_negocio || !_negocio->negocio()) {
        return {};
    }
    const QString actual = _negocio->negocio()->demandaActual;
    for (const Nivel& nivel : kNiveles) {
        if (actual == QLatin1String(nivel.wire)) {
            return actual;
        }
    }
    return {};
}

// Finds the button by its stored level, not its caption: "media" gives the middle one, "Media"
// gives null.
QPushButton* SemaforoDemandaWidget::boton(const QString& nivel) const {
    for (int i = 0; i < 3; ++i) {
        if (nivel == QLatin1String(kNiveles[i].wire)) {
            return _botones[i];
        }
    }
    return nullptr;
}

// Redraws everything that depends on the business or the app state. Without a business it stops
// once the panel is hidden, leaving the old styles in place until the next call with one.
void SemaforoDemandaWidget::refrescar() {
    const bool hayNegocio = _negocio && _negocio->negocio().has_value();
    _panel->setVisible(hayNegocio);
    if (!hayNegocio) {
        return;
    }
    const QString actual = seleccionado();
    for (int i = 0; i < 3; ++i) {
        const Nivel& nivel = kNiveles[i];
        const bool elegido = actual == QLatin1String(nivel.wire);
        const QColor c = nivel.color;
        _botones[i]->setProperty("seleccionado", elegido);
        _botones[i]->setStyleSheet(
            elegido ? theme::hoja("QPushButton { background: %1; border: 1px solid %1; border-radius: 10px; color: "
                                  "@textoInverso; font-weight: 800; }")
                          .arg(c.name())
                    : theme::hoja("QPushButton { background: @textoInverso(10); border: 1px solid "
                                  "@textoInverso(30); border-radius: 10px; color: @textoInverso(170); }"
                                  "QPushButton:hover { background: @textoInverso(24); }"));
    }
    // An unknown state hides both the dot and its text, so missing hours are not mistaken for a
    // closed business.
    _punto->setVisible(_abierto.has_value());
    _estadoApp->setVisible(_abierto.has_value());
    if (_abierto) {
        const QColor c = *_abierto ? core::brand::success : core::brand::danger;
        _punto->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;").arg(c.name()));
        _estadoApp->setText(*_abierto ? QStringLiteral("Abierto en app") : QStringLiteral("Cerrado en app"));
        _estadoApp->setStyleSheet(
            QStringLiteral("color: %1;").arg(*_abierto ? theme::hoja("@textoInverso(170)") : c.name()));
    }
}

} // namespace korvel::ui
