#pragma once

#include <QString>

#include <array>
#include <optional>

namespace korvel::domain {

// One member of an enumeration with its wire string (what the backend stores) and its member name.
template <typename E>
struct WireEnumEntry {
    E value;
    const char16_t* wire;
    const char16_t* name;
};

// Lookups over a fixed table of entries, shared by the enumerations' toWire/fromWire functions.
template <typename E, std::size_t N>
QString wireOf(const std::array<WireEnumEntry<E>, N>& table, E value) {
    for (const auto& entry : table) {
        if (entry.value == value) {
            return QString::fromUtf16(entry.wire);
        }
    }
    return {};
}

template <typename E, std::size_t N>
QString nameOf(const std::array<WireEnumEntry<E>, N>& table, E value) {
    for (const auto& entry : table) {
        if (entry.value == value) {
            return QString::fromUtf16(entry.name);
        }
    }
    return {};
}

// Exact comparison: case and blanks count.
template <typename E, std::size_t N>
std::optional<E> findByWire(const std::array<WireEnumEntry<E>, N>& table, const QString& wire) {
    for (const auto& entry : table) {
        if (wire == QStringView(entry.wire)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

} // namespace korvel::domain
