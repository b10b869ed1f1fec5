// "App Korvel" offscreen with real clicks against the stand-in (behind a proxy that can stop answering): the
// layout on both sides of 750, the master switch with the stand-in stopped, the delivery card's rules and
// amounts to the centavo, the deposits and table cards, the availability dialog and the search in both forms.
// Writes the screenshots app_korvel_*.png.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/utils/clock.h"
#include "app/data/datasources/local/catalogo_local_data_source.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/repositories/catalogo/catalogo_repository_impl.h"
#include "app/data/repositories/modulos/modulos_repository_impl.h"
#include "app/data/repositories/negocio/negocio_repository_impl.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/settings_provider.h"
#include "app/presentation/providers/visibilidad_b2c_provider.h"
#include "app/presentation/screens/configuracion/visibilidad_b2c_screen.h"
#include "app/presentation/screens/configuracion/widgets/b2c_catalogo_modelo.h"
#include "app/presentation/screens/configuracion/widgets/b2c_catalogo_panel.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/integration/session_state_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/qstring_printer.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using ui::B2cCatalogoDelegado;
using ui::VisibilidadB2cScreen;

// Drives the visibility screen through its own widgets and checks what a click leaves on the
// screen, in the providers and in the stored row. SetUp seeds a business with its catalogue, then
// builds repositories and providers on a backend client that talks through `proxy`, so a test can
// cut the screen off. `admin` does not pass through the proxy, so seeding and reading rows do not
// depend on its rules. A test calls abrir() first, because the helpers search `pantalla`; it then
// finds widgets by object name, clicks or types, and polls, since a save ends later than its
// click.
class AppKorvelPantallaTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        ASSERT_TRUE(_carpeta.isValid());
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        crearPerfil(duenio, Json::object());
        // The tests read these values back from the widgets. The capacity of 80 is above the 50
        // the deposits card shows at most, and the amounts carry centavos, so rounding to whole
        // units would show. Transfers and table reservations are left unset, and the tests count
        // on both starting off.
        idNegocio = crearNegocio(QStringLiteral("Café Ñandú"), duenio,
                                 {{"b2c_habilitado", true},
                                  {"b2c_domicilio_habilitado", true},
                                  {"b2c_recoger_habilitado", true},
                                  {"b2c_margen_recoger_minutos", 30},
                                  {"tarifa_envio_llevar", 35.75},
                                  {"envio_gratis_minimo", 299.90},
                                  {"b2c_anticipo_pedido_obligatorio", true},
                                  {"b2c_anticipo_pedido_monto_minimo", 300.25},
                                  {"capacidad_simultanea_reserva", 80},
                                  {"anticipo_reserva_mesa", 150.50}});
        const std::string n = idNegocio.toStdString();
        admin->from("categorias")
            .insert(Json::array({{{"id_categoria", n + "-cafe"}, {"id_negocio", n}, {"nombre", "Café"}},
                                 {{"id_categoria", n + "-postres"}, {"id_negocio", n}, {"nombre", "Postres"}}}))
            .execute();
        // Ids carry the business id as a prefix, so the rows of two runs do not collide.
        // `categoria` is Json rather than a string so that nullptr can be passed: "Agua" gets a
        // null category and ends up under "Sin categoría".
        const auto prod = [&](const std::string& id, const std::string& nombre, Json categoria) {
            return Json{{"id", n + "-" + id},
                        {"id_negocio", n},
                        {"id_categoria", categoria},
                        {"nombre", nombre},
                        {"precio_base", 10.50}};
        };
        admin->from("productos")
            .insert(Json::array({prod("americano", "Americano", n + "-cafe"), prod("latte", "Latte", n + "-cafe"),
                                 prod("flan", "Flan napolitano", n + "-postres"), prod("agua", "Agua", nullptr)}))
            .execute();

        // Only the client built below is given the proxy's address; `admin` was already in use
        // before the proxy existed.
        proxy = std::make_unique<FaultProxy>(platform().supabaseUrl.toStdString());
        const std::string token = platform()
                                      .mintToken({{"role", "authenticated"},
                                                  {"sub", duenio.toStdString()},
                                                  {"id_negocio", n},
                                                  {"id_empleado", duenio.toStdString()},
                                                  {"rol_app", "admin"}})
                                      .toStdString();
        // The lambda holds its own copy of the token, because the client goes on asking for it
        // after SetUp has returned.
        auto backend = std::make_shared<platform::BackendClient>(
            http, proxy->url(), platform().supabaseAnonKey.toStdString(), [token] { return token; });
        // Shorter than the 15 s that most waits on a save allow, so a request left without an
        // answer can give up while the test is still waiting for the outcome.
        backend->setDefaultTimeout(3s);
        store = data::openLocalObjectStore(_carpeta.filePath(u"default.sqlite"_s));
        // The last argument takes a task and drops it, so work handed over that way never runs in
        // these tests.
        auto catalogo = std::make_shared<data::CatalogoRepositoryImpl>(
            backend, std::make_shared<data::CatalogoLocalDataSource>(*store), [](std::function<void()>) {});
        // One repository serves both the visibility and the business provider.
        auto negocios = std::make_shared<data::NegocioRepositoryImpl>(backend, preferencias);
        s.visibilidad = std::make_shared<ui::VisibilidadB2cProvider>(catalogo, negocios);
        s.negocio = std::make_shared<ui::NegocioProvider>(negocios);
        s.modulos = std::make_shared<ui::ModulosProvider>(
            std::make_shared<data::ModulosRepositoryImpl>(backend, preferencias), nullptr);
        s.settings = std::make_shared<ui::SettingsProvider>(preferencias);
        // The opening hours are replaced by a counter, so a test can tell that the button asked
        // for them without any dialog to close.
        s.abrirHorarios = [this](QWidget*) { ++horariosAbiertos; };
        // Answers at once, inside the call, with whatever `horaElegida` holds. A test must set it
        // before it clicks a time button; until then the answer is an empty optional, which stands
        // for no time chosen.
        s.elegirHora = [this](QWidget*, core::TimeOfDay, std::function<void(std::optional<core::TimeOfDay>)> listo) {
            listo(horaElegida);
        };
        // The business and its modules are loaded before a test builds the screen, so the cards
        // have the seeded values to show.
        ASSERT_TRUE(esperar(s.negocio->cargarNegocio(idNegocio)));
        ASSERT_TRUE(waitUntil([&] { return s.negocio->negocio().has_value(); }));
        ASSERT_TRUE(esperar(s.modulos->cargar(idNegocio)));
    }

    // The screen goes first because it was built on the providers in `s`; the modules provider is
    // disposed next, while the base fixture is still up.
    void TearDown() override {
        pantalla.reset();
        s.modulos->dispose();
        SessionStateTest::TearDown();
    }

    // The screen at `ancho`, loaded.
    VisibilidadB2cScreen& abrir(int ancho) {
        pantalla = std::make_unique<VisibilidadB2cScreen>(s);
        // Sized before it is shown, so the first layout already has the width under test and does
        // not pass through another form.
        pantalla->resize(ancho, 900);
        pantalla->show();
        // amplio() is an optional that stays empty until the screen has settled on a form, so a
        // value in it marks the end of loading.
        EXPECT_TRUE(waitUntil([&] { return pantalla->amplio().has_value(); }, 15s));
        return *pantalla;
    }

    // Returns the first child with that name that is not hidden inside the screen. A widget on an
    // unselected tab or in a folded section gives nullptr just like one that does not exist, so a
    // check against nullptr means "not shown", not "not built". A widget merely scrolled out of
    // view still counts as shown.
    template <typename W>
    W* hijo(const QString& nombre) const {
        for (W* w : pantalla->findChildren<W*>(nombre)) {
            if (w->isVisibleTo(pantalla.get())) {
                return w;
            }
        }
        return nullptr;
    }
    // The assertion leaves this helper, not the test that called it: a missing widget is recorded
    // as a failure and the test goes on with its next line.
    void clic(const QString& nombre) {
        auto* w = hijo<QWidget>(nombre);
        ASSERT_NE(w, nullptr) << nombre.toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // Goes through key events because setText() would skip the field's validator, and what the
    // field refuses is part of what the tests check. Select-all and Backspace empty it first; an
    // empty `texto` therefore just leaves it blank.
    void escribir(const QString& nombre, const QString& texto) {
        auto* campo = hijo<QLineEdit>(nombre);
        ASSERT_NE(campo, nullptr) << nombre.toStdString();
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, texto);
    }
    // Collects the text of each snack bar that currently exists under the screen, as several can
    // be alive at once.
    QStringList avisos() const {
        QStringList textos;
        for (auto* barra : pantalla->findChildren<ui::SnackBar*>()) {
            textos << barra->text();
        }
        return textos;
    }
    // Compares the whole text of a bar, not a part of it, and keeps polling because the message
    // comes after the request has ended.
    bool hayAviso(const QString& texto) const {
        return waitUntil([&] { return avisos().contains(texto); }, 15s);
    }
    // Reads the row afresh on each call, so it shows what is stored and not what a provider
    // remembers.
    Json fila() { return admin->from("negocios").select("*").eq("id", idNegocio.toStdString()).single(); }

    // The row of `vista` whose text is `texto`.
    static QModelIndex filaDe(QListView* vista, const QString& texto) {
        // Takes the first match and returns an invalid index when there is none.
        for (int r = 0; r < vista->model()->rowCount(); ++r) {
            const QModelIndex i = vista->model()->index(r, 0);
            if (i.data().toString() == texto) {
                return i;
            }
        }
        return {};
    }
    // The rows are painted by a delegate and have no widgets of their own, so a click has to go by
    // coordinates. visualRect() gives the row in viewport coordinates, which is why the viewport
    // receives the click; `zona` narrows that rectangle to one painted control, such as the switch
    // or the clock. Without it the middle of the row is hit.
    static void tocar(QListView* vista, const QModelIndex& i, QRect (*zona)(const QRect&) = nullptr) {
        const QRect r = vista->visualRect(i);
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, zona ? zona(r).center() : r.center());
    }
    // Reads the model, so rows scrolled out of view are listed too, in model order.
    static QStringList textos(QListView* vista) {
        QStringList out;
        for (int r = 0; r < vista->model()->rowCount(); ++r) {
            out << vista->model()->index(r, 0).data().toString();
        }
        return out;
    }

    const QString duenio = nuevoId();
    QString idNegocio;
    std::unique_ptr<FaultProxy> proxy;
    // Held by the fixture because the catalogue source is handed `*store`. It is declared before
    // `s`, so on destruction `s` lets go of its providers before the store closes.
    std::unique_ptr<platform::LocalStore> store;
    ui::VisibilidadB2cServicios s;
    std::unique_ptr<VisibilidadB2cScreen> pantalla;
    int horariosAbiertos = 0;
    std::optional<core::TimeOfDay> horaElegida;

