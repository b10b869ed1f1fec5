// The ledger fed by the close in the running program against the stand-in: a business with the demo's groups
// (kitchen, bar, desserts by category; accounts receivable taking no part of the catalogue), cash and card sales
// in the open register, "Corte de Caja" closed from the rail; one income row per group and method, each
// balance moved once, and the hook run again books nothing.

#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/caja/corte_caja_screen.h"
#include "app/presentation/screens/caja/widgets/dialogs/dialogos_cierre.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "tests/integration/programa_fixture.h"
#include "tests/support/apertura_caja.h"

#include <QCursor>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include <map>

namespace korvel::test {
namespace {

// Seeds a business whose three sellable groups each own one category, closes its register by
// clicking through the real screens, and compares the booked income with hand-worked sums. SetUp
// writes the catalogue, groups and starting balances before the program starts; `venta` adds paid
// sales to a cut that is already open, and `balances` reads back what the groups hold. Everything
// meets in the database: the helpers and the final checks use the `admin` client, while the
// program under test works on the same business. Row ids are the business id plus a short suffix,
// so the groups, categories, products and sale lines must all build them the same way.
class LibroCorteProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        // A fatal assertion inside a helper only returns from that helper; this wrapper makes
        // SetUp stop as well instead of seeding on without the printer.
        ASSERT_NO_FATAL_FAILURE(conectarImpresora("caja-libro", "Caja", "cajero", false));
        const std::string n = negocio.toStdString();
        for (const auto& [id, nombre] : {std::pair{"tacos", "Tacos"}, {"bebidas", "Bebidas"}, {"postres", "Postres"}}) {
            admin->from("categorias")
                .insert({{"id_categoria", n + "-" + id}, {"id_negocio", n}, {"nombre", nombre}})
                .execute();
        }
        for (const auto& [id, categoria] : {std::pair{"pastor", "tacos"}, {"agua", "bebidas"}, {"flan", "postres"}}) {
            admin->from("productos")
                .insert({{"id", n + "-" + id},
                         {"id_negocio", n},
                         {"id_categoria", n + "-" + categoria},
                         {"nombre", id},
                         {"precio_base", 22}})
                .execute();
        }
        // A group takes just the category named here. With `nullptr` the category list is empty
        // and the whole-catalogue flag stays false, so the filter matches no product at all.
        const auto filtro = [&](const char* categoria) {
            return Json{{"todo_el_catalogo", false},
                        {"categorias", categoria ? Json::array({n + "-" + categoria}) : Json::array()},
                        {"productos", Json::array()}};
        };
        // Accounts receivable starts at 540 and must still hold 540 at the end, so a stray booking
        // shows there. The other three start at 0, which makes their final balances equal to what
        // the close booked.
        admin->from("grupos_negocio")
            .insert(Json::array({
                {{"id_grupo", n + "-cxc"},
                 {"id_negocio", n},
                 {"nombre", "Cuentas por cobrar"},
                 {"orden", 0},
                 {"balance", 540},
                 {"filtro_catalogo", filtro(nullptr)}},
                {{"id_grupo", n + "-cocina"},
                 {"id_negocio", n},
                 {"nombre", "Cocina"},
                 {"orden", 1},
                 {"balance", 0},
                 {"filtro_catalogo", filtro("tacos")}},
                {{"id_grupo", n + "-barra"},
                 {"id_negocio", n},
                 {"nombre", "Barra"},
                 {"orden", 2},
                 {"balance", 0},
                 {"filtro_catalogo", filtro("bebidas")}},
                {{"id_grupo", n + "-postres"},
                 {"id_negocio", n},
                 {"nombre", "Postres"},
                 {"orden", 3},
                 {"balance", 0},
                 {"filtro_catalogo", filtro("postres")}},
            }))
            .execute();
        // The default group is the kitchen, so a bar or dessert line that fell back to it would
        // lift the kitchen above its expected sums.
        admin->from("erp_configuracion")
            .insert({{"id_negocio", n}, {"id_grupo_predeterminado", n + "-cocina"}})
            .execute();
    }

