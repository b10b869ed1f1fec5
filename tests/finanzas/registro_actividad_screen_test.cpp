// The activity log screen with real input over a scripted repository: search, kind chips, the day picker,
// the banner on both sides of 450, card states (a rejected refund shows its amount, adds nothing and offers
// no reprint), the reprint through a fake, the detail texts and the empty view. Writes actividad_*.png.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/presentation/providers/registro_actividad_provider.h"
#include "app/presentation/screens/actividad/actividad_detalle_dialog.h"
#include "app/presentation/screens/actividad/actividad_lista.h"
#include "app/presentation/screens/actividad/actividad_widgets.h"
#include "app/presentation/screens/actividad/registro_actividad_screen.h"
#include "app/presentation/widgets/selector_fechas.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/teclear.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <mutex>

namespace korvel::ui {
namespace {

using domain::RegistroActividad;
using namespace Qt::StringLiterals;

// Returns the same entries whatever the limit or the dates, and notes what was asked. Any
// narrowing seen in the tests is therefore done after the read, and the day filter can only be
// checked through the query it sends. The mutex covers both lists, since a read may run while the
// test is looking at them.
class RepositorioFijo : public domain::RegistroActividadRepository {
public:
    void registrarActividad(const RegistroActividad&) override {}
    std::vector<RegistroActividad> getRegistros(const QString&, int limit, const std::optional<QDateTime>& desde,
                                                const std::optional<QDateTime>&) override {
        std::lock_guard lock(mutex);
        // Keeps the limit and the start date but not the end date. The tests tell a day's read
        // from a read of the latest entries by the limit.
        lecturas.push_back({limit, desde});
        return registros;
    }
    std::mutex mutex;
    std::vector<RegistroActividad> registros;
    std::vector<std::pair<int, std::optional<QDateTime>>> lecturas;
};

// Builds an entry with the fields that every kind needs. All of them share one moment, so tests
// have to find entries by id and not by time.
RegistroActividad entrada(const QString& id, const QString& tipo, double monto, const QString& estado) {
    RegistroActividad r;
    r.idRegistro = id;
    r.idNegocio = u"neg-1"_s;
    r.tipoEvento = tipo;
    r.titulo = u"Movimiento "_s + id;
    r.monto = monto;
    r.estado = estado;
    // A local time with no zone, so the 06:05 PM expected in the detail holds on any machine.
    r.creadoEn = QDateTime(QDate(2026, 12, 18), QTime(18, 5));
    return r;
}

// Shows the screen over five entries, each chosen for one case: a cash-out approved by PIN, a
// cancellation with no authoriser, a rejected and an approved refund, and a cash closing with no
// amount.
class RegistroActividadScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fonts and theme are applied before the screen is built, so its widgets are measured and
        // painted with them from the start.
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        repo = std::make_shared<RepositorioFijo>();
        auto salida = entrada(u"s1"_s, u"salida_caja"_s, 150.50, u"aprobado"_s);
        salida.descripcion = u"Pago al proveedor de hielo"_s;
        salida.nombreAdminAutorizador = u"Ana Dueña"_s;
        salida.metodoAutorizacion = u"pin"_s;
        salida.nombreSolicitante = u"Memo Caja"_s;
        salida.rolSolicitante = u"cajero"_s;
        // nombreAdminAutorizador is left empty on purpose: the detail must then show its text for
        // an unknown authoriser.
        auto cancelacion = entrada(u"c1"_s, u"cancelacion_pedido"_s, 89.99, u"aprobado"_s);
        cancelacion.folio = u"A-77"_s;
        cancelacion.idVenta = u"venta-77"_s;
        cancelacion.nombreSolicitante = u"Lucía Núñez"_s;
        cancelacion.rolSolicitante = u"Mesero"_s;
        // Both keys are filled because the detail is expected to have a block for the products
        // removed and another for those added.
        cancelacion.detallesJson = {{"items_eliminados", {"2x Tacos al pastor"}}, {"items_agregados", {"1x Agua"}}};
        // Two refunds that differ in state. The banner has to show 0.01, whereas counting the
        // rejected one as well would give 40.02.
        auto rechazada = entrada(u"d1"_s, u"devolucion_reembolso"_s, 40.01, u"rechazado"_s);
        auto devolucion = entrada(u"d2"_s, u"devolucion_reembolso"_s, 0.01, u"aprobado"_s);
        auto cierre = entrada(u"z1"_s, u"cierre_caja"_s, 0, u"aprobado"_s);
        repo->registros = {salida, cancelacion, rechazada, devolucion, cierre};
        provider = std::make_shared<RegistroActividadProvider>(repo);
        RegistroActividadScreen::Servicios s;
        s.registros = provider;
        // The same business id that entrada() writes into the entries.
        s.idNegocio = [] { return std::optional(u"neg-1"_s); };
        // The rule for offering a reprint is injected and not built into the screen. It needs both
        // an approved state and one of three kinds: d1 fails on the state, c1 and z1 on the kind,
        // so only s1 and d2 qualify.
        s.reimprimible = [](const RegistroActividad& r) {
            return r.esAprobado() && (r.tipoEvento == u"salida_caja" || r.tipoEvento == u"devolucion_reembolso" ||
                                      r.tipoEvento == u"abono_credito");
        };
        // Only notes the id, so the tests can count reprints without a printer.
        s.reimprimir = [this](QWidget*, const RegistroActividad& r) { reimpresos.push_back(r.idRegistro); };
        pantalla = std::make_unique<RegistroActividadScreen>(s);
        pantalla->resize(900, 900);
        pantalla->show();
        // Nothing here calls cargar(): the screen starts its first read itself. Waiting for the 5
        // rows means each test begins with the list filled.
        ASSERT_TRUE(test::waitUntil([&] { return pantalla->modelo()->rowCount() == 5; }));
    }

