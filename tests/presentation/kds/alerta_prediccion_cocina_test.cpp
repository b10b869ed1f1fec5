// The kitchen forecast banner: which row of the historical demand it picks (thresholds, the next hour from
// minute 15, weekdays with Sunday as 0, rows that do not read), its texts, and the widget: shown on both kitchen
// displays above their lists, re-read at each 30 s tick, and gone for the display's life once closed.

#include "app/presentation/screens/kds/kds_controlador.h"
#include "app/presentation/screens/kds/kds_screen.h"
#include "app/presentation/screens/kds/tablet_kds_board.h"
#include "app/presentation/widgets/pos/alerta_prediccion_cocina.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/manual_timers.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using core::json::Json;

// Checks the kitchen forecast from the choice of a row up to the banner on screen. Rows built here
// go with a fixed time into elegirPrediccionCocina, whose result supplies the badge and message
// texts. A null argument leaves its key out of the row, which is how missing fields are tested.
// The screen tests hand the same kind of rows to both displays through KdsServicios and move a
// manual clock to trigger each new reading.
Json fila(Json dia, Json hora, Json promedio) {
    Json f = Json::object();
    if (!dia.is_null()) {
        f["dia_semana"] = dia;
    }
    if (!hora.is_null()) {
        f["hora"] = hora;
    }
    if (!promedio.is_null()) {
        f["promedio_pedidos"] = promedio;
    }
    return f;
}

// Friday 2026-12-18; Sunday 2026-12-20; Saturday 2026-12-19.
QDateTime en(int dia, int h, int m) {
    return QDateTime(QDate(2026, 12, dia), QTime(h, m));
}

