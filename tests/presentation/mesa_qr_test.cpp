// Table QR codes offscreen: the payload and file names, the card captured at 3.5x and read back with zxing, the
// A6 PDF documents, the QR screen's grid and filters, and printing, saving and copying through recording fakes.

#include "app/platform/clipboard.h"
#include "app/platform/documents/file_dialog_service.h"
#include "app/platform/documents/print_service.h"
#include "app/platform/documents/qt_file_dialog_service.h"
#include "app/platform/documents/qt_print_service.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/settings_provider.h"
#include "app/presentation/screens/ajustes/ajustes_screen.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_controles.h"
#include "app/presentation/screens/mesas/mesa_qr.h"
#include "app/presentation/screens/mesas/mesa_qr_dialog.h"
#include "app/presentation/screens/mesas/mesas_canvas.h"
#include "app/presentation/screens/mesas/mesas_qr_screen.h"
#include "app/presentation/screens/mesas/selector_mesas_page.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/mesas_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

// Has to stand before the ZXing header, which reads it to decide what text() returns. leerQr
// passes that result to QString::fromStdString and so needs a UTF-8 std::string.
#define ZX_USE_UTF8 1 // text() as UTF-8
#include <ZXing/ReadBarcode.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace korvel::test::mesas;
using korvel::platform::DocumentoImpresion;
using korvel::ui::MesaQrDialog;
using korvel::ui::MesaQrServicios;
using korvel::ui::MesasQrScreen;
using korvel::ui::NegocioQr;
using korvel::ui::SnackBar;

