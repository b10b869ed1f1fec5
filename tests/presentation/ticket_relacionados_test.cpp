// The chips of the tickets a cash movement refers to, and the ticket navigation behind a tap: labels, the
// sale id opened at once, the folio looked up once per business and day, and the chips in the closing
// screen's movement list. Real taps, offscreen.

#include "app/presentation/navigation/pedido_detalle_apertura.h"
#include "app/presentation/screens/caja/widgets/corte/corte_paneles.h"
#include "app/presentation/utils/ticket_navigation_helper.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pos/ticket_relacionados_wrap.h"
#include "app/presentation/widgets/progress_dialog.h"
#include "app/presentation/widgets/snack_bar.h"

#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/mock_ventas_repository.h"
#include "tests/support/qstring_printer.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <atomic>

namespace korvel::test {
namespace {

using namespace Qt::StringLiterals;
using domain::TicketRelacionadoRef;
using ::testing::_;
using ::testing::NiceMock;
using ui::TicketRelacionadoChip;
using ui::TicketRelacionadosWrap;

TicketRelacionadoRef ref(std::optional<QString> idVenta, const QString& folio) {
    return TicketRelacionadoRef{std::move(idVenta), folio};
}

// Keeps the order of the chips, so comparing with an expected list checks order as well as text.
QStringList etiquetas(const TicketRelacionadosWrap& wrap) {
    QStringList l;
    for (auto* chip : wrap.chips()) {
        l << chip->texto();
    }
    return l;
}

// A page stack in a phone-sized window whose order detail is a labelled page naming the sale.
class TicketNavegacionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Parks the pointer far from the 420 by 820 window so that hovering doesn't affect the
        // chips.
        QCursor::setPos(4000, 4000);
        // The helper's cache and repository are static and outlive a test. Without clearing, a
        // folio found in one test would open from memory in another and upset its search count.
        ui::TicketNavigationHelper::limpiarCache();
        ventas = std::make_shared<NiceMock<domain::MockVentasRepository>>();
        ui::TicketNavigationHelper::setVentasRepository(ventas);
        // Stands in for the real order page and records each requested sale id in abiertos, which
        // is how the tests see what a tap opened. The lambda captures this, so TearDown has to
        // remove it before the fixture goes away.
        ui::setFabricaPedidoDetalle([this](const QString& idVenta) -> QWidget* {
            abiertos << idVenta;
            auto* page = new QLabel(u"Pedido "_s + idVenta);
            page->setObjectName(u"PedidoDetalleScreen"_s);
            return page;
        });
        ventana.resize(420, 820);
        base = new QWidget;
        auto* columna = new QVBoxLayout(base);
        columna->setAlignment(Qt::AlignTop);
        contenido = new QWidget;
        contenido->setLayout(new QVBoxLayout);
        columna->addWidget(contenido);
        pila = new ui::PageStack(base, &ventana);
        // The window has no layout, so the stack is sized by hand, after the resize that gives the
        // rectangle its final size.
        pila->setGeometry(ventana.rect());
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    }
    void TearDown() override {
        ui::setFabricaPedidoDetalle({});
        ui::TicketNavigationHelper::setVentasRepository({});
        ui::TicketNavigationHelper::limpiarCache();
        // Gives work still in the global pool up to five seconds to end before the fixture's
        // members are destroyed.
        QThreadPool::globalInstance()->waitForDone(5000);
    }

