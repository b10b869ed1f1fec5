// The board's chip rows, driver chips, summary card, joint-charge bar and settings dialogs with real clicks: what
// each tap sets on the board, what each control shows by role and business lines, and a screenshot of each.

#include "app/core/utils/clock.h"
#include "app/domain/repositories/repartidores_locales_repository.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/notifications_provider.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/repartidores_locales_provider.h"
#include "app/presentation/screens/pedidos/pedidos_screen.h"
#include "app/presentation/screens/pedidos/widgets/dialogo_ajustes_pedidos.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_textos.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"
#include "app/presentation/screens/pedidos/widgets/pedidos_controles.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/pedidos_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/mock_ventas_repository.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

#include <mutex>

namespace korvel::ui {
namespace {

using domain::PedidosTab;
using domain::SubFiltroModalidad;
using domain::TipoEntrega;
using domain::Venta;
using pedidos::FiltroTipoServicio;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// The id doubles as the folio, so tests can look an order up by either. Orders share one creation
// time unless `ajuste`, which runs last, sets another.
Venta pedido(const QString& id, std::function<void(Venta&)> ajuste = {}) {
    Venta v;
    v.idVenta = id;
    v.folio = id;
    v.idNegocio = u"n1"_s;
    v.total = 100;
    v.creadoEn = QDateTime(QDate(2026, 1, 15), QTime(10, 0));
    if (ajuste) {
        ajuste(v);
    }
    return v;
}

// Passing std::nullopt gives a delivery with no driver. The lambda may capture by reference
// because pedido() calls it before returning.
Venta envio(const QString& id, std::optional<QString> repartidor) {
    return pedido(id, [&](Venta& v) {
        v.tipoEntrega = TipoEntrega::domicilio;
        v.costoEnvio = 30;
        v.nombreRepartidor = std::move(repartidor);
    });
}

// A car wash's order: one line of the car-wash product.
Venta lavado(const QString& id) {
    // The order only names product "lav". It counts as a car wash once syncCatalogo has supplied a
    // product with that id and the modality "autolavado".
    return pedido(id, [](Venta& v) {
        domain::DetalleVenta d;
        d.idProducto = u"lav"_s;
        v.detalles.push_back(d);
    });
}

// Only the id and the modality are filled in, which is what the tests need to switch a business
// line on or off.
domain::Producto producto(const QString& id, const QString& modalidad) {
    domain::Producto p;
    p.id = id;
    p.modalidadServicio = modalidad;
    return p;
}

// A driver store with fixed rows: it returns `filas` for whichever business is asked for. Creating
// a driver throws and the other edits do nothing, so `filas` changes only when a test sets it.
class RepartidoresFijos : public domain::RepartidoresLocalesRepository {
public:
    std::vector<domain::RepartidorLocal> filas;
    std::vector<domain::RepartidorLocal> getRepartidores(const QString&) override { return filas; }
    domain::RepartidorLocal crearRepartidor(const QString&, const QString&) override { throw std::runtime_error("no"); }
    void actualizarRepartidor(const QString&, const QString&) override {}
    void eliminarRepartidor(const QString&) override {}
};

// The base class supplies the board, the mock repository and the orders it serves. The helpers
// here load a day and then find, press and read chips by object name; names rather than pointers,
// because a row can replace its buttons after any change.
class PedidosControlesTest : public test::TableroEnMemoriaTest {
protected:
    // The board of business n1 with `dia` loaded.
    void cargar(std::vector<Venta> dia) {
        {
            // The lock covers only the swap of the day's orders and is released before start(),
            // whose read of them may need it.
            std::lock_guard lock(mutex);
            ventas = std::move(dia);
        }
        (void)pedidos->start(u"n1"_s);
        const size_t esperadas = ventas.size();
        // A fatal failure here leaves only cargar(); the calling test goes on with whatever was
        // loaded.
        ASSERT_TRUE(test::waitUntil([&] { return pedidos->ventas().size() == esperadas; }, 5s));
    }

    // Every order of the board as one view.
    std::function<pedidos::Vista()> todas() {
        // The view holds the addresses of the board's orders and not copies, so it is built again
        // on each call instead of being kept.
        return [this] {
            pedidos::Vista vista;
            for (const auto& v : pedidos->ventas()) {
                vista.push_back(&v);
            }
            return vista;
        };
    }

