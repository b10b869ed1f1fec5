// The modifier dialog's rules, without widgets: choices, quantities, stock, prices, validity and texts.

#include "app/domain/entities/precios/regla_precio_programado.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_engine.h"
#include "tests/presentation/cart_fixtures.h"
#include "tests/presentation/modificadores_fixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvel::ui {
namespace {

using domain::GrupoPersonalizacion;
using domain::OpcionPersonalizacion;
using domain::Producto;
using domain::ProductoPaquete;
using domain::ProductoVariante;
using Forma = ModificadoresEngine::Forma;

using testing::grupo;
using testing::op;

// Gives the products of these tests the id p1, which var() also writes into its variants. The two
// have to agree if either is changed.
Producto producto(double precio, std::vector<GrupoPersonalizacion> grupos = {}) {
    Producto p = testing::producto(QStringLiteral("p1"), precio);
    p.nombre = QStringLiteral("Tacos al pastor");
    p.gruposPersonalizacion = std::move(grupos);
    return p;
}

// The stock defaults to 10, so a variant counts as available unless a test says otherwise.
ProductoVariante var(const QString& id, double precio, int stock = 10) {
    ProductoVariante v = testing::variante(id, precio);
    v.idProducto = QStringLiteral("p1");
    v.stock = stock;
    return v;
}

// An empty price means the package has none of its own, and the price then has to come from its
// table per variant.
ProductoPaquete paquete(const QString& id, int cantidad, std::optional<double> precio) {
    ProductoPaquete p;
    p.id = id;
    p.nombre = id;
    p.cantidad = cantidad;
    p.precio = precio;
    return p;
}

// A source of stock with a fixed answer (none: the cart cannot be read).
struct StockFijo : FuenteStockModificadores {
    // Left empty, the source says that the stock cannot be read, which is different from 0,
    // meaning that nothing is left. Tests hold the source through a shared pointer and change this
    // value while an engine is using it.
    std::optional<int> unidades;
    std::optional<QString> tipo;
    std::optional<int> disponible(const Producto&, const std::optional<ProductoVariante>&) const override {
        return unidades;
    }
    std::optional<QString> tipoVehiculo() const override { return tipo; }
};

// Prices under one scheduled rule that is in force now.
struct PreciosConRegla : FuentePreciosModificadores {
    // Public, so that a test can alter the rule after the engine has been built and see the new
    // price on the next question.
    domain::ReglaPrecioProgramado regla;
    double precioFinal(const Producto& p, const std::optional<ProductoVariante>& v) const override {
        return regla.calcularPrecioAjustado(v ? v->precio : p.precioBase);
    }
    double precioModificador(const Producto&, double precio) const override {
        return regla.calcularPrecioModificadorAjustado(precio);
    }
};

// Builds an engine for a new line: no initial configuration, so not in edit mode, and no
// preselected options. Without a stock or price source the engine works from the product's own
// figures. Tests that need edit mode or preselection call the constructor directly.
ModificadoresEngine nuevo(Producto p, Forma forma = Forma::escritorio,
                          std::shared_ptr<const FuenteStockModificadores> stock = {},
                          std::shared_ptr<const FuentePreciosModificadores> precios = {}) {
    return ModificadoresEngine(std::move(p), std::nullopt, {}, forma, std::move(stock), std::move(precios));
}

const QString G = QStringLiteral("g");
const QString A = QStringLiteral("a");
const QString B = QStringLiteral("b");
const QString C = QStringLiteral("c");

// Each case builds an engine, applies its taps and compares three figures: the line total, the
// price of one unit, and the total computed from the confirmed answer. The last one guards against
// the dialog showing one amount and the cart charging another.
TEST(ModificadoresEngineTest, TotalsByWeightPackageLinkAndUnit) {
    struct Caso {
        const char* nombre;
        std::function<ModificadoresEngine()> hacer;
        double total;
        double unitario;
    };
    const std::vector<Caso> casos{
        {"3 units at 50 with an option of 10",
         [] {
             // The quantity starts at 1 and two increments make 3. Without a linked group the
             // option is charged per unit: (50 + 10) times 3 is 180.
             auto e = nuevo(producto(50, {grupo(G, 0, 2, {op(A, 10)})}));
             e.toggle(G, A);
             e.incQty();
             e.incQty();
             return e;
         },
         180, 60},
        {"the same with a linked group: options once for the line",
         [] {
             // Merely having a linked group changes the sum, even with nothing chosen in it: 50
             // times 3 plus 10 once is 160. The unit price still shows 60, so total and unit price
             // cannot be derived from each other here.
             auto p = producto(50, {grupo(G, 0, 0, {op(A, 10)}), grupo(B, 0, 1, {op(C)}, true)});
             auto e = nuevo(p);
             e.toggle(G, A);
             e.incQty();
             e.incQty();
             return e;
         },
         160, 60},
        {"250 g at 80 per kilo with an option of 10",
         [] {
             // The option is weighed along with the product: 0.25 kilo times (80 + 10) is 22.5.
             // The unit price of 90 is per kilo.
             auto p = producto(80, {grupo(G, 0, 1, {op(A, 10)})});
             p.unidadMedida = QStringLiteral("kg");
             auto e = nuevo(p);
             e.toggle(G, A);
             e.setPeso(250);
             return e;
         },
         22.5, 90},
        {"\"gr\" is priced per gram",
         [] {
             auto p = producto(0.2);
             // Capitals and surrounding spaces in the unit must not matter. With grams as the unit
             // the weight is not divided by 1000, so 250 times 0.2 is 50.
             p.unidadMedida = QStringLiteral(" GR ");
             auto e = nuevo(p);
             e.setPeso(250);
             return e;
         },
         50, 0.2},
        {"a package of 6 with 8 pieces and an option",
         [] {
             // The package covers 6 pieces for 100, the 2 pieces beyond it cost 20 each and the
             // option is added once: 100 + 40 + 5 is 145. The unit price ignores the package and
             // stays at 20 + 5.
             auto p = producto(20, {grupo(G, 0, 1, {op(A, 5)})});
             p.paquetesCantidad = {paquete(QStringLiteral("seis"), 6, 100)};
             auto e = nuevo(p);
             e.seleccionarPaquete(QStringLiteral("seis"));
             e.incQty();
             e.incQty();
             e.toggle(G, A);
             return e;
         },
         145, 25},
        {"a package priced per variant",
         [] {
             // The only variant is selected from the start, so the package finds 80 under its id.
             // The unit price stays that of the variant, 30.
             auto p = producto(20);
             p.variantes = {var(QStringLiteral("grande"), 30)};
             auto pq = paquete(QStringLiteral("tres"), 3, std::nullopt);
             pq.preciosPorVariante.insert(QStringLiteral("grande"), 80);
             p.paquetesCantidad = {pq};
             auto e = nuevo(p);
             e.seleccionarPaquete(QStringLiteral("tres"));
             return e;
         },
         80, 30},
        {"a hidden group's choice costs nothing",
         [] {
             // The option is preselected, but its group is inactive. Neither the total nor the
             // confirmed answer may include the 99.
             auto oculto = grupo(B, 0, 1, {op(C, 99)});
             oculto.activo = false;
             auto e = ModificadoresEngine(producto(10, {oculto}), std::nullopt, {op(C, 99)}, Forma::escritorio);
             return e;
         },
         10, 10},
    };
    for (const Caso& caso : casos) {
        const auto e = caso.hacer();
        EXPECT_DOUBLE_EQ(e.total(), caso.total) << caso.nombre;
        EXPECT_DOUBLE_EQ(e.precioUnitario(), caso.unitario) << caso.nombre;
        // The dialog's answer, priced at catalogue prices, charges what the dialog showed.
        EXPECT_DOUBLE_EQ(e.confirmar().totalCalculado(), caso.total) << caso.nombre;
    }
}

// A linked group ties the number of choices to the quantity in both directions: changing the
// quantity changes how many choices are needed, and adding or removing choices moves the quantity.
// The steps build on each other, so a step inserted in the middle shifts the later numbers.
TEST(ModificadoresEngineTest, LinkedGroupsFillReplaceGrowAndTrim) {
    auto e = nuevo(producto(40, {grupo(G, 1, 1, {op(A), op(B), op(C)}, true)}));
    e.incQty();
    e.incQty();
    ASSERT_EQ(e.cantidad(), 3);
    EXPECT_EQ(e.subtituloGrupo(*e.grupo(G)), QStringLiteral("· Elige 3 opciones (0 de 3 · faltan 3)"));

    e.toggle(G, A);
    EXPECT_EQ(e.conteo(G, A), 3) << "the first tap takes every place";
    e.toggle(G, B);
    EXPECT_EQ(e.conteo(G, A), 0) << "a tap on another option of a full group replaces it";
    EXPECT_EQ(e.conteo(G, B), 3);
    // Tapping the option that holds all the places clears the group. The quantity is left at 3,
    // unlike when single choices are taken off.
    e.toggle(G, B);
    EXPECT_EQ(e.conteoGrupo(G), 0);
    EXPECT_EQ(e.cantidad(), 3) << "removing the only option leaves the quantity";

    // Raising one option past the quantity raises the quantity.
    e.toggle(G, A);
    // Traced through: A drops from 3 to 2 and takes the quantity to 2, then each B adds a choice
    // beyond the quantity and raises it, first to 3 and then to 4.
    e.decrementarOpcion(G, A);
    e.incrementarOpcion(G, B);
    e.incrementarOpcion(G, B);
    ASSERT_EQ(e.conteo(G, A), 2);
    ASSERT_EQ(e.conteo(G, B), 2);
    EXPECT_EQ(e.cantidad(), 4);
    EXPECT_EQ(e.conteosDe(G), (ModificadoresEngine::Conteos{{A, 2}, {B, 2}}));

    // Lowering the quantity trims from the option chosen last.
    e.decQty();
    e.decQty();
    EXPECT_EQ(e.cantidad(), 2);
    EXPECT_EQ(e.conteo(G, A), 2);
    EXPECT_EQ(e.conteo(G, B), 0);

    // A lost choice shrinks the quantity; lowering an unchosen option changes nothing.
    e.decrementarOpcion(G, A);
    EXPECT_EQ(e.cantidad(), 1);
    e.decrementarOpcion(G, C);
    EXPECT_EQ(e.cantidad(), 1);

    // With minimum 2, three choices need two units; a package of 3 holds the quantity at its pieces.
    auto p = producto(10, {grupo(G, 2, 2, {op(A), op(B)}, true)});
    p.paquetesCantidad = {paquete(QStringLiteral("tres"), 3, 25)};
    auto conPaquete = nuevo(p);
    conPaquete.seleccionarPaquete(QStringLiteral("tres"));
    conPaquete.incQty();
    conPaquete.toggle(G, A);
    ASSERT_EQ(conPaquete.conteo(G, A), 8);
    conPaquete.toggle(G, A);
    EXPECT_EQ(conPaquete.cantidad(), 3) << "emptying the group falls back to the package's pieces";
    // At quantity 3 the group holds 6 choices. The seventh does not fit, and 7 divided by 2,
    // rounded up, asks for 4 units.
    for (int i = 0; i < 7; ++i) {
        conPaquete.incrementarOpcion(G, B);
    }
    EXPECT_EQ(conPaquete.cantidad(), 4) << "seven choices at minimum 2 need four units";
    // Three choices remain, which would need just 2 units, but the chosen package keeps the
    // quantity at its 3 pieces and stays selected.
    for (int i = 0; i < 4; ++i) {
        conPaquete.decrementarOpcion(G, B);
    }
    EXPECT_EQ(conPaquete.cantidad(), 3) << "never below the package";
    EXPECT_TRUE(conPaquete.paquete().has_value());
}

// The same taps mean different things depending on minimum, maximum and the repeat flag, so each
// combination gets its own group. Option ids recur across groups on purpose: the counts have to be
// kept per group.
TEST(ModificadoresEngineTest, SingleChoiceFullGroupsAndRepetition) {
    auto p = producto(10, {grupo(QStringLiteral("radio"), 1, 1, {op(A), op(B)}),
                           grupo(QStringLiteral("opcional"), 0, 1, {op(A), op(B)}),
                           grupo(QStringLiteral("dos"), 0, 2, {op(A), op(B), op(C)}),
                           grupo(QStringLiteral("rep1"), 0, 1, {op(A), op(B)}, false, true),
                           grupo(QStringLiteral("rep3"), 0, 3, {op(A), op(B)}, false, true),
                           grupo(QStringLiteral("libre"), 0, 0, {op(A)}, false, true)});
    auto e = nuevo(p);
    const QString radio = QStringLiteral("radio");
    e.toggle(radio, A);
    e.toggle(radio, A);
    EXPECT_EQ(e.conteo(radio, A), 1) << "tapping the chosen radio keeps it";
    e.toggle(radio, B);
    EXPECT_EQ(e.conteosDe(radio), (ModificadoresEngine::Conteos{{B, 1}}));
    EXPECT_TRUE(e.eleccionUnica(*e.grupo(radio)));

    const QString opcional = QStringLiteral("opcional");
    e.toggle(opcional, A);
    // A limit of 1 does not by itself make a group behave as a radio. With a minimum of 0 the
    // second option is refused and the first has to be taken off by hand.
    e.toggle(opcional, B);
    EXPECT_EQ(e.conteosDe(opcional), (ModificadoresEngine::Conteos{{A, 1}})) << "a full group ignores the tap";
    EXPECT_FALSE(e.eleccionUnica(*e.grupo(opcional)));
    e.toggle(opcional, A);
    EXPECT_EQ(e.conteoGrupo(opcional), 0);

    const QString dos = QStringLiteral("dos");
    e.toggle(dos, A);
    e.toggle(dos, B);
    e.incrementarOpcion(dos, C);
    EXPECT_EQ(e.conteoGrupo(dos), 2);
    EXPECT_FALSE(e.puedeAgregar(*e.grupo(dos)));

    const QString rep1 = QStringLiteral("rep1");
    e.toggle(rep1, A);
    // With repetition allowed and a limit of 1, a tap on another option swaps, and a tap on the
    // chosen one removes it. Compare the group above, which has the same limits without repetition
    // and refuses.
    e.toggle(rep1, B);
    EXPECT_EQ(e.conteosDe(rep1), (ModificadoresEngine::Conteos{{B, 1}})) << "limit 1 with repetition replaces";
    e.toggle(rep1, B);
    EXPECT_EQ(e.conteoGrupo(rep1), 0);

    const QString rep3 = QStringLiteral("rep3");
    // In a repeatable group with a limit above 1, a tap on a chosen option adds another instead of
    // removing it. The fourth and fifth taps find the group full at 3.
    for (int i = 0; i < 5; ++i) {
        e.toggle(rep3, A);
    }
    EXPECT_EQ(e.conteo(rep3, A), 3);
    EXPECT_TRUE(e.modoRepeticion(*e.grupo(rep3)));

    const QString libre = QStringLiteral("libre");
    // A maximum of 0 stands for no limit, so 7 are accepted and the group still takes more.
    for (int i = 0; i < 7; ++i) {
        e.incrementarOpcion(libre, A);
    }
    EXPECT_EQ(e.conteo(libre, A), 7);
    EXPECT_TRUE(e.puedeAgregar(*e.grupo(libre)));

    // A sold-out option is never put on, but one already chosen can be taken off.
    auto agotada = producto(10, {grupo(G, 0, 0, {op(A, 0, false)}, false, true)});
    ConfiguracionPedido inicial;
    // Editing a saved line is the way a sold-out option can already be chosen: the two entries
    // come in as a count of 2. Adding is refused, and taking one off works.
    inicial.producto = agotada;
    inicial.opciones = {op(A, 0, false), op(A, 0, false)};
    auto edicion = ModificadoresEngine(agotada, inicial, {}, Forma::escritorio);
    EXPECT_EQ(edicion.conteo(G, A), 2);
    edicion.incrementarOpcion(G, A);
    EXPECT_EQ(edicion.conteo(G, A), 2);
    edicion.decrementarOpcion(G, A);
    EXPECT_EQ(edicion.conteo(G, A), 1);
}

// Groups can depend on a variant or on an option chosen in another group, and the dependencies can
// form a chain: roja shows picor, habanero in picor shows nivel. Hiding a group also has to drop
// its choices, or something no longer on screen would be charged.
TEST(ModificadoresEngineTest, ConditionsShowGroupsAndPruneTheirChoices) {
    auto p = producto(30);
    p.variantes = {var(QStringLiteral("chico"), 30), var(QStringLiteral("grande"), 45)};
    auto salsas = grupo(QStringLiteral("salsas"), 0, 2, {op(QStringLiteral("roja")), op(QStringLiteral("verde"))});
    auto extraGrande = grupo(QStringLiteral("extra"), 0, 1, {op(QStringLiteral("queso"), 12)});
    extraGrande.idVarianteCondicion = QStringLiteral("grande");
    auto picante = grupo(QStringLiteral("picor"), 0, 1, {op(QStringLiteral("habanero"))});
    picante.idOpcionCondicion = QStringLiteral("roja");
    auto nivel = grupo(QStringLiteral("nivel"), 0, 1, {op(QStringLiteral("alto"))});
    nivel.idOpcionCondicion = QStringLiteral("habanero");
    // A group without options has nothing to offer and must not show, although no condition hides
    // it.
    auto vacio = grupo(QStringLiteral("vacio"), 0, 1, {});
    p.gruposPersonalizacion = {salsas, extraGrande, picante, nivel, vacio};

    auto ids = [](const ModificadoresEngine& e) {
        QStringList out;
        for (const auto* g : e.gruposVisibles()) {
            out << g->id;
        }
        return out.join(',');
    };
    auto e = nuevo(p);
    ASSERT_EQ(e.variante()->idVariante, QStringLiteral("chico")) << "first active variant";
    EXPECT_EQ(ids(e), QStringLiteral("salsas"));

    e.seleccionarVariante(QStringLiteral("grande"));
    EXPECT_EQ(ids(e), QStringLiteral("salsas,extra"));
    EXPECT_EQ(e.conteoGrupo(QStringLiteral("extra")), 0) << "shown empty";
    e.toggle(QStringLiteral("extra"), QStringLiteral("queso"));
    // 45 for the large variant plus 12 for the cheese.
    EXPECT_DOUBLE_EQ(e.total(), 57);
    // Going away and back is what exposes leftovers: right after the first change the group is
    // hidden, so a kept choice would not be visible.
    e.seleccionarVariante(QStringLiteral("chico"));
    e.seleccionarVariante(QStringLiteral("grande"));
    EXPECT_EQ(e.conteoGrupo(QStringLiteral("extra")), 0) << "switching away dropped its choice";

    e.toggle(QStringLiteral("salsas"), QStringLiteral("roja"));
    EXPECT_EQ(ids(e), QStringLiteral("salsas,extra,picor"));
    e.toggle(QStringLiteral("picor"), QStringLiteral("habanero"));
    e.toggle(QStringLiteral("nivel"), QStringLiteral("alto"));
    EXPECT_EQ(ids(e), QStringLiteral("salsas,extra,picor,nivel"));

    // Removing the first link of the chain hides and empties every group hanging on it.
    e.toggle(QStringLiteral("salsas"), QStringLiteral("roja"));
    EXPECT_EQ(ids(e), QStringLiteral("salsas,extra"));
    e.toggle(QStringLiteral("salsas"), QStringLiteral("roja"));
    // picor returns empty, so habanero is not chosen and nivel stays hidden.
    EXPECT_EQ(ids(e), QStringLiteral("salsas,extra,picor"));
    EXPECT_EQ(e.conteoGrupo(QStringLiteral("picor")), 0);
    EXPECT_EQ(e.conteoGrupo(QStringLiteral("nivel")), 0);
}

// Runs each situation on both forms and checks the message, the validity, whether the error line
// shows and what a confirm answers. The forms differ in the wording at the stock cap and in how
// they react to a refused confirm.
TEST(ModificadoresEngineTest, ErrorLadderOnBothForms) {
    struct Caso {
        const char* nombre;
        std::function<ModificadoresEngine(Forma)> hacer;
        const char* telefono;
        const char* escritorio;
        bool valido;
    };
    auto stock = [](int n) {
        auto s = std::make_shared<StockFijo>();
        s->unidades = n;
        return s;
    };
    const std::vector<Caso> casos{
        {"weight of zero",
         [](Forma f) {
             auto p = producto(80);
             p.unidadMedida = QStringLiteral("kg");
             auto e = nuevo(p, f);
             e.setPeso(0);
             return e;
         },
         "Ingresa una cantidad o peso válido mayor a cero", "Ingresa una cantidad o peso válido mayor a cero", false},
        {"sold out without variant", [&](Forma f) { return nuevo(testing::conStock(producto(10), 0), f, stock(0)); },
         "Este producto está agotado / sin stock", "Este producto está agotado / sin stock", false},
        {"sold out variant",
         [&](Forma f) {
             auto p = testing::conStock(producto(10), 0);
             p.variantes = {var(QStringLiteral("v"), 10, 0)};
             return nuevo(p, f, stock(0));
         },
         "Esta presentación no tiene stock disponible", "Esta presentación no tiene stock disponible", false},
        {"quantity above the cap",
         [&](Forma f) {
             auto p = testing::conStock(producto(10), 2);
             p.paquetesCantidad = {paquete(QStringLiteral("seis"), 6, 50)};
             auto e = nuevo(p, f, stock(2));
             // The package brings the quantity to 6 against a cap of 2. Packages set their pieces
             // without regard to the cap, which is how the quantity can exceed it.
             e.seleccionarPaquete(QStringLiteral("seis"));
             return e;
         },
         "Stock máximo disponible alcanzado (2 disp.)", "Stock máximo alcanzado (2 disp.)", false},
        {"missing groups, linked and not",
         [](Forma f) {
             auto e = nuevo(producto(10, {grupo(QStringLiteral("Tortilla"), 1, 1, {op(A)}),
                                          grupo(QStringLiteral("Sabor"), 1, 1, {op(A), op(B)}, true),
                                          grupo(QStringLiteral("Extras"), 0, 3, {op(C)})}),
                            f);
             // With quantity 2 the linked Sabor needs 2 choices and has 1, so the message adds its
             // progress. Tortilla is just named, and Extras is left out because its minimum is 0.
             e.incQty();
             e.incrementarOpcion(QStringLiteral("Sabor"), A);
             return e;
         },
         "Selecciona las opciones requeridas en: Tortilla, Sabor (llevas 1 de 2 · faltan 1)",
         "Selecciona las opciones requeridas en: Tortilla, Sabor (llevas 1 de 2 · faltan 1)", false},
        {"a bulk product out of stock is still valid",
         [&](Forma f) {
             // The message exists, yet the configuration can be confirmed. An empty error text is
             // therefore not the same as a valid configuration, and callers have to ask
             // esValido().
             auto p = testing::conStock(producto(80), 0);
             p.unidadMedida = QStringLiteral("kg");
             return nuevo(p, f, stock(0));
         },
         "Este producto está agotado / sin stock", "Este producto está agotado / sin stock", true},
        {"complete", [](Forma f) { return nuevo(producto(10, {grupo(G, 0, 1, {op(A)})}), f); }, nullptr, nullptr, true},
    };
    for (const Caso& caso : casos) {
        for (Forma forma : {Forma::telefono, Forma::escritorio}) {
            auto e = caso.hacer(forma);
            const char* esperado = forma == Forma::telefono ? caso.telefono : caso.escritorio;
            // A null expectation stands for no message at all, which is compared as an empty
            // optional and not as empty text.
            EXPECT_EQ(e.errorText(), esperado ? std::optional<QString>(QString::fromUtf8(esperado)) : std::nullopt)
                << caso.nombre;
            EXPECT_EQ(e.esValido(), caso.valido) << caso.nombre;
            EXPECT_EQ(e.mostrarLineaError(), !caso.valido) << caso.nombre;
            const auto respuesta = e.solicitarConfirmacion();
            EXPECT_EQ(respuesta.has_value(), caso.valido) << caso.nombre;
            // Only the counter's dialog keeps the refused confirm on screen.
            EXPECT_EQ(e.mostrarError(), !caso.valido && forma == Forma::escritorio) << caso.nombre;
        }
    }
    // A refused confirm is cleared by the next choice.
    auto e = nuevo(producto(10, {grupo(G, 2, 2, {op(A), op(B)})}));
    EXPECT_FALSE(e.solicitarConfirmacion());
    EXPECT_TRUE(e.mostrarError());
    e.toggle(G, A);
    EXPECT_FALSE(e.mostrarError());
    EXPECT_TRUE(e.esInvalido(*e.grupo(G)));
    // This product has nothing wrong with it, so there is no specific message to show, and the
    // notice falls back to its general sentence.
    auto telefono = nuevo(producto(10), Forma::telefono);
    EXPECT_EQ(telefono.avisoInvalido(), QStringLiteral("Completa las opciones requeridas"));
}

// Checks the rule line and the pill of a group against its limits, the quantity and the taps made.
// Linked groups always carry a pill here, even with a minimum of 0, because they need choices for
// the units; other groups carry one when something is required.
TEST(ModificadoresEngineTest, RuleTextsAndPills) {
    struct Caso {
        GrupoPersonalizacion g;
        int cantidad;
        int elegidas; // taps on options in order
        const char* subtitulo;
        const char* pildora; // nullptr: no pill
        bool pildoraValida;
    };
    auto etiquetado = grupo(G, 1, 1, {op(A), op(B)});
    etiquetado.etiquetaDistintiva = QStringLiteral("Escoge tu salsa");
    // In the linked rows the need follows the quantity: a minimum of 0, with a maximum of 0 or 2,
    // still asks for one choice per unit. One tap is enough for "3 de 3", since the first tap
    // fills all the places. A group's own label takes the place of the rule text.
    const std::vector<Caso> casos{
        {grupo(G, 1, 1, {op(A), op(B), op(C)}, true), 3, 0, "Elige 3 opciones (0 de 3 · faltan 3)", "falta 3", false},
        {grupo(G, 1, 1, {op(A), op(B), op(C)}, true), 3, 1, "3 de 3 elegidos", "3 de 3", true},
        {grupo(G, 0, 0, {op(A), op(B)}, true), 2, 0, "Elige 2 opciones (0 de 2 · faltan 2)", "falta 2", false},
        {grupo(G, 0, 2, {op(A), op(B)}, true), 1, 0, "Elige 1 opciones (0 de 1 · faltan 1)", "falta 1", false},
        {etiquetado, 1, 1, "Escoge tu salsa", "listo", true},
        {grupo(G, 0, 0, {op(A)}, false, true), 1, 0, "Sin límite (puedes repetir)", nullptr, false},
        {grupo(G, 0, 4, {op(A)}, false, true), 1, 0, "Hasta 4 (puedes repetir)", nullptr, false},
        {grupo(G, 1, 1, {op(A), op(B)}), 1, 0, "Elige 1 opción", "obligatorio", false},
        {grupo(G, 2, 2, {op(A), op(B)}), 1, 0, "Elige 2", "obligatorio", false},
        {grupo(G, 0, 1, {op(A)}), 1, 0, "Opcional", nullptr, false},
        {grupo(G, 0, 3, {op(A)}), 1, 0, "Hasta 3", nullptr, false},
    };
    for (const Caso& caso : casos) {
        for (Forma forma : {Forma::telefono, Forma::escritorio}) {
            auto e = nuevo(producto(10, {caso.g}), forma);
            // The loop starts at 1 because a new engine already has a quantity of 1; a case of 3
            // needs two increments.
            for (int i = 1; i < caso.cantidad; ++i) {
                e.incQty();
            }
            for (int i = 0; i < caso.elegidas; ++i) {
                e.toggle(G, caso.g.opciones[static_cast<std::size_t>(i)].id);
            }
            const QString prefijo = forma == Forma::escritorio ? QStringLiteral("· ") : QString();
            EXPECT_EQ(e.subtituloGrupo(*e.grupo(G)), prefijo + QString::fromUtf8(caso.subtitulo));
            const auto pildora = e.pildora(*e.grupo(G));
            // The test has to stop here when the pill is missing or unexpected, because the checks
            // below read its contents.
            ASSERT_EQ(pildora.has_value(), caso.pildora != nullptr) << caso.subtitulo;
            if (pildora) {
                EXPECT_EQ(pildora->texto, QString::fromUtf8(caso.pildora));
                EXPECT_EQ(pildora->valida, caso.pildoraValida) << caso.subtitulo;
            }
        }
    }
}

// Covers where the cap comes from: a fixed 99 without stock control, stock minus what the cart
// holds, the same plus the edited line's own units, and the catalogue when the cart gives no
// answer.
TEST(ModificadoresEngineTest, StockCapFromTheCartEditModeAndUnreadableCart) {
    auto p = testing::conStock(producto(25, {grupo(G, 1, 1, {op(A)}, true)}), 0);
    p.variantes = {var(QStringLiteral("chica"), 25, 0), var(QStringLiteral("mediana"), 30, 6),
                   var(QStringLiteral("grande"), 35, 4)};

    // No stock control: 99, and the quantity stops there.
    auto libre = nuevo(producto(10));
    for (int i = 0; i < 120; ++i) {
        libre.incQty();
    }
    EXPECT_EQ(libre.maxStockPermitido(), 99);
    EXPECT_EQ(libre.cantidad(), 99);
    EXPECT_FALSE(libre.puedeIncrementarCantidad());

    CartProvider carrito;
    ConfiguracionLinea enCarrito;
    enCarrito.producto = p;
    enCarrito.variante = p.variantes[1];
    enCarrito.qty = 2;
    ASSERT_TRUE(carrito.addConfiguracion(enCarrito));
    const auto fuente = std::make_shared<FuenteStockDeCarrito>(&carrito);

    // A new line skips the sold-out first variant and counts the cart's lines of the same variant.
    auto e = nuevo(p, Forma::escritorio, fuente);
    ASSERT_EQ(e.variante()->idVariante, QStringLiteral("mediana"));
    // The variant has 6 and the cart already holds 2 of it, so 4 remain. Six increments from 1
    // then stop at 4.
    EXPECT_EQ(e.maxStockPermitido(), 4);
    for (int i = 0; i < 6; ++i) {
        e.incQty();
    }
    EXPECT_EQ(e.cantidad(), 4);
    // The group is still empty at this point, yet the plus is refused: on a linked group it could
    // raise the quantity, which is already at the cap.
    EXPECT_FALSE(e.puedeAgregar(*e.grupo(G))) << "the desktop stops a linked plus at the cap";
    EXPECT_TRUE(nuevo(p, Forma::telefono, fuente).puedeAgregar(*e.grupo(G)));
    // The tap fills the group with 4 choices, one per unit, without touching the quantity. A
    // further plus would need a fifth unit.
    e.toggle(G, A);
    e.incrementarOpcion(G, A);
    EXPECT_EQ(e.conteo(G, A), 4) << "a linked plus at the cap with a full group does nothing";
    e.seleccionarVariante(QStringLiteral("chica"));
    EXPECT_EQ(e.variante()->idVariante, QStringLiteral("mediana")) << "a sold-out variant cannot be chosen";
    e.seleccionarVariante(QStringLiteral("grande"));
    EXPECT_EQ(e.maxStockPermitido(), 4);
    EXPECT_EQ(e.cantidad(), 4);

    // Editing the cart's line: its own units are free for it, and the cap does not make it invalid.
    ConfiguracionPedido inicial;
    inicial.producto = p;
    inicial.variante = p.variantes[1];
    inicial.cantidad = 2;
    inicial.opciones = {op(A), op(A)};
    auto edicion = ModificadoresEngine(p, inicial, {}, Forma::escritorio, fuente);
    // The cart holds 2 of the 6, and these are the very units being edited, so they are added
    // back: 6 - 2 + 2. Without this, a line could not be raised to the real stock.
    EXPECT_EQ(edicion.maxStockPermitido(), 6);
    edicion.seleccionarVariante(QStringLiteral("grande"));
    EXPECT_EQ(edicion.maxStockPermitido(), 4) << "another variant has no units of the line";
    EXPECT_EQ(edicion.cantidad(), 2) << "edit mode keeps the quantity on a variant change";

    // The after-first-frame clamp lowers the quantity to the cap, or to 0 when nothing is left.
    auto s = std::make_shared<StockFijo>();
    s->unidades = 3;
    auto p2 = testing::conStock(producto(10), 3);
    p2.paquetesCantidad = {paquete(QStringLiteral("seis"), 6, 50)};
    // The stock source is shared with the test, so changing s->unidades below alters the cap that
    // the same engine sees.
    auto conPaquete = ModificadoresEngine(p2, std::nullopt, {}, Forma::telefono, s);
    conPaquete.seleccionarPaquete(QStringLiteral("seis"));
    ASSERT_EQ(conPaquete.cantidad(), 6) << "a package sets its pieces, above the cap";
    conPaquete.ajustarStockTrasPrimerCuadro();
    EXPECT_EQ(conPaquete.cantidad(), 3);
    s->unidades = 0;
    // With nothing left the quantity goes to 0, below the 1 that a new line starts with.
    conPaquete.ajustarStockTrasPrimerCuadro();
    EXPECT_EQ(conPaquete.cantidad(), 0);

    // An unreadable cart falls back to the catalogue: the variant's stock, else the product's, never below 0.
    auto ilegible = std::make_shared<StockFijo>();
    // The source has no units set and so gives no answer. The engine then uses the 6 of the
    // variant it starts on; the 2 units in the cart above play no part.
    auto sinCarrito = nuevo(p, Forma::escritorio, ilegible);
    EXPECT_EQ(sinCarrito.maxStockPermitido(), 6);
    // Product stock can carry decimals and be negative. The cap is a whole number cut downwards,
    // 7.9 to 7, and never less than 0, as with -3.5.
    auto negativo = testing::conStock(producto(10), -3.5);
    EXPECT_EQ(nuevo(negativo, Forma::escritorio, ilegible).maxStockPermitido(), 0);
    EXPECT_EQ(nuevo(testing::conStock(producto(10), 7.9), Forma::escritorio, ilegible).maxStockPermitido(), 7);
    {
        auto efimero = std::make_unique<CartProvider>();
        auto fuenteEfimera = std::make_shared<FuenteStockDeCarrito>(efimero.get());
        auto e2 = nuevo(p, Forma::escritorio, fuenteEfimera);
        // The cart is destroyed before the cap is asked for. The source was given a plain pointer,
        // so it has to notice by itself that the cart is gone and report no answer instead of
        // reading it.
        efimero.reset();
        EXPECT_EQ(e2.maxStockPermitido(), 6) << "a cart that is gone reads as unreadable";
    }
}

// Three ways to start: a new line with preselected options, an edited line, and a new line for a
// known vehicle. An edited line outranks the other two, so neither preselection nor vehicle may
// alter what the customer had.
TEST(ModificadoresEngineTest, InitialisationEditModePreselectionAndVehicle) {
    auto p = producto(20, {grupo(QStringLiteral("salsas"), 0, 2, {op(A), op(B), op(C)}),
                           grupo(QStringLiteral("sabor"), 0, 1, {op(A), op(B)}, true),
                           grupo(QStringLiteral("libre"), 0, 0, {op(A)})});
    // Preselection honours the plain maximum, also of a linked group; a maximum of 0 receives nothing.
    auto e = ModificadoresEngine(p, std::nullopt, {op(A), op(B), op(C), op(QStringLiteral("otra"))}, Forma::escritorio);
    EXPECT_EQ(e.conteosDe(QStringLiteral("salsas")), (ModificadoresEngine::Conteos{{A, 1}, {B, 1}}));
    EXPECT_EQ(e.conteosDe(QStringLiteral("sabor")), (ModificadoresEngine::Conteos{{A, 1}}));
    EXPECT_EQ(e.conteoGrupo(QStringLiteral("libre")), 0);
    EXPECT_FALSE(e.esEdicion());

    // Edit mode takes everything from the line; an option listed three times counts 3.
    auto lavado = testing::lavado();
    lavado.gruposPersonalizacion = p.gruposPersonalizacion;
    ConfiguracionPedido inicial;
    inicial.producto = lavado;
    inicial.variante = lavado.variantes[1];
    // Three of C go beyond the maximum of 2 in salsas and are kept all the same: the limits are
    // not applied to what a saved line already holds.
    inicial.opciones = {op(C), op(C), op(C)};
    inicial.notas = QStringLiteral("Sin cera");
    inicial.cantidad = 4;
    inicial.pesoGramos = 0;
    auto vehiculo = std::make_shared<StockFijo>();
    vehiculo->tipo = QStringLiteral("sedan");
    // The preselected A and the sedan are passed on purpose, so that the checks below can show
    // that both are ignored while editing.
    auto edicion = ModificadoresEngine(lavado, inicial, {op(A)}, Forma::telefono, vehiculo);
    EXPECT_TRUE(edicion.esEdicion());
    EXPECT_EQ(edicion.variante()->idVariante, QStringLiteral("v-suv")) << "no vehicle match while editing";
    EXPECT_EQ(edicion.conteo(QStringLiteral("salsas"), C), 3);
    EXPECT_EQ(edicion.conteoGrupo(QStringLiteral("sabor")), 0) << "no preselection while editing";
    EXPECT_EQ(edicion.notas(), QStringLiteral("Sin cera"));
    EXPECT_EQ(edicion.cantidad(), 4);
    EXPECT_DOUBLE_EQ(edicion.pesoGramos(), 1000) << "a weight of 0 keeps the start value";

    // A new line takes the variant priced for the cart's vehicle.
    auto nuevoLavado = ModificadoresEngine(lavado, std::nullopt, {}, Forma::telefono, vehiculo);
    EXPECT_EQ(nuevoLavado.variante()->idVariante, QStringLiteral("v-sedan"));
    vehiculo->tipo = QStringLiteral("suv");
    EXPECT_EQ(ModificadoresEngine(lavado, std::nullopt, {}, Forma::telefono, vehiculo).variante()->idVariante,
              QStringLiteral("v-suv"));

    // Notes keep 120 characters and are handed back trimmed, none when blank.
    edicion.setNotas(QStringLiteral("  ") + QString(200, QChar(u'x')));
    EXPECT_EQ(edicion.notas().size(), ModificadoresEngine::kMaxNotas);
    edicion.setNotas(QStringLiteral("   "));
    // Blank notes become an empty optional, so a line does not carry notes made of spaces.
    EXPECT_FALSE(edicion.confirmar().notas.has_value());
}

// Confirming rebuilds the option list from the counts, leaves the order of the taps behind and
// writes the scheduled price into each option. Extras are rounded to whole amounts, and the total
// has to be the sum of these rounded figures.
TEST(ModificadoresEngineTest, ConfirmListsVisibleOptionsInOrderWithScheduledExtras) {
    auto precios = std::make_shared<PreciosConRegla>();
    precios->regla.valor = 25; // +25 %
    auto p = producto(40, {grupo(QStringLiteral("extras"), 0, 0, {op(A, 10), op(B, 0), op(C, 6)}, false, true),
                           grupo(QStringLiteral("salsa"), 0, 1, {op(QStringLiteral("verde"), 3)})});
    // A unit of pieces does not make the product a weighed one, so the answer must carry no
    // weight.
    p.unidadMedida = QStringLiteral("pza");
    auto e = nuevo(p, Forma::escritorio, {}, precios);
    const QString extras = QStringLiteral("extras");
    // The taps run C, A, B, A. The group is repeatable, so the second tap on A makes it two
    // instead of taking it off.
    e.toggle(extras, C);
    e.toggle(extras, A);
    e.toggle(extras, B);
    e.toggle(extras, A);
    e.toggle(QStringLiteral("salsa"), QStringLiteral("verde"));
    e.setNotas(QStringLiteral("  bien dorado "));

    const auto c = e.confirmar();
    QStringList orden;
    QList<double> precios_;
    for (const auto& o : c.opciones) {
        orden << o.id;
        precios_ << o.precioAdicional;
    }
    // The group's option order, not the order of the taps; each option as often as it was chosen.
    EXPECT_EQ(orden.join(','), QStringLiteral("a,a,b,c,verde"));
    // 10 -> 12.5 -> 13, 6 -> 7.5 -> 8 (halves away from zero); 3 -> 3.75 -> 4; a free option stays free.
    EXPECT_EQ(precios_, (QList<double>{13, 13, 0, 8, 4}));
    EXPECT_EQ(c.notas, QStringLiteral("bien dorado"));
    EXPECT_FALSE(c.pesoGramos.has_value());
    EXPECT_DOUBLE_EQ(e.precioBase(), 50);
    // The base of 40 becomes 50 at 25 percent, and the extras add 38, which gives the 88.00 on the
    // button.
    EXPECT_DOUBLE_EQ(e.total(), 50 + 13 + 13 + 8 + 4);
    EXPECT_EQ(e.textoConfirmar(), QStringLiteral("Agregar · $88.00"));
    EXPECT_EQ(e.opcionAjustada(op(B, 0)).precioAdicional, 0);

    // A fixed-amount rule moves the base only.
    precios->regla.unidadCalculo = domain::UnidadCalculoPrecio::montoFijo;
    precios->regla.valor = 5;
    EXPECT_EQ(e.confirmar().opciones.front().precioAdicional, 10);
    EXPECT_DOUBLE_EQ(e.precioBase(), 45);
}

// Checks the confirm texts on both forms together with the rules for choosing and dropping a
// package, because the text names the package and the units beyond it.
TEST(ModificadoresEngineTest, PackagesVariantsAndConfirmLabels) {
    auto p = producto(20);
    p.variantes = {var(QStringLiteral("Chica"), 20), var(QStringLiteral("Grande"), 32)};
    p.paquetesCantidad = {paquete(QStringLiteral("Media docena"), 6, 100), paquete(QStringLiteral("Par"), 2, 35)};
    auto e = nuevo(p, Forma::telefono);
    EXPECT_EQ(e.textoPrecioDesde(), QStringLiteral("Desde $20"));
    EXPECT_EQ(e.textoConfirmar(), QStringLiteral("Agregar al carrito  ·  $20.00"));

    e.seleccionarPaquete(QStringLiteral("Par"));
    // The pair costs 35 and the third piece its unit price of 20, hence 55. The phone calls the
    // additional piece "extra", the desktop "pz".
    e.incQty();
    EXPECT_EQ(e.textoConfirmar(), QStringLiteral("Agregar 3 al carrito  ·  $55.00 [Par +1 extra]"));
    e.seleccionarPaquete(QStringLiteral("Media docena"));
    EXPECT_EQ(e.cantidad(), 6);
    // From 6 to 5 there are no longer enough pieces for the package, so it is dropped and the
    // units go back to their single price.
    e.decQty();
    EXPECT_FALSE(e.paquete().has_value()) << "lowering below the package's pieces clears it";
    e.seleccionarPaquete(QStringLiteral("Par"));
    e.seleccionarPaquete(QStringLiteral("Par"));
    EXPECT_FALSE(e.paquete().has_value()) << "tapping the chosen package clears it";
    EXPECT_EQ(e.cantidad(), 2) << "and leaves the quantity";

    auto d = nuevo(p, Forma::escritorio);
    d.seleccionarVariante(QStringLiteral("Grande"));
    EXPECT_DOUBLE_EQ(d.precioEncabezado(), 32);
    d.seleccionarPaquete(QStringLiteral("Par"));
    EXPECT_EQ(d.textoConfirmar(), QStringLiteral("Agregar (Par) · $35.00"));
    // The additional piece costs the price of the chosen variant: 35 + 32 is 67.
    d.incQty();
    EXPECT_EQ(d.textoConfirmar(), QStringLiteral("Agregar (Par +1 pz) · $67.00"));

    auto servicio = producto(150);
    servicio.tipoProducto = QStringLiteral("servicio");
    EXPECT_EQ(nuevo(servicio, Forma::telefono).textoConfirmar(), QStringLiteral("Agregar servicio  ·  $150.00"));
    EXPECT_FALSE(nuevo(servicio).muestraCantidad());
    ConfiguracionPedido inicial;
    inicial.producto = servicio;
    // The phone names the service in its text also when editing, while the desktop uses the same
    // words as for other products.
    EXPECT_EQ(ModificadoresEngine(servicio, inicial, {}, Forma::telefono).textoConfirmar(),
              QStringLiteral("Actualizar servicio  ·  $150.00"));
    EXPECT_EQ(ModificadoresEngine(servicio, inicial, {}, Forma::escritorio).textoConfirmar(),
              QStringLiteral("Actualizar · $150.00"));

    auto granel = producto(80);
    granel.unidadMedida = QStringLiteral("kg");
    auto g = nuevo(granel, Forma::telefono);
    // Half a kilo at 80 costs 40. A weighed product offers no packages, and its answer carries the
    // grams, which the cart side needs to price the line.
    g.setPeso(500);
    EXPECT_EQ(g.textoConfirmar(), QStringLiteral("Agregar al pedido · $40.00"));
    EXPECT_FALSE(g.muestraPaquetes());
    EXPECT_EQ(g.confirmar().pesoGramos, 500);
}

} // namespace
} // namespace korvel::ui
