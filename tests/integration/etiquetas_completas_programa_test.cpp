// No cut-off label on the owner's first day: the program on the demo data, the owner at the counter with the rail
// pinned open, every screen the rail reaches, at 1280 × 720 and 1000 × 700. On each,
// every rail tile shows its whole label (two lines where one is too short), the business name in the rail's
// header is whole, no plain one-line label is narrower than its own text, and no text lies past an edge that does
// not scroll, short of its lines' height or under a scroll bar; at 390 × 780 the same for the phone's
// menu and every screen it opens. Bounded: one short settle per screen. Writes
// build/screenshots/etiquetas_<size>_<entry>.png for the rail's long entries and every phone screen. Then, as a
// table of scenes, the notices, an order's detail and the agenda at 390 × 780 and 1100 × 700.

#include "app/presentation/navigation/pedido_detalle_apertura.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/screens/caja/corte_caja_screen.h"
#include "app/presentation/screens/caja/widgets/dialogs/dialogos_cierre.h"
#include "app/presentation/screens/catalogo/catalogo_lista_screen.h"
#include "app/presentation/screens/catalogo/widgets/catalogo_modificadores_tab.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_vista.h"
#include "app/presentation/screens/home/home_screen.h"
#include "app/presentation/screens/pos/pos_body.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pos/cart_bar.h"
#include "app/presentation/widgets/pos/cart_sheet.h"
#include "app/presentation/widgets/pos/modal_identificar_cliente.h"
#include "app/presentation/widgets/pos/pos_tour_overlay.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "localplatform/server/pg_connection.h"
#include "tests/integration/mesas_programa.h"
#include "tests/integration/programa_demo_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/etiquetas_cortadas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

