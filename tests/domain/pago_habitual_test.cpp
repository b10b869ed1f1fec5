/*
 * Checks the date states and monthly cost of recurring payments, the states of reminders, and the
 * reading and display of waste reasons. Everything that depends on today runs under a
 * ScopedFixedClock, which must be in place before the state is asked for. The recurring theme is
 * that due dates count in calendar days, not in elapsed hours.
 */
#include "app/core/utils/clock.h"
#include "app/domain/entities/erp/erp_recordatorio.h"
#include "app/domain/entities/erp/pago_habitual.h"
#include "app/domain/enums/erp_motivo_merma.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

const QDate kHoy(2025, 3, 12);

// Gives a moment the stated number of days from kHoy; a negative number lies in the past, so -1 is
// 11 March.
QDateTime enDias(int dias, QTime hora = QTime(9, 0)) {
    return QDateTime(kHoy.addDays(dias), hora);
}

// One row: days until due, length of the reminder window, whether the payment is active, and the
// four expected answers. At most one answer is true in any row.
struct EstadoCase {
    int dias;
    int recordatorio;
    bool activo;
    bool hoy, vencido, porVencer, alDia;
};

class PagoHabitualEstadoTest : public ::testing::TestWithParam<EstadoCase> {};

// The clock stands at 08:00 and the due time is 23:59, so counting elapsed hours would go wrong.
// With -1 the due moment is only 8 hours and 1 minute ago and must still count as a full day late.
TEST_P(PagoHabitualEstadoTest, DueStateByCalendarDays) {
    const EstadoCase& c = GetParam();
    const core::ScopedFixedClock clock(QDateTime(kHoy, QTime(8, 0)));
    PagoHabitual pago;
    pago.proximaFecha = enDias(c.dias, QTime(23, 59));
    pago.recordatorioDiasAntes = c.recordatorio;
    pago.activo = c.activo;
    EXPECT_EQ(pago.diasParaVencer(), c.dias);
    EXPECT_EQ(pago.venceHoy(), c.hoy);
    EXPECT_EQ(pago.estaVencido(), c.vencido);
    EXPECT_EQ(pago.porVencer(), c.porVencer);
    EXPECT_EQ(pago.alDia(), c.alDia);
}

// With a window of 3, day 3 is still porVencer and day 4 is already alDia; with a window of 0, day
// 1 is alDia. The due day itself belongs to venceHoy and not to porVencer. An inactive payment
// answers no to all four, even when its date has passed.
INSTANTIATE_TEST_SUITE_P(Cases, PagoHabitualEstadoTest,
                         ::testing::Values(EstadoCase{0, 3, true, true, false, false, false},
                                           EstadoCase{1, 3, true, false, false, true, false},
                                           EstadoCase{3, 3, true, false, false, true, false},
                                           EstadoCase{4, 3, true, false, false, false, true},
                                           EstadoCase{-1, 3, true, false, true, false, false},
                                           EstadoCase{1, 0, true, false, false, false, true},
                                           EstadoCase{-1, 3, false, false, false, false, false}));

// Across the spring-forward night the two midnights are 23 hours apart: tomorrow is still one day away.
TEST(PagoHabitualTest, ShortDayStillCountsAsOneDay) {
    const QTimeZone tijuana("America/Tijuana");
    ASSERT_TRUE(tijuana.isValid());
    // From 00:30 on the 9th to midnight on the 10th only 22.5 hours pass, because an hour is
    // skipped that night. Dividing by 24 and cutting off would give 0 and report the payment as
    // due today.
    const core::ScopedFixedClock clock(QDateTime(QDate(2025, 3, 9), QTime(0, 30), tijuana));
    PagoHabitual pago;
    pago.proximaFecha = QDateTime(QDate(2025, 3, 10), QTime(0, 0), tijuana);
    EXPECT_EQ(pago.diasParaVencer(), 1);
    EXPECT_FALSE(pago.venceHoy());
    EXPECT_TRUE(pago.porVencer());
}

TEST(PagoHabitualTest, UtcDueDateCountsItsOwnCalendarDate) {
    const core::ScopedFixedClock clock(QDateTime(kHoy, QTime(20, 0)));
    PagoHabitual pago;
    // Read from "2025-03-13T02:00:00Z": the 13th in UTC, though still the 12th in Mexico City.
    pago.proximaFecha = QDateTime(QDate(2025, 3, 13), QTime(2, 0), QTimeZone::utc());
    // Converting the due date to local time first would give 0 in a zone six hours behind UTC.
    EXPECT_EQ(pago.diasParaVencer(), 1);
}

