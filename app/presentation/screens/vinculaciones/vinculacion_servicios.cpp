/*
 * Cleans, checks and formats linking codes and builds the JSON request that authorises a terminal,
 * as stateless helpers that share no data.
 */
#include "app/presentation/screens/vinculaciones/vinculacion_servicios.h"

#include <QRegularExpression>

namespace korvel::ui::vinculacion {

using core::json::Json;

QString sinEspacios(const QString& codigo) {
    static const QRegularExpression espacios(QStringLiteral("\\s+"));
    QString limpio = codigo;
    return limpio.remove(espacios);
}

bool codigoValido(const QString& codigo) {
    // Only the length counts: "12 34 56" passes with 6 characters left, "12345" fails with 5.
    return sinEspacios(codigo).size() == 6;
}

Json solicitudAutorizacion(const QString& codigo, const std::optional<QString>& idNegocio,
                           const QString& nombreTerminal, const QString& tipoTerminal) {
    Json s = Json::object();
    // The code is sent exactly as received, so callers strip white space with `sinEspacios`
    // beforehand.
    s["sessionId"] = codigo.toStdString();
    if (idNegocio && !idNegocio->isEmpty()) {
        s["idNegocio"] = idNegocio->toStdString();
    }
    if (const QString nombre = nombreTerminal.trimmed(); !nombre.isEmpty()) {
        s["nombreTerminal"] = nombre.toStdString();
    }
    s["tipoTerminal"] = tipoTerminal.toStdString();
    return s;
}

QString codigoLegible(const QString& codigo) {
    return codigo.size() == 6 ? codigo.left(3) + u' ' + codigo.mid(3) : codigo;
}

} // namespace korvel::ui::vinculacion
