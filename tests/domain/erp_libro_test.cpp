// The ledger's pure rules: payment methods, the balance effect of an entry and of an edit, which group claims a
// sold product, and a cut's income by group and method in whole centavos.

#include "app/domain/services/erp/ingresos_corte.h"
#include "app/domain/services/erp/libro_erp.h"

#include <gtest/gtest.h>

#include <map>

namespace korvel::domain::erp {
namespace {

using Efecto = std::vector<std::pair<QString, std::int64_t>>;

// Id and name get the same text, so an expected group can be written as the name given here. The
// filter is stored as passed, with no validation.
GrupoNegocio grupo(const char* id, nlohmann::ordered_json filtro) {
    GrupoNegocio g;
    g.idGrupo = QString::fromLatin1(id);
    g.nombre = QString::fromLatin1(id);
    g.filtroCatalogo = std::move(filtro);
    return g;
}

TEST(ErpLibroTest, PaymentMethodsNormaliseInTheirOrder) {
    // The cases cover trimming, letter case and words inside a longer text. "tarjeta por
    // transferencia" matches both kinds and gives "tarjeta", so the card check has to win over the
    // transfer check. Unrecognised text, including "mixto" and "credito", falls back to cash; code
    // that must treat those two differently has to look at the raw method before normalising it.
    const struct {
        std::optional<QString> metodo;
        const char* esperado;
    } casos[] = {
        {std::nullopt, "efectivo"},
        {QStringLiteral(" Tarjeta "), "tarjeta"},
        {QStringLiteral("Terminal BBVA"), "tarjeta"},
        {QStringLiteral("card"), "tarjeta"},
        {QStringLiteral("SPEI"), "transferencia"},
        {QStringLiteral("Banca móvil"), "transferencia"},
        {QStringLiteral("transferencia"), "transferencia"},
        {QStringLiteral("mixto"), "efectivo"},
        {QStringLiteral("credito"), "efectivo"},
        {QStringLiteral("tarjeta por transferencia"), "tarjeta"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(normalizarMetodoPago(c.metodo), QString::fromLatin1(c.esperado))
            << c.metodo.value_or("-").toStdString();
    }
    EXPECT_EQ(labelMetodoPago(QStringLiteral("tarjeta")), u"Tarjeta");
    EXPECT_EQ(labelMetodoPago(QStringLiteral("transferencia")), u"Transferencia");
    // An unknown method gets the cash label, the same fallback as the normalisation above.
    EXPECT_EQ(labelMetodoPago(QStringLiteral("otro")), u"Efectivo");
}

TEST(ErpLibroTest, AnEditMovesOnlyWhatItsEffectChanged) {
    ErpTransaccion antes;
    antes.tipo = QStringLiteral("gasto");
    antes.idGrupo = QStringLiteral("A");
    antes.monto = 100;
    // With no earlier version the whole effect is new: an expense of 100 takes 10000 centavos from
    // group A. Comparing an entry with itself gives an empty list, not a row with zero.
    EXPECT_EQ(cambioDeEfecto(std::nullopt, antes), (Efecto{{"A", -10000}}));
    EXPECT_TRUE(cambioDeEfecto(antes, antes).empty());

    ErpTransaccion despues = antes;
    despues.tipoAsignacion = QStringLiteral("prorrateo");
    // The stored amounts are deliberately one centavo away from the percentages (25.01 instead of
    // 25.00), which shows that the balance effect comes from the amounts and not from the
    // percentages.
    despues.distribucionProrrateo = {{QStringLiteral("A"), {}, 25, 25.01}, {QStringLiteral("B"), {}, 75, 74.99}};
    // The effect goes from A -10000 to A -2501 and B -7499. The change is the new effect minus the
    // old one, so A gets back 7499 and B loses 7499, and the total stays the same.
    EXPECT_EQ(cambioDeEfecto(antes, despues), (Efecto{{"A", 10000 - 2501}, {"B", -7499}}));

    // This kind has no balance effect here, even with a split still attached, so the edit only
    // undoes the old expense and returns 10000 to A.
    despues.tipo = QStringLiteral("transferencia");
    EXPECT_EQ(cambioDeEfecto(antes, despues), (Efecto{{"A", 10000}}));
}

TEST(ErpLibroTest, SplitSharesAreRecomputedToAddUpToTheAmount) {
    ErpTransaccion t;
    t.tipo = QStringLiteral("gasto");
    t.tipoAsignacion = QStringLiteral("prorrateo");
    t.monto = 0.10;
    // The shares start at zero and are worked out from the percentages. Of 10 centavos they come
    // to 3.333, 3.333 and 3.334; whole centavos give 3 + 3 + 3 and leave one over, which goes to
    // C.
    t.distribucionProrrateo = {
        {QStringLiteral("A"), {}, 33.33, 0}, {QStringLiteral("B"), {}, 33.33, 0}, {QStringLiteral("C"), {}, 33.34, 0}};
    const auto exacto = conRepartoExacto(t);
    EXPECT_DOUBLE_EQ(exacto.distribucionProrrateo[0].monto, 0.03);
    EXPECT_DOUBLE_EQ(exacto.distribucionProrrateo[1].monto, 0.03);
    EXPECT_DOUBLE_EQ(exacto.distribucionProrrateo[2].monto, 0.04);
    // Percentages short of 100 place only their part.
    t.monto = 200;
    t.distribucionProrrateo = {{QStringLiteral("A"), {}, 50, 0}};
    EXPECT_DOUBLE_EQ(conRepartoExacto(t).distribucionProrrateo[0].monto, 100);
}

TEST(ErpLibroTest, TheFirstGroupByOrdenClaimingAProductOrItsCategoryTakesIt) {
    // The position in this list is the priority. The product list of the second group mixes text
    // and a number to show that 7 also matches the product id "7".
    const std::vector<GrupoNegocio> grupos = {
        grupo("porCategoria", {{"todo_el_catalogo", false}, {"categorias", {"cat"}}}),
        grupo("porProducto", {{"todo_el_catalogo", false}, {"productos", {"p1", 7}}}),
        grupo("todo", {{"todo_el_catalogo", true}, {"productos", {"p2"}}}),
        grupo("sinFiltro", nullptr),
    };
    const ClasificadorGrupos clasificador(grupos, QStringLiteral("predeterminado"));
    // Both of the first two groups claim this sale, one by category and one by product. The
    // earlier group wins; a product match has no precedence over a category match.
    EXPECT_EQ(clasificador.grupoDe(QStringLiteral("p1"), QStringLiteral("cat")), QStringLiteral("porCategoria"));
    EXPECT_EQ(clasificador.grupoDe(QStringLiteral("p1"), QString()), QStringLiteral("porProducto"));
    EXPECT_EQ(clasificador.grupoDe(QStringLiteral("7"), QString()), QStringLiteral("porProducto"));
    // A whole-catalogue group's own lists claim nothing: it takes what no other group claims.
    EXPECT_EQ(clasificador.grupoDe(QStringLiteral("p2"), QStringLiteral("otra")), QStringLiteral("todo"));
    // Without a whole-catalogue group, a product that nobody claims goes to the default group
    // given to the constructor.
    const ClasificadorGrupos sinTodo({grupos[0]}, QStringLiteral("predeterminado"));
    EXPECT_EQ(sinTodo.grupoDe(QStringLiteral("p9"), QString()), QStringLiteral("predeterminado"));
}

TEST(ErpLibroTest, ACutsSalesBecomeIncomeByGroupAndMethodInWholeCentavos) {
    const std::vector<GrupoNegocio> grupos = {
        grupo("A", {{"todo_el_catalogo", false}, {"categorias", {"a"}}}),
        grupo("B", {{"todo_el_catalogo", false}, {"categorias", {"b"}}}),
    };
    // No default group is given, so income that cannot be tied to a group keeps an empty group id
    // instead of being dropped.
    const ClasificadorGrupos clasificador(grupos, std::nullopt);
    const std::vector<VentaCorte> ventas = {
        {"v1", 1050, std::nullopt, {{"x", "a", 1050}, {"y", "b", 0}}},      // no method: cash
        {"v2", 1000, QStringLiteral("mixto"), {{"x", "b", 1000}}},          // mixed without payments: cash
        {"v3", 500, QStringLiteral("Tarjeta"), {}},                         // no lines: default (none)
        {"v4", 0, QStringLiteral("tarjeta"), {}},                           // nothing at all
        {"v5", 9999, QStringLiteral("credito"), {{"x", "a", 9999}}},        // credit: not income
        {"v6", 3, QStringLiteral("mixto"), {{"x", "a", 1}, {"x", "b", 2}}}, // a centavo over two payments
        // A $10.00 ticket discount on $45.00 + $7.50 lines: $42.50 charged, split 45 : 7.50.
        {"v7", 4250, QStringLiteral("efectivo"), {{"x", "a", 4500}, {"y", "b", 750}}},
        // Tax on top: $114.66 + 16 % = $133.00 booked, not the $114.66 of the lines.
        {"v8", 13300, QStringLiteral("transferencia"), {{"x", "a", 11466}}},
        // Paid in full with points: nothing came in.
        {"v9", 0, QStringLiteral("efectivo"), {{"x", "a", 5000}}},
    };
    QHash<QString, PagosVentaCorte> desglose;
    // The payments act as weights, since 100 + 100 is far more than the 3 centavos of v6. Card
    // gets 2 and cash 1. The card part over lines of 1 and 2 gives one centavo each to A and B;
    // the single cash centavo goes to B, the larger line.
    desglose.insert(QStringLiteral("v6"), {{{QStringLiteral("tarjeta"), 100}, {QStringLiteral("efectivo"), 100}}, 0});
    const auto filas = repartirIngresosCorte(ventas, clasificador, desglose);
    std::vector<std::tuple<std::optional<QString>, QString, std::int64_t>> vistas;
    for (const auto& f : filas) {
        vistas.emplace_back(f.idGrupo, f.metodo, f.centavos);
    }
    // For v7 the 4250 charged is shared by line weight: 4250 × 4500 / 5250 = 3642.86 and 4250 ×
    // 750 / 5250 = 607.14, rounded to 3643 and 607, which still add up to 4250. The comparison
    // covers the order of the rows as well as their amounts.
    const std::vector<std::tuple<std::optional<QString>, QString, std::int64_t>> esperadas = {
        {QStringLiteral("A"), QStringLiteral("efectivo"), 1050 + 3643},
        {QStringLiteral("B"), QStringLiteral("efectivo"), 1000 + 1 + 607},
        {std::nullopt, QStringLiteral("tarjeta"), 500},
        {QStringLiteral("A"), QStringLiteral("tarjeta"), 1},
        {QStringLiteral("B"), QStringLiteral("tarjeta"), 1},
        {QStringLiteral("A"), QStringLiteral("transferencia"), 13300},
    };
    EXPECT_EQ(vistas, esperadas);
}

// Each way of paying books what the cut took, under the method that took it: a $290.00 order stored "tarjeta"
// after $100.00 in cash and $190.00 by card; a $200.00 order with $80.00 received in an earlier cut; a credit
// sale paid $50.50 on account in this cut, and $30.25 paid here on another cut's order.
TEST(ErpLibroTest, EachSaleBooksThePartsThisCutReceivedUnderTheirMethods) {
    // With no groups at all, every row falls to the default one, which leaves the payment method
    // as the only thing that varies in this test.
    const ClasificadorGrupos clasificador({}, QStringLiteral("cocina"));
    const std::vector<VentaCorte> ventas = {
        {"mixta", 29000, QStringLiteral("tarjeta"), {{"x", "", 29000}}},
        {"resto", 20000, QStringLiteral("transferencia"), {}},
        {"credito", 5050, QStringLiteral("credito"), {}},
        {"sola", 1050, QStringLiteral("efectivo"), {}},
    };
    QHash<QString, PagosVentaCorte> pagos;
    // The recorded payments override the method stored on the order: "tarjeta" alone would book
    // all 29000 as card.
    pagos.insert(QStringLiteral("mixta"),
                 {{{QStringLiteral("efectivo"), 10000}, {QStringLiteral("tarjeta"), 19000}}, 0});
    // The second value is what an earlier cut already received. Only 20000 - 8000 = 12000 is
    // booked now, under the order's own method because no payments are listed.
    pagos.insert(QStringLiteral("resto"), {{}, 8000});
    // Payments on account are booked separately from the sales. The credit sale itself adds
    // nothing, otherwise its 5050 would be counted twice.
    const DesgloseMixto abonos{{QStringLiteral("efectivo"), 5050}, {QStringLiteral("tarjeta"), 3025}};
    std::map<QString, std::int64_t> porMetodo;
    for (const auto& f : repartirIngresosCorte(ventas, clasificador, pagos, abonos)) {
        EXPECT_EQ(f.idGrupo, QStringLiteral("cocina"));
        porMetodo[f.metodo] += f.centavos;
    }
    const std::map<QString, std::int64_t> esperado{{QStringLiteral("efectivo"), 10000 + 1050 + 5050},
                                                   {QStringLiteral("tarjeta"), 19000 + 3025},
                                                   {QStringLiteral("transferencia"), 12000}};
    EXPECT_EQ(porMetodo, esperado);
}

} // namespace
} // namespace korvel::domain::erp
