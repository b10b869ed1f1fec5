/*
 * Builds the widgets of the cash closing screen: the physical count, the list of movements, the
 * header, the cashier card, the summary cards, the tab bar, the action bars and the closed or
 * restricted views. The crear functions turn the values they receive into a new widget, so it
 * shows a snapshot and has to be built again when the data changes. Their clicks go out through
 * callbacks, which are copied into the button handlers because the data structs are only borrowed
 * by reference. CorteConteoFisicoTab is the exception: it reports clicks as signals and is redrawn
 * in place by setConteo. Neither kind stores the cash data or decides what a click does to it.
 */
#include "app/presentation/screens/caja/widgets/corte/corte_paneles.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/domain/services/ticket_relacionado_extractor.h"
#include "app/presentation/screens/caja/widgets/caja_ui.h"
#include "app/presentation/widgets/etiqueta_elidida.h"
#include "app/presentation/widgets/pos/ticket_relacionados_wrap.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using domain::TipoMovimientoCaja;

namespace {

// These colours are read once, while the program's static objects are initialised, so theme::color
// has to work before main runs. They then keep their values: a later change of theme would not
// reach the widgets that use them.
const QColor kVerde = theme::color(theme::Rol::exitoFuerte);
const QColor kRojo = theme::color(theme::Rol::peligroFuerte);
const QColor kRosa = theme::color(theme::Rol::rosa);
const QColor kAmbar = theme::color(theme::Rol::avisoFuerte);
const QColor kGris = theme::color(theme::Rol::textoTenue);

using caja::tarjeta;
using caja::texto;

// The name becomes the object name, which is how a button can be found again with findChild. The
// button is returned without a parent, so the caller has to put it in a layout that will own it.
QToolButton* botonRedondo(const QString& nombre, const core::MaterialIcon& icono, const QString& tip, bool primario) {
    auto* b = new QToolButton;
    b->setObjectName(nombre);
    b->setIcon(icono.icon(20, primario ? theme::color(theme::Rol::textoInverso) : core::brand::text));
    b->setIconSize(QSize(20, 20));
    // The fixed side of 44 and the corner radius of 22 in the style sheet belong together: half
    // the side is what makes the square a circle. Changing one means changing the other.
    b->setFixedSize(44, 44);
    b->setToolTip(tip);
    b->setCursor(Qt::PointingHandCursor);
    // theme::hoja works on the template first, with %1 and %2 still in it, and arg fills those
    // marks afterwards. Both colours go into a single arg call, so text put in for %1 is not
    // searched again for %2.
    b->setStyleSheet(theme::hoja("QToolButton { background: %1; border: none; border-radius: 22px; }"
                                 "QToolButton:disabled { background: @superficieApagada; }"
                                 "QToolButton:pressed { background: %2; }")
                         .arg(primario ? core::brand::primary.name() : theme::css(theme::Rol::superficieApagada),
                              primario ? core::brand::primaryLight.name() : theme::css(theme::Rol::borde)));
    return b;
}

using caja::botonTexto;

// A line of a summary card: mark, label and amount ("-" before a negative line, never before a zero).
QWidget* lineaHero(const QString& etiqueta, double monto, bool negativo) {
    // The direction comes from the flag and not from the sign of the amount, so outflows are
    // passed as positive numbers: 150 with the flag set gets a "-" put before the formatted 150.
    auto* w = new QWidget;
    auto* fila = new QHBoxLayout(w);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(8);
    auto* marca = new QLabel;
    marca->setPixmap((negativo ? core::MaterialIcon("remove_circle") : core::MaterialIcon("add_circle"))
                         .pixmap(16, negativo ? kRosa : kVerde));
    fila->addWidget(marca, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(0);
    col->addWidget(texto(etiqueta, 11, FontWeight::medium, core::brand::textSecondary));
    // The zero test goes through compararMontos, the comparison for money, instead of a bare == on
    // doubles.
    const bool conSigno = negativo && core::compararMontos(monto, 0.0) != 0;
    auto* cifra = texto((conSigno ? QStringLiteral("-") : QString()) + core::formatMetaMoney(monto), 14,
                        FontWeight::bold, negativo ? kRosa : core::brand::text);
    // The visible label is part of the object name, as in "linea_Salidas", so rewording a label
    // also changes the name by which its figure is found.
    cifra->setObjectName(QStringLiteral("linea_") + etiqueta);
    col->addWidget(cifra);
    fila->addLayout(col, 1);
    return w;
}

// The expected amount is printed as received and is not checked against the lines below it;
// keeping the two consistent is up to the caller. Each inner vector is one row of lines already
// built, and the card takes ownership of them.
QWidget* tarjetaHero(const QString& nombre, const QString& titulo, double esperado,
                     const std::vector<std::vector<QWidget*>>& filas) {
    auto* card = tarjeta(nombre);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(18, 16, 18, 16);
    col->setSpacing(10);
    auto* cabeza = new QHBoxLayout;
    cabeza->addWidget(texto(titulo, 11, FontWeight::bold, core::brand::textSecondary));
    cabeza->addStretch();
    cabeza->addWidget(texto(QStringLiteral("SEGÚN EL POS"), 10, FontWeight::semiBold, kGris));
    col->addLayout(cabeza);
    auto* monto = texto(core::formatMetaMoney(esperado), 30, FontWeight::extraBold, core::brand::text);
    monto->setObjectName(QStringLiteral("esperado"));
    col->addWidget(monto);
    for (const auto& fila : filas) {
        auto* f = new QHBoxLayout;
        f->setSpacing(12);
        for (QWidget* w : fila) {
            f->addWidget(w, 1);
        }
        // A lone line would stretch across the whole card. An empty stretch with the same factor
        // of 1 takes the other half, so the line stays under the first column of the rows above.
        if (fila.size() == 1) {
            f->addStretch(1);
        }
        // Until this call the row layout belongs to no widget, and so its lines have no parent.
        // Adding it to the layout of the card is what makes the card their parent and ties their
        // lifetime to it.
        col->addLayout(f);
    }
    return card;
}

} // namespace

// --- count

CorteConteoFisicoTab::CorteConteoFisicoTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CorteConteoFisicoTab"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);
    // Builds one card of denominations and registers its rows in _filas. The lambda captures by
    // reference, which is fine because it is called only inside this constructor. The conLimpiar
    // flag does two jobs: it adds the clear button and also picks the object name of the card, so
    // the banknotes call is the one that passes true.
    const auto seccion = [&](const QString& titulo, const std::vector<double>& denominaciones, bool conLimpiar) {
        auto* card = tarjeta(conLimpiar ? QStringLiteral("tarjetaBilletes") : QStringLiteral("tarjetaMonedas"));
        auto* c = new QVBoxLayout(card);
        c->setContentsMargins(16, 12, 16, 12);
        c->setSpacing(6);
        auto* cabeza = new QHBoxLayout;
        cabeza->addWidget(texto(titulo, 12, FontWeight::bold, core::brand::textSecondary));
        cabeza->addStretch();
        if (conLimpiar) {
            auto* limpiarBtn = new QPushButton(QStringLiteral("Limpiar todo"));
            limpiarBtn->setObjectName(QStringLiteral("limpiarConteo"));
            limpiarBtn->setCursor(Qt::PointingHandCursor);
            limpiarBtn->setFont(AppFonts::font(13, FontWeight::semiBold));
            limpiarBtn->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                                     " padding: 8px; }")
                                          .arg(core::brand::primary.name()));
            connect(limpiarBtn, &QPushButton::clicked, this, &CorteConteoFisicoTab::limpiar);
            cabeza->addWidget(limpiarBtn);
        }
        c->addLayout(cabeza);
        for (double d : denominaciones) {
            auto* fila = new QHBoxLayout;
            fila->setSpacing(8);
            auto* etiqueta = texto(corte::etiquetaDenominacion(d), 16, FontWeight::bold, core::brand::text);
            etiqueta->setMinimumWidth(70);
            fila->addWidget(etiqueta);
            fila->addStretch();
            const QString sufijo = QString::number(d); // object names stay "mas_500", "mas_0.5"
            auto* menos = botonRedondo(QStringLiteral("menos_") + sufijo, "remove", QStringLiteral("Quitar"), false);
            auto* piezas = texto(QStringLiteral("0"), 16, FontWeight::bold, core::brand::text);
            piezas->setObjectName(QStringLiteral("piezas_") + sufijo);
            piezas->setAlignment(Qt::AlignCenter);
            piezas->setMinimumWidth(36);
            auto* mas = botonRedondo(QStringLiteral("mas_") + sufijo, "add", QStringLiteral("Agregar"), true);
            auto* subtotal = texto(QStringLiteral("$0"), 15, FontWeight::semiBold, kGris);
            subtotal->setObjectName(QStringLiteral("subtotal_") + sufijo);
            subtotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // As wide as the largest subtotal of a drawer, so the rows fit a phone and their figures line up.
            subtotal->setFixedWidth(subtotal->fontMetrics().horizontalAdvance(QStringLiteral("$00,000.00")) + 4);
            // A click changes nothing on the row itself. It emits the denomination, and the new
            // figure appears when the owner of the count answers with setConteo. The denomination
            // is captured by value because the loop variable is gone by the time of the click.
            connect(menos, &QToolButton::clicked, this, [this, d] { emit decrementar(d); });
            connect(mas, &QToolButton::clicked, this, [this, d] { emit incrementar(d); });
            fila->addWidget(menos);
            fila->addWidget(piezas);
            fila->addWidget(mas);
            fila->addWidget(subtotal);
            c->addLayout(fila);
            // The denomination itself, a double, is the key, and setConteo looks up the same value
            // in the count, so both sides must use exactly the same numbers. A denomination
            // present in both lists would replace the first entry, and its row would no longer be
            // refreshed. The add button is not kept because it is not changed after this point.
            _filas[d] = {menos, piezas, subtotal};
        }
        col->addWidget(card);
    };
    seccion(QStringLiteral("BILLETES"), corte::kBilletes, true);
    seccion(QStringLiteral("MONEDAS"), corte::kMonedas, false);
    auto* totalCard = tarjeta(QStringLiteral("tarjetaTotalContado"), theme::css(theme::Rol::primarioFondo),
                              theme::css(theme::Rol::primarioBorde));
    auto* t = new QHBoxLayout(totalCard);
    t->setContentsMargins(18, 14, 18, 14);
    t->addWidget(texto(QStringLiteral("Total físico contado"), 14, FontWeight::bold, core::brand::primary));
    t->addStretch();
    _total = texto(QStringLiteral("$0"), 22, FontWeight::extraBold, core::brand::primary);
    _total->setObjectName(QStringLiteral("totalContado"));
    t->addWidget(_total);
    col->addWidget(totalCard);
    // This has to come last: setConteo writes to every row in _filas and to _total, so all of them
    // must exist. It also replaces the "$0" placeholders with properly formatted amounts and sets
    // the initial state of the remove buttons.
    setConteo(corte::conteoInicial());
}

