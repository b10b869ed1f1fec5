#include "app/domain/entities/actividad/reporte_diagnostico.h"

#include "app/core/json/json_write.h"

namespace korvel::domain {

namespace json = core::json;

nlohmann::ordered_json ReporteDiagnostico::toMap() const {
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    if (idNegocio) {
        row["id_negocio"] = json::text(*idNegocio);
    }
    if (idUsuario) {
        row["id_usuario"] = json::text(*idUsuario);
    }
    row["tipo"] = json::text(tipo);
    if (descripcion && !descripcion->isEmpty()) {
        row["descripcion"] = json::text(*descripcion);
    }
    row["breadcrumbs"] = nlohmann::ordered_json(breadcrumbs);
    row["plataforma"] = json::text(plataforma);
    if (versionApp) {
        row["version_app"] = json::text(*versionApp);
    }
    // An instant: written in UTC so the backend does not take local wall time for its own zone.
    row["creado_en"] = json::text(json::localIso(creadoEn));
    return row;
}

} // namespace korvel::domain