namespace {

using korvel::test::waitUntil;

// Keeps the text in memory, so the tests neither read nor overwrite the clipboard of the machine
// they run on.
struct PortapapelesFalso : korvel::platform::Clipboard {
    QString texto;
    void setText(const QString& t) override { texto = t; }
    QString text() const override { return texto; }
};

// Records every document and answers with `fallo`.
struct ImpresionFalsa : korvel::platform::PrintService {
    std::vector<DocumentoImpresion> documentos;
    // Empty means the job ended without an error; a text is handed to the caller as the reason it
    // failed.
    std::optional<QString> fallo;
    void imprimirPdf(QWidget*, const DocumentoImpresion& d, AlTerminar alTerminar) override {
        // The document is stored before the callback runs, and the callback runs inside this call,
        // so the caller has its answer by the time imprimirPdf returns.
        documentos.push_back(d);
        alTerminar(fallo);
    }
};

// Records every save dialog and answers with `respuesta`, or holds the answer when `retener` is set.
struct ArchivosFalsos : korvel::platform::FileDialogService {
    // What one save dialog was asked to show: its title, the suggested file name and the
    // extension.
    struct Llamada {
        QString titulo, sugerido, extension;
    };
    std::vector<Llamada> llamadas;
    std::optional<QString> respuesta;
    // While set, the dialog stays "open": the callback is kept in pendiente and the save does not
    // end until the test calls it.
    bool retener = false;
    AlElegir pendiente;
    void elegirRutaGuardado(QWidget*, const QString& titulo, const QString& sugerido, const QString& extension,
                            AlElegir alElegir) override {
        llamadas.push_back({titulo, sugerido, extension});
        if (retener) {
            pendiente = std::move(alElegir);
        } else {
            alElegir(respuesta);
        }
    }
};

// Reads the QR code in a picture as a scanner would and returns its text, or nothing when no valid
// code is found. Comparing the result with a URL then simply fails if the code is unreadable.
std::optional<QString> leerQr(const QImage& imagen) {
    const QImage gris = imagen.convertToFormat(QImage::Format_Grayscale8);
    // The view only points at the pixels, so gris has to live until the reading is done. The row
    // length is passed explicitly because QImage pads rows to a multiple of four bytes: a grey row
    // 318 pixels wide takes 320 bytes.
    const ZXing::ImageView vista(gris.constBits(), gris.width(), gris.height(), ZXing::ImageFormat::Lum,
                                 static_cast<int>(gris.bytesPerLine()));
    ZXing::DecodeHints pistas;
    // Limits the search to QR codes, so no other kind of barcode can be taken from the card's
    // drawing.
    pistas.setFormats(ZXing::BarcodeFormat::QRCode);
    pistas.setTryHarder(true);
    const ZXing::Result r = ZXing::ReadBarcode(vista, pistas);
    if (!r.isValid()) {
        return std::nullopt;
    }
    // Expects UTF-8, which the macro defined above the ZXing include makes text() return.
    return QString::fromStdString(r.text());
}

// A6 is 297.64 x 419.53 points; Qt's PDF writer writes the MediaBox in whole points.
constexpr double kToleranciaPt = 1.0;

struct Pdf {
    int paginas = 0;
    // One entry per MediaBox found, in file order. Tests check the length before indexing, since a
    // page whose box is not matched adds no entry.
    std::vector<QSizeF> tamanos;
};
// Pages and their MediaBox sizes in points, as written in the PDF's page objects.
Pdf leerPdf(const QByteArray& bytes) {
    Pdf pdf;
    // Latin-1 turns each byte into exactly one character, so the compressed streams inside the PDF
    // cannot upset the text search.
    const QString texto = QString::fromLatin1(bytes);
    // The lookahead leaves out "/Type /Pages", the node that groups the pages; counting it would
    // give one page too many.
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?![s])"));
    pdf.paginas = static_cast<int>(texto.count(pagina));
    static const QRegularExpression caja(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"));
    for (auto it = caja.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        // A MediaBox is written as left, bottom, right, top, so the size is the difference of the
        // corners: [0 0 298 420] gives 298 x 420, within a point of A6.
        pdf.tamanos.emplace_back(m.captured(3).toDouble() - m.captured(1).toDouble(),
                                 m.captured(4).toDouble() - m.captured(2).toDouble());
    }
    return pdf;
}

template <typename T = SnackBar>
std::vector<SnackBar*> barras(QWidget* ventana) {
    std::vector<SnackBar*> r;
    for (auto* b : ventana->findChildren<SnackBar*>()) {
        // A bar may remain a child of the window while hidden, and a hidden bar is not something
        // the user sees.
        if (b->isVisible()) {
            r.push_back(b);
        }
    }
    return r;
}

// Matches the start of the text only, because several messages end with a reason that differs
// between systems.
bool hayBarra(QWidget* ventana, SnackBar::Kind tipo, const QString& comienzo) {
    for (auto* b : barras(ventana)) {
        if (b->kind() == tipo && b->text().startsWith(comienzo)) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(MesaQrTextos, PayloadFileNamesAreasAndColumns) {
    EXPECT_EQ(korvel::ui::urlQrMesa("https://pedidos.test", "b1", "m7"), "https://pedidos.test/business/b1?mesa=m7");
    // An empty business id leaves its place in the path empty; the table still travels in the
    // query.
    EXPECT_EQ(korvel::ui::urlQrMesa("https://pedidos.test", "", "m7"), "https://pedidos.test/business/?mesa=m7");
    EXPECT_EQ(korvel::ui::nombreNegocioQr(""), "Mi Negocio");

    struct Caso {
        QString negocio, mesa, archivo;
    };
    // Spaces become underscores, while accented letters, dots, slashes and signs are dropped:
    // "Mesa Niño #1" gives Mesa_Nio_1, and "../Mi Lugar" gives Mi_Lugar. Hyphens and underscores
    // stay.
    for (const Caso& c : std::vector<Caso>{
             {"Tacos Pepe", "Mesa Niño #1", "QR_Tacos_Pepe_Mesa_Nio_1.png"},
             {"Café/Bar", "Terraza 2", "QR_CafBar_Terraza_2.png"},
             {"../Mi Lugar", "a/b\\c", "QR_Mi_Lugar_abc.png"},
             {"Don-Juan_s", "T-1", "QR_Don-Juan_s_T-1.png"},
         }) {
        const QString archivo = korvel::ui::nombreArchivoQr(c.negocio, c.mesa);
        EXPECT_EQ(archivo, c.archivo) << c.negocio.toStdString() << " / " << c.mesa.toStdString();
        EXPECT_FALSE(archivo.contains(u'/') || archivo.contains(u'\\'));
    }

    // The pairs sit on both sides of each limit: 599 is the last width with one column, 600 the
    // first with two, 900 the last with two and 901 the first with three.
    for (const auto& [ancho, columnas] :
         std::vector<std::pair<int, int>>{{320, 1}, {599, 1}, {600, 2}, {900, 2}, {901, 3}, {1400, 3}}) {
        EXPECT_EQ(korvel::ui::columnasGrillaQr(ancho), columnas) << ancho;
    }

    const std::vector<AreaMesa> areas{{"salon", "Salón", true, 0}};
    EXPECT_EQ(korvel::ui::nombreAreaQr(mesa("m1", "salon", 0, 0), areas), "Salón");
    // A table can point to an area that is not in the list, and gets the same general name as a
    // table with no area at all.
    EXPECT_EQ(korvel::ui::nombreAreaQr(mesa("m2", "borrada", 0, 0), areas), "Área General");
    Mesa sinArea = mesa("m3", "", 0, 0);
    // Makes the area absent, which is a different case from the empty id the helper was given.
    sinArea.idArea.reset();
    EXPECT_EQ(korvel::ui::nombreAreaQr(sinArea, areas), "Área General");
}

TEST(MesaQrTextos, TheBaseAddressIsAPreferenceWithADefault) {
    QTemporaryDir dir;
    korvel::platform::SettingsPreferences prefs(dir.filePath("prefs.ini"));
    // Both a missing preferences object and one with nothing stored give the default address.
    EXPECT_EQ(korvel::ui::urlBasePedidosMesa(nullptr), QString::fromLatin1(korvel::ui::kUrlPedidosMesaPredeterminada));
    EXPECT_EQ(korvel::ui::urlBasePedidosMesa(&prefs), QString::fromLatin1(korvel::ui::kUrlPedidosMesaPredeterminada));
    // The surrounding blanks and the final slash have to go: urlQrMesa adds "/business/" itself,
    // so a kept slash would appear twice in every printed code.
    prefs.setString(korvel::ui::kPreferenciaUrlPedidosMesa, " http://127.0.0.1:9000/ ");
    EXPECT_EQ(korvel::ui::urlBasePedidosMesa(&prefs), "http://127.0.0.1:9000");
}

TEST(MesaQrTextos, TheBatchDocumentHasOneA6PagePerTableInOrder) {
    std::vector<korvel::ui::PaginaQrMesa> paginas;
    for (int i = 1; i <= 3; ++i) {
        paginas.push_back({"Tacos Pepe", QStringLiteral("Mesa %1").arg(i), "Salón",
                           QStringLiteral("https://pedidos.test/business/b1?mesa=m%1").arg(i)});
    }
    // pdfQr supplies the paged device and returns the finished bytes; the callback only draws on
    // it.
    const QByteArray pdf = korvel::ui::pdfQr([&](QPagedPaintDevice& d) { korvel::ui::pintarPaginasQr(d, paginas); });
    const Pdf leido = leerPdf(pdf);
    EXPECT_EQ(leido.paginas, 3);
    ASSERT_EQ(leido.tamanos.size(), 3u);
    for (const QSizeF& t : leido.tamanos) {
        EXPECT_NEAR(t.width(), 297.64, kToleranciaPt);
        EXPECT_NEAR(t.height(), 419.53, kToleranciaPt);
    }

    // The page as printed (inside the margins), at 4 pixels per point: its QR reads back as the payload.
    const QSizeF area = korvel::ui::paginaQr().paintRect(QPageLayout::Point).size();
    QImage pagina((area * 4).toSize(), QImage::Format_RGB32);
    pagina.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved and read, as Qt requires
        // painting to be finished first.
        QPainter p(&pagina);
        // The page is drawn in points, so scaling the painter gives four pixels per point without
        // changing any of the layout's sizes.
        p.scale(4, 4);
        // The second page is used, so its code has to carry that table's own address and not
        // simply the first one's.
        korvel::ui::pintarPaginaQrMesa(p, QRectF(QPointF(), area), paginas[1]);
    }
    pagina.save(korvel::test::binDir() + QStringLiteral("/../screenshots/mesas_qr_pagina_pdf.png"));
    EXPECT_EQ(leerQr(pagina), paginas[1].url);
}

// Opens the QR dialog over a plain window with the clipboard, printer and file dialogs replaced by
// recording fakes. The drawing of the card, its capture and the writing of the file remain real.
class MesaQrDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        portapapeles = std::make_shared<PortapapelesFalso>();
        impresion = std::make_shared<ImpresionFalsa>();
        archivos = std::make_shared<ArchivosFalsos>();
        servicios.urlBase = [] { return QStringLiteral("https://pedidos.test"); };
        // Reads the member at each call, so a test can change negocio after SetUp and the services
        // will report the new value.
        servicios.negocio = [this] { return negocio; };
        servicios.portapapeles = portapapeles;
        servicios.impresion = impresion;
        servicios.archivos = archivos;
        ventana = std::make_unique<QWidget>();
        ventana->resize(900, 760);
        ventana->show();
    }

