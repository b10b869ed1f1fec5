// The pure rules of the order reads: the business day's window, folio clean-up and choice among repeated
// folios, phone digits, which movements pay a folio, and what counts as an authorisation refusal.

#include "app/core/utils/clock.h"
#include "app/data/datasources/remote/ventas_consultas.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/network_exception.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace korvel::data::ventas_consultas;

namespace {

QDateTime utc(int y, int mo, int d, int h, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

TEST(VentasConsultasTest, TheDayRunsFromSixUtcAndOnlyAnEarlierStartWidensIt) {
    struct Caso {
        const char* nombre;
        std::optional<QDateTime> inicioAnterior;
        QDateTime cota;
    };
    const QDate dia(2026, 12, 31);
    // A start later than 06:00 UTC leaves the lower bound at 06:00 and an earlier one moves it
    // back, while inicio and fin stay put. The last row is 20:00 local on the 30th, which equals
    // 02:00 UTC on the 31st only in a zone at UTC-6, so the process has to run in such a zone.
    const std::vector<Caso> casos = {
        {"sin inicio", std::nullopt, utc(2026, 12, 31, 6)},
        {"inicio posterior", utc(2026, 12, 31, 9), utc(2026, 12, 31, 6)},
        {"inicio anterior", utc(2026, 12, 30, 22), utc(2026, 12, 30, 22)},
        {"inicio local anterior", QDateTime(QDate(2026, 12, 30), QTime(20, 0)), utc(2026, 12, 31, 2)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const auto v = ventanaDia(dia, caso.inicioAnterior);
        EXPECT_EQ(v.inicio, utc(2026, 12, 31, 6));
        EXPECT_EQ(v.fin, utc(2027, 1, 1, 6));
        EXPECT_EQ(v.cotaInferior, caso.cota);
    }
    // The text keeps three millisecond digits and the Z even when the milliseconds are zero.
    EXPECT_EQ(instanteUtc(utc(2027, 1, 1, 6)), QStringLiteral("2027-01-01T06:00:00.000Z"));

    // Today is the device's local date: 23:30 local on the 31st is still the 31st though UTC says the 1st.
    korvel::core::ScopedFixedClock reloj(utc(2027, 1, 1, 5, 30));
    EXPECT_TRUE(esHoy(QDate(2026, 12, 31)));
    EXPECT_FALSE(esHoy(QDate(2027, 1, 1)));
    // At 05:30 UTC the day that began at 06:00 on the 31st is still running; at exactly 06:00 the
    // new one has begun, so the start is inclusive.
    EXPECT_EQ(inicioDiaBusquedaTelefono(utc(2027, 1, 1, 5, 30)), utc(2026, 12, 31, 6));
    EXPECT_EQ(inicioDiaBusquedaTelefono(utc(2027, 1, 1, 6, 0)), utc(2027, 1, 1, 6));
}

TEST(VentasConsultasTest, RepeatedFoliosResolveToTheOrderOfTheReferenceTime) {
    const QDateTime ref = utc(2026, 12, 18, 18);
    // Surrounding spaces and one leading # go, while leading zeros stay.
    EXPECT_EQ(limpiarFolio(QStringLiteral("  #0042 ")), QStringLiteral("0042"));
    EXPECT_EQ(limpiarFolio(QStringLiteral("##7")), QStringLiteral("#7"));
    // No rows means no answer, but a lone row is taken even without a date.
    EXPECT_FALSE(resolverFolio({}, ref).has_value());
    EXPECT_EQ(resolverFolio({{QStringLiteral("solo"), std::nullopt}}, ref), QStringLiteral("solo"));
    // Newest first, as the backend lists them.
    const std::vector<FilaFolio> filas = {
        {QStringLiteral("manana"), utc(2026, 12, 19, 17)},
        {QStringLiteral("en-5-min"), ref.addSecs(240)},
        {QStringLiteral("ayer"), utc(2026, 12, 17, 18)},
    };
    // 240 seconds after the reference is inside the five-minute allowance. manana is 23 hours late
    // and is passed over; ayer also qualifies but comes further down the list.
    EXPECT_EQ(resolverFolio(filas, ref), QStringLiteral("en-5-min"));
    // All later than five minutes after: the closest one.
    const std::vector<FilaFolio> tarde = {
        {QStringLiteral("lejos"), ref.addDays(3)},
        {QStringLiteral("cerca"), ref.addSecs(3600)},
        {QString(), ref},
        {QStringLiteral("sin-fecha"), std::nullopt},
    };
    // cerca is 3600 seconds away and lejos 259200. The row dated exactly at the reference loses in
    // spite of its zero distance because its id is empty.
    EXPECT_EQ(resolverFolio(tarde, ref), QStringLiteral("cerca"));
    // Nothing usable: the first row.
    EXPECT_EQ(resolverFolio({{QStringLiteral("a"), std::nullopt}, {QStringLiteral("b"), std::nullopt}}, ref),
              QStringLiteral("a"));
}

TEST(VentasConsultasTest, PhonesAndConceptsAreMatchedByTheirDigits) {
    struct Caso {
        const char* telefono;
        std::optional<QString> digitos;
    };
    // Of more than ten digits the last ten are kept, which drops the country prefixes:
    // 5215512345678 becomes 5512345678. Seven digits pass unchanged; five, or none, give no value.
    for (const auto& caso : std::vector<Caso>{{"+52 1 55 1234 5678", QStringLiteral("5512345678")},
                                              {"(55) 1234-5678", QStringLiteral("5512345678")},
                                              {"52 55 1234 5678", QStringLiteral("5512345678")},
                                              {"001 415 555 0100", QStringLiteral("4155550100")},
                                              {"1234567", QStringLiteral("1234567")},
                                              {"12-345", std::nullopt},
                                              {"'; drop table", std::nullopt}}) {
        SCOPED_TRACE(caso.telefono);
        EXPECT_EQ(digitosTelefonoBusqueda(QString::fromUtf8(caso.telefono)), caso.digitos);
    }
    // A folio matches when it follows a # and no further digit comes after it: #12 is found before
    // a comma but not inside #123. Case is ignored, and a letter may follow, as in #A-7b for a-7.
    // An empty folio matches nothing.
    EXPECT_TRUE(conceptoEsDelFolio(QStringLiteral("Abono pedido #12"), QStringLiteral("12")));
    EXPECT_TRUE(conceptoEsDelFolio(QStringLiteral("Abono #12, resto #123"), QStringLiteral("12")));
    EXPECT_TRUE(conceptoEsDelFolio(QStringLiteral("abono #A-7b"), QStringLiteral("a-7")));
    EXPECT_FALSE(conceptoEsDelFolio(QStringLiteral("Abono pedido #123"), QStringLiteral("12")));
    EXPECT_FALSE(conceptoEsDelFolio(QStringLiteral("Abono pedido 12"), QStringLiteral("12")));
    EXPECT_FALSE(conceptoEsDelFolio(QStringLiteral("Abono #"), QString()));
}

TEST(VentasConsultasTest, AuthorisationIsJudgedByStatusAndCodeNotByIdsInTheText) {
    using korvel::platform::BackendException;
    struct Caso {
        const char* nombre;
        BackendException error;
        bool autorizacion;
    };
    // The first argument is the backend's code and the last the HTTP status. A status, a code or
    // the wording is enough alone, which is why four refusals carry a plain 400. The
    // counterexample has 401 and 403 inside an id, so searching the message for those numbers
    // would misjudge it.
    const std::vector<Caso> casos = {
        {"401", BackendException("", "Unauthorized", "", "", 401), true},
        {"403", BackendException("", "Forbidden", "", "", 403), true},
        {"42501", BackendException("42501", "denied", "", "", 400), true},
        {"PGRST301", BackendException("PGRST301", "expired", "", "", 400), true},
        {"JWT en el texto", BackendException("", "JWT expired", "", "", 400), true},
        {"permiso en el texto", BackendException("", "permission denied for table x", "", "", 400), true},
        {"id con 401", BackendException("P0001", "La venta 4017-403a no existe", "", "", 400), false},
        {"caída", BackendException("", "Servicio no disponible", "", "", 503), false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EXPECT_EQ(esErrorAutorizacion(caso.error), caso.autorizacion);
    }
    EXPECT_FALSE(esErrorAutorizacion(korvel::platform::NetworkException(
        korvel::platform::NetworkException::Kind::Timeout, QStringLiteral("venta 403 tardó"))));
}

} // namespace
