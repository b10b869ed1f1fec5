// The product report sheet offscreen: its first query on the sales day's clock, a partner chosen from the
// calculator, the refused same-day hours, an older reply never replacing a newer filter's rows, and both faces.

#include "app/core/theme/app_theme.h"
#include "app/core/utils/clock.h"
#include "app/presentation/providers/dashboard_provider.h"
#include "app/presentation/providers/socios_provider.h"
#include "app/presentation/screens/reportes/reporte_productos_sheet.h"
#include "app/presentation/screens/reportes/socio_calculator_card.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "tests/presentation/dashboard_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/presentation/socios_fakes.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>

#include <atomic>
#include <thread>

using korvel::test::FakeDashboardRepository;
using korvel::test::FakeSociosRepository;
using korvel::test::waitUntil;
using korvel::ui::ReporteProductosSheet;

namespace {

// The name doubles as the id, so rows with different names are different products. The total is
// worked out from the other two: 3 units at 10.50 give 31.50.
korvel::domain::ReporteProductoItem fila(const char* nombre, double cantidad, double precio) {
    korvel::domain::ReporteProductoItem f;
    f.idProducto = QString::fromUtf8(nombre);
    f.nombreProducto = QString::fromUtf8(nombre);
    f.nombreCategoria = QStringLiteral("Hamburguesas");
    f.cantidadTotal = cantidad;
    f.precioPromedio = precio;
    f.totalGenerado = cantidad * precio;
    return f;
}

QDateTime negocio(int d, int h, int m, int s = 0) {
    return QDateTime(QDate(2026, 12, d), QTime(h, m, s), QTimeZone(-6 * 3600));
}

// The members are built in this order: the clock is fixed before any provider exists and is
// released last. The repositories are kept as members so that a test can change replies and read
// the recorded queries while the sheet is open.
struct Hoja {
    // 18:30 UTC is 12:30 on Saturday the 19th at UTC−6, so "today" is the 19th on either clock.
    korvel::core::ScopedFixedClock reloj{QDateTime(QDate(2026, 12, 19), QTime(18, 30), Qt::UTC)};
    std::shared_ptr<FakeDashboardRepository> repo = std::make_shared<FakeDashboardRepository>();
    std::shared_ptr<korvel::ui::DashboardProvider> dashboard = std::make_shared<korvel::ui::DashboardProvider>(repo);
    std::shared_ptr<FakeSociosRepository> sociosRepo = std::make_shared<FakeSociosRepository>();
    std::shared_ptr<korvel::ui::SociosProvider> socios = std::make_shared<korvel::ui::SociosProvider>(sociosRepo);
    QWidget ventana;
    // A plain pointer to the sheet that show() returns; this struct does not delete it.
    ReporteProductosSheet* hoja = nullptr;

