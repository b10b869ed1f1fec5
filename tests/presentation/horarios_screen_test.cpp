// The opening-hours screen with real clicks over a holder whose repository keeps the days in memory: a new
// period whose closing is not after its opening is refused, the edit rules of each end, deleting the only period
// closes the day, the closing periods' texts, every save saying that it was saved or why not; and the bank-transfer
// rules as a table on both views. Writes the screenshots horarios_estandar.png and horarios_excepciones.png.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/providers/horarios_provider.h"
#include "app/presentation/screens/configuracion/horarios_screen.h"
#include "app/presentation/screens/configuracion/widgets/datos_transferencia_form.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/kit_pixeles.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <atomic>
#include <deque>
#include <mutex>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;

// Holds one business's days and closing periods, ignoring the business id. The mutex guards both
// lists, since calls may come from pool threads while the test runs. It starts with Monday 09:00
// to 18:00 and no closing periods, which the tests rely on.
class DiasEnMemoria : public domain::HorariosRepository {
public:
    std::vector<domain::HorarioEstandar> getHorarios(const QString&) override {
        std::lock_guard lock(_mutex);
        return _horarios;
    }
    std::vector<domain::ExcepcionHorario> getExcepciones(const QString&) override {
        std::lock_guard lock(_mutex);
        return _excepciones;
    }
    void guardarHorariosDia(int dia, const QString&, const Turnos& turnos, const Turnos&) override {
        std::lock_guard lock(_mutex);
        // Checked before the erase, so a refused save leaves the day as it was. The exception is a
        // plain standard one, whose failure the screen must still report.
        if (fallar) {
            throw std::runtime_error("sin conexión");
        }
        std::erase_if(_horarios, [dia](const auto& h) { return h.diaSemana == dia; });
        for (const auto& [a, c] : turnos) {
            _horarios.push_back({dia, a, c});
        }
        // Counts only writes that went through, so zero shows that no period was stored.
        ++guardados;
    }
    domain::ExcepcionHorario crearExcepcion(const QDateTime& inicio, const QDateTime& fin, const QString&) override {
        std::lock_guard lock(_mutex);
        // The id is made from the size before the insertion, so the first period is e0.
        _excepciones.push_back({u"e%1"_s.arg(_excepciones.size()), inicio, fin, true});
        return _excepciones.back();
    }
    void eliminarExcepcion(const QString& id, const QString&) override {
        std::lock_guard lock(_mutex);
        std::erase_if(_excepciones, [&](const auto& e) { return e.idExcepcion == id; });
    }
    int guardados = 0;
    std::atomic<bool> fallar{false};

private:
    std::mutex _mutex;
    std::vector<domain::HorarioEstandar> _horarios{{1, u"09:00:00"_s, u"18:00:00"_s}};
    std::vector<domain::ExcepcionHorario> _excepciones;
};

class HorariosScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program's look, so that the screenshots show the tab bar and the boxes as a person sees them.
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        horarios->start(u"neg"_s);
        // Not loading is not enough, because it could also hold with nothing loaded; the list must
        // have Monday's row before the screen is built.
        ASSERT_TRUE(test::waitUntil([&] { return !horarios->isLoading() && !horarios->horarios().empty(); }));
        HorariosServicios s;
        s.horarios = horarios;
        // Stands in for the time dialog and answers during the call with the next queued time.
        // Adding a period takes two values, the opening and then the closing; editing one end
        // takes one.
        s.elegirHora = [this](QWidget*, core::TimeOfDay, std::function<void(std::optional<core::TimeOfDay>)> listo) {
            // With an empty queue the assertion leaves the lambda, so listo is not called and the
            // test is marked as failed.
            ASSERT_FALSE(horas.empty()) << "an unexpected time picker";
            const auto h = horas.front();
            horas.pop_front();
            listo(h);
        };
        // Stands in for the range dialog: keeps the limits it was given for a later check and
        // answers at once with rango, which is empty unless a test has set it.
        s.elegirRango = [this](QWidget*, const QDate& minimo, const QDate& maximo,
                               std::function<void(std::optional<RangoFechas>)> listo) {
            limites = {minimo, maximo};
            listo(rango);
        };
        pantalla = std::make_unique<HorariosScreen>(s);
        pantalla->resize(900, 700);
        // The screen has to be shown, because clic() accepts only visible buttons.
        pantalla->show();
    }
    void TearDown() override {
        // The screen goes first, then the pool is drained while the provider and the repository
        // are still alive as members of the fixture.
        pantalla.reset();
        QThreadPool::globalInstance()->waitForDone();
    }
    // Looks for the button again on each try, since the screen may replace its widgets after a
    // load, and takes the first visible one when several share the name. If none appears, the
    // assertion leaves only this function: nothing is clicked and the calling test runs on, marked
    // as failed.
    void clic(const QString& nombre) {
        QPushButton* b = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            for (auto* x : pantalla->findChildren<QPushButton*>(nombre)) {
                if (x->isVisible()) {
                    b = x;
                    return true;
                }
            }
            return false;
        })) << nombre.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Two waits, because the provider can be done before the view has its buttons. Either add
    // button will do: agregarTurno belongs to the weekly view, agregarCierre to the closing
    // periods.
    bool listo() {
        return test::waitUntil([&] { return !horarios->isLoading(); }) && test::waitUntil([&] {
                   return pantalla->findChild<QPushButton*>(u"agregarTurno"_s) != nullptr ||
                          pantalla->findChild<QPushButton*>(u"agregarCierre"_s) != nullptr;
               });
    }
    // Notices may hang from the screen or from its window. When the screen is its own window both
    // searches find the same ones and each text comes twice, so tests should look for a text and
    // not count them.
    QStringList avisos() const {
        QStringList t;
        for (auto* b : pantalla->findChildren<SnackBar*>()) {
            t << b->text();
        }
        for (auto* b : pantalla->window()->findChildren<SnackBar*>()) {
            t << b->text();
        }
        return t;
    }

    std::shared_ptr<DiasEnMemoria> repo = std::make_shared<DiasEnMemoria>();
    std::shared_ptr<HorariosProvider> horarios = std::make_shared<HorariosProvider>(repo);
    std::unique_ptr<HorariosScreen> pantalla;
    std::deque<core::TimeOfDay> horas;
    std::optional<RangoFechas> rango;
    std::pair<QDate, QDate> limites;
};

// The tab bar in the kit's look: the chosen tab underlined in the primary colour, the other not, and no platform
// tab frame (each tab's top rows are the bar's own fill).
TEST_F(HorariosScreenTest, TheTabBarUnderlinesItsChosenTabWithNoTabFrame) {
    ASSERT_TRUE(listo());
    auto* pestanas = pantalla->findChild<QTabBar*>(u"pestanasHorarios"_s);
    ASSERT_NE(pestanas, nullptr);
    const QColor primario = theme::color(theme::Rol::primario);
    // Begins with the second tab so that each click changes the selection, and ends on the first,
    // which is the one in the screenshot.
    for (const int elegida : {1, 0}) {
        SCOPED_TRACE(elegida);
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(elegida).center());
        ASSERT_EQ(pestanas->currentIndex(), elegida);
        ASSERT_TRUE(listo());
        // The image is in device pixels while tabRect() is in logical ones, so each coordinate
        // below is multiplied by the scale: with a scale of 2, logical row 38 is image row 76.
        const QImage imagen = pestanas->grab().toImage();
        const qreal escala = pestanas->devicePixelRatioF();
        for (int i = 0; i < pestanas->count(); ++i) {
            const QRect r = pestanas->tabRect(i);
            int subrayado = 0;
            int linea = 0;
            // Leaves out four pixels at each end. For a tab from 0 to 99 at scale 1, x runs from 4
            // to 94, which makes 91 samples on the row just above the bottom one.
            for (int x = (r.left() + 4) * escala; x < (r.right() - 4) * escala; ++x) {
                ++linea;
                subrayado +=
                    test::colorCerca(imagen.pixelColor(x, static_cast<int>((r.bottom() - 1) * escala)), primario, 8);
            }
            if (i == elegida) {
                // Allows up to a tenth of the samples to differ: of 91, the integer limit is 81,
                // so at least 82 must match.
                EXPECT_GT(subrayado, linea * 9 / 10) << "the chosen tab is underlined";
            } else {
                EXPECT_EQ(subrayado, 0) << "only the chosen tab is underlined";
            }
            // The reference is the tab's own fill, taken near its left edge at mid height, so the
            // check does not depend on a fixed background colour.
            const QColor relleno =
                imagen.pixelColor(static_cast<int>((r.left() + 3) * escala), static_cast<int>(r.center().y() * escala));
            int marco = 0;
            for (int y = r.top() * escala; y < (r.top() + 3) * escala; ++y) {
                // QRect::right() is the last column inside the rectangle, so one is added to
                // include it; a frame's side line there would otherwise be missed.
                for (int x = r.left() * escala; x < (r.right() + 1) * escala; ++x) {
                    marco += test::colorCerca(imagen.pixelColor(x, y), relleno, 3) ? 0 : 1;
                }
            }
            EXPECT_EQ(marco, 0) << "tab " << i << " has a frame";
        }
    }
    test::saveScreenshot(*pantalla, u"kit_pestanas_horarios"_s);
}

