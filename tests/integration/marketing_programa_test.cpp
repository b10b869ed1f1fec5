// The running program against the stand-in: from the PIN and the opened register the owner opens "Marketing" from
// the rail and creates a coupon with real keys, then "Precios Programados" and a rule through its editor (every
// day, all day, a fixed $10.50 off one product picked in the tree, its hours typed in the 12-hour picker); back at
// the counter the ticket carries the rule's price on that product only and the typed code takes its share off the
// subtotal. Writes marketing_programa_*.png.

#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/marketing_provider.h"
#include "app/presentation/providers/precios_programados_provider.h"
#include "app/presentation/screens/marketing/crear_cupon_screen.h"
#include "app/presentation/screens/marketing/marketing_screen.h"
#include "app/presentation/screens/precios_programados/arbol_seleccion_productos.h"
#include "app/presentation/screens/precios_programados/crear_editar_regla_dialog.h"
#include "app/presentation/screens/precios_programados/precios_programados_screen.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/widgets/pos/ajustes/modal_ajustes_ticket.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "app/presentation/widgets/time_picker_12h.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

namespace korvel::test {
namespace {

// These tests drive the whole program with mouse and keys, then check results in three places: the
// backend rows read through admin, the program's own providers, and the figures in the cart. SetUp
// stores one category with two products before the program starts. The scenario runs in a fixed
// order, since the counter's figures depend on the coupon and the rule having been saved and
// loaded first. Screens, dialogs and network replies arrive asynchronously, so steps are separated
// by waitUntil and widgets are looked up again when they appear.
class MarketingProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        // The base fixture goes first, because the inserts below go through its admin client and
        // belong to its negocio.
        ProgramaTest::SetUp();
        const std::string n = negocio.toStdString();
        // The category row is stored before the products that refer to it by id_categoria.
        admin->from("categorias")
            .insert({{"id_categoria", categoria.toStdString()}, {"id_negocio", n}, {"nombre", "Tacos"}})
            .execute();
        // Both products share the category, which is what later makes the tree report "1 de 2
        // items" when a single one is picked. The prices give the ticket its figures: 2 x (27.50 -
        // 10.50) + 18.50 = 52.50.
        admin->from("productos")
            .insert(Json::array({{{"id", arrachera.toStdString()},
                                  {"id_negocio", n},
                                  {"id_categoria", categoria.toStdString()},
                                  {"nombre", "Taco de arrachera"},
                                  {"precio_base", 27.50}},
                                 {{"id", horchata.toStdString()},
                                  {"id_negocio", n},
                                  {"id_categoria", categoria.toStdString()},
                                  {"nombre", "Agua de horchata"},
                                  {"precio_base", 18.50}}}))
            .execute();
    }

