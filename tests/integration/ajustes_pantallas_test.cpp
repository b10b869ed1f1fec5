// The modules and business profile screens against the stand-in: switches clicked land in the stored JSON,
// a save the backend cannot take puts the switch back with the banner, the profile's phone and validation,
// and picked images uploaded under the business's folder.

#include "app/data/repositories/modulos/modulos_repository_impl.h"
#include "app/data/repositories/negocio/negocio_repository_impl.h"
#include "app/platform/media/image_picker.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/screens/modulos/modulos_config_screen.h"
#include "app/presentation/screens/negocio/perfil_negocio_screen.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/integration/session_state_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include <QImage>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;
using ui::ModulosConfigScreen;
using ui::ModulosProvider;
using ui::NegocioProvider;
using ui::PerfilNegocioScreen;

// Stands in for the system's image picker and answers at once with the path set by the test. With
// archivo left empty it behaves like a person who picks nothing.
class PickerFijo : public platform::ImagePicker {
public:
    std::optional<QString> archivo;
    std::optional<QString> pickImage(QWidget*, platform::OrigenImagen, const platform::PedidoImagen&) override {
        return archivo;
    }
};

// Builds single screens in a plain window, without starting the program. Each test makes its own
// repository and provider over the shared backend and pushes the screen on the page stack.
class AjustesPantallasTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        // The program's start-up doesn't run here, so the fonts and the light theme are applied by
        // hand; sizes and screenshots depend on them.
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        // The phone is stored with prefix, spaces and brackets, so the profile screen has
        // something to reduce to ten digits.
        idNegocio = crearNegocio(QStringLiteral("Cafetería Añil"), std::nullopt, {{"telefono", "+52 (55) 1234-5678"}});
        const std::string administrador = nuevoId().toStdString();
        // The client acts as an administrator of this business. The same new id serves as the user
        // and as the employee.
        backend = backendCon({{"sub", administrador},
                              {"id_negocio", idNegocio.toStdString()},
                              {"id_empleado", administrador},
                              {"rol_app", "admin"}});
        ventana = std::make_unique<QWidget>();
        ventana->resize(1000, 1200);
        auto* layout = new QVBoxLayout(ventana.get());
        layout->setContentsMargins(0, 0, 0, 0);
        pila = new ui::PageStack(new QWidget);
        // The layout makes the stack a child of the window, so destroying the window also destroys
        // the stack and its pages.
        layout->addWidget(pila);
        ventana->show();
    }

    void TearDown() override {
        // The window goes first, so that no screen is still alive while the base fixture takes
        // down what the screens use.
        ventana.reset();
        SessionStateTest::TearDown();
    }

    // Reads the stored row anew at each call, past the repositories, so a check sees what was
    // really written.
    Json fila() { return admin->from("negocios").select("*").eq("id", idNegocio).single(); }

    QString idNegocio;
    std::shared_ptr<platform::BackendClient> backend;
    std::unique_ptr<QWidget> ventana;
    ui::PageStack* pila = nullptr;
};

