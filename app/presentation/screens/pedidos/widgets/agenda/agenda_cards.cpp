/*
 * Builds the agenda's two cards, one for a scheduled order and one for a table reservation,
 * entirely in their constructors. The wording and the payment, phone and lateness rules come from
 * agenda_tarjetas, the styled labels and buttons from agenda_ui; the code here arranges them for a
 * wide or a narrow card and wires the callbacks of AgendaTarjetasServicios. Nothing is refreshed
 * later: a card shows its record as of the moment it was built, so a changed record or a later
 * hour needs a new card. Button handlers hold copies of the record and of the callback they call.
 */
#include "app/presentation/screens/pedidos/widgets/agenda/agenda_cards.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/utils/formatters.h"
#include "app/domain/enums/estado_pedido.h"
#include "app/presentation/screens/pedidos/widgets/agenda/agenda_tarjetas_textos.h"
#include "app/presentation/screens/pedidos/widgets/agenda/agenda_ui.h"
#include "app/presentation/screens/reservaciones/reservacion_ui.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using core::FontWeight;
using domain::EstadoPedido;
using theme::Rol;
namespace t = agenda_tarjetas;

namespace {

// There is no default label, so a compiler that checks enum switches can point out a state added
// later. Cancelled orders, and a value outside the enum, end in the secondary grey below.
QColor colorEstado(EstadoPedido estado) {
    switch (estado) {
    case EstadoPedido::recibido:
        return theme::color(Rol::naranja);
    case EstadoPedido::enPreparacion:
        return theme::color(Rol::primarioProfundo);
    case EstadoPedido::preparado:
        return theme::color(Rol::exito);
    case EstadoPedido::enCamino:
        return theme::color(Rol::violeta);
    case EstadoPedido::repartidorEnPuerta:
        return theme::color(Rol::info);
    case EstadoPedido::entregado:
        return theme::color(Rol::turquesa);
    case EstadoPedido::cancelado:
        break;
    }
    return theme::color(Rol::textoSecundario);
}

// The frame has no parent yet; the layout it is added to gives it one and stretches it to the
// card's width, so only the height is fixed.
QFrame* linea() {
    auto* d = new QFrame;
    d->setFixedHeight(1);
    d->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(theme::css(Rol::lineaFina)));
    return d;
}

// Square 40 px button that shows only an icon, so the tooltip is the one place where its action is
// put into words.
QToolButton* botonIcono(const QString& nombre, core::MaterialIcon icono, const QString& ayuda, const QColor& color,
                        std::function<void()> alPulsar) {
    auto* b = new QToolButton;
    b->setObjectName(nombre);
    b->setToolTip(ayuda);
    b->setIcon(icono.icon(20, color));
    b->setIconSize(QSize(20, 20));
    b->setFixedSize(40, 40);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-radius: 10px; }")
                         .arg(theme::css(Rol::superficieTenue), theme::css(Rol::borde)));
    // The function is connected as it comes, without the empty check that agenda_ui::boton makes.
    // Pass a callable one: an empty std::function would throw on the first click, which is why the
    // callers wrap theirs in a lambda that tests first.
    QObject::connect(b, &QToolButton::clicked, b, std::move(alPulsar));
    return b;
}

// The style is tied to the object name because QLabel is itself a QFrame: a bare "QFrame" rule
// would also draw the border and rounded corners around each label inside the card.
void marco(QFrame* f, const QString& nombre, const QColor& borde) {
    f->setObjectName(nombre);
    f->setAttribute(Qt::WA_StyledBackground);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }")
                         .arg(nombre, theme::css(Rol::superficie), core::cssColor(borde)));
}

// Tinted box for one remark: the text in the full colour over the same colour at alpha 22 of 255,
// about 9 %. The text wraps, so a long note makes the card taller, not wider.
QLabel* caja(const QString& texto, const QColor& color, const QString& nombre, bool italica = false) {
    auto* l = agenda_ui::texto(texto, 13, FontWeight::semiBold, color, true);
    l->setObjectName(nombre);
    QColor fondo = color;
    fondo.setAlpha(22);
    // This replaces the whole style sheet set by agenda_ui::texto, so the text colour has to be
    // given again.
    l->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 8px 10px;%3")
                         .arg(core::cssColor(color), core::cssColor(fondo),
                              italica ? QStringLiteral(" font-style: italic;") : QString()));
    return l;
}

} // namespace