private:
    QTemporaryDir _carpeta;
};

// 750 is the first wide width and 749 the last narrow one, so the two sizes pin both sides of the
// limit. The chips come from the seeded row: a margin of 30 reads "30m", and transfers, which the
// seed does not set, read OFF.
TEST_F(AppKorvelPantallaTest, WideFrom750WithItsSelectorAndChipsFourTabsBelow) {
    abrir(750);
    EXPECT_EQ(pantalla->amplio(), true);
    ASSERT_NE(hijo<QPushButton>(u"segCatalogo"_s), nullptr);
    EXPECT_EQ(hijo<QLabel>(u"chipDomicilio"_s)->text(), u"Domicilio: ON"_s);
    EXPECT_EQ(hijo<QLabel>(u"chipRecoger"_s)->text(), u"Recoger: 30m"_s);
    EXPECT_EQ(hijo<QLabel>(u"chipTransferencia"_s)->text(), u"Transferencia: OFF"_s);
    EXPECT_EQ(hijo<QTabBar>(u"pestanasAppKorvel"_s), nullptr);
    pantalla->resize(1180, 800);
    // Lets the new size be laid out and painted before the picture is taken.
    QTest::qWait(50);
    saveScreenshot(*pantalla, u"app_korvel_amplio_catalogo"_s);
    clic(u"segConfiguracion"_s);
    ASSERT_TRUE(waitUntil([&] { return hijo<QWidget>(u"B2cEntregasEnvioCard"_s) != nullptr; }));
    EXPECT_NE(hijo<QWidget>(u"B2cReservasMesaCard"_s), nullptr);
    EXPECT_NE(hijo<QWidget>(u"B2cAnticiposReservasCard"_s), nullptr);
    EXPECT_NE(hijo<QWidget>(u"B2cPagosTransferenciaCard"_s), nullptr);
    saveScreenshot(*pantalla, u"app_korvel_amplio_configuracion"_s);

    pantalla->resize(749, 900);
    // The change of form is waited for, and the tab bar along with it, before the pointer to the
    // bar is fetched for the clicks below.
    ASSERT_TRUE(waitUntil([&] { return pantalla->amplio() == false && hijo<QTabBar>(u"pestanasAppKorvel"_s); }));
    EXPECT_EQ(hijo<QPushButton>(u"segCatalogo"_s), nullptr);
    auto* pestanas = hijo<QTabBar>(u"pestanasAppKorvel"_s);
    ASSERT_EQ(pestanas->count(), 4);
    EXPECT_EQ(pestanas->tabText(3), u"Reservas"_s);
    pantalla->resize(420, 860);
    const char* nombres[] = {"catalogo", "entregas", "pagos", "reservas"};
    // Tabs are areas of the bar, not widgets, so each is clicked at the centre of its rectangle.
    // `nombres` follows the tab order, and the loop ends on the reservations tab, which the last
    // check relies on.
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(i).center());
        QTest::qWait(30);
        saveScreenshot(*pantalla, u"app_korvel_angosto_%1"_s.arg(QLatin1String(nombres[i])));
    }
    EXPECT_NE(hijo<QWidget>(u"B2cReservasMesaCard"_s), nullptr);
}

