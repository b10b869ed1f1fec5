// The waste figures and list rules: reason reading, the reason and search filters, the totals in centavos, the
// prevalent reason (ties, all-zero losses) and the quantity and cost texts typed with a comma.

#include "app/domain/enums/erp_motivo_merma.h"
#include "app/presentation/providers/erp/erp_mermas_cifras.h"

#include <gtest/gtest.h>

using korvel::domain::ErpMerma;
using korvel::domain::ErpMotivoMerma;
using namespace korvel::ui;

namespace {

// The total is given directly and not worked out from the quantity, so each case can pick the sums
// it needs. The optional texts stay unset unless a search case uses them.
ErpMerma merma(const QString& id, ErpMotivoMerma motivo, double cantidad, double total,
               const std::optional<QString>& nombre = std::nullopt,
               const std::optional<QString>& variante = std::nullopt,
               const std::optional<QString>& notas = std::nullopt) {
    ErpMerma m;
    m.idMerma = id;
    m.motivo = motivo;
    m.cantidad = cantidad;
    m.totalPerdida = total;
    m.nombreProducto = nombre;
    m.nombreVariante = variante;
    m.notas = notas;
    return m;
}

// Keeps the order of the records, so comparing ids checks both which ones passed and how they are
// ordered.
QStringList ids(const std::vector<ErpMerma>& mermas) {
    QStringList r;
    for (const auto& m : mermas) {
        r << m.idMerma;
    }
    return r;
}

TEST(ErpMermasCifras, StoredReasonsReadTolerantly) {
    // A missing reason and an empty one differ: no value reads as caducidad, while empty or
    // unknown text reads as otro. Case and outer blanks do not matter, and consumoInterno is
    // accepted in both spellings.
    const std::vector<std::pair<std::optional<QString>, ErpMotivoMerma>> casos = {
        {std::nullopt, ErpMotivoMerma::caducidad},
        {QStringLiteral(" Rotura "), ErpMotivoMerma::rotura},
        {QStringLiteral("DESCOMPOSICIÓN"), ErpMotivoMerma::descomposicion},
        {QStringLiteral("consumoInterno"), ErpMotivoMerma::consumoInterno},
        {QStringLiteral("consumo_interno"), ErpMotivoMerma::consumoInterno},
        {QStringLiteral(""), ErpMotivoMerma::otro},
        {QStringLiteral("robo"), ErpMotivoMerma::otro},
    };
    for (const auto& [texto, esperado] : casos) {
        EXPECT_EQ(korvel::domain::erpMotivoMermaFromWire(texto), esperado) << texto.value_or("(nada)").toStdString();
    }
}

TEST(ErpMermasCifras, FiltersByReasonAndBySearchInNamesNotesAndLabels) {
    // The searched words are spread over the fields: "Leche" is a product name, "Deslactosada" a
    // variant and "perro" a note. The name of "d" starts with a blank on purpose.
    const std::vector<ErpMerma> mermas = {
        merma("a", ErpMotivoMerma::rotura, 1, 10, QStringLiteral("Vaso Jaibolero")),
        merma("b", ErpMotivoMerma::caducidad, 2, 20, QStringLiteral("Leche"), QStringLiteral("Deslactosada")),
        merma("c", ErpMotivoMerma::otro, 1, 5, std::nullopt, std::nullopt, QStringLiteral("Se lo llevó el perro")),
        merma("d", ErpMotivoMerma::caducidad, 1, 5, QStringLiteral(" Pan dulce")),
    };
    struct Caso {
        std::optional<ErpMotivoMerma> filtro;
        QString busqueda;
        QStringList esperado;
    };
    // An empty search lets every record through. Filter and search must both hold: "leche" under
    // rotura finds nothing, since the only match, "b", is caducidad.
    const std::vector<Caso> casos = {
        {std::nullopt, {}, {"a", "b", "c", "d"}},
        {ErpMotivoMerma::caducidad, {}, {"b", "d"}},
        {std::nullopt, QStringLiteral("LECHE"), {"b"}},
        {std::nullopt, QStringLiteral("deslac"), {"b"}},
        {std::nullopt, QStringLiteral("perro"), {"c"}},
        // The reason's label counts, accents included.
        {std::nullopt, QStringLiteral("daño"), {"a"}},
        {std::nullopt, QStringLiteral("dano"), {}},
        // Blanks are kept: only a name holding them matches.
        {std::nullopt, QStringLiteral(" pan"), {"d"}},
        {std::nullopt, QStringLiteral(" leche"), {}},
        {ErpMotivoMerma::rotura, QStringLiteral("leche"), {}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ids(filtrarMermas(mermas, c.filtro, c.busqueda)), c.esperado) << c.busqueda.toStdString();
    }
}

TEST(ErpMermasCifras, TotalsAreExactToTheCentavo) {
    const std::vector<ErpMerma> mermas = {merma("a", ErpMotivoMerma::rotura, 0.1, 99.90),
                                          merma("b", ErpMotivoMerma::rotura, 0.2, 45.70),
                                          merma("c", ErpMotivoMerma::otro, 2.5, 0.01)};
    // Compared exactly, so the sum has to be made in whole centavos: 9990 + 4570 + 1 = 14561, read
    // back as 145.61. Adding the doubles one by one could end a hair away from it.
    EXPECT_EQ(totalPerdidaMermas(mermas), 145.61);
    // Quantities are not money and may have finer fractions, so closeness is enough here: 0.1 +
    // 0.2 + 2.5 is about 2.8.
    EXPECT_NEAR(totalUnidadesMermadas(mermas), 2.8, 1e-9);
    EXPECT_EQ(totalPerdidaMermas({}), 0.0);
    EXPECT_EQ(totalUnidadesMermadas({}), 0.0);
}

TEST(ErpMermasCifras, PrevalentReasonTakesTheGreatestSumAndTiesGoToTheFirstSeen) {
    using M = ErpMotivoMerma;
    EXPECT_EQ(motivoPrevalente({}), std::nullopt);
    // The sums decide, not the largest single record: rotura has 6 + 6 = 12 against 10 for otro,
    // although otro also comes first.
    EXPECT_EQ(motivoPrevalente({merma("a", M::otro, 1, 10), merma("b", M::rotura, 1, 6), merma("c", M::rotura, 1, 6)}),
              M::rotura);
    // A tie: the reason whose first record comes first.
    EXPECT_EQ(
        motivoPrevalente({merma("a", M::derrame, 1, 5), merma("b", M::otro, 1, 10), merma("c", M::derrame, 1, 5)}),
        M::derrame);
    // Losses of zero still give a reason. Both sums are 0, so this is a tie that the first record
    // wins, and only an empty list gives no value.
    EXPECT_EQ(motivoPrevalente({merma("a", M::consumoInterno, 1, 0), merma("b", M::caducidad, 1, 0)}),
              M::consumoInterno);
    // 0.1 + 0.2 of one reason against 0.30 of another: the same centavos, so a tie.
    EXPECT_EQ(
        motivoPrevalente({merma("a", M::otro, 1, 0.30), merma("b", M::rotura, 1, 0.1), merma("c", M::rotura, 1, 0.2)}),
        M::otro);
}

TEST(ErpMermasCifras, TypedQuantitiesAndCostsReadTheCommaAsAPoint) {
    struct Caso {
        QString texto;
        bool numero;
        double valor;
    };
    // With its comma read as a point, "1.000,5" becomes "1.000.5", which is no number, so a
    // thousands separator is refused and not guessed at. "nan" is refused too, although common
    // floating-point parsers accept it.
    const std::vector<Caso> casos = {
        {"1,5", true, 1.5}, {"12.50", true, 12.5}, {"0,01", true, 0.01}, {"1.000,5", false, 0.0},
        {"", false, 0.0},   {"abc", false, 0.0},   {"nan", false, 0.0},  {" 3 ", true, 3.0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(esNumeroTecleado(c.texto), c.numero) << c.texto.toStdString();
        // Text that is no number reads as 0.0, the same as a typed zero, so esNumeroTecleado is
        // needed to tell the two apart.
        EXPECT_DOUBLE_EQ(numeroTecleado(c.texto), c.valor) << c.texto.toStdString();
    }
    EXPECT_EQ(perdidaDe(2.5, 10.0), 25.0);
    EXPECT_EQ(perdidaDe(1.5, 10.50), 15.75);
    EXPECT_EQ(perdidaDe(3, 0.01), 0.03);
    // The product is rounded to the centavo: 0.333 × 10.50 = 3.4965, which becomes 3.50.
    EXPECT_EQ(perdidaDe(0.333, 10.50), 3.50);
    EXPECT_EQ(perdidaDe(3, 0), 0.0);
}

} // namespace
