// The modifier back office in the running program: the owner edits a group in the catalogue's wide modifiers tab,
// assigns it to a product with two prices and conditions it on one of them, adds a package and saves; the counter's
// modifier dialog then offers the group only for that price and sells the package at its price. Everything goes
// through the stand-in. Writes the screenshots modificadores_programa_*.png.

#include "app/presentation/providers/cart/cart_state.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/screens/catalogo/catalogo_lista_screen.h"
#include "app/presentation/screens/catalogo/producto_form_screen.h"
#include "app/presentation/screens/catalogo/widgets/bloque_info_basica.h"
#include "app/presentation/screens/catalogo/widgets/campo_formulario.h"
#include "app/presentation/screens/catalogo/widgets/catalogo_modificadores_tab.h"
#include "app/presentation/screens/catalogo/widgets/catalogo_productos_categoria_list.h"
#include "app/presentation/screens/catalogo/widgets/condicion_modificador_dialog.h"
#include "app/presentation/screens/catalogo/widgets/lista_grupos_disponibles.h"
#include "app/presentation/screens/catalogo/widgets/modificador_detalle_editor.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_controles.h"
#include "app/presentation/screens/catalogo/widgets/producto_modificadores_section.h"
#include "app/presentation/screens/catalogo/widgets/producto_paquetes_section.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/teclear.h"

#include <QLineEdit>
#include <QToolButton>

namespace korvel::test {
namespace {

class ModificadoresProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        admin->from("negocios")
            .update({{"configuracion_modulos", {{"modificadores", true}}}})
            .eq("id", negocio.toStdString())
            .execute();
        admin->from("categorias")
            .insert({{"id_categoria", tacos.toStdString()}, {"id_negocio", negocio.toStdString()}, {"nombre", "Tacos"}})
            .execute();
        admin->from("productos")
            .insert({{"id", gringa.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"id_categoria", tacos.toStdString()},
                     {"nombre", "Gringa"},
                     {"precio_base", 45.5},
                     {"en_stock", 30}})
            .execute();
        admin->from("producto_variantes")
            .insert(Json::array({{{"id_variante", chica.toStdString()},
                                  {"id_producto", gringa.toStdString()},
                                  {"nombre_variante", "Chica"},
                                  {"precio", 45.5}},
                                 {{"id_variante", grande.toStdString()},
                                  {"id_producto", gringa.toStdString()},
                                  {"nombre_variante", "Grande"},
                                  {"precio", 60}}}))
            .execute();
        admin->from("grupos_modificadores")
            .insert(Json::array({{{"id", salsa.toStdString()},
                                  {"id_negocio", negocio.toStdString()},
                                  {"nombre", "Salsa"},
                                  {"min_selecciones", 0},
                                  {"max_selecciones", 1}},
                                 {{"id", extras.toStdString()},
                                  {"id_negocio", negocio.toStdString()},
                                  {"nombre", "Extras"},
                                  {"min_selecciones", 0},
                                  {"max_selecciones", 0}}}))
            .execute();
        admin->from("opciones_modificadores")
            .insert(Json::array({{{"id", nuevoId().toStdString()},
                                  {"id_grupo", salsa.toStdString()},
                                  {"nombre", "Verde"},
                                  {"precio_adicional", 0}},
                                 {{"id", nuevoId().toStdString()},
                                  {"id_grupo", extras.toStdString()},
                                  {"nombre", "Queso"},
                                  {"precio_adicional", 12.5}}}))
            .execute();
        admin->from("producto_grupos_modificadores")
            .insert({{"id_producto", gringa.toStdString()}, {"id_grupo", salsa.toStdString()}})
            .execute();
    }

    static void escribir(QLineEdit* linea, const QString& texto) {
        linea->setFocus();
        linea->selectAll();
        QTest::keyClick(linea, Qt::Key_Backspace);
        QTest::keyClicks(linea, texto);
    }
    template <typename T>
    static T* abierto() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            for (auto* d : w->findChildren<T*>()) {
                if (d->isVisible()) {
                    return d;
                }
            }
        }
        return nullptr;
    }
    static bool ofrece(ui::ModificadoresVista* dialogo, const QString& idGrupo) {
        for (const auto* g : dialogo->engine().gruposVisibles()) {
            if (g->id == idGrupo) {
                return true;
            }
        }
        return false;
    }

    const QString tacos = nuevoId();
    const QString gringa = nuevoId();
    const QString chica = nuevoId();
    const QString grande = nuevoId();
    const QString salsa = nuevoId();
    const QString extras = nuevoId();
};