TEST_F(AppKorvelPantallaTest, TheMasterSwitchWithTheStandInStoppedComesBackWithTheMessage) {
    abrir(1000);
    auto* maestro = hijo<ui::ToggleSwitch>(u"interruptorMaestro"_s);
    ASSERT_NE(maestro, nullptr);
    EXPECT_TRUE(maestro->isChecked());
    // Set after abrir(), so the screen loads normally and the refusal meets the switch's own
    // request. It stays until clearRules().
    proxy->addRule({.match = {}, .mode = FaultMode::refuse, .times = -1});
    QTest::mouseClick(maestro, Qt::LeftButton);
    EXPECT_TRUE(hayAviso(u"No se pudo guardar el cambio. Intenta de nuevo."_s)) << avisos().join(u"|"_s).toStdString();
    // Checked after the message, when the failed save has already been undone, on both the switch
    // and the provider.
    EXPECT_TRUE(maestro->isChecked());
    EXPECT_TRUE(s.visibilidad->negocioPublicado());
    proxy->clearRules();
    EXPECT_EQ(fila()["b2c_habilitado"], true);
    // A panel change that fails ends in the same message and the old value.
    proxy->addRule({.match = {}, .mode = FaultMode::refuse, .times = -1});
    QListView* categorias = pantalla->panel()->categoriasVista();
    // "Café" is the first category by name, hence index 0 in the provider's list below.
    tocar(categorias, filaDe(categorias, u"Café"_s), &B2cCatalogoDelegado::zonaInterruptor);
    EXPECT_FALSE(s.visibilidad->categorias()[0].publicadoB2c) << "the switch moves at once";
    // Waiting for a hit as well shows that the old value came back after a refused request, and
    // not because nothing was sent. The count is for rule 0, the one added just above.
    ASSERT_TRUE(waitUntil([&] { return proxy->hits(0) >= 1 && s.visibilidad->categorias()[0].publicadoB2c; }, 15s));
    EXPECT_TRUE(hayAviso(u"No se pudo guardar el cambio. Intenta de nuevo."_s));
}

