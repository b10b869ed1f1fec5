// The tags block and the receipts block of the transaction form, offscreen with real clicks and keys: toggling
// order, the accent-sensitive filter and the new-tag dialog; receipts appended from a fake file call (copied into
// the receipts folder under their content's hash), removal, and the placeholder for any path outside that
// folder, network paths included, which are never touched. Screenshots of both.

#include "app/core/theme/theme_sheet.h"
#include "app/data/services/erp/comprobantes_erp_store.h"
#include "app/platform/documents/file_dialog_service.h"
#include "app/presentation/screens/erp/widgets/erp_comprobantes_picker.h"
#include "app/presentation/screens/erp/widgets/erp_etiquetas_selector.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/teclear.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>

namespace korvel::ui::erp {
namespace {

using test::waitUntil;

// Runs the event loop for 50 ms longer than the double-click interval. The tests call it between
// the click that opens a sheet and the next input to that sheet, so the two cannot be paired as a
// double click and anything timed by that interval has run out.
void esperarGuardia() {
    QTest::qWait(QApplication::doubleClickInterval() + 50);
}

// The ASSERT leaves this helper, not the test that called it: a null widget is recorded as a
// failure and the caller goes on with its next line. Lookups can therefore be passed in directly,
// without a null check of their own.
void clic(QWidget* b) {
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
}

TEST(EtiquetasFiltroTest, AccentsCountAndCaseDoesNot) {
    // Each row is a filter and whether "Nómina" should match it. "nom" fails on the missing accent
    // while "NÓM" passes despite its case, " nóm " shows that outer spaces are dropped, "ina" that
    // the match may fall anywhere in the tag, and the empty filter lets the tag through.
    const struct {
        const char* filtro;
        bool nomina;
    } casos[] = {{"", true}, {"nom", false}, {"NÓM", true}, {" nóm ", true}, {"ina", true}, {"x", false}};
    for (const auto& c : casos) {
        EXPECT_EQ(etiquetaCoincide(QStringLiteral("Nómina"), QString::fromUtf8(c.filtro)), c.nomina) << c.filtro;
    }
}

// The selector as the form uses it: the form keeps the list and hands it back.
class EtiquetasTest : public ::testing::Test {
protected:
    // The default width is one pixel under the 750 px limit, so a test gets the narrow form of the
    // dialog unless it asks for more. The window's layout takes ownership of the selector, so
    // calling this again destroys the earlier selector together with its window.
    void abrir(const QStringList& elegidas, int ancho = 749) {
        ventana = std::make_unique<QWidget>();
        ventana->resize(ancho, 500);
        ventana->setStyleSheet(theme::hoja("background: @fondoCajon;"));
        auto* v = new QVBoxLayout(ventana.get());
        lista = elegidas;
        selector = new ErpEtiquetasSelector(
            lista,
            [this](const QStringList& nuevas) {
                // Closes the loop: the selector reports the new list, the fixture stores it and
                // hands it back. The lambda reads the selector member, which is assigned once the
                // constructor has returned, so it relies on not being called during construction.
                lista = nuevas;
                selector->setEtiquetasSeleccionadas(nuevas);
            },
            ErpEtiquetasSelector::sugerenciasTransaccion());
        v->addWidget(selector);
        v->addStretch(1);
        ventana->show();
        QCoreApplication::processEvents();
    }
    // Texts of the chips on show, in the order findChildren yields them, which the tests compare
    // as the display order. isVisibleTo(selector) asks whether a chip is hidden relative to the
    // selector, so one hidden by the filter is left out whatever the state of the window.
    QStringList chips() const {
        QStringList textos;
        for (QPushButton* b : selector->findChildren<QPushButton*>(QStringLiteral("chipEtiqueta"))) {
            if (b->isVisibleTo(selector)) {
                textos << b->text();
            }
        }
        return textos;
    }
    // Gives null for a chip that is absent and also for one that the filter hides. Passed to clic,
    // that null becomes a test failure.
    QPushButton* chip(const QString& texto) const {
        for (QPushButton* b : selector->findChildren<QPushButton*>(QStringLiteral("chipEtiqueta"))) {
            if (b->isVisibleTo(selector) && b->text() == texto) {
                return b;
            }
        }
        return nullptr;
    }
    // Walks the whole dialog path as a user would: open, wait, type, confirm. The field and the
    // confirm button are looked up from the window, not from the selector, because the dialog need
    // not be a child of the selector. The focus check makes sure that the user can type at once,
    // without clicking the field.
    void nuevaEtiqueta(const QString& texto) {
        clic(selector->findChild<QPushButton*>(QStringLiteral("anadirEtiqueta")));
        esperarGuardia();
        auto* campo = ventana->findChild<QLineEdit*>(QStringLiteral("campoNuevaEtiqueta"));
        ASSERT_NE(campo, nullptr);
        EXPECT_TRUE(campo->hasFocus());
        test::teclear(campo, texto);
        clic(ventana->findChild<QPushButton*>(QStringLiteral("agregarEtiqueta")));
        QCoreApplication::processEvents();
    }
    // Looks for a sheet that is visible, not merely present, so one that was closed but is still a
    // child of the window does not count as open.
    bool dialogoAbierto() const {
        for (BottomSheet* h : ventana->findChildren<BottomSheet*>()) {
            if (h->isVisible()) {
                return true;
            }
        }
        return false;
    }

