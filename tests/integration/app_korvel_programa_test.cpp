// The running program against the stand-in: after the owner's PIN the owner opens "App Korvel" from the rail,
// hides a category, sets the delivery fee with centavos and turns table reservations on; each reaches the backend,
// and a second terminal of the business (its own state holders listening to the doorbell) follows all three.
// Writes the screenshots app_korvel_programa_*.png.

#include "app/data/datasources/local/catalogo_local_data_source.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/repositories/catalogo/catalogo_repository_impl.h"
#include "app/data/repositories/negocio/negocio_repository_impl.h"
#include "app/data/services/configuracion/senal_configuracion.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/visibilidad_b2c_provider.h"
#include "app/presentation/screens/configuracion/visibilidad_b2c_screen.h"
#include "app/presentation/screens/configuracion/widgets/b2c_catalogo_modelo.h"
#include "app/presentation/screens/configuracion/widgets/b2c_catalogo_panel.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QLineEdit>
#include <QListView>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;

// Plays one change after another through the running program and checks that each lands in the
// backend and then in a second terminal. SetUp adds the PIN, the starting settings and a small
// catalogue before the program starts. armarOtra() builds the second terminal from providers
// alone, without a window, and has it listening and loaded before the first click. From then on
// the test never reloads it, so what it shows at the end has to have arrived through the signals.
class AppKorvelProgramaTest : public ProgramaTest {
protected:
    // Stored in the owner's row by SetUp and handed to hastaElMostrador(), so both places must use
    // this same constant.
    static constexpr const char* kPinDuena = "100001";

    void SetUp() override {
        ProgramaTest::SetUp();
        const std::string n = negocio.toStdString();
        admin->from("empleados_negocio").update({{"pin_acceso", kPinDuena}}).eq("id", uid.toStdString()).execute();
        // The fee starts at 0 so that 42.50 is a real change, and table reservations are left
        // unset so that one click turns them on.
        admin->from("negocios")
            .update({{"b2c_habilitado", true}, {"b2c_domicilio_habilitado", true}, {"tarifa_envio_llevar", 0}})
            .eq("id", n)
            .execute();
        // "Postres" sorts before "Tacos", so Tacos is at index 1 both on the screen and in the
        // other terminal's list. It starts published, which lets the switch hide it.
        admin->from("categorias")
            .insert(Json::array(
                {{{"id_categoria", n + "-tacos"}, {"id_negocio", n}, {"nombre", "Tacos"}, {"publicado_b2c", true}},
                 {{"id_categoria", n + "-postres"},
                  {"id_negocio", n},
                  {"nombre", "Postres"},
                  {"publicado_b2c", false}}}))
            .execute();
        // The single product has a category, so the list gets no third row for products without
        // one, and the test can wait for exactly two.
        admin->from("productos")
            .insert(Json::array({{{"id", n + "-pastor"},
                                  {"id_negocio", n},
                                  {"id_categoria", n + "-tacos"},
                                  {"nombre", "Taco al pastor"},
                                  {"precio_base", 22.50}}}))
            .execute();
    }

    // The other terminal: its own token, device store, realtime client and the two state holders.
    struct Otra {
        // Declared first and so destroyed last: the catalogue source under `visibilidad` is built
        // on `*store`.
        std::unique_ptr<platform::LocalStore> store;
        std::shared_ptr<data::RtdbSignalsService> senales;
        std::unique_ptr<ui::NegocioProvider> negocio;
        std::unique_ptr<ui::VisibilidadB2cProvider> visibilidad;
    };
    // A new employee id with the same business id makes this another user of the same business.
    // Its store and preferences are files of its own, so nothing reaches it through the program's
    // local data.
    void armarOtra(Otra& o) {
        const std::string empleado = nuevoId().toStdString();
        auto backend = backendCon({{"sub", empleado},
                                   {"id_negocio", negocio.toStdString()},
                                   {"id_empleado", empleado},
                                   {"rol_app", "admin"}});
        // The callback ignores its flag and returns the same token each time, copied into the
        // lambda so that it outlives this method.
        auto rtdb = std::make_shared<platform::RealtimeDatabase>(
            http, platform().firebaseDatabaseUrl.toStdString(),
            [token = platform().mintIdToken(uid).toStdString()](bool) { return token; });
        // One signals service is shared by both providers.
        o.senales = std::make_shared<data::RtdbSignalsService>(rtdb);
        o.store = data::openLocalObjectStore(_otra.filePath(u"otra.sqlite"_s));
        auto prefs = std::make_shared<platform::SettingsPreferences>(_otra.filePath(u"otra.ini"_s));
        auto negocios = std::make_shared<data::NegocioRepositoryImpl>(backend, prefs, rtdb);
        o.negocio = std::make_unique<ui::NegocioProvider>(negocios);
        // Listening starts before the load below, so a change that comes in between is not missed.
        o.negocio->escucharSenales(o.senales);
        o.visibilidad = std::make_unique<ui::VisibilidadB2cProvider>(
            std::make_shared<data::CatalogoRepositoryImpl>(
                backend, std::make_shared<data::CatalogoLocalDataSource>(*o.store), [](std::function<void()>) {}),
            negocios, std::make_shared<data::SenalConfiguracion>(rtdb), o.senales);
        ASSERT_TRUE(esperar(o.negocio->cargarNegocio(negocio)));
        ASSERT_TRUE(esperar(o.visibilidad->cargar(negocio)));
        // esperar() tells that the load has ended; the status tells that it ended well.
        ASSERT_EQ(o.visibilidad->status(), ui::VisibilidadB2cStatus::loaded);
    }

