/*
 * Turns a product's prices into editable texts and the edited texts back into prices.
 * TextosPrecioRapido::de() fills the texts, sigueValido() tells whether they still fit a newer
 * copy of the product, and construir() reads them with leer() over the product's present prices.
 * Variants and packages are matched to their texts by position, prices per variant by id.
 */
#include "app/presentation/screens/catalogo/catalogo_precio_rapido.h"

#include "app/core/utils/montos.h"

#include <cmath>

namespace korvel::ui {

namespace {

// Two decimals with a point whatever the locale: 12.5 gives "12.50", which leer() reads back.
QString dosDecimales(double pesos) {
    return QString::number(core::alCentavo(pesos), 'f', 2);
}

// Halves go up: 37.5 gives "38", 37.49 gives "37".
QString entero(double pesos) {
    return QString::number(static_cast<long long>(std::floor(pesos + 0.5)));
}

} // namespace

TextosPrecioRapido TextosPrecioRapido::de(const domain::Producto& producto) {
    TextosPrecioRapido t;
    t.base = dosDecimales(producto.precioBase);
    for (const auto& v : producto.variantes) {
        t.variantes.push_back(dosDecimales(v.precio));
    }
    for (const auto& paquete : producto.paquetesCantidad) {
        // Empty text stands for a package without a price of its own.
        t.paquetes.push_back(paquete.precio && *paquete.precio > 0 ? dosDecimales(*paquete.precio) : QString());
        // Fields per variant exist only if the package already has such a price; then every
        // variant gets one, empty where it has none.
        if (!paquete.preciosPorVariante.isEmpty() && !producto.variantes.empty()) {
            auto& porVariante = t.paquetesPorVariante[paquete.id];
            for (const auto& v : producto.variantes) {
                const double precio = paquete.preciosPorVariante.value(v.idVariante, 0.0);
                porVariante.insert(v.idVariante, precio > 0 ? dosDecimales(precio) : QString());
            }
        }
    }
    return t;
}

// Texts are matched by position, so a different number of variants or packages invalidates them.
bool TextosPrecioRapido::sigueValido(const domain::Producto& antes, const domain::Producto& ahora) {
    return antes.id == ahora.id && antes.precioBase == ahora.precioBase &&
           antes.variantes.size() == ahora.variantes.size() &&
           antes.paquetesCantidad.size() == ahora.paquetesCantidad.size();
}

namespace precio_rapido {

// "12,5" gives 12.5 and "0" gives 0. "1,234.50" becomes "1.234.50" and is rejected, like
// negatives.
std::optional<double> leer(const QString& texto) {
    QString limpio = texto.trimmed();
    limpio.replace(QLatin1Char(','), QLatin1Char('.'));
    if (limpio.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const double valor = limpio.toDouble(&ok);
    if (!ok || !std::isfinite(valor) || valor < 0) {
        return std::nullopt;
    }
    return core::alCentavo(valor);
}

// Unreadable text keeps the product's current price.
PreciosRapidos construir(const domain::Producto& producto, const TextosPrecioRapido& textos) {
    PreciosRapidos r;
    if (!producto.paquetesCantidad.empty()) {
        std::vector<domain::ProductoPaquete> paquetes;
        for (std::size_t i = 0; i < producto.paquetesCantidad.size(); ++i) {
            domain::ProductoPaquete p = producto.paquetesCantidad[i];
            const QString propio = i < textos.paquetes.size() ? textos.paquetes[i].trimmed() : QString();
            if (propio.isEmpty()) {
                p.precio.reset();
            } else if (const auto leido = leer(propio)) {
                p.precio = *leido;
            }
            const auto it = textos.paquetesPorVariante.constFind(p.id);
            if (it != textos.paquetesPorVariante.constEnd()) {
                for (auto v = it->constBegin(); v != it->constEnd(); ++v) {
                    const QString texto = v.value().trimmed();
                    const auto leido = leer(texto);
                    // "15" is stored, empty or "0" removes the variant's price, and "abc" leaves
                    // the existing one.
                    if (leido && *leido > 0) {
                        p.preciosPorVariante.insert(v.key(), *leido);
                    } else if (texto.isEmpty() || leido || !p.preciosPorVariante.contains(v.key())) {
                        p.preciosPorVariante.remove(v.key());
                    }
                }
            }
            paquetes.push_back(std::move(p));
        }
        r.paquetes = std::move(paquetes);
    }
    if (!producto.variantes.empty()) {
        std::vector<domain::ProductoVariante> variantes = producto.variantes;
        for (std::size_t i = 0; i < variantes.size(); ++i) {
            if (i < textos.variantes.size()) {
                if (const auto leido = leer(textos.variantes[i])) {
                    variantes[i].precio = *leido;
                }
            }
        }
        // With variants the base text is ignored: if the first variant is edited from 20 to 22,
        // the base becomes 22. Read before the move empties the vector.
        r.base = variantes.front().precio;
        r.variantes = std::move(variantes);
    } else {
        r.base = leer(textos.base).value_or(producto.precioBase);
    }
    return r;
}

// Without variants, 3 units at 12.50 make 37.5, shown as "38".
QString pistaPaquete(const domain::Producto& producto, const domain::ProductoPaquete& paquete) {
    if (!producto.variantes.empty()) {
        return QStringLiteral("Auto");
    }
    return entero(paquete.cantidad * producto.precioBase);
}

// Uses the variant's stored price, not the text being typed.
QString pistaPaqueteVariante(const domain::ProductoVariante& variante, const domain::ProductoPaquete& paquete) {
    return entero(variante.precio * paquete.cantidad);
}

} // namespace precio_rapido

} // namespace korvel::ui