namespace korvel::test {
namespace {

// The business's first-use tour, walked to its end.
void recorrerTour(QWidget& ventana) {
    if (waitUntil([&] { return ventana.findChild<ui::PosTourOverlay*>() != nullptr; }, std::chrono::seconds(5))) {
        for (int paso = 0; paso < 5; ++paso) {
            if (auto* tour = ventana.findChild<ui::PosTourOverlay*>(); tour && tour->isVisible()) {
                QTest::mouseClick(tour->findChild<QPushButton*>(u"siguienteTour"_s), Qt::LeftButton);
            }
        }
    }
}

// The demo's owner at the counter: signed in, the register opened and the first-use tour walked.
class DemoAlMostradorTest : public ProgramaDemoTest {
protected:
    // The program started; `shell` is its counter, null when it did not get there.
    std::unique_ptr<Programa> arrancarAlMostrador(ui::TabletLayout*& shell) {
        QCursor::setPos(4000, 4000);
        signDeviceIn(u"demo-dueno"_s);
        auto programa = arrancar();
        shell = hastaElMostrador(*programa, "100001");
        if (shell != nullptr) {
            recorrerTour(programa->window);
            shell->setPinned(true);
        }
        return programa;
    }
};

class EtiquetasCompletasProgramaTest : public DemoAlMostradorTest {};
// Suites of their own, so each starts on the demo data with the register still to open.
class EtiquetasEscenasProgramaTest : public ProgramaDemoTest {};
class EtiquetasSegundoDiaProgramaTest : public ProgramaDemoTest {};
class CamposMontoProgramaTest : public DemoAlMostradorTest {};
class CamposMontoDialogosProgramaTest : public DemoAlMostradorTest {};

template <typename T>
T* visibleEn(QWidget& w, const QString& nombre = {}) {
    for (T* c : w.findChildren<T*>(nombre)) {
        if (c->isVisible()) {
            return c;
        }
    }
    return nullptr;
}

// The counter's shell on screen now: the program builds it again when the window changes face.
ui::TabletLayout* shellVisible(QWidget& ventana) {
    return visibleEn<ui::TabletLayout>(ventana);
}

// Opens the entry `clave` as a person does at the window's size: the rail's tile, or on the phone the menu
// button and then the entry. Empty when it opened, else why not.
QString abrirEntrada(QWidget& ventana, ui::TabletLayout* shell, const QString& clave) {
    auto* home = ventana.findChild<ui::HomeScreen*>();
    if (home != nullptr && home->layoutShown() == ui::HomeScreen::Layout::phone) {
        auto* menu = visibleEn<QToolButton>(*home, u"menuButton"_s);
        if (menu == nullptr) {
            return u"no menu button"_s;
        }
        QTest::mouseClick(menu, Qt::LeftButton);
        if (!waitUntil([&] { return home->isDrawerOpen(); }, std::chrono::seconds(2))) {
            return u"the menu did not open"_s;
        }
        auto* entrada = home->drawer()->findChild<QPushButton*>(u"nav_"_s + clave);
        if (entrada == nullptr) {
            return u"no menu entry"_s;
        }
        QTest::mouseClick(entrada, Qt::LeftButton);
        return {};
    }
    if (shell == nullptr) {
        return u"no counter on screen"_s;
    }
    ui::RailTile* tile = shell->rail()->tile(clave);
    if (tile == nullptr) {
        return u"no rail tile"_s;
    }
    QTest::mouseClick(tile, Qt::LeftButton);
    return {};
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
    // Every page over the base: the first one pushed as well, or it stays under the next entry's page.
    if (pila != nullptr) {
        pila->popToRoot();
    }
    QCoreApplication::processEvents();
}

TEST_F(EtiquetasCompletasProgramaTest, EveryScreenOfTheRailShowsWholeLabelsAtThreeSizes) {
    ui::TabletLayout* shell = nullptr;
    auto programa = arrancarAlMostrador(shell);
    ASSERT_NE(shell, nullptr);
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
            for (const QString& c : etiquetasCortadas(&programa->window) + textosTapados(&programa->window)) {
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
    for (const QString& c : etiquetasCortadas(&programa->window) + textosTapados(&programa->window)) {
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
            for (const QString& c : etiquetasCortadas(home->drawer()) + textosTapados(home->drawer())) {
                fallas << u"390x780 menu: "_s + c;
            }
            saveScreenshot(programa->window, u"etiquetas_390x780_menu"_s);
        }
        QTest::mouseClick(tile, Qt::LeftButton);
        QTest::qWait(350);
        for (const QString& c : etiquetasCortadas(&programa->window) + textosTapados(&programa->window)) {
            fallas << u"390x780 "_s + clave + u": "_s + c;
        }
        saveScreenshot(programa->window, u"etiquetas_390x780_"_s + clave);
        cerrarLoAbierto(programa->window, home->pages());
    }
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join(u"\n"_s).toStdString();
}

// The notices under the bell, an order's detail (the demo's appointment with a deposit, whose action bar has
// several buttons) and the agenda, each at the phone's size and a small laptop's, as a table of scenes: each
// scene is opened as a person does there, then every one-line label and button is checked whole. Writes
// build/screenshots/etiquetas_<scene>_<size>.png.
TEST_F(EtiquetasEscenasProgramaTest, TheNoticesAnOrderAndTheAgendaShowWholeLabels) {
    struct Escena {
        const char* nombre;
        // Opens the scene; empty when open, else why not.
        std::function<QString(QWidget& ventana, ui::TabletLayout* shell)> abrir;
    };
    const Escena escenas[] = {
        {"avisos",
         [](QWidget& ventana, ui::TabletLayout*) {
             auto* campana = visibleEn<QAbstractButton>(ventana, u"notificaciones"_s);
             if (campana == nullptr) {
                 return u"no bell"_s;
             }
             QTest::mouseClick(campana, Qt::LeftButton);
             return QString();
         }},
        {"pedido",
         [](QWidget& ventana, ui::TabletLayout* shell) {
             QWidget* desde = shell;
             if (auto* home = ventana.findChild<ui::HomeScreen*>();
                 home != nullptr && home->layoutShown() == ui::HomeScreen::Layout::phone) {
                 desde = home->pages();
             }
             return ui::abrirPedidoDetalle(desde, u"demo-agenda-cita"_s) ? QString() : u"no order detail"_s;
         }},
        {"agenda", [](QWidget& ventana, ui::TabletLayout* shell) { return abrirEntrada(ventana, shell, u"agenda"_s); }},
        // An app order under the bell: its detail ("5512345678 · hace unos instantes") beside its kind and total.
        {"pedido_entrante",
         [this, puesto = std::make_shared<bool>(false)](QWidget& ventana, ui::TabletLayout*) {
             if (!*puesto) {
                 localplatform::PgConnection(platform().databaseUrl.toStdString())
                     .exec("select korvel_private.fn_lp_pedido_app_de_prueba($1, null, $2, $3)",
                           {"demo-negocio", "Mariana Peña", "5512345678"});
                 *puesto = true;
             }
             // The cards are built again on every change of the inbox: the detail of the card on screen now.
             const auto detalleVisible = [&ventana]() -> QLabel* {
                 auto* tarjeta = visibleEn<QWidget>(ventana, u"TarjetaPedido"_s);
                 auto* detalle = tarjeta != nullptr ? tarjeta->findChild<QLabel*>(u"detalle"_s) : nullptr;
                 return detalle != nullptr && detalle->text().contains(u"5512345678"_s) ? detalle : nullptr;
             };
             // The bell opens the tray, unless the notices' scene left it open.
             if (detalleVisible() == nullptr) {
                 auto* campana = visibleEn<QAbstractButton>(ventana, u"notificaciones"_s);
                 if (campana == nullptr) {
                     return u"no bell"_s;
                 }
                 QTest::mouseClick(campana, Qt::LeftButton);
             }
             if (!waitUntil([&] { return detalleVisible() != nullptr; }, std::chrono::seconds(20))) {
                 return u"no incoming order's card"_s;
             }
             QTest::qWait(300);
             QLabel* detalle = detalleVisible();
             if (detalle == nullptr) {
                 return u"the incoming order's card went"_s;
             }
             // A wrapping line is whole when it has the height its lines need.
             const bool entero = detalle->wordWrap() ? detalle->height() >= detalle->heightForWidth(detalle->width())
                                                     : detalle->width() >= detalle->sizeHint().width();
             return entero ? QString() : u"the detail \""_s + detalle->text() + u"\" is cut"_s;
         }},
    };
    QCursor::setPos(4000, 4000);
    signDeviceIn(u"demo-dueno"_s);
    auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa, "100001");
    ASSERT_NE(shell, nullptr);
    recorrerTour(programa->window);
    QStringList fallas;
    const QSize tamanos[] = {{390, 780}, {1100, 700}};
    for (const QSize& tamano : tamanos) {
        programa->window.resize(tamano);
        QTest::qWait(350);
        const QString medida = u"%1x%2"_s.arg(tamano.width()).arg(tamano.height());
        for (const Escena& escena : escenas) {
            const QString donde = medida + u" "_s + QString::fromLatin1(escena.nombre);
            shell = shellVisible(programa->window);
            if (const QString error = escena.abrir(programa->window, shell); !error.isEmpty()) {
                fallas << donde + u": "_s + error;
                continue;
            }
            QTest::qWait(600);
            for (const QString& c : etiquetasCortadas(&programa->window)) {
                fallas << donde + u": "_s + c;
            }
            saveScreenshot(programa->window, u"etiquetas_"_s + QString::fromLatin1(escena.nombre) + u"_"_s + medida);
            auto* home = programa->window.findChild<ui::HomeScreen*>();
            const bool telefono = home != nullptr && home->layoutShown() == ui::HomeScreen::Layout::phone;
            shell = shellVisible(programa->window);
            cerrarLoAbierto(programa->window,
                            telefono ? home->pages() : (shell != nullptr ? ui::PageStack::of(shell) : nullptr));
        }
    }
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join(u"\n"_s).toStdString();
}

// The first visible widget of type `T` (and name) in any window.
template <typename T>
T* abiertoEnPantalla(const QString& nombre = {}) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (T* c = visibleEn<T>(*w, nombre)) {
            return c;
        }
    }
    return nullptr;
}