    // Finds the row by id so that the tests do not depend on how the model orders entries. It
    // returns -1 when the entry is filtered out or missing.
    int fila(const QString& id) const {
        for (int i = 0; i < pantalla->modelo()->rowCount(); ++i) {
            if (pantalla->modelo()->registro(i).idRegistro == id) {
                return i;
            }
        }
        return -1;
    }
    // The reprint and detail areas are zones of a card and not child widgets, so they cannot be
    // looked up by name. Their rectangles are computed from the card's data and the row's
    // visualRect, which is in viewport coordinates and needs the list to be laid out already.
    DisposicionActividad disposicion(int f) const {
        const QModelIndex index = pantalla->modelo()->index(f);
        return DisposicionActividad::de(pantalla->modelo()->tarjeta(f), pantalla->lista()->visualRect(index));
    }
    // Clicks on the viewport, because the zones are in its coordinates. A click sent to the list
    // itself would be offset by any frame around it.
    void tocar(const QRectF& zona) {
        QTest::mouseClick(pantalla->lista()->viewport(), Qt::LeftButton, {}, zona.center().toPoint());
    }
    // Joins label and value as in "Reembolsos=$0.01", so one comparison covers the order, the
    // labels and the amounts.
    std::vector<QString> etiquetasBanner() const {
        std::vector<QString> e;
        for (const auto& m : pantalla->banner()->metricas()) {
            e.push_back(m.etiqueta + u"="_s + m.valor);
        }
        return e;
    }

    std::shared_ptr<RepositorioFijo> repo;
    std::shared_ptr<RegistroActividadProvider> provider;
    std::unique_ptr<RegistroActividadScreen> pantalla;
    std::vector<QString> reimpresos;
};