// Weekly amounts count 4.33 times a month, so 100 becomes 433; fortnightly ones count twice,
// two-monthly ones are halved and yearly ones are divided by 12. An unknown frequency such as
// "diario" leaves the amount as it is. The tolerance absorbs floating-point error.
TEST(PagoHabitualTest, MonthlyCommitment) {
    const std::vector<std::tuple<QString, double, double>> cases{
        {QStringLiteral("semanal"), 100, 433}, {QStringLiteral("quincenal"), 100, 200},
        {QStringLiteral("mensual"), 100, 100}, {QStringLiteral("bimestral"), 100, 50},
        {QStringLiteral("anual"), 1200, 100},  {QStringLiteral("Mensual"), 80, 80},
        {QStringLiteral("diario"), 80, 80},
    };
    for (const auto& [frecuencia, monto, mensual] : cases) {
        PagoHabitual pago;
        pago.frecuencia = frecuencia;
        pago.montoEstimado = monto;
        EXPECT_NEAR(pago.compromisoMensualNormalizado(), mensual, 1e-9) << frecuencia.toStdString();
    }
}

TEST(ErpRecordatorioTest, PostponedCountsAsPendingCompletedNever) {
    const core::ScopedFixedClock clock(QDateTime(kHoy, QTime(8, 0)));
    ErpRecordatorio recordatorio;
    recordatorio.fechaLimite = enDias(-1);
    recordatorio.estado = QStringLiteral("pospuesto");
    EXPECT_TRUE(recordatorio.estaVencido());
    recordatorio.estado = QStringLiteral("completado");
    EXPECT_FALSE(recordatorio.estaVencido());
    EXPECT_TRUE(recordatorio.esCompletado());
    recordatorio.estado = QStringLiteral("pospuesto");
    // Midnight today is already eight hours behind the clock, yet the reminder is due today, since
    // the date decides and not the hour.
    recordatorio.fechaLimite = enDias(0, QTime(0, 0));
    EXPECT_TRUE(recordatorio.venceHoy());
    recordatorio.prioridad = QStringLiteral("Alta");
    // The priority is compared with its letter case, so the capital keeps this from counting as
    // high.
    EXPECT_FALSE(recordatorio.esPrioridadAlta());
}

// Missing text and empty text differ: no value gives caducidad, while an empty or unknown one
// gives otro. Blanks around the word, letter case, the accent in "Descomposición" and the
// underscore in "consumo_interno" make no difference.
TEST(ErpMotivoMermaTest, ReadingIgnoresCaseAndBlanks) {
    const std::vector<std::pair<std::optional<QString>, ErpMotivoMerma>> cases{
        {std::nullopt, ErpMotivoMerma::caducidad},
        {QStringLiteral("  Descomposición "), ErpMotivoMerma::descomposicion},
        {QStringLiteral("descomposicion"), ErpMotivoMerma::descomposicion},
        {QStringLiteral("CONSUMOINTERNO"), ErpMotivoMerma::consumoInterno},
        {QStringLiteral("consumo_interno"), ErpMotivoMerma::consumoInterno},
        {QStringLiteral("Rotura"), ErpMotivoMerma::rotura},
        {QStringLiteral("derrame"), ErpMotivoMerma::derrame},
        {QString(), ErpMotivoMerma::otro},
        {QStringLiteral("robo"), ErpMotivoMerma::otro},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(erpMotivoMermaFromWire(text), expected) << text.value_or(QStringLiteral("<null>")).toStdString();
    }
    // The enum has three separate texts: the stored one, the one with the type name in front, and
    // the label shown to people. They are not interchangeable.
    EXPECT_EQ(toWire(ErpMotivoMerma::consumoInterno), "consumo_interno");
    EXPECT_EQ(textForm(ErpMotivoMerma::consumoInterno), "ErpMotivoMerma.consumoInterno");
    EXPECT_EQ(displayText(ErpMotivoMerma::rotura), QStringLiteral("Rotura / Daño Físico"));
    EXPECT_EQ(color(ErpMotivoMerma::derrame), QColor(QStringLiteral("#06B6D4")));
    EXPECT_EQ(color(ErpMotivoMerma::otro).alpha(), 138);
}

} // namespace
} // namespace korvel::domain
