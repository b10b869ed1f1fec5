// The order history, lookups, credit and field updates of VentasRepositoryImpl.

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/utils/clock.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/datasources/remote/ventas_consultas.h"
#include "app/data/datasources/remote/ventas_remote_data_source.h"
#include "app/data/repositories/ventas/ventas_repository_impl.h"
#include "app/domain/services/cortes_caja/totales_corte.h"

#include <QDebug>
#include <QSet>
#include <QThreadPool>

#include <algorithm>

namespace korvel::data {

namespace {

namespace reglas = ventas_consultas;

// Writes at warning level. noquote() keeps QDebug from putting quotes around the text and escaping
// it, so accents and ids show up as they are.
void log(const QString& linea) {
    qWarning().noquote() << QStringLiteral("[VentasRepository] ") + linea;
}

} // namespace

// Keeps a device copy of a sale the backend has just returned. The copy is a side effect: a
// standard exception from the store is dropped, so getVentaPorId, mandarVentaACredito and
// actualizarPropinaVenta still return the sale when it can't be saved.
void VentasRepositoryImpl::guardarEnCache(const domain::Venta& venta) {
    // On the caller's thread: a copy left running on a pool could outlive the device store.
    try {
        _c.local->saveVentaEnCache(venta);
    } catch (const std::exception&) {
    }
}

// Takes the list by value, marks sales in place and hands the same list back, with order and size
// unchanged. A failure while reading the folio map is not reported; the sales then come back
// without the mark.
std::vector<domain::Venta> VentasRepositoryImpl::enriquecerFoliosOffline(std::vector<domain::Venta> ventas,
                                                                         const QString& idNegocio) const {
    if (ventas.empty() || idNegocio.isEmpty()) {
        return ventas;
    }
    try {
        const auto folios = _c.local->getMapaFoliosOfflineHoy(idNegocio);
        if (folios.isEmpty()) {
            return ventas;
        }
        for (auto& venta : ventas) {
            // value() gives an empty string for a sale that isn't in the map, so the next test
            // covers both a missing entry and an empty folio. Example: with folio "104" on the
            // sale and "L-7" in the map, folioOffline becomes "L-7"; with "L-7" in both places
            // nothing is set, since there is no second folio to show.
            const QString folio = folios.value(venta.idVenta);
            if (!folio.isEmpty() && folio != venta.folio) {
                venta.folioOffline = folio;
            }
        }
    } catch (const std::exception&) {
    }
    return ventas;
}

// --- history

std::vector<domain::Venta> VentasRepositoryImpl::getHistorialPaginado(const QString& idNegocio, const QDate& dia,
                                                                      bool incluirPendientesAnteriores,
                                                                      const std::optional<QDateTime>& inicioDia,
                                                                      int limite, int offset) {
    // Decided once, before the request, so a call that runs across midnight treats success and
    // failure as belonging to the same day.
    const bool hoy = reglas::esHoy(dia);
    try {
        auto pagina =
            _c.remoto->getHistorialPaginado(idNegocio, dia, incluirPendientesAnteriores, inicioDia, limite, offset);
        // Another day goes back exactly as the backend sent it. Caching, offline folios, the purge
        // and the merge of unsynced sales apply to today alone.
        if (!hoy) {
            return pagina;
        }
        // Saved before the next two steps, so the cache receives the backend's page without the
        // folios added here or the unsynced sales. Those are read again whenever the cache is
        // used, and saving the merged list would mix the two sources.
        _c.local->saveHistorialDiaCache(idNegocio, pagina);
        pagina = enriquecerFoliosOffline(std::move(pagina), idNegocio);
        // exchange() sets the flag and returns its old value in one atomic step, so even with
        // simultaneous calls a single one sees false and starts the purge. Later calls on this
        // repository skip it, including after a purge that failed.
        if (!_purgaIniciada.exchange(true)) {
            auto local = _c.local;
            // The lambda captures the store pointer, not this, and runs off the caller's thread so
            // the history doesn't wait for it. Its own catch is needed: an exception leaving a
            // pool thread would end the process.
            QThreadPool::globalInstance()->start([local] {
                try {
                    local->purgarCacheAntiguo();
                } catch (const std::exception&) {
                }
            });
        }
        const auto locales = _c.local->getUnsyncedVentasEntities(idNegocio);
        if (locales.empty()) {
            return pagina;
        }
        return reglas::conNoSincronizadas(std::move(pagina), locales, dia);
    } catch (const std::exception& error) {
        // Tested before the fallback and for today as well: answering from the cache would hide a
        // rejected session behind a list that looks normal. The bare throw passes on the original
        // exception with its type intact, so callers can still recognise it.
        if (reglas::esErrorAutorizacion(error)) {
            log(QStringLiteral("Error de autorización/JWT en getHistorialPaginado: %1")
                    .arg(ventas_consultas::textoDeFallo(error)));
            throw;
        }
        log(QStringLiteral("Fallo remoto en getHistorialPaginado: %1").arg(ventas_consultas::textoDeFallo(error)));
        // The device fallback covers just today's sales, so for another day the caller gets the
        // error and not an empty or unrelated list.
        if (!hoy) {
            throw;
        }
        log(QStringLiteral("Es hoy, usando caché local de ventas del día."));
        // The whole cached day is merged with the unsynced sales; limite, offset and the other
        // filters play no part here. An exception from these local reads is outside the try and
        // reaches the caller.
        return reglas::conNoSincronizadas(_c.local->getHistorialDiaCache(idNegocio),
                                          _c.local->getUnsyncedVentasEntities(idNegocio), dia);
    }
}

// Any standard exception, authorization errors included, is logged and turned into nullopt. A
// caller must read that as "unknown", not as "nothing changed".
std::optional<domain::FingerprintVentasDia>
VentasRepositoryImpl::getFingerprintVentasDia(const QString& idNegocio, const QDate& dia,
                                              bool incluirPendientesAnteriores,
                                              const std::optional<QDateTime>& inicioDia) {
    try {
        return _c.remoto->getFingerprintVentasDia(idNegocio, dia, incluirPendientesAnteriores, inicioDia);
    } catch (const std::exception& error) {
        log(QStringLiteral("Fallo en getFingerprintVentasDia: %1").arg(ventas_consultas::textoDeFallo(error)));
        return std::nullopt;
    }
}

// Same merge as the offline branch of getHistorialPaginado, but with no request first and with the
// day taken from core::Clock in local time. A read error gives an empty list, which lets
// buscarVentaPendientePorTelefono loop over the result without a try of its own.
std::vector<domain::Venta> VentasRepositoryImpl::getHistorialDiaLocal(const QString& idNegocio) {
    try {
        return reglas::conNoSincronizadas(_c.local->getHistorialDiaCache(idNegocio),
                                          _c.local->getUnsyncedVentasEntities(idNegocio),
                                          core::Clock::now().toLocalTime().date());
    } catch (const std::exception& error) {
        log(QStringLiteral("Error leyendo historial local de hoy: %1").arg(ventas_consultas::textoDeFallo(error)));
        return {};
    }
}

// --- lookups

std::vector<domain::Venta> VentasRepositoryImpl::getVentasAgendadas(const QString& idNegocio, const QDate& diaDelMes) {
    // Goes straight to the backend with no device fallback, so a failure reaches the caller as an
    // exception.
    return _c.remoto->getVentasAgendadas(idNegocio, diaDelMes);
}

std::vector<domain::Venta> VentasRepositoryImpl::getVentasAgendadasAnteriores(const QString& idNegocio,
                                                                              const QDateTime& antesDe, int limite) {
    return _c.remoto->getVentasAgendadasAnteriores(idNegocio, antesDe, limite);
}

// The device is consulted just when the request throws. If the backend answers that there is no
// such sale, that answer stands and a local copy is not offered in its place.
std::optional<domain::Venta> VentasRepositoryImpl::getVentaPorId(const QString& idVenta) {
    try {
        auto venta = _c.remoto->getVentaPorId(idVenta);
        if (venta) {
            guardarEnCache(*venta);
        }
        return venta;
    } catch (const std::exception& error) {
        log(QStringLiteral("Fallo en getVentaPorId(%1): %2").arg(idVenta, ventas_consultas::textoDeFallo(error)));
        try {
            // Only the sale is taken from the local detail; getVentaLocalParaDetalle is the method
            // that also returns its lines. A failure here ends in nullopt like a sale that isn't
            // on the device.
            if (auto local = _c.local->getVentaDetalleLocal(idVenta)) {
                return local->venta;
            }
        } catch (const std::exception&) {
        }
        return std::nullopt;
    }
}

// An empty list covers both a cut without sales and a failed request; the log line is what tells
// them apart.
std::vector<domain::Venta> VentasRepositoryImpl::getVentasPorCorte(const QString& idNegocio, const QString& idCorte) {
    try {
        return _c.remoto->getVentasPorCorte(idNegocio, idCorte);
    } catch (const std::exception& error) {
        log(QStringLiteral("Fallo en getVentasPorCorte: %1").arg(ventas_consultas::textoDeFallo(error)));
        return {};
    }
}

std::vector<domain::Venta> VentasRepositoryImpl::getPedidosEntrantes(const QString& idNegocio) {
    return _c.remoto->getPedidosEntrantes(idNegocio);
}

// A failed request throws. No default total is made up here, so a caller can't mistake an error
// for an amount of zero.
double VentasRepositoryImpl::obtenerTotalPos(const QString& idVenta) {
    return _c.remoto->obtenerTotalPos(idVenta);
}

std::optional<domain::Venta> VentasRepositoryImpl::buscarVentaPendientePorTelefono(const QString& idNegocio,
                                                                                   const QString& telefono) {
    if (tieneRedOperativa()) {
        try {
            // Whatever the backend answers within the two-second limit is final, even "no such
            // sale". Only an exception, or having no usable network, leads to the search in
            // today's local sales below.
            return _c.remoto->buscarVentaPendientePorTelefono(idNegocio, telefono, std::chrono::seconds(2));
        } catch (const std::exception& error) {
            log(QStringLiteral("Fallback local en buscarVentaPendientePorTelefono: %1")
                    .arg(ventas_consultas::textoDeFallo(error)));
        }
    }
    const QString digitos = reglas::soloDigitos(telefono);
    // Without this stop, a search with no digits would equal the empty text of a pending sale that
    // has no phone, and return a stranger's order.
    if (digitos.isEmpty()) {
        return std::nullopt;
    }
    for (const auto& venta : getHistorialDiaLocal(idNegocio)) {
        if (venta.estadoVenta == domain::EstadoVenta::pendientePago &&
            reglas::soloDigitos(venta.telefonoCliente.value_or(QString())) == digitos) {
            return venta;
        }
    }
    return std::nullopt;
}

std::optional<QString> VentasRepositoryImpl::buscarIdVentaPorFolio(const QString& idNegocio, const QString& folio,
                                                                   const QDateTime& referencia) {
    try {
        // Unlike the phone search, an empty answer doesn't end the lookup: a sale still waiting on
        // the device is unknown to the backend, so the queue is searched both after a failure and
        // after no match.
        const auto id = _c.remoto->buscarIdVentaPorFolio(idNegocio, folio, referencia);
        if (id && !id->isEmpty()) {
            return id;
        }
    } catch (const std::exception& error) {
        log(QStringLiteral("Error buscando venta por folio remoto: %1").arg(ventas_consultas::textoDeFallo(error)));
    }
    try {
        const QString buscado = reglas::limpiarFolio(folio);
        for (const auto& fila : _c.local->getUnsyncedVentas()) {
            if (!fila.ventaJson) {
                continue;
            }
            // The false argument turns parse exceptions off. Broken text yields a discarded value,
            // which is_object() rejects, so one bad row is skipped and the remaining rows are
            // still searched.
            const auto venta = core::json::Json::parse(fila.ventaJson->toStdString(), nullptr, false);
            if (!venta.is_object()) {
                continue;
            }
            // The rows were read without a business filter, so it is applied here; an empty
            // idNegocio accepts a sale from any business. The folio stored in the row is compared
            // as it is, only the searched one having gone through limpiarFolio.
            if (core::json::textOr(venta, "folio") == buscado &&
                (idNegocio.isEmpty() || core::json::textOr(venta, "id_negocio") == idNegocio)) {
                return fila.idVenta;
            }
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

domain::EstadisticaTiempoLavado VentasRepositoryImpl::getEstadisticasTiempoLavado(const QString& idNegocio) {
    return _c.remoto->getEstadisticasTiempoLavado(idNegocio);
}

std::optional<domain::VentaParaEditar> VentasRepositoryImpl::getVentaLocalParaDetalle(const QString& idVenta) {
    try {
        const auto local = _c.local->getVentaDetalleLocal(idVenta);
        if (!local) {
            return std::nullopt;
        }
        domain::VentaParaEditar detalle;
        detalle.venta = local->venta;
        // Each draft becomes a pair of its key and its value, in the order the container iterates
        // them.
        for (auto it = local->drafts.cbegin(); it != local->drafts.cend(); ++it) {
            detalle.lineas.emplace_back(it.key(), it.value());
        }
        return detalle;
    } catch (const std::exception& error) {
        log(QStringLiteral("Error en getVentaLocalParaDetalle(%1): %2")
                .arg(idVenta, ventas_consultas::textoDeFallo(error)));
        return std::nullopt;
    }
}

// --- credit and payments

domain::Venta VentasRepositoryImpl::mandarVentaACredito(const std::optional<QString>& idCliente, const QString& idCorte,
                                                        const QString& idVenta,
                                                        const std::optional<QString>& nombreCliente,
                                                        const std::optional<QString>& telefonoCliente) {
    // The backend goes first. If it throws, nothing is cached and the caller gets the error, so
    // the device never shows a credit that was not confirmed.
    auto venta = _c.remoto->mandarVentaACredito(idCliente, idCorte, idVenta, nombreCliente, telefonoCliente);
    guardarEnCache(venta);
    return venta;
}

void VentasRepositoryImpl::mandarVentasPendientesACredito(const QString& idCorte, const QStringList& idsVentas) {
    _c.remoto->mandarVentasPendientesACredito(idCorte, idsVentas);
}

std::vector<domain::Venta> VentasRepositoryImpl::getVentasPendientesDePago(const QString& idNegocio) {
    return _c.remoto->getVentasPendientesDePago(idNegocio);
}

void VentasRepositoryImpl::registrarAbonoVenta(const QString& estadoPago, const QString& idCorte,
                                               const QString& idVenta, const QString& metodoPago, double montoPagado,
                                               double montoPagadoLeido) {
    std::lock_guard lane(_escrituras);
    // The caller passes the new accumulated amount and the one it had read; what is sent is the
    // difference. With 150 and 100 the payment is 50. A later one from 150 to 200 is also 50, but
    // its "leido" is 150, so the data behind the two operation ids differ.
    const double abono = domain::redondearCentavos(montoPagado - montoPagadoLeido);
    // The same payment on the same amount read is one operation, so a retry after a lost answer adds nothing.
    const core::json::Json pago{{"estado", estadoPago.toStdString()},
                                {"corte", idCorte.toStdString()},
                                {"metodo", metodoPago.toStdString()},
                                {"leido", montoPagadoLeido},
                                {"abono", abono}};
    _c.remoto->registrarAbonoVenta(idOperacion(QStringLiteral("abono"), idVenta, pago), estadoPago, idCorte, idVenta,
                                   metodoPago, abono, montoPagadoLeido);
}

std::vector<domain::MovimientoCaja>
VentasRepositoryImpl::getAbonosDeVenta(const QString& idNegocio, const QString& folio, const QDateTime& desde) {
    return _c.remoto->getAbonosDeVenta(idNegocio, folio, desde);
}

// --- field updates

domain::Venta VentasRepositoryImpl::actualizarPropinaVenta(const QString& idVenta, double nuevoTotal, double propina) {
    {
        // The lock covers the read of the row and its local change, so no other write holding
        // _escrituras can slip between them. The block ends before the request below, which
        // therefore doesn't keep other writes waiting on the network.
        std::lock_guard lane(_escrituras);
        // Only a queued creation is changed on the device: a row carrying just a queued charge is an order the
        // backend has, and the replay would not carry a local tip there.
        const auto fila = _c.local->getVentaCacheById(idVenta);
        if (fila && !fila->isSynced && fila->tieneDraft()) {
            // An empty result means the local change was not made, and control falls through to
            // the backend.
            if (auto venta = _c.local->actualizarPropinaVentaLocal(idVenta, nuevoTotal, propina)) {
                return *venta;
            }
        }
    }
    auto venta = _c.remoto->actualizarPropinaVenta(idVenta, nuevoTotal, propina);
    guardarEnCache(venta);
    return venta;
}

// This and the next two methods only forward to the backend: they write no device copy, and a
// failure reaches the caller.
void VentasRepositoryImpl::actualizarMetodoPagoVenta(const QString& idVenta, domain::MetodoPago metodoPago,
                                                     std::optional<domain::MetodoPago> metodoLeido) {
    _c.remoto->actualizarMetodoPagoVenta(idVenta, metodoPago, metodoLeido);
}

void VentasRepositoryImpl::actualizarLinksMandado(const QString& idVenta, const std::optional<QString>& linkDestino,
                                                  const std::optional<QString>& linkOrigen) {
    _c.remoto->actualizarLinksMandado(idVenta, linkDestino, linkOrigen);
}

void VentasRepositoryImpl::asignarRepartidorLocal(const QString& idVenta, const QString& nombreRepartidor) {
    _c.remoto->asignarRepartidorLocal(idVenta, nombreRepartidor);
}

void VentasRepositoryImpl::reprogramarCita(const QString& idNegocio, const QString& idVenta,
                                           const QDateTime& nuevaFecha) {
    // The backend must accept the new date first; if it throws, agendaKds isn't called and keeps
    // its old schedule.
    _c.remoto->reprogramarCita(idVenta, nuevaFecha);
    // The callback is optional, and calling an empty one would throw. Its own failures are dropped
    // because the appointment has already been moved, and an error now would suggest otherwise.
    if (_c.agendaKds) {
        try {
            _c.agendaKds(idNegocio, idVenta, nuevaFecha);
        } catch (const std::exception&) {
        }
    }
}

std::optional<domain::ClienteVinculado>
VentasRepositoryImpl::vincularClienteAVenta(const std::optional<QString>& idCliente, const QString& idVenta,
                                            const std::optional<QString>& nombre,
                                            const std::optional<QString>& telefono) {
    try {
        const auto respuesta = _c.remoto->vincularClienteAVenta(idCliente, idVenta, nombre, telefono);
        // nullopt is returned both when the backend sends no data and when the request fails; only
        // the failure is logged.
        if (!respuesta) {
            return std::nullopt;
        }
        return domain::ClienteVinculado{core::json::optTextForm(*respuesta, "id_cliente"),
                                        core::json::optTextForm(*respuesta, "nombre_cliente_mostrador"),
                                        core::json::optTextForm(*respuesta, "telefono_cliente")};
    } catch (const std::exception& error) {
        log(QStringLiteral("Error vinculando cliente a venta %1: %2")
                .arg(idVenta, ventas_consultas::textoDeFallo(error)));
        return std::nullopt;
    }
}

} // namespace korvel::data
