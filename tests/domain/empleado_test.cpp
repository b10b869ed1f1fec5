/*
 * Checks when an employee is on shift, which roles he holds, how his assignment map is read, and
 * how roles are written as text. The shift answer goes through access first, then the restriction
 * switch, then the hours, and falls back to a value given by the caller when the hours cannot be
 * used. The map getters treat a missing key as no value but throw on one of the wrong type.
 */
#include "app/domain/entities/empleados/empleado.h"

#include "app/core/errors/korvel_exception.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using core::json::Json;
using namespace Qt::StringLiterals;

// sinHorario is the answer the caller supplies for hours that are missing or unreadable. Rows with
// usable hours set it to the opposite of the expected result, which proves that it is ignored
// there; in the others both values are equal.
struct CasoTurno {
    const char* nombre;
    std::optional<QString> inicio;
    std::optional<QString> fin;
    QTime hora;
    bool sinHorario;
    bool enTurno;
};

class TurnoEmpleado : public ::testing::TestWithParam<CasoTurno> {};

TEST_P(TurnoEmpleado, DecidePorLaHoraDelDia) {
    const CasoTurno& c = GetParam();
    Empleado e;
    // Without this switch the hours would not be looked at and every row would give true.
    e.restringirFueraHorario = true;
    e.horaInicio = c.inicio;
    e.horaFin = c.fin;
    EXPECT_EQ(e.estaEnTurno(QDateTime(QDate(2025, 3, 5), c.hora), c.sinHorario), c.enTurno) << c.nombre;
}

// When the start is later than the end, the shift crosses midnight: from 22:00 to 06:00, both
// 23:30 and 05:59 are inside and 21:59 is not. The end counts for its whole minute, so 18:00:59 is
// still on shift and 18:01 is not. Equal hours mean the whole day.
INSTANTIATE_TEST_SUITE_P(
    Tabla, TurnoEmpleado,
    ::testing::Values(CasoTurno{"nocturno 23:30", u"22:00"_s, u"06:00"_s, QTime(23, 30), false, true},
                      CasoTurno{"nocturno 05:59", u"22:00"_s, u"06:00"_s, QTime(5, 59, 59), false, true},
                      CasoTurno{"nocturno 06:01", u"22:00"_s, u"06:00"_s, QTime(6, 1), true, false},
                      CasoTurno{"nocturno 21:59", u"22:00"_s, u"06:00"_s, QTime(21, 59), true, false},
                      CasoTurno{"diurno 18:00 incluido", u"09:00"_s, u"18:00"_s, QTime(18, 0, 59), false, true},
                      CasoTurno{"diurno 18:01 fuera", u"09:00"_s, u"18:00"_s, QTime(18, 1), true, false},
                      CasoTurno{"diurno 08:59 fuera", u"09:00:00"_s, u"18:00:00"_s, QTime(8, 59), true, false},
                      CasoTurno{"inicio igual al fin: siempre", u"09:00"_s, u"09:00"_s, QTime(3, 0), false, true},
                      CasoTurno{"sin fin: respuesta de respaldo", u"09:00"_s, std::nullopt, QTime(3, 0), false, false},
                      CasoTurno{"sin fin con caja abierta", u"09:00"_s, std::nullopt, QTime(3, 0), true, true},
                      CasoTurno{"hora sin dos puntos no deja entrar", u"9"_s, u"18:00"_s, QTime(3, 0), false, false},
                      CasoTurno{"minutos ilegibles no dejan entrar", u"x:30"_s, u"18:00"_s, QTime(3, 0), false, false},
                      CasoTurno{"hora ilegible con caja abierta", u"09:00"_s, u"18:xx"_s, QTime(3, 0), true, true}));

TEST(Empleado, AccesoYRestriccionMandanAntesQueLasHoras) {
    Empleado e;
    e.horaInicio = u"09:00"_s;
    e.horaFin = u"10:00"_s;
    const QDateTime noche(QDate(2025, 3, 5), QTime(23, 0));
    // 23:00 is outside 09:00 to 10:00 and the fallback is false, so only the missing restriction
    // can give true.
    EXPECT_TRUE(e.estaEnTurno(noche, false)) << "sin restriccion";
    // Suspended access wins even with no restriction and a fallback of true.
    e.estadoAcceso = false;
    EXPECT_FALSE(e.estaEnTurno(noche, true)) << "acceso suspendido";
}

TEST(Empleado, UsaLaHoraEnLaZonaDelMomento) {
    Empleado e;
    e.restringirFueraHorario = true;
    e.horaInicio = u"09:00"_s;
    e.horaFin = u"18:00"_s;
    // 16:00 UTC is 10:00 in Mexico City, but the moment is taken in its own zone.
    const QDateTime utc(QDate(2025, 3, 5), QTime(20, 0), Qt::UTC);
    // Taken in its own zone the moment is 20:00, past the end at 18:00. The next check uses the
    // same instant in local time, and holds where that falls within the shift, as 14:00 does at
    // UTC-6.
    EXPECT_FALSE(e.estaEnTurno(utc, false));
    EXPECT_TRUE(e.estaEnTurno(utc.toLocalTime(), false));
}