    // Opens the dialog for table "m7", whose id ends up in the QR address. The business passed
    // here is separate from the one servicios.negocio reports, so a test that renames the business
    // sets both.
    MesaQrDialog* abrir(const QString& nombreMesa = QStringLiteral("Mesa Niño #1"), const QString& idNegocio = "b1",
                        const QString& nombreNegocio = "Tacos Pepe") {
        Mesa m = mesa("m7", "salon", 0, 0);
        m.nombre = nombreMesa;
        auto* d = MesaQrDialog::show(ventana.get(), servicios, idNegocio, m, "Salón", nombreNegocio);
        // The card needs a width before it can be captured. EXPECT_TRUE is used because
        // ASSERT_TRUE does not work in a function that returns a value.
        EXPECT_TRUE(waitUntil([d] { return d->isVisible() && d->tarjeta()->width() > 0; }));
        return d;
    }

    NegocioQr negocio{"b1", "Tacos Pepe"};
    MesaQrServicios servicios;
    std::shared_ptr<PortapapelesFalso> portapapeles;
    std::shared_ptr<ImpresionFalsa> impresion;
    std::shared_ptr<ArchivosFalsos> archivos;
    // The parent of the dialogs, recreated for every test.
    std::unique_ptr<QWidget> ventana;
    QTemporaryDir dir;
};

