/*
 * Checks a business day that runs from 06:00 UTC to 06:00 UTC and takes the date on which it
 * starts. One table drives both directions: from an instant to its day's start and date, and from
 * that date back to its start and end.
 */
#include "app/core/utils/dia_negocio.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace dn = korvel::core::dia_negocio;

namespace {

QDateTime utc(int y, int m, int d, int h, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC);
}

TEST(DiaNegocioTest, DayStartsAtSixUtcWhateverTheInstantsZone) {
    const struct {
        QDateTime instante;
        QDateTime inicio;
        QDate fecha;
    } casos[] = {
        {utc(2026, 12, 16, 3), utc(2026, 12, 15, 6), QDate(2026, 12, 15)},
        {utc(2026, 12, 16, 7), utc(2026, 12, 16, 6), QDate(2026, 12, 16)},
        {utc(2026, 12, 16, 5, 59), utc(2026, 12, 15, 6), QDate(2026, 12, 15)},
        {utc(2026, 12, 16, 6, 0), utc(2026, 12, 16, 6), QDate(2026, 12, 16)},
        {utc(2027, 1, 1, 5, 30), utc(2026, 12, 31, 6), QDate(2026, 12, 31)},
        {utc(2024, 3, 1, 2), utc(2024, 2, 29, 6), QDate(2024, 2, 29)},
        // A summer instant: no daylight-saving rule moves the start.
        {utc(2026, 7, 1, 5, 30), utc(2026, 6, 30, 6), QDate(2026, 6, 30)},
        // The same instant written in Tokyo's zone.
        {utc(2026, 12, 16, 3).toTimeZone(QTimeZone("Asia/Tokyo")), utc(2026, 12, 15, 6), QDate(2026, 12, 15)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.instante.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(dn::inicioDelDia(c.instante), c.inicio);
        // Equality above compares instants only, so a start given in another zone would pass
        // without this.
        EXPECT_EQ(dn::inicioDelDia(c.instante).timeSpec(), Qt::UTC);
        EXPECT_EQ(dn::fechaDe(c.instante), c.fecha);
        EXPECT_EQ(dn::inicioDe(c.fecha), c.inicio);
        // A day's end is the next day's start: for December 15 it is December 16 at 06:00.
        EXPECT_EQ(dn::finDe(c.fecha), c.inicio.addDays(1));
    }
}

} // namespace
