// The modifier back office's detail editor and condition dialog: the editor's rules with real clicks and typing,
// its saves against the stand-in, the description of a condition as a table, and the dialog's modes, refusals and
// what it writes into the product form. Writes the screenshots modificadores_editor_*.png and
// modificadores_disparador_*.png.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/data/datasources/local/catalogo_local_data_source.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/repositories/catalogo/catalogo_repository_impl.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/providers/modificadores_provider.h"
#include "app/presentation/screens/catalogo/widgets/campo_formulario.h"
#include "app/presentation/screens/catalogo/widgets/condicion_modificador.h"
#include "app/presentation/screens/catalogo/widgets/condicion_modificador_dialog.h"
#include "app/presentation/screens/catalogo/widgets/fila_interruptor.h"
#include "app/presentation/screens/catalogo/widgets/grupo_modificador_sheet.h"
#include "app/presentation/screens/catalogo/widgets/modificador_detalle_editor.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "localplatform/server/pg_connection.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"
#include "tests/support/teclear.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <QUuid>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace std::chrono_literals;
using test::saveScreenshot;
using test::waitUntil;
using namespace Qt::StringLiterals;

// Defaults to a free, available option. idGrupo is "g" whatever group the option ends up in, and
// grupo() does not correct it, so no test should rely on that field.
domain::OpcionPersonalizacion opcion(const QString& id, const QString& nombre, double precio = 0,
                                     bool disponible = true) {
    domain::OpcionPersonalizacion o;
    o.id = id;
    o.idGrupo = QStringLiteral("g");
    o.nombre = nombre;
    o.precioAdicional = precio;
    o.disponible = disponible;
    return o;
}

// A max of 0 means no limit: the editor shows it as "Max Sin límite". activo is not set here, so a
// test that needs an inactive group changes it afterwards.
domain::GrupoPersonalizacion grupo(const QString& id, const QString& nombre,
                                   std::vector<domain::OpcionPersonalizacion> opciones, int min = 0, int max = 0) {
    domain::GrupoPersonalizacion g;
    g.id = id;
    g.idNegocio = QStringLiteral("n1");
    g.nombre = nombre;
    g.minSelecciones = min;
    g.maxSelecciones = max;
    g.opciones = std::move(opciones);
    return g;
}

// Collects the texts of the snack bars that still exist anywhere in the widget's window, older
// ones included. Callers therefore look for an exact text instead of counting messages or taking
// the last one.
QStringList avisos(QWidget* w) {
    QStringList textos;
    for (auto* barra : w->window()->findChildren<SnackBar*>()) {
        textos << barra->text();
    }
    return textos;
}

// A save the test answers by hand.
struct GuardadoManual {
    // Each group handed to the save, in order. Its size tells how many saves got past the editor's
    // checks.
    std::vector<domain::GrupoPersonalizacion> recibidos;
    // Belongs to the latest save only, since each new call replaces it. Null until the first save,
    // so terminar() and fallar() need one to have started.
    std::shared_ptr<QPromise<void>> promesa;
    // The returned function keeps a pointer to this object, which must still exist whenever the
    // editor saves. It starts a promise and leaves it unfinished, so the editor stays in its
    // saving state until the test calls terminar() or fallar().
    ModificadorDetalleEditor::Guardar guardar() {
        return [this](const domain::GrupoPersonalizacion& g) {
            recibidos.push_back(g);
            promesa = std::make_shared<QPromise<void>>();
            promesa->start();
            return promesa->future();
        };
    }
    void terminar() { promesa->finish(); }
    void fallar(const char* texto) {
        // The exception has to go in before finish(), because a finished promise accepts no more
        // results or exceptions. Its text is what the editor shows after "Error al guardar: ".
        promesa->setException(std::make_exception_ptr(std::runtime_error(texto)));
        promesa->finish();
    }
};

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        ventana.resize(900, 760);
        // The window must be shown: a child's isVisible() is false while its parent is hidden, and
        // several checks depend on it.
        ventana.show();
    }
    // The editor is parented to ventana, so tests use the raw pointer and do not delete it.
    // ventana has no layout, hence the explicit resize, and the pass over the events lets the
    // editor settle before it is clicked.
    ModificadorDetalleEditor* editor(const std::optional<domain::GrupoPersonalizacion>& g, bool nuevo,
                                     std::function<void()> eliminar = {}) {
        auto* e = new ModificadorDetalleEditor(g, QStringLiteral("n1"), nuevo, guardado.guardar(), std::move(eliminar),
                                               &ventana);
        e->resize(ventana.size());
        e->show();
        QCoreApplication::processEvents();
        return e;
    }
    static void guardarYEsperar(ModificadorDetalleEditor* e, GuardadoManual& g) {
        QTest::mouseClick(e->botonGuardar(), Qt::LeftButton);
        // Checked right after the click, because a save that was refused leaves no promise for
        // terminar() to finish. A failing ASSERT here leaves only this helper, and the calling
        // test goes on.
        ASSERT_TRUE(e->guardando());
        g.terminar();
        ASSERT_TRUE(waitUntil([&] { return !e->guardando(); }, 10s));
    }
    QWidget ventana;
    GuardadoManual guardado;
};

