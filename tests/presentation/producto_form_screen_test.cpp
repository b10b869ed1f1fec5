// The product form and the category sheet with real input, saving to the stand-in over HTTP: the layouts on
// both sides of each width, the save flow (a refused name, an unknown business, an upload refused then
// retried, a code in use, the kitchen notices, closing with true), the delete and the category sheet.

#include "app/core/services/r2_storage_service.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/data/datasources/local/catalogo_local_data_source.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/repositories/catalogo/catalogo_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/functions/functions_client.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/platform/upload/presigned_upload.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/screens/catalogo/producto_form_screen.h"
#include "app/presentation/screens/catalogo/widgets/bloque_info_basica.h"
#include "app/presentation/screens/catalogo/widgets/campo_formulario.h"
#include "app/presentation/screens/catalogo/widgets/categoria_sheet.h"
#include "app/presentation/screens/catalogo/widgets/fila_interruptor.h"
#include "app/presentation/screens/catalogo/widgets/producto_codigo_barras_section.h"
#include "app/presentation/screens/catalogo/widgets/producto_image_picker.h"
#include "app/presentation/screens/catalogo/widgets/producto_precios_section.h"
#include "app/presentation/screens/catalogo/widgets/producto_save_fab.h"
#include "app/presentation/screens/catalogo/widgets/producto_stock_section.h"
#include "app/presentation/screens/catalogo/widgets/section_label.h"
#include "app/presentation/screens/scanner/barcode_scanner_screen.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/dashed_border_box.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "localplatform/server/pg_connection.h"
#include "tests/presentation/kit_pixeles.h"
#include "tests/presentation/modulos_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <QUuid>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace std::chrono_literals;
using test::localPlatform;
using test::saveScreenshot;
using test::waitUntil;

// The same text serves as an SQL parameter and as the key for `productoPorId` and `getCategoria`,
// so the braces that QUuid prints by default are left out.
QString nuevoId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Hands back whatever file the test put there.
class PickerFijo : public platform::ImagePicker {
public:
    // Empty means that no file was chosen. It is read at each pick, so a test can change it while
    // the form is open.
    std::optional<QString> archivo;
    // The last request the form made, kept so that a test can check the size limit and the JPEG
    // quality it asked for.
    platform::PedidoImagen ultimoPedido;
    // Neither the parent nor the origin matters here. The file goes back as it is, without
    // re-encoding, so a PNG stays a PNG all the way to the upload path.
    std::optional<QString> pickImage(QWidget*, platform::OrigenImagen, const platform::PedidoImagen& pedido) override {
        ultimoPedido = pedido;
        return archivo;
    }
};

// Each test gets a business of its own, a local store in its own folder and fresh providers, while
// the platform and the database connection are shared by the tests. Queries therefore filter by
// business, product or category id. A test that swaps one of the `servicios` does it before
// `abrir()` or `CategoriaSheet::show()`, which is where they are handed over.
class ProductoFormPantallaTest : public ::testing::Test {
protected:
    // Builds from the bottom up: business, local store, repository, providers, upload service,
    // then the widgets. The modules and the catalogue are loaded before the test body starts, so a
    // form opened there finds both ready.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // As the program paints it, so the screenshots show what a person sees.
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        negocio = test::createTestBusiness(QStringLiteral("Taquería del Formulario"));
        backend = test::backendClientFor(localPlatform().supabaseUrl.toStdString(), negocio.token, 5s);
        store = data::openLocalObjectStore(dir.filePath(QStringLiteral("default.sqlite")));
        local = std::make_shared<data::CatalogoLocalDataSource>(*store);
        repo = std::make_shared<data::CatalogoRepositoryImpl>(backend, local);
        // The preferences also live in the test's folder, so nothing set on the machine or by
        // another test reaches the catalogue provider.
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        catalogo = std::make_shared<CatalogoProvider>(repo, prefs);
        modulosRepo = std::make_shared<test::ModulosEnMemoria>();
        // The tests drive the stock and the barcode sections, so both modules start on. Modifiers
        // start off, which keeps the default width of 700 in the one-page layout; a test that
        // changes a flag must refresh `modulos` before it opens the form.
        modulosRepo->guardada.codigoBarras = true;
        modulosRepo->guardada.controlInventario = true;
        modulosRepo->guardada.modificadores = false;
        modulos = std::make_shared<ModulosProvider>(modulosRepo, nullptr);
        esperar(modulos->cargar(negocio.id));
        ASSERT_TRUE(waitUntil([&] { return modulos->status() == ModulosProvider::Status::loaded; }));

        auto http = std::make_shared<platform::CurlHttpClient>();
        // Minted once for the owner of the business. The function below hands back this same token
        // at each call, whatever its bool argument says.
        const std::string token = localPlatform().mintIdToken(negocio.owner).toStdString();
        auto functions =
            std::make_shared<platform::FunctionsClient>(http, localPlatform().firebaseFunctionsUrl.toStdString(),
                                                        [token](bool) { return std::optional<std::string>(token); });
        almacen =
            std::make_shared<core::R2StorageService>(std::make_shared<platform::PresignedUpload>(http, functions));

        servicios.repository = repo;
        // The path is noted before the upload runs, so `rutasSubidas` counts the attempts, refused
        // ones included, and not only the uploads that succeeded.
        servicios.subirImagen = [this](const QByteArray& bytes, const QString& ruta) {
            rutasSubidas << ruta;
            return almacen->uploadBytes(bytes, ruta);
        };
        // The fixture keeps its own pointer to this picker, so setting `picker->archivo` later
        // still reaches the form.
        servicios.picker = picker;
        servicios.catalogo = catalogo;
        servicios.modulos = modulos;
        // Read when it is called, not copied now. `AnUnknownBusinessIsSaid` replaces this function
        // to make the id empty.
        servicios.negocio = [this] { return negocio.id; };
        // A fixed clock makes the generated barcode predictable: the digits 123456789 come back
        // inside the 21234567895 that the creation test expects.
        servicios.reloj = [] { return qint64(123456789); };
        cargarCatalogo();

