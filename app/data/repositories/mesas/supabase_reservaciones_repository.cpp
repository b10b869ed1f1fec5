/*
 * Reads and changes rows of `reservaciones`, converting them through ReservacionModel. No rows are
 * kept between calls, so a caller must read again to see what an update did. A "b2c" reservation
 * shows in the incoming list while it is "pendiente" and leaves it when accepted ("confirmada") or
 * rejected ("cancelada"). Updates stamp `updated_at` themselves and send just the columns they
 * mean to change, except editarReservacion, which sends the whole model.
 */
#include "app/data/repositories/mesas/supabase_reservaciones_repository.h"

#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"
#include "app/data/models/mesas/reservacion_model.h"
#include "app/platform/backend/backend_client.h"

namespace korvel::data {

namespace json = core::json;
using domain::EstatusReservacion;
using domain::Reservacion;

namespace {

// The stamp is this device's clock in UTC, not the backend's time.
json::Json ahoraUtc() {
    return json::text(json::utcIso(core::Clock::now()));
}

// All or nothing: a row that fails to convert throws, and the rows already read are lost with it.
std::vector<Reservacion> leer(const json::Json& filas) {
    std::vector<Reservacion> lista;
    for (const auto& fila : filas) {
        lista.push_back(ReservacionModel::fromJson(fila));
    }
    return lista;
}

} // namespace

SupabaseReservacionesRepository::SupabaseReservacionesRepository(std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

std::vector<Reservacion> SupabaseReservacionesRepository::getReservaciones(const QString& idNegocio) {
    return leer(_backend->from("reservaciones").select("*").eq("id_negocio", idNegocio).order("fecha_hora").execute());
}

// Returns the row as stored, not the argument, so values filled in by the backend reach the
// caller.
Reservacion SupabaseReservacionesRepository::crearReservacion(const Reservacion& reservacion) {
    return ReservacionModel::fromJson(_backend->from("reservaciones")
                                          .insert(ReservacionModel::fromEntity(reservacion).toJson())
                                          .select("*")
                                          .single());
}

// Every column the model writes is overwritten, so start from a reservation that was read in full;
// a field left at its default would replace the stored value.
void SupabaseReservacionesRepository::editarReservacion(const Reservacion& reservacion) {
    json::Json fila = ReservacionModel::fromEntity(reservacion).toJson();
    // Set after toJson, so it replaces any `updated_at` the model may carry.
    fila["updated_at"] = ahoraUtc();
    _backend->from("reservaciones").update(fila).eq("id", reservacion.id).execute();
}

void SupabaseReservacionesRepository::actualizarEstatus(EstatusReservacion estatus,
                                                        const std::optional<QString>& idMesa,
                                                        const QString& idReservacion) {
    json::Json cambios{{"estatus", json::text(domain::toWire(estatus))}, {"updated_at", ahoraUtc()}};
    // Without a table the column is left out of the update, which keeps the stored assignment
    // instead of clearing it.
    if (idMesa) {
        cambios["id_mesa"] = json::text(*idMesa);
    }
    _backend->from("reservaciones").update(cambios).eq("id", idReservacion).execute();
}

std::vector<Reservacion> SupabaseReservacionesRepository::getReservacionesEntrantesB2C(const QString& idNegocio) {
    return leer(_backend->from("reservaciones")
                    .select("*")
                    .eq("id_negocio", idNegocio)
                    .eq("origen", "b2c")
                    .eq("estatus", "pendiente")
                    .order("created_at", false)
                    .execute());
}

void SupabaseReservacionesRepository::aceptarReservacionB2C(const QString& idReservacion, bool anticipoVerificado) {
    json::Json cambios{{"estatus", "confirmada"}, {"updated_at", ahoraUtc()}};
    // A false argument is not written, so a verification recorded earlier stays.
    // marcarAnticipoVerificado is the call that writes false.
    if (anticipoVerificado) {
        cambios["anticipo_verificado"] = true;
    }
    _backend->from("reservaciones").update(cambios).eq("id", idReservacion).execute();
}

// Both texts are trimmed before joining: the motive " sin cupo " with the notes "Ventana" gives
// "Ventana | Rechazada en POS: sin cupo", and without notes the part before "Rechazada" falls
// away.
std::optional<QString> SupabaseReservacionesRepository::notasDeRechazo(const std::optional<QString>& motivo,
                                                                       const std::optional<QString>& notasActuales) {
    const QString razon = motivo.value_or(QString()).trimmed();
    if (razon.isEmpty()) {
        return std::nullopt;
    }
    const QString notas = notasActuales.value_or(QString()).trimmed();
    return notas.isEmpty() ? QStringLiteral("Rechazada en POS: ") + razon
                           : notas + QStringLiteral(" | Rechazada en POS: ") + razon;
}

void SupabaseReservacionesRepository::rechazarReservacionB2C(const QString& idReservacion,
                                                             const std::optional<QString>& motivo,
                                                             const std::optional<QString>& notasActuales) {
    json::Json cambios{{"estatus", "cancelada"}, {"updated_at", ahoraUtc()}};
    // The column is replaced, not extended, so `notasActuales` must hold the stored notes; if it
    // is empty, the motive alone remains.
    if (const auto notas = notasDeRechazo(motivo, notasActuales)) {
        cambios["notas"] = json::text(*notas);
    }
    _backend->from("reservaciones").update(cambios).eq("id", idReservacion).execute();
}

// Verifying the deposit also confirms the reservation. Taking the verification back leaves the
// status alone, so a confirmed reservation stays confirmed.
void SupabaseReservacionesRepository::marcarAnticipoVerificado(const QString& idReservacion, bool verificado) {
    json::Json cambios{{"anticipo_verificado", verificado}, {"updated_at", ahoraUtc()}};
    if (verificado) {
        cambios["estatus"] = "confirmada";
    }
    _backend->from("reservaciones").update(cambios).eq("id", idReservacion).execute();
}

} // namespace korvel::data