TEST_F(EditorTest, TheSteppersKeepTheirBoundsAndTheLinkSwitchesRepetitionOn) {
    auto* e = editor(std::nullopt, true);
    EXPECT_EQ(e->titulo()->text(), QStringLiteral("Nuevo grupo de modificadores"));
    EXPECT_EQ(e->subtitulo()->text(), QStringLiteral("Configura las reglas y opciones reutilizables"));
    EXPECT_EQ(e->botonGuardar()->text(), QStringLiteral("Crear grupo"));
    // A group that is not stored yet has nothing to delete, so the button does not exist at all
    // instead of being disabled.
    EXPECT_EQ(e->botonEliminar(), nullptr);
    EXPECT_EQ(e->estado().minSelecciones, 0);
    EXPECT_EQ(e->estado().maxSelecciones, 0);
    EXPECT_FALSE(e->minimo()->menos()->isEnabled());

    // No maximum: the minimum climbs to 99 and stops.
    int pulsaciones = 0;
    // The limit of 200 clicks ends the loop if the plus button were never disabled, so the test
    // would fail on the count instead of hanging.
    while (e->minimo()->mas()->isEnabled() && pulsaciones < 200) {
        QTest::mouseClick(e->minimo()->mas(), Qt::LeftButton);
        ++pulsaciones;
    }
    EXPECT_EQ(pulsaciones, 99);
    EXPECT_EQ(e->estado().minSelecciones, 99);
    // A maximum of 1 pulls the minimum down to it; with maximum 3 the minimum's plus stops at 3.
    QTest::mouseClick(e->maximo()->mas(), Qt::LeftButton);
    EXPECT_EQ(e->estado().minSelecciones, 1);
    QTest::mouseClick(e->maximo()->mas(), Qt::LeftButton);
    QTest::mouseClick(e->maximo()->mas(), Qt::LeftButton);
    EXPECT_EQ(e->estado().maxSelecciones, 3);
    EXPECT_EQ(e->estado().minSelecciones, 1);
    // From 1, two clicks reach the maximum of 3. The other three fall on a disabled button and
    // change nothing.
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(e->minimo()->mas(), Qt::LeftButton);
    }
    EXPECT_EQ(e->estado().minSelecciones, 3);
    EXPECT_FALSE(e->minimo()->mas()->isEnabled());
    // Maximum 5, minimum 4, maximum lowered to 2: the minimum follows to 2; a maximum of 0 leaves it.
    QTest::mouseClick(e->maximo()->mas(), Qt::LeftButton);
    QTest::mouseClick(e->maximo()->mas(), Qt::LeftButton);
    QTest::mouseClick(e->minimo()->mas(), Qt::LeftButton);
    ASSERT_EQ(e->estado().minSelecciones, 4);
    // The maximum goes 5, 4, 3, 2. The minimum of 4 still fits at the first step, then is pulled
    // to 3 and to 2.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(e->maximo()->menos(), Qt::LeftButton);
    }
    EXPECT_EQ(e->estado().maxSelecciones, 2);
    EXPECT_EQ(e->estado().minSelecciones, 2);
    // Down to 0 through 1: 1 pulls the minimum to it, 0 leaves it.
    QTest::mouseClick(e->maximo()->menos(), Qt::LeftButton);
    EXPECT_EQ(e->estado().minSelecciones, 1);
    QTest::mouseClick(e->maximo()->menos(), Qt::LeftButton);
    EXPECT_EQ(e->estado().maxSelecciones, 0);
    // At 0 there is no limit, so a minimum of 1 does not exceed it and has no reason to move.
    EXPECT_EQ(e->estado().minSelecciones, 1);
    EXPECT_FALSE(e->maximo()->menos()->isEnabled());

    // The link turns repetition on; off again, repetition stays; repetition can go off with the link on.
    QTest::mouseClick(e->vincular()->interruptor(), Qt::LeftButton);
    EXPECT_TRUE(e->estado().vincularCantidad);
    EXPECT_TRUE(e->estado().permitirRepeticion);
    // The visible switch has to follow as well, not just the stored state, because this time it
    // was moved by the other switch.
    EXPECT_TRUE(e->repeticion()->interruptor()->isChecked());
    QTest::mouseClick(e->vincular()->interruptor(), Qt::LeftButton);
    EXPECT_FALSE(e->estado().vincularCantidad);
    EXPECT_TRUE(e->estado().permitirRepeticion);
    QTest::mouseClick(e->vincular()->interruptor(), Qt::LeftButton);
    QTest::mouseClick(e->repeticion()->interruptor(), Qt::LeftButton);
    // The rule acts only at the moment the link is switched on. It does not hold repetition on
    // afterwards, so this combination is valid.
    EXPECT_TRUE(e->estado().vincularCantidad);
    EXPECT_FALSE(e->estado().permitirRepeticion);
}

