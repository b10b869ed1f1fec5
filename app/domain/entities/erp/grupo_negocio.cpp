/*
 * Reads a group's catalogue filter straight from its stored JSON, and treats a filter of the wrong
 * shape like an absent one instead of failing.
 */
#include "app/domain/entities/erp/grupo_negocio.h"

namespace korvel::domain {

QStringList GrupoNegocio::productosAsociados() const {
    QStringList productos;
    if (!filtroCatalogo || !filtroCatalogo->is_object()) {
        return productos;
    }
    const auto it = filtroCatalogo->find("productos");
    if (it == filtroCatalogo->end() || !it->is_array()) {
        return productos;
    }
    for (const nlohmann::ordered_json& id : *it) {
        // A number such as 15 becomes "15"; strings skip dump(), which would wrap them in quotes.
        productos.append(id.is_string() ? QString::fromStdString(id.get<std::string>())
                                        : QString::fromStdString(id.dump()));
    }
    return productos;
}

bool GrupoNegocio::todoElCatalogo() const {
    if (!filtroCatalogo || !filtroCatalogo->is_object()) {
        return true;
    }
    const auto it = filtroCatalogo->find("todo_el_catalogo");
    return it == filtroCatalogo->end() || !it->is_boolean() || it->get<bool>();
}

} // namespace korvel::domain