// The services are read only while building. _abrir is copied for later taps, so the struct passed
// in need not outlive the constructor.
PedidoAgendadoCard::PedidoAgendadoCard(const domain::Venta& venta, const AgendaTarjetasServicios& s, QWidget* parent)
    : QFrame(parent), _venta(venta), _abrir(s.abrirPedido) {
    marco(this, QStringLiteral("pedidoAgendadoCard"), theme::color(Rol::borde));
    setCursor(Qt::PointingHandCursor);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(14, 12, 14, 12);
    v->setSpacing(8);

    auto* fila = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("event_available").pixmap(22, theme::color(Rol::primarioProfundo)));
    icono->setFixedSize(40, 40);
    icono->setAlignment(Qt::AlignCenter);
    icono->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;")
                             .arg(core::cssColor(theme::color(Rol::primarioProfundo, 22))));
    fila->addWidget(icono);
    auto* centro = new QVBoxLayout;
    centro->setSpacing(2);
    auto* cuando = new QHBoxLayout;
    // "Hoy" and "Mañana" are judged against the date in s.ahora, not the system clock, so a card
    // kept past midnight keeps its old wording.
    auto* cuandoTexto = agenda_ui::texto(t::cuandoCita(venta.agendadoPara, s.ahora.date()), 14, FontWeight::bold,
                                         theme::color(Rol::textoPrincipal));
    cuandoTexto->setObjectName(QStringLiteral("cuando"));
    cuando->addWidget(cuandoTexto);
    auto* folio =
        agenda_ui::texto(QStringLiteral("#") + venta.folio, 12, FontWeight::medium, theme::color(Rol::textoSecundario));
    folio->setObjectName(QStringLiteral("folio"));
    cuando->addWidget(folio);
    cuando->addStretch();
    centro->addLayout(cuando);
    auto* cliente = agenda_ui::texto(t::etiquetaCliente(venta), 13, FontWeight::medium, theme::color(Rol::textoMedio));
    cliente->setObjectName(QStringLiteral("cliente"));
    centro->addWidget(cliente);
    fila->addLayout(centro, 1);
    auto* derecha = new QVBoxLayout;
    derecha->setSpacing(4);
    auto* total = agenda_ui::texto(core::formatMetaMoney(venta.total), 16, FontWeight::extraBold,
                                   theme::color(Rol::textoPrincipal));
    total->setObjectName(QStringLiteral("total"));
    total->setAlignment(Qt::AlignRight);
    derecha->addWidget(total, 0, Qt::AlignRight);
    // The chip prints the state's wire text as it is, while the colour comes from the switch
    // above.
    derecha->addWidget(
        agenda_ui::chip(domain::toWire(venta.estadoPedido), colorEstado(venta.estadoPedido), QStringLiteral("estado")),
        0, Qt::AlignRight);
    fila->addLayout(derecha);
    // The labels and nested rows were made without a parent. Adding the row to v, which is
    // installed on the card, makes them children of the card, which then deletes them.
    v->addLayout(fila);

    // Wide: one row, the charge button at the right. Narrow: the chips and the button wrap.
    QBoxLayout* pago = nullptr;
    FlowLayout* pagoAngosto = nullptr;
    QWidget* filaPago = nullptr;
    // From here on exactly one of pago and pagoAngosto is set. The flow layout sits on a widget of
    // its own, so the narrow row is added at the end with addWidget and the wide one with
    // addLayout.
    if (s.angosta) {
        filaPago = new QWidget;
        pagoAngosto = new FlowLayout(filaPago, 6, 6);
        pagoAngosto->setContentsMargins(0, 0, 0, 0);
    } else {
        pago = new QHBoxLayout;
        pago->setSpacing(6);
    }
    // Lets the chips and the button below be added in the same order whichever layout is in use.
    const auto alPago = [&](QWidget* w) {
        if (pagoAngosto != nullptr) {
            pagoAngosto->addWidget(w);
        } else {
            pago->addWidget(w);
        }
    };
    // Exactly one of three cases applies. With a total of 500, a payment of 500 gives "Totalmente
    // pagado", 200 gives an advance of 200 and 300 pending, and 0 gives "Sin anticipo". A total of
    // 0 with nothing paid counts as paid, because the comparison accepts equal amounts.
    if (t::totalmentePagado(venta)) {
        alPago(
            agenda_ui::chip(QStringLiteral("Totalmente pagado"), theme::color(Rol::exito), QStringLiteral("pagado")));
    } else if (t::conAnticipo(venta)) {
        alPago(agenda_ui::chip(QStringLiteral("Anticipo: ") + core::formatMetaMoney(venta.montoPagado),
                               theme::color(Rol::exito), QStringLiteral("anticipo")));
        alPago(agenda_ui::chip(QStringLiteral("Pendiente: ") + core::formatMetaMoney(t::saldo(venta)),
                               theme::color(Rol::aviso), QStringLiteral("pendiente")));
    } else {
        alPago(
            agenda_ui::chip(QStringLiteral("Sin anticipo"), theme::color(Rol::peligro), QStringLiteral("sinAnticipo")));
    }
    // The stretch must come after the chips and before the button, since it is what pushes the
    // button to the right edge. The flow layout has no use for it.
    if (pago != nullptr) {
        pago->addStretch();
    }
    // Shown with or without an advance, as long as something is owed. It calls the same callback
    // as a tap on the card, with its own copy of the order.
    if (!t::totalmentePagado(venta)) {
        alPago(agenda_ui::botonTexto(
            QStringLiteral("Cobrar saldo"), theme::color(Rol::primarioProfundo),
            [abrir = _abrir, venta] {
                if (abrir) {
                    abrir(venta);
                }
            },
            QStringLiteral("cobrarSaldo")));
    }
    if (pago != nullptr) {
        v->addLayout(pago);
    } else {
        v->addWidget(filaPago);
    }

    // The phone comes back trimmed, so one made only of spaces counts as missing and leads to the
    // "sin teléfono" line.
    const QString tel = t::telefono(venta);
    if (!tel.isEmpty()) {
        v->addWidget(linea());
        // Narrow: the phone on its own line above its two buttons.
        auto* contacto = new QHBoxLayout;
        auto* telTexto =
            agenda_ui::texto(QStringLiteral("Tel: ") + tel, 13, FontWeight::medium, theme::color(Rol::textoMedio));
        telTexto->setObjectName(QStringLiteral("telefono"));
        // In the narrow card the number has already gone to v on its own line, and the stretch
        // keeps the two buttons at the right. In the wide card the label itself takes the spare
        // width.
        if (s.angosta) {
            v->addWidget(telTexto);
            contacto->addStretch();
        } else {
            contacto->addWidget(telTexto, 1);
        }
        // Copied to a local so that the lambdas capture the function itself and not the reference
        // s, which may be gone by the time of a click.
        const auto abrirEnlace = s.abrirEnlace;
        contacto->addWidget(botonIcono(QStringLiteral("llamar"), "phone", QStringLiteral("Llamar"),
                                       theme::color(Rol::primarioProfundo), [abrirEnlace, tel] {
                                           // A phone can hold text without a single digit. The
                                           // link is then empty and the tap does nothing.
                                           const QString enlace = t::enlaceLlamada(tel);
                                           if (abrirEnlace && !enlace.isEmpty()) {
                                               abrirEnlace(enlace);
                                           }
                                       }));
        // The button shows the phone as it was typed; the link built on the click uses only its
        // last ten digits.
        contacto->addWidget(agenda_ui::boton(
            QStringLiteral("WhatsApp (%1)").arg(tel), "chat", theme::color(Rol::whatsapp), true,
            [abrirEnlace, venta] {
                if (abrirEnlace) {
                    abrirEnlace(t::enlaceWhatsAppCita(venta));
                }
            },
            QStringLiteral("whatsapp")));
        v->addLayout(contacto);
    } else {
        // Without a phone there is nothing to call or write to, so a line explaining how the
        // customer is identified takes the place of the separator and both buttons.
        auto* sinTel = new QHBoxLayout;
        auto* i = new QLabel;
        i->setPixmap(core::MaterialIcon("badge").pixmap(16, theme::color(Rol::textoSecundario)));
        sinTel->addWidget(i);
        auto* l = agenda_ui::texto(QStringLiteral("Identificado por nombre / referencia (sin teléfono)"), 12,
                                   FontWeight::medium, theme::color(Rol::textoSecundario));
        l->setObjectName(QStringLiteral("sinTelefono"));
        sinTel->addWidget(l, 1);
        v->addLayout(sinTel);
    }
}