TEST_F(EditorTest, SavingChecksInOrderReadsPricesAndKeepsTheGroupsActiveFlag) {
    auto* e = editor(std::nullopt, true);
    // No name and no options: only the field's message.
    QTest::mouseClick(e->botonGuardar(), Qt::LeftButton);
    EXPECT_EQ(e->campoNombre()->mensaje()->text(), QStringLiteral("Ingresa un nombre"));
    // The checks stop at the first failure: with the name missing, the lack of options is not
    // reported yet.
    EXPECT_TRUE(avisos(e).isEmpty());
    // The spaces around the name test the trimming: the saved group and the final message both
    // carry "Extras".
    QTest::keyClicks(e->campoNombre()->linea(), QStringLiteral("  Extras  "));
    QTest::mouseClick(e->botonGuardar(), Qt::LeftButton);
    EXPECT_TRUE(avisos(e).contains(QStringLiteral("Agrega al menos una opción")));
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(e->botonAgregar(), Qt::LeftButton);
    }
    EXPECT_FALSE(e->sinOpciones()->isVisible());
    QTest::mouseClick(e->botonGuardar(), Qt::LeftButton);
    EXPECT_TRUE(avisos(e).contains(QStringLiteral("Completa el nombre de cada opción")));
    EXPECT_TRUE(guardado.recibidos.empty()) << "nothing reaches the save before the checks pass";

    const QStringList nombres{QStringLiteral("Queso"), QStringLiteral("Tocino"), QStringLiteral("Piña"),
                              QStringLiteral("Cebolla")};
    // Matched by index with the names. A comma works as the decimal separator, so "12,5" reads as
    // 12.5; "1.2.3" cannot be read and becomes 0; an empty field is 0; and 0.01 must survive as
    // the smallest amount.
    const QStringList precios{QStringLiteral("12,5"), QStringLiteral("1.2.3"), QString(), QStringLiteral("0.01")};
    for (int i = 0; i < 4; ++i) {
        test::teclear(e->nombreOpcion(i), nombres[i]);
        QTest::keyClicks(e->precioOpcion(i), precios[i]);
    }
    // New rows start as available, so one click on the pill turns "Cebolla" into a sold-out
    // option.
    QTest::mouseClick(e->pildoraOpcion(3), Qt::LeftButton);
    EXPECT_EQ(e->pildoraOpcion(3)->text(), QStringLiteral("Agotado"));
    guardarYEsperar(e, guardado);
    // Exactly one entry: the three refused clicks before it left nothing behind.
    ASSERT_EQ(guardado.recibidos.size(), 1U);
    // A reference into the vector, valid only while no further save is added to it. The second
    // half of the test saves through its own GuardadoManual.
    const auto& g = guardado.recibidos[0];
    EXPECT_EQ(g.nombre, QStringLiteral("Extras"));
    EXPECT_TRUE(g.activo) << "a group created here is active";
    // This editor does not give a new group a condition; that is written elsewhere, into the
    // product form.
    EXPECT_FALSE(g.idVarianteCondicion || g.idOpcionCondicion);
    ASSERT_EQ(g.opciones.size(), 4U);
    EXPECT_DOUBLE_EQ(g.opciones[0].precioAdicional, 12.5);
    EXPECT_DOUBLE_EQ(g.opciones[1].precioAdicional, 0.0) << "two separators do not read";
    EXPECT_DOUBLE_EQ(g.opciones[2].precioAdicional, 0.0);
    EXPECT_DOUBLE_EQ(g.opciones[3].precioAdicional, 0.01);
    EXPECT_FALSE(g.opciones[3].disponible);
    EXPECT_TRUE(avisos(e).contains(QStringLiteral("Grupo \"Extras\" creado")));

    // An inactive stored group stays inactive; an option at 0 shows an empty price and stores 0.
    auto inactivo = grupo(QStringLiteral("g2"), QStringLiteral("Salsas"), {opcion(QStringLiteral("o1"), u"Verde"_s)});
    inactivo.activo = false;
    GuardadoManual otro;
    // Built directly instead of through editor() because it needs its own save, so that its count
    // starts from zero.
    auto* e2 = new ModificadorDetalleEditor(inactivo, QStringLiteral("n1"), false, otro.guardar(), {}, &ventana);
    e2->show();
    EXPECT_EQ(e2->subtitulo()->text(), QStringLiteral("1 opción(es) · Min 0 · Max Sin límite"));
    EXPECT_EQ(e2->precioOpcion(0)->text(), QString());
    guardarYEsperar(e2, otro);
    ASSERT_EQ(otro.recibidos.size(), 1U);
    EXPECT_FALSE(otro.recibidos[0].activo);
    // The ids of the group and of its option come back unchanged, which is what lets a save update
    // the stored records instead of creating new ones.
    EXPECT_EQ(otro.recibidos[0].id, QStringLiteral("g2"));
    EXPECT_EQ(otro.recibidos[0].opciones[0].id, QStringLiteral("o1"));
    EXPECT_DOUBLE_EQ(otro.recibidos[0].opciones[0].precioAdicional, 0.0);
    EXPECT_TRUE(avisos(e2).contains(QStringLiteral("Cambios guardados en \"Salsas\"")));
}