    // Owns the selector below through Qt's parent link; that raw pointer is valid as long as this
    // window lives.
    std::unique_ptr<QWidget> ventana;
    ErpEtiquetasSelector* selector = nullptr;
    QStringList lista;
};

TEST_F(EtiquetasTest, TogglingAppendsAtTheEndAndTheFilterOnlyHides) {
    // "Renta" is chosen twice on purpose: the list keeps both entries while the chips show the tag
    // once, which gives five suggestions plus one, six chips in all.
    abrir({QStringLiteral("Renta"), QStringLiteral("Servicios"), QStringLiteral("Renta")});
    EXPECT_EQ(chips(), QStringList({"Personal", "Mantenimiento", "Proveedores", QString::fromUtf8("Nómina"),
                                    "Servicios", "Renta"}))
        << "a chosen tag outside the suggestions shows once after them";
    EXPECT_TRUE(chip(QStringLiteral("Renta"))->property("seleccionado").toBool());
    test::saveScreenshot(*ventana, QStringLiteral("erp_etiquetas"));

    clic(chip(QStringLiteral("Renta")));
    // From Renta, Servicios, Renta the click drops the first entry and leaves Servicios, Renta. A
    // tag held twice thus needs two clicks to go completely.
    EXPECT_EQ(lista, QStringList({"Servicios", "Renta"})) << "the first occurrence goes";
    clic(chip(QStringLiteral("Personal")));
    clic(chip(QStringLiteral("Servicios")));
    clic(chip(QStringLiteral("Servicios")));
    // Traced from Servicios, Renta: Personal is appended, Servicios is taken off, then Servicios
    // is added again at the end. Toggling a tag off and on does not restore its old place.
    EXPECT_EQ(lista, QStringList({"Renta", "Personal", "Servicios"}));

    clic(selector->findChild<QToolButton*>(QStringLiteral("buscarEtiqueta")));
    auto* filtro = selector->findChild<QLineEdit*>(QStringLiteral("filtroEtiquetas"));
    ASSERT_TRUE(filtro->isVisibleTo(selector));
    QTest::keyClicks(filtro, "nom");
    EXPECT_EQ(chips(), QStringList()) << "the accent counts";
    // Without this the next text would be typed after "nom" and the filter would match nothing.
    filtro->clear();
    test::teclear(filtro, QString::fromUtf8("NÓM"));
    EXPECT_EQ(chips(), QStringList({QString::fromUtf8("Nómina")}));
    EXPECT_EQ(lista, QStringList({"Renta", "Personal", "Servicios"})) << "hidden tags stay chosen";
    clic(selector->findChild<QToolButton*>(QStringLiteral("buscarEtiqueta")));
    EXPECT_FALSE(filtro->isVisibleTo(selector));
    // The search button that opened the filter also closes it, and closing must empty the text.
    // Otherwise the chips would stay filtered with no field on show to explain why; the six chips
    // checked next confirm they are all back.
    EXPECT_EQ(filtro->text(), QString());
    EXPECT_EQ(chips().size(), 6);
    // Below 750 px the new-tag dialog is a sheet.
    clic(selector->findChild<QPushButton*>(QStringLiteral("anadirEtiqueta")));
    esperarGuardia();
    test::saveScreenshot(*ventana, QStringLiteral("erp_etiquetas_dialogo_749"));
    QTest::keyClick(ventana->findChild<QLineEdit*>(QStringLiteral("campoNuevaEtiqueta")), Qt::Key_Escape);
    EXPECT_FALSE(dialogoAbierto());
}

TEST_F(EtiquetasTest, TheNewTagDialogAddsTrimsAndToggles) {
    // 750 is the first width past the sheet limit. The dialog is still a BottomSheet object here,
    // which is why dialogoAbierto works at both widths.
    abrir({}, 750);
    nuevaEtiqueta(QStringLiteral("  Limpieza  "));
    EXPECT_EQ(lista, QStringList({"Limpieza"}));
    // The trimmed tag is not a suggestion, so its chip comes after the five that are.
    EXPECT_EQ(chips().last(), "Limpieza");
    // An existing tag is not repeated, and adding a chosen one takes it off.
    nuevaEtiqueta(QStringLiteral("Servicios"));
    // The tag was already a suggestion, so adding it chooses the existing chip instead of making a
    // second one.
    EXPECT_EQ(chips().count(QStringLiteral("Servicios")), 1);
    EXPECT_EQ(lista, QStringList({"Limpieza", "Servicios"}));
    nuevaEtiqueta(QStringLiteral("Servicios"));
    EXPECT_EQ(lista, QStringList({"Limpieza"}));
    // Lower case is another tag.
    nuevaEtiqueta(QStringLiteral("servicios"));
    EXPECT_EQ(chips().count(QStringLiteral("servicios")), 1);

    // Only spaces keep the dialog open; "Cancelar" closes it changing nothing.
    clic(selector->findChild<QPushButton*>(QStringLiteral("anadirEtiqueta")));
    esperarGuardia();
    test::saveScreenshot(*ventana, QStringLiteral("erp_etiquetas_dialogo_750"));
    QTest::keyClicks(ventana->findChild<QLineEdit*>(QStringLiteral("campoNuevaEtiqueta")), "   ");
    clic(ventana->findChild<QPushButton*>(QStringLiteral("agregarEtiqueta")));
    // Input that trims to nothing must not become an empty tag, and the dialog stays so that the
    // user can correct it.
    EXPECT_TRUE(dialogoAbierto());
    clic(ventana->findChild<QPushButton*>(QStringLiteral("cancelarEtiqueta")));
    EXPECT_FALSE(dialogoAbierto());
    EXPECT_EQ(lista, QStringList({"Limpieza", "servicios"}));
}

// Answers the open-file call with the paths it was given.
class ArchivosFalsos : public platform::FileDialogService {
public:
    QStringList respuesta;
    int llamadas = 0;
    QStringList extensiones;
    // Answers at once with no path, as if the user had cancelled the save dialog.
    void elegirRutaGuardado(QWidget*, const QString&, const QString&, const QString&, AlElegir alElegir) override {
        alElegir(std::nullopt);
    }
    // Calls back before returning, so the answer reaches the picker during the click itself. It
    // also records the extensions asked for and checks that several files may be chosen. An empty
    // answer stands for a cancelled dialog.
    void elegirArchivosAbrir(QWidget*, const QString&, const QStringList& ext, bool varios, AlAbrir alAbrir) override {
        ++llamadas;
        extensiones = ext;
        EXPECT_TRUE(varios);
        alAbrir(respuesta);
    }
};

// Writes a picture of one flat colour and returns its path. QImage::save picks the format from the
// suffix, so the name decides whether a PNG, JPEG or BMP is written. EXPECT is used because ASSERT
// cannot be used in a function that returns a value.
QString imagen(const QDir& carpeta, const QString& nombre, Qt::GlobalColor color, QSize tamano = {400, 300}) {
    QImage img(tamano, QImage::Format_RGB32);
    img.fill(color);
    const QString ruta = carpeta.filePath(nombre);
    EXPECT_TRUE(img.save(ruta));
    return ruta;
}

// Works out the SHA-256 of the file's bytes apart from the store, so the tests can predict the
// stored name without asking the code they check.
QString hashDe(const QString& ruta) {
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
}

class ComprobantesTest : public ::testing::Test {
protected:
    // The store works in a subfolder of one temporary folder, while the source pictures are
    // written to another. A picture made by imagen is therefore outside the receipts folder until
    // it is imported.
    void SetUp() override {
        ASSERT_TRUE(origen.isValid());
        ASSERT_TRUE(datos.isValid());
        almacen = std::make_shared<data::ComprobantesErpStore>(datos.filePath(QStringLiteral("comprobantes_erp")));
        archivos = std::make_shared<ArchivosFalsos>();
    }
    void abrir(const QStringList& inicial) {
        ventana = std::make_unique<QWidget>();
        ventana->resize(560, 300);
        auto* v = new QVBoxLayout(ventana.get());
        lista = inicial;
        picker = new ErpComprobantesPicker(
            lista,
            [this](const QStringList& nuevas) {
                lista = nuevas;
                picker->setComprobantes(nuevas);
            },
            almacen, archivos);
        v->addWidget(picker);
        v->addStretch(1);
        ventana->show();
        QCoreApplication::processEvents();
    }
    // Sorted by x so that index 0 is the leftmost thumbnail and lines up with index 0 of the list,
    // whatever order the children were created in. Fetch it again after a change to the list, as
    // the tests do, since the thumbnails may have changed too.
    std::vector<QWidget*> miniaturas() const {
        std::vector<QWidget*> m;
        for (QWidget* w : picker->findChildren<QWidget*>(QStringLiteral("miniaturaComprobante"))) {
            if (w->isVisibleTo(picker)) {
                m.push_back(w);
            }
        }
        std::sort(m.begin(), m.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        return m;
    }

    // The folders are declared before the window, so on destruction the window goes first and the
    // files are still there while its widgets are torn down.
    QTemporaryDir origen;
    QTemporaryDir datos;
    std::shared_ptr<data::ComprobantesErpStore> almacen;
    std::shared_ptr<ArchivosFalsos> archivos;
    std::unique_ptr<QWidget> ventana;
    ErpComprobantesPicker* picker = nullptr;
    QStringList lista;
};

TEST_F(ComprobantesTest, PickedFilesAreCopiedInAndAppendedInTheirOrder) {
    const QDir o(origen.path());
    const QString roja = imagen(o, QStringLiteral("ticket rojo.png"), Qt::red);
    const QString azul = imagen(o, QStringLiteral("TICKET.JPG"), Qt::blue, {300, 600});
    abrir({});
    // Four answers give three receipts: the empty path is skipped and the repeated red one is
    // kept.
    archivos->respuesta = {roja, QString(), azul, roja};
    clic(picker->findChild<QToolButton*>(QStringLiteral("anadirComprobante")));
    // The wait allows for an import that ends after the click has returned.
    ASSERT_TRUE(waitUntil([&] { return lista.size() == 3; }, 10000));
    EXPECT_EQ(archivos->extensiones, data::ComprobantesErpStore::extensiones());
    const QString carpeta = almacen->carpeta();
    EXPECT_EQ(lista[0], carpeta + QStringLiteral("/") + hashDe(roja) + QStringLiteral(".png"));
    // The source was named TICKET.JPG: the stored name takes the hash in place of the original
    // name and the extension in lower case.
    EXPECT_EQ(lista[1], carpeta + QStringLiteral("/") + hashDe(azul) + QStringLiteral(".jpg"));
    EXPECT_EQ(lista[2], lista[0]) << "a file picked twice is attached twice, stored once";
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files).size(), 2);
    ASSERT_EQ(miniaturas().size(), 3u);
    EXPECT_FALSE(miniaturas()[1]->property("vacia").toBool());
    // The source is 300 by 600, yet the thumbnail keeps its fixed square size.
    EXPECT_EQ(miniaturas()[1]->size(), QSize(84, 84));