// `producto` tapped in the grid (its modifier sheet confirmed when one opens): the cart holds one more.
QString agregarProducto(ui::ProductGrid* grid, const QString& producto, ui::CartProvider& carrito) {
    if (grid == nullptr || !waitUntil([&] { return grid->rectDe(producto).isValid(); }, std::chrono::seconds(20))) {
        return u"the product is not in the grid"_s;
    }
    const auto antes = carrito.state().count();
    QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(producto).center());
    if (!waitUntil([&] {
            return abiertoEnPantalla<ui::ModificadoresVista>() != nullptr || carrito.state().count() > antes;
        })) {
        return u"the tap added nothing"_s;
    }
    if (auto* dialogo = abiertoEnPantalla<ui::ModificadoresVista>()) {
        QTest::mouseClick(dialogo->botonConfirmar(), Qt::LeftButton);
    }
    return waitUntil([&] { return carrito.state().count() > antes; }) ? QString()
                                                                      : producto + u": the cart did not grow"_s;
}

// What `buscar` finds within `plazo`, or none with `porque` as the scene's error.
template <typename T>
T* hastaQueAparezca(const std::function<T*()>& buscar, QString& error, const QString& porque,
                    std::chrono::milliseconds plazo = std::chrono::seconds(5)) {
    T* encontrado = nullptr;
    if (!waitUntil([&] { return (encontrado = buscar()) != nullptr; }, plazo)) {
        error = porque;
    }
    return encontrado;
}

