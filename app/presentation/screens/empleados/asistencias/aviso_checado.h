#pragma once

#include "app/core/json/json.h"

#include <QString>

namespace korvel::ui::asistencias {

// The notice of one automatic check-in or check-out, read from the backend's reply.
struct AvisoChecado {
    enum class Tono {
        entradaPuntual,
        entradaTarde,
        salida,
        rechazo // the backend refused the punch: its own message
    };
    Tono tono = Tono::entradaPuntual;
    QString texto;
};

AvisoChecado avisoDeChecado(const core::json::Json& respuesta, const QString& nombre);

} // namespace korvel::ui::asistencias
