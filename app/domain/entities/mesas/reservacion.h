#pragma once

#include "app/domain/enums/estatus_reservacion.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace korvel::domain {

// A table reservation. A copy followed by assignments edits it; an emptied optional field is cleared.
struct Reservacion {
    // Empty before it is stored.
    QString id;
    QString idNegocio;
    std::optional<QString> idCliente;
    QString nombreCliente;
    std::optional<QString> telefonoCliente;
    // Local time.
    QDateTime fechaHora;
    int numeroPersonas = 1;
    // The first reserved table, stored beside mesasIds.
    std::optional<QString> idMesa;
    QStringList mesasIds;
    EstatusReservacion estatus = EstatusReservacion::pendiente;
    // Also where a rejection reason is appended.
    std::optional<QString> notas;
    // Pre-ordered cart lines, one JSON object each, stored as received.
    std::vector<nlohmann::ordered_json> carritoDraft;
    double totalEstimado = 0.0;
    double montoAnticipo = 0.0;
    double gananciaMarkup = 0.0;
    double totalAnticipoB2c = 0.0;
    std::optional<QString> metodoPagoAnticipo;
    bool anticipoVerificado = false;
    // "pos" or "b2c".
    QString origen = QStringLiteral("pos");
    int duracionMinutos = 90;
    std::optional<QString> idVenta;
    QDateTime createdAt;
    QDateTime updatedAt;

    // mesasIds when not empty, else idMesa when set and not empty, else nothing.
    QStringList todasMesasIds() const;
    bool tieneCarrito() const { return !carritoDraft.empty(); }
    // A consumer-app reservation that staff still have to confirm.
    bool pendienteValidacionB2c() const { return origen == u"b2c" && estatus == EstatusReservacion::pendiente; }
};

} // namespace korvel::domain