// Where the second day's texts were cut, each at the size it was seen at and opened as a person does there: the
// customer dialog over a phone with an open account, the register close's pending accounts, the phone's cart sheet
// with a line and the catalogue's modifiers tab. Every label and button is checked whole, within its height and
// inside the edges around it. Writes build/screenshots/etiquetas_<scene>.png.
TEST_F(EtiquetasSegundoDiaProgramaTest, TheCustomerDialogThePendingAccountsThePhonesCartAndTheModifiersShowWholeTexts) {
    QCursor::setPos(4000, 4000);
    signDeviceIn(u"demo-dueno"_s);
    auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa, "100001");
    ASSERT_NE(shell, nullptr);
    recorrerTour(programa->window);
    auto carrito = programa->startup->container()->get<ui::CartProvider>();
    // Carlos Méndez's dine-in account, open at a table whose name takes a line of its own in the dialog's notice.
    const QString mesa = crearMesa(*admin, u"demo-negocio"_s, "Terraza junto a la fuente del jardín", "ocupada");
    admin->from("ventas")
        .insert({{"id_venta", nuevoId().toStdString()},
                 {"id_negocio", "demo-negocio"},
                 {"folio", "AG-512"},
                 {"tipo_entrega", "local"},
                 {"estado_venta", "pendiente_pago"},
                 {"estado_pedido", "recibido"},
                 {"subtotal", 210.5},
                 {"total", 210.5},
                 {"monto_pagado", 0},
                 {"id_cliente", "demo-cliente-2"},
                 {"nombre_cliente_mostrador", "Carlos Méndez"},
                 {"telefono_cliente", "5587654321"},
                 {"origen_venta", "pos"},
                 {"id_mesa", mesa.toStdString()}})
        .execute();
    struct Escena {
        const char* nombre;
        QSize tamano;
        // Opens the scene and returns what to check, or why it did not open through `error`.
        std::function<QWidget*(QString& error)> abrir;
    };
    const Escena escenas[] = {
        // Carlos Méndez's phone on the ticket's customer row, while his table's account is open and he owes on credit.
        {"identificar_cuenta_abierta",
         {1366, 768},
         [&](QString& error) -> QWidget* {
             auto* fila = visibleEn<QWidget>(programa->window, u"filaCliente"_s);
             if (fila == nullptr) {
                 error = u"no customer row on the ticket"_s;
                 return nullptr;
             }
             QTest::mouseClick(fila, Qt::LeftButton);
             auto* dialogo = hastaQueAparezca<ui::ModalIdentificarCliente>(
                 [] { return abiertoEnPantalla<ui::ModalIdentificarCliente>(); }, error, u"no customer dialog"_s);
             if (dialogo == nullptr) {
                 return nullptr;
             }
             auto* telefono = dialogo->findChild<QLineEdit*>(u"telefono"_s);
             QTest::mouseClick(telefono, Qt::LeftButton);
             QTest::keyClicks(telefono, u"5587654321"_s);
             auto* cuenta = dialogo->findChild<QLabel*>(u"cuentaAbierta"_s);
             if (!waitUntil([&] { return cuenta->isVisible() && !dialogo->buscando(); }, std::chrono::seconds(15))) {
                 error = u"no open account notice"_s;
                 return nullptr;
             }
             return dialogo;
         }},
        {"modificadores",
         {1366, 768},
         [&](QString& error) -> QWidget* {
             QTest::mouseClick(shellVisible(programa->window)->rail()->tile(u"catalog"_s), Qt::LeftButton);
             auto* catalogo = hastaQueAparezca<ui::CatalogoListaScreen>(
                 [&] { return visibleEn<ui::CatalogoListaScreen>(programa->window); }, error, u"no catalogue"_s);
             if (catalogo == nullptr) {
                 return nullptr;
             }
             QTabBar* pestanas = catalogo->pestanas();
             QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(1).center());
             auto* tab = catalogo->modificadoresTab();
             if (tab == nullptr ||
                 !waitUntil([&] { return tab->isVisible() && !tab->visibles().isEmpty(); }, std::chrono::seconds(20))) {
                 error = u"no modifier groups"_s;
                 return nullptr;
             }
             return tab;
         }},
        {"carrito_telefono",
         {390, 780},
         [&](QString& error) -> QWidget* {
             auto* cuerpo = hastaQueAparezca<ui::PosBody>([&] { return visibleEn<ui::PosBody>(programa->window); },
                                                          error, u"no phone selling page"_s, std::chrono::seconds(10));
             if (cuerpo == nullptr) {
                 return nullptr;
             }
             // Enough lines for the sheet to scroll.
             for (const QString& producto : {u"demo-prod-flan"_s, u"demo-prod-refresco"_s}) {
                 if (error = agregarProducto(cuerpo->grid(), producto, *carrito); !error.isEmpty()) {
                     return nullptr;
                 }
             }
             QTest::mouseClick(cuerpo->cartBar(), Qt::LeftButton);
             return hastaQueAparezca<ui::CartSheet>([&] { return visibleEn<ui::CartSheet>(programa->window); }, error,
                                                    u"no cart sheet"_s);
         }},
        {"cierre_pendientes",
         {1366, 768},
         [&](QString& error) -> QWidget* {
             QTest::mouseClick(shellVisible(programa->window)->rail()->tile(u"cash"_s), Qt::LeftButton);
             ui::CorteCajaScreen* corte = nullptr;
             if (!waitUntil(
                     [&] {
                         corte = visibleEn<ui::CorteCajaScreen>(programa->window);
                         return corte != nullptr && !corte->esperandoTotales() &&
                                corte->findChild<QToolButton*>(u"mas_500"_s) != nullptr;
                     },
                     std::chrono::seconds(20))) {
                 error = u"no cash count"_s;
                 return nullptr;
             }
             QTest::mouseClick(corte->findChild<QToolButton*>(u"mas_500"_s), Qt::LeftButton);
             QTest::mouseClick(corte->findChild<QPushButton*>(u"botonCerrarCaja"_s), Qt::LeftButton);
             return hastaQueAparezca<ui::VentasPendientesCierreDialog>(
                 [] { return abiertoEnPantalla<ui::VentasPendientesCierreDialog>(); }, error, u"no pending accounts"_s,
                 std::chrono::seconds(20));
         }},
    };
    QStringList fallas;
    for (const Escena& escena : escenas) {
        programa->window.resize(escena.tamano);
        QTest::qWait(350);
        const QString nombre = QString::fromLatin1(escena.nombre);
        QString error;
        QWidget* revisar = escena.abrir(error);
        if (revisar == nullptr) {
            fallas << nombre + u": "_s + error;
            continue;
        }
        QTest::qWait(600);
        for (const QString& c : etiquetasCortadas(revisar) + textosTapados(revisar)) {
            fallas << nombre + u": "_s + c;
        }
        saveScreenshot(*revisar->window(), u"etiquetas_"_s + nombre);
        auto* home = programa->window.findChild<ui::HomeScreen*>();
        const bool telefono = home != nullptr && home->layoutShown() == ui::HomeScreen::Layout::phone;
        shell = shellVisible(programa->window);
        cerrarLoAbierto(programa->window,
                        telefono ? home->pages() : (shell != nullptr ? ui::PageStack::of(shell) : nullptr));
    }
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join(u"\n"_s).toStdString();
}

