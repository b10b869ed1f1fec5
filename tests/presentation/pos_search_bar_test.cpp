// The selling screens' search field with real keys: F3 and Ctrl+F from anywhere on the page, a plain F
// typed, the shortcut left alone under a dialog or a sheet, Esc twice, the clear button, a clear made by
// the caller, and a caller's own field surviving the bar.

#include "app/core/theme/app_fonts.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pos/pos_search_bar.h"
#include "tests/presentation/shell_screenshot.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

using ui::Haptics;
using ui::PosSearchBar;

class PosSearchBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::AppFonts::apply(*qApp);
        pagina = std::make_unique<QWidget>();
        pagina->resize(520, 200);
        auto* col = new QVBoxLayout(pagina.get());
        PosSearchBar::Opciones o;
        o.sugerencia = QStringLiteral("Buscar producto o código…");
        o.alCambiar = [this](const QString& t) { cambios << t; };
        o.alLimpiar = [this] { ++limpiezas; };
        bar = new PosSearchBar(o);
        col->addWidget(bar);
        otro = new QPushButton(QStringLiteral("Cobrar"));
        col->addWidget(otro);
        pagina->show();
        QApplication::setActiveWindow(pagina.get());
        otro->setFocus();
        Haptics::setSink([this](Haptics::Kind k) { haptics.push_back(k); });
    }
    void TearDown() override { Haptics::setSink({}); }

    void esperarSeleccion() { QApplication::processEvents(); }

    std::unique_ptr<QWidget> pagina;
    PosSearchBar* bar = nullptr;
    QPushButton* otro = nullptr;
    QStringList cambios;
    int limpiezas = 0;
    std::vector<Haptics::Kind> haptics;
};

TEST_F(PosSearchBarTest, F3AndCtrlFFocusAndSelectFromAnywhere) {
    QLineEdit* campo = bar->campo();
    EXPECT_EQ(campo->placeholderText(), QStringLiteral("Buscar producto o código…"));
    EXPECT_FALSE(bar->botonLimpiar()->isVisibleTo(bar)) << "nothing to clear";
    saveScreenshot(*pagina, QStringLiteral("pos_search_bar_idle"));

    // F3 on an empty field: focus, nothing selected.
    QTest::keyClick(otro, Qt::Key_F3);
    esperarSeleccion();
    EXPECT_TRUE(campo->hasFocus());
    EXPECT_FALSE(campo->hasSelectedText());
    EXPECT_TRUE(bar->activa());
    EXPECT_EQ(haptics.front(), Haptics::Kind::light);

    // Typing reaches the caller on every edit; a plain F is typed like any letter.
    QTest::keyClicks(campo, QStringLiteral("taco f"));
    EXPECT_EQ(campo->text(), QStringLiteral("taco f"));
    EXPECT_EQ(cambios.size(), 6);
    EXPECT_EQ(cambios.last(), QStringLiteral("taco f"));
    EXPECT_TRUE(bar->botonLimpiar()->isVisibleTo(bar));
    saveScreenshot(*pagina, QStringLiteral("pos_search_bar_active"));

    // From another control, F3 with a query selects it all, so the next keys replace it.
    otro->setFocus();
    QTest::keyClick(otro, Qt::Key_F3, Qt::ShiftModifier);
    esperarSeleccion();
    EXPECT_TRUE(campo->hasFocus());
    EXPECT_EQ(campo->selectedText(), QStringLiteral("taco f"));
    QTest::keyClicks(campo, QStringLiteral("agua"));
    EXPECT_EQ(campo->text(), QStringLiteral("agua"));

    // Ctrl+F does the same.
    otro->setFocus();
    QTest::keyClick(otro, Qt::Key_F, Qt::ControlModifier);
    esperarSeleccion();
    EXPECT_TRUE(campo->hasFocus());
    EXPECT_EQ(campo->selectedText(), QStringLiteral("agua"));
    EXPECT_EQ(limpiezas, 0);
}

