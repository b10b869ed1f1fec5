/*
 * Draws the cards of one customer's account: the consolidated debt, the unpaid tickets and the
 * unpaid cash vouchers. Each card is built once in its constructor from a copy of the account and
 * does not update itself. Buttons open the payment, voucher or order dialogs and pass on the
 * RefrescarCuenta callback, through which the owner reads the account again. Helpers in the
 * unnamed namespace supply the shared frame style, the dates and the ticket card.
 */
#include "app/presentation/screens/cuentas_por_cobrar/widgets/tarjetas_cuenta.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/navigation/pedido_detalle_apertura.h"
#include "app/presentation/screens/cuentas_por_cobrar/cuentas_por_cobrar_reglas.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/cuenta_tarjetas_kit.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/modal_abono_cliente.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/modal_nuevo_vale_cliente.h"
#include "app/presentation/utils/reimpresion_comprobantes_helper.h"
#include "app/presentation/widgets/kit_formulario.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;
namespace reglas = cuentas_por_cobrar;
namespace kit = cuenta_tarjetas;

namespace {

// The object name goes into the selector, so it must be set before this call. Without the name the
// rule would also match the frames and labels inside, since QLabel is a QFrame, and each would get
// its own border.
void estiloTarjeta(QFrame* f, Rol fondo = Rol::superficie, Rol borde = Rol::borde) {
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }")
                         .arg(f->objectName(), theme::css(fondo), theme::css(borde)));
}

QVBoxLayout* columna(QFrame* f) {
    auto* v = new QVBoxLayout(f);
    v->setContentsMargins(18, 16, 18, 16);
    v->setSpacing(10);
    return v;
}

// "07 mar 2026" in the device's time: fixed month abbreviations, as the receipts write them.
QString fechaCorta(const QDateTime& fecha) {
    // The local day can differ from the stored one: 03:00 UTC on 8 March is still 7 March on a
    // device at UTC-6. The day is padded to two digits, so 7 becomes "07".
    const QDate d = fecha.toLocalTime().date();
    return QStringLiteral("%1 %2 %3")
        .arg(d.day(), 2, 10, QChar(u'0'))
        .arg(core::shortMonthName(d.month()))
        .arg(d.year());
}

// A small boxed figure: caption over amount.
QFrame* cajaMonto(const QString& titulo, double monto, const QString& nombre) {
    auto* caja = new QFrame;
    // The frame takes the name with "Caja" added, while the amount label takes the plain name. The
    // two stay distinct for lookups and for the style selector.
    caja->setObjectName(nombre + QStringLiteral("Caja"));
    estiloTarjeta(caja, Rol::superficieTenue, Rol::borde);
    auto* v = new QVBoxLayout(caja);
    v->setContentsMargins(12, 10, 12, 10);
    v->setSpacing(2);
    v->addWidget(etiquetaFormulario(titulo, 12, core::FontWeight::semiBold, Rol::textoSecundario));
    v->addWidget(etiquetaFormulario(core::formatMoney(monto), 16, core::FontWeight::bold, Rol::textoPrincipal, nombre));
    return caja;
}

