// The modifier dialog on screen: both faces, opened the way callers open it, driven by real clicks and keys.

#include "app/core/theme/app_theme.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/granel_converter_panel.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_controles.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_vista.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/mostrar_modificadores.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/modificadores_fixtures.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using domain::GrupoPersonalizacion;
using domain::OpcionPersonalizacion;
using domain::Producto;

using testing::grupo;
using testing::op;

// Tacos with a required tortilla, sauces up to 2 and extras that repeat.
Producto tacos() {
    Producto p;
    p.id = QStringLiteral("tacos");
    p.nombre = QStringLiteral("Orden de tacos al pastor con piña y cebolla asada");
    p.precioBase = 85;
    // The group arguments read as name, minimum, maximum, options, linked to the quantity,
    // repeatable. A maximum of 0 means no limit, and Aguacate is marked as sold out. The prices
    // are picked so that totals can be checked by hand: 85 with Harina (5) and one Queso (12.4)
    // gives 102.40. Several tests quote these figures, so a price changed here has to be changed
    // there too.
    p.gruposPersonalizacion = {
        grupo(QStringLiteral("Tortilla"), 1, 1, {op(QStringLiteral("Maíz")), op(QStringLiteral("Harina"), 5)}),
        grupo(QStringLiteral("Salsas"), 0, 2,
              {op(QStringLiteral("Verde")), op(QStringLiteral("Roja")), op(QStringLiteral("Habanero"), 3)}),
        grupo(QStringLiteral("Extras"), 0, 0,
              {op(QStringLiteral("Queso"), 12.4), op(QStringLiteral("Aguacate"), 18, false)}, false, true)};
    return p;
}

// Shared ground for the dialog tests: it opens the dialog through the public function, records
// what comes back and records the haptic pulses. The callbacks handed out capture this fixture, so
// whatever can still call them has to be closed before the fixture goes away.
class ModificadoresDialogo : public ::testing::Test {
protected:
    void SetUp() override {
        // setSink hands back the sink that was installed before, and TearDown puts it back.
        // Without that, a later pulse would run a lambda whose fixture no longer exists.
        _sumidero = Haptics::setSink([this](Haptics::Kind k) { pulsos.push_back(k); });
        contexto.carrito = &carrito;
    }
    void TearDown() override {
        Haptics::setSink(_sumidero);
        // A test may end, or stop at a failed assertion, with a dialog still open. Rejecting it
        // here, while the members are alive, lets a late answer still write to respuestas and
        // llamadas without touching a dead object.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
                d->reject();
            }
        }
        // Objects released with deleteLater normally wait for the event loop. A null receiver with
        // this event type destroys the pending ones now, so none leaks into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the dialog and returns its host widget, which is a QDialog or a BottomSheet depending
    // on the width of ventana. The answer list and counter start afresh on each call, so "llamadas
    // == 1" means exactly one answer to this opening. The pulses are not cleared, which is why
    // tests look at pulsos.back().
    QWidget* abrir(QWidget& ventana, const Producto& p, std::optional<ConfiguracionPedido> inicial = {}) {
        respuestas.clear();
        llamadas = 0;
        return mostrarModificadoresBottomSheet(
            &ventana, p, inicial, {},
            [this](std::optional<ConfiguracionPedido> c) {
                ++llamadas;
                respuestas.push_back(std::move(c));
            },
            contexto);
    }

    static ModificadoresVista* vistaDe(QWidget* anfitrion) { return anfitrion->findChild<ModificadoresVista*>(); }

    // A key as the cashier types it: into whatever has the focus.
    static void tecla(QWidget* anfitrion, Qt::Key key) {
        // focusWidget() is null when no widget of the application holds the focus, for instance
        // when the window was never activated. The host then receives the key directly, so the
        // test does not depend on the platform granting focus.
        QWidget* destino = QApplication::focusWidget() ? QApplication::focusWidget() : anfitrion;
        QTest::keyClick(destino, key);
    }

    CartProvider carrito;
    ContextoModificadores contexto;
    std::vector<Haptics::Kind> pulsos;
    std::vector<std::optional<ConfiguracionPedido>> respuestas;
    // Kept next to respuestas so that a wait can ask for one answer, and a refused confirm can be
    // checked as zero answers.
    int llamadas = 0;