TEST_F(EditorTest, RemovingARowLeavesTheOthersAndAFailedSaveSaysSoAndKeepsEverything) {
    bool eliminado = false;
    auto* e = editor(grupo(QStringLiteral("g1"), QStringLiteral("Salsas"),
                           {opcion(QStringLiteral("o1"), u"Verde"_s), opcion(QStringLiteral("o2"), u"Roja"_s, 3.5),
                            opcion(QStringLiteral("o3"), u"Habanero"_s, 0, false)},
                           1, 2),
                     false, [&] { eliminado = true; });
    EXPECT_EQ(e->titulo()->text(), QStringLiteral("Salsas"));
    EXPECT_EQ(e->subtitulo()->text(), QStringLiteral("3 opción(es) · Min 1 · Max 2"));
    // A stored price is shown with two decimals, 3.5 as "3.50", while a price of 0 leaves the
    // field empty.
    EXPECT_EQ(e->precioOpcion(1)->text(), QStringLiteral("3.50"));
    EXPECT_EQ(e->pildoraOpcion(2)->text(), QStringLiteral("Agotado"));
    // The pointer is taken before the removal, so the test can tell whether the row at index 1
    // afterwards is the same widget that was at index 2.
    QLineEdit* tercera = e->nombreOpcion(2);
    tercera->setFocus();
    QTest::keyClicks(tercera, QStringLiteral(" rojo"));
    // Typing leaves the cursor at the end, position 13. Moving it to 4 gives a mark that a rebuilt
    // field would lose, along with the text not yet saved.
    tercera->setCursorPosition(4);
    QTest::mouseClick(e->quitarOpcion(1), Qt::LeftButton);
    // The row count is asserted first because the next lines ask for row 1.
    ASSERT_EQ(e->filas(), 2);
    EXPECT_EQ(e->nombreOpcion(1), tercera) << "the other rows keep their widgets";
    EXPECT_EQ(tercera->text(), QStringLiteral("Habanero rojo"));
    EXPECT_EQ(tercera->cursorPosition(), 4);
    EXPECT_EQ(e->subtitulo()->text(), QStringLiteral("2 opción(es) · Min 1 · Max 2"));

    QTest::mouseClick(e->botonGuardar(), Qt::LeftButton);
    // Both buttons are locked while the save is pending, so the group can be neither saved twice
    // nor deleted in the middle of it.
    EXPECT_FALSE(e->botonGuardar()->isEnabled());
    EXPECT_FALSE(e->botonEliminar()->isEnabled());
    guardado.fallar("El servidor no respondió");
    ASSERT_TRUE(waitUntil([&] { return !e->guardando(); }, 10s));
    EXPECT_TRUE(avisos(e).contains(QStringLiteral("Error al guardar: El servidor no respondió")));
    // The texts are joined because contains() on a list compares whole entries, and here a
    // fragment is searched for in any message.
    EXPECT_FALSE(avisos(e).join(u'|').contains(QStringLiteral("Cambios guardados")));
    EXPECT_EQ(e->nombreOpcion(1)->text(), QStringLiteral("Habanero rojo"));
    EXPECT_TRUE(e->botonGuardar()->isEnabled());
    // This also shows that the button works again after the failure: a disabled one would ignore
    // the click and eliminado would stay false.
    QTest::mouseClick(e->botonEliminar(), Qt::LeftButton);
    EXPECT_TRUE(eliminado);
    QCoreApplication::processEvents();
    saveScreenshot(ventana, QStringLiteral("modificadores_editor_grupo"));
}

// The editor's saves through the holder and the real repository.
class EditorStandInTest : public ::testing::Test {
protected:
    // Built from the bottom up: each layer takes the one before it. The temporary directory is
    // asserted first since the local store opens its file inside it.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        negocio = test::createTestBusiness(QStringLiteral("Taquería del Editor"));
        backend = test::backendClientFor(test::localPlatform().supabaseUrl.toStdString(), negocio.token, 5s);
        store = data::openLocalObjectStore(dir.filePath(QStringLiteral("default.sqlite")));
        local = std::make_shared<data::CatalogoLocalDataSource>(*store);
        repo = std::make_shared<data::CatalogoRepositoryImpl>(backend, local);
        modificadores = std::make_shared<ModificadoresProvider>(repo);
        ventana.resize(900, 760);
        ventana.show();
    }
    void TearDown() override {
        // Work in the thread pool may still need the main thread, so events are processed between
        // waits. It waits up to 100 rounds of 100 ms, about ten seconds, stops as soon as the pool
        // is idle, and only then lets go of the provider.
        for (int i = 0; i < 100 && !QThreadPool::globalInstance()->waitForDone(100); ++i) {
            QCoreApplication::processEvents();
        }
        modificadores.reset();
    }
    static localplatform::PgConnection& db() {
        // One connection, opened at first use and then shared by the tests of this fixture.
        static localplatform::PgConnection connection(test::localPlatform().databaseUrl.toStdString());
        return connection;
    }
    // Returns the first column of the first row as text. No row and a null value both give an
    // empty string, so a test that goes on to use the value has to rule out the empty one first.
    static std::string valor(const std::string& sql, const localplatform::PgParams& params) {
        const auto r = db().exec(sql, params);
        return r.rows() > 0 && !r.isNull(0, 0) ? r.text(0, 0) : std::string();
    }
    ModificadorDetalleEditor* editor(const std::optional<domain::GrupoPersonalizacion>& g, bool nuevo) {
        // The save holds its own share of the provider, so an editor that is still alive after
        // TearDown() does not point to a destroyed one.
        auto m = modificadores;
        auto* e = new ModificadorDetalleEditor(
            g, negocio.id, nuevo,
            [m, nuevo](const domain::GrupoPersonalizacion& x) {
                // nuevo is fixed when the editor is built. Saving a new group a second time in the
                // same editor therefore goes through agregarGrupo again, and the test below
                // requires that to leave a single group.
                return nuevo ? m->agregarGrupo(x) : m->editarGrupo(x);
            },
            {}, &ventana);
        e->show();
        return e;
    }

    // Declared first so that it is destroyed last: the store has closed its file by the time the
    // directory is removed.
    QTemporaryDir dir;
    test::TestBusiness negocio;
    std::shared_ptr<platform::BackendClient> backend;
    std::unique_ptr<platform::LocalStore> store;
    std::shared_ptr<data::CatalogoLocalDataSource> local;
    std::shared_ptr<data::CatalogoRepositoryImpl> repo;
    std::shared_ptr<ModificadoresProvider> modificadores;
    // Declared last so that it is destroyed first. Its editors, which share the provider, are gone
    // before the repository and the store are.
    QWidget ventana;
};

