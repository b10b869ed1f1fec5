/*
 * Cuts kitchen tickets down to the lines one station prepares and reads the same filter map into
 * typed values. filtrarTicketsPorCocina settles the whole-map cases first, then reads both lists
 * once and asks cocinaPreparaItem about each line. leerFiltroKds and textoComandaProducto read the
 * map on their own and take no part in that path. The functions share no state and can be called
 * in any order.
 */
#include "app/domain/services/kds_filtro.h"

#include "app/core/json/json_read.h"

namespace korvel::domain {

QStringList textosDeFiltro(const core::json::Json& filtro, std::string_view clave) {
    QStringList lista;
    const auto* valor = core::json::find(filtro, clave);
    if (valor == nullptr || !valor->is_array()) {
        return lista;
    }
    for (const auto& elemento : *valor) {
        // Null entries are skipped so that they can't become a text to compare ids with.
        if (!elemento.is_null()) {
            lista.append(core::json::textForm(elemento));
        }
    }
    return lista;
}

FiltroKdsLeido leerFiltroKds(const std::optional<core::json::Json>& filtro) {
    FiltroKdsLeido leido;
    if (!filtro || !filtro->is_object()) {
        return leido;
    }
    leido.todoElMenu = core::json::trueOnly(*filtro, "todo_el_menu");
    try {
        leido.idCocina = core::json::textOr(*filtro, "id_cocina");
    } catch (const std::exception&) {
        // An id that is no text binds to no station shown here.
    }
    try {
        leido.categorias = core::json::textFormList(*filtro, "categorias");
        leido.productos = core::json::textFormList(*filtro, "productos");
    } catch (const std::exception&) {
        // A filter of another shape keeps what was read before it.
    }
    return leido;
}

std::optional<QString> textoComandaProducto(const std::optional<core::json::Json>& filtro, const QString& idProducto) {
    if (!filtro) {
        return std::nullopt;
    }
    const auto* textos = core::json::find(*filtro, "textos_comanda_productos");
    if (textos == nullptr || !textos->is_object()) {
        return std::nullopt;
    }
    const auto* valor = core::json::find(*textos, idProducto.toStdString());
    if (core::json::isAbsent(valor)) {
        return std::nullopt;
    }
    const QString texto = core::json::textForm(*valor).trimmed();
    return texto.isEmpty() ? std::nullopt : std::optional<QString>(texto);
}

bool cocinaPreparaItem(const ItemKds& item, const QStringList& categorias, const QStringList& productos,
                       bool ligadaAEstacion) {
    // A line with no product id can't be matched against either list, so whoever asks prepares it.
    if (!item.idProducto) {
        return true;
    }
    // A product list decides alone: with productos ["p1"] and categorias ["c1"], a line of product
    // p2 in category c1 is refused.
    if (!productos.isEmpty()) {
        return productos.contains(*item.idProducto);
    }
    // With both lists empty, an unbound filter lets the line through and a station-bound one
    // refuses it.
    if (categorias.isEmpty()) {
        return !ligadaAEstacion;
    }
    if (item.idCategoria && !item.idCategoria->isEmpty()) {
        return categorias.contains(*item.idCategoria);
    }
    // A line whose category is absent or empty is prepared only if the list holds the marker
    // kSinCategoria.
    return categorias.contains(kSinCategoria);
}

std::vector<TicketKds> filtrarTicketsPorCocina(const std::vector<TicketKds>& tickets,
                                               const std::optional<core::json::Json>& filtro) {
    if (!filtro || !filtro->is_object()) {
        return tickets;
    }
    const auto* todo = core::json::find(*filtro, "todo_el_menu");
    if (todo != nullptr && todo->is_boolean() && todo->get<bool>()) {
        return tickets;
    }
    const QStringList categorias = textosDeFiltro(*filtro, "categorias");
    const QStringList productos = textosDeFiltro(*filtro, "productos");
    // Only the presence of the key counts, so an id_cocina with a null or empty value still binds
    // the filter.
    const bool ligada = filtro->contains("id_cocina");
    // This return has to come before the loop: cocinaPreparaItem accepts lines without a product
    // id, which would otherwise reach a station with nothing assigned.
    if (ligada && categorias.isEmpty() && productos.isEmpty()) {
        return {};
    }
    std::vector<TicketKds> resultado;
    resultado.reserve(tickets.size());
    for (const auto& ticket : tickets) {
        // Copying the whole ticket and then emptying its items keeps its other fields as they
        // were.
        TicketKds copia = ticket;
        copia.items.clear();
        for (const auto& item : ticket.items) {
            if (cocinaPreparaItem(item, categorias, productos, ligada)) {
                copia.items.push_back(item);
            }
        }
        if (!copia.items.empty()) {
            resultado.push_back(std::move(copia));
        }
    }
    return resultado;
}

} // namespace korvel::domain
