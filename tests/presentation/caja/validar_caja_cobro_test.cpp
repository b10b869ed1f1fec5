/*
 * Clicks through the check that runs before a charge, from the question to the future that carries
 * the answer. cargar fills the repository's cuts into a new state holder, fuentes hands that
 * holder and the actor to the guard, and the guard either answers at once or opens a sheet over
 * the window. The tests find the sheet with hojaAbierta, click in it and wait for the future. A
 * test therefore sets the repository's cuts first, then calls cargar, then fuentes.
 */
#include "app/core/theme/app_fonts.h"
#include "app/platform/app_lifecycle.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/screens/caja/widgets/dialogo_seleccion_caja_cobro.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "tests/presentation/cortes_caja_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using domain::UserRole;
using namespace std::chrono_literals;

// The guard over a real cash-cut state holder fed by an in-memory repository, with real clicks.
class ValidarCajaCobroTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_dir.isValid());
        prefs = std::make_shared<platform::SettingsPreferences>(_dir.filePath("prefs.ini"));
        repo = std::make_shared<test::FakeCortesRepo>();
        core::AppFonts::apply(*qApp);
        ventana.resize(900, 700);
        ventana.show();
    }
    // Waits for tasks still running in the global pool, so that none outlives the fixture members
    // it may use.
    void TearDown() override { QThreadPool::globalInstance()->waitForDone(); }

    // Replaces the state holder, so a FuentesGuardiaCaja taken earlier points to a destroyed one
    // and has to be asked for again.
    void cargar(const QString& usuario, UserRole rol) {
        provider = std::make_unique<CortesCajaProvider>(repo, prefs, &lifecycle, 1h);
        provider->startEscuchaCortes(QStringLiteral("n1"), usuario, rol);
        const QFuture<void> r = provider->refrescarCortesActivos();
        ASSERT_TRUE(test::waitUntil([&] { return r.isFinished(); }, 5s));
        // Delivers what the refresh left in the event queue, so the cuts are in place before a
        // test asks the guard.
        QCoreApplication::processEvents();
        actor = {rol, usuario};
    }

    FuentesGuardiaCaja fuentes() {
        FuentesGuardiaCaja f;
        f.cortes = provider.get();
        // Reads the actor when the guard asks, not when the sources are built.
        f.actor = [this] { return actor; };
        f.idPerfil = [] { return QStringLiteral("u-yo"); };
        f.nombrePerfil = [] { return QStringLiteral("Dueño"); };
        // Plays the opening screen: it counts the visit, adds a cut for the actor if abreCorte is
        // set, and reports that the user left.
        f.abrirAperturaCaja = [this](QWidget*, std::function<void()> alSalir) {
            ++aperturas;
            if (abreCorte) {
                // The lock ends with this block, so it is not held while the refresh below reads
                // the repository.
                std::lock_guard lock(repo->mutex);
                repo->activos.push_back(test::corteDePrueba("propio", actor.idUsuario.toUtf8().constData()));
            }
            const QFuture<void> r = provider->refrescarCortesActivos();
            test::waitUntil([&] { return r.isFinished(); }, 5s);
            QCoreApplication::processEvents();
            // Called last, after the refresh, because the guard's answer depends on the cuts known
            // at the moment the user leaves the screen.
            alSalir();
        };
        return f;
    }

    // Closed sheets can still be children of the window, so hidden ones are passed over. Null
    // means that no sheet is open.
    BottomSheet* hojaAbierta() {
        for (auto* h : ventana.findChildren<BottomSheet*>()) {
            if (h->isVisible()) {
                return h;
            }
        }
        return nullptr;
    }

    QTemporaryDir _dir;
    std::shared_ptr<platform::Preferences> prefs;
    std::shared_ptr<test::FakeCortesRepo> repo;
    // Declared before the provider, which gets its address, so that it is destroyed after it.
    platform::AppLifecycle lifecycle{[] { return qint64(0); }};
    std::unique_ptr<CortesCajaProvider> provider;
    ActorCaja actor;
    QWidget ventana;
    int aperturas = 0;
    bool abreCorte = false;
};

TEST_F(ValidarCajaCobroTest, OwnCutOrAdministratorFallbackAnswersAtOnce) {
    repo->activos = {test::corteDePrueba("c1", "u-cajero"), test::corteDePrueba("c2", "u-otro")};
    cargar("u-cajero", UserRole::cajero);
    auto r = validarCajaParaCobro(&ventana, fuentes());
    // Finished with no event loop turn in between: no question was needed.
    ASSERT_TRUE(r.isFinished());
    EXPECT_TRUE(r.result());
    // The administrator has no cut in the repository, so one that belongs to another user serves
    // as the operative one.
    cargar("u-admin", UserRole::admin);
    r = validarCajaParaCobro(&ventana, fuentes());
    ASSERT_TRUE(r.isFinished());
    EXPECT_TRUE(r.result());
    EXPECT_EQ(hojaAbierta(), nullptr);
}