// A tap counts when the left button is released inside the card, so dragging off it before letting
// go cancels. Labels pass the event up to the card, while the buttons consume their own clicks, so
// pressing "Llamar" does not open the order as well.
void PedidoAgendadoCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _abrir) {
        _abrir(_venta);
    }
}

// Unlike the order card, this one keeps no members: each handler carries its own copy of the
// reservation, and a tap outside the buttons does nothing.
ReservacionCard::ReservacionCard(const domain::Reservacion& r, const AgendaTarjetasServicios& s, QWidget* parent)
    : QFrame(parent) {
    // Lateness is judged once, against s.ahora. It turns the border red and adds the "Retrasado"
    // chip further down.
    const bool tarde = t::retrasada(r, s.ahora);
    const bool activa = t::activa(r);
    marco(this, QStringLiteral("reservacionCard"), tarde ? theme::color(Rol::peligroBorde) : theme::color(Rol::borde));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(14, 12, 14, 12);
    v->setSpacing(8);

    // Wide: the chips, then the state at the right. Narrow: they wrap onto further lines.
    QWidget* filaAngosta = s.angosta ? new QWidget : nullptr;
    QLayout* fila = nullptr;
    if (filaAngosta != nullptr) {
        fila = new FlowLayout(filaAngosta, 6, 6);
        fila->setContentsMargins(0, 0, 0, 0);
    } else {
        auto* h = new QHBoxLayout;
        h->setSpacing(6);
        fila = h;
    }
    // Goes through the QLayout base class, so the same calls fill either kind of row.
    fila->addWidget(agenda_ui::chip(t::horaReservacion(r), theme::color(Rol::textoPrincipal), QStringLiteral("hora")));
    if (r.origen == u"b2c") {
        fila->addWidget(
            agenda_ui::chip(QStringLiteral("App Korvel"), theme::color(Rol::violeta), QStringLiteral("appKorvel")));
    }
    if (tarde) {
        fila->addWidget(agenda_ui::chip(QStringLiteral("Retrasado (+15m)"), theme::color(Rol::peligro),
                                        QStringLiteral("retrasado")));
    }
    // addStretch belongs to the box layouts and not to QLayout, hence the cast. It has to run
    // before the state pill is added, so that the pill ends up at the right of the wide row.
    if (auto* h = qobject_cast<QHBoxLayout*>(fila)) {
        h->addStretch();
    }
    const QColor colorEstado = reservacion_ui::color(r.estatus);
    // The pill is there for seated and cancelled reservations too, so their state can still be
    // sent to cambiarEstatus.
    auto* pildora = agenda_ui::boton(
        QStringLiteral("● ") + reservacion_ui::etiqueta(r.estatus), "expand_more", colorEstado, false,
        [f = s.cambiarEstatus, r] {
            if (f) {
                f(r);
            }
        },
        QStringLiteral("estatus"));
    // Right-to-left direction puts the arrow icon after the text instead of before it.
    pildora->setLayoutDirection(Qt::RightToLeft);
    fila->addWidget(pildora);
    if (filaAngosta != nullptr) {
        v->addWidget(filaAngosta);
    } else {
        v->addLayout(fila);
    }

    auto* nombre = agenda_ui::texto(r.nombreCliente, 15, FontWeight::bold, theme::color(Rol::textoPrincipal), true);
    nombre->setObjectName(QStringLiteral("nombre"));
    v->addWidget(nombre);

    QStringList detalles{QStringLiteral("%1 personas").arg(r.numeroPersonas)};
    // A missing phone and an empty one are treated alike. The check also makes the dereference on
    // the next line valid.
    if (!r.telefonoCliente.value_or(QString()).isEmpty()) {
        detalles << *r.telefonoCliente;
    }
    auto* detalle = new QHBoxLayout;
    auto* datos = agenda_ui::texto(detalles.join(QStringLiteral(" · ")), 13, FontWeight::medium,
                                   theme::color(Rol::textoMedio), true);
    datos->setObjectName(QStringLiteral("detalles"));
    detalle->addWidget(datos, 1);
    // The label is left out when no table is assigned, and the details then take the whole line.
    const QStringList mesas = t::nombresMesas(r, s.nombreMesa);
    if (!mesas.isEmpty()) {
        auto* m =
            agenda_ui::texto(mesas.join(QStringLiteral(", ")), 13, FontWeight::bold, theme::color(Rol::violeta), true);
        m->setObjectName(QStringLiteral("mesas"));
        detalle->addWidget(m);
    }
    v->addLayout(detalle);

    // The number is the count of entries in carritoDraft: three entries read "Pre-pedido: 3
    // línea(s)", followed by the estimated total.
    if (!r.carritoDraft.empty()) {
        v->addWidget(caja(QStringLiteral("Pre-pedido: %1 línea(s) · %2")
                              .arg(r.carritoDraft.size())
                              .arg(core::formatPlainMoney(r.totalEstimado)),
                          theme::color(Rol::violeta), QStringLiteral("prePedido")));
    }
    // An advance of 0 shows nothing. A verified one shows only its amount, a pending one adds
    // totalAnticipoB2c beside it. Both boxes share the name "anticipo", which stays unique because
    // only one of them is built.
    if (r.montoAnticipo > 0) {
        if (r.anticipoVerificado) {
            v->addWidget(caja(QStringLiteral("Anticipo verificado: ") + core::formatMetaMoney(r.montoAnticipo),
                              theme::color(Rol::exito), QStringLiteral("anticipo")));
        } else {
            auto* h = new QHBoxLayout;
            h->addWidget(
                caja(QStringLiteral("Anticipo pendiente: %1 (App: %2)")
                         .arg(core::formatMetaMoney(r.montoAnticipo), core::formatMetaMoney(r.totalAnticipoB2c)),
                     theme::color(Rol::naranja), QStringLiteral("anticipo")),
                1);
            // A seated or cancelled reservation still shows its pending advance, but it can no
            // longer be confirmed from here.
            if (activa) {
                h->addWidget(agenda_ui::botonTexto(
                    QStringLiteral("Confirmar"), theme::color(Rol::naranja),
                    [f = s.confirmarAnticipo, r] {
                        if (f) {
                            f(r);
                        }
                    },
                    QStringLiteral("confirmarAnticipo")));
            }
            v->addLayout(h);
        }
    }
    if (!r.notas.value_or(QString()).isEmpty()) {
        v->addWidget(caja(*r.notas, theme::color(Rol::textoMedio), QStringLiteral("notas"), true));
    }
    // What follows belongs to active reservations only. Anything that seated or cancelled ones
    // must also show has to be added above this return.
    if (!activa) {
        return;
    }
    v->addWidget(linea());
    auto* acciones = new QHBoxLayout;
    acciones->setSpacing(8);
    // Turns a callback that takes a reservation into one without arguments, holding copies of
    // both. The test inside makes an unset service a button that does nothing, which botonIcono
    // relies on.
    const auto conReservacion = [r](const std::function<void(const domain::Reservacion&)>& f) {
        return [f, r] {
            if (f) {
                f(r);
            }
        };
    };
    acciones->addWidget(botonIcono(QStringLiteral("editar"), "edit", QStringLiteral("Editar reservación / carrito"),
                                   theme::color(Rol::primarioProfundo), conReservacion(s.editar)));
    acciones->addWidget(botonIcono(QStringLiteral("imprimir"), "print",
                                   QStringLiteral("Imprimir ticket de reservación"),
                                   theme::color(Rol::primarioProfundo), conReservacion(s.imprimir)));
    // Becomes null when the card is destroyed, so the handler can tell whether there is still a
    // card to show its message on.
    QPointer<ReservacionCard> yo(this);
    // The link is built once with the card; the button copies this text and opens nothing. An
    // empty link means the phone has no digits, and the click then reports that and copies
    // nothing.
    const QString enlace = t::enlaceWhatsAppReservacion(r, s.nombreNegocio);
    auto* wa = agenda_ui::boton(
        QStringLiteral("WA"), "content_copy", theme::color(Rol::whatsapp), false,
        [yo, enlace, copiar = s.copiar] {
            if (enlace.isEmpty()) {
                SnackBar::show(yo, QStringLiteral("Esta reservación no tiene teléfono de contacto."),
                               SnackBar::Kind::error, 4000);
                return;
            }
            if (copiar) {
                copiar(enlace);
            }
            // Checked after copiar has run, because that callback is outside code and the card may
            // be gone when it returns.
            if (yo) {
                SnackBar::show(yo, QStringLiteral("Enlace de WhatsApp copiado. Compártelo con el cliente."),
                               SnackBar::Kind::success, 4000);
            }
        },
        QStringLiteral("copiarWhatsApp"));
    // The two icon buttons have a fixed width. The stretches of 1 here and 2 for "Sentar" divide
    // the rest at about one third to two thirds.
    acciones->addWidget(wa, 1);
    acciones->addWidget(agenda_ui::boton(QStringLiteral("Sentar"), "event_seat", theme::color(Rol::violeta), true,
                                         conReservacion(s.sentar), QStringLiteral("sentar")),
                        2);
    v->addLayout(acciones);
}

} // namespace korvel::ui
