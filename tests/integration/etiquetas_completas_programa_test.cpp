// No cut-off label on the owner's first day: the program on the demo data, the owner at the counter with the rail
// pinned open, every screen the rail reaches, at 1280 × 720 and 1000 × 700. On each,
// every rail tile shows its whole label (two lines where one is too short), the business name in the rail's
// header is whole, and no plain one-line label is narrower than its own text; at 390 × 780 the same for the phone's
// menu and every screen it opens. Bounded: one short settle per screen. Writes
// build/screenshots/etiquetas_<size>_<entry>.png for the rail's long entries and every phone screen.

#include "app/presentation/screens/home/home_screen.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pos/pos_tour_overlay.h"
#include "tests/integration/programa_demo_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace korvel::test {
namespace {

class EtiquetasCompletasProgramaTest : public ProgramaDemoTest {};

// The visible one-line plain labels and buttons of `raiz` narrower than their text, as "text (shown width <
// needed)".
QStringList etiquetasCortadas(QWidget* raiz) {
    QStringList cortadas;
    for (const QLabel* l : raiz->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull() ||
            Qt::mightBeRichText(l->text()) || l->text().contains(u'\n')) {
            continue;
        }
        const int necesita = l->fontMetrics().horizontalAdvance(l->text());
        const int tiene = l->contentsRect().width() - l->indent() - 2 * l->margin();
        // A label ending in "…" that carries the whole text as its tooltip was cut by its code.
        const bool recortadaEnCodigo = l->text().endsWith(u'…') && !l->toolTip().isEmpty() &&
                                       l->toolTip() != l->text() && !l->toolTip().endsWith(u'…');
        if (necesita > tiene + 1 || recortadaEnCodigo) {
            cortadas << u"\"%1\" (%2 < %3, %4)"_s.arg(l->text()).arg(tiene).arg(necesita).arg(l->objectName());
        }
    }
    // A button narrower than its own text and icon (its padding aside) cuts its text as well.
    for (const QPushButton* b : raiz->findChildren<QPushButton*>()) {
        if (!b->isVisible() || b->text().isEmpty() || b->text().contains(u'\n')) {
            continue;
        }
        const int necesita =
            b->fontMetrics().horizontalAdvance(b->text()) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
        if (b->width() < necesita) {
            cortadas
                << u"button \"%1\" (%2 < %3, %4)"_s.arg(b->text()).arg(b->width()).arg(necesita).arg(b->objectName());
        }
    }
    return cortadas;
}

// Closes what an entry opened over `ventana` (a sheet, a dialog, a page over the root of `pila`) before the next.
void cerrarLoAbierto(QWidget& ventana, ui::PageStack* pila) {
    for (ui::BottomSheet* hoja : ventana.findChildren<ui::BottomSheet*>()) {
        if (hoja->isVisible()) {
            hoja->finish();
        }
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != &ventana && w->isVisible() && w->isWindow()) {
            w->close();
        }
    }
    if (pila != nullptr && pila->depth() > 1) {
        pila->popToRoot();
    }
    QCoreApplication::processEvents();
}

TEST_F(EtiquetasCompletasProgramaTest, EveryScreenOfTheRailShowsWholeLabelsAtThreeSizes) {
    QCursor::setPos(4000, 4000);
    signDeviceIn(u"demo-dueno"_s);
    auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa, "100001");
    ASSERT_NE(shell, nullptr);
    // The business's first-use tour, walked to its end.
    if (waitUntil([&] { return programa->window.findChild<ui::PosTourOverlay*>() != nullptr; },
                  std::chrono::seconds(5))) {
        for (int paso = 0; paso < 5; ++paso) {
            if (auto* tour = programa->window.findChild<ui::PosTourOverlay*>(); tour && tour->isVisible()) {
                QTest::mouseClick(tour->findChild<QPushButton*>(u"siguienteTour"_s), Qt::LeftButton);
            }
        }
    }
    shell->setPinned(true);
    QStringList fallas;
    const QSize tamanos[] = {{1280, 720}, {1000, 700}};
    for (const QSize& tamano : tamanos) {
        programa->window.resize(tamano);
        ASSERT_TRUE(waitUntil([&] { return shell->rail()->isExpanded() && shell->rail()->tile(u"pos"_s) != nullptr; }));
        const QString medida = u"%1x%2"_s.arg(tamano.width()).arg(tamano.height());
        for (const QString& clave : shell->rail()->entryIds()) {
            ui::RailTile* tile = shell->rail()->tile(clave);
            if (tile == nullptr) {
                continue;
            }
            if (!tile->etiquetaCompleta()) {
                fallas << medida + u" rail: "_s + tile->item().label;
            }
            QTest::mouseClick(tile, Qt::LeftButton);
            QTest::qWait(350);
            for (const QString& c : etiquetasCortadas(&programa->window)) {
                fallas << medida + u" "_s + clave + u": "_s + c;
            }
            if (tile->item().label.size() > 18) {
                saveScreenshot(programa->window, u"etiquetas_"_s + medida + u"_"_s + clave);
            }
            cerrarLoAbierto(programa->window, ui::PageStack::of(shell));
            QCoreApplication::processEvents();
        }
        if (auto* nombre = shell->rail()->findChild<QLabel*>(u"railBusinessName"_s)) {
            EXPECT_EQ(nombre->text(), u"Taquería La Esquina"_s);
        }
    }
    // The phone: the selling page first, then every entry of its side menu, reached as a person does there (the
    // menu button, then the entry), each page checked and closed again.
    programa->window.resize(390, 780);
    auto* home = programa->window.findChild<ui::HomeScreen*>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitUntil([&] { return home->layoutShown() == ui::HomeScreen::Layout::phone && home->drawer(); }));
    QTest::qWait(350);
    for (const QString& c : etiquetasCortadas(&programa->window)) {
        fallas << u"390x780: "_s + c;
    }
    saveScreenshot(programa->window, u"etiquetas_390x780"_s);
    const QStringList entradas = home->drawer()->entryIds();
    EXPECT_GE(entradas.size(), 15) << "the owner's menu lists every screen";
    for (const QString& clave : entradas) {
        QToolButton* menu = nullptr;
        for (QToolButton* b : home->findChildren<QToolButton*>(u"menuButton"_s)) {
            menu = b->isVisible() ? b : menu;
        }
        if (menu == nullptr) {
            fallas << u"390x780 "_s + clave + u": no menu button to reach it"_s;
            continue;
        }
        QTest::mouseClick(menu, Qt::LeftButton);
        if (!waitUntil([&] { return home->isDrawerOpen(); }, std::chrono::seconds(2))) {
            fallas << u"390x780 "_s + clave + u": the menu did not open"_s;
            continue;
        }
        auto* tile = home->drawer()->findChild<QPushButton*>(u"nav_"_s + clave);
        ASSERT_NE(tile, nullptr) << clave.toStdString();
        if (clave == entradas.front()) {
            for (const QString& c : etiquetasCortadas(home->drawer())) {
                fallas << u"390x780 menu: "_s + c;
            }
            saveScreenshot(programa->window, u"etiquetas_390x780_menu"_s);
        }
        QTest::mouseClick(tile, Qt::LeftButton);
        QTest::qWait(350);
        for (const QString& c : etiquetasCortadas(&programa->window)) {
            fallas << u"390x780 "_s + clave + u": "_s + c;
        }
        saveScreenshot(programa->window, u"etiquetas_390x780_"_s + clave);
        cerrarLoAbierto(programa->window, home->pages());
    }
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join(u"\n"_s).toStdString();
}

} // namespace
} // namespace korvel::test