TEST_F(EditorStandInTest, ASecondClickWhileSavingWritesOnceAndALaterSaveKeepsTheNewOptionsId) {
    auto* e = editor(std::nullopt, true);
    QTest::keyClicks(e->campoNombre()->linea(), QStringLiteral("Extras"));
    QTest::mouseClick(e->botonAgregar(), Qt::LeftButton);
    QTest::keyClicks(e->nombreOpcion(0), QStringLiteral("Queso"));
    QTest::keyClicks(e->precioOpcion(0), QStringLiteral("10,50"));
    QTest::mouseClick(e->botonGuardar(), Qt::LeftButton);
    // No events are processed between the two clicks, so the second one arrives while the first
    // save is still under way and must be ignored.
    QTest::mouseClick(e->botonGuardar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !e->guardando(); }, 20s));
    const std::string n = negocio.id.toStdString();
    EXPECT_EQ(valor("select count(*)::text from grupos_modificadores where id_negocio = $1 and nombre = 'Extras'", {n}),
              "1");

    // The same editor again: one more option, a new price for the first; the first keeps its stored id.
    const std::string idQueso = valor("select o.id::text from opciones_modificadores o join grupos_modificadores g on "
                                      "g.id = o.id_grupo where g.id_negocio = $1 and o.nombre = 'Queso'",
                                      {n});
    ASSERT_FALSE(idQueso.empty());
    // After the first save the editor has taken over the id of the stored option. Without it, the
    // next save could not tell "Queso" from a new option.
    EXPECT_EQ(e->estado().opciones[0].idOpcion.toStdString(), idQueso);
    QLineEdit* precio = e->precioOpcion(0);
    // Selecting the text first makes the typed "11" replace the old price instead of being added
    // to it.
    precio->selectAll();
    QTest::keyClicks(precio, QStringLiteral("11"));
    QTest::mouseClick(e->botonAgregar(), Qt::LeftButton);
    QTest::keyClicks(e->nombreOpcion(1), QStringLiteral("Tocino"));
    QTest::mouseClick(e->botonGuardar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !e->guardando(); }, 20s));
    EXPECT_EQ(valor("select count(*)::text from grupos_modificadores where id_negocio = $1", {n}), "1");
    // Prices are compared as whole cents to keep number formatting out of it: 11 gives 1100, and
    // the price left empty gives 0. Sorting by name makes the joined string the same on each run.
    EXPECT_EQ(valor("select string_agg(o.nombre || '=' || (o.precio_adicional * 100)::int::text, ',' order by "
                    "o.nombre) from opciones_modificadores o join grupos_modificadores g on g.id = o.id_grupo where "
                    "g.id_negocio = $1",
                    {n}),
              "Queso=1100,Tocino=0");
    EXPECT_EQ(valor("select id::text from opciones_modificadores where nombre = 'Queso' and id = $1", {idQueso}),
              idQueso)
        << "the option a sold line may name is updated, not replaced";
}

// describirCondicion over a form with two price rows and the business's groups.
struct CasoCondicion {
    // Names the row in a failure message. In esperado, no value means that the group has no
    // condition to describe.
    const char* nombre;
    std::optional<QString> variante;
    std::optional<QString> opcion;
    std::optional<QString> esperado;
};