private:
    Haptics::Sink _sumidero;
};

// Runs two widths by three ways of dismissing, six openings in all, each on tacos whose required
// Tortilla is unanswered. Dismissal must therefore work on an invalid configuration, give an empty
// optional and leave the cart empty.
TEST_F(ModificadoresDialogo, WidthPicksTheFaceAndEveryDismissalAnswersNone) {
    struct Caso {
        int ancho;
        bool escritorio;
    };
    // These two widths sit on either side of the switch: 750 gives the dialog and 749 the sheet.
    // They pin the boundary itself, so a change from "at least" to "more than" fails here.
    for (const Caso caso : {Caso{750, true}, Caso{749, false}}) {
        QWidget ventana;
        ventana.resize(caso.ancho, 820);
        ventana.show();
        // Escape, the close button and a tap outside (or a drag of the sheet) each answer none once.
        for (int via = 0; via < 3; ++via) {
            QWidget* anfitrion = abrir(ventana, tacos());
            ASSERT_EQ(qobject_cast<QDialog*>(anfitrion) != nullptr, caso.escritorio) << caso.ancho;
            ASSERT_EQ(qobject_cast<BottomSheet*>(anfitrion) != nullptr, !caso.escritorio) << caso.ancho;
            // A QPointer turns null when its widget is destroyed, so it can be asked afterwards
            // whether the host is really gone; a raw pointer could not.
            QPointer<QWidget> vivo(anfitrion);
            ModificadoresVista* vista = vistaDe(anfitrion);
            if (via == 0) {
                tecla(anfitrion, Qt::Key_Escape);
            } else if (via == 1) {
                QTest::mouseClick(vista->botonCerrar(), Qt::LeftButton);
            } else if (caso.escritorio) {
                // The click goes to the host itself, 4 pixels from its top left corner, which is
                // expected to fall outside the visible card. A card that reached into that corner
                // would break this step.
                QTest::mouseClick(anfitrion, Qt::LeftButton, {}, QPoint(4, 4));
            } else {
                QWidget* asa = anfitrion->findChild<QWidget*>(QStringLiteral("sheetHandle"));
                // A press at y 2 and a release at y 200 make a downward drag of 198 pixels with no
                // move event between them. The sheet has to decide from the release position
                // alone.
                QTest::mousePress(asa, Qt::LeftButton, {}, QPoint(20, 2));
                QTest::mouseRelease(asa, Qt::LeftButton, {}, QPoint(20, 200));
            }
            // The answer may arrive some turns of the event loop after the gesture, so the test
            // waits up to three seconds. The label names the width and the gesture, since this
            // line runs for all six combinations.
            ASSERT_TRUE(test::waitUntil([&] { return llamadas == 1; }, std::chrono::seconds(3)))
                << caso.ancho << " via " << via;
            EXPECT_FALSE(respuestas.front().has_value());
            EXPECT_TRUE(carrito.state().isEmpty());
            // Deferred deletions are flushed before looking at vivo. Otherwise a host that is
            // correctly scheduled for deletion could still be found alive.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(vivo.isNull()) << "closed and gone";
        }
    }
}

