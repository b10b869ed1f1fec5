// The product preview's drafts, their sync with the form and the groups' holder, the customer simulation and its
// totals, without an event loop.

#include "app/presentation/providers/catalogo/producto_form_estado.h"
#include "app/presentation/screens/catalogo/widgets/producto_preview_model.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;

// Builds a group whose id is also its name and whose option ids read "group/option", so a test can
// write `salsas/Roja` by hand instead of looking an id up. The options keep the order of the list,
// which index-based checks depend on.
domain::GrupoPersonalizacion grupo(const QString& id, std::vector<std::pair<QString, double>> opciones, int min = 0,
                                   int max = 0) {
    domain::GrupoPersonalizacion g;
    g.id = id;
    g.idNegocio = u"n1"_s;
    g.nombre = id;
    g.minSelecciones = min;
    g.maxSelecciones = max;
    for (const auto& [nombre, precio] : opciones) {
        domain::OpcionPersonalizacion o;
        o.id = id + u"/"_s + nombre;
        o.idGrupo = id;
        o.nombre = nombre;
        o.precioAdicional = precio;
        g.opciones.push_back(o);
    }
    return g;
}

// Holds a form without any provider and a plain list in the role of the groups' holder. The two
// are separate on purpose: a group can be assigned to the form yet be unknown to the list, or
// change in the list alone.
class PreviewModelTest : public ::testing::Test {
protected:
    // One price row at 40.50 is the base of the totals below, unless a test adds rows of its own.
    void SetUp() override {
        form.initNuevo(u"n1"_s, u"fisico"_s);
        form.filas()[0].precio = u"40.50"_s;
    }
    // Assigns the group to the form and gives the holder the same entity. Tests that need the two
    // sides to disagree change `grupos` or the form directly afterwards.
    void asignar(const domain::GrupoPersonalizacion& g) {
        form.toggleGrupo(g.id, g);
        grupos.push_back(g);
    }
    // Builds the model once and refreshes it on each call: the drafts are synced with the holder
    // first, then the choices are adjusted. The object is not replaced, so a reference taken
    // earlier stays valid, and a bare `modelo()` call after a change to the form or the list acts
    // as the refresh.
    ProductoPreviewModel& modelo() {
        if (!_modelo) {
            _modelo = std::make_unique<ProductoPreviewModel>(form);
        }
        _modelo->syncGroupDrafts(grupos);
        _modelo->ajustarElecciones();
        return *_modelo;
    }
    // Declared before `_modelo`, so the model built on this form is destroyed first.
    ProductoFormEstado form;
    std::vector<domain::GrupoPersonalizacion> grupos;
    std::unique_ptr<ProductoPreviewModel> _modelo;
};

TEST(InlineGroupDraftTest, FromEntityWritesTwoDecimalsAndTheContentComparisonAgrees) {
    // The three prices cover the text forms: 0 becomes empty text, 10.5 gains its second decimal
    // and 0.01 is the smallest amount two decimals can show.
    auto g = grupo(u"salsas"_s, {{u"Verde"_s, 0}, {u"Queso"_s, 10.5}, {u"Doble"_s, 0.01}});
    g.etiquetaDistintiva = u"Elige 2"_s;
    const auto d = InlineGroupDraft::fromEntity(g);
    ASSERT_EQ(d.opciones.size(), 3U);
    EXPECT_EQ(d.opciones[0].precio, QString()) << "a free option shows an empty price";
    EXPECT_EQ(d.opciones[1].precio, u"10.50"_s);
    EXPECT_EQ(d.opciones[2].precio, u"0.01"_s);
    EXPECT_EQ(d.descripcion, u"Elige 2"_s);
    EXPECT_FALSE(d.dirty);
    EXPECT_FALSE(d.isNew);
    EXPECT_TRUE(sameGroupContent(d, g));

    // A rename keeps the centavos of every price: the fault that wrote whole pesos.
    auto renombrado = d;
    // The spaces around the name stay in the draft while it is edited; `toEntity` trims them.
    renombrado.nombre = u"  Salsas de la casa "_s;
    const auto e = renombrado.toEntity();
    EXPECT_EQ(e.nombre, u"Salsas de la casa"_s);
    ASSERT_EQ(e.opciones.size(), 3U);
    EXPECT_DOUBLE_EQ(e.opciones[1].precioAdicional, 10.5);
    EXPECT_DOUBLE_EQ(e.opciones[2].precioAdicional, 0.01);
    // The entity made from a draft carries no condition. Conditions belong to the assignment in
    // the form, set with `setCondicionGrupo`.
    EXPECT_FALSE(e.idOpcionCondicion || e.idVarianteCondicion);

    // One edit to a clean draft and whether `sameGroupContent` must still see it as equal to the
    // stored group.
    struct Caso {
        const char* nombre;
        std::function<void(InlineGroupDraft&)> cambio;
        bool igual;
    };
    // Names and prices are compared trimmed, but a price is compared as text: "10.5" differs from
    // the stored "10.50" although the number is the same. The order of the options counts, and so
    // does an added option that is still blank, even though `toEntity` would leave it out.
    const std::vector<Caso> casos = {
        {"spaces only", [](InlineGroupDraft& x) { x.nombre = u" salsas "_s; }, true},
        {"price typed as stored", [](InlineGroupDraft& x) { x.opciones[1].precio = u" 10.50"_s; }, true},
        {"price in another form", [](InlineGroupDraft& x) { x.opciones[1].precio = u"10.5"_s; }, false},
        {"label", [](InlineGroupDraft& x) { x.descripcion.clear(); }, false},
        {"maximum", [](InlineGroupDraft& x) { x.maxSeleccion = 2; }, false},
        {"option off", [](InlineGroupDraft& x) { x.opciones[0].activo = false; }, false},
        {"option order", [](InlineGroupDraft& x) { std::swap(x.opciones[0], x.opciones[1]); }, false},
        {"extra option", [](InlineGroupDraft& x) { x.opciones.push_back(InlineGroupDraft::nuevaOpcion()); }, false},
    };
    for (const auto& c : casos) {
        // A fresh copy for each case, so one edit cannot hide or cause the result of the next.
        auto x = d;
        c.cambio(x);
        EXPECT_EQ(sameGroupContent(x, g), c.igual) << c.nombre;
    }
}

