// The reminders' figures against a fixed day: the four filters and their order, the six counts over the whole
// list, and the due badges of the reminder and recurring-payment cards.

#include "app/presentation/providers/recordatorios/filtros_recordatorios.h"
#include "app/presentation/providers/recordatorios/insignia_vencimiento.h"
#include "tests/presentation/erp/recordatorios/recordatorios_fixture.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using domain::ErpRecordatorio;
using test::idsDe;
using test::kHoyRecordatorios;
using test::recordatorioDe;

// Due yesterday (low), today (high, group g1), in 2 days (postponed, supplier "Hielo Polar"), completed last
// week, and in 10 days (high, customer "Ana López", type "impuesto", with the word "renta" in its notes).
std::vector<ErpRecordatorio> lista() {
    // The order isn't by date: "hecho", due a week ago, comes fourth. Expected results in this
    // same order therefore prove that the filter keeps the input order and doesn't sort.
    ErpRecordatorio vencido = recordatorioDe("vencido", -1, "pendiente", "baja");
    vencido.titulo = QStringLiteral("pagar luz");
    vencido.montoSugerido = 10.50;
    ErpRecordatorio hoy = recordatorioDe("hoy", 0, "pendiente", "alta");
    hoy.idGrupo = QStringLiteral("g1");
    hoy.montoSugerido = 0.01;
    ErpRecordatorio pospuesto = recordatorioDe("pospuesto", 2, "pospuesto");
    pospuesto.nombreProveedor = QStringLiteral("Hielo Polar");
    // An amount of zero, unlike a missing one, so the total is also tried with a value that adds
    // nothing.
    pospuesto.montoSugerido = 0.0;
    pospuesto.tipo = QStringLiteral("general");
    ErpRecordatorio hecho = recordatorioDe("hecho", -7, "completado", "alta");
    // Completed, with high priority and a large amount: it would distort the priority count and
    // the total if completed reminders weren't left out.
    hecho.montoSugerido = 500.0;
    ErpRecordatorio sat = recordatorioDe("sat", 10, "pendiente", "alta");
    sat.tipo = QStringLiteral("impuesto");
    sat.nombreCliente = QStringLiteral("Ana López");
    sat.descripcion = QStringLiteral("Declaración con la renta de marzo");
    sat.nombreGrupo = QStringLiteral("Sucursal Centro");
    sat.nombrePagoHabitual = QStringLiteral("Contador");
    sat.montoSugerido = 1499.99;
    return {vencido, hoy, pospuesto, hecho, sat};
}

// The expected ids are compared in order, not as a set.
struct CasoFiltro {
    const char* nombre;
    FiltrosRecordatorios filtros;
    std::vector<QString> esperados;
};

// Type, search and group are unset by default, so each row names only the filters it tries.
FiltrosRecordatorios filtros(const QString& estado, std::optional<QString> tipo = {}, const QString& busqueda = {},
                             std::optional<QString> grupo = {}) {
    return {estado, std::move(tipo), busqueda, std::move(grupo)};
}

class FiltroRecordatoriosTest : public ::testing::TestWithParam<CasoFiltro> {};

TEST_P(FiltroRecordatoriosTest, DejaPasarLosQueCumplenEnSuOrden) {
    EXPECT_EQ(idsDe(filtrarRecordatorios(lista(), GetParam().filtros, kHoyRecordatorios)), GetParam().esperados);
}

