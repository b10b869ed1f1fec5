// The menu onboarding screen offscreen with real input: upload with recording pickers, the loader's texts on a
// manual clock, the review with its cards and both edit dialogs, a failed reading and a failed save.

#include "app/data/services/menu_ai/menu_ai_service.h"
#include "app/data/services/menu_ai/menu_importador.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/functions/functions_client.h"
#include "app/platform/http/curl_http_client.h"
#include "app/presentation/providers/menu_onboarding_provider.h"
#include "app/presentation/screens/auth/menu_onboarding_screen.h"
#include "app/presentation/screens/auth/widgets/menu_onboarding/edit_extracted_category_dialog.h"
#include "app/presentation/screens/auth/widgets/menu_onboarding/edit_extracted_product_dialog.h"
#include "app/presentation/screens/auth/widgets/menu_onboarding/menu_review_cards.h"
#include "app/presentation/screens/auth/widgets/menu_onboarding/menu_review_step.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/menu_onboarding_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/manual_timers.h"
#include "tests/support/scripted_http_server.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;

// The tests address this menu by position, so its order matters. It has five categories and six
// products (2 + 1 + 1 + 1 + 1). The price of -5 in the last category blocks the confirm button,
// while the zero prices, Gringa and the variant "Uno", do not.
const char* kMenu = R"({"result":{"data":{"categorias":[
  {"nombre":"Tacos","productos":[
    {"nombre":"Taco al pastor con piña y doble tortilla de maíz hecha a mano","descripcion":"Con cebolla y cilantro",
     "precio_base":22.5,"variantes":[{"nombre":"Orden","precio":95},{"nombre":"Media","precio":50},{"nombre":"Uno","precio":0}],
     "modificadores":[{"nombre_grupo":"Extras","opciones":[{"nombre":"Queso","precio_extra":12}]}]},
    {"nombre":"Gringa","descripcion":"   ","precio_base":0}]},
  {"nombre":"Bebidas","productos":[{"nombre":"Agua de jamaica","precio_base":10.5}]},
  {"nombre":"Postres","productos":[{"nombre":"Flan napolitano","precio_base":45}]},
  {"nombre":"Niños","productos":[{"nombre":"Quesadilla","precio_base":35}]},
  {"nombre":"Extras","productos":[{"nombre":"Guacamole","precio_base":-5}]}]}}})";

// Runs the real screen, provider, service and HTTP client against a local scripted server. What a
// person or the clock would supply, the picked files and the passing of time, comes from fakes.
class MenuOnboardingScreenTest : public testing::Test {
protected:
    void SetUp() override {
        // The handler reads retraso, status and respuesta when a request arrives, so a test
        // changes the next answer by setting them before the click that sends it.
        servidor = std::make_unique<ScriptedHttpServer>([this](const RecordedRequest&, ScriptedConnection& c) {
            if (retraso.count() > 0) {
                std::this_thread::sleep_for(retraso);
            }
            c.respond(status, respuesta);
        });
        auto http = std::make_shared<platform::CurlHttpClient>();
        // The token callback hands back a fixed value, so the functions client works without
        // anyone signing in.
        auto funciones = std::make_shared<platform::FunctionsClient>(
            http, servidor->url() + "/functions", [](bool) { return std::optional<std::string>("t"); });
        archivos = std::make_shared<DialogoArchivosGrabador>();
        provider = std::make_shared<ui::MenuOnboardingProvider>(std::make_shared<data::MenuAiService>(funciones, 5s),
                                                                archivos);
        picker = std::make_shared<PickerMenuGrabador>();
        ASSERT_TRUE(dir.isValid());
        // The picker answers with paths, so real JPEG files are written for the screen to load as
        // thumbnails and for the reading to send.
        QImage foto(320, 200, QImage::Format_RGB32);
        foto.fill(Qt::darkYellow);
        for (const char* nombre : {"menu1.jpg", "menu2.jpg"}) {
            ASSERT_TRUE(foto.save(dir.filePath(nombre), "JPEG"));
            picker->respuesta << dir.filePath(nombre);
        }
    }