TEST_F(ModificadoresDialogo, EnterOnTheCounterConfirmsOnlyAValidConfiguration) {
    QWidget ventana;
    ventana.resize(1200, 820);
    ventana.show();
    QWidget* dialogo = abrir(ventana, tacos());
    ModificadoresVista* vista = vistaDe(dialogo);
    QTest::qWait(20);
    QTest::qWait(60);
    test::saveScreenshot(*dialogo, QStringLiteral("modificadores_escritorio_inicial"));

    // Invalid: a heavy pulse, the error line and the required group outlined in red; nothing answered.
    tecla(dialogo, Qt::Key_Return);
    EXPECT_EQ(llamadas, 0);
    ASSERT_FALSE(pulsos.empty());
    EXPECT_EQ(pulsos.back(), Haptics::Kind::heavy);
    GrupoModificadoresView* tortilla = vista->grupo(QStringLiteral("Tortilla"));
    EXPECT_TRUE(tortilla->bordeRojo());
    EXPECT_TRUE(vista->lineaError()->isVisible());
    // Only the end of the text is compared, so the line may carry something in front of the
    // message.
    EXPECT_TRUE(
        vista->lineaError()->text().endsWith(QStringLiteral("Selecciona las opciones requeridas en: Tortilla")));
    EXPECT_TRUE(tortilla->pildora()->texto() == QStringLiteral("obligatorio"));
    QTest::qWait(60);
    test::saveScreenshot(*dialogo, QStringLiteral("modificadores_escritorio_invalido"));

    // A tap clears the red outline; the grey confirm still answers with the reason.
    QTest::mouseClick(vista->grupo(QStringLiteral("Salsas"))->tile(QStringLiteral("Verde")), Qt::LeftButton);
    EXPECT_FALSE(tortilla->bordeRojo());
    // The click has to reach the button while the configuration is invalid, because a disabled
    // QPushButton would ignore it and no reason would be shown. The phone sheet does the opposite
    // and disables its button.
    QTest::mouseClick(vista->botonConfirmar(), Qt::LeftButton);
    EXPECT_TRUE(tortilla->bordeRojo());
    EXPECT_EQ(llamadas, 0);

    // Typing notes keeps the focus and caret across taps.
    QTest::mouseClick(vista->notas()->viewport(), Qt::LeftButton);
    QTest::keyClicks(vista->notas(), QStringLiteral("Sin cebolla"));
    QTest::mouseClick(tortilla->tile(QStringLiteral("Harina")), Qt::LeftButton);
    QTest::mouseClick(vista->grupo(QStringLiteral("Extras"))->tile(QStringLiteral("Queso"))->botonMas(),
                      Qt::LeftButton);
    EXPECT_EQ(vista->notas()->toPlainText(), QStringLiteral("Sin cebolla"));
    // 85 for the tacos, 5 for Harina, nothing for Verde and 12.40 for one Queso make 102.40. The
    // tile keeps showing the price of one Queso.
    EXPECT_EQ(vista->botonConfirmar()->toolTip(), QStringLiteral("Agregar · $102.40"));
    EXPECT_EQ(vista->grupo(QStringLiteral("Extras"))->tile(QStringLiteral("Queso"))->precio()->texto(),
              QStringLiteral("+$12.40"));
    QTest::qWait(60);
    test::saveScreenshot(*dialogo, QStringLiteral("modificadores_escritorio_valido"));

    // Key_Enter is the keypad key, while the refused confirm above used Key_Return, so both are
    // covered. If the notes editor still has the focus, the key must confirm and not add a line,
    // which the exact comparison of c.notas would reveal.
    tecla(dialogo, Qt::Key_Enter);
    ASSERT_TRUE(test::waitUntil([&] { return llamadas == 1; }, std::chrono::seconds(3)));
    ASSERT_TRUE(respuestas.front().has_value());
    const ConfiguracionPedido& c = *respuestas.front();
    QStringList ids;
    for (const auto& o : c.opciones) {
        ids << o.id;
    }
    // Verde was tapped before Harina, but the answer follows the order of the groups in the
    // product: Tortilla, Salsas, Extras.
    EXPECT_EQ(ids.join(','), QStringLiteral("Harina,Verde,Queso"));
    EXPECT_EQ(c.notas, QStringLiteral("Sin cebolla"));
    EXPECT_DOUBLE_EQ(c.totalCalculado(), 102.4);
}