TEST_F(HorariosScreenTest, PeriodsAreAddedEditedAndDeletedOnlyWhenTheClosingIsAfterTheOpening) {
    ASSERT_TRUE(listo());
    // The screen opens on Monday, the one day with a row, so both ends of its period are there
    // without choosing a day.
    auto* apertura = pantalla->findChild<QPushButton*>(u"apertura"_s);
    ASSERT_NE(apertura, nullptr);
    EXPECT_EQ(apertura->text(), u"De  09:00 a. m."_s);
    EXPECT_EQ(pantalla->findChild<QPushButton*>(u"cierre"_s)->text(), u"Hasta  06:00 p. m."_s);
    test::saveScreenshot(*pantalla, u"horarios_estandar"_s);

    // Tuesday: 09:00 to 09:00 refused, 09:00 to 09:01 stored as the day's only period.
    clic(u"dia_2"_s);
    // The click on the day is followed by a wait for its title, so that the checks below look at
    // Tuesday and not at the day shown before.
    ASSERT_TRUE(test::waitUntil([&] {
        auto* t = pantalla->findChild<QLabel*>(u"tituloDia"_s);
        return t && t->text() == u"Configuración para el día Martes"_s;
    }));
    // Tuesday has no rows in the repository, and a day without periods is shown as closed.
    EXPECT_NE(pantalla->findChild<QWidget*>(u"diaCerrado"_s), nullptr);
    // Equal times are the edge of the rule: the closing must be strictly later. The notice is
    // there as soon as the click returns, and the repository has counted no write.
    horas = {{9, 0}, {9, 0}};
    clic(u"agregarTurno"_s);
    EXPECT_TRUE(avisos().contains(u"La hora de cierre debe ser posterior a la de apertura."_s));
    EXPECT_EQ(repo->guardados, 0);
    horas = {{9, 0}, {9, 1}};
    clic(u"agregarTurno"_s);
    ASSERT_TRUE(test::waitUntil([&] { return horarios->turnosDelDia(2).size() == 1; }));
    // The picker gives hours and minutes, while the provider holds text with seconds: {9, 1}
    // becomes 09:01:00.
    EXPECT_EQ(horarios->turnosDelDia(2).front(), std::pair(u"09:00:00"_s, u"09:01:00"_s));

    // Monday 09:00-18:00: the opening to 18:30 is refused; to 17:59 it is saved with the closing unchanged.
    ASSERT_TRUE(listo());
    clic(u"dia_1"_s);
    ASSERT_TRUE(listo());
    // Editing one end asks for one time and compares it with the other end as stored: 18:30 is
    // later than the closing at 18:00, so the day stays as it is.
    horas = {{18, 30}};
    clic(u"apertura"_s);
    EXPECT_EQ(horarios->turnosDelDia(1).front(), std::pair(u"09:00:00"_s, u"18:00:00"_s));
    horas = {{17, 59}};
    clic(u"apertura"_s);
    // A save ends later than the click, so the new opening is waited for; after that the closing
    // can be compared directly.
    ASSERT_TRUE(test::waitUntil([&] { return horarios->turnosDelDia(1).front().first == u"17:59:00"_s; }));
    EXPECT_EQ(horarios->turnosDelDia(1).front().second, u"18:00:00"_s);

    // Deleting the only period closes the day.
    ASSERT_TRUE(listo());
    clic(u"eliminarTurno"_s);
    ASSERT_TRUE(test::waitUntil([&] { return horarios->turnosDelDia(1).empty(); }));
    // A second wait, because the provider's list may be empty before the view has redrawn the day.
    ASSERT_TRUE(test::waitUntil([&] { return pantalla->findChild<QWidget*>(u"diaCerrado"_s) != nullptr; }));
}

