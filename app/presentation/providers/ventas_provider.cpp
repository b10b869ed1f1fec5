/*
 * Runs the sale operations of the repository in the background and hands each result back through
 * a QFuture. Operations that go through operar also drive the shared state (_status, _ventaActual
 * and the two error texts) and emit changed() when they start and when they end. Those that go
 * through consultar, and despacharAutoservicioAKds, leave that state alone and only log a failure.
 * In both paths the work uses its own copies of the arguments and of the repository pointer, while
 * the members are written only outside it, at the start or in the result callback.
 */
#include "app/presentation/providers/ventas_provider.h"

#include "app/domain/errors/ventas_errors.h"
#include "app/domain/usecases/ventas/cobrar_pedido_use_case.h"
#include "app/domain/usecases/ventas/cobrar_seleccion_items_use_case.h"
#include "app/domain/usecases/ventas/crear_pedido_use_case.h"
#include "app/domain/usecases/ventas/editar_pedido_use_case.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QPromise>

namespace korvel::ui {

namespace {

using domain::Venta;

// The failure's text form, kind included, and its message alone.
std::pair<QString, QString> textosDe(const std::exception_ptr& fallo, const QString& porDefecto) {
    // Rethrowing is the way to get the type back out of an exception_ptr; fallo must not be null,
    // so this is called only for a failed result. The first matching catch wins: VentaException
    // gives its own text with its kind, the next two get the fixed prefix, so a
    // std::runtime_error("disk full") gives "Exception: disk full" and "disk full". Something that
    // is not a std::exception gives porDefecto twice.
    try {
        std::rethrow_exception(fallo);
    } catch (const domain::VentaException& error) {
        return {error.text(), error.message()};
    } catch (const core::KorvelException& error) {
        return {QStringLiteral("Exception: ") + error.message(), error.message()};
    } catch (const std::exception& error) {
        const QString texto = QString::fromUtf8(error.what());
        return {QStringLiteral("Exception: ") + texto, texto};
    } catch (...) {
        return {porDefecto, porDefecto};
    }
}

// Adds the result before finishing, since a QPromise takes no results once finished. The promise
// is shared because QPromise cannot be copied, while the callback that fulfils it has to keep it
// alive until the work ends.
template <typename T>
void cumplir(const std::shared_ptr<QPromise<T>>& promesa, T valor) {
    promesa->addResult(std::move(valor));
    promesa->finish();
}

} // namespace

VentasProvider::VentasProvider(std::shared_ptr<domain::VentasRepository> repository, QObject* parent)
    : QObject(parent), _repository(std::move(repository)) {}

VentasProvider::~VentasProvider() = default;

// trabajo runs in the background and must not touch members; alExito runs in the result callback,
// may write them, and turns the work's value into the future's. siFalla is what the future gives
// when trabajo throws.
template <typename T, typename Trabajo, typename AlExito>
QFuture<T> VentasProvider::operar(VentaFlowStatus enCurso, T siFalla, Trabajo trabajo, AlExito alExito) {
    auto promesa = std::make_shared<QPromise<T>>();
    promesa->start();
    auto futuro = promesa->future();
    // The running status is set and announced before the work is handed over, so the caller
    // already sees it when this returns. The errors of the previous operation are cleared here
    // too, while _ventaActual keeps its sale until a success replaces it.
    _status = enCurso;
    _errorMessage.reset();
    _mensajeError.reset();
    emit changed();
    using Valor = std::invoke_result_t<Trabajo>;
    // A void trabajo has no value to store, so its result carries std::monostate instead. That is
    // why alExito takes a std::monostate in the operations whose work returns nothing.
    enSegundoPlano(this, std::move(trabajo),
                   [this, promesa, siFalla = std::move(siFalla), alExito = std::move(alExito)](
                       Resultado<std::conditional_t<std::is_void_v<Valor>, std::monostate, Valor>> resultado) mutable {
                       // The error texts and the status are written before changed() and before
                       // the future finishes, so both the listeners and whoever waits on the
                       // future find the final state.
                       if (!resultado.ok()) {
                           auto [texto, mensaje] = textosDe(resultado.fallo, resultado.error);
                           qWarning().noquote() << QStringLiteral("[VentasProvider] ") + texto;
                           _errorMessage = texto;
                           _mensajeError = mensaje;
                           _status = VentaFlowStatus::error;
                           emit changed();
                           cumplir(promesa, std::move(siFalla));
                           return;
                       }
                       // alExito has to set _status itself, as operar does not do it on success:
                       // one that forgot would leave the provider at its running value. This also
                       // lets an operation end in something other than ok.
                       T valor = alExito(*resultado.valor);
                       emit changed();
                       cumplir(promesa, std::move(valor));
                   });
    return futuro;
}

// The caller gets siFalla on failure, so a failed read and an empty answer look the same to it;
// only the log tells them apart. contexto begins that log line.
template <typename T, typename Trabajo>
QFuture<T> VentasProvider::consultar(const QString& contexto, T siFalla, Trabajo trabajo) {
    auto promesa = std::make_shared<QPromise<T>>();
    promesa->start();
    auto futuro = promesa->future();
    using Valor = std::invoke_result_t<Trabajo>;
    enSegundoPlano(this, std::move(trabajo),
                   [promesa, contexto, siFalla = std::move(siFalla)](
                       Resultado<std::conditional_t<std::is_void_v<Valor>, std::monostate, Valor>> resultado) mutable {
                       if (!resultado.ok()) {
                           qWarning().noquote() << QStringLiteral("[VentasProvider] %1: %2")
                                                       .arg(contexto, textosDe(resultado.fallo, resultado.error).first);
                           cumplir(promesa, std::move(siFalla));
                           return;
                       }
                       if constexpr (std::is_void_v<Valor>) {
                           cumplir(promesa, T{});
                       } else {
                           // T may be wider than what the work returns, as with an optional around
                           // a plain value, so the value is moved into a T explicitly.
                           cumplir(promesa, T(std::move(*resultado.valor)));
                       }
                   });
    return futuro;
}

QFuture<std::optional<Venta>> VentasProvider::crearPedido(const domain::VentaDraft& draft) {
    // The work holds its own shared pointer, not this: the repository stays alive until the work
    // ends, even if the provider is destroyed first. The draft is copied for the same reason, as
    // the caller's reference may be gone by then.
    auto repository = _repository;
    return operar(
        VentaFlowStatus::creando, std::optional<Venta>(),
        [repository, draft] { return domain::CrearPedidoUseCase(*repository).call(draft); },
        [this](const Venta& venta) {
            _ventaActual = venta;
            _status = VentaFlowStatus::ok;
            return std::optional<Venta>(venta);
        });
}

QFuture<std::optional<domain::EditarPedidoResultado>>
VentasProvider::editarPedido(const domain::VentaDraft& draft, const QString& idNegocio, const QString& idVenta) {
    auto repository = _repository;
    return operar(
        VentaFlowStatus::editando, std::optional<domain::EditarPedidoResultado>(),
        [repository, draft, idNegocio, idVenta] {
            return domain::EditarPedidoUseCase(*repository).call(draft, idNegocio, idVenta);
        },
        [this](const domain::EditarPedidoResultado& resultado) {
            // Only the sale inside the result becomes the current one; the caller gets the whole
            // result through the future.
            _ventaActual = resultado.venta;
            _status = VentaFlowStatus::ok;
            return std::optional<domain::EditarPedidoResultado>(resultado);
        });
}

// The parameters are copied out of cobro before the work starts, so the caller may change or drop
// it at once. The change comes from the use case, and _ventaActual is not updated: it keeps
// whatever sale it held before the charge.
QFuture<std::optional<double>> VentasProvider::cobrar(const Cobro& cobro) {
    auto repository = _repository;
    domain::CobrarPedidoUseCase::Params params;
    params.idVenta = cobro.idVenta;
    params.metodoPago = cobro.metodoPago;
    params.total = cobro.total;
    params.montoRecibido = cobro.montoRecibido;
    params.redondeo = 0.0;
    params.idCorte = cobro.idCorte;
    params.idCupon = cobro.idCupon;
    params.descuento = cobro.descuento;
    params.montoPagadoPrevio = cobro.montoPagadoPrevio;
    params.costoEnvioEfectivo = cobro.costoEnvioEfectivo;
    params.cobroSoloComida = cobro.cobroSoloComida;
    return operar(
        VentaFlowStatus::cobrando, std::optional<double>(),
        [repository, params] { return domain::CobrarPedidoUseCase(*repository).call(params); },
        [this](double cambio) {
            _status = VentaFlowStatus::ok;
            return std::optional<double>(cambio);
        });
}

// The work returns nothing, so the change is the caller's own cobro.cambio, handed back once the
// charge succeeds. A change of 0.0 is still a success: test whether the optional holds a value,
// not the number.
QFuture<std::optional<double>> VentasProvider::cobrarSeleccion(const CobroSeleccion& cobro) {
    auto repository = _repository;
    domain::CobroSeleccionItems params;
    params.cambio = cobro.cambio;
    params.idCorte = cobro.idCorte;
    params.idVenta = cobro.idVenta;
    params.idsDetalle = cobro.idsDetalle;
    params.metodoPago = cobro.metodoPago;
    params.montoRecibido = cobro.montoRecibido;
    params.redondeo = 0.0;
    const double cambio = cobro.cambio;
    return operar(
        VentaFlowStatus::cobrando, std::optional<double>(),
        [repository, params] { domain::CobrarSeleccionItemsUseCase(*repository).call(params); },
        [this, cambio](std::monostate) {
            _status = VentaFlowStatus::ok;
            return std::optional<double>(cambio);
        });
}

// The first four arguments are all QString, so the compiler does not notice two of them swapped;
// the repository takes them in this same order. The payment method is text here, not the enum that
// Cobro uses.
QFuture<bool> VentasProvider::registrarAbono(const QString& estado, const QString& idCorte, const QString& idVenta,
                                             const QString& metodoPago, double montoPagado, double montoPagadoLeido) {
    // The local copy matters with [=]: naming _repository inside the lambda would capture this and
    // read a member from the background thread. The reference parameters are captured as copies of
    // their objects.
    auto repository = _repository;
    return operar(
        VentaFlowStatus::cobrando, false,
        [=] { repository->registrarAbonoVenta(estado, idCorte, idVenta, metodoPago, montoPagado, montoPagadoLeido); },
        [this](std::monostate) {
            _status = VentaFlowStatus::ok;
            return true;
        });
}

// Shares the running status of the charges, so a screen showing cobrando cannot tell the two apart
// by status. On success the sale the repository returns replaces _ventaActual.
QFuture<std::optional<Venta>> VentasProvider::mandarVentaACredito(const std::optional<QString>& idCliente,
                                                                  const QString& idCorte, const QString& idVenta,
                                                                  const std::optional<QString>& nombreCliente,
                                                                  const std::optional<QString>& telefonoCliente) {
    auto repository = _repository;
    return operar(
        VentaFlowStatus::cobrando, std::optional<Venta>(),
        [=] { return repository->mandarVentaACredito(idCliente, idCorte, idVenta, nombreCliente, telefonoCliente); },
        [this](const Venta& venta) {
            _ventaActual = venta;
            _status = VentaFlowStatus::ok;
            return std::optional<Venta>(venta);
        });
}

// No single sale comes back from the batch, so _ventaActual keeps its value. Code that watches for
// ok will not see this one end; the future's true or false is the answer.
QFuture<bool> VentasProvider::mandarVentasPendientesACredito(const QString& idCorte, const QStringList& idsVentas) {
    auto repository = _repository;
    return operar(
        VentaFlowStatus::cobrando, false, [=] { repository->mandarVentasPendientesACredito(idCorte, idsVentas); },
        [this](std::monostate) {
            _status = VentaFlowStatus::idle;
            return true;
        });
}

// Main and secondary sale are both plain ids, so their order in the call decides which is which.
// The merged sale returned by the repository becomes the current one.
QFuture<std::optional<Venta>> VentasProvider::fusionarDosVentasExistentes(const QString& idUsuario,
                                                                          const QString& idVentaPrincipal,
                                                                          const QString& idVentaSecundaria) {
    auto repository = _repository;
    return operar(
        VentaFlowStatus::editando, std::optional<Venta>(),
        [=] { return repository->fusionarDosVentas(idUsuario, idVentaPrincipal, idVentaSecundaria); },
        [this](const Venta& venta) {
            _ventaActual = venta;
            _status = VentaFlowStatus::ok;
            return std::optional<Venta>(venta);
        });
}

// Unlike the merge of two stored sales, the second part here is a draft, which the repository adds
// to the sale idVenta.
QFuture<std::optional<Venta>> VentasProvider::fusionarPedido(const QString& idVenta, const domain::VentaDraft& draft) {
    auto repository = _repository;
    return operar(
        VentaFlowStatus::editando, std::optional<Venta>(),
        [=] { return repository->fusionarProductosEnVenta(idVenta, draft); },
        [this](const Venta& venta) {
            _ventaActual = venta;
            _status = VentaFlowStatus::ok;
            return std::optional<Venta>(venta);
        });
}

QFuture<std::vector<Venta>> VentasProvider::getVentasPendientesDePago(const QString& idNegocio) {
    auto repository = _repository;
    return consultar(QStringLiteral("Error al obtener ventas pendientes de pago"), std::vector<Venta>(),
                     [=] { return repository->getVentasPendientesDePago(idNegocio); });
}

// Nothing comes back both when no sale matches the phone and when the search fails.
QFuture<std::optional<Venta>> VentasProvider::buscarVentaPendientePorTelefono(const QString& idNegocio,
                                                                              const QString& telefono) {
    auto repository = _repository;
    return consultar(QStringLiteral("Error al buscar venta pendiente por teléfono"), std::optional<Venta>(),
                     [=] { return repository->buscarVentaPendientePorTelefono(idNegocio, telefono); });
}

// Goes through consultar, so the status does not move and changed() is not emitted. If the same
// sale is in _ventaActual, its client data there is not refreshed; the linked client is in the
// future's result.
QFuture<std::optional<domain::ClienteVinculado>>
VentasProvider::vincularClienteAVenta(const std::optional<QString>& idCliente, const QString& idVenta,
                                      const std::optional<QString>& nombreCliente,
                                      const std::optional<QString>& telefonoCliente) {
    auto repository = _repository;
    return consultar(
        QStringLiteral("Error vinculando cliente a venta %1").arg(idVenta), std::optional<domain::ClienteVinculado>(),
        [=] { return repository->vincularClienteAVenta(idCliente, idVenta, nombreCliente, telefonoCliente); });
}

// A QPromise<void> carries no result, so consultar and cumplir do not fit and the steps are
// written out. The future finishes the same way on success and on failure: it tells that the
// attempt is over, not that it worked.
QFuture<void> VentasProvider::despacharAutoservicioAKds(const QString& idNegocio, const QString& idVenta) {
    auto repository = _repository;
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    auto futuro = promesa->future();
    enSegundoPlano(
        this, [=] { repository->despacharAutoservicioAKds(idNegocio, idVenta); },
        [promesa, idVenta](const Resultado<std::monostate>& resultado) {
            if (!resultado.ok()) {
                qWarning().noquote() << QStringLiteral("[VentasProvider] Error despachando autoservicio %1 a KDS: %2")
                                            .arg(idVenta, textosDe(resultado.fallo, resultado.error).first);
            }
            promesa->finish();
        });
    return futuro;
}

// Clears the state but does not stop work under way: an operation still running writes its own
// status and result when it ends. Call it once the last operation's future has finished.
void VentasProvider::reset() {
    _status = VentaFlowStatus::idle;
    _ventaActual.reset();
    _errorMessage.reset();
    _mensajeError.reset();
    emit changed();
}

} // namespace korvel::ui
