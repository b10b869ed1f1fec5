/*
 * Runs one synchronization pass, sending the work queued on this device to the backend. The pass
 * first secures an operator session, then replays cash cuts, queued sales and operational changes,
 * and finishes with the cuts again, because charges refer to cuts that must already exist. For a
 * sale, the draft's provisional customer data is swapped for backend ids, the order is created or
 * read, the charge is applied, the ticket goes to the kitchen feed and the local row is completed
 * if nothing changed it meanwhile. Exceptions carry the outcome of a row: one kind leaves it
 * waiting, another sets it aside, and the rest are classified to decide whether the sales loop
 * goes on.
 */
#include "app/data/services/sync/sync_pass.h"

#include "app/core/json/json_read.h"
#include "app/core/telemetry/app_breadcrumbs_service.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/data/datasources/local/clientes_local_data_source.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/local/registros_aparcados_local_data_source.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/models/local/venta_draft_map.h"
#include "app/data/services/sync/sync_errores.h"
#include "app/data/services/sync/ticket_kds_venta.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/domain/repositories/cortes_caja_repository.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/network_exception.h"
#include "app/platform/preferences/preferences.h"

#include <QDebug>

#include <algorithm>

namespace korvel::data {

namespace {

using Reloj = std::chrono::steady_clock;

void log(const QString& linea) {
    qWarning().noquote() << QStringLiteral("[SyncManager] ") + linea;
}

void miga(const QString& texto) {
    core::AppBreadcrumbsService::instance().recordSync(texto);
}

// The project's own exceptions hold their text as a QString; for the rest, the bytes of what() are
// read as UTF-8.
QString texto(const std::exception& error) {
    if (const auto* korvel = dynamic_cast<const core::KorvelException*>(&error)) {
        return korvel->text();
    }
    return QString::fromUtf8(error.what());
}

// The rest of a sequence's deadline, capped at the call's own limit; a spent deadline ends the sequence.
class Plazo {
public:
    // The deadline starts to run at construction. The timings are held by reference, so they must
    // outlive this object, and both time readings come from their reloj so that they can be
    // compared.
    Plazo(const SyncManager::Tiempos& t, std::chrono::milliseconds total) : _t(t), _fin(t.reloj() + total) {}