TEST_F(MesaQrDialogTest, TheCardIsCapturedAt3_5xAndItsQrReadsBackAsThePayload) {
    auto* d = abrir();
    EXPECT_EQ(d->qrUrl(), "https://pedidos.test/business/b1?mesa=m7");
    EXPECT_EQ(d->findChild<QLabel*>("tituloQr")->text(), "Mesa Niño #1");
    EXPECT_EQ(d->findChild<QLabel*>("areaQr")->text(), "Salón");
    EXPECT_EQ(d->findChild<QLabel*>("mesaQr")->text(), "MESA NIÑO #1");
    EXPECT_LE(d->width(), 420);
    korvel::test::saveScreenshot(*d, QStringLiteral("mesas_qr_dialogo"));

    const auto png = d->capturarPng();
    ASSERT_TRUE(png.has_value());
    // Decodes the bytes as a PNG and nothing else, so the format of the capture is checked too.
    const QImage imagen = QImage::fromData(*png, "PNG");
    EXPECT_EQ(imagen.width(), 1120) << "320 logical pixels at 3.5";
    // The address is read from the captured picture, which shows that the code can still be
    // scanned at the saved size.
    EXPECT_EQ(leerQr(imagen), d->qrUrl());
    imagen.save(korvel::test::binDir() + QStringLiteral("/../screenshots/mesas_qr_tarjeta.png"));

    // Without a business: empty id in the payload and "Mi Negocio" on the card.
    auto* sinNegocio = abrir("Barra", "", "");
    EXPECT_EQ(sinNegocio->qrUrl(), "https://pedidos.test/business/?mesa=m7");
    EXPECT_EQ(sinNegocio->findChild<QLabel*>("negocioQr")->text(), "Mi Negocio");
    // Even with the shorter address of a missing business, the picture has to scan to exactly what
    // qrUrl() reports.
    EXPECT_EQ(leerQr(QImage::fromData(*sinNegocio->capturarPng(), "PNG")), sinNegocio->qrUrl());
}

TEST_F(MesaQrDialogTest, CopyingPutsTheLinkOnTheClipboardAndTicksForTwoSeconds) {
    auto* d = abrir();
    auto* copiar = d->findChild<QToolButton*>("copiarEnlace");
    EXPECT_EQ(copiar->toolTip(), "Copiar Enlace");
    QTest::mouseClick(copiar, Qt::LeftButton);
    EXPECT_EQ(portapapeles->texto, d->qrUrl());
    EXPECT_EQ(copiar->toolTip(), "¡Copiado!");
    EXPECT_TRUE(hayBarra(d, SnackBar::Kind::info, "Enlace copiado al portapapeles"));
    // The limit is well above the two seconds the tick lasts, so a slow machine does not fail the
    // test.
    EXPECT_TRUE(waitUntil([&] { return copiar->toolTip() == "Copiar Enlace"; }, 6000));
}

TEST_F(MesaQrDialogTest, SavingWritesThePngWhereTheUserChoseUnderACleanSuggestedName) {
    negocio.nombre = "Café/Bar";
    auto* d = abrir("Mesa Niño #1", "b1", "Café/Bar");
    const QString ruta = dir.filePath("qr.png");
    // The fake answers with this path as soon as the dialog is requested.
    archivos->respuesta = ruta;
    QTest::mouseClick(d->findChild<QPushButton*>("guardarImagen"), Qt::LeftButton);
    ASSERT_EQ(archivos->llamadas.size(), 1u);
    EXPECT_EQ(archivos->llamadas[0].titulo, "Guardar Código QR de Mesa Niño #1");
    // The title keeps the table's name as written, while the suggested name is cleaned: "Café/Bar"
    // becomes CafBar, so the slash cannot act as a folder.
    EXPECT_EQ(archivos->llamadas[0].sugerido, "QR_CafBar_Mesa_Nio_1.png");
    EXPECT_EQ(archivos->llamadas[0].extension, "png");
    // The chosen path arrives at once but the file may be written later, so the test waits for the
    // save to end before it opens the file.
    ASSERT_TRUE(waitUntil([&] { return !d->guardando(); }));
    EXPECT_TRUE(hayBarra(d, SnackBar::Kind::success, "Imagen guardada exitosamente en: " + ruta));
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QImage guardada = QImage::fromData(archivo.readAll(), "PNG");
    EXPECT_EQ(guardada.width(), 1120);
    EXPECT_EQ(leerQr(guardada), d->qrUrl());

    // Cancelling the dialog does nothing more.
    archivos->respuesta.reset();
    QTest::mouseClick(d->findChild<QPushButton*>("guardarImagen"), Qt::LeftButton);
    EXPECT_FALSE(d->guardando());
    EXPECT_EQ(d->findChild<QPushButton*>("guardarImagen")->text(), "Guardar Imagen");
}

TEST_F(MesaQrDialogTest, AFileThatCannotBeWrittenShowsARedBarAndSavingEnds) {
    auto* d = abrir();
    // The folders in this path do not exist, so the file cannot be opened for writing.
    archivos->respuesta = dir.filePath("no/existe/qr.png");
    QTest::mouseClick(d->findChild<QPushButton*>("guardarImagen"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !d->guardando(); }));
    EXPECT_TRUE(hayBarra(d, SnackBar::Kind::error, "Error al guardar la imagen: "));
    // After a failure the button must work again, or the user could not try another place.
    EXPECT_TRUE(d->findChild<QPushButton*>("guardarImagen")->isEnabled());
}