// Redraws the whole tab from the count received, without keeping a copy of it. The loop runs over
// the rows and not over the count, so a denomination missing from the count is shown as 0 pieces,
// and one that has no row simply gets no line.
void CorteConteoFisicoTab::setConteo(const corte::Conteo& conteo) {
    for (auto& [d, fila] : _filas) {
        const auto it = conteo.find(d);
        const int piezas = it == conteo.end() ? 0 : it->second;
        // With no pieces left the remove button is off, so the user cannot ask for a count below
        // zero from here.
        fila.menos->setEnabled(piezas >= 1);
        fila.piezas->setText(QString::number(piezas));
        // Three pieces of 500 give 1500 and three of 0.5 give 1.5. This figure is for the row
        // only; the total below is worked out by corte::totalContado from the count itself, not by
        // adding up these subtotals.
        const double subtotal = d * piezas;
        fila.subtotal->setText(core::formatMetaMoney(subtotal));
        // Setting a style sheet replaces the previous one of the label entirely, so the
        // transparent background has to be repeated along with the colour. Grey marks the rows
        // that add nothing.
        fila.subtotal->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                         .arg(subtotal > 0 ? core::brand::text.name() : kGris.name()));
    }
    _total->setText(core::formatMetaMoney(corte::totalContado(conteo)));
}