TEST(DescribirCondicionTest, SaysWhatTriggersTheGroup) {
    ProductoFormEstado form;
    // The rows a new form starts with are removed, because the descriptions depend on position: an
    // unnamed first row is "Precio base" and an unnamed second one "Precio 2".
    form.filas().clear();
    VarianteDraft base = VarianteDraft::nueva(QStringLiteral("v1"));
    base.precio = QStringLiteral("45.5");
    VarianteDraft sinNombre = VarianteDraft::nueva(QStringLiteral("v2"));
    sinNombre.precio = QStringLiteral("12,5");
    VarianteDraft grande = VarianteDraft::nueva(QStringLiteral("v3"));
    // The spaces must be trimmed in the description, and the price written as a word cannot be
    // read and is shown as $0.00.
    grande.nombre = QStringLiteral("  Grande ");
    grande.precio = QStringLiteral("sesenta");
    form.filas() = {base, sinNombre, grande};
    // Option "o2" is in two groups on purpose. The groups are searched in order, so "Extras" wins
    // over "Copia" and gives "Queso (Extras)".
    const std::vector<domain::GrupoPersonalizacion> grupos = {
        grupo(QStringLiteral("a"), QStringLiteral("Salsas"), {opcion(QStringLiteral("o1"), u"Verde"_s)}),
        grupo(QStringLiteral("b"), QStringLiteral("Extras"), {opcion(QStringLiteral("o2"), u"Queso"_s, 12.5)}),
        grupo(QStringLiteral("c"), QStringLiteral("Copia"), {opcion(QStringLiteral("o2"), u"Otro queso"_s)}),
    };
    const std::vector<CasoCondicion> casos = {
        {"none", std::nullopt, std::nullopt, std::nullopt},
        {"empty ids", QString(), QString(), std::nullopt},
        {"base row without a name", QStringLiteral("v1"), std::nullopt,
         QStringLiteral("Se activa con variante: Precio base ($45.50)")},
        {"second row without a name, comma price", QStringLiteral("v2"), std::nullopt,
         QStringLiteral("Se activa con variante: Precio 2 ($12.50)")},
        {"named row, unreadable price", QStringLiteral("v3"), std::nullopt,
         QStringLiteral("Se activa con variante: Grande ($0.00)")},
        {"row gone", QStringLiteral("v9"), std::nullopt, QStringLiteral("Se activa con variante seleccionada")},
        {"option, first match wins", std::nullopt, QStringLiteral("o2"),
         QStringLiteral("Se activa con opción: Queso (Extras)")},
        {"option gone", std::nullopt, QStringLiteral("o9"), QStringLiteral("Se activa con opción de otro modificador")},
        {"both: the variant is described", QStringLiteral("v3"), QStringLiteral("o1"),
         QStringLiteral("Se activa con variante: Grande ($0.00)")},
    };
    for (const auto& c : casos) {
        // The option comes before the variant here, the opposite of the table's columns. Each
        // round sets both for the same group "x", so nothing remains from the row before.
        form.setCondicionGrupo(QStringLiteral("x"), c.opcion, c.variante);
        // The form keeps empty ids out; both at once only come from loaded data.
        if (c.variante && c.opcion) {
            // What counts is that both columns hold a value, even an empty one. The "empty ids"
            // row therefore also comes through here and checks that a loaded group with empty ids
            // has no condition.
            domain::Producto p;
            p.id = QStringLiteral("p");
            auto g = grupo(QStringLiteral("x"), QStringLiteral("X"), {});
            g.idVarianteCondicion = c.variante;
            g.idOpcionCondicion = c.opcion;
            p.gruposPersonalizacion = {g};
            // "v3" is second and gets a name but no price, so its description ends in $0.00, the
            // same text the form's row with the unreadable price gives.
            p.variantes = {domain::ProductoVariante{}, domain::ProductoVariante{}};
            p.variantes[0].idVariante = QStringLiteral("v1");
            p.variantes[1].idVariante = QStringLiteral("v3");
            p.variantes[1].nombre = QStringLiteral("Grande");
            ProductoFormEstado cargado;
            cargado.loadProducto(p);
            EXPECT_EQ(describirCondicion(cargado, QStringLiteral("x"), grupos), c.esperado) << c.nombre;
            // The condition was checked on the loaded form; the shared form must not be checked
            // for this row as well.
            continue;
        }
        EXPECT_EQ(describirCondicion(form, QStringLiteral("x"), grupos), c.esperado) << c.nombre;
    }
}

class DisparadorTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        // The provider gets empty dependencies: these tests only read and change the form in
        // memory and do not save the product.
        form = std::make_unique<ProductoFormProvider>(ProductoFormProvider::Dependencias{});
        domain::Producto p;
        p.id = QStringLiteral("p1");
        p.idNegocio = QStringLiteral("n1");
        p.nombre = QStringLiteral("Gringa");
        p.precioBase = 45.5;
        // Neither variant has a name, so the dialog has to label them by position, "Precio base"
        // for v1 and "Precio 2" for v2.
        for (const auto& [id, precio] :
             {std::pair{QStringLiteral("v1"), 45.5}, std::pair{QStringLiteral("v2"), 60.0}}) {
            domain::ProductoVariante v;
            v.idVariante = id;
            v.idProducto = p.id;
            v.precio = precio;
            p.variantes.push_back(v);
        }
        p.gruposPersonalizacion = {salsas, extras};
        form->loadProducto(p);
        ventana.resize(1000, 800);
        ventana.show();
    }
    // cerrado is reset before each opening, so a later wait sees the closing of this dialog and
    // not of an earlier one. The returned pointer is good only until the dialog closes; the tests
    // call abrir() again instead of reusing it.
    CondicionModificadorDialog* abrir(const domain::GrupoPersonalizacion& g,
                                      std::vector<domain::GrupoPersonalizacion> otros) {
        cerrado = false;
        auto* d =
            CondicionModificadorDialog::show(&ventana, g, std::move(otros), form.get(), [this] { cerrado = true; });
        QCoreApplication::processEvents();
        return d;
    }
    static QString textoDe(QPushButton* tile) { return tile->findChild<QLabel*>(QStringLiteral("titulo"))->text(); }
    // Null when the tile has no pill, which is the expected result for an option without an extra
    // price.
    static QLabel* pildora(QPushButton* tile) { return tile->findChild<QLabel*>(QStringLiteral("pildora")); }

    // One free option and one that is unavailable and costs 5, to cover the missing pill, the
    // "+$5.00" pill and the offer of sold-out options.
    domain::GrupoPersonalizacion salsas = grupo(
        QStringLiteral("salsas"), QStringLiteral("Salsas"),
        {opcion(QStringLiteral("verde"), u"Verde"_s), opcion(QStringLiteral("habanero"), u"Habanero"_s, 5, false)});
    domain::GrupoPersonalizacion extras =
        grupo(QStringLiteral("extras"), QStringLiteral("Extras"), {opcion(QStringLiteral("queso"), u"Queso"_s, 12.5)});
    // Declared before ventana, so it is destroyed after it: the dialogs in the window hold a plain
    // pointer to this provider.
    std::unique_ptr<ProductoFormProvider> form;
    QWidget ventana;
    bool cerrado = false;
};

TEST_F(DisparadorTest, ModesChoicesAndWhatIsWritten) {
    // No stored condition: "siempre"; applying it writes nothing and closes.
    auto* d = abrir(extras, {salsas});
    EXPECT_EQ(d->modo(), CondicionModificadorDialog::Modo::siempre);
    // Variant tiles do not exist in this mode, so the accessor gives null until "variante" is
    // chosen.
    EXPECT_EQ(d->tileVariante(0), nullptr);
    QTest::mouseClick(d->botonAplicar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cerrado; }));
    EXPECT_FALSE(form->estado().getVarianteCondicion(QStringLiteral("extras")));
    EXPECT_FALSE(form->estado().getOpcionCondicion(QStringLiteral("extras")));

    // A variant chosen, then "opcion" applied without an option: refused, nothing written, still open; back to
    // "variante", the variant chosen before is stored.
    d = abrir(extras, {salsas});
    QTest::mouseClick(d->tarjetaModo(CondicionModificadorDialog::Modo::variante), Qt::LeftButton);
    ASSERT_NE(d->tileVariante(1), nullptr);
    EXPECT_EQ(textoDe(d->tileVariante(0)), QStringLiteral("Precio base"));
    EXPECT_EQ(textoDe(d->tileVariante(1)), QStringLiteral("Precio 2"));
    EXPECT_EQ(pildora(d->tileVariante(1))->text(), QStringLiteral("$60.00"));
    QTest::mouseClick(d->tileVariante(1), Qt::LeftButton);
    // The choice can be read from the tile's "elegido" property, which is also how the reopened
    // dialog is checked further down.
    EXPECT_TRUE(d->tileVariante(1)->property("elegido").toBool());
    QTest::mouseClick(d->tarjetaModo(CondicionModificadorDialog::Modo::opcion), Qt::LeftButton);
    // Every option of the other groups, unavailable ones too; the group itself is not offered; no pill at 0.
    ASSERT_NE(d->tileOpcion(QStringLiteral("habanero")), nullptr);
    EXPECT_EQ(d->tileOpcion(QStringLiteral("queso")), nullptr);
    EXPECT_EQ(pildora(d->tileOpcion(QStringLiteral("verde"))), nullptr);
    EXPECT_EQ(pildora(d->tileOpcion(QStringLiteral("habanero")))->text(), QStringLiteral("+$5.00"));
    QCoreApplication::processEvents();
    saveScreenshot(ventana, QStringLiteral("modificadores_disparador_opcion"));
    QTest::mouseClick(d->botonAplicar(), Qt::LeftButton);
    EXPECT_TRUE(avisos(&ventana).contains(QStringLiteral("Selecciona una opción de otro modificador como disparador")));
    EXPECT_FALSE(cerrado);
    // The mode at the moment of applying decides what is written. The variant marked earlier is
    // not stored in place of the missing option.
    EXPECT_FALSE(form->estado().getVarianteCondicion(QStringLiteral("extras")));
    QTest::mouseClick(d->tarjetaModo(CondicionModificadorDialog::Modo::variante), Qt::LeftButton);
    QCoreApplication::processEvents();
    saveScreenshot(ventana, QStringLiteral("modificadores_disparador_variante"));
    QTest::mouseClick(d->botonAplicar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cerrado; }));
    // The second tile corresponds to "v2", and the choice has survived the change to "opcion" and
    // back.
    EXPECT_EQ(form->estado().getVarianteCondicion(QStringLiteral("extras")), QStringLiteral("v2"));

    // Reopened: "variante" with that row marked; an option applied replaces the variant.
    d = abrir(extras, {salsas});
    EXPECT_EQ(d->modo(), CondicionModificadorDialog::Modo::variante);
    EXPECT_TRUE(d->tileVariante(1)->property("elegido").toBool());
    EXPECT_FALSE(d->tileVariante(0)->property("elegido").toBool());
    QTest::mouseClick(d->tarjetaModo(CondicionModificadorDialog::Modo::opcion), Qt::LeftButton);
    QTest::mouseClick(d->tileOpcion(QStringLiteral("habanero")), Qt::LeftButton);
    QTest::mouseClick(d->botonAplicar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cerrado; }));
    // A group keeps one trigger at a time: writing the option has to clear the variant stored
    // before.
    EXPECT_FALSE(form->estado().getVarianteCondicion(QStringLiteral("extras")));
    EXPECT_EQ(form->estado().getOpcionCondicion(QStringLiteral("extras")), QStringLiteral("habanero"));

    // "Cancelar" and the close button leave it; "siempre" applied removes it.
    d = abrir(extras, {salsas});
    EXPECT_EQ(d->modo(), CondicionModificadorDialog::Modo::opcion);
    // The mode is changed before cancelling, so the test shows that an unapplied change is
    // dropped, not merely that an untouched dialog writes nothing.
    QTest::mouseClick(d->tarjetaModo(CondicionModificadorDialog::Modo::siempre), Qt::LeftButton);
    QTest::mouseClick(d->botonCancelar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cerrado; }));
    EXPECT_EQ(form->estado().getOpcionCondicion(QStringLiteral("extras")), QStringLiteral("habanero"));
    d = abrir(extras, {salsas});
    QTest::mouseClick(d->tarjetaModo(CondicionModificadorDialog::Modo::siempre), Qt::LeftButton);
    QTest::mouseClick(d->botonCerrar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cerrado; }));
    EXPECT_TRUE(form->estado().getOpcionCondicion(QStringLiteral("extras")));
    d = abrir(extras, {salsas});
    QTest::mouseClick(d->tarjetaModo(CondicionModificadorDialog::Modo::siempre), Qt::LeftButton);
    QTest::mouseClick(d->botonAplicar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cerrado; }));
    EXPECT_FALSE(form->estado().getOpcionCondicion(QStringLiteral("extras")));
}

