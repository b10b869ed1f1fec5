// The ticket's date and time: days, slots, the summary and the 12-hour text under a fixed clock, and the
// picker's two forms driven with real clicks.

#include "app/core/utils/clock.h"
#include "app/presentation/widgets/pos/agendar_picker.h"
#include "app/presentation/widgets/time_picker_12h.h"

#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using domain::ExcepcionHorario;
using domain::HorarioEstandar;

// Monday 14 December 2026.
QDateTime lunes(int h, int m) {
    // The date is fixed, so a test varies the hour alone and day 0 of the list stays Monday the
    // 14th.
    return QDateTime(QDate(2026, 12, 14), QTime(h, m));
}

// Day 1 is Monday and day 2 Tuesday. Tuesday's rows are out of order, and one has no seconds, so
// the tests show that rows are used as they come and that both time formats are read.
std::vector<HorarioEstandar> lunesYMartes() {
    return {{1, QStringLiteral("09:00:00"), QStringLiteral("13:00:00")},
            {2, QStringLiteral("18:00:00"), QStringLiteral("19:00:00")},
            {2, QStringLiteral("08:00"), QStringLiteral("08:30")}};
}

TEST(AgendaRules, SlotsIncludeTheClosingTimeAndTodayKeepsFifteenMinutes) {
    const auto horarios = lunesYMartes();
    // The same "now" goes into the day list and the slots, otherwise day 0 and the fifteen-minute
    // margin could disagree about what today is.
    const auto hoy = [&](int h, int m) {
        const auto dias = agenda::dias(lunes(h, m), horarios, {});
        return agenda::horariosDelDia(dias[0], horarios, 30, lunes(h, m));
    };
    EXPECT_EQ(hoy(7, 0),
              (QStringList{"09:00", "09:30", "10:00", "10:30", "11:00", "11:30", "12:00", "12:30", "13:00"}));
    // At 12:20 the 12:30 slot is 10 minutes away, less than the margin, so 13:00 is the one left.
    EXPECT_EQ(hoy(12, 20), QStringList{"13:00"});
    // The limit itself still counts: 12:45 plus 15 minutes is exactly 13:00. One minute later the
    // earliest start is 13:01, past the last slot.
    EXPECT_EQ(hoy(12, 45), QStringList{"13:00"});
    EXPECT_TRUE(hoy(12, 46).isEmpty());
    // Tomorrow: both rows in the order held, neither merged nor sorted; the interval taken from the business.
    const auto dias = agenda::dias(lunes(12, 0), horarios, {});
    // With 60 minutes the first row gives 18:00 and 19:00. The second gives 08:00 alone, since the
    // next step, 09:00, is past its 08:30 end.
    EXPECT_EQ(agenda::horariosDelDia(dias[1], horarios, 60, lunes(12, 0)), (QStringList{"18:00", "19:00", "08:00"}));
    // An interval that is not a positive number of minutes counts as 30.
    EXPECT_EQ(agenda::horariosDelDia(dias[1], horarios, 0, lunes(12, 0)),
              (QStringList{"18:00", "18:30", "19:00", "08:00", "08:30"}));
    // 13 × 60 + 45 = 825; the seconds are ignored.
    EXPECT_EQ(agenda::minutosDeHora(QStringLiteral("13:45:00")), 825);
    // An hour that is not a number counts as 0 and the minutes are kept, so the result is 15
    // rather than an error.
    EXPECT_EQ(agenda::minutosDeHora(QStringLiteral("x:15")), 15);
}

