#include "app/core/errors/korvel_exception.h"
#include "app/data/models/mesas/area_mesa_dto.h"
#include "app/data/models/mesas/mesa_dto.h"
#include "app/data/models/mesas/reservacion_model.h"
#include "app/data/models/mesas/seccion_area_model.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using core::json::Json;

TEST(MesaDtoTest, ReadingWithFallbackKeysAndDefaults) {
    const domain::Mesa mesa =
        MesaDto::fromJson(Json::parse(R"({"id":"m1","nombre":"Terraza","estatus":"Ocupada"})")).toDomain();
    EXPECT_EQ(mesa.id, "m1");
    EXPECT_EQ(mesa.nombre, "Terraza");
    EXPECT_EQ(mesa.estatus, domain::MesaEstatus::ocupada);
    EXPECT_EQ(mesa.forma, domain::MesaForma::cuadrada);
    EXPECT_EQ(mesa.posX, 0.0);
    EXPECT_EQ(mesa.posY, 0.0);
    EXPECT_EQ(mesa.ancho, 100.0);
    EXPECT_EQ(mesa.alto, 100.0);
    EXPECT_TRUE(mesa.activa);
    EXPECT_FALSE(mesa.idArea.has_value());

    // The longer keys win, with id and nombre as fallbacks. A null counts as absent: nombre_mesa
    // is null here, so the name comes from nombre and is "Barra".
    const MesaDto preferida =
        MesaDto::fromJson(Json::parse(R"({"id_mesa":"m2","id":"m1","nombre_mesa":null,"nombre":"Barra"})"));
    EXPECT_EQ(preferida.id, "m2");
    EXPECT_EQ(preferida.nombre, "Barra");
    // Wrong types are refused, not converted: "10" does not become 10, and 1 does not become true.
    EXPECT_THROW(MesaDto::fromJson(Json::parse(R"({"pos_x":"10"})")), core::TypeError);
    EXPECT_THROW(MesaDto::fromJson(Json::parse(R"({"activa":1})")), core::TypeError);
}

TEST(MesaDtoTest, DomainRoundTripAndWrittenForm) {
    domain::Mesa mesa;
    mesa.nombre = QStringLiteral("M4");
    mesa.posX = 250;
    mesa.estatus = domain::MesaEstatus::porLimpiar;
    mesa.forma = domain::MesaForma::redonda;
    const Json written = MesaDto::fromDomain(mesa).toJson();
    // Comparing the text also fixes key order and number form: a posX of 250 must come out as
    // 250.0. The empty id is written, but the unset area leaves no id_area key.
    EXPECT_EQ(written.dump(), R"({"id_mesa":"","nombre_mesa":"M4","pos_x":250.0,"pos_y":0.0,"ancho":100.0,)"
                              R"("alto":100.0,"estatus":"porLimpiar","forma":"redonda","activa":true})");
    const domain::Mesa leida = MesaDto::fromJson(written).toDomain();
    EXPECT_EQ(leida.estatus, domain::MesaEstatus::porLimpiar);
    EXPECT_EQ(leida.forma, domain::MesaForma::redonda);
    EXPECT_EQ(leida.posX, 250.0);
}

TEST(AreaMesaDtoTest, OrderMustBeAnInteger) {
    const AreaMesaDto area = AreaMesaDto::fromJson(Json::parse(R"({"id":"a1","nombre":"Salón","orden":2})"));
    EXPECT_EQ(area.id, "a1");
    EXPECT_EQ(area.orden, 2);
    EXPECT_TRUE(area.activa);
    // 2.0 equals 2 in value but is a JSON float, and orden takes integers only.
    EXPECT_THROW(AreaMesaDto::fromJson(Json::parse(R"({"orden":2.0})")), core::TypeError);
    EXPECT_EQ(area.toJson().dump(), R"({"id_area":"a1","nombre":"Salón","activa":true,"orden":2})");
    EXPECT_FALSE(AreaMesaDto::fromDomain(domain::AreaMesa{}).toJson().contains("id_area"));
}

