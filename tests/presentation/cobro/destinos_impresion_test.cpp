/*
 * Checks how print destinations are worked out from cash stations, kitchen stations and a list of
 * printers, and how the adaptive modal is sized and closed. The destination test runs a table
 * through resolverDestinosDisponibles and flattens each result into one list of strings, so
 * stations, loose printers and their order are compared together. The modal test shows real
 * windows at widths around the layout breakpoint, reads the panel's geometry and clicks outside
 * it, so it needs a running QApplication. The small builders at the top keep each table row down
 * to the fields that matter for its case.
 */
#include "app/presentation/providers/printers/destinos_impresion.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "tests/presentation/shell_screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using domain::EstacionCaja;
using domain::EstacionCocina;
using domain::PrinterConfig;
using domain::PrinterRole;

PrinterConfig impresora(const QString& id, PrinterRole rol = PrinterRole::cajero, bool activa = true) {
    PrinterConfig p;
    p.id = id;
    p.name = QStringLiteral("Impresora ") + id;
    p.role = rol;
    p.activa = activa;
    return p;
}

// apagadas lists printer ids switched off for this station alone; each printer's own activa flag
// stays as it was built. The station is passed through normalizada() before it is returned, so the
// resolver is tested with stations in that form.
EstacionCaja caja(const QString& id, std::vector<PrinterConfig> impresoras, bool activa = true, bool imprime = true,
                  QStringList apagadas = {}) {
    EstacionCaja c;
    c.id = id;
    c.nombre = QStringLiteral("Caja ") + id;
    c.activa = activa;
    c.tieneImpresora = imprime;
    c.impresoras = std::move(impresoras);
    c.impresorasApagadas = std::move(apagadas);
    return c.normalizada();
}

EstacionCocina cocina(std::vector<PrinterConfig> impresoras, bool activa = true, bool imprime = true) {
    EstacionCocina c;
    c.id = QStringLiteral("k");
    c.activa = activa;
    c.tieneImpresora = imprime;
    c.impresoras = std::move(impresoras);
    return c.normalizada();
}

// Stations come first with a "caja:" prefix, then the loose printers by bare id, so a station and
// a printer with the same id can't be confused. One usable station A and a free p2 give {"caja:A",
// "p2"}.
QStringList ids(const DestinosCajaResueltos& d) {
    QStringList r;
    for (const auto& e : d.estaciones) {
        r << QStringLiteral("caja:") + e.id;
    }
    for (const auto& p : d.impresoras) {
        r << p.id;
    }
    return r;
}

TEST(ModalSeleccionCajaImpresionTest, DestinationsByStationsPrintersAndRoles) {
    // p4 has the kitchen role and p5 is inactive, so neither appears in any expected list. p3 is
    // mixed and counts as a cashier's printer.
    const std::vector<PrinterConfig> todas{impresora("p1"),
                                           impresora("p2"),
                                           impresora("p3", PrinterRole::mixta),
                                           impresora("p4", PrinterRole::cocina),
                                           impresora("p5", PrinterRole::cajero, false),
                                           impresora("p6")};
    // In the last row station A holds p1 and p6 with p1 switched off; p6 alone keeps the station
    // usable, the kitchen takes p3, and only p2 is left loose. A cash station must be active to
    // take its printers, whereas a kitchen takes them even when inactive, as long as it prints.
    const struct {
        const char* caso;
        std::vector<EstacionCaja> cajas;
        std::vector<EstacionCocina> cocinas;
        QStringList esperado;
    } casos[] = {
        {"sin estaciones: cajero y mixta activas", {}, {}, {"p1", "p2", "p3", "p6"}},
        {"caja usable toma su impresora", {caja("A", {impresora("p1")})}, {}, {"caja:A", "p2", "p3", "p6"}},
        {"apagada en la caja: ni destino ni libre",
         {caja("A", {impresora("p1")}, true, true, {"p1"})},
         {},
         {"p2", "p3", "p6"}},
        {"impresora inactiva en la caja",
         {caja("A", {impresora("p1", PrinterRole::cajero, false)})},
         {},
         {"p2", "p3", "p6"}},
        {"caja inactiva no toma impresoras", {caja("A", {impresora("p1")}, false)}, {}, {"p1", "p2", "p3", "p6"}},
        {"caja sin impresión no toma impresoras",
         {caja("A", {impresora("p1")}, true, false)},
         {},
         {"p1", "p2", "p3", "p6"}},
        {"cocina inactiva con impresión sí toma", {}, {cocina({impresora("p2")}, false)}, {"p1", "p3", "p6"}},
        {"cocina sin impresión no toma", {}, {cocina({impresora("p2")}, true, false)}, {"p1", "p2", "p3", "p6"}},
        {"una apagada de dos sigue usable",
         {caja("A", {impresora("p1"), impresora("p6")}, true, true, {"p1"})},
         {cocina({impresora("p3")})},
         {"caja:A", "p2"}},
    };
    for (const auto& c : casos) {
        const auto d = resolverDestinosDisponibles(c.cajas, c.cocinas, todas);
        EXPECT_EQ(ids(d), c.esperado) << c.caso;
        // cantidad() has to count stations and loose printers together, so it equals the length of
        // the flattened list.
        EXPECT_EQ(d.cantidad(), c.esperado.size()) << c.caso;
    }
}

