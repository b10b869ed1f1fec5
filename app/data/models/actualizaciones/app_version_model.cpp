/*
 * Reads a published app version from its row, keeping the fields the entity has and checking the
 * kind of some others.
 */
#include "app/data/models/actualizaciones/app_version_model.h"

#include "app/core/json/json_read.h"

namespace korvel::data {

namespace json = core::json;

AppVersionModel AppVersionModel::fromMap(const json::Json& row) {
    AppVersionModel model;
    model.id = json::optTextForm(row, "id").value_or(QString());
    model.version = json::optTextForm(row, "version").value_or(QString());
    // A row without a build number counts as build 0.
    model.buildNumber = static_cast<int>(json::optTruncated(row, "build_number").value_or(0));
    model.downloadUrl = json::optTextForm(row, "download_url").value_or(QString());
    model.notasVersion = json::optTextForm(row, "notas_version");
    // A row that does not say whether the update is mandatory is taken as mandatory.
    model.esObligatoria = json::flagOr(row, "es_obligatoria", true);
    // Stays empty when absent, so an unknown size differs from 0.
    model.tamanoBytes = json::optTruncated(row, "tamano_bytes");
    model.hashSha256 = json::optTextForm(row, "hash_sha256");
    // Read for their kind only: a malformed row is refused as a whole.
    json::optText(row, "plataforma");
    json::optText(row, "version_minima_updater");
    json::optDateTime(row, "creado_en");
    json::flagOr(row, "activo", true);
    return model;
}

} // namespace korvel::data