// --- movements

QWidget* crearCorteMovimientosTab(const std::vector<domain::MovimientoCaja>& movimientos,
                                  std::function<void(const domain::MovimientoCaja&)> onReimprimir) {
    // Lists the movements in the order in which they arrive, without sorting or filtering them.
    auto* card = tarjeta(QStringLiteral("CorteMovimientosTab"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(8);
    col->addWidget(texto(QStringLiteral("MOVIMIENTOS DEL TURNO"), 12, FontWeight::bold, core::brand::textSecondary));
    // An empty shift returns early with just the title and a notice, so the card is never left
    // blank.
    if (movimientos.empty()) {
        auto* vacio = texto(QStringLiteral("No se han registrado movimientos manuales en este turno."), 13,
                            FontWeight::regular, core::brand::textSecondary);
        vacio->setObjectName(QStringLiteral("sinMovimientos"));
        vacio->setAlignment(Qt::AlignCenter);
        vacio->setWordWrap(true);
        vacio->setContentsMargins(0, 16, 0, 16);
        col->addWidget(vacio);
        return card;
    }
    bool primero = true;
    for (const auto& m : movimientos) {
        // The separator goes before each row except the first, which leaves no stray line under
        // the title or after the last row.
        if (!primero) {
            auto* linea = new QFrame;
            linea->setFixedHeight(1);
            linea->setStyleSheet(theme::hoja("background: @fondoPagina;"));
            col->addWidget(linea);
        }
        primero = false;
        auto* fila = new QWidget;
        fila->setObjectName(QStringLiteral("movimiento_") + m.idMovimiento);
        auto* f = new QHBoxLayout(fila);
        f->setContentsMargins(0, 4, 0, 4);
        f->setSpacing(10);
        // Only these two types are tested; whatever is neither an entry nor a refund is drawn as
        // an outflow. A refund has its own icon and amber mark, but its amount is red with a minus
        // like that of other outflows.
        const bool entrada = m.tipo == TipoMovimientoCaja::entrada;
        const bool reembolso = m.tipo == TipoMovimientoCaja::reembolso;
        auto* marca = new QLabel;
        marca->setPixmap((entrada     ? core::MaterialIcon("add_circle")
                          : reembolso ? core::MaterialIcon("money_off")
                                      : core::MaterialIcon("remove_circle"))
                             .pixmap(24, entrada     ? kVerde
                                         : reembolso ? kAmbar
                                                     : kRojo));
        f->addWidget(marca, 0, Qt::AlignTop);
        auto* textos = new QVBoxLayout;
        textos->setSpacing(2);
        // For a supplier payment the title is a fixed text, so the concept moves to the detail
        // line below, after the time. Changing one of these two places without the other would
        // either lose the concept or show it twice.
        const bool proveedor =
            m.tipo == TipoMovimientoCaja::salida && m.subtipoSalida == QLatin1String("pago_proveedor");
        // Supplier names come with the payables state holder; until then the generic name.
        auto* titulo = texto(proveedor ? QStringLiteral("Pago a Proveedor") : m.concepto, 14, FontWeight::semiBold,
                             core::brand::text);
        titulo->setWordWrap(true);
        textos->addWidget(titulo);
        // The authorisation travels inside the concept as a bracketed tag, so these literals must
        // match the text written when the movement is registered, including capitals and spaces.
        if (m.concepto.contains(QLatin1String("[Autorizado por")) ||
            m.concepto.contains(QLatin1String("[Cancelado - Aprobado por"))) {
            // Keeps the text up to the first closing bracket and drops the opening ones:
            // "[Autorizado por gerente] Cambio" gives "Autorizado por gerente". If there is no
            // closing bracket, the whole concept is used. The concept itself is not altered, so
            // the title or the detail line still shows it complete.
            const int fin = m.concepto.indexOf(QLatin1Char(']'));
            QString etiqueta = fin >= 0 ? m.concepto.left(fin) : m.concepto;
            etiqueta.remove(QLatin1Char('['));
            auto* autorizado = texto(etiqueta, 11, FontWeight::medium, core::brand::primary);
            autorizado->setObjectName(QStringLiteral("autorizacion"));
            textos->addWidget(autorizado);
        }
        // The timestamp is converted to the local time zone before its time is taken; otherwise a
        // moment stored in UTC would show the wrong hour for the till.
        QString detalle = core::formatTime12h(m.creadoEn.toLocalTime().time());
        if (proveedor) {
            detalle += QStringLiteral(" · ") + m.concepto;
        }
        textos->addWidget(texto(detalle, 11, FontWeight::regular, core::brand::textSecondary));
        // The related tickets are derived from the movement by the extractor. When it finds none,
        // no widget is added, so the row does not keep an empty gap.
        if (const auto tickets = domain::TicketRelacionadoExtractor::desdeMovimientoCaja(m); !tickets.empty()) {
            textos->addWidget(new TicketRelacionadosWrap(tickets, m.idNegocio, m.creadoEn, true));
        }
        f->addLayout(textos, 1);
        auto* cifras = new QVBoxLayout;
        cifras->setSpacing(2);
        // The sign is written here from the type of movement, so the stored amount is expected to
        // be positive: an outflow of 200 is kept as 200 and shown with a minus.
        auto* monto = texto((entrada ? QStringLiteral("+") : QStringLiteral("-")) + core::formatMetaMoney(m.monto), 15,
                            FontWeight::bold, entrada ? kVerde : kRojo);
        monto->setObjectName(QStringLiteral("monto"));
        monto->setAlignment(Qt::AlignRight);
        cifras->addWidget(monto);
        if (m.metodoPago == QLatin1String("transferencia")) {
            auto* badge = texto(QStringLiteral("TRANSFERENCIA"), 9, FontWeight::bold, core::brand::primary);
            badge->setObjectName(QStringLiteral("badgeTransferencia"));
            badge->setAlignment(Qt::AlignRight);
            cifras->addWidget(badge);
        }
        f->addLayout(cifras);
        // An empty callback means that reprinting is not offered, so the button is left out
        // instead of being shown without effect.
        if (onReimprimir) {
            auto* reimprimir =
                botonRedondo(QStringLiteral("reimprimir"), "print", QStringLiteral("Reimprimir comprobante"), false);
            // The handler keeps its own copies of the callback and of the movement, because the
            // vector is borrowed and may be gone when the button is clicked. With the button as
            // context, the connection ends when the button is destroyed.
            QObject::connect(reimprimir, &QToolButton::clicked, reimprimir, [onReimprimir, m] { onReimprimir(m); });
            f->addWidget(reimprimir, 0, Qt::AlignVCenter);
        }
        col->addWidget(fila);
    }
    return card;
}

// --- header and cashier card

QWidget* crearCorteHeader(const CorteHeaderDatos& d) {
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("CorteHeader"));
    auto* fila = new QHBoxLayout(header);
    fila->setContentsMargins(18, 12, 18, 8);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(0);
    textos->addWidget(texto(QStringLiteral("CORTE DE CAJA (TURNO)"), 11, FontWeight::bold, core::brand::textSecondary));
    auto* titulo = texto(corte::tituloTurno(d.corte), 22, FontWeight::extraBold, core::brand::text);
    titulo->setObjectName(QStringLiteral("tituloTurno"));
    titulo->setWordWrap(true); // a phone-wide window takes the shift's folio on a line of its own
    textos->addWidget(titulo);
    fila->addLayout(textos, 1);
    // Adds one round button to the right of the title, so the order of the calls below is the
    // order on screen. The outer lambda captures by reference and lives only during this function,
    // while the click handler outlasts it and therefore copies the action. An empty action leaves
    // a visible button that does nothing.
    const auto boton = [&](const QString& nombre, const core::MaterialIcon& icono, const QString& tip,
                           const std::function<void()>& accion) {
        auto* b = botonRedondo(nombre, icono, tip, false);
        QObject::connect(b, &QToolButton::clicked, b, [accion] {
            if (accion) {
                accion();
            }
        });
        fila->addWidget(b);
    };
    // What is shown depends on the role and on whether there is an open shift. An administrator
    // without one gets the history and close buttons, and a cashier with one gets refresh and
    // close. The report needs an open shift, an administrator and conReporte, all three.
    if (d.corte && d.esAdmin && d.conReporte) {
        boton(QStringLiteral("botonReporte"), "picture_as_pdf", QStringLiteral("Reporte del corte"), d.onGenerarPdf);
    }
    if (d.corte) {
        boton(QStringLiteral("botonRefrescar"), "refresh", QStringLiteral("Actualizar"), d.onRefrescar);
    }
    if (d.esAdmin) {
        boton(QStringLiteral("botonHistorial"), "history", QStringLiteral("Historial de cortes"), d.onHistorial);
    }
    boton(QStringLiteral("botonCerrarPantalla"), "close", QStringLiteral("Cerrar"), d.onCerrarPantalla);
    return header;
}

QWidget* crearCorteCajeroCard(const CorteCajeroDatos& d) {
    auto* card = tarjeta(QStringLiteral("CorteCajeroCard"));
    auto* fila = new QHBoxLayout(card);
    fila->setContentsMargins(16, 14, 16, 14);
    fila->setSpacing(10); // a phone's width holds the whole subtitle
    auto* avatar =
        texto(corte::inicialesCajero(d.nombreCajero), 16, FontWeight::bold, theme::color(theme::Rol::textoInverso));
    avatar->setObjectName(QStringLiteral("iniciales"));
    avatar->setFixedSize(48, 48);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setStyleSheet(
        theme::hoja("color: @textoInverso; background: %1; border-radius: 24px;").arg(core::brand::primary.name()));
    fila->addWidget(avatar);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    // The selector needs both an administrator and at least one option. In any other case the name
    // is plain text, so an administrator with an empty list still sees whose till it is.
    if (d.esAdmin && !d.opciones.empty()) {
        auto* combo = new QComboBox;
        combo->setObjectName(QStringLiteral("selectorCajero"));
        combo->setMinimumHeight(40);
        combo->setFont(AppFonts::font(15, FontWeight::bold));
        combo->setStyleSheet(caja::estiloSelector());
        for (const auto& [id, nombre] : d.opciones) {
            combo->addItem(nombre, id);
            // The item was added just before, so count() - 1 is its index. When no id matches, the
            // combo stays on its first item, because Qt selects that one as soon as it is added to
            // an empty combo.
            if (d.usuarioCajaId == id) {
                combo->setCurrentIndex(combo->count() - 1);
            }
        }
        auto accion = d.onUsuarioCajaChanged;
        // The activated signal is sent for choices made by the user and not for setCurrentIndex,
        // so the preselection above does not trigger a change of till. It is also sent when the
        // user picks the current item again, so the callback has to accept the same id twice.
        QObject::connect(combo, &QComboBox::activated, combo, [combo, accion](int i) {
            if (accion) {
                accion(combo->itemData(i).toString());
            }
        });
        col->addWidget(combo);
    } else {
        auto* nombre = texto(d.nombreCajero, 16, FontWeight::bold, core::brand::text);
        nombre->setObjectName(QStringLiteral("nombreCajero"));
        col->addWidget(nombre);
    }
    // Ends in "…" (whole as its tooltip) on a phone rather than widening the card past the screen.
    auto* sub = new EtiquetaElidida(corte::subtituloCajero(d.corte, d.cantidadVentas));
    sub->setFont(AppFonts::font(12, FontWeight::regular));
    sub->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(core::brand::textSecondary.name()));
    sub->setObjectName(QStringLiteral("subtituloCajero"));
    col->addWidget(sub);
    fila->addLayout(col, 1);
    // The presence of d.corte is what counts as an open till; the text, the text colour and the
    // background of the badge all follow from it and must be changed together.
    auto* estado = texto(d.corte ? QStringLiteral("ABIERTO") : QStringLiteral("CERRADO"), 11, FontWeight::bold,
                         d.corte ? kVerde : core::brand::textSecondary);
    estado->setObjectName(QStringLiteral("estadoCaja"));
    estado->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 4px 10px;")
            .arg(d.corte ? kVerde.name() : core::brand::textSecondary.name(),
                 d.corte ? theme::css(theme::Rol::exitoSuave) : theme::css(theme::Rol::superficieApagada)));
    // With a fixed policy the badge keeps the size of its text and padding, and the column with
    // the name takes the remaining width.
    estado->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fila->addWidget(estado, 0, Qt::AlignVCenter);
    return card;
}