TEST_F(HorariosScreenTest, EverySaveSaysThatItReachedTheBackendOrThatItFailed) {
    ASSERT_TRUE(listo());
    // No day is chosen first, so the period goes to Monday, as the day named in the expected
    // notice confirms.
    horas = {{10, 0}, {14, 30}};
    clic(u"agregarTurno"_s);
    ASSERT_TRUE(test::waitUntil([&] { return avisos().contains(u"Horario del lunes guardado."_s); }))
        << avisos().join(u" | "_s).toStdString();
    test::saveScreenshot(*pantalla, u"horarios_guardado"_s);
    ASSERT_TRUE(listo());
    // Monday has two periods by now, so this removes one of them and the day stays open. The
    // notice therefore speaks of the period, not of the day.
    clic(u"eliminarTurno"_s);
    ASSERT_TRUE(test::waitUntil([&] { return avisos().contains(u"Turno del lunes eliminado."_s); }))
        << avisos().join(u" | "_s).toStdString();

    // Set only after the notice of the deletion, so the failure can hit no write but the next one.
    repo->fallar = true;
    ASSERT_TRUE(listo());
    horas = {{11, 0}, {12, 0}};
    clic(u"agregarTurno"_s);
    ASSERT_TRUE(test::waitUntil([&] {
        const QStringList t = avisos();
        // Only the beginning is compared; the text after the colon depends on the error.
        return std::any_of(t.begin(), t.end(),
                           [](const QString& a) { return a.startsWith(u"Error al guardar horarios: "_s); });
    })) << avisos().join(u" | "_s).toStdString();
    repo->fallar = false;

    ASSERT_TRUE(listo());
    pantalla->findChild<QTabBar*>()->setCurrentIndex(1);
    ASSERT_TRUE(listo());
    rango = RangoFechas{QDate::currentDate(), QDate::currentDate()};
    clic(u"agregarCierre"_s);
    ASSERT_TRUE(test::waitUntil([&] { return avisos().contains(u"Periodo de cierre guardado."_s); }));
    ASSERT_TRUE(listo());
    clic(u"eliminarCierre"_s);
    ASSERT_TRUE(test::waitUntil([&] { return avisos().contains(u"Periodo de cierre eliminado."_s); }));
}

TEST_F(HorariosScreenTest, ClosingPeriodsShowOneDateOrARangeAndGoWithTheirButton) {
    ASSERT_TRUE(listo());
    pantalla->findChild<QTabBar*>()->setCurrentIndex(1);
    ASSERT_TRUE(listo());
    // The repository starts without closing periods, so the view first shows its empty state.
    EXPECT_NE(pantalla->findChild<QWidget*>(u"sinCierres"_s), nullptr);
    rango = RangoFechas{QDate(2026, 12, 24), QDate(2026, 12, 26)};
    clic(u"agregarCierre"_s);
    EXPECT_EQ(limites.first, QDate::currentDate().addDays(-1));
    EXPECT_EQ(limites.second, QDate::currentDate().addDays(365));
    ASSERT_TRUE(test::waitUntil([&] {
        auto* f = pantalla->findChild<QLabel*>(u"fechasCierre"_s);
        return f && f->text() == u"24/12/2026 al 26/12/2026"_s;
    }));
    test::saveScreenshot(*pantalla, u"horarios_excepciones"_s);
    // When both ends are the same day the date is written once, without the "al" that joins a
    // range.
    EXPECT_EQ(HorariosScreen::fechasLegibles(QDate(2027, 1, 6), QDate(2027, 1, 6)), u"06/01/2027"_s);
    clic(u"eliminarCierre"_s);
    ASSERT_TRUE(test::waitUntil([&] { return horarios->excepciones().empty(); }));
}

