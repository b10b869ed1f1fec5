#pragma once

#include "app/core/errors/korvel_exception.h"
#include "app/domain/entities/catalogo/menu_ai_extraido.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>

namespace korvel::platform {
class FunctionsClient;
}

namespace korvel::data {

// The reply held no `data` the service can read; its text form is the one the user sees.
class FormatoRespuestaIaError : public core::KorvelException {
public:
    FormatoRespuestaIaError();
    QString text() const override { return QStringLiteral("Exception: ") + message(); }
};

// Sends one file of a menu to the platform's AI proxy (`cf22AiProxy`, mode "menu_ocr_pos") and reads the
// reply strictly into an extraction. Holds no state. Blocks; failures are logged once and thrown unchanged.
class MenuAiService {
public:
    static constexpr std::chrono::seconds kTimeout{60};

    // `timeout`: the callable's; tests shorten it.
    explicit MenuAiService(std::shared_ptr<platform::FunctionsClient> funciones,
                           std::chrono::milliseconds timeout = kTimeout);

    // `base64Data`: the whole file in standard Base64; `mimeType`: "image/png", "image/jpeg" or "application/pdf".
    domain::MenuAiExtraido procesarMenuArchivo(const QByteArray& base64Data, const QString& mimeType) const;

    // The reply's result read as the Part's shape: `data` as a list of categories or as an extraction object.
    static domain::MenuAiExtraido leerResultado(const core::json::Json& resultado);

private:
    std::shared_ptr<platform::FunctionsClient> _funciones;
    std::chrono::milliseconds _timeout;
};

} // namespace korvel::data
