/*
 * Decides which categories and products the catalogue panel shows, and converts the times and day
 * lists its dialog edits. The functions keep no state: each takes a held Catalogo and mostly
 * answers with indices into catalogo.productos, which stay meaningful only while that vector is
 * unchanged. A query has to pass through consultaDe first, because the matching code lower-cases
 * names but not the query. Both search forms group the products once by category id and then
 * filter each group.
 */
#include "app/presentation/screens/configuracion/widgets/b2c_catalogo_reglas.h"

#include <algorithm>
#include <unordered_map>

namespace korvel::ui::b2c_catalogo {

using domain::Producto;
using visibilidad_b2c::Catalogo;

namespace {

// Product indices by category id, in held order; "" holds those without a category.
std::unordered_map<QString, std::vector<std::size_t>> porCategoria(const Catalogo& catalogo) {
    std::unordered_map<QString, std::vector<std::size_t>> mapa;
    for (std::size_t i = 0; i < catalogo.productos.size(); ++i) {
        const Producto& p = catalogo.productos[i];
        // sinCategoria has to be asked before idCategoria is dereferenced. A product whose
        // category is not among the held ones is filed under its own id, which the two search
        // forms never look up, so it does not appear in their results.
        mapa[visibilidad_b2c::sinCategoria(p) ? QString() : *p.idCategoria].push_back(i);
    }
    return mapa;
}

std::vector<std::size_t> filtrar(const Catalogo& catalogo, const std::vector<std::size_t>& indices,
                                 const QString& consulta) {
    std::vector<std::size_t> out;
    for (const std::size_t i : indices) {
        if (coincide(catalogo.productos[i], consulta)) {
            out.push_back(i);
        }
    }
    return out;
}

// Text that is not a whole number counts as 0, and a number out of range moves to the nearest
// limit: with maximo 23, "99" gives 23, "-5" gives 0 and "ab" gives 0.
int parteEntera(const QString& parte, int maximo) {
    bool ok = false;
    const int valor = parte.trimmed().toInt(&ok);
    return ok ? std::clamp(valor, 0, maximo) : 0;
}

} // namespace

QString consultaDe(const QString& texto) {
    return texto.trimmed().toLower();
}

bool coincide(const Producto& producto, const QString& consulta) {
    return consulta.isEmpty() || producto.nombre.toLower().contains(consulta);
}

std::vector<Grupo> gruposMovil(const Catalogo& catalogo, const QString& consulta) {
    auto mapa = porCategoria(catalogo);
    std::vector<Grupo> grupos;
    for (std::size_t c = 0; c < catalogo.categorias.size(); ++c) {
        // The subscript adds an empty list for a category without products, so the map cannot be
        // const and no lookup can fail.
        const std::vector<std::size_t>& todos = mapa[catalogo.categorias[c].idCategoria];
        // A name match takes the whole category, even an empty one. With the query "beb", a
        // category "Bebidas" keeps all its products, while "Postres" is cut down to the products
        // whose own name contains "beb" and is dropped if there are none.
        if (consulta.isEmpty() || catalogo.categorias[c].nombre.toLower().contains(consulta)) {
            grupos.push_back({c, todos});
            continue;
        }
        std::vector<std::size_t> encontrados = filtrar(catalogo, todos, consulta);
        if (!encontrados.empty()) {
            grupos.push_back({c, std::move(encontrados)});
        }
    }
    // The group without a category comes last and is filtered by product name only; with an empty
    // query it holds all such products. Its heading is not searched, and nullopt marks it because
    // it has no index in categorias.
    std::vector<std::size_t> sueltos = filtrar(catalogo, mapa[QString()], consulta);
    if (!sueltos.empty()) {
        grupos.push_back({std::nullopt, std::move(sueltos)});
    }
    return grupos;
}

std::vector<std::size_t> busquedaTablet(const Catalogo& catalogo, const QString& consulta) {
    auto mapa = porCategoria(catalogo);
    std::vector<std::size_t> out;
    for (const auto& categoria : catalogo.categorias) {
        // Results follow the order of the categories and, inside each one, the held order of its
        // products, not the overall product order.
        const auto encontrados = filtrar(catalogo, mapa[categoria.idCategoria], consulta);
        out.insert(out.end(), encontrados.begin(), encontrados.end());
    }
    const auto sueltos = filtrar(catalogo, mapa[QString()], consulta);
    out.insert(out.end(), sueltos.begin(), sueltos.end());
    return out;
}

std::optional<QString> seleccionTablet(const Catalogo& catalogo, const std::optional<QString>& tocada) {
    // A tapped value is returned as it came, kSinCategoria included; the fallbacks below apply
    // only before the first tap.
    if (tocada) {
        return tocada;
    }
    if (!catalogo.categorias.empty()) {
        return catalogo.categorias.front().idCategoria;
    }
    const bool haySueltos = std::any_of(catalogo.productos.begin(), catalogo.productos.end(),
                                        [](const Producto& p) { return visibilidad_b2c::sinCategoria(p); });
    return haySueltos ? std::optional<QString>(kSinCategoria) : std::nullopt;
}

std::vector<std::size_t> productosDe(const Catalogo& catalogo, const QString& idCategoria) {
    std::vector<std::size_t> out;
    const bool sueltos = idCategoria == kSinCategoria;
    for (std::size_t i = 0; i < catalogo.productos.size(); ++i) {
        const Producto& p = catalogo.productos[i];
        // idCategoria is optional here, and an empty optional equals no string, so products
        // without a category come back only through the kSinCategoria branch.
        if (sueltos ? visibilidad_b2c::sinCategoria(p) : p.idCategoria == idCategoria) {
            out.push_back(i);
        }
    }
    return out;
}

bool categoriaOculta(const Catalogo& catalogo, const Producto& producto) {
    if (visibilidad_b2c::sinCategoria(producto)) {
        return false;
    }
    const auto it = std::find_if(catalogo.categorias.begin(), catalogo.categorias.end(),
                                 [&](const domain::Categoria& c) { return c.idCategoria == *producto.idCategoria; });
    // A category id that is not in the held list counts as not hidden.
    return it != catalogo.categorias.end() && !it->publicadoB2c;
}

core::TimeOfDay horaDeTexto(const QString& texto) {
    const QStringList partes = texto.split(QLatin1Char(':'));
    if (partes.size() < 2) {
        return {0, 0};
    }
    // The parts are limited one by one: "25:70:00" becomes 23:59 and "9:5" becomes 09:05, while
    // "14" has a single part and already returned 00:00 above.
    return {parteEntera(partes[0], 23), parteEntera(partes[1], 59)};
}

QString textoDeHora(core::TimeOfDay hora) {
    // Both numbers are padded with zeros to two digits, so 9 and 5 give "09:05:00".
    return QStringLiteral("%1:%2:00").arg(hora.hour, 2, 10, QLatin1Char('0')).arg(hora.minute, 2, 10, QLatin1Char('0'));
}

// The list is taken by value, so the caller's copy stays as it was and the result must be stored.
// Selecting 3 in {1, 5} gives {1, 5, 3}; selecting it again changes nothing, and deselecting
// removes every occurrence.
std::vector<int> alternarDia(std::vector<int> dias, int dia, bool seleccionado) {
    if (seleccionado) {
        if (std::find(dias.begin(), dias.end(), dia) == dias.end()) {
            dias.push_back(dia);
        }
    } else {
        std::erase(dias, dia);
    }
    return dias;
}

} // namespace korvel::ui::b2c_catalogo
