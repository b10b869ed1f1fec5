#include "app/domain/enums/printer_enums.h"

#include "app/domain/enums/wire_enum_table.h"

namespace korvel::domain {

namespace {

// Every wire string is the member's name, all in lower case.
constexpr std::array<WireEnumEntry<PrinterType>, 3> kTipos{{
    {PrinterType::bluetooth, u"bluetooth", u"bluetooth"},
    {PrinterType::network, u"network", u"network"},
    {PrinterType::usb, u"usb", u"usb"},
}};

constexpr std::array<WireEnumEntry<PrinterRole>, 3> kRoles{{
    {PrinterRole::cajero, u"cajero", u"cajero"},
    {PrinterRole::cocina, u"cocina", u"cocina"},
    {PrinterRole::mixta, u"mixta", u"mixta"},
}};

} // namespace

QString toWire(PrinterType value) {
    return wireOf(kTipos, value);
}

QString toWire(PrinterRole value) {
    return wireOf(kRoles, value);
}

PrinterType printerTypeFromWire(const QString& text, PrinterType fallback) {
    return findByWire(kTipos, text.trimmed().toLower()).value_or(fallback);
}

PrinterRole printerRoleFromWire(const QString& text, PrinterRole fallback) {
    return findByWire(kRoles, text.trimmed().toLower()).value_or(fallback);
}

} // namespace korvel::domain
