/*
 * Expands one macro list of named colours into an enum, a table of names, a table of light values
 * and a table of current colours, all indexed by the role's number. The light values are unpacked
 * into detail::colores, the only state here that changes: color() and css() read it, cambiarRol
 * and restablecerRoles write it. In the other direction, rolPorNombre turns a name found in text
 * into a role. A new role needs only an entry in the list, since the enum and the tables are
 * generated from it.
 */
#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Every colour the screens use, named for its job. X(name, 0xRRGGBBAA); docs/app-shell.md says where each is used.
#define KORVEL_THEME_ROLES(X)                                                                                          \
    X(fondoPagina, 0xE2E8F0FF)                                                                                         \
    X(superficie, 0xFFFFFFFF)                                                                                          \
    X(superficieTenue, 0xF8FAFCFF)                                                                                     \
    X(superficieApagada, 0xF1F5F9FF)                                                                                   \
    X(borde, 0xE2E8F0FF)                                                                                               \
    X(bordeFuerte, 0xCBD5E1FF)                                                                                         \
    X(lineaFina, 0x2B2D4214)                                                                                           \
    X(textoPrincipal, 0x1F2937FF)                                                                                      \
    X(textoSecundario, 0x6B7088FF)                                                                                     \
    X(textoPista, 0x9CA0B5FF)                                                                                          \
    X(textoTenue, 0x94A3B8FF)                                                                                          \
    X(textoApagado, 0x64748BFF)                                                                                        \
    X(textoMedio, 0x475569FF)                                                                                          \
    X(textoFuerte, 0x334155FF)                                                                                         \
    X(textoInverso, 0xFFFFFFFF)                                                                                        \
    X(tinta, 0x0F172AFF)                                                                                               \
    X(sombra, 0x000000FF)                                                                                              \
    X(panelOscuro, 0x1E293BFF)                                                                                         \
    X(fondoCajon, 0x0F172AFF)                                                                                          \
    X(scrim, 0x0F172A8C)                                                                                               \
    X(fondoMensaje, 0x1F2937FF)                                                                                        \
    X(deshabilitadoFondo, 0xF1F5F9FF)                                                                                  \
    X(deshabilitadoMarca, 0xCBD5E1FF)                                                                                  \
    X(primario, 0x1E40AFFF)                                                                                            \
    X(primarioClaro, 0x3B82F6FF)                                                                                       \
    X(primarioProfundo, 0x1E3A8AFF)                                                                                    \
    X(primarioFondo, 0xEFF6FFFF)                                                                                       \
    X(primarioSuave, 0xDBEAFEFF)                                                                                       \
    X(primarioBorde, 0xBFDBFEFF)                                                                                       \
    X(primarioTenue, 0x93C5FDFF)                                                                                       \
    X(primarioApagado, 0x93A3C8FF)                                                                                     \
    X(info, 0x2563EBFF)                                                                                                \
    X(infoTexto, 0x1D4ED8FF)                                                                                           \
    X(exito, 0x10B981FF)                                                                                               \
    X(exitoFondo, 0xECFDF5FF)                                                                                          \
    X(exitoSuave, 0xD1FAE5FF)                                                                                          \
    X(exitoBorde, 0xA7F3D0FF)                                                                                          \
    X(exitoFuerte, 0x059669FF)                                                                                         \
    X(exitoTexto, 0x047857FF)                                                                                          \
    X(exitoProfundo, 0x065F46FF)                                                                                       \
    X(exitoVivo, 0x16A34AFF)                                                                                           \
    X(exitoOscuro, 0x15803DFF)                                                                                         \
    X(exitoClaro, 0x86EFACFF)                                                                                          \
    X(exitoRelleno, 0xDCFCE7FF)                                                                                        \
    X(exitoContorno, 0xBBF7D0FF)                                                                                       \
    X(exitoMaterialFondo, 0xE8F5E9FF)                                                                                  \
    X(exitoMaterialBorde, 0xB7DFB9FF)                                                                                  \
    X(exitoMaterialTexto, 0x1B5E20FF)                                                                                  \
    X(aviso, 0xF59E0BFF)                                                                                               \
    X(avisoFondo, 0xFFFBEBFF)                                                                                          \
    X(avisoSuave, 0xFEF3C7FF)                                                                                          \
    X(avisoBorde, 0xFDE68AFF)                                                                                          \
    X(avisoClaro, 0xFCD34DFF)                                                                                          \
    X(avisoFuerte, 0xD97706FF)                                                                                         \
    X(avisoTexto, 0xB45309FF)                                                                                          \
    X(avisoProfundo, 0x92400EFF)                                                                                       \
    X(avisoEstrella, 0xFBBF24FF)                                                                                       \
    X(avisoCalidoFondo, 0xFFF4E0FF)                                                                                    \
    X(avisoCalidoBorde, 0xFFD59AFF)                                                                                    \
    X(avisoCalidoTexto, 0xB26A00FF)                                                                                    \
    X(peligro, 0xEF4444FF)                                                                                             \
    X(peligroFondo, 0xFEF2F2FF)                                                                                        \
    X(peligroSuave, 0xFEE2E2FF)                                                                                        \
    X(peligroBorde, 0xFECACAFF)                                                                                        \
    X(peligroFuerte, 0xDC2626FF)                                                                                       \
    X(peligroTexto, 0xB91C1CFF)                                                                                        \
    X(peligroProfundo, 0x991B1BFF)                                                                                     \
    X(peligroVelo, 0xFFFBFBFF)                                                                                         \
    X(peligroMaterialFondo, 0xFDECEAFF)                                                                                \
    X(peligroMaterialBorde, 0xF5C2C0FF)                                                                                \
    X(peligroMaterialTexto, 0xB3261EFF)                                                                                \
    X(naranja, 0xF97316FF)                                                                                             \
    X(naranjaFuerte, 0xEA580CFF)                                                                                       \
    X(naranjaTexto, 0xC2410CFF)                                                                                        \
    X(naranjaProfundo, 0x9A3412FF)                                                                                     \
    X(naranjaOscuro, 0x7C2D12FF)                                                                                       \
    X(naranjaFondo, 0xFFF7EDFF)                                                                                        \
    X(naranjaBorde, 0xFED7AAFF)                                                                                        \
    X(naranjaClaro, 0xFDBA74FF)                                                                                        \
    X(avatarCalido, 0xFF6B35FF)                                                                                        \
    X(violeta, 0x7C3AEDFF)                                                                                             \
    X(violetaClaro, 0x8B5CF6FF)                                                                                        \
    X(violetaTexto, 0x6D28D9FF)                                                                                        \
    X(violetaFondo, 0xF5F3FFFF)                                                                                        \
    X(violetaSuave, 0xEDE9FEFF)                                                                                        \
    X(violetaBorde, 0xDDD6FEFF)                                                                                        \
    X(violetaRelleno, 0xF3E8FFFF)                                                                                      \
    X(indigo, 0x4F46E5FF)                                                                                              \
    X(indigoClaro, 0x6366F1FF)                                                                                         \
    X(cielo, 0x0284C7FF)                                                                                               \
    X(cieloFondo, 0xF0F9FFFF)                                                                                          \
    X(cieloSuave, 0xE0F2FEFF)                                                                                          \
    X(cieloBorde, 0xBAE6FDFF)                                                                                          \
    X(turquesa, 0x0D9488FF)                                                                                            \
    X(turquesaClaro, 0x14B8A6FF)                                                                                       \
    X(turquesaVerde, 0x0F9D8AFF)                                                                                       \
    X(cian, 0x06B6D4FF)                                                                                                \
    X(rosa, 0xDB2777FF)                                                                                                \
    X(whatsapp, 0x25D366FF)