TEST_F(AjustesPantallasTest, ModuleSwitchesLandInTheStoredConfigurationAndABackendGoneFlipsThemBack) {
    auto repositorio = std::make_shared<data::ModulosRepositoryImpl>(backend, preferencias);
    auto modulos = std::make_shared<ModulosProvider>(repositorio, nullptr);
    ASSERT_TRUE(esperar(modulos->cargar(idNegocio)));
    // The screens get this value through a lambda that captures it by reference, so the reset()
    // further down is seen by the screen created after it.
    std::optional<QString> id = idNegocio;
    auto* pantalla = qobject_cast<ModulosConfigScreen*>(
        pila->push([&] { return new ModulosConfigScreen(modulos, [&] { return id; }); }));
    ASSERT_NE(pantalla, nullptr);
    QCoreApplication::processEvents();

    // The whole tile toggles, and so does its switch.
    QTest::mouseClick(pantalla->findChild<QPushButton*>("moduloMesas"), Qt::LeftButton);
    // No event runs between the click and this check, so the switch must move before the save has
    // an answer.
    EXPECT_FALSE(pantalla->findChild<ui::ToggleSwitch*>("moduloMesasSwitch")->isChecked()) << "moves at once";
    // Three changes are made without waiting for each save. All of them must be in the stored JSON
    // at the end, so a later save may not undo an earlier one.
    QTest::mouseClick(pantalla->findChild<ui::ToggleSwitch*>("moduloInventarioSwitch"), Qt::LeftButton);
    QTest::mouseClick(pantalla->findChild<QPushButton*>("modoKds_mixto"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil(
        [&] {
            const Json c = fila()["configuracion_modulos"];
            // The fallback values are the opposite of what is expected: a missing key counts as
            // true or as an empty mode, so the wait can't pass on an incomplete row.
            return c.value("mesas", true) == false && c.value("control_inventario", true) == false &&
                   c.value("modo_kds", "") == "mixto";
        },
        10s));
    EXPECT_TRUE(pantalla->findChild<QPushButton*>("modoKds_mixto")->isChecked());
    EXPECT_FALSE(pantalla->findChild<ui::ToggleSwitch*>("moduloMesasSwitch")->isChecked());
    EXPECT_FALSE(pantalla->findChild<ui::ToggleSwitch*>("moduloInventarioSwitch")->isChecked());
    EXPECT_FALSE(pantalla->findChild<QWidget*>("bannerErrorModulos")->isVisible());
    saveScreenshot(*ventana, QStringLiteral("modulos_configuracion"));

    // A narrow card stacks the three kitchen modes.
    ventana->resize(480, 1200);
    QCoreApplication::processEvents();
    const auto* digital = pantalla->findChild<QPushButton*>("modoKds_digital");
    const auto* impresora = pantalla->findChild<QPushButton*>("modoKds_impresora");
    // Side by side the two buttons would share the same y; a larger y for the printer mode shows
    // that it has moved below.
    EXPECT_GT(impresora->y(), digital->y());
    // The width is put back because the later screenshot is taken with the same window.
    ventana->resize(1000, 1200);

    // The backend gone: the switch moves, then comes back with the banner.
    auto sinRed = std::make_shared<ModulosProvider>(
        std::make_shared<data::ModulosRepositoryImpl>(backendSinRed(), preferencias), nullptr);
    // Loading has to succeed with no backend at all. This provider shares preferencias with the
    // first one, but only its saves are meant to fail.
    ASSERT_TRUE(esperar(sinRed->cargar(idNegocio)));
    // The old page leaves the stack before the new one comes; pantalla and its children are not
    // used from here on.
    pila->pop();
    auto* offline = qobject_cast<ModulosConfigScreen*>(
        pila->push([&] { return new ModulosConfigScreen(sinRed, [&] { return id; }); }));
    QCoreApplication::processEvents();
    auto* granel = offline->findChild<ui::ToggleSwitch*>("moduloGranelSwitch");
    ASSERT_TRUE(granel->isChecked());
    QTest::mouseClick(granel, Qt::LeftButton);
    // Has to be checked before the wait, because the failed save turns the switch back on.
    EXPECT_FALSE(granel->isChecked());
    ASSERT_TRUE(waitUntil([&] { return offline->findChild<QWidget*>("bannerErrorModulos")->isVisible(); }, 15s));
    // Read as soon as the banner is visible, so the switch must be back by the time the error is
    // shown.
    EXPECT_TRUE(granel->isChecked());
    EXPECT_EQ(offline->findChild<QLabel*>("textoErrorModulos")->text(),
              "Error al guardar. Revisa tu conexión e intenta de nuevo.");
    // The fallback is true, so this holds if the key is true or absent; it fails only if the
    // switched-off value reached the row.
    EXPECT_EQ(fila()["configuracion_modulos"].value("venta_a_granel", true), true);
    saveScreenshot(*ventana, QStringLiteral("modulos_error"));

    // No business: only the notice.
    id.reset();
    pila->pop();
    auto* sinNegocio = qobject_cast<ModulosConfigScreen*>(
        pila->push([&] { return new ModulosConfigScreen(modulos, [&] { return id; }); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(sinNegocio->findChild<QLabel*>("sinNegocio")->isVisible());
    // The tile still exists in the widget tree; it is hidden, not left out.
    EXPECT_FALSE(sinNegocio->findChild<QPushButton*>("moduloMesas")->isVisible());
}

TEST(PerfilNegocioCampos, PhoneAndValidation) {
    // For the first entry, removing the punctuation leaves 525512345678; dropping the leading 52
    // gives the ten digits. "55-1234" has too few digits for a prefix and only loses its dash.
    const std::vector<std::pair<QString, QString>> telefonos{
        {"+52 (55) 1234-5678", "5512345678"}, {"+525512345678", "5512345678"}, {"55-1234", "551234"}, {"", ""}};
    for (const auto& [almacenado, digitos] : telefonos) {
        EXPECT_EQ(PerfilNegocioScreen::digitosTelefono(almacenado), digitos) << almacenado.toStdString();
    }
    // An empty result means that the value is valid. Nine digits are refused, while an empty phone
    // passes because the field is optional.
    EXPECT_EQ(PerfilNegocioScreen::validarTelefono("551234567"), "Ingresa los 10 dígitos del teléfono");
    EXPECT_EQ(PerfilNegocioScreen::validarTelefono(""), "");
    EXPECT_EQ(PerfilNegocioScreen::validarTelefono("5512345678"), "");
    // A name made only of spaces counts as empty.
    EXPECT_EQ(PerfilNegocioScreen::validarNombre("   "), "El nombre del negocio es requerido");
}

TEST_F(AjustesPantallasTest, TheProfileOpensTheStoredPhoneValidatesAndUploadsPickedImages) {
    std::vector<QString> rutas;
    // The upload function may be called from a thread other than the test's, so adding to the list
    // is guarded.
    std::mutex cerrojo;
    auto repositorio = std::make_shared<data::NegocioRepositoryImpl>(backend, preferencias);
    // The second argument takes the place of the real upload: it notes the path and returns an
    // address made from it, which the row must later hold.
    auto negocio = std::make_shared<NegocioProvider>(repositorio, [&](const QByteArray& bytes, const QString& ruta) {
        std::lock_guard l(cerrojo);
        EXPECT_FALSE(bytes.isEmpty());
        rutas.push_back(ruta);
        return QStringLiteral("http://127.0.0.1:9/") + ruta;
    });
    ASSERT_TRUE(esperar(negocio->cargarNegocio(idNegocio)));
    auto picker = std::make_shared<PickerFijo>();
    QTemporaryDir dir;
    QImage imagen(64, 64, QImage::Format_RGB32);
    imagen.fill(Qt::darkCyan);
    // A real PNG file is needed, because the screen decodes it for the preview and the save reads
    // its bytes. dir must live until the save is over, since it deletes the file when it ends.
    picker->archivo = dir.filePath("logo.png");
    ASSERT_TRUE(imagen.save(*picker->archivo));

    // A page below the profile makes it possible to see that the save closes one page and no more.
    pila->push([] { return new QLabel("Ajustes"); });
    auto* pantalla =
        qobject_cast<PerfilNegocioScreen*>(pila->push([&] { return new PerfilNegocioScreen(negocio, picker); }));
    ASSERT_NE(pantalla, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(pantalla->campoNombre()->text(), "Cafetería Añil");
    EXPECT_EQ(pantalla->campoTelefono()->text(), "5512345678");

    // Nine digits: the message, and nothing is written.
    pantalla->campoTelefono()->clear();
    // Typed key by key, because setText() would go round the input limits of the field.
    QTest::keyClicks(pantalla->campoTelefono(), "551234567");
    QTest::mouseClick(pantalla->botonGuardar(), Qt::LeftButton);
    EXPECT_EQ(pantalla->findChild<QLabel*>("errorTelefonoNegocio")->text(), "Ingresa los 10 dígitos del teléfono");
    // The status is still loaded right after the click, so the refused phone has not started a
    // save.
    EXPECT_EQ(negocio->status(), NegocioProvider::Status::loaded);
    // Only digits go in, at most ten.
    QTest::keyClicks(pantalla->campoTelefono(), "8a-99");
    EXPECT_EQ(pantalla->campoTelefono()->text(), "5512345678");

    // A logo picked from the sheet shows at once and is uploaded only by the save.
    pantalla->elegirImagen(PerfilNegocioScreen::Imagen::logo);
    ui::BottomSheet* hoja = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (hoja = ventana->findChild<ui::BottomSheet*>()) != nullptr; }, 5s));
    QTest::mouseClick(hoja->findChild<QPushButton*>("elegirGaleria"), Qt::LeftButton);
    // A pixmap in the label shows that the picked file was read, while the empty list checked next
    // shows that it was not uploaded.
    ASSERT_TRUE(waitUntil([&] { return !pantalla->findChild<QLabel*>("imagenLogo")->pixmap().isNull(); }, 5s));
    EXPECT_TRUE(rutas.empty());
    saveScreenshot(*ventana, QStringLiteral("perfil_negocio"));

    // The spaces at both ends must be gone in the stored name.
    pantalla->campoNombre()->setText("  Cafetería Añil Centro ");
    QTest::mouseClick(pantalla->botonGuardar(), Qt::LeftButton);
    // Two pages were pushed, the label and the profile. A depth of 1 means that only the label is
    // left; pantalla must not be used after this.
    ASSERT_TRUE(waitUntil([&] { return pila->depth() == 1; }, 10s)) << "the page closes after the save";
    const Json guardada = fila();
    EXPECT_EQ(guardada["nombre"], "Cafetería Añil Centro");
    // The field shows ten digits, and the save puts the +52 prefix back in front of them.
    EXPECT_EQ(guardada["telefono"], "+525512345678");
    ASSERT_EQ(rutas.size(), 1u);
    // The path is the business's own folder, then a name that begins with the kind of image; the
    // ending is that of the picked file.
    EXPECT_TRUE(rutas[0].startsWith("negocios/" + idNegocio + "/logo_")) << rutas[0].toStdString();
    EXPECT_TRUE(rutas[0].endsWith(".png"));
    EXPECT_EQ(guardada["url_logo"], ("http://127.0.0.1:9/" + rutas[0]).toStdString());
    EXPECT_TRUE(guardada["url_portada"].is_null()) << "no cover picked: left as it was";
}

TEST_F(AjustesPantallasTest, AFailedProfileSaveKeepsWhatWasTyped) {
    auto negocio =
        std::make_shared<NegocioProvider>(std::make_shared<data::NegocioRepositoryImpl>(backend, preferencias));
    // The values loaded here are what the save compares against, so the rename below has to come
    // after this line.
    ASSERT_TRUE(esperar(negocio->cargarNegocio(idNegocio)));
    auto* pantalla = qobject_cast<PerfilNegocioScreen*>(
        pila->push([&] { return new PerfilNegocioScreen(negocio, std::make_shared<PickerFijo>()); }));
    QCoreApplication::processEvents();
    // Another terminal renames the business first: this save misses and shows the stored values.
    admin->from("negocios").update({{"nombre", "Cafetería Añil Norte"}}).eq("id", idNegocio).execute();
    pantalla->campoNombre()->setText("Mi Cafetería");
    QTest::mouseClick(pantalla->botonGuardar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return negocio->status() == NegocioProvider::Status::loaded; }, 10s));
    EXPECT_EQ(pila->top(), pantalla) << "the page stays";
    // After a conflict the field shows the stored name and the typed one is dropped, unlike the
    // case without a backend below.
    EXPECT_EQ(pantalla->campoNombre()->text(), "Cafetería Añil Norte");
    // The last bar in the list is the newest. The size of this list is also the mark for the
    // second half, where one more bar must appear.
    const auto barras = ventana->findChildren<ui::SnackBar*>();
    ASSERT_FALSE(barras.isEmpty());
    EXPECT_EQ(barras.back()->text(), "Error al guardar: Otro equipo cambió esta configuración. Revisa los valores "
                                     "actuales y vuelve a guardar.");
    EXPECT_EQ(fila()["nombre"], "Cafetería Añil Norte");

    // The backend gone: the typed name stays for another try.
    auto sinRed =
        std::make_shared<NegocioProvider>(std::make_shared<data::NegocioRepositoryImpl>(backendSinRed(), preferencias));
    ASSERT_TRUE(esperar(sinRed->cargarNegocio(idNegocio)));
    // The page of the first half is closed here, so pantalla is not used again.
    pila->pop();
    auto* offline = qobject_cast<PerfilNegocioScreen*>(
        pila->push([&] { return new PerfilNegocioScreen(sinRed, std::make_shared<PickerFijo>()); }));
    QCoreApplication::processEvents();
    offline->campoNombre()->setText("Mi Cafetería");
    QTest::mouseClick(offline->botonGuardar(), Qt::LeftButton);
    // An earlier bar may still be on screen, so the wait counts bars: one more than before means
    // that the new failure has been reported.
    ASSERT_TRUE(waitUntil([&] { return ventana->findChildren<ui::SnackBar*>().size() > barras.size(); }, 15s));
    EXPECT_EQ(offline->campoNombre()->text(), "Mi Cafetería");
    // The button must be enabled again after the failure, or the kept text could not be sent a
    // second time.
    EXPECT_TRUE(offline->botonGuardar()->isEnabled());
    // Only the beginning is compared, because the rest of the message depends on how the
    // connection failed.
    EXPECT_TRUE(ventana->findChildren<ui::SnackBar*>().back()->text().startsWith("Error al guardar: "));
}

} // namespace
} // namespace korvel::test