// Builds one ticket card with no parent; the layout it is added to gives it one. It is a free
// function, so all it needs later is captured by the click handler.
QWidget* tarjetaTicket(const domain::DeudaItem& deuda, const RefrescarCuenta& refrescar) {
    auto* t = new QFrame;
    t->setObjectName(QStringLiteral("ticketPendiente"));
    // Decided once, against the clock at build time, and then used for the border, the badge and
    // the colour of the balance. A card left on screen does not turn overdue until it is rebuilt.
    const bool vencido = reglas::ticketVencido(deuda.creadoEn, core::Clock::now());
    estiloTarjeta(t, Rol::superficie, vencido ? Rol::peligroBorde : Rol::borde);
    auto* v = new QVBoxLayout(t);
    v->setContentsMargins(14, 12, 14, 12);
    v->setSpacing(8);
    auto* fila = new QHBoxLayout;
    fila->setSpacing(8);
    auto* datos = new QVBoxLayout;
    datos->setSpacing(2);
    auto* titulo = new QHBoxLayout;
    titulo->setSpacing(6);
    // A ticket without a folio is shown as "Ticket #S/F".
    titulo->addWidget(etiquetaFormulario(QStringLiteral("Ticket #") + deuda.folio.value_or(QStringLiteral("S/F")), 15,
                                         core::FontWeight::bold, Rol::textoPrincipal, QStringLiteral("folioTicket")));
    // No badge at all when the detail list is empty, rather than a count of zero.
    if (!deuda.detalles.empty()) {
        titulo->addWidget(kit::insignia(reglas::conteo(static_cast<int>(deuda.detalles.size()),
                                                       QStringLiteral("producto"), QStringLiteral("productos")),
                                        Rol::superficieApagada, Rol::textoMedio, QStringLiteral("productosTicket")));
    }
    titulo->addStretch();
    datos->addLayout(titulo);
    // Day and hour are both converted to local time, so they cannot disagree around midnight.
    datos->addWidget(
        etiquetaFormulario(fechaCorta(deuda.creadoEn) + QStringLiteral(" - ") +
                               deuda.creadoEn.toLocalTime().toString(QStringLiteral("HH:mm")) + QStringLiteral(" hrs"),
                           12, core::FontWeight::regular, Rol::textoSecundario, QStringLiteral("fechaTicket")));
    fila->addLayout(datos, 1);
    auto* estado = new QVBoxLayout;
    estado->setSpacing(4);
    estado->addWidget(vencido ? kit::insignia(QStringLiteral("Vencido"), Rol::peligroSuave, Rol::peligroTexto,
                                              QStringLiteral("estadoTicket"))
                              : kit::insignia(QStringLiteral("Pendiente"), Rol::avisoSuave, Rol::avisoTexto,
                                              QStringLiteral("estadoTicket")),
                      0, Qt::AlignRight);
    QLabel* saldo =
        etiquetaFormulario(core::formatMoney(deuda.saldoPendiente), 17, core::FontWeight::bold,
                           vencido ? Rol::peligroFuerte : Rol::textoPrincipal, QStringLiteral("saldoTicket"));
    saldo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    estado->addWidget(saldo);
    fila->addLayout(estado);
    v->addLayout(fila);
    auto* ver = kit::boton(QStringLiteral("Ver detalles"), "receipt_long", QStringLiteral("verDetallesTicket"), false);
    // Copied because deuda refers to an account that is gone by the time of a click: it belongs to
    // the constructor parameter of TicketsPendientesList.
    const QString idVenta = deuda.idVenta;
    QObject::connect(ver, &QPushButton::clicked, t, [t, idVenta, refrescar] {
        // Whatever the order detail did, the account is read again when it closes.
        abrirPedidoDetalle(t, idVenta, refrescar);
    });
    v->addWidget(ver);
    return t;
}

} // namespace

// An actor without a role gets false here, although rolMiembro would name it "cajero": the
// comparison is made on the role itself, and an empty optional does not equal it. This decides
// whether the button appears; confirmar in the dialog makes its own checks of register and PIN.
bool puedeCrearVale(const CuentasPorCobrarServicios& s) {
    const ActorCredito actor = actorCredito(s.dialogos);
    return actor.esAdministrador || actor.rol == domain::UserRole::cajero;
}

// The services, the account and the callback are kept as members because the two button handlers
// need them long after construction.
DeudaConsolidadaCard::DeudaConsolidadaCard(CuentasPorCobrarServicios servicios, domain::CreditoCliente cuenta,
                                           RefrescarCuenta refrescar, QWidget* parent)
    : QFrame(parent), _s(std::move(servicios)), _cuenta(std::move(cuenta)), _refrescar(std::move(refrescar)) {
    setObjectName(QStringLiteral("DeudaConsolidadaCard"));
    estiloTarjeta(this);
    auto* v = columna(this);
    v->addWidget(kit::encabezado(QStringLiteral("DEUDA TOTAL CONSOLIDADA"), QStringLiteral("Por cobrar"),
                                 Rol::peligroSuave, Rol::peligroTexto, QStringLiteral("insigniaPorCobrar")));
    auto* total = new QHBoxLayout;
    total->setSpacing(6);
    // Shown above its two parts, tickets and vouchers. The figures are read from the same copy of
    // the account, so they belong to the same moment.
    total->addWidget(etiquetaFormulario(core::formatMoney(reglas::totalAdeudado(_cuenta)), 30,
                                        core::FontWeight::extraBold, Rol::peligroFuerte,
                                        QStringLiteral("totalConsolidado")),
                     0, Qt::AlignBottom);
    total->addWidget(etiquetaFormulario(QStringLiteral("MXN"), 14, core::FontWeight::bold, Rol::textoSecundario), 0,
                     Qt::AlignBottom);
    total->addStretch();
    v->addLayout(total);
    auto* cajas = new QHBoxLayout;
    cajas->setSpacing(10);
    cajas->addWidget(cajaMonto(QStringLiteral("Tickets Compras"), _cuenta.totalDeuda, QStringLiteral("deudaTickets")),
                     1);
    cajas->addWidget(
        cajaMonto(QStringLiteral("Efectivo / Vales"), _cuenta.totalValesAdeudado(), QStringLiteral("deudaVales")), 1);
    v->addLayout(cajas);
    auto* botones = new QHBoxLayout;
    botones->setSpacing(10);
    auto* abono = kit::boton(QStringLiteral("Registrar Abono"), "payments", QStringLiteral("registrarAbono"), true,
                             Rol::exitoFuerte);
    connect(abono, &QPushButton::clicked, this, &DeudaConsolidadaCard::registrarAbono);
    botones->addWidget(abono, 1);
    // Checked while the card is built. If the operator changes afterwards, the button stays as it
    // is until the card is rebuilt.
    if (puedeCrearVale(_s)) {
        auto* vale = kit::boton(QStringLiteral("Nuevo Vale"), "add_card", QStringLiteral("nuevoVale"), false);
        connect(vale, &QPushButton::clicked, this, &DeudaConsolidadaCard::nuevoVale);
        botones->addWidget(vale, 1);
    }
    v->addLayout(botones);
}

