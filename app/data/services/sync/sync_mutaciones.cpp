/*
 * Replays the queued operational changes one by one within a shared time budget and reports
 * whether any was marked as replayed. Each row is parsed, dispatched by its `tipo` to the matching
 * remote, and marked once that call returns; a failure is classified to decide whether the row
 * stays, is set aside or dropped, or ends the loop. Activity entries and admin alerts are also
 * grouped by business while the loop runs. After it, one notice goes out per group, and only then
 * are the alerts in it marked.
 */
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/telemetry/app_breadcrumbs_service.h"
#include "app/core/utils/id_derivado.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/local/registros_aparcados_local_data_source.h"
#include "app/data/services/sync/sync_errores.h"
#include "app/data/services/sync/sync_pass.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/network_exception.h"

#include <QDebug>

#include <vector>

namespace korvel::data {

namespace {

using core::json::Json;

void log(const QString& linea) {
    qWarning().noquote() << QStringLiteral("[SyncManager] ") + linea;
}

QString texto(const std::exception& error) {
    if (const auto* korvel = dynamic_cast<const core::KorvelException*>(&error)) {
        return korvel->text();
    }
    return QString::fromUtf8(error.what());
}

// Accepts an id of another JSON type by taking its text form. An absent one gives an empty string,
// which the callers treat as no id.
QString idDe(const Json& payload, const char* clave) {
    const auto* valor = core::json::find(payload, clave);
    return core::json::isAbsent(valor) ? QString() : core::json::textForm(*valor);
}

// One admin alert, kept with the queued change it came from.
struct AlertaEnCola {
    QString idMutacion;
    Json payload;
};

// What one pass gathers for one business: the activity entries already sent, by count and change
// id, and the alerts still waiting for their notice.
struct Aviso {
    QString idNegocio;
    int registros = 0;
    std::vector<QString> idsRegistros;
    std::vector<AlertaEnCola> alertas;
};

// Finds or adds the group of a business. The reference points into the vector, so a later call
// that adds a group may invalidate it; use it before calling again.
Aviso& avisoDe(std::vector<Aviso>& avisos, const QString& idNegocio) {
    for (auto& aviso : avisos) {
        if (aviso.idNegocio == idNegocio) {
            return aviso;
        }
    }
    avisos.push_back(Aviso{idNegocio, 0, {}, {}});
    return avisos.back();
}

// The notice of one business: its one alert as queued, or a digest of the pass.
AlertaAdminSync armarAviso(const Aviso& aviso) {
    // The larger of the two counts, not their sum: three entries and two alerts give 3, and one of
    // each gives 1.
    const int total = std::max<int>(aviso.registros, static_cast<int>(aviso.alertas.size()));
    QStringList partes{QStringLiteral("aviso_admin_sync"), aviso.idNegocio};
    for (const auto& alerta : aviso.alertas) {
        partes << alerta.idMutacion;
    }
    for (const auto& id : aviso.idsRegistros) {
        partes << id;
    }
    AlertaAdminSync alerta;
    // The key is derived from the business and the ids of the grouped changes, alerts before
    // entries, each in queue order. Changing the parts or their order changes the key of the same
    // notice.
    alerta.clave = core::idDerivado(partes);
    // A lone alert goes out with its own content, also when one activity entry accompanies it. Two
    // entries and one alert give a total of 2 and become a digest, as does a single entry without
    // an alert.
    if (total == 1 && aviso.alertas.size() == 1 && aviso.registros <= 1) {
        const Json& p = aviso.alertas.front().payload;
        alerta.cajeroId = core::json::optTextForm(p, "cajeroId").value_or(QString());
        alerta.cajeroNombre = core::json::optText(p, "cajeroNombre").value_or(QStringLiteral("POS"));
        if (const auto* metadata = core::json::optObject(p, "metadata")) {
            alerta.metadata = *metadata;
        }
        alerta.motivo = core::json::optTextForm(p, "motivo");
        alerta.monto = core::json::optNumber(p, "monto").value_or(0.0);
        alerta.tipo = core::json::optText(p, "tipo").value_or(QStringLiteral("alerta_offline"));
        alerta.titulo =
            core::json::optText(p, "titulo").value_or(QStringLiteral("Modificación en Registro de Actividad"));
        alerta.folio = core::json::optTextForm(p, "folio");
        return alerta;
    }
    double monto = 0.0;
    for (const auto& a : aviso.alertas) {
        // The tolerant read counts an unusable amount as 0, so one odd alert does not stop the
        // digest of the others.
        monto += core::json::tolerantNumberOr(a.payload, "monto", 0.0);
    }
    alerta.cajeroNombre = QStringLiteral("Sincronización POS");
    alerta.monto = monto;
    alerta.tipo = QStringLiteral("digest_registro_actividad");
    alerta.titulo = QStringLiteral("Modificaciones en Registro de Actividad (%1)").arg(total);
    alerta.motivo = QStringLiteral("Hay %1 modificaciones sincronizadas en el Registro de Actividad.").arg(total);
    alerta.metadata = Json{{"total_eventos", total},
                           {"registros_actividad", aviso.registros},
                           {"alertas_agrupadas", static_cast<int>(aviso.alertas.size())},
                           {"origen", "sync_offline_digest"}};
    return alerta;
}

// The seam a kind needs is not connected: the change stays queued.
class SinConectar : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Gives the collaborator or throws `SinConectar`, which the replay loop catches apart from real
// failures, so a row is neither classified nor dropped for want of a connection.
template <typename T>
T& requerido(const std::shared_ptr<T>& seam, const QString& tipo) {
    if (!seam) {
        throw SinConectar(tipo.toStdString());
    }
    return *seam;
}

// Stricter than `idDe`: an absent value gives nothing, but a present value that is not text
// throws, and the row then goes through failure handling instead of being sent with a converted
// value.
std::optional<QString> textoOpcional(const Json& payload, const char* clave) {
    const auto* valor = core::json::find(payload, clave);
    if (core::json::isAbsent(valor)) {
        return std::nullopt;
    }
    if (!valor->is_string()) {
        throw core::TypeError(QStringLiteral("\"%1\" debe ser texto").arg(QString::fromLatin1(clave)));
    }
    return QString::fromStdString(valor->get<std::string>());
}

} // namespace

// Returns true when at least one row was marked as replayed. It writes only `revocado` and
// `apartados` into `resultado`, and an early return leaves both untouched.
bool sincronizarMutacionesOperativas(SyncManager::Compartido& s, SyncManager::ResultadoPase& resultado) {
    if (!s.c.mutaciones) {
        return false;
    }
    auto pendientes = s.c.mutaciones->getPendientes();
    if (s.c.aparcados) {
        const auto apartadas = s.c.aparcados->ids(QString::fromLatin1(RegistrosAparcadosLocalDataSource::kMutacion));
        // Setting a change aside does not mark it as synchronised, so it has to be filtered out
        // here until it is sent back to its queue.
        std::erase_if(pendientes, [&](const auto& row) { return apartadas.contains(row.idMutacion); });
    }
    if (pendientes.empty()) {
        return false;
    }
    const auto fin = s.t.reloj() + s.t.mutaciones;
    // Limits a call to what is left of the budget. With 15000 ms in all and 13000 gone, a 3000 ms
    // kitchen call gets 2000. Once the budget is spent the remainder is zero or negative, and the
    // call gets 1 ms.
    auto limite = [&](std::chrono::milliseconds propio) {
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(fin - s.t.reloj());
        return std::max(std::chrono::milliseconds(1), std::min(propio, resta));
    };
    const std::chrono::milliseconds llamada = s.t.mutaciones;
    bool replicado = false;
    std::vector<Aviso> avisos;

    for (const auto& row : pendientes) {
        // Checked between rows only; a call under way runs to its own limit. Rows not reached stay
        // queued in their order.
        if (!s.online || s.detenido || s.t.reloj() >= fin) {
            break;
        }
        try {
            // Text that does not parse throws into the handler below, like any other failure of
            // this row.
            const Json payload = Json::parse(row.payloadJson.toStdString());
            if (!payload.is_object()) {
                throw core::TypeError(QStringLiteral("El cambio en cola no es un objeto"));
            }
            // Stays true unless the row is an alert waiting for its notice. A row that skips its
            // call, such as one with an empty id, is marked as well and leaves the queue.
            bool marcar = true;
            if (row.tipo == u"mesa_estatus") {
                const QString idMesa = idDe(payload, "id_mesa");
                const QString nombre = core::json::optText(payload, "estatus").value_or(QStringLiteral("libre"));
                domain::MesaEstatus estatus = domain::MesaEstatus::libre;
                try {
                    estatus = domain::mesaEstatusFromWire(nombre);
                } catch (const std::exception&) {
                    // An unknown status is sent as `libre`, the same value an absent one gets
                    // above, and does not fail the row.
                    estatus = domain::MesaEstatus::libre;
                }
                if (!idMesa.isEmpty()) {
                    // The time the change was queued goes along with it, since the replay may
                    // happen much later than the change itself.
                    requerido(s.c.mesas, row.tipo).updateEstatus(idMesa, estatus, row.creadoEn, limite(llamada));
                }
            } else if (row.tipo == u"mesa_transferir") {
                const QString idVenta = idDe(payload, "id_venta");
                if (!idVenta.isEmpty()) {
                    requerido(s.c.ventas, row.tipo)
                        .transferirPedidoMesa(idVenta, textoOpcional(payload, "id_mesa_destino").value_or(QString()),
                                              textoOpcional(payload, "id_cliente"),
                                              textoOpcional(payload, "nombre_cliente"),
                                              textoOpcional(payload, "telefono_cliente"), limite(llamada));
                }
            } else if (row.tipo == u"venta_entregado" || row.tipo == u"venta_en_camino") {
                const QString idVenta = idDe(payload, "id_venta");
                QString idNegocio = idDe(payload, "id_negocio");
                // The id in the payload wins here, with the row's as fallback; activity entries
                // below take them in the reverse order.
                if (idNegocio.isEmpty()) {
                    idNegocio = row.idNegocio;
                }
                if (!idVenta.isEmpty()) {
                    auto& ventas = requerido(s.c.ventas, row.tipo);
                    if (row.tipo == u"venta_entregado") {
                        ventas.marcarEntregado(idVenta, textoOpcional(payload, "nombre_repartidor"), limite(llamada));
                    } else {
                        ventas.marcarEnCamino(idVenta, limite(llamada));
                    }
                    if (s.c.kds) {
                        try {
                            s.c.kds->marcarEntregado(idNegocio, idVenta, limite(s.t.entregadoKds));
                        } catch (const std::exception&) {
                            // The kitchen ticket is cleared by its own screen; the order change is what counts.
                        }
                    }
                }
            } else if (row.tipo == u"registro_actividad") {
                auto conId = payload;
                // An entry queued without its key takes the change's id, so a resend meets its first copy.
                if (idDe(conId, "id_registro").isEmpty()) {
                    // Written into a copy; the id of the row is the same on every attempt, which a
                    // freshly made one would not be.
                    conId["id_registro"] = row.idMutacion.toStdString();
                }
                requerido(s.c.actividad, row.tipo).registrarActividad(conId, limite(llamada));
                // Only an entry whose call returned is counted, so the notice does not announce
                // one that failed.
                QString idNegocio = row.idNegocio.isEmpty() ? idDe(payload, "id_negocio") : row.idNegocio;
                if (!idNegocio.isEmpty()) {
                    auto& aviso = avisoDe(avisos, idNegocio);
                    ++aviso.registros;
                    aviso.idsRegistros.push_back(row.idMutacion);
                }
            } else if (row.tipo.startsWith(u"erp_")) {
                // Each booking carries its id: a repeat of one that did land books nothing.
                requerido(s.c.erp, row.tipo).registrarPendiente(row.tipo, payload, limite(llamada));
            } else if (row.tipo == u"alerta_admin") {
                if (!row.idNegocio.isEmpty()) {
                    // Called only for its check: without the kitchen feed this throws, and the
                    // alert stays queued without joining a group no one could send.
                    requerido(s.c.kds, row.tipo);
                    // Marked once its notice went out.
                    avisoDe(avisos, row.idNegocio).alertas.push_back({row.idMutacion, payload});
                    marcar = false;
                }
            }
            if (marcar) {
                // Must follow the remote call: if that throws, this line is not reached and the
                // row remains for the handler to decide.
                s.c.mutaciones->marcarSincronizada(row.idMutacion);
                replicado = true;
            }
        } catch (const SinConectar&) {
            continue;
        } catch (const std::exception& error) {
            const QString motivo = texto(error);
            log(QStringLiteral("Error sincronizando mutación %1 (%2): %3").arg(row.tipo, row.idMutacion, motivo));
            // An outcome of `reintentar` matches none of the branches below: the row stays queued
            // and the loop goes on with the next one.
            const DesenlaceFallo desenlace = clasificarFalloReplay(error);
            if (desenlace == DesenlaceFallo::revocado) {
                resultado.revocado = true;
                // Leaves only the loop. Notices for the rows already replayed are still attempted
                // below.
                break;
            }
            if (desenlace == DesenlaceFallo::detener) {
                break;
            }
            if (desenlace == DesenlaceFallo::apartar) {
                const auto* backend = dynamic_cast<const platform::BackendException*>(&error);
                // For a failure that is not a `BackendException` the cast gives null and this is
                // false.
                const bool permiso =
                    backend != nullptr && (backend->httpStatus() == 403 || backend->code() == u"42501");
                if (permiso && s.c.aparcados) {
                    s.c.aparcados->aparcar(QString::fromLatin1(RegistrosAparcadosLocalDataSource::kMutacion),
                                           row.idMutacion, row.idNegocio, motivo);
                    resultado.apartados = true;
                } else {
                    core::AppBreadcrumbsService::instance().recordSync(
                        QStringLiteral("Mutación %1 (%2) descartada por rechazo terminal: %3")
                            .arg(row.tipo, row.idMutacion, motivo));
                    // Takes the row out of the queue without setting `replicado`, so a pass that
                    // only dropped rows does not report a replay.
                    s.c.mutaciones->marcarSincronizada(row.idMutacion);
                }
            }
        }
    }

    for (const auto& aviso : avisos) {
        const int total = std::max<int>(aviso.registros, static_cast<int>(aviso.alertas.size()));
        if (total == 0 || !s.c.kds) {
            continue;
        }
        try {
            // Send first, mark after: if the notice fails, its alerts stay queued for another
            // pass. The activity entries it counts were marked in the loop and are not sent again.
            s.c.kds->emitirAlertaAdminInformativa(aviso.idNegocio, armarAviso(aviso), limite(llamada));
            for (const auto& alerta : aviso.alertas) {
                s.c.mutaciones->marcarSincronizada(alerta.idMutacion);
                replicado = true;
            }
        } catch (const std::exception& error) {
            log(QStringLiteral("Error enviando notificación digest admin (%1): %2").arg(aviso.idNegocio, texto(error)));
        }
    }

    // The purge is housekeeping: a failure in it must not turn a successful replay into a failed
    // pass.
    if (replicado) {
        try {
            s.c.mutaciones->purgarSincronizadasAntiguas();
        } catch (const std::exception&) {
            // Old rows wait for the next purge.
        }
    }
    return replicado;
}

} // namespace korvel::data