TEST(AgendaRules, DaysLabelsClosuresAndValues) {
    ExcepcionHorario navidad;
    navidad.fechaInicio = QDateTime(QDate(2026, 12, 15), QTime(0, 0));
    // Start and end are the same midnight, yet the whole of the 15th counts as closed: the end
    // date is included.
    navidad.fechaFin = navidad.fechaInicio;
    const auto dias = agenda::dias(lunes(10, 0), lunesYMartes(), {navidad});
    ASSERT_EQ(dias.size(), 7u);
    QStringList etiquetas;
    for (const auto& d : dias) {
        // Label, day of the month and an "x" when closed are joined into one text per day, so a
        // single comparison covers the week.
        etiquetas << d.etiqueta + QString::number(d.diaMes) + (d.cerrado ? QStringLiteral("x") : QString());
    }
    // Tuesday has rows but an exception; Wednesday … Sunday have no rows.
    EXPECT_EQ(etiquetas, (QStringList{"Hoy14", "Mañana15x", "MIÉ16x", "JUE17x", "VIE18x", "SÁB19x", "DOM20x"}));

    // A stored value is "day|time", where the day is an index into the seven days. Each case gives
    // the day read from it and the summary shown.
    struct Caso {
        std::optional<QString> valor;
        std::optional<int> dia;
        QString resumen;
    };
    // The slots offered for the chosen day. A time missing from this list, such as 14:00, gives
    // the request to choose instead of a summary.
    const QStringList disponibles{QStringLiteral("09:00"), QStringLiteral("13:00")};
    const std::vector<Caso> casos{
        {QStringLiteral("0|13:00"), 0, QStringLiteral("Hoy 14 · 13:00")},
        {QStringLiteral("0|14:00"), 0, QStringLiteral("Selecciona un día y horario disponible")},
        {QStringLiteral("5|"), 5, QStringLiteral("Selecciona un día y horario disponible")},
        {QStringLiteral("9|10:00"), std::nullopt, QStringLiteral("Selecciona un día y horario disponible")},
        {std::nullopt, std::nullopt, QStringLiteral("Selecciona un día y horario disponible")},
    };
    for (const auto& c : casos) {
        const auto v = agenda::leerValor(c.valor);
        // "5|" still yields its day without a time, while "9|10:00" yields none because the list
        // ends at index 6.
        EXPECT_EQ(agenda::diaElegido(v), c.dia) << c.valor.value_or("null").toStdString();
        EXPECT_EQ(agenda::resumen(v, dias, disponibles), c.resumen) << c.valor.value_or("null").toStdString();
    }
    // Midnight and noon both read as 12, with AM and PM telling them apart. The leading zero of
    // the hour is dropped, and text that is not a time, "" or "1730", comes back unchanged.
    const std::vector<std::pair<QString, QString>> horas{
        {"00:05", "12:05 AM"}, {"12:30", "12:30 PM"}, {"17:00", "5:00 PM"}, {"09:07", "9:07 AM"}, {"", ""},
        {"1730", "1730"}};
    for (const auto& [hora, texto] : horas) {
        EXPECT_EQ(agenda::hora12(hora), texto);
    }
}

class AgendarPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<QWidget>();
        host->resize(420, 520);
        new QVBoxLayout(host.get());
        host->show();
        // Clicks need a window that is really on screen, so setup fails here rather than later in
        // a click that lands nowhere.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }
    // Builds a new picker for each value, standing in for a parent that rebuilds it with what it
    // reported. The previous picker is hidden and due for deletion, so a test must go on with the
    // returned pointer and drop the old one.
    AgendarPicker* abrir(std::optional<QString> v, bool compacto) {
        valor = std::move(v);
        auto* viejo = picker;
        AgendarPicker::Fuentes f;
        f.horarios = [] { return lunesYMartes(); };
        // Reads the fixture's list when it is called, so a test changes excepciones before it
        // opens the next picker.
        f.excepciones = [this] { return excepciones; };
        f.intervaloMinutos = [] { return 30; };
        // A change is recorded and nothing more. The value does not flow back into the picker, so
        // the tests check cambios and then open again with the new value.
        picker = new AgendarPicker(
            f, valor, [this](std::optional<QString> nuevo) { cambios.push_back(nuevo); }, compacto);
        host->layout()->addWidget(picker);
        if (viejo != nullptr) {
            viejo->hide();
            viejo->deleteLater();
        }
        QApplication::processEvents();
        return picker;
    }

    // Declared first, so the clock is already fixed when the widgets are created and stays fixed
    // until they are destroyed.
    core::ScopedFixedClock reloj{lunes(12, 10)};
    std::unique_ptr<QWidget> host;
    AgendarPicker* picker = nullptr;
    std::optional<QString> valor;
    std::vector<ExcepcionHorario> excepciones;
    std::vector<std::optional<QString>> cambios;
};

