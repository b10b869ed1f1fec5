/*
 * Follows a code from picture to returned text, without needing a camera. QR and linear codes are
 * drawn in memory and given to the frame decoder, to the camera library and to the scanner page
 * itself. The gate that decides when a decoded text counts is tried with invented times, while the
 * page tests wait for its real delay. Manual entry is driven by key presses and clicks, first on a
 * page shown directly and then through the blocking `scan` call, where the input has to be
 * scheduled before the call.
 */
#include "app/presentation/screens/scanner/barcode_frame_decoder.h"
#include "app/presentation/screens/scanner/barcode_scanner_screen.h"

// Has to stand above the ZXing includes, because a macro affects only the headers read after it.
#define ZX_USE_UTF8 1 // text() as UTF-8
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <qrencode.h>

#include <gtest/gtest.h>

#include <memory>

namespace korvel::ui {
using namespace Qt::StringLiterals;
namespace {

// A QR code of `text` drawn with libqrencode on a white page, 8 px per module and a quiet zone.
QImage qrImage(const QString& text) {
    // Byte mode carries the UTF-8 bytes as they are, so "ñ" survives the round trip. Version 0
    // lets libqrencode choose the size, and the final 1 keeps upper and lower case apart.
    const QByteArray utf8 = text.toUtf8();
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    EXPECT_NE(code, nullptr);
    constexpr int kModule = 8;
    // The 8 extra modules are the quiet zone, 4 on each side, which is why drawing starts at x + 4
    // and y + 4. A code 21 modules wide gives (21 + 8) * 8 = 232 px.
    const int side = (code->width + 8) * kModule;
    QImage image(side, side, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so the page is filled before any module is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // Only the lowest bit tells black from white. libqrencode uses the other bits for the
            // kind of module, so testing the whole byte would paint white ones too.
            if (code->data[y * code->width + x] & 1) {
                painter.fillRect((x + 4) * kModule, (y + 4) * kModule, kModule, kModule, Qt::black);
            }
        }
    }
    return image;
}

// A one-dimensional code written by zxing, placed on a larger white page.
QImage linearImage(ZXing::BarcodeFormat format, const std::string& text) {
    const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(format).setMargin(20).encode(text, 400, 120);
    // The 80 px are 40 on each side, matching the offset used when the pixels are copied.
    QImage image(matrix.width() + 80, matrix.height() + 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < matrix.height(); ++y) {
        for (int x = 0; x < matrix.width(); ++x) {
            if (matrix.get(x, y)) {
                image.setPixel(x + 40, y + 40, qRgb(0, 0, 0));
            }
        }
    }
    return image;
}

TEST(BarcodeFrameDecoder, ReadsWhatWasWrittenAndOnlyTheFormatsAsked) {
    const BarcodeFrameDecoder all(false);
    const BarcodeFrameDecoder qrOnly(true);
    const QImage qr = qrImage(u"KORVEL-ñ-7501234567893"_s);
    const QImage ean = linearImage(ZXing::BarcodeFormat::EAN13, "7501234567893");
    const QImage code128 = linearImage(ZXing::BarcodeFormat::Code128, "SKU-00042");

    EXPECT_EQ(qrOnly.decode(qr), u"KORVEL-ñ-7501234567893"_s);
    EXPECT_EQ(all.decode(qr), u"KORVEL-ñ-7501234567893"_s);
    EXPECT_EQ(all.decode(ean), u"7501234567893"_s);
    EXPECT_EQ(all.decode(code128), u"SKU-00042"_s);
    // A barcode turned on its side must still be read, as nobody aligns the product with the
    // camera.
    EXPECT_EQ(all.decode(code128.transformed(QTransform().rotate(90))), u"SKU-00042"_s);
    EXPECT_EQ(qrOnly.decode(code128), std::nullopt) << "a QR scan ignores barcodes";

    QImage blank(320, 240, QImage::Format_RGB32);
    blank.fill(Qt::gray);
    EXPECT_EQ(all.decode(blank), std::nullopt);
    // A null image has no pixels and must give no result, just like a page without a code.
    EXPECT_EQ(all.decode(QImage()), std::nullopt);
}

TEST(ScanGate, WaitsAfterStartAndTakesARepeatedCodeOnlyAfterAPause) {
    ScanGate gate;
    gate.restart(1000);
    // Started at 1000, the gate opens at 1800: 1799 is refused and 1800 itself is accepted.
    EXPECT_FALSE(gate.accept(u"A"_s, 1799)) << "not ready before 800 ms";
    EXPECT_TRUE(gate.accept(u"A"_s, 1800));
    EXPECT_FALSE(gate.accept(u"A"_s, 2000)) << "the same code held in front of the camera";
    // Another code needs no pause. B passes at the very moment A was refused.
    EXPECT_TRUE(gate.accept(u"B"_s, 2000));
    EXPECT_TRUE(gate.accept(u"A"_s, 3600));
    // Empty text is refused even though the delay is long over and it differs from the code
    // before.
    EXPECT_FALSE(gate.accept(QString(), 9000));

    gate.restart(5000); // a camera switch waits again and forgets the last code
    // 5500 is 500 ms after the restart and too early. 5800 is exactly 800 ms, and A passes
    // although it was also the last code taken before the restart.
    EXPECT_FALSE(gate.accept(u"A"_s, 5500));
    EXPECT_TRUE(gate.accept(u"A"_s, 5800));
}

// Gives null when no descendant has both this name and this type, which the tests also use to show
// that a control is absent.
template <typename T>
T* child(const QWidget& parent, const char* name) {
    return parent.findChild<T*>(QString::fromLatin1(name));
}

TEST(BarcodeScannerScreen, CameraModeTextsFollowTheFormat) {
    const struct {
        ScanOptions options;
        QString title;
        QString instruction;
        QSize frame;
    } cases[] = {
        {{.isQr = true}, u"Escanear Código QR"_s, u"Alinea el código QR dentro del recuadro"_s, {260, 260}},
        {{}, u"Escanear Código"_s, u"Alinea el código de barras dentro del recuadro"_s, {280, 150}},
        {{.title = u"Buscar producto"_s, .instruction = u"Apunta al código"_s},
         u"Buscar producto"_s,
         u"Apunta al código"_s,
         {280, 150}},
    };
    for (const auto& c : cases) {
        BarcodeScannerScreen screen(c.options);
        EXPECT_FALSE(screen.manualMode());
        EXPECT_EQ(child<QLabel>(screen, "title")->text(), c.title);
        EXPECT_EQ(child<QLabel>(screen, "instruction")->text(), c.instruction);
        EXPECT_EQ(child<QWidget>(screen, "scanFrame")->size(), c.frame);
        // Without `allowManualEntry` the page must not offer typing at all, so the button doesn't
        // exist rather than being hidden.
        EXPECT_EQ(child<QPushButton>(screen, "manualEntry"), nullptr);
        EXPECT_NE(child<QWidget>(screen, "torch"), nullptr);
        EXPECT_NE(child<QWidget>(screen, "switchCamera"), nullptr);
    }
}

TEST(BarcodeScannerScreen, AFrameWithACodeClosesThePageOnceItIsReady) {
    BarcodeScannerScreen screen({.isQr = true});
    QSignalSpy completed(&screen, &BarcodeScannerScreen::completed);
    const QImage frame = qrImage(u"MESA-12"_s);

    // The delay runs on real time from here on, so this call must come less than 800 ms after the
    // page was built. Drawing the picture above uses up part of that.
    EXPECT_FALSE(screen.handleFrame(frame)) << "frames in the first 800 ms are ignored";
    QTest::qWait(ScanGate::kReadyDelayMs + 50);
    QImage blank(320, 240, QImage::Format_RGB32);
    blank.fill(Qt::white);
    // Frames that give nothing, blank or in the wrong format, must leave the page waiting, so that
    // the good frame after them still counts.
    EXPECT_FALSE(screen.handleFrame(blank));
    EXPECT_FALSE(screen.handleFrame(linearImage(ZXing::BarcodeFormat::Code128, "X1"))) << "QR only";
    EXPECT_TRUE(screen.handleFrame(frame));
    EXPECT_FALSE(screen.handleFrame(frame)) << "the page returns one code";
    ASSERT_EQ(completed.size(), 1);
    EXPECT_EQ(completed.front().front().toString(), u"MESA-12"_s);
}

// The camera library decodes what the app cannot: a terminal's linking code read from a picture of its QR.
TEST(EscanerCamara, TheCameraLibraryReadsAGeneratedLinkingCode) {
    EXPECT_EQ(escaner::decodificar(qrImage(u"482913"_s), true), std::optional(u"482913"_s));
    EXPECT_EQ(escaner::decodificar(linearImage(ZXing::BarcodeFormat::Code128, "7501000"), false),
              std::optional(u"7501000"_s));
    // The same text in the same format was read just above with false. With true the search is
    // limited to QR and finds nothing.
    EXPECT_EQ(escaner::decodificar(linearImage(ZXing::BarcodeFormat::Code128, "7501000"), true), std::nullopt);
    QImage blanca(200, 200, QImage::Format_RGB32);
    blanca.fill(Qt::white);
    EXPECT_EQ(escaner::decodificar(blanca, true), std::nullopt);
    EXPECT_EQ(escaner::decodificar(QImage(), true), std::nullopt);
}

TEST(BarcodeScannerScreen, ManualCodeOfFixedLength) {
    BarcodeScannerScreen screen({.allowManualEntry = true, .manualCodeLength = 6});
    // The window must really be on screen, since focus and `isVisible` on its children depend on
    // it.
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    QSignalSpy completed(&screen, &BarcodeScannerScreen::completed);
    EXPECT_TRUE(screen.manualMode());
    EXPECT_EQ(screen.titleText(), u"Código de vinculación"_s);
    EXPECT_EQ(child<QLabel>(screen, "title")->text(), u"Código de vinculación"_s);
    EXPECT_EQ(child<QLabel>(screen, "heading")->text(), u"Código de vinculación manual"_s);
    EXPECT_EQ(child<QLabel>(screen, "hint")->text(),
              u"Ingresa los 6 dígitos mostrados debajo del QR en el dispositivo del administrador."_s);
    auto* field = child<QLineEdit>(screen, "codeField");
    auto* error = child<QLabel>(screen, "error");
    EXPECT_EQ(field->placeholderText(), u"000000"_s);
    EXPECT_TRUE(field->hasFocus());

    // One digit short of six: Return must show the error and keep the page open.
    QTest::keyClicks(field, u"12345"_s);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(completed.isEmpty());
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), u"Ingresa los 6 dígitos del código de vinculación."_s);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_FALSE(error->isVisible()) << "typing clears the error";

    field->clear();
    // Spaces are dropped as they are typed and don't count towards the six. After 1 to 6 the field
    // is full, so the 7 is refused, and the x is no digit.
    QTest::keyClicks(field, u"12 34 56 7x"_s);
    EXPECT_EQ(field->text(), u"123456"_s) << "digits only, at most six";
    QTest::mouseClick(child<QPushButton>(screen, "submit"), Qt::LeftButton);
    ASSERT_EQ(completed.size(), 1);
    EXPECT_EQ(completed.front().front().toString(), u"123456"_s);
}

