/*
 * Checks how the payroll row models turn backend JSON into typed values and, for three of them,
 * back into JSON. Most cases feed a small map to the reader, check fields and defaults, then write
 * the value out and compare keys and text. Calendar days must keep their date, while instants are
 * read as local time and written as UTC. The expected hours hold only where local time is UTC-6,
 * so the process time zone is a precondition.
 */
#include "app/data/models/nominas/asistencia_empleado_model.h"
#include "app/data/models/nominas/credito_empleado_model.h"
#include "app/data/models/nominas/nomina_model.h"
#include "app/data/models/nominas/repartidor_local_model.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/clock.h"

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using core::json::Json;
using namespace Qt::StringLiterals;

TEST(AsistenciaEmpleadoModel, FechaDeCalendarioIdaYVuelta) {
    // The fraction of a minute is cut, not rounded: 12.7 gives 12, where rounding would give 13.
    const auto a = AsistenciaEmpleadoModel::fromMap({{"fecha", "2025-03-03"}, {"minutos_retardo", 12.7}});
    EXPECT_EQ(a.fecha, QDateTime(QDate(2025, 3, 3), QTime(0, 0)));
    EXPECT_EQ(a.fecha.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(a.minutosRetardo, 12);
    EXPECT_EQ(a.estadoEntrada, u"puntual"_s);
    EXPECT_EQ(a.estadoSalida, u"pendiente"_s);
    const Json fila = AsistenciaEmpleadoModel::toMap(a);
    EXPECT_EQ(fila["fecha"], "2025-03-03");
    EXPECT_FALSE(fila.contains("id_asistencia")) << "un dia nuevo no lleva id";

    // A full timestamp in the day column is converted to local time first: 02:00Z on the 4th is
    // 20:00 on the 3rd, so the day written back is the 3rd. Taking the first ten characters of the
    // text would give the wrong day.
    const auto b = AsistenciaEmpleadoModel::fromMap({{"fecha", "2025-03-04T02:00:00Z"}});
    EXPECT_EQ(b.fecha, QDateTime(QDate(2025, 3, 3), QTime(20, 0)));
    EXPECT_EQ(AsistenciaEmpleadoModel::toMap(b)["fecha"], "2025-03-03");
}

TEST(AsistenciaEmpleadoModel, EntradaYSalidaSeEscribenComoInstantesUtc) {
    const Json leida = {{"id_asistencia", "a1"},
                        {"fecha", "2025-03-03"},
                        {"entrada_real", "2025-03-03T15:05:00+00:00"},
                        {"salida_real", "2025-03-04T00:10:00.250Z"}};
    const auto a = AsistenciaEmpleadoModel::fromMap(leida);
    EXPECT_EQ(a.entradaReal, QDateTime(QDate(2025, 3, 3), QTime(9, 5)));
    const Json escrita = AsistenciaEmpleadoModel::toMap(a);
    // The +00:00 suffix comes back as Z with three millisecond digits, so the text differs from
    // the input though the instant is the same.
    EXPECT_EQ(escrita["entrada_real"], "2025-03-03T15:05:00.000Z");
    EXPECT_EQ(escrita["salida_real"], "2025-03-04T00:10:00.250Z");
    // Reading what was written gives the same instants: nothing moves by the zone offset.
    const auto otraVez = AsistenciaEmpleadoModel::fromMap(escrita);
    EXPECT_EQ(otraVez.entradaReal, a.entradaReal);
    EXPECT_EQ(otraVez.salidaReal, a.salidaReal);
    EXPECT_EQ(escrita["id_asistencia"], "a1");
}

TEST(AsistenciaEmpleadoModel, ValoresAusentesYFallos) {
    const QDateTime ahora(QDate(2025, 3, 3), QTime(8, 0));
    // The clock must be fixed before the read, because a missing date and a missing creation time
    // both take the current time.
    core::ScopedFixedClock reloj(ahora);
    // An empty string and a number both read as no clock time, whereas text that is not a date
    // throws further down. With both names present, the joined profile name wins over nombre_pos.
    const auto a = AsistenciaEmpleadoModel::fromMap(
        {{"entrada_real", ""}, {"salida_real", 5}, {"profiles", {{"display_name", "Ana"}}}, {"nombre_pos", "A"}});
    EXPECT_FALSE(a.entradaReal);
    EXPECT_FALSE(a.salidaReal);
    EXPECT_EQ(a.fecha, ahora);
    EXPECT_EQ(a.creadoEn, ahora);
    EXPECT_EQ(a.nombreEmpleado, u"Ana"_s);
    EXPECT_EQ(AsistenciaEmpleadoModel::fromMap({{"rol_empleado", "mesero"}}).rolEmpleado, u"mesero"_s);

    EXPECT_THROW(AsistenciaEmpleadoModel::fromMap({{"entrada_real", "temprano"}}), core::FormatError);
    EXPECT_THROW(AsistenciaEmpleadoModel::fromMap({{"profiles", "x"}}), core::TypeError);
    EXPECT_THROW(AsistenciaEmpleadoModel::fromMap({{"minutos_extra", "5"}}), core::TypeError);
}

TEST(NominaModel, LecturaConNombresUnidos) {
    EXPECT_EQ(NominaModel::fromMap(Json::object()).nombreEmpleado, u"Colaborador"_s);
    // Here nombre_pos wins over the profile name, the reverse of the attendance model. A summary
    // that is not an object is dropped without an error.
    const auto n = NominaModel::fromMap({{"empleados_negocio", {{"nombre_pos", "Luis"}, {"rol", "cajero"}}},
                                         {"profiles", {{"display_name", "Luis P."}, {"telefono", "55"}}},
                                         {"grupos_negocio", {{"nombre", "Cocina"}}},
                                         {"resumen_asistencia", "x"},
                                         {"fecha_inicio", "2025-03-01"},
                                         {"fecha_pago", "2025-03-08T00:30:00Z"}});
    EXPECT_EQ(n.nombreEmpleado, u"Luis"_s);
    EXPECT_EQ(n.telefono, u"55"_s);
    EXPECT_EQ(n.rol, u"cajero"_s);
    EXPECT_EQ(n.nombre, u"Cocina"_s);
    EXPECT_FALSE(n.resumenAsistencia);
    EXPECT_EQ(n.metodoPago, u"efectivo"_s);
    EXPECT_EQ(n.fechaInicio, QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
    EXPECT_EQ(n.fechaPago, QDateTime(QDate(2025, 3, 7), QTime(18, 30)));
    EXPECT_THROW(NominaModel::fromMap({{"sueldo_base", "100"}}), core::TypeError);
    // Even an empty array is refused for the joined group, unlike the malformed summary above,
    // which reads as absent.
    EXPECT_THROW(NominaModel::fromMap({{"grupos_negocio", Json::array()}}), core::TypeError);
}

TEST(NominaModel, EscrituraConFechaDePagoUtc) {
    auto n = NominaModel::fromMap({{"id_negocio", "n1"},
                                   {"fecha_inicio", "2025-03-01"},
                                   {"fecha_fin", "2025-03-07"},
                                   {"fecha_pago", "2025-03-08T00:30:00Z"},
                                   {"sueldo_base", 1500},
                                   {"resumen_asistencia", {{"faltas", 1}}}});
    // A group id that is set but empty must leave its key out of the row, just as an absent id
    // does.
    n.idGrupo = u""_s;
    const Json fila = NominaModel::toMap(n);
    EXPECT_EQ(fila["fecha_inicio"], "2025-03-01");
    EXPECT_EQ(fila["fecha_fin"], "2025-03-07");
    EXPECT_EQ(fila["fecha_pago"], "2025-03-08T00:30:00.000Z");
    // Comparing with 1500 would pass for an integer too, so the stored number type is checked: the
    // integer read must be written as a float.
    EXPECT_TRUE(fila["sueldo_base"].is_number_float());
    EXPECT_EQ(fila["resumen_asistencia"], (Json{{"faltas", 1}}));
    EXPECT_FALSE(fila.contains("id_grupo"));
    EXPECT_FALSE(fila.contains("id_nomina"));
    EXPECT_FALSE(fila.contains("creado_en"));
    EXPECT_EQ(NominaModel::fromMap(fila).fechaPago, n.fechaPago) << "leer lo escrito no mueve el pago";
}

TEST(CreditoEmpleadoModel, SinTipoEsCargo) {
    // The numeric id becomes the text "7", and the missing type counts as a charge.
    const auto c = CreditoEmpleadoModel::fromMap({{"id_empleado", 7}, {"monto", 120}});
    EXPECT_EQ(c.idEmpleado, u"7"_s);
    EXPECT_TRUE(c.esCargo());
    EXPECT_EQ(c.monto, 120.0);
    EXPECT_TRUE(CreditoEmpleadoModel::fromMap({{"tipo", "abono"}}).esAbono());
}

TEST(RepartidorLocalModel, LecturaYEscritura) {
    const auto r = RepartidorLocalModel::fromJson({{"id", "r1"}, {"id_negocio", "n1"}, {"nombre", "Luis"}});
    EXPECT_TRUE(r.activo);
    // Comparing the whole dump also fixes the key order and shows that an unset phone adds no key.
    EXPECT_EQ(r.toJson().dump(), R"({"id":"r1","id_negocio":"n1","nombre":"Luis","activo":true})");
    auto conTelefono = r;
    conTelefono.telefono = u"55"_s;
    EXPECT_EQ(conTelefono.toJson()["telefono"], "55");
    // A missing name throws, while a missing activo just defaults to true.
    EXPECT_THROW(RepartidorLocalModel::fromJson({{"id", "r1"}, {"id_negocio", "n1"}}), core::TypeError);
}

} // namespace
} // namespace korvel::data
