// One day's figures in the running program against the stand-in: at the counter, a flan with a $10.00 ticket
// discount and a $82.50 pozole charged in cash; a $75 torta in cash and a $97.50 card sale from another terminal
// ($192.50 cash, $97.50 card, $290.00 in all), a $50.00 cash exit and the close. Then every place that counts the
// day (the counter's ticket, the stored cut, its history card and detail, the ledger's bookings, the product
// report, the rail's "Ventas hoy" on the next cut) shows what was charged.

#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/data/repositories/dashboard/dashboard_repository_impl.h"
#include "app/presentation/screens/caja/corte_caja_screen.h"
#include "app/presentation/screens/caja/historial_cortes_screen.h"
#include "app/presentation/screens/caja/widgets/dialogo_detalle_corte.h"
#include "app/presentation/screens/caja/widgets/dialogs/campo_concepto_salida.h"
#include "app/presentation/screens/caja/widgets/dialogs/dialogo_registrar_movimiento_caja.h"
#include "app/presentation/screens/caja/widgets/dialogs/dialogos_cierre.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/consola/dialogo_pin_erp.h"
#include "app/presentation/screens/erp/dashboard/dashboard_tab_content.h"
#include "app/presentation/screens/erp/dashboard/erp_dashboard_screen.h"
#include "app/presentation/screens/erp/dashboard/filas_erp.h"
#include "app/presentation/screens/reportes/reporte_productos_filas.h"
#include "app/presentation/screens/reportes/reporte_productos_sheet.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/widgets/pos/ajustes/modal_ajustes_ticket.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/clics_consola.h"

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

#include <map>

namespace korvel::test {
namespace {

using std::chrono::seconds;

// Builds a day's sales by two routes, charges made through the counter's widgets and rows inserted
// straight into the database, closes the cut and then compares the same totals wherever they are
// reported. The order matters: products and ledger groups exist before the program starts, the
// cut's id is taken while it is open because the inserted sales point at it, and a second cut is
// opened before the rail, reports and history are read. Stored amounts are compared as whole
// centavos, while figures on screen are compared as the exact text of visible labels, which also
// checks their format.
class CifrasDelDiaProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(conectarImpresora("caja-prueba", "Caja", "cajero", false));
        // The ledger's groups: receivables listed first, the kitchen the settings' default and the catalogue's.
        admin->from("grupos_negocio")
            .insert(Json::array({{{"id_grupo", kCxc},
                                  {"id_negocio", negocio.toStdString()},
                                  {"nombre", "Cuentas por cobrar"},
                                  {"orden", 0},
                                  {"todo_el_catalogo", false}},
                                 {{"id_grupo", kCocina},
                                  {"id_negocio", negocio.toStdString()},
                                  {"nombre", "Cocina"},
                                  {"orden", 1},
                                  {"todo_el_catalogo", true}}}))
            .execute();
        // Names the second group of the list as the default. If the program took the first group
        // instead, the cash exit would land in kCxc, and the check on id_grupo further down would
        // show it.
        admin->from("erp_configuracion")
            .insert({{"id_negocio", negocio.toStdString()}, {"id_grupo_predeterminado", kCocina}})
            .execute();
    }

    // The id is made here and returned, since the tests need it both to find the product in the
    // grid and to write sale lines for it.
    std::string producto(const char* nombre, double precio) {
        const std::string id = nuevoId().toStdString();
        admin->from("productos")
            .insert({{"id", id}, {"id_negocio", negocio.toStdString()}, {"nombre", nombre}, {"precio_base", precio}})
            .execute();
        return id;
    }