    // The chip `nombre` as the row shows it now (rows rebuild on the next turn of the event loop).
    static QPushButton* chip(QWidget* fila, const QString& nombre) {
        // The button is looked up again on every poll because a rebuild can replace it. After 2 s
        // the last result is returned as it is, so it may be null or hidden, and callers check for
        // null. A pointer from here should not be kept across a tap.
        QPushButton* b = nullptr;
        test::waitUntil(
            [&] {
                b = fila->findChild<QPushButton*>(nombre);
                return b != nullptr && b->isVisible();
            },
            2s);
        return b;
    }
    static void tocar(QWidget* fila, const QString& nombre) {
        auto* b = chip(fila, nombre);
        ASSERT_NE(b, nullptr) << nombre.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        // The condition is never true, so this simply lets events run for 30 ms, enough for the
        // row to rebuild before the test reads it.
        test::waitUntil([] { return false; }, 30ms);
    }
    // A chip that is missing counts as not checked, after the full wait in chip().
    static bool marcado(QWidget* fila, const QString& nombre) {
        auto* b = chip(fila, nombre);
        return b != nullptr && b->isChecked();
    }
};

// One order is left with the default delivery type, one is takeaway and one sits at table m1, so
// each filter below has a different count to show.
TEST_F(PedidosControlesTest, ChannelAndModalityChipsSetTheBoardsTabAndSubFilter) {
    cargar({pedido(u"1"_s), pedido(u"2"_s, [](Venta& v) { v.tipoEntrega = TipoEntrega::llevar; }),
            pedido(u"3"_s, [](Venta& v) { v.idMesa = u"m1"_s; })});
    QWidget ventana;
    ventana.resize(760, 90);
    auto* tabs = new PedidosTabsRow(pedidos.get(), &ventana);
    tabs->setGeometry(0, 0, 760, 40);
    auto* modalidad = new PedidosModalidadSubTabsRow(pedidos.get(), &ventana);
    modalidad->setGeometry(0, 46, 760, 34);
    ventana.show();

    // Uses findChild directly, since chip() would wait its full 2 s for a button that should not
    // exist.
    EXPECT_EQ(tabs->findChild<QPushButton*>(u"filtroGiro"_s), nullptr) << "no car wash, no barbershop: no giro menu";
    EXPECT_TRUE(marcado(tabs, u"tab_pendientes"_s)) << "the board starts on Pendientes";
    // A chip's text is its label, two spaces and the count.
    EXPECT_EQ(chip(tabs, u"tab_pendientes"_s)->text(), u"Pendientes  3"_s);
    EXPECT_TRUE(modalidad->isHidden()) << "Pendientes has no modality chips";

    tocar(tabs, u"tab_agenda"_s);
    EXPECT_EQ(pedidos->filtros().tab, PedidosTab::agenda);
    EXPECT_TRUE(marcado(modalidad, u"sub_hoy"_s)) << "Agenda starts on Hoy";
    tocar(tabs, u"tab_local"_s);
    EXPECT_EQ(pedidos->filtros().subFiltro, SubFiltroModalidad::todos);
    EXPECT_TRUE(marcado(modalidad, u"sub_todos"_s));
    tocar(modalidad, u"sub_mesas"_s);
    EXPECT_EQ(pedidos->filtros().subFiltro, SubFiltroModalidad::mesas);
    EXPECT_TRUE(marcado(modalidad, u"sub_mesas"_s));
    // Only order 3 has a table.
    EXPECT_EQ(pedidos->ventasFiltradas().size(), 1u);
    EXPECT_EQ(chip(tabs, u"tab_llevar"_s)->text(), u"Llevar  1"_s) << "counts of the other channels stay";
    test::saveScreenshot(ventana, u"pedidos_controles_canales"_s);

    tocar(tabs, u"tab_completados"_s);
    EXPECT_EQ(pedidos->filtros().tab, PedidosTab::completados);
    // Completados has no modality chips. The row hides after the tap has been processed, so the
    // test waits for it.
    ASSERT_TRUE(test::waitUntil([&] { return modalidad->isHidden(); }, 2s));
}

TEST_F(PedidosControlesTest, TheGiroMenuFollowsTheBusinessLinesAndTheActiveTypeAgainGoesBackToAll) {
    cargar({lavado(u"1"_s), lavado(u"2"_s), pedido(u"3"_s)});
    QWidget ventana;
    ventana.resize(900, 44);
    auto* tabs = new PedidosTabsRow(pedidos.get(), &ventana);
    tabs->setGeometry(0, 0, 900, 40);
    ventana.show();
    // The catalog arrives after the row is already on screen. The giro menu has to appear because
    // of this call, and chip() waits for it.
    pedidos->syncCatalogo({producto(u"lav"_s, u"autolavado"_s), producto(u"taco"_s, QString())}, {});
    auto* giro = chip(tabs, u"filtroGiro"_s);
    ASSERT_NE(giro, nullptr);
    EXPECT_EQ(giro->text(), u"Giro: Todos  3"_s);

    // Opens the giro menu, notes the text of its entries, clicks the entry at position `fila` and
    // returns the texts. Callers can check what was offered and choose from it in one step.
    const auto elegir = [&](int fila) -> QStringList {
        auto* boton = chip(tabs, u"filtroGiro"_s);
        QTest::mouseClick(boton, Qt::LeftButton);
        QMenu* menu = nullptr;
        // The menu is a popup window of its own and not a child of the row, so it is fetched from
        // the application once it is open.
        test::waitUntil([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; },
                        2s);
        if (menu == nullptr) {
            // A fatal assertion cannot be used in a lambda that returns a value, so the failure is
            // added by hand and an empty list is returned.
            ADD_FAILURE() << "no menu";
            return {};
        }
        QStringList textos;
        for (auto* a : menu->actions()) {
            textos << a->text();
        }
        // Menu entries are not widgets, so the click goes to the centre of the rectangle the menu
        // reports for that action.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(fila)).center());
        test::waitUntil([] { return false; }, 40ms);
        return textos;
    };
    EXPECT_EQ(elegir(2), (QStringList{u"Todos\t3"_s, u"Productos\t1"_s, u"Autolavado\t2"_s}))
        << "car wash without barbershop: three types";
    EXPECT_EQ(pedidos->filtros().tipoServicio, FiltroTipoServicio::autolavado);
    EXPECT_EQ(pedidos->ventasFiltradas().size(), 2u);
    EXPECT_EQ(chip(tabs, u"filtroGiro"_s)->text(), u"Giro: Autolavado  2"_s);
    EXPECT_TRUE(chip(tabs, u"filtroGiro"_s)->isChecked());
    test::saveScreenshot(ventana, u"pedidos_controles_giro"_s);
    // The same position is chosen a second time while it is active, so the filter is switched off
    // instead of being set again.
    elegir(2);
    EXPECT_EQ(pedidos->filtros().tipoServicio, FiltroTipoServicio::todos) << "the active type again: all";
    EXPECT_EQ(chip(tabs, u"filtroGiro"_s)->text(), u"Giro: Todos  3"_s);

    pedidos->syncCatalogo({producto(u"lav"_s, u"autolavado"_s), producto(u"corte"_s, u"barberia"_s)}, {});
    QStringList conBarberia = elegir(0);
    EXPECT_EQ(conBarberia.size(), 4);
    // Only the start is compared, because the count follows the label.
    EXPECT_TRUE(conBarberia.last().startsWith(u"Barbería"_s));
}

TEST_F(PedidosControlesTest, DriverChipsComeFromTheStoreAndASecondTapClearsTheFilter) {
    cargar({envio(u"1"_s, u"Ana"_s), envio(u"2"_s, u" ana "_s), envio(u"3"_s, u"Luis"_s), envio(u"4"_s, std::nullopt),
            envio(u"5"_s, u"Pedro"_s), pedido(u"6"_s)});
    auto store = std::make_shared<RepartidoresFijos>();
    // Luis comes before Ana on purpose: an alphabetical sort would swap them, so the check on the
    // order below can tell the two apart.
    store->filas = {{u"r1"_s, u"n1"_s, u"Luis"_s, std::nullopt, true, {}},
                    {u"r2"_s, u"n1"_s, u"Ana"_s, std::nullopt, true, {}},
                    {u"r3"_s, u"n1"_s, u"José"_s, std::nullopt, true, {}}};
    RepartidoresLocalesProvider repartidores(store);
    // The tab goes first because changing it resets the sub-filter.
    pedidos->setTab(PedidosTab::llevar);
    pedidos->setSubFiltroMobile(SubFiltroModalidad::envio);
    QWidget ventana;
    ventana.resize(760, 40);
    auto* fila = new PedidosRepartidoresFilterRow(pedidos.get(), &repartidores, &ventana);
    fila->setGeometry(0, 0, 760, 34);
    ventana.show();
    EXPECT_NE(chip(fila, u"repartidor_todos"_s), nullptr) << "before the store answers: all and none";
    EXPECT_NE(chip(fila, u"repartidor_sin"_s), nullptr);
    EXPECT_EQ(fila->findChild<QPushButton*>(u"repartidor_Luis"_s), nullptr);

    // Loading is asynchronous. The future is polled while events run, and the row then adds the
    // drivers' chips.
    auto carga = repartidores.cargarRepartidores(u"n1"_s);
    ASSERT_TRUE(test::waitUntil([&] { return carga.isFinished(); }, 5s));
    ASSERT_NE(chip(fila, u"repartidor_José"_s), nullptr);
    QStringList orden;
    for (auto* b : fila->findChildren<QPushButton*>()) {
        // Buttons that are not visible are skipped, so only the chips on screen count towards the
        // order.
        if (b->isVisible()) {
            orden << b->objectName();
        }
    }
    // findChildren says nothing about position on screen, so the names are sorted by the x of
    // their buttons, from left to right.
    std::sort(orden.begin(), orden.end(), [&](const QString& a, const QString& b) {
        return fila->findChild<QPushButton*>(a)->x() < fila->findChild<QPushButton*>(b)->x();
    });
    EXPECT_EQ(orden, (QStringList{u"repartidor_todos"_s, u"repartidor_Luis"_s, u"repartidor_Ana"_s,
                                  u"repartidor_José"_s, u"repartidor_sin"_s}))
        << "the store's order; a driver only on today's orders has no chip";
    EXPECT_EQ(chip(fila, u"repartidor_todos"_s)->text(), u"Todos  5"_s);
    EXPECT_EQ(chip(fila, u"repartidor_Ana"_s)->text(), u"Ana  2"_s) << "names compared trimmed, without case";
    EXPECT_EQ(chip(fila, u"repartidor_José"_s)->text(), u"José  0"_s);
    EXPECT_EQ(chip(fila, u"repartidor_sin"_s)->text(), u"Sin repartidor  1"_s);

    tocar(fila, u"repartidor_todos"_s);
    EXPECT_FALSE(pedidos->filtros().filtroRepartidor.has_value()) << "Todos without a filter leaves it unset";
    tocar(fila, u"repartidor_Ana"_s);
    // The filter holds the name as the store writes it, and it still matches the order whose
    // driver is " ana ".
    EXPECT_EQ(pedidos->filtros().filtroRepartidor, u"Ana"_s);
    EXPECT_EQ(pedidos->ventasFiltradas().size(), 2u);
    EXPECT_TRUE(marcado(fila, u"repartidor_Ana"_s));
    EXPECT_FALSE(marcado(fila, u"repartidor_todos"_s));
    test::saveScreenshot(ventana, u"pedidos_controles_repartidores"_s);
    tocar(fila, u"repartidor_Ana"_s);
    EXPECT_FALSE(pedidos->filtros().filtroRepartidor.has_value()) << "the selected driver again clears it";
    tocar(fila, u"repartidor_sin"_s);
    // "Without a driver" is a filter value of its own, different from an unset filter, which lets
    // every delivery through.
    EXPECT_EQ(pedidos->filtros().filtroRepartidor, pedidos::kSinAsignar);
    // Order 4 is the only delivery that has no driver.
    EXPECT_EQ(pedidos->ventasFiltradas().size(), 1u);
    tocar(fila, u"repartidor_sin"_s);
    EXPECT_FALSE(pedidos->filtros().filtroRepartidor.has_value());
}

// The same board is shown in two cards, one built for an administrator and one not, so any
// difference between them comes from that flag alone.
TEST_F(PedidosControlesTest, TheSummaryShowsMoneyOnlyToAdministratorsAndNamesTheShiftOfASelectedCut) {
    cargar({pedido(u"1"_s,
                   [](Venta& v) {
                       // This is the only paid order. The amount expected below is exactly its
                       // total, so the two unpaid orders of 100 add nothing to the day's sales.
                       v.total = 1234.5;
                       v.estadoVenta = domain::EstadoVenta::pagada;
                       // Ties the order to the shift cut that is selected at the end of the test.
                       v.idCorte = u"c1"_s;
                   }),
            envio(u"2"_s, std::nullopt), pedido(u"3"_s, [](Venta& v) {
                v.tipoEntrega = TipoEntrega::llevar;
                v.subTipoEntrega = u"pasa"_s;
            })});
    QWidget ventana;
    ventana.resize(640, 160);
    auto* admin = new PedidosSummaryCard(pedidos.get(), true, &ventana);
    admin->setGeometry(10, 10, 620, 64);
    auto* cajero = new PedidosSummaryCard(pedidos.get(), false, &ventana);
    cajero->setGeometry(10, 84, 620, 64);
    ventana.show();
    // A label that does not exist reads as "(none)", which keeps "not shown" apart from "shown but
    // empty" and avoids using a null pointer.
    const auto valor = [](QWidget* tarjeta, const char* nombre) {
        auto* l = tarjeta->findChild<QLabel*>(QString::fromLatin1(nombre));
        return l ? l->text() : u"(none)"_s;
    };
    EXPECT_EQ(valor(admin, "resumenMonto"), u"$1,234.50"_s);
    EXPECT_EQ(valor(admin, "resumenPedidos"), u"3"_s);
    EXPECT_EQ(valor(admin, "resumenEnvios"), u"1"_s);
    EXPECT_EQ(valor(admin, "resumenLlevar"), u"1"_s);
    EXPECT_EQ(valor(cajero, "resumenMonto"), u"(none)"_s) << "no money for anyone but administrators";
    EXPECT_EQ(valor(cajero, "resumenPedidos"), u"3"_s);
    QStringList titulos;
    for (auto* l : admin->findChildren<QLabel*>()) {
        titulos << l->text();
    }
    EXPECT_TRUE(titulos.contains(u"VENTA DEL DÍA"_s));
    test::saveScreenshot(ventana, u"pedidos_controles_resumen"_s);

    // With a cut selected the same amount belongs to a shift, so the heading changes from the day
    // to the shift. It is read straight after the call, without waiting for events.
    pedidos->setCorteSeleccionado(u"c1"_s);
    titulos.clear();
    for (auto* l : admin->findChildren<QLabel*>()) {
        titulos << l->text();
    }
    EXPECT_TRUE(titulos.contains(u"TURNO ACTUAL"_s));
}

// The bar is tested without a board: mostrar() receives the selected orders and whether the
// checkout is available, and the two callbacks only count clicks.
TEST_F(PedidosControlesTest, TheJointBarSumsWhatIsLeftToPayAndOffersItsButtonsFromTwoOrders) {
    int fusiones = 0;
    int cobros = 0;
    QWidget ventana;
    ventana.resize(520, 70);
    auto* barra = new BarraCobroConjunto([&] { ++fusiones; }, [&] { ++cobros; }, &ventana);
    barra->setGeometry(0, 0, 520, 70);
    ventana.show();
    const auto texto = [&](const char* nombre) {
        return barra->findChild<QLabel*>(QString::fromLatin1(nombre))->text();
    };
    // Both buttons are looked up once and used after several mostrar() calls, so the bar has to
    // update them in place and not create new ones.
    auto* fusionar = barra->findChild<QPushButton*>(u"botonFusionar"_s);
    auto* cobrar = barra->findChild<QPushButton*>(u"botonCobrarJunto"_s);

    const Venta parcial = pedido(u"1"_s, [](Venta& v) { v.montoPagado = 30; });
    barra->mostrar({parcial}, true);
    EXPECT_EQ(texto("barraCuantos"), u"1 pedido seleccionado"_s);
    EXPECT_EQ(texto("barraMonto"), u"$70.00"_s) << "100 with 30 paid adds 70";
    EXPECT_TRUE(fusionar->isHidden());
    EXPECT_FALSE(cobrar->isEnabled());

    // Nothing is left to pay on this order, which is the special case for the sum.
    const Venta pagado = pedido(u"2"_s, [](Venta& v) {
        v.total = 50;
        v.montoPagado = 50;
    });
    const Venta grande = pedido(u"3"_s, [](Venta& v) { v.total = 1114.5; });
    // The three orders add 70 still owed, the full 50 of the paid one and 1114.50, which makes
    // 1234.50.
    barra->mostrar({parcial, pagado, grande}, true);
    EXPECT_EQ(texto("barraCuantos"), u"3 pedidos seleccionados"_s);
    EXPECT_EQ(texto("barraMonto"), u"$1234.50"_s) << "a fully paid order adds its total; no grouping";
    EXPECT_FALSE(fusionar->isHidden());
    ASSERT_TRUE(cobrar->isEnabled());
    test::saveScreenshot(ventana, u"pedidos_controles_barra"_s);
    QTest::mouseClick(fusionar, Qt::LeftButton);
    QTest::mouseClick(cobrar, Qt::LeftButton);
    EXPECT_EQ(fusiones, 1);
    EXPECT_EQ(cobros, 1);

    // An empty selection uses the plural and a zero amount.
    barra->mostrar({}, true);
    EXPECT_EQ(texto("barraCuantos"), u"0 pedidos seleccionados"_s);
    EXPECT_EQ(texto("barraMonto"), u"$0.00"_s);
    // Two orders are enough for a joint charge, so here the button is disabled only by the second
    // argument.
    barra->mostrar({parcial, pagado}, false);
    EXPECT_FALSE(cobrar->isEnabled()) << "no joint charge where the checkout is not available";
}

// The test goes through four dialogs in turn: narrow settings, wide settings, presets closed
// without a choice, and wide settings leading to presets. Each must be gone or hidden before the
// next is checked, because they all share one parent window.
TEST_F(PedidosControlesTest, SettingsOfferColumnsAndPresetsOnlyOnWideWindowsAndAPresetSaysItWasApplied) {
    cargar({lavado(u"1"_s)});
    QWidget ventana;
    ventana.resize(1100, 760);
    ventana.show();

    auto* angosto = new DialogoAjustesPedidos(pedidos.get(), false, &ventana);
    // open() returns at once, unlike exec(), so the test can keep driving the dialog.
    angosto->open();
    ASSERT_TRUE(test::waitUntil([&] { return angosto->isVisible(); }, 2s));
    // Looked up directly, because chip() would spend its whole wait on each button that is rightly
    // absent.
    EXPECT_EQ(angosto->findChild<QPushButton*>(u"columnas_1"_s), nullptr) << "narrow: only the order";
    EXPECT_EQ(angosto->findChild<QPushButton*>(u"botonPlantillas"_s), nullptr);
    EXPECT_EQ(angosto->findChild<QPushButton*>(u"botonVistaDefecto"_s), nullptr);
    tocar(angosto, u"orden_mayorMonto"_s);
    EXPECT_EQ(pedidos->ordenPedidos(), pedidos::OrdenPedidos::mayorMonto);
    EXPECT_TRUE(angosto->isVisible()) << "a choice leaves the dialog open";
    EXPECT_TRUE(marcado(angosto, u"orden_mayorMonto"_s)) << "shown at once";
    test::saveScreenshot(*angosto, u"pedidos_ajustes_angosto"_s);
    angosto->reject();
    // This dialog has no WA_DeleteOnClose, so reject() only hides it and it is deleted by hand.
    delete angosto;

    auto* ancho = new DialogoAjustesPedidos(pedidos.get(), true, &ventana);
    ancho->setAttribute(Qt::WA_DeleteOnClose);
    ancho->open();
    ASSERT_TRUE(test::waitUntil([&] { return ancho->isVisible(); }, 2s));
    tocar(ancho, u"columnas_2"_s);
    EXPECT_EQ(pedidos->numeroColumnas(), 2);
    EXPECT_TRUE(marcado(ancho, u"columnas_2"_s));
    test::saveScreenshot(*ancho, u"pedidos_ajustes_ancho"_s);

    // The dialog deletes itself on closing, which would leave the raw pointer dangling. The
    // QPointer turns null instead, so the wait below accepts either deleted or hidden.
    QPointer<DialogoAjustesPedidos> primero(ancho);
    QTest::mouseClick(ancho->findChild<QToolButton*>(u"cerrarDialogo"_s), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return primero.isNull() || !primero->isVisible(); }, 2s));

