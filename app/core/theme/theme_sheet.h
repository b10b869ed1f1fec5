#pragma once

#include "app/core/theme/theme_roles.h"

#include <QString>

#include <string_view>

namespace korvel::theme {

namespace detail {
// Not constexpr on purpose: reaching it while the compiler checks a sheet means the sheet names no role.
void laHojaNombraUnRolQueNoExiste();

constexpr bool esLetra(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Walks the "@rol" and "@rol(alfa)" marks of a sheet; each mark is checked with `cadaMarca(rol, alfa)`.
template <typename F>
constexpr void recorrerMarcas(std::string_view texto, F&& cadaMarca) {
    std::size_t i = 0;
    while (i < texto.size()) {
        if (texto[i] != '@') {
            ++i;
            continue;
        }
        std::size_t fin = i + 1;
        while (fin < texto.size() && esLetra(texto[fin])) {
            ++fin;
        }
        const std::string_view nombre = texto.substr(i + 1, fin - i - 1);
        std::string_view alfa;
        if (fin < texto.size() && texto[fin] == '(') {
            const std::size_t cierre = texto.find(')', fin);
            if (cierre == std::string_view::npos) {
                laHojaNombraUnRolQueNoExiste();
            }
            alfa = texto.substr(fin + 1, cierre - fin - 1);
            fin = cierre + 1;
        }
        cadaMarca(i, fin, nombre, alfa);
        i = fin;
    }
}
} // namespace detail

// A style sheet written with role marks instead of colours: "color: @textoSecundario;", "background:
// @tinta(40);" (the role with that alpha, 0..255 or the 0..1 fraction a style sheet accepts). Checked while
// compiling: a mark that names no role does not build.
class Hoja {
public:
    template <std::size_t N>
    consteval Hoja(const char (&texto)[N]) // NOLINT(google-explicit-constructor): sheets are written as text
        : _texto(texto, N - 1) {
        detail::recorrerMarcas(_texto, [](std::size_t, std::size_t, std::string_view nombre, std::string_view) {
            if (!rolPorNombre(nombre)) {
                detail::laHojaNombraUnRolQueNoExiste();
            }
        });
    }

    std::string_view texto() const { return _texto; }

private:
    std::string_view _texto;
};

// The sheet with each mark replaced by its role's colour now.
QString hoja(Hoja plantilla);

} // namespace korvel::theme