// Covers both amounts on the card, which share one button: what is shown, what typing accepts, and
// how zero, the smallest amount and an empty field are saved.
TEST_F(AppKorvelPantallaTest, TheDeliveryCardShowsAndSavesAmountsToTheCentavo) {
    abrir(420);
    auto* pestanas = hijo<QTabBar>(u"pestanasAppKorvel"_s);
    QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(1).center());
    ASSERT_NE(hijo<QLineEdit>(u"tarifaEnvio"_s), nullptr);
    EXPECT_EQ(hijo<QLineEdit>(u"tarifaEnvio"_s)->text(), u"35.75"_s);
    EXPECT_EQ(hijo<QLineEdit>(u"envioGratis"_s)->text(), u"299.90"_s);

    // Saved for another reason, untouched amounts write back what is stored.
    clic(u"guardarEnvio"_s);
    ASSERT_TRUE(hayAviso(u"Tarifa de envío tentativo actualizada."_s));
    EXPECT_DOUBLE_EQ(fila()["tarifa_envio_llevar"].get<double>(), 35.75);
    EXPECT_DOUBLE_EQ(fila()["envio_gratis_minimo"].get<double>(), 299.90);
    // The fee is also kept on the device under two keys, a plain one and one that ends in the
    // business id.
    EXPECT_EQ(preferencias->getDouble(u"tarifa_envio_llevar"_s), 35.75);
    EXPECT_EQ(preferencias->getDouble(u"tarifa_envio_llevar_"_s + idNegocio), 35.75);

    // Typed key by key: "10.50" is taken, the second 5 would be a third decimal and is refused,
    // and so is the x.
    escribir(u"tarifaEnvio"_s, u"10.505x"_s);
    EXPECT_EQ(hijo<QLineEdit>(u"tarifaEnvio"_s)->text(), u"10.50"_s) << "a third decimal and letters are not taken";
    // Zero is refused as the minimum for free delivery, although an empty field is accepted
    // further down. The fee of 10.50 typed before it must stay unsent as well, so the stored 35.75
    // is checked.
    escribir(u"envioGratis"_s, u"0"_s);
    clic(u"guardarEnvio"_s);
    ASSERT_TRUE(hayAviso(u"Ingresa un monto mínimo válido para envío gratis."_s));
    EXPECT_DOUBLE_EQ(fila()["tarifa_envio_llevar"].get<double>(), 35.75) << "nothing sent";
    escribir(u"envioGratis"_s, u"0.01"_s);
    clic(u"guardarEnvio"_s);
    // Polls the row instead of the message, since the bar from the first save has the same text
    // and may still be there. 10.50 is exact in binary, so comparing with == holds.
    ASSERT_TRUE(waitUntil([&] { return fila()["tarifa_envio_llevar"].get<double>() == 10.50; }, 15s));
    EXPECT_DOUBLE_EQ(fila()["envio_gratis_minimo"].get<double>(), 0.01);
    // The row can change before the button is enabled again, and a click on a disabled button
    // would be lost.
    ASSERT_TRUE(waitUntil([&] { return hijo<QPushButton>(u"guardarEnvio"_s)->isEnabled(); }));
    escribir(u"tarifaEnvio"_s, QString());
    escribir(u"envioGratis"_s, QString());
    clic(u"guardarEnvio"_s);
    // The two empty fields are stored differently: the minimum becomes null, meaning there is
    // none, while the fee becomes the number 0.
    ASSERT_TRUE(waitUntil([&] { return fila()["envio_gratis_minimo"].is_null(); }, 15s));
    EXPECT_DOUBLE_EQ(fila()["tarifa_envio_llevar"].get<double>(), 0.0) << "an empty fee is 0";
}