TEST(AlertaPrediccionCocinaTest, PicksTheFirstQualifyingRowOfTodayForThisHourOrTheNext) {
    // The last two fields have defaults, so a case that expects no row can stop at nullopt.
    struct Caso {
        const char* nombre;
        std::vector<Json> filas;
        QDateTime ahora;
        std::optional<int> hora; // the row chosen, by its hour
        bool enCurso = false;
        double promedio = 0;
    };
    // The pair at 14:40 shows that list order decides and not the size of the average: with hour
    // 15 (3.0) listed first, 15 is chosen; with hour 14 (1.0) first, 14 is chosen although 3.0
    // follows.
    const std::vector<Caso> casos = {
        {"exactly 0.8 qualifies", {fila(5, 14, 0.8)}, en(18, 14, 0), 14, true, 0.8},
        {"0.79 does not", {fila(5, 14, 0.79)}, en(18, 14, 0), std::nullopt},
        {"a missing average counts as 0", {fila(5, 14, nullptr)}, en(18, 14, 0), std::nullopt},
        {"the next hour waits for minute 15", {fila(5, 15, 2.0)}, en(18, 14, 14), std::nullopt},
        {"from minute 15 the next hour shows", {fila(5, 15, 2.0)}, en(18, 14, 15), 15, false, 2.0},
        {"both qualify: list order decides", {fila(5, 15, 3.0), fila(5, 14, 1.0)}, en(18, 14, 40), 15, false, 3.0},
        {"both qualify, current first", {fila(5, 14, 1.0), fila(5, 15, 3.0)}, en(18, 14, 40), 14, true, 1.0},
        {"late evening never reaches the next day", {fila(5, 0, 5.0), fila(6, 0, 5.0)}, en(18, 23, 30), std::nullopt},
        {"Saturday evening never looks at Sunday", {fila(0, 0, 5.0)}, en(19, 23, 50), std::nullopt},
        {"Sunday is 0", {fila(0, 10, 1.2)}, en(20, 10, 5), 10, true, 1.2},
        {"7 is never Sunday", {fila(7, 10, 1.2)}, en(20, 10, 5), std::nullopt},
        {"another weekday", {fila(4, 14, 9.0)}, en(18, 14, 0), std::nullopt},
        {"missing weekday or hour never match",
         {fila(nullptr, 14, 9.0), fila(5, nullptr, 9.0)},
         en(18, 14, 0),
         std::nullopt},
        {"unreadable rows are skipped",
         {Json("x"), fila("cinco", 14, 9.0), fila(5, 14, "mucho"), fila(5, 14, 1.5)},
         en(18, 14, 0),
         14,
         true,
         1.5},
        {"numbers written as text still read", {fila("5", "14", "1.0")}, en(18, 14, 0), 14, true, 1.0},
        {"no rows", {}, en(18, 14, 0), std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto p = elegirPrediccionCocina(c.filas, c.ahora);
        // Has to be an ASSERT: if a row came back where none was expected, the code below would
        // read an empty c.hora.
        ASSERT_EQ(p.has_value(), c.hora.has_value());
        if (p) {
            EXPECT_EQ(p->hora, *c.hora);
            EXPECT_EQ(p->enCurso, c.enCurso);
            EXPECT_DOUBLE_EQ(p->promedio, c.promedio);
        }
    }
}

TEST(AlertaPrediccionCocinaTest, TextsOfTheBanner) {
    // The values are the average, the hour and whether that hour is the current one. The average
    // keeps one decimal even when whole, so 2.0 does not become 2.
    EXPECT_EQ(insigniaPrediccion({1.5, 14, true}), "~1.5 ped/hr");
    EXPECT_EQ(insigniaPrediccion({2.0, 14, true}), "~2.0 ped/hr");
    EXPECT_EQ(mensajePrediccion({1.0, 14, true}),
              "Estamos en hora de alta demanda histórica. Mantén parrillas calientes e ingredientes listos.");
    // Hours 0 and 12 are both written as 12 and differ only in AM and PM; from 13 on, 12 is
    // subtracted, so 15 reads 3:00 PM.
    const std::vector<std::pair<int, QString>> horas = {
        {0, "12:00 AM"}, {9, "9:00 AM"}, {12, "12:00 PM"}, {15, "3:00 PM"}, {23, "11:00 PM"}};
    for (const auto& [h, texto] : horas) {
        EXPECT_EQ(mensajePrediccion({1.0, h, false}), "Se aproxima una hora de alta demanda histórica (" + texto +
                                                          "). Te sugerimos encender parrillas y preparar stock.");
    }
}

class AlertaEnPantallasTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.idNegocio = [] { return std::optional<QString>(QStringLiteral("neg-1")); };
        s.rol = [] { return std::optional(domain::UserRole::cocinero); };
        // Delivers an empty ticket list before the subscription is even returned, so the banner is
        // tested with no orders on the display.
        s.stream = [](const QString&, KdsServicios::OnTickets onData, KdsServicios::OnError) {
            onData({});
            return core::Subscription([] {});
        };
        // This and the clock below read the fixture's fields at each call, so a test can change
        // ahora while the display is open.
        s.estadisticasDemanda = [this] { return filas; };
        s.ahora = [this] { return ahora; };
        // Timers come from the manual clock, so a 30 s tick happens only when the test calls
        // avanzar.
        s.temporizadores = reloj.fabrica();
    }
    void TearDown() override {
        // The displays are locals of the test body and are already destroyed here; this closes any
        // other top-level window left open.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            w->close();
        }
    }

    // Both faces, checked the same way.
    template <typename Pantalla>
    void comprobar(Pantalla& pantalla, const QString& captura) {
        pantalla.show();
        // A child of a hidden window never counts as visible, so without this the check that the
        // banner is hidden would pass whatever the forecast said.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pantalla));
        auto* alerta = pantalla.prediccion();
        ASSERT_NE(alerta, nullptr);
        EXPECT_FALSE(alerta->isVisible()); // 14:10: the 15 o'clock rush is not near yet

        // The 30 s tick re-reads the clock: from 14:15 the next hour is announced.
        ahora = en(18, 14, 15);
        // Changing ahora does nothing by itself; the display notices it at this tick.
        reloj.avanzar(std::chrono::seconds(30));
        EXPECT_TRUE(alerta->isVisible());
        EXPECT_EQ(alerta->insignia(), "~2.5 ped/hr");
        EXPECT_TRUE(alerta->mensaje().startsWith("Se aproxima una hora de alta demanda histórica (3:00 PM)"));
        EXPECT_LT(alerta->geometry().bottom(), pantalla.height() / 2); // above the lists
        test::saveScreenshot(pantalla, captura);

        // Closed with a tap, it stays away for the display's life, whatever the hour.
        QTest::mouseClick(alerta->cerrar(), Qt::LeftButton);
        EXPECT_FALSE(alerta->isVisible());
        EXPECT_TRUE(alerta->descartada());
        ahora = en(18, 15, 0);
        // At 15:00 the row's own hour has come and its 2.5 is well over the 0.8 threshold, so only
        // the earlier closing can keep the banner hidden.
        reloj.avanzar(std::chrono::seconds(30));
        EXPECT_FALSE(alerta->isVisible());
    }

    // Declared before s, so it is destroyed after it and outlives the timer factory that s holds.
    test::RelojManual reloj;
    KdsServicios s;
    std::vector<Json> filas = {fila(5, 15, 2.5)};
    // Five minutes short of the quarter past, when the 15 o'clock row starts to count.
    QDateTime ahora = en(18, 14, 10);
};

TEST_F(AlertaEnPantallasTest, TheBoardShowsItAboveItsCardsAndForgetsItOnceClosed) {
    TabletKdsBoard board(s);
    board.resize(1280, 760);
    comprobar(board, QStringLiteral("kds_tablero_prediccion"));
}

TEST_F(AlertaEnPantallasTest, ThePhoneShowsItAboveItsCardsAndForgetsItOnceClosed) {
    KdsScreen pantalla(s);
    pantalla.resize(400, 800);
    comprobar(pantalla, QStringLiteral("kds_telefono_prediccion"));
}

} // namespace
} // namespace korvel::ui
