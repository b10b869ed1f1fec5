// The narrow orders page with real wheel turns, drags and clicks: one scroll for the whole page, the copy of the
// filter block that shows once the top block has scrolled away (at the tab's height, acting on the same board),
// the next page asked once at the end, and a drag past the top that refreshes.

#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/screens/pedidos/pedidos_lista_movil.h"
#include "app/presentation/screens/pedidos/pedidos_screen.h"
#include "app/presentation/screens/pedidos/pedidos_screen_reglas.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"
#include "app/presentation/widgets/page_stack.h"
#include "tests/presentation/pedidos_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/gestos_puntero.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <atomic>
#include <thread>

namespace korvel::ui {
namespace {

using namespace std::chrono_literals;
using domain::TipoEntrega;
using domain::Venta;
using ::testing::_;
namespace reglas = pedidos_pantalla;

using test::arrastrarEn;
using test::ruedaEn;

class PedidosListaMovilTest : public test::TableroEnMemoriaTest {
protected:
    void SetUp() override {
        TableroEnMemoriaTest::SetUp();
        ON_CALL(*repo, getHistorialPaginado(_, _, _, _, _, _))
            .WillByDefault([this](const QString&, const QDate&, bool, const std::optional<QDateTime>&, int, int) {
                ++lecturas;
                std::this_thread::sleep_for(espera);
                std::lock_guard lock(mutex);
                return ventas;
            });
        const TipoEntrega tipos[] = {TipoEntrega::local, TipoEntrega::domicilio, TipoEntrega::llevar};
        for (int i = 0; i < 45; ++i) {
            Venta v;
            v.idVenta = QStringLiteral("id-%1").arg(100 + i);
            v.folio = QString::number(100 + i);
            v.idNegocio = QStringLiteral("n1");
            v.total = 100 + i;
            v.tipoEntrega = tipos[i % 3];
            v.creadoEn = QDateTime(QDate(2026, 1, 15), QTime(8, 0)).addSecs(i * 300);
            v.nombreClienteMostrador = QStringLiteral("Cliente %1").arg(i);
            v.detalles.resize(1);
            ventas.push_back(v);
        }
    }

    // The orders screen on a phone-sized window (else on `pila` as it stands), loaded.
    PedidosScreen* abrir(PageStack& pila, bool telefono = true) {
        if (telefono) {
            pila.resize(420, 760);
            pila.show();
        }
        PedidosServicios s;
        s.pedidos = pedidos;
        s.hayPerfil = [] { return true; };
        s.idNegocio = [] { return std::optional<QString>("n1"); };
        s.rol = [] { return std::optional(domain::UserRole::cajero); };
        s.triggerSync = [this] { ++syncs; };
        auto* screen = qobject_cast<PedidosScreen*>(pila.push([s] { return new PedidosScreen(s); }));
        EXPECT_TRUE(test::waitUntil([&] { return pedidos->status() == PedidosProvider::Status::loaded; }, 5s));
        EXPECT_TRUE(test::waitUntil([&] { return screen->listaUnica()->estadoMostrado() == "lista"; }, 2s));
        return screen;
    }
    static QWidget* pagina(PedidosScreen* screen) { return screen->listaMovil()->desplazable()->viewport(); }
    // Where the filter block in the page starts, from the page's visible top.
    static int topeBloque(PedidosListaMovil* movil) {
        return movil->bloqueFiltros()->mapTo(movil->desplazable()->viewport(), QPoint(0, 0)).y();
    }
    // Turns the wheel over the orders until the copy shows (at most 40 turns).
    static bool desplazarHastaLaCopia(PedidosScreen* screen) {
        auto* movil = screen->listaMovil();
        for (int i = 0; i < 40 && movil->copiaFiltros()->isHidden(); ++i) {
            ruedaEn(pagina(screen), QPoint(200, 600), -1);
        }
        return movil->copiaFiltros()->isVisible();
    }
    static void captura(QWidget& widget, const QString& nombre) {
        test::waitUntil([] { return false; }, 260ms); // the copy's shadow grows over 200 ms
        test::saveScreenshot(widget, nombre);
    }

