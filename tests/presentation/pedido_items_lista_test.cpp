// The items card of the order detail: what each painted line says in every state, and real taps and keys on it.

#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_tarjetas.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_items_lista.h"
#include "tests/presentation/shell_screenshot.h"

#include <gtest/gtest.h>

#include <QTest>

namespace korvel::ui {
namespace {

using domain::Venta;
using pedido_items::Marca;
using namespace Qt::StringLiterals;

// Leaves pagado, opciones and notasCocina as the type sets them; pedido() fills them in on the
// lines that need them.
domain::DetalleVenta linea(const QString& id, int cantidad, double subtotal) {
    domain::DetalleVenta d;
    d.idDetalle = id;
    d.idVenta = u"v1"_s;
    d.cantidad = cantidad;
    d.subtotal = subtotal;
    return d;
}

// The id has to match a line's idDetalle, because the row finds its product name through it.
// costoOriginal is left alone here, so a row built from such a draft shows neither cost nor
// markup.
domain::DetalleVentaDraft draft(const QString& id, const QString& nombre) {
    domain::DetalleVentaDraft d;
    d.idDetalle = id;
    d.nombreProducto = nombre;
    return d;
}

// Four lines: a plain one, one with modifiers and a note, one sold above its cost and a paid one.
struct Pedido {
    // Lines and drafts are joined by idDetalle: each key in drafts repeats the id of one line in
    // venta.detalles.
    Venta venta;
    DraftsDetalle drafts;
};
// Builds a fresh order on each call, so a test can alter its copy freely. The subtotals mix whole
// and fractional amounts to cover both money formats: 91 is shown as $91 and 55.50 as $55.50.
Pedido pedido() {
    Pedido p;
    p.venta.idVenta = u"v1"_s;
    p.venta.folio = u"A-7"_s;
    auto simple = linea(u"d0"_s, 2, 91);
    auto conOpciones = linea(u"d1"_s, 1, 55.50);
    // Only the first modifier carries a price. The expected text, "Queso extra · Salsa verde",
    // joins the names and leaves that price out.
    conOpciones.opciones = {{{"id", "o1"}, {"nombre", "Queso extra"}, {"precioExtra", 10}},
                            {{"id", "o2"}, {"nombre", "Salsa verde"}}};
    // The outer spaces are deliberate: the row has to show the note trimmed.
    conOpciones.notasCocina = u"  Sin cebolla, bien dorado  "_s;
    auto conMarkup = linea(u"d2"_s, 1, 100.50);
    auto pagada = linea(u"d3"_s, 3, 30);
    pagada.pagado = true;
    p.venta.detalles = {simple, conOpciones, conMarkup, pagada};
    p.drafts = {{u"d0"_s, draft(u"d0"_s, u"Taco al pastor"_s)},
                {u"d1"_s, draft(u"d1"_s, u"Gringa"_s)},
                {u"d2"_s, draft(u"d2"_s, u"Lavado completo"_s)},
                {u"d3"_s, draft(u"d3"_s, u"Agua de jamaica"_s)}};
    // Indexed by position, so the order of the drafts above matters: 2 is d2. With a subtotal of
    // 100.50 and a cost of 80, the row must say "Markup: +$20.50".
    p.drafts[2].second.costoOriginal = 80;
    return p;
}

TEST(PedidoItemsFilasTest, EachLineSaysItsQuantityNameModifiersNoteMarkupAndAmount) {
    const Pedido p = pedido();
    const auto filas = pedido_items::filas(p.venta, p.drafts, false, {}, true);
    // Stops the test on a wrong count, since the loop below indexes filas by the positions of the
    // expected rows.
    ASSERT_EQ(filas.size(), 4u);
    struct Esperada {
        QString cantidad, titulo, opciones, nota, monto;
        std::optional<QString> costo, markup;
    };
    const std::vector<Esperada> esperadas{
        {u"2×"_s, u"Taco al pastor"_s, u""_s, u""_s, u"$91"_s, std::nullopt, std::nullopt},
        {u"1×"_s, u"Gringa"_s, u"Queso extra · Salsa verde"_s, u"Sin cebolla, bien dorado"_s, u"$55.50"_s, std::nullopt,
         std::nullopt},
        {u"1×"_s, u"Lavado completo"_s, u""_s, u""_s, u"$100.50"_s, u"Costo original: $80"_s, u"Markup: +$20.50"_s},
        {u"3×"_s, u"Agua de jamaica"_s, u""_s, u""_s, u"$30"_s, std::nullopt, std::nullopt},
    };
    // The index in the trace tells which line failed, as the expectations are the same for each
    // row.
    for (size_t i = 0; i < esperadas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(filas[i].cantidad, esperadas[i].cantidad);
        EXPECT_EQ(filas[i].titulo, esperadas[i].titulo);
        EXPECT_EQ(filas[i].opciones, esperadas[i].opciones);
        EXPECT_EQ(filas[i].nota, esperadas[i].nota);
        EXPECT_EQ(filas[i].monto, esperadas[i].monto);
        EXPECT_EQ(filas[i].costoOriginal, esperadas[i].costo);
        EXPECT_EQ(filas[i].markup, esperadas[i].markup);
    }
    // A line whose product is not among the drafts still shows.
    Venta sinNombre = p.venta;
    // Only the line's id changes while the drafts keep d0, so the lookup by id finds nothing and
    // the title falls back to the placeholder.
    sinNombre.detalles[0].idDetalle = u"otra"_s;
    EXPECT_EQ(pedido_items::filas(sinNombre, p.drafts, false, {}, true)[0].titulo, u"(producto)"_s);
}

TEST(PedidoItemsFilasTest, TheMarksAndTheCancelButtonFollowTheModeTheLineAndTheOrder) {
    const Pedido p = pedido();
    // One combination of the three inputs that decide a row's mark and button: split mode, whether
    // cancelling is offered, and the state of the order. The paid d3 keeps its paid mark and has
    // no button in each of them.
    struct Caso {
        const char* nombre;
        bool division;
        bool conCancelacion;
        domain::EstadoVenta estado;
        // Per line d0..d3: mark, selected, cancellable.
        std::vector<std::tuple<Marca, bool, bool>> filas;
    };
    const auto pendiente = domain::EstadoVenta::pendientePago;
    const std::vector<Caso> casos{
        {"live order",
         false,
         true,
         pendiente,
         {{Marca::ninguna, false, true},
          {Marca::ninguna, false, true},
          {Marca::ninguna, false, true},
          {Marca::pagada, false, false}}},
        {"split mode, d1 chosen",
         true,
         true,
         pendiente,
         {{Marca::casilla, false, false},
          {Marca::casilla, true, false},
          {Marca::casilla, false, false},
          {Marca::pagada, false, false}}},
        {"cancelled order",
         false,
         true,
         domain::EstadoVenta::cancelada,
         {{Marca::ninguna, false, false},
          {Marca::ninguna, false, false},
          {Marca::ninguna, false, false},
          {Marca::pagada, false, false}}},
        {"no cancellation offered",
         false,
         false,
         pendiente,
         {{Marca::ninguna, false, false},
          {Marca::ninguna, false, false},
          {Marca::ninguna, false, false},
          {Marca::pagada, false, false}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Venta v = p.venta;
        v.estadoVenta = c.estado;
        // d1 is passed as selected in all the cases, yet only split mode may report it so; the
        // other cases show that a leftover selection is ignored outside that mode.
        const auto filas = pedido_items::filas(v, p.drafts, c.division, {u"d1"_s}, c.conCancelacion);
        ASSERT_EQ(filas.size(), c.filas.size());
        for (size_t i = 0; i < filas.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(filas[i].marca, std::get<0>(c.filas[i]));
            EXPECT_EQ(filas[i].seleccionada, std::get<1>(c.filas[i]));
            EXPECT_EQ(filas[i].cancelable, std::get<2>(c.filas[i]));
        }
    }
}

// The card as the detail builds it, on its own, 380 wide.
struct Tarjeta {
    // The order is a local that ends with this constructor while the card lives on, so the tests
    // rely on the card holding its own data. Both callbacks capture this, so a Tarjeta has to stay
    // where it was built.
    explicit Tarjeta(bool division, const QSet<QString>& seleccion = {}) {
        const Pedido p = pedido();
        card = std::make_unique<PedidoItemsCard>(
            p.venta, p.drafts, division, seleccion, [this](const QString& id) { alternadas << id; },
            [this](const domain::DetalleVenta& l) { canceladas << l.idDetalle; });
        // Qt answers -1 when a widget's height does not depend on its width; 600 then stands in,
        // so the card has a usable size in either case.
        card->resize(380, card->heightForWidth(380) > 0 ? card->heightForWidth(380) : 600);
        card->show();
        lista = card->lista();
    }
    // The point is in the list's own coordinates, the same ones its zona methods answer in, so a
    // zone's center can be passed straight on.
    void clic(const QPoint& punto) { QTest::mouseClick(lista, Qt::LeftButton, {}, punto); }

    std::unique_ptr<PedidoItemsCard> card;
    // Belongs to the card and is valid only as long as the card is.
    PedidoItemsLista* lista = nullptr;
    // The ids in the order the callbacks received them. The callbacks do nothing else, so the card
    // keeps its first data and selection through a whole test.
    QStringList alternadas, canceladas;
};

TEST(PedidoItemsListaTest, TheCancelButtonOfALineOffersThatLineAndTheRestOfTheRowDoesNothing) {
    Tarjeta t(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t.card.get()));
    test::saveScreenshot(*t.card, u"pedido_items_card"_s);
    for (const QString& id : {u"d0"_s, u"d1"_s, u"d2"_s}) {
        const auto zona = t.lista->zonaCancelar(id);
        ASSERT_TRUE(zona.has_value()) << id.toStdString();
        EXPECT_GE(zona->width(), 44) << "a touch target";
        // The button must lie within its own row, or a tap on it could count for a neighbour.
        EXPECT_TRUE(t.lista->zonaFila(id)->contains(zona->center()));
    }
    EXPECT_FALSE(t.lista->zonaCancelar(u"d3"_s).has_value()) << "a paid line keeps its place";
    t.clic(t.lista->zonaCancelar(u"d1"_s)->center());
    EXPECT_EQ(t.canceladas, QStringList({u"d1"_s}));
    // The name, the amount and the paid line do not cancel anything.
    t.clic(t.lista->zonaFila(u"d0"_s)->topLeft() + QPoint(50, 8));
    t.clic(t.lista->zonaFila(u"d3"_s)->center());
    // Pressed on one button, let go on another: nothing.
    QTest::mousePress(t.lista, Qt::LeftButton, {}, t.lista->zonaCancelar(u"d0"_s)->center());
    // Press and release land on the buttons of two different lines, so neither d0 nor d2 may be
    // added to the list checked next.
    QTest::mouseRelease(t.lista, Qt::LeftButton, {}, t.lista->zonaCancelar(u"d2"_s)->center());
    EXPECT_EQ(t.canceladas, QStringList({u"d1"_s}));
    EXPECT_TRUE(t.alternadas.isEmpty());

    // From the keyboard: the focus is on the button tapped last; the arrows move it over the lines that have one,
    // Enter and Space press it.
    QTest::keyClick(t.lista, Qt::Key_Down);
    QTest::keyClick(t.lista, Qt::Key_Down); // d3 is paid: the focus stays on d2
    // Presses d2, where the focus stopped. The two steps up then pass d1 and reach d0, which Space
    // presses, giving d1, d2, d0 in the final list.
    QTest::keyClick(t.lista, Qt::Key_Return);
    QTest::keyClick(t.lista, Qt::Key_Up);
    QTest::keyClick(t.lista, Qt::Key_Up);
    QTest::keyClick(t.lista, Qt::Key_Space);
    EXPECT_EQ(t.canceladas, QStringList({u"d1"_s, u"d2"_s, u"d0"_s}));
}

TEST(PedidoItemsListaTest, InSplitModeTheRowOrItsBoxTogglesAnUnpaidLine) {
    Tarjeta t(true, {u"d1"_s});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t.card.get()));
    test::saveScreenshot(*t.card, u"pedido_items_card_division"_s);
    EXPECT_FALSE(t.lista->zonaCancelar(u"d0"_s).has_value()) << "no cancelling while splitting";
    t.clic(t.lista->zonaCasilla(u"d1"_s)->center());
    // Measured from the row's corner instead of the box's zone, to show that the row itself
    // toggles the line too.
    t.clic(t.lista->zonaFila(u"d2"_s)->topLeft() + QPoint(80, 6));
    t.clic(t.lista->zonaFila(u"d3"_s)->center());
    EXPECT_EQ(t.alternadas, QStringList({u"d1"_s, u"d2"_s})) << "the paid line is not chosen";
    // Two steps up from d2, the last row that answered a tap, pass d1 and reach d0, so Space adds
    // d0 as the third entry.
    QTest::keyClick(t.lista, Qt::Key_Up);
    QTest::keyClick(t.lista, Qt::Key_Up);
    QTest::keyClick(t.lista, Qt::Key_Space);
    EXPECT_EQ(t.alternadas, QStringList({u"d1"_s, u"d2"_s, u"d0"_s}));
    EXPECT_TRUE(t.canceladas.isEmpty());
}

TEST(PedidoItemsListaTest, ALongNoteWrapsAndTheCardGrowsOnANarrowColumn) {
    Tarjeta t(false);
    // Both heights are asked for without resizing, so they compare the same content at two widths:
    // the narrower column needs more height.
    const int ancho = t.lista->heightForWidth(600);
    const int angosto = t.lista->heightForWidth(200);
    EXPECT_GT(angosto, ancho);
    // Rows never overlap and keep their order.
    t.lista->resize(200, angosto);
    // Starts at -1 so that a first row at the very top, 0, passes the strict comparison.
    int fin = -1;
    for (const QString& id : {u"d0"_s, u"d1"_s, u"d2"_s, u"d3"_s}) {
        const QRect r = *t.lista->zonaFila(id);
        // QRect::bottom() is the last pixel inside the row, so touching rows pass: one that starts
        // at 0 and is 40 high ends at 39, and the next may start at 40.
        EXPECT_GT(r.top(), fin) << id.toStdString();
        fin = r.bottom();
    }
    // The last row must end within the height announced for this width, or it would be cut off.
    EXPECT_LE(fin, angosto);
}

} // namespace
} // namespace korvel::ui
