// The ledger calculator offscreen with real clicks and keys: dialog from 750 px and sheet below, the display and
// the apply button's texts, what reaches the caller on apply, and that nothing does when it is closed or its
// caller is gone. Screenshots of both forms.

#include "app/presentation/screens/erp/widgets/erp_calculadora_modal.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::ui::erp {
namespace {

using test::waitUntil;

// Waits out the double-click interval plus 50 ms, so a click sent next cannot count as the second
// half of a double click. The wait runs the event loop, so pending events are handled too.
void esperarGuardia() {
    QTest::qWait(QApplication::doubleClickInterval() + 50);
}

// On a null button the fatal check leaves only this helper; the calling test goes on.
void clic(QAbstractButton* b) {
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
}

class CalculadoraModalTest : public ::testing::Test {
protected:
    // Can be called again within a test: the previous window goes with everything in it, and the
    // pointers are set anew.
    void abrir(int ancho, std::optional<double> inicial) {
        ventana = std::make_unique<QWidget>();
        ventana->resize(ancho, 820);
        ventana->show();
        // The caller is a child page, not the window itself, so a test can delete it while the
        // window and the calculator live on.
        pagina = new QWidget(ventana.get());
        pagina->resize(ventana->size());
        pagina->show();
        hoja = ErpCalculadoraModal::show(pagina, inicial, [this](double v) { recibidos.push_back(v); });
        // Taken while the sheet is surely alive; the tests then wait on the future and not on a
        // widget that closes.
        resultado = hoja->result();
        esperarGuardia();
        modal = ventana->findChild<ErpCalculadoraModal*>();
        ASSERT_NE(modal, nullptr);
    }
    QPushButton* tecla(const char* nombre) { return modal->findChild<QPushButton*>(QString::fromLatin1(nombre)); }
    QString texto(const char* nombre) { return modal->findChild<QLabel*>(QString::fromLatin1(nombre))->text(); }

    std::unique_ptr<QWidget> ventana;
    QWidget* pagina = nullptr;
    BottomSheet* hoja = nullptr;
    QFuture<QVariant> resultado;
    ErpCalculadoraModal* modal = nullptr;
    // Not emptied by abrir, so it collects what was handed back over all the openings of one test.
    std::vector<double> recibidos;
};

TEST_F(CalculadoraModalTest, ADialogFrom750PixelsThatHandsBackTheGroupedResult) {
    abrir(750, 150);
    EXPECT_EQ(hoja->panel()->width(), 380);
    EXPECT_GT(hoja->panel()->geometry().bottom(), 0);
    // bottom() is y + height - 1, so a panel touching the lower edge of the 820 px window would
    // give 819.
    EXPECT_LT(hoja->panel()->geometry().bottom(), ventana->height() - 1) << "a centred card, not a sheet";
    EXPECT_EQ(texto("expresionCalculadora"), "150");
    EXPECT_EQ(texto("previewCalculadora"), "= $150 MXN");
    EXPECT_EQ(tecla("aplicarCalculadora")->text(), "Transferir Monto ($150 MXN)");
    EXPECT_EQ(tecla("teclaIgual")->height(), 44);

    clic(tecla("teclaC"));
    EXPECT_EQ(texto("expresionCalculadora"), "0");
    EXPECT_EQ(texto("previewCalculadora"), "= $0 MXN");
    for (const char* n : {"teclaAbre", "tecla2", "teclaMas", "tecla3", "teclaCierra", "teclaPor", "tecla4"}) {
        clic(tecla(n));
    }
    EXPECT_EQ(texto("expresionCalculadora"), QString::fromUtf8("(2+3)×4"));
    EXPECT_EQ(texto("previewCalculadora"), "= $20 MXN");
    // Typed keys land in the same expression.
    QTest::keyClicks(modal, "/8");
    // (2+3)×4 is 20, and 20/8 is 2.5. Whole results show no decimals, others show two.
    EXPECT_EQ(texto("previewCalculadora"), "= $2.50 MXN");
    test::saveScreenshot(*ventana, QStringLiteral("erp_calculadora_dialogo"));
    clic(tecla("aplicarCalculadora"));
    ASSERT_TRUE(waitUntil([&] { return resultado.isFinished(); }, 5000));
    ASSERT_EQ(recibidos.size(), 1u);
    EXPECT_DOUBLE_EQ(recibidos[0], 2.5);
}

TEST_F(CalculadoraModalTest, ASheetBelow750PixelsWhoseErrorAppliesAsZero) {
    abrir(749, std::nullopt);
    EXPECT_EQ(hoja->panel()->geometry().bottom(), ventana->height() - 1) << "a sheet from the bottom edge";
    EXPECT_EQ(texto("previewCalculadora"), "= $0 MXN");
    QTest::keyClicks(modal, "7/0");
    EXPECT_EQ(texto("previewCalculadora"), "= $Error MXN");
    // Backspace leaves "7/", so the 2 makes 7/2 and "=" replaces the expression with "3.50". The
    // next keys continue from there: 3.50-5 is -1.50.
    QTest::keyClick(modal, Qt::Key_Backspace);
    QTest::keyClicks(modal, "2=");
    EXPECT_EQ(texto("expresionCalculadora"), "3.50");
    QTest::keyClicks(modal, "-5");
    EXPECT_EQ(texto("previewCalculadora"), "= $-1.50 MXN");
    test::saveScreenshot(*ventana, QStringLiteral("erp_calculadora_hoja"));
    // Enter applies: a negative value hands back 0.
    QTest::keyClick(modal, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return resultado.isFinished(); }, 5000));
    // One entry is expected even here: the negative result is handed back as 0, not withheld.
    ASSERT_EQ(recibidos.size(), 1u);
    EXPECT_EQ(recibidos[0], 0.0);
}

TEST_F(CalculadoraModalTest, ClosingAnyOtherWayOrAfterTheCallerWentHandsBackNothing) {
    abrir(1000, 10.5);
    EXPECT_EQ(texto("expresionCalculadora"), "10.50");
    clic(modal->findChild<QToolButton*>(QStringLiteral("cerrar")));
    ASSERT_TRUE(waitUntil([&] { return resultado.isFinished(); }, 5000));

    abrir(1000, 10.5);
    QTest::keyClick(modal, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return resultado.isFinished(); }, 5000));

    // The page that asked closes while the calculator is still open; applying afterwards reaches nobody.
    abrir(1000, 10.5);
    // The click that follows needs the calculator alive, so it must not belong to the page that
    // asked for it.
    delete pagina;
    clic(tecla("aplicarCalculadora"));
    ASSERT_TRUE(waitUntil([&] { return resultado.isFinished(); }, 5000));
    // Covers all three closings at once, since the vector is kept between openings.
    EXPECT_TRUE(recibidos.empty());
}

} // namespace
} // namespace korvel::ui::erp
