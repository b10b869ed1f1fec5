#include "app/domain/enums/printer_enums.h"

#include <array>
#include <utility>

namespace korvel::domain {

namespace {

constexpr std::array kTipos{
    std::pair{PrinterType::bluetooth, u"bluetooth"},
    std::pair{PrinterType::network, u"network"},
    std::pair{PrinterType::usb, u"usb"},
};

constexpr std::array kRoles{
    std::pair{PrinterRole::cajero, u"cajero"},
    std::pair{PrinterRole::cocina, u"cocina"},
    std::pair{PrinterRole::mixta, u"mixta"},
};

template <typename Enum, std::size_t N>
QString nombre(const std::array<std::pair<Enum, const char16_t*>, N>& tabla, Enum value) {
    for (const auto& [miembro, texto] : tabla) {
        if (miembro == value) {
            return QString::fromUtf16(texto);
        }
    }
    return {};
}

template <typename Enum, std::size_t N>
Enum buscar(const std::array<std::pair<Enum, const char16_t*>, N>& tabla, const QString& text, Enum fallback) {
    const QString clave = text.trimmed().toLower();
    for (const auto& [miembro, texto] : tabla) {
        if (clave == QStringView(texto)) {
            return miembro;
        }
    }
    return fallback;
}

} // namespace

QString toWire(PrinterType value) {
    return nombre(kTipos, value);
}

QString toWire(PrinterRole value) {
    return nombre(kRoles, value);
}

PrinterType printerTypeFromWire(const QString& text, PrinterType fallback) {
    return buscar(kTipos, text, fallback);
}

PrinterRole printerRoleFromWire(const QString& text, PrinterRole fallback) {
    return buscar(kRoles, text, fallback);
}

} // namespace korvel::domain
