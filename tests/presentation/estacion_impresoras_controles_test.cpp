// The station's printer selector and quick switches, offscreen with real clicks: badges and labels, the
// drop-down of printers left to add, one test at a time, testing all that print one after another.

#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/screens/settings/widgets/estacion_impresoras_quick_switches.h"
#include "app/presentation/screens/settings/widgets/estacion_impresoras_selector_card.h"
#include "app/presentation/widgets/toggle_switch.h"

#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPromise>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace korvel::ui {
namespace {

using domain::PrinterConfig;

// Drives the printer selector card and the quick switches and checks what they report back through
// callbacks. The fixture's actions record additions, removals, switch changes and tests; a test of
// a printer hands the card a future that stays open until the test body finishes it, which lets
// the body look at the card in the middle of a run. After a click or new data the widgets are
// mostly looked up again by object name, because the card may have replaced them.
PrinterConfig impresora(const QString& id, domain::PrinterType tipo, bool activa = true) {
    PrinterConfig p;
    p.id = id;
    p.name = QStringLiteral("Impresora ") + id;
    p.type = tipo;
    p.activa = activa;
    return p;
}

// Skips labels that were hidden themselves; the order is that of the widget tree, which the tests
// compare with the order of the printers.
QStringList textos(const QWidget& w, const QString& nombre) {
    QStringList out;
    for (const QLabel* l : w.findChildren<QLabel*>(nombre)) {
        if (!l->isHidden()) {
            out << l->text();
        }
    }
    return out;
}

// isVisibleTo asks whether a widget would show if w were shown, so the result does not depend on w
// being on the screen.
template <typename T>
std::vector<T*> visibles(const QWidget& w, const QString& nombre) {
    std::vector<T*> out;
    for (T* b : w.findChildren<T*>(nombre)) {
        if (b->isVisibleTo(&w)) {
            out.push_back(b);
        }
    }
    return out;
}

class EstacionImpresorasControles : public ::testing::Test {
protected:
    void SetUp() override { qApp->setStyleSheet(theme::hojaAplicacion()); }

    std::vector<QString> probadas;
    // Runs in step with probadas: enCurso[i] ends the test of probadas[i]. Keeping the promise
    // here matters, because a QPromise destroyed unfinished cancels its future and the card would
    // see the test end.
    std::vector<std::shared_ptr<QPromise<void>>> enCurso;
    QStringList agregadas;
    std::vector<std::pair<QString, bool>> cambios;