TEST_F(RegistroActividadScreenTest, SearchChipsAndTheBannerFollowWhatIsShown) {
    EXPECT_EQ(pantalla->estadoMostrado(), u"lista"_s);
    // The rejected refund adds nothing: refunds sum only the approved centavo.
    EXPECT_EQ(etiquetasBanner(),
              (std::vector<QString>{u"Salidas Caja=$150.50"_s, u"Cancelaciones=$89.99"_s, u"Reembolsos=$0.01"_s}));
    test::saveScreenshot(*pantalla, u"actividad_lista"_s);

    // Matches the requester "Lucía Núñez" of c1 despite the capitals. The accented Í has to be
    // folded as well, which plain ASCII lowercasing would not do.
    test::teclear(pantalla->busqueda(), u"LUCÍA"_s);
    ASSERT_EQ(pantalla->modelo()->rowCount(), 1);
    EXPECT_EQ(pantalla->modelo()->registro(0).idRegistro, u"c1"_s);
    // The cash-out is hidden by the search, so its 150.50 leaves the total: the banner sums the
    // rows shown and not the rows loaded.
    EXPECT_EQ(etiquetasBanner()[0], u"Salidas Caja=$0.00"_s);
    // The clear button empties the field and the filter.
    QAction* limpiar = pantalla->busqueda()->findChild<QAction*>(u"limpiarBusqueda"_s);
    ASSERT_NE(limpiar, nullptr);
    EXPECT_TRUE(limpiar->isVisible());
    limpiar->trigger();
    EXPECT_TRUE(pantalla->busqueda()->text().isEmpty());
    EXPECT_EQ(pantalla->modelo()->rowCount(), 5);

    QTest::mouseClick(pantalla->chips()->chip(u"salida_caja"_s), Qt::LeftButton);
    ASSERT_EQ(pantalla->modelo()->rowCount(), 1);
    EXPECT_TRUE(pantalla->chips()->chip(u"salida_caja"_s)->isChecked());
    EXPECT_EQ(etiquetasBanner(),
              (std::vector<QString>{u"Salidas Caja=$150.50"_s, u"Cancelaciones=$0.00"_s, u"Reembolsos=$0.00"_s}));
    // No seeded entry is of this kind, so the list is emptied by the filter while the provider
    // still holds five.
    QTest::mouseClick(pantalla->chips()->chip(u"abono_credito"_s), Qt::LeftButton);
    EXPECT_EQ(pantalla->estadoMostrado(), u"vacio"_s) << "entries the filters hide show the empty view";
    test::saveScreenshot(*pantalla, u"actividad_vacia"_s);
    // Takes the filter off again, since the width checks below expect the totals of all five
    // entries.
    QTest::mouseClick(pantalla->chips()->chip(u"todos"_s), Qt::LeftButton);
    EXPECT_EQ(pantalla->modelo()->rowCount(), 5);

    // The banner on both sides of 450.
    pantalla->resize(440, 900);
    // Lets the resize reach the banner before its width is read.
    QApplication::processEvents();
    // The limit applies to the banner's own width, not the window's, so the test first makes sure
    // that a window of 440 leaves it under 450.
    ASSERT_LT(pantalla->banner()->width(), 450);
    // The narrow form renames the first metric and adds a fourth with the number of entries. The
    // wide form goes back to three.
    EXPECT_EQ(etiquetasBanner(), (std::vector<QString>{u"Salidas Efectivo=$150.50"_s, u"Cancelaciones=$89.99"_s,
                                                       u"Reembolsos=$0.01"_s, u"Movimientos=5 regs"_s}));
    test::saveScreenshot(*pantalla, u"actividad_angosta"_s);
    pantalla->resize(500, 900);
    QApplication::processEvents();
    ASSERT_GE(pantalla->banner()->width(), 450);
    EXPECT_EQ(pantalla->banner()->metricas().size(), 3u);
}