// --- summary cards

QWidget* crearCorteHeroEfectivo(const domain::CorteCaja& c, const domain::TotalesVentasCorte& totales,
                                double efectivoEsperado, const domain::ResumenMovimientosCorte& r) {
    // The last row is prepared apart because its length varies. The expected cash comes in already
    // computed: the lines explain it but are not added up here, so a new component has to be
    // included by the caller as well as shown in a line.
    std::vector<QWidget*> ultima{lineaHero(QStringLiteral("Salidas"), r.salidasEfectivo, true)};
    // Without set-aside cash the row holds just the outflows and tarjetaHero leaves its right half
    // empty; with it the two lines share the row.
    if (core::compararMontos(totales.efectivoApartado, 0.0) > 0) {
        // Cash of a sale charged on another terminal too: in the drawer, never a sale of this cut.
        ultima.push_back(lineaHero(kLineaEfectivoApartado, totales.efectivoApartado, false));
    }
    return tarjetaHero(QStringLiteral("CorteHeroEfectivoCard"), QStringLiteral("ESPERADO EN EFECTIVO"),
                       efectivoEsperado,
                       {{lineaHero(QStringLiteral("Fondo apertura"), c.fondoInicial, false),
                         lineaHero(QStringLiteral("Ventas efectivo"), totales.efectivo, false)},
                        {lineaHero(QStringLiteral("Entradas"), r.entradasEfectivo, false),
                         lineaHero(QStringLiteral("Reembolsos"), r.reembolsosEfectivo, true)},
                        ultima});
}

