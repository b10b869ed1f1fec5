/*
 * Pins how an employee is read from a business row, with or without its joined profile, and how it
 * is split again into a business row and a profile row. Most tests read a row with a few keys and
 * check which source or default wins. Some wrong values fall back quietly and others throw, and
 * the tests fix which is which. The last test writes an employee and reads the result back, so
 * both directions must agree on key names.
 */
#include "app/data/models/empleados/empleado_model.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/clock.h"

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using core::TypeError;
using core::json::Json;
using domain::Empleado;
using domain::UserRole;
using namespace Qt::StringLiterals;

// Builds a printer that has an id; the reader ignores a printer without one. The role matters only
// in the older single-printer form, where it helps choose between till and kitchen.
Json impresora(const char* id, const char* rol) {
    return {{"id", id}, {"name", "Térmica"}, {"role", rol}};
}

TEST(EmpleadoModel, FilaVaciaConValoresPorDefecto) {
    const QDateTime ahora(QDate(2025, 3, 3), QTime(8, 0));
    // A row without creado_en takes the current time, so the clock is fixed before reading to make
    // that default comparable.
    core::ScopedFixedClock reloj(ahora);
    const Empleado e = EmpleadoModel::fromJson(Json::object());
    EXPECT_EQ(e.id, QString());
    EXPECT_EQ(e.nombre, u"Empleado"_s);
    EXPECT_EQ(e.rol, UserRole::cliente);
    // The list is never left empty by a row without roles: it holds the single default role.
    EXPECT_EQ(e.roles, std::vector<UserRole>{UserRole::cliente});
    EXPECT_FALSE(e.tienePinAcceso || e.tienePinErp || e.accesoErp || e.restringirFueraHorario);
    EXPECT_TRUE(e.estadoAcceso);
    EXPECT_EQ(e.creadoEn, ahora);
    EXPECT_FALSE(e.impresora || e.impresoraCocina || e.filtroKds);
    EXPECT_TRUE(e.enviarComandaCocina);
    EXPECT_FALSE(e.modoCocinaGeneral);
    EXPECT_EQ(e.periodoPago, u"semanal"_s);
    EXPECT_EQ(e.topeRetencion, 50.0);
    EXPECT_TRUE(e.puedeCrearPedidosDomicilio && e.puedeRecibirNotificacionesApp);
    EXPECT_EQ(e.diasLaborales, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(e.toleranciaMinutos, 10);
    EXPECT_FALSE(e.bonoPuntualidadActivo || e.bonoPuntualidadMonto);
}

TEST(EmpleadoModel, RolesNombreYPerfilUnido) {
    const Empleado a = EmpleadoModel::fromJson({{"rol", "mesero"}});
    EXPECT_EQ(a.roles, std::vector<UserRole>{UserRole::mesero});

    // Duplicates collapse and an unknown name is read as cliente, so four entries end as two
    // roles. The null adds no third one.
    const Empleado b = EmpleadoModel::fromJson({{"rol", "cajero"}, {"roles", {"cajero", "cajero", "otro", nullptr}}});
    EXPECT_EQ(b.roles, (std::vector<UserRole>{UserRole::cajero, UserRole::cliente}));

    const Json perfil = {
        {"id", "u1"}, {"display_name", "Ana"}, {"rol", "admin"}, {"email", "a@x.mx"}, {"telefono", "55"}};
    // The profile supplies the id, name and role that the row lacks, and its email wins over the
    // one in the row.
    const Empleado c = EmpleadoModel::fromJson({{"profiles", perfil}, {"email", "ignorado@x.mx"}});
    EXPECT_EQ(c.id, u"u1"_s);
    EXPECT_EQ(c.nombre, u"Ana"_s);
    EXPECT_EQ(c.rol, UserRole::admin);
    EXPECT_EQ(c.email, u"a@x.mx"_s);
    EXPECT_EQ(c.telefono, u"55"_s);

    // For name and role the order is reversed: the row's own nombre_pos and rol win over the
    // profile.
    const Empleado d = EmpleadoModel::fromJson({{"profiles", perfil}, {"nombre_pos", "Anita"}, {"rol", "cocinero"}});
    EXPECT_EQ(d.nombre, u"Anita"_s);
    EXPECT_EQ(d.rol, UserRole::cocinero);
}

TEST(EmpleadoModel, BanderasDePin) {
    // A PIN of blanks counts as no PIN.
    EXPECT_FALSE(EmpleadoModel::fromJson({{"pin_acceso", "   "}}).tienePinAcceso);
    EXPECT_TRUE(EmpleadoModel::fromJson({{"tiene_pin_acceso", true}}).tienePinAcceso);
    // A non-empty PIN sets its flag by itself. The text true is not a boolean, so it leaves the
    // other flag off without throwing.
    const Empleado e = EmpleadoModel::fromJson({{"pin_erp", "1234"}, {"tiene_pin_acceso", "true"}});
    EXPECT_TRUE(e.tienePinErp);
    EXPECT_FALSE(e.tienePinAcceso);
}

TEST(EmpleadoModel, ImpresorasEnSusDosFormas) {
    // Older form: impresora is the printer itself. Its role cocina sends it to the kitchen slot
    // although the employee is a cashier.
    const Empleado vieja = EmpleadoModel::fromJson({{"rol", "cajero"}, {"impresora", impresora("i1", "cocina")}});
    EXPECT_FALSE(vieja.impresora);
    EXPECT_EQ(vieja.impresoraCocina->id, u"i1"_s);

    // The employee's role can decide as well. A cook's printer goes to the kitchen slot even
    // though it is marked cajero, and the role is found here through the profile.
    const Empleado cocinero =
        EmpleadoModel::fromJson({{"profiles", {{"rol", "cocinero"}}}, {"impresora", impresora("i2", "cajero")}});
    EXPECT_EQ(cocinero.impresoraCocina->id, u"i2"_s);

    const Empleado cajero = EmpleadoModel::fromJson({{"rol", "cajero"}, {"impresora", impresora("i3", "cajero")}});
    EXPECT_EQ(cajero.impresora->id, u"i3"_s);

    const Empleado sinId = EmpleadoModel::fromJson({{"impresora", {{"name", "x"}}}});
    EXPECT_FALSE(sinId.impresora || sinId.impresoraCocina);

    // An object with only settings yields no printer, but its settings are still read. With
    // enviar_comanda absent the default true stays.
    const Empleado general = EmpleadoModel::fromJson({{"impresora", {{"modo_general", true}}}});
    EXPECT_FALSE(general.impresora || general.impresoraCocina);
    EXPECT_TRUE(general.enviarComandaCocina);
    EXPECT_TRUE(general.modoCocinaGeneral);

    // Current form, with one key per slot. A slot that is not an object is ignored and does not
    // throw.
    const Empleado actual = EmpleadoModel::fromJson(
        {{"impresora", {{"caja", impresora("c", "cajero")}, {"cocina", "no"}, {"enviar_comanda", "false"}}}});
    EXPECT_EQ(actual.impresora->id, u"c"_s);
    EXPECT_FALSE(actual.impresoraCocina);
    EXPECT_FALSE(actual.enviarComandaCocina) << "presente y distinto de true";
}

TEST(EmpleadoModel, PermisosDelFiltroGananALaColumna) {
    // The same permission can be in the filter and in a column. The filter's value decides when it
    // has one, and the column is used otherwise.
    const Empleado a = EmpleadoModel::fromJson(
        {{"filtro_kds", {{"puede_crear_domicilio", false}}}, {"puede_crear_pedidos_domicilio", true}});
    EXPECT_FALSE(a.puedeCrearPedidosDomicilio);
    const Empleado b = EmpleadoModel::fromJson({{"puede_crear_pedidos_domicilio", false}});
    EXPECT_FALSE(b.puedeCrearPedidosDomicilio);
    // A key that is present but not a boolean true means no, while the absent key keeps its
    // default of yes.
    const Empleado c = EmpleadoModel::fromJson({{"filtro_kds", {{"puede_recibir_notificaciones_app", "si"}}}});
    EXPECT_FALSE(c.puedeRecibirNotificacionesApp);
    EXPECT_TRUE(c.puedeCrearPedidosDomicilio);
}

TEST(EmpleadoModel, NumerosYFechas) {
    // Days given as text are not a list, so the default Monday-to-Saturday set 1 to 6 is used.
    // Minutes lose their fraction, 7.9 giving 7, and a numeric group id becomes text.
    const Empleado e = EmpleadoModel::fromJson({{"dias_laborales", "1,2"},
                                                {"tolerancia_minutos", 7.9},
                                                {"ultima_fecha_corte_devengada", "2025-03-01T06:00:00Z"},
                                                {"creado_en", "2025-03-01T18:00:00Z"},
                                                {"bono_puntualidad_activo", false},
                                                {"id_grupo", 12}});
    EXPECT_EQ(e.diasLaborales, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(e.toleranciaMinutos, 7);
    EXPECT_EQ(e.ultimaFechaCorteDevengada->timeSpec(), Qt::UTC);
    // QDateTime compares instants, so this holds only where local time is six hours behind UTC.
    EXPECT_EQ(e.creadoEn, QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
    EXPECT_EQ(e.bonoPuntualidadActivo, false);
    EXPECT_EQ(e.idGrupo, u"12"_s);
    // An unreadable date leaves this optional field unset, whereas creado_en throws on one.
    EXPECT_FALSE(EmpleadoModel::fromJson({{"ultima_fecha_corte_devengada", "nunca"}}).ultimaFechaCorteDevengada);
}

TEST(EmpleadoModel, ElTopeDeRetencionSeLeeEntreCeroYCien) {
    // Values outside the range are moved to the nearest limit: 150 is read as 100 and -5 as 0. A
    // stored 0 stays 0 and is not taken for a missing value, which gives 50.
    const std::pair<double, double> casos[] = {{150, 100}, {100, 100}, {30.5, 30.5}, {0, 0}, {-5, 0}};
    for (const auto& [guardado, leido] : casos) {
        EXPECT_DOUBLE_EQ(EmpleadoModel::fromJson({{"tope_retencion", guardado}}).topeRetencion, leido) << guardado;
    }
    EXPECT_DOUBLE_EQ(EmpleadoModel::fromJson(Json::object()).topeRetencion, 50);
}

TEST(EmpleadoModel, TiposInvalidosFallan) {
    // Each entry is tried alone in a row, so a throw can come only from that key. A list of days
    // with a text item fails, although text in place of the whole list is tolerated.
    const std::vector<std::pair<const char*, Json>> malos = {{"profiles", "x"},
                                                             {"filtro_kds", Json::array()},
                                                             {"id", 5},
                                                             {"nombre_pos", 3},
                                                             {"estado_acceso", "true"},
                                                             {"sueldo_base", "100"},
                                                             {"dias_laborales", {1, "x"}},
                                                             {"creado_en", "ayer"}};
    for (const auto& [clave, valor] : malos) {
        // Accepts any exception type, so this fixes that the read fails and not how.
        EXPECT_ANY_THROW(EmpleadoModel::fromJson({{clave, valor}})) << clave;
    }
}

TEST(EmpleadoModel, EscribeLaFilaDelNegocio) {
    Empleado e = EmpleadoModel::fromJson({{"id", "e1"}, {"nombre_pos", "Luis"}, {"rol", "cocinero"}});
    e.pinAcceso = u" 1234 "_s;
    // The filter says true and the field below says false. On writing, the field wins and replaces
    // the filter's entry, while unrelated keys such as id_cocina are kept.
    e.filtroKds = Json{{"id_cocina", "k"}, {"puede_crear_domicilio", true}};
    e.puedeCrearPedidosDomicilio = false;
    e.impresoraCocina = domain::PrinterConfig::fromJson(impresora("k1", "cocina"));

    const Json fila = EmpleadoModel::toEmpleadosNegocioJson(e, u"n1"_s);
    EXPECT_EQ(fila["pin_acceso"], "1234");
    // Some unset values are left out of the row, as here, and others are written as null, like
    // hora_inicio below. The difference matters to an update, where a null overwrites the column
    // and a missing key does not touch it.
    EXPECT_FALSE(fila.contains("pin_erp"));
    EXPECT_EQ(fila["roles"], (Json{"cocinero"}));
    EXPECT_EQ(fila["filtro_kds"].dump(),
              R"({"id_cocina":"k","puede_crear_domicilio":false,"puede_recibir_notificaciones_app":true})");
    EXPECT_FALSE(fila["impresora"].contains("caja"));
    EXPECT_EQ(fila["impresora"]["cocina"]["id"], "k1");
    EXPECT_FALSE(fila.contains("descuento_prestamo_semanal"));
    EXPECT_FALSE(fila.contains("id_checador_externo"));
    EXPECT_TRUE(fila["hora_inicio"].is_null());
    EXPECT_TRUE(fila["sueldo_base"].is_number_float());

    e.descuentoPrestamoSemanal = 0.5;
    e.filtroKds.reset();
    e.pinAcceso.reset();
    const Json otra = EmpleadoModel::toEmpleadosNegocioJson(e, u"n1"_s);
    EXPECT_EQ(otra["descuento_prestamo_semanal"], 0.5);
    EXPECT_FALSE(otra.contains("pin_acceso"));
    // Even without a stored filter the two permissions are written, so the object is never empty.
    EXPECT_EQ(otra["filtro_kds"].size(), 2U);

    // fila was built before the changes above, so it still has the kitchen printer and the filter
    // to read back.
    const Empleado leido = EmpleadoModel::fromJson(fila);
    EXPECT_FALSE(leido.puedeCrearPedidosDomicilio);
    EXPECT_TRUE(leido.puedeRecibirNotificacionesApp);
    EXPECT_EQ(leido.impresoraCocina->id, u"k1"_s);

    // The profile row has its own key names: the name goes out as display_name, and an unset email
    // or phone is written as null.
    EXPECT_EQ(EmpleadoModel::toProfilesJson(e, u"n1"_s).dump(),
              R"({"id":"e1","display_name":"Luis","email":null,"telefono":null,"rol":"cocinero","id_negocio":"n1"})");
}

} // namespace
} // namespace korvel::data
