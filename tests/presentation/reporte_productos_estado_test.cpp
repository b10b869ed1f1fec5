// The product report's filters on the sales day's clock (UTC−6), without widgets.

#include "app/presentation/screens/reportes/reporte_productos_estado.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using korvel::ui::ReporteProductosEstado;

namespace {

// 12:00 on the sales day `fecha` (18:00 UTC).
QDateTime mediodia(const QDate& fecha) {
    // Noon is far from midnight on both clocks, so the UTC date and the sales day agree and these
    // cases test only the date arithmetic.
    return QDateTime(fecha, QTime(18, 0), QTimeZone::utc());
}

QDateTime negocio(const QDate& fecha, int h, int m, int s = 0) {
    // A fixed offset keeps the expected values free of the machine's zone. Comparing two QDateTime
    // values compares instants, so the query may carry its times in another zone.
    return QDateTime(fecha, QTime(h, m, s), QTimeZone(-6 * 3600));
}

TEST(ReporteProductosEstado, QuickFiltersGiveTheirDaysAtWeekAndMonthEdges) {
    // Ranges end on the current day, except "ayer", which on 1 December has to cross into
    // November. Weeks start on Monday: Sunday the 20th goes back six days to the 14th, while
    // Monday the 14th covers itself alone.
    const struct {
        QDate ahora;
        const char* clave;
        QDate desde;
        QDate hasta;
    } casos[] = {
        {QDate(2026, 12, 14), "hoy", QDate(2026, 12, 14), QDate(2026, 12, 14)},
        {QDate(2026, 12, 14), "semana", QDate(2026, 12, 14), QDate(2026, 12, 14)}, // Monday
        {QDate(2026, 12, 20), "semana", QDate(2026, 12, 14), QDate(2026, 12, 20)}, // Sunday
        {QDate(2026, 12, 1), "ayer", QDate(2026, 11, 30), QDate(2026, 11, 30)},
        {QDate(2026, 12, 1), "mes", QDate(2026, 12, 1), QDate(2026, 12, 1)},
        {QDate(2026, 12, 19), "mes", QDate(2026, 12, 1), QDate(2026, 12, 19)},
    };
    for (const auto& c : casos) {
        ReporteProductosEstado e;
        // A start hour other than midnight is set first, so that diaCompleto() below proves the
        // quick filter resets the hours as well as the dates.
        e.horaInicio = QTime(8, 0);
        e.establecerFiltroRapido(QString::fromLatin1(c.clave), mediodia(c.ahora));
        EXPECT_EQ(e.fechaInicio, c.desde) << c.clave << " " << c.ahora.toString().toStdString();
        EXPECT_EQ(e.fechaFin, c.hasta) << c.clave;
        EXPECT_TRUE(e.diaCompleto()) << c.clave;
        EXPECT_EQ(e.filtroRapido, QString::fromLatin1(c.clave));
    }
}

TEST(ReporteProductosEstado, TodayFollowsTheSalesDayNotTheUtcDate) {
    ReporteProductosEstado e;
    // 03:00 UTC on the 20th is still the 19th's sales day (21:00 at UTC−6).
    e.establecerFiltroRapido(QStringLiteral("hoy"), QDateTime(QDate(2026, 12, 20), QTime(3, 0), QTimeZone::utc()));
    EXPECT_EQ(e.fechaInicio, QDate(2026, 12, 19));
    const auto q = e.consulta();
    EXPECT_EQ(q.inicio, negocio(QDate(2026, 12, 19), 0, 0));
    EXPECT_EQ(q.fin, negocio(QDate(2026, 12, 19), 23, 59, 59));
    // Midnight at UTC−6 is 06:00 UTC on the same date, which pins the instant itself and not only
    // its local reading.
    EXPECT_EQ(q.inicio.toUTC(), QDateTime(QDate(2026, 12, 19), QTime(6, 0), QTimeZone::utc()));
}

TEST(ReporteProductosEstado, HoursWithinOneDayAreRefusedWhenTheyCrossAndFreeOverSeveralDays) {
    const QDate dia(2026, 12, 19);
    ReporteProductosEstado e;
    e.establecerFiltroRapido(QStringLiteral("hoy"), mediodia(dia));
    ASSERT_TRUE(e.elegirHora(true, QTime(18, 0)));
    // One minute before the start: the call returns false and must leave the previous end, 23:59,
    // in place.
    EXPECT_FALSE(e.elegirHora(false, QTime(17, 59)));
    EXPECT_EQ(e.horaFin, QTime(23, 59));
    // Equal hours are allowed because the end covers its whole minute: 18:00 to 18:00 asks for
    // 18:00:00 through 18:00:59.
    ASSERT_TRUE(e.elegirHora(false, QTime(18, 0)));
    EXPECT_EQ(e.consulta().inicio, negocio(dia, 18, 0));
    EXPECT_EQ(e.consulta().fin, negocio(dia, 18, 0, 59));
    // The check works from the other side too: the start may not pass the end.
    EXPECT_FALSE(e.elegirHora(true, QTime(18, 1)));

    // Several days: 22:00 to 06:00 is one continuous window.
    e.elegirRango(QDate(2026, 12, 17), dia);
    EXPECT_EQ(e.filtroRapido, QStringLiteral("custom"));
    // With different dates the hours are not compared with each other, so a start later than the
    // end is accepted.
    ASSERT_TRUE(e.elegirHora(true, QTime(22, 0)));
    ASSERT_TRUE(e.elegirHora(false, QTime(6, 0)));
    EXPECT_EQ(e.consulta().inicio, negocio(QDate(2026, 12, 17), 22, 0));
    EXPECT_EQ(e.consulta().fin, negocio(dia, 6, 0, 59));

    // Narrowed back to one day with those times: the query ends 60 s after its start, the window as chosen.
    e.elegirRango(dia, dia);
    EXPECT_EQ(e.consulta().inicio, negocio(dia, 22, 0));
    // The kept hours would end at 06:00:59, before the 22:00 start, so the query's end is raised
    // to 22:01:00. Only consulta() does this; fin() still returns the chosen time, as the next
    // check shows.
    EXPECT_EQ(e.consulta().fin, negocio(dia, 22, 1));
    EXPECT_EQ(e.fin(), negocio(dia, 6, 0, 59));

    // Restores the hours alone: the dates were chosen by hand, so the filter stays "custom".
    e.resetearHorasDiaCompleto();
    EXPECT_TRUE(e.diaCompleto());
    EXPECT_EQ(e.filtroRapido, QStringLiteral("custom"));
}

TEST(ReporteProductosEstado, EmptySetsGoAsNoValueAndClearingThePartnerEmptiesAllThree) {
    ReporteProductosEstado e;
    e.establecerFiltroRapido(QStringLiteral("hoy"), mediodia(QDate(2026, 12, 19)));
    auto q = e.consulta();
    // The lists are optional in the query. No value means no restriction was set, which an empty
    // list would leave unclear.
    EXPECT_FALSE(q.idsCategorias);
    EXPECT_FALSE(q.idsExcluidos);
    EXPECT_FALSE(q.idsIncluidos);

    korvel::domain::SocioNegocio vacio;
    vacio.nombre = QStringLiteral("Sin lista");
    // A partner without lists must give the same unrestricted query as no partner at all.
    e.elegirSocio(vacio);
    EXPECT_FALSE(e.consulta().idsCategorias);

    korvel::domain::SocioNegocio socio;
    socio.nombre = QStringLiteral("Hamburguesas Doña Ñeli");
    socio.idsCategorias = {QStringLiteral("c2"), QStringLiteral("c1")};
    socio.idsProductosExcluidos = {QStringLiteral("p9")};
    socio.idsProductosAdicionales = {QStringLiteral("p4")};
    e.elegirSocio(socio);
    q = e.consulta();
    // The categories went in as c2, c1 and come out in ascending order, so the order in the
    // partner's record doesn't change the query.
    EXPECT_EQ(q.idsCategorias, QStringList({QStringLiteral("c1"), QStringLiteral("c2")}));
    EXPECT_EQ(q.idsExcluidos, QStringList{QStringLiteral("p9")});
    EXPECT_EQ(q.idsIncluidos, QStringList{QStringLiteral("p4")});
    EXPECT_EQ(e.nombreDocumento(QDate(2026, 12, 19)), QStringLiteral("Reporte_Hamburguesas Doña Ñeli_20261219"));

    // Choosing no partner must clear what the last one set, or its categories would go on
    // filtering the general report.
    e.elegirSocio(std::nullopt);
    EXPECT_TRUE(e.idsCategorias.isEmpty() && e.idsExcluidos.isEmpty() && e.idsIncluidos.isEmpty());
    // The date in the name comes from the argument, not the filter, with month and day padded to
    // two digits.
    EXPECT_EQ(e.nombreDocumento(QDate(2026, 1, 5)), QStringLiteral("Reporte_General_20260105"));

    socio.nombre = QStringLiteral("../x");
    e.elegirSocio(socio);
    // The slash becomes an underscore, so a partner's name can't add a folder to the document's
    // path; dots, spaces and accented letters stay.
    EXPECT_EQ(e.nombreDocumento(QDate(2026, 1, 5)), QStringLiteral("Reporte_.._x_20260105"));
}

} // namespace
