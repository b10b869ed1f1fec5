// The table tip editor offscreen with real keys and clicks: what the field keeps as it is typed, the amount and
// percentage previews, the chips, the jar it picks and what it stores (rounded to centavos).

#include "app/presentation/screens/mesas/modal_propina_mesa.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QTest>
#include <QThread>

using korvel::domain::CajitaPropina;
using korvel::domain::Venta;
using korvel::ui::ModalPropinaMesa;

namespace {

using korvel::test::waitUntil;

// Builds a sale whose total already includes the tip, so what the customer owed without it is
// total minus propina: venta(200, 230, 30) stands for 200 plus a tip of 30. Nothing here checks
// the sums.
Venta venta(double subtotal, double total, double propina) {
    Venta v;
    v.idVenta = "v1";
    v.idNegocio = "n1";
    v.folio = "A-7";
    v.nombreMesa = QStringLiteral("Terraza 2");
    v.subtotal = subtotal;
    v.total = total;
    v.propina = propina;
    return v;
}

// An empty `empleados` makes a jar for everyone, not a jar for nobody; the jar order test below
// relies on it.
CajitaPropina cajita(const QString& id, const QString& nombre, QStringList empleados, bool activa = true) {
    CajitaPropina c;
    c.idCajita = id;
    c.nombre = nombre;
    c.empleadosIds = std::move(empleados);
    c.activa = activa;
    return c;
}

class ModalPropinaMesaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reads the member when the editor calls it, so a test must fill `cajitas` before `abrir`.
        servicios.cargarCajitas = [this](const QString&) { return QtFuture::makeReadyFuture(cajitas); };
        servicios.guardarPropina = [this](const QString& id, double total, double propina) {
            // Stored as total first, tip second; the checks read them back in that order.
            guardados.emplace_back(total, propina);
            // The reply starts from the sale `abrir` was given, so only the id, the total and the
            // tip can differ from it.
            Venta v = actual;
            v.idVenta = id;
            v.total = total;
            v.propina = propina;
            return QtFuture::makeReadyFuture(v);
        };
        servicios.asignarCajita = [this](const QString& c, const QString&, const QString& v) {
            // Recorded as jar, colon, sale, such as "c2:v1"; the middle argument is left out and
            // so goes unchecked.
            asignadas << c + ":" + v;
            return QtFuture::makeReadyFuture();
        };
    }
    // The editor is a child of the window and goes with it, while the services and lists its
    // callbacks write to still exist.
    void TearDown() override { ventana.reset(); }

    // Opens the editor over a window `ancho` wide.
    ModalPropinaMesa* abrir(const Venta& v, int ancho = 1000) {
        // Must be set before the editor opens, because the fake save copies it into its answer.
        actual = v;
        ventana = std::make_unique<QWidget>();
        ventana->resize(ancho, 760);
        ventana->show();
        resultado = ModalPropinaMesa::show(ventana.get(), v, servicios, "e1");
        ModalPropinaMesa* m = ventana->findChild<ModalPropinaMesa*>();
        ventana->activateWindow();
        // An EXPECT does not stop the test, so a null editor is still returned and callers assert
        // on it before use.
        EXPECT_TRUE(waitUntil([&] { return m && m->isVisible(); }));
        QTest::qWait(20);
        return m;
    }
    // The label must exist, as the lookup is dereferenced directly.
    static QString texto(ModalPropinaMesa* m, const char* nombre) { return m->findChild<QLabel*>(nombre)->text(); }
    static void clic(ModalPropinaMesa* m, const QString& nombre) {
        auto* b = m->findChild<QPushButton*>(nombre);
        // ASSERT leaves just this helper, and needs it to return void; the calling test carries on
        // after the failure is recorded.
        ASSERT_NE(b, nullptr) << nombre.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }

    korvel::ui::PropinaMesaServicios servicios;
    std::vector<CajitaPropina> cajitas;
    std::vector<std::pair<double, double>> guardados;
    QStringList asignadas;
    Venta actual;
    // Stays unfinished while the editor is open, so tests use it to tell a completed save from a
    // refused one.
    QFuture<std::optional<Venta>> resultado;
    std::unique_ptr<QWidget> ventana;
};

