#include "app/presentation/screens/pedidos/widgets/lista/driver_color_palette.h"

#include <array>

namespace korvel::ui {

namespace {

DriverColorPalette paleta(QRgb fondo, QRgb borde, QRgb texto, QRgb acento) {
    return {QColor(fondo), QColor(borde), QColor(texto), QColor(acento)};
}

const std::array<DriverColorPalette, 8>& paletas() {
    static const std::array<DriverColorPalette, 8> tabla = {
        paleta(0xEFF6FF, 0xBFDBFE, 0x1D4ED8, 0x2563EB), paleta(0xECFDF5, 0xA7F3D0, 0x047857, 0x059669),
        paleta(0xFFFBEB, 0xFDE68A, 0xB45309, 0xD97706), paleta(0xF5F3FF, 0xDDD6FE, 0x6D28D9, 0x7C3AED),
        paleta(0xFDF2F8, 0xFBCFE8, 0xBE185D, 0xDB2777), paleta(0xECFEFF, 0xA5F3FC, 0x0E7490, 0x0891B2),
        paleta(0xFFF7ED, 0xFED7AA, 0xC2410C, 0xEA580C), paleta(0xF0FDFA, 0x99F6E4, 0x0F766E, 0x0D9488),
    };
    return tabla;
}

} // namespace

int DriverColorPalette::indice(const std::optional<QString>& nombre) {
    const QString clave = nombre.value_or(QString()).trimmed().toLower();
    if (clave.isEmpty()) {
        return -1;
    }
    unsigned suma = 0;
    for (const QChar c : clave) {
        suma += c.unicode();
    }
    return static_cast<int>(suma % 8);
}

DriverColorPalette DriverColorPalette::forName(const std::optional<QString>& nombre) {
    const int i = indice(nombre);
    return i < 0 ? paleta(0xF3F4F6, 0xE5E7EB, 0x4B5563, 0x6B7280) : paletas()[static_cast<size_t>(i)];
}

DriverColorPalette DriverColorPalette::todos() {
    return paleta(0xF1F5F9, 0xCBD5E1, 0x334155, 0x475569);
}

DriverColorPalette DriverColorPalette::sinRepartidor() {
    return paleta(0xFFFBEB, 0xFDE68A, 0xB45309, 0xD97706);
}

} // namespace korvel::ui
