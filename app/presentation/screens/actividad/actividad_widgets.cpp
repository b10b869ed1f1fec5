/*
 * Draws the parts around the activity list: the banner of sums, the row of kind chips and the page
 * for an empty list. The banner stores the values it is given and works out its figures from the
 * current width when it paints, while its resize handler fixes the height that width needs. The
 * chip row and the empty page hold no entries; they report taps through their callbacks, and
 * setSeleccionado marks the chosen chip.
 */
#include "app/presentation/screens/actividad/actividad_widgets.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/pintura_tarjeta.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace {

constexpr int kAltoMetrica = 64;
constexpr int kEspacio = 8;

} // namespace

ActividadResumenBanner::ActividadResumenBanner(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ActividadResumenBanner"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Stores the values and asks for a repaint. No new layout is needed, because the height depends on
// the width alone.
void ActividadResumenBanner::setValores(double salidas, double cancelaciones, double reembolsos, int registros) {
    _salidas = salidas;
    _cancelaciones = cancelaciones;
    _reembolsos = reembolsos;
    _registros = registros;
    update();
}

std::vector<actividad::Metrica> ActividadResumenBanner::metricas() const {
    return actividad::metricasBanner(width(), _salidas, _cancelaciones, _reembolsos, _registros);
}

// One row is 64 high, two are 2 * 64 + 8 = 136. The choice has to agree with the number of figures
// metricasBanner gives for the same width, since paintEvent picks its columns from that number:
// four figures in a banner 64 high would lose their second row.
int ActividadResumenBanner::heightForWidth(int ancho) const {
    return ancho >= actividad::kAnchoBannerAmplio ? kAltoMetrica : 2 * kAltoMetrica + kEspacio;
}

QSize ActividadResumenBanner::sizeHint() const {
    return {600, heightForWidth(width() > 0 ? width() : 600)};
}

void ActividadResumenBanner::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int alto = heightForWidth(width());
    // setFixedHeight can cause another resize event. The check ends the chain, as the minimum
    // height then already equals alto.
    if (minimumHeight() != alto) {
        setFixedHeight(alto);
    }
}

void ActividadResumenBanner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto lista = metricas();
    const int porFila = lista.size() == 3 ? 3 : 2;
    // The gaps come off before the division. At 616 wide with three figures, (616 - 16) / 3 gives
    // boxes of 200 at x 0, 208 and 416. At 408 with four, (408 - 8) / 2 also gives 200, and the
    // figure at i = 3 falls in fila 1, columna 1, at x 208, y 72.
    const double ancho = (width() - kEspacio * (porFila - 1)) / double(porFila);
    static const QFont etiqueta = core::AppFonts::font(11, core::FontWeight::semiBold);
    static const QFont valor = core::AppFonts::font(17, core::FontWeight::extraBold);
    for (size_t i = 0; i < lista.size(); ++i) {
        const int fila = static_cast<int>(i) / porFila;
        const int columna = static_cast<int>(i) % porFila;
        const QRectF caja(columna * (ancho + kEspacio), fila * (kAltoMetrica + kEspacio), ancho, kAltoMetrica);
        pintura::marco(p, caja, theme::color(lista[i].color, 20), theme::color(lista[i].color, 70), 1, 12);
        // The label takes y 8 to 28 of its box, as the bottom edge moves up by 64 - 28 = 36. The
        // value below takes 28 to 56, so the two areas meet without overlapping.
        pintura::linea(p, caja.adjusted(12, 8, -12, -kAltoMetrica + 28), lista[i].etiqueta, etiqueta,
                       theme::color(Rol::textoSecundario));
        pintura::linea(p, caja.adjusted(12, 28, -12, -8), lista[i].valor, valor, theme::color(lista[i].color));
    }
}

