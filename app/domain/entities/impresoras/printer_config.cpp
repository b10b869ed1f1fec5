#include "app/domain/entities/impresoras/printer_config.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

#include <limits>

namespace korvel::domain {

using namespace core::json;

namespace {

constexpr qint64 kIlegible = std::numeric_limits<qint64>::min();

// A port as stored by any writer: an integer, a real (truncated) or the text of a whole number.
std::optional<int> leerPuerto(const Json& row, std::string_view key) {
    const qint64 valor = wholeOr(row, key, kIlegible);
    if (valor == kIlegible) {
        return std::nullopt;
    }
    return static_cast<int>(valor);
}

} // namespace

PrinterConfig PrinterConfig::fromJson(const Json& json) {
    PrinterConfig p;
    p.id = optTextForm(json, "id").value_or(QString());
    p.name = optTextForm(json, "name").value_or(QStringLiteral("Impresora"));
    if (const auto tipo = optTextForm(json, "type")) {
        p.type = printerTypeFromWire(*tipo);
    }
    p.address = optTextForm(json, "address").value_or(QString());
    p.port = leerPuerto(json, "port").value_or(9100);
    if (const auto rol = optTextForm(json, "role")) {
        p.role = printerRoleFromWire(*rol);
    }
    p.deviceId = optTextForm(json, "deviceId");
    p.deviceName = optTextForm(json, "deviceName");
    p.idEmpleadoCocina = optTextForm(json, "idEmpleadoCocina");
    p.idEmpleadoCajero = optTextForm(json, "idEmpleadoCajero");
    p.paperWidth = optTextForm(json, "paperWidth")
                       .value_or(p.type == PrinterType::bluetooth ? QStringLiteral("58mm") : QStringLiteral("80mm"));
    p.activa = notFalse(json, "activa");
    if (const auto host = optTextForm(json, "hostIp"); host && !host->trimmed().isEmpty()) {
        p.hostIp = host->trimmed();
    }
    p.hostPort = leerPuerto(json, "hostPort");
    return p;
}

Json PrinterConfig::toJson() const {
    Json out;
    out["id"] = text(id);
    out["name"] = text(name);
    out["type"] = text(toWire(type));
    out["address"] = text(address);
    out["port"] = port;
    out["role"] = text(toWire(role));
    out["deviceId"] = textOrNull(deviceId);
    out["deviceName"] = textOrNull(deviceName);
    out["idEmpleadoCocina"] = textOrNull(idEmpleadoCocina);
    out["idEmpleadoCajero"] = textOrNull(idEmpleadoCajero);
    out["paperWidth"] = text(paperWidth);
    out["activa"] = activa;
    if (hostIp && !hostIp->isEmpty()) {
        out["hostIp"] = text(*hostIp);
    }
    if (hostPort) {
        out["hostPort"] = *hostPort;
    }
    return out;
}

PrinterSettings PrinterSettings::fromJson(const Json& json) {
    PrinterSettings s;
    s.showProducts = flagOr(json, "showProducts", true);
    s.showQuantity = flagOr(json, "showQuantity", true);
    s.showTotal = flagOr(json, "showTotal", true);
    s.showShipping = flagOr(json, "showShipping", true);
    s.showServer = flagOr(json, "showServer", true);
    s.showLogo = flagOr(json, "showLogo", true);
    s.showMapsQr = flagOr(json, "showMapsQr", true);
    s.logoLocalPath = optText(json, "logoLocalPath");
    return s;
}

Json PrinterSettings::toJson() const {
    Json out;
    out["showProducts"] = showProducts;
    out["showQuantity"] = showQuantity;
    out["showTotal"] = showTotal;
    out["showShipping"] = showShipping;
    out["showServer"] = showServer;
    out["showLogo"] = showLogo;
    out["showMapsQr"] = showMapsQr;
    out["logoLocalPath"] = textOrNull(logoLocalPath);
    return out;
}

} // namespace korvel::domain
