/*
 * Sends a menu file in one proxy call and turns the reply into an extraction, accepting two
 * layouts of `data`. Reading happens inside the same guarded block as the call, so a malformed
 * reply is logged like a failed request and reaches the caller with its own type.
 */
#include "app/data/services/menu_ai/menu_ai_service.h"

#include "app/domain/entities/catalogo/menu_ai_limites.h"
#include "app/platform/functions/functions_client.h"

#include <QDebug>

namespace korvel::data {

using core::json::Json;

FormatoRespuestaIaError::FormatoRespuestaIaError()
    : KorvelException(QStringLiteral("El formato de respuesta de la IA no es un JSON válido.")) {}

MenuAiService::MenuAiService(std::shared_ptr<platform::FunctionsClient> funciones, std::chrono::milliseconds timeout)
    : _funciones(std::move(funciones)), _timeout(timeout) {}

domain::MenuAiExtraido MenuAiService::leerResultado(const Json& resultado) {
    if (!resultado.is_object()) {
        throw core::TypeError(QStringLiteral("La respuesta de la IA no es un objeto."));
    }
    const auto data = resultado.find("data");
    if (data == resultado.end()) {
        throw FormatoRespuestaIaError();
    }
    // A bare list is wrapped so that both layouts share one reader: [a, b] becomes {"categorias":
    // [a, b]}.
    if (data->is_array()) {
        return domain::MenuAiExtraido::fromJson(Json{{"categorias", *data}});
    }
    if (data->is_object()) {
        return domain::MenuAiExtraido::fromJson(*data);
    }
    // A null, a string or a number under `data` counts as a wrong format, just like a missing key.
    throw FormatoRespuestaIaError();
}

domain::MenuAiExtraido MenuAiService::procesarMenuArchivo(const QByteArray& base64Data, const QString& mimeType) const {
    try {
        const Json payload{
            {"mode", "menu_ocr_pos"}, {"base64Data", base64Data.toStdString()}, {"mimeType", mimeType.toStdString()}};
        // The last argument hands the call the domain's limit on the reply's size in bytes.
        return leerResultado(_funciones->call("cf22AiProxy", payload, _timeout,
                                              static_cast<std::size_t>(domain::MenuAiLimites::kMaxRespuestaBytes)));
    } catch (const core::KorvelException& error) {
        qWarning().noquote() << "Error en MenuAiService.procesarMenuArchivo:" << error.text();
        // A bare `throw` passes on the same exception object, so the caller can still tell a
        // format error from others.
        throw;
    } catch (const std::exception& error) {
        qWarning().noquote() << "Error en MenuAiService.procesarMenuArchivo:" << error.what();
        throw;
    }
}

} // namespace korvel::data