namespace korvel::theme {

// A colour role. Screens name a role, never a colour: a role missing here does not compile.
enum class Rol : int {
// Keeps the name and drops the value, so each entry becomes an enumerator without an explicit
// number. They count from 0 in list order: fondoPagina is 0, superficie 1, superficieTenue 2.
// Those numbers index every table below, so none may be set by hand.
#define KORVEL_THEME_ROL_ENUM(nombre, valor) nombre,
    // Inserting or moving an entry renumbers the roles after it. The tables follow because they
    // expand the same list, but a number stored outside the program would then mean another role.
    // An entry listed twice does not compile, as an enum cannot repeat an enumerator.
    KORVEL_THEME_ROLES(KORVEL_THEME_ROL_ENUM)
#undef KORVEL_THEME_ROL_ENUM
};

#define KORVEL_THEME_ROL_CUENTA(nombre, valor) +1
// The leading 0 gives the sum its first operand: three entries would read 0 +1 +1 +1, which is 3.
// The total is a constant, so it can size the arrays, and it is one past the highest role number.
inline constexpr int kNumeroRoles = 0 KORVEL_THEME_ROLES(KORVEL_THEME_ROL_CUENTA);
#undef KORVEL_THEME_ROL_CUENTA

// The # operator turns each identifier into a literal, so the text has the exact spelling and
// capitals of the list. Renaming a role therefore changes what rolPorNombre accepts, and templates
// that write the old name must change with it. The views point at literals, which last for the
// whole run.
inline constexpr std::array<std::string_view, kNumeroRoles> kNombresRoles{
#define KORVEL_THEME_ROL_NOMBRE(nombre, valor) std::string_view(#nombre),
    KORVEL_THEME_ROLES(KORVEL_THEME_ROL_NOMBRE)
#undef KORVEL_THEME_ROL_NOMBRE
};

// The light theme's value of each role, 0xRRGGBBAA.
inline constexpr std::array<std::uint32_t, kNumeroRoles> kValoresClaros{
#define KORVEL_THEME_ROL_VALOR(nombre, valor) std::uint32_t{valor},
    KORVEL_THEME_ROLES(KORVEL_THEME_ROL_VALOR)
#undef KORVEL_THEME_ROL_VALOR
};

// The inverse of rolPorNombre: looking up the returned name gives the same role back, because no
// two entries can share a name. The view refers to static text, so the caller may keep it without
// a copy.
constexpr std::string_view nombreDe(Rol rol) {
    // A scoped enum does not convert to an index by itself, hence the cast. The subscript is not
    // range-checked, so rol must be one of the enumerators and not, say, kNumeroRoles cast to Rol.
    return kNombresRoles[static_cast<std::size_t>(rol)];
}

// Searches the table from the start, at compile time or at run time; hoja calls it once for each
// mark in a template. The optional is needed because role 0, fondoPagina, is a valid answer and
// could not also stand for "not found".
constexpr std::optional<Rol> rolPorNombre(std::string_view nombre) {
    for (std::size_t i = 0; i < kNombresRoles.size(); ++i) {
        // Whole names are compared, case included. "superficie" matches at i = 1, "Superficie"
        // matches nothing, and superficieTenue is not mistaken for the shorter name it begins
        // with.
        if (kNombresRoles[i] == nombre) {
            // Correct only while names stand in enumerator order. Sorting the table to search it
            // faster would break this cast and nombreDe alike.
            return static_cast<Rol>(i);
        }
    }
    // An unknown or empty name ends here. hoja dereferences the result directly, which relies on
    // each mark naming a listed role; a caller with names from elsewhere has to test the optional
    // first.
    return std::nullopt;
}

namespace detail {
// Alpha is the lowest byte here, whereas QRgb and the constants in paletas.h carry it in the
// highest, so a value cannot move between the two unchanged. Read the other way, the opaque
// 0x1E40AFFF would have alpha 0x1E and red 0x40.
constexpr QColor desdeValor(std::uint32_t rgba) {
    // Each shift brings one byte to the bottom and the mask drops whatever is above it, which
    // keeps the components within 0..255. For scrim, 0x0F172A8C gives red 15, green 23, blue 42
    // and alpha 0x8C, which is 140.
    return QColor(int((rgba >> 24) & 0xFF), int((rgba >> 16) & 0xFF), int((rgba >> 8) & 0xFF), int(rgba & 0xFF));
}
// Used twice: as the compile-time initialiser of colores, and at run time when restablecerRoles
// assigns the result over the current colours. It has to stay constexpr for the first use.
// kValoresClaros is never written, so a reset gives the same colours however many roles were
// changed.
constexpr std::array<QColor, kNumeroRoles> coloresClaros() {
    std::array<QColor, kNumeroRoles> c;
    for (std::size_t i = 0; i < c.size(); ++i) {
        // One index on both sides keeps each value with its role. At i = 6, lineaFina, 0x2B2D4214
        // becomes (43, 45, 66) with alpha 20.
        c[i] = desdeValor(kValoresClaros[i]);
    }
    return c;
}
// The colours now. Initialised while compiling, so a name bound to one is usable during static initialisation.
extern std::array<QColor, kNumeroRoles> colores;
} // namespace detail

// The role's colour now. The reference stays valid for the whole run and follows cambiarRol.
inline const QColor& color(Rol rol) {
    // Hands out the table element itself. Role changes assign into the existing elements, so their
    // addresses stay the same and the names in brand, bound once, show later colours too. Code
    // that needs the colour from before a change must copy it into its own QColor, as the overload
    // with an alpha does before altering it.
    return detail::colores[static_cast<std::size_t>(rol)];
}
// The role's colour with another alpha (0..255).
QColor color(Rol rol, int alfa);
// The role as a style-sheet value: "#rrggbb" when opaque, else "rgba(r,g,b,a)".
QString css(Rol rol);

// Gives a role another colour and regenerates the application's style sheet. Widgets built afterwards take it;
// painted widgets take it at their next paint.
void cambiarRol(Rol rol, const QColor& valor);
// Every role back to the light theme.
void restablecerRoles();

} // namespace korvel::theme