    // The first visible widget of its kind in the window or in a window of its own.
    template <typename W>
    static W* visible(QWidget& ventana) {
        // isVisible is checked because findChildren also returns pages and dialogs that exist but
        // are hidden behind another one.
        for (W* w : ventana.findChildren<W*>()) {
            if (w->isVisible()) {
                return w;
            }
        }
        // Windows that are not descendants of ventana are found here, by their exact place among
        // the application's top-level widgets.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* w = qobject_cast<W*>(top); w != nullptr && w->isVisible()) {
                return w;
            }
        }
        // Null means that nothing of the kind is on screen. The test relies on it in both
        // directions: it waits for non-null when a screen opens and for null when a dialog closes.
        return nullptr;
    }

    template <typename W = QPushButton>
    static W* hijo(QWidget* dentro, const QString& nombre) {
        // The lookup goes by object name and type together, so a widget with the right name but
        // another class counts as missing. The name is printed with the failure, as the null alone
        // would not tell which child was sought.
        auto* w = dentro->findChild<W*>(nombre);
        EXPECT_NE(w, nullptr) << nombre.toStdString();
        return w;
    }

    // Focuses the field, selects its whole content with Ctrl+A and types over it. Without the
    // selection the keys would be added to the value already there.
    static void reemplazar(QWidget* campo, const QString& texto) {
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(campo, texto);
    }

    // The time picker opened by `boton`, set with keys to `hora` `minuto` and the meridian `pm`, then accepted.
    static void elegirHora(QPushButton* boton, const char* hora, const char* minuto, bool pm) {
        QTest::mouseClick(boton, Qt::LeftButton);
        // Filled by the polling lambda, so after the wait it holds the picker that was seen
        // visible.
        ui::TimePicker12h* reloj = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* t = qobject_cast<ui::TimePicker12h*>(w); t != nullptr && t->isVisible()) {
                    reloj = t;
                }
            }
            return reloj != nullptr;
        }));
        reemplazar(reloj->findChild<QSpinBox*>(u"hora"_s), QString::fromLatin1(hora));
        reemplazar(reloj->findChild<QSpinBox*>(u"minuto"_s), QString::fromLatin1(minuto));
        auto* meridiano = reloj->findChild<QComboBox*>(u"meridiano"_s);
        meridiano->setFocus();
        // Index 0 is a. m. and index 1 is p. m. An arrow key on a closed combo box moves the index
        // without wrapping, so Up on the first entry leaves it there. The assertion below confirms
        // the result before the picker is accepted.
        QTest::keyClick(meridiano, pm ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(meridiano->currentIndex(), pm ? 1 : 0);
        // A QPointer turns null when its widget is destroyed, so the wait below may look at the
        // picker whether accepting hides it or deletes it.
        QPointer<ui::TimePicker12h> abierto(reloj);
        QTest::mouseClick(botonVisible(reloj, u"Aceptar"_s), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return abierto == nullptr || !abierto->isVisible(); }));
    }

    // One tap on the product in the counter's grid (and the modifier dialog's confirm, should it ask).
    static void tocar(ui::ProductGrid* grid, const QString& id, ui::CartProvider& cart) {
        // Taken before the click, so the waits look for growth and not for a fixed number. That
        // lets the same product be tapped twice in a row.
        const int antes = cart.state().count();
        // Products are reached by their rectangle inside the view's viewport, not as child
        // widgets, so the click is sent to the viewport at the rectangle's centre.
        QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(id).center());
        // Either outcome ends this wait: the dialog asks for modifiers, or the product goes
        // straight to the cart. The wait after the dialog then requires the cart to have grown in
        // both cases.
        ASSERT_TRUE(waitUntil([&] { return modificadoresAbiertos() != nullptr || cart.state().count() > antes; }));
        if (auto* dialogo = modificadoresAbiertos()) {
            QTest::mouseClick(dialogo->botonConfirmar(), Qt::LeftButton);
        }
        ASSERT_TRUE(waitUntil([&] { return cart.state().count() > antes; }));
    }

    // The ids are made here and not by the backend, so the test can point at the same rows in the
    // tree, the grid and the cart.
    const QString categoria = nuevoId();
    const QString arrachera = nuevoId();
    const QString horchata = nuevoId();
};