// Typing drops each bad key on its own, so "7a8" ends as "78", while a paste is cut at the first
// character that does not fit: "12.345abc" gives "12.34". A paste that does not start with a
// digit, such as ".5" or "-4", leaves nothing.
TEST_F(ModalPropinaMesaTest, TheFieldKeepsTheLeadingAmountAsItIsTypedOrPasted) {
    struct Caso {
        const char* texto;
        bool pegado;
        const char* queda;
    };
    const Caso casos[] = {
        {"12.345", false, "12.34"}, {"7a8", false, "78"},         {"3..", false, "3."}, {"1.5.", false, "1.5"},
        {".5", true, ""},           {"12.345abc", true, "12.34"}, {"20", true, "20"},   {"-4", true, ""},
    };
    auto* m = abrir(venta(200, 200, 0));
    ASSERT_NE(m, nullptr);
    for (const auto& c : casos) {
        // Without this the next row would be added to the text the previous one left.
        m->campo()->clear();
        if (c.pegado) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.texto));
            QTest::keySequence(m->campo(), QKeySequence::Paste);
        } else {
            QTest::keyClicks(m->campo(), QString::fromLatin1(c.texto));
        }
        EXPECT_EQ(m->campo()->text(), QString::fromLatin1(c.queda)) << c.texto;
    }
}

TEST_F(ModalPropinaMesaTest, AmountAndPercentagePreviewTheTipAndTheNewTotal) {
    // Subtotal 200 and total 230 that includes a tip of 30.
    auto* m = abrir(venta(200, 230, 30));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->tipo(), ModalPropinaMesa::Tipo::monto);
    EXPECT_EQ(m->campo()->text(), QStringLiteral("30"));
    // The old tip is taken out before the new one goes in: 230 - 30 + 30 = 230, not 260.
    EXPECT_EQ(texto(m, "nuevoTotal"), QStringLiteral("$230.00"));
    clic(m, "tipoPorcentaje");
    EXPECT_EQ(m->campo()->text(), QStringLiteral("30")) << "switching keeps the typed value";
    clic(m, "rapido_10");
    // 10 percent of the subtotal 200 is 20, and the new total is 200 + 20 = 220; the stored tip of
    // 30 plays no part.
    EXPECT_EQ(texto(m, "propinaCliente"), QStringLiteral("+$20.00"));
    EXPECT_EQ(texto(m, "nuevoTotal"), QStringLiteral("$220.00"));
    QTest::qWait(50);
    korvel::test::saveScreenshot(*ventana, QStringLiteral("mesas_propina"));

    clic(m, "tipoMonto");
    m->campo()->clear();
    QTest::keyClicks(m->campo(), "20");
    clic(m, "rapido_50");
    EXPECT_EQ(m->campo()->text(), QStringLiteral("50")) << "a chip replaces, never adds";
}

TEST_F(ModalPropinaMesaTest, APercentageOfASaleWithoutSubtotalTakesTheTotal) {
    auto* m = abrir(venta(0, 250, 0));
    ASSERT_NE(m, nullptr);
    clic(m, "tipoPorcentaje");
    QTest::keyClicks(m->campo(), "10");
    // With a subtotal of 0 the base is the total: 10 percent of 250 is 25.
    EXPECT_DOUBLE_EQ(m->propinaCalculada(), 25.0);
}