    // Gives the business a car wash, which is what adds the fourth preset used at the end.
    pedidos->syncCatalogo({producto(u"lav"_s, u"autolavado"_s)}, {});
    // A tap outside closes the presets without a change or a message.
    const auto antes = pedidos->columnasConfig();
    // Held only through a QPointer, since the tap outside may already have deleted the dialog when
    // it is next looked at.
    QPointer<DialogoPresetsTablero> cerrado(new DialogoPresetsTablero(pedidos.get(), &ventana));
    cerrado->setAttribute(Qt::WA_DeleteOnClose);
    cerrado->open();
    ASSERT_TRUE(test::waitUntil([&] { return cerrado && cerrado->isVisible(); }, 2s));
    // A popup grabs the pointer: a tap outside reaches it outside its own rect.
    QTest::mouseClick(cerrado, Qt::LeftButton, {}, QPoint(-20, -20));
    ASSERT_TRUE(test::waitUntil([&] { return cerrado.isNull() || !cerrado->isVisible(); }, 2s));
    // `antes` is a copy taken before the dialog opened, so it still holds the old columns even if
    // the board's own had been changed.
    EXPECT_EQ(pedidos->columnasConfig().size(), antes.size());
    EXPECT_EQ(pedidos->columnasConfig()[0].canal, antes[0].canal);
    EXPECT_TRUE(ventana.findChildren<SnackBar*>().isEmpty());