TEST_F(MarketingProgramaTest, TheOwnerCreatesACouponAndARuleAndTheCounterChargesBoth) {
    QCursor::setPos(4000, 4000); // keep the offscreen pointer off the rail
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    // The running program's own container, so the providers read below hold the state its screens
    // work with.
    auto* contenedor = programa->startup->container();

    // The coupon: typed in lower case, stored upper-cased.
    QTest::mouseClick(shell->rail()->tile(u"marketing"_s), Qt::LeftButton);
    ui::MarketingScreen* marketing = nullptr;
    // The condition assigns as it tests, so the pointer kept is the one that ended the wait. The
    // same form is used for the later screens and dialogs.
    ASSERT_TRUE(waitUntil([&] { return (marketing = visible<ui::MarketingScreen>(programa->window)) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return marketing->botonNuevo()->isVisible(); }));
    QTest::mouseClick(marketing->botonNuevo(), Qt::LeftButton);
    ui::CrearCuponScreen* formulario = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (formulario = visible<ui::CrearCuponScreen>(programa->window)) != nullptr; }));
    QTest::keyClicks(hijo<QLineEdit>(formulario, u"campoNombre"_s), u"Noche de tacos"_s);
    QTest::keyClicks(hijo<QLineEdit>(formulario, u"campoCodigo"_s), u"noche-15"_s);
    // No discount kind is chosen in the form, so the value is saved under the form's initial kind.
    // The counter's check depends on that being a percentage: 15 % of 52.50 comes to 8 pesos after
    // rounding, where a fixed 15 would take 15.
    QTest::keyClicks(hijo<QLineEdit>(formulario, u"campoValor"_s), u"15"_s);
    QTest::mouseClick(hijo(formulario, u"guardarCupon"_s), Qt::LeftButton);
    // Asks the backend again on each call, so waitUntil can poll it until the program's write has
    // arrived.
    const auto cupones = [&] {
        return admin->from("cupones").select("*").eq("id_negocio", negocio.toStdString()).execute();
    };
    ASSERT_TRUE(waitUntil([&] { return cupones().size() == 1u; }, std::chrono::seconds(15)));
    EXPECT_EQ(cupones()[0]["codigo"], "NOCHE-15");
    // The stored row does not mean that the screen has caught up. The form has to close and the
    // provider has to hold the coupon before the list is captured.
    ASSERT_TRUE(waitUntil([&] { return visible<ui::CrearCuponScreen>(programa->window) == nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !contenedor->get<ui::MarketingProvider>()->cupones().empty(); },
                          std::chrono::seconds(15)));
    QCoreApplication::processEvents();
    saveScreenshot(programa->window, u"marketing_programa_cupones"_s);

    // The rule: every day from 12:00 a. m. to 11:59 p. m., $10.50 off the arrachera taco picked in the tree.
    QTest::mouseClick(shell->rail()->tile(u"precios_programados"_s), Qt::LeftButton);
    ui::PreciosProgramadosScreen* precios = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (precios = visible<ui::PreciosProgramadosScreen>(programa->window)) != nullptr; }));
    QPushButton* crear = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (crear = precios->findChild<QPushButton*>(u"nuevaReglaCabecera"_s)) != nullptr; }));
    QTest::mouseClick(crear, Qt::LeftButton);
    ui::CrearEditarReglaDialog* editor = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (editor = visible<ui::CrearEditarReglaDialog>(programa->window)) != nullptr; }));
    QTest::keyClicks(hijo<QLineEdit>(editor, u"campoNombreRegla"_s), u"Arrachera de la casa"_s);
    QTest::mouseClick(hijo(editor, u"tipoDescuento"_s), Qt::LeftButton);
    QTest::mouseClick(hijo(editor, u"unidadMonto"_s), Qt::LeftButton);
    // The amount unit is chosen before the value is typed. The later price of 17.00 shows that
    // 10.50 was taken as pesos, since 10.5 percent off 27.50 would leave about 24.61.
    reemplazar(hijo<QLineEdit>(editor, u"campoValorRegla"_s), u"10.50"_s);
    // A click toggles a day. A new rule starts with 4, 5 and 6 already marked, so these four
    // clicks complete the week, as the stored dias_semana confirms further down.
    for (int dia : {1, 2, 3, 7}) {
        QTest::mouseClick(hijo(editor, u"dia_%1"_s.arg(dia)), Qt::LeftButton);
    }
    elegirHora(hijo(editor, u"horaInicio"_s), "12", "0", false);
    elegirHora(hijo(editor, u"horaFin"_s), "11", "59", true);
    // The form keeps 24-hour text: 12:00 a. m. becomes 00:00 and 11:59 p. m. becomes 23:59. With
    // seven days and so wide a range, the counter's prices do not depend on the weekday or the
    // part of the day in which the test runs.
    EXPECT_EQ(editor->formulario().horaInicio, u"00:00"_s);
    EXPECT_EQ(editor->formulario().horaFin, u"23:59"_s);
    ui::TarjetaCategoriaArbol* tacos = nullptr;
    // The card is null until the tree has loaded its categories, hence the longer limit.
    ASSERT_TRUE(
        waitUntil([&] { return (tacos = editor->arbol()->tarjeta(categoria)) != nullptr; }, std::chrono::seconds(15)));
    ASSERT_TRUE(tacos->abierta());
    // An empty rectangle means that the row has not been laid out yet, and its centre would not
    // land on the product.
    ASSERT_TRUE(waitUntil([&] { return !tacos->filas()->filaDe(arrachera).isEmpty(); }));
    QTest::mouseClick(tacos->filas(), Qt::LeftButton, {}, tacos->filas()->filaDe(arrachera).center());
    EXPECT_EQ(editor->formulario().idsProductos, QStringList{arrachera});
    EXPECT_EQ(tacos->lineaEstado(), u"Marcada parcial (1 de 2 items)"_s);
    QCoreApplication::processEvents();
    saveScreenshot(*editor, u"marketing_programa_regla"_s);
    QTest::mouseClick(hijo(editor, u"guardarRegla"_s), Qt::LeftButton);
    const auto reglas = [&] {
        return admin->from("reglas_precio_programado").select("*").eq("id_negocio", negocio.toStdString()).execute();
    };
    ASSERT_TRUE(waitUntil([&] { return reglas().size() == 1u; }, std::chrono::seconds(15)));
    // 10.5 has an exact binary form, so plain equality holds for this double.
    EXPECT_EQ(reglas()[0]["valor"].get<double>(), 10.5);
    EXPECT_EQ(reglas()[0]["dias_semana"], Json::array({1, 2, 3, 4, 5, 6, 7}));
    ASSERT_TRUE(waitUntil([&] { return visible<ui::CrearEditarReglaDialog>(programa->window) == nullptr; },
                          std::chrono::seconds(15)));
    auto reglasCargadas = contenedor->get<ui::PreciosProgramadosProvider>();
    // The counter is opened after the provider holds the rule, so that the taps are priced with
    // it.
    ASSERT_TRUE(waitUntil([&] { return reglasCargadas->reglas().size() == 1u; }));
    QCoreApplication::processEvents();
    saveScreenshot(programa->window, u"marketing_programa_precios"_s);

    // The counter: two arrachera tacos at 27.50 - 10.50 = 17.00 and a horchata at its 18.50.
    QTest::mouseClick(shell->rail()->tile(u"pos"_s), Qt::LeftButton);
    ui::ProductGrid* grid = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            grid = visible<ui::ProductGrid>(programa->window);
            // Both rectangles must be valid before the first tap, because tocar clicks at their
            // centres without checking them.
            return grid != nullptr && grid->rectDe(arrachera).isValid() && grid->rectDe(horchata).isValid();
        },
        std::chrono::seconds(20)));
    auto cart = contenedor->get<ui::CartProvider>();
    // An ASSERT inside tocar leaves tocar alone. The wrapper makes the test stop as well, so that
    // the totals are not checked against a half-filled ticket.
    ASSERT_NO_FATAL_FAILURE(tocar(grid, arrachera, *cart));
    ASSERT_NO_FATAL_FAILURE(tocar(grid, arrachera, *cart));
    ASSERT_NO_FATAL_FAILURE(tocar(grid, horchata, *cart));
    // Adds up quantities instead of lines, so the check holds whether the two tacos share a line
    // with qty 2 or stand on two lines.
    int tacosEnTicket = 0;
    for (const auto& linea : cart->state().items()) {
        if (linea.producto.id == arrachera) {
            EXPECT_DOUBLE_EQ(linea.precioUnitario(), 17.00) << "the rule's price";
            tacosEnTicket += linea.qty;
        } else {
            EXPECT_DOUBLE_EQ(linea.precioUnitario(), 18.50) << "a product the rule does not name";
        }
    }
    EXPECT_EQ(tacosEnTicket, 2);
    EXPECT_DOUBLE_EQ(cart->state().subtotal(), 52.50);
    // The total before the coupon is the base of the last check, which therefore needs no
    // assumption about what else the total may include.
    const double antes = cart->state().total();

    // The coupon's 15 % of 52.50 is 7.875, taken off as 8 pesos.
    auto* panel = visible<ui::TabletCartPanel>(programa->window);
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(hijo(panel, u"botonAjustes"_s), Qt::LeftButton);
    ui::ModalAjustesTicket* ajustes = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (ajustes = visible<ui::ModalAjustesTicket>(programa->window)) != nullptr; }));
    QTest::mouseClick(hijo(ajustes, u"tipoDescuento_2"_s), Qt::LeftButton);
    // Typed in lower case again: the cart ends up with NOCHE-15, so the lookup does not depend on
    // how the cashier writes it.
    QTest::keyClicks(hijo<QLineEdit>(ajustes, u"codigoCupon"_s), u"noche-15"_s);
    QTest::mouseClick(hijo(ajustes, u"validarCupon"_s), Qt::LeftButton);
    // Validation puts the coupon in the dialog's borrador. The cart is examined for it after
    // aplicarAjustes has been clicked.
    ASSERT_TRUE(waitUntil([&] { return ajustes->borrador().cuponValidado.has_value(); }, std::chrono::seconds(20)));
    EXPECT_TRUE(hijo<QLabel>(ajustes, u"cuponAceptado"_s)->text().contains(u"Descuento: -$8.00"_s))
        << hijo<QLabel>(ajustes, u"cuponAceptado"_s)->text().toStdString();
    QTest::mouseClick(hijo(ajustes, u"aplicarAjustes"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cart->state().cupon().has_value(); }));
    EXPECT_EQ(cart->state().cupon()->codigo, u"NOCHE-15"_s);
    EXPECT_DOUBLE_EQ(cart->state().descuentoTotal(), 8);
    EXPECT_DOUBLE_EQ(cart->state().total(), antes - 8);
    QCoreApplication::processEvents();
    saveScreenshot(programa->window, u"marketing_programa_mostrador"_s);
}

} // namespace
} // namespace korvel::test