TEST_F(MesaQrDialogTest, TwoQuickPressesOpenOneSaveDialog) {
    auto* d = abrir();
    // Keeps the first dialog unanswered, which is the only time a second press could open another
    // one.
    archivos->retener = true;
    auto* guardar = d->findChild<QPushButton*>("guardarImagen");
    QTest::mouseClick(guardar, Qt::LeftButton);
    QTest::mouseClick(guardar, Qt::LeftButton);
    // Calls the action directly, past the disabled button, so the guard has to be in
    // guardarComoImagen itself and not only in the button's state.
    d->guardarComoImagen();
    EXPECT_EQ(archivos->llamadas.size(), 1u);
    EXPECT_TRUE(d->guardando());
    EXPECT_EQ(guardar->text(), "Guardando…");
    EXPECT_FALSE(guardar->isEnabled());
    korvel::test::saveScreenshot(*d, QStringLiteral("mesas_qr_guardando"));
    // Answers the held dialog as cancelled; this too has to end the save and enable the button
    // again.
    archivos->pendiente(std::nullopt);
    EXPECT_FALSE(d->guardando());
    EXPECT_TRUE(guardar->isEnabled());
}

TEST_F(MesaQrDialogTest, PrintingHandsOneA6PageWithTheCardToThePrintDialog) {
    auto* d = abrir();
    QTest::mouseClick(d->findChild<QToolButton*>("imprimirQr"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !impresion->documentos.empty(); }));
    // The reference is good only until the next print: adding a second document may move the
    // vector's contents, so everything read from it comes before that.
    const DocumentoImpresion& doc = impresion->documentos[0];
    // The job name keeps the table's name with its spaces and signs, unlike the suggested name of
    // the image file.
    EXPECT_EQ(doc.nombreTrabajo, "QR_Mesa Niño #1");
    const Pdf leido = leerPdf(doc.pdf);
    EXPECT_EQ(leido.paginas, 1);
    ASSERT_EQ(leido.tamanos.size(), 1u);
    EXPECT_NEAR(leido.tamanos[0].width(), 297.64, kToleranciaPt);
    EXPECT_NEAR(leido.tamanos[0].height(), 419.53, kToleranciaPt);
    // A print that ends well shows no bar; only a failure is reported.
    EXPECT_TRUE(barras(d).empty());

    // A PDF the printer path cannot write is said in red.
    impresion->fallo = QStringLiteral("no se pudo escribir /solo-lectura/QR.pdf");
    QTest::mouseClick(d->findChild<QToolButton*>("imprimirQr"), Qt::LeftButton);
    // The second document shows that the printer was reached again; the red bar is then awaited
    // separately.
    ASSERT_TRUE(waitUntil([&] { return impresion->documentos.size() == 2; }));
    EXPECT_TRUE(
        waitUntil([&] { return hayBarra(d, SnackBar::Kind::error, "Error al imprimir QR: no se pudo escribir"); }));
}

// Adds a floor plan and its provider to the dialog fixture. The screen receives the same
// servicios, so what it prints or opens lands in the same fakes.
class MesasQrScreenTest : public MesaQrDialogTest {
protected:
    void SetUp() override {
        MesaQrDialogTest::SetUp();
        plano = std::make_shared<Plano>();
        // The third area is inactive, and its table "v1" must not appear in the grid, the filters
        // or the printed pages.
        plano->areas["n1"] = {AreaMesa{"salon", "Salón", true, 0}, AreaMesa{"terraza", "Terraza", true, 1},
                              AreaMesa{"vieja", "Vieja", false, 2}};
        auto m1 = mesa("m1", "salon", 0, 0);
        m1.nombre = "Mesa 1";
        auto m2 = mesa("m2", "salon", 0, 0);
        m2.nombre = "Mesa 2";
        auto t1 = mesa("t1", "terraza", 0, 0);
        t1.nombre = "Terraza 1";
        auto v1 = mesa("v1", "vieja", 0, 0);
        v1.nombre = "Vieja 1";
        auto s1 = mesa("s1", "", 0, 0);
        // Removes the area altogether: this table belongs to none and has to be listed even so,
        // under the general area name.
        s1.idArea.reset();
        s1.nombre = "Barra";
        plano->mesas["n1"] = {m1, m2, t1, v1, s1};
        // One fake plays all three data sources that the provider asks for.
        provider = std::make_shared<MesasProvider>(plano, plano, plano);
        // Starts loading the tables of "n1". The QR addresses still carry "b1", because they take
        // the business id from servicios.negocio and not from the provider.
        provider->setNegocioContext("n1");
        EXPECT_TRUE(waitUntil([&] { return !provider->isLoading(); }));
    }
    void TearDown() override {
        // The window goes first, so no screen that uses the provider is left when its worker is
        // waited for.
        ventana.reset();
        provider->esperarTrabajador();
    }

