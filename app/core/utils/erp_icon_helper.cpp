/*
 * Turns stored icon keys and colour texts into a Material icon and a QColor. Icons come from a
 * linear search of one constant table; colours are stripped of "#", completed with an alpha,
 * checked and then read as a hexadecimal number. Both paths end in a default instead of an error,
 * so callers need no check of their own.
 */
#include "app/core/utils/erp_icon_helper.h"

namespace korvel::core {

namespace {

// Lucide-style keys as the backend stores them, each on the closest glyph of the Material set.
constexpr std::array<ErpIconHelper::Entrada, 26> kTabla = {{
    {"store", "store"},
    {"car", "directions_car"},
    {"utensils", "restaurant"},
    {"glass-water", "local_drink"},
    {"coffee", "local_cafe"},
    {"shopping-bag", "shopping_bag"},
    {"zap", "bolt"},
    {"droplet", "water_drop"},
    {"building", "business"},
    {"wifi", "wifi"},
    {"users", "groups"},
    {"wrench", "build"},
    {"sparkles", "auto_awesome"},
    {"landmark", "account_balance"},
    {"handshake", "handshake"},
    {"trending-up", "trending_up"},
    {"tag", "sell"},
    {"home", "home"},
    {"truck", "local_shipping"},
    {"tool", "handyman"},
    {"shield", "shield"},
    {"laptop", "laptop"},
    {"receipt", "receipt"},
    {"arrow-down-left", "south_west"},
    {"arrow-up-right", "north_east"},
    {"hammer", "hardware"},
}};

constexpr MaterialIcon kPorDefecto = "category";
constexpr QRgb kVerdePorDefecto = 0xFF10B981;

// Needed before toULongLong, which in base 16 would also take a "0x" prefix or surrounding blanks.
// An empty text passes, so the caller tests for that itself.
bool soloHexadecimal(const QString& texto) {
    for (const QChar c : texto) {
        const bool digito = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!digito) {
            return false;
        }
    }
    return true;
}

} // namespace

// The size is part of the return type: a new key means raising 26 here, in the header and on the
// table.
const std::array<ErpIconHelper::Entrada, 26>& ErpIconHelper::tabla() {
    return kTabla;
}

MaterialIcon ErpIconHelper::iconoPorDefecto() {
    return kPorDefecto;
}

QColor ErpIconHelper::colorPorDefecto() {
    return QColor::fromRgba(kVerdePorDefecto);
}

MaterialIcon ErpIconHelper::getIcon(const std::optional<QString>& clave) {
    if (!clave || clave->isEmpty()) {
        return kPorDefecto;
    }
    // The view below borrows these bytes, so they must stay alive until the search ends. The match
    // is exact and case-sensitive: "Store" gives the default icon.
    const QByteArray latin = clave->toLatin1();
    const std::string_view buscada(latin.constData(), static_cast<std::size_t>(latin.size()));
    for (const auto& entrada : kTabla) {
        if (entrada.clave == buscada) {
            return entrada.icono;
        }
    }
    return kPorDefecto;
}

QColor ErpIconHelper::parseColor(const QString& texto) {
    if (texto.isEmpty()) {
        return colorPorDefecto();
    }
    QString hex = texto;
    hex.remove(QLatin1Char('#'));
    // Six digits carry no alpha, so an opaque one goes in front: "#10B981" becomes "FF10B981".
    if (hex.size() == 6) {
        hex.prepend(QStringLiteral("FF"));
    }
    // At most 16 digits fit the number; only the low 32 bits make the colour.
    if (hex.isEmpty() || hex.size() > 16 || !soloHexadecimal(hex)) {
        return colorPorDefecto();
    }
    bool ok = false;
    const qulonglong valor = hex.toULongLong(&ok, 16);
    if (!ok) {
        return colorPorDefecto();
    }
    // fromRgba keeps the alpha byte; the QColor constructor that takes a QRgb would ignore it.
    return QColor::fromRgba(static_cast<QRgb>(valor & 0xFFFFFFFFULL));
}

} // namespace korvel::core
