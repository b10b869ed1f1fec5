/*
 * Stores a small record at the path of one business and area, and turns a failure to do so into a
 * log warning.
 */
#include "app/data/services/configuracion/senal_configuracion.h"

#include <QDebug>

namespace korvel::data {

using core::json::Json;

SenalConfiguracion::SenalConfiguracion(std::shared_ptr<platform::RealtimeDatabase> realtime)
    : _realtime(std::move(realtime)) {}

QString SenalConfiguracion::ruta(const QString& idNegocio, const QString& area) {
    return QStringLiteral("negocios/%1/signals/configuracion/%2").arg(idNegocio, area);
}

void SenalConfiguracion::sonar(const QString& idNegocio, const QString& area) const {
    // An empty id would give the path "negocios//signals/...", which belongs to no business.
    if (!_realtime || idNegocio.isEmpty()) {
        return;
    }
    try {
        // For one business and area the path, id and op repeat; the server's timestamp sets one
        // ring apart from the last.
        _realtime->set(ruta(idNegocio, area).toStdString(),
                       Json{{"id", idNegocio.toStdString()},
                            {"op", "UPDATE"},
                            {"ts", platform::RealtimeDatabase::serverTimestamp()}});
    } catch (const std::exception& error) {
        qWarning().noquote() << "[SenalConfiguracion] no se pudo avisar a los otros equipos:" << area << error.what();
    }
}

} // namespace korvel::data
