#pragma once

#include "app/core/json/json_read.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

// A record kept as a JSON map and described once: each field names its key and the member that holds it, so
// the map is written and read from the same list. Reading is lenient and never throws: a value of another JSON
// type counts as absent, and an absent value leaves an optional member empty and any other at its fallback.
// A list member holds records with their own toJson() and static fromJson(); its elements that are not maps
// are passed over.
namespace korvel::core::json {

template <class Record, class Value>
struct Field {
    const char* key;
    Value Record::*member;
    Value fallback{};
};

template <class Record, class Value>
Field<Record, Value> field(const char* key, Value Record::*member, Value fallback = {}) {
    return {key, member, std::move(fallback)};
}

// A field whose key is the member's own name.
#define KORVEL_JSON_FIELD(Record, member) ::korvel::core::json::field(#member, &Record::member)

namespace fields_detail {

inline Json write(const QString& value) {
    return value.toStdString();
}
inline Json write(bool value) {
    return value;
}
inline Json write(std::int64_t value) {
    return value;
}
// A value that is not finite is written as absent.
inline Json write(double value) {
    return std::isfinite(value) ? Json(value) : Json(nullptr);
}
template <class T>
Json write(const std::vector<T>& items) {
    Json list = Json::array();
    for (const T& item : items) {
        list.push_back(item.toJson());
    }
    return list;
}
template <class T>
Json write(const std::optional<T>& value) {
    return value ? write(*value) : Json(nullptr);
}

inline bool read(const Json& value, QString& out) {
    if (!value.is_string()) {
        return false;
    }
    out = toQString(value.get_ref<const std::string&>());
    return true;
}
inline bool read(const Json& value, bool& out) {
    if (!value.is_boolean()) {
        return false;
    }
    out = value.get<bool>();
    return true;
}
inline bool read(const Json& value, std::int64_t& out) {
    if (!value.is_number_integer()) {
        return false;
    }
    out = value.get<std::int64_t>();
    return true;
}
inline bool read(const Json& value, double& out) {
    if (!value.is_number()) {
        return false;
    }
    out = value.get<double>();
    return true;
}
template <class T>
bool read(const Json& value, std::vector<T>& out) {
    if (!value.is_array()) {
        return false;
    }
    out.clear();
    for (const Json& element : value) {
        if (element.is_object()) {
            out.push_back(T::fromJson(element));
        }
    }
    return true;
}
template <class T>
bool read(const Json& value, std::optional<T>& out) {
    T inner{};
    if (!read(value, inner)) {
        return false;
    }
    out = std::move(inner);
    return true;
}

} // namespace fields_detail

// The record as a map, its fields in the order listed.
template <class Record, class... Values>
Json writeFields(const Record& record, const std::tuple<Field<Record, Values>...>& fields) {
    Json object = Json::object();
    std::apply([&](const auto&... f) { ((object[f.key] = fields_detail::write(record.*(f.member))), ...); }, fields);
    return object;
}

// A record read from a map; anything that is not a map reads as every field absent.
template <class Record, class... Values>
Record readFields(const Json& object, const std::tuple<Field<Record, Values>...>& fields) {
    Record record{};
    const auto one = [&](const auto& f) {
        const Json* value = find(object, f.key);
        if (isAbsent(value) || !fields_detail::read(*value, record.*(f.member))) {
            record.*(f.member) = f.fallback;
        }
    };
    std::apply([&](const auto&... f) { (one(f), ...); }, fields);
    return record;
}

} // namespace korvel::core::json
