// What the transaction form decides, without its widgets: how it fills itself for a new or an edited entry, the
// account label, the amount reading, the supplier rule, the checks before a save and the entry it saves.

#include "app/presentation/screens/erp/transacciones/formulario_transaccion.h"

#include <gtest/gtest.h>

namespace korvel::ui::erp {
namespace {

using domain::ErpCategoria;
using domain::ErpTransaccion;
using domain::GrupoNegocio;

// Each form under test gets this moment as its clock, so dates compare exactly. The time is not
// midnight on purpose: a quick date that comes out at 00:00 shows that the form dropped the 10:25
// itself.
const QDateTime kAhora(QDate(2026, 3, 11), QTime(10, 25));

// A parent or supplier that is not given stays without a value, which is how the form sees a main
// category or one with no supplier. Names go through fromUtf8 because several carry accents.
ErpCategoria categoria(const char* id, const char* nombre, std::optional<QString> padre = {},
                       std::optional<QString> proveedor = {}, const char* tipo = "gasto") {
    ErpCategoria c;
    c.idCategoriaErp = QString::fromLatin1(id);
    c.nombre = QString::fromUtf8(nombre);
    c.idCategoriaPadre = std::move(padre);
    c.idProveedor = std::move(proveedor);
    c.tipo = QString::fromLatin1(tipo);
    return c;
}

// The tests pick entries by position, so keep the order and add new ones at the end. Each entry
// covers one case: a main category without a supplier whose child has one (0 and 1), one with a
// supplier whose child has none (2 and 3), a child whose parent is not in the list (4), and an
// income category that still carries a supplier (5).
const std::vector<ErpCategoria> kCategorias = {
    categoria("insumos", "Insumos"),
    categoria("jabon", "Jabón", QStringLiteral("insumos"), QStringLiteral("prov-jabon")),
    categoria("agua", "Agua", {}, QStringLiteral("prov-agua")),
    categoria("garrafon", "Garrafón", QStringLiteral("agua")),
    categoria("huerfana", "Huérfana", QStringLiteral("no-cargada")),
    categoria("ventas", "Ventas", {}, QStringLiteral("prov-agua"), "ingreso"),
};

GrupoNegocio grupo(const char* id, const char* nombre) {
    GrupoNegocio g;
    g.idGrupo = QString::fromLatin1(id);
    g.nombre = QString::fromUtf8(nombre);
    return g;
}

// Opens a form for a new entry and runs preparar before handing it back, since the default group
// and the preset category are resolved against the lists given there. Tests that need other lists
// or an existing entry build the form by hand.
FormularioTransaccion nuevo(const char* tipo = "gasto", std::optional<QString> idGrupo = {},
                            std::optional<QString> idCategoria = {}) {
    AperturaTransaccion a;
    a.tipo = QString::fromLatin1(tipo);
    a.idGrupo = std::move(idGrupo);
    a.idCategoria = std::move(idCategoria);
    FormularioTransaccion f(a, kAhora, QStringLiteral("id-nuevo"));
    f.preparar(kCategorias, QStringLiteral("predeterminado"));
    return f;
}

TEST(FormularioTransaccionTest, ANewEntryAndAnEditedOneFillTheForm) {
    FormularioTransaccion f = nuevo();
    EXPECT_FALSE(f.editando());
    EXPECT_EQ(f.idTransaccion(), "id-nuevo") << "made when the form opens";
    EXPECT_EQ(f.titulo(), "Registrar Gasto");
    EXPECT_EQ(f.montoTexto(), "") << "the field shows its zero as a placeholder";
    EXPECT_EQ(f.idGrupo(), "predeterminado");
    EXPECT_EQ(f.fecha(), kAhora);
    EXPECT_EQ(f.metodoPago(), "efectivo");
    EXPECT_EQ(nuevo("ingreso").titulo(), "Registrar Ingreso");
    // An optional that holds a null string is not the same as an empty optional, yet both must end
    // in the default group.
    EXPECT_EQ(nuevo("gasto", QString()).idGrupo(), "predeterminado") << "an empty preset counts as none";
    EXPECT_EQ(nuevo("gasto", QStringLiteral("g2")).idGrupo(), "g2");

    // Whole amounts show without decimals and the others with two: 150.0 gives "150", 99.5 gives
    // "99.50". Each pass also repeats the checks on an edited entry.
    for (const auto& [monto, texto] : {std::pair{150.0, "150"}, std::pair{99.5, "99.50"}, std::pair{0.01, "0.01"}}) {
        ErpTransaccion t;
        t.idTransaccion = QStringLiteral("t1");
        t.tipo = QStringLiteral("ingreso");
        t.monto = monto;
        // Only the subcategory is set on the entry, its main category is left out, so the form has
        // to take that one from the preset given below.
        t.idSubcategoriaErp = QStringLiteral("garrafon");
        t.fecha = QDateTime(QDate(2026, 3, 1), QTime(18, 40));
        t.metodoPago = QStringLiteral("cheque");
        t.etiquetas = {QStringLiteral("Renta")};
        AperturaTransaccion a;
        a.existente = t;
        // The opener says expense while the entry is an income; the two differ so that the title
        // and kind checks can tell which one the form followed.
        a.tipo = QStringLiteral("gasto");
        a.idCategoria = QStringLiteral("agua");
        FormularioTransaccion e(a, kAhora, QStringLiteral("id-nuevo"));
        e.preparar(kCategorias, QStringLiteral("predeterminado"));
        EXPECT_EQ(e.montoTexto(), QString::fromLatin1(texto));
        EXPECT_TRUE(e.editando());
        EXPECT_EQ(e.idTransaccion(), "t1");
        EXPECT_EQ(e.titulo(), QString::fromUtf8("Modificar transacción"));
        EXPECT_EQ(e.tipo(), "ingreso") << "the entry's kind, not the opener's";
        EXPECT_FALSE(e.idGrupo().has_value()) << "an edit keeps its (absent) group";
        EXPECT_EQ(e.categoria()->idCategoriaErp, "agua") << "the preset stands in for a missing category";
        EXPECT_EQ(e.subcategoria()->idCategoriaErp, "garrafon");
        EXPECT_EQ(e.fecha(), t.fecha);
        EXPECT_EQ(e.construir(QStringLiteral("n1"), {}).metodoPago, "cheque") << "an unknown method is kept";
    }
}

// A preset may name either level. With "jabon" the form looks up the parent "insumos" as the main
// category and keeps "jabon" as the subcategory, then takes the supplier from the subcategory,
// because "insumos" has none.
TEST(FormularioTransaccionTest, APresetSubcategoryBringsItsParentAndItsSupplier) {
    FormularioTransaccion f = nuevo("gasto", {}, QStringLiteral("jabon"));
    EXPECT_EQ(f.categoria()->idCategoriaErp, "insumos");
    EXPECT_EQ(f.subcategoria()->idCategoriaErp, "jabon");
    EXPECT_EQ(f.idProveedor(), "prov-jabon");
    FormularioTransaccion h = nuevo("gasto", {}, QStringLiteral("huerfana"));
    EXPECT_EQ(h.categoria()->idCategoriaErp, "huerfana") << "a parent not loaded: the category is both";
    EXPECT_EQ(h.subcategoria()->idCategoriaErp, "huerfana");
    // An id found nowhere in the list selects nothing, in contrast to the orphan above, which is
    // in the list and lacks only its parent.
    EXPECT_FALSE(nuevo("gasto", {}, QStringLiteral("no-existe")).categoria().has_value());
}

// Follows one form through a chain of choices, so each step starts from the supplier the previous
// one left. The order matters: choosing Insumos keeps prov-agua only because Agua was chosen
// before it.
TEST(FormularioTransaccionTest, TheSupplierComesFromTheCategoryAndNeverGoesWithAnIncome) {
    FormularioTransaccion f = nuevo();
    f.setMontoTexto(QStringLiteral("10.50"));
    f.elegirCategoria(kCategorias[2]); // Agua, its supplier
    EXPECT_EQ(f.construir(QStringLiteral("n1"), {}).idProveedor, "prov-agua");
    f.elegirCategoria(kCategorias[0]); // Insumos has none: the supplier id stays
    EXPECT_EQ(f.idProveedor(), "prov-agua");
    f.elegirSubcategoria(kCategorias[1]);
    EXPECT_EQ(f.construir(QStringLiteral("n1"), {}).idProveedor, "prov-jabon");
    f.elegirGeneral();
    EXPECT_FALSE(f.idProveedor().has_value()) << "\"General\" takes the main category's supplier: none";
    const ErpTransaccion t = f.construir(QStringLiteral("n1"), {});
    EXPECT_FALSE(t.idProveedor.has_value());
    EXPECT_FALSE(t.idSubcategoriaErp.has_value());
    // The counterpart of the case above: Garrafón has no supplier but its parent Agua does, so
    // going back to "General" must give prov-agua and not an empty supplier.
    f.elegirCategoria(kCategorias[2]);
    f.elegirSubcategoria(kCategorias[3]);
    f.elegirGeneral();
    EXPECT_EQ(f.idProveedor(), "prov-agua");

    FormularioTransaccion ingreso = nuevo("ingreso");
    ingreso.setMontoTexto(QStringLiteral("1200"));
    // Ventas carries prov-agua, so the empty supplier in the built entry can only come from the
    // entry being an income.
    ingreso.elegirCategoria(kCategorias[5]);
    EXPECT_FALSE(ingreso.construir(QStringLiteral("n1"), {}).idProveedor.has_value());
}

TEST(FormularioTransaccionTest, AccountLabelAndAllocations) {
    const std::vector<GrupoNegocio> grupos = {grupo("g1", "Car Wash"), grupo("g2", "Restaurante")};
    FormularioTransaccion f = nuevo("gasto", QStringLiteral("g2"));
    f.setMontoTexto(QStringLiteral("100"));
    f.elegirCategoria(kCategorias[0]);
    EXPECT_EQ(f.nombreCuenta(grupos), "Restaurante");
    // A group id that is not in the list falls back to the general label, the same one used when
    // no group is set.
    EXPECT_EQ(nuevo("gasto", QStringLiteral("gone")).nombreCuenta(grupos), "General / Predeterminada");
    AperturaTransaccion sinGrupo;
    FormularioTransaccion vacio(sinGrupo, kAhora, QStringLiteral("x"));
    // With no default group to fall back on, preparar leaves the form without a group.
    vacio.preparar({}, std::nullopt);
    EXPECT_EQ(vacio.nombreCuenta(grupos), "General / Predeterminada");

    // The form was opened for g2; choosing the head office must drop that group from the built
    // entry as well as change the label.
    f.elegirMatriz();
    EXPECT_EQ(f.nombreCuenta(grupos), "Matriz (Corporativo)");
    ErpTransaccion t = f.construir(QStringLiteral("n1"), QStringLiteral("u1"));
    EXPECT_EQ(t.tipoAsignacion, "matriz");
    EXPECT_FALSE(t.idGrupo.has_value());
    EXPECT_TRUE(t.distribucionProrrateo.empty());
    EXPECT_EQ(t.idUsuario, "u1");

    // Percentage and amount are both 50 because each group takes half of the 100 typed above.
    domain::ProrrateoItem a{QStringLiteral("g1"), QStringLiteral("Car Wash"), 50, 50};
    domain::ProrrateoItem b{QStringLiteral("g2"), QStringLiteral("Restaurante"), 50, 50};
    f.aplicarReparto({a, b});
    EXPECT_EQ(f.nombreCuenta(grupos), "Reparto (2 grupos)");
    t = f.construir(QStringLiteral("n1"), {});
    EXPECT_EQ(t.tipoAsignacion, "prorrateo");
    // A split entry names its groups only in its lines, so the single group field must stay empty.
    EXPECT_FALSE(t.idGrupo.has_value());
    EXPECT_EQ(t.distribucionProrrateo.size(), 2u);

    // A split replaced by one group: that group alone, no split sent, though the form keeps the lines.
    f.elegirGrupo(QStringLiteral("g1"));
    t = f.construir(QStringLiteral("n1"), {});
    EXPECT_EQ(t.tipoAsignacion, "especifico");
    EXPECT_EQ(t.idGrupo, "g1");
    EXPECT_TRUE(t.distribucionProrrateo.empty());
    EXPECT_EQ(f.reparto().size(), 2u);
}

TEST(FormularioTransaccionTest, AmountReadingAndTheChecksBeforeASave) {
    // A leading zero and outer spaces are accepted; a decimal comma, letters, an empty field and
    // "inf" read as 0. The minus sign is kept, so "-5" reads as -5 and it is the check before
    // saving that turns it away.
    const struct {
        const char* texto;
        double monto;
    } montos[] = {{"0150", 150}, {" 10.50 ", 10.5}, {"12,5", 0}, {"abc", 0},
                  {"", 0},       {"0.01", 0.01},    {"inf", 0},  {"-5", -5}};
    for (const auto& m : montos) {
        FormularioTransaccion f = nuevo();
        f.setMontoTexto(QString::fromLatin1(m.texto));
        EXPECT_DOUBLE_EQ(f.montoActual(), m.monto) << m.texto;
    }
    FormularioTransaccion f = nuevo();
    // Only one reason is returned at a time, in the order amount, category, split. The steps below
    // repair one at a time to bring up the next: 0.01 is already enough to pass the amount check.
    EXPECT_EQ(f.motivoParaNoGuardar(), QString::fromUtf8("Ingresa un monto válido mayor a $0."));
    f.setMontoTexto(QStringLiteral("-5"));
    EXPECT_EQ(f.motivoParaNoGuardar(), QString::fromUtf8("Ingresa un monto válido mayor a $0."));
    f.setMontoTexto(QStringLiteral("0.01"));
    EXPECT_EQ(f.motivoParaNoGuardar(), QString::fromUtf8("Selecciona una categoría para el movimiento."));
    f.elegirCategoria(kCategorias[0]);
    // Applying an empty split still switches the entry to a split, which for an expense blocks the
    // save until there are lines or another account is chosen.
    f.aplicarReparto({});
    EXPECT_EQ(f.motivoParaNoGuardar(), QString::fromUtf8("Configura la distribución del reparto compartido."));
    f.elegirMatriz();
    EXPECT_FALSE(f.motivoParaNoGuardar().has_value());

    FormularioTransaccion ingreso = nuevo("ingreso");
    ingreso.setMontoTexto(QStringLiteral("1200"));
    ingreso.elegirCategoria(kCategorias[5]);
    ingreso.aplicarReparto({});
    EXPECT_FALSE(ingreso.motivoParaNoGuardar().has_value()) << "an income with an empty split passes";
    EXPECT_EQ(ingreso.textoExito(1200), "Ingreso registrado correctamente por $1,200.00 MXN.");
    // The amount in the message comes from the argument, not from the field: this form has no
    // amount typed and still reports $99.50.
    EXPECT_EQ(nuevo().textoExito(99.5), "Gasto registrado correctamente por $99.50 MXN.");
}

TEST(FormularioTransaccionTest, QuickDatesAreMidnightAndTheCommentIsTrimmed) {
    FormularioTransaccion f = nuevo();
    // Two days back from 11 March is 9 March, and the result starts at 00:00 whatever the hour of
    // the form's clock.
    f.elegirFechaRapida(2, kAhora.date());
    EXPECT_EQ(f.fecha(), QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
    f.setMontoTexto(QStringLiteral("1"));
    f.elegirCategoria(kCategorias[0]);
    // A comment made only of spaces is trimmed to nothing and must be sent as no description at
    // all, not as an empty text.
    f.setComentario(QStringLiteral("   "));
    EXPECT_FALSE(f.construir(QStringLiteral("n1"), {}).descripcion.has_value());
    f.setComentario(QStringLiteral("  Pago parcial "));
    EXPECT_EQ(f.construir(QStringLiteral("n1"), {}).descripcion, "Pago parcial");
}

} // namespace
} // namespace korvel::ui::erp
