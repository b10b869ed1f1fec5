/*
 * Checks how two kinds of record are read from JSON and how the activity record is written back.
 * The version row is strict, and a value of the wrong kind throws. The activity row is lenient:
 * what is missing or unusable takes a default, and the date falls back to the clock's present
 * moment.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/clock.h"
#include "app/data/models/actividad/registro_actividad_model.h"
#include "app/data/models/actualizaciones/app_version_model.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using core::json::Json;

TEST(AppVersionModelTest, ReadsAVersionRow) {
    const AppVersionModel model = AppVersionModel::fromMap(Json::parse(
        R"({"id":"r1","plataforma":"windows_pos","version":"1.3.0+121","build_number":121,"download_url":"https://d/x.zip",
            "hash_sha256":"ab12","creado_en":"2025-03-01T10:00:00Z","activo":true})"));
    EXPECT_EQ(model.id, "r1");
    EXPECT_EQ(model.version, "1.3.0+121");
    EXPECT_EQ(model.buildNumber, 121);
    EXPECT_EQ(model.downloadUrl, "https://d/x.zip");
    // The row has no es_obligatoria, and its absence reads as mandatory.
    EXPECT_TRUE(model.esObligatoria);
    EXPECT_FALSE(model.tamanoBytes.has_value());
    EXPECT_FALSE(model.notasVersion.has_value());
    EXPECT_EQ(model.hashSha256, QStringLiteral("ab12"));

    // Fractions are cut, not rounded: 120.7 gives 120 and 2048.9 gives 2048.
    const AppVersionModel vacio =
        AppVersionModel::fromMap(Json::parse(R"({"build_number":120.7,"tamano_bytes":2048.9})"));
    EXPECT_EQ(vacio.id, "");
    EXPECT_EQ(vacio.buildNumber, 120);
    EXPECT_EQ(vacio.tamanoBytes, 2048);
}

TEST(AppVersionModelTest, WrongKindsFailTheRead) {
    // Nothing is converted between kinds: a number in quotes is refused, and 1 does not pass for
    // true.
    for (const char* row : {R"({"build_number":"121"})", R"({"es_obligatoria":"true"})", R"({"tamano_bytes":"10"})",
                            R"({"activo":1})", R"({"plataforma":7})"}) {
        EXPECT_THROW(AppVersionModel::fromMap(Json::parse(row)), core::TypeError) << row;
    }
}

TEST(RegistroActividadModelTest, EmptyRowReadsAsApprovedCashExitNow) {
    const QDateTime ahora(QDate(2025, 3, 1), QTime(9, 30));
    // Holds the clock at one moment, so the default date can be compared exactly.
    const core::ScopedFixedClock clock(ahora);
    const RegistroActividadModel model = RegistroActividadModel::fromMap(Json::object());
    EXPECT_EQ(model.idRegistro, "");
    EXPECT_EQ(model.idNegocio, "");
    EXPECT_EQ(model.tipoEvento, "salida_caja");
    EXPECT_EQ(model.titulo, "Actividad");
    EXPECT_EQ(model.estado, "aprobado");
    EXPECT_EQ(model.monto, 0.0);
    EXPECT_TRUE(model.detallesJson.is_object());
    EXPECT_TRUE(model.detallesJson.empty());
    EXPECT_EQ(model.creadoEn, ahora);

    // Each unusable value falls back on its own without throwing; even "12.5" in quotes gives 0.0
    // instead of being parsed.
    const RegistroActividadModel malo =
        RegistroActividadModel::fromMap(Json::parse(R"({"monto":"12.5","detalles_json":[1],"creado_en":"ayer"})"));
    EXPECT_EQ(malo.monto, 0.0);
    EXPECT_TRUE(malo.detallesJson.empty());
    EXPECT_EQ(malo.creadoEn, ahora);
}

TEST(RegistroActividadModelTest, RoundTripKeepsTheInstantAndCleansOptionalTexts) {
    const Json row = Json::parse(
        R"({"id_registro":"r1","id_negocio":"n1","tipo_evento":"cancelacion_pedido","titulo":"Cancelación #12",
            "descripcion":"   ","monto":150,"folio":" 12 ","id_venta":"salida_77","id_corte":"  ","nombre_solicitante":" Ana ",
            "estado":"pendiente","detalles_json":{"motivo":"x"},"creado_en":"2025-03-01T18:00:00Z"})");
    const RegistroActividadModel model = RegistroActividadModel::fromMap(row);
    // 18:00 UTC is expected as 12:00 local time, so this holds only when the tests run in a zone
    // six hours behind UTC on that date.
    EXPECT_EQ(model.creadoEn, QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
    EXPECT_EQ(model.creadoEn.timeSpec(), Qt::LocalTime);

    const Json written = model.toMap();
    EXPECT_EQ(written["descripcion"], nullptr);
    // The text is compared because 150 and 150.0 are equal as JSON numbers; the amount has to be
    // written with its decimal point.
    EXPECT_EQ(written["monto"].dump(), "150.0");
    EXPECT_EQ(written["folio"], "12");
    // Not only blanks become null: salida_77 is dropped as a sale id, while v1 further down is
    // kept.
    EXPECT_EQ(written["id_venta"], nullptr);
    EXPECT_EQ(written["id_corte"], nullptr);
    EXPECT_EQ(written["id_usuario_solicitante"], nullptr);
    EXPECT_EQ(written["nombre_solicitante"], "Ana");
    EXPECT_EQ(written["creado_en"], "2025-03-01T18:00:00.000Z");
    // The last key is id_registro, so keys keep the order they were written in; sorted,
    // nombre_solicitante would come after it.
    EXPECT_EQ((--written.end()).key(), "id_registro");
    EXPECT_EQ(written["id_registro"], "r1");

    // The queued payload reads back into the same values.
    const RegistroActividadModel releido = RegistroActividadModel::fromMap(written);
    EXPECT_EQ(releido.creadoEn, model.creadoEn);
    EXPECT_EQ(releido.idRegistro, "r1");
    EXPECT_EQ(releido.detallesJson, model.detallesJson);
    EXPECT_EQ(releido.toMap(), written);

    RegistroActividadModel nuevo = RegistroActividadModel::fromEntity(model);
    nuevo.idRegistro = QStringLiteral("  ");
    nuevo.idVenta = QStringLiteral(" v1 ");
    const Json sinId = nuevo.toMap();
    // A blank record id leaves its key out, unlike the optional texts, which are written as null.
    EXPECT_FALSE(sinId.contains("id_registro"));
    EXPECT_EQ(sinId["id_venta"], "v1");
    EXPECT_EQ(sinId.size(), 17U);
}

} // namespace
} // namespace korvel::data
