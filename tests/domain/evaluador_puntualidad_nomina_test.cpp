// The punctuality bonus of a pay period: rules from the employee, the business and the defaults; counting of
// days up to today on a fixed clock; the reason texts and the audit form.

#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"
#include "app/domain/services/evaluador_puntualidad_nomina.h"

#include <gtest/gtest.h>

using korvel::domain::AsistenciaEmpleado;
using korvel::domain::Empleado;
using korvel::domain::ErpConfiguracion;
using korvel::domain::EvaluadorPuntualidadNomina;

namespace {

// Monday 2 to Sunday 8 March 2026; "today" is the Tuesday after unless a case says otherwise.
const QDate kLunes(2026, 3, 2);

// Offset 0 is the Monday, 6 the Sunday that ends the period and 8 the Tuesday after it. Negative
// offsets fall before the period.
QDateTime dia(int offset) {
    return QDateTime(kLunes.addDays(offset), QTime(9, 0));
}

// Every row carries 480 minutes worked and 5 extra whatever its state, so totals can be checked as
// a multiple of the rows counted: six rows give 2880 and 30.
AsistenciaEmpleado fila(const QString& empleado, int offset, const QString& estado, int retardo = 0) {
    AsistenciaEmpleado a;
    a.idEmpleado = empleado;
    a.fecha = dia(offset);
    a.estadoEntrada = estado;
    a.minutosRetardo = retardo;
    a.minutosTrabajados = 480;
    a.minutosExtra = 5;
    a.entradaReal = dia(offset);
    a.salidaReal = dia(offset).addSecs(8 * 3600);
    return a;
}

std::vector<AsistenciaEmpleado> semana(const QString& empleado, const QStringList& estados) {
    std::vector<AsistenciaEmpleado> filas;
    for (int i = 0; i < estados.size(); ++i) {
        // The position in the list is the day, so an empty entry is skipped without shifting the
        // following days. That leaves a real gap for the evaluator to interpret.
        if (!estados[i].isEmpty()) {
            filas.push_back(fila(empleado, i, estados[i], estados[i] == u"retardo" ? 12 : 0));
        }
    }
    return filas;
}

// Starts from the defaults, where the bonus is off, and switches it on. The limit is the number of
// late arrivals at which the bonus is lost, not the number still allowed: with 1, a single one
// loses it.
ErpConfiguracion reglas(int limite = 1, bool pierdePorFalta = true, double monto = 150) {
    ErpConfiguracion c = ErpConfiguracion::porDefecto(QStringLiteral("n"));
    c.bonoPuntualidadActivo = true;
    c.bonoPuntualidadMonto = monto;
    c.bonoPuntualidadRetardosPerdida = limite;
    c.bonoPuntualidadPierdePorFalta = pierdePorFalta;
    return c;
}

// The attendance flag decides the outcome only when the employee has no rows in the period. With
// at least one row, gaps count as absences even when it is false, as the case "hueco_antes_de_hoy"
// shows.
Empleado empleado(bool control = true) {
    Empleado e;
    e.id = QStringLiteral("ana");
    e.controlAsistenciaActivo = control;
    return e;
}

// Earned amount and loss are separate expectations because a zero bonus has two meanings: lost by
// a broken rule, or never at stake because the rule is off.
struct Caso {
    const char* nombre;
    QStringList estados; // Monday..Sunday, "" = no row
    ErpConfiguracion configuracion;
    Empleado empleado;
    int hoyOffset;
    double ganado;
    bool perdido;
    const char* motivo;
};

class EvaluadorCasos : public ::testing::TestWithParam<Caso> {};

TEST_P(EvaluadorCasos, BonoYMotivo) {
    const Caso& c = GetParam();
    // The clock has to be fixed before the evaluation and stay alive through it, since the current
    // day decides which days without a row are already absences.
    korvel::core::ScopedFixedClock reloj(dia(c.hoyOffset));
    auto filas = semana(c.empleado.id, c.estados);
    // Another employee's rows and rows outside the period change nothing.
    filas.push_back(fila(QStringLiteral("otro"), 0, QStringLiteral("retardo"), 30));
    // This absence falls on the Friday before the period. If it were counted, even the fully
    // punctual week would lose its bonus.
    filas.push_back(fila(c.empleado.id, -3, QStringLiteral("falta")));
    // The last day of the period is passed before the first one; the two arguments look alike, so
    // swapping them is easy to miss.
    const auto e = EvaluadorPuntualidadNomina::evaluar(filas, c.configuracion, c.empleado, dia(6), dia(0));
    EXPECT_DOUBLE_EQ(e.bonoGanado, c.ganado);
    EXPECT_EQ(e.bonoPerdido, c.perdido);
    EXPECT_EQ(e.motivo.toStdString(), c.motivo);
}

// Sunday has no row on purpose: once that day has passed it counts as a day of rest, not as an
// absence, which is why a complete week reports one "descanso".
const QStringList kPuntual{"puntual", "puntual", "puntual", "puntual", "puntual", "puntual", ""};

// An empty value means that the employee has no setting of their own and the business rule
// applies. False is a real value and switches the bonus off even when the business has it on.
Empleado conPropio(std::optional<bool> activo, std::optional<double> monto) {
    Empleado e = empleado();
    e.bonoPuntualidadActivo = activo;
    e.bonoPuntualidadMonto = monto;
    return e;
}

// Lateness loses the bonus when the count reaches the limit: 2 with a limit of 3 keeps it, 2 with
// a limit of 2 loses it. A week with no rows and control active gives six absences, because Sunday
// is rest; if absences are forgiven, the bonus is still lost for lack of any attendance. Justified
// days neither count as punctual nor cost anything, and an amount of zero works like a disabled
// rule. The closing lambda turns each name into a test name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, EvaluadorCasos,
    ::testing::Values(
        Caso{"cumplido", kPuntual, reglas(), empleado(), 8, 150, false,
             "Cumplido: 6 puntual(es), 0 retardos, 1 descanso(s)"},
        Caso{"un_retardo",
             {"puntual", "retardo", "puntual", "puntual", "puntual", "puntual", ""},
             reglas(),
             empleado(),
             8,
             0,
             true,
             "Perdido por 1 retardo (límite: 1)"},
        Caso{"dos_retardos_limite_tres",
             {"retardo", "retardo", "puntual", "puntual", "puntual", "puntual", ""},
             reglas(3),
             empleado(),
             8,
             150,
             false,
             "Cumplido: 4 puntual(es), 2 retardos, 1 descanso(s)"},
        Caso{"retardos_y_falta",
             {"retardo", "retardo", "falta", "puntual", "puntual", "puntual", ""},
             reglas(2),
             empleado(),
             8,
             0,
             true,
             "Perdido por 2 retardos (límite: 2) y 1 falta"},
        Caso{"falta_no_pierde",
             {"puntual", "falta", "puntual", "puntual", "puntual", "puntual", ""},
             reglas(1, false),
             empleado(),
             8,
             150,
             false,
             "Cumplido: 5 puntual(es), 0 retardos, 1 descanso(s)"},
        // A working day without a row before today is an absence; today itself is not; later days not counted.
        Caso{"hueco_antes_de_hoy",
             {"puntual", "", "puntual", "", "", "", ""},
             reglas(),
             empleado(false),
             3,
             0,
             true,
             "Perdido por 1 falta"},
        Caso{"hoy_sin_fila",
             {"puntual", "puntual", "puntual", "", "", "", ""},
             reglas(),
             empleado(false),
             3,
             150,
             false,
             "Cumplido: 3 puntual(es), 0 retardos, 0 descanso(s)"},
        Caso{"sin_filas_control_activo",
             {"", "", "", "", "", "", ""},
             reglas(),
             empleado(true),
             8,
             0,
             true,
             "Perdido por 6 faltas"},
        Caso{"sin_filas_faltas_no_pierden",
             {"", "", "", "", "", "", ""},
             reglas(1, false),
             empleado(true),
             8,
             0,
             true,
             "Perdido por sin asistencias registradas en el periodo"},
        Caso{"solo_justificados",
             {"justificado", "justificado", "justificado", "justificado", "justificado", "justificado", "descanso"},
             reglas(),
             empleado(),
             8,
             150,
             false,
             "Cumplido: 0 puntual(es), 0 retardos, 1 descanso(s)"},
        Caso{"propio_apagado", kPuntual, reglas(), conPropio(false, std::nullopt), 8, 0, false,
             "Bono de puntualidad desactivado"},
        Caso{"propio_monto", kPuntual, reglas(), conPropio(std::nullopt, 200), 8, 200, false,
             "Cumplido: 6 puntual(es), 0 retardos, 1 descanso(s)"},
        Caso{"monto_cero", kPuntual, reglas(1, true, 0), empleado(), 8, 0, false, "Bono de puntualidad desactivado"},
        // A limit of 0 is taken as 1.
        Caso{"limite_cero",
             {"puntual", "retardo", "puntual", "puntual", "puntual", "puntual", ""},
             reglas(0),
             empleado(),
             8,
             0,
             true,
             "Perdido por 1 retardo (límite: 1)"}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nombre); });