TEST_F(DisparadorTest, WithoutASecondPriceOrAnotherGroupItShowsNoticesAndRefuses) {
    // Removes the second price row. With a single price there is nothing to tell apart, so the
    // variant mode shows a notice.
    form->eliminarPrecio(1);
    ASSERT_EQ(form->estado().varianteDrafts().size(), 1U);
    auto* d = abrir(extras, {});
    QTest::mouseClick(d->tarjetaModo(CondicionModificadorDialog::Modo::variante), Qt::LeftButton);
    ASSERT_NE(d->aviso(), nullptr);
    EXPECT_EQ(d->aviso()->text(),
              QStringLiteral("Este producto solo tiene 1 precio configurado. Agrega más variantes de precio en la "
                             "pestaña \"Básico\" para usar este disparador."));
    // The notice does not block the button. Applying is refused with a message, and the dialog
    // stays open for another mode to be tried.
    QTest::mouseClick(d->botonAplicar(), Qt::LeftButton);
    EXPECT_TRUE(avisos(&ventana).contains(QStringLiteral("Selecciona una variante de precio como disparador")));
    EXPECT_FALSE(cerrado);
    QTest::mouseClick(d->tarjetaModo(CondicionModificadorDialog::Modo::opcion), Qt::LeftButton);
    // The notice is fetched again after the change of mode, because each mode has its own text.
    ASSERT_NE(d->aviso(), nullptr);
    EXPECT_EQ(d->aviso()->text(), QStringLiteral("Primero palomea al menos otro grupo de modificadores en este "
                                                 "producto para poder elegir una de sus opciones como disparador."));
    QCoreApplication::processEvents();
    saveScreenshot(ventana, QStringLiteral("modificadores_disparador_aviso"));
    QTest::mouseClick(d->botonCerrar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cerrado; }));

    // A stored option id stays stored when "opcion" is applied without other groups.
    form->setCondicionGrupo(QStringLiteral("extras"), QStringLiteral("verde"), std::nullopt);
    d = abrir(extras, {});
    // The starting mode follows from the stored condition, even though no group is offered that
    // contains "verde".
    EXPECT_EQ(d->modo(), CondicionModificadorDialog::Modo::opcion);
    QTest::mouseClick(d->botonAplicar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cerrado; }));
    // In contrast to the refusal in the test before, the stored id counts as the choice here
    // although no tile shows it, so applying is accepted and leaves the condition as it was.
    EXPECT_EQ(form->estado().getOpcionCondicion(QStringLiteral("extras")), QStringLiteral("verde"));
}

} // namespace
} // namespace korvel::ui