TEST_F(AppKorvelPantallaTest, TheDeliveryModesMarginAndLiveExample) {
    // Stops the clock at 23:10 for the whole test. With the margin of 90 minutes the example has
    // to cross midnight: 23:10 plus 1:30 is 00:40, shown as 12:40 AM.
    core::ScopedFixedClock reloj(QDateTime(QDate(2026, 3, 10), QTime(23, 10)));
    abrir(420);
    auto* pestanas = hijo<QTabBar>(u"pestanasAppKorvel"_s);
    QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(1).center());
    // Choosing a margin saves it straight away, with no separate button; 90 minutes is labelled as
    // 1.5 hr.
    clic(u"margen_90"_s);
    ASSERT_TRUE(waitUntil([&] { return fila()["b2c_margen_recoger_minutos"] == 90; }, 15s));
    EXPECT_EQ(hijo<QPushButton>(u"margen_90"_s)->text(), u"1.5 hr"_s);
    EXPECT_TRUE(hijo<QPushButton>(u"margen_90"_s)->isChecked());
    EXPECT_TRUE(hijo<QLabel>(u"ejemploRecoger"_s)->text().contains(u"a partir de las 12:40 AM (siempre"_s));

    clic(u"domicilio"_s);
    ASSERT_TRUE(waitUntil([&] { return fila()["b2c_domicilio_habilitado"] == false; }, 15s));
    ASSERT_TRUE(waitUntil([&] { return hijo<QLabel>(u"soloRecoger"_s) != nullptr; }));
    saveScreenshot(*pantalla, u"app_korvel_solo_recoger"_s);
    // Delivery is already off, so this would leave a published business with no way to hand over
    // an order. The click is answered with a message, and the switch, the row and the margin
    // section stay as they were.
    clic(u"recoger"_s);
    EXPECT_TRUE(hayAviso(u"Debe quedar al menos una modalidad activa. Para pausar tu tienda usa \"Vender con "
                         "Korvel\"."_s));
    EXPECT_TRUE(hijo<ui::ToggleSwitch>(u"recoger"_s)->isChecked());
    EXPECT_EQ(fila()["b2c_recoger_habilitado"], true);
    EXPECT_NE(hijo<QWidget>(u"b2cMargen"_s), nullptr);

    // A business not published may turn both off; the margin section goes with pick-up.
    admin->from("negocios").update({{"b2c_habilitado", false}}).eq("id", idNegocio.toStdString()).execute();
    // The row was changed through `admin`, behind the provider's back, so it has to be reloaded
    // before the same click can be judged by the new state.
    ASSERT_TRUE(esperar(s.negocio->cargarNegocio(idNegocio)));
    ASSERT_TRUE(waitUntil([&] { return s.negocio->negocio() && !s.negocio->negocio()->b2cHabilitado; }, 15s));
    clic(u"recoger"_s);
    ASSERT_TRUE(waitUntil([&] { return fila()["b2c_recoger_habilitado"] == false; }, 15s));
    ASSERT_TRUE(waitUntil([&] { return hijo<QWidget>(u"b2cMargen"_s) == nullptr; }));
}