// One builder serves both transfers and cards; the flag changes the texts and the object name, not
// the arithmetic. Outflows are passed as a positive amount.
QWidget* crearCorteHeroMetodo(bool transferencias, double ventas, double entradas, double salidas) {
    std::vector<QWidget*> fila{
        lineaHero(transferencias ? QStringLiteral("Ventas transferencias") : QStringLiteral("Ventas con tarjeta"),
                  ventas, false),
        lineaHero(QStringLiteral("Entradas manuales"), entradas, false)};
    // The third line appears only when something went out. It joins the same row, which then
    // splits into three equal parts instead of two.
    if (salidas > 0) {
        fila.push_back(lineaHero(
            transferencias ? QStringLiteral("Salidas manuales") : QStringLiteral("Salidas / Reemb."), salidas, true));
    }
    // Unlike the cash card, this one works out its own expected amount: sales of 1200 plus entries
    // of 300 minus outflows of 200 give 1300.
    return tarjetaHero(
        transferencias ? QStringLiteral("CorteHeroTransferenciasCard") : QStringLiteral("CorteHeroTarjetasCard"),
        transferencias ? QStringLiteral("ESPERADO EN TRANSFERENCIAS") : QStringLiteral("ESPERADO EN TARJETAS"),
        ventas + entradas - salidas, {fila});
}