TEST_F(ModificadoresDialogo, ThePhoneSheetRefusesWithASnackBarAndADisabledButton) {
    QWidget ventana;
    ventana.resize(420, 860);
    ventana.show();
    QWidget* hoja = abrir(ventana, tacos());
    ModificadoresVista* vista = vistaDe(hoja);
    QTest::qWait(20);
    // On the phone an incomplete configuration disables the button at once, before any attempt to
    // confirm.
    EXPECT_FALSE(vista->botonConfirmar()->isEnabled());
    auto* panel = static_cast<BottomSheet*>(hoja)->panel();
    // 860 times 0.88 is 756.8 and the cast drops the fraction, so the expected height is 756. A
    // panel that rounds to the nearest pixel would be one off.
    EXPECT_EQ(panel->height(), static_cast<int>(860 * 0.88)) << "the sheet opens at 88 % of the height";
    EXPECT_TRUE(vista->lineaError()->isVisible()) << "the phone explains at once";
    EXPECT_EQ(vista->grupo(QStringLiteral("Tortilla"))->subtitulo()->text(), QStringLiteral("Elige 1 opción"));
    QTest::qWait(60);
    test::saveScreenshot(ventana, QStringLiteral("modificadores_telefono_invalido"));
    // The key still asks for confirmation although the button is disabled. That path gives the
    // heavy pulse and the snack bar, which is looked up under ventana and not under the sheet.
    tecla(hoja, Qt::Key_Return);
    EXPECT_EQ(pulsos.back(), Haptics::Kind::heavy);
    auto* snack = ventana.findChild<SnackBar*>();
    ASSERT_NE(snack, nullptr);
    EXPECT_EQ(snack->kind(), SnackBar::Kind::error);
    EXPECT_EQ(snack->text(), QStringLiteral("Selecciona las opciones requeridas en: Tortilla"));
    EXPECT_EQ(llamadas, 0);

    QTest::mouseClick(vista->grupo(QStringLiteral("Tortilla"))->tile(QStringLiteral("Maíz")), Qt::LeftButton);
    EXPECT_TRUE(vista->botonConfirmar()->isEnabled());
    EXPECT_EQ(vista->botonConfirmar()->toolTip(), QStringLiteral("Agregar al carrito  ·  $85.00"));
    QTest::qWait(60);
    test::saveScreenshot(ventana, QStringLiteral("modificadores_telefono_valido"));
    QTest::mouseClick(vista->botonConfirmar(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return llamadas == 1; }, std::chrono::seconds(3)));
    EXPECT_TRUE(respuestas.front().has_value());
}

TEST_F(ModificadoresDialogo, TheZoomAboveKeepsItsKeys) {
    QWidget ventana;
    ventana.resize(1100, 800);
    ventana.show();
    Producto p = tacos();
    // The picture itself is never waited for. The thumbnail needs an image address to be
    // enlargeable, and that is all this test uses it for.
    p.imagenUrl = QStringLiteral("http://127.0.0.1:9/tacos.png");
    // With the groups removed the product is valid as it stands, so a Return that slipped through
    // to the dialog would confirm it at once. That is what gives the zero answers checked below
    // their meaning.
    p.gruposPersonalizacion.clear();
    QWidget* dialogo = abrir(ventana, p);
    auto* thumb = dialogo->findChild<ModificadorProductoThumb*>();
    ASSERT_TRUE(thumb->ampliable());
    QTest::mouseClick(thumb, Qt::LeftButton);
    QPointer<QDialog> zoom = ventana.findChild<QDialog*>(QStringLiteral("zoomImagenProducto"));
    ASSERT_NE(zoom, nullptr);
    // The zoom has to be the active modal window before keys are sent, or the test would not show
    // which of the two stacked dialogs handles them.
    ASSERT_TRUE(test::waitUntil([&] { return QApplication::activeModalWidget() == zoom; }, std::chrono::seconds(2)));
    QTest::keyClick(zoom, Qt::Key_Return);
    EXPECT_EQ(llamadas, 0) << "Enter under the zoom does not confirm";
    ASSERT_FALSE(zoom.isNull());
    EXPECT_TRUE(zoom->isVisible()) << "nor does it close the zoom";
    QTest::keyClick(zoom, Qt::Key_Escape);
    // Closing may either destroy the zoom or just hide it, and both count. The null check comes
    // first because isVisible() on a destroyed zoom would be a null access.
    ASSERT_TRUE(test::waitUntil([&] { return zoom.isNull() || !zoom->isVisible(); }, std::chrono::seconds(2)));
    EXPECT_EQ(llamadas, 0) << "Escape closed only the zoom";
    EXPECT_TRUE(dialogo->isVisible());
    // The same key that was ignored under the zoom now confirms, so the dialog below has kept
    // working and its earlier silence was due to the zoom.
    tecla(dialogo, Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return llamadas == 1; }, std::chrono::seconds(3)));
    EXPECT_TRUE(respuestas.front().has_value());
}