    // The fakes are filled before the sheet is shown, because opening it starts the first query
    // without any click. The width picks the layout: the tests use 1100 for the dialog and 420 for
    // the bottom sheet.
    explicit Hoja(int ancho, int alto = 900) {
        korvel::core::AppTheme::applyLight(*qApp);
        korvel::domain::SocioNegocio s;
        s.idSocio = QStringLiteral("s1");
        s.idNegocio = QStringLiteral("neg");
        s.nombre = QStringLiteral("Hamburguesas Doña Ñeli");
        s.porcentajeComision = 40;
        s.idsCategorias = {QStringLiteral("cat-hamb")};
        s.idsProductosExcluidos = {QStringLiteral("refresco")};
        sociosRepo->filas = {s};
        // Totals 31.50 and 0.025 add up to 31.525. The half cent and the 2.5 units exercise
        // rounding and fractional quantities, and the long name strains the row's layout.
        repo->reporte = [] {
            return std::vector{fila("Hamburguesa doble con queso y tocino ahumado estilo de la casa", 3, 10.50),
                               fila("Papas", 2.5, 0.01)};
        };
        ventana.resize(ancho, alto);
        ventana.show();
        korvel::ui::ReporteProductosServicios servicios;
        servicios.dashboard = dashboard;
        servicios.socios = socios;
        servicios.idNegocio = [] { return std::optional<QString>(QStringLiteral("neg")); };
        hoja = ReporteProductosSheet::show(&ventana, servicios);
    }
    // The result of findChild is used unchecked, so the name must belong to a label that exists in
    // the sheet.
    QString texto(const char* nombre) const { return hoja->findChild<QLabel*>(QString::fromLatin1(nombre))->text(); }
    QPushButton* boton(const QString& nombre) const { return hoja->findChild<QPushButton*>(nombre); }
    // Waits for the partner list as well as the report, since the calculator can't offer a partner
    // before it arrives. The loading flag may also be false before a query starts, so tests that
    // need rows check their number too.
    bool cargado() const { return !dashboard->cargandoReporte() && socios->socios().size() == 1; }
};

// The tickets' discounts and charges are no product: a line of their own below the products, not counted with them.
TEST(ReporteProductosSheet, TheTicketsDiscountLineStandsBelowTheProductsWithItsOwnLabel) {
    Hoja h(1100);
    // Replaced after the sheet has opened, so the new reply needs a new query: the click on "ayer"
    // below starts it.
    h.repo->reporte = [] {
        // Filled in by hand instead of through fila, so it carries no product id and no quantity,
        // only a name, a category and a negative total.
        korvel::domain::ReporteProductoItem ajuste;
        ajuste.nombreProducto = QStringLiteral("Descuentos y cargos del ticket");
        ajuste.nombreCategoria = QStringLiteral("Ticket");
        ajuste.totalGenerado = -10.5;
        return std::vector{fila("Hamburguesa", 3, 10.50), fila("Papas", 2, 0.01), ajuste};
    };
    QTest::mouseClick(h.boton(QStringLiteral("rapido_ayer")), Qt::LeftButton);
    // The opening reply had two rows, so three rows show that the new reply is the one in place.
    ASSERT_TRUE(waitUntil([&] { return h.cargado() && h.dashboard->reporteProductos().size() == 3; }));
    QCoreApplication::processEvents();
    // Three rows arrived but two are products; the adjustment must be missing from both this count
    // and the list's model.
    EXPECT_EQ(h.texto("productosVendidos"), QStringLiteral("Productos Vendidos (2)"));
    EXPECT_EQ(h.hoja->findChild<QListView*>(QStringLiteral("filasReporte"))->model()->rowCount(), 2);
    auto* linea = h.hoja->findChild<QWidget*>(QStringLiteral("filaAjusteTicket"));
    ASSERT_NE(linea, nullptr);
    EXPECT_TRUE(linea->isVisible());
    EXPECT_EQ(h.texto("etiquetaAjusteTicket"), QStringLiteral("Descuentos y cargos del ticket"));
    // The sign goes before the currency symbol.
    EXPECT_EQ(h.texto("montoAjusteTicket"), QStringLiteral("-$10.50"));
    korvel::test::saveScreenshot(h.ventana, QStringLiteral("reporte_productos_linea_ticket"));
}

TEST(ReporteProductosSheet, OpensOnTodayOfTheSalesDayAndSettlesAPartnerFromTheCalculator) {
    Hoja h(1100);
    // The row count is part of the wait because the loading flag alone could be seen before the
    // first reply.
    ASSERT_TRUE(waitUntil([&] { return h.cargado() && h.dashboard->reporteProductos().size() == 2; }));
    auto q = h.repo->ultimaConsulta();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->inicio, negocio(19, 0, 0));
    EXPECT_EQ(q->fin, negocio(19, 23, 59, 59));
    EXPECT_EQ(q->idNegocio, QStringLiteral("neg"));
    EXPECT_FALSE(q->categorias || q->excluidos || q->incluidos) << "empty sets go as no value";
    EXPECT_EQ(h.texto("productosVendidos"), QStringLiteral("Productos Vendidos (2)"));
    // 3 + 2.5 units; the fraction is kept rather than rounded to whole pieces.
    EXPECT_EQ(h.texto("totalUnidades"), QStringLiteral("Total: 5.5 un."));
    // 31.50 + 0.025 = 31.525, shown to the cent as 31.53.
    EXPECT_EQ(h.texto("ventaTotal"), QStringLiteral("$31.53"));
    EXPECT_EQ(h.texto("subtituloReporte"), QStringLiteral("Filtro por múltiples categorías, horarios y excepciones"));
    korvel::test::saveScreenshot(h.ventana, QStringLiteral("reporte_productos_dialogo_libre"));