    ancho = new DialogoAjustesPedidos(pedidos.get(), true, &ventana);
    ancho->setAttribute(Qt::WA_DeleteOnClose);
    ancho->open();
    ASSERT_TRUE(test::waitUntil([&] { return ancho->isVisible(); }, 2s));
    // The tap on the presets button ends this dialog, so from there on only the QPointer is
    // consulted and never `ancho`.
    QPointer<DialogoAjustesPedidos> vigilado(ancho);
    tocar(ancho, u"botonPlantillas"_s);
    // Being hidden is not enough here: the settings dialog has to be deleted.
    ASSERT_TRUE(test::waitUntil([&] { return vigilado.isNull(); }, 2s)) << "the settings close for the presets";
    DialogoPresetsTablero* presets = nullptr;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            // The presets dialog is created by the application code, so it has to be searched for.
            // The one closed earlier may still be among the children, which is why only a visible
            // one is taken.
            for (auto* d : ventana.findChildren<DialogoPresetsTablero*>()) {
                if (d->isVisible()) {
                    presets = d;
                }
            }
            return presets != nullptr;
        },
        2s));
    ASSERT_NE(presets->findChild<QPushButton*>(u"preset_3"_s), nullptr) << "with car washes: four presets";
    test::saveScreenshot(*presets, u"pedidos_presets"_s);
    // Presets are numbered from zero, so this is the fourth and last, the one named in the notice
    // below.
    tocar(presets, u"preset_3"_s);
    // The columns are compared with the preset's channels after the tap: three of them, with
    // agenda second and completados third.
    const auto& columnas = pedidos->columnasConfig();
    ASSERT_EQ(columnas.size(), 3u);
    EXPECT_EQ(columnas[1].canal, PedidosTab::agenda);
    EXPECT_EQ(columnas[2].canal, PedidosTab::completados);
    EXPECT_FALSE(columnas[2].soloSinEntregar) << "the third column also shows delivered orders";
    QStringList avisos;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            // The list is rebuilt on each poll. When the wait runs out it holds the notices that
            // were there last, and the failure message prints them.
            avisos.clear();
            for (auto* s : ventana.findChildren<SnackBar*>()) {
                avisos << s->text();
            }
            return avisos.contains(u"Plantilla \"Local, Agenda y Completados\" aplicada"_s);
        },
        2s))
        << avisos.join(u" | "_s).toStdString();
}