TEST(EvaluadorPuntualidad, SinChecadosYControlInactivoNoGanaNiPierde) {
    korvel::core::ScopedFixedClock reloj(dia(8));
    // The input is not empty, but its only row belongs to someone else, so the employee has no
    // attendance at all. With control inactive this is neither compliance nor absence: nothing is
    // earned, nothing is lost and no absences are counted, while Sunday still appears as rest.
    std::vector<AsistenciaEmpleado> ajenas{fila(QStringLiteral("otro"), 1, QStringLiteral("puntual"))};
    const auto e = EvaluadorPuntualidadNomina::evaluar(ajenas, reglas(), empleado(false), dia(6), dia(0));
    EXPECT_TRUE(e.reglaActiva);
    EXPECT_FALSE(e.bonoPerdido);
    EXPECT_EQ(e.bonoGanado, 0.0);
    EXPECT_EQ(e.faltas, 0);
    EXPECT_EQ(e.diasDescanso, 1);
    EXPECT_EQ(e.motivo, QStringLiteral("Sin checados en el periodo (control de asistencia inactivo)"));
}

TEST(EvaluadorPuntualidad, SinConfiguracionUsaLosValoresPorDefecto) {
    korvel::core::ScopedFixedClock reloj(dia(8));
    // The employee's own flag is needed here: without a business configuration the defaults apply,
    // and those have the bonus off. The amount is left empty, so the 150 comes from the defaults.
    Empleado e = conPropio(true, std::nullopt);
    const auto r = EvaluadorPuntualidadNomina::evaluar(semana(e.id, kPuntual), std::nullopt, e, dia(6), dia(0));
    EXPECT_DOUBLE_EQ(r.bonoGanado, 150.0);
}