        // The page at the bottom of the stack. Forms and sheets are opened from it, and `abrir()`
        // then finds the new form at `pila->top()`.
        base = new QWidget;
        pila = std::make_unique<PageStack>(base);
        // The size the category sheet tests run at; `abrir()` changes it before it opens a form.
        pila->resize(1280, 800);
        // Qt reports `isVisible()` as false for a child of a window that was never shown, so the
        // visibility checks in the tests depend on this call.
        pila->show();
    }

    // The widgets go first, so no form is left to react to the events run below. The providers
    // follow once the pool is quiet, and the store goes last, with the fixture's members.
    void TearDown() override {
        pila.reset();
        // A save starts a catalogue reload that may start further work when it ends: the store goes only once
        // the pool stays idle.
        for (int i = 0; i < 100; ++i) {
            // Waits at most 100 ms a round, then runs the events that the finished work has
            // queued, since one of them may start the next piece of work. A hundred rounds put the
            // limit at about ten seconds of waiting.
            QThreadPool::globalInstance()->waitForDone(100);
            QCoreApplication::processEvents();
            // One idle reading is not enough: the last task may have queued an event just before
            // it ended. Events are run once more, and only a second idle reading ends the loop.
            if (QThreadPool::globalInstance()->activeThreadCount() == 0) {
                QCoreApplication::processEvents();
                if (QThreadPool::globalInstance()->activeThreadCount() == 0) {
                    break;
                }
            }
        }
        catalogo.reset();
        modulos.reset();
        // This wait has no time limit, because the members are destroyed right after it and a
        // worker still running could reach a store that is gone.
        QThreadPool::globalInstance()->waitForDone();
    }

    // A future that ends on this thread's event loop.
    static void esperar(QFuture<void> futuro) {
        // Polled instead of calling `waitForFinished()`, which would block the very thread whose
        // events have to finish the future. A timeout is recorded as a failure but returns only
        // from this helper, so `SetUp` and `cargarCatalogo` check the provider's status themselves
        // afterwards.
        ASSERT_TRUE(waitUntil([&] { return futuro.isFinished(); }, 20s));
    }

    // Opened at first use and then shared by the tests in this process. It goes straight to the
    // database, so it shows what was really stored, and the rows it inserts stay unknown to
    // `catalogo` until the next `cargarCatalogo()`.
    static localplatform::PgConnection& db() {
        static localplatform::PgConnection connection(localPlatform().databaseUrl.toStdString());
        return connection;
    }
    // The first value of the query's first row ("" for none or null).
    static std::string valor(const std::string& sql, const localplatform::PgParams& params) {
        const auto r = db().exec(sql, params);
        // The row count is tested first because an empty result has no row 0 to ask about null.
        return r.rows() > 0 && !r.isNull(0, 0) ? r.text(0, 0) : std::string();
    }

    // Needed after rows are inserted through `db()`: until this sync, `productoPorId` and
    // `getCategoria` have no way to find them.
    void cargarCatalogo() {
        esperar(catalogo->sincronizarCatalogo(negocio.id));
        ASSERT_TRUE(waitUntil([&] { return catalogo->status() == CatalogoProvider::Status::loaded; }));
    }

    // A picture file of the given format in the test folder.
    QString foto(const QString& nombre, const char* formato = "PNG") {
        // A real image, so an upload that looks at the content accepts it. The format comes from
        // the argument and not from the extension in `nombre`, so a caller has to keep the two in
        // agreement.
        QImage imagen(64, 48, QImage::Format_RGB32);
        imagen.fill(Qt::darkGreen);
        const QString ruta = dir.filePath(nombre);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(imagen.save(ruta, formato));
        return ruta;
    }

    // Sets the width before opening, so the form is laid out for it from the start. It does not
    // clear `resultado`: a test that opens a second form and waits for it to close has to reset
    // that itself. The tests stop using the returned pointer once `resultado` is set, as the form
    // has closed by then.
    ProductoFormScreen* abrir(const ProductoFormArgs& args = {}, int ancho = 700) {
        pila->resize(ancho, 900);
        // Runs when the form closes with an answer. A refused save leaves `resultado` empty, and
        // the tests use that to tell that the form is still open.
        ProductoFormScreen::abrir(base, servicios, args, [this](bool guardado) { resultado = guardado; });
        auto* pantalla = qobject_cast<ProductoFormScreen*>(pila->top());
        EXPECT_NE(pantalla, nullptr);
        // Lets the queued layout and show events run before a test reads sizes, texts or
        // visibility.
        QCoreApplication::processEvents();
        return pantalla;
    }

    // Types key by key because `setText` skips the input filtering that a person's typing goes
    // through: "0a.01" has to end as "0.01". An empty `texto` just clears the field. What the
    // field held before is selected and deleted first, so this helper cannot show where the cursor
    // would land on a click.
    static void escribir(QLineEdit* linea, const QString& texto) {
        linea->setFocus();
        linea->selectAll();
        QTest::keyClick(linea, Qt::Key_Backspace);
        QTest::keyClicks(linea, texto);
    }

    static QPushButton* boton(QWidget* dentro, const QString& nombre) {
        auto* b = dentro->findChild<QPushButton*>(nombre);
        EXPECT_NE(b, nullptr) << nombre.toStdString();
        return b;
    }

    // The visible button of that name anywhere in the application's windows.
    static QPushButton* botonVisible(const QString& nombre) {
        // A dialog can be a window of its own, outside `pila`, so every top-level window is
        // searched. Hidden buttons are passed over, because a dialog closed earlier may still
        // exist with a button of the same name.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            for (auto* b : w->findChildren<QPushButton*>(nombre)) {
                if (b->isVisible()) {
                    return b;
                }
            }
        }
        return nullptr;
    }

    void pulsar(const QString& nombre) {
        QPushButton* b = nullptr;
        // The button may appear only after some events have run, so it is looked for until it
        // shows. On a timeout the helper returns without clicking, which keeps the null pointer
        // away from `mouseClick`.
        ASSERT_TRUE(waitUntil([&] { return (b = botonVisible(nombre)) != nullptr; })) << nombre.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }

    QStringList avisos() const {
        QStringList textos;
        // Takes the notices found under the stack's window whether they are showing or not. An
        // older notice can still be in the list, so a test should look for words that only the
        // step at hand can produce.
        for (auto* barra : pila->window()->findChildren<SnackBar*>()) {
            textos << barra->text();
        }
        return textos;
    }

    bool hayAviso(const QString& texto) const {
        // Kept in a variable because `avisos()` builds a new list at each call, and `begin()` and
        // `end()` must come from the same one.
        const QStringList todos = avisos();
        return std::any_of(todos.begin(), todos.end(), [&](const QString& t) { return t.contains(texto); });
    }

    int productosGuardados() {
        // Counts inactive products too, so a delete, which only marks the row, does not lower it.
        // `count(*)` gives a row even when nothing matches, so `stoi` gets "0" and not an empty
        // text.
        return std::stoi(valor("select count(*) from productos where id_negocio = $1", {negocio.id.toStdString()}));
    }

    // Inserts past the app, with a price of 20. Whether `cargarCatalogo()` is called afterwards
    // decides if the loaded catalogue knows the product, and the tests on repeated codes use both
    // cases.
    void sembrarProducto(const QString& id, const QString& nombre, const QString& sku) {
        db().exec("insert into productos (id, id_negocio, nombre, precio_base, sku) values ($1, $2, $3, 20, $4)",
                  {id.toStdString(), negocio.id.toStdString(), nombre.toStdString(), sku.toStdString()});
    }

    // Members are destroyed in reverse order of declaration: the folder comes first so that it is
    // removed last, after the store has let go of its file, and `store` comes before the data
    // source and the repository built on it.
    QTemporaryDir dir;
    test::TestBusiness negocio;
    std::shared_ptr<platform::BackendClient> backend;
    std::unique_ptr<platform::LocalStore> store;
    std::shared_ptr<data::CatalogoLocalDataSource> local;
    std::shared_ptr<data::CatalogoRepositoryImpl> repo;
    std::shared_ptr<platform::Preferences> prefs;
    std::shared_ptr<CatalogoProvider> catalogo;
    std::shared_ptr<test::ModulosEnMemoria> modulosRepo;
    std::shared_ptr<ModulosProvider> modulos;
    std::shared_ptr<core::R2StorageService> almacen;
    std::shared_ptr<PickerFijo> picker = std::make_shared<PickerFijo>();
    ProductoFormServicios servicios;
    // Upload paths in the order they were tried.
    QStringList rutasSubidas;
    QWidget* base = nullptr;
    std::unique_ptr<PageStack> pila;
    // Empty while the form is open; once it has closed, the value it closed with.
    std::optional<bool> resultado;
};

