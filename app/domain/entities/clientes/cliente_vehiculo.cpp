/*
 * Resolves a customer vehicle's size class for a given business, builds its display name and
 * converts it to and from a JSON snapshot. A class recorded for the business goes before the
 * vehicle's general size. Reclassifying returns a changed copy and leaves the object as it was.
 * `toSnapshot` writes the general size only, while `fromSnapshot` also accepts a map of classes by
 * business.
 */
#include "app/domain/entities/clientes/cliente_vehiculo.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"
#include "app/domain/services/autolavado_clasificaciones_helper.h"

namespace korvel::domain {

namespace json = core::json;

QString ClienteVehiculo::formatearTipo(const QString& codigo) {
    return domain::AutolavadoClasificacionesHelper::etiquetaClase(codigo);
}

std::optional<QString> ClienteVehiculo::clasificacionParaNegocio(const QString& idNegocio) const {
    // An empty id gives no class even if the map holds an entry under the empty key.
    if (idNegocio.isEmpty()) {
        return std::nullopt;
    }
    const auto it = clasificacionesPorNegocio.constFind(idNegocio);
    if (it == clasificacionesPorNegocio.constEnd()) {
        return std::nullopt;
    }
    return it.value();
}

QString ClienteVehiculo::tamanoLegibleParaNegocio(const QString& idNegocio) const {
    const std::optional<QString> codigo = clasificacionParaNegocio(idNegocio);
    // An empty code counts as no class, so the general size is shown instead of a blank label.
    if (codigo && !codigo->isEmpty()) {
        return formatearTipo(*codigo);
    }
    return tamanoLegible();
}

ClienteVehiculo ClienteVehiculo::withClasificacionParaNegocio(const QString& idNegocio, const QString& tipo) const {
    ClienteVehiculo copia = *this;
    // `insert` replaces an earlier class for this business. The general size follows it too, so a
    // later `toSnapshot` carries the new class.
    copia.clasificacionesPorNegocio.insert(idNegocio, tipo);
    copia.tipoTamano = tipo;
    return copia;
}

QString ClienteVehiculo::nombreDescriptivo() const {
    QString nombre = marcaModelo + u' ' + color;
    // A plate of blanks adds nothing. "Compacto", "rojo" and " abc123 " give "Compacto rojo ·
    // ABC123".
    if (placa && !placa->trimmed().isEmpty()) {
        nombre += QStringLiteral(" · ") + placa->trimmed().toUpper();
    }
    return nombre;
}

nlohmann::ordered_json ClienteVehiculo::toSnapshot(int numeroTapetes) const {
    nlohmann::ordered_json snapshot = nlohmann::ordered_json::object();
    const QString idLimpio = id.trimmed();
    // A blank id is left out rather than written empty; `fromSnapshot` turns the missing key back
    // into an empty id.
    if (!idLimpio.isEmpty()) {
        snapshot["id_vehiculo"] = json::text(idLimpio);
    }
    snapshot["marca_modelo"] = json::text(marcaModelo);
    snapshot["color"] = json::text(color);
    // The key is written even without a plate, as null, unlike "foto_url" below, which is left out
    // when unset or blank.
    snapshot["placa"] = placa ? json::text(placa->trimmed().toUpper()) : nlohmann::ordered_json();
    snapshot["tipo_tamano"] = json::text(tipoTamano);
    // Comes from the argument, not from the vehicle's own `numeroTapetesDefault`.
    snapshot["numero_tapetes"] = numeroTapetes;
    snapshot["notas"] = json::textOrNull(notas);
    if (fotoUrl && !fotoUrl->trimmed().isEmpty()) {
        snapshot["foto_url"] = json::text(fotoUrl->trimmed());
    }
    return snapshot;
}

QMap<QString, QString> ClienteVehiculo::clasificacionesDesdeJson(const nlohmann::ordered_json& row) {
    QMap<QString, QString> clasificaciones;
    const nlohmann::ordered_json* map = json::optObject(row, "clasificaciones_por_negocio");
    // Without a map the result is empty, and lookups by business then fall back to the general
    // size.
    if (map != nullptr) {
        for (const auto& [idNegocio, codigo] : map->items()) {
            clasificaciones.insert(json::toQString(idNegocio), json::textForm(codigo));
        }
    }
    return clasificaciones;
}

ClienteVehiculo ClienteVehiculo::fromSnapshot(const nlohmann::ordered_json& snapshot,
                                              const std::optional<QString>& idCliente) {
    ClienteVehiculo vehiculo;
    vehiculo.id = json::optTextForm(snapshot, "id_vehiculo").value_or(QString());
    vehiculo.marcaModelo = json::optTextForm(snapshot, "marca_modelo").value_or(QStringLiteral("Vehículo"));
    vehiculo.color = json::optTextForm(snapshot, "color").value_or(QString());
    vehiculo.placa = json::optTextForm(snapshot, "placa");
    vehiculo.tipoTamano = json::optTextForm(snapshot, "tipo_tamano").value_or(QStringLiteral("sedan"));
    vehiculo.clasificacionesPorNegocio = clasificacionesDesdeJson(snapshot);
    // Read as a real and truncated: 3.7 gives 3, and a missing count gives 4.
    vehiculo.numeroTapetesDefault = static_cast<int>(json::optNumber(snapshot, "numero_tapetes").value_or(4.0));
    vehiculo.notas = json::optTextForm(snapshot, "notas");
    vehiculo.fotoUrl = json::optTextForm(snapshot, "foto_url");
    // The owner comes from the caller, as `toSnapshot` does not write it.
    vehiculo.idCliente = idCliente.value_or(QString());
    // The clock is read once and copied below, so both times are equal; they tell when the
    // snapshot was read, not when the vehicle was first stored.
    vehiculo.creadoEn = core::Clock::now();
    vehiculo.actualizadoEn = vehiculo.creadoEn;
    return vehiculo;
}

} // namespace korvel::domain