    // A paid sale of the open cut with its lines (product, subtotal).
    void venta(const QString& idCorte, const char* metodo, const std::vector<std::pair<const char*, double>>& lineas) {
        const std::string n = negocio.toStdString();
        const std::string id = nuevoId().toStdString();
        // The header total is summed from the lines, so a sale and its details cannot disagree:
        // 44.00 and 16.00 give a sale of 60.00.
        double total = 0;
        for (const auto& [producto, subtotal] : lineas) {
            total += subtotal;
        }
        admin->from("ventas")
            .insert({{"id_venta", id},
                     {"id_negocio", n},
                     {"id_corte", idCorte.toStdString()},
                     {"estado_venta", "Pagada"},
                     {"estado_pedido", "entregado"},
                     {"tipo_entrega", "local"},
                     {"metodo_pago", metodo},
                     {"total", total}})
            .execute();
        for (const auto& [producto, subtotal] : lineas) {
            admin->from("detalles_venta")
                .insert({{"id_venta", id}, {"id_producto", n + "-" + producto}, {"subtotal", subtotal}})
                .execute();
        }
    }

    // Keyed by group id, so two readings can be compared whole and the row order of the query does
    // not matter.
    std::map<std::string, double> balances() {
        std::map<std::string, double> salida;
        for (const Json& g :
             admin->from("grupos_negocio").select("id_grupo, balance").eq("id_negocio", negocio).execute()) {
            salida[g["id_grupo"].get<std::string>()] = g["balance"].get<double>();
        }
        return salida;
    }
};