TEST_F(PosSearchBarTest, ADialogOrASheetOverThePageKeepsTheShortcut) {
    QDialog dialogo(pagina.get());
    auto* dentro = new QLineEdit(&dialogo);
    dialogo.open();
    QApplication::setActiveWindow(&dialogo);
    dentro->setFocus();
    QTest::keyClick(dentro, Qt::Key_F3);
    QTest::keyClick(dentro, Qt::Key_F, Qt::ControlModifier);
    esperarSeleccion();
    EXPECT_FALSE(bar->campo()->hasFocus());
    dialogo.close();
    QApplication::setActiveWindow(pagina.get());

    auto* contenido = new QLabel(QStringLiteral("Hoja"));
    QPointer<ui::BottomSheet> hoja = ui::BottomSheet::show(otro, contenido);
    QApplication::processEvents();
    otro->setFocus();
    QTest::keyClick(otro, Qt::Key_F3);
    esperarSeleccion();
    EXPECT_FALSE(bar->campo()->hasFocus()) << "the sheet keeps F3";
    hoja->dismiss();
    QTest::qWait(400);
    otro->setFocus();
    QTest::keyClick(otro, Qt::Key_F3);
    esperarSeleccion();
    EXPECT_TRUE(bar->campo()->hasFocus()) << "back once the sheet is gone";

    // A hidden page does not take it either.
    otro->setFocus();
    bar->hide();
    QTest::keyClick(otro, Qt::Key_F3);
    EXPECT_TRUE(otro->hasFocus());
}

TEST_F(PosSearchBarTest, EscapeClearsThenLeavesAndTheClearButtonRefocuses) {
    QLineEdit* campo = bar->campo();
    campo->setFocus();
    QTest::keyClicks(campo, QStringLiteral("flan"));
    QTest::keyClick(campo, Qt::Key_Escape);
    EXPECT_TRUE(campo->text().isEmpty());
    EXPECT_EQ(limpiezas, 1);
    EXPECT_TRUE(campo->hasFocus()) << "the first Esc keeps focus";
    QTest::keyClick(campo, Qt::Key_Escape);
    EXPECT_FALSE(campo->hasFocus());
    EXPECT_EQ(limpiezas, 1);
    EXPECT_FALSE(bar->activa());

    // The clear button: empties, tells the caller, focuses the field.
    otro->setFocus();
    campo->setText(QStringLiteral("pozole"));
    ASSERT_TRUE(bar->botonLimpiar()->isVisibleTo(bar));
    QTest::mouseClick(bar->botonLimpiar(), Qt::LeftButton);
    EXPECT_TRUE(campo->text().isEmpty());
    EXPECT_EQ(limpiezas, 2);
    EXPECT_TRUE(campo->hasFocus());
    EXPECT_NE(std::find(haptics.begin(), haptics.end(), Haptics::Kind::medium), haptics.end());
    EXPECT_FALSE(bar->botonLimpiar()->isVisibleTo(bar));

    // The caller emptying the field: button hidden, no callback.
    const auto cambiosAntes = cambios.size();
    campo->setText(QStringLiteral("x"));
    campo->clear();
    EXPECT_EQ(limpiezas, 2);
    EXPECT_EQ(cambios.size(), cambiosAntes);
    EXPECT_FALSE(bar->botonLimpiar()->isVisibleTo(bar));

    // The key cap focuses too; its tooltip names both shortcuts.
    otro->setFocus();
    EXPECT_EQ(bar->teclaF3()->text(), QStringLiteral("F3"));
    EXPECT_EQ(bar->teclaF3()->toolTip(), QStringLiteral("Buscar (F3 o Ctrl+F)"));
    QTest::mouseClick(bar->teclaF3(), Qt::LeftButton);
    EXPECT_TRUE(campo->hasFocus());
}

TEST(PosSearchBarOwnFieldTest, ACallersFieldOutlivesTheBar) {
    auto campo = std::make_unique<QLineEdit>();
    QPointer<QLineEdit> vigilado = campo.get();
    {
        QWidget pagina;
        auto* col = new QVBoxLayout(&pagina);
        PosSearchBar::Opciones o;
        o.campo = campo.get();
        auto* bar = new PosSearchBar(o);
        col->addWidget(bar);
        EXPECT_EQ(bar->campo(), campo.get());
    }
    EXPECT_FALSE(vigilado.isNull());
    EXPECT_EQ(campo->parent(), nullptr);
    // Key repeats and a plain F are not the shortcut.
    EXPECT_TRUE(PosSearchBar::esAtajo(Qt::Key_F3, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_TRUE(PosSearchBar::esAtajo(Qt::Key_F, Qt::ControlModifier));
    EXPECT_FALSE(PosSearchBar::esAtajo(Qt::Key_F, Qt::NoModifier));
    EXPECT_FALSE(PosSearchBar::esAtajo(Qt::Key_F4, Qt::NoModifier));
}

} // namespace
} // namespace korvel::test