    std::atomic<int> lecturas{0};
    std::chrono::milliseconds espera{0};
    int syncs = 0;
};

struct CasoBloque {
    const char* nombre;
    std::vector<const char*> chips; // tapped in the block, in order
    int alto;
};

class BloqueFijoPorPestana : public PedidosListaMovilTest, public ::testing::WithParamInterface<CasoBloque> {};

TEST_P(BloqueFijoPorPestana, TheCopyShowsOnceTheTopBlockHasScrolledAwayAtTheTabsHeight) {
    const auto& caso = GetParam();
    PageStack pila(new QWidget);
    auto* screen = abrir(pila);
    auto* movil = screen->listaMovil();
    ASSERT_NE(movil, nullptr);
    EXPECT_EQ(movil->lista()->lista()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << "one scroll: the page's";
    for (const char* chip : caso.chips) {
        QTest::mouseClick(movil->bloqueFiltros()->findChild<QPushButton*>(chip), Qt::LeftButton);
    }
    ASSERT_TRUE(test::waitUntil([&] { return movil->bloqueFiltros()->height() == caso.alto; }, 2s));
    EXPECT_TRUE(movil->copiaFiltros()->isHidden());
    captura(pila, QStringLiteral("pedidos_narrow_bloque_%1").arg(caso.nombre));

    // The wheel over the cards scrolls the whole page; the copy shows exactly when the block reaches the top.
    auto* barra = movil->desplazable()->verticalScrollBar();
    ruedaEn(pagina(screen), QPoint(200, 600), -1);
    EXPECT_GT(barra->value(), 0);
    EXPECT_GT(topeBloque(movil), 0);
    EXPECT_TRUE(movil->copiaFiltros()->isHidden()) << "the top block is still in view";
    for (int i = 0; i < 40 && topeBloque(movil) > 0; ++i) {
        EXPECT_TRUE(movil->copiaFiltros()->isHidden());
        ruedaEn(pagina(screen), QPoint(200, 600), -1);
    }
    ASSERT_LT(topeBloque(movil), 0);
    EXPECT_TRUE(movil->copiaFiltros()->isVisible());
    EXPECT_EQ(movil->copiaFiltros()->height(), caso.alto);
    EXPECT_EQ(movil->copiaFiltros()->geometry().top(), movil->desplazable()->geometry().top());
    EXPECT_TRUE(movil->copiaElevada()) << "orders pass beneath it";
    captura(pila, QStringLiteral("pedidos_narrow_bloque_%1_desplazado").arg(caso.nombre));
    // A wheel turn over the copy scrolls the page beneath it.
    const int antes = barra->value();
    ruedaEn(movil->copiaFiltros(), QPoint(30, 20), -1);
    EXPECT_GT(barra->value(), antes);

    // Back to the top: the copy goes and the block in the page shows again.
    for (int i = 0; i < 80 && barra->value() > 0; ++i) {
        ruedaEn(pagina(screen), QPoint(200, 600), 1);
    }
    EXPECT_EQ(barra->value(), 0);
    EXPECT_TRUE(movil->copiaFiltros()->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Pestanas, BloqueFijoPorPestana,
                         ::testing::Values(CasoBloque{"pendientes", {}, 104}, CasoBloque{"local", {"tab_local"}, 142},
                                           CasoBloque{"envio", {"tab_llevar", "sub_envio"}, 182}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(PedidosListaMovilTest, TheCopysFiltersActOnTheSameBoardAsTheBlockInThePage) {
    PageStack pila(new QWidget);
    auto* screen = abrir(pila);
    auto* movil = screen->listaMovil();
    ASSERT_TRUE(desplazarHastaLaCopia(screen));
    auto* copia = movil->copiaFiltros();
    auto* campoCopia = copia->findChild<QLineEdit*>("campoBusquedaPedidos");
    auto* campoBloque = movil->bloqueFiltros()->findChild<QLineEdit*>("campoBusquedaPedidos");
    ASSERT_NE(campoCopia, nullptr);
    ASSERT_NE(campoBloque, nullptr);

    // A search typed in the copy reaches the board and shows in the block; the shorter list keeps the copy.
    QTest::mouseClick(campoCopia, Qt::LeftButton);
    QTest::keyClicks(campoCopia, "143");
    EXPECT_EQ(pedidos->filtros().busqueda, "143");
    EXPECT_EQ(campoBloque->text(), "143");
    ASSERT_TRUE(test::waitUntil([&] { return movil->lista()->modelo()->rowCount() == 1; }, 2s));
    EXPECT_TRUE(copia->isVisible()) << "the filters stay in reach while the result is short";
    EXPECT_EQ(pila.focusWidget(), campoCopia);
    captura(pila, "pedidos_narrow_copia_busqueda");
    QTest::mouseClick(copia->findChild<QToolButton*>("limpiarBusqueda"), Qt::LeftButton);
    EXPECT_EQ(pedidos->filtros().busqueda, "");
    EXPECT_EQ(campoBloque->text(), "");

    // A channel chip and a modality chip of the copy: one board, both copies rebuilt at the new height.
    ASSERT_TRUE(desplazarHastaLaCopia(screen));
    QTest::mouseClick(copia->findChild<QPushButton*>("tab_llevar"), Qt::LeftButton);
    EXPECT_EQ(pedidos->filtros().tab, domain::PedidosTab::llevar);
    ASSERT_TRUE(test::waitUntil([&] { return copia->height() == 142 && movil->bloqueFiltros()->height() == 142; }, 2s));
    ASSERT_TRUE(test::waitUntil([&] { return movil->bloqueFiltros()->findChild<QPushButton*>("sub_envio"); }, 2s));
    EXPECT_TRUE(movil->bloqueFiltros()->findChild<QPushButton*>("tab_llevar")->isChecked());
    ASSERT_TRUE(desplazarHastaLaCopia(screen));
    QTest::mouseClick(copia->findChild<QPushButton*>("sub_envio"), Qt::LeftButton);
    EXPECT_EQ(pedidos->filtros().subFiltro, domain::SubFiltroModalidad::envio);
    ASSERT_TRUE(test::waitUntil([&] { return copia->height() == 182; }, 2s));
    ASSERT_TRUE(test::waitUntil([&] { return copia->findChild<QPushButton*>("repartidor_sin") != nullptr; }, 2s));
    ASSERT_TRUE(desplazarHastaLaCopia(screen));
    captura(pila, "pedidos_narrow_copia_envio");
    QTest::mouseClick(copia->findChild<QPushButton*>("repartidor_sin"), Qt::LeftButton);
    EXPECT_EQ(pedidos->filtros().filtroRepartidor, "__sin_asignar__");
    ASSERT_TRUE(test::waitUntil(
        [&] {
            auto* chip = movil->bloqueFiltros()->findChild<QPushButton*>("repartidor_sin");
            return chip != nullptr && chip->isChecked();
        },
        2s));
}

TEST_F(PedidosListaMovilTest, ADragPastTheTopRefreshesOnceAndAnywhereElseScrollsThePage) {
    PageStack pila(new QWidget);
    auto* screen = abrir(pila);
    auto* movil = screen->listaMovil();
    auto* barra = movil->desplazable()->verticalScrollBar();
    const int antes = lecturas;

    // At the top, a drag down over the cards pulls past the top: one refresh with its indicator and replay pass.
    espera = 300ms;
    arrastrarEn(pagina(screen), QPoint(200, 500), 200);
    EXPECT_TRUE(movil->refrescando());
    EXPECT_TRUE(movil->findChild<QLabel*>("indicadorRefrescoPedidos")->isVisible());
    ASSERT_TRUE(test::waitUntil([&] { return !movil->refrescando(); }, 5s));
    EXPECT_EQ(lecturas, antes + 1) << "once per drag";
    EXPECT_EQ(syncs, 1) << "as the header's Refrescar";
    EXPECT_FALSE(movil->findChild<QLabel*>("indicadorRefrescoPedidos")->isVisible());
    espera = 0ms;

    // Started over the summary (not a card), a drag up scrolls the page by as much.
    arrastrarEn(pagina(screen), QPoint(200, 60), -150);
    EXPECT_EQ(barra->value(), 150);
    // Lower down, a drag down brings it back without refreshing: the page was not at its top.
    arrastrarEn(pagina(screen), QPoint(200, 500), 100);
    EXPECT_EQ(barra->value(), 50);
    test::waitUntil([] { return false; }, 100ms);
    EXPECT_EQ(lecturas, antes + 1);

    // A drag over a card is no tap on it: in the joint selection the card stays unselected; a tap selects it.
    QTest::mouseClick(screen->findChild<QPushButton*>("botonJunto"), Qt::LeftButton);
    ASSERT_TRUE(screen->modoSeleccion());
    auto* vista = movil->lista()->lista();
    const auto cabeceraDeTarjeta = [&] {
        // The card under the page's middle, by its header (its action row would take the tap).
        const QPoint medio = vista->viewport()->mapFrom(pagina(screen), QPoint(200, 450));
        const QRect celda = vista->visualRect(vista->indexAt(medio));
        return vista->viewport()->mapTo(pagina(screen), QPoint(celda.center().x(), celda.top() + 20));
    };
    arrastrarEn(pagina(screen), cabeceraDeTarjeta(), 40);
    EXPECT_EQ(barra->value(), 10);
    EXPECT_TRUE(screen->seleccionados().isEmpty());
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {},
                      vista->viewport()->mapFrom(pagina(screen), cabeceraDeTarjeta()));
    EXPECT_EQ(screen->seleccionados().size(), 1);
}

TEST_F(PedidosListaMovilTest, TheCardsAreAllReachableAndSizedToTheirContent) {
    PageStack pila(new QWidget);
    auto* screen = abrir(pila);
    auto* movil = screen->listaMovil();
    auto* vista = movil->lista()->lista();
    EXPECT_TRUE(test::waitUntil([&] { return vista->verticalScrollBar()->maximum() == 0; }, 2s))
        << "once laid out, the cards' own view has nothing to scroll";
    const int filas = vista->model()->rowCount();
    ASSERT_EQ(filas, 45) << "every order of the day is pending";
    auto* barra = movil->desplazable()->verticalScrollBar();
    // The page takes the cards' height once its layout has run.
    ASSERT_TRUE(test::waitUntil([&] { return barra->maximum() > vista->height() - pagina(screen)->height(); }, 2s));
    barra->setValue(barra->maximum());
    const QRect ultima = vista->visualRect(vista->model()->index(filas - 1, 0));
    const QPoint fondo = vista->viewport()->mapTo(pagina(screen), ultima.bottomLeft());
    EXPECT_LE(fondo.y(), pagina(screen)->height()) << "the last card ends inside the page at the bottom";
    EXPECT_GT(fondo.y(), pagina(screen)->height() - 60);
    captura(pila, "pedidos_narrow_final");
}

TEST_F(PedidosListaMovilTest, BesideARailAWideWindowsHeaderSearchAndTheNarrowPagesBothWriteTheBoard) {
    QWidget ventana;
    auto* fila = new QHBoxLayout(&ventana);
    fila->setContentsMargins(0, 0, 0, 0);
    auto* riel = new QWidget;
    riel->setFixedWidth(340);
    auto* pila = new PageStack(new QWidget);
    fila->addWidget(riel);
    fila->addWidget(pila, 1);
    ventana.resize(1000, 760);
    ventana.show();
    auto* screen = abrir(*pila, false);
    ASSERT_TRUE(test::waitUntil([&] { return screen->listaMovil() != nullptr; }, 2s)) << "a 660-wide orders area";
    EXPECT_TRUE(screen->header()->ancho()) << "the header goes by the window";
    auto* cabecera = screen->header()->findChild<QLineEdit*>("campoBusquedaPedidos");
    auto* bloque = screen->listaMovil()->bloqueFiltros()->findChild<QLineEdit*>("campoBusquedaPedidos");
    ASSERT_TRUE(cabecera != nullptr && cabecera->isVisible());
    ASSERT_TRUE(bloque != nullptr && bloque->isVisible());
    QTest::keyClicks(cabecera, "14");
    EXPECT_EQ(pedidos->filtros().busqueda, "14");
    captura(ventana, "pedidos_narrow_con_riel");
    QTest::keyClicks(bloque, "3");
    EXPECT_EQ(pedidos->filtros().busqueda, "3") << "the block's own text, written whole";
    ASSERT_TRUE(test::waitUntil([&] { return screen->listaUnica()->modelo()->rowCount() == 14; }, 2s));
}

} // namespace
} // namespace korvel::ui