TEST(BarcodeScannerScreen, ManualCodeOfAnyLength) {
    BarcodeScannerScreen screen({.allowManualEntry = true});
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    QSignalSpy completed(&screen, &BarcodeScannerScreen::completed);
    auto* field = child<QLineEdit>(screen, "codeField");
    EXPECT_EQ(child<QLabel>(screen, "hint")->text(), u"Ingresa el código para vincular el acceso."_s);
    EXPECT_EQ(field->placeholderText(), u"Código"_s);

    // Blanks alone count as no code. They stay in the field, so the next keys are added behind
    // them.
    QTest::keyClicks(field, u"   "_s);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(child<QLabel>(screen, "error")->text(), u"Ingresa un código válido para continuar."_s);
    QTest::keyClicks(field, u" ab c  d-9 "_s);
    // The result loses its spaces inside as well as at the ends, while the hyphen stays. The
    // keypad's Enter submits just as Return does.
    QTest::keyClick(field, Qt::Key_Enter);
    ASSERT_EQ(completed.size(), 1);
    EXPECT_EQ(completed.front().front().toString(), u"abcd-9"_s);
}

TEST(BarcodeScannerScreen, ScanWithoutManualEntryOrCameraShowsWhyAndReturnsNothing) {
    if (BarcodeScannerScreen::cameraAvailable()) {
        GTEST_SKIP() << "this machine has a camera";
    }
    QWidget window;
    window.resize(800, 600);
    window.show();
    EXPECT_EQ(BarcodeScannerScreen::scan(&window, {.isQr = true}), std::nullopt);
    auto* bar = window.findChild<QLabel*>(u"SnackBar"_s);
    // Asserted rather than expected, because the following lines use the pointer.
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), u"El escáner de cámara no está disponible en escritorio. Usa el lector remoto desde el "
                           "teléfono o escribe el código."_s);
    EXPECT_TRUE(bar->isVisible());
}