    // Each call builds a new screen over the same provider. Photos or a menu left there by an
    // earlier screen are therefore still present when a second one opens.
    std::unique_ptr<ui::MenuOnboardingScreen> pantalla(int ancho = 1280) {
        ui::MenuOnboardingServicios s;
        s.provider = provider;
        s.picker = picker;
        // Nobody listens on port 9: a save fails at once.
        auto backend = std::make_shared<platform::BackendClient>(std::make_shared<platform::CurlHttpClient>(),
                                                                 "http://127.0.0.1:9", "anon");
        s.importador = std::make_shared<data::MenuImportador>(backend, nullptr, nullptr);
        s.idNegocio = [] { return QStringLiteral("negocio-1"); };
        // Only records the id, which lets a test check both that the skip marked the business and
        // that a cancelled skip did not.
        s.marcarOnboarding = [this](const QString& id) { omitidos << id; };
        s.recargarNegocio = [](const QString&) { return QFuture<void>(); };
        s.recargarCatalogo = [](const QString&) { return QFuture<void>(); };
        // The screen takes its timers from the manual clock, so the loader's text changes when a
        // test calls reloj.avanzar and not as real time passes.
        s.temporizadores = reloj.fabrica();
        auto p = std::make_unique<ui::MenuOnboardingScreen>(s);
        p->resize(ancho, 800);
        p->show();
        return p;
    }

    // Returns null when nothing under the given widget has that object name. The search covers
    // only that widget's children, which matters when a screen and its dialog use the same name.
    static QPushButton* boton(QWidget* en, const char* nombre) {
        return en->findChild<QPushButton*>(QString::fromLatin1(nombre));
    }

    // From the welcome to the review with the picker's photos.
    void hastaLaRevision(ui::MenuOnboardingScreen& p) {
        QTest::mouseClick(boton(&p, "comenzar"), Qt::LeftButton);
        QTest::mouseClick(boton(&p, "cargarFotos"), Qt::LeftButton);
        QTest::mouseClick(p.botonProcesar(), Qt::LeftButton);
        // ASSERT_TRUE may be used here because the function returns void. The wait covers a whole
        // round trip to the scripted server.
        ASSERT_TRUE(waitUntil([&] { return p.step() == 3; }, 20s));
    }

    std::unique_ptr<ScriptedHttpServer> servidor;
    // Together with status and retraso this makes up the server's next answer; by default it is
    // the full menu, with status 200 and no delay.
    std::string respuesta = kMenu;
    int status = 200;
    std::chrono::milliseconds retraso{0};
    std::shared_ptr<DialogoArchivosGrabador> archivos;
    std::shared_ptr<ui::MenuOnboardingProvider> provider;
    std::shared_ptr<PickerMenuGrabador> picker;
    RelojManual reloj;
    // Ids passed to marcarOnboarding, in call order.
    QStringList omitidos;
    QTemporaryDir dir;
};

