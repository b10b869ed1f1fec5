// The replay of the offline cash queues: cuts first (so movements and sales find their cut), then movements.

#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/models/cortes_caja/movimiento_caja_model.h"
#include "app/data/repositories/cortes_caja/cortes_caja_interno.h"
#include "app/data/repositories/cortes_caja/cortes_caja_repository_impl.h"
#include "app/domain/services/cortes_caja/totales_corte.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"

#include <QDebug>

#include <algorithm>

namespace korvel::data {

using namespace cortes_caja;
namespace json = core::json;

namespace {

// The keys a close sets; the rest of a queued entry is the opening.
const std::vector<std::string> kClavesCierre{
    "fecha_cierre",     "total_efectivo", "total_tarjeta", "total_transferencia",
    "efectivo_contado", "diferencia",     "estado"};

// The action key belongs to the queue, so it is taken off before a cut is sent or a refused entry
// is stored. A cut that later goes back to the queue gets the key again in quitarRechazado.
Json sinAccion(const Json& entrada) {
    Json copia = entrada;
    copia.erase("_sync_action");
    return copia;
}

// Builds one row of the refused list. The keys must match the ones getRegistrosRechazados and
// idRechazado read back, and "registro" holds the whole entry because quitarRechazado can put it
// back in a queue from there.
Json registroRechazado(const QString& tipo, const Json& registro, const QString& codigo, const QString& motivo) {
    return Json{{"tipo", json::toStd(tipo)},
                {"registro", registro},
                {"codigo", json::toStd(codigo)},
                {"motivo", json::toStd(motivo)},
                {"rechazado_en", json::toStd(ahoraUtc())}};
}

// Keeps the entry exactly as it was read from the queue, action key included: cerrarPasada finds
// it again by comparing whole entries, so stripping it here would leave the refused entry in the
// queue as well.
domain::RegistroCajaRechazado rechazo(const char* tipo, const Json& entrada, const QString& codigo,
                                      const QString& motivo) {
    domain::RegistroCajaRechazado registro;
    registro.tipo = QString::fromUtf8(tipo);
    registro.registro = entrada;
    registro.codigo = codigo;
    registro.motivo = motivo;
    return registro;
}

} // namespace

void CortesCajaRepositoryImpl::sincronizarCortesPendientes() {
    std::unique_lock replay(_candadoReplay, std::try_to_lock);
    if (!replay.owns_lock()) {
        // One replay at a time; the running one will see what this call would have sent.
        return;
    }
    sincronizarCortes();
    // Runs after the cut pass has written its queue back, so the movement pass sees which cuts are
    // still waiting.
    sincronizarMovimientos();
}

// Replaces the totals the device wrote at closing with those of the sales on the backend, and
// works out the cash difference again when it can. A failed read is logged and leaves the payload
// as queued, because the reads come before the first assignment; the close is then sent with the
// device's own figures.
void CortesCajaRepositoryImpl::recalcularCierre(Json& payload, const QString& idCorte) {
    try {
        const domain::TotalesVentasCorte ventas = totalesVentasRemotos(idCorte);
        std::vector<domain::MovimientoCaja> movimientos = movimientosRemotos(idCorte, nullptr);
        QSet<QString> conocidos;
        for (const auto& movimiento : movimientos) {
            conocidos.insert(movimiento.idMovimiento);
        }
        // Movements still in the queue count too, since cuts are replayed before movements. One
        // whose answer was lost is both on the backend and in the queue: with M1 stored and M1, M2
        // queued, conocidos holds M1, so just M2 is added and no amount counts twice.
        for (const Json& entrada : colaMovimientos()) {
            if (textoDe(entrada, "id_corte") != idCorte || conocidos.contains(textoDe(entrada, "id_movimiento"))) {
                continue;
            }
            try {
                movimientos.push_back(MovimientoCajaModel::fromJson(entrada));
            } catch (const std::exception& error) {
                // An entry that cannot be read is left out of the sum, and the rest of the queue
                // still counts.
                qWarning().noquote() << "[CortesCajaRepositoryImpl] Movimiento en cola ilegible:" << textoError(error);
            }
        }
        // Stored: what the sales took by method; manual entries and exits only move the cash expected.
        payload["total_efectivo"] = domain::redondearCentavos(ventas.efectivo);
        payload["total_tarjeta"] = domain::redondearCentavos(ventas.tarjeta);
        payload["total_transferencia"] = domain::redondearCentavos(ventas.transferencia);
        const auto contado = json::optTolerantNumber(payload, "efectivo_contado");
        const auto fondo = json::optTolerantNumber(payload, "fondo_inicial");
        // Both the counted cash and the opening float are needed. An entry that only closes a cut
        // opened on the backend carries no fondo_inicial, so its queued "diferencia", if it has
        // one, goes out unchanged.
        if (contado && fondo) {
            const domain::ResumenMovimientosCorte resumen =
                domain::ResumenMovimientosCorte::fromMovimientos(movimientos, ventas.pagosDeVentas);
            payload["diferencia"] =
                domain::diferenciaCorte(*contado, domain::efectivoEsperadoCorte(*fondo, ventas, resumen));
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Aviso recalculando totales consolidados para cierre"
                             << idCorte << ":" << textoError(error);
    }
}

// Sends one queued cut and says what becomes of its entry: sincronizado and rechazado take it out
// of the queue, pendiente leaves it there and lets the pass go on, detener leaves it there and
// ends the pass. motivo and codigo are filled for a refusal; codigo stays empty when the refusal
// is a missing cut rather than a backend error.
CortesCajaRepositoryImpl::Resultado CortesCajaRepositoryImpl::replayCorte(const Json& entrada, QString& motivo,
                                                                          QString& codigo) {
    const QString idCorte = textoDe(entrada, "id_corte");
    // Both can hold at once: closing a cut that is still queued merges the close into its opening
    // entry, and that entry keeps the action "crear".
    const bool apertura = esApertura(entrada);
    const bool cierre = esCierre(entrada);
    Json payload = sinAccion(entrada);

    try {
        bool ventasPendientes = false;
        if (cierre) {
            try {
                // A set-aside sale waits for an administrator, not for the replay: it keeps no close waiting.
                const QSet<QString> apartadas = ventasApartadas();
                for (const Json& fila : _ventasLocal->getVentasRowsPorCorte(idCorte, true)) {
                    // One sale that is waiting and not set aside is enough to hold the close back.
                    ventasPendientes = ventasPendientes || !apartadas.contains(textoDe(fila, "id_venta"));
                }
            } catch (const std::exception&) {
                // The loop may already have found a waiting sale before it threw; the reset makes
                // a failed local read count as none waiting, so it does not hold the close.
                ventasPendientes = false;
            }
        }
        if (cierre && ventasPendientes) {
            if (apertura) {
                // The cut's queued sales need their cut on the backend: upload it open, no totals yet.
                Json preliminar = payload;
                for (const std::string& clave : kClavesCierre) {
                    preliminar.erase(clave);
                }
                preliminar["estado"] = "abierta";
                _backend->from("cortes_caja").upsert(preliminar, "id_corte", true).execute();
                qInfo().noquote() << "[CortesCajaRepositoryImpl] Apertura preliminar subida para corte" << idCorte
                                  << "; cierre diferido hasta sincronizar ventas.";
            }
            // The entry stays queued with its close, and a later replay tries again. A close
            // without an opening uploads nothing here, since its cut was not opened in this queue.
            return Resultado::pendiente;
        }
        if (cierre) {
            recalcularCierre(payload, idCorte);
        }
        // An entry with both parts goes through the upsert and the update. If a preliminary
        // opening was uploaded earlier, the upsert leaves that open row alone and the update below
        // closes it. If the row was missing, the upsert stores it already closed, the update
        // matches nothing, and the lookup after it finds the cut present.
        if (apertura) {
            // Inserted only when missing: a row a lost answer already stored is never rewritten.
            _backend->from("cortes_caja").upsert(payload, "id_corte", true).execute();
            if (!cierre) {
                qInfo().noquote() << "[CortesCajaRepositoryImpl] Corte creado/sincronizado en Supabase:" << idCorte;
                return Resultado::sincronizado;
            }
        }
        // Copies just the keys the entry has: a close made without counted cash must not send
        // efectivo_contado or diferencia as null over what the row holds.
        Json valoresCierre = Json::object();
        for (const std::string& clave : kClavesCierre) {
            if (const Json* valor = json::find(payload, clave); valor != nullptr) {
                valoresCierre[clave] = *valor;
            }
        }
        // Only a cut still open changes; a close that lost its answer, or a close from another terminal, stays.
        const Json filas = _backend->from("cortes_caja")
                               .update(valoresCierre)
                               .eq("id_corte", idCorte)
                               .eq("estado", "abierta")
                               .select("id_corte")
                               .execute();
        if (!filas.is_array() || filas.empty()) {
            const auto actual =
                _backend->from("cortes_caja").select("id_corte, estado").eq("id_corte", idCorte).maybeSingle();
            // An update that changed nothing has two readings, and this lookup tells them apart: a
            // cut that exists is done and leaves the queue, a cut that is missing can never take
            // this close and is refused.
            if (!actual) {
                motivo = QStringLiteral("El corte no existe en el servidor.");
                return Resultado::rechazado;
            }
            qInfo().noquote() << "[CortesCajaRepositoryImpl] Corte" << idCorte
                              << "ya estaba cerrado en el servidor; no se sobrescribe.";
        }
        qInfo().noquote() << "[CortesCajaRepositoryImpl] Corte cerrado/consolidado en Supabase:" << idCorte;
        return Resultado::sincronizado;
    } catch (const platform::BackendException& error) {
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Error sincronizando corte" << idCorte << ":"
                             << error.text();
        // The flag is false because a cut has no queued record it waits for, so a foreign key
        // error (23503) is final here.
        if (esRechazoDefinitivo(error, false)) {
            motivo = error.message();
            codigo = error.code();
            return Resultado::rechazado;
        }
        // Everything else may pass with time, such as a lost connection or a server failure, so
        // the cuts after this one are not tried in this pass.
        return Resultado::detener;
    } catch (const std::exception& error) {
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Error sincronizando corte" << idCorte << ":"
                             << textoError(error);
        return Resultado::detener;
    }
}

void CortesCajaRepositoryImpl::sincronizarCortes() {
    // The lock covers the copy alone. Holding it during the requests would block abrirCaja and
    // cerrarCaja for as long as the network takes; cerrarPasada copes with what they change
    // meanwhile.
    const Lista cola = [this] {
        std::lock_guard candado(_candadoCortes);
        return colaCortes();
    }();
    if (cola.empty()) {
        return;
    }
    qInfo().noquote() << "[CortesCajaRepositoryImpl] Iniciando sincronización de" << cola.size()
                      << "cortes pendientes...";
    Lista sincronizadas;
    std::vector<domain::RegistroCajaRechazado> rechazadas;
    for (const Json& entrada : cola) {
        // Without an id there is no row to address, so the entry is neither sent nor refused and
        // stays in the queue.
        if (textoDe(entrada, "id_corte").isEmpty()) {
            continue;
        }
        QString motivo;
        QString codigo;
        const Resultado resultado = replayCorte(entrada, motivo, codigo);
        // A pendiente result matches no branch on purpose and moves on to the next cut. With A
        // sent, B waiting for its sales and C stopping the pass, the loop ends with A in
        // sincronizadas, while B and C remain queued.
        if (resultado == Resultado::sincronizado) {
            sincronizadas.push_back(entrada);
        } else if (resultado == Resultado::rechazado) {
            rechazadas.push_back(rechazo("corte", entrada, codigo, motivo));
        } else if (resultado == Resultado::detener) {
            break;
        }
    }
    // Also reached after a stop, so what was sent or refused before it is still recorded.
    cerrarPasada(kColaCortes, sincronizadas, rechazadas);
}

// Sends one queued movement. cortesEnCola settles how a foreign key error is read: with the cut
// still queued the movement waits for it, otherwise the cut will not arrive from here and the
// refusal is final.
CortesCajaRepositoryImpl::Resultado CortesCajaRepositoryImpl::replayMovimiento(const Json& entrada,
                                                                               const QSet<QString>& cortesEnCola,
                                                                               QString& motivo, QString& codigo) {
    const QString idMovimiento = textoDe(entrada, "id_movimiento");
    const QString idCorte = textoDe(entrada, "id_corte");
    auto subir = [this](const Json& fila) {
        // Inserted only when missing: the id is the key, a stored row is never rewritten.
        _backend->from("movimientos_caja").upsert(fila, "id_movimiento", true).execute();
    };
    try {
        try {
            subir(entrada);
        } catch (const platform::BackendException& error) {
            const QString texto = error.text();
            // PGRST204 means the backend does not know a column that was sent. When the text names
            // one of these three, the movement is sent again without them, so a backend whose
            // table lacks them still stores the amount. An error from the second attempt, like the
            // rethrown one, reaches the outer handlers.
            const bool columnaNueva =
                texto.contains(u"id_cajita_propina") || texto.contains(u"id_venta") || texto.contains(u"tickets_json");
            if (error.code() != u"PGRST204" || !columnaNueva) {
                throw;
            }
            Json base = entrada;
            base.erase("id_cajita_propina");
            base.erase("id_venta");
            base.erase("tickets_json");
            subir(base);
        }
        return Resultado::sincronizado;
    } catch (const platform::BackendException& error) {
        const bool corteEnCola = cortesEnCola.contains(idCorte);
        if (error.code() == u"23503" && corteEnCola) {
            // Its cut has not reached the backend yet: it waits with its cut.
            return Resultado::pendiente;
        }
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Error sincronizando movimiento" << idMovimiento << ":"
                             << error.text();
        // A 23503 that gets this far has no queued cut, so it counts as final.
        if (esRechazoDefinitivo(error, corteEnCola)) {
            motivo = error.message();
            codigo = error.code();
            return Resultado::rechazado;
        }
        return Resultado::detener;
    } catch (const std::exception& error) {
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Error de red sincronizando movimiento" << idMovimiento
                             << ":" << textoError(error);
        return Resultado::detener;
    }
}

void CortesCajaRepositoryImpl::sincronizarMovimientos() {
    const Lista cola = [this] {
        std::lock_guard candado(_candadoMovimientos);
        return colaMovimientos();
    }();
    if (cola.empty()) {
        return;
    }
    // Names the cuts the cut pass left behind, whether held back, stopped or changed meanwhile.
    QSet<QString> cortesEnCola;
    for (const Json& entrada : colaCortes()) {
        cortesEnCola.insert(textoDe(entrada, "id_corte"));
    }
    Lista sincronizadas;
    std::vector<domain::RegistroCajaRechazado> rechazadas;
    QSet<QString> cortesEnEspera;
    for (const Json& entrada : cola) {
        const QString idCorte = textoDe(entrada, "id_corte");
        // With m1 of cut A, m2 of cut B and m3 of cut A queued, a waiting m1 puts A in
        // cortesEnEspera: m2 is still sent, m3 is skipped without a request.
        if (textoDe(entrada, "id_movimiento").isEmpty() || cortesEnEspera.contains(idCorte)) {
            continue;
        }
        QString motivo;
        QString codigo;
        const Resultado resultado = replayMovimiento(entrada, cortesEnCola, motivo, codigo);
        if (resultado == Resultado::sincronizado) {
            sincronizadas.push_back(entrada);
        } else if (resultado == Resultado::pendiente) {
            // The cut's later movements keep their order behind this one.
            cortesEnEspera.insert(idCorte);
        } else if (resultado == Resultado::rechazado) {
            rechazadas.push_back(rechazo("movimiento", entrada, codigo, motivo));
        } else {
            break;
        }
    }
    cerrarPasada(kColaMovimientos, sincronizadas, rechazadas);
    if (!sincronizadas.empty()) {
        qInfo().noquote() << "[CortesCajaRepositoryImpl]" << sincronizadas.size()
                          << "movimientos sincronizados. Restantes:" << colaMovimientos().size();
    }
}

// Writes the outcome of a pass back: sent and refused entries leave their queue, and refused ones
// join the refused list. The new lists are worked out under the locks from a fresh read, then
// stored together. A pass that settled nothing takes no lock and writes nothing.
void CortesCajaRepositoryImpl::cerrarPasada(const QString& clave, const Lista& sincronizadas,
                                            const std::vector<domain::RegistroCajaRechazado>& rechazadas) {
    if (sincronizadas.empty() && rechazadas.empty()) {
        return;
    }
    const bool sonCortes = clave == kColaCortes;
    // Lock order everywhere: cuts, movements, refused.
    std::unique_lock candadoCortes(_candadoCortes, std::defer_lock);
    std::unique_lock candadoMovimientos(_candadoMovimientos, std::defer_lock);
    // A movement pass never rewrites the cut queue and skips its lock. A cut pass needs the
    // movement lock as well, because a refused cut also changes the movement queue.
    if (sonCortes) {
        candadoCortes.lock();
    }
    candadoMovimientos.lock();
    std::lock_guard candadoRechazados(_candadoRechazados);

    // Re-read: entries added or changed during the replay (a close made meanwhile) stay.
    auto quedaIgual = [](const Lista& enviadas, const Json& entrada) {
        return std::find(enviadas.begin(), enviadas.end(), entrada) != enviadas.end();
    };
    Lista rechazadasJson;
    Lista enviadasRechazadas;
    QSet<QString> cortesRechazados;
    for (const auto& registro : rechazadas) {
        enviadasRechazadas.push_back(registro.registro);
        rechazadasJson.push_back(
            registroRechazado(registro.tipo, sinAccion(registro.registro), registro.codigo, registro.motivo));
        if (sonCortes) {
            cortesRechazados.insert(textoDe(registro.registro, "id_corte"));
        }
    }

    Lista restantes;
    const Lista actual = sonCortes ? colaCortes() : colaMovimientos();
    for (const Json& entrada : actual) {
        // The comparison takes in the whole entry, not the id. A cut sent as open and closed here
        // during the request no longer equals the copy that was sent, so it stays; on the next
        // replay the upsert meets the stored row and the update closes it.
        if (quedaIgual(sincronizadas, entrada) || quedaIgual(enviadasRechazadas, entrada)) {
            continue;
        }
        restantes.push_back(entrada);
    }
    std::vector<std::pair<QString, QString>> valores{{clave, textoLista(restantes)}};

    // Filled in a cut pass alone, so the movement queue is never put into valores twice.
    if (!cortesRechazados.isEmpty()) {
        // A refused cut takes its queued movements with it: they can never be stored without it.
        Lista movimientosRestantes;
        for (const Json& movimiento : colaMovimientos()) {
            if (cortesRechazados.contains(textoDe(movimiento, "id_corte"))) {
                rechazadasJson.push_back(registroRechazado(QStringLiteral("movimiento"), movimiento, QString(),
                                                           QStringLiteral("Su corte fue rechazado por el servidor.")));
            } else {
                movimientosRestantes.push_back(movimiento);
            }
        }
        valores.emplace_back(kColaMovimientos, textoLista(movimientosRestantes));
    }
    if (!rechazadasJson.empty()) {
        // New refusals go behind the older ones, which stay until someone returns or discards
        // them.
        Lista todas = leerLista(kRechazados, "registros rechazados");
        for (const Json& fila : rechazadasJson) {
            qWarning().noquote() << "[CortesCajaRepositoryImpl] Registro de caja rechazado:" << textoDe(fila, "tipo")
                                 << textoDe(fila, "motivo");
            todas.push_back(fila);
        }
        valores.emplace_back(kRechazados, textoLista(todas));
    }
    // The queues and the refused list go in one write, so an entry does not leave its queue in one
    // step and reach the refused list in another.
    _store.write([&] { guardarValores(valores); });
    if (sonCortes) {
        qInfo().noquote() << "[CortesCajaRepositoryImpl]" << sincronizadas.size()
                          << "cortes sincronizados exitosamente. Restantes:" << restantes.size();
    }
}

} // namespace korvel::data