// The threshold depends on the modifiers module: 750 without it and 900 with it. Under the
// threshold the form is one page without modifiers and tabs with them. Each case is checked twice,
// in the function that picks the layout and on a form really opened at that width.
TEST_F(ProductoFormPantallaTest, LaysOutByWidthOnBothSidesOfEachThreshold) {
    struct Caso {
        int ancho;
        bool modificadores;
        ProductoFormScreen::Disposicion esperada;
        const char* captura;
    };
    using D = ProductoFormScreen::Disposicion;
    // Each pair holds the last narrow width and the first wide one, so a comparison that is off by
    // one fails: 749 gives one page and 750 the desktop layout with modifiers off, 899 gives tabs
    // and 900 the desktop layout with them on.
    const Caso casos[] = {{749, false, D::unaPagina, "producto_form_una_pagina"},
                          {750, false, D::escritorio, "producto_form_escritorio"},
                          {899, true, D::pestanas, "producto_form_pestanas"},
                          {900, true, D::escritorio, "producto_form_escritorio_modificadores"}};
    for (const auto& caso : casos) {
        EXPECT_EQ(ProductoFormScreen::disposicionPara(caso.ancho, caso.modificadores), caso.esperada) << caso.ancho;
        modulosRepo->guardada.modificadores = caso.modificadores;
        // Changing the stored flag is not enough: the provider keeps what it last loaded, so it is
        // refreshed before the form opens.
        esperar(modulos->refrescar(negocio.id));
        QCoreApplication::processEvents();
        auto* pantalla = abrir({}, caso.ancho);
        ASSERT_NE(pantalla, nullptr);
        EXPECT_EQ(pantalla->disposicion(), caso.esperada) << caso.ancho;
        EXPECT_EQ(pantalla->titulo()->text(), QStringLiteral("Nuevo producto"));
        // Exactly one of the two save buttons shows: the floating one in the narrow layouts, the
        // fixed one on the desktop.
        EXPECT_EQ(pantalla->fab()->isVisible(), caso.esperada != D::escritorio);
        EXPECT_EQ(pantalla->guardarEscritorio()->isVisible(), caso.esperada == D::escritorio);
        if (caso.esperada == D::escritorio) {
            EXPECT_EQ(pantalla->guardarEscritorio()->text(), QStringLiteral("Crear producto"));
            // The desktop layout has one panel without modifiers and two with them, in this order.
            QStringList titulos{QStringLiteral("Configurar producto")};
            if (caso.modificadores) {
                titulos << QStringLiteral("Modificadores");
            }
            EXPECT_EQ(pantalla->titulosPaneles(), titulos);
        } else {
            EXPECT_EQ(pantalla->fab()->text(), QStringLiteral("Guardar y vista previa"));
        }
        if (caso.esperada == D::pestanas) {
            ASSERT_NE(pantalla->pestanas(), nullptr);
            EXPECT_EQ(pantalla->pestanas()->tabText(1), QStringLiteral("Modificadores"));
        }
        saveScreenshot(*pila, QString::fromLatin1(caso.captura));
        // Takes this form off the stack before the next case opens its own.
        pila->pop();
    }
}

// The category and unit boxes in the kit's look: a frame with rounded corners in the kit's line colour, and the
// kit's arrow on the box's own fill with no platform button under it.
TEST_F(ProductoFormPantallaTest, TheCategoryAndUnitBoxesTakeTheKitsFrameAndArrow) {
    auto* pantalla = abrir();
    ASSERT_NE(pantalla, nullptr);
    const QColor superficie = theme::color(theme::Rol::superficie);
    for (QComboBox* caja :
         std::initializer_list<QComboBox*>{pantalla->bloque()->categoria(), pantalla->bloque()->unidad()}) {
        ASSERT_TRUE(caja != nullptr && caja->isVisible());
        SCOPED_TRACE(caja->objectName().toStdString());
        // The helper answers with text, and an empty text means the arrow matches. Comparing it
        // with "" makes a failure print what is different.
        EXPECT_EQ(test::flechaDelKit(*caja, superficie).toStdString(), "");
        // Read on the window: a rounded corner shows what lies behind the box.
        const test::Captura ventana(*caja->window());
        // Both points are turned into window coordinates, as the capture is of the whole window.
        // (16, 4) lies on the fill near the top edge, beyond the corner's curve; (3, 3) lies in
        // the corner itself, where a square box would show the same fill.
        const QColor relleno = ventana.en(caja->mapTo(caja->window(), QPoint(16, 4)));
        const QColor esquina = ventana.en(caja->mapTo(caja->window(), QPoint(3, 3)));
        EXPECT_TRUE(test::colorCerca(relleno, superficie, 3)) << "fill " << relleno.name().toStdString();
        EXPECT_FALSE(test::colorCerca(esquina, superficie, 3)) << "square corner " << esquina.name().toStdString();
    }
    saveScreenshot(*pila, QStringLiteral("kit_categoria_unidad"));
}