TEST_F(ModificadoresDialogo, StockLineChipsAndSoldOutOptions) {
    Producto refresco;
    refresco.id = QStringLiteral("refresco");
    refresco.nombre = QStringLiteral("Refresco");
    refresco.precioBase = 25;
    refresco.controlarStock = true;
    auto variante = [](const QString& id, double precio, int stock) {
        domain::ProductoVariante v;
        v.idVariante = id;
        v.nombre = id;
        v.precio = precio;
        v.stock = stock;
        return v;
    };
    // The three stocks cover a sold-out variant (0), one with more than enough for a red warning
    // (6) and a scarce one (3). Since the first has none, a new line has to start on the second.
    refresco.variantes = {variante(QStringLiteral("Lata"), 25, 0), variante(QStringLiteral("600 ml"), 30, 6),
                          variante(QStringLiteral("2 litros"), 45, 3)};
    refresco.gruposPersonalizacion = {
        grupo(QStringLiteral("Hielo"), 0, 0, {op(QStringLiteral("Con hielo"), 0, false)}, false, true)};
    // One unit of 600 ml already in the cart lowers what can still be added from 6 to 5. Both
    // widths below read the same cart, and leaving with Escape adds nothing to it.
    ConfiguracionLinea enCarrito;
    enCarrito.producto = refresco;
    enCarrito.variante = refresco.variantes[1];
    enCarrito.qty = 1;
    ASSERT_TRUE(carrito.addConfiguracion(enCarrito));

    for (const int ancho : {1100, 420}) {
        QWidget ventana;
        ventana.resize(ancho, 860);
        ventana.show();
        QWidget* anfitrion = abrir(ventana, refresco);
        ModificadoresVista* vista = vistaDe(anfitrion);
        QTest::qWait(20);
        const auto& chips = vista->chipsVariante();
        ASSERT_EQ(chips.size(), 3u);
        EXPECT_FALSE(chips[0]->isEnabled()) << "sold out";
        EXPECT_TRUE(chips[1]->elegido()) << "first with stock";
        if (ancho < 750) {
            // The badges show the catalogue stock of each variant, 6 for the second chip, while
            // the quantity row below shows the 5 left after the cart's unit.
            EXPECT_EQ(chips[0]->insignia(), QStringLiteral("Agotado"));
            EXPECT_EQ(chips[1]->insignia(), QStringLiteral("6"));
            EXPECT_EQ(chips[2]->insignia(), QStringLiteral("3 disp."));
        }
        SelectorCantidad* cantidad = vista->cantidad();
        EXPECT_EQ(cantidad->stock()->text(), QStringLiteral("5 disp."));
        EXPECT_EQ(cantidad->stock()->palette().color(QPalette::WindowText), core::brand::danger) << "5 or less is red";
        // The quantity starts at 1, so four clicks reach the cap of 5. The remaining two have to
        // be ignored.
        for (int i = 0; i < 6; ++i) {
            QTest::mouseClick(cantidad->mas(), Qt::LeftButton);
        }
        EXPECT_EQ(cantidad->cantidad()->text(), QStringLiteral("5"));
        EXPECT_FALSE(cantidad->mas()->isEnabled()) << "plus stops at the cap";
        QTest::mouseClick(chips[0], Qt::LeftButton);
        EXPECT_TRUE(chips[1]->elegido());

        // A sold-out option ignores taps, its plus included.
        ModificadorOpcionTile* hielo = vista->grupo(QStringLiteral("Hielo"))->tile(QStringLiteral("Con hielo"));
        // isVisibleTo asks whether the label would show inside its tile, so the check holds even
        // when an ancestor of the tile is hidden.
        EXPECT_TRUE(hielo->agotado()->isVisibleTo(hielo));
        QTest::mouseClick(hielo, Qt::LeftButton);
        EXPECT_EQ(hielo->conteo(), 0);
        QTest::qWait(60);
        test::saveScreenshot(ventana, ancho < 750 ? QStringLiteral("modificadores_telefono_stock")
                                                  : QStringLiteral("modificadores_escritorio_stock"));
        tecla(anfitrion, Qt::Key_Escape);
        ASSERT_TRUE(test::waitUntil([&] { return llamadas == 1; }, std::chrono::seconds(3)));
    }

    // Editing a line that holds the sold-out option keeps its count and look; nothing on it reacts.
    ConfiguracionPedido inicial;
    inicial.producto = refresco;
    inicial.variante = refresco.variantes[1];
    // A repeated option is stored as repeated entries, so two of them give a count of 2.
    inicial.opciones = {op(QStringLiteral("Con hielo"), 0, false), op(QStringLiteral("Con hielo"), 0, false)};
    QWidget ventana;
    ventana.resize(1100, 860);
    ventana.show();
    ModificadoresVista* vista = vistaDe(abrir(ventana, refresco, inicial));
    ModificadorOpcionTile* hielo = vista->grupo(QStringLiteral("Hielo"))->tile(QStringLiteral("Con hielo"));
    EXPECT_EQ(hielo->conteoLabel()->text(), QStringLiteral("2"));
    // The tile blocks its minus for a sold-out option. The engine on its own does allow taking one
    // off, as its tests show, so this rule lives in the widget and has to be kept there.
    QTest::mouseClick(hielo->botonMenos(), Qt::LeftButton);
    EXPECT_EQ(hielo->conteo(), 2);
    EXPECT_EQ(vista->botonConfirmar()->toolTip(), QStringLiteral("Actualizar · $30.00"));
}

