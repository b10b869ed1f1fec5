/*
 * Shows the interface scale as a percentage and lets the user change it by steps, by preset or by
 * a reset. The controls do not update the card's texts themselves: each click goes to the settings
 * object, whose changed signal leads to refrescar, which redraws the card from the value it reads
 * back. Resizing and showing the card also go through refrescar, because the effective area
 * depends on the window. The chips and the preset table are matched by index, so both must keep
 * the same order.
 */
#include "app/presentation/screens/ajustes/escalado_app_card.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/settings_provider.h"
#include "app/presentation/screens/ajustes/ajustes_kit.h"
#include "app/presentation/widgets/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace korvel::ui {

namespace {

// Rounds instead of truncating, because decimal scales are not exact in binary: 1.15 * 100.0 comes
// out just below 115, which a plain cast would turn into 114.
int porcentajeDe(double escala) {
    return static_cast<int>(std::lround(escala * 100.0));
}

// The button has only an icon, so `ayuda` serves both as the tooltip and as the name a screen
// reader announces. It is returned without a parent; the layout it is added to gives it one.
QPushButton* botonPaso(const QString& nombre, core::MaterialIcon icono, const QString& ayuda) {
    auto* b = new QPushButton;
    b->setObjectName(nombre);
    b->setToolTip(ayuda);
    b->setAccessibleName(ayuda);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(44, 44);
    b->setIcon(icono.icon(22, core::brand::primary));
    b->setIconSize(QSize(22, 22));
    b->setStyleSheet(theme::hoja("QPushButton { border: none; border-radius: 12px; background: transparent; }"
                                 "QPushButton:hover { background: @primarioFondo; }"
                                 "QPushButton:disabled { background: transparent; }"));
    return b;
}

} // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. The constructor and refrescar walk this same list.
const std::vector<EscaladoAppCard::Preset>& EscaladoAppCard::presets() {
    static const std::vector<Preset> lista{
        {QStringLiteral("75%"), QStringLiteral("Muy compacto"), 0.75},
        {QStringLiteral("85%"), QStringLiteral("Compacto"), 0.85},
        {QStringLiteral("90%"), QStringLiteral("Ligero"), 0.9},
        {QStringLiteral("100%"), QStringLiteral("Normal"), 1.0},
        {QStringLiteral("110%"), QStringLiteral("Grande"), 1.1},
        {QStringLiteral("120%"), QStringLiteral("Muy grande"), 1.2},
    };
    return lista;
}

// Dividing by the scale gives the room the interface has in its own units: a window of 960 × 540
// at 0.75 offers 1280 × 720, and one of 1280 × 720 at 1.25 offers 1024 × 576. The scale must not
// be zero.
QString EscaladoAppCard::textoArea(const QSize& ventana, double escala) {
    return QStringLiteral("Área efectiva actual: %1 × %2 px")
        .arg(std::lround(ventana.width() / escala))
        .arg(std::lround(ventana.height() / escala));
}