// The amount is shown as received, even when it is zero, so whether the notice is worth showing is
// for the caller to decide.
QWidget* crearCorteMarkupRetenido(double monto) {
    auto* card = tarjeta(QStringLiteral("CorteMarkupRetenido"), theme::css(theme::Rol::avisoFondo),
                         theme::css(theme::Rol::avisoBorde));
    auto* fila = new QHBoxLayout(card);
    fila->setContentsMargins(16, 12, 16, 12);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    col->addWidget(texto(QStringLiteral("Markup retenido Korvel total"), 13, FontWeight::bold,
                         theme::color(theme::Rol::avisoProfundo)));
    auto* linea = texto(QStringLiteral("Acumulado de pedidos app · Se suma a Deuda con Korvel"), 11,
                        FontWeight::regular, theme::color(theme::Rol::avisoTexto));
    linea->setWordWrap(true);
    col->addWidget(linea);
    fila->addLayout(col, 1);
    auto* cifra = texto(core::formatPlainMoney(monto), 16, FontWeight::bold, theme::color(theme::Rol::avisoProfundo));
    cifra->setObjectName(QStringLiteral("markup"));
    fila->addWidget(cifra);
    return card;
}

// The notice takes no data and hides nothing by itself. In a blind count it is the caller who must
// leave out the cards with the expected amounts.
QWidget* crearCorteCiegoBanner() {
    auto* card = tarjeta(QStringLiteral("CorteCiegoBanner"), theme::css(theme::Rol::primarioFondo),
                         theme::css(theme::Rol::primarioBorde));
    auto* fila = new QHBoxLayout(card);
    fila->setContentsMargins(16, 14, 16, 14);
    fila->setSpacing(12);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("visibility_off").pixmap(28, core::brand::primary));
    fila->addWidget(icono, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->addWidget(texto(QStringLiteral("Arqueo de Turno (Corte Ciego)"), 15, FontWeight::bold, core::brand::primary));
    auto* cuerpo = texto(QStringLiteral("Ingresa tu conteo físico de monedas y billetes. Los totales del sistema serán "
                                        "conciliados y validados por el Administrador al autorizar el cierre."),
                         13, FontWeight::regular, core::brand::text);
    cuerpo->setWordWrap(true);
    col->addWidget(cuerpo);
    fila->addLayout(col, 1);
    return card;
}