TEST_F(ModificadoresDialogo, WeighedProductsServicesAndTwoColumns) {
    Producto carne;
    carne.id = QStringLiteral("arrachera");
    carne.nombre = QStringLiteral("Arrachera marinada");
    carne.precioBase = 320;
    carne.unidadMedida = QStringLiteral("kg");
    Producto lavado;
    lavado.id = QStringLiteral("lavado");
    lavado.nombre = QStringLiteral("Lavado completo");
    lavado.precioBase = 150;
    lavado.tipoProducto = QStringLiteral("servicio");
    lavado.gruposPersonalizacion = {grupo(
        QStringLiteral("Adicionales"), 0, 4,
        {op(QStringLiteral("Encerado"), 80), op(QStringLiteral("Aspirado"), 40), op(QStringLiteral("Motor"), 60)})};
    QWidget ventana;
    ventana.resize(1280, 820);
    ventana.show();

    ModificadoresVista* vista = vistaDe(abrir(ventana, carne));
    ASSERT_NE(vista->granel(), nullptr);
    EXPECT_EQ(vista->cantidad(), nullptr);
    EXPECT_TRUE(vista->sinGrupos()->isVisible());
    // The start weight of 1000 grams is waited for and not read at once, since the panel may
    // report it through the event loop. One kilo at 320 gives the label below.
    ASSERT_TRUE(test::waitUntil([&] { return vista->engine().pesoGramos() == 1000; }));
    EXPECT_EQ(vista->botonConfirmar()->toolTip(), QStringLiteral("Agregar · $320.00"));
    QTest::qWait(60);
    test::saveScreenshot(*vista->window(), QStringLiteral("modificadores_escritorio_granel"));
    tecla(vista, Qt::Key_Escape);

    vista = vistaDe(abrir(ventana, lavado));
    QTest::qWait(20);
    EXPECT_EQ(vista->cantidad(), nullptr) << "a service has no quantity row";
    GrupoModificadoresView* adicionales = vista->grupo(QStringLiteral("Adicionales"));
    EXPECT_EQ(adicionales->columnas(), 2) << "wide card, three options";
    QTest::qWait(60);
    test::saveScreenshot(*vista->window(), QStringLiteral("modificadores_escritorio_servicio"));
    tecla(vista, Qt::Key_Escape);
}

// Prices under a fixed rule for one product: 10 % more on "refresco".
struct PreciosDemo : FuentePreciosModificadores {
    double precioFinal(const Producto& p, const std::optional<domain::ProductoVariante>& v) const override {
        const double base = v ? v->precio : p.precioBase;
        return p.id == QStringLiteral("refresco") ? base + 3 : base;
    }
    double precioModificador(const Producto&, double extra) const override { return extra; }
};

