/*
 * Checks whether the shop counts as open at a given moment, from weekly schedules and dated
 * exceptions held in memory. Each case of the table fixes the clock first and then evaluates,
 * because the moment is not passed as an argument. Further tests cover the pieces that this
 * decision rests on: which days an exception covers and how a time text becomes seconds of the
 * day. Days of the week run from 1 for Monday to 7 for Sunday.
 */
#include "app/domain/usecases/horarios/verificar_tienda_abierta_use_case.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/clock.h"
#include "app/domain/repositories/horarios_repository.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using namespace Qt::StringLiterals;

// The use case reads no storage; the repository is only wired in.
class SinHorarios : public HorariosRepository {
public:
    std::vector<HorarioEstandar> getHorarios(const QString&) override { return {}; }
    std::vector<ExcepcionHorario> getExcepciones(const QString&) override { return {}; }
    void guardarHorariosDia(int, const QString&, const Turnos&, const Turnos&) override {}
    ExcepcionHorario crearExcepcion(const QDateTime&, const QDateTime&, const QString&) override { return {}; }
    void eliminarExcepcion(const QString&, const QString&) override {}
};

// 2025-03-03 is a Monday; day d of that week is 2025-03-(2+d).
QDateTime momento(int dia, int hora, int minuto, int segundo = 0) {
    return QDateTime(QDate(2025, 3, 2 + dia), QTime(hora, minuto, segundo));
}

// Here the days are dates of March 2025, not weekdays as in momento: the Wednesday of momento(3,
// ...) is the 5th, so cierre(4, 6) covers it. The hours 15:00 and 01:00 are there to show that
// they don't narrow the days covered.
ExcepcionHorario cierre(int desde, int hasta, bool cerrado = true) {
    return {u"e"_s, QDateTime(QDate(2025, 3, desde), QTime(15, 0)), QDateTime(QDate(2025, 3, hasta), QTime(1, 0)),
            cerrado};
}

struct CasoApertura {
    const char* nombre;
    std::vector<HorarioEstandar> horarios;
    std::vector<ExcepcionHorario> excepciones;
    QDateTime ahora;
    bool abierto;
};

class TiendaAbierta : public ::testing::TestWithParam<CasoApertura> {};

TEST_P(TiendaAbierta, EvaluaConLaHoraDelDispositivo) {
    const CasoApertura& c = GetParam();
    // Has to be in place before evaluarEnMemoria runs and stay in scope until it returns.
    core::ScopedFixedClock reloj(c.ahora);
    SinHorarios repositorio;
    EXPECT_EQ(VerificarTiendaAbiertaUseCase(repositorio).evaluarEnMemoria(c.excepciones, c.horarios), c.abierto)
        << c.nombre;
}

const std::vector<HorarioEstandar> kMiercoles{{3, u"09:00:00"_s, u"18:00:00"_s}};
// Two ranges on the same day: one that holds the moment is enough. 17:00 falls in the second,
// while 14:00 falls in the gap between 13:00 and 16:00.
const std::vector<HorarioEstandar> kTurnoPartido{{3, u"09:00"_s, u"13:00"_s}, {3, u"16:00"_s, u"20:00"_s}};

