#pragma once

#include <QString>

namespace korvel::domain {

// How a receipt printer is reached; the wire string is the member's name.
enum class PrinterType {
    bluetooth,
    network,
    usb,
};

// What a printer prints; the wire string is the member's name.
enum class PrinterRole {
    cajero,
    cocina,
    mixta,
};

QString toWire(PrinterType value);
QString toWire(PrinterRole value);

// Case-insensitive and trimmed; anything else gives the fallback.
PrinterType printerTypeFromWire(const QString& text, PrinterType fallback = PrinterType::network);
PrinterRole printerRoleFromWire(const QString& text, PrinterRole fallback = PrinterRole::cajero);

} // namespace korvel::domain