TEST_F(MenuOnboardingScreenTest, UploadPicksPhotosOrAPdfAndTheLoaderTurnsItsTexts) {
    auto p = pantalla();
    saveScreenshot(*p, QStringLiteral("menu_onboarding_bienvenida"));
    QTest::mouseClick(boton(p.get(), "comenzar"), Qt::LeftButton);
    EXPECT_EQ(p->step(), 1);
    EXPECT_FALSE(p->botonProcesar()->isEnabled());

    // The fake's answer is still an empty list, which is how a cancelled file dialog reports back.
    // The request is recorded all the same, so its extension and single-file flag can be checked.
    QTest::mouseClick(boton(p.get(), "cargarPdf"), Qt::LeftButton);
    ASSERT_EQ(archivos->pedidos.size(), 1U);
    EXPECT_EQ(archivos->pedidos[0].extensiones, QStringList{QStringLiteral("pdf")});
    EXPECT_FALSE(archivos->pedidos[0].varios);
    EXPECT_FALSE(p->botonProcesar()->isEnabled()) << "a cancelled pick changes nothing";

    QTest::mouseClick(boton(p.get(), "cargarFotos"), Qt::LeftButton);
    ASSERT_EQ(picker->pedidos.size(), 1U);
    // The size and quality limits travel in the request to the picker, where the fake records
    // them; the fake itself does not resize anything.
    EXPECT_EQ(picker->pedidos[0].ladoMaximo, 1600);
    EXPECT_EQ(picker->pedidos[0].calidadJpeg, 85);
    EXPECT_EQ(provider->imagenes().size(), 2U);
    EXPECT_TRUE(p->botonProcesar()->isEnabled());
    EXPECT_EQ(p->findChildren<QLabel*>(QStringLiteral("miniatura")).size(), 2);
    saveScreenshot(*p, QStringLiteral("menu_onboarding_carga"));

    // No such PDF exists on disk. The path is enough because the file is removed again before
    // anything is processed, and only its name is shown.
    archivos->respuesta = {dir.filePath(QStringLiteral("carta.pdf"))};
    QTest::mouseClick(boton(p.get(), "cargarPdf"), Qt::LeftButton);
    EXPECT_TRUE(provider->imagenes().empty()) << "a PDF replaces the photos";
    ASSERT_NE(p->findChild<QLabel*>(QStringLiteral("nombrePdf")), nullptr);
    EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("nombrePdf"))->text(), QStringLiteral("carta.pdf"));
    QTest::mouseClick(boton(p.get(), "quitarPdf"), Qt::LeftButton);
    // The photos went when the PDF came in, so removing the PDF leaves nothing to process and the
    // button has to go off again.
    ASSERT_TRUE(waitUntil([&] { return !p->botonProcesar()->isEnabled(); }));

    QTest::mouseClick(boton(p.get(), "cargarFotos"), Qt::LeftButton);
    // Holds the answer back long enough to look at the loading step; without the delay the screen
    // could pass to the review before the checks run.
    retraso = 1500ms;
    QTest::mouseClick(p->botonProcesar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return p->step() == 2; }));
    EXPECT_TRUE(p->loaderActivo());
    auto* texto = p->findChild<QLabel*>(QStringLiteral("textoLoader"));
    EXPECT_EQ(texto->text(), ui::MenuOnboardingScreen::textosLoader()[0]);
    // Each text lasts three seconds on the manual clock, so this is the first tick and shows the
    // text at index 1.
    reloj.avanzar(3s);
    EXPECT_EQ(texto->text(), ui::MenuOnboardingScreen::textosLoader()[1]);
    saveScreenshot(*p, QStringLiteral("menu_onboarding_procesando"));
    // Eighteen more seconds are six ticks, seven with the earlier one, which brings the index
    // round to 0. Manual time does not shorten the server's real delay, so the answer is still
    // awaited below.
    reloj.avanzar(18s);
    EXPECT_EQ(p->loaderTextIndex(), 0) << "after seven ticks the first text again";
    ASSERT_TRUE(waitUntil([&] { return p->step() == 3; }, 20s));
    EXPECT_FALSE(p->loaderActivo());
}