    // Keyboard focus on the print button changes only its border, never a dotted rectangle inside it.
    auto* ticket = h.boton(QStringLiteral("ticketTermico"));
    ASSERT_EQ(ticket->text(), QStringLiteral("Imprimir Ticket"));
    // The picture without focus has to be taken first, as it is what the focused one is compared
    // with.
    const QImage sinFoco = ticket->grab().toImage();
    ticket->window()->activateWindow();
    // A widget has keyboard focus only in the active window, so without this wait the hasFocus()
    // check could fail for reasons unrelated to the button.
    ASSERT_TRUE(QTest::qWaitForWindowActive(ticket->window()));
    ticket->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(ticket->hasFocus());
    const QImage conFoco = ticket->grab().toImage();
    ASSERT_EQ(sinFoco.size(), conFoco.size());
    // The grabbed images are in device pixels, so the margins grow with the screen's ratio,
    // rounded up: at 1.5 the scale is 2, which skips a 4-pixel border and 24-pixel corners.
    const int escala = static_cast<int>(std::ceil(ticket->devicePixelRatioF()));
    const int borde = 2 * escala;
    const int esquina = 12 * escala; // the rounded corners' edge
    const int w = conFoco.width();
    const int alto = conFoco.height();
    int dentro = 0;
    for (int y = borde; y < alto - borde; ++y) {
        for (int x = borde; x < w - borde; ++x) {
            // A pixel is in a corner only when it is near a vertical and a horizontal edge at
            // once; the straight edges beyond the border are still compared.
            const bool enEsquina = (x < esquina || x >= w - esquina) && (y < esquina || y >= alto - esquina);
            dentro += !enEsquina && conFoco.pixel(x, y) != sinFoco.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(dentro, 0) << "pixels inside the border changed with focus";
    korvel::test::saveScreenshot(h.ventana, QStringLiteral("reporte_productos_ticket_enfocado"));
    // Focus is dropped so that the later screenshots show the button in its normal state.
    ticket->clearFocus();

    QTest::mouseClick(h.boton(QStringLiteral("modoSocio")), Qt::LeftButton);
    // The query count is checked along with the flag: the flag is already false before the click
    // takes effect, so alone it could end the wait too early.
    ASSERT_TRUE(waitUntil([&] { return h.repo->consultasReporte.size() == 2 && !h.dashboard->cargandoReporte(); }));
    q = h.repo->ultimaConsulta();
    EXPECT_EQ(q->categorias, QStringList{QStringLiteral("cat-hamb")});
    EXPECT_EQ(q->excluidos, QStringList{QStringLiteral("refresco")});
    // The sample partner has no additional products, so this list goes as no value even while the
    // other two are filled.
    EXPECT_FALSE(q->incluidos);
    EXPECT_EQ(h.dashboard->porcentajeSocio(), 40.0);
    EXPECT_EQ(h.texto("subtituloReporte"), QStringLiteral("Liquidación: Hamburguesas Doña Ñeli (40%)"));
    // 40% of 31.525 is 12.61 and the rest, 18.915, rounds to 18.92; together they make the 31.53
    // shown as the total.
    EXPECT_EQ(h.texto("montoSocio"), QStringLiteral("$12.61"));
    EXPECT_EQ(h.texto("montoNegocio"), QStringLiteral("$18.92"));
    EXPECT_EQ(h.hoja->findChild<QPushButton*>(QStringLiteral("ticketTermico"))->text(),
              QStringLiteral("Ticket Térmico"));
    korvel::test::saveScreenshot(h.ventana, QStringLiteral("reporte_productos_dialogo_socio"));

    // The working percentage moves the figures only; the header keeps the partner's stored one.
    QTest::mouseClick(h.boton(QStringLiteral("preset50")), Qt::LeftButton);
    EXPECT_EQ(h.texto("subtituloReporte"), QStringLiteral("Liquidación: Hamburguesas Doña Ñeli (40%)"));
    EXPECT_EQ(h.texto("montoSocioEtiqueta"), QStringLiteral("Socio (50%)"));
    // The split is worked out from the rows already loaded, so changing it must not go back to the
    // repository.
    EXPECT_EQ(h.repo->consultasReporte.size(), 2U) << "a percentage runs no query";

    // "Reporte Libre" empties the filter but keeps the percentage.
    QTest::mouseClick(h.boton(QStringLiteral("modoLibre")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return h.repo->consultasReporte.size() == 3; }));
    EXPECT_FALSE(h.repo->ultimaConsulta()->categorias);
    EXPECT_EQ(h.dashboard->porcentajeSocio(), 50.0);
    // With no partner chosen the same share is labelled as a commission; the 50% comes from the
    // button pressed before.
    EXPECT_EQ(h.texto("montoSocioEtiqueta"), QStringLiteral("Comisión (50%)"));
}

TEST(ReporteProductosSheet, RefusesCrossedHoursOnOneDayAndQuickFiltersResetTheWindow) {
    Hoja h(1100);
    ASSERT_TRUE(waitUntil([&] { return h.cargado(); }));
    h.hoja->elegirHora(true, QTime(18, 0));
    // The start has just moved to 18:00, so 17:59 on the same day is refused and the end stays at
    // 23:59, in the state and on the button alike.
    h.hoja->elegirHora(false, QTime(17, 59));
    EXPECT_EQ(h.hoja->estado().horaFin, QTime(23, 59));
    EXPECT_EQ(h.boton(QStringLiteral("horaFin"))->text(), QStringLiteral("A: 11:59 PM"));
    EXPECT_EQ(h.boton(QStringLiteral("horaInicio"))->text(), QStringLiteral("De: 06:00 PM"));
    // The button that restores the full day is offered only while the hours are narrowed.
    // isVisibleTo asks about the button within the sheet, whether or not the window itself is on
    // screen.
    EXPECT_TRUE(h.boton(QStringLiteral("todoElDia"))->isVisibleTo(h.hoja));
    ASSERT_TRUE(waitUntil([&] { return !h.dashboard->cargandoReporte(); }));
    EXPECT_EQ(h.repo->ultimaConsulta()->inicio, negocio(19, 18, 0));

    QTest::mouseClick(h.boton(QStringLiteral("rapido_ayer")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !h.dashboard->cargandoReporte(); }));
    // The quick filter moves the day to the 18th and also drops the 18:00 start, so the query
    // covers that whole day.
    EXPECT_EQ(h.repo->ultimaConsulta()->inicio, negocio(18, 0, 0));
    EXPECT_EQ(h.repo->ultimaConsulta()->fin, negocio(18, 23, 59, 59));
    EXPECT_FALSE(h.boton(QStringLiteral("todoElDia"))->isVisibleTo(h.hoja));
}