TEST_F(RegistroActividadScreenTest, CardsOfferReprintOnlyWhereItIsMeantAndOpenTheirDetail) {
    // The rows must have been laid out before disposicion() asks for their rectangles.
    QApplication::processEvents();
    const int salida = fila(u"s1"_s);
    const int rechazada = fila(u"d1"_s);
    const int cierre = fila(u"z1"_s);
    EXPECT_FALSE(disposicion(salida).reimprimir.isEmpty());
    EXPECT_TRUE(disposicion(rechazada).reimprimir.isEmpty()) << "a rejected refund is not reprinted";
    EXPECT_EQ(pantalla->modelo()->tarjeta(rechazada).monto, u"$40.01"_s) << "but shows its amount";
    EXPECT_TRUE(pantalla->modelo()->tarjeta(rechazada).rechazado);
    EXPECT_TRUE(disposicion(cierre).reimprimir.isEmpty());
    // A closing has an amount of 0, and the card leaves the space blank instead of showing $0.00.
    EXPECT_TRUE(pantalla->modelo()->tarjeta(cierre).monto.isEmpty());
    EXPECT_EQ(pantalla->modelo()->tarjeta(salida).por, u"Por: Ana Dueña"_s);
    EXPECT_TRUE(pantalla->modelo()->tarjeta(salida).porPin);
    EXPECT_EQ(pantalla->modelo()->tarjeta(fila(u"c1"_s)).tickets.size(), 1u);

    // Clicks the zone itself, which also checks that the list's hit areas agree with the computed
    // layout.
    tocar(disposicion(salida).reimprimir);
    EXPECT_EQ(reimpresos, std::vector<QString>{u"s1"_s});

    // The detail of the cancellation: an unknown authoriser, the role as stored, the folio and the products.
    tocar(disposicion(fila(u"c1"_s)).detalles);
    auto* detalle = pantalla->findChild<ActividadDetalleDialog*>();
    ASSERT_NE(detalle, nullptr);
    // Gives "<ninguno>" for a missing label, so the comparison reports it instead of crashing.
    const auto textoDe = [&](const char* nombre) {
        auto* l = detalle->findChild<QLabel*>(QString::fromLatin1(nombre));
        return l ? l->text() : u"<ninguno>"_s;
    };
    // The stored "aprobado" is not shown as it is: the detail has its own wording for it.
    EXPECT_EQ(textoDe("estadoDetalle"), u"APROBADA / EJECUTADA"_s);
    EXPECT_EQ(textoDe("autorizo"), u"No registrado / Sistema"_s);
    EXPECT_EQ(textoDe("solicitante"), u"Lucía Núñez (Mesero)"_s);
    EXPECT_EQ(textoDe("folio"), u"#A-77"_s);
    EXPECT_EQ(textoDe("montoDetalle"), u"$89.99"_s);
    // The entry's 18:05 is shown on a twelve-hour clock as 06:05 PM.
    EXPECT_EQ(textoDe("fechaDetalle"), u"18/12/2026 · 06:05 PM"_s);
    EXPECT_NE(detalle->findChild<QWidget*>(u"eliminados"_s), nullptr);
    EXPECT_NE(detalle->findChild<QWidget*>(u"agregados"_s), nullptr);
    // Cancellations are not among the kinds accepted by reimprimible, so the button is not created
    // at all, rather than disabled.
    EXPECT_EQ(detalle->findChild<QPushButton*>(u"reimprimirDetalle"_s), nullptr);
    test::saveScreenshot(*detalle, u"actividad_detalle"_s);
    QTest::mouseClick(detalle->findChild<QPushButton*>(u"cerrarDetalle"_s), Qt::LeftButton);
    // The old dialog must be gone before another is opened, or findChild could return the one
    // being closed.
    ASSERT_TRUE(test::waitUntil([&] { return pantalla->findChild<ActividadDetalleDialog*>() == nullptr; }));

    // The cash-out's detail reprints and stays open; the rejected refund's reads "RECHAZADA".
    pantalla->abrirDetalle(salida);
    detalle = pantalla->findChild<ActividadDetalleDialog*>();
    ASSERT_NE(detalle, nullptr);
    // Lets the double-click interval pass so that this click is not joined to an earlier one.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(detalle->findChild<QPushButton*>(u"reimprimirDetalle"_s), Qt::LeftButton);
    // One reprint came from the card and one from the detail, both of s1.
    EXPECT_EQ(reimpresos.size(), 2u);
    EXPECT_TRUE(detalle->isVisible());
    detalle->close();
    ASSERT_TRUE(test::waitUntil([&] { return pantalla->findChild<ActividadDetalleDialog*>() == nullptr; }));
    pantalla->abrirDetalle(rechazada);
    detalle = pantalla->findChild<ActividadDetalleDialog*>();
    ASSERT_NE(detalle, nullptr);
    EXPECT_EQ(detalle->findChild<QLabel*>(u"estadoDetalle"_s)->text(), u"RECHAZADA"_s);
    EXPECT_EQ(detalle->findChild<QPushButton*>(u"reimprimirDetalle"_s), nullptr);
    detalle->close();
}