TEST_F(AgendarPickerTest, FullFormDaysSlotsAndMessages) {
    auto* p = abrir(std::nullopt, false);
    EXPECT_EQ(p->mensaje(), QStringLiteral("Selecciona un día para ver los horarios"));
    EXPECT_EQ(p->botonQuitar(), nullptr);
    // Choosing a day reports it at once with an empty time, "0|", before any slot has been picked.
    QTest::mouseClick(p->dia(0), Qt::LeftButton);
    ASSERT_EQ(cambios.back(), std::optional<QString>("0|"));

    p = abrir(QStringLiteral("0|"), false);
    EXPECT_EQ(p->horariosMostrados(), (QStringList{"12:30", "13:00"})) << "12:10 now: 12:30 is 20 minutes ahead";
    QTest::mouseClick(p->horario(QStringLiteral("13:00")), Qt::LeftButton);
    ASSERT_EQ(cambios.back(), std::optional<QString>("0|13:00"));

    p = abrir(QStringLiteral("0|13:00"), false);
    EXPECT_EQ(p->resumenTexto(), QStringLiteral("Hoy 14 · 13:00"));
    test::saveScreenshot(*host, QStringLiteral("agenda_completa"));
    // Another day keeps the time; Tuesday has no 13:00, so the summary asks again.
    QTest::mouseClick(p->dia(1), Qt::LeftButton);
    ASSERT_EQ(cambios.back(), std::optional<QString>("1|13:00"));
    p = abrir(QStringLiteral("1|13:00"), false);
    EXPECT_EQ(p->resumenTexto(), QStringLiteral("Selecciona un día y horario disponible"));
    // The kept time has no button on Tuesday, so asking for it gives null. The value still holds
    // 13:00, but nothing on screen shows it as chosen.
    EXPECT_EQ(p->horario(QStringLiteral("13:00")), nullptr);
    // A weekday without rows, and a day closed by an exception although it has rows.
    p = abrir(QStringLiteral("2|"), false);
    EXPECT_EQ(p->mensaje(), QStringLiteral("Cerrado / No laborable este día"));
    ExcepcionHorario cierre;
    cierre.fechaInicio = QDateTime(QDate(2026, 12, 15), QTime(0, 0));
    cierre.fechaFin = cierre.fechaInicio;
    excepciones = {cierre};
    // Index 1 is Tuesday the 15th. Without the exception 18:00 would be a slot, so the closed
    // message here can come from the exception alone.
    p = abrir(QStringLiteral("1|18:00"), false);
    EXPECT_EQ(p->mensaje(), QStringLiteral("Cerrado / No laborable este día"));
    QTest::mouseClick(p->botonQuitar(), Qt::LeftButton);
    EXPECT_EQ(cambios.back(), std::nullopt);
}

TEST_F(AgendarPickerTest, TodayWithoutSlotsLeftAndTheCompactForm) {
    // Replaces the fixture's 12:10 for this test. The earliest start becomes 13:01, after the
    // 13:00 close, which gives "no slots left" rather than "closed".
    core::ScopedFixedClock tarde{lunes(12, 46)};
    auto* p = abrir(QStringLiteral("0|"), false);
    EXPECT_EQ(p->mensaje(), QStringLiteral("Sin horarios disponibles para este día"));

    // A value left by the full form reads in 12-hour form; a day without time shows an empty line.
    p = abrir(QStringLiteral("3|10:00"), true);
    EXPECT_EQ(p->resumenTexto(), QStringLiteral("10:00 AM"));
    test::saveScreenshot(*host, QStringLiteral("agenda_compacta"));
    p = abrir(QStringLiteral("2|"), true);
    EXPECT_EQ(p->resumenTexto(), QString());
    ASSERT_NE(p->botonQuitar(), nullptr);
    p = abrir(std::nullopt, true);
    EXPECT_EQ(p->resumenTexto(), QStringLiteral("Establecer hora programada (opcional)"));

    // A tap opens the 12-hour picker at now; its answer schedules today.
    QTest::mouseClick(p, Qt::LeftButton);
    TimePicker12h* dialogo = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        // The dialog is a window of its own, so it is searched for among the application's
        // top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<TimePicker12h*>(w); d != nullptr && d->isVisible()) {
                dialogo = d;
                return true;
            }
        }
        return false;
    }));
    EXPECT_EQ(dialogo->selectedTime(), (core::TimeOfDay{12, 46}));
    dialogo->setSelectedTime(core::TimeOfDay{15, 5});
    dialogo->accept();
    // Nothing earlier in this test reported a change, so a list that is no longer empty means the
    // dialog's answer has arrived.
    ASSERT_TRUE(test::waitUntil([&] { return !cambios.empty(); }));
    // 15:05 is past Monday's 13:00 close and off the half-hour grid. The compact form accepts a
    // free time and puts it on day 0.
    EXPECT_EQ(cambios.back(), std::optional<QString>("0|15:05"));
}

} // namespace
} // namespace korvel::ui
