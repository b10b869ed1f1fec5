/*
 * Gives a driver a fixed set of four colours from the name alone: the character codes of the
 * cleaned name are added up and the sum picks one of eight palettes. Equal names therefore match
 * on any card with nothing stored. The theme's packed tones become QColor values here, the eight
 * name palettes once on first use and the special ones at each call.
 */
#include "app/presentation/screens/pedidos/widgets/lista/driver_color_palette.h"

#include "app/core/theme/paletas.h"

#include <array>

namespace korvel::ui {

namespace {

DriverColorPalette paleta(const theme::paleta::TonosRepartidor& t) {
    return {QColor::fromRgba(t.fondo), QColor::fromRgba(t.borde), QColor::fromRgba(t.texto),
            QColor::fromRgba(t.acento)};
}

const std::array<DriverColorPalette, 8>& paletas() {
    static const std::array<DriverColorPalette, 8> tabla = [] {
        std::array<DriverColorPalette, 8> t;
        for (std::size_t i = 0; i < t.size(); ++i) {
            t[i] = paleta(theme::paleta::kRepartidores[i]);
        }
        return t;
    }();
    return tabla;
}

} // namespace

int DriverColorPalette::indice(const std::optional<QString>& nombre) {
    const QString clave = nombre.value_or(QString()).trimmed().toLower();
    if (clave.isEmpty()) {
        return -1;
    }
    // Unsigned, so a very long sum wraps instead of overflowing. "Ana" is read as "ana": 97 + 110
    // + 97 = 304, and 304 % 8 = 0, the first palette.
    unsigned suma = 0;
    for (const QChar c : clave) {
        suma += c.unicode();
    }
    return static_cast<int>(suma % 8);
}

DriverColorPalette DriverColorPalette::forName(const std::optional<QString>& nombre) {
    const int i = indice(nombre);
    return i < 0 ? paleta(theme::paleta::kRepartidorSinNombre) : paletas()[static_cast<size_t>(i)];
}

DriverColorPalette DriverColorPalette::todos() {
    return paleta(theme::paleta::kTodosLosRepartidores);
}

DriverColorPalette DriverColorPalette::sinRepartidor() {
    return paleta(theme::paleta::kSinRepartidor);
}

} // namespace korvel::ui