TEST(InlineGroupDraftTest, ToEntityLeavesBlankOptionsOutAndReadsCommas) {
    auto d = grupoNuevo(u"n1"_s);
    EXPECT_TRUE(d.isNew && d.dirty);
    EXPECT_EQ(d.descripcion, u"Selecciona las opciones que desees"_s);
    ASSERT_EQ(d.opciones.size(), 1U);
    // An option has its id from the moment it is made, before anything is stored, so it can be
    // chosen or used in a condition right away.
    EXPECT_FALSE(d.opciones[0].idOpcion.isEmpty());
    // A price alone does not keep an option: this one has no name, so two options in the draft
    // become one in the entity.
    d.opciones[0].precio = u"12,5"_s;
    auto o = InlineGroupDraft::nuevaOpcion();
    o.nombre = u" Extra queso "_s;
    // Text that is not a number does not drop the option or raise an error; its price is read as
    // 0.
    o.precio = u"abc"_s;
    d.opciones.push_back(o);
    const auto e = d.toEntity();
    ASSERT_EQ(e.opciones.size(), 1U);
    EXPECT_EQ(e.opciones[0].nombre, u"Extra queso"_s);
    EXPECT_EQ(e.opciones[0].precioAdicional, 0.0);
    EXPECT_EQ(e.opciones[0].idGrupo, d.id);
}

// `copiaPrivada` gives the group and its options new ids but keeps prices, limits and order.
// `opcionesNuevas` maps each source option id to its copy, which lets conditions on the source's
// options be moved to the copy.
TEST(InlineGroupDraftTest, APrivateCopyHasNewIdsAndMapsTheSourceOptions) {
    auto fuente = InlineGroupDraft::fromEntity(grupo(u"salsas"_s, {{u"Verde"_s, 0}, {u"Roja"_s, 5.25}}, 1, 1));
    // The name is trimmed before the suffix is added, otherwise the copy would read " Salsas
    // (Copia)".
    fuente.nombre = u" Salsas "_s;
    const auto copia = copiaPrivada(fuente);
    EXPECT_NE(copia.draft.id, fuente.id);
    EXPECT_EQ(copia.draft.nombre, u"Salsas (Copia)"_s);
    EXPECT_TRUE(copia.draft.isNew && copia.draft.dirty);
    EXPECT_EQ(copia.draft.minSeleccion, 1);
    ASSERT_EQ(copia.draft.opciones.size(), 2U);
    EXPECT_EQ(copia.draft.opciones[1].precio, u"5.25"_s);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NE(copia.draft.opciones[i].idOpcion, fuente.opciones[i].idOpcion);
        EXPECT_EQ(copia.opcionesNuevas.value(fuente.opciones[i].idOpcion), copia.draft.opciones[i].idOpcion);
    }
}

