#include "app/data/datasources/remote/pagos_habituales_remote_data_source.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/id_derivado.h"
#include "app/core/utils/montos.h"
#include "app/data/datasources/remote/erp_lecturas.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/datasources/remote/errores_remotos.h"
#include "app/data/models/erp/erp_transaccion_model.h"
#include "app/platform/backend/backend_client.h"

#include <QCryptographicHash>
#include <QDebug>

namespace korvel::data {

namespace json = core::json;
using domain::PagoHabitual;
using domain::pagos_habituales::kVencimientoYaAsentado;
using domain::pagos_habituales::SolicitudAsiento;
using json::Json;

namespace {

constexpr const char* kTabla = "erp_pagos_habituales";
constexpr const char* kConNombres =
    "*, erp_categorias(nombre, icono, color), grupos_negocio(nombre), proveedores(nombre)";

std::string s(const QString& text) {
    return text.toStdString();
}

std::string fechaTexto(const QDateTime& fecha) {
    return s(json::dateOnly(fecha.date()));
}

// The booking's instant with microseconds drawn from its entry's id: the mark by which a retry tells its own
// advance from another terminal's, on a backend that has no column for the entry's id.
std::string instanteMarcado(const QDateTime& fecha, const QString& idTransaccion) {
    const QByteArray huella = QCryptographicHash::hash(idTransaccion.toUtf8(), QCryptographicHash::Sha256);
    const int micro = ((static_cast<uchar>(huella[0]) << 8) | static_cast<uchar>(huella[1])) % 1000;
    return s(fecha.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
             QStringLiteral("%1Z").arg(micro, 3, 10, QLatin1Char('0')));
}

// Logs the failure of `operacion` and passes it on.
template <typename Paso>
auto conAviso(const char* operacion, Paso paso) {
    try {
        return paso();
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("[PagosHabitualesRemoteDataSource] Error en %1: %2")
                                    .arg(QLatin1String(operacion), textoError(error));
        throw;
    }
}

// The procedure's refusal of a due date already booked, as our own error; anything else as it came.
[[noreturn]] void relanzar(const std::exception& error) {
    const auto* backend = dynamic_cast<const platform::BackendException*>(&error);
    if (backend != nullptr && backend->code() == u"P0001" && backend->message() == kVencimientoYaAsentado) {
        throw core::InvalidStateError(kVencimientoYaAsentado);
    }
    throw;
}

} // namespace

PagosHabitualesRemoteDataSource::PagosHabitualesRemoteDataSource(std::shared_ptr<platform::BackendClient> backend,
                                                                 std::shared_ptr<ErpRemoteDataSource> erp)
    : _backend(std::move(backend)), _erp(std::move(erp)) {}

std::vector<PagoHabitualModel> PagosHabitualesRemoteDataSource::getPagosHabituales(const QString& idNegocio) const {
    return conAviso("getPagosHabituales", [&] {
        std::vector<PagoHabitualModel> pagos;
        leerPorPaginas(
            [&] {
                return _backend->from(kTabla)
                    .select(kConNombres)
                    .eq("id_negocio", idNegocio)
                    .order("proxima_fecha")
                    .order("id_pago_habitual");
            },
            [&](const Json& fila) { pagos.push_back(PagoHabitualModel::fromMap(fila)); });
        return pagos;
    });
}

PagoHabitualModel
PagosHabitualesRemoteDataSource::guardarPagoHabitual(const PagoHabitual& pago,
                                                     const std::optional<QDate>& vencimientoCargado) const {
    return conAviso("guardarPagoHabitual", [&] {
        Json fila = PagoHabitualModel::fromEntity(pago).toMap();
        // A new one (never read back, so no creation time) may come named by its form.
        const bool delDispositivo = pago.idPagoHabitual.isEmpty();
        const QString id = delDispositivo ? core::nuevoId() : pago.idPagoHabitual;
        if (delDispositivo || !pago.creadoEn) {
            fila["id_pago_habitual"] = s(id);
            // Keyed here, so a resent insert finds its row and leaves it as it is.
            (void)_backend->from(kTabla).upsert(fila, "id_pago_habitual", true).execute();
            if (delDispositivo) {
                return PagoHabitualModel::fromMap(
                    _backend->from(kTabla).select(kConNombres).eq("id_pago_habitual", id).single());
            }
            // The form's id: a save pressed again finds the row an earlier press wrote and gives it these values.
        }
        if (vencimientoCargado && *vencimientoCargado == pago.proximaFecha.date()) {
            fila.erase("proxima_fecha");
        }
        return PagoHabitualModel::fromMap(
            _backend->from(kTabla).update(fila).eq("id_pago_habitual", id).select(kConNombres).single());
    });
}

void PagosHabitualesRemoteDataSource::cambiarEstadoActivo(const QString& idPagoHabitual, bool activo,
                                                          const QString& idNegocio) const {
    conAviso("cambiarEstadoActivo", [&] {
        _backend->from(kTabla)
            .update({{"activo", activo}, {"actualizado_en", s(json::utcIso(core::Clock::nowUtc()))}})
            .eq("id_pago_habitual", idPagoHabitual)
            .eq("id_negocio", idNegocio)
            .execute();
    });
}

void PagosHabitualesRemoteDataSource::eliminarPagoHabitual(const QString& idPagoHabitual,
                                                           const QString& idNegocio) const {
    conAviso("eliminarPagoHabitual", [&] {
        _backend->from(kTabla).remove().eq("id_pago_habitual", idPagoHabitual).eq("id_negocio", idNegocio).execute();
    });
}

void PagosHabitualesRemoteDataSource::registrarPagoRealizado(const PagoHabitual& pago,
                                                             const SolicitudAsiento& solicitud) const {
    conAviso("registrarPagoRealizado", [&] {
        if (solicitud.monto < 0) {
            throw core::InvalidArgumentError(QStringLiteral("El monto no puede ser negativo."));
        }
        SolicitudAsiento conId = solicitud;
        if (conId.idTransaccion.isEmpty()) {
            conId.idTransaccion = core::nuevoId();
        }
        const domain::ErpTransaccion t = domain::pagos_habituales::transaccionDeAsiento(pago, conId);
        // Counted from the due date on record, one cycle per booking.
        const QDateTime siguiente =
            domain::pagos_habituales::siguienteFecha(pago.proximaFecha, pago.frecuencia, pago.diaPago);
        Json args = Json::object();
        args["p_id_pago_habitual"] = s(pago.idPagoHabitual);
        args["p_vencimiento"] = fechaTexto(pago.proximaFecha);
        args["p_proxima_fecha"] = fechaTexto(siguiente);
        args["p_fecha_pago"] = s(json::utcIso(conId.fecha));
        args["p_transaccion"] = ErpTransaccionModel::fromEntity(t).toMap();
        try {
            (void)_backend->rpc("fn_erp_registrar_pago_habitual", args);
        } catch (const std::exception& error) {
            if (!conCodigo(error, "PGRST202")) {
                relanzar(error);
            }
            registrarSinProcedimiento(pago, conId, t, siguiente);
        }
    });
}

// The due date is claimed first, by an update that needs the template still due on it: of two terminals only
// one gets it, and the other writes nothing. Then the entry under its id with its balance steps.
void PagosHabitualesRemoteDataSource::registrarSinProcedimiento(const PagoHabitual& pago,
                                                                const SolicitudAsiento& solicitud,
                                                                const domain::ErpTransaccion& t,
                                                                const QDateTime& siguiente) const {
    const auto entradaGuardada = [&] {
        return _backend->from("erp_transacciones")
            .select("id_transaccion")
            .eq("id_transaccion", t.idTransaccion)
            .maybeSingle()
            .has_value();
    };
    if (entradaGuardada()) {
        // A repeat: the advance came before the entry; only balance steps that never landed are left.
        (void)_erp->registrarTransaccion(t);
        return;
    }
    const std::string marca = instanteMarcado(solicitud.fecha, t.idTransaccion);
    const auto plantilla = [&] {
        auto consulta = _backend->from(kTabla);
        consulta.eq("id_pago_habitual", pago.idPagoHabitual).eq("id_negocio", pago.idNegocio);
        return consulta;
    };
    const Json reclamadas = plantilla()
                                .update({{"proxima_fecha", fechaTexto(siguiente)},
                                         {"ultima_fecha_pago", marca},
                                         {"ultimo_monto_pagado", t.monto},
                                         {"actualizado_en", s(json::utcIso(core::Clock::nowUtc()))}})
                                .eq("proxima_fecha", fechaTexto(pago.proximaFecha))
                                .select("id_pago_habitual")
                                .execute();
    if (!reclamadas.is_array() || reclamadas.empty()) {
        // Either an earlier try of this booking advanced it (and its answer was lost), or another terminal did.
        const Json propia = plantilla()
                                .select("id_pago_habitual")
                                .eq("proxima_fecha", fechaTexto(siguiente))
                                .eq("ultima_fecha_pago", marca)
                                .execute();
        if (!propia.is_array() || propia.empty()) {
            throw core::InvalidStateError(kVencimientoYaAsentado);
        }
    }
    try {
        (void)_erp->registrarTransaccion(t);
    } catch (const std::exception& error) {
        if (resultadoIncierto(error)) {
            throw; // the entry may be stored: the retry with the same id completes the booking
        }
        // Refused: the due date goes back, so nothing stays booked.
        try {
            _backend->from(kTabla)
                .update({{"proxima_fecha", fechaTexto(pago.proximaFecha)},
                         {"ultima_fecha_pago", json::utcOrNull(pago.ultimaFechaPago)},
                         {"ultimo_monto_pagado", pago.ultimoMontoPagado ? Json(*pago.ultimoMontoPagado) : Json()}})
                .eq("id_pago_habitual", pago.idPagoHabitual)
                .eq("proxima_fecha", fechaTexto(siguiente))
                .eq("ultima_fecha_pago", marca)
                .execute();
        } catch (const std::exception& deshacer) {
            qWarning().noquote() << "[PagosHabitualesRemoteDataSource] Vencimiento no devuelto:"
                                 << textoError(deshacer);
        }
        throw;
    }
}

} // namespace korvel::data