// Whether `campo` takes an amount or a quantity: the one amount field, or a line limited to figures.
bool tomaCifras(const QLineEdit* campo) {
    const Qt::InputMethodHints cifras = Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly | Qt::ImhPreferNumbers;
    return qobject_cast<const ui::CampoMonto*>(campo) != nullptr || (campo->inputMethodHints() & cifras) != 0 ||
           qobject_cast<const QIntValidator*>(campo->validator()) != nullptr ||
           qobject_cast<const QDoubleValidator*>(campo->validator()) != nullptr;
}

// What a person types into an amount field after a click at its left edge, each read back as typed; a field
// without decimals takes only the first.
constexpr const char16_t* kCifrasTecleadas[] = {u"350", u"10.50", u"0.01"};

// Types each figure into every visible, editable field for figures under the windows on screen, after a click at
// its left edge (where a person clicks); each must be the one amount field and read back what was typed. Counts the
// fields for figures found in `probados`.
void probarCamposDeCifras(QWidget& ventana, const QString& donde, QStringList& fallas, int& probados) {
    QList<QWidget*> raices{&ventana};
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != &ventana && w->isVisible() && w->isWindow()) {
            raices << w;
        }
    }
    for (QWidget* raiz : raices) {
        for (QLineEdit* campo : raiz->findChildren<QLineEdit*>()) {
            // A PIN takes digits, not an amount.
            if (!campo->isVisible() || !campo->isEnabled() || campo->isReadOnly() ||
                campo->echoMode() != QLineEdit::Normal || !tomaCifras(campo)) {
                continue;
            }
            ++probados;
            const QString nombre = donde + u" "_s + campo->objectName();
            auto* monto = qobject_cast<ui::CampoMonto*>(campo);
            if (monto == nullptr) {
                fallas << nombre + u": not the amount field"_s;
                continue;
            }
            const QString antes = campo->text();
            for (const char16_t* cifra : kCifrasTecleadas) {
                const QString tecleada = QString::fromUtf16(cifra);
                if (tecleada != QString::fromUtf16(kCifrasTecleadas[0]) && !monto->admite(tecleada)) {
                    continue;
                }
                // A person's click brings its window to the front; a synthetic one does not.
                QApplication::setActiveWindow(campo->window());
                campo->clearFocus();
                QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(2, campo->height() / 2));
                QTest::keyClicks(campo, tecleada);
                if (campo->text() != tecleada) {
                    fallas << nombre + u": showed \""_s + antes + u"\", typed "_s + tecleada + u", reads \""_s +
                                  campo->text() + u"\""_s + (campo->hasFocus() ? u""_s : u" (no focus)"_s);
                }
            }
            campo->setText(antes);
        }
    }
}