TEST_F(PreviewModelTest, DraftsFollowTheAssignedGroupsAndTheHolder) {
    asignar(grupo(u"a"_s, {{u"Uno"_s, 1}}));
    asignar(grupo(u"b"_s, {{u"Dos"_s, 2}}));
    auto& m = modelo();
    ASSERT_EQ(m.drafts().size(), 2U);

    // A change stored elsewhere reaches a clean draft, never a dirty one.
    m.draft(u"b"_s)->nombre = u"editado"_s;
    // Writing a field of the draft directly does not mark it as edited, so the flag is set by
    // hand, and the next sync must respect it.
    m.draft(u"b"_s)->dirty = true;
    grupos[0].nombre = u"A nuevo"_s;
    grupos[1].nombre = u"B nuevo"_s;
    modelo();
    EXPECT_EQ(m.draft(u"a"_s)->nombre, u"A nuevo"_s);
    EXPECT_EQ(m.draft(u"b"_s)->nombre, u"editado"_s);

    // Taken off the product: the clean draft goes, the dirty one stays unshown.
    form.toggleGrupo(u"a"_s);
    // A second toggle of an assigned id takes it off the product. Both entities are still in
    // `grupos`, so it is the form's assignment that decides whether a clean draft goes.
    form.toggleGrupo(u"b"_s);
    modelo();
    EXPECT_EQ(m.draft(u"a"_s), nullptr);
    EXPECT_NE(m.draft(u"b"_s), nullptr);

    // An assigned id the holder does not know gets no draft; a new group made here keeps its own.
    form.toggleGrupo(u"desconocido"_s);
    auto nuevo = grupoNuevo(u"n1"_s);
    const QString idNuevo = nuevo.id;
    form.toggleGrupo(idNuevo, nuevo.toEntity());
    // The draft is put in the model before the holder learns of the group. The holder's entity
    // then gets another name, so a sync that replaced the draft would show "guardado".
    m.ponerDraft(nuevo);
    grupos.push_back(nuevo.toEntity());
    grupos.back().nombre = u"guardado"_s;
    modelo();
    EXPECT_EQ(m.draft(u"desconocido"_s), nullptr);
    EXPECT_EQ(m.draft(idNuevo)->nombre, QString()) << "a new draft is never replaced by the holder's copy";
}

// With `vincularCantidad` the limits are counted per unit: a maximum of 2 at quantity 3 allows 2 ×
// 3 = 6 choices, and a minimum of 0 still asks for 1 × 3 = 3.
TEST_F(PreviewModelTest, ALinkedGroupsCapsGrowWithTheQuantityAndShrinkWithIt) {
    auto g = grupo(u"salsas"_s, {{u"Verde"_s, 0}, {u"Roja"_s, 2.5}}, 0, 2);
    g.vincularCantidad = true;
    g.permitirRepeticion = true;
    asignar(g);
    auto& m = modelo();
    m.setCantidad(3);
    EXPECT_EQ(m.tope(u"salsas"_s), 6);
    EXPECT_FALSE(m.cumpleRequeridosCliente()) << "a linked group with minimum 0 asks one per unit";
    // Alternates from "Roja", so the first six steps leave three of each. The seventh, another
    // "Roja", finds 6 of 6 and is ignored.
    for (int i = 0; i < 7; ++i) {
        m.step(u"salsas"_s, i % 2 == 0 ? u"salsas/Roja"_s : u"salsas/Verde"_s, 1);
    }
    EXPECT_EQ(m.seleccionDe(u"salsas"_s).size(), 6) << "the seventh is over the cap";
    EXPECT_TRUE(m.cumpleRequeridosCliente());
    // Base per unit, the extras once: 3 × 40.50 + 3 × 2.50.
    auto t = m.calcularTotales(m.buildPaquetesActivos());
    // 121.50 for the three pieces plus 7.50 for three "Roja"; "Verde" is free. The unit price is
    // the total divided back by the quantity, 129 / 3 = 43.
    EXPECT_DOUBLE_EQ(t.total, 129.0);
    EXPECT_DOUBLE_EQ(t.unitario, 43.0);

    // At quantity 1 the cap falls from 6 to 2. The selection is a list in the order of choice,
    // with an entry for each repetition, so cutting its end leaves the first "Roja" and the first
    // "Verde".
    m.setCantidad(1);
    EXPECT_EQ(m.seleccionDe(u"salsas"_s), (QStringList{u"salsas/Roja"_s, u"salsas/Verde"_s}))
        << "the latest choices go";
    // A quantity below 1 is held at 1, which also keeps the unit price from dividing by zero.
    m.setCantidad(0);
    EXPECT_EQ(m.cantidad(), 1);
    m.step(u"salsas"_s, u"salsas/Roja"_s, -1);
    EXPECT_EQ(m.seleccionDe(u"salsas"_s), (QStringList{u"salsas/Verde"_s}));
}

