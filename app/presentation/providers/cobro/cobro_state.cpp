/*
 * Carries one checkout from opening to settlement. Opening seeds the choices from the draft or the
 * stored order, the setters change them and emit changed(), and the prices are worked out anew
 * from the current fields on request. Slow lookups land after opening and are applied only while
 * the checkout is open. A confirmation hands a snapshot to CobroFlowCoordinator, which reports
 * back through the PantallaCobro callbacks at the end. abrir has to run first, because confirmar
 * does nothing on a checkout that is not open.
 */
#include "app/presentation/providers/cobro/cobro_state.h"

#include "app/core/utils/id_derivado.h"
#include "app/core/utils/montos.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/cobro/cobro_controles_logica.h"
#include "app/presentation/utils/al_terminar_futuro.h"

namespace korvel::ui {

using domain::MetodoPago;
using domain::TipoEntrega;
using domain::Venta;

namespace {

const QString kClaveImprimir = QStringLiteral("imprimir_ticket_automatico");

// Absent, empty and blank text all count as nothing, so a draft whose coupon id is only spaces
// still falls back to the order's coupon.
bool noVacio(const std::optional<QString>& t) {
    return t && !t->trimmed().isEmpty();
}

} // namespace

// Built on first use and returned by mutable reference, so the start-up code can fill it in place.
// A CobroState takes its context by value, so later changes here do not reach a checkout already
// built.
ContextoCobro& ContextoCobro::predeterminado() {
    static ContextoCobro contexto;
    return contexto;
}

bool CobroState::leerImprimirTicket(const platform::Preferences& preferencias) {
    return preferencias.getBool(kClaveImprimir).value_or(false);
}

void CobroState::guardarImprimirTicket(platform::Preferences& preferencias, bool imprimir) {
    preferencias.setBool(kClaveImprimir, imprimir);
}

CobroState::CobroState(EntradaCheckout entrada, Cara cara, ContextoCobro contexto, QObject* parent)
    : QObject(parent), _entrada(std::move(entrada)), _cara(cara), _ctx(std::move(contexto)) {
    // The source is held as a plain QObject, whose static type has no changed() signal, so the
    // connection has to use the string form. It goes signal to signal: a change in the sales
    // holder reaches this state's listeners directly.
    if (_ctx.fuentes.avisoCobrando) {
        connect(_ctx.fuentes.avisoCobrando.data(), SIGNAL(changed()), this, SIGNAL(changed()));
    }
}

CobroState::~CobroState() = default;

void CobroState::abrir(QWidget* contexto) {
    _contexto = contexto;
    _abierta = true;
    const auto& d = _entrada.draft;
    const auto& v = _entrada.venta;
    // 1. IVA as the ticket or order had it.
    _aplicarIva = d ? d->aplicarIva : (v ? v->aplicarIva : false);
    // 3. The stored order re-priced under the rules in force now.
    if (v) {
        // Stays empty when there is no re-pricing function, when it returns nothing and when it
        // throws. In those cases the checkout opens on the order as stored instead of failing to
        // open.
        std::optional<Venta> repreciada;
        if (_ctx.fuentes.recalcularVentaAlCobrar) {
            try {
                repreciada = _ctx.fuentes.recalcularVentaAlCobrar(*v);
            } catch (...) {
                repreciada.reset();
            }
        }
        // Handed to the confirmation, which thereby knows that the order it charges is the
        // re-priced one.
        _ventaReemplazada = repreciada.has_value();
        _ventaActual = repreciada ? *repreciada : *v;
    }
    // 4.
    _montoPagadoSesion = _ventaActual ? _ventaActual->montoPagado : 0.0;
    // 5. Transfer for a delivery or an order paid by transfer; a credit order opens on cash.
    const TipoEntrega tipo = tipoEntrega();
    // A delivery opens on transfer even if its order says cash. A takeaway or local order does so
    // only when the order itself was paid by transfer; card and credit orders start on cash.
    _metodo = (_ventaActual && _ventaActual->metodoPago == MetodoPago::transferencia) || tipo == TipoEntrega::domicilio
                  ? MetodoPago::transferencia
                  : MetodoPago::efectivo;
    // 6.
    if (d && d->descuento > 0) {
        // A draft discount of zero does not block the order's: draft 0 and order 15 give 15, draft
        // 10 and order 15 give 10.
        _descuento = d->descuento;
    } else if (_ventaActual && _ventaActual->descuento > 0) {
        _descuento = _ventaActual->descuento;
    }
    // 7. The applied coupon.
    std::optional<QString> idCupon = d ? d->idCupon : std::nullopt;
    if (!noVacio(idCupon) && _ventaActual) {
        idCupon = _ventaActual->idCupon;
    }
    if (noVacio(idCupon)) {
        std::optional<domain::Cupon> enMemoria;
        if (_ctx.fuentes.cuponEnMemoria) {
            enMemoria = _ctx.fuentes.cuponEnMemoria(*idCupon);
        }
        // A coupon already in memory is taken at once, so the first changed() shows it; otherwise
        // it arrives later with a notification of its own.
        if (enMemoria) {
            _cupon = enMemoria;
        } else if (_ctx.fuentes.cuponPorId) {
            QPointer<CobroState> self = this;
            alTerminarFuturo<std::optional<domain::Cupon>>(this, _ctx.fuentes.cuponPorId(*idCupon),
                                                           [self](auto cupon, std::optional<QString>) {
                                                               // The pointer turns null if this object is destroyed
                                                               // before the lookup ends, and _abierta covers a face
                                                               // that closed while the object still exists. The
                                                               // outer optional belongs to the future, the inner
                                                               // one to the lookup, so both must hold a value.
                                                               if (self && self->_abierta && cupon && *cupon) {
                                                                   self->_cupon = *cupon;
                                                                   self->notificar();
                                                               }
                                                           });
        }
    }
    // 8. Delivery money already handed to the driver.
    if (_ventaActual && _ventaActual->costoEnvio > 0 &&
        (_ventaActual->montoPagado > 0 || _ventaActual->descuentoPuntos > 0)) {
        // Asked only when the order has a shipping cost and something was already settled in money
        // or points. A failed query or a zero answer leaves _envioEntregado as it was.
        QPointer<CobroState> self = this;
        alTerminarFuturo<double>(this,
                                 CobroFlowCoordinator::consultarEnvioYaEntregado(_ctx.servicios, _ventaActual->idVenta),
                                 [self](std::optional<double> entregado, std::optional<QString>) {
                                     if (self && self->_abierta && entregado.value_or(0) > 0) {
                                         self->_envioEntregado = *entregado;
                                         self->notificar();
                                     }
                                 });
    }
    // 9. The receipt switch both faces share.
    if (_ctx.fuentes.preferencias) {
        _imprimirTicket = leerImprimirTicket(*_ctx.fuentes.preferencias);
    }
    // 10. The customer's points.
    {
        QPointer<CobroState> self = this;
        alTerminarFuturo<std::optional<std::pair<int, double>>>(
            this, CobroFlowCoordinator::cargarPuntosClienteSiAplica(_ctx.servicios, d, _ventaActual),
            [self](auto puntos, std::optional<QString>) {
                if (self && self->_abierta && puntos && *puntos) {
                    self->_puntosCliente = (*puntos)->first;
                    self->_valorPunto = (*puntos)->second;
                    self->notificar();
                }
            });
    }
    // Sent once the immediate fields are seeded, so listeners do not see a half-opened checkout.
    notificar();
}

// Emits nothing. From here montada() answers false and the pending lookups of abrir are dropped
// when they arrive.
void CobroState::marcarCerrada() {
    _abierta = false;
}

// Copies the inputs on every call and caches nothing, so a changed field shows in the next pricing
// without invalidation. A caller that needs several figures should keep one result, both for cost
// and so that they agree.
CobroFlowPricing CobroState::pricing() const {
    CobroFlowEntrada e;
    e.ventaActual = _ventaActual;
    e.venta = _entrada.venta;
    e.draft = _entrada.draft;
    e.idsDetallesACobrar = _entrada.idsDetallesACobrar;
    e.totalACobrar = _entrada.totalACobrar;
    e.ventasAdicionales = _entrada.ventasAdicionales;
    e.metodo = _metodo;
    e.cobroSoloComida = _cobroSoloComida;
    e.aplicarIva = _aplicarIva;
    e.descuento = _descuento;
    e.montoPagadoSesion = _montoPagadoSesion;
    e.envioEntregado = _envioEntregado;
    e.recibidoTexto = _recibidoTexto;
    e.procesando = _procesando;
    return CobroFlowPricing(std::move(e));
}

bool CobroState::ocupado() const {
    return _procesando || (_ctx.fuentes.cobrando && _ctx.fuentes.cobrando());
}

// Once there is an order the draft is no longer consulted, here and in the getters that follow,
// even if the order's value is zero or absent. An order without a customer yields no customer
// although the draft names one.
TipoEntrega CobroState::tipoEntrega() const {
    if (_ventaActual) {
        return _ventaActual->tipoEntrega;
    }
    return _entrada.draft ? _entrada.draft->tipoEntrega : TipoEntrega::local;
}

double CobroState::costoEnvio() const {
    if (_ventaActual) {
        return _ventaActual->costoEnvio;
    }
    return _entrada.draft ? _entrada.draft->costoEnvio : 0.0;
}

double CobroState::subtotal() const {
    if (_ventaActual) {
        return _ventaActual->subtotal;
    }
    return _entrada.draft ? _entrada.draft->subtotal : 0.0;
}

std::optional<QString> CobroState::idCliente() const {
    if (_ventaActual) {
        return _ventaActual->idCliente;
    }
    return _entrada.draft ? _entrada.draft->idCliente : std::nullopt;
}

std::optional<QString> CobroState::nombreClienteMostrador() const {
    if (_ventaActual) {
        return _ventaActual->nombreClienteMostrador;
    }
    return _entrada.draft ? _entrada.draft->nombreClienteMostrador : std::nullopt;
}

std::optional<QString> CobroState::telefonoCliente() const {
    if (_ventaActual) {
        return _ventaActual->telefonoCliente;
    }
    return _entrada.draft ? _entrada.draft->telefonoCliente : std::nullopt;
}

int CobroState::puntosCanjeados() const {
    if (_ventaActual) {
        return _ventaActual->puntosCanjeados;
    }
    return _entrada.draft ? _entrada.draft->puntosCanjeados : 0;
}

double CobroState::descuentoPuntos() const {
    if (_ventaActual) {
        return _ventaActual->descuentoPuntos;
    }
    return _entrada.draft ? _entrada.draft->descuentoPuntos : 0.0;
}

// With no order yet, the only earlier payments are those registered during this session.
double CobroState::pagadoAntes() const {
    return _ventaActual ? _ventaActual->montoPagado : _montoPagadoSesion;
}

// An empty list of selected lines counts as no selection and keeps credit available.
bool CobroState::ofreceCredito() const {
    const bool yaCredito = _ventaActual && _ventaActual->metodoPago == MetodoPago::credito;
    const bool conLineas = _entrada.idsDetallesACobrar && !_entrada.idsDetallesACobrar->isEmpty();
    return !yaCredito && !conLineas;
}

bool CobroState::muestraCupon() const {
    const auto p = pricing();
    return !p.esDivision() && !p.tieneAdicionales() && !p.esRecobro();
}

// Needs a delivery or takeaway order, an electronic method and shipping still pending. The pending
// amount goes through compararMontos instead of a bare comparison of doubles.
bool CobroState::muestraAvisoRepartidor() const {
    const TipoEntrega tipo = tipoEntrega();
    const bool electronico = _metodo == MetodoPago::transferencia || _metodo == MetodoPago::tarjeta;
    return (tipo == TipoEntrega::domicilio || tipo == TipoEntrega::llevar) && electronico &&
           core::compararMontos(pricing().envioPendienteUI(), 0.0) > 0;
}

// Points already redeemed keep the section visible with no balance left: a balance of 0 and 50
// redeemed still show it.
bool CobroState::muestraPuntos() const {
    return _metodo != MetodoPago::credito && (_puntosCliente > 0 || puntosCanjeados() > 0);
}

// Looks at the order the checkout was opened on, so one opened on a draft keeps the plain title
// even after an instalment has given it an order. Further orders take precedence over the credit
// title.
QString CobroState::titulo() const {
    if (!_entrada.venta) {
        return QStringLiteral("Cobrar Pedido");
    }
    // Before abrir there is no current order, so the folio comes from the entry.
    const QString folio = _ventaActual ? _ventaActual->folio : _entrada.venta->folio;
    if (_entrada.ventasAdicionales && !_entrada.ventasAdicionales->empty()) {
        QStringList folios;
        for (const auto& v : *_entrada.ventasAdicionales) {
            folios << v.folio;
        }
        return cobro::tituloCobroConjunto(folio, folios);
    }
    if (_ventaActual && _ventaActual->metodoPago == MetodoPago::credito) {
        return QStringLiteral("Cobrar Crédito #") + folio;
    }
    return QStringLiteral("Cobrar Pedido #") + folio;
}

// A refused credit choice leaves the state untouched and emits nothing. An accepted method drops
// the food-only choice and the operation id, because another method makes another payment.
void CobroState::setMetodo(MetodoPago metodo) {
    if (metodo == MetodoPago::credito && !ofreceCredito()) {
        return;
    }
    _metodo = metodo;
    _cobroSoloComida = false;
    _idOperacion.clear();
    if (_cara == Cara::dialogo && !_recibidoTexto.isEmpty()) {
        _recibidoTexto.clear();
        emit recibidoReemplazado(_recibidoTexto);
    }
    notificar();
}

void CobroState::setRecibidoTexto(const QString& texto) {
    // Stops the loop when the field writes back a text it has just received from the state, and
    // keeps the operation id when nothing was really edited.
    if (texto == _recibidoTexto) {
        return;
    }
    _recibidoTexto = texto;
    _idOperacion.clear();
    notificar();
}

// There is no check for an equal value, so choosing the same option again also empties the amount
// and starts a new payment id.
void CobroState::setCobroSoloComida(bool soloComida) {
    _cobroSoloComida = soloComida;
    _recibidoTexto.clear();
    _idOperacion.clear();
    emit recibidoReemplazado(_recibidoTexto);
    notificar();
}

void CobroState::setAplicarIva(bool aplicar) {
    _aplicarIva = aplicar;
    notificar();
}

// Coupon and discount change under one notification, so no listener sees the new coupon with the
// old discount. The caller works out the discount.
void CobroState::setCupon(const std::optional<domain::Cupon>& cupon, double descuento) {
    _cupon = cupon;
    _descuento = descuento;
    notificar();
}

// Without a preference store the choice lasts only as long as this checkout.
void CobroState::setImprimirTicket(bool imprimir) {
    if (_ctx.fuentes.preferencias) {
        guardarImprimirTicket(*_ctx.fuentes.preferencias, imprimir);
    }
    _imprimirTicket = imprimir;
    notificar();
}

QFuture<void> CobroState::confirmar(const QString& logTag) {
    const auto p = pricing();
    // The pricing that passes this test is the very one sent below, so the amounts checked and the
    // amounts charged are the same.
    if (!_abierta || !p.puedeConfirmar()) {
        return QtFuture::makeReadyFuture();
    }
    // An id left from a failed attempt is kept, so the retry goes out as the same payment. It is
    // renewed after a change of method, amount or food-only choice, and after an instalment.
    if (_idOperacion.isEmpty()) {
        _idOperacion = core::nuevoId();
    }
    ConfirmacionCobro c;
    c.comandaEnviada = _comandaEnviada;
    c.cupon = _cupon;
    c.imprimirTicket = _imprimirTicket;
    c.logTag = logTag;
    c.pricing = p;
    c.ventaReemplazada = _ventaReemplazada;
    c.idOperacion = _idOperacion;
    return CobroFlowCoordinator::ejecutarConfirmacion(_ctx.servicios, this, std::move(c));
}

void CobroState::onProcesando(bool procesando) {
    _procesando = procesando;
    notificar();
}

// Emits no changed(); listeners see the new order at the next notification.
void CobroState::onVentaActualizada(const Venta& venta) {
    // At once, without waiting for a repaint: a later confirmation charges this order.
    _ventaActual = venta;
}

// Prepares the checkout for the rest after a partial payment. Paid totals, order and sent flag
// come from the update, while the amount and the id are emptied because what follows is a separate
// payment. _procesando drops before the signals, so listeners already find the state idle.
void CobroState::onAbonoRegistrado(const CobroAbonoUpdate& update) {
    _montoPagadoSesion = update.montoPagado;
    _envioEntregado = update.envioEntregado;
    _ventaActual = update.venta;
    _comandaEnviada = update.comandaEnviada;
    _recibidoTexto.clear();
    _idOperacion.clear();
    _procesando = false;
    emit recibidoReemplazado(_recibidoTexto);
    notificar();
}

void CobroState::cerrarCobro() {
    // Cleared before the signal, so a lookup that ends while the face is closing is ignored.
    _abierta = false;
    emit cerrarSolicitado();
}

void CobroState::notificar() {
    emit changed();
}

} // namespace korvel::ui