TEST_F(PedidosControlesTest, CardsInEachToneAndStateWithTheirActionRows) {
    using domain::EstadoPedido;
    using domain::EstadoVenta;
    using domain::MetodoPago;
    // The five orders get different times on one day, so they have a definite order by creation.
    const auto hora = [](int h, int m) { return QDateTime(QDate(2026, 1, 15), QTime(h, m)); };
    cargar({
        pedido(u"201"_s,
               [&](Venta& v) {
                   v.idMesa = u"m4"_s;
                   v.nombreMesa = u"Terraza 4"_s;
                   v.estadoPedido = EstadoPedido::enPreparacion;
                   v.creadoEn = hora(12, 0);
                   // Three empty lines are enough for a card that has products; their contents do
                   // not matter here.
                   v.detalles.resize(3);
               }),
        pedido(u"202"_s,
               [&](Venta& v) {
                   v.tipoEntrega = TipoEntrega::domicilio;
                   v.total = 235;
                   v.costoEnvio = 35;
                   v.estadoVenta = EstadoVenta::pagada;
                   v.metodoPago = MetodoPago::tarjeta;
                   v.estadoPedido = EstadoPedido::preparado;
                   v.telefonoCliente = u"5512345678"_s;
                   v.nombreClienteMostrador = u"Lupita Núñez"_s;
                   // The recipient differs from the customer above, so the card has both names to
                   // deal with.
                   v.nombreDestinatario = u"Sra. Carmen"_s;
                   v.nombreRepartidor = u"Chuy"_s;
                   v.creadoEn = hora(11, 40);
               }),
        pedido(u"203"_s,
               [&](Venta& v) {
                   v.tipoEntrega = TipoEntrega::llevar;
                   v.subTipoEntrega = u"pasa"_s;
                   v.folioOffline = u"OFF-77"_s;
                   v.creadoEn = hora(11, 5);
               }),
        pedido(u"204"_s,
               [&](Venta& v) {
                   v.tipoEntrega = TipoEntrega::agendar;
                   v.agendadoPara = hora(18, 30);
                   v.estadoVenta = EstadoVenta::pagada;
                   v.metodoPago = MetodoPago::credito;
                   // A credit sale marked as paid with only 40 of its 100 received, so the card
                   // meets a paid state together with an amount still owed.
                   v.montoPagado = 40;
                   v.creadoEn = hora(9, 5);
               }),
        pedido(u"205"_s,
               [&](Venta& v) {
                   v.estadoVenta = EstadoVenta::cancelada;
                   v.creadoEn = hora(0, 10);
               }),
    });
    std::optional<domain::UserRole> rol = domain::UserRole::cajero;
    QWidget ventana;
    ventana.resize(440, 700);
    auto* lista = new PedidosListBody(pedidos.get(), todas(), false, &ventana);
    lista->setGeometry(10, 10, 420, 680);
    // The role is asked for through a function and not handed over as a value. The row's click
    // handler does nothing because this test only looks at the cards.
    lista->setAccionesTarjeta([&] { return rol; },
                              [](QWidget*, const Venta&, pedidos_card::BotonFila, const QPoint&) {});
    // #202's receipt was printed; the others' were not.
    lista->delegado()->setFuentes({{}, [](const Venta& v) { return v.folio == u"202"_s; }});
    ventana.setStyleSheet(u"background: #F8FAFC;"_s);
    ventana.show();
    ASSERT_TRUE(test::waitUntil([&] { return lista->modelo()->rowCount() == 5; }, 2s));
    // The height is taken from the view's own layout, so it includes whatever rows the delegate
    // added to the card.
    const auto alto = [&](int fila) { return lista->lista()->visualRect(lista->modelo()->index(fila, 0)).height(); };
    int cancelada = -1;
    int otra = -1;
    // Finds the cancelled card by its state, so the test does not depend on where sorting puts it.
    // `otra` ends up as the last card that is not cancelled.
    for (int i = 0; i < 5; ++i) {
        (lista->modelo()->venta(i)->estadoVenta == EstadoVenta::cancelada ? cancelada : otra) = i;
    }
    ASSERT_GE(cancelada, 0);
    EXPECT_EQ(alto(otra) - alto(cancelada), pedidos_card::kAltoFilaAcciones) << "a cancelled card has no action row";
    // Lets events run for 60 ms so the cards are painted before the picture is taken.
    test::waitUntil([] { return false; }, 60ms);
    test::saveScreenshot(ventana, u"pedidos_tarjetas_tonos"_s);

    // In a view of deliveries the delivery names its driver; in selection mode unpaid orders carry a box.
    lista->delegado()->setVistaEnvios([] { return true; });
    // Order 201 starts out selected, so the picture has both a ticked box and empty ones.
    QSet<QString> elegidas{u"201"_s};
    lista->setSeleccion(true, elegidas, [](const QString&, bool) {});
    test::waitUntil([] { return false; }, 60ms);
    test::saveScreenshot(ventana, u"pedidos_tarjetas_seleccion"_s);
}