    // A new shown window `ancho` wide holding a page stack.
    korvel::ui::PageStack* nuevaPila(int ancho) {
        // Replacing the window destroys the previous one together with its stack and pages, so
        // pointers obtained from an earlier call must not be used again.
        ventana = std::make_unique<QWidget>();
        ventana->resize(ancho, 760);
        auto* pila = new korvel::ui::PageStack(new QWidget, ventana.get());
        // No layout ties the stack to the window, so it gets its size by hand; a later resize has
        // to change both.
        pila->resize(ancho, 760);
        ventana->show();
        return pila;
    }

    MesasQrScreen* abrirPantalla(int ancho) {
        auto* pila = nuevaPila(ancho);
        // push returns a more general type, and the cast is valid because the factory beside it
        // creates exactly this screen.
        auto* pantalla =
            static_cast<MesasQrScreen*>(pila->push([&] { return new MesasQrScreen(provider, servicios); }));
        // The column count stays at zero until the grid has been laid out, so waiting for it
        // avoids reading a half-built screen.
        EXPECT_TRUE(waitUntil([&] { return pantalla->isVisible() && pantalla->columnas() > 0; }));
        return pantalla;
    }

    QStringList nombres(const MesasQrScreen* p) {
        QStringList r;
        for (const auto& m : p->mesasMostradas()) {
            r << m.nombre;
        }
        return r;
    }

    std::shared_ptr<Plano> plano;
    std::shared_ptr<MesasProvider> provider;
};

TEST_F(MesasQrScreenTest, TheGridListsTablesOfActiveAreasInColumnsByWidth) {
    for (const auto& [ancho, columnas] : std::vector<std::pair<int, int>>{{599, 1}, {900, 2}, {901, 3}}) {
        auto* p = abrirPantalla(ancho);
        EXPECT_EQ(p->columnas(), columnas) << ancho;
    }
    auto* p = abrirPantalla(1000);
    // The active areas' tables come in order, and the one without an area is included.
    EXPECT_EQ(nombres(p), (QStringList{"Mesa 1", "Mesa 2", "Terraza 1", "Barra"})) << "no table of an inactive area";
    EXPECT_TRUE(p->findChild<QPushButton*>("imprimirTodo")->isVisible());
    // Each entry's object name ends in the id of its table, here the one without an area.
    const auto* barra = p->findChild<QWidget*>("entradaQr_s1");
    ASSERT_NE(barra, nullptr);
    QStringList textos;
    for (auto* l : barra->findChildren<korvel::ui::TextoElidido*>()) {
        textos << l->texto();
    }
    EXPECT_TRUE(textos.contains("Área General"));
    // An inactive area gets no filter chip either.
    EXPECT_EQ(p->findChild<QPushButton*>("chipArea_vieja"), nullptr);
    korvel::test::saveScreenshot(*ventana, QStringLiteral("mesas_qr_pantalla"));
    ventana->resize(700, 760);
    // The screen's parent has to be resized along with the window, since it does not follow by
    // itself. At 700 the grid falls from three columns to two.
    p->parentWidget()->resize(700, 760);
    EXPECT_TRUE(waitUntil([&] { return p->columnas() == 2; }));
    QTest::qWait(50);
    korvel::test::saveScreenshot(*ventana, QStringLiteral("mesas_qr_pantalla_700"));
}

TEST_F(MesasQrScreenTest, SearchAndAreaChipsFilterAndPrintAllFallsBackToEveryTable) {
    auto* p = abrirPantalla(1000);
    QTest::mouseClick(p->findChild<QPushButton*>("chipArea_terraza"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return p->filtroArea() == QStringLiteral("terraza"); }));
    EXPECT_EQ(nombres(p), QStringList{"Terraza 1"});
    // The chips may be rebuilt when the filter changes, so "chipTodas" is looked up again and not
    // assumed to be there.
    ASSERT_TRUE(waitUntil([&] { return p->findChild<QPushButton*>("chipTodas") != nullptr; }));
    QTest::mouseClick(p->findChild<QPushButton*>("chipTodas"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !p->filtroArea().has_value(); }));

    auto* buscar = p->findChild<QLineEdit*>("buscarMesaQr");
    // The blanks around the text are trimmed and case is ignored: "MESA" finds "Mesa 1" and "Mesa
    // 2" but neither "Terraza 1" nor "Barra".
    QTest::keyClicks(buscar, "  MESA ");
    EXPECT_EQ(p->busqueda(), "MESA");
    EXPECT_EQ(nombres(p), (QStringList{"Mesa 1", "Mesa 2"}));
    QTest::mouseClick(p->findChild<QPushButton*>("imprimirTodo"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return impresion->documentos.size() == 1; }));
    EXPECT_EQ(impresion->documentos[0].nombreTrabajo, "QRs_Mesas_Tacos_Pepe");
    EXPECT_EQ(leerPdf(impresion->documentos[0].pdf).paginas, 2) << "the shown tables only";

    // Emptied first, as the new keys would otherwise be added to the old search.
    buscar->clear();
    QTest::keyClicks(buscar, "zzz");
    EXPECT_TRUE(p->mesasMostradas().empty());
    EXPECT_EQ(p->findChild<QLabel*>("textoVacioQr")->text(), "No se encontraron mesas con ese filtro");
    EXPECT_TRUE(p->findChild<QLabel*>("textoVacioQr")->isVisible());
    QTest::mouseClick(p->findChild<QPushButton*>("imprimirTodo"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return impresion->documentos.size() == 2; }));
    const Pdf todo = leerPdf(impresion->documentos[1].pdf);
    // Four pages are Mesa 1, Mesa 2, Terraza 1 and Barra. The table of the inactive area stays out
    // of this fallback as well.
    EXPECT_EQ(todo.paginas, 4) << "no table shown: every table of the active areas";
    ASSERT_EQ(todo.tamanos.size(), 4u);
    // Looks at the last page, to show that the size holds past the first one.
    EXPECT_NEAR(todo.tamanos[3].width(), 297.64, kToleranciaPt);
    EXPECT_NEAR(todo.tamanos[3].height(), 419.53, kToleranciaPt);
}

