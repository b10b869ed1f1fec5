/*
 * Shows a commission calculator in two modes, a free one and one for a chosen partner, and asks
 * for a custom percentage in a small dialog. The card calculates no amounts: setDatos receives
 * them ready and rewrites every label, chip and highlight from that one snapshot. Clicks go out
 * through the optional callbacks in Acciones and change nothing on screen, so the owner must
 * answer with a new setDatos. The text helpers in the first namespace depend only on their
 * arguments, and the card and the dialog share them.
 */
#include "app/presentation/screens/reportes/socio_calculator_card.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/haptics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace korvel::ui {

using theme::Rol;

namespace calculadora_socio {

QString formatPct(double porcentaje) {
    if (porcentaje == std::floor(porcentaje)) {
        return QString::number(static_cast<qint64>(porcentaje));
    }
    return QString::number(porcentaje, 'f', 1);
}

QString textoFiltro(int categorias, int excepciones) {
    // No categories means no filter, so the exceptions are not mentioned even if there are some.
    // With 3 and 2 the text is "3 categorías seleccionadas (2 excepciones)".
    if (categorias <= 0) {
        return QStringLiteral("Todas las categorías incluidas (Filtrar multicategoría)");
    }
    QString t = QStringLiteral("%1 categorías seleccionadas").arg(categorias);
    if (excepciones > 0) {
        t += QStringLiteral(" (%1 excepciones)").arg(excepciones);
    }
    return t;
}

// Exact comparison works because these whole numbers are exact in a double. The values must match
// the preset buttons built in the card's constructor, or a percentage could light up both a preset
// and the custom button, or neither.
bool esPreset(double porcentaje) {
    return porcentaje == 0.0 || porcentaje == 30.0 || porcentaje == 40.0 || porcentaje == 50.0;
}

// The custom button shows its value only when no preset covers it: 40 leaves "Personalizado...",
// while 35 gives "35.0%", with one decimal even for whole values.
QString textoPersonalizado(double porcentaje) {
    return esPreset(porcentaje) ? QStringLiteral("Personalizado...")
                                : QString::number(porcentaje, 'f', 1) + QLatin1Char('%');
}

// The same share has two names: 40 reads "Socio (40%)" with a partner chosen and "Comisión (40%)"
// in free mode.
QString etiquetaParte(double porcentaje, bool conSocio) {
    return (conSocio ? QStringLiteral("Socio (") : QStringLiteral("Comisión (")) + formatPct(porcentaje) +
           QStringLiteral("%)");
}

// Shows what the business keeps: a share of 33.5 gives "Margen (66.5%)".
QString etiquetaMargen(double porcentaje) {
    return QStringLiteral("Margen (") + formatPct(100.0 - porcentaje) + QStringLiteral("%)");
}

QString lineaComision(const domain::SocioNegocio& socio) {
    QString t = QStringLiteral("Comisión base: ") + formatPct(socio.porcentajeComision) + QLatin1Char('%');
    // The phone is optional, and an empty one is treated as missing, so the separator never stands
    // alone.
    if (socio.telefono && !socio.telefono->isEmpty()) {
        t += QStringLiteral(" • 📞 ") + *socio.telefono;
    }
    return t;
}

// Reads a percentage typed with a comma or a point: "33,5" gives 33.5. Both ends are valid, 0 and
// 100. Empty text, other characters or a second separator, as in "1,234.5", give nullopt.
std::optional<double> leerPorcentaje(const QString& texto) {
    QString limpio = texto.trimmed();
    limpio.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = limpio.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0.0 || v > 100.0) {
        return std::nullopt;
    }
    return v;
}

} // namespace calculadora_socio

namespace {

// The object name is optional; labels whose text changes later are given one, fixed texts are not.
QLabel* etiqueta(const QString& texto, int tam, core::FontWeight peso, Rol rol, const QString& nombre = {}) {
    auto* l = new QLabel(texto);
    l->setObjectName(nombre);
    l->setFont(core::AppFonts::font(tam, peso));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(theme::css(rol)));
    return l;
}