    // Adds the chips to the root page, whose layout takes ownership, and runs pending events so
    // they are laid out before a click. Calls add up: earlier wraps stay on the page beside the
    // new one.
    TicketRelacionadosWrap* poner(const std::vector<TicketRelacionadoRef>& refs, const QString& idNegocio = u"n1"_s) {
        auto* wrap = new TicketRelacionadosWrap(refs, idNegocio, referencia, true);
        contenido->layout()->addWidget(wrap);
        QApplication::processEvents();
        return wrap;
    }
    void volver() { pila->popToRoot(); }
    // Matches the whole text of any snack bar under the window, so the expected message must be
    // exact, accents and punctuation included.
    bool snack(const QString& texto) {
        for (auto* s : ventana.findChildren<ui::SnackBar*>()) {
            if (s->text() == texto) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<NiceMock<domain::MockVentasRepository>> ventas;
    QStringList abiertos;
    // Declared after ventas and abiertos, so it and its child widgets are destroyed while those
    // two still exist.
    QWidget ventana;
    QWidget* base = nullptr;
    QWidget* contenido = nullptr;
    ui::PageStack* pila = nullptr;
    // A fixed moment keeps the day part of the cache key the same whenever the tests run.
    const QDateTime referencia = QDateTime(QDate(2026, 3, 7), QTime(13, 45), Qt::UTC);
};

TEST_F(TicketNavegacionTest, LabelsSayTicketForOneAndTheFolioForSeveralAndNothingTakesNoSpace) {
    struct Caso {
        std::vector<TicketRelacionadoRef> refs;
        QStringList esperadas;
    };
    // One ref gives "Ticket #A-12", two give "#A-12" and "#B-7". A folio of only spaces counts as
    // blank and gives "Ver ticket" even with a sale id, while " 15 " keeps its spaces in the
    // label.
    for (const Caso& c : {Caso{{}, {}}, Caso{{ref(std::nullopt, u"A-12"_s)}, {u"Ticket #A-12"_s}},
                          Caso{{ref(std::nullopt, u"A-12"_s), ref(u"v-2"_s, u"B-7"_s)}, {u"#A-12"_s, u"#B-7"_s}},
                          Caso{{ref(u"v-3"_s, u"  "_s)}, {u"Ver ticket"_s}},
                          Caso{{ref(std::nullopt, u" 15 "_s)}, {u"Ticket # 15 "_s}}}) {
        TicketRelacionadosWrap wrap(c.refs, u"n1"_s, referencia, true);
        EXPECT_EQ(etiquetas(wrap), c.esperadas);
        if (c.refs.empty()) {
            EXPECT_EQ(wrap.maximumSize(), QSize(0, 0)) << "an empty list takes no space";
        }
    }
    // Compact chips are smaller than the others.
    TicketRelacionadoChip compacto(ref(std::nullopt, u"A-12"_s), u"n1"_s, referencia, true, true);
    // Differs from compacto only in the fourth argument, so the size difference comes from that
    // flag alone.
    TicketRelacionadoChip grande(ref(std::nullopt, u"A-12"_s), u"n1"_s, referencia, false, true);
    EXPECT_LT(compacto.sizeHint().height(), grande.sizeHint().height());
    EXPECT_LT(compacto.sizeHint().width(), grande.sizeHint().width());

    // The folio is trimmed and upper-cased, so " a-12 " and "A-12" share one entry; month and day
    // carry no leading zero.
    EXPECT_EQ(ui::TicketNavigationHelper::cacheKey(u"n1"_s, u" a-12 "_s, referencia), u"n1|A-12|2026-3-7"_s)
        << "the record's local day (Mexico City: still the 7th at 07:45)";
}

// A sale id opens at once; a blank folio without one, or no business, says the reference is missing.
TEST_F(TicketNavegacionTest, ABlankFolioOpensTheSaleIdOrSaysTheReferenceIsMissing) {
    // Any repository search fails this test, so each of the three taps must be settled without
    // one.
    EXPECT_CALL(*ventas, buscarIdVentaPorFolio(_, _, _)).Times(0);
    // The id carries spaces here and must reach the page factory as "v-31", which shows that it is
    // trimmed on the way.
    auto* conId = poner({ref(u" v-31 "_s, u""_s)});
    QTest::mouseClick(conId->chips().front(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return abiertos == QStringList{u"v-31"_s}; }));
    // Goes back to the root page, since the chips tapped next live there and the opened order lies
    // over them.
    volver();

    auto* sinNada = poner({ref(std::nullopt, u" "_s)});
    ASSERT_EQ(etiquetas(*sinNada), QStringList{u"Ver ticket"_s});
    QTest::mouseClick(sinNada->chips().front(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return snack(ui::TicketNavigationHelper::kSinReferencia); }));