TEST_F(LibroCorteProgramaTest, ClosingAfterCashAndCardSalesBooksEachGroupAndMethodOnce) {
    QSignalSpy trabajos(impresora.get(), &platform::escpos::VirtualPrinter::jobStored);
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    auto* gates = programa->gates;
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20)));
    typePin(qobject_cast<ui::PinLoginScreen*>(shown(gates)));
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"HomeScreen"_s); }, std::chrono::seconds(20)));
    ui::AperturaCajaScreen* apertura = nullptr;
    // The screen may not exist yet, so each poll looks it up again and stores it in the outer
    // pointer. A timeout ends the test here, before the pointer is used.
    ASSERT_TRUE(waitUntil(
        [&] {
            apertura = programa->window.findChild<ui::AperturaCajaScreen*>();
            return apertura != nullptr && apertura->isVisible() && !apertura->ocupado();
        },
        std::chrono::seconds(20)));
    abrirCajaConPrimerMonto(programa->window);
    ui::TabletLayout* shell = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            shell = programa->window.findChild<ui::TabletLayout*>();
            return shell != nullptr && shell->isVisible();
        },
        std::chrono::seconds(20)));
    // Opening the register created the cut. Exactly one is required because its id ties the sales
    // to this close and is passed to the hook again at the end.
    const Json abiertos = admin->from("cortes_caja").select("id_corte").eq("id_negocio", negocio).execute();
    ASSERT_EQ(abiertos.size(), 1u);
    const QString idCorte = QString::fromStdString(abiertos[0]["id_corte"].get<std::string>());

    // Cash $80.00 and card $44.00, over the kitchen, the bar and desserts.
    venta(idCorte, "efectivo", {{"pastor", 44.00}, {"agua", 16.00}});
    venta(idCorte, "efectivo", {{"pastor", 20.00}});
    // One card sale spread over three groups: its 44.00 has to be split by line into 22.00, 21.50
    // and 0.50 rather than booked to a single group.
    venta(idCorte, "tarjeta", {{"pastor", 22.00}, {"flan", 21.50}, {"agua", 0.50}});

    QTest::mouseClick(shell->rail()->tile(u"cash"_s), Qt::LeftButton);
    ui::CorteCajaScreen* corte = nullptr;
    // Being visible is not enough: the totals must have arrived and the amount button must exist,
    // since the next step clicks it. The sales are inserted before this screen is opened so that
    // its totals can include them.
    ASSERT_TRUE(waitUntil(
        [&] {
            corte = programa->window.findChild<ui::CorteCajaScreen*>();
            return corte != nullptr && corte->isVisible() && !corte->esperandoTotales() &&
                   corte->findChild<QToolButton*>(u"mas_500"_s) != nullptr;
        },
        std::chrono::seconds(20)));
    QTest::mouseClick(corte->findChild<QToolButton*>(u"mas_500"_s), Qt::LeftButton);
    // Delivers the events left pending by the amount click before the close button is pressed.
    QApplication::processEvents();
    QTest::mouseClick(corte->findChild<QPushButton*>(u"botonCerrarCaja"_s), Qt::LeftButton);
    // The first click only asks for confirmation; the close goes ahead from the dialog's own
    // button.
    ui::ConfirmarCierreDialog* confirmar = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            confirmar = programa->window.findChild<ui::ConfirmarCierreDialog*>();
            return confirmar != nullptr && confirmar->isVisible();
        },
        std::chrono::seconds(20)));
    QTest::mouseClick(confirmar->findChild<QPushButton*>(u"siCerrar"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, std::chrono::seconds(30)));

    // The close waited for the ledger: its rows are there once the terminal is back at the PIN.
    const std::string n = negocio.toStdString();
    // Queries afresh on each call and adds up rows sharing a group and method, so a second booking
    // of kitchen cash would read 128.00 instead of 64.00. The tag filter leaves out ledger entries
    // that did not come from a close.
    const auto filas = [&] {
        std::map<std::string, double> salida;
        for (const Json& t : admin->from("erp_transacciones")
                                 .select("id_grupo, metodo_pago, monto, etiquetas")
                                 .eq("id_negocio", negocio)
                                 .contains("etiquetas", {"corte_caja"})
                                 .execute()) {
            salida[t["id_grupo"].get<std::string>() + "|" + t["metodo_pago"].get<std::string>()] +=
                t["monto"].get<double>();
        }
        return salida;
    };
    // Kitchen cash joins two sales, 44.00 + 20.00. Every amount is a whole or a half, which a
    // double holds exactly, so the maps can be compared with plain equality.
    const std::map<std::string, double> esperadas = {
        {n + "-cocina|efectivo", 64.00}, {n + "-barra|efectivo", 16.00}, {n + "-cocina|tarjeta", 22.00},
        {n + "-postres|tarjeta", 21.50}, {n + "-barra|tarjeta", 0.50},
    };
    EXPECT_EQ(filas(), esperadas);
    const auto movidos = balances();
    EXPECT_DOUBLE_EQ(movidos.at(n + "-cxc"), 540) << "accounts receivable takes no part of the catalogue";
    // Cash and card land in the same balance: 64.00 + 22.00 here, 16.00 + 0.50 for the bar. The
    // three groups together gain 124.00, the 80.00 in cash plus the 44.00 by card.
    EXPECT_DOUBLE_EQ(movidos.at(n + "-cocina"), 86.00);
    EXPECT_DOUBLE_EQ(movidos.at(n + "-barra"), 16.50);
    EXPECT_DOUBLE_EQ(movidos.at(n + "-postres"), 21.50);

    // The hook again, as a retry or a replay would run it: nothing more is booked.
    auto erp = programa->startup->container()->get<ui::ErpProvider>();
    // Called directly with the same cut id, so only the ledger step is repeated, not the whole
    // close.
    auto otraVez = erp->alimentarIngresoPorCorteCaja(idCorte, negocio, uid);
    ASSERT_TRUE(waitUntil([&] { return otraVez.isFinished(); }, std::chrono::seconds(20)));
    // An empty result alone would not prove that nothing was written, so the rows and the balances
    // are read again and compared with those from before the second run.
    EXPECT_TRUE(otraVez.result().empty());
    EXPECT_EQ(filas(), esperadas);
    EXPECT_EQ(balances(), movidos);
}

} // namespace
} // namespace korvel::test