// One pass through all the sections of the basic block, then a check of the stored rows. The two
// price rows carry through: row 0 is the base price and row 1 is "Orden", and the same indexes
// pick their stock and barcode fields.
TEST_F(ProductoFormPantallaTest, CreatesAProductWithVariantsStockBarcodeAndPicture) {
    picker->archivo = foto(QStringLiteral("tacos.png"));
    auto* pantalla = abrir();
    ASSERT_NE(pantalla, nullptr);
    auto* bloque = pantalla->bloque();
    escribir(bloque->campoNombre()->linea(), QStringLiteral("Tacos de canasta"));
    // A decimal comma is accepted: "10,50" is stored as 10.50.
    escribir(bloque->precios()->campoPrecio(0)->linea(), QStringLiteral("10,50"));
    QTest::mouseClick(bloque->precios()->botonAgregar(), Qt::LeftButton);
    // The new price brings a second row with a name field. It is checked with ASSERT because the
    // lines below use the pointer.
    ASSERT_NE(bloque->precios()->campoNombre(1), nullptr);
    EXPECT_EQ(bloque->precios()->findChild<QLabel*>(QStringLiteral("sectionTrailing"))->text(),
              QStringLiteral("2 precios"));
    escribir(bloque->precios()->campoNombre(1)->linea(), QStringLiteral("Orden"));
    // Letters never reach a price.
    escribir(bloque->precios()->campoPrecio(1)->linea(), QStringLiteral("0a.01"));
    EXPECT_EQ(bloque->precios()->campoPrecio(1)->linea()->text(), QStringLiteral("0.01"));

    // The outer `interruptor()` is the row with its label and the inner one is the switch inside
    // it, which is what takes the click.
    QTest::mouseClick(bloque->stock()->interruptor()->interruptor(), Qt::LeftButton);
    ASSERT_NE(bloque->stock()->campoStock(1), nullptr);
    escribir(bloque->stock()->campoStock(0)->linea(), QStringLiteral("4"));
    // The letter is dropped as it is typed, so this variant holds 6, and with the 4 above the
    // product's total becomes 10.
    escribir(bloque->stock()->campoStock(1)->linea(), QStringLiteral("6x"));
    QTest::mouseClick(bloque->codigos()->interruptor()->interruptor(), Qt::LeftButton);
    ASSERT_NE(bloque->codigos()->botonGenerar(1), nullptr);
    QTest::mouseClick(bloque->codigos()->botonGenerar(1), Qt::LeftButton);
    EXPECT_EQ(bloque->codigos()->campoCodigo(1)->linea()->text(), QStringLiteral("21234567895"));
    // Generating a code for row 1 must leave the other row's code alone.
    EXPECT_EQ(bloque->codigos()->campoCodigo(0)->linea()->text(), QString());

    EXPECT_TRUE(bloque->imagen()->muestraPlaceholder());
    // The click returns while the choice of source is still on screen, which is what lets `pulsar`
    // press a button in it next.
    QTest::mouseClick(bloque->imagen(), Qt::LeftButton);
    pulsar(QStringLiteral("elegirGaleria"));
    // The chosen file reaches the form through events, so it is waited for; saving sooner could
    // store the product without its picture.
    ASSERT_TRUE(waitUntil([&] { return pantalla->form()->imagenSeleccionada().has_value(); }));
    EXPECT_EQ(picker->ultimoPedido.ladoMaximo, 1024);
    EXPECT_EQ(picker->ultimoPedido.calidadJpeg, 85);
    EXPECT_TRUE(bloque->imagen()->botonEliminar()->isVisible());
    saveScreenshot(*pila, QStringLiteral("producto_form_lleno"));

    QTest::mouseClick(pantalla->fab(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return resultado.has_value(); }, 20s))
        << avisos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(*resultado);
    // One picture gives one upload, and the path keeps the extension of the file that was picked.
    ASSERT_EQ(rutasSubidas.size(), 1);
    EXPECT_TRUE(rutasSubidas[0].startsWith(QStringLiteral("productos/")));
    EXPECT_TRUE(rutasSubidas[0].endsWith(QStringLiteral(".png")));

    // The business is new, so its only product is the one just created and no name is needed to
    // find it.
    const std::string id = valor("select id from productos where id_negocio = $1", {negocio.id.toStdString()});
    EXPECT_EQ(valor("select nombre from productos where id = $1", {id}), "Tacos de canasta");
    EXPECT_EQ(valor("select precio_base::numeric(12,2)::text from productos where id = $1", {id}), "10.50");
    EXPECT_EQ(valor("select controlar_stock::text from productos where id = $1", {id}), "true");
    // The product's own stock is the sum of its variants: 4 + 6 = 10.
    EXPECT_EQ(valor("select en_stock::float8::text from productos where id = $1", {id}), "10");
    EXPECT_NE(valor("select coalesce(imagen_url, '') from productos where id = $1", {id}), "");
    // Both variants in one text, the dearer first so that the order is fixed. In SQL, joining with
    // null gives null and `string_agg` skips nulls, so without the `coalesce` the base price,
    // which has no code, would vanish from the result.
    EXPECT_EQ(valor("select string_agg(nombre_variante || '=' || precio::numeric(12,2)::text || '/' || stock || '/' || "
                    "coalesce(sku, '-'), "
                    "',' order by precio desc) from producto_variantes where id_producto = $1 and activo",
                    {id}),
              "Precio base=10.50/4/-,Orden=0.01/6/21234567895");
    // The loaded catalogue has it at once.
    ASSERT_NE(catalogo->productoPorId(QString::fromStdString(id)), nullptr);
}

// The price and the stock as a person fills them: a click at the left edge of what the field shows, then the
// digits; 350 and 12 are stored, where the "0" they opened with once made them 3,500 and 120.
TEST_F(ProductoFormPantallaTest, PriceAndStockStoreWhatIsTypedAtTheLeftEdge) {
    auto* pantalla = abrir();
    ASSERT_NE(pantalla, nullptr);
    auto* bloque = pantalla->bloque();
    escribir(bloque->campoNombre()->linea(), QStringLiteral("Agua de horchata"));
    QTest::mouseClick(bloque->stock()->interruptor()->interruptor(), Qt::LeftButton);
    ASSERT_NE(bloque->stock()->campoStock(0), nullptr);
    // One row each for price and stock. `escribir` is not used on them, because it empties the
    // field first and would hide any text that was there.
    const std::pair<QLineEdit*, const char*> campos[] = {{bloque->precios()->campoPrecio(0)->linea(), "350"},
                                                         {bloque->stock()->campoStock(0)->linea(), "12"}};
    for (const auto& [campo, teclas] : campos) {
        // Two pixels in from the left puts the cursor before whatever the field holds. With a "0"
        // left in it, typing 350 would give 3500, and the check on the text below would fail
        // before anything is saved.
        QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(2, campo->height() / 2));
        QTest::keyClicks(campo, QString::fromLatin1(teclas));
        EXPECT_EQ(campo->text(), QString::fromLatin1(teclas));
    }
    QTest::mouseClick(pantalla->fab(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return resultado.has_value(); }, 20s))
        << avisos().join(QStringLiteral(" | ")).toStdString();
    const std::string id = valor("select id from productos where id_negocio = $1", {negocio.id.toStdString()});
    EXPECT_EQ(valor("select precio_base::numeric(12,2)::text from productos where id = $1", {id}), "350.00");
    EXPECT_EQ(valor("select en_stock::float8::text from productos where id = $1", {id}), "12");
}