// The two groups show both behaviours of a full group: with a maximum of 1 a new choice replaces
// the old one, while with a maximum of 2 a further choice is refused.
TEST_F(PreviewModelTest, ToggleRespectsSingleChoiceAndTheCap) {
    asignar(grupo(u"termino"_s, {{u"Medio"_s, 0}, {u"Bien"_s, 0}}, 1, 1));
    asignar(grupo(u"extras"_s, {{u"Queso"_s, 10.5}, {u"Tocino"_s, 15.25}, {u"Aguacate"_s, 0.01}}, 0, 2));
    auto& m = modelo();
    EXPECT_FALSE(m.cumpleRequeridosCliente());
    m.toggle(u"termino"_s, u"termino/Medio"_s, true);
    m.toggle(u"termino"_s, u"termino/Bien"_s, true);
    // Choosing the chosen option again in a single-choice group keeps it, so the required group
    // cannot be emptied this way.
    m.toggle(u"termino"_s, u"termino/Bien"_s, true);
    EXPECT_EQ(m.seleccionDe(u"termino"_s), (QStringList{u"termino/Bien"_s}));
    EXPECT_TRUE(m.cumpleRequeridosCliente());
    // "Tocino" brings the group to its cap of 2, so "Aguacate" is ignored and the earlier choices
    // stay.
    for (const char* o : {"Queso", "Tocino", "Aguacate"}) {
        m.toggle(u"extras"_s, u"extras/"_s + QString::fromLatin1(o), false);
    }
    EXPECT_EQ(m.seleccionDe(u"extras"_s), (QStringList{u"extras/Queso"_s, u"extras/Tocino"_s}));
    m.setCantidad(2);
    // Every unit carries its extras: 2 × (40.50 + 25.75).
    const auto t = m.calcularTotales(m.buildPaquetesActivos());
    // 40.50 + 10.50 + 15.25. This group is not linked to the quantity, so its extras are
    // multiplied with the base, unlike the linked group's, which are counted once.
    EXPECT_DOUBLE_EQ(t.unitario, 66.25);
    EXPECT_DOUBLE_EQ(t.total, 132.5);
    // In a group of several choices the same call takes a chosen option off again.
    m.toggle(u"extras"_s, u"extras/Queso"_s, false);
    EXPECT_EQ(m.seleccionDe(u"extras"_s), (QStringList{u"extras/Tocino"_s}));
}

TEST_F(PreviewModelTest, PackagesAreChosenAndClearedByQuantity) {
    form.agregarPaquete(6, u"Media docena"_s);
    form.paquetes()[0].precio = u"199,90"_s;
    // A package with neither name nor price: the name is made from its pieces, "12 piezas", and
    // the price stays empty rather than 0, so the total can tell "no price" from "free".
    form.agregarPaquete(12, {});
    auto& m = modelo();
    const auto activos = m.buildPaquetesActivos();
    ASSERT_EQ(activos.size(), 2U);
    EXPECT_EQ(activos[1].nombre, u"12 piezas"_s);
    EXPECT_FALSE(activos[1].precio);
    m.seleccionarPaquete(activos[0]);
    EXPECT_EQ(m.cantidad(), 6);
    auto t = m.calcularTotales(activos);
    ASSERT_TRUE(t.paquete);
    EXPECT_DOUBLE_EQ(t.total, 199.9);
    m.setCantidad(7);
    // 199.90 for the six packaged pieces plus 40.50 for the loose one. The package stays chosen
    // above its size.
    EXPECT_DOUBLE_EQ(m.calcularTotales(activos).total, 240.4) << "the seventh piece at the base price";
    m.setCantidad(5);
    EXPECT_FALSE(m.selectedPaqueteId()) << "below the package's pieces";
    m.seleccionarPaquete(activos[1]);
    // 12 × 40.50. Choosing the package still moved the quantity from 5 to 12.
    EXPECT_DOUBLE_EQ(m.calcularTotales(activos).total, 486.0) << "no package price: pieces at the unit price";
    m.seleccionarPaquete(activos[1]);
    EXPECT_FALSE(m.selectedPaqueteId());
    EXPECT_EQ(m.cantidad(), 12) << "choosing the chosen package again keeps the quantity";

    // Dropping the chosen package's row clears the choice at the next refresh.
    m.seleccionarPaquete(activos[0]);
    form.eliminarPaquete(0);
    modelo();
    EXPECT_FALSE(m.selectedPaqueteId());
}

