// A related-ticket chip whose movement names only a folio: the folio is looked up against the stand-in over
// HTTP behind the search dialog, the order it finds opens, and a second tap on the same day opens it from
// memory without asking the backend again.

#include "app/data/datasources/remote/ventas_consultas.h"
#include "app/data/repositories/ventas/ventas_repository_impl.h"
#include "app/presentation/navigation/pedido_detalle_apertura.h"
#include "app/presentation/utils/ticket_navigation_helper.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pos/ticket_relacionados_wrap.h"
#include "app/presentation/widgets/progress_dialog.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/integration/ventas_stand_in_fixture.h"

#include <QLabel>
#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>

namespace korvel::test {
namespace {

using namespace Qt::StringLiterals;

// Checks how a tapped chip turns a bare folio into an opened order, using the real sales
// repository over HTTP and a plain label in place of the order page. The page factory, the
// repository and the remembered folios are held statically, outside any one test, so the teardown
// clears them. The factory set by the test captures a local list by reference and must not outlive
// it. Work left on the global thread pool gets up to ten seconds to end before the base fixture
// goes away.
class TicketNavegacionStandInTest : public VentasStandInTest {
protected:
    void TearDown() override {
        ui::setFabricaPedidoDetalle({});
        ui::TicketNavigationHelper::setVentasRepository({});
        ui::TicketNavigationHelper::limpiarCache();
        QThreadPool::globalInstance()->waitForDone(10000);
        VentasStandInTest::TearDown();
    }
};

TEST_F(TicketNavegacionStandInTest, AFolioIsFoundOverHttpOpensItsOrderAndIsRememberedForTheDay) {
    data::VentasRepositoryImpl::Colaboradores c;
    c.remoto = remoto;
    c.local = ventasLocal;
    auto repo = std::make_shared<data::VentasRepositoryImpl>(c);
    // Starts with nothing remembered; a folio kept from earlier would open the order without the
    // request this test counts.
    ui::TicketNavigationHelper::limpiarCache();
    ui::TicketNavigationHelper::setVentasRepository(repo);
    QStringList abiertos;
    ui::setFabricaPedidoDetalle([&](const QString& idVenta) -> QWidget* {
        abiertos << idVenta;
        return new QLabel(u"Pedido "_s + idVenta);
    });

    // Two sales share the folio; the refund was recorded a minute after the later one.
    const QDateTime momento = QDateTime::currentDateTimeUtc().addSecs(-600);
    const auto venta = [&](const QDateTime& creadoEn) {
        const QString id = nuevoId();
        // Inserts straight into the backend, bypassing the repository under test.
        admin->from("ventas")
            .insert({{"id_venta", id.toStdString()},
                     {"id_negocio", idNegocio.toStdString()},
                     {"folio", "A-12"},
                     {"total", 10.5},
                     {"creado_en", data::ventas_consultas::instanteUtc(creadoEn).toStdString()}})
            .execute();
        return id;
    };
    // A decoy three days older with the same folio; its id is not kept because it must not be
    // opened. The movement is dated 60 seconds after the second sale, so only the dates tell the
    // two apart.
    venta(momento.addDays(-3));
    const QString buscada = venta(momento);

    QWidget ventana;
    ventana.resize(420, 820);
    auto* base = new QWidget;
    auto* columna = new QVBoxLayout(base);
    auto* wrap = new ui::TicketRelacionadosWrap({{std::nullopt, u"A-12"_s}, {std::nullopt, u"Q-404"_s}}, idNegocio,
                                                momento.addSecs(60), true);
    columna->addWidget(wrap, 0, Qt::AlignTop);
    auto* pila = new ui::PageStack(base, &ventana);
    pila->setGeometry(ventana.rect());
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));

    const int antes = static_cast<int>(proxy.requests().size());
    QTest::mouseClick(wrap->chips().front(), Qt::LeftButton);
    // Looked up without waiting: the click is handled synchronously, so the dialog has to exist
    // once it returns.
    auto* dialogo = ventana.findChild<ui::ProgressDialog*>();
    ASSERT_NE(dialogo, nullptr) << "the search shows its dialog at once";
    EXPECT_EQ(dialogo->text(), u"Buscando ticket #A-12..."_s);
    ASSERT_TRUE(waitUntil([&] { return !abiertos.isEmpty(); }, std::chrono::seconds(20)));
    EXPECT_EQ(abiertos, QStringList{buscada});
    ASSERT_TRUE(waitUntil([&] { return ventana.findChild<ui::ProgressDialog*>() == nullptr; }));
    // Counted after the dialog has gone, so this number is the baseline that the second tap must
    // leave unchanged.
    const int despues = static_cast<int>(proxy.requests().size());
    EXPECT_GT(despues, antes) << "the folio went to the backend";
    pila->popToRoot();

    QTest::mouseClick(wrap->chips().front(), Qt::LeftButton);
    // No wait here on purpose: an order opened from memory must appear within the click itself.
    EXPECT_EQ(abiertos, (QStringList{buscada, buscada})) << "opened from memory";
    EXPECT_EQ(static_cast<int>(proxy.requests().size()), despues);
    pila->popToRoot();

    QTest::mouseClick(wrap->chips().back(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil(
        [&] {
            for (auto* s : ventana.findChildren<ui::SnackBar*>()) {
                if (s->text() == u"No se encontró el pedido #Q-404 en el historial."_s) {
                    return true;
                }
            }
            return false;
        },
        std::chrono::seconds(20)));
    // Still the two openings of A-12, so the unknown folio opened no page.
    EXPECT_EQ(abiertos.size(), 2);
}

} // namespace
} // namespace korvel::test
