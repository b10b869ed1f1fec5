#pragma once

#include "app/core/json/json.h"

#include <QString>

#include <vector>

namespace korvel::domain {

// One change the stock assistant proposes: the map as the AI proxy sent it ("tipo", "id", "accion", "nombre"
// and whatever else it carried). Values are read through their text form; a missing one is the empty text.
using CambioStock = core::json::Json;

QString campoCambio(const CambioStock& cambio, const char* clave);
// "accion" exactly "desactivado": sold out; anything else, or nothing: available again.
bool esDesactivacion(const CambioStock& cambio);

// One entry of the conversation sent with every question: "user" or "model" and its text.
struct AIChatMessage {
    QString role;
    QString text;
};

// The assistant's answer: the reply text and the proposed changes.
struct AIStockResult {
    QString respuesta;
    std::vector<CambioStock> cambiosRealizados;
};

// One message of the chat as shown: the user's or the assistant's, with the changes proposed in that reply.
struct ChatStockMessageUI {
    QString texto;
    bool esUsuario = false;
    std::vector<CambioStock> cambios;
};

} // namespace korvel::domain