TEST_F(MenuOnboardingScreenTest, ReviewShowsCardsAndEditsGoThroughTheDialogs) {
    // Leaves a single photo, so this test also covers a reading made from one image.
    picker->respuesta.removeLast();
    auto p = pantalla();
    hastaLaRevision(*p);
    ui::MenuReviewStep* revision = p->review();
    EXPECT_EQ(revision->findChild<QLabel*>(QStringLiteral("pildoraCategorias"))->text(),
              QStringLiteral("5 categorías"));
    EXPECT_EQ(revision->findChild<QLabel*>(QStringLiteral("pildoraProductos"))->text(), QStringLiteral("6 productos"));
    auto tarjetas = revision->tarjetas();
    ASSERT_EQ(tarjetas.size(), 5U);
    // The third card starts open and the fourth closed, which is why the test has to open the last
    // card before it can reach the product inside it.
    EXPECT_TRUE(tarjetas[2]->expanded());
    EXPECT_FALSE(tarjetas[3]->expanded());
    EXPECT_FALSE(revision->botonConfirmar()->isEnabled()) << "a negative price keeps confirm off";
    saveScreenshot(*p, QStringLiteral("menu_onboarding_revision"));

    // The marked product goes; the header toggles a card.
    QTest::mouseClick(tarjetas[4]->cabecera(), Qt::LeftButton, {}, QPoint(200, 20));
    ASSERT_TRUE(tarjetas[4]->expanded());
    auto* marcada = tarjetas[4]->findChild<ui::MenuProductReviewCard*>();
    ASSERT_NE(marcada->problema(), nullptr);
    EXPECT_EQ(marcada->problema()->text(), QStringLiteral("Precio negativo"));
    QTest::mouseClick(marcada->findChild<QPushButton*>(QStringLiteral("eliminarProducto")), Qt::LeftButton);
    // Confirm comes on although products with a price of 0 remain: only the negative price held it
    // back. The button is asked for again on each try and checked for null, since the review may
    // be rebuilding its contents.
    ASSERT_TRUE(waitUntil([&] { return revision->botonConfirmar() && revision->botonConfirmar()->isEnabled(); }));
    // The cards are fetched again after the deletion, because the pointers taken before it may
    // belong to cards that have been replaced.
    tarjetas = revision->tarjetas();
    EXPECT_TRUE(tarjetas[4]->expanded()) << "a card keeps its state by position";
    // A category stays in the menu after its last product goes, with a count of zero and a text in
    // place of the products.
    EXPECT_EQ(tarjetas[4]->conteo()->text(), QStringLiteral("0 productos detectados"));
    EXPECT_EQ(tarjetas[4]->findChild<QLabel*>(QStringLiteral("sinProductos"))->text(),
              QStringLiteral("No hay productos en esta categoría."));
    EXPECT_EQ(tarjetas[1]->conteo()->text(), QStringLiteral("1 producto detectado"));

    // Category: blanks are refused, Enter saves the trimmed name.
    QTest::mouseClick(tarjetas[1]->botonEditar(), Qt::LeftButton);
    ui::EditExtractedCategoryDialog* cat = nullptr;
    // The dialog may not exist yet right after the click, so the condition both looks for it and
    // stores the pointer once found.
    ASSERT_TRUE(waitUntil([&] { return (cat = p->findChild<ui::EditExtractedCategoryDialog*>()) != nullptr; }));
    // Selecting everything first makes the typed blanks replace the old name instead of being
    // added to it.
    cat->campoNombre()->selectAll();
    QTest::keyClicks(cat->campoNombre(), QStringLiteral("   "));
    QTest::mouseClick(cat->botonGuardar(), Qt::LeftButton);
    EXPECT_EQ(cat->error()->text(), QStringLiteral("Ingresa un nombre para la categoría."));
    EXPECT_TRUE(cat->isVisible());
    saveScreenshot(*cat, QStringLiteral("menu_onboarding_dialogo_categoria"));
    // This is typed after the three blanks already in the field, so the saved name has to be
    // trimmed at both ends. Typing also hides the error, without another press on save.
    QTest::keyClicks(cat->campoNombre(), QStringLiteral("Aguas frescas  "));
    EXPECT_TRUE(cat->error()->isHidden());
    QTest::keyClick(cat->campoNombre(), Qt::Key_Return);
    ASSERT_TRUE(
        waitUntil([&] { return provider->menuExtraido()->categorias[1].nombre == QStringLiteral("Aguas frescas"); }));

    // Product: blank name refused; price 99 then "Agregar" adds a variant at 99; the card shows the saved price.
    tarjetas = revision->tarjetas();
    auto* primera = tarjetas[0]->findChild<ui::MenuProductReviewCard*>();
    QTest::mouseClick(primera->botonEditar(), Qt::LeftButton);
    ui::EditExtractedProductDialog* prod = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (prod = p->findChild<ui::EditExtractedProductDialog*>()) != nullptr; }));
    // The field shows the price as a plain number, 22.5, whereas the card formats it as money with
    // two decimals.
    EXPECT_EQ(prod->campoPrecio()->text(), QStringLiteral("22.5"));
    prod->campoNombre()->clear();
    QTest::mouseClick(prod->botonGuardar(), Qt::LeftButton);
    EXPECT_EQ(prod->errorNombre()->text(), QStringLiteral("El nombre del producto es obligatorio."));
    QTest::keyClicks(prod->campoNombre(), QStringLiteral("Taco al pastor"));
    EXPECT_TRUE(prod->errorNombre()->isHidden());
    prod->campoPrecio()->selectAll();
    QTest::keyClicks(prod->campoPrecio(), QStringLiteral("99"));
    // The price has to be typed before this click: the new variant takes what the field holds at
    // that moment, 99, and not the product's stored 22.5.
    QTest::mouseClick(prod->findChild<QPushButton*>(QStringLiteral("agregarVariante")), Qt::LeftButton);
    // The first variant goes; the others keep their own texts.
    auto filas = prod->findChild<QWidget*>(QStringLiteral("seccionVariantes"))
                     ->findChildren<QPushButton*>(QStringLiteral("eliminarFila"));
    // Three variants came from the menu and one was just added. The search stays inside the
    // variants section, so rows elsewhere in the dialog cannot change the count.
    ASSERT_EQ(filas.size(), 4);
    QTest::mouseClick(filas[0], Qt::LeftButton);
    // Waits until the removed row's widgets are really gone, since they may outlive the click.
    ASSERT_TRUE(waitUntil([&] {
        return prod->findChild<QWidget*>(QStringLiteral("seccionVariantes"))
                   ->findChildren<QPushButton*>(QStringLiteral("eliminarFila"))
                   .size() == 3;
    }));
    saveScreenshot(*prod, QStringLiteral("menu_onboarding_dialogo_producto"));
    QTest::mouseClick(prod->botonGuardar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return provider->menuExtraido()->categorias[0].productos[0].precioBase == 99.0; }));
    const auto& editado = provider->menuExtraido()->categorias[0].productos[0];
    EXPECT_EQ(editado.nombre, QStringLiteral("Taco al pastor"));
    // Once "Orden" is removed, "Media", "Uno" and "Nueva variante" remain, so the added variant
    // sits at index 2.
    ASSERT_EQ(editado.variantes.size(), 3U);
    EXPECT_EQ(editado.variantes[0].nombre, QStringLiteral("Media"));
    EXPECT_EQ(editado.variantes[2].nombre, QStringLiteral("Nueva variante"));
    EXPECT_DOUBLE_EQ(editado.variantes[2].precio, 99.0);
    // The modifiers were not touched in the dialog and have to come through the save unchanged.
    EXPECT_EQ(editado.modificadores[0].opciones[0].nombre, QStringLiteral("Queso"));
    // The provider holds the new price before the card necessarily shows it, so the card is looked
    // up afresh on every try and may be missing for a moment.
    ASSERT_TRUE(waitUntil([&] {
        auto* t = revision->tarjetas()[0]->findChild<ui::MenuProductReviewCard*>();
        return t != nullptr && t->precio()->text() == QStringLiteral("$99.00");
    }));

    // Cancelling the product dialog after edits changes nothing.
    const domain::ProductoExtraido antes = provider->menuExtraido()->categorias[0].productos[1];
    QTest::mouseClick(revision->tarjetas()[0]->findChildren<ui::MenuProductReviewCard*>()[1]->botonEditar(),
                      Qt::LeftButton);
    // Visibility is checked as well, because the dialog saved before may still be a child of the
    // screen after closing and would otherwise be taken for the new one.
    ASSERT_TRUE(waitUntil(
        [&] { return (prod = p->findChild<ui::EditExtractedProductDialog*>()) != nullptr && prod->isVisible(); }));
    QTest::keyClicks(prod->campoPrecio(), QStringLiteral("5"));
    QTest::mouseClick(prod->findChild<QPushButton*>(QStringLiteral("agregarGrupo")), Qt::LeftButton);
    QTest::mouseClick(prod->findChild<QPushButton*>(QStringLiteral("cancelar")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return p->findChild<ui::EditExtractedProductDialog*>() == nullptr; }));
    // Comparing the JSON forms covers every field written there at once, including the variant and
    // modifier lists.
    EXPECT_EQ(provider->menuExtraido()->categorias[0].productos[1].toJson(), antes.toJson());

    p->resize(700, 800);
    // Lets the narrower layout take effect before the picture is taken.
    QCoreApplication::processEvents();
    saveScreenshot(*p, QStringLiteral("menu_onboarding_revision_angosta"));
}