    // A paid sale of the cut: its lines at list price, its total as charged.
    void venta(const Json& corte, const char* metodo, double total, double descuento,
               const std::vector<std::pair<std::string, double>>& lineas) {
        // One id ties the sale to its lines, so the sale is inserted first and the lines refer to
        // a row that already exists.
        const std::string id = nuevoId().toStdString();
        // The subtotal is added up from the list prices while the total is passed in, so a
        // discounted sale can be described: lines of 45 with a discount of 10 would be stored as
        // subtotal 45 and total 35.
        double subtotal = 0;
        for (const auto& [p, precio] : lineas) {
            subtotal += precio;
        }
        admin->from("ventas")
            .insert({{"id_venta", id},
                     {"id_negocio", negocio.toStdString()},
                     {"id_usuario", uid.toStdString()},
                     {"id_corte", corte["id_corte"]},
                     {"estado_venta", "Pagada"},
                     {"estado_pedido", "entregado"},
                     {"tipo_entrega", "llevar"},
                     {"metodo_pago", metodo},
                     {"subtotal", subtotal},
                     {"descuento", descuento},
                     {"total", total},
                     {"monto_pagado", total}})
            .execute();
        // Each line has quantity 1, so its unit price and its subtotal are the same number.
        for (const auto& [p, precio] : lineas) {
            admin->from("detalles_venta")
                .insert({{"id_venta", id},
                         {"id_producto", p},
                         {"cantidad", 1},
                         {"precio_unitario", precio},
                         {"subtotal", precio}})
                .execute();
        }
    }

    // Opens the closing screen from the rail and returns it once its totals are loaded and the
    // buttons used by the test exist. Fatal assertions cannot be used in a function that returns a
    // value, hence EXPECT here and a null check in the caller. After a timeout the pointer can
    // still be set to a screen that is not ready, but the test is already marked as failed.
    ui::CorteCajaScreen* alCorte(Programa& programa, ui::TabletLayout* shell) {
        QTest::mouseClick(shell->rail()->tile(u"cash"_s), Qt::LeftButton);
        ui::CorteCajaScreen* corte = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                corte = programa.window.findChild<ui::CorteCajaScreen*>();
                return corte != nullptr && corte->isVisible() && !corte->esperandoTotales() &&
                       corte->findChild<QPushButton*>(u"botonMovimiento"_s) != nullptr &&
                       corte->findChild<QToolButton*>(u"mas_500"_s) != nullptr;
            },
            seconds(20)));
        return corte;
    }

    // Rows of the whole business, from every cut and in no stated order, so callers filter by cut,
    // type or tag. The table must have an id_negocio column.
    Json filas(const char* tabla) const {
        return admin->from(tabla).select("*").eq("id_negocio", negocio.toStdString()).execute();
    }

    // Whole centavos make the comparisons exact, with no rounding of doubles: 192.50 becomes
    // 19250.
    static std::int64_t centavos(const Json& valor) { return core::aCentavos(valor.get<double>()); }

    // The amount the ticket's totals card shows on its row `fila` ("total", "descuento", ...).
    static QString montoDeFila(QWidget* panel, const char* fila) {
        // More than one widget can carry the same row name, so hidden ones are passed over and the
        // first visible row with a "monto" label wins. If there is none the result is an empty
        // string, which lets a polling caller simply try again.
        for (auto* w : panel->findChildren<QWidget*>(u"fila_"_s + QLatin1String(fila))) {
            if (auto* monto = w->findChild<QLabel*>(u"monto"_s); monto != nullptr && w->isVisible()) {
                return monto->text();
            }
        }
        return {};
    }
    // Whether a visible label inside `dentro` reads `texto` (in part).
    static bool textoVisible(QWidget* dentro, const QString& texto) {
        // A partial match, so the text may sit inside a longer label. Pass the whole amount with
        // its sign: "5.00" would also be found in "$65.00".
        for (auto* l : dentro->findChildren<QLabel*>()) {
            if (l->isVisible() && l->text().contains(texto)) {
                return true;
            }
        }
        return false;
    }
    // The text of the visible label `nombre` inside `dentro`.
    static QString textoDe(QWidget* dentro, const QString& nombre) {
        // Takes the first visible label of that name. An empty result can mean that no such label
        // is on show, so comparing with a non-empty text also proves that it is visible.
        for (auto* l : dentro->findChildren<QLabel*>(nombre)) {
            if (l->isVisible()) {
                return l->text();
            }
        }
        return {};
    }

    static constexpr const char* kCxc = "grupo-cxc";
    static constexpr const char* kCocina = "grupo-cocina";
};

