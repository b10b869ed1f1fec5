#pragma once

#include "app/core/json/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The rows a delivery fleet's screens show. Amounts are numbers or numeric texts (missing or unreadable is
// 0); a row that is not a map reads as every value absent.
namespace korvel::data {

// A `flotillas` row: what the fleet owes the platform and the platform's cut.
struct FlotillaModel {
    double deudaPlataforma = 0.0;
    double comisionKorvelMonto = 0.0;
    double comisionFlotillaPorcentaje = 0.0;
    QString id;

    static FlotillaModel fromJson(const core::json::Json& row);
};

// A driver of the fleet (`repartidores` with its `profiles` join); texts are read only when they are texts.
struct RepartidorFlotillaModel {
    double deudaPlataforma = 0.0;
    QString nombre;
    QString telefono;
    QString estadoAprobacion;
    QString id;
    QString email;
    // `deuda_plataforma` as stored: a text as is, a number in its JSON form, anything else empty.
    std::optional<QString> deudaGuardada;

    bool conAcceso() const { return estadoAprobacion == QLatin1String("aprobado"); }

    static RepartidorFlotillaModel fromJson(const core::json::Json& row);
};

// An operator of the fleet; the name is read only when it is a text.
struct OperadorFlotillaModel {
    QString nombre;
    QString id;
    QString tokenQr;
    // Only the boolean true switches it on.
    bool activo = false;

    static OperadorFlotillaModel fromJson(const core::json::Json& row);
};

// What the cash cut of a driver answers: the credit left in the driver's favour (0 when none).
struct CorteRepartidorModel {
    double creditoRepartidor = 0.0;

    static CorteRepartidorModel fromJson(const core::json::Json& row);
};

// A delivered errand (`ventas` with its driver's `profiles`): texts in their text form, trimmed; the date in
// local time, absent when it does not read.
struct MandadoFlotillaModel {
    QString folio;
    std::optional<QDateTime> creadoEn;
    QString nombreRepartidor;
    QString metodoPago;
    double costoEnvio = 0.0;
    double gananciaFlotilla = 0.0;

    static MandadoFlotillaModel fromJson(const core::json::Json& row);
};

// A payment the fleet reported (`liquidaciones_flotilla`).
struct LiquidacionFlotillaModel {
    double monto = 0.0;
    std::optional<QDateTime> creadoEn;
    // In its text form, as written.
    std::optional<QString> estado;
    QString urlComprobante;

    static LiquidacionFlotillaModel fromJson(const core::json::Json& row);
};

} // namespace korvel::data