// The bar does not remember the active tab or restyle itself on a click; it reports the index and
// expects to be built again with the new tabActual. Index 0 is the count and 1 the movements; with
// another value neither is highlighted.
QWidget* crearCorteTabSelector(const CorteTabsDatos& d) {
    auto* w = new QFrame;
    w->setObjectName(QStringLiteral("CorteTabSelector"));
    w->setAttribute(Qt::WA_StyledBackground, true);
    // The selector by object name limits the rule to the bar. Without it the background and the
    // rounded corners would also reach the child buttons.
    w->setStyleSheet(theme::hoja("#CorteTabSelector { background: @fondoPagina; border-radius: 14px; }"));
    auto* fila = new QHBoxLayout(w);
    fila->setContentsMargins(4, 4, 4, 4);
    fila->setSpacing(4);
    const QString etiquetas[] = {QStringLiteral("Conteo físico"),
                                 QStringLiteral("Movimientos · %1").arg(d.cantidadMovimientos)};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(etiquetas[i]);
        b->setObjectName(QStringLiteral("tab%1").arg(i));
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(44);
        const bool activa = d.tabActual == i;
        b->setFont(AppFonts::font(13, activa ? FontWeight::bold : FontWeight::medium));
        b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 11px; }")
                             .arg(activa ? theme::css(theme::Rol::superficie) : QStringLiteral("transparent"),
                                  activa ? core::brand::text.name() : core::brand::textSecondary.name()));
        auto accion = d.onTabChanged;
        // Clicking the tab that is already active also calls the action, so the receiver has to
        // tolerate a change to the same index.
        QObject::connect(b, &QPushButton::clicked, b, [accion, i] {
            if (accion) {
                accion(i);
            }
        });
        fila->addWidget(b, 1);
    }
    return w;
}

QWidget* crearCorteBottomActions(const CorteAccionesDatos& d) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("CorteBottomActions"));
    auto* fila = new QHBoxLayout(w);
    // On a phone the margins are 16 at the sides and 10 above and below, since the bar fills the
    // width of the screen. On a tablet just 8 remain on top, because the buttons sit inside a
    // column instead of forming a bar.
    fila->setContentsMargins(d.esTablet ? 0 : 16, d.esTablet ? 8 : 10, d.esTablet ? 0 : 16, d.esTablet ? 0 : 10);
    fila->setSpacing(10);
    if (!d.esTablet) {
        // This attribute tells Qt to paint the background of the widget from its style sheet,
        // which the bar needs for its surface colour and its top border.
        w->setAttribute(Qt::WA_StyledBackground, true);
        w->setStyleSheet(theme::hoja("#CorteBottomActions { background: @superficie; border-top: 1px solid @borde; }"));
    } else {
        w->setMaximumWidth(440);
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    auto* movimiento = botonTexto(QStringLiteral("botonMovimiento"), QStringLiteral("Entrada/salida"),
                                  theme::css(theme::Rol::primarioFondo), core::brand::primary.name());
    movimiento->setIcon(core::MaterialIcon("add").icon(20, core::brand::primary));
    auto* cerrar = botonTexto(QStringLiteral("botonCerrarCaja"),
                              d.cerrando ? QStringLiteral("Cerrando…") : QStringLiteral("Cerrar caja"),
                              core::brand::danger.name(), theme::css(theme::Rol::superficie));
    // While a close is under way the button is disabled, so a second click cannot ask for another
    // one. The movement button stays enabled. As the state is read once, the bar must be rebuilt
    // to enable closing again if the attempt fails.
    cerrar->setEnabled(!d.cerrando);
    auto registrar = d.onRegistrarMovimiento;
    auto onCerrar = d.onCerrar;
    QObject::connect(movimiento, &QPushButton::clicked, movimiento, [registrar] {
        if (registrar) {
            registrar();
        }
    });
    QObject::connect(cerrar, &QPushButton::clicked, cerrar, [onCerrar] {
        if (onCerrar) {
            onCerrar();
        }
    });
    // The factors 4 and 5 give the close button slightly more room: with 360 pixels to share,
    // about 160 and 200, as long as the minimum sizes of the buttons allow it.
    fila->addWidget(movimiento, 4);
    fila->addWidget(cerrar, 5);
    return w;
}