// Counts the paints of a widget.
class ContadorPinturas : public QObject {
public:
    // Set back to zero by the test before each change, so a count above zero means a paint that
    // came after it.
    int pinturas = 0;
    // Returns false so the event still reaches the widget; returning true would stop it from being
    // painted.
    bool eventFilter(QObject*, QEvent* e) override {
        pinturas += e->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// The request takes the order's id as its own id and as its folio; nothing else in it points to
// the order's card.
domain::SolicitudCancelacion solicitud(const QString& idVenta, const QString& estado) {
    domain::SolicitudCancelacion s;
    s.idNegocio = u"n1"_s;
    s.id = idVenta;
    s.folio = idVenta;
    s.estado = estado;
    return s;
}

// The test reads pixels, because the logo and the badge are painted and leave no widget to query.
// It compares three moments: no requests, one waiting, and that one decided.
TEST_F(PedidosControlesTest, ConsumerAppOrdersShowTheLogoAndAPendingRequestItsBadgeWhileItWaits) {
    cargar({
        pedido(u"301"_s,
               [](Venta& v) {
                   // This origin and "cliente" below must both bring the logo, while "pos" must
                   // not.
                   v.origenVenta = u"b2c"_s;
                   v.tipoEntrega = TipoEntrega::domicilio;
                   v.costoEnvio = 30;
                   v.nombreClienteMostrador = u"Mariana Peña"_s;
                   v.creadoEn = QDateTime(QDate(2026, 1, 15), QTime(10, 30));
               }),
        pedido(u"302"_s,
               [](Venta& v) {
                   v.origenVenta = u"cliente"_s;
                   v.idMesa = u"m3"_s;
                   v.nombreMesa = u"Mesa 3"_s;
                   v.nombreDestinatario = u"Don Beto"_s;
                   v.creadoEn = QDateTime(QDate(2026, 1, 15), QTime(10, 20));
               }),
        pedido(u"303"_s,
               [](Venta& v) {
                   v.origenVenta = u"pos"_s;
                   v.creadoEn = QDateTime(QDate(2026, 1, 15), QTime(10, 10));
               }),
    });
    // Holds the callback the provider subscribes with; calling it plays the part of the backend
    // sending the current list of requests.
    std::function<void(const std::vector<domain::SolicitudCancelacion>&)> entregar;
    // Set before start() below, because that is when the provider subscribes.
    ON_CALL(*repo, streamSolicitudesCancelacion(::testing::_, ::testing::_, ::testing::_))
        .WillByDefault([&](const QString&, auto onData, auto) {
            entregar = onData;
            // Ending the subscription empties `entregar`, so the callback cannot be used once the
            // provider has let go of it.
            return core::Subscription([&entregar] { entregar = {}; });
        });
    NotificationsProvider bandeja(repo);
    bandeja.start(u"n1"_s, domain::UserRole::cajero, false, u"e1"_s);
    // Stops the test if start() did not subscribe at once, since calling an empty function later
    // would throw.
    ASSERT_TRUE(entregar);

    QWidget ventana;
    ventana.resize(440, 420);
    ventana.setStyleSheet(u"background: #F8FAFC;"_s);
    auto* lista = new PedidosListBody(pedidos.get(), todas(), false, &ventana);
    lista->setGeometry(10, 10, 420, 400);
    // The delegate keeps a pointer to the tray as its third source. `bandeja` is declared before
    // the window, so it is destroyed after it.
    lista->delegado()->setFuentes({{}, {}, &bandeja});
    ventana.show();
    ASSERT_TRUE(test::waitUntil([&] { return lista->modelo()->rowCount() == 3; }, 2s));
    test::waitUntil([] { return false; }, 60ms);
    // Looks the rectangle up again on each call, because a card that grows also moves those below
    // it. An unknown id gives a null rectangle.
    const auto celda = [&](const QString& id) {
        for (int i = 0; i < lista->modelo()->rowCount(); ++i) {
            if (lista->modelo()->venta(i)->idVenta == id) {
                return lista->lista()->visualRect(lista->modelo()->index(i, 0));
            }
        }
        return QRect();
    };
    // Grabs the viewport and not the whole list, so that pixels in the image use the same
    // coordinates as visualRect().
    const auto imagen = [&] { return lista->lista()->viewport()->grab().toImage(); };
    // Left of the logo's letter, inside its rounded square.
    const auto avatar = [&](const QImage& img, const QString& id) {
        const QRect c = celda(id);
        // The sampled point lies 21 pixels right of and 34 pixels below the card's top left
        // corner.
        return img.pixelColor(c.left() + 16 + 5, c.top() + 12 + 22);
    };
    const auto conInsignia = [&](const QImage& img, const QString& id) {
        // Clipped to the image, because a card can reach below the visible area and pixelColor()
        // is only valid inside.
        const QRect c = celda(id).intersected(img.rect());
        int n = 0;
        for (int y = c.top(); y <= c.bottom(); ++y) {
            for (int x = c.left(); x <= c.right(); ++x) {
                // Counts the pixels that have exactly the badge's background colour. More than 100
                // are required, so a few stray pixels of that colour do not pass for a badge.
                n += img.pixelColor(x, y) == QColor(0xFF, 0xFB, 0xEB) ? 1 : 0;
            }
        }
        return n > 100;
    };

    // Order 302 is the one measured because it names a recipient, which is what pushes the badge
    // onto its own line.
    const int altoAntes = celda(u"302"_s).height();
    QImage antes = imagen();
    for (const auto& id : {u"301"_s, u"302"_s}) {
        const QColor c = avatar(antes, id);
        // The logo is recognised by colour: clearly blue with little red. The light avatar of the
        // third order has a red above 200, so the two cannot be confused.
        EXPECT_TRUE(c.blue() > 150 && c.red() < 90)
            << id.toStdString() << " shows the brand's logo, not " << c.name().toStdString();
    }
    EXPECT_GT(avatar(antes, u"303"_s).red(), 200) << "the point-of-sale order keeps its light kind avatar";
    for (const auto& id : {u"301"_s, u"302"_s, u"303"_s}) {
        EXPECT_FALSE(conInsignia(antes, id)) << id.toStdString();
    }
    test::saveScreenshot(ventana, u"pedidos_card_logo"_s);

    // A request of #302 waits; #301's was already approved. The cards repaint on their own.
    ContadorPinturas contador;
    // Installed after the first pictures, because grabbing the viewport paints it too and would be
    // counted.
    lista->lista()->viewport()->installEventFilter(&contador);
    // Each call carries the complete list. Both orders have a request, so the checks below show
    // that its state, not its existence, brings the badge.
    entregar({solicitud(u"302"_s, u"pendiente"_s), solicitud(u"301"_s, u"aprobada"_s)});
    // Nothing asks the view to repaint here. The wait comes before the next picture, so the paint
    // that is counted comes from the delivery and not from the grab.
    ASSERT_TRUE(test::waitUntil([&] { return contador.pinturas > 0; }, 2s));
    QImage con = imagen();
    EXPECT_TRUE(conInsignia(con, u"302"_s));
    EXPECT_EQ(celda(u"302"_s).height(), altoAntes + pedidos_card::kAltoLineaInsignias)
        << "beside the recipient the badge needs a line of its own: the card grows";
    EXPECT_FALSE(conInsignia(con, u"301"_s));
    EXPECT_FALSE(conInsignia(con, u"303"_s));
    test::saveScreenshot(ventana, u"pedidos_card_autorizacion"_s);

    // Decided elsewhere: the badge goes.
    contador.pinturas = 0;
    entregar({solicitud(u"302"_s, u"rechazada"_s)});
    ASSERT_TRUE(test::waitUntil([&] { return contador.pinturas > 0; }, 2s));
    EXPECT_FALSE(conInsignia(imagen(), u"302"_s));
    // The extra line has to go with the badge, so the card returns to the height it had at the
    // start.
    EXPECT_EQ(celda(u"302"_s).height(), altoAntes);
    // `contador` was declared after the window and is destroyed before it, so it is taken off the
    // viewport first.
    lista->lista()->viewport()->removeEventFilter(&contador);
}

TEST(PedidosPresetsTest, ThePresetsFollowTheBusinessLines) {
    struct Caso {
        bool autolavado;
        bool barberia;
        size_t cuantos;
        // Unset when the business has neither service, in which case no mixed preset is expected.
        std::optional<domain::FiltroGiroColumna> primeraDelSegundo;
    };
    // The extra preset appears once even when the business has both services, and the car wash
    // then takes its first column. That keeps the total at 4 and not 5.
    for (const Caso& c : std::vector<Caso>{{false, false, 3, std::nullopt},
                                           {true, false, 4, domain::FiltroGiroColumna::autolavado},
                                           {false, true, 4, domain::FiltroGiroColumna::barberia},
                                           {true, true, 4, domain::FiltroGiroColumna::autolavado}}) {
        const auto presets = presetsTablero(c.autolavado, c.barberia);
        ASSERT_EQ(presets.size(), c.cuantos) << c.autolavado << c.barberia;
        // The first and last presets are the same in all four cases; the optional one goes between
        // them, at index 1.
        EXPECT_EQ(presets.front().titulo, u"Cajero Operativo (Recomendado)"_s);
        EXPECT_EQ(presets.back().titulo, u"Local, Agenda y Completados"_s);
        if (c.primeraDelSegundo) {
            EXPECT_EQ(presets[1].titulo, u"Multigiro (Servicios y Restaurante)"_s);
            EXPECT_EQ(presets[1].columnas[0].giro, *c.primeraDelSegundo);
        }
        for (const auto& p : presets) {
            // Checked for every preset: a board has three columns, and none starts limited to
            // unpaid orders or with a title of its own.
            ASSERT_EQ(p.columnas.size(), 3u);
            for (const auto& col : p.columnas) {
                EXPECT_FALSE(col.soloPorCobrar);
                EXPECT_FALSE(col.tituloPersonalizado.has_value());
            }
        }
    }
}

} // namespace
} // namespace korvel::ui