    // The folio is usable but the business is blank, so no order opens: abiertos keeps the single
    // entry from the first tap.
    auto* sinNegocio = poner({ref(std::nullopt, u"A-12"_s)}, u" "_s);
    QTest::mouseClick(sinNegocio->chips().front(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(abiertos.size(), 1);
}

// A folio is searched behind the dialog once; the same folio, business and day opens from memory; a folio
// not found says so and is searched again next time.
TEST_F(TicketNavegacionTest, AFolioIsSearchedOncePerBusinessAndDay) {
    // Atomic because the search may run on another thread while the test reads the count.
    std::atomic<int> busquedas = 0;
    ON_CALL(*ventas, buscarIdVentaPorFolio(_, _, _))
        .WillByDefault([&](const QString& negocio, const QString& folio, const QDateTime&) -> std::optional<QString> {
            ++busquedas;
            // Matches only the exact "A-12", although the chip's ref holds " A-12", so the folio
            // must be trimmed before the search as well as in the cache key.
            if (negocio == u"n1"_s && folio == u"A-12"_s) {
                return u"v-12"_s;
            }
            return std::nullopt;
        });
    auto* wrap = poner({ref(std::nullopt, u" A-12"_s), ref(std::nullopt, u"Z-9"_s)});
    QTest::mouseClick(wrap->chips().front(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return abiertos == QStringList{u"v-12"_s}; }));
    EXPECT_EQ(busquedas, 1);
    // The order can open before the progress dialog is gone; waiting for it to leave the window
    // keeps it from getting in the way of the next tap.
    ASSERT_TRUE(waitUntil([&] { return ventana.findChild<ui::ProgressDialog*>() == nullptr; }));
    volver();

    QTest::mouseClick(wrap->chips().front(), Qt::LeftButton);
    // Checked without waiting, unlike the first tap: a remembered folio has to open within the
    // click itself.
    EXPECT_EQ(abiertos.size(), 2) << "opened at once, from memory";
    EXPECT_EQ(busquedas, 1);
    volver();

    // Another day of the same folio is searched again.
    auto* otroDia = new TicketRelacionadosWrap({ref(std::nullopt, u"A-12"_s)}, u"n1"_s, referencia.addDays(1), true);
    // One day later the key ends in 2026-3-8 instead of 2026-3-7, so the remembered v-12 doesn't
    // apply and the count goes from 1 to 2.
    contenido->layout()->addWidget(otroDia);
    QTest::mouseClick(otroDia->chips().front(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return abiertos.size() == 3; }));
    EXPECT_EQ(busquedas, 2);
    volver();

    // Z-9 has no sale, and a miss is not remembered: the first tap brings the count to 3 and the
    // second to 4.
    for (int vez = 1; vez <= 2; ++vez) {
        QTest::mouseClick(wrap->chips().back(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return busquedas == 2 + vez; }));
    }
    ASSERT_TRUE(waitUntil([&] { return snack(u"No se encontró el pedido #Z-9 en el historial."_s); }));
    // Still the three openings of A-12; the failed searches opened no page.
    EXPECT_EQ(abiertos.size(), 3);
}

// The closing screen's movements carry the chips of the tickets they refer to; a tap opens the order.
TEST_F(TicketNavegacionTest, TheClosingScreensMovementsCarryTheirTicketChips) {
    domain::MovimientoCaja reembolso;
    reembolso.idMovimiento = u"m1"_s;
    reembolso.idNegocio = u"n1"_s;
    reembolso.tipo = domain::TipoMovimientoCaja::reembolso;
    reembolso.monto = 10.5;
    reembolso.concepto = u"Devolución del pedido #A-12"_s;
    reembolso.idVenta = u"v-12"_s;
    reembolso.creadoEn = referencia;
    // Copied from the refund, so it keeps the business and date; the sale id has to be cleared
    // below or this movement would also point to v-12.
    domain::MovimientoCaja abono = reembolso;
    abono.idMovimiento = u"m2"_s;
    abono.tipo = domain::TipoMovimientoCaja::entrada;
    abono.monto = 0.01;
    // With no sale id, the two chips can only come from the folios written in this text: "#B-7,
    // #B-8" gives "#B-7" and "#B-8".
    abono.concepto = u"Abono a cuenta de Lupita: #B-7, #B-8"_s;
    abono.idVenta.reset();
    domain::MovimientoCaja gasto = reembolso;
    gasto.idMovimiento = u"m3"_s;
    gasto.tipo = domain::TipoMovimientoCaja::salida;
    gasto.concepto = u"Compra de hielo"_s;
    gasto.idVenta.reset();
    auto* tab = ui::crearCorteMovimientosTab({reembolso, abono, gasto});
    contenido->layout()->addWidget(tab);
    QApplication::processEvents();

    // Finds a movement's row by its object name, such as "movimiento_m1", then the chips inside
    // it; the result is null if either is absent.
    const auto wrapDe = [&](const char* id) {
        auto* fila = tab->findChild<QWidget*>(u"movimiento_"_s + QString::fromLatin1(id));
        return fila != nullptr ? fila->findChild<TicketRelacionadosWrap*>() : nullptr;
    };
    ASSERT_NE(wrapDe("m1"), nullptr);
    EXPECT_EQ(etiquetas(*wrapDe("m1")), QStringList{u"Ticket #A-12"_s});
    ASSERT_NE(wrapDe("m2"), nullptr);
    EXPECT_EQ(etiquetas(*wrapDe("m2")), (QStringList{u"#B-7"_s, u"#B-8"_s}));
    EXPECT_EQ(wrapDe("m3"), nullptr) << "a movement without tickets has no chips";
    saveScreenshot(ventana, u"ticket_chips_corte"_s);

    // The mock has no answer set up here and would return no sale, so v-12 has to come from the
    // movement's own idVenta.
    QTest::mouseClick(wrapDe("m1")->chips().front(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return abiertos == QStringList{u"v-12"_s}; }));
}

} // namespace
} // namespace korvel::test