QPushButton* boton(const QString& texto, const QString& nombre, theme::Estilo estilo = theme::Estilo::chip) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(b, estilo);
    return b;
}

// The highlight is only a style. The buttons are not checkable, so a click alone never moves it;
// setDatos does.
void marcar(QPushButton* b, bool marcado) {
    theme::aplicarEstilo(b, marcado ? theme::Estilo::chipSeleccionado : theme::Estilo::chip);
}

// Builds a caption over an amount and hands both labels back through the reference parameters, so
// the caller can fill them later. The caption's object name is the amount's plus "Etiqueta", as in
// "montoSocioEtiqueta".
QWidget* cifra(QLabel*& titulo, QLabel*& valor, const QString& nombre, Rol rolValor, int tam) {
    auto* caja = new QWidget;
    auto* v = new QVBoxLayout(caja);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    titulo =
        etiqueta(QString(), 11, core::FontWeight::medium, Rol::textoSecundario, nombre + QStringLiteral("Etiqueta"));
    valor = etiqueta(QString(), tam, core::FontWeight::bold, rolValor, nombre);
    valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    titulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->addWidget(titulo);
    v->addWidget(valor);
    return caja;
}

} // namespace

// Builds both mode views and all the controls once; setDatos then shows or hides them and only the
// partner chips are created again.
SocioCalculatorCard::SocioCalculatorCard(Acciones acciones, QWidget* parent)
    : QFrame(parent), _acciones(std::move(acciones)) {
    setObjectName(QStringLiteral("SocioCalculatorCard"));
    theme::aplicarEstilo(this, theme::Estilo::tarjeta);
    // Inside the sheet's scrolling body the card keeps its height: the body scrolls instead.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(14, 12, 14, 12);
    raiz->setSpacing(10);

    auto* modos = new QHBoxLayout;
    _libre = boton(QStringLiteral("Reporte Libre"), QStringLiteral("modoLibre"));
    _liquidacion = boton(QStringLiteral("Liquidación a Socio"), QStringLiteral("modoSocio"));
    // On a phone the texts give way before the card widens the sheet.
    for (auto* b : {_libre, _liquidacion}) {
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    modos->addWidget(_libre, 1);
    modos->addWidget(_liquidacion, 1);
    raiz->addLayout(modos);
    // Free mode is reported as choosing no partner.
    connect(_libre, &QPushButton::clicked, this, [this] {
        Haptics::light();
        if (_acciones.socioElegido) {
            _acciones.socioElegido(std::nullopt);
        }
    });
    connect(_liquidacion, &QPushButton::clicked, this, [this] {
        Haptics::light();
        // Partner mode needs someone to settle with. With no partners yet the button asks for a
        // new one; otherwise it picks the first in the list, and the chips allow a change.
        if (_datos.socios.empty()) {
            if (_acciones.nuevoSocio) {
                _acciones.nuevoSocio();
            }
        } else if (_acciones.socioElegido) {
            _acciones.socioElegido(_datos.socios.front());
        }
    });

    _vistaLibre = new QWidget;
    auto* libre = new QVBoxLayout(_vistaLibre);
    libre->setContentsMargins(0, 0, 0, 0);
    libre->addWidget(
        etiqueta(QStringLiteral("Modo Libre / Consulta General"), 13, core::FontWeight::bold, Rol::textoPrincipal));
    auto* explica = etiqueta(QStringLiteral("Filtra cualquier categoría de tu menú y simula porcentajes de reparto."),
                             11, core::FontWeight::regular, Rol::textoSecundario);
    explica->setWordWrap(true);
    libre->addWidget(explica);
    raiz->addWidget(_vistaLibre);

    _vistaSocio = new QWidget;
    auto* socio = new QVBoxLayout(_vistaSocio);
    socio->setContentsMargins(0, 0, 0, 0);
    auto* filaChips = new QHBoxLayout;
    // The chips sit in a scroll area of fixed height, so many partners scroll sideways instead of
    // widening the card or adding rows.
    auto* desliza = new QScrollArea;
    desliza->setWidgetResizable(true);
    desliza->setFrameShape(QFrame::NoFrame);
    desliza->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desliza->setFixedHeight(46);
    auto* chips = new QWidget;
    _chips = new QHBoxLayout(chips);
    _chips->setContentsMargins(0, 0, 0, 0);
    desliza->setWidget(chips);
    desliza->viewport()->setAutoFillBackground(false);
    chips->setAutoFillBackground(false);
    filaChips->addWidget(desliza, 1);
    auto* nuevo = boton(QString(), QStringLiteral("registrarSocio"), theme::Estilo::botonSecundario);
    nuevo->setIcon(core::MaterialIcon("person_add").icon(20, theme::color(Rol::primario)));
    nuevo->setToolTip(QStringLiteral("Registrar nuevo socio"));
    nuevo->setFixedSize(44, 44);
    connect(nuevo, &QPushButton::clicked, this, [this] {
        if (_acciones.nuevoSocio) {
            _acciones.nuevoSocio();
        }
    });
    filaChips->addWidget(nuevo);
    socio->addLayout(filaChips);
    auto* caja = new QFrame;
    theme::aplicarEstilo(caja, theme::Estilo::avisoInfo);
    auto* cajaFila = new QHBoxLayout(caja);
    auto* textos = new QVBoxLayout;
    _nombreSocio = etiqueta(QString(), 14, core::FontWeight::bold, Rol::textoPrincipal, QStringLiteral("nombreSocio"));
    _comisionBase =
        etiqueta(QString(), 11, core::FontWeight::regular, Rol::textoSecundario, QStringLiteral("comisionBase"));
    textos->addWidget(_nombreSocio);
    textos->addWidget(_comisionBase);
    cajaFila->addLayout(textos, 1);
    auto* editar = boton(QStringLiteral("Editar Socio"), QStringLiteral("editarSocio"), theme::Estilo::botonSecundario);
    connect(editar, &QPushButton::clicked, this, [this] {
        // The button reads the snapshot at the time of the click, so it edits whoever is selected
        // then.
        if (_datos.seleccionado && _acciones.editarSocio) {
            _acciones.editarSocio(*_datos.seleccionado);
        }
    });
    cajaFila->addWidget(editar);
    socio->addWidget(caja);
    raiz->addWidget(_vistaSocio);

    _filtro = boton(QString(), QStringLiteral("filtroAvanzado"), theme::Estilo::botonSecundario);
    // Ignoring the text's width lets a long filter summary be cut instead of forcing the card
    // wider.
    _filtro->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(_filtro, &QPushButton::clicked, this, [this] {
        if (_acciones.filtroAvanzado) {
            _acciones.filtroAvanzado();
        }
    });
    raiz->addWidget(_filtro);

    auto* captura = new QHBoxLayout;
    captura->addWidget(
        etiqueta(QStringLiteral("Comisión a liquidar:"), 12, core::FontWeight::semiBold, Rol::textoPrincipal));
    captura->addStretch();
    _pctDerecha = etiqueta(QString(), 13, core::FontWeight::bold, Rol::primario, QStringLiteral("porcentajeActual"));
    captura->addWidget(_pctDerecha);
    raiz->addLayout(captura);
    auto* botones = new QWidget;
    auto* flujo = new FlowLayout(botones, 6, 6);
    // The value goes into the object name as well, giving "preset0" to "preset50", and is captured
    // by copy for the click.
    for (double v : {0.0, 30.0, 40.0, 50.0}) {
        auto* b = boton(calculadora_socio::formatPct(v) + QLatin1Char('%'), QStringLiteral("preset%1").arg(v));
        connect(b, &QPushButton::clicked, this, [this, v] {
            Haptics::light();
            if (_acciones.porcentajeElegido) {
                _acciones.porcentajeElegido(v);
            }
        });
        flujo->addWidget(b);
        // Kept with its value so that setDatos can find which button to highlight.
        _presets.emplace_back(v, b);
    }
    _personalizado = boton(QString(), QStringLiteral("porcentajePersonalizado"));
    connect(_personalizado, &QPushButton::clicked, this, [this] { abrirPersonalizado(); });
    flujo->addWidget(_personalizado);
    raiz->addWidget(botones);

    auto* cifras = new QHBoxLayout;
    // Only a local pointer, since this caption is set once; the other two captions carry the
    // percentage and are rewritten by setDatos.
    QLabel* tituloVenta = nullptr;
    cifras->addWidget(cifra(tituloVenta, _venta, QStringLiteral("ventaTotal"), Rol::textoPrincipal, 15), 1);
    tituloVenta->setText(QStringLiteral("Venta Total"));
    _cajaSocio = cifra(_etiquetaSocio, _montoSocio, QStringLiteral("montoSocio"), Rol::exito, 18);
    _cajaMargen = cifra(_etiquetaMargen, _montoMargen, QStringLiteral("montoNegocio"), Rol::textoPrincipal, 15);
    cifras->addWidget(_cajaSocio, 1);
    cifras->addWidget(_cajaMargen, 1);
    raiz->addLayout(cifras);
    // Puts the card in a consistent state from a default Datos, so it can be shown before the
    // owner supplies real data.
    setDatos({});
}

// Replaces the whole snapshot and redraws everything from it; there are no partial updates. The
// copy is kept because the click handlers read it later.
void SocioCalculatorCard::setDatos(const Datos& datos) {
    _datos = datos;
    namespace cs = calculadora_socio;
    // The presence of a selected partner alone decides the mode; there is no separate flag.
    const bool conSocio = datos.seleccionado.has_value();
    marcar(_libre, !conSocio);
    marcar(_liquidacion, conSocio);
    _vistaLibre->setVisible(!conSocio);
    _vistaSocio->setVisible(conSocio);
    // takeAt only detaches an entry from the layout, so the widget and its layout item are both
    // deleted here. The closing stretch has no widget, and deleting null does nothing.
    while (QLayoutItem* item = _chips->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (conSocio) {
        for (const auto& s : datos.socios) {
            auto* chip = boton(s.nombre, QStringLiteral("chipSocio_") + s.idSocio);
            // Partners are matched by id, so two with the same name don't both light up.
            marcar(chip, s.idSocio == datos.seleccionado->idSocio);
            // Each chip keeps its own copy of the partner, as the list passed in belongs to the
            // caller.
            connect(chip, &QPushButton::clicked, this, [this, s] {
                if (_acciones.socioElegido) {
                    _acciones.socioElegido(s);
                }
            });
            _chips->addWidget(chip);
        }
        // Takes the spare width, so a few chips stay together on the left.
        _chips->addStretch();
        _nombreSocio->setText(datos.seleccionado->nombre);
        _comisionBase->setText(cs::lineaComision(*datos.seleccionado));
    }
    _filtro->setText(cs::textoFiltro(datos.categorias, datos.excepciones));
    QFont f = _filtro->font();
    f.setBold(datos.categorias > 0);
    _filtro->setFont(f);
    const double pct = datos.porcentaje;
    // At 0 there is nothing to split: the percentage, the partner's share and the margin are
    // hidden and only the total sale remains. Their texts are still updated below.
    _pctDerecha->setVisible(pct > 0);
    _pctDerecha->setText(QString::number(pct, 'f', 1) + QLatin1Char('%'));
    for (const auto& [valor, b] : _presets) {
        // Together with the custom button this leaves exactly one highlighted: the preset equal to
        // the percentage, or the custom one when none is.
        marcar(b, pct == valor);
    }
    _personalizado->setText(cs::textoPersonalizado(pct));
    marcar(_personalizado, !cs::esPreset(pct));
    _venta->setText(core::formatMoney(datos.ventaTotal));
    _cajaSocio->setVisible(pct > 0);
    _cajaMargen->setVisible(pct > 0);
    _etiquetaSocio->setText(cs::etiquetaParte(pct, conSocio));
    _montoSocio->setText(core::formatMoney(datos.montoSocio));
    _etiquetaMargen->setText(cs::etiquetaMargen(pct));
    _montoMargen->setText(core::formatMoney(datos.montoNegocio));
}

// Opens the custom percentage dialog without blocking. Cancelling reports nothing, and an accepted
// value goes to the same callback as the presets.
void SocioCalculatorCard::abrirPersonalizado() {
    // A percentage of 0 opens an empty field, so the example placeholder shows; 35 opens as "35".
    const QString inicial = _datos.porcentaje > 0 ? calculadora_socio::formatPct(_datos.porcentaje) : QString();
    auto* d = new PorcentajePersonalizadoDialog(inicial, window());
    d->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog belongs to the window, not to the card. With the card as context, the connection
    // ends if the card is destroyed first.
    connect(d, &QDialog::accepted, this, [this, d] {
        if (d->valor() && _acciones.porcentajeElegido) {
            _acciones.porcentajeElegido(*d->valor());
        }
    });
    d->open();
}

// The starting text is only a suggestion: it is not checked until the user applies it.
PorcentajePersonalizadoDialog::PorcentajePersonalizadoDialog(const QString& inicial, QWidget* parent)
    : QDialog(parent), _campo(new CampoMonto), _error(new QLabel) {
    setObjectName(QStringLiteral("PorcentajePersonalizadoDialog"));
    setWindowTitle(QStringLiteral("Porcentaje Personalizado"));
    setModal(true);
    setMaximumWidth(400);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(20, 16, 20, 16);
    raiz->addWidget(
        etiqueta(QStringLiteral("Porcentaje Personalizado"), 16, core::FontWeight::bold, Rol::textoPrincipal));
    raiz->addWidget(etiqueta(QStringLiteral("Ingresa el porcentaje de comisión a liquidar:"), 12,
                             core::FontWeight::regular, Rol::textoSecundario));
    auto* fila = new QHBoxLayout;
    _campo->setObjectName(QStringLiteral("campoPorcentaje"));
    _campo->setPlaceholderText(QStringLiteral("Ej. 35"));
    _campo->setComa(ComaMonto::puntoDecimal);
    _campo->setText(inicial);
    theme::aplicarEstilo(_campo, theme::Estilo::campo);
    fila->addWidget(_campo, 1);
    fila->addWidget(etiqueta(QStringLiteral("%"), 14, core::FontWeight::semiBold, Rol::textoSecundario));
    raiz->addLayout(fila);
    _error->setObjectName(QStringLiteral("errorPorcentaje"));
    _error->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(theme::css(Rol::peligro)));
    _error->setFont(core::AppFonts::font(11, core::FontWeight::medium));
    // The message stays hidden until an attempt fails.
    _error->hide();
    raiz->addWidget(_error);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    auto* cancelar =
        boton(QStringLiteral("Cancelar"), QStringLiteral("cancelarPorcentaje"), theme::Estilo::botonSecundario);
    auto* aplicarBoton =
        boton(QStringLiteral("Aplicar %"), QStringLiteral("aplicarPorcentaje"), theme::Estilo::botonPrimario);
    aplicarBoton->setDefault(true);
    botones->addWidget(cancelar);
    botones->addWidget(aplicarBoton);
    raiz->addLayout(botones);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(aplicarBoton, &QPushButton::clicked, this, [this] { aplicar(); });
    // Return in the field goes through the same check as the button, never straight to accept.
    connect(_campo, &QLineEdit::returnPressed, this, [this] { aplicar(); });
    _campo->setFocus();
}

void PorcentajePersonalizadoDialog::aplicar() {
    // Overwritten on every attempt, so a failed one leaves no value. It must be set before accept,
    // because the card reads valor() in its handler for accepted.
    _valor = calculadora_socio::leerPorcentaje(_campo->text());
    if (!_valor) {
        _error->setText(QStringLiteral("Ingresa un porcentaje válido entre 0 y 100"));
        _error->show();
        // Leaves the dialog open with the typed text in place, so it can be corrected.
        return;
    }
    accept();
}

} // namespace korvel::ui
