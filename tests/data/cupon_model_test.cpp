/*
 * Pins how a coupon row is read into a CuponModel and written back as JSON for an insert or an
 * update. Both tests build their rows from cuponRow and add the keys under test. Reading forgives
 * bad amounts but throws on missing required keys and wrongly typed flags or counts. Writing is
 * compared as dumped text, so key order and number form matter too.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/data/models/marketing/cupon_model.h"

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using core::json::Json;

// The text in extra lands right after the last fixed key, so it must be empty or begin with a
// comma; otherwise the parse fails.
Json cuponRow(const char* extra = "") {
    return Json::parse(std::string(R"({"id_cupon":"k1","id_negocio":"n1","nombre":"Verano","codigo":"VERANO",)") +
                       R"("tipo_descuento":"porcentaje","stock_maximo":10,"creado_en":"2025-03-01T18:00:00Z")" + extra +
                       "}");
}

TEST(CuponModelTest, ReadingRules) {
    const CuponModel cupon = CuponModel::fromJson(cuponRow(R"(,"valor":"15.5","compra_minima":true)"));
    EXPECT_EQ(cupon.valor, 15.5);
    EXPECT_EQ(cupon.compraMinima, 0.0);
    EXPECT_FALSE(cupon.fechaLimite.has_value());
    EXPECT_EQ(cupon.stockUsado, 0);
    EXPECT_FALSE(cupon.publicadoB2c);
    EXPECT_TRUE(cupon.activo);
    // 18:00 UTC equals 12:00 local only where the process runs six hours behind UTC, so this check
    // and the one on fechaLimite depend on the zone.
    EXPECT_EQ(cupon.creadoEn, QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
    EXPECT_EQ(CuponModel::fromJson(cuponRow(R"(,"valor":"quince")")).valor, 0.0);

    const CuponModel conLimite = CuponModel::fromJson(cuponRow(R"(,"fecha_limite":"2025-04-01T05:59:59Z")"));
    EXPECT_EQ(conLimite.fechaLimite, QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59)));

    // The first row lacks creado_en, the second stock_maximo.
    for (
        const char* row :
        {R"({"id_cupon":"k1","id_negocio":"n1","nombre":"V","codigo":"V","tipo_descuento":"monto","stock_maximo":1})",
         R"({"id_cupon":"k1","id_negocio":"n1","nombre":"V","codigo":"V","tipo_descuento":"monto","creado_en":"2025-03-01"})"}) {
        EXPECT_THROW(CuponModel::fromJson(Json::parse(row)), core::TypeError) << row;
    }
    EXPECT_THROW(CuponModel::fromJson(cuponRow(R"(,"activo":"si")")), core::TypeError);
    EXPECT_THROW(CuponModel::fromJson(cuponRow(R"(,"stock_usado":1.5)")), core::TypeError);
}

TEST(CuponModelTest, InsertAndUpdateMaps) {
    CuponModel cupon = CuponModel::fromJson(cuponRow(R"(,"valor":15,"stock_usado":3,"id_cliente":"c1")"));
    const Json update = cupon.toUpdateJson();
    // stock_usado is 3 here yet is left out, as are id_cupon, id_negocio and creado_en.
    EXPECT_EQ(update.dump(), R"({"nombre":"Verano","codigo":"VERANO","tipo_descuento":"porcentaje","valor":15.0,)"
                             R"("compra_minima":0.0,"fecha_limite":null,"stock_maximo":10,"publicado_b2c":false,)"
                             R"("activo":true,"id_cliente":"c1"})");

    // With an empty id the insert has no id_cupon key at all, while an unset client is written as
    // null.
    cupon.idCupon.clear();
    cupon.fechaLimite = QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59));
    cupon.idCliente.reset();
    const Json insert = cupon.toJson();
    EXPECT_EQ(insert.dump(),
              R"({"id_negocio":"n1","nombre":"Verano","codigo":"VERANO","tipo_descuento":"porcentaje",)"
              R"("valor":15.0,"compra_minima":0.0,"fecha_limite":"2025-04-01T05:59:59.000Z",)"
              R"("stock_maximo":10,"stock_usado":3,"publicado_b2c":false,"activo":true,"id_cliente":null})");
    cupon.idCupon = QStringLiteral("k1");
    EXPECT_EQ(cupon.toJson().begin().key(), "id_cupon");
    EXPECT_EQ(CuponModel::fromCupon(cupon).toJson(), cupon.toJson());
}

} // namespace
} // namespace korvel::data