TEST_F(RegistroActividadScreenTest, TheDayPickerFiltersThatDayAndClearingReloadsTheLatest) {
    EXPECT_FALSE(pantalla->botonLimpiarFecha()->isVisible());
    EXPECT_EQ(pantalla->botonFecha()->toolTip(), u"Filtrar por fecha"_s);
    // The picker may appear after the click has returned, so it is polled for. The search starts
    // from the window because the dialog need not be a child of the screen, and the condition
    // stores the pointer it finds.
    QTest::mouseClick(pantalla->botonFecha(), Qt::LeftButton);
    DialogoFecha* picker = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (picker = pantalla->window()->findChild<DialogoFecha*>()) != nullptr; }));
    // Both limits can be selected: the first day offered is 1 January 2025 and the last is
    // tomorrow.
    EXPECT_EQ(picker->calendario()->minimumDate(), QDate(2025, 1, 1));
    EXPECT_EQ(picker->calendario()->maximumDate(), QDate::currentDate().addDays(1));
    picker->calendario()->setSelectedDate(QDate(2026, 12, 18));
    // Accepting the dialog by code takes the place of pressing its confirm button.
    picker->accept();
    ASSERT_TRUE(test::waitUntil([&] { return provider->fechaFiltro() == QDate(2026, 12, 18); }));
    // The filter and the read are waited for separately, because the filter can be set before the
    // repository has been asked. A last read with the day's limit shows that the new query was
    // sent, which the fixed list of results could not show.
    ASSERT_TRUE(test::waitUntil([&] {
        std::lock_guard lock(repo->mutex);
        return !repo->lecturas.empty() && repo->lecturas.back().first == RegistroActividadProvider::kLimiteDia;
    }));
    EXPECT_EQ(pantalla->lineaFecha()->text(), u"Mostrando actividad del: 18 diciembre 2026"_s);
    EXPECT_EQ(pantalla->botonFecha()->toolTip(), u"Filtrado: 18/12/2026"_s);
    EXPECT_TRUE(pantalla->botonLimpiarFecha()->isVisible());
    QTest::mouseClick(pantalla->botonLimpiarFecha(), Qt::LeftButton);
    // Clearing takes the filter away within the click, so it is checked without a wait. Only the
    // reload that follows has to be waited for.
    EXPECT_FALSE(provider->fechaFiltro().has_value());
    ASSERT_TRUE(test::waitUntil([&] {
        std::lock_guard lock(repo->mutex);
        return repo->lecturas.back().first == RegistroActividadProvider::kLimiteReciente;
    }));
    EXPECT_FALSE(pantalla->lineaFecha()->isVisible());
}

TEST_F(RegistroActividadScreenTest, WithNoEntriesTheEmptyViewReloads) {
    {
        // The lock ends with this block, before cargar(). The read takes the same mutex and would
        // be held up if the test still had it.
        std::lock_guard lock(repo->mutex);
        repo->registros.clear();
    }
    pantalla->cargar();
    ASSERT_TRUE(test::waitUntil([&] { return pantalla->estadoMostrado() == u"vacio"_s; }));
    // Counted once the empty view is showing, so any further read comes from the button. The
    // entries stay empty, which makes the number of reads the only visible effect.
    const size_t antes = repo->lecturas.size();
    QTest::mouseClick(pantalla->findChild<QPushButton*>(u"actualizarVacio"_s), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] {
        std::lock_guard lock(repo->mutex);
        return repo->lecturas.size() > antes;
    }));
}

} // namespace
} // namespace korvel::ui