// alElegir is copied into each chip's handler and called without a check, so it must hold a
// function. The scroll area takes ownership of fila and its buttons; _chips only points to them.
ActividadFiltroChips::ActividadFiltroChips(std::function<void(const QString&)> alElegir, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ActividadFiltroChips"));
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setStyleSheet(theme::hoja("QScrollArea { background: transparent; }"));
    auto* fila = new QWidget;
    fila->setObjectName(QStringLiteral("filaChips"));
    fila->setStyleSheet(theme::hoja("#filaChips { background: transparent; }"));
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 2, 0, 2);
    h->setSpacing(8);
    struct Definicion {
        const char* id;
        const char* texto;
        core::MaterialIcon icono;
    };
    for (const Definicion& d : {Definicion{"todos", "Todo el Historial", "history"},
                                Definicion{"salida_caja", "Salidas de Caja", "money_off"},
                                Definicion{"cancelaciones", "Cancelaciones", "cancel"},
                                Definicion{"devolucion_reembolso", "Devoluciones / Reembolsos", "undo"},
                                Definicion{"abono_credito", "Abonos a Crédito", "payments"}}) {
        const QString id = QString::fromLatin1(d.id);
        auto* chip = new QPushButton(QString::fromUtf8(d.texto), fila);
        chip->setObjectName(QStringLiteral("chip_%1").arg(id));
        // Kept on the button because setSeleccionado has to draw the icon again in another colour
        // when the selection changes.
        chip->setProperty("icono", QString::fromLatin1(d.icono.name().data(), int(d.icono.name().size())));
        chip->setMinimumHeight(40);
        chip->setCheckable(true);
        connect(chip, &QPushButton::clicked, this, [alElegir, id] {
            Haptics::light();
            alElegir(id);
        });
        h->addWidget(chip);
        _chips.emplace_back(id, chip);
    }
    h->addStretch(1);
    area->setWidget(fila);
    // Measured once the chips are in the row, since the hint comes from them. Chips of 40 with
    // margins of 2 above and below need 44, which makes the area 56 high.
    area->setFixedHeight(fila->sizeHint().height() + 12);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(area);
    setSeleccionado(QStringLiteral("todos"));
}

// Marks one chip and unmarks the rest; an id that matches none leaves them all unmarked.
// setChecked does not emit clicked, so a call from a screen refresh does not run alElegir again.
void ActividadFiltroChips::setSeleccionado(const QString& id) {
    for (const auto& [valor, chip] : _chips) {
        const bool elegido = valor == id;
        chip->setChecked(elegido);
        theme::aplicarEstilo(chip, elegido ? theme::Estilo::chipSeleccionado : theme::Estilo::chip);
        const auto icono = core::MaterialIcon::fromName(chip->property("icono").toString());
        if (icono) {
            chip->setIcon(icono->icon(16, theme::color(elegido ? Rol::primario : Rol::textoPrincipal)));
        }
    }
}

// Gives nullptr for an id that no chip has.
QPushButton* ActividadFiltroChips::chip(const QString& id) const {
    for (const auto& [valor, chip] : _chips) {
        if (valor == id) {
            return chip;
        }
    }
    return nullptr;
}

// Without a parent, the caller has to place the page in a layout or delete it. actualizar is
// called unchecked on a click, so it must hold a function.
QWidget* actividadVacia(std::function<void()> actualizar, QWidget* parent) {
    auto* vacio = new QWidget(parent);
    vacio->setObjectName(QStringLiteral("actividadVacia"));
    auto* col = new QVBoxLayout(vacio);
    col->setContentsMargins(24, 32, 24, 32);
    col->setSpacing(10);
    col->addStretch(1);
    auto* icono = new QLabel(vacio);
    icono->setPixmap(core::MaterialIcon("history").pixmap(40, theme::color(Rol::primario)));
    icono->setFixedSize(80, 80);
    icono->setAlignment(Qt::AlignCenter);
    // The radius is half of the fixed 80, which makes the square label a circle; the two sizes
    // have to change together.
    icono->setStyleSheet(theme::hoja("background: @primarioFondo; border-radius: 40px;"));
    col->addWidget(icono, 0, Qt::AlignHCenter);
    auto* titulo = etiquetaFormulario(QStringLiteral("Sin movimientos registrados"), 17, core::FontWeight::bold,
                                      Rol::textoPrincipal, QStringLiteral("tituloVacio"));
    titulo->setAlignment(Qt::AlignCenter);
    col->addWidget(titulo);
    auto* texto = etiquetaFormulario(QStringLiteral("Las salidas de dinero de caja, cancelaciones y devoluciones "
                                                    "aparecerán aquí en tiempo real con su respectiva autorización."),
                                     13, core::FontWeight::regular, Rol::textoSecundario);
    texto->setAlignment(Qt::AlignCenter);
    texto->setWordWrap(true);
    texto->setMaximumWidth(420);
    col->addWidget(texto, 0, Qt::AlignHCenter);
    auto* boton = new QPushButton(core::MaterialIcon("refresh").icon(18, theme::color(Rol::primario)),
                                  QStringLiteral("Actualizar"), vacio);
    boton->setObjectName(QStringLiteral("actualizarVacio"));
    boton->setMinimumHeight(44);
    theme::aplicarEstilo(boton, theme::Estilo::botonSecundario);
    QObject::connect(boton, &QPushButton::clicked, vacio, [actualizar] { actualizar(); });
    col->addWidget(boton, 0, Qt::AlignHCenter);
    col->addStretch(1);
    return vacio;
}

} // namespace korvel::ui