// One form goes through three refusals in turn and then saves. Each step leaves only one thing
// wrong, so the message can come from nothing else, and what was typed before has to survive each
// refusal.
TEST_F(ProductoFormPantallaTest, RefusalsKeepTheFormAndSayWhy) {
    // A blank name: its message, and nothing is sent.
    auto* pantalla = abrir();
    ASSERT_NE(pantalla, nullptr);
    // A valid price, so that the name is the only thing left to refuse.
    escribir(pantalla->bloque()->precios()->campoPrecio(0)->linea(), QStringLiteral("12"));
    // Three spaces count as no name at all.
    escribir(pantalla->bloque()->campoNombre()->linea(), QStringLiteral("   "));
    QTest::mouseClick(pantalla->fab(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return pantalla->bloque()->campoNombre()->mensaje()->isVisible(); }));
    EXPECT_EQ(pantalla->bloque()->campoNombre()->mensaje()->text(), QStringLiteral("El nombre es requerido"));
    EXPECT_EQ(productosGuardados(), 0);
    EXPECT_FALSE(resultado.has_value());
    saveScreenshot(*pila, QStringLiteral("producto_form_nombre_requerido"));

    // A code another product uses: the store's words, before anything is sent.
    sembrarProducto(nuevoId(), QStringLiteral("Refresco de cola"), QStringLiteral("7501055300075"));
    // The form stays open while the catalogue reloads, so the provider knows the seeded product's
    // code by the time save is pressed.
    cargarCatalogo();
    escribir(pantalla->bloque()->campoNombre()->linea(), QStringLiteral("Agua mineral"));
    QTest::mouseClick(pantalla->bloque()->codigos()->interruptor()->interruptor(), Qt::LeftButton);
    // Typed with spaces around it, while the message quotes it without them: the code is trimmed
    // before it is compared.
    escribir(pantalla->bloque()->codigos()->campoCodigo(0)->linea(), QStringLiteral(" 7501055300075 "));
    QTest::mouseClick(pantalla->fab(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] {
        return hayAviso(QStringLiteral("Error: El código \"7501055300075\" ya lo usa \"Refresco de cola\"."));
    })) << avisos().join(QStringLiteral(" | ")).toStdString();
    // Only the seeded product is there; the refused one left no row.
    EXPECT_EQ(productosGuardados(), 1);

    // An upload refused keeps the form and the picture; once the file is a picture, the same press saves.
    escribir(pantalla->bloque()->codigos()->campoCodigo(0)->linea(), QString());
    const QString archivo = dir.filePath(QStringLiteral("foto.jpg"));
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Plain text under a .jpg name: the refusal has to come from the content, since the
        // extension alone would pass.
        f.write("esto no es una imagen");
    }
    picker->archivo = archivo;
    QTest::mouseClick(pantalla->bloque()->imagen(), Qt::LeftButton);
    pulsar(QStringLiteral("elegirGaleria"));
    ASSERT_TRUE(waitUntil([&] { return pantalla->form()->imagenSeleccionada().has_value(); }));
    QTest::mouseClick(pantalla->fab(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] {
        return hayAviso(QStringLiteral(
            "Error: Error al subir imagen: Formato de imagen no válido. Solo se permiten PNG, JPG o WEBP reales."));
    })) << avisos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(pantalla->form()->imagenSeleccionada(), archivo);
    EXPECT_EQ(pantalla->bloque()->campoNombre()->linea()->text(), QStringLiteral("Agua mineral"));
    // After a failure the button has to be usable again with its usual text, or there would be no
    // way to retry.
    EXPECT_TRUE(pantalla->fab()->isEnabled());
    EXPECT_EQ(pantalla->fab()->text(), QStringLiteral("Guardar y vista previa"));
    saveScreenshot(*pila, QStringLiteral("producto_form_subida_rechazada"));
    // A real JPEG replaces the text at the same path. The form kept the path and not the bytes, so
    // the next press reads the new content without picking again.
    QFile::remove(archivo);
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(archivo, "JPEG"));
    QTest::mouseClick(pantalla->fab(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return resultado.has_value(); }, 20s))
        << avisos().join(QStringLiteral(" | ")).toStdString();
    // The seeded product and the new one.
    EXPECT_EQ(productosGuardados(), 2);
    // The refused upload and the retried one; both went through the recording function in
    // `servicios`.
    EXPECT_EQ(rutasSubidas.size(), 2);
}

TEST_F(ProductoFormPantallaTest, ASavePressedAgainAfterALostAnswerStoresOneProduct) {
    // The save lands and its answer never comes: the form says it failed and keeps what was typed.
    test::FaultProxy proxy(localPlatform().supabaseUrl.toStdString());
    // The request reaches the server and is carried out, and only the answer is lost, so the app
    // cannot tell this apart from a save that never happened.
    proxy.addRule({.match = {.method = "POST", .pathContains = "/rpc/fn_guardar_producto_catalogo"},
                   .mode = test::FaultMode::forwardThenDrop});
    // Only the form's repository goes through the proxy; `catalogo` keeps the direct one from
    // `SetUp`. It has to be replaced before `abrir()`, which hands `servicios` to the form.
    servicios.repository =
        std::make_shared<data::CatalogoRepositoryImpl>(test::backendClientFor(proxy.url(), negocio.token, 5s), local);
    auto* pantalla = abrir();
    ASSERT_NE(pantalla, nullptr);
    escribir(pantalla->bloque()->campoNombre()->linea(), QStringLiteral("Agua de jamaica"));
    escribir(pantalla->bloque()->precios()->campoPrecio(0)->linea(), QStringLiteral("18,50"));
    QTest::mouseClick(pantalla->fab(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return hayAviso(QStringLiteral("Error")); }, 20s))
        << avisos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(resultado.has_value());
    // The form reports an error although the row is already stored, which is the state the second
    // press has to cope with.
    EXPECT_EQ(productosGuardados(), 1);

    // Pressed again: the same product, not a second one.
    QTest::mouseClick(pantalla->fab(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return resultado.has_value(); }, 20s))
        << avisos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(*resultado);
    // Still one: the retry has to name the same product as the first try, since a new id for each
    // press would leave two rows here.
    EXPECT_EQ(productosGuardados(), 1);
    EXPECT_EQ(valor("select precio_base::numeric(12,2)::text from productos where id_negocio = $1",
                    {negocio.id.toStdString()}),
              "18.50");
}