TEST_F(ModificadoresDialogo, EachKindOfCallerTurnsTheAnswerIntoItsLine) {
    QWidget ventana;
    ventana.resize(1100, 820);
    ventana.show();
    Producto refresco;
    refresco.id = QStringLiteral("refresco");
    refresco.nombre = QStringLiteral("Refresco");
    refresco.precioBase = 28;
    Producto flan;
    flan.id = QStringLiteral("flan");
    flan.nombre = QStringLiteral("Flan");
    flan.precioBase = 45;
    contexto.precios = std::make_shared<PreciosDemo>();

    // The selling grid: a new line, priced by the rule in force.
    for (const Producto& p : {flan, refresco}) {
        mostrarModificadoresBottomSheet(
            &ventana, p, std::nullopt, {},
            [this](std::optional<ConfiguracionPedido> c) {
                if (!c) {
                    return;
                }
                ConfiguracionLinea linea;
                linea.producto = c->producto;
                linea.variante = c->variante;
                linea.opciones = c->opciones;
                // A weighed product goes in as one unit, because its amount is a weight and not a
                // count.
                linea.qty = c->pesoGramos ? 1 : c->cantidad;
                linea.nota = c->notas;
                const double enVigor = contexto.precios->precioFinal(c->producto, c->variante);
                // The override is stored only when the rule really moves the price. Flan stays at
                // 45 and gets none; refresco differs by 3 and gets 31. The tolerance keeps a
                // rounding difference between doubles from counting as a change.
                if (std::abs(enVigor - c->producto.precioBase) > 0.001) {
                    linea.precioUnitarioAjustado = enVigor;
                }
                carrito.addConfiguracion(linea);
            },
            contexto);
        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return);
    }
    ASSERT_TRUE(test::waitUntil([&] { return carrito.state().items().size() == 2; }, std::chrono::seconds(3)));
    EXPECT_DOUBLE_EQ(carrito.state().items()[1].subtotal(), 31);

    // The cart's line edit: confirming unchanged keeps the id, the place and the override.
    const domain::CartItem antes = carrito.state().items()[1];
    mostrarModificadoresBottomSheet(
        &ventana, antes.producto, configuracionDesdeLinea(antes), {},
        [this, antes](std::optional<ConfiguracionPedido> c) {
            if (c) {
                carrito.editConfiguracion(antes.id, edicionDesdeConfiguracion(antes, *c, contexto.precios.get()));
            }
        },
        contexto);
    auto* vista = vistaDe(QApplication::activeModalWidget());
    EXPECT_EQ(vista->botonConfirmar()->toolTip(), QStringLiteral("Actualizar · $31.00"));
    // One up and one down bring the quantity back to where it was, so the confirm goes through the
    // edit path with an unchanged result.
    QTest::mouseClick(vista->cantidad()->mas(), Qt::LeftButton);
    QTest::mouseClick(vista->cantidad()->menos(), Qt::LeftButton);
    QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return QApplication::activeModalWidget() == nullptr; }, std::chrono::seconds(3)));
    const auto& despues = carrito.state().items();
    ASSERT_EQ(despues.size(), 2u);
    EXPECT_EQ(despues[1].id, antes.id);
    EXPECT_EQ(despues[1].qty, antes.qty);
    EXPECT_EQ(despues[1].precioUnitarioAjustado, 31);

    // The reservation picker: quantity held to 1..999, priced with the configuration's own total.
    struct LineaReserva {
        int cantidad = 0;
        double subtotal = 0;
        double unitario = 0;
    };
    std::optional<LineaReserva> reservada;
    Producto pastor = tacos();
    mostrarModificadoresBottomSheet(
        &ventana, pastor, std::nullopt, {},
        [&reservada](std::optional<ConfiguracionPedido> c) {
            if (!c) {
                return;
            }
            LineaReserva l;
            // The lower bound of 1 also keeps the division two lines below from dividing by zero.
            l.cantidad = std::clamp(c->cantidad, 1, 999);
            l.subtotal = c->totalCalculado();
            l.unitario = l.subtotal / l.cantidad;
            reservada = l;
        },
        contexto);
    vista = vistaDe(QApplication::activeModalWidget());
    QTest::mouseClick(vista->grupo(QStringLiteral("Tortilla"))->tile(QStringLiteral("Harina")), Qt::LeftButton);
    QTest::mouseClick(vista->cantidad()->mas(), Qt::LeftButton);
    QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Enter);
    ASSERT_TRUE(test::waitUntil([&] { return reservada.has_value(); }, std::chrono::seconds(3)));
    // Tacos at 85 with Harina at 5 cost 90, and two of them 180. Dividing the total by the
    // quantity gives the 90 back.
    EXPECT_EQ(reservada->cantidad, 2);
    EXPECT_DOUBLE_EQ(reservada->subtotal, 180);
    EXPECT_DOUBLE_EQ(reservada->unitario, 90);
    EXPECT_EQ(carrito.state().items().size(), 2u) << "the picker leaves the cart alone";
}

} // namespace
} // namespace korvel::ui
