/*
 * Turns the backend's reply to a punch into the tone and text of a notice. avisoDeChecado settles
 * refusals first, then separates entry from exit and builds the line, reading fields through
 * helpers that give empty text or 0 when one is missing.
 */
#include "app/presentation/screens/empleados/asistencias/aviso_checado.h"

namespace korvel::ui::asistencias {

using core::json::Json;

namespace {

QString textoDe(const Json& respuesta, const char* clave) {
    const auto it = respuesta.find(clave);
    if (it == respuesta.end() || it->is_null()) {
        return {};
    }
    // A value that is not a string is written as JSON, so the number 5 gives "5".
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
}

int minutosDe(const Json& respuesta, const char* clave) {
    const auto it = respuesta.find(clave);
    if (it == respuesta.end()) {
        return 0;
    }
    if (it->is_number()) {
        return static_cast<int>(it->get<double>());
    }
    if (it->is_string()) {
        // Decimals are cut, so "7.9" gives 7, and text that is not a number gives 0.
        return static_cast<int>(QString::fromStdString(it->get<std::string>()).toDouble());
    }
    return 0;
}

} // namespace

AvisoChecado avisoDeChecado(const Json& respuesta, const QString& nombre) {
    AvisoChecado aviso;
    // A refusal ("ok": false) carries its reason, as the time clock shows it.
    const auto ok = respuesta.find("ok");
    // A reply without "ok" counts as accepted; one whose "ok" is anything but true, even the
    // number 1, is a refusal.
    if (ok != respuesta.end() && !(ok->is_boolean() && ok->get<bool>())) {
        aviso.tono = AvisoChecado::Tono::rechazo;
        aviso.texto = textoDe(respuesta, "mensaje");
        if (aviso.texto.isEmpty()) {
            aviso.texto = QStringLiteral("No se pudo registrar la asistencia.");
        }
        return aviso;
    }
    // Anything other than "entrada", including a missing type, is treated as an exit.
    const bool entrada = textoDe(respuesta, "tipo_checado") == u"entrada";
    QString hora = textoDe(respuesta, entrada ? "hora_entrada" : "hora_salida");
    // Drops the seconds: "08:05:31" becomes "08:05".
    if (hora.size() >= 5) {
        hora = hora.left(5);
    }
    QString detalle;
    if (entrada) {
        if (textoDe(respuesta, "estado_entrada") == u"retardo") {
            aviso.tono = AvisoChecado::Tono::entradaTarde;
            detalle = QStringLiteral("Retardo (+%1m) ⚠️").arg(minutosDe(respuesta, "minutos_retardo"));
        } else {
            detalle = QStringLiteral("Puntual ✅");
        }
    } else {
        aviso.tono = AvisoChecado::Tono::salida;
        const int extra = minutosDe(respuesta, "minutos_extra");
        detalle = extra > 0 ? QStringLiteral("+%1m extras 🔵").arg(extra) : QStringLiteral("Salida normal ✅");
    }
    aviso.texto =
        QStringLiteral("%1 registrada: %2 (%3) - %4")
            .arg(entrada ? QStringLiteral("🟢 Entrada") : QStringLiteral("🔵 Salida"), nombre, hora, detalle);
    return aviso;
}

} // namespace korvel::ui::asistencias