// The widget is returned without a parent, and the layout makes the label its child. The minimum
// height gives the panel a real size to measure.
QWidget* contenido() {
    auto* w = new QWidget;
    auto* column = new QVBoxLayout(w);
    column->addWidget(new QLabel(QStringLiteral("¿Dónde imprimir?")));
    w->setMinimumHeight(200);
    return w;
}

// From 750 wide a centred card no wider than 500; below, a sheet on the bottom edge up to 560. A tap outside
// closes either with no result.
TEST(ModalesCobroTest, OpenerSizeRule) {
    // 749 and 750 sit on either side of the breakpoint, so a comparison off by one fails here.
    for (const int ancho : {749, 750, 1280}) {
        QWidget ventana;
        ventana.resize(ancho, 700);
        ventana.show();
        BottomSheet* modal = abrirModalAdaptable(&ventana, contenido());
        // Pending layout and resize events have to run first, or the geometry read next could be
        // stale.
        QApplication::processEvents();
        const QRect panel = modal->panel()->geometry();
        if (ancho >= 750) {
            EXPECT_LE(panel.width(), 500) << ancho;
            EXPECT_EQ(panel.center().x(), ventana.rect().center().x()) << ancho;
            EXPECT_GT(panel.bottom(), panel.height() / 2) << ancho;
            // A bottom below 676 leaves a gap under the card, which a sheet resting on the
            // window's edge could not have.
            EXPECT_LT(panel.bottom(), 700 - 24) << ancho;
        } else {
            EXPECT_EQ(panel.width(), 560) << ancho;
            // QRect::bottom() is top + height - 1, so the last row of a 700 high window is 699.
            EXPECT_EQ(panel.bottom(), 699) << ancho;
        }
        test::saveScreenshot(ventana, QStringLiteral("cobro_selector_destino_%1").arg(ancho));
        // The point is left of the panel: at 750 wide, a centred card of at most 500 starts no
        // further left than about x = 125.
        QTest::mouseClick(modal, Qt::LeftButton, {}, QPoint(5, 5));
        // The modal is still read after the click has closed it, so closing must not delete it on
        // the spot. The assert stops the test here because asking an unfinished future for its
        // result would wait.
        ASSERT_TRUE(modal->result().isFinished()) << ancho;
        EXPECT_FALSE(modal->result().result().isValid()) << ancho;
    }
    // An authorisation card does not close on a tap outside.
    QWidget ventana;
    ventana.resize(1000, 700);
    ventana.show();
    BottomSheet::Options opciones = opcionesModalAdaptable(1000);
    // Only this option differs from the adaptive defaults for the same width, so the changed
    // behaviour can be put down to it alone.
    opciones.scrimDismisses = false;
    BottomSheet* modal = BottomSheet::show(&ventana, contenido(), opciones);
    QTest::mouseClick(modal, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(modal->result().isFinished());
    // Ending the modal from code must still work, and must carry its value to the result.
    modal->finish(QStringLiteral("ok"));
    EXPECT_EQ(modal->result().result().toString(), "ok");
}

} // namespace
} // namespace korvel::ui