TEST_F(AppKorvelPantallaTest, TheDepositsCardClampsCapacityAndClearsTheMinimumWhenOff) {
    abrir(420);
    auto* pestanas = hijo<QTabBar>(u"pestanasAppKorvel"_s);
    // The fourth tab, index 3, holds both the deposits and the table card.
    QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(3).center());
    ASSERT_NE(hijo<QLabel>(u"capacidad"_s), nullptr);
    EXPECT_EQ(hijo<QLabel>(u"capacidad"_s)->text(), u"50"_s) << "80 stored shows 50";
    // The shown value is already at the ceiling, so there is nothing left to add.
    EXPECT_FALSE(hijo<QPushButton>(u"capacidadMas"_s)->isEnabled());
    EXPECT_EQ(hijo<QLineEdit>(u"montoMinimo"_s)->text(), u"300.25"_s);
    EXPECT_NE(hijo<QLabel>(u"sinTransferencia"_s), nullptr);

    // While the order deposit is on, a minimum of 0 is refused and the stored 300.25 stays.
    escribir(u"montoMinimo"_s, u"0"_s);
    clic(u"guardarAnticipos"_s);
    ASSERT_TRUE(hayAviso(u"Ingresa un monto mínimo válido para el anticipo."_s));
    EXPECT_DOUBLE_EQ(fila()["b2c_anticipo_pedido_monto_minimo"].get<double>(), 300.25);

    // Counts down from the 50 on display, not from the stored 80, so one step gives 49 and that is
    // what gets saved.
    clic(u"capacidadMenos"_s);
    EXPECT_EQ(hijo<QLabel>(u"capacidad"_s)->text(), u"49"_s);
    // Has to be clicked before the order deposit goes off, because that hides it and clic() finds
    // visible widgets only. Its state is then ignored when saving.
    clic(u"anticipoRecoger"_s);
    clic(u"anticipoPedido"_s);
    EXPECT_EQ(hijo<QLineEdit>(u"montoMinimo"_s), nullptr) << "hidden with the order deposit off";
    clic(u"intervalo_45"_s);
    // The field still holds the refused "0", but with the order deposit off it is no longer
    // checked: the save goes through and the minimum is written as null.
    clic(u"guardarAnticipos"_s);
    ASSERT_TRUE(hayAviso(u"Reglas de anticipo y reservaciones guardadas."_s)) << avisos().join(u"|"_s).toStdString();
    const Json f = fila();
    EXPECT_EQ(f["b2c_anticipo_pedido_obligatorio"], false);
    EXPECT_TRUE(f["b2c_anticipo_pedido_monto_minimo"].is_null());
    EXPECT_EQ(f["b2c_anticipo_recoger_obligatorio"], false) << "whatever the hidden box holds";
    EXPECT_EQ(f["capacidad_simultanea_reserva"], 49);
    EXPECT_EQ(f["intervalo_reserva_minutos"], 45);
    // The modules provider holds the new capacity too, without the test loading it again.
    EXPECT_EQ(s.modulos->configuracion().capacidadSimultaneaReserva, 49);
    clic(u"abrirHorarios"_s);
    EXPECT_EQ(horariosAbiertos, 1);
}

