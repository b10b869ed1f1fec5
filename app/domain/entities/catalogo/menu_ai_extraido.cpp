/*
 * Turns the JSON of an extracted menu into nested structs and back, checking types and sizes as it
 * reads. Each `fromJson` reads its own fields through the small helpers and hands nested arrays to
 * `lista`, which calls the `fromJson` of the element type, so one call on the menu descends the
 * whole tree. An exception at any depth ends the whole reading. Only when everything is read and
 * the products are counted does `fusionarEn` merge the categories, and `fusionar` uses that same
 * function to join two menus.
 */
#include "app/domain/entities/catalogo/menu_ai_extraido.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/domain/entities/catalogo/menu_ai_limites.h"

#include <map>

namespace korvel::domain {

using core::json::Json;
namespace rd = core::json;

namespace {

using L = MenuAiLimites;

[[noreturn]] void fueraDeLimite(const QString& que) {
    throw core::FormatError(QStringLiteral("La respuesta de la IA excede el límite de %1.").arg(que));
}

// A text of the table: absent or null gives the fallback, another type fails; control characters dropped.
QString texto(const Json& json, const char* clave, const QString& siFalta, int maximo) {
    const std::optional<QString> valor = rd::optText(json, clave);
    if (!valor) {
        return siFalta;
    }
    // The raw text may be four times the limit, so one padded with control characters can still
    // pass once they are dropped. With a limit of 200, a raw text of 801 is refused before any
    // cleaning.
    if (valor->size() > maximo * 4) {
        fueraDeLimite(QStringLiteral("longitud de un texto"));
    }
    // Cut at the raw bound and not at `maximo`: otherwise an overlong text would come back already
    // shortened and the test below could not refuse it.
    const QString limpio = textoExtraido(*valor, maximo * 4);
    if (limpio.size() > maximo) {
        fueraDeLimite(QStringLiteral("longitud de un texto"));
    }
    return limpio;
}

// A missing number reads as 0. The range is not tested here, so a negative price gets through and
// is left for `problemaPrecio` to report.
double numero(const Json& json, const char* clave) {
    return rd::optNumber(json, clave).value_or(0.0);
}

// The range is tested on the 64-bit value, before the cast. Counts such as -1 or 150 pass here and
// are left for `problemaGrupo` to report.
int entero(const Json& json, const char* clave, int siFalta) {
    const std::optional<qint64> valor = rd::optInteger(json, clave);
    if (!valor) {
        return siFalta;
    }
    // Anything past this is nonsense for a selection count; keep it out of an int.
    if (*valor < -9999 || *valor > 9999) {
        fueraDeLimite(QStringLiteral("selecciones de un grupo"));
    }
    return static_cast<int>(*valor);
}

// The size is tested before any element is read, so an oversized array fails without its elements
// being converted. A missing array gives an empty list.
template <class T>
std::vector<T> lista(const Json& json, const char* clave, int maximo, const QString& que) {
    std::vector<T> elementos;
    const Json* arreglo = rd::optArray(json, clave);
    if (arreglo == nullptr) {
        return elementos;
    }
    if (static_cast<int>(arreglo->size()) > maximo) {
        fueraDeLimite(que);
    }
    elementos.reserve(arreglo->size());
    for (const Json& elemento : *arreglo) {
        if (!elemento.is_object()) {
            throw core::TypeError(QStringLiteral("Un elemento de \"%1\" no es un objeto.").arg(QLatin1String(clave)));
        }
        elementos.push_back(T::fromJson(elemento));
    }
    return elementos;
}

template <class T>
Json arreglo(const std::vector<T>& elementos) {
    // Starts as an array because a default Json is null: an empty list must be written as [].
    Json salida = Json::array();
    for (const T& e : elementos) {
        salida.push_back(e.toJson());
    }
    return salida;
}

// Folds `categorias` into `destino` under trimmed names, in order of first appearance.
void fusionarEn(std::vector<CategoriaExtraida>& destino, std::vector<CategoriaExtraida> categorias) {
    // Holds indexes rather than pointers, since the `push_back` below may move the elements of
    // `destino`. Names match exactly: "Bebidas " joins "Bebidas" once trimmed, but "bebidas" stays
    // apart.
    std::map<QString, std::size_t> posicion;
    for (std::size_t i = 0; i < destino.size(); ++i) {
        posicion.emplace(destino[i].nombre, i);
    }
    for (CategoriaExtraida& categoria : categorias) {
        const QString nombre = categoria.nombre.trimmed();
        if (nombre.isEmpty()) {
            continue;
        }
        std::vector<ProductoExtraido> conNombre;
        conNombre.reserve(categoria.productos.size());
        for (ProductoExtraido& producto : categoria.productos) {
            // Blankness is judged on the trimmed name, but the product keeps its name as it was
            // read.
            if (!producto.nombre.trimmed().isEmpty()) {
                conNombre.push_back(std::move(producto));
            }
        }
        // `destino.size()` is the index the `push_back` below will give a new category. When the
        // name is already known, `emplace` changes nothing and `it` leads to the earlier index.
        const auto [it, nueva] = posicion.emplace(nombre, destino.size());
        if (nueva) {
            destino.push_back(CategoriaExtraida{nombre, std::move(conNombre)});
        } else {
            auto& productos = destino[it->second].productos;
            productos.insert(productos.end(), std::make_move_iterator(conNombre.begin()),
                             std::make_move_iterator(conNombre.end()));
        }
    }
    // Done last because erasing sooner would shift the indexes kept in `posicion`, and because a
    // category still empty may be filled by a later one of the same name.
    std::erase_if(destino, [](const CategoriaExtraida& c) { return c.productos.empty(); });
}

} // namespace

OpcionModificadorExtraida OpcionModificadorExtraida::fromJson(const Json& json) {
    // The default name stands in for an absent or null key only; an empty "nombre" stays empty.
    return {texto(json, "nombre", QStringLiteral("Opción"), L::kMaxTexto), numero(json, "precio_extra")};
}

Json OpcionModificadorExtraida::toJson() const {
    return Json{{"nombre", nombre.toStdString()}, {"precio_extra", precioExtra}};
}

GrupoModificadoresExtraido GrupoModificadoresExtraido::fromJson(const Json& json) {
    GrupoModificadoresExtraido g;
    g.nombreGrupo = texto(json, "nombre_grupo", QStringLiteral("Modificador"), L::kMaxTexto);
    // The two counts are read independently; a minimum above the maximum is kept and left for
    // `problemaGrupo`.
    g.minSelecciones = entero(json, "min_selecciones", 0);
    g.maxSelecciones = entero(json, "max_selecciones", 1);
    g.esRequerido = rd::trueOnly(json, "es_requerido");
    g.opciones = lista<OpcionModificadorExtraida>(json, "opciones", L::kMaxOpciones, QStringLiteral("opciones"));
    return g;
}

Json GrupoModificadoresExtraido::toJson() const {
    return Json{{"nombre_grupo", nombreGrupo.toStdString()},
                {"min_selecciones", minSelecciones},
                {"max_selecciones", maxSelecciones},
                {"es_requerido", esRequerido},
                {"opciones", arreglo(opciones)}};
}

VarianteExtraida VarianteExtraida::fromJson(const Json& json) {
    return {texto(json, "nombre", QStringLiteral("Variante"), L::kMaxTexto), numero(json, "precio")};
}

Json VarianteExtraida::toJson() const {
    return Json{{"nombre", nombre.toStdString()}, {"precio", precio}};
}

ProductoExtraido ProductoExtraido::fromJson(const Json& json) {
    ProductoExtraido p;
    p.nombre = texto(json, "nombre", QStringLiteral("Producto sin nombre"), L::kMaxTexto);
    // Without this test an absent description would become an empty text instead of staying unset.
    if (rd::has(json, "descripcion")) {
        p.descripcion = texto(json, "descripcion", {}, L::kMaxDescripcion);
    }
    p.precioBase = numero(json, "precio_base");
    p.variantes = lista<VarianteExtraida>(json, "variantes", L::kMaxVariantes, QStringLiteral("variantes"));
    p.modificadores =
        lista<GrupoModificadoresExtraido>(json, "modificadores", L::kMaxGrupos, QStringLiteral("modificadores"));
    return p;
}

Json ProductoExtraido::toJson() const {
    return Json{{"nombre", nombre.toStdString()},
                {"descripcion", descripcion ? Json(descripcion->toStdString()) : Json()},
                {"precio_base", precioBase},
                {"variantes", arreglo(variantes)},
                {"modificadores", arreglo(modificadores)}};
}

CategoriaExtraida CategoriaExtraida::fromJson(const Json& json) {
    CategoriaExtraida c;
    c.nombre = texto(json, "nombre", QStringLiteral("General"), L::kMaxTexto);
    c.productos = lista<ProductoExtraido>(json, "productos", L::kMaxProductos, QStringLiteral("productos"));
    return c;
}

Json CategoriaExtraida::toJson() const {
    return Json{{"nombre", nombre.toStdString()}, {"productos", arreglo(productos)}};
}

MenuAiExtraido MenuAiExtraido::fromJson(const Json& json) {
    if (!json.is_object()) {
        throw core::TypeError(QStringLiteral("La extracción del menú no es un objeto."));
    }
    std::vector<CategoriaExtraida> leidas =
        lista<CategoriaExtraida>(json, "categorias", L::kMaxCategorias, QStringLiteral("categorías"));
    // The bound in `CategoriaExtraida::fromJson` holds for one category at a time: two categories
    // of 1500 products pass it, yet their 3000 exceed the 2000 allowed in all. Products with blank
    // names still count here, as they are dropped only in the merge.
    std::size_t productos = 0;
    for (const CategoriaExtraida& c : leidas) {
        productos += c.productos.size();
    }
    if (productos > static_cast<std::size_t>(L::kMaxProductos)) {
        fueraDeLimite(QStringLiteral("productos"));
    }
    MenuAiExtraido menu;
    fusionarEn(menu.categorias, std::move(leidas));
    return menu;
}

Json MenuAiExtraido::toJson() const {
    return Json{{"categorias", arreglo(categorias)}};
}

int MenuAiExtraido::totalProductos() const {
    int total = 0;
    for (const CategoriaExtraida& c : categorias) {
        total += static_cast<int>(c.productos.size());
    }
    return total;
}

void MenuAiExtraido::fusionar(const MenuAiExtraido& otro) {
    // Tested before anything changes, so a refused merge leaves this menu as it was.
    if (totalProductos() + otro.totalProductos() > L::kMaxProductos) {
        fueraDeLimite(QStringLiteral("productos"));
    }
    // `otro.categorias` is copied into the by-value parameter, so the moves inside `fusionarEn`
    // leave `otro` intact, even when it is this same menu.
    fusionarEn(categorias, otro.categorias);
}

} // namespace korvel::domain