// Every field that takes an amount or a quantity on every screen the rail and the phone's menu open is the one
// amount field, and a click at its left edge (where a person clicks) then 350 leaves 350, whatever it showed.
TEST_F(CamposMontoProgramaTest, EveryAmountFieldTakesWhatIsTypedAtItsLeftEdge) {
    ui::TabletLayout* shell = nullptr;
    auto programa = arrancarAlMostrador(shell);
    ASSERT_NE(shell, nullptr);
    QStringList fallas;
    int probados = 0;
    const QSize tamanos[] = {{1280, 720}, {390, 780}};
    for (const QSize& tamano : tamanos) {
        programa->window.resize(tamano);
        QTest::qWait(350);
        auto* home = programa->window.findChild<ui::HomeScreen*>();
        const bool telefono = home != nullptr && home->layoutShown() == ui::HomeScreen::Layout::phone;
        shell = shellVisible(programa->window);
        ASSERT_TRUE(telefono || shell != nullptr);
        const QStringList entradas = telefono ? home->drawer()->entryIds() : shell->rail()->entryIds();
        for (const QString& clave : entradas) {
            const QString donde = u"%1x%2 "_s.arg(tamano.width()).arg(tamano.height()) + clave;
            if (const QString error = abrirEntrada(programa->window, shell, clave); !error.isEmpty()) {
                fallas << donde + u": "_s + error;
                continue;
            }
            QTest::qWait(350);
            probarCamposDeCifras(programa->window, donde, fallas, probados);
            cerrarLoAbierto(programa->window, telefono ? home->pages() : ui::PageStack::of(shell));
        }
    }
    EXPECT_GT(probados, 0) << "the walk reached amount fields";
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join(u"\n"_s).toStdString();
}