TEST_F(ModalPropinaMesaTest, SavingStoresCentavosAndTheJarOrRemovesTheTip) {
    struct Caso {
        const char* nombre;
        Venta venta;
        std::vector<CajitaPropina> cajitas;
        std::function<void(ModalPropinaMesa*)> accion;
        double total;
        double propina;
        QStringList asignadas;
    };
    // First row: 112.5 - 12.5 leaves 100, and the tip rounded to 13 makes 113. Second: removing
    // the tip leaves 230 - 30 = 200 and assigns no jar although one is active. Third: 15 percent
    // of 123.45 is 18.5175, stored as 18.52, so the total is 141.97; jar c2 wins because it lists
    // e1, over the inactive c0 and the general c1.
    const std::vector<Caso> casos = {
        {"12.5 opens as 13 and saves 13",
         venta(100, 112.5, 12.5),
         {},
         [](ModalPropinaMesa* m) { clic(m, "guardarPropina"); },
         113,
         13,
         {}},
        {"Quitar stores tip 0 and total 200",
         venta(200, 230, 30),
         {cajita("c1", "Salón", {})},
         [](ModalPropinaMesa* m) { clic(m, "quitarPropina"); },
         200,
         0,
         {}},
        {"a percentage rounded to centavos, halves away from zero",
         venta(123.45, 123.45, 0),
         {cajita("c0", "Vieja", {}, false), cajita("c1", "General", {}), cajita("c2", "Meseros", {"e1"})},
         [](ModalPropinaMesa* m) {
             clic(m, "tipoPorcentaje");
             QTest::keyClicks(m->campo(), "15");
             clic(m, "guardarPropina");
         },
         141.97,
         18.52,
         {"c2:v1"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        cajitas = c.cajitas;
        // The rows share one fixture, so leftovers would break the check for exactly one save per
        // row.
        guardados.clear();
        asignadas.clear();
        auto* m = abrir(c.venta);
        ASSERT_NE(m, nullptr);
        // The jars arrive after the editor shows (later on a loaded machine): the choice follows them.
        auto* general = m->findChild<QLabel*>("cajitaGeneral");
        // The label is visible just when there are no jars, so one condition covers both kinds of
        // row. Acting earlier could save before the jar is chosen.
        EXPECT_TRUE(waitUntil([&] { return general->isVisible() == c.cajitas.empty(); }));
        c.accion(m);
        ASSERT_TRUE(waitUntil([&] { return resultado.isFinished(); }));
        // ASSERT rather than EXPECT, since the next lines index the first element.
        ASSERT_EQ(guardados.size(), 1u);
        EXPECT_DOUBLE_EQ(guardados[0].first, c.total);
        EXPECT_DOUBLE_EQ(guardados[0].second, c.propina);
        EXPECT_EQ(asignadas, c.asignadas);
        ASSERT_TRUE(resultado.result().has_value());
        EXPECT_DOUBLE_EQ(resultado.result()->propina, c.propina);
        ventana.reset();
    }
}

TEST_F(ModalPropinaMesaTest, AFailedSaveStaysOpenWithItsValues) {
    // Has to be replaced before `abrir`, which hands the services to the editor.
    servicios.guardarPropina = [](const QString&, double, double) {
        QPromise<Venta> p;
        // A promise must be started before it can hold an exception, and finished before its
        // future counts as finished.
        p.start();
        p.setException(std::make_exception_ptr(std::runtime_error("sin red")));
        p.finish();
        return p.future();
    };
    auto* m = abrir(venta(200, 200, 0));
    ASSERT_NE(m, nullptr);
    QTest::keyClicks(m->campo(), "25");
    clic(m, "guardarPropina");
    // There is no event to wait for when nothing should close, so a fixed pause gives the failure
    // time to arrive before the checks.
    QTest::qWait(50);
    EXPECT_FALSE(resultado.isFinished());
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(m->campo()->text(), QStringLiteral("25"));
    // The button works again after the failure, so the user can retry with the same amount.
    EXPECT_TRUE(m->findChild<QPushButton*>("guardarPropina")->isEnabled());
}

TEST_F(ModalPropinaMesaTest, TheJarOfTheEmployeeComesFirstThenOneForEveryoneThenAnyActive) {
    // The order is chosen to mislead a plain first match: the closed jar lists e1 and comes first,
    // and the general one stands before "Meseros". So e1 must pass over both to reach "m", e9
    // falls to "g", and without "g" it takes "a" although that jar lists only e2.
    const std::vector<CajitaPropina> todas = {cajita("x", "Cerrada", {"e1"}, false), cajita("a", "Cocina", {"e2"}),
                                              cajita("g", "General", {}), cajita("m", "Meseros", {"e1"})};
    EXPECT_EQ(ModalPropinaMesa::cajitaDeEmpleado(todas, "e1"), std::optional<QString>("m"));
    EXPECT_EQ(ModalPropinaMesa::cajitaDeEmpleado(todas, "e9"), std::optional<QString>("g"));
    EXPECT_EQ(ModalPropinaMesa::cajitaDeEmpleado({todas[0], todas[1]}, "e9"), std::optional<QString>("a"));
    EXPECT_EQ(ModalPropinaMesa::cajitaDeEmpleado({todas[0]}, "e1"), std::nullopt);
}

TEST_F(ModalPropinaMesaTest, AtExactly750ItIsADialogAndBelowABottomSheet) {
    for (const int ancho : {750, 749}) {
        SCOPED_TRACE(ancho);
        auto* m = abrir(venta(100, 100, 0), ancho);
        ASSERT_NE(m, nullptr);
        auto* panel = korvel::ui::BottomSheet::of(m)->panel();
        // The panel's corner is mapped to window coordinates so that its bottom edge can be
        // compared with the window height.
        const QRect r(panel->mapTo(ventana.get(), QPoint(0, 0)), panel->size());
        if (ancho == 750) {
            EXPECT_LT(r.bottom(), ventana->height() - 10);
        } else {
            // QRect::bottom() is top + height - 1, so a panel flush with the 760 pixel window ends
            // at 759, which passes the limit of 758. The dialog must end above 750.
            EXPECT_GE(r.bottom(), ventana->height() - 2);
        }
        ventana.reset();
    }
}

} // namespace