// The sums behind the checks: cash is 35 + 82.50 + 75 = 192.50 and card 97.50, together 290. At
// list price the lines come to 45 + 82.50 + 75 + 97.50 = 300, so a place that forgets the ticket's
// discount shows 10 too much.
TEST_F(CifrasDelDiaProgramaTest, AfterTheDayEveryFigureIsWhatWasCharged) {
    // Keeps the pointer away from the rail until the test moves it there on purpose to expand it.
    QCursor::setPos(4000, 4000);
    const std::string flan = producto("Flan", 45);
    const std::string torta = producto("Torta", 75);
    const std::string pozole = producto("Pozole", 82.50);
    const std::string enchiladas = producto("Enchiladas", 97.50);
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    // Asked for while the cut is open, when the state alone identifies it. single() expects
    // exactly one row. The id is later used for the inserted sales and to read the cut again once
    // it is closed.
    const Json corte = admin->from("cortes_caja")
                           .select("id_corte")
                           .eq("id_negocio", negocio.toStdString())
                           .eq("estado", "abierta")
                           .single();

    // The counter: the flan with "-$10" from the ticket's adjustments, and the pozole at its centavos, each
    // charged in cash with a 100 bill. The ticket shows the discount, the total and the change to the centavo.
    auto* grid = shell->findChild<ui::ProductGrid*>();
    auto* panel = shell->findChild<ui::TabletCartPanel*>();
    ASSERT_TRUE(grid != nullptr && panel != nullptr);
    // Puts one product on an empty ticket. The wait for exactly one line relies on that: with a
    // line left over from before, it would be met before the tap had any effect. A failed ASSERT
    // leaves the lambda alone, so calls are wrapped in ASSERT_NO_FATAL_FAILURE.
    const auto tocar = [&](const std::string& id) {
        const QString producto = QString::fromStdString(id);
        ASSERT_TRUE(waitUntil([&] { return grid->rectDe(producto).isValid(); }, seconds(20)));
        QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(producto).center());
        // A tap ends in one of two ways, a dialog for modifiers or the line itself, and either one
        // ends the wait. The dialog, if it opened, is confirmed as it stands.
        ASSERT_TRUE(waitUntil([&] { return modificadoresAbiertos() != nullptr || panel->idsLineas().size() == 1; }));
        if (auto* dialogo = modificadoresAbiertos()) {
            QTest::mouseClick(dialogo->botonConfirmar(), Qt::LeftButton);
        }
        ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().size() == 1; }));
    };
    // Charges the ticket with a 100 bill and checks the button's caption and the change: 100 - 35
    // gives $65.00 and 100 - 82.50 gives $17.50. It returns with the dialog closed and the ticket
    // empty, as the next tocar needs.
    const auto cobrar = [&](const QString& boton, const QString& cambio) {
        QPushButton* cta = nullptr;
        // The assignment inside the condition keeps the button that ended the wait, for use below.
        ASSERT_TRUE(waitUntil([&] { return (cta = botonVisible(panel, u"Cobrar"_s)) != nullptr; }));
        // Compares the part of the caption before the first double space; whatever follows it on
        // the button is left out.
        EXPECT_EQ(cta->text().section(u"  "_s, 0, 0), boton) << cta->text().toStdString();
        ui::CobroDialog* cobro = abrirCobro(*programa, panel);
        ASSERT_NE(cobro, nullptr);
        QTest::keyClicks(cobro, u"100"_s);
        EXPECT_TRUE(waitUntil([&] { return textoVisible(cobro, cambio); })) << cambio.toStdString();
        QTest::keyClick(cobro, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return ui::CobroDialog::abierto(&programa->window) == nullptr; }, seconds(30)));
        ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().isEmpty(); }, seconds(10)));
    };
    ASSERT_NO_FATAL_FAILURE(tocar(flan));
    QTest::mouseClick(panel->findChild<QPushButton*>(u"botonAjustes"_s), Qt::LeftButton);
    ui::ModalAjustesTicket* ajustes = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        ajustes = programa->window.findChild<ui::ModalAjustesTicket*>();
        return ajustes != nullptr && ajustes->isVisible();
    }));
    QTest::mouseClick(ajustes->findChild<QPushButton*>(u"menos_10"_s), Qt::LeftButton);
    QTest::mouseClick(ajustes->findChild<QPushButton*>(u"aplicarAjustes"_s), Qt::LeftButton);
    // 45 - 10 = 35. Polled because the ticket is redrawn after the adjustments are applied; the
    // two rows below are read once the new total is on show.
    ASSERT_TRUE(waitUntil([&] { return montoDeFila(panel, "total") == u"$35"_s; }))
        << montoDeFila(panel, "total").toStdString();
    EXPECT_EQ(montoDeFila(panel, "subtotal"), u"$45"_s);
    EXPECT_EQ(montoDeFila(panel, "descuento"), u"-$10"_s);
    saveScreenshot(programa->window, u"cifras_mostrador_descuento"_s);
    ASSERT_NO_FATAL_FAILURE(cobrar(u"Cobrar $35"_s, u"$65.00"_s));
    ASSERT_NO_FATAL_FAILURE(tocar(pozole));
    // The ticket's rows are rebuilt after the line comes in, and shown on a later turn of the event loop.
    EXPECT_TRUE(waitUntil([&] { return montoDeFila(panel, "total") == u"$82.50"_s; }))
        << montoDeFila(panel, "total").toStdString();
    ASSERT_NO_FATAL_FAILURE(cobrar(u"Cobrar $82.50"_s, u"$17.50"_s));
    ASSERT_TRUE(waitUntil(
        [&] {
            // Counted from zero on each try, or sales seen in an earlier poll would be added
            // again. Both charges must be stored before the test goes on, so that the close works
            // on the complete day.
            int cobradas = 0;
            for (const Json& v : filas("ventas")) {
                cobradas += v["id_corte"] == corte["id_corte"] && v["estado_venta"] == "Pagada" ? 1 : 0;
            }
            return cobradas == 2;
        },
        seconds(30)));
    // The torta in cash and the enchiladas by card, stored as another terminal leaves them.
    venta(corte, "efectivo", 75, 0, {{torta, 75}});
    // The one card sale of the day, which lets the later checks tell the cash column from the card
    // column. Both inserted sales precede the opening of the closing screen, so its totals can
    // include them.
    venta(corte, "tarjeta", 97.50, 0, {{enchiladas, 97.50}});

    // A $50 cash exit for ice, from the closing screen.
    ui::CorteCajaScreen* pantallaCorte = alCorte(*programa, shell);
    ASSERT_NE(pantallaCorte, nullptr);
    QTest::mouseClick(pantallaCorte->findChild<QPushButton*>(u"botonMovimiento"_s), Qt::LeftButton);
    ui::DialogoRegistrarMovimientoCaja* d = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            d = programa->window.findChild<ui::DialogoRegistrarMovimientoCaja*>();
            return d != nullptr && d->isVisible();
        },
        seconds(20)));
    QPushButton* salida = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Several buttons can share this name, so the search keeps one that is visible. A hidden
        // one could not stand for what a person would press.
        for (auto* b : d->findChildren<QPushButton*>(u"tipo_salida"_s)) {
            salida = b->isVisible() ? b : salida;
        }
        return salida != nullptr;
    }));
    QTest::mouseClick(salida, Qt::LeftButton);
    // The amount is typed after the dialog itself reports an exit, so the entry cannot be
    // registered under another type.
    ASSERT_TRUE(waitUntil([&] { return d->tipo() == domain::TipoMovimientoCaja::salida; }, seconds(5)));
    QTest::mouseClick(d->campoMonto(), Qt::LeftButton);
    QTest::keyClicks(d->campoMonto(), u"50"_s);
    QTest::mouseClick(d->campoConcepto()->campo(), Qt::LeftButton);
    QTest::keyClicks(d->campoConcepto()->campo(), u"Hielo para bebidas"_s);
    QTest::mouseClick(d->botonRegistrar(), Qt::LeftButton);

    // The exit is booked in the group the ledger's settings name, not the first of the list.
    Json gasto;
    ASSERT_TRUE(waitUntil(
        [&] {
            // The exit is recognised by its type and its tag. The tags are searched as dumped
            // text, which works whether they are stored as a list or as a string. gasto starts as
            // null, and that marks "not found yet" for the wait.
            for (const Json& t : filas("erp_transacciones")) {
                if (t["tipo"] == "gasto" && t["etiquetas"].dump().find("movimiento_caja") != std::string::npos) {
                    gasto = t;
                }
            }
            return !gasto.is_null();
        },
        seconds(30)));
    // This group has "orden" 1 and the receivables 0, so the setting decided here and not the
    // position in the list.
    EXPECT_EQ(gasto["id_grupo"], kCocina);
    EXPECT_EQ(centavos(gasto["monto"]), 5000);

    // The close: the count, "Cerrar caja" and the confirmation.
    ASSERT_TRUE(waitUntil([&] { return !pantallaCorte->esperandoTotales(); }, seconds(20)));
    // The count is a single 500 note. This test follows the sales figures and leaves the
    // difference of the cut unchecked.
    QTest::mouseClick(pantallaCorte->findChild<QToolButton*>(u"mas_500"_s), Qt::LeftButton);
    QTest::mouseClick(pantallaCorte->findChild<QPushButton*>(u"botonCerrarCaja"_s), Qt::LeftButton);
    ui::ConfirmarCierreDialog* confirmar = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            confirmar = programa->window.findChild<ui::ConfirmarCierreDialog*>();
            return confirmar != nullptr && confirmar->isVisible();
        },
        seconds(20)));
    QTest::mouseClick(confirmar->findChild<QPushButton*>(u"siCerrar"_s), Qt::LeftButton);
    // The PIN screen marks the end of the session that made the close; the cut is read after it.
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"PinLoginScreen"_s); }, seconds(30)));

    // The stored cut holds the sales; the exit is a line of its own.
    const Json cerrado =
        admin->from("cortes_caja").select("*").eq("id_corte", corte["id_corte"].get<std::string>()).single();
    EXPECT_EQ(cerrado["estado"], "cerrada");
    // 3500 + 8250 + 7500 = 19250. Had the exit been taken off the cash sales, this would be 14250.
    EXPECT_EQ(centavos(cerrado["total_efectivo"]), 19250);
    EXPECT_EQ(centavos(cerrado["total_tarjeta"]), 9750);

    // The ledger books what was charged: $192.50 in cash and $97.50 by card, not the $202.50 of the lines.
    std::map<std::string, std::int64_t> ingresos;
    ASSERT_TRUE(waitUntil(
        [&] {
            // Emptied on each try, because the loop adds up from the beginning; without this a
            // second poll would double the amounts.
            ingresos.clear();
            for (const Json& t : filas("erp_transacciones")) {
                if (t["tipo"] == "ingreso" && t["etiquetas"].dump().find("corte_caja") != std::string::npos) {
                    // Summed by payment method, so the check holds whether the close books one
                    // entry per method or several. The wait ends when both methods have appeared.
                    ingresos[t["metodo_pago"].get<std::string>()] += centavos(t["monto"]);
                }
            }
            return ingresos.size() == 2;
        },
        seconds(30)));
    EXPECT_EQ(ingresos["efectivo"], 19250);
    EXPECT_EQ(ingresos["tarjeta"], 9750);

    // The product report: products at list price and the ticket's discount as its own row, $290.00 in all.
    data::DashboardRepositoryImpl reportes(admin);
    // The range runs from a day ago to a minute ahead, so sales stamped close to this moment fall
    // inside it.
    const QDateTime ahora = core::Clock::now();
    std::int64_t reportado = 0;
    // Optional, so that a report without an adjustment row differs from one whose adjustment is
    // zero.
    std::optional<std::int64_t> descuento;
    for (const auto& fila : reportes.getReporteProductosVendidos(ahora.addSecs(60), ahora.addDays(-1), negocio,
                                                                 std::nullopt, std::nullopt, std::nullopt)) {
        // Every row counts, the adjustment included: 4500 + 8250 + 7500 + 9750 - 1000 = 29000.
        reportado += core::aCentavos(fila.totalGenerado);
        // The adjustment belongs to no product, and its empty id is what sets it apart from the
        // product rows.
        if (fila.idProducto.isEmpty()) {
            descuento = core::aCentavos(fila.totalGenerado);
            EXPECT_EQ(fila.nombreProducto, u"Descuentos y cargos del ticket"_s);
        }
    }
    EXPECT_EQ(reportado, 29000);
    EXPECT_EQ(descuento, -1000);

    // The next cut of the day: "Ventas hoy" still counts the closed one's sales, to the centavo.
    shell = hastaElMostrador(*programa);
    // From here on shell is the layout of the new session; the one used before the close is no
    // longer touched.
    ASSERT_NE(shell, nullptr);
    ui::TabletRail* rail = shell->rail();
    // Hovering expands the rail, and the refresh button is looked for after that. The tile's point
    // is mapped to window coordinates because the move is sent to the window.
    QTest::mouseMove(&programa->window, rail->tile(u"pos"_s)->mapTo(&programa->window, QPoint(10, 10)));
    ASSERT_TRUE(waitUntil([&] { return rail->isExpanded() && rail->findChild<QToolButton*>(u"refrescarResumen"_s); }));
    QTest::mouseClick(rail->findChild<QToolButton*>(u"refrescarResumen"_s), Qt::LeftButton);
    // Gives an empty string while the label does not exist, so it can be used both in the wait and
    // in the failure message.
    const auto figura = [&] {
        auto* l = rail->findChild<QLabel*>(u"ventasHoy"_s);
        return l ? l->text() : QString();
    };
    // The new cut has no sales of its own, so the figure comes from the closed one. A whole amount
    // is shown here without decimals, unlike "$290.00" on the report.
    EXPECT_TRUE(waitUntil([&] { return figura() == u"$290"_s; }, seconds(20))) << figura().toStdString();

    // The dashboard's 30 days (this business has only today) and the product report for today: what was
    // charged, the ticket's discount on a row of its own.
    QTest::mouseClick(rail->tile(u"reports"_s), Qt::LeftButton);
    QWidget* pantallaReportes = nullptr;
    // Reads whatever screen pantallaReportes points to at the moment of the call, as it is
    // captured by reference and set by the wait below. A missing screen, tile or label gives an
    // empty string, so the wait goes on instead of dereferencing null.
    const auto metrica = [&](const QString& nombre) {
        auto* tile = pantallaReportes ? pantallaReportes->findChild<QWidget*>(nombre) : nullptr;
        auto* valor = tile ? tile->findChild<QLabel*>(u"valor"_s) : nullptr;
        return valor ? valor->text() : QString();
    };
    EXPECT_TRUE(waitUntil(
        [&] {
            pantallaReportes = programa->window.findChild<QWidget*>(u"ReportesScreen"_s);
            return pantallaReportes != nullptr && pantallaReportes->isVisible() &&
                   metrica(u"metricaIngresoNeto"_s) == u"$290"_s;
        },
        seconds(20)))
        << metrica(u"metricaIngresoNeto"_s).toStdString();
    EXPECT_EQ(metrica(u"metricaVentasTotales"_s), u"4 pedidos"_s);
    // 290 / 4 = 72.50. Sales taken at list price would give 300 / 4 = 75.
    EXPECT_EQ(metrica(u"metricaTicketPromedio"_s), u"$72.50"_s);
    QWidget* tarjetaReporte = programa->window.findChild<QWidget*>(u"tarjetaReporteProductos"_s);
    ASSERT_NE(tarjetaReporte, nullptr);
    QTest::mouseClick(tarjetaReporte, Qt::LeftButton);
    ui::ReporteProductosSheet* hoja = nullptr;
    // Reads the list's model by product name, with the amount taken from the delegate's own role,
    // so rows need not be scrolled into view. hoja is used without a null check: call this after
    // the wait below has set it.
    const auto totalDeFila = [&](const QString& nombre) {
        const QAbstractItemModel* m = hoja->filas()->model();
        for (int i = 0; i < m->rowCount(); ++i) {
            if (m->index(i, 0).data().toString() == nombre) {
                return m->index(i, 0).data(ui::FilaReporteDelegate::kRolTotal).toString();
            }
        }
        return QString();
    };
    ASSERT_TRUE(waitUntil(
        [&] {
            hoja = programa->window.findChild<ui::ReporteProductosSheet*>();
            // Four rows for the four products; a discount listed among them would make five.
            return hoja != nullptr && hoja->isVisible() && hoja->filas()->model()->rowCount() == 4;
        },
        seconds(20)));
    saveScreenshot(programa->window, u"cifras_reporte_productos"_s);
    EXPECT_EQ(textoDe(hoja, u"ventaTotal"_s), u"$290.00"_s);
    // The tickets' discount is no product: its own line below them.
    EXPECT_TRUE(totalDeFila(u"Descuentos y cargos del ticket"_s).isEmpty());
    EXPECT_EQ(textoDe(hoja, u"etiquetaAjusteTicket"_s), u"Descuentos y cargos del ticket"_s);
    EXPECT_EQ(textoDe(hoja, u"montoAjusteTicket"_s), u"-$10.00"_s);
    EXPECT_EQ(totalDeFila(u"Pozole"_s), u"$82.50"_s);
    QTest::mouseClick(hoja->findChild<QWidget*>(u"cerrarReporte"_s), Qt::LeftButton);
    // Closed means destroyed or hidden, so both are accepted. The sheet has to be out of the way
    // before the rail is clicked again.
    ASSERT_TRUE(waitUntil([&] {
        return programa->window.findChild<ui::ReporteProductosSheet*>() == nullptr ||
               !programa->window.findChild<ui::ReporteProductosSheet*>()->isVisible();
    }));

    // The history card of the closed cut: its sales, as its detail and ticket show them.
    ui::CorteCajaScreen* otroCorte = alCorte(*programa, shell);
    ASSERT_NE(otroCorte, nullptr);
    QTest::mouseClick(otroCorte->findChild<QToolButton*>(u"botonHistorial"_s), Qt::LeftButton);
    ui::HistorialCortesScreen* historial = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            historial = programa->window.findChild<ui::HistorialCortesScreen*>();
            // Two cuts by now: the closed one and the one opened after it.
            return historial != nullptr && historial->isVisible() && historial->modelo()->rowCount() == 2;
        },
        seconds(20)));
    saveScreenshot(programa->window, u"cifras_historial_cortes"_s);
    // Row 1 is the closed cut; the newer, still open one stands above it in row 0. The card's
    // texts are built from the model's data, so this does not depend on the row being painted.
    const auto tarjeta = ui::TextosTarjetaCorte::de(historial->modelo()->corte(1));
    EXPECT_EQ(tarjeta.efectivo, u"$192.50"_s);
    EXPECT_EQ(tarjeta.tarjetaTransferencia, u"$97.50"_s);
    EXPECT_EQ(tarjeta.totalVentas, u"$290.00"_s);

    // Its detail, opened from the card: sales by method, the total of the four orders and the exit on its line.
    QListView* lista = historial->lista();
    // A click lands only inside the viewport, so the list is scrolled first and the row's
    // rectangle is read again until its centre is within view.
    lista->scrollTo(historial->modelo()->index(1, 0));
    QRect fila;
    ASSERT_TRUE(waitUntil([&] {
        fila = lista->visualRect(historial->modelo()->index(1, 0));
        return fila.isValid() && lista->viewport()->rect().contains(fila.center());
    }));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, fila.center());
    ui::DialogoDetalleCorte* detalle = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            detalle = programa->window.findChild<ui::DialogoDetalleCorte*>();
            // Both the loaded data and a filled label are awaited, so the figures below are not
            // read from a dialog that is still loading.
            return detalle != nullptr && detalle->isVisible() && detalle->detalle().has_value() &&
                   !textoDe(detalle, u"metrica_Ventas en Efectivo"_s).isEmpty();
        },
        seconds(20)));
    saveScreenshot(*detalle, u"cifras_detalle_corte"_s);
    EXPECT_EQ(textoDe(detalle, u"metrica_Ventas en Efectivo"_s), u"$192.50"_s);
    EXPECT_EQ(textoDe(detalle, u"metrica_Ventas con Tarjeta"_s), u"$97.50"_s);
    // The number of orders is part of the label's name. With any other count no label matches,
    // textoDe returns an empty string and the check fails.
    EXPECT_EQ(textoDe(detalle, u"metrica_Total Ventas (4 pedidos)"_s), u"$290.00"_s);
    // The exit stands on its own line and is not taken off the sales: cash stays at $192.50 and
    // the total at $290.00.
    EXPECT_EQ(textoDe(detalle, u"metrica_Salidas / Gastos"_s), u"-$50.00"_s);
    QTest::keyClick(detalle, Qt::Key_Escape);
    // The dialog must be gone before the rail behind it is clicked.
    ASSERT_TRUE(waitUntil([&] { return visibleEn<ui::DialogoDetalleCorte>(&programa->window) == nullptr; }));

    // The ledger's day, in the console: the close booked $192.50 in cash and $97.50 by card (the discount already
    // off), the exit $50.00.
    QTest::mouseClick(shell->rail()->tile(u"erp"_s), Qt::LeftButton);
    ui::erp::DialogoPinErp* pin = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (pin = visibleEn<ui::erp::DialogoPinErp>(&programa->window)) != nullptr; }));
    esperarGuardiaDialogo();
    QTest::keyClicks(pin, u"135790135790"_s);
    clicEn(pin->botonGuardar());
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"ConsolaErpScreen"_s); }, seconds(20)));
    auto* consola = qobject_cast<ui::erp::ConsolaErpScreen*>(shown(programa->gates));
    ASSERT_NE(consola, nullptr);
    ui::erp::ErpDashboardScreen* libro = consola->dashboard();
    clicEn(libro->chip(0)); // the day
    // Collects the right-hand amounts of a tab's recent rows, sorted, so the check does not depend
    // on the order in which the bookings were listed. The sort is by character: "+$192.50" comes
    // before "+$97.50" because 1 precedes 9.
    const auto montos = [&](int pestana) {
        QStringList textos;
        for (const auto& f : libro->contenido(pestana)->filasRecientes()->filas()) {
            textos << f.derecha;
        }
        textos.sort();
        return textos;
    };
    // Tab 1 holds the income and tab 0 the expenses. An exact list of two also rules out a third
    // booking, such as a separate one for the discount.
    EXPECT_TRUE(waitUntil(
        [&] {
            return montos(1) == QStringList{u"+$192.50"_s, u"+$97.50"_s};
        },
        seconds(20)))
        << montos(1).join(u' ').toStdString();
    // Read without a wait of its own, after the income tab has shown the day's bookings.
    EXPECT_EQ(montos(0), QStringList{u"-$50.00"_s});
    saveScreenshot(programa->window, u"cifras_libro_del_dia"_s);
}

} // namespace
} // namespace korvel::test