    // Asks for enabled as well as visible, because a click on a disabled widget would be lost
    // without a trace. It searches below `dentro`, since here the widgets belong to the program's
    // window and not to the fixture.
    template <typename W>
    static W* visible(QWidget* dentro, const QString& nombre) {
        for (auto* w : dentro->findChildren<W*>(nombre)) {
            if (w->isVisible() && w->isEnabled()) {
                return w;
            }
        }
        return nullptr;
    }

    Json fila() { return admin->from("negocios").select("*").eq("id", negocio.toStdString()).single(); }

private:
    QTemporaryDir _otra;
};

TEST_F(AppKorvelProgramaTest, TheOwnerHidesACategorySetsTheFeeAndTurnsTableReservationsOnAndTheOtherTerminalFollows) {
    Otra otra;
    // Built before the program starts, so it is already listening when the first change is made.
    armarOtra(otra);
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa, kPinDuena);
    ASSERT_NE(shell, nullptr);
    // The value already there when a channel starts never rings: let the other terminal's channels settle.
    waitUntil([] { return false; }, 1500ms);

    QTest::mouseClick(shell->rail()->tile(u"visibilidad_b2c"_s), Qt::LeftButton);
    // Off the rail, so it folds back and the screen shows whole.
    QTest::mouseMove(&programa->window, QPoint(900, 400));
    ui::VisibilidadB2cScreen* pantalla = nullptr;
    // The screen can exist before it is shown and before it has its panel, so the three are
    // awaited together; the lines below use the panel straight away.
    ASSERT_TRUE(waitUntil(
        [&] {
            pantalla = programa->window.findChild<ui::VisibilidadB2cScreen*>();
            return pantalla != nullptr && pantalla->isVisible() && pantalla->panel() != nullptr;
        },
        20s));
    ASSERT_EQ(pantalla->amplio(), true) << "the counter's window is wide";
    QListView* categorias = pantalla->panel()->categoriasVista();
    // The panel can be there before its categories are, and index 1 below needs both rows.
    ASSERT_TRUE(waitUntil([&] { return categorias->model()->rowCount() == 2; }));
    saveScreenshot(programa->window, u"app_korvel_programa_catalogo"_s);

    // Tacos (second by name) is published; its switch hides it.
    const QModelIndex tacos = categorias->model()->index(1, 0);
    ASSERT_EQ(tacos.data().toString(), u"Tacos"_s);
    // The switch is painted by the delegate, so its place is worked out from the row's rectangle
    // in viewport coordinates.
    QTest::mouseClick(categorias->viewport(), Qt::LeftButton, {},
                      ui::B2cCatalogoDelegado::zonaInterruptor(categorias->visualRect(tacos)).center());
    // Asks the backend and not the screen, where the switch may already have moved before the save
    // is done.
    const auto tacosPublicado = [&] {
        return admin->from("categorias")
                   .select("publicado_b2c")
                   .eq("id_categoria", negocio.toStdString() + "-tacos")
                   .single()["publicado_b2c"] == true;
    };
    ASSERT_TRUE(waitUntil([&] { return !tacosPublicado(); }, 15s));

    QTest::mouseClick(visible<QPushButton>(pantalla, u"segConfiguracion"_s), Qt::LeftButton);
    QLineEdit* tarifa = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tarifa = visible<QLineEdit>(pantalla, u"tarifaEnvio"_s)) != nullptr; }));
    tarifa->setFocus();
    QTest::keyClicks(tarifa, u"42.50"_s);
    QTest::mouseClick(visible<QPushButton>(pantalla, u"guardarEnvio"_s), Qt::LeftButton);
    // The row is polled until the save lands. 42.50 is exact in binary, so == holds.
    ASSERT_TRUE(waitUntil([&] { return fila()["tarifa_envio_llevar"].get<double>() == 42.50; }, 15s));
    EXPECT_TRUE(
        waitUntil([&] { return avisos(&programa->window).contains(u"Tarifa de envío tentativo actualizada."_s); }));

    // The switch sits on the same card as its save button; the row is checked after both clicks.
    QTest::mouseClick(visible<ui::ToggleSwitch>(pantalla, u"reservasMesa"_s), Qt::LeftButton);
    QTest::mouseClick(visible<QPushButton>(pantalla, u"guardarMesas"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return fila()["reservas_mesa_b2c_activas"] == true; }, 15s));
    saveScreenshot(programa->window, u"app_korvel_programa_configuracion"_s);

    // The other terminal follows each change through the doorbell.
    EXPECT_TRUE(waitUntil([&] { return !otra.visibilidad->categorias()[1].publicadoB2c; }, 15s))
        << "Tacos, second by name, hidden there too";
    // The fee and the reservations were saved separately and may arrive by separate signals, so
    // both are awaited in one condition. The business is read anew on each try, and the test for a
    // value covers the time when there is none.
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto& n = otra.negocio->negocio();
            return n && n->tarifaEnvioLlevar == 42.50 && n->reservasMesaB2cActivas;
        },
        15s));
}

} // namespace
} // namespace korvel::test