TEST_F(MesasQrScreenTest, APrintThatCannotBeWrittenShowsARedBar) {
    auto* p = abrirPantalla(1000);
    impresion->fallo = QStringLiteral("no se pudo escribir /solo-lectura/QRs.pdf");
    QTest::mouseClick(p->findChild<QPushButton*>("imprimirTodo"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] {
        // The whole window is searched, so the test does not depend on which widget holds the bar.
        return hayBarra(ventana.get(), SnackBar::Kind::error, "Error al preparar impresión: no se pudo escribir");
    }));
}

TEST_F(MesasQrScreenTest, ABusinessWithoutTablesSaysSoAndOffersNoPrint) {
    plano->mesas["n1"].clear();
    // SetUp has already loaded the tables, so the emptied plan is noticed only after a new load.
    provider->refresh();
    EXPECT_TRUE(waitUntil([&] { return !provider->isLoading(); }));
    auto* p = abrirPantalla(800);
    ASSERT_TRUE(waitUntil([&] { return provider->mesas().empty(); }));
    // This differs from the text for a filter that matches nothing: here there are no tables at
    // all, and the print button is hidden too.
    EXPECT_EQ(p->findChild<QLabel*>("textoVacioQr")->text(), "No tienes mesas creadas en el sistema");
    EXPECT_FALSE(p->findChild<QPushButton*>("imprimirTodo")->isVisible());
}

TEST_F(MesasQrScreenTest, VerQrOpensTheTablesCardAndAjustesOpensTheScreen) {
    auto* pila = nuevaPila(1000);
    QTemporaryDir dir;
    korvel::ui::AjustesServicios ajustes;
    ajustes.ajustes = std::make_shared<korvel::ui::SettingsProvider>(
        std::make_shared<korvel::platform::SettingsPreferences>(dir.filePath("prefs.ini")));
    // The settings screen is opened as an administrator.
    ajustes.rolPerfil = [] { return std::optional(korvel::domain::UserRole::admin); };
    // Creates the page only when the settings entry is pressed; the captured provider and
    // servicios belong to the fixture and are still there by then.
    ajustes.abrirQrMesas = [&]() -> QWidget* { return new MesasQrScreen(provider, servicios); };
    pila->push([&] { return new korvel::ui::AjustesScreen(ajustes); });
    QTest::mouseClick(pila->findChild<QPushButton*>("ajustesQrMesas"), Qt::LeftButton);
    MesasQrScreen* p = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (p = pila->findChild<MesasQrScreen*>()) && p->isVisible(); }));
    // The screen can be visible before its entries are built, so the button is awaited on its own.
    ASSERT_TRUE(waitUntil([&] { return p->findChild<QPushButton*>("verQr_t1") != nullptr; }));
    QTest::mouseClick(p->findChild<QPushButton*>("verQr_t1"), Qt::LeftButton);
    MesaQrDialog* d = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (d = ventana->findChild<MesaQrDialog*>()) && d->isVisible(); }));
    EXPECT_EQ(d->qrUrl(), "https://pedidos.test/business/b1?mesa=t1");
    // The card has to show the area of the chosen table, not that of the first one listed.
    EXPECT_EQ(d->findChild<QLabel*>("areaQr")->text(), "Terraza");
}