TEST(SeccionAreaModelTest, DefaultsAndWrittenForm) {
    const domain::SeccionArea seccion = SeccionAreaModel::fromJson(Json::object());
    EXPECT_EQ(seccion.id, "");
    EXPECT_EQ(seccion.nombre, QStringLiteral("Sección"));
    EXPECT_EQ(seccion.posX, 100.0);
    EXPECT_EQ(seccion.posY, 100.0);
    EXPECT_EQ(seccion.ancho, 180.0);
    EXPECT_EQ(seccion.alto, 180.0);
    EXPECT_EQ(seccion.colorHex, "#3B82F6");
    EXPECT_FALSE(seccion.bloqueado);
    // Unlike a table, a section without an area writes id_area as null. Its own id is not part of
    // the written row.
    EXPECT_EQ(SeccionAreaModel::toJson(seccion, QStringLiteral("n1")).dump(),
              R"({"id_negocio":"n1","id_area":null,"nombre":"Sección","pos_x":100.0,"pos_y":100.0,)"
              R"("ancho":180.0,"alto":180.0,"color_hex":"#3B82F6","bloqueado":false})");
    EXPECT_THROW(SeccionAreaModel::fromJson(Json::parse(R"({"bloqueado":"si"})")), core::TypeError);
}

// The text in extra lands just before the closing brace, so it must start with a comma unless it
// is empty.
Json reservacionRow(const char* extra) {
    return Json::parse(std::string(R"({"id":"r1","id_negocio":"n1","nombre_cliente":"Luis",)") +
                       R"("fecha_hora":"2025-03-01T02:00:00Z","created_at":"2025-02-20T18:00:00Z",)" +
                       R"("updated_at":"2025-02-20T18:00:00+00:00")" + extra + "}");
}

TEST(ReservacionModelTest, ReadingRules) {
    const ReservacionModel model = ReservacionModel::fromJson(
        reservacionRow(R"(,"estatus":"no_asistio","mesas_ids":[],"id_mesa":"m1","duracion_minutos":45.9,)"
                       R"("anticipo_verificado":"true","carrito_draft":[{"p":1},"x"])"));
    // Here the empty mesas_ids falls back to id_mesa, giving one table, and 45.9 minutes is cut to
    // 45. The text "true" does not count as a verified deposit, and the draft cart drops "x"
    // because it is not an object.
    EXPECT_EQ(model.estatus, domain::EstatusReservacion::noAsistio);
    EXPECT_EQ(model.mesasIds, QStringList{QStringLiteral("m1")});
    EXPECT_EQ(model.duracionMinutos, 45);
    EXPECT_FALSE(model.anticipoVerificado);
    EXPECT_EQ(model.carritoDraft.size(), 1U);
    EXPECT_EQ(model.numeroPersonas, 1);
    EXPECT_EQ(model.origen, "pos");
    // 02:00 UTC on 1 March is 20:00 on 28 February only at six hours behind UTC, so this check
    // needs the process to run in such a time zone.
    EXPECT_EQ(model.fechaHora, QDateTime(QDate(2025, 2, 28), QTime(20, 0)));
    EXPECT_EQ(model.fechaHora.timeSpec(), Qt::LocalTime);

    const ReservacionModel porDefecto = ReservacionModel::fromJson(reservacionRow(R"(,"estatus":"NoAsistio")"));
    // "no_asistio" and "noAsistio" are both understood, but "NoAsistio" is not and falls back to
    // pendiente.
    EXPECT_EQ(porDefecto.estatus, domain::EstatusReservacion::pendiente);
    EXPECT_EQ(porDefecto.duracionMinutos, 90);
    EXPECT_TRUE(porDefecto.mesasIds.isEmpty());

    // Unlike the duration, which accepts a fraction, the number of people must be a JSON integer.
    EXPECT_THROW(ReservacionModel::fromJson(reservacionRow(R"(,"numero_personas":4.0)")), core::TypeError);
    EXPECT_THROW(ReservacionModel::fromJson(reservacionRow(R"(,"mesas_ids":"m1")")), core::TypeError);
    EXPECT_THROW(ReservacionModel::fromJson(Json::parse(R"({"id":"r1","id_negocio":"n1","nombre_cliente":"L"})")),
                 core::TypeError);
}

TEST(ReservacionModelTest, WrittenFormAndRoundTrip) {
    ReservacionModel model = ReservacionModel::fromJson(
        reservacionRow(R"(,"estatus":"noAsistio","mesas_ids":["m2","m3"],"notas":"ventana","telefono_cliente":"55")"));
    const Json written = model.toJson();
    EXPECT_FALSE(written.contains("id"));
    EXPECT_FALSE(written.contains("created_at"));
    EXPECT_FALSE(written.contains("id_venta"));
    EXPECT_EQ(written["estatus"], "no_asistio");
    // id_mesa is written from the first entry of mesas_ids, here "m2" out of m2 and m3.
    EXPECT_EQ(written["id_mesa"], "m2");
    EXPECT_EQ(written["fecha_hora"], "2025-03-01T02:00:00.000Z");
    EXPECT_EQ(written["total_estimado"].dump(), "0.0");
    EXPECT_EQ(written.begin().key(), "id_negocio");

    Json reread = written;
    // The written form leaves out id and created_at, so the row is completed by hand before it is
    // read again.
    reread["id"] = "r1";
    reread["created_at"] = "2025-02-20T18:00:00Z";
    reread["updated_at"] = "2025-02-20T18:00:00Z";
    const ReservacionModel releida = ReservacionModel::fromJson(reread);
    EXPECT_EQ(releida.fechaHora, model.fechaHora);
    EXPECT_EQ(releida.estatus, domain::EstatusReservacion::noAsistio);
    EXPECT_EQ(releida.mesasIds, model.mesasIds);

    model.mesasIds.clear();
    model.idMesa = QString();
    const Json sinMesas = model.toJson();
    EXPECT_EQ(sinMesas["mesas_ids"], Json::array());
    EXPECT_EQ(sinMesas["id_mesa"], "");
}

// An edit that empties the phone or the notes must clear them in the stored row.
TEST(ReservacionModelTest, EditThatEmptiesPhoneAndNotesClearsThem) {
    domain::Reservacion editada = ReservacionModel::fromJson(
        reservacionRow(R"(,"notas":"ventana","telefono_cliente":"5512345678","id_cliente":"c1")"));
    editada.notas = QString();
    editada.telefonoCliente.reset();
    editada.idCliente.reset();
    const Json written = ReservacionModel::fromEntity(editada).toJson();
    // The keys must be present with null. Leaving them out, as happens with an unset id_venta,
    // would not tell an update to clear the column.
    EXPECT_EQ(written["notas"], nullptr);
    EXPECT_EQ(written["telefono_cliente"], nullptr);
    EXPECT_EQ(written["id_cliente"], nullptr);
}

} // namespace
} // namespace korvel::data