// `ajustes` must not be null, as the constructor already connects to it and reads it. The widgets
// are built first, and the labels that depend on the scale stay empty until the closing call to
// refrescar.
EscaladoAppCard::EscaladoAppCard(std::shared_ptr<SettingsProvider> ajustes, QWidget* parent)
    : QWidget(parent), _ajustes(std::move(ajustes)) {
    setObjectName(QStringLiteral("EscaladoAppCard"));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    theme::aplicarEstilo(this, theme::Estilo::tarjeta);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(14);

    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(14);
    auto* icono = new QLabel;
    icono->setFixedSize(40, 40);
    icono->setAlignment(Qt::AlignCenter);
    icono->setPixmap(core::MaterialIcon("zoom_in").pixmap(24, core::brand::primary));
    icono->setStyleSheet(theme::hoja("background: @primarioFondo; border-radius: 12px;"));
    cabecera->addWidget(icono, 0, Qt::AlignTop);
    cabecera->addLayout(textosFila(QStringLiteral("Escalado de la aplicación"),
                                   QStringLiteral("Ajusta el tamaño de menús, tarjetas y textos solo en este equipo."),
                                   core::brand::text),
                        1);
    _insignia = new QLabel;
    _insignia->setObjectName(QStringLiteral("insigniaEscala"));
    _insignia->setFont(core::AppFonts::font(13, core::FontWeight::bold));
    _insignia->setStyleSheet(theme::hoja("background: @primarioFondo; color: @primario; border-radius: 10px;"
                                         " padding: 4px 10px;"));
    cabecera->addWidget(_insignia, 0, Qt::AlignTop);
    col->addLayout(cabecera);

    auto* controles = new QWidget;
    auto* flujoControles = new FlowLayout(controles, 12, 8);
    flujoControles->setContentsMargins(0, 0, 0, 0);
    auto* stepper = new QWidget;
    stepper->setObjectName(QStringLiteral("stepperEscala"));
    stepper->setAttribute(Qt::WA_StyledBackground, true);
    // The rule names the object, so the border and background apply to the frame alone and not to
    // the buttons and label inside it.
    stepper->setStyleSheet(theme::hoja("#stepperEscala { border: 1px solid @borde; border-radius: 14px;"
                                       " background: @superficie; }"));
    auto* filaStepper = new QHBoxLayout(stepper);
    filaStepper->setContentsMargins(4, 2, 4, 2);
    filaStepper->setSpacing(4);
    _menos = botonPaso(QStringLiteral("reducirEscala"), "remove", QStringLiteral("Reducir escala (-5%)"));
    _mas = botonPaso(QStringLiteral("aumentarEscala"), "add", QStringLiteral("Aumentar escala (+5%)"));
    _porcentaje = new QLabel;
    _porcentaje->setObjectName(QStringLiteral("porcentajeEscala"));
    // Keeps the two step buttons in place when the text gains a digit, as from 95% to 100%.
    _porcentaje->setMinimumWidth(56);
    _porcentaje->setAlignment(Qt::AlignCenter);
    _porcentaje->setFont(core::AppFonts::font(16, core::FontWeight::bold));
    filaStepper->addWidget(_menos);
    filaStepper->addWidget(_porcentaje);
    filaStepper->addWidget(_mas);
    flujoControles->addWidget(stepper);
    _restablecer = new QPushButton(QStringLiteral("Restablecer (100%)"));
    _restablecer->setObjectName(QStringLiteral("restablecerEscala"));
    _restablecer->setCursor(Qt::PointingHandCursor);
    _restablecer->setMinimumHeight(44);
    _restablecer->setIcon(core::MaterialIcon("restart_alt").icon(20, core::brand::primary));
    theme::aplicarEstilo(_restablecer, theme::Estilo::botonSecundario);
    flujoControles->addWidget(_restablecer);
    col->addWidget(controles);

    auto* chips = new QWidget;
    auto* flujoChips = new FlowLayout(chips, 8, 8);
    flujoChips->setContentsMargins(0, 0, 0, 0);
    for (const Preset& p : presets()) {
        auto* chip = new QPushButton;
        // The object name carries the percentage, so the 0.85 preset becomes presetEscala85.
        chip->setObjectName(QStringLiteral("presetEscala") + QString::number(porcentajeDe(p.escala)));
        // The visible words are in child labels and the button has no text of its own, so a screen
        // reader gets them from here, for example "85% Compacto".
        chip->setAccessibleName(p.etiqueta + QLatin1Char(' ') + p.pista);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setCheckable(true);
        chip->setMinimumSize(96, 52);
        auto* textos = new QVBoxLayout(chip);
        textos->setContentsMargins(12, 6, 12, 6);
        textos->setSpacing(0);
        auto* etiqueta = new QLabel(p.etiqueta);
        etiqueta->setObjectName(QStringLiteral("etiquetaPreset"));
        etiqueta->setAlignment(Qt::AlignCenter);
        etiqueta->setFont(core::AppFonts::font(14, core::FontWeight::bold));
        // Clicks on the text count as clicks on the chip.
        etiqueta->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* pista = new QLabel(p.pista);
        pista->setObjectName(QStringLiteral("pistaPreset"));
        pista->setAlignment(Qt::AlignCenter);
        pista->setFont(core::AppFonts::font(11.5));
        pista->setAttribute(Qt::WA_TransparentForMouseEvents);
        textos->addWidget(etiqueta);
        textos->addWidget(pista);
        // The button does not measure the labels laid out in it, so its width is worked out by
        // hand: the hint plus 28, which covers the two margins of 12 and leaves 4 spare. A hint 80
        // wide gives 108, while one 50 wide stays at 96.
        chip->setMinimumWidth(std::max(96, pista->sizeHint().width() + 28));
        flujoChips->addWidget(chip);
        // Stored in preset order, which lets refrescar find the scale of chip i in presets()[i].
        _chips.push_back(chip);
        // The handler keeps its own copy of the scale, so each chip sets its own preset.
        connect(chip, &QPushButton::clicked, this, [this, escala = p.escala] { _ajustes->setAppScale(escala); });
    }
    col->addWidget(chips);

    _area = new QLabel;
    _area->setObjectName(QStringLiteral("areaEfectiva"));
    _area->setFont(core::AppFonts::font(12.5));
    _area->setStyleSheet(theme::hoja("color: @textoSecundario;"));
    col->addWidget(_area);

    // The scale as read at the last refresh is the one each step starts from.
    connect(_menos, &QPushButton::clicked, this, [this] { _ajustes->setAppScale(_ajustes->appScale() - 0.05); });
    connect(_mas, &QPushButton::clicked, this, [this] { _ajustes->setAppScale(_ajustes->appScale() + 0.05); });
    connect(_restablecer, &QPushButton::clicked, this, [this] { _ajustes->resetAppScale(); });
    // Also covers changes made outside this card. With the card as receiver, the connection ends
    // when the card is destroyed.
    connect(_ajustes.get(), &SettingsProvider::changed, this, &EscaladoAppCard::refrescar);
    // Must come last: refrescar uses the labels, buttons and chips through pointers that are null
    // until the code above has set them.
    refrescar();
}