TEST(ReporteProductosSheet, AnOlderReplyNeverReplacesTheRowsOfANewerFilter) {
    Hoja h(1100);
    ASSERT_TRUE(waitUntil([&] { return h.cargado(); }));
    // Atomics, because the reply function runs on other threads while the test goes on turning the
    // event loop. It holds these locals by reference, so both calls must finish before the test
    // ends.
    std::atomic<bool> soltar{false};
    std::atomic<int> llamada{0};
    std::atomic<int> terminadas{0};
    h.repo->reporte = [&] {
        // fetch_add returns the count before adding, so the first call to arrive gets 0 and
        // becomes the slow, old reply; the next one answers at once.
        if (llamada.fetch_add(1) == 0) {
            // Bounded: the test releases it as soon as the newer query is in.
            for (int i = 0; i < 1000 && !soltar; ++i) {
                // At most 1000 waits of 5 ms, about five seconds, so a failed assertion can't
                // leave this thread waiting for good.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            ++terminadas;
            return std::vector{fila("Viejo", 1, 1)};
        }
        ++terminadas;
        return std::vector{fila("Nuevo", 1, 10.50)};
    };
    // Both clicks come without a wait between them, so the second filter is chosen while the first
    // query is still unanswered.
    QTest::mouseClick(h.boton(QStringLiteral("rapido_semana")), Qt::LeftButton);
    QTest::mouseClick(h.boton(QStringLiteral("rapido_mes")), Qt::LeftButton);
    // The old reply is held until both queries are in, which guarantees that it finishes after the
    // newer filter was asked for.
    ASSERT_TRUE(waitUntil([&] { return llamada == 2; }));
    soltar = true;
    ASSERT_TRUE(waitUntil([&] { return terminadas == 2 && !h.dashboard->cargandoReporte(); }));
    // The counter rises just before the reply is returned, so one more turn of the event loop
    // gives a late delivery its chance to overwrite the rows.
    QCoreApplication::processEvents();
    ASSERT_EQ(h.dashboard->reporteProductos().size(), 1U);
    EXPECT_EQ(h.dashboard->reporteProductos().front().nombreProducto, QStringLiteral("Nuevo"));
    EXPECT_EQ(h.texto("ventaTotal"), QStringLiteral("$10.50"));
}

TEST(ReporteProductosSheet, BelowSevenFiftyItIsABottomSheetAndNoRowsDisableTheBottomBar) {
    Hoja h(420, 860);
    // The sheet may already have asked with the sample reply, so the test picks "hoy" again below
    // and then waits for the rows to be empty.
    h.repo->reporte = [] { return std::vector<korvel::domain::ReporteProductoItem>{}; };
    ASSERT_TRUE(waitUntil([&] { return h.cargado(); }));
    h.hoja->establecerFiltroRapido(QStringLiteral("hoy"));
    ASSERT_TRUE(waitUntil([&] { return !h.dashboard->cargandoReporte() && h.dashboard->reporteProductos().empty(); }));
    auto* hoja = korvel::ui::BottomSheet::of(h.hoja);
    // A null result would mean the sheet was opened in its wide form, which is wrong at 420
    // pixels.
    ASSERT_NE(hoja, nullptr);
    EXPECT_EQ(h.texto("sinVentas"), QStringLiteral("Sin ventas para los filtros seleccionados"));
    // With no rows there is nothing to print or export, so both buttons must be off.
    EXPECT_FALSE(h.hoja->findChild<QPushButton*>(QStringLiteral("ticketTermico"))->isEnabled());
    EXPECT_FALSE(h.hoja->findChild<QPushButton*>(QStringLiteral("reportePdf"))->isEnabled());
    // An empty report doesn't hide the calculator: a partner can still be chosen to change the
    // filter.
    EXPECT_TRUE(h.hoja->calculadora()->isVisibleTo(h.hoja));
    korvel::test::saveScreenshot(h.ventana, QStringLiteral("reporte_productos_hoja_vacia"));
}

} // namespace