// Does what a person does on the way to a dialog: clicks a visible button named `paso` (its object name or its
// text; "a|b" the first of them on screen), with "tab:" the tab of that title, with "keys:<keys>@<name>" types
// the keys into the visible widget of that object name. Empty when done, else why not.
QString clicarPaso(QWidget& ventana, const QString& paso) {
    QList<QWidget*> raices{&ventana};
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != &ventana && w->isVisible() && w->isWindow()) {
            raices << w;
        }
    }
    if (paso.startsWith(u"keys:"_s)) {
        const QStringList partes = paso.mid(5).split(u'@');
        for (QWidget* raiz : raices) {
            if (auto* destino = visibleEn<QWidget>(*raiz, partes.value(1)); destino != nullptr) {
                QTest::keyClicks(destino, partes.value(0));
                return {};
            }
        }
        return u"nothing to type into for \""_s + paso + u"\""_s;
    }
    if (paso.contains(u'|')) {
        for (const QString& alternativa : paso.split(u'|')) {
            if (clicarPaso(ventana, alternativa).isEmpty()) {
                return {};
            }
        }
        return u"nothing to click for \""_s + paso + u"\""_s;
    }
    const bool pestana = paso.startsWith(u"tab:"_s);
    const QString nombre = pestana ? paso.mid(4) : paso;
    for (QWidget* raiz : raices) {
        if (pestana) {
            for (QTabBar* barra : raiz->findChildren<QTabBar*>()) {
                for (int i = 0; barra->isVisible() && i < barra->count(); ++i) {
                    if (barra->tabText(i) == nombre) {
                        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
                        return {};
                    }
                }
            }
            continue;
        }
        for (QAbstractButton* b : raiz->findChildren<QAbstractButton*>()) {
            if (b->isVisible() && b->isEnabled() && (b->objectName() == nombre || b->text() == nombre)) {
                QTest::mouseClick(b, Qt::LeftButton);
                return {};
            }
        }
    }
    return u"nothing to click for \""_s + paso + u"\""_s;
}

