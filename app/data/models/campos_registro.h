#pragma once

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

#include <optional>
#include <span>
#include <type_traits>
#include <utility>

// A record's plain fields of one kind listed once, key and member, so that the same list reads a row and
// writes it back with the project's JSON readers and writers.
namespace korvel::data::campos {

template <class R, class Valor>
using Campo = std::pair<const char*, Valor R::*>;

template <class R, class Valor>
using Lista = std::span<const Campo<std::type_identity_t<R>, Valor>>;

// Required texts: absent, null or a value of another type fails.
template <class R>
void leer(const core::json::Json& fila, R& r, Lista<R, QString> lista) {
    for (const auto& [clave, miembro] : lista) {
        r.*miembro = core::json::requiredText(fila, clave);
    }
}

// Texts: absent gives none; a value of another type fails.
template <class R>
void leer(const core::json::Json& fila, R& r, Lista<R, std::optional<QString>> lista) {
    for (const auto& [clave, miembro] : lista) {
        r.*miembro = core::json::optText(fila, clave);
    }
}

// Amounts: a number or a numeric text; anything else is 0.
template <class R>
void leer(const core::json::Json& fila, R& r, Lista<R, double> lista) {
    for (const auto& [clave, miembro] : lista) {
        r.*miembro = core::json::tolerantNumberOr(fila, clave);
    }
}

// Amounts that may be absent: a number or a numeric text, else none.
template <class R>
void leer(const core::json::Json& fila, R& r, Lista<R, std::optional<double>> lista) {
    for (const auto& [clave, miembro] : lista) {
        r.*miembro = core::json::optTolerantNumber(fila, clave);
    }
}

template <class R>
void escribir(core::json::Json& mapa, const R& r, Lista<R, QString> lista) {
    for (const auto& [clave, miembro] : lista) {
        mapa[clave] = core::json::text(r.*miembro);
    }
}

template <class R>
void escribir(core::json::Json& mapa, const R& r, Lista<R, std::optional<QString>> lista) {
    for (const auto& [clave, miembro] : lista) {
        mapa[clave] = core::json::textOrNull(r.*miembro);
    }
}

template <class R>
void escribir(core::json::Json& mapa, const R& r, Lista<R, double> lista) {
    for (const auto& [clave, miembro] : lista) {
        mapa[clave] = core::json::real(r.*miembro);
    }
}

template <class R>
void escribir(core::json::Json& mapa, const R& r, Lista<R, std::optional<double>> lista) {
    for (const auto& [clave, miembro] : lista) {
        mapa[clave] = core::json::realOrNull(r.*miembro);
    }
}

} // namespace korvel::data::campos