TEST(Empleado, RolesAsignados) {
    Empleado e;
    e.rol = UserRole::cajero;
    // With an empty roles list, the main role stands as the only one.
    EXPECT_EQ(e.rolesAsignados(), std::vector<UserRole>{UserRole::cajero});
    EXPECT_FALSE(e.esMultiRol());
    EXPECT_TRUE(e.tieneRol(UserRole::cajero));
    EXPECT_FALSE(e.puedeFiltrarKds());

    e.rol = UserRole::admin;
    e.roles = {UserRole::mesero, UserRole::lavador};
    // The main role counts although the list does not name it, so the two are joined.
    EXPECT_TRUE(e.tieneRol(UserRole::admin));
    EXPECT_TRUE(e.tieneRol(UserRole::lavador));
    EXPECT_FALSE(e.tieneRol(UserRole::cocinero));
    EXPECT_TRUE(e.puedeFiltrarKds());
    EXPECT_TRUE(e.esMultiRol());
}

TEST(Empleado, MapaDeAsignacion) {
    Empleado e;
    EXPECT_FALSE(e.idCocinaAsignada());
    // Without a map the lists come back empty instead of failing.
    EXPECT_TRUE(e.productosCatalogoPersonalizado().isEmpty());
    EXPECT_FALSE(e.tieneCatalogoPersonalizado());

    e.filtroKds = Json{{"id_cocina", "k1"},
                       {"nombre_cocina", "Parrilla"},
                       {"id_caja", "c1"},
                       {"mesaId", "m7"},
                       {"productos_venta", Json::array()},
                       {"productos", {"p1"}},
                       {"categorias", {"c1", "c2"}},
                       {"catalogo_personalizado", "true"}};
    EXPECT_EQ(e.idCocinaAsignada(), u"k1"_s);
    EXPECT_EQ(e.nombreCocinaAsignada(), u"Parrilla"_s);
    EXPECT_EQ(e.idCajaAsignada(), u"c1"_s);
    EXPECT_FALSE(e.nombreCajaAsignada());
    EXPECT_EQ(e.mesaId(), u"m7"_s);
    // The key productos_venta is present, so productos with its p1 is not used as a substitute.
    // There is no categorias_venta yet, so the categories do come from the general key.
    EXPECT_TRUE(e.productosCatalogoPersonalizado().isEmpty()) << "la lista de venta gana aunque este vacia";
    EXPECT_EQ(e.categoriasCatalogoPersonalizado(), (QStringList{u"c1"_s, u"c2"_s}));
    EXPECT_FALSE(e.tieneCatalogoPersonalizado()) << "solo el booleano true";

    (*e.filtroKds)["catalogo_personalizado"] = true;
    EXPECT_TRUE(e.tieneCatalogoPersonalizado());
    (*e.filtroKds)["id_caja"] = 5;
    // A number where an id is expected throws; it is not turned into text.
    EXPECT_THROW(e.idCajaAsignada(), core::TypeError);
    (*e.filtroKds)["categorias_venta"] = Json{"c1", 2};
    // The sale key is now present and takes the place of categorias, and its entry 2 is not text.
    // The whole read fails, with no partial list.
    EXPECT_THROW(e.categoriasCatalogoPersonalizado(), core::TypeError);
}

TEST(UserRole, CadenasDeLaBaseYDesconocidasComoCliente) {
    const std::pair<UserRole, QString> filas[] = {
        {UserRole::admin, u"admin"_s},
        {UserRole::cajero, u"cajero"_s},
        {UserRole::mesero, u"mesero"_s},
        {UserRole::cocinero, u"cocinero"_s},
        {UserRole::repartidor, u"repartidor"_s},
        {UserRole::cliente, u"cliente"_s},
        {UserRole::superAdmin, u"super_admin"_s},
        {UserRole::autoservicio, u"autoservicio"_s},
        {UserRole::fleetManager, u"fleet_manager"_s},
        {UserRole::fleetManagerPending, u"fleet_manager_pending"_s},
        {UserRole::fleetOperator, u"fleet_operator"_s},
        {UserRole::lavador, u"lavador"_s},
        {UserRole::terminalBase, u"terminal_base"_s},
    };
    // Each pair is tried in both directions, so a role that writes one text and reads another is
    // caught.
    for (const auto& [rol, wire] : filas) {
        EXPECT_EQ(toWire(rol), wire);
        EXPECT_EQ(userRoleFromWire(wire), rol) << wire.toStdString();
    }
    // Case, spaces and the member's own spelling all matter: whatever does not match a stored
    // text, an empty one included, becomes cliente and not an error.
    for (const QString& desconocido : {u"Admin"_s, u" admin"_s, u"superAdmin"_s, QString()}) {
        EXPECT_EQ(userRoleFromWire(desconocido), UserRole::cliente) << desconocido.toStdString();
    }
    EXPECT_EQ(toDebugString(UserRole::fleetManagerPending), u"UserRole.fleetManagerPending"_s);
    // The member name beside the wire name: "superAdmin" against "super_admin".
    EXPECT_EQ(memberName(UserRole::superAdmin), u"superAdmin"_s);
    EXPECT_EQ(toWire(UserRole::superAdmin), u"super_admin"_s);
}

} // namespace
} // namespace korvel::domain