// "urgentes" takes what is overdue or has high priority, as long as it isn't completed: "vencido"
// enters with low priority, "hoy" and "sat" by priority, and "hecho" stays out. An unknown key
// behaves like pending. The search ignores case and outer spaces and looks in the title, supplier,
// customer and description, but not in the group or payment names. With a group chosen, reminders
// without one are hidden. In the last row all four filters must hold at once.
INSTANTIATE_TEST_SUITE_P(
    Tabla, FiltroRecordatoriosTest,
    ::testing::Values(
        CasoFiltro{"PendientesIncluyePospuestos", FiltrosRecordatorios{}, {"vencido", "hoy", "pospuesto", "sat"}},
        CasoFiltro{"UrgentesVencidoDeBajaYAltas", filtros("urgentes"), {"vencido", "hoy", "sat"}},
        CasoFiltro{"Hoy", filtros("hoy"), {"hoy"}}, CasoFiltro{"Completados", filtros("completados"), {"hecho"}},
        CasoFiltro{"Todos", filtros("todos"), {"vencido", "hoy", "pospuesto", "hecho", "sat"}},
        CasoFiltro{"ClaveDesconocidaEsPendientes", filtros("otra"), {"vencido", "hoy", "pospuesto", "sat"}},
        CasoFiltro{"TipoTodosEsSinTipo", filtros("todos", "todos"), {"vencido", "hoy", "pospuesto", "hecho", "sat"}},
        CasoFiltro{"TipoVacioEsSinTipo", filtros("todos", ""), {"vencido", "hoy", "pospuesto", "hecho", "sat"}},
        CasoFiltro{"TipoImpuesto", filtros("todos", "impuesto"), {"sat"}},
        CasoFiltro{"BusquedaEnMayusculasHallaElTitulo", filtros("todos", {}, "PAGAR"), {"vencido"}},
        CasoFiltro{
            "BusquedaDeEspaciosNoFiltra", filtros("todos", {}, "   "), {"vencido", "hoy", "pospuesto", "hecho", "sat"}},
        CasoFiltro{"BusquedaEnProveedor", filtros("todos", {}, " hielo "), {"pospuesto"}},
        CasoFiltro{"BusquedaEnCliente", filtros("todos", {}, "lópez"), {"sat"}},
        CasoFiltro{"BusquedaEnDescripcion", filtros("todos", {}, "renta"), {"sat"}},
        CasoFiltro{"ElGrupoYElPagoNoSeBuscan", filtros("todos", {}, "Sucursal"), {}},
        CasoFiltro{"ElPagoNoSeBusca", filtros("todos", {}, "Contador"), {}},
        CasoFiltro{"GrupoOcultaLosSinGrupo", filtros("todos", {}, {}, "g1"), {"hoy"}},
        CasoFiltro{"GrupoVacioEsSinGrupo", filtros("pendientes", {}, {}, ""), {"vencido", "hoy", "pospuesto", "sat"}},
        CasoFiltro{"TodosLosFiltrosJuntos", filtros("urgentes", "servicio", "recordatorio", "g1"), {"hoy"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Pending means everything not completed, so the postponed one counts and the result is 4 of 5.
// The amounts are compared exactly, with no tolerance: 1050 + 1 + 149999 = 151050 centavos, so a
// rounding error left by adding doubles would fail here.
TEST(ConteosRecordatoriosTest, CubrenTodaLaListaSinFiltros) {
    const ConteosRecordatorios c = contarRecordatorios(lista(), kHoyRecordatorios);
    EXPECT_EQ(c.pendientes, 4);
    EXPECT_EQ(c.venceHoy, 1);
    // The completed one of last week is not overdue.
    EXPECT_EQ(c.vencidos, 1);
    // The overdue low one is urgent for the filter but not high priority; the completed high one does not count.
    EXPECT_EQ(c.altaPrioridad, 2);
    EXPECT_EQ(c.completados, 1);
    // 10.50 + 0.01 + 1499.99, to the centavo; the completed 500 and the pending 0 add nothing.
    EXPECT_EQ(c.totalMontoPendiente, 1510.50);
    // An empty list gives a plain zero.
    EXPECT_EQ(contarRecordatorios({}, kHoyRecordatorios).totalMontoPendiente, 0.0);
}

// The counts overlap: one reminder adds to three of them here, so they can't be added up to get
// the size of the list.
TEST(ConteosRecordatoriosTest, VencidoAyerDeAltaCuentaEnPendientesVencidosYAlta) {
    const ConteosRecordatorios c =
        contarRecordatorios({recordatorioDe("x", -1, "pospuesto", "alta")}, kHoyRecordatorios);
    EXPECT_EQ(c.pendientes, 1);
    EXPECT_EQ(c.vencidos, 1);
    EXPECT_EQ(c.venceHoy, 0);
    EXPECT_EQ(c.altaPrioridad, 1);
}

struct CasoInsignia {
    const char* nombre;
    ErpRecordatorio recordatorio;
    const char* texto;
};

// Takes the reminder by value and returns the changed copy, so it can be used inside the table.
ErpRecordatorio conHora(ErpRecordatorio r, const QString& hora) {
    r.horaLimite = hora;
    return r;
}

// Due three days ago on purpose: if completion weren't checked before the due date, the badge
// would say it is overdue.
ErpRecordatorio completadoEn(std::optional<QDateTime> cuando) {
    ErpRecordatorio r = recordatorioDe("c", -3, "completado");
    r.fechaCompletado = std::move(cuando);
    return r;
}

class InsigniaRecordatorioTest : public ::testing::TestWithParam<CasoInsignia> {};

TEST_P(InsigniaRecordatorioTest, DiceCuandoVence) {
    // The day is passed in, so the text doesn't depend on the clock.
    EXPECT_EQ(textoVencimientoRecordatorio(GetParam().recordatorio, kHoyRecordatorios),
              QString::fromUtf8(GetParam().texto));
}

// Between 1 and 3 days ahead the badge counts the days and adds the date; from 4 on it gives only
// the date. Overdue ones count the days at any distance: ten days before 10 March 2026 is 28
// February. The hour is added for a reminder due today when it has one. The completion day is
// taken in local time: 02:00 UTC less six hours is 20:00 on the 9th.
INSTANTIATE_TEST_SUITE_P(
    Tabla, InsigniaRecordatorioTest,
    ::testing::Values(CasoInsignia{"HoyConHora", conHora(recordatorioDe("a", 0), "09:30"), "¡Vence hoy! a las 09:30"},
                      CasoInsignia{"HoySinHora", recordatorioDe("a", 0), "¡Vence hoy!"},
                      CasoInsignia{"HoyConHoraVacia", conHora(recordatorioDe("a", 0), ""), "¡Vence hoy!"},
                      CasoInsignia{"MananaEnSingular", recordatorioDe("a", 1), "Vence en 1 día (11 mar 2026)"},
                      CasoInsignia{"EnTresDiasEnPlural", recordatorioDe("a", 3), "Vence en 3 días (13 mar 2026)"},
                      CasoInsignia{"EnCuatroDiasLaFecha", recordatorioDe("a", 4), "Vence el 14 mar 2026"},
                      CasoInsignia{"VencidoAyer", recordatorioDe("a", -1), "Vencido hace 1 día (09 mar 2026)"},
                      CasoInsignia{"VencidoHaceDiez", recordatorioDe("a", -10), "Vencido hace 10 días (28 feb 2026)"},
                      CasoInsignia{"PospuestoComoPendiente", recordatorioDe("a", -2, "pospuesto"),
                                   "Vencido hace 2 días (08 mar 2026)"},
                      CasoInsignia{"CompletadoConFecha", completadoEn(QDateTime(QDate(2026, 3, 9), QTime(18, 0))),
                                   "Completado el 09 mar 2026"},
                      // 02:00 UTC on the 10th is still the 9th in Mexico City.
                      CasoInsignia{"CompletadoEnUtcSuDiaLocal",
                                   completadoEn(QDateTime(QDate(2026, 3, 10), QTime(2, 0), Qt::UTC)),
                                   "Completado el 09 mar 2026"},
                      CasoInsignia{"CompletadoSinFecha", completadoEn(std::nullopt), "Completado"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The payments are built with pagoDe, whose arguments are the id, the days from today, the alert
// days and whether it is active.
struct CasoPago {
    const char* nombre;
    domain::PagoHabitual pago;
    const char* texto;
};

class InsigniaPagoTest : public ::testing::TestWithParam<CasoPago> {};

TEST_P(InsigniaPagoTest, DiceCuandoVence) {
    EXPECT_EQ(textoVencimientoPagoHabitual(GetParam().pago, kHoyRecordatorios), QString::fromUtf8(GetParam().texto));
}

// Paused is decided first, so a payment five days late still reads "Pausado". The alert days are
// inclusive: with 3 of them, day 3 gives "En 3d" and day 4 gives "Al día". With 0 alert days, even
// a payment due tomorrow is "Al día".
INSTANTIATE_TEST_SUITE_P(Tabla, InsigniaPagoTest,
                         ::testing::Values(CasoPago{"PausadoAunqueVencido", test::pagoDe("p", -5, 3, false), "Pausado"},
                                           CasoPago{"VencidoTresDias", test::pagoDe("p", -3), "Vencido (3 d)"},
                                           CasoPago{"VenceHoy", test::pagoDe("p", 0), "Vence hoy"},
                                           CasoPago{"EnSusDiasDeAviso", test::pagoDe("p", 3, 3), "En 3d"},
                                           CasoPago{"PasadoSusDiasDeAviso", test::pagoDe("p", 4, 3), "Al día"},
                                           CasoPago{"SinDiasDeAviso", test::pagoDe("p", 1, 0), "Al día"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
} // namespace korvel::ui