// Reads the scale once and derives everything shown from that value, so the badge, the stepper and
// the chips cannot disagree.
void EscaladoAppCard::refrescar() {
    const double escala = _ajustes->appScale();
    const QString texto = QString::number(porcentajeDe(escala)) + QLatin1Char('%');
    _insignia->setText(texto);
    _porcentaje->setText(texto);
    // The limits sit 0.001 inside 0.75 and 1.25. Repeated steps of 0.05 leave small rounding
    // errors, so a value a hair above 0.75 still counts as the lower end, while 0.80 leaves the
    // button enabled.
    _menos->setEnabled(escala > 0.751);
    _mas->setEnabled(escala < 1.249);
    // The reset is offered only away from 100%, with the same allowance for rounding.
    _restablecer->setVisible(std::abs(escala - 1.0) >= 0.001);
    for (std::size_t i = 0; i < _chips.size(); ++i) {
        // Half a percent of tolerance absorbs rounding without touching the neighbours: 0.9
        // reached by steps selects its chip, while 0.95 is 0.05 from the nearest preset and
        // selects none.
        const bool elegido = std::abs(escala - presets()[i].escala) < 0.005;
        _chips[i]->setChecked(elegido);
        theme::aplicarEstilo(_chips[i], elegido ? theme::Estilo::chipSeleccionado : theme::Estilo::chip);
        // The labels carry their own colour, so it is changed along with the chip's style; the
        // transparent background lets the chip's fill show through.
        for (QLabel* l : _chips[i]->findChildren<QLabel*>()) {
            l->setStyleSheet(elegido ? theme::hoja("color: @primario; background: transparent;")
                                     : theme::hoja("color: @textoMedio; background: transparent;"));
        }
    }
    // The window as the scaled interface sees it: inside the scaling layer that is already the reduced size.
    const QWidget* ventana = window();
    // A top-level widget with a graphics proxy is embedded in a graphics scene, where its size is
    // already in scaled units, so the area is computed with 1.0. Dividing again would count the
    // scale twice: a window of 1600 at 1.25 is 1280 wide inside the layer and would be shown as
    // 1024.
    const bool dentroDeCapa =
        ventana != nullptr && ventana->parentWidget() == nullptr && ventana->graphicsProxyWidget();
    const QSize real = ventana != nullptr ? ventana->size() : size();
    _area->setText(dentroDeCapa ? textoArea(real, 1.0) : textoArea(real, escala));
}

// The card's own resize serves as the cue that the window size, and with it the area text, may
// have changed.
void EscaladoAppCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refrescar();
}

// A card built without a parent is its own window, so the area worked out in the constructor may
// be that of the card alone. It is measured again once the card is shown in its place.
void EscaladoAppCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refrescar();
}

} // namespace korvel::ui