TEST(EvaluadorPuntualidad, DeDosFilasDelMismoDiaCuentaLaUltimaYLosTotalesSuman) {
    korvel::core::ScopedFixedClock reloj(dia(8));
    auto filas = semana(QStringLiteral("ana"), kPuntual);
    // Both Monday rows have the same date and time, so only their position tells them apart: this
    // one is appended last and replaces the punctual one.
    filas.push_back(fila(QStringLiteral("ana"), 0, QStringLiteral("retardo"), 7));
    // Removing the exit from the surviving row makes it the only day without one. The day still
    // counts as attended and keeps its minutes.
    filas.back().salidaReal.reset();
    const auto e = EvaluadorPuntualidadNomina::evaluar(filas, reglas(2), empleado(), dia(6), dia(0));
    // The six attended days are five punctual plus one late. The replaced row leaves nothing
    // behind in the totals: 7 late minutes, 6 × 5 = 30 extra and 6 × 480 worked, instead of the
    // sums of seven rows.
    EXPECT_EQ(e.retardos, 1);
    EXPECT_EQ(e.diasPuntuales, 5);
    EXPECT_EQ(e.diasAsistidos, 6);
    EXPECT_EQ(e.diasSinSalida, 1);
    EXPECT_EQ(e.minutosRetardoTotal, 7);
    EXPECT_EQ(e.minutosExtraTotal, 30);
    EXPECT_EQ(e.minutosTrabajadosTotal, 6 * 480);
}

TEST(EvaluadorPuntualidad, FormaDeAuditoriaConLasClavesEnOrdenYSusTipos) {
    korvel::core::ScopedFixedClock reloj(dia(8));
    const auto e = EvaluadorPuntualidadNomina::evaluar(semana(QStringLiteral("ana"), kPuntual), reglas(), empleado(),
                                                       dia(6), dia(0));
    const auto j = e.toAuditJson();
    // Comparing the complete text fixes key order and number types: amounts keep their decimal
    // (150.0), counts and minutes are integers. The raw strings need their own delimiter because
    // the reason ends in a parenthesis followed by a quote, which would otherwise close the
    // literal early.
    EXPECT_EQ(korvel::core::json::dump(j),
              R"j({"regla_activa":true,"monto_bono_configurado":150.0,"bono_ganado":150.0,"bono_perdido":false,)j"
              R"j("dias_asistidos":6,"dias_puntuales":6,"retardos":0,"faltas":0,"dias_descanso":1,)j"
              R"j("dias_justificados":0,"dias_sin_salida":0,"minutos_retardo_total":0,"minutos_extra_total":30,)j"
              R"j("minutos_trabajados_total":2880,"motivo":"Cumplido: 6 puntual(es), 0 retardos, 1 descanso(s)"})j");
}

} // namespace
