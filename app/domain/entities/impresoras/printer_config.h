#pragma once

#include "app/domain/enums/printer_enums.h"

#include <QString>

#include "app/core/json/json.h"

#include <optional>

namespace korvel::domain {

// One receipt printer the business configured. Its camelCase JSON travels unchanged inside the station
// maps and the employee row; stations identify printers by id.
struct PrinterConfig {
    QString id;
    QString name = QStringLiteral("Impresora");
    PrinterType type = PrinterType::network;
    QString address;
    int port = 9100;
    PrinterRole role = PrinterRole::cajero;
    std::optional<QString> deviceId;
    std::optional<QString> deviceName;
    std::optional<QString> idEmpleadoCocina;
    std::optional<QString> idEmpleadoCajero;
    QString paperWidth = QStringLiteral("80mm"); // "58mm" or "80mm", not checked
    bool activa = true;
    std::optional<QString> hostIp; // the terminal the printer hangs on; never empty
    std::optional<int> hostPort;

    // Tolerant: never fails on a missing key or a value of the wrong kind.
    static PrinterConfig fromJson(const core::json::Json& json);
    core::json::Json toJson() const;
};

// Ticket design switches of the customer receipt; the default design has every switch on and no logo.
struct PrinterSettings {
    bool showProducts = true;
    bool showQuantity = true;
    bool showTotal = true;
    bool showShipping = true;
    bool showServer = true;
    bool showLogo = true;
    bool showMapsQr = true;
    std::optional<QString> logoLocalPath;

    // Strict: a switch that is not a boolean (or null) fails with TypeException.
    static PrinterSettings fromJson(const core::json::Json& json);
    core::json::Json toJson() const;
};

} // namespace korvel::domain