    // Gives the smaller of the call's own limit and the time left. With a total of 10 s, 7 s spent
    // and an own limit of 5 s, it returns 3 s. The cast drops fractions, so less than one whole
    // millisecond left already counts as spent and throws a timeout.
    Limite para(std::chrono::milliseconds propio) const {
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(_fin - _t.reloj());
        if (resta <= std::chrono::milliseconds::zero()) {
            throw platform::NetworkException(platform::NetworkException::Kind::Timeout,
                                             QStringLiteral("plazo de la secuencia agotado"));
        }
        return std::min(propio, resta);
    }
    bool vencido() const { return _t.reloj() >= _fin; }

private:
    const SyncManager::Tiempos& _t;
    Reloj::time_point _fin;
};

// 23503 is PostgreSQL's foreign key violation. The code alone is not enough, since a sale can
// break other references; the text must also name the cut, or the caller would drop the cut from a
// charge that failed for another reason.
bool esFaltaDeCorte(const platform::BackendException& error) {
    return error.code() == u"23503" &&
           (error.message().contains(u"ventas_id_corte_fkey") || error.message().contains(u"cortes_caja") ||
            error.details().contains(u"cortes_caja"));
}

// Keeps the last ten digits, so a country prefix or punctuation does not split one customer in
// two: "+52 (55) 0000-1234" becomes "5500001234". Shorter numbers stay whole, and text without
// digits gives an empty string, which callers treat as no phone.
QString normalizarTelefono(const QString& telefono) {
    QString digitos;
    for (const QChar c : telefono) {
        if (c.isDigit()) {
            digitos += c;
        }
    }
    return digitos.right(10);
}

// Finds the folio the sale had while offline. A "folio" starting with "OFF-" in either case wins;
// otherwise "folio_offline" is used. With folio "A-15" and folio_offline "OFF-3" the result is
// "OFF-3".
std::optional<QString> folioOfflineDe(const VentaCache& row) {
    if (!row.ventaJson) {
        return std::nullopt;
    }
    // Parsing with exceptions turned off yields a discarded value on bad JSON, which fails the
    // object check below, so a damaged row gives no folio instead of stopping the sale.
    const auto venta = core::json::Json::parse(row.ventaJson->toStdString(), nullptr, false);
    if (!venta.is_object()) {
        return std::nullopt;
    }
    const auto folio = venta.find("folio");
    if (folio != venta.end() && folio->is_string()) {
        const QString texto = QString::fromStdString(folio->get<std::string>());
        if (texto.toUpper().startsWith(u"OFF-")) {
            return texto;
        }
    }
    const auto offline = venta.find("folio_offline");
    if (offline != venta.end() && offline->is_string()) {
        return QString::fromStdString(offline->get<std::string>());
    }
    return std::nullopt;
}

// Provisional customers, addresses and vehicles of a draft replaced by the backend's.
domain::VentaDraft reconciliarCliente(SyncManager::Compartido& s, domain::VentaDraft draft) {
    const auto& provisional = ClientesLocalDataSource::esIdProvisional;
    const bool clienteProvisional = provisional(draft.idCliente);
    const bool hayProvisionales = clienteProvisional ||
                                  ClientesLocalDataSource::esDireccionProvisional(draft.idDireccion) ||
                                  ClientesLocalDataSource::esVehiculoProvisional(draft.idVehiculoCliente);
    if (!hayProvisionales) {
        return draft;
    }
    // One deadline covers the lookup, the creation of the customer and the creation of address and
    // vehicle. Each call is offered the full time but gets what the earlier ones left.
    const Plazo plazo(s.t, s.t.reconciliacionCliente);
    std::optional<ClienteFrecuenteCache> cacheado;
    if (clienteProvisional && s.c.clientesLocal) {
        cacheado = s.c.clientesLocal->getCachePorId(*draft.idCliente);
    }
    QString telefono = draft.telefonoCliente.value_or(QString());
    // The phone written in the draft takes precedence; the cached customer's phone fills in only
    // when the draft's is blank.
    if (telefono.trimmed().isEmpty() && cacheado) {
        telefono = cacheado->telefonoNormalizado;
    }
    telefono = normalizarTelefono(telefono);
    const bool clienteReal = draft.idCliente && !draft.idCliente->isEmpty() && !clienteProvisional;
    // Clears just the ids made on this device, which the backend would not know. Real ids in the
    // same draft are left alone.
    auto soltarProvisionales = [&] {
        if (clienteProvisional) {
            draft.idCliente.reset();
        }
        if (ClientesLocalDataSource::esDireccionProvisional(draft.idDireccion)) {
            draft.idDireccion.reset();
        }
        if (ClientesLocalDataSource::esVehiculoProvisional(draft.idVehiculoCliente)) {
            draft.idVehiculoCliente.reset();
        }
    };
    // Without a phone there is nothing to match a customer by, and a customer with a real id needs
    // no matching. In both cases the order goes on without its provisional ids, so a provisional
    // address of a real customer is dropped here, not created.
    if (telefono.isEmpty() || clienteReal || !s.c.clientes) {
        if (!s.c.clientes && !telefono.isEmpty() && !clienteReal) {
            // Without the customers' seam the order cannot name its customer yet: it waits.
            throw platform::NetworkException(platform::NetworkException::Kind::Connection,
                                             QStringLiteral("clientes sin conectar a la sincronización"));
        }
        soltarProvisionales();
        return draft;
    }
    // The provisional id is kept before it is overwritten, because the local records made offline
    // are still looked up and reconciled by it.
    const QString idAnterior = draft.idCliente.value_or(QString());
    std::optional<domain::Cliente> cliente;
    try {
        // Looking up by phone before creating avoids a second record for a known customer. The
        // name for a new one is the draft's counter name, else the cached full name, else
        // "Cliente".
        cliente = s.c.clientes->buscarPorTelefono(telefono, draft.idNegocio, plazo.para(s.t.reconciliacionCliente));
        if (!cliente) {
            QString nombre = draft.nombreClienteMostrador.value_or(QString()).trimmed();
            if (nombre.isEmpty()) {
                nombre = cacheado && !cacheado->nombreCompleto.trimmed().isEmpty() ? cacheado->nombreCompleto.trimmed()
                                                                                   : QStringLiteral("Cliente");
            }
            cliente = s.c.clientes->obtenerOCrearCliente(nombre, telefono, plazo.para(s.t.reconciliacionCliente));
        }
    } catch (const std::exception& error) {
        log(QStringLiteral("Error reconciliando cliente (%1): %2").arg(telefono, texto(error)));
        // A failure to settle the customer stops the order from being created in this attempt.
        // Address and vehicle failures further down are only logged, as the order can go on
        // without those ids.
        throw;
    }
    draft.idCliente = cliente->id;
    if (!cliente->nombreCompleto.trimmed().isEmpty()) {
        draft.nombreClienteMostrador = cliente->nombreCompleto.trimmed();
    }
    // The local store learns the real id before the address and vehicle are searched, which is why
    // those searches start with the new customer id.
    if (clienteProvisional && s.c.clientesLocal) {
        s.c.clientesLocal->reconciliarClienteProvisional(*cliente, idAnterior, telefono);
    }
    if (ClientesLocalDataSource::esDireccionProvisional(draft.idDireccion)) {
        const QString idDireccion = *draft.idDireccion;
        // Cleared before the attempt, so that a missing local record or a failed call leaves the
        // draft with no address id instead of a provisional one.
        draft.idDireccion.reset();
        try {
            std::optional<domain::DireccionCliente> direccion;
            if (s.c.clientesLocal) {
                direccion = s.c.clientesLocal->getDireccionPorId(cliente->id, idDireccion);
                // The address may still be filed under the provisional customer id, so that one is
                // tried second.
                if (!direccion && !idAnterior.isEmpty()) {
                    direccion = s.c.clientesLocal->getDireccionPorId(idAnterior, idDireccion);
                }
            }
            if (direccion) {
                // The provisional id is blanked and the owner replaced before sending; the id the
                // backend returns then goes into the draft.
                direccion->id.clear();
                direccion->idCliente = cliente->id;
                draft.idDireccion = s.c.clientes->crearDireccion(*direccion, plazo.para(s.t.reconciliacionCliente));
            }
        } catch (const std::exception& error) {
            log(QStringLiteral("Aviso creando dirección provisional %1 (se conserva snapshot): %2")
                    .arg(idDireccion, texto(error)));
        }
    }
    if (ClientesLocalDataSource::esVehiculoProvisional(draft.idVehiculoCliente)) {
        const QString idVehiculo = *draft.idVehiculoCliente;
        // Same order as with the address: clear first, then fill in only if creation succeeds.
        // Vehicles are searched under the real customer id alone.
        draft.idVehiculoCliente.reset();
        try {
            if (s.c.clientesLocal) {
                for (auto vehiculo : s.c.clientesLocal->getVehiculos(cliente->id)) {
                    if (vehiculo.id == idVehiculo) {
                        vehiculo.id.clear();
                        vehiculo.idCliente = cliente->id;
                        draft.idVehiculoCliente =
                            s.c.clientes->crearVehiculo(vehiculo, plazo.para(s.t.reconciliacionCliente));
                        break;
                    }
                }
            }
        } catch (const std::exception& error) {
            log(QStringLiteral("Aviso creando vehículo provisional %1 (se conserva snapshot): %2")
                    .arg(idVehiculo, texto(error)));
        }
    }
    return draft;
}

// Failures here are logged and swallowed: by this point the order is on the backend, and a kitchen
// feed that is down must not keep the sale in the queue.
void publicarEnKds(SyncManager::Compartido& s, const VentaCache& row, const domain::Venta& venta) {
    if (!s.c.kds) {
        return;
    }
    try {
        const bool impresora = esModoKdsImpresora(s.c.preferences.get(), venta.idNegocio);
        const bool local = venta.tipoEntrega == domain::TipoEntrega::local;
        // Orders of the local type are not published in printer mode, nor in either mode once they
        // are paid. Other delivery types are published even when paid.
        if (impresora && local) {
            return;
        }
        if (local && venta.estadoVenta == domain::EstadoVenta::pagada) {
            return;
        }
        // The lines come from the queued draft, while the state, type and folio come from the
        // backend's sale.
        const auto draft = draftFromMap(core::json::Json::parse(row.draftJson.toStdString()));
        const auto ticket = ticketKdsDeLineas(draft.detalles, impresora);
        s.c.kds->publicarTicket(ticket.lineas, venta, ticket.metaItems, s.t.publicarKds);
    } catch (const std::exception& error) {
        log(QStringLiteral("fallo publicando al KDS en sincronización: %1").arg(texto(error)));
    }
}

bool corteEnColaLocal(domain::CortesCajaRepository& cortes, const QString& idCorte) {
    const auto enCola = cortes.getCortesEnCola();
    return std::any_of(enCola.begin(), enCola.end(), [&](const auto& corte) { return corte.idCorte == idCorte; });
}

// Raised when a row must wait without being set aside (its cut or its order is not on the backend yet).
class Espera : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised when a row must be set aside for an administrator with a reason of its own (not a backend refusal).
class Apartar : public std::runtime_error {
public:
    // The reason is kept as a QString as well, so the handler can log and store it without
    // converting it back from what().
    explicit Apartar(const QString& motivo) : std::runtime_error(motivo.toStdString()), _motivo(motivo) {}
    const QString& motivo() const { return _motivo; }

private:
    QString _motivo;
};

// Matches on the record type as well as the id, since the rejected list holds other cash records
// that may name the same cut. Returns nothing when there is no cash repository.
std::optional<domain::RegistroCajaRechazado> corteRechazado(domain::CortesCajaRepository* cortes,
                                                            const QString& idCorte) {
    if (!cortes) {
        return std::nullopt;
    }
    for (auto& registro : cortes->getRegistrosRechazados()) {
        if (registro.tipo == u"corte" && registro.idCorte == idCorte) {
            return std::move(registro);
        }
    }
    return std::nullopt;
}

QString textoCorte(const std::optional<QString>& idCorte) {
    return idCorte && !idCorte->isEmpty() ? QStringLiteral("corte ") + *idCorte : QStringLiteral("sin corte");
}

// The amount shown first is what stayed in the drawer: 500 received with 120 change reads as 380,
// followed by the 500 received.
QString describirCobro(const std::optional<domain::MetodoPago>& metodo, double recibido, double cambio,
                       const std::optional<QString>& idCorte) {
    return QStringLiteral("%1 por %2 (recibido %3), %4")
        .arg(metodo ? domain::etiquetaMetodoPago(metodo) : QStringLiteral("sin método"),
             core::formatMoney(recibido - cambio), core::formatMoney(recibido), textoCorte(idCorte));
}

// Whether the order's payment on the backend is this queued charge: same method, cut and amounts. The same
// charge sent again after a lost answer finds itself; another terminal's charge of the order does not. A
// charge whose cut was dropped (unknown here and on the backend) may have landed without it.
bool esEsteCobro(const domain::Venta& venta, const CobroEnCola& cobro, bool sinCorteValido) {
    // A missing cut id and an empty one count as the same, so a payment without a cut matches a
    // charge without one.
    const auto corte = [](const std::optional<QString>& id) { return id.value_or(QString()); };
    const bool mismoCorte =
        corte(venta.idCorte) == corte(cobro.idCorte) || (sinCorteValido && corte(venta.idCorte).isEmpty());
    // Amounts absent on the backend are compared as zero, through compararMontos and not with ==,
    // because they are doubles.
    return venta.metodoPago == cobro.metodoPago && mismoCorte &&
           core::compararMontos(venta.montoRecibido.value_or(0.0), cobro.montoRecibido) == 0 &&
           core::compararMontos(venta.cambio.value_or(0.0), cobro.cambio) == 0;
}

// An empty key is treated as no key, which sends the charge down the comparison path for older
// charges.
bool tieneClave(const CobroEnCola& cobro) {
    return cobro.idOperacion && !cobro.idOperacion->isEmpty();
}

// The order is paid on the backend: by this charge, or by another. A charge with its own key was already
// answered by the backend (a repeat of it is taken as applied), so "already charged" means another charge;
// one queued before charges carried keys is compared with the payment.
void exigirQueSeaEsteCobro(const VentaCache& row, const domain::Venta& venta, const CobroEnCola& cobro,
                           bool sinCorteValido = false) {
    if (!tieneClave(cobro) && esEsteCobro(venta, cobro, sinCorteValido)) {
        return;
    }
    throw Apartar(QStringLiteral("La venta %1 ya estaba cobrada en el servidor con otro cobro: en el servidor %2; "
                                 "en este equipo %3. Revisa cuál vale y ajusta la caja.")
                      .arg(venta.folio.isEmpty() ? row.idVenta : venta.folio,
                           describirCobro(venta.metodoPago, venta.montoRecibido.value_or(venta.montoPagado),
                                          venta.cambio.value_or(0.0), venta.idCorte),
                           describirCobro(cobro.metodoPago, cobro.montoRecibido, cobro.cambio, cobro.idCorte)));
}

// Only sincronizada adds to the pass's count. A row that ends as sigue was altered during the
// replay and stays queued.
enum class FinFila {
    sincronizada,
    purgada,
    sigue,
};

// One queued sale: created or found on the backend, charged, published, replaced locally and marked.
FinFila replicarVenta(SyncManager::Compartido& s, const VentaCache& row, SyncManager::ResultadoPase& resultado) {
    auto& ventas = *s.c.ventas;
    const bool conDraft = row.tieneDraft();
    domain::Venta venta;
    try {
        if (conDraft) {
            auto draft = draftFromMap(core::json::Json::parse(row.draftJson.toStdString()));
            // The draft is forced to the queue's id. The same id is used on each attempt, so a
            // creation whose answer was lost is found again and not duplicated.
            draft.id = row.idVenta;
            draft = reconciliarCliente(s, std::move(draft));
            venta = ventas.crearPedido(draft, row.idVenta, s.t.crearPedido);
        } else {
            venta = ventas.fetchVenta(row.idVenta, s.t.leerVenta);
        }
    } catch (const std::exception& primero) {
        // Kept now because the read below may raise its own exception, and the first failure is
        // the one worth reporting if the order turns out not to exist.
        const auto primerFallo = std::current_exception();
        try {
            if (conDraft) {
                log(QStringLiteral("Intento crearPedido falló (%1), intentando fetchVenta: %2")
                        .arg(row.idVenta, texto(primero)));
                // A failed creation may still have taken effect, for example when the answer timed
                // out. If the read finds the order, the replay carries on as if the creation had
                // succeeded.
                venta = ventas.fetchVenta(row.idVenta, s.t.leerVenta);
            } else {
                // The read itself failed: its answer is the one to judge.
                std::rethrow_exception(primerFallo);
            }
        } catch (const platform::BackendException& lectura) {
            // PGRST116 is the code for a missing order. Another failure proves nothing about
            // whether the order exists, so it must not lead to the purge below.
            if (lectura.code() != u"PGRST116") {
                throw;
            }
            if (conDraft) {
                log(QStringLiteral("Pedido offline %1 aún no existe en Supabase (PGRST116) pero conserva draft válido; "
                                   "se mantiene en cola para reintento.")
                        .arg(row.idVenta));
                // The draft still holds the whole order, so the row is kept, and the creation
                // error, not the missing read, is what gets classified by the pass.
                std::rethrow_exception(primerFallo);
            }
            if (row.cobroJson) {
                // A charge of an order another terminal has not sent yet: the payment waits for it.
                throw Espera(QStringLiteral("El pedido %1 aún no está en el servidor; el cobro en cola espera.")
                                 .arg(row.idVenta)
                                 .toStdString());
            }
            log(QStringLiteral("Venta huérfana sin registro en Supabase ni draft válido (%1). Purgando de la cola "
                               "offline...")
                    .arg(row.idVenta));
            // Reached only with no draft, no charge and no order on the backend, so nothing is
            // left to send. The purge applies only if the row is unchanged; otherwise new work on
            // it waits for a later pass.
            return s.c.ventasLocal->purgarSiSinCambios(row) ? FinFila::purgada : FinFila::sigue;
        }
    }

    if (row.cobroJson && venta.estadoVenta == domain::EstadoVenta::pagada) {
        // Paid already: by this charge whose answer was lost, or by another terminal's.
        const auto cobro = CobroEnCola::fromJson(core::json::Json::parse(row.cobroJson->toStdString()));
        if (tieneClave(cobro)) {
            try {
                // Success means the backend recognized the key and the payment is this charge. The
                // exception means another charge paid the order, and the row is set aside.
                ventas.cobrarPedido(row.idVenta, cobro, s.t.cobrar); // a repeat of this key is answered as done
            } catch (const domain::VentaYaCobradaException&) {
                exigirQueSeaEsteCobro(row, venta, cobro);
            }
        } else {
            // Without a key the payment has to be compared. The cut counts as dropped when it is
            // neither queued nor rejected here, the case in which an earlier attempt may have
            // charged the order with no cut.
            const bool corteDescartado = cobro.idCorte && s.c.cortesCaja &&
                                         !corteEnColaLocal(*s.c.cortesCaja, *cobro.idCorte) &&
                                         !corteRechazado(s.c.cortesCaja.get(), *cobro.idCorte);
            exigirQueSeaEsteCobro(row, venta, cobro, corteDescartado);
        }
    } else if (row.cobroJson) {
        auto cobro = CobroEnCola::fromJson(core::json::Json::parse(row.cobroJson->toStdString()));
        // A charge into a cut the backend refused for good is set aside with that cut, never booked into none.
        if (cobro.idCorte) {
            // Checked before sending: the missing-cut path further down would otherwise see a cut
            // that is not queued and retry the charge without it.
            if (const auto rechazado = corteRechazado(s.c.cortesCaja.get(), *cobro.idCorte)) {
                throw Apartar(
                    QStringLiteral("El cobro de la venta %1 (%2) es del corte %3, que el servidor rechazó "
                                   "(%4); queda apartado junto con ese corte.")
                        .arg(row.idVenta,
                             describirCobro(cobro.metodoPago, cobro.montoRecibido, cobro.cambio, cobro.idCorte),
                             *cobro.idCorte, rechazado->motivo));
            }
        }
        bool yaCobrada = false;
        try {
            ventas.cobrarPedido(row.idVenta, cobro, s.t.cobrar);
        } catch (const domain::VentaYaCobradaException&) {
            log(QStringLiteral("La venta %1 ya estaba cobrada en servidor, sincronizando estado final.")
                    .arg(row.idVenta));
            yaCobrada = true;
        } catch (const platform::BackendException& error) {
            // Only a missing cut on a charge that names one can be handled here; other refusals go
            // to the pass to be classified.
            if (!esFaltaDeCorte(error) || !cobro.idCorte) {
                throw;
            }
            // A cut still queued here replays first; only a cut unknown here too is dropped from the charge.
            if (!s.c.cortesCaja || corteEnColaLocal(*s.c.cortesCaja, *cobro.idCorte)) {
                // Without a cash repository there is no telling whether the cut is still queued,
                // so the charge waits in that case too.
                throw Espera(QStringLiteral("El corte %1 aún no llega al servidor; el cobro espera.")
                                 .arg(*cobro.idCorte)
                                 .toStdString());
            }
            log(QStringLiteral("idCorte (%1) no existe en cortes_caja. Reintentando cobro con idCorte: null...")
                    .arg(*cobro.idCorte));
            // Only the cut is removed. The retry carries the same operation key and amounts, so it
            // remains the same charge for the backend.
            cobro.idCorte.reset();
            try {
                ventas.cobrarPedido(row.idVenta, cobro, s.t.cobrar);
            } catch (const domain::VentaYaCobradaException&) {
                yaCobrada = true;
            }
        }
        // Charging returns nothing, so the sale is read again. The kitchen feed, the comparison
        // below and the local row all need its state after payment.
        venta = ventas.fetchVenta(row.idVenta, s.t.leerVenta);
        if (yaCobrada) {
            // An order paid between the first read and the charge. A keyed charge is set aside at
            // this point; one without a key passes if the payment matches it.
            exigirQueSeaEsteCobro(row, venta, cobro);
        }
    }

    // Only a row with a draft has lines to publish. This happens before the row is completed, so a
    // row that then stays queued can be published again later.
    if (conDraft) {
        publicarEnKds(s, row, venta);
    }
    const auto folioOffline = folioOfflineDe(row);
    // The network calls take time, and the row may have been edited meanwhile. Completing it only
    // if it is unchanged keeps those edits from being overwritten by the backend's copy.
    if (!s.c.ventasLocal->completarSiSinCambios(row, venta, folioOffline)) {
        log(QStringLiteral("La venta %1 cambió durante la sincronización; se envía en el siguiente pase.")
                .arg(row.idVenta));
        return FinFila::sigue;
    }
    if (!venta.folio.isEmpty()) {
        resultado.foliosOficiales.insert(row.idVenta, venta.folio);
    }
    miga(QStringLiteral("Venta offline sincronizada: %1 -> %2").arg(folioOffline.value_or(row.idVenta), venta.folio));
    return FinFila::sincronizada;
}

// A failure is logged and the pass continues; lineaError must contain a %1 for the error text.
// Charges whose cut did not arrive are made to wait later.
void replicarCortes(SyncManager::Compartido& s, const QString& lineaError) {
    if (!s.c.cortesCaja) {
        return;
    }
    try {
        s.c.cortesCaja->sincronizarCortesPendientes();
    } catch (const std::exception& error) {
        log(lineaError.arg(texto(error)));
    }
}

// Rows set aside stay in the sales store, so they are filtered out here; otherwise each pass would
// send them again.
std::vector<VentaCache> ventasEnCola(SyncManager::Compartido& s) {
    auto filas = s.c.ventasLocal->getUnsyncedVentas();
    if (s.c.aparcados) {
        const auto apartadas = s.c.aparcados->ids(QString::fromLatin1(RegistrosAparcadosLocalDataSource::kVenta));
        std::erase_if(filas, [&](const VentaCache& row) { return apartadas.contains(row.idVenta); });
    }
    return filas;
}

} // namespace

// Leaves out the same set-aside sales as the replay does, so they do not keep the pending count
// above zero.
int contarVentasPendientes(SyncManager::Compartido& s) {
    if (!s.c.ventasLocal) {
        return 0;
    }
    // Counted on the index after every queued sale: no row is read, however long the queue.
    const auto apartadas = s.c.aparcados
                               ? s.c.aparcados->ids(QString::fromLatin1(RegistrosAparcadosLocalDataSource::kVenta))
                               : QSet<QString>{};
    return s.c.ventasLocal->contarEnCola(apartadas);
}

// Asks the sales count first and reads the other queues only if it is zero. A queue that cannot be
// read is logged and counts as having no work, so an error there does not reach the caller.
bool hayTrabajoPendiente(SyncManager::Compartido& s) {
    if (contarVentasPendientes(s) > 0) {
        return true;
    }
    try {
        if (s.c.mutaciones && s.c.mutaciones->hasPendientes()) {
            auto pendientes = s.c.mutaciones->getPendientes();
            const auto apartadas =
                s.c.aparcados ? s.c.aparcados->ids(QString::fromLatin1(RegistrosAparcadosLocalDataSource::kMutacion))
                              : QSet<QString>{};
            if (std::any_of(pendientes.begin(), pendientes.end(),
                            [&](const auto& row) { return !apartadas.contains(row.idMutacion); })) {
                return true;
            }
        }
    } catch (const std::exception& error) {
        log(QStringLiteral("No se pudo leer la cola de mutaciones: %1").arg(texto(error)));
    }
    try {
        return s.c.cortesCaja && s.c.cortesCaja->hayPendientesDeSincronizar();
    } catch (const std::exception& error) {
        log(QStringLiteral("No se pudo leer la cola de caja: %1").arg(texto(error)));
        return false;
    }
}

SyncManager::ResultadoPase ejecutarPase(SyncManager::Compartido& s, bool soloSiPendientes, bool avisarReconexion) {
    SyncManager::ResultadoPase resultado;
    // Both figures are taken at the moment of leaving, on each return path, so they reflect what
    // this pass sent, purged or set aside.
    auto alFinal = [&] {
        resultado.pendientes = contarVentasPendientes(s);
        resultado.quedanPendientes = hayTrabajoPendiente(s);
        return resultado;
    };
    if (soloSiPendientes && !hayTrabajoPendiente(s)) {
        resultado.sinPendientes = true;
        return alFinal();
    }
    if (avisarReconexion) {
        miga(QStringLiteral("Reconexión RTDB detectada con pendientes offline; disparando sincronización inmediata."));
    }
    // Set before the session check, so a deferred pass reports both ejecutado and diferido.
    resultado.ejecutado = true;

    SyncManager::EnsureOperatorSession ensure;
    {
        std::lock_guard lock(s.mutex);
        // The callback is copied under the lock and called after releasing it, since it may block
        // for the whole session limit and would hold up whoever needs the mutex.
        ensure = s.ensureOperatorSession;
    }
    // With no callback set the pass goes ahead. A false answer defers everything, and the queues
    // are left untouched.
    if (ensure && !ensure(s.t.sesionOperador)) {
        miga(QStringLiteral("Sincronización diferida: esperando JWT de operador válido en línea."));
        resultado.diferido = true;
        return alFinal();
    }

    // Cuts go first because a charge refers to its cut by foreign key; sent the other way round,
    // the charge would be refused with 23503.
    replicarCortes(s, QStringLiteral("Error sincronizando cortes pendientes: %1"));

    if (s.c.ventasLocal && s.c.ventas) {
        // The queue is read once. Sales added or changed while the loop runs are left for a later
        // pass.
        const auto filas = ventasEnCola(s);
        if (!filas.empty()) {
            miga(QStringLiteral("Iniciando sincronización de %1 ventas offline").arg(filas.size()));
        }
        for (const VentaCache& row : filas) {
            // Checked between sales, so going offline or stopping lets the current sale finish or
            // fail by itself and leaves the rest queued.
            if (!s.online || s.detenido) {
                break;
            }
            try {
                const FinFila fin = replicarVenta(s, row, resultado);
                if (fin == FinFila::sincronizada) {
                    ++resultado.ventasSincronizadas;
                }
                continue;
            } catch (const Espera& espera) {
                log(QString::fromUtf8(espera.what()));
                // The row stays queued and the loop moves on, because a sale waiting for its cut
                // or order says nothing about the next one. This handler and the next must precede
                // the std::exception one, which would catch both types.
                continue;
            } catch (const Apartar& apartada) {
                log(apartada.motivo());
                // Without a store for set-aside records the sale simply stays in the queue and is
                // tried again.
                if (s.c.aparcados) {
                    s.c.aparcados->aparcar(QString::fromLatin1(RegistrosAparcadosLocalDataSource::kVenta), row.idVenta,
                                           row.idNegocio, apartada.motivo());
                    resultado.apartados = true;
                    miga(QStringLiteral("Venta %1 apartada para revisión: %2").arg(row.idVenta, apartada.motivo()));
                }
                continue;
            } catch (const std::exception& error) {
                const QString motivo = texto(error);
                log(QStringLiteral("Error sincronizando venta %1: %2").arg(row.idVenta, motivo));
                miga(QStringLiteral("Error sincronizando venta %1: %2").arg(row.idVenta, motivo));
                // A revoked session or a stop outcome ends the sales loop, as the following sales
                // would be tried in vain. The set-aside outcome parks this sale, and the remaining
                // ones leave it queued while the loop continues.
                const DesenlaceFallo desenlace = clasificarFalloReplay(error);
                if (desenlace == DesenlaceFallo::revocado) {
                    resultado.revocado = true;
                    break;
                }
                if (desenlace == DesenlaceFallo::detener) {
                    break;
                }
                if (desenlace == DesenlaceFallo::apartar && s.c.aparcados) {
                    s.c.aparcados->aparcar(QString::fromLatin1(RegistrosAparcadosLocalDataSource::kVenta), row.idVenta,
                                           row.idNegocio, motivo);
                    resultado.apartados = true;
                    miga(QStringLiteral("Venta %1 apartada para revisión: %2").arg(row.idVenta, motivo));
                }
            }
        }
    }

    try {
        // The result is passed in as well, so the replay can record its own outcomes there. This
        // step runs even when the sales loop ended early.
        resultado.mutacionesReplicadas = sincronizarMutacionesOperativas(s, resultado);
    } catch (const std::exception& error) {
        log(QStringLiteral("Error/timeout sincronizando mutaciones operativas: %1").arg(texto(error)));
    }

    // A second run gives cash records still in the queue another chance now that sales and
    // operational changes have been sent.
    replicarCortes(s, QStringLiteral("Error consolidando cierres de cortes pendientes: %1"));
    return alFinal();
}

} // namespace korvel::data
