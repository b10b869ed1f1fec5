#pragma once

#include <array>
#include <cstdint>
#include <utility>

// Tones that tell records apart (categories, placeholder pictures, delivery drivers), as 0xAARRGGBB. A
// category's tone is stored with it and must be the same on every device and in every theme, so these are
// fixed values, not roles; each is named for its place in the palette.
namespace korvel::theme::paleta {

inline constexpr std::uint32_t cielo = 0xFF0284C7;
inline constexpr std::uint32_t celeste = 0xFF0EA5E9;
inline constexpr std::uint32_t naranja = 0xFFEA580C;
inline constexpr std::uint32_t naranjaTostado = 0xFFC2410C;
inline constexpr std::uint32_t violeta = 0xFF7C3AED;
inline constexpr std::uint32_t lavanda = 0xFF8B5CF6;
inline constexpr std::uint32_t indigo = 0xFF4F46E5;
inline constexpr std::uint32_t indigoClaro = 0xFF6366F1;
inline constexpr std::uint32_t verde = 0xFF16A34A;
inline constexpr std::uint32_t lima = 0xFF65A30D;
inline constexpr std::uint32_t ambar = 0xFFD97706;
inline constexpr std::uint32_t ambarClaro = 0xFFF59E0B;
inline constexpr std::uint32_t ambarTostado = 0xFFB45309;
inline constexpr std::uint32_t cafe = 0xFF78350F;
inline constexpr std::uint32_t carmesi = 0xFFE11D48;
inline constexpr std::uint32_t rojo = 0xFFDC2626;
inline constexpr std::uint32_t rosa = 0xFFDB2777;
inline constexpr std::uint32_t rosaClaro = 0xFFEC4899;
inline constexpr std::uint32_t marino = 0xFF0891B2;
inline constexpr std::uint32_t turquesa = 0xFF0D9488;
inline constexpr std::uint32_t pizarra = 0xFF475569;
inline constexpr std::uint32_t gris = 0xFF94A3B8;

// Material palette tones of the reminders' types, their "due soon" badge and the high-priority figure.
inline constexpr std::uint32_t ambarMaterial = 0xFFFFC107;
inline constexpr std::uint32_t indigoAcento = 0xFF536DFE;
inline constexpr std::uint32_t turquesaAcento = 0xFF64FFDA;
inline constexpr std::uint32_t purpuraAcento = 0xFFE040FB;
inline constexpr std::uint32_t naranjaAcento = 0xFFFFAB40;

// The sixteen category tones, in the order the hash picks them.
inline constexpr std::array<std::uint32_t, 16> kCategorias{
    cielo, naranja,  violeta,     verde,        ambar,   carmesi, lima, marino,
    rosa,  turquesa, indigoClaro, ambarTostado, lavanda, cafe,    rojo, pizarra};
// A category without a name.
inline constexpr std::uint32_t kCategoriaNeutra = gris;

// Top-left and bottom-right colours of the placeholder pictures.
inline constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 12> kGradientesMarcador{{
    {0xFFF59E0B, 0xFFDC2626},
    {0xFFFB923C, 0xFF7C2D12},
    {0xFFFDE68A, 0xFFB45309},
    {0xFFA78BFA, 0xFF581C87},
    {0xFFF87171, 0xFF7F1D1D},
    {0xFFEF4444, 0xFF450A0A},
    {0xFFFBBF24, 0xFF78350F},
    {0xFFFCD34D, 0xFF92400E},
    {0xFF86EFAC, 0xFF14532D},
    {0xFFF472B6, 0xFF831843},
    {0xFF22D3EE, 0xFF0E7490},
    {0xFF6366F1, 0xFF312E81},
}};

// A delivery driver's ground, border, text and accent.
struct TonosRepartidor {
    std::uint32_t fondo;
    std::uint32_t borde;
    std::uint32_t texto;
    std::uint32_t acento;
};
inline constexpr std::array<TonosRepartidor, 8> kRepartidores{{
    {0xFFEFF6FF, 0xFFBFDBFE, 0xFF1D4ED8, 0xFF2563EB},
    {0xFFECFDF5, 0xFFA7F3D0, 0xFF047857, 0xFF059669},
    {0xFFFFFBEB, 0xFFFDE68A, 0xFFB45309, 0xFFD97706},
    {0xFFF5F3FF, 0xFFDDD6FE, 0xFF6D28D9, 0xFF7C3AED},
    {0xFFFDF2F8, 0xFFFBCFE8, 0xFFBE185D, 0xFFDB2777},
    {0xFFECFEFF, 0xFFA5F3FC, 0xFF0E7490, 0xFF0891B2},
    {0xFFFFF7ED, 0xFFFED7AA, 0xFFC2410C, 0xFFEA580C},
    {0xFFF0FDFA, 0xFF99F6E4, 0xFF0F766E, 0xFF0D9488},
}};
// A driver without a name, the "all drivers" chip and an order without a driver.
inline constexpr TonosRepartidor kRepartidorSinNombre{0xFFF3F4F6, 0xFFE5E7EB, 0xFF4B5563, 0xFF6B7280};
inline constexpr TonosRepartidor kTodosLosRepartidores{0xFFF1F5F9, 0xFFCBD5E1, 0xFF334155, 0xFF475569};
inline constexpr TonosRepartidor kSinRepartidor{0xFFFFFBEB, 0xFFFDE68A, 0xFFB45309, 0xFFD97706};

} // namespace korvel::theme::paleta