// Both ends of a range are included, so 18:00:00 is open and 18:00:01 is closed. A closure that
// covers the day wins over the schedule, but an exception that doesn't close can't open a day
// without hours. The unreadable Monday range passes because the moment is a Wednesday.
INSTANTIATE_TEST_SUITE_P(
    Tabla, TiendaAbierta,
    ::testing::Values(
        CasoApertura{"sin horarios", {}, {}, momento(3, 12, 0), false},
        CasoApertura{"abre justo a las 9", kMiercoles, {}, momento(3, 9, 0, 0), true},
        CasoApertura{"cierra incluido a las 18", kMiercoles, {}, momento(3, 18, 0, 0), true},
        CasoApertura{"18:00:01 cerrado", kMiercoles, {}, momento(3, 18, 0, 1), false},
        CasoApertura{"otro dia de la semana", kMiercoles, {}, momento(4, 12, 0), false},
        CasoApertura{"sin segundos se lee igual", {{3, u"09:00"_s, u"18:00"_s}}, {}, momento(3, 18, 0), true},
        CasoApertura{"turno partido a las 14", kTurnoPartido, {}, momento(3, 14, 0), false},
        CasoApertura{"turno partido a las 17", kTurnoPartido, {}, momento(3, 17, 0), true},
        CasoApertura{"cruza medianoche antes", {{3, u"22:00:00"_s, u"02:00:00"_s}}, {}, momento(3, 23, 0), false},
        CasoApertura{"cruza medianoche despues", {{3, u"22:00:00"_s, u"02:00:00"_s}}, {}, momento(4, 1, 0), false},
        CasoApertura{"domingo es 7", {{7, u"09:00"_s, u"18:00"_s}}, {}, momento(7, 12, 0), true},
        CasoApertura{"domingo guardado como 0 nunca", {{0, u"09:00"_s, u"18:00"_s}}, {}, momento(7, 12, 0), false},
        CasoApertura{"excepcion de otros dias", kMiercoles, {cierre(6, 8)}, momento(3, 12, 0), true},
        CasoApertura{"excepcion cubre hoy", kMiercoles, {cierre(4, 6)}, momento(3, 12, 0), false},
        CasoApertura{"excepcion sin cerrar no abre", {}, {cierre(5, 5, false)}, momento(3, 12, 0), false},
        CasoApertura{"rango malo de otro dia no estorba",
                     {{1, u"x"_s, u"y"_s}, {3, u"09:00"_s, u"18:00"_s}},
                     {},
                     momento(3, 12, 0),
                     true}));

// The text "9" has no minutes. On the day it applies, the error reaches the caller instead of
// being taken as closed.
TEST(TiendaAbierta, RangoIlegibleDeHoyFalla) {
    core::ScopedFixedClock reloj(momento(3, 12, 0));
    SinHorarios repositorio;
    const std::vector<HorarioEstandar> malo{{3, u"9"_s, u"18:00"_s}};
    EXPECT_THROW(VerificarTiendaAbiertaUseCase(repositorio).evaluarEnMemoria({}, malo), core::FormatError);
}

TEST(ExcepcionHorario, CubreSusDiasCompletos) {
    const ExcepcionHorario e = cierre(24, 26);
    // The closure runs from the 24th at 15:00 to the 26th at 01:00. Even so, the 24th is covered
    // from midnight and the 26th up to 23:59:59, while the 23rd and the 27th stay out.
    for (int dia = 23; dia <= 27; ++dia) {
        const bool esperado = dia >= 24 && dia <= 26;
        EXPECT_EQ(e.aplicaAFecha(QDateTime(QDate(2025, 3, dia), QTime(0, 0))), esperado) << dia;
        EXPECT_EQ(e.aplicaAFecha(QDateTime(QDate(2025, 3, dia), QTime(23, 59, 59))), esperado) << dia;
    }
}

// Seconds are optional and a fourth part is ignored: 09:30:15 gives 32400 + 1800 + 15 = 34215,
// with or without the :99.
TEST(HorarioEstandar, SegundosDelDia) {
    EXPECT_EQ(HorarioEstandar::_parseTimeToSeconds(u"09:00"_s), 9 * 3600);
    EXPECT_EQ(HorarioEstandar::_parseTimeToSeconds(u"09:30:15"_s), 9 * 3600 + 30 * 60 + 15);
    EXPECT_EQ(HorarioEstandar::_parseTimeToSeconds(u"09:30:15:99"_s), 9 * 3600 + 30 * 60 + 15);
    // A missing part, letters in any part and a null text all throw, so none of them can pass for
    // midnight.
    for (const QString& malo : {u"9"_s, u"x:30"_s, u"09:30:zz"_s, QString()}) {
        EXPECT_THROW(HorarioEstandar::_parseTimeToSeconds(malo), core::FormatError) << malo.toStdString();
    }
}

} // namespace
} // namespace korvel::domain
