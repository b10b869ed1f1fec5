// The ledger settings screen offscreen with real clicks and keys against the stand-in (real HTTP, real
// PostgreSQL): each setting writes only its own columns (a payroll change made meanwhile survives), the slider
// saves once per release, a currency outside the list, the PIN panel, the device switches, and the split
// template (first fill, comma decimals, sums, "Equitativo" for one to twelve groups, save). Screenshots of each.

#include "app/data/datasources/remote/erp_configuracion_remote_data_source.h"
#include "app/data/repositories/erp/erp_configuracion_repository_impl.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/settings_provider.h"
#include "app/presentation/screens/erp/ajustes/erp_ajustes_screen.h"
#include "app/presentation/screens/erp/ajustes/reglas_prorrateo.h"
#include "app/presentation/screens/erp/ajustes/seccion_prorrateo_predeterminado.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "localplatform/server/pg_connection.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/libro_erp_en_memoria.h"
#include "tests/support/local_platform.h"
#include "tests/support/teclear.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <atomic>

namespace korvel::ui::erp {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

std::string s(const QString& t) {
    return t.toStdString();
}

// Each call opens a connection of its own to the test database, so the checks read what PostgreSQL
// holds and not what the provider or the screen remembers.
localplatform::PgConnection pg() {
    return localplatform::PgConnection(test::localPlatform().databaseUrl.toStdString());
}

// The column name is joined into the SQL because a placeholder can bind a value but not an
// identifier; the business id is bound as $1. A null column reads as '', while a missing row reads
// as "<sin fila>", so a test can tell a cleared setting from a row that was never written.
std::string columna(const QString& negocio, const std::string& nombre) {
    const auto r = pg().exec("select coalesce(" + nombre + "::text, '') from erp_configuracion where id_negocio = $1",
                             {s(negocio)});
    return r.rows() == 0 ? std::string("<sin fila>") : r.text(0, 0);
}

// The real repository, counting the setting saves that reach it.
class RepositorioContado : public data::ErpConfiguracionRepositoryImpl {
public:
    using ErpConfiguracionRepositoryImpl::ErpConfiguracionRepositoryImpl;
    domain::ErpConfiguracion actualizarCampos(const QString& idNegocio,
                                              const domain::CambioConfiguracionErp& cambio) override {
        // Counted before the request goes out, so a save that fails still counts and the number
        // can rise before the row changes. Tests that read a column after a save therefore wait
        // for a notice, the provider's state or the column itself.
        ++guardados;
        return ErpConfiguracionRepositoryImpl::actualizarCampos(idNegocio, cambio);
    }
    // Atomic so the test can read it even while a save runs on another thread.
    std::atomic<int> guardados{0};
};

// ASSERT_NE returns from this helper alone: with a null widget the failure is recorded, no click
// is sent and the calling test goes on.
void clic(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// The search goes through all levels below the window and does not look at visibility, so a bar
// that is present but hidden is listed too.
QStringList avisos(QWidget* ventana) {
    QStringList textos;
    for (auto* barra : ventana->findChildren<SnackBar*>()) {
        textos << barra->text();
    }
    return textos;
}

class AjustesErpTest : public ::testing::Test {
protected:
    // Settings travel through the real repository to the server, while the accounts come from the
    // in-memory book. The preferences file sits in a temporary folder made for this test, so
    // switches changed in one test do not reach the next.
    void SetUp() override {
        negocio = test::createTestBusiness(QStringLiteral("Ajustes ERP"));
        auto backend = test::backendClientFor(test::localPlatform().supabaseUrl.toStdString(), negocio.token, 5s);
        repositorio =
            std::make_shared<RepositorioContado>(std::make_shared<data::ErpConfiguracionRemoteDataSource>(backend));
        configuracion = std::make_shared<ErpConfiguracionProvider>(repositorio);
        erp = std::make_shared<ErpProvider>(libro);
        ajustes = std::make_shared<SettingsProvider>(
            std::make_shared<platform::SettingsPreferences>(carpeta.filePath(QStringLiteral("prefs.ini"))));
    }

    // Stores the account twice under one id: in PostgreSQL, where the settings that refer to it
    // are saved, and in the in-memory book, from which the screen gets its list. Call it before
    // abrir(), which loads the book.
    QString grupo(const QString& nombre) {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        pg().exec("insert into grupos_negocio (id_grupo, id_negocio, nombre) values ($1, $2, $3)",
                  {s(id), s(negocio.id), s(nombre)});
        domain::GrupoNegocio g;
        g.idGrupo = id;
        g.idNegocio = negocio.id;
        g.nombre = nombre;
        // Taken before the push, so the first account gets 0, the second 1, and the list keeps the
        // order of creation.
        g.orden = static_cast<int>(libro->grupos.size());
        libro->grupos.push_back(g);
        return id;
    }

    // Loads the book, builds and shows the screen, then waits until its settings have arrived.
    // Rows, accounts and the operator must be in place before this call. The checks inside are
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    ErpAjustesScreen* abrir(int ancho = 900, int alto = 1500) {
        auto carga = erp->cargarDatos(negocio.id, true);
        EXPECT_TRUE(waitUntil([&] { return carga.isFinished(); }, 10s));
        ServiciosAjustesErp servicios;
        servicios.sesion.perfil = [this] {
            domain::UserProfile p;
            p.id = QStringLiteral("perfil-1");
            p.idNegocio = negocio.id;
            return std::optional<domain::UserProfile>(p);
        };
        // Reads the fixture's member at the time of the call, so a test picks the operator by
        // setting empleado; left empty, there is no active operator.
        servicios.sesion.empleadoActivo = [this] { return empleado; };
        servicios.configuracion = configuracion;
        servicios.erp = erp;
        servicios.ajustes = ajustes;
        ventana = std::make_unique<QWidget>();
        ventana->resize(ancho, alto);
        // The window is the parent and deletes the screen, so the returned pointer is good until
        // ventana is replaced or destroyed.
        auto* pantalla = new ErpAjustesScreen(servicios, ventana.get());
        pantalla->setGeometry(0, 0, ancho, alto);
        ventana->show();
        // Both conditions are needed: isLoading() can be false before the load begins, and
        // settings can be held while a newer load is still running.
        EXPECT_TRUE(
            waitUntil([&] { return configuracion->configuracion().has_value() && !configuracion->isLoading(); }, 10s));
        // Runs the event loop a little longer so that pending layout and paint work is done before
        // clicks are aimed at widget centres.
        QTest::qWait(50);
        return pantalla;
    }

    // Looks up a widget by type and object name at any depth; the result is null when nothing
    // matches.
    template <typename T>
    T* hijo(const char* nombre) {
        return ventana->findChild<T*>(QString::fromLatin1(nombre));
    }

    // Polls for the exact text, since a notice that follows a save appears only after the server
    // has answered.
    bool avisoMostrado(const QString& texto) {
        return waitUntil([&] { return avisos(ventana.get()).contains(texto); }, 10s);
    }

    QTemporaryDir carpeta;
    test::TestBusiness negocio;
    std::shared_ptr<test::LibroEnMemoria> libro = std::make_shared<test::LibroEnMemoria>();
    std::shared_ptr<RepositorioContado> repositorio;
    std::shared_ptr<ErpConfiguracionProvider> configuracion;
    std::shared_ptr<ErpProvider> erp;
    std::shared_ptr<SettingsProvider> ajustes;
    std::optional<domain::Empleado> empleado;
    // Declared last so that it is destroyed first: the screen goes away while the providers, the
    // book and the temporary folder it uses still exist.
    std::unique_ptr<QWidget> ventana;
};

TEST_F(AjustesErpTest, EachSettingWritesOnlyItsColumnsSoAPayrollChangeMadeMeanwhileSurvives) {
    const QString cocina = grupo(QStringLiteral("Cocina"));
    grupo(QStringLiteral("Barra"));
    pg().exec("insert into erp_configuracion (id_negocio, exigir_pin_erp, moneda_codigo, bono_puntualidad_monto) "
              "values ($1, true, 'ARS', 150)",
              {s(negocio.id)});
    abrir();
    auto* moneda = hijo<QComboBox>("monedaPrincipal");
    ASSERT_NE(moneda, nullptr);
    // The row holds ARS, so this shows what the selector does with a code it does not offer.
    EXPECT_EQ(moneda->currentData().toString(), QStringLiteral("MXN")) << "a code outside the list shows MXN";
    EXPECT_EQ(repositorio->guardados.load(), 0);
    EXPECT_EQ(columna(negocio.id, "moneda_codigo"), "ARS") << "and nothing is saved until the user chooses";
    // No operator was set in this test, so the panel offers to create a PIN.
    EXPECT_EQ(hijo<QLabel>("tituloEstadoPin")->text(), QStringLiteral("PIN aún no establecido"));
    EXPECT_EQ(hijo<QPushButton>("botonPin")->text(), QStringLiteral("Crear PIN"));
    test::saveScreenshot(*ventana, QStringLiteral("erp_ajustes_secciones"));

    // Another screen changes the payroll settings after this one loaded.
    pg().exec("update erp_configuracion set bono_puntualidad_monto = 275.50, tolerancia_retardo_default = 25 "
              "where id_negocio = $1",
              {s(negocio.id)});

    auto* exigir = hijo<ToggleSwitch>("exigirPin");
    ASSERT_TRUE(exigir->isChecked());
    clic(exigir);
    EXPECT_TRUE(avisoMostrado(QStringLiteral("Acceso directo al ERP habilitado")));
    EXPECT_EQ(columna(negocio.id, "exigir_pin_erp"), "false");
    // The screen loaded 150 and never saw the update to 275.50. A save that sent the whole loaded
    // record would put 150 back here.
    EXPECT_EQ(columna(negocio.id, "bono_puntualidad_monto"), "275.50");
    EXPECT_EQ(columna(negocio.id, "tolerancia_retardo_default"), "25");

    // With the list closed, the Down key moves the selection by one entry, here from MXN to USD,
    // and this counts as the user's choice.
    moneda->setFocus();
    QTest::keyClick(moneda, Qt::Key_Down);
    EXPECT_TRUE(avisoMostrado(QStringLiteral("Moneda actualizada a USD")));
    EXPECT_EQ(columna(negocio.id, "moneda_codigo"), "USD");
    // The symbol is stored along with the code, so the two columns stay in step.
    EXPECT_EQ(columna(negocio.id, "moneda_simbolo"), "$");

    auto* cuenta = hijo<QComboBox>("cuentaPredeterminada");
    // Two accounts plus the "Ninguno" entry at index 0. One press of Down therefore picks Cocina,
    // the first account created.
    ASSERT_EQ(cuenta->count(), 3);
    EXPECT_EQ(cuenta->itemText(0), QStringLiteral("Ninguno (Preguntar siempre al registrar)"));
    cuenta->setFocus();
    QTest::keyClick(cuenta, Qt::Key_Down);
    EXPECT_TRUE(avisoMostrado(QStringLiteral("Cuenta predeterminada actualizada.")));
    EXPECT_EQ(columna(negocio.id, "id_grupo_predeterminado"), s(cocina));
    const int antes = repositorio->guardados.load();
    QTest::keyClick(cuenta, Qt::Key_Up);
    // The counter goes up before the request is sent, so the wait also asks that the provider hold
    // no default account before the column is read.
    EXPECT_TRUE(waitUntil(
        [&] {
            return repositorio->guardados.load() == antes + 1 && !configuracion->configuracion()->idGrupoPredeterminado;
        },
        10s));
    EXPECT_EQ(columna(negocio.id, "id_grupo_predeterminado"), "") << "choosing Ninguno clears the default account";

    auto* recordatorios = hijo<ToggleSwitch>("recordatoriosErp");
    clic(recordatorios);
    EXPECT_TRUE(waitUntil([&] { return columna(negocio.id, "notificaciones_locales") == "false"; }, 10s));
    // Four more saves have passed since the first switch, and the values written earlier, by this
    // screen or by the other one, must still stand.
    EXPECT_EQ(columna(negocio.id, "bono_puntualidad_monto"), "275.50");
    EXPECT_EQ(columna(negocio.id, "moneda_codigo"), "USD");
    EXPECT_EQ(columna(negocio.id, "exigir_pin_erp"), "false");
}

TEST_F(AjustesErpTest, TheSliderSavesOncePerReleaseAndTheDeviceSwitchesStayOnThisDevice) {
    pg().exec("insert into erp_configuracion (id_negocio, dias_anticipacion_recordatorio) values ($1, 1)",
              {s(negocio.id)});
    abrir();
    EXPECT_EQ(hijo<QLabel>("chipDias")->text(), QStringLiteral("1 día"));
    EXPECT_EQ(hijo<QLabel>("etiquetaDias")->text(), QStringLiteral("1 días"));
    auto* slider = hijo<QSlider>("diasAnticipacion");
    ASSERT_NE(slider, nullptr);
    QStyleOptionSlider opcion;
    // initFrom copies just the general widget state. Range, position and value have to be set by
    // hand, or the style would work out the handle's rectangle for a different slider position.
    opcion.initFrom(slider);
    opcion.orientation = Qt::Horizontal;
    opcion.minimum = slider->minimum();
    opcion.maximum = slider->maximum();
    opcion.sliderPosition = slider->sliderPosition();
    opcion.sliderValue = slider->value();
    // The press must land on the handle: a press on the groove is not the start of a drag.
    const QRect asa = slider->style()->subControlRect(QStyle::CC_Slider, &opcion, QStyle::SC_SliderHandle, slider);
    QPoint punto = asa.center();
    // sendEvent delivers at once, so the slider's value can be checked right after the call. The
    // held buttons are passed separately because a move during a drag reports the left button as
    // down, while a release reports none.
    const auto enviar = [&](QEvent::Type tipo, QPoint p, Qt::MouseButtons botones) {
        QMouseEvent e(tipo, p, slider->mapToGlobal(p), Qt::LeftButton, botones, Qt::NoModifier);
        QApplication::sendEvent(slider, &e);
    };
    enviar(QEvent::MouseButtonPress, punto, Qt::LeftButton);
    for (int i = 0; i < 10; ++i) {
        // Ten steps of a thirtieth of the width cover about a third of the slider. At 600 pixels
        // each step is 20 and the drag is 200 pixels long.
        punto.rx() += slider->width() / 30;
        enviar(QEvent::MouseMove, punto, Qt::LeftButton);
    }
    // Starting from 1, a value above 2 proves that the drag crossed several days, which gives the
    // check for zero saves its meaning.
    ASSERT_GT(slider->value(), 2);
    EXPECT_EQ(repositorio->guardados.load(), 0) << "nothing is saved while dragging";
    enviar(QEvent::MouseButtonRelease, punto, Qt::NoButton);
    // Read from the slider and not written as a fixed number, because the day reached depends on
    // the style and the width.
    const int dias = slider->value();
    EXPECT_TRUE(waitUntil([&] { return configuracion->configuracion()->diasAnticipacionRecordatorio == dias; }, 10s));
    EXPECT_EQ(repositorio->guardados.load(), 1);
    EXPECT_EQ(columna(negocio.id, "dias_anticipacion_recordatorio"), std::to_string(dias));
    EXPECT_EQ(hijo<QLabel>("chipDias")->text(), QStringLiteral("%1 días").arg(dias));

    // With a new preferences file the switch starts on, so one click must turn it off.
    ASSERT_TRUE(ajustes->notificacionesSistemaEscritorio());
    clic(hijo<ToggleSwitch>("notificacionesEscritorio"));
    EXPECT_FALSE(ajustes->notificacionesSistemaEscritorio());
    clic(hijo<ToggleSwitch>("sonidoPedidos"));
    EXPECT_FALSE(ajustes->sonidoNotificacionesPOS());
    EXPECT_EQ(repositorio->guardados.load(), 1) << "device switches write no ledger setting";
}

TEST_F(AjustesErpTest, ThePinPanelFollowsTheOperatorsOwnPin) {
    domain::Empleado e;
    e.id = QStringLiteral("emp-1");
    // The panel's text depends on the active operator having a value here; it is set before
    // abrir() so that the screen finds it when it is built.
    e.pinErp = QStringLiteral("hash");
    empleado = e;
    abrir();
    EXPECT_EQ(hijo<QLabel>("tituloEstadoPin")->text(), QStringLiteral("PIN Personal configurado"));
    EXPECT_EQ(hijo<QLabel>("textoEstadoPin")->text(),
              QStringLiteral("Tu sesión actual tiene un PIN de 6 dígitos activo."));
    EXPECT_EQ(hijo<QPushButton>("botonPin")->text(), QStringLiteral("Cambiar"));
}

TEST_F(AjustesErpTest, TheTemplateFillsOnceSumsInExactDecimalsAndSaves) {
    const QString a = grupo(QStringLiteral("Cocina"));
    const QString b = grupo(QStringLiteral("Barra"));
    const QString c = grupo(QStringLiteral("Terraza con un nombre muy largo que no cabe en la fila del editor"));
    // Only two of the three accounts have a stored share. The third must still get a field, filled
    // with 0.0.
    pg().exec("insert into erp_configuracion (id_negocio, prorrateo_predeterminado) values ($1, $2::jsonb)",
              {s(negocio.id), "{\"" + s(a) + "\": 33.333, \"" + s(b) + "\": 66.667}"});
    auto* pantalla = abrir();
    auto* campoA = hijo<QLineEdit>(("porcentaje_" + s(a)).c_str());
    auto* campoB = hijo<QLineEdit>(("porcentaje_" + s(b)).c_str());
    auto* campoC = hijo<QLineEdit>(("porcentaje_" + s(c)).c_str());
    ASSERT_TRUE(campoA && campoB && campoC);
    // Stored shares are shown with one decimal: 33.333 becomes 33.3 and 66.667 becomes 66.7, which
    // together still give 100.0.
    EXPECT_EQ(campoA->text(), QStringLiteral("33.3"));
    EXPECT_EQ(campoB->text(), QStringLiteral("66.7"));
    EXPECT_EQ(campoC->text(), QStringLiteral("0.0"));
    auto* suma = hijo<QLabel>("sumaProrrateo");
    auto* guardar = hijo<QPushButton>("guardarProrrateo");
    EXPECT_EQ(suma->text(), QStringLiteral("Suma: 100.0%"));
    EXPECT_TRUE(guardar->isEnabled());

    // The cases sit on both sides of the limits: 99.9 and 100.05 (shown as 100.1) pass, 99.8 and
    // 100.2 do not, and all zeros is accepted as an empty template. A comma works as the decimal
    // mark, while "1,2.3" cannot be read and counts as 0, as does an empty field, which leaves
    // 99.8.
    const struct {
        const char* a;
        const char* b;
        const char* c;
        const char* suma;
        bool valida;
    } casos[] = {
        {"33,5", "66,5", "0", "Suma: 100.0%", true}, {"50", "50.05", "0", "Suma: 100.1%", true},
        {"50", "50.2", "0", "Suma: 100.2%", false},  {"33.3", "33.3", "33.3", "Suma: 99.9%", true},
        {"0.0", "0.0", "0.0", "Suma: 0.0%", true},   {"1,2.3", "99.8", "", "Suma: 99.8%", false},
    };
    for (const auto& caso : casos) {
        for (auto [campo, texto] : {std::pair{campoA, caso.a}, std::pair{campoB, caso.b}, std::pair{campoC, caso.c}}) {
            campo->selectAll();
            // Typing would replace the selection anyway, but an empty case types nothing, so the
            // old text has to be deleted first.
            QTest::keyClick(campo, Qt::Key_Delete);
            test::teclear(campo, QString::fromUtf8(texto));
        }
        EXPECT_EQ(suma->text(), QString::fromLatin1(caso.suma)) << caso.a << " " << caso.b << " " << caso.c;
        EXPECT_EQ(guardar->isEnabled(), caso.valida) << caso.suma;
        EXPECT_EQ(hijo<QLabel>("avisoSuma")->isVisible(), !caso.valida) << caso.suma;
        if (QString::fromLatin1(caso.suma) == u"Suma: 100.2%") {
            test::saveScreenshot(*ventana, QStringLiteral("erp_ajustes_plantilla_invalida"));
        }
    }

    // A reload does not overwrite what was typed.
    configuracion->cargarConfiguracion(negocio.id);
    EXPECT_TRUE(waitUntil([&] { return !configuracion->isLoading(); }, 10s));
    // The database still holds 33.333 for this account, so a reload that filled the fields again
    // would show 33.3 here.
    EXPECT_EQ(campoA->text(), QStringLiteral("1,2.3"));

    clic(hijo<QPushButton>("equitativo"));
    // 100.0 is 1000 tenths; divided by three that is 333 each with one left over, which goes to
    // the first account: 33.4 + 33.3 + 33.3 = 100.0.
    EXPECT_EQ(campoA->text(), QStringLiteral("33.4"));
    EXPECT_EQ(campoB->text(), QStringLiteral("33.3"));
    EXPECT_EQ(suma->text(), QStringLiteral("Suma: 100.0%"));
    test::saveScreenshot(*ventana, QStringLiteral("erp_ajustes_plantilla_valida"));
    clic(guardar);
    EXPECT_TRUE(avisoMostrado(QStringLiteral("Plantilla de prorrateo guardada correctamente.")));
    const std::string guardada = columna(negocio.id, "prorrateo_predeterminado");
    // PostgreSQL prints jsonb with a space after the colon, so the searched text needs one too.
    EXPECT_NE(guardada.find(s(a) + "\": 33.4"), std::string::npos) << guardada;
    EXPECT_NE(guardada.find(s(c) + "\": 33.3"), std::string::npos) << guardada;
    (void)pantalla;
}

TEST(ReglasProrrateo, EvenSplitsAreAlwaysValidFromOneToTwelveGroups) {
    for (int n = 1; n <= 12; ++n) {
        const QStringList reparto = repartoEquitativo(n);
        ASSERT_EQ(reparto.size(), n);
        // The sum is compared as a whole number, so an even split must reach exactly 100 and may
        // not lean on the tolerance that plantillaValida allows.
        EXPECT_EQ(sumaMillonesimas(reparto), 100 * kMillonesimasPorCiento) << n;
        EXPECT_TRUE(plantillaValida(sumaMillonesimas(reparto))) << n;
    }
    // 1000 tenths over six accounts is 166 each with four left over, so the first four get 16.7
    // and the last two 16.6: 66.8 + 33.2 = 100.0.
    EXPECT_EQ(repartoEquitativo(6), (QStringList{"16.7", "16.7", "16.7", "16.7", "16.6", "16.6"}));
    // One percent is 1,000,000 units. Half a unit rounds up to 1, surrounding spaces are ignored,
    // exponent notation is read, and text that is not a number gives 0.
    EXPECT_EQ(leerMillonesimas(QStringLiteral("33,5")), 33'500'000);
    EXPECT_EQ(leerMillonesimas(QStringLiteral(" 0.0000005 ")), 1);
    EXPECT_EQ(leerMillonesimas(QStringLiteral("1e1")), 10'000'000);
    EXPECT_EQ(leerMillonesimas(QStringLiteral("x")), 0);
    EXPECT_EQ(textoPorcentajeGuardado(33.333), QStringLiteral("33.3"));
    EXPECT_EQ(textoPorcentajeGuardado(0), QStringLiteral("0.0"));
}

// A repository whose load fails: the screen holds no settings.
class SinConfiguracion : public domain::ErpConfiguracionRepository {
public:
    // The load ends in an error, so the provider stops loading and holds no settings.
    domain::ErpConfiguracion getConfiguracion(const QString&) override { throw std::runtime_error("sin red"); }
    domain::ConfiguracionGuardada guardarConfiguracion(const domain::ErpConfiguracion&) override {
        // Counts the call and returns an empty result, so a save that got this far would show up
        // in the count and not as a second error.
        ++guardados;
        return {};
    }
    void reiniciarPeriodoNomina(int, const QDateTime&, const QString&, bool) override {}
    std::atomic<int> guardados{0};
};

TEST(AjustesErpSinConfiguracion, SavingTheTemplateWithNoSettingsHeldSaysSoAndStoresNothing) {
    auto repo = std::make_shared<SinConfiguracion>();
    auto configuracion = std::make_shared<ErpConfiguracionProvider>(repo);
    auto libro = std::make_shared<test::LibroEnMemoria>();
    domain::GrupoNegocio g;
    g.idGrupo = QStringLiteral("g1");
    g.nombre = QStringLiteral("Cocina");
    libro->grupos = {g};
    auto erp = std::make_shared<ErpProvider>(libro);
    auto carga = erp->cargarDatos(QStringLiteral("n1"), true);
    ASSERT_TRUE(waitUntil([&] { return carga.isFinished(); }, 10s));
    QTemporaryDir carpeta;
    ServiciosAjustesErp servicios;
    servicios.sesion.perfil = [] {
        domain::UserProfile p;
        p.idNegocio = QStringLiteral("n1");
        return std::optional<domain::UserProfile>(p);
    };
    servicios.configuracion = configuracion;
    servicios.erp = erp;
    servicios.ajustes = std::make_shared<SettingsProvider>(
        std::make_shared<platform::SettingsPreferences>(carpeta.filePath(QStringLiteral("prefs.ini"))));
    // Declared after the providers and the folder, so it is destroyed before them, together with
    // the screen it owns.
    QWidget ventana;
    ventana.resize(900, 1400);
    auto* pantalla = new ErpAjustesScreen(servicios, &ventana);
    pantalla->setGeometry(0, 0, 900, 1400);
    ventana.show();
    QLineEdit* campo = nullptr;
    // abrir() cannot be used here because it waits for settings that never arrive. This waits for
    // the end of the load and for the account's field to be visible.
    ASSERT_TRUE(waitUntil(
        [&] {
            campo = ventana.findChild<QLineEdit*>(QStringLiteral("porcentaje_g1"));
            return !configuracion->isLoading() && campo != nullptr && campo->isVisible();
        },
        10s));
    EXPECT_EQ(campo->text(), QStringLiteral("0.0"));
    // Typing over the selection turns 0.0 into 100. The sum is then valid and the save button
    // enabled, so the click gets as far as the check for missing settings.
    campo->selectAll();
    test::teclear(campo, QStringLiteral("100"));
    clic(ventana.findChild<QPushButton*>(QStringLiteral("guardarProrrateo")));
    EXPECT_TRUE(waitUntil(
        [&] {
            return avisos(&ventana).contains(
                QStringLiteral("Error al guardar: la configuración del ERP no está cargada."));
        },
        10s));
    // Read after the error notice has appeared, when the save attempt is already over.
    EXPECT_EQ(repo->guardados.load(), 0);
}

} // namespace
} // namespace korvel::ui::erp