TEST_F(AppKorvelPantallaTest, TheTableCardKeepsItsDepositAndWarnsWithoutTransferDetails) {
    abrir(420);
    auto* pestanas = hijo<QTabBar>(u"pestanasAppKorvel"_s);
    QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(3).center());
    ASSERT_NE(hijo<ui::ToggleSwitch>(u"reservasMesa"_s), nullptr);
    EXPECT_EQ(hijo<QLineEdit>(u"anticipoMesa"_s), nullptr) << "off: only the advance warning and the button";
    // Chosen while table reservations are still off; it is kept through the change of the switch
    // and saved with the rest, as the 45 read back below shows.
    clic(u"aviso_45"_s);
    EXPECT_TRUE(hijo<QLabel>(u"textoAviso"_s)->text().startsWith(u"45 minutos antes de la reserva"_s));
    clic(u"reservasMesa"_s);
    ASSERT_NE(hijo<QLineEdit>(u"anticipoMesa"_s), nullptr);
    EXPECT_EQ(hijo<QLineEdit>(u"anticipoMesa"_s)->text(), u"150.50"_s);
    // The warning needs both a deposit above zero and no transfer details, and here the stored
    // 150.50 and the seed supply them.
    EXPECT_NE(hijo<QLabel>(u"mesaSinTransferencia"_s), nullptr);
    // A lone point can be typed but is not a number, so the refusal comes on saving and not while
    // typing.
    escribir(u"anticipoMesa"_s, u"."_s);
    clic(u"guardarMesas"_s);
    ASSERT_TRUE(hayAviso(u"Ingresa un anticipo válido (0 para reservación gratis)."_s));
    escribir(u"anticipoMesa"_s, u"0.01"_s);
    clic(u"duracion_120"_s);
    clic(u"guardarMesas"_s);
    ASSERT_TRUE(hayAviso(u"Configuración de reservación de mesas guardada."_s));
    const Json f = fila();
    EXPECT_EQ(f["reservas_mesa_b2c_activas"], true);
    EXPECT_DOUBLE_EQ(f["anticipo_reserva_mesa"].get<double>(), 0.01);
    EXPECT_EQ(f["duracion_reserva_mesa_minutos"], 120);
    EXPECT_EQ(f["minutos_aviso_reserva_mesa"], 45);
    // An empty deposit counts as none, so the warning goes as soon as the field is cleared, before
    // anything is saved.
    escribir(u"anticipoMesa"_s, QString());
    EXPECT_EQ(hijo<QLabel>(u"mesaSinTransferencia"_s), nullptr);
    saveScreenshot(*pantalla, u"app_korvel_mesas"_s);
}