TEST_F(ProductoFormPantallaTest, AnUnknownBusinessIsSaid) {
    // An empty id stands for a business that could not be found. The form is otherwise complete,
    // so this alone stops the save, and nothing is stored.
    servicios.negocio = [] { return QString(); };
    auto* pantalla = abrir();
    ASSERT_NE(pantalla, nullptr);
    escribir(pantalla->bloque()->campoNombre()->linea(), QStringLiteral("Horchata"));
    escribir(pantalla->bloque()->precios()->campoPrecio(0)->linea(), QStringLiteral("25"));
    QTest::mouseClick(pantalla->fab(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return hayAviso(QStringLiteral("Error: No se pudo identificar el negocio.")); }));
    EXPECT_EQ(pantalla->form()->status(), ProductoFormProvider::Status::error);
    EXPECT_EQ(productosGuardados(), 0);
}

TEST_F(ProductoFormPantallaTest, WarnsWhenNoKitchenTakesTheProduct) {
    struct Caso {
        const char* modoKds;
        const char* aviso;
    };
    // Each kitchen mode has its own words. The texts start right after the product's name in
    // quotes, which is put in front of them when they are checked.
    const Caso casos[] = {
        {"impresora",
         " no se imprimirá en cocina porque ninguna estación lo tiene asignado. Actívalo en Ajustes > Cocinas."},
        {"digital",
         " no aparecerá en cocina porque ninguna estación KDS lo tiene asignado. Actívalo en Ajustes > Cocinas."},
    };
    for (const auto& caso : casos) {
        modulosRepo->guardada.modoKds = QString::fromLatin1(caso.modoKds);
        esperar(modulos->refrescar(negocio.id));
        // Without this the second case would see the first one's answer and go on before its own
        // save had ended.
        resultado.reset();
        auto* pantalla = abrir();
        ASSERT_NE(pantalla, nullptr);
        // The mode is part of the name, so the notice left by the first case cannot satisfy the
        // check of the second.
        const QString nombre = QStringLiteral("Pozole ") + QString::fromLatin1(caso.modoKds);
        escribir(pantalla->bloque()->campoNombre()->linea(), nombre);
        escribir(pantalla->bloque()->precios()->campoPrecio(0)->linea(), QStringLiteral("0.01"));
        QTest::mouseClick(pantalla->fab(), Qt::LeftButton);
        // The notice does not hold back the save: the form closes first, and the text is then
        // looked for in the window it was opened in.
        ASSERT_TRUE(waitUntil([&] { return resultado.has_value(); }, 20s));
        EXPECT_TRUE(hayAviso(QStringLiteral("Aviso: \"") + nombre + QLatin1Char('"') + QString::fromUtf8(caso.aviso)))
            << avisos().join(QStringLiteral(" | ")).toStdString();
    }
}

TEST_F(ProductoFormPantallaTest, EditsAndDeletesAStoredProduct) {
    const QString id = nuevoId();
    // Chosen so that a save that loses detail shows up: a stock with three decimals, a product
    // sold by the kilo and a publishing flag that is off.
    db().exec("insert into productos (id, id_negocio, nombre, precio_base, unidad_medida, en_stock, controlar_stock, "
              "publicado_b2c) values ($1, $2, 'Carnitas', 180.5, 'kg', 2.375, true, false)",
              {id.toStdString(), negocio.id.toStdString()});
    cargarCatalogo();
    const domain::Producto* cargado = catalogo->productoPorId(id);
    ASSERT_NE(cargado, nullptr);
    ProductoFormArgs args;
    // A copy of the catalogue's product, so the form's arguments do not hang on an entry that the
    // reload after saving may replace.
    args.producto = *cargado;
    // At 1000 with modifiers off the layout is the desktop one, so the save goes through
    // `guardarEscritorio()` and not the floating button.
    auto* pantalla = abrir(args, 1000);
    ASSERT_NE(pantalla, nullptr);
    EXPECT_EQ(pantalla->titulo()->text(), QStringLiteral("Editar producto"));
    EXPECT_EQ(pantalla->guardarEscritorio()->text(), QStringLiteral("Guardar cambios"));
    EXPECT_EQ(pantalla->bloque()->stock()->campoStock(0)->linea()->text(), QStringLiteral("2.375"));
    EXPECT_EQ(pantalla->bloque()->precios()->botonAgregar()->isVisible(), false) << "no variants by the kilo";
    escribir(pantalla->bloque()->precios()->campoPrecio(0)->linea(), QStringLiteral("185.50"));
    QTest::mouseClick(pantalla->guardarEscritorio(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return resultado.has_value(); }, 20s))
        << avisos().join(QStringLiteral(" | ")).toStdString();
    // The price changed; the bulk stock and the consumer-app publishing stayed as stored.
    EXPECT_EQ(valor("select precio_base::numeric(12,2)::text from productos where id = $1", {id.toStdString()}),
              "185.50");
    EXPECT_EQ(valor("select en_stock::float8::text from productos where id = $1", {id.toStdString()}), "2.375");
    EXPECT_EQ(valor("select publicado_b2c::text from productos where id = $1", {id.toStdString()}), "false");
    EXPECT_FALSE(catalogo->productoPorId(id)->publicadoB2c);

    // The delete asks, then saves it inactive.
    resultado.reset();
    // Read again after the save. The earlier copy still has the price of 180.5, and the delete
    // saves the product it was opened with.
    args.producto = *catalogo->productoPorId(id);
    pantalla = abrir(args, 700);
    ASSERT_NE(pantalla, nullptr);
    ASSERT_TRUE(pantalla->botonEliminar()->isVisible());
    QTest::mouseClick(pantalla->botonEliminar(), Qt::LeftButton);
    pulsar(QStringLiteral("cancelarEliminar"));
    QCoreApplication::processEvents();
    // Cancelling must leave the row as it was; the database is asked, not the form.
    EXPECT_EQ(valor("select activo::text from productos where id = $1", {id.toStdString()}), "true");
    QTest::mouseClick(pantalla->botonEliminar(), Qt::LeftButton);
    pulsar(QStringLiteral("confirmarEliminar"));
    ASSERT_TRUE(waitUntil([&] { return resultado.has_value(); }, 20s));
    // The row stays in the table with `activo` off, so this query still finds it and gives "false"
    // and not an empty text.
    EXPECT_EQ(valor("select activo::text from productos where id = $1", {id.toStdString()}), "false");
}