QWidget* crearCajaCerradaView(const CajaCerradaDatos& d) {
    auto* card = tarjeta(QStringLiteral("CajaCerradaView"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(20, 20, 20, 20);
    col->setSpacing(10);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("lock").pixmap(40, core::brand::textSecondary));
    icono->setAlignment(Qt::AlignCenter);
    col->addWidget(icono);
    auto* titulo = texto(QStringLiteral("Caja cerrada"), 18, FontWeight::bold, core::brand::text);
    titulo->setAlignment(Qt::AlignCenter);
    col->addWidget(titulo);
    auto* cuerpo = texto(QStringLiteral("Este usuario no tiene un turno de caja abierto en este momento. Las ventas y "
                                        "movimientos se reflejarán cuando se realice la apertura."),
                         13, FontWeight::regular, core::brand::textSecondary);
    cuerpo->setWordWrap(true);
    cuerpo->setAlignment(Qt::AlignCenter);
    col->addWidget(cuerpo);
    // The role changes only the wording. Both texts lead to the same callback, so the receiver has
    // to know whose till is being opened.
    auto* aperturar =
        botonTexto(QStringLiteral("botonAperturar"),
                   d.esAdmin ? QStringLiteral("Aperturar esta caja") : QStringLiteral("Aperturar mi caja"),
                   core::brand::primary.name(), theme::css(theme::Rol::superficie));
    aperturar->setMaximumWidth(360);
    auto onAperturar = d.onAperturar;
    QObject::connect(aperturar, &QPushButton::clicked, aperturar, [onAperturar] {
        if (onAperturar) {
            onAperturar();
        }
    });
    col->addWidget(aperturar, 0, Qt::AlignHCenter);
    // The second way out needs an administrator and another till already open. A cashier gets just
    // the opening button, whatever the state of the other tills.
    if (d.esAdmin && d.hayCajasAbiertas) {
        auto* operar = botonTexto(QStringLiteral("botonOperarAbierta"), QStringLiteral("Operar en una caja abierta"),
                                  theme::css(theme::Rol::superficieApagada), core::brand::text.name());
        operar->setMaximumWidth(360);
        auto onOperar = d.onOperarAbierta;
        QObject::connect(operar, &QPushButton::clicked, operar, [onOperar] {
            if (onOperar) {
                onOperar();
            }
        });
        col->addWidget(operar, 0, Qt::AlignHCenter);
    }
    return card;
}

// Shows the refusal but checks no permission: the caller decides when this view replaces the
// screen. Its only way out is the callback, and with an empty one the button does nothing.
QWidget* crearCorteAccesoRestringido(std::function<void()> onVolver) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("CorteAccesoRestringidoView"));
    auto* fuera = new QVBoxLayout(w);
    fuera->addStretch();
    // This is the centred column of the message, limited to 420 so that the text does not run
    // across a wide window. The stretches added before and after it in the outer layout keep it in
    // the middle of the height.
    auto* caja = new QWidget;
    caja->setMaximumWidth(420);
    auto* col = new QVBoxLayout(caja);
    col->setSpacing(12);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("block").pixmap(56, kRojo));
    icono->setAlignment(Qt::AlignCenter);
    col->addWidget(icono);
    auto* titulo = texto(QStringLiteral("Acceso Restringido"), 22, FontWeight::bold, core::brand::text);
    titulo->setAlignment(Qt::AlignCenter);
    col->addWidget(titulo);
    auto* cuerpo = texto(QStringLiteral("El corte de caja y los movimientos de efectivo son exclusivos para "
                                        "administradores y cajeros."),
                         14, FontWeight::regular, core::brand::textSecondary);
    cuerpo->setWordWrap(true);
    cuerpo->setAlignment(Qt::AlignCenter);
    col->addWidget(cuerpo);
    auto* volver = botonTexto(QStringLiteral("botonVolverPos"), QStringLiteral("Volver al Punto de Venta"),
                              core::brand::primary.name(), theme::css(theme::Rol::superficie));
    QObject::connect(volver, &QPushButton::clicked, volver, [onVolver] {
        if (onVolver) {
            onVolver();
        }
    });
    col->addWidget(volver);
    fuera->addWidget(caja, 0, Qt::AlignHCenter);
    fuera->addStretch();
    return w;
}

} // namespace korvel::ui