TEST_F(MenuOnboardingScreenTest, FailuresKeepWhatTheUserDid) {
    auto p = pantalla();
    QTest::mouseClick(boton(p.get(), "comenzar"), Qt::LeftButton);
    QTest::mouseClick(boton(p.get(), "cargarFotos"), Qt::LeftButton);
    // The screen is already open; the handler picks up the failure when the next request arrives.
    status = 500;
    respuesta = R"({"error":{"status":"INTERNAL","message":"sin servicio"}})";
    QTest::mouseClick(p->botonProcesar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return p->step() == 1; }, 20s));
    EXPECT_EQ(provider->imagenes().size(), 2U) << "the photos stay";
    // The message joins a fixed opening with the server's own text, its error status and the HTTP
    // code. An absent error reads as an empty text, so the check fails instead of dereferencing
    // nothing.
    EXPECT_EQ(provider->errorText().value_or(QString()),
              QStringLiteral("Ocurrió un error al procesar el menú con IA: sin servicio (INTERNAL, HTTP 500)"));
    auto* aviso = p->findChild<ui::SnackBar*>();
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->kind(), ui::SnackBar::Kind::error);
    EXPECT_FALSE(p->loaderActivo());

    status = 200;
    // Here the list of categories sits directly under "data", without the "categorias" object that
    // kMenu has; both shapes have to be read. The retry uses the photos kept after the failure,
    // with no second pick.
    respuesta = R"({"result":{"data":[{"nombre":"Postres","productos":[{"nombre":"Flan","precio_base":45}]}]}})";
    QTest::mouseClick(p->botonProcesar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return p->step() == 3; }, 20s));
    QTest::mouseClick(p->review()->tarjetas()[0]->findChild<ui::MenuProductReviewCard*>()->botonEliminar(),
                      Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return provider->menuExtraido()->totalProductos() == 1; }));
    // The save cannot reach the backend: back to the review with the edit, and the error in red.
    QTest::mouseClick(p->review()->botonConfirmar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return provider->status() == ui::MenuOnboardingStatus::error; }, 20s));
    EXPECT_EQ(p->step(), 3);
    EXPECT_EQ(provider->menuExtraido()->totalProductos(), 1);
    // Only the opening is compared, since the rest comes from the failed connection.
    EXPECT_TRUE(
        provider->errorText()->startsWith(QStringLiteral("Error al crear los productos en la base de datos: ")));
    saveScreenshot(*p, QStringLiteral("menu_onboarding_guardado_fallido"));

    // The skip asks first; "Cancelar" writes nothing, "Omitir" marks the business.
    provider->limpiarArchivos();
    auto p2 = pantalla(700);
    QTest::mouseClick(boton(p2.get(), "comenzar"), Qt::LeftButton);
    QTest::mouseClick(boton(p2.get(), "omitir"), Qt::LeftButton);
    QDialog* pregunta = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (pregunta = p2->findChild<QDialog*>(QStringLiteral("dialogoOmitir"))) != nullptr; }));
    saveScreenshot(*pregunta, QStringLiteral("menu_onboarding_omitir"));
    QTest::mouseClick(boton(pregunta, "cancelar"), Qt::LeftButton);
    // The cancelled dialog has to be gone before the skip is pressed again; otherwise the next
    // search could find the old one.
    ASSERT_TRUE(waitUntil([&] { return p2->findChild<QDialog*>(QStringLiteral("dialogoOmitir")) == nullptr; }));
    EXPECT_TRUE(omitidos.isEmpty());
    EXPECT_EQ(p2->step(), 1);
    QTest::mouseClick(boton(p2.get(), "omitir"), Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return (pregunta = p2->findChild<QDialog*>(QStringLiteral("dialogoOmitir"))) != nullptr; }));
    // The screen and the dialog each have a button named "omitir", so this search starts from the
    // dialog.
    QTest::mouseClick(boton(pregunta, "omitir"), Qt::LeftButton);
    // Comparing the whole list shows that the business was marked once, and that the cancelled
    // attempt added nothing.
    ASSERT_TRUE(waitUntil([&] { return omitidos == QStringList{QStringLiteral("negocio-1")}; }));
}

} // namespace
} // namespace korvel::test