// Drives the page that `scan` opens, once it is shown.
void onOpenedPage(const std::function<void(BarcodeScannerScreen&)>& action) {
    // `scan` doesn't return until its page is left, so this is called first and its timers fire
    // while `scan` waits. The state is held by shared pointers because those timers run after this
    // function has returned.
    auto attempts = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [action, attempts, poll] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // A page that exists but isn't on screen yet is passed over and looked for again 10 ms
            // later.
            if (auto* screen = top->findChild<BarcodeScannerScreen*>(); screen != nullptr && top->isVisible()) {
                action(*screen);
                // Leaves at once, as the action may have closed the page and changed the widgets
                // being walked through. Each call therefore serves one page.
                return;
            }
        }
        // Stops looking after 200 tries, roughly two seconds.
        if (++*attempts < 200) {
            QTimer::singleShot(10, *poll);
        }
    };
    QTimer::singleShot(0, *poll);
}

TEST(BarcodeScannerScreen, ScanReturnsTheTypedCodeOrNothingWhenLeft) {
    QWidget window;
    window.resize(800, 600);
    window.show();
    onOpenedPage([](BarcodeScannerScreen& screen) {
        // The space typed in the middle is missing from the returned code: "7501 2345" becomes
        // "75012345".
        QTest::keyClicks(screen.findChild<QLineEdit*>(u"codeField"_s), u"7501 2345"_s);
        QTest::keyClick(screen.findChild<QLineEdit*>(u"codeField"_s), Qt::Key_Return);
    });
    EXPECT_EQ(BarcodeScannerScreen::scan(&window, {.allowManualEntry = true}), u"75012345"_s);

    // Leaving by Escape, or by the back button below, gives no value at all, which a caller can
    // tell apart from a typed code.
    onOpenedPage([](BarcodeScannerScreen& screen) { QTest::keyClick(&screen, Qt::Key_Escape); });
    EXPECT_EQ(BarcodeScannerScreen::scan(&window, {.allowManualEntry = true}), std::nullopt);

    onOpenedPage(
        [](BarcodeScannerScreen& screen) { QTest::mouseClick(screen.findChild<QWidget*>(u"back"_s), Qt::LeftButton); });
    EXPECT_EQ(BarcodeScannerScreen::scan(&window, {.allowManualEntry = true}), std::nullopt);
}

} // namespace
} // namespace korvel::ui