TEST_F(MesasQrScreenTest, TheFloorPlansTableOptionsOpenTheTablesQr) {
    korvel::ui::SelectorMesasServicios s;
    s.mesas = provider;
    s.idNegocio = [] { return std::optional<QString>("n1"); };
    s.esAdmin = [] { return true; };
    s.qr = servicios;
    auto* pila = nuevaPila(1000);
    // The callback for a chosen table is left empty, because this test only goes through the
    // options menu.
    korvel::ui::abrirSelectorMesas(pila->base(), s, [](const korvel::ui::ResultadoMesa&) {});
    auto* pagina = pila->findChild<korvel::ui::SelectorMesasPage*>();
    ASSERT_NE(pagina, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !provider->isLoading() && pagina->canvas()->isVisible(); }));
    // The table options are opened in admin mode, so it is switched on before the canvas reports a
    // table.
    provider->setAdminMode(true);
    // Emits the canvas signal directly, so the test needs no screen position for the table.
    emit pagina->canvas()->menuMesa("m2", QPoint());
    QPushButton* fila = nullptr;
    // The row is searched from the window and not from the page, since the menu need not be a
    // child of the page.
    ASSERT_TRUE(waitUntil([&] { return (fila = ventana->findChild<QPushButton*>("verQrMesa")) && fila->isVisible(); }));
    QTest::qWait(300);
    korvel::test::saveScreenshot(*ventana, QStringLiteral("mesas_opciones_qr"));
    QTest::mouseClick(fila, Qt::LeftButton);
    MesaQrDialog* d = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (d = ventana->findChild<MesaQrDialog*>()) && d->isVisible(); }));
    EXPECT_EQ(d->qrUrl(), "https://pedidos.test/business/b1?mesa=m2");
    EXPECT_EQ(d->findChild<QLabel*>("areaQr")->text(), "Salón");
}

// The program's own save and print dialogs answer exactly once, whichever way they close.
TEST(MesaQrDialogosDelSistema, TheSaveDialogAnswersOnceWithThePathOrNothing) {
    QWidget ventana;
    ventana.show();
    korvel::platform::QtFileDialogService archivos;
    std::vector<std::optional<QString>> respuestas;
    QTemporaryDir dir;
    archivos.elegirRutaGuardado(&ventana, "Guardar Código QR de Mesa 1", "QR_Tacos_Mesa_1.png", "png",
                                [&](std::optional<QString> r) { respuestas.push_back(r); });
    QFileDialog* dialogo = nullptr;
    // The dialog opens without blocking and answers later through the callback, so the test can
    // find it under the window and work it like a user.
    ASSERT_TRUE(waitUntil([&] { return (dialogo = ventana.findChild<QFileDialog*>()) && dialogo->isVisible(); }));
    EXPECT_EQ(dialogo->windowTitle(), "Guardar Código QR de Mesa 1");
    EXPECT_EQ(dialogo->acceptMode(), QFileDialog::AcceptSave);
    dialogo->setDirectory(dir.path());
    dialogo->selectFile(dir.filePath("QR_Tacos_Mesa_1.png"));
    // accept() is protected in QFileDialog but public in QDialog. As it is virtual, the call
    // through the base still runs the file dialog's own version.
    static_cast<QDialog*>(dialogo)->accept();
    ASSERT_TRUE(waitUntil([&] { return !respuestas.empty(); }));
    // Leaves time for an unwanted second answer to arrive; without the pause, the count of one
    // would prove little.
    QTest::qWait(20);
    ASSERT_EQ(respuestas.size(), 1u);
    ASSERT_TRUE(respuestas[0].has_value());
    EXPECT_TRUE(respuestas[0]->endsWith("QR_Tacos_Mesa_1.png"));

    archivos.elegirRutaGuardado(&ventana, "Guardar", "x.png", "png",
                                [&](std::optional<QString> r) { respuestas.push_back(r); });
    QFileDialog* otro = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The first dialog may still be a child of the window after closing, so only the visible
        // one is taken.
        for (auto* d : ventana.findChildren<QFileDialog*>()) {
            if (d->isVisible()) {
                otro = d;
            }
        }
        return otro != nullptr;
    }));
    otro->reject();
    ASSERT_TRUE(waitUntil([&] { return respuestas.size() == 2; }));
    // Cancelling still answers, with an empty value. A caller that waits for the answer, as the QR
    // dialog does while saving, would otherwise never finish.
    EXPECT_FALSE(respuestas[1].has_value());
}

TEST(MesaQrDialogosDelSistema, ACancelledPrintDialogEndsTheJobQuietly) {
    QWidget ventana;
    ventana.show();
    korvel::platform::QtPrintService impresion;
    int terminados = 0;
    std::optional<QString> error;
    // The bytes are not a complete PDF, which does not matter here: the dialog is rejected before
    // anything would be printed.
    impresion.imprimirPdf(&ventana, {"QR_a/b", QByteArray("%PDF"), korvel::ui::paginaQr(), {}},
                          [&](std::optional<QString> e) {
                              ++terminados;
                              error = e;
                          });
    QPrintDialog* dialogo = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialogo = ventana.findChild<QPrintDialog*>()) && dialogo->isVisible(); }));
    // The slash in "QR_a/b" becomes an underscore; kept as it was, it would name a folder.
    EXPECT_EQ(dialogo->printer()->docName(), "QR_a_b") << "no folder in the proposed file name";
    dialogo->reject();
    ASSERT_TRUE(waitUntil([&] { return terminados == 1; }));
    // A cancelled print is not a failure: the callback runs once and carries no error, so the
    // caller shows no red bar.
    EXPECT_FALSE(error.has_value());
}