// The dialogs and pages that hold amount fields, each opened from its screen as a person does (the rail's entry,
// then the clicks of `pasos`), and every field for figures on it tried as on the screens: the one amount field,
// which takes 350, 10.50 and 0.01 typed at its left edge as typed.
TEST_F(CamposMontoDialogosProgramaTest, EveryDialogWithAmountsTakesWhatIsTypedAtTheLeftEdge) {
    struct Dialogo {
        const char* entrada;
        std::vector<const char*> pasos;
    };
    const Dialogo dialogos[] = {
        {"cash", {"botonMovimiento"}},                  // cash in and out
        {"staff", {"tab:Asistencias", "botonReglas"}},  // punctuality bonus and tolerance
        {"staff", {"tab:Nóminas", "botonSalario"}},     // an employee's salary
        {"staff", {"tab:Nóminas", "botonPagarNomina"}}, // an employee's payroll
        {"deuda_korvel", {"registrarPago"}},            // a voucher of a payment
        {"marketing", {"nuevoCupon"}},                  // a coupon's value, minimum and uses
        {"marketing", {"tab:Puntos de Fidelidad"}},     // the loyalty rates and points
        {"precios_programados", {"nuevaReglaCabecera|crearPrimeraRegla|nuevaReglaFlotante"}}, // a price rule
        {"catalog", {"nuevoProducto"}},                                                       // the product form
        // Last: the console takes the window. A first PIN, typed twice, then a ledger entry; then, without an entry
        // of the rail, from the console's menu.
        {"erp", {"keys:135790135790@DialogoPinErp", "guardarPinErp", "anadirTransaccion"}},
        {"", {"menuErp", "erpDrawer_ErpMermasScreen", "registrarMermaFab"}},                 // a loss
        {"", {"menuErp", "erpDrawer_ErpGruposScreen", "transferirBarra|transferirResumen"}}, // a fund transfer
        {"", {"menuErp", "erpDrawer_ProveedoresScreen", "nuevoProveedor"}},                  // credit days
        {"", {"menuErp", "erpDrawer_ErpRecordatoriosScreen", "nuevoRecordatorio"}},          // a reminder
        {"", {"menuErp", "erpDrawer_ErpAjustesScreen"}},                                     // allocation shares
    };
    ui::TabletLayout* shell = nullptr;
    auto programa = arrancarAlMostrador(shell);
    ASSERT_NE(shell, nullptr);
    programa->window.resize(1280, 720);
    QTest::qWait(350);
    QStringList fallas;
    for (const Dialogo& d : dialogos) {
        QString donde = QString::fromLatin1(d.entrada);
        shell = shellVisible(programa->window);
        if (donde.isEmpty()) {
            donde = u"(here)"_s;
        } else if (const QString error = abrirEntrada(programa->window, shell, donde); !error.isEmpty()) {
            fallas << donde + u": "_s + error;
            continue;
        } else {
            QTest::qWait(600);
        }
        QString error;
        for (const char* paso : d.pasos) {
            donde += u" > "_s + QString::fromUtf8(paso);
            if (error = clicarPaso(programa->window, QString::fromUtf8(paso)); !error.isEmpty()) {
                break;
            }
            QTest::qWait(600);
        }
        int probados = 0;
        if (error.isEmpty()) {
            probarCamposDeCifras(programa->window, donde, fallas, probados);
        }
        if (!error.isEmpty() || probados == 0) {
            fallas << donde + u": "_s + (error.isEmpty() ? u"no field for figures"_s : error);
        }
        cerrarLoAbierto(programa->window, ui::PageStack::of(shellVisible(programa->window)));
        // The console's own pages too, back to its dashboard.
        for (ui::PageStack* pila : programa->window.findChildren<ui::PageStack*>()) {
            if (pila->isVisible() && pila->depth() > 1) {
                pila->popToRoot();
            }
        }
        QTest::qWait(300);
    }
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join(u"\n"_s).toStdString();
}

} // namespace
} // namespace korvel::test