// Runs the validation over a table of cases, then checks the helpers that clean, store and show
// the phone and word the deposit sentence.
TEST(DatosTransferencia, TheRulesOfBothViews) {
    using transferencia::Campos;
    using transferencia::Vista;
    // A set of valid values from which the rows below borrow the fields they are not testing.
    const Campos completo{true, u"BBVA"_s, u"012345678901234567"_s, u"Marisol Ramírez"_s, u"5512345678"_s, {}};
    // A null campo means that the case must pass; otherwise it names the field whose error is
    // compared with mensaje. The view is part of the case because the wording differs: nine
    // account digits fail on both, but only the pantalla text mentions the 18 digits of a CLABE.
    const struct {
        const char* caso;
        Campos campos;
        Vista vista;
        const char* campo;
        const char* mensaje;
    } casos[] = {
        {"inactive and empty passes", Campos{}, Vista::pantalla, nullptr, nullptr},
        {"active, no bank", Campos{true, {}, completo.cuenta, completo.beneficiario, completo.telefono, {}},
         Vista::pantalla, "banco", "Ingresa el nombre del banco"},
        {"9 digits", Campos{true, u"Nu"_s, u"123456789"_s, u"Ana"_s, completo.telefono, {}}, Vista::pantalla, "cuenta",
         "Debe tener al menos 10 dígitos (o 18 para CLABE)"},
        {"9 digits on the card", Campos{true, u"Nu"_s, u"123456789"_s, u"Ana"_s, completo.telefono, {}}, Vista::tarjeta,
         "cuenta", "Debe tener al menos 10 dígitos"},
        {"10 digits pass", Campos{true, u"Nu"_s, u"1234567890"_s, u"Ana"_s, completo.telefono, {}}, Vista::pantalla,
         nullptr, nullptr},
        {"9-digit phone, inactive", Campos{false, {}, {}, {}, u"551234567"_s, {}}, Vista::pantalla, "telefono",
         "Debe ser un número a 10 dígitos para México"},
        {"active without phone, card", Campos{true, u"Nu"_s, u"1234567890"_s, u"Ana"_s, {}, {}}, Vista::tarjeta,
         "telefono", "Ingresa el WhatsApp para recibir comprobantes"},
    };
    // Being inactive does not switch off every rule: an empty inactive form passes, yet a phone of
    // nine digits is still refused. The caso text is added to a failed check to tell which row it
    // was.
    for (const auto& c : casos) {
        const auto e = transferencia::validar(c.campos, c.vista);
        if (c.campo == nullptr) {
            EXPECT_TRUE(e.ok()) << c.caso;
            continue;
        }
        const QString campo = QString::fromLatin1(c.campo);
        // Any name other than banco or cuenta falls through to the phone error, so a row for
        // another field needs its own branch here.
        const QString dado = campo == u"banco"_s ? e.banco : campo == u"cuenta"_s ? e.cuenta : e.telefono;
        EXPECT_EQ(dado, QString::fromUtf8(c.mensaje)) << c.caso;
    }
    // The input has twelve digits, 52 and then the ten of the number; the spaces, the plus sign
    // and the country code are dropped.
    EXPECT_EQ(transferencia::diezDigitos(u"+52 55 1234 5678"_s), u"5512345678"_s);
    EXPECT_EQ(transferencia::telefonoParaGuardar(u"5512345678"_s), u"+525512345678"_s);
    // A blank phone gives no value at all, not a bare +52.
    EXPECT_EQ(transferencia::telefonoParaGuardar(u" "_s), std::nullopt);
    // For display the ten digits are grouped three, three and four after the country code.
    EXPECT_EQ(transferencia::telefonoLegible(u"5512345678"_s), u"+52 551 234 5678"_s);
    // The second figure is what remains to be paid: 100 - 30 = 70.
    EXPECT_EQ(transferencia::fraseAnticipo(30),
              u"El cliente pagará 30% de anticipo por transferencia y el saldo restante (70%) al acudir."_s);
    // At 100 nothing remains, so a different sentence is used instead of one with a balance of 0%.
    EXPECT_EQ(transferencia::fraseAnticipo(100), u"El cliente liquidará el 100% del servicio al momento de agendar."_s);
}

} // namespace
} // namespace korvel::ui
