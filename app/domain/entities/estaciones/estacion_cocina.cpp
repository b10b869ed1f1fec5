/*
 * Copies, reads and writes a kitchen station, and produces a reduced map of its menu filter.
 * Ticket texts are held as a list of key and text pairs, so nothing in the container keeps the
 * keys unique: normalizarTextos does, and both normalizada and fromJson pass through it. Lookup by
 * product and the JSON output rely on that having happened.
 */
#include "app/domain/entities/estaciones/estacion_cocina.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/domain/entities/estaciones/impresoras_estacion.h"

#include <algorithm>

namespace korvel::domain {

using namespace core::json;

namespace {

using Textos = std::vector<std::pair<QString, QString>>;

// Trimmed, non-empty keys and texts; a repeated key replaces the earlier text in its place.
Textos normalizarTextos(const Textos& textos) {
    Textos resultado;
    for (const auto& [clave, texto] : textos) {
        const QString k = clave.trimmed();
        const QString v = texto.trimmed();
        // A blank text is skipped, so it does not erase an earlier text for the same key.
        if (k.isEmpty() || v.isEmpty()) {
            continue;
        }
        // The pairs (" 7 ", "A"), ("8", "B"), ("7", "C") give ("7", "C"), ("8", "B"): the last
        // text wins but the first position stays.
        auto existente = std::find_if(resultado.begin(), resultado.end(), [&](const auto& e) { return e.first == k; });
        if (existente != resultado.end()) {
            existente->second = v;
        } else {
            resultado.emplace_back(k, v);
        }
    }
    return resultado;
}

Textos leerTextosComanda(const Json& row) {
    Textos textos;
    const Json* mapa = find(row, "textos_comanda_productos");
    if (mapa == nullptr || !mapa->is_object()) {
        return textos;
    }
    for (const auto& [clave, valor] : mapa->items()) {
        // Nulls are dropped before textForm turns the other values, numbers included, into text.
        if (!valor.is_null()) {
            textos.emplace_back(toQString(clave), textForm(valor));
        }
    }
    // Keys that differ in the JSON, such as "7" and " 7", become equal once trimmed, so repeats
    // can still arise here.
    return normalizarTextos(textos);
}

} // namespace

EstacionCocina EstacionCocina::normalizada() const {
    EstacionCocina copia = *this;
    copia._normalizarImpresoras();
    copia.textosComandaProductos = normalizarTextos(textosComandaProductos);
    return copia;
}

EstacionCocina EstacionCocina::copyWith(const Cambios& cambios) const {
    EstacionCocina copia = *this;
    copia.activa = cambios.activa.value_or(activa);
    // The product list is replaced whole. Ticket texts are left alone, even those of products no
    // longer in it.
    copia.productos = cambios.productos.value_or(productos);
    copia._reemplazarImpresoras(cambios.impresoras, cambios.impresorasApagadas);
    return copia;
}

std::optional<QString> EstacionCocina::textoComanda(const QString& idProducto) const {
    for (const auto& [clave, texto] : textosComandaProductos) {
        // The comparison is exact and idProducto is not trimmed, so " 7" does not find the
        // normalised key "7".
        if (clave == idProducto) {
            return texto;
        }
    }
    return std::nullopt;
}

namespace {

Json textosJson(const std::vector<std::pair<QString, QString>>& textos) {
    // Starting from an object makes an empty list come out as {} and not null.
    Json mapa = Json::object();
    for (const auto& [clave, texto] : textos) {
        // With a repeated key the last text would remain here, whereas textoComanda returns the
        // first; the two agree only on a normalised list.
        mapa[toStd(clave)] = text(texto);
    }
    return mapa;
}

} // namespace

// The id and name go under "id_cocina" and "nombre_cocina", not the "id" and "nombre" that
// fromJson reads, so this map cannot stand in for toJson. Printers and creation date are left out.
Json EstacionCocina::toFiltroKdsMap() const {
    Json out;
    out["id_cocina"] = text(id);
    out["nombre_cocina"] = text(nombre);
    out["todo_el_menu"] = todoElMenu;
    out["categorias"] = textList(categorias);
    out["productos"] = textList(productos);
    out["textos_comanda_productos"] = textosJson(textosComandaProductos);
    out["activa"] = activa;
    return out;
}

EstacionCocina EstacionCocina::fromJson(const Json& json) {
    EstacionCocina e;
    e.id = optTextForm(json, "id").value_or(QString());
    e.nombre = optTextForm(json, "nombre").value_or(QStringLiteral("Cocina"));
    e._leerImpresoras(json);
    e.todoElMenu = trueOnly(json, "todo_el_menu");
    e.categorias = estaciones::leerTextos(json, "categorias");
    e.productos = estaciones::leerTextos(json, "productos");
    e.textosComandaProductos = leerTextosComanda(json);
    e.activa = notFalse(json, "activa");
    e.creadoEn = estaciones::leerCreadoEn(json);
    return e;
}

Json EstacionCocina::toJson() const {
    Json out;
    out["id"] = text(id);
    out["nombre"] = text(nombre);
    _escribirImpresoras(out);
    out["todo_el_menu"] = todoElMenu;
    out["categorias"] = textList(categorias);
    out["productos"] = textList(productos);
    out["textos_comanda_productos"] = textosJson(textosComandaProductos);
    out["activa"] = activa;
    out["creado_en"] = text(estaciones::isoPropia(creadoEn));
    return out;
}

} // namespace korvel::domain