// Called without a voucher, so the payment is opened for the account as a whole; the link on a
// voucher card passes that voucher as an extra argument.
void DeudaConsolidadaCard::registrarAbono() {
    kit::siConfirma(this, ModalAbonoCliente::mostrar(this, _s.dialogos, _cuenta), _refrescar);
}

// The future from mostrar gives true only after a voucher was created and false when the dialog is
// closed without one. siConfirma receives it together with the refresh callback.
void DeudaConsolidadaCard::nuevoVale() {
    kit::siConfirma(this, ModalNuevoValeCliente::mostrar(this, _s.dialogos, _cuenta), _refrescar);
}

// Keeps no copy of the account, since each ticket card takes its own values and its own copy of
// the callback. The account parameter is therefore needed only while the constructor runs.
TicketsPendientesList::TicketsPendientesList(domain::CreditoCliente cuenta, RefrescarCuenta refrescar, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("TicketsPendientesList"));
    estiloTarjeta(this);
    auto* v = columna(this);
    const int cantidad = static_cast<int>(cuenta.deudas.size());
    v->addWidget(kit::encabezado(QStringLiteral("Tickets y Compras Pendientes"),
                                 reglas::conteo(cantidad, QStringLiteral("ticket"), QStringLiteral("tickets")),
                                 Rol::primarioSuave, Rol::primario, QStringLiteral("conteoTickets")));
    // The heading with its count is already in place, so an empty account still shows the card,
    // with a notice instead of tickets.
    if (cuenta.deudas.empty()) {
        v->addWidget(
            kit::vacio(QStringLiteral("Sin notas de venta pendientes por liquidar."), QStringLiteral("sinTickets")));
        return;
    }
    for (const auto& deuda : cuenta.deudas) {
        v->addWidget(tarjetaTicket(deuda, refrescar));
    }
}