// The package stays in the form in all three cases. The first case shows that it is offered at
// all, so the zeros come from the unit or the type.
TEST_F(PreviewModelTest, KilogramsAndServicesOfferNoPackages) {
    form.agregarPaquete(6, u"Media docena"_s);
    struct Caso {
        QString unidad;
        QString tipo;
        std::size_t paquetes;
    };
    for (const auto& c :
         {Caso{u"pza"_s, u"fisico"_s, 1}, Caso{u"kg"_s, u"fisico"_s, 0}, Caso{u"pza"_s, u"servicio"_s, 0}}) {
        form.unidadMedida = c.unidad;
        form.tipoProducto = c.tipo;
        EXPECT_EQ(modelo().buildPaquetesActivos().size(), c.paquetes) << c.unidad.toStdString() << c.tipo.toStdString();
    }
}

TEST_F(PreviewModelTest, OnePriceRowPassesNoVariantAndTwoPassTheChosenOne) {
    auto& m = modelo();
    // With a single row there is no variant to pass on, but the base price is still that row's.
    EXPECT_FALSE(m.selectedProductoVariante());
    EXPECT_DOUBLE_EQ(m.basePrecioActual(), 40.5);
    form.agregarPrecio();
    form.filas()[1].nombre = u" Grande "_s;
    form.filas()[1].precio = u"55,10"_s;
    const QString grande = form.filas()[1].id;
    modelo();
    ASSERT_TRUE(m.selectedProductoVariante());
    // A second row makes the choice exist, and it starts on the first row. The variant takes the
    // row's id, which is what conditions and selections refer to.
    EXPECT_EQ(m.selectedProductoVariante()->idVariante, form.filas()[0].id);
    m.seleccionarVariante(grande);
    EXPECT_EQ(m.selectedProductoVariante()->nombre, u"Grande"_s);
    EXPECT_DOUBLE_EQ(m.basePrecioActual(), 55.1);
    // Deleting the chosen row moves the choice to the first.
    form.eliminarPrecio(1);
    // The choice is corrected by the refresh, not by the deletion itself.
    modelo();
    EXPECT_EQ(m.selectedVarianteId(), form.filas()[0].id);
}

// Builds a chain: "extras" shows only with the second price row, and "salsa" only once "Queso" of
// "extras" is chosen.
TEST_F(PreviewModelTest, AHiddenGroupsChoicesStayButDoNotCount) {
    form.agregarPrecio();
    form.filas()[1].precio = u"60"_s;
    const QString segunda = form.filas()[1].id;
    asignar(grupo(u"extras"_s, {{u"Queso"_s, 10.5}}, 1, 0));
    form.setCondicionGrupo(u"extras"_s, std::nullopt, segunda);
    asignar(grupo(u"salsa"_s, {{u"Roja"_s, 0.5}}));
    form.setCondicionGrupo(u"salsa"_s, u"extras/Queso"_s, std::nullopt);
    auto& m = modelo();
    EXPECT_FALSE(m.isGrupoVisibleCliente(u"extras"_s));
    EXPECT_TRUE(m.cumpleRequeridosCliente()) << "a hidden required group asks nothing";
    m.seleccionarVariante(segunda);
    EXPECT_TRUE(m.isGrupoVisibleCliente(u"extras"_s));
    EXPECT_FALSE(m.isGrupoVisibleCliente(u"salsa"_s));
    m.toggle(u"extras"_s, u"extras/Queso"_s, false);
    EXPECT_TRUE(m.isGrupoVisibleCliente(u"salsa"_s));
    m.toggle(u"salsa"_s, u"salsa/Roja"_s, false);
    // 60 + 10.50 + 0.50, with both groups in view.
    EXPECT_DOUBLE_EQ(m.calcularTotales({}).total, 71.0);
    m.seleccionarVariante(form.filas()[0].id);
    EXPECT_EQ(m.seleccionDe(u"extras"_s).size(), 1) << "kept while hidden";
    // 40.50 + 0.50: "Queso" no longer counts, but being kept it still meets the condition of
    // "salsa", whose 0.50 stays in the total.
    EXPECT_DOUBLE_EQ(m.calcularTotales({}).total, 41.0) << "the hidden group's choice adds nothing";
}

} // namespace
} // namespace korvel::ui