    // The callbacks hold this, so a card must not outlive the fixture; the tests keep it as a
    // local.
    EstacionImpresorasSelectorCard::Acciones acciones() {
        EstacionImpresorasSelectorCard::Acciones a;
        a.agregar = [this](const PrinterConfig& p) { agregadas << p.id; };
        // A removal goes in the same list as the additions, marked with a minus sign, so their
        // order to each other is kept.
        a.quitar = [this](const QString& id) { agregadas << QStringLiteral("-") + id; };
        a.encender = [this](const QString& id, bool v) { cambios.emplace_back(id, v); };
        a.probar = [this](const PrinterConfig& p) {
            probadas.push_back(p.id);
            auto promesa = std::make_shared<QPromise<void>>();
            promesa->start();
            enCurso.push_back(promesa);
            return promesa->future();
        };
        return a;
    }
};

TEST_F(EstacionImpresorasControles, BadgesDropDownAndOneTestAtATime) {
    const auto a = impresora("A", domain::PrinterType::network);
    const auto b = impresora("B", domain::PrinterType::usb);
    const auto c = impresora("C", domain::PrinterType::bluetooth, false);
    const auto d = impresora("D", domain::PrinterType::network);
    const auto e = impresora("E", domain::PrinterType::usb);
    EstacionImpresorasSelectorCard card(acciones());
    card.resize(520, 420);
    // A is on, B is in the list of those off at this station and C is chosen but inactive. D and E
    // are left, hence 2 disponibles.
    card.setDatos({a, b, c, d, e}, {a, b, c}, {"B"}, QStringLiteral("No hay impresoras"));
    card.show();
    EXPECT_EQ(textos(card, "estadoImpresora"), (QStringList{"Encendida", "Respaldo apagada", "Apagada en Impresoras"}));
    EXPECT_TRUE(visibles<QPushButton>(card, "probarTodas").empty()); // only A prints
    auto listas = visibles<QComboBox>(card, "agregarImpresora");
    ASSERT_EQ(listas.size(), 1u);
    EXPECT_EQ(listas[0]->placeholderText(), QStringLiteral("+ Agregar impresora (2 disponibles)"));
    EXPECT_EQ(listas[0]->itemText(0), QStringLiteral("Impresora D [NETWORK]"));
    // With only the placeholder showing nothing is selected, so one Down key picks the first item,
    // D.
    listas[0]->setFocus();
    QTest::keyClick(listas[0], Qt::Key_Down);
    EXPECT_EQ(agregadas, QStringList{"D"});

    // A switch of an inactive printer still works.
    auto switches = visibles<ToggleSwitch>(card, "interruptorImpresora");
    ASSERT_EQ(switches.size(), 3u);
    QTest::mouseClick(switches[2], Qt::LeftButton);
    ASSERT_EQ(cambios.size(), 1u);
    // C is not among those off here, so its switch stands on and a click asks for false.
    EXPECT_EQ(cambios[0], (std::pair<QString, bool>{"C", false}));

    auto probar = visibles<QToolButton>(card, "probarImpresora");
    QTest::mouseClick(probar[0], Qt::LeftButton);
    EXPECT_EQ(probadas, std::vector<QString>{"A"});
    EXPECT_TRUE(card.probando("A"));
    EXPECT_FALSE(visibles<QToolButton>(card, "probarImpresora")[0]->isEnabled());
    QTest::mouseClick(visibles<QToolButton>(card, "probarImpresora")[0], Qt::LeftButton);
    EXPECT_EQ(probadas.size(), 1u);
    const QString carpeta = test::binDir() + QStringLiteral("/../screenshots");
    QDir().mkpath(carpeta);
    card.grab().save(carpeta + QStringLiteral("/estacion_impresoras_probando.png"));
    enCurso[0]->finish();
    ASSERT_TRUE(test::waitUntil([&] { return !card.probando("A"); }, 2000));
    EXPECT_TRUE(visibles<QToolButton>(card, "probarImpresora")[0]->isEnabled());

    QTest::mouseClick(visibles<QToolButton>(card, "quitarImpresora")[1], Qt::LeftButton);
    EXPECT_EQ(agregadas.last(), QStringLiteral("-B"));

    // Exactly one left to add: no plural; everything chosen: no drop-down.
    card.setDatos({a, b}, {a}, {}, {});
    EXPECT_EQ(visibles<QComboBox>(card, "agregarImpresora")[0]->placeholderText(),
              QStringLiteral("+ Agregar impresora (1 disponible)"));
    card.setDatos({a}, {a}, {}, {});
    EXPECT_TRUE(visibles<QComboBox>(card, "agregarImpresora").empty());
    card.setDatos({}, {}, {}, QStringLiteral("No hay impresoras"));
    EXPECT_EQ(textos(card, "sinImpresoras"), QStringList{"No hay impresoras"});
    // Printers exist but none is chosen: the drop-down leaves out the count and a note appears.
    card.setDatos({a}, {}, {}, {});
    EXPECT_EQ(visibles<QComboBox>(card, "agregarImpresora")[0]->placeholderText(),
              QStringLiteral("Seleccionar impresora"));
    EXPECT_EQ(textos(card, "notaSinImpresoras").size(), 1);
}

TEST_F(EstacionImpresorasControles, TestingAllGoesOneAfterAnotherAndStopsAtAFailure) {
    const auto a = impresora("A", domain::PrinterType::network);
    const auto b = impresora("B", domain::PrinterType::usb);
    const auto c = impresora("C", domain::PrinterType::usb);
    const auto x = impresora("X", domain::PrinterType::usb, false);
    EstacionImpresorasSelectorCard card(acciones());
    card.resize(520, 420);
    // X is inactive and stands between A and B: it is left out of the count of 3, and the run goes
    // from A straight to B.
    card.setDatos({a, b, c, x}, {a, x, b, c}, {}, {});
    card.show();
    auto todas = visibles<QPushButton>(card, "probarTodas");
    ASSERT_EQ(todas.size(), 1u);
    EXPECT_EQ(todas[0]->text(), QStringLiteral("Probar todas las encendidas (3)"));
    QTest::mouseClick(todas[0], Qt::LeftButton);
    EXPECT_TRUE(card.probandoTodas());
    EXPECT_EQ(probadas, std::vector<QString>{"A"});
    // While the run is on, neither the button for all nor a single test may start another; the
    // count stays at 1.
    QTest::mouseClick(visibles<QPushButton>(card, "probarTodas")[0], Qt::LeftButton);
    QTest::mouseClick(visibles<QToolButton>(card, "probarImpresora")[2], Qt::LeftButton);
    EXPECT_EQ(probadas.size(), 1u);
    card.grab().save(test::binDir() + QStringLiteral("/../screenshots/estacion_impresoras_probando_todas.png"));
    enCurso[0]->finish();
    ASSERT_TRUE(test::waitUntil([&] { return probadas.size() == 2; }, 2000));
    EXPECT_EQ(probadas[1], QStringLiteral("B"));
    // The exception has to be set before finish, after which a promise takes no more results. The
    // run ends here instead of going on to C.
    enCurso[1]->setException(std::make_exception_ptr(std::runtime_error("sin papel")));
    enCurso[1]->finish();
    ASSERT_TRUE(test::waitUntil([&] { return !card.probandoTodas(); }, 2000));
    EXPECT_EQ(probadas.size(), 2u); // C is not tested after B failed
}

TEST_F(EstacionImpresorasControles, QuickSwitches) {
    std::vector<std::pair<QString, bool>> hechos;
    const auto encender = [&](const QString& id, bool v) { hechos.emplace_back(id, v); };
    EstacionImpresorasQuickSwitches una({impresora("A", domain::PrinterType::usb)}, {}, Qt::blue, encender);
    EXPECT_TRUE(una.isHidden());

    // A is on, B is inactive and C is among those switched off here, which gives the three labels
    // in that order.
    EstacionImpresorasQuickSwitches dos({impresora("A", domain::PrinterType::usb),
                                         impresora("B", domain::PrinterType::network, false),
                                         impresora("C", domain::PrinterType::usb)},
                                        {"C"}, theme::color(theme::Rol::primario), encender);
    dos.resize(360, 120);
    dos.show();
    EXPECT_EQ(textos(dos, "estadoInterruptor"), (QStringList{"Encendida", "Deshabilitada", "Respaldo"}));
    EXPECT_EQ(textos(dos, "nombreInterruptor")[1], QStringLiteral("Impresora B (NETWORK)"));
    const auto switches = visibles<ToggleSwitch>(dos, "interruptorRapido");
    ASSERT_EQ(switches.size(), 3u);
    QTest::mouseClick(switches[1], Qt::LeftButton);
    QTest::mouseClick(switches[2], Qt::LeftButton);
    // Each switch reports the opposite of where it stood: B, though inactive, stood on; C stood
    // off.
    EXPECT_EQ(hechos, (std::vector<std::pair<QString, bool>>{{"B", false}, {"C", true}}));
    dos.grab().save(test::binDir() + QStringLiteral("/../screenshots/estacion_impresoras_interruptores.png"));
}

} // namespace
} // namespace korvel::ui
