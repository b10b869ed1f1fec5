// Opening hours against the stand-in (real HTTP, real PostgreSQL): a weekday is replaced in one step only while
// it still holds the periods the editor showed; a save that fails inside the step leaves the day as it was; the
// closing periods come back by first day, and one deleted elsewhere counts as deleted.

#include "app/data/repositories/horarios/horarios_repository_impl.h"
#include "app/data/services/configuracion/escritura_guardada.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

using korvel::data::HorariosRepositoryImpl;
using Turnos = korvel::domain::HorariosRepository::Turnos;
using namespace std::chrono_literals;

namespace {

class HorariosRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override { negocio = korvel::test::createTestBusiness(QStringLiteral("Horarios Prueba")); }

    HorariosRepositoryImpl repo() const {
        return HorariosRepositoryImpl(
            korvel::test::backendClientFor(korvel::test::localPlatform().supabaseUrl.toStdString(), negocio.token, 5s));
    }
    Turnos delDia(int dia) const {
        Turnos out;
        for (const auto& h : repo().getHorarios(negocio.id)) {
            if (h.diaSemana == dia) {
                out.emplace_back(h.horaApertura, h.horaCierre);
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    korvel::test::TestBusiness negocio;
};

TEST_F(HorariosRepositoryTest, AWeekdayIsReplacedOnlyWhileItHoldsWhatTheEditorShowed) {
    const Turnos manana{{QStringLiteral("09:00:00"), QStringLiteral("14:00:00")}};
    const Turnos partido{{QStringLiteral("09:00:00"), QStringLiteral("14:00:00")},
                         {QStringLiteral("16:30:00"), QStringLiteral("21:00:00")}};
    repo().guardarHorariosDia(3, negocio.id, manana, {});
    EXPECT_EQ(delDia(3), manana);
    repo().guardarHorariosDia(3, negocio.id, partido, manana);
    EXPECT_EQ(delDia(3), partido);
    EXPECT_TRUE(delDia(4).empty()) << "other days untouched";

    // Another terminal saved the day after this editor read it: refused, the day as that terminal left it.
    EXPECT_THROW(repo().guardarHorariosDia(3, negocio.id, {}, manana), korvel::data::ConfiguracionCambiadaException);
    EXPECT_EQ(delDia(3), partido);

    // A period that cannot be stored fails the whole step: the day keeps its periods.
    EXPECT_ANY_THROW(
        repo().guardarHorariosDia(3, negocio.id, {{QStringLiteral("10:00:00"), QStringLiteral("25:00:00")}}, partido));
    EXPECT_EQ(delDia(3), partido);

    // An empty list closes the day.
    repo().guardarHorariosDia(3, negocio.id, {}, partido);
    EXPECT_TRUE(delDia(3).empty());
}

TEST_F(HorariosRepositoryTest, ClosingPeriodsComeBackByFirstDayAndADeletedOneStaysDeleted) {
    const auto navidad = repo().crearExcepcion(QDateTime(QDate(2026, 12, 24), QTime(0, 0)),
                                               QDateTime(QDate(2026, 12, 26), QTime(0, 0)), negocio.id);
    (void)repo().crearExcepcion(QDateTime(QDate(2026, 12, 1), QTime(0, 0)), QDateTime(QDate(2026, 12, 1), QTime(0, 0)),
                                negocio.id);
    auto lista = repo().getExcepciones(negocio.id);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].fechaInicio.date(), QDate(2026, 12, 1));
    EXPECT_EQ(lista[1].fechaFin.date(), QDate(2026, 12, 26));
    EXPECT_TRUE(lista[1].estaCerrado);
    repo().eliminarExcepcion(navidad.idExcepcion, negocio.id);
    EXPECT_NO_THROW(repo().eliminarExcepcion(navidad.idExcepcion, negocio.id)) << "deleted elsewhere first";
    EXPECT_EQ(repo().getExcepciones(negocio.id).size(), 1u);
}

} // namespace
