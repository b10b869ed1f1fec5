#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace korvel::domain {

// A customer's vehicle for the car wash (a row of `cliente_vehiculos`). Values are stored as given.
struct ClienteVehiculo {
    // Provisional ids of vehicles stored offline begin "OFF-VEH-".
    QString id;
    QString idCliente;
    QString marcaModelo;
    QString color;
    std::optional<QString> placa;
    // Size code ("compacto", "sedan", "suv_chica", ... or a business's own code).
    QString tipoTamano;
    // Business id -> size code that business gave the vehicle.
    QMap<QString, QString> clasificacionesPorNegocio;
    int numeroTapetesDefault = 4;
    std::optional<QString> notas;
    std::optional<QString> fotoUrl;
    QDateTime creadoEn;
    QDateTime actualizadoEn;

    // The label of a size code: the ten known codes have fixed labels, others are title-cased words.
    static QString formatearTipo(const QString& codigo);

    QString tamanoLegible() const { return formatearTipo(tipoTamano); }
    // The code stored for the business; none for an empty id or a business without one.
    std::optional<QString> clasificacionParaNegocio(const QString& idNegocio) const;
    // The label of the business's code when it has a non-empty one, else of tipoTamano.
    QString tamanoLegibleParaNegocio(const QString& idNegocio) const;
    // A copy whose class for the business, and whose tipoTamano, are `tipo`.
    ClienteVehiculo withClasificacionParaNegocio(const QString& idNegocio, const QString& tipo) const;
    // "<make and model> <colour>", plus " · <PLATE>" when there is a plate.
    QString nombreDescriptivo() const;

    // The map a car-wash order keeps of the vehicle as it was received.
    nlohmann::ordered_json toSnapshot(int numeroTapetes) const;
    // The "clasificaciones_por_negocio" object of a row or snapshot, values in their text form; absent gives
    // an empty map, a non-object throws TypeError.
    static QMap<QString, QString> clasificacionesDesdeJson(const nlohmann::ordered_json& row);
    // A vehicle rebuilt from a sale's snapshot; throws TypeError on a malformed classes map or mat count.
    static ClienteVehiculo fromSnapshot(const nlohmann::ordered_json& snapshot,
                                        const std::optional<QString>& idCliente = std::nullopt);
};

} // namespace korvel::domain