TEST_F(ProductoFormPantallaTest, AFailedDeleteIsShown) {
    const QString id = nuevoId();
    sembrarProducto(id, QStringLiteral("Tepache"), {});
    cargarCatalogo();
    ProductoFormArgs args;
    args.producto = *catalogo->productoPorId(id);
    // Another product takes the code meanwhile: the delete's save is refused.
    args.producto->sku = QStringLiteral("999");
    // Inserted after the catalogue was loaded and not synced, so the loaded list does not hold the
    // product that owns the code; the refusal still has to name it.
    sembrarProducto(nuevoId(), QStringLiteral("Tejuino"), QStringLiteral("999"));
    auto* pantalla = abrir(args);
    ASSERT_NE(pantalla, nullptr);
    QTest::mouseClick(pantalla->botonEliminar(), Qt::LeftButton);
    pulsar(QStringLiteral("confirmarEliminar"));
    ASSERT_TRUE(
        waitUntil([&] { return hayAviso(QStringLiteral("Error: El código \"999\" ya lo usa \"Tejuino\".")); }, 20s))
        << avisos().join(QStringLiteral(" | ")).toStdString();
    // A refused delete leaves the form open and the product active.
    EXPECT_FALSE(resultado.has_value());
    EXPECT_EQ(valor("select activo::text from productos where id = $1", {id.toStdString()}), "true");
}

TEST_F(ProductoFormPantallaTest, CategorySheetDefaultsModalityAndSwitches) {
    // With no category given the sheet creates a new one; the checks that follow fix what it
    // starts with.
    auto* hoja = CategoriaSheet::show(base, servicios, negocio.id, std::nullopt);
    EXPECT_EQ(hoja->titulo()->text(), QStringLiteral("Nueva Categoría"));
    EXPECT_TRUE(hoja->botonTipo(QStringLiteral("fisico"))->isChecked());
    EXPECT_TRUE(hoja->chipModalidad(QStringLiteral("general"))->isChecked());
    EXPECT_EQ(hoja->chipModalidad(QStringLiteral("autolavado"))->text(),
              QString::fromUtf8("Autolavado \xF0\x9F\x9A\x97"));
    // Choosing this modality moves the kind to "servicio" by itself, while "general" changes
    // nothing.
    QTest::mouseClick(hoja->chipModalidad(QStringLiteral("barberia")), Qt::LeftButton);
    EXPECT_TRUE(hoja->botonTipo(QStringLiteral("servicio"))->isChecked());
    QTest::mouseClick(hoja->chipModalidad(QStringLiteral("general")), Qt::LeftButton);
    EXPECT_TRUE(hoja->botonTipo(QStringLiteral("servicio"))->isChecked()) << "general leaves the kind";
    // Set back by hand, because the stored row at the end is expected to say "fisico".
    QTest::mouseClick(hoja->botonTipo(QStringLiteral("fisico")), Qt::LeftButton);

    // Switching off asks; "Cancelar" leaves it on.
    QTest::mouseClick(hoja->interruptorActivo()->interruptor(), Qt::LeftButton);
    pulsar(QStringLiteral("cancelarDesactivarCategoria"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(hoja->estado().activo);
    EXPECT_TRUE(hoja->interruptorActivo()->interruptor()->isChecked());

    // The name is still empty, so this press only brings up the message. It is there as soon as
    // the click returns, so there is nothing to wait for.
    QTest::mouseClick(hoja->botonGuardar(), Qt::LeftButton);
    EXPECT_EQ(hoja->campoNombre()->mensaje()->text(), QStringLiteral("Requerido"));
    escribir(hoja->campoNombre()->linea(), QStringLiteral("bebidas frescas"));
    // The first letter of each word is raised while it is typed, so the field already shows what
    // will be stored.
    EXPECT_EQ(hoja->campoNombre()->linea()->text(), QStringLiteral("Bebidas Frescas"));
    saveScreenshot(*pila, QStringLiteral("categoria_sheet_nueva"));
    QTest::mouseClick(hoja->botonGuardar(), Qt::LeftButton);
    // The business starts without categories, so the first one to appear is the one just saved and
    // `back()` is that one.
    ASSERT_TRUE(waitUntil([&] { return !catalogo->categorias().empty(); }, 20s));
    const auto& c = catalogo->categorias().back();
    EXPECT_EQ(c.nombre, QStringLiteral("Bebidas Frescas"));
    // The whole row in one text, to check the defaults together. Only the picture may be null; a
    // null in another column would turn the whole text into null, which `valor` gives as "".
    const std::string fila = valor(
        "select activo || '/' || publicado_b2c || '/' || array_to_string(dias_disponible, ',') || '/' || "
        "hora_disponible_inicio || '/' || hora_disponible_fin || '/' || tipo_producto || '/' || modalidad_servicio || "
        "'/' || coalesce(imagen_url, '-') from categorias where id_categoria = $1",
        {c.idCategoria.toStdString()});
    EXPECT_EQ(fila, "true/true/1,2,3,4,5,6,7/00:00:00/23:59:59/fisico/general/-");
}

TEST_F(ProductoFormPantallaTest, ReactivatingACategoryAsksWithTheCount) {
    const QString cat = nuevoId();
    // The category and its three products all start inactive, so whatever is active at the end was
    // switched on by this save.
    db().exec("insert into categorias (id_categoria, id_negocio, nombre, activo, publicado_b2c) values ($1, $2, "
              "'Postres', false, false)",
              {cat.toStdString(), negocio.id.toStdString()});
    for (int i = 0; i < 3; ++i) {
        db().exec(
            "insert into productos (id, id_negocio, id_categoria, nombre, precio_base, activo) values ($1, $2, $3, "
            "$4, 30, false)",
            {nuevoId().toStdString(), negocio.id.toStdString(), cat.toStdString(), ("Flan " + std::to_string(i))});
    }
    cargarCatalogo();
    auto existente = catalogo->getCategoria(cat);
    ASSERT_TRUE(existente.has_value());
    // Two levels: the outer one tells whether the callback has run, the inner one is what the
    // sheet handed back.
    std::optional<std::optional<domain::Categoria>> devuelta;
    auto* hoja = CategoriaSheet::show(base, servicios, negocio.id, existente,
                                      [&](const std::optional<domain::Categoria>& c) { devuelta = c; });
    EXPECT_EQ(hoja->titulo()->text(), QStringLiteral("Editar Categoría"));
    // Unlike switching off, which asks at once, switching on asks only when save is pressed.
    QTest::mouseClick(hoja->interruptorActivo()->interruptor(), Qt::LeftButton);
    QTest::mouseClick(hoja->botonGuardar(), Qt::LeftButton);
    QLabel* texto = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The question may be in a window of its own, so the windows are searched until its
            // text is visible; `texto` keeps the label for the check on the words.
            if ((texto = w->findChild<QLabel*>(QStringLiteral("textoReactivar"))) != nullptr && texto->isVisible()) {
                return true;
            }
        }
        return false;
    }));
    EXPECT_EQ(texto->text(), QStringLiteral("¿Reactivar también los 3 productos de esta categoría en el POS?"));
    saveScreenshot(*pila, QStringLiteral("categoria_reactivar"));
    // The answer that reactivates the category alone: it ends active, and the count of active
    // products in it stays at 0.
    pulsar(QStringLiteral("soloCategoria"));
    ASSERT_TRUE(waitUntil([&] { return devuelta.has_value(); }, 20s));
    EXPECT_EQ(valor("select activo::text from categorias where id_categoria = $1", {cat.toStdString()}), "true");
    EXPECT_EQ(valor("select count(*) from productos where id_categoria = $1 and activo", {cat.toStdString()}), "0");
}