    // Picking more appends after those; cancelling changes nothing.
    const QString verde = imagen(o, QStringLiteral("nota.bmp"), Qt::green);
    archivos->respuesta = {verde};
    clic(picker->findChild<QToolButton*>(QStringLiteral("anadirComprobante")));
    ASSERT_TRUE(waitUntil([&] { return lista.size() == 4; }, 10000));
    EXPECT_TRUE(lista[3].endsWith(QStringLiteral(".bmp")));
    archivos->respuesta = {};
    clic(picker->findChild<QToolButton*>(QStringLiteral("anadirComprobante")));
    QCoreApplication::processEvents();
    EXPECT_EQ(lista.size(), 4);
    test::saveScreenshot(*ventana, QStringLiteral("erp_comprobantes"));

    // Removing the second, then the rest down to an empty list.
    clic(miniaturas()[1]->findChild<QToolButton*>(QStringLiteral("quitarComprobante")));
    EXPECT_EQ(lista.size(), 3);
    // The list was red, blue, red, green. Equal first and second entries show that the blue one
    // went; had the first red been removed instead, blue would now stand in front of red.
    EXPECT_TRUE(lista[1] == lista[0]);
    while (!lista.isEmpty()) {
        clic(miniaturas()[0]->findChild<QToolButton*>(QStringLiteral("quitarComprobante")));
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(miniaturas().empty());
}

TEST_F(ComprobantesTest, AFileThatIsNotAPictureIsRefusedWithTheMessage) {
    QFile texto(QDir(origen.path()).filePath(QStringLiteral("notas.txt")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("hola");
    texto.close();
    abrir({});
    // The fake returns this path although it is not a picture, so the extensions offered in the
    // dialog cannot be what refuses it; the import has to.
    archivos->respuesta = {texto.fileName()};
    clic(picker->findChild<QToolButton*>(QStringLiteral("anadirComprobante")));
    QLabel* aviso = nullptr;
    // Searches the whole window for the message by its fixed beginning, since the rest depends on
    // the error.
    ASSERT_TRUE(waitUntil(
        [&] {
            for (QLabel* l : ventana->findChildren<QLabel*>()) {
                if (l->isVisible() && l->text().startsWith(QStringLiteral("Error al adjuntar foto: "))) {
                    aviso = l;
                }
            }
            return aviso != nullptr;
        },
        10000));
    EXPECT_TRUE(lista.isEmpty());
}

TEST_F(ComprobantesTest, PathsOutsideTheFolderShowThePlaceholderUntouched) {
    const QDir o(origen.path());
    const QString fuera = imagen(o, QStringLiteral("suelta.png"), Qt::red);
    const QString carpeta = almacen->carpeta();
    const QString propio = almacen->importar(fuera);
    // As long as a SHA-256 in hex and made of valid hex digits, so the paths built from it have a
    // well-formed name and are told apart by their folder or extension alone.
    const QString hash = QString(64, u'a');
    // Paths are judged after they are resolved: "/./" still lands in the folder and is accepted,
    // while "/../" climbs out of it and is refused. A subfolder, another extension and a name that
    // is not a hash are refused even under the right folder, and both ways of writing a network
    // path are covered.
    const struct {
        QString ruta;
        bool propia;
    } casos[] = {
        {propio, true},
        {carpeta + QStringLiteral("/./") + hashDe(fuera) + QStringLiteral(".png"), true},
        {fuera, false},
        {QStringLiteral("\\\\otro-equipo\\recursos\\") + hash + QStringLiteral(".png"), false},
        {QStringLiteral("//otro-equipo/recursos/") + hash + QStringLiteral(".png"), false},
        {carpeta + QStringLiteral("/../") + hash + QStringLiteral(".png"), false},
        {carpeta + QStringLiteral("/sub/") + hash + QStringLiteral(".png"), false},
        {carpeta + QStringLiteral("/") + hash + QStringLiteral(".exe"), false},
        {carpeta + QStringLiteral("/foto.png"), false},
        {QString(), false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(almacen->esPropia(c.ruta), c.propia) << c.ruta.toStdString();
    }
    // A path of the folder whose file is gone also shows the placeholder, and stays in the list.
    const QString borrado = carpeta + QStringLiteral("/") + hash + QStringLiteral(".png");
    // casos[3] is the network path written with backslashes. The order sets the thumbnails checked
    // below: own, outside, network, deleted.
    abrir({propio, fuera, casos[3].ruta, borrado});
    const auto m = miniaturas();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_FALSE(m[0]->property("vacia").toBool());
    EXPECT_TRUE(m[1]->property("vacia").toBool());
    EXPECT_TRUE(m[2]->property("vacia").toBool());
    EXPECT_TRUE(m[3]->property("vacia").toBool());
    // A path that cannot be shown is still part of the transaction, so opening the block must not
    // drop it from the list.
    EXPECT_EQ(lista.size(), 4);
    test::saveScreenshot(*ventana, QStringLiteral("erp_comprobantes_ajenos"));

    // The full view of a foreign path shows the icon; of an own one, the picture.
    clic(m[2]);
    esperarGuardia();
    BottomSheet* vista = nullptr;
    for (BottomSheet* h : ventana->findChildren<BottomSheet*>()) {
        if (h->isVisible()) {
            vista = h;
        }
    }
    ASSERT_NE(vista, nullptr);
    test::saveScreenshot(*ventana, QStringLiteral("erp_comprobante_vista_ajena"));
    clic(vista->findChild<QToolButton*>(QStringLiteral("cerrar")));
    // The sheet may take a moment to hide after the click, so its state is polled instead of read
    // once.
    ASSERT_TRUE(waitUntil([&] { return !vista->isVisible(); }, 5000));
}

TEST_F(ComprobantesTest, TheFullViewZoomsWithTheWheelAndPansByDragging) {
    const QString fuera = imagen(QDir(origen.path()), QStringLiteral("a.png"), Qt::darkCyan, {800, 500});
    const QString propio = almacen->importar(fuera);
    abrir({propio});
    clic(miniaturas()[0]);
    esperarGuardia();
    auto* visor = ventana->findChild<QWidget*>(QStringLiteral("visorComprobante"));
    ASSERT_NE(visor, nullptr);
    ASSERT_TRUE(visor->isVisible());
    // Taken before any input, as the reference for the comparison at the end.
    const QImage antes = visor->grab().toImage();
    // Built by hand to set the angle exactly: 240 is two notches of a standard wheel, at 120 each.
    // sendEvent delivers it at once, so the zoom comes before the drag.
    QWheelEvent rueda(QPointF(visor->rect().center()), visor->mapToGlobal(QPointF(visor->rect().center())), QPoint(),
                      QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(visor, &rueda);
    QTest::mousePress(visor, Qt::LeftButton, Qt::NoModifier, visor->rect().center());
    // The drag needs a move between press and release; it shifts the pointer by 40 px across and
    // 20 px down.
    QTest::mouseMove(visor, visor->rect().center() + QPoint(40, 20));
    QTest::mouseRelease(visor, Qt::LeftButton, Qt::NoModifier, visor->rect().center() + QPoint(40, 20));
    // Compares rendered pixels, so the test does not depend on how the viewer stores its zoom or
    // offset. The picture is one flat colour, so the difference comes from where its edges fall.
    EXPECT_NE(visor->grab().toImage(), antes) << "zoomed and moved";
    test::saveScreenshot(*ventana, QStringLiteral("erp_comprobante_vista"));
}

} // namespace
} // namespace korvel::ui::erp