TEST_F(ModificadoresProgramaTest, AGroupConditionedOnAPriceAndAPackageReachTheCounter) {
    QCursor::setPos(4000, 4000); // keep the offscreen pointer off the rail
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    QTest::mouseClick(shell->rail()->tile(u"catalog"_s), Qt::LeftButton);
    ui::CatalogoListaScreen* pantalla = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        pantalla = programa->window.findChild<ui::CatalogoListaScreen*>();
        return pantalla != nullptr && pantalla->isVisible();
    }));
    auto catalogo = programa->startup->container()->get<ui::CatalogoProvider>();
    ASSERT_TRUE(waitUntil([&] { return !catalogo->revalidando(); }, std::chrono::seconds(20)));

    // The wide modifiers tab: "Extras" gets one more option, typed with a comma.
    pantalla->pestanas()->setCurrentIndex(1);
    auto* tab = pantalla->modificadoresTab();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(waitUntil([&] { return tab->tarjeta(extras) != nullptr; }, std::chrono::seconds(20)));
    QTest::mouseClick(tab->tarjeta(extras), Qt::LeftButton);
    ui::ModificadorDetalleEditor* editor = tab->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->titulo()->text(), u"Extras"_s);
    QTest::mouseClick(editor->botonAgregar(), Qt::LeftButton);
    ASSERT_EQ(editor->filas(), 2);
    teclear(editor->nombreOpcion(1), u"Champiñones"_s);
    QTest::keyClicks(editor->precioOpcion(1), u"8,50"_s);
    QCoreApplication::processEvents(); // widgets added to a shown layout show on the next turn
    saveScreenshot(programa->window, u"modificadores_programa_editor"_s);
    QTest::mouseClick(editor->botonGuardar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil(
        [&] {
            return admin->from("opciones_modificadores")
                       .select("*")
                       .eq("id_grupo", extras.toStdString())
                       .eq("nombre", "Champiñones")
                       .execute()
                       .size() == 1;
        },
        std::chrono::seconds(20)))
        << avisos(&programa->window).join(u" | "_s).toStdString();
    EXPECT_NEAR(admin->from("opciones_modificadores")
                    .select("*")
                    .eq("nombre", "Champiñones")
                    .eq("id_grupo", extras.toStdString())
                    .execute()[0]["precio_adicional"]
                    .get<double>(),
                8.5, 1e-9);
    ASSERT_TRUE(waitUntil([&] { return avisos(&programa->window).contains(u"Cambios guardados en \"Extras\""_s); }));

    // The product's form: "Extras" ticked, conditioned on "Grande", and a half-order package.
    pantalla->pestanas()->setCurrentIndex(0);
    auto* lista = pantalla->productos();
    ASSERT_TRUE(waitUntil([&] { return lista->rectDe(gringa).isValid(); }, std::chrono::seconds(20)));
    QTest::mouseClick(lista->vista()->viewport(), Qt::LeftButton, {}, lista->rectDe(gringa).center());
    ui::ProductoFormScreen* form = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        form = programa->window.findChild<ui::ProductoFormScreen*>();
        return form != nullptr && form->isVisible();
    }));
    ui::ProductoModificadoresSection* seccion = form->modificadores();
    ASSERT_NE(seccion, nullptr) << "the wide form shows its modifiers column";
    ASSERT_TRUE(waitUntil([&] { return seccion->filaLista(extras) != nullptr; }, std::chrono::seconds(20)));
    EXPECT_EQ(seccion->asignadosVisibles(), QStringList{salsa});
    QTest::mouseClick(seccion->lista()->viewport(), Qt::LeftButton, {}, seccion->lista()->rectCasilla(extras).center());
    EXPECT_EQ(seccion->asignadosVisibles(), (QStringList{salsa, extras}));
    QTest::mouseClick(seccion->configurar(extras), Qt::LeftButton);
    ui::CondicionModificadorDialog* dialogo = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialogo = abierto<ui::CondicionModificadorDialog>()) != nullptr; }));
    EXPECT_EQ(dialogo->modo(), ui::CondicionModificadorDialog::Modo::siempre);
    QTest::mouseClick(dialogo->tarjetaModo(ui::CondicionModificadorDialog::Modo::variante), Qt::LeftButton);
    ASSERT_NE(dialogo->tileVariante(1), nullptr);
    QTest::mouseClick(dialogo->tileVariante(1), Qt::LeftButton);
    QCoreApplication::processEvents();
    saveScreenshot(programa->window, u"modificadores_programa_disparador"_s);
    QTest::mouseClick(dialogo->botonAplicar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return abierto<ui::CondicionModificadorDialog>() == nullptr; }));
    EXPECT_EQ(seccion->condicionAsignada(extras)->text(), u"Se activa con variante: Grande ($60.00)"_s);
    EXPECT_EQ(seccion->condicionAsignada(salsa)->text(), u"Se muestra siempre"_s);

    auto* paquetes = form->bloque()->paquetes();
    ASSERT_TRUE(paquetes->isVisible());
    ASSERT_EQ(paquetes->presets().size(), 3U);
    QTest::mouseClick(paquetes->presets()[0], Qt::LeftButton);
    ASSERT_EQ(paquetes->filas(), 1);
    EXPECT_EQ(paquetes->campoNombre(0)->linea()->text(), u"Media orden"_s);
    escribir(paquetes->campoPrecio(0)->linea(), u"120.50"_s);
    QCoreApplication::processEvents();
    saveScreenshot(programa->window, u"modificadores_programa_formulario"_s);
    QTest::mouseClick(form->guardarEscritorio(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return programa->window.findChild<ui::ProductoFormScreen*>() == nullptr; },
                          std::chrono::seconds(30)))
        << avisos(&programa->window).join(u" | "_s).toStdString();

    const Json enlaces = admin->from("producto_grupos_modificadores")
                             .select("*")
                             .eq("id_producto", gringa.toStdString())
                             .eq("id_grupo", extras.toStdString())
                             .execute();
    ASSERT_EQ(enlaces.size(), 1U);
    EXPECT_EQ(enlaces[0]["id_variante_condicion"], grande.toStdString());
    EXPECT_TRUE(enlaces[0]["id_opcion_condicion"].is_null());
    const Json guardado = admin->from("productos").select("*").eq("id", gringa.toStdString()).execute();
    ASSERT_EQ(guardado.size(), 1U);
    const Json& paquetesGuardados = guardado[0]["paquetes_cantidad"];
    ASSERT_EQ(paquetesGuardados.size(), 1U) << paquetesGuardados.dump();
    EXPECT_EQ(paquetesGuardados[0]["nombre"], "Media orden");
    EXPECT_EQ(paquetesGuardados[0]["cantidad"], 3);
    EXPECT_NEAR(paquetesGuardados[0]["precio"].get<double>(), 120.5, 1e-9);

    // At the counter: "Extras" only with "Grande", and the package sells at its own price.
    QTest::mouseClick(pantalla->botonInicio(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto* p = catalogo->productoPorId(gringa);
            return p != nullptr && p->gruposPersonalizacion.size() == 2 && p->paquetesCantidad.size() == 1 &&
                   !catalogo->revalidando();
        },
        std::chrono::seconds(20)));
    auto* grid = shell->findChild<ui::ProductGrid*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(
        waitUntil([&] { return grid->isVisible() && grid->rectDe(gringa).isValid(); }, std::chrono::seconds(20)));
    QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(gringa).center());
    ui::ModificadoresVista* venta = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (venta = modificadoresAbiertos()) != nullptr; }));
    ASSERT_TRUE(venta->engine().variante().has_value());
    EXPECT_EQ(venta->engine().variante()->idVariante, chica);
    EXPECT_TRUE(ofrece(venta, salsa));
    EXPECT_FALSE(ofrece(venta, extras)) << "not offered for the other price";
    ui::ChipVariante* chipGrande = nullptr;
    for (auto* chip : venta->chipsVariante()) {
        if (chip->idVariante() == grande) {
            chipGrande = chip;
        }
    }
    ASSERT_NE(chipGrande, nullptr);
    QTest::mouseClick(chipGrande, Qt::LeftButton);
    ASSERT_TRUE(ofrece(venta, extras));
    QStringList opciones;
    for (const auto* g : venta->engine().gruposVisibles()) {
        if (g->id == extras) {
            for (const auto& o : g->opciones) {
                opciones << o.nombre;
            }
        }
    }
    EXPECT_EQ(opciones, (QStringList{u"Queso"_s, u"Champiñones"_s}));
    const QString idPaquete = catalogo->productoPorId(gringa)->paquetesCantidad.front().id;
    ASSERT_NE(venta->paquetes(), nullptr);
    ASSERT_NE(venta->paquetes()->chip(idPaquete), nullptr);
    QTest::mouseClick(venta->paquetes()->chip(idPaquete), Qt::LeftButton);
    ASSERT_TRUE(venta->engine().paquete().has_value());
    EXPECT_NEAR(venta->engine().total(), 120.50, 1e-9);
    QCoreApplication::processEvents();
    saveScreenshot(*venta->window(), u"modificadores_programa_mostrador"_s);
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    QTest::mouseClick(venta->botonConfirmar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cart->state().count() >= 1; }));
    const auto& linea = cart->state().items().back();
    ASSERT_TRUE(linea.paquete.has_value());
    EXPECT_EQ(linea.paquete->nombre, u"Media orden"_s);
    EXPECT_NEAR(linea.subtotal(), 120.50, 1e-9);
}

} // namespace
} // namespace korvel::test