// A cashier without a cut of their own sees "Caja cerrada" even with other registers open; a tap outside is
// "Cancelar"; after the opening page the answer is whether any cut is operative then.
TEST_F(ValidarCajaCobroTest, CashierAlertOutsideTapAndOpeningScreen) {
    cargar("u-cajero", UserRole::cajero);
    auto r = validarCajaParaCobro(&ventana, fuentes());
    BottomSheet* hoja = hojaAbierta();
    ASSERT_NE(hoja, nullptr);
    test::saveScreenshot(ventana, QStringLiteral("caja_cobro_alerta_cerrada"));
    // The sheet takes clicks over its whole area, and the corner point (3, 3) lies outside its
    // card.
    QTest::mouseClick(hoja, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_TRUE(test::waitUntil([&] { return r.isFinished(); }));
    EXPECT_FALSE(r.result());
    EXPECT_EQ(aperturas, 0);

    // In the last case the cashier opens nothing, but c2 of another user is open. The alert still
    // appears first, and the answer after leaving the screen is true.
    const struct {
        const char* caso;
        bool otraAbierta;
        bool abre;
        bool respuesta;
    } casos[] = {{"sale sin abrir", false, false, false},
                 {"abre la suya", false, true, true},
                 {"sale sin abrir con otra caja abierta", true, false, true}};
    for (const auto& c : casos) {
        repo->activos.clear();
        if (c.otraAbierta) {
            repo->activos.push_back(test::corteDePrueba("c2", "u-otro"));
        }
        cargar("u-cajero", UserRole::cajero);
        abreCorte = c.abre;
        r = validarCajaParaCobro(&ventana, fuentes());
        hoja = hojaAbierta();
        ASSERT_NE(hoja, nullptr) << c.caso;
        QTest::mouseClick(hoja->findChild<QPushButton*>(QStringLiteral("abrirMiCaja")), Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return r.isFinished(); })) << c.caso;
        EXPECT_EQ(r.result(), c.respuesta) << c.caso;
    }
    // One visit for each case in the table; the tap outside at the start added none.
    EXPECT_EQ(aperturas, 3);
}

TEST_F(ValidarCajaCobroTest, ChoiceDialogListsCutsAndChargesIntoThePickedOne) {
    // Ana's cut opened at 8:05 in the morning with a float of 500 pesos; the other cut's operator is unknown.
    auto deAna = test::corteDePrueba("c1", "u-ana");
    // Stored in UTC although 8:05 is local time, so the tile shows 08:05 only if it converts the
    // value back.
    deAna.fechaApertura = QDateTime(QDate::currentDate(), QTime(8, 5)).toUTC();
    deAna.fondoInicial = 500;
    repo->activos = {deAna, test::corteDePrueba("c9", "u-desconocido")};
    cargar("u-yo", UserRole::superAdmin);
    auto conPersonal = fuentes();
    domain::Empleado ana;
    ana.id = QStringLiteral("u-ana");
    ana.nombre = QStringLiteral("Ana López");
    conPersonal.personal = [ana] { return std::vector<domain::Empleado>{ana}; };
    // Opens the dialog directly, without the guard's decision before it.
    auto r = DialogoSeleccionCajaCobro::show(&ventana, conPersonal);
    BottomSheet* hoja = hojaAbierta();
    ASSERT_NE(hoja, nullptr);
    auto* dialogo = qobject_cast<DialogoSeleccionCajaCobro*>(hoja->content());
    ASSERT_EQ(dialogo->tiles().size(), 2u);
    EXPECT_TRUE(dialogo->tiles()[0]->text().startsWith(QStringLiteral("Ana López")))
        << dialogo->tiles()[0]->text().toStdString();
    EXPECT_TRUE(dialogo->tiles()[0]->text().contains(QStringLiteral("Abierta a las 08:05 · Fondo: $500.00")))
        << dialogo->tiles()[0]->text().toStdString();
    // The staff list holds only Ana, so the second cut falls back to the id of its user.
    EXPECT_TRUE(dialogo->tiles()[1]->text().startsWith("Cajero (u-desconocido)"));
    test::saveScreenshot(ventana, QStringLiteral("caja_cobro_seleccion"));
    QTest::mouseClick(hoja, Qt::LeftButton, {}, QPoint(3, 3)); // not closed by a tap outside
    EXPECT_FALSE(r.isFinished());
    QTest::mouseClick(dialogo->tiles()[1], Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return r.isFinished(); }));
    EXPECT_TRUE(r.result());
    // Picking a tile does more than answer true: it makes the chosen cut the operative one, which
    // is where the charge goes.
    ASSERT_TRUE(provider->corteOperativo().has_value());
    EXPECT_EQ(provider->corteOperativo()->idCorte, "c9");

    r = DialogoSeleccionCajaCobro::show(&ventana, fuentes());
    hoja = hojaAbierta();
    // The cancel button is the way out that answers false, since a tap outside leaves this dialog
    // open.
    QTest::mouseClick(hoja->findChild<QPushButton*>(QStringLiteral("cancelarSeleccionCaja")), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return r.isFinished(); }));
    EXPECT_FALSE(r.result());
}

} // namespace
} // namespace korvel::ui
