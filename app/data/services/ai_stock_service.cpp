/*
 * Turns a typed stock request into a call to a backend function and reads the answer as a text
 * plus a list of changes. The newest user message is sent with a reduced catalog of products and
 * customization options, and the reply is checked before it is handed back. Nothing here applies
 * the changes: they are returned to the caller as raw JSON objects. No state is kept between calls
 * beyond the client and the timeout.
 */
#include "app/data/services/ai_stock_service.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/platform/functions/functions_client.h"

#include <QDebug>

#include <algorithm>

namespace korvel::data {

using core::json::Json;

namespace {

const QString kSinTexto = QStringLiteral("Escribe qué producto o ingrediente deseas actualizar.");
const QString kSinRespuesta = QStringLiteral("Revisa los cambios propuestos antes de confirmarlos.");

// Sends just the fields listed here, which keeps the request small; ids go along with names so
// that an entry can be told from another of the same name.
Json digestoProductos(const std::vector<domain::Producto>& productos) {
    Json lista = Json::array();
    for (const domain::Producto& p : productos) {
        Json variantes = Json::array();
        for (const domain::ProductoVariante& v : p.variantes) {
            variantes.push_back(
                {{"id", v.idVariante.toStdString()}, {"nombre", v.nombre.toStdString()}, {"stock", v.stock}});
        }
        lista.push_back({{"id", p.id.toStdString()},
                         {"nombre", p.nombre.toStdString()},
                         {"activo", p.activo},
                         {"en_stock", static_cast<double>(p.enStock)},
                         {"variantes", variantes}});
    }
    return lista;
}

// An option's availability travels under the key "activo", the same one products use. Groups are
// sent by name alone, while their options carry ids.
Json digestoGrupos(const std::vector<domain::GrupoPersonalizacion>& grupos) {
    Json lista = Json::array();
    for (const domain::GrupoPersonalizacion& g : grupos) {
        Json opciones = Json::array();
        for (const domain::OpcionPersonalizacion& o : g.opciones) {
            opciones.push_back(
                {{"id", o.id.toStdString()}, {"nombre", o.nombre.toStdString()}, {"activo", o.disponible}});
        }
        lista.push_back({{"grupo", g.nombre.toStdString()}, {"opciones", opciones}});
    }
    return lista;
}

} // namespace

AiStockService::AiStockService(std::shared_ptr<platform::FunctionsClient> funciones, std::chrono::milliseconds timeout)
    : _funciones(std::move(funciones)), _timeout(timeout) {}

Json AiStockService::solicitud(const QString& mensaje, const std::vector<domain::Producto>& productos,
                               const std::vector<domain::GrupoPersonalizacion>& grupos) {
    return {{"mode", "stock_pos"},
            {"message", mensaje.trimmed().toStdString()},
            {"catalog", {{"productos", digestoProductos(productos)}, {"modificadores", digestoGrupos(grupos)}}}};
}

// Tolerates missing parts but not wrong shapes: without a usable "data" object the result is the
// default text and no changes, while an answer that is not an object, or a change list that is not
// an array, throws TypeError.
domain::AIStockResult AiStockService::leerRespuesta(const Json& resultado) {
    if (!resultado.is_object()) {
        throw core::TypeError(QStringLiteral("La respuesta de la IA no es un objeto."));
    }
    // Static, so the reference taken below stays valid when there is no "data" object.
    static const Json vacio = Json::object();
    const Json* data = core::json::find(resultado, "data");
    const Json& carga = data != nullptr && data->is_object() ? *data : vacio;
    domain::AIStockResult r;
    const Json* texto = core::json::find(carga, "respuesta");
    r.respuesta = core::json::isAbsent(texto) ? kSinRespuesta : core::json::textForm(*texto);
    const Json* lista = core::json::find(carga, "propuesta_cambios");
    // "propuesta_cambios" wins; "cambios_realizados" is read only when the first is absent.
    if (core::json::isAbsent(lista)) {
        lista = core::json::find(carga, "cambios_realizados");
    }
    if (core::json::isAbsent(lista)) {
        return r;
    }
    if (!lista->is_array()) {
        throw core::TypeError(QStringLiteral("La lista de cambios de la IA no es una lista."));
    }
    for (const Json& cambio : *lista) {
        // Entries that are not objects are skipped and do not count towards the limit; objects
        // beyond kMaxCambios are dropped silently.
        if (cambio.is_object() && r.cambiosRealizados.size() < kMaxCambios) {
            r.cambiosRealizados.push_back(cambio);
        }
    }
    return r;
}

domain::AIStockResult AiStockService::procesarMensajeStock(const std::vector<domain::GrupoPersonalizacion>& grupos,
                                                           const std::vector<domain::AIChatMessage>& historial,
                                                           const std::vector<domain::Producto>& productos) const {
    // Searches from the end, so the last user message with visible text wins. For user "add 5",
    // assistant "ok", user "  ", the blank one is passed over and "add 5" is sent.
    const auto ultimo = std::find_if(historial.rbegin(), historial.rend(), [](const domain::AIChatMessage& m) {
        return m.role == QStringLiteral("user") && !m.text.trimmed().isEmpty();
    });
    const QString mensaje = ultimo == historial.rend() ? QString() : ultimo->text.trimmed();
    // Empty only when no message qualified; the prompt is then returned without calling the
    // backend.
    if (mensaje.isEmpty()) {
        return {kSinTexto, {}};
    }
    return leerRespuesta(
        _funciones->call("cf22AiProxy", solicitud(mensaje, productos, grupos), _timeout, kMaxRespuestaBytes));
}

} // namespace korvel::data