TEST_F(AppKorvelPantallaTest, TheAvailabilityDialogKeepsTapOrderAndWritesWholeMinutes) {
    abrir(1000);
    QListView* categorias = pantalla->panel()->categoriasVista();
    // Sorted by name, with the group for products without a category last; the first category is
    // already selected, so its two products show without a tap.
    ASSERT_EQ(textos(categorias), (QStringList{u"Café"_s, u"Postres"_s, u"Sin categoría"_s}));
    QListView* productos = pantalla->panel()->productosVista();
    EXPECT_EQ(textos(productos), (QStringList{u"Americano"_s, u"Latte"_s}));
    tocar(productos, filaDe(productos, u"Latte"_s), &B2cCatalogoDelegado::zonaReloj);
    ui::DisponibilidadB2cDialog* dialogo = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialogo = pantalla->findChild<ui::DisponibilidadB2cDialog*>()) != nullptr; }));
    EXPECT_EQ(dialogo->findChild<QPushButton*>(u"horaFin"_s)->text(), u"Fin: 11:59 p. m."_s);
    saveScreenshot(*dialogo, u"app_korvel_disponibilidad"_s);
    // The seven days start selected. The first tap takes day 1 out, leaving 2 to 7, and the second
    // puts it back at the end, which gives the 2, 3, 4, 5, 6, 7, 1 expected below.
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"dia_1"_s), Qt::LeftButton);
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"dia_1"_s), Qt::LeftButton);
    // Set before the click, because the replaced time picker answers immediately.
    horaElegida = core::TimeOfDay{8, 15};
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"horaInicio"_s), Qt::LeftButton);
    EXPECT_EQ(dialogo->findChild<QPushButton*>(u"horaInicio"_s)->text(), u"Inicio: 08:15 a. m."_s);
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"guardarHorario"_s), Qt::LeftButton);
    const auto producto = [&] {
        return admin->from("productos").select("*").eq("id", idNegocio.toStdString() + "-latte").single();
    };
    ASSERT_TRUE(waitUntil([&] { return producto()["hora_disponible_inicio"] == "08:15:00"; }, 15s));
    EXPECT_EQ(producto()["dias_disponible"], Json::array({2, 3, 4, 5, 6, 7, 1}));
    EXPECT_EQ(producto()["hora_disponible_fin"], "23:59:00");

    // Tapping a tile selects it; "Sin categoría" has no switch, and its products show on the right.
    tocar(categorias, filaDe(categorias, u"Sin categoría"_s));
    EXPECT_EQ(textos(productos), (QStringList{u"Agua"_s}));
    // Hits the switch of a category that is not the selected one, so the last check can tell a
    // switch click from a tap on the tile.
    tocar(categorias, filaDe(categorias, u"Postres"_s), &B2cCatalogoDelegado::zonaInterruptor);
    ASSERT_TRUE(waitUntil(
        [&] {
            return admin->from("categorias")
                       .select("publicado_b2c")
                       .eq("id_categoria", idNegocio.toStdString() + "-postres")
                       .single()["publicado_b2c"] == false;
        },
        15s));
    EXPECT_EQ(pantalla->panel()->seleccion(), u"__sin_categoria__"_s) << "the switch does not select";
}

TEST_F(AppKorvelPantallaTest, SearchFollowsEachFormsRules) {
    abrir(1000);
    auto* panel = pantalla->panel();
    QTest::keyClicks(panel->busqueda(), u"POSTRES"_s);
    // The wide form matches product names alone, so a category's name finds nothing.
    ASSERT_NE(hijo<QLabel>(u"sinResultados"_s), nullptr) << "category names are not searched in the wide form";
    panel->busqueda()->clear();
    QTest::keyClicks(panel->busqueda(), u"a"_s);
    // The wide search runs across categories, not just the selected one, and keeps the category
    // order, with "Agua" last.
    EXPECT_EQ(textos(panel->lista()), (QStringList{u"Americano"_s, u"Latte"_s, u"Flan napolitano"_s, u"Agua"_s}));
    saveScreenshot(*pantalla, u"app_korvel_busqueda"_s);

    pantalla->resize(420, 860);
    ASSERT_TRUE(waitUntil([&] { return pantalla->amplio() == false; }));
    // Fetched again because the form has changed. The new search box must start empty: a leftover
    // "a" would turn the typed word into "apostres" and match nothing.
    panel = pantalla->panel();
    QTest::keyClicks(panel->busqueda(), u"postres"_s);
    QListView* lista = panel->lista();
    // In the narrow form a category's name does match, whatever the case, and gives one closed
    // card.
    ASSERT_EQ(textos(lista), (QStringList{u"Postres"_s}));
    tocar(lista, lista->model()->index(0, 0));
    EXPECT_EQ(textos(lista), (QStringList{u"Postres"_s, u"Flan napolitano"_s})) << "the card opens with all of them";
    panel->busqueda()->clear();
    QTest::keyClicks(panel->busqueda(), u"agu"_s);
    // Matched through the product "Agua", yet the list shows just the card that contains it, since
    // the card is closed.
    EXPECT_EQ(textos(lista), (QStringList{u"Sin categoría"_s}));
}

} // namespace
} // namespace korvel::test