// Builds one card per pending voucher, with its balance, concept, date and authoriser and the
// links to reprint it or pay it. The members are kept for those links.
ValesEfectivoList::ValesEfectivoList(CuentasPorCobrarServicios servicios, domain::CreditoCliente cuenta,
                                     RefrescarCuenta refrescar, QWidget* parent)
    : QFrame(parent), _s(std::move(servicios)), _cuenta(std::move(cuenta)), _refrescar(std::move(refrescar)) {
    setObjectName(QStringLiteral("ValesEfectivoList"));
    estiloTarjeta(this);
    auto* v = columna(this);
    // Reads _cuenta, not the parameter, which was moved from in the initialiser list. The same
    // filtered list gives the count in the heading and the cards below, so the two agree.
    const auto pendientes = reglas::valesPendientes(_cuenta);
    v->addWidget(kit::encabezado(
        QStringLiteral("Crédito en Efectivo Pendiente"),
        reglas::conteo(static_cast<int>(pendientes.size()), QStringLiteral("registro"), QStringLiteral("registros")),
        Rol::avisoSuave, Rol::avisoTexto, QStringLiteral("conteoVales")));
    if (pendientes.empty()) {
        v->addWidget(
            kit::vacio(QStringLiteral("Sin adelantos ni vales de efectivo pendientes."), QStringLiteral("sinVales")));
        return;
    }
    for (const auto& vale : pendientes) {
        auto* t = new QFrame;
        t->setObjectName(QStringLiteral("valePendiente"));
        // Nested frames are styled by name here too: this rule reaches "valePendiente" and leaves
        // the inner "datosVale" box to its own.
        estiloTarjeta(t, Rol::avisoFondo, Rol::avisoBorde);
        auto* c = new QVBoxLayout(t);
        c->setContentsMargins(14, 12, 14, 12);
        c->setSpacing(8);
        auto* arriba = new QHBoxLayout;
        auto* cifras = new QVBoxLayout;
        cifras->setSpacing(2);
        // A voucher without a folio gets a caption in words here, while its reprint below carries
        // "S/F".
        cifras->addWidget(etiquetaFormulario(
            vale.folio ? QStringLiteral("Folio #") + *vale.folio : QStringLiteral("ADELANTO EN MANO"), 12,
            core::FontWeight::bold, Rol::avisoProfundo, QStringLiteral("folioVale")));
        cifras->addWidget(etiquetaFormulario(core::formatMoney(reglas::saldoVale(vale)), 22,
                                             core::FontWeight::extraBold, Rol::textoPrincipal,
                                             QStringLiteral("saldoVale")));
        arriba->addLayout(cifras, 1);
        arriba->addWidget(
            kit::insignia(QStringLiteral("Pendiente"), Rol::avisoSuave, Rol::avisoTexto, QStringLiteral("estadoVale")),
            0, Qt::AlignTop);
        c->addLayout(arriba);
        auto* caja = new QFrame;
        caja->setObjectName(QStringLiteral("datosVale"));
        estiloTarjeta(caja, Rol::superficie, Rol::avisoBorde);
        auto* datos = new QHBoxLayout(caja);
        datos->setContentsMargins(12, 8, 12, 8);
        auto* concepto = new QVBoxLayout;
        concepto->addWidget(
            etiquetaFormulario(QStringLiteral("CONCEPTO"), 11, core::FontWeight::bold, Rol::textoSecundario));
        // The concept is free text, so it is drawn on one line that is cut short when space runs
        // out, leaving the date its room.
        concepto->addWidget(kit::lineaElidida(vale.concepto, core::AppFonts::font(13, core::FontWeight::semiBold),
                                              Rol::textoPrincipal, QStringLiteral("conceptoVale")));
        datos->addLayout(concepto, 1);
        auto* fecha = new QVBoxLayout;
        fecha->addWidget(
            etiquetaFormulario(QStringLiteral("FECHA DESEMBOLSO"), 11, core::FontWeight::bold, Rol::textoSecundario));
        fecha->addWidget(etiquetaFormulario(fechaCorta(vale.fecha), 13, core::FontWeight::semiBold, Rol::textoPrincipal,
                                            QStringLiteral("fechaVale")));
        datos->addLayout(fecha);
        c->addWidget(caja);
        auto* pie = new QHBoxLayout;
        // An absent name and an empty one are treated alike, so no bare "Autorizado: " appears.
        if (vale.autorizadoPor && !vale.autorizadoPor->isEmpty()) {
            pie->addWidget(kit::lineaElidida(QStringLiteral("Autorizado: ") + *vale.autorizadoPor,
                                             core::AppFonts::font(12), Rol::textoMedio,
                                             QStringLiteral("autorizadoVale")),
                           1);
        } else {
            // Takes the place of the missing name, so the two links stay at the right edge.
            pie->addStretch(1);
        }
        auto* reimprimir = kit::enlace(QStringLiteral("Reimprimir"), QStringLiteral("reimprimirVale"), Rol::textoMedio);
        // vale is captured by value because the list it comes from is local to the constructor.
        // The customer's name and phone are read from _cuenta at the click, which works because
        // the handler is bound to this card.
        connect(reimprimir, &QPushButton::clicked, this, [this, vale] {
            ReimpresionComprobantesHelper::Vale datosVale;
            datosVale.autorizador = vale.autorizadoPor;
            datosVale.concepto = vale.concepto;
            datosVale.fecha = vale.fecha;
            datosVale.folio = vale.folio.value_or(QStringLiteral("S/F"));
            datosVale.cliente = _cuenta.clienteNombre;
            // The receipt repeats the amount handed out, whereas the card shows the balance from
            // saldoVale. After a part payment the two figures may therefore differ.
            datosVale.monto = vale.monto;
            datosVale.telefono = _cuenta.clienteTelefono;
            ReimpresionComprobantesHelper::reimprimirValeCredito(this, datosVale);
        });
        pie->addWidget(reimprimir);
        auto* abonar = kit::enlace(QStringLiteral("Abonar a Vale"), QStringLiteral("abonarVale"), Rol::avisoTexto);
        connect(abonar, &QPushButton::clicked, this, [this, vale] {
            // Passing the voucher ties the payment dialog to this one debt. The refresh callback
            // goes along as in the consolidated card, so the account can be read again afterwards.
            kit::siConfirma(this, ModalAbonoCliente::mostrar(this, _s.dialogos, _cuenta, vale), _refrescar);
        });
        pie->addWidget(abonar);
        c->addLayout(pie);
        v->addWidget(t);
    }
}

} // namespace korvel::ui