TEST_F(ProductoFormPantallaTest, AScannedCodeIsStoredTrimmedInItsRow) {
    // Stands for a reader that adds spaces around the code; they have to be gone from both the
    // form's state and the field.
    servicios.escanear = [](QWidget*) { return std::optional<QString>(QStringLiteral("  7501000000017  ")); };
    auto* pantalla = abrir();
    ASSERT_NE(pantalla, nullptr);
    auto* bloque = pantalla->bloque();
    // A second row is needed to show that the scan fills the row whose button was pressed and
    // leaves row 0 empty.
    QTest::mouseClick(bloque->precios()->botonAgregar(), Qt::LeftButton);
    QTest::mouseClick(bloque->codigos()->interruptor()->interruptor(), Qt::LeftButton);
    ASSERT_NE(bloque->codigos()->botonEscanear(1), nullptr);
    ASSERT_TRUE(waitUntil([&] { return bloque->codigos()->botonEscanear(1)->isVisible(); }));
    QTest::mouseClick(bloque->codigos()->botonEscanear(1), Qt::LeftButton);
    EXPECT_EQ(pantalla->form()->estado().varianteDrafts()[1].sku, QStringLiteral("7501000000017"));
    EXPECT_EQ(bloque->codigos()->campoCodigo(1)->linea()->text(), QStringLiteral("7501000000017"));
    EXPECT_EQ(bloque->codigos()->campoCodigo(0)->linea()->text(), QString());
}

// The program's own scanner: on a machine without a camera the button is there, the scanner says why it
// cannot read and the row keeps what it had.
TEST_F(ProductoFormPantallaTest, WithoutACameraTheScannerSaysSoAndTheRowKeepsItsCode) {
    // With a camera the scanner would not give the message checked below, so the test is skipped
    // there.
    if (BarcodeScannerScreen::cameraAvailable()) {
        GTEST_SKIP() << "this machine has a camera";
    }
    // The real scanner takes the place of a function that returns a code at once.
    servicios.escanear = &BarcodeScannerScreen::scanCode;
    auto* pantalla = abrir();
    ASSERT_NE(pantalla, nullptr);
    auto* bloque = pantalla->bloque();
    QTest::mouseClick(bloque->codigos()->interruptor()->interruptor(), Qt::LeftButton);
    ASSERT_NE(bloque->codigos()->botonEscanear(0), nullptr);
    ASSERT_TRUE(waitUntil([&] { return bloque->codigos()->botonEscanear(0)->isVisible(); }));
    EXPECT_EQ(bloque->codigos()->botonEscanear(0)->toolTip(), QStringLiteral("Escanear"));
    QTest::mouseClick(bloque->codigos()->botonEscanear(0), Qt::LeftButton);
    // The notice may belong to the scanner's window and not to the form's, so the notices are
    // gathered from all the top-level windows. The list grows with each poll, which does no harm
    // because it is only searched for one text.
    QStringList avisos;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            for (auto* barra : w->findChildren<SnackBar*>()) {
                avisos << barra->text();
            }
        }
        return avisos.contains(QStringLiteral("El escáner de cámara no está disponible en escritorio. Usa el lector "
                                              "remoto desde el teléfono o escribe el código."));
    })) << avisos.join(u'|').toStdString();
    EXPECT_EQ(pantalla->form()->estado().varianteDrafts()[0].sku, QString());
    saveScreenshot(*pantalla, QStringLiteral("producto_form_escaner_sin_camara"));
}

TEST(ImagePickerCatalogo, ReencodesIntoTheCatalogueBox) {
    QTemporaryDir dir;
    // Twice as wide as it is high and larger than the limit. The long side goes from 3000 to 1024
    // and the other follows in proportion: 1500 × 1024 / 3000 = 512.
    QImage grande(3000, 1500, QImage::Format_RGB32);
    grande.fill(Qt::red);
    const QString original = dir.filePath(QStringLiteral("grande.png"));
    ASSERT_TRUE(grande.save(original));
    const QString salida = platform::ImagePicker::prepararJpeg(original, platform::PedidoImagen::catalogo());
    QImageReader lector(salida);
    EXPECT_EQ(lector.format(), "jpeg");
    EXPECT_EQ(lector.size(), QSize(1024, 512));
    // The picture that was made is a file of its own and is removed here; the original goes with
    // `dir`.
    QFile::remove(salida);
}

// `grab()` forces a paint, and `vecesTrazado()` counts how often the border has been stroked. A
// new fill reuses the stroke, so the count stays at 1, while a new border colour and a new radius
// each add one.
TEST(DashedBorderBox, StrokesTheBorderOnlyWhenItsLookChanges) {
    DashedBorderBox caja(nullptr, Qt::white, 8, Qt::gray, 14);
    caja.resize(200, 60);
    (void)caja.grab();
    EXPECT_EQ(caja.vecesTrazado(), 1);
    caja.setFill(Qt::yellow);
    (void)caja.grab();
    EXPECT_EQ(caja.vecesTrazado(), 1);
    caja.setBorder(Qt::blue);
    (void)caja.grab();
    EXPECT_EQ(caja.vecesTrazado(), 2);
    caja.setRadius(10);
    (void)caja.grab();
    EXPECT_EQ(caja.vecesTrazado(), 3);
    // The label shows its text as given, without raising it to capitals.
    SectionLabel minusculas(QStringLiteral("precios"));
    EXPECT_EQ(minusculas.caption()->text(), QStringLiteral("precios"));
}

} // namespace
} // namespace korvel::ui
