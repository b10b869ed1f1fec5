// The printers and stations screen offscreen with real clicks and keys: the station form's save rules and
// its menu filter (expansion of whole-menu and categories-only filters, counts, search), the kitchen
// stations tab (empty state, cards, "Activar" on a categories-only station), the dispatch rules card, the
// kitchen mode card's administrator rule, the screen's sync without a business and the LAN banner.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/settings/cocinas/cocina_filtro_estado.h"
#include "app/presentation/screens/settings/cocinas/cocina_filtro_seccion.h"
#include "app/presentation/screens/settings/cocinas/cocina_form_sheet.h"
#include "app/presentation/screens/settings/cocinas/cocinas_tab.h"
#include "app/presentation/screens/settings/impresoras_screen.h"
#include "app/presentation/screens/settings/widgets/lan_print_host_banner.h"
#include "app/presentation/screens/settings/widgets/reglas_despacho_cocina_card.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/presentation/modulos_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/catalogo_en_memoria.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <mutex>

namespace korvel::test {
namespace {

using domain::Categoria;
using domain::EstacionCocina;
using domain::PrinterConfig;
using domain::Producto;
namespace cf = ui::cocina_filtro;

// Follows a kitchen station from its menu filter to the staff rows, cards and messages that depend
// on it. The filter functions are tested on a hand-made catalogue without widgets; the cascade
// test saves stations and checks the staff rewritten after them. The widget tests share services
// over a temporary settings file and in-memory repositories: input goes in through the widgets,
// and the outcome is read from the providers, the labels or the messages. Much of the work ends
// later than the call that starts it, so the tests wait for a condition before they check.
const QString kNegocio = QStringLiteral("n1");

Categoria categoria(const QString& id, const QString& nombre, bool activo = true) {
    Categoria c;
    c.idCategoria = id;
    c.idNegocio = kNegocio;
    c.nombre = nombre;
    c.activo = activo;
    return c;
}

// Without cat the product has no category at all, and the filter then files it under the group
// __sin_categoria__.
Producto producto(const QString& id, const QString& nombre, std::optional<QString> cat, double precio = 10.50) {
    Producto p;
    p.id = id;
    p.idNegocio = kNegocio;
    p.nombre = nombre;
    p.idCategoria = std::move(cat);
    p.precioBase = precio;
    return p;
}

// The role starts as mixta, so the form test can see it become cocina on saving. The address is
// this machine's own.
PrinterConfig impresoraRed(const QString& id, const QString& nombre) {
    PrinterConfig p;
    p.id = id;
    p.name = nombre;
    p.type = domain::PrinterType::network;
    p.address = QStringLiteral("127.0.0.1");
    p.port = 9100;
    p.role = domain::PrinterRole::mixta;
    return p;
}

// The menu of a small taquería: two tacos, two drinks, a bread without category and a dish of a category
// that is switched off.
cf::Catalogo catalogoDePrueba() {
    cf::Catalogo c;
    c.activas = {categoria("tacos", "Tacos"), categoria("bebidas", "Bebidas")};
    c.nombresCategorias = {{"tacos", "Tacos"}, {"bebidas", "Bebidas"}, {"postres", "Postres"}};
    // Tests refer to these by position: t1 0, t2 1, b1 2, b2 3, p1 4. Adding a product in the
    // middle shifts those numbers.
    c.listados = {producto("t1", "Taco al pastor", "tacos"), producto("t2", "Taco de suadero", "tacos"),
                  producto("b1", "Agua de horchata", "bebidas"), producto("b2", "Refresco de cola", "bebidas"),
                  producto("p1", "Pan dulce", std::nullopt)};
    return c;
}

TEST(CocinaFiltroEstado, SwitchesExpandWholeMenuAndCategoryFiltersBeforeTakingOneOff) {
    const cf::Catalogo c = catalogoDePrueba();
    // Groups follow the active categories, then the products without one under a made-up id.
    // cambiarProducto takes the group along with a position in listados, not a position in the
    // group: Bebidas with 3 means b2.
    const auto grupos = cf::agrupar(c, {}, true, {});
    ASSERT_EQ(grupos.size(), 3u); // Tacos, Bebidas, Sin categoría
    EXPECT_EQ(grupos[2].categoria.idCategoria, QStringLiteral("__sin_categoria__"));

    // Whole menu, one drink off: every other listed product stays, explicitly, with its categories.
    cf::Filtro todo{.todoElMenu = true};
    cf::cambiarProducto(todo, c, grupos[1], 3, false);
    // Turning off one product cannot be said with the whole-menu flag, so the flag goes and the
    // list takes over. Bebidas stays since b1 still holds it.
    EXPECT_FALSE(todo.todoElMenu);
    EXPECT_EQ(todo.productos, (QStringList{"t1", "t2", "b1", "p1"}));
    EXPECT_EQ(todo.categorias, (QStringList{"tacos", "bebidas", "__sin_categoria__"}));

    // Categories only, one taco off: the category's products become the list first.
    cf::Filtro soloCategorias{.categorias = {"tacos", "bebidas"}};
    cf::cambiarProducto(soloCategorias, c, grupos[0], 0, false);
    // A category without listed products stands for all of its products. Without the expansion,
    // taking off t1 would find nothing to remove; the result is t2 plus both drinks.
    EXPECT_EQ(soloCategorias.productos, (QStringList{"t2", "b1", "b2"}));
    EXPECT_TRUE(soloCategorias.categorias.contains("tacos")); // t2 still holds it

    // The last product of a group off drops the group's category.
    cf::cambiarProducto(soloCategorias, c, grupos[0], 1, false);
    EXPECT_FALSE(soloCategorias.categorias.contains("tacos"));

    // The whole-menu switch off empties the filter; on takes every listed product.
    cf::Filtro f{.categorias = {"tacos"}, .productos = {"t1"}};
    cf::cambiarTodoElMenu(f, c, false);
    EXPECT_TRUE(f.categorias.isEmpty() && f.productos.isEmpty());
    cf::cambiarTodoElMenu(f, c, true);
    EXPECT_EQ(f.productos.size(), 5);
    EXPECT_EQ(f.categorias, (QStringList{"tacos", "bebidas", "__sin_categoria__"}));

    // A category switch on adds the category and each of its shown products.
    cf::Filtro vacio;
    cf::cambiarCategoria(vacio, c, grupos[1], true);
    EXPECT_EQ(vacio.categorias, QStringList{"bebidas"});
    EXPECT_EQ(vacio.productos, (QStringList{"b1", "b2"}));
}

TEST(CocinaFiltroEstado, CountsWarningAndCoverageByOtherStations) {
    cf::Catalogo c = catalogoDePrueba();
    struct Caso {
        cf::Filtro filtro;
        bool catalogoCargado;
        QString esperado;
    };
    // In the third row the id viejo is not in the loaded catalogue, so one of two counts as
    // current and one as stale. The fourth has the same filter but the catalogue is not loaded
    // yet, so nothing can be called stale and both count.
    const std::vector<Caso> casos{
        {{.todoElMenu = true}, true, "Esta cocina preparará todo el menú (incluidos platillos futuros)."},
        {{.productos = {"t1", "b1"}}, true, "Filtro específico: 2 productos seleccionados."},
        {{.productos = {"t1", "viejo"}},
         true,
         "Filtro específico: 1 productos vigentes (1 de catálogo anterior se limpiarán al guardar)."},
        {{.productos = {"t1", "viejo"}}, false, "Filtro específico: 2 productos seleccionados."},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(cf::subtituloTodoElMenu(c, caso.filtro, caso.catalogoCargado), caso.esperado);
    }
    // A station that prints the drinks: they are not without ticket here, and carry its chip.
    EstacionCocina barra;
    barra.id = QStringLiteral("barra");
    barra.nombre = QStringLiteral("Barra");
    barra.tieneImpresora = true;
    barra.impresoras = {impresoraRed("p1", "Barra")};
    barra.categorias = {"bebidas"};
    barra.textosComandaProductos = {{"b1", "Horchata grande"}};
    c.otras = {barra};
    c.pantallaSinImpresoraCuenta = false; // kitchen mode "impresora"
    const cf::Filtro filtro{.productos = {"t1"}};
    const auto sin = cf::sinComanda(c, filtro, false); // printer switch off: t1 prints nowhere
    // t1 is chosen but the switch is off, t2 is not chosen and p1 is covered by nobody: positions
    // 0, 1 and 4. The drinks at 2 and 3 are left out because Barra covers their category.
    EXPECT_EQ(sin, (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(cf::avisoSinComanda(c, sin), QStringLiteral("3 producto(s) sin comanda (Tacos)"));
    const auto marcas = cf::marcas(c, filtro, true, QString(), c.listados[0]);
    ASSERT_EQ(marcas.size(), 1u);
    EXPECT_EQ(marcas[0].nombre, QStringLiteral("Esta cocina"));
    const auto deBarra = cf::marcas(c, filtro, true, QStringLiteral("Caliente"), c.listados[2]);
    // b1 is not in this station's filter, so the only chip is Barra's, and with it comes the
    // ticket text Barra keeps for that product.
    ASSERT_EQ(deBarra.size(), 1u);
    EXPECT_EQ(deBarra[0].textoPersonalizado, QStringLiteral("Horchata grande"));
    // Its only printer switched off: the station no longer counts.
    c.otras[0] = barra.copyWith({.impresorasApagadas = QStringList{"p1"}});
    // The category is still Barra's, but its one printer is in the list of those off, so b1 counts
    // as uncovered.
    EXPECT_EQ(cf::otraQueCubre(c, c.listados[2]), nullptr);
    // Assigning the product of an unknown category adds its own category id.
    cf::Catalogo conSuelto = catalogoDePrueba();
    conSuelto.listados.push_back(producto("x1", "Flan", "postres-viejos"));
    cf::Filtro asignar;
    // x1 sits at position 5 and its category is not among the active ones; the id is kept as it is
    // rather than turned into __sin_categoria__. The order follows the positions passed in, 5
    // before 4.
    cf::asignarSinImprimir(asignar, conSuelto, {5, 4});
    EXPECT_EQ(asignar.categorias, (QStringList{"postres-viejos", "__sin_categoria__"}));
}

// The staff rows of one business; a save of an id in `fallan` fails.
class PersonalEnMemoria : public domain::EmpleadosRepository {
public:
    std::vector<domain::Empleado> getEmpleados(const QString&) override {
        std::lock_guard lock(mutex);
        return filas;
    }
    // Takes no lock here: getEmpleados locks the same std::mutex, which is not recursive, and
    // locking it twice in one thread is undefined behaviour.
    std::vector<domain::Empleado> refreshEmpleados(const QString& id) override { return getEmpleados(id); }
    void guardarEmpleado(const domain::Empleado& e, const QString&) override {
        std::lock_guard lock(mutex);
        // Noted before the failure is raised, so guardados lists attempts, not successes, and can
        // show that the cascade went on after a failed one.
        guardados.push_back(e.id);
        if (fallan.contains(e.id)) {
            throw std::runtime_error("sin conexión");
        }
        // A save replaces the row and puts it at the end, so rows have to be found by id and not
        // by position.
        std::erase_if(filas, [&](const domain::Empleado& f) { return f.id == e.id; });
        filas.push_back(e);
    }
    void darDeBajaEmpleado(const QString&, const QString&) override {}
    void actualizarEstadoAcceso(const QString&, bool, const std::optional<QString>&) override {}

    // Guards the rows, and the saves recorded, against saves made from another thread.
    std::mutex mutex;
    std::vector<domain::Empleado> filas;
    std::vector<QString> guardados;
    QStringList fallan;
};

domain::Empleado cocinero(const QString& id, const QString& idCocina) {
    domain::Empleado e;
    e.id = id;
    e.nombre = id;
    e.rol = domain::UserRole::cocinero;
    // The ticket text under textos_comanda_productos is there to show that the cascade merges its
    // keys into this JSON and does not replace it.
    e.filtroKds =
        core::json::Json{{"id_cocina", idCocina.toStdString()}, {"textos_comanda_productos", {{"t1", "Sin cebolla"}}}};
    e.impresoraCocina = impresoraRed("propia", "Propia");
    return e;
}

// Staff follow a station through the id in filtroKds: id_cocina for cooks, id_caja for the
// cashier. Saving a station must rewrite just those whose id matches, in this run ana and beto for
// c, with otro at x left alone.
TEST(CascadaEstaciones, CooksAndCashiersFollowTheirStationAndAFailedSaveIsSkipped) {
    QTemporaryDir tmp;
    auto prefs = std::make_shared<platform::SettingsPreferences>(tmp.filePath("prefs.ini"));
    ui::PrintersProvider::Dependencias deps;
    deps.preferences = prefs;
    deps.negocioDeSesion = [] { return std::optional(kNegocio); };
    ui::PrintersProvider printers(std::move(deps));
    auto repo = std::make_shared<PersonalEnMemoria>();
    domain::Empleado cajero;
    cajero.id = QStringLiteral("cajero");
    cajero.filtroKds = core::json::Json{{"id_caja", "caja1"}};
    cajero.impresoraCocina = impresoraRed("suya", "Suya");
    repo->filas = {cocinero("ana", "c"), cocinero("beto", "c"), cocinero("otro", "x"), cajero};
    repo->fallan = {QStringLiteral("ana")};
    auto staff = std::make_shared<ui::EmpleadosProvider>(repo);
    auto carga = staff->cargarEmpleados(kNegocio);
    ASSERT_TRUE(waitUntil([&] { return carga.isFinished() && staff->empleados().size() == 4u; }));
    // Returns a copy taken under the lock. The id has to exist, since the result of find_if is
    // dereferenced directly.
    const auto de = [&](const QString& id) {
        std::lock_guard lock(repo->mutex);
        return *std::find_if(repo->filas.begin(), repo->filas.end(), [&](const auto& e) { return e.id == id; });
    };
    // A failed ASSERT inside a lambda leaves just the lambda, so the test body goes on after a
    // time-out.
    const auto esperar = [](QFuture<void> f) { ASSERT_TRUE(waitUntil([&] { return f.isFinished(); })); };

    EstacionCocina c;
    c.id = QStringLiteral("c");
    c.nombre = QStringLiteral("Parrilla");
    c.tieneImpresora = true;
    c.impresoras = {impresoraRed("p1", "Uno"), impresoraRed("p2", "Dos")};
    c.impresorasApagadas = {"p1", "p2"};
    c.categorias = {"tacos"};
    // No staff kept: the station saves, nobody is rewritten.
    esperar(printers.updateCocina(c));
    EXPECT_TRUE(repo->guardados.empty());

    printers.setEmpleados(staff);
    esperar(printers.updateCocina(c));
    EXPECT_EQ(repo->guardados, (std::vector<QString>{"ana", "beto"})); // in order; ana's failure skipped
    const domain::Empleado beto = de("beto");
    EXPECT_EQ((*beto.filtroKds)["nombre_cocina"], "Parrilla");
    EXPECT_EQ((*beto.filtroKds)["categorias"], core::json::Json::array({"tacos"}));
    EXPECT_EQ((*beto.filtroKds)["textos_comanda_productos"]["t1"], "Sin cebolla"); // the cook's own keys stay
    EXPECT_EQ(beto.impresoraCocina->id, QStringLiteral("p1"));                     // every printer off: the first one
    EXPECT_EQ(de("otro").impresoraCocina->id, QStringLiteral("propia"));

    c.tieneImpresora = false;
    esperar(printers.updateCocina(c));
    // With tieneImpresora off the cook's kitchen printer is cleared, even though the station still
    // lists p1 and p2.
    EXPECT_FALSE(de("beto").impresoraCocina.has_value());

    // A context given and gone by the time of the cascade: nobody is rewritten.
    repo->guardados.clear();
    auto* contexto = new QObject;
    auto f = printers.updateCocina(c, contexto);
    // Deleted right after the call and before the event loop turns, so the cascade finds its
    // context gone. The station's future must still finish, or esperar would time out.
    delete contexto;
    esperar(f);
    EXPECT_TRUE(repo->guardados.empty());

    domain::EstacionCaja caja;
    caja.id = QStringLiteral("caja1");
    caja.nombre = QStringLiteral("Caja principal");
    caja.modoCocinaGeneral = true; // without a general printer: the cashier keeps their own
    caja.enviarComandaCocina = false;
    esperar(printers.updateCaja(caja));
    const domain::Empleado cobrador = de("cajero");
    EXPECT_EQ((*cobrador.filtroKds)["nombre_caja"], "Caja principal");
    EXPECT_EQ(cobrador.impresoraCocina->id, QStringLiteral("suya"));
    // The register has no printer of its own, so the cashier's impresora is empty; the two kitchen
    // flags are taken over as the register has them.
    EXPECT_FALSE(cobrador.impresora.has_value());
    EXPECT_FALSE(cobrador.enviarComandaCocina);
    EXPECT_TRUE(cobrador.modoCocinaGeneral);
}

// Builds the services anew for each widget test: a temporary settings file with one network
// printer, a catalogue of four products and the module settings with kitchen mode impresora. SetUp
// attaches no staff to the printers provider.
class EstacionesCocinaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_tmp.isValid());
        // Out of the way of the windows, so that no widget is drawn as hovered in a screenshot.
        QCursor::setPos(4000, 4000);
        // As the program starts, so the screenshots show what a person sees.
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        prefs = std::make_shared<platform::SettingsPreferences>(_tmp.filePath("prefs.ini"));
        // Stored before the provider is built, under the key for kNegocio, so the printer
        // caja-cocina is already in the settings when the provider reads them.
        prefs->setString(ui::PrintersProvider::configsKey(kNegocio),
                         QString::fromStdString(
                             core::json::Json::array({impresoraRed("caja-cocina", "Caja y Cocina").toJson()}).dump()));
        ui::PrintersProvider::Dependencias deps;
        deps.preferences = prefs;
        // Reads conNegocio at each call instead of keeping a value, so a test can take the
        // business away or bring it back after SetUp.
        deps.negocioDeSesion = [this]() -> std::optional<QString> {
            return conNegocio ? std::optional(kNegocio) : std::nullopt;
        };
        servicios.printers = std::make_shared<ui::PrintersProvider>(std::move(deps));
        servicios.negocioDeSesion = [this]() -> std::optional<QString> {
            return conNegocio ? std::optional(kNegocio) : std::nullopt;
        };
        auto repo = std::make_shared<CatalogoEnMemoria>(
            std::vector<Categoria>{categoria("tacos", "Tacos"), categoria("bebidas", "Bebidas")},
            std::vector<Producto>{producto("t1", "Taco al pastor", "tacos", 22.50),
                                  producto("t2", "Taco de suadero", "tacos", 24),
                                  producto("b1", "Agua de horchata", "bebidas", 30.00),
                                  producto("b2", "Refresco de cola", "bebidas", 28.50)});
        servicios.catalogo = std::make_shared<ui::CatalogoProvider>(repo, prefs);
        auto carga = servicios.catalogo->cargarCatalogo(kNegocio);
        ASSERT_TRUE(waitUntil([&] { return !servicios.catalogo->productos().empty(); }));
        modulosRepo = std::make_shared<ModulosEnMemoria>();
        // Set before cargar, because the provider takes the mode from the repository on loading.
        modulosRepo->guardada.modoKds = QStringLiteral("impresora");
        servicios.modulos = std::make_shared<ui::ModulosProvider>(modulosRepo, nullptr);
        auto modulos = servicios.modulos->cargar(kNegocio);
        ASSERT_TRUE(waitUntil([&] { return modulos.isFinished(); }));
    }

    // Searches the top-level windows, as the sheet need not be inside the test's own. Null means
    // that no form is showing, which the save test also uses to see it close.
    ui::CocinaFormSheet* formAbierto() const {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* f = w->findChild<ui::CocinaFormSheet*>(); f != nullptr && f->isVisible()) {
                return f;
            }
        }
        return nullptr;
    }

    // On a null widget the ASSERT fails the test but returns only from clic, so the lines after
    // the call still run.
    static void clic(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // Collects the text of the messages that exist at the moment, visible or not; a message
    // already destroyed cannot be found, so check it soon after the action.
    static QStringList avisos() {
        QStringList textos;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            for (auto* b : w->findChildren<ui::SnackBar*>()) {
                textos << b->text();
            }
        }
        return textos;
    }

    // Declared first and so destroyed last: the settings file's directory outlives prefs and the
    // providers that use it.
    QTemporaryDir _tmp;
    bool conNegocio = true;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    std::shared_ptr<ModulosEnMemoria> modulosRepo;
    ui::ImpresorasServicios servicios;
};

TEST_F(EstacionesCocinaTest, TheFormSavesAStationOfTheDrinksWithItsPrinterWithRealInput) {
    QWidget ventana;
    ventana.resize(1000, 800);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    ui::CocinaFormSheet::show(&ventana, servicios);
    ui::CocinaFormSheet* form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = formAbierto()) != nullptr; }));
    // The first network printer is offered, whatever the switch shows.
    ASSERT_TRUE(waitUntil([&] { return form->idsSeleccionados() == QStringList{"caja-cocina"}; }));

    // A blank name stops the save and says why.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    clic(form->botonGuardar());
    EXPECT_TRUE(form->findChild<QLabel*>("errorNombreCocina")->isVisible());
    EXPECT_TRUE(servicios.printers->cocinas().empty());

    QTest::keyClicks(form->campoNombre(), "bebidas");
    EXPECT_EQ(form->campoNombre()->text(), QStringLiteral("Bebidas")); // each word capitalised
    // Without this the station would be saved without printers, although caja-cocina is already
    // selected.
    clic(form->interruptorImpresora());
    auto* lista = form->filtro()->lista();
    const int fila = form->filtro()->filaDeGrupo("bebidas");
    ASSERT_GE(fila, 0);
    // The switch is drawn inside the list's row and is not a widget of its own, so the click goes
    // to the viewport at the place the list gives for it.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->rectInterruptor(fila).center());
    EXPECT_EQ(form->filtro()->filtro().categorias, QStringList{"bebidas"});
    EXPECT_EQ(form->filtro()->filtro().productos, (QStringList{"b1", "b2"}));
    // The tacos print nowhere yet: the warning names their category.
    EXPECT_EQ(form->findChild<QLabel*>("avisoSinComandaTexto")->text(),
              QStringLiteral("2 producto(s) sin comanda (Tacos)"));
    // A search keystroke shows only what matches, expanded.
    QTest::keyClicks(form->filtro()->busqueda(), "HOR");
    EXPECT_EQ(form->filtro()->lista()->model()->rowCount(), 2); // the Bebidas header and the horchata
    EXPECT_GE(form->filtro()->filaDeProducto("b1"), 0);
    QTest::qWait(50); // the list lays its rows out on the next turn of the event loop
    saveScreenshot(*form->window(), QStringLiteral("cocina_form_bebidas"));
    form->filtro()->busqueda()->clear();

    clic(form->botonGuardar());
    // Both conditions are needed: the station is in the provider and the sheet has closed.
    ASSERT_TRUE(waitUntil([&] { return servicios.printers->cocinas().size() == 1u && formAbierto() == nullptr; }));
    const EstacionCocina guardada = servicios.printers->cocinas()[0];
    EXPECT_EQ(guardada.nombre, QStringLiteral("Bebidas"));
    EXPECT_TRUE(guardada.tieneImpresora);
    ASSERT_EQ(guardada.impresoras.size(), 1u);
    // The stored printer has the role mixta; the station's copy is given the kitchen role.
    EXPECT_EQ(guardada.impresoras[0].role, domain::PrinterRole::cocina);
    EXPECT_EQ(guardada.categorias, QStringList{"bebidas"});
    EXPECT_TRUE(guardada.activa);
    EXPECT_FALSE(QUuid::fromString(guardada.id).isNull());
    EXPECT_TRUE(avisos().contains(QStringLiteral("Cocina creada con éxito")));
}

TEST_F(EstacionesCocinaTest, ANewStationWithThePrinterSwitchOffGetsNoPrinters) {
    ui::CocinaFormSheet form(servicios, std::nullopt);
    // Qualified because the class has a show of its own, the static one with a parent and
    // services, which hides QWidget::show.
    form.QWidget::show();
    // The wait matters: only with a printer already selected does the empty list below prove that
    // the switch decides, not the selection.
    ASSERT_TRUE(waitUntil([&] { return !form.idsSeleccionados().isEmpty(); }));
    QTest::keyClicks(form.campoNombre(), "Caliente");
    auto guardado = form.guardar();
    ASSERT_TRUE(waitUntil([&] { return guardado.isFinished(); }));
    ASSERT_EQ(servicios.printers->cocinas().size(), 1u);
    EXPECT_FALSE(servicios.printers->cocinas()[0].tieneImpresora);
    EXPECT_TRUE(servicios.printers->cocinas()[0].impresoras.empty());
}

TEST_F(EstacionesCocinaTest, TheTabShowsItsEmptyStateThenCardsAndActivarKeepsACategoriesOnlyStationsDishes) {
    ui::CocinasTab tab(servicios, {});
    tab.resize(900, 900);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    ASSERT_TRUE(waitUntil([&] { return tab.findChild<QWidget*>("sinCocinas") != nullptr; }));
    EXPECT_EQ(tab.findChild<QLabel*>("avisoPendientesTitulo")->text(),
              QStringLiteral("4 platillos no se están imprimiendo"));
    saveScreenshot(tab, QStringLiteral("cocinas_tab_vacia"));

    // A station that prepares the drinks by category.
    EstacionCocina barra;
    barra.id = QStringLiteral("barra");
    barra.nombre = QStringLiteral("Barra");
    barra.tieneImpresora = true;
    barra.impresoras = {impresoraRed("caja-cocina", "Caja y Cocina")};
    barra.categorias = {"bebidas"};
    barra.activa = false;
    servicios.printers->addCocina(barra);
    QPushButton* activar = nullptr;
    // Looks the button up again on each try, since the tab may be rebuilt once the station arrives
    // and an earlier pointer would dangle.
    ASSERT_TRUE(waitUntil([&] {
        activar = tab.findChild<QPushButton*>("activarPendientes");
        return activar != nullptr && activar->isVisible() && tab.findChild<QWidget*>("tarjetaCocina_barra");
    }));
    auto* tarjeta = tab.findChild<QWidget*>("tarjetaCocina_barra");
    EXPECT_EQ(tarjeta->findChild<QLabel*>("lineaImpresoras")->text(),
              QStringLiteral("\U0001F5A8\uFE0F Caja y Cocina (NETWORK)"));
    // Counts the stored lists, not what they cover: the two drinks come in through the category
    // and are not counted as products.
    EXPECT_EQ(tarjeta->findChild<QLabel*>("lineaFiltro")->text(), QStringLiteral("Filtro: 0 productos / 1 categorías"));
    EXPECT_NE(tarjeta->findChild<QLabel*>("insigniaApagada"), nullptr);
    saveScreenshot(tab, QStringLiteral("cocinas_tab_tarjeta"));

    // One station, off: "Activar" assigns to it directly, switches it on, and it keeps the drinks.
    clic(activar);
    ASSERT_TRUE(waitUntil([&] { return servicios.printers->cocinas()[0].activa; }));
    const EstacionCocina despues = servicios.printers->cocinas()[0];
    // The station had a category but no product list, and a list of just the tacos would have cut
    // off the drinks. So b1 and b2 are written out as well, next to t1 and t2. Because the station
    // was off, the drinks were pending too, which makes the 4 in the message.
    EXPECT_EQ(despues.productos, (QStringList{"b1", "b2", "t1", "t2"}));
    EXPECT_EQ(despues.categorias, QStringList{"bebidas"});
    ASSERT_TRUE(waitUntil([&] { return avisos().contains(QStringLiteral("¡4 productos activados en \"Barra\"!")); }));
    ASSERT_TRUE(waitUntil([&] { return tab.findChild<QWidget*>("avisoPendientes") == nullptr; }));
}

TEST_F(EstacionesCocinaTest, UsingThisDeviceAsAStationsDisplayPinsItAndMarksTheCard) {
    EstacionCocina c;
    c.id = QStringLiteral("caliente");
    c.nombre = QStringLiteral("Cocina Caliente");
    c.todoElMenu = true;
    servicios.printers->addCocina(c);
    ui::CocinasTab tab(servicios, {});
    tab.resize(900, 800);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    QPushButton* usar = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (usar = tab.findChild<QPushButton*>("usarComoKds")) != nullptr; }));
    EXPECT_EQ(tab.findChild<QPushButton*>("activarPendientesAqui"), nullptr); // whole menu: nothing pending
    clic(usar);
    EXPECT_TRUE(servicios.printers->esModoKdsDispositivo());
    EXPECT_EQ(servicios.printers->localCocina()->id, QStringLiteral("caliente"));
    ASSERT_TRUE(waitUntil([&] { return tab.findChild<QLabel*>("insigniaKdsAqui") != nullptr; }));
    EXPECT_NE(tab.findChild<QPushButton*>("abrirKds"), nullptr);
    EXPECT_TRUE(avisos().contains(QStringLiteral("Este equipo ahora opera como KDS de \"Cocina Caliente\".")));
}

TEST_F(EstacionesCocinaTest, TheDispatchCardSwitchesModesAndHidesThemWithBothChannelsOff) {
    ui::ReglasDespachoCocinaCard card(servicios.printers.get());
    card.resize(700, 600);
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    // Searched afresh on each call, because a change of mode can rebuild the card; null tells that
    // the button is gone.
    auto boton = [&](const char* nombre) { return card.findChild<QPushButton*>(nombre); };
    ASSERT_NE(boton("cocinaGeneral"), nullptr);
    clic(boton("cocinaGeneral"));
    EXPECT_TRUE(servicios.printers->modoCocinaGeneral());
    // Nobody chose a printer: switching the mode on fills the empty list with caja-cocina.
    ASSERT_EQ(servicios.printers->impresorasCocinaGeneralSucursal().size(), 1u); // the first network printer
    ASSERT_TRUE(
        waitUntil([&] { return boton("enrutarACocinas") != nullptr && boton("enrutarACocinas")->isVisible(); }));
    clic(boton("enrutarACocinas"));
    EXPECT_FALSE(servicios.printers->modoCocinaGeneral());
    EXPECT_EQ(servicios.printers->impresorasCocinaGeneralSucursal().size(), 1u); // kept for later
    for (const char* nombre : {"imprimirPosLocal", "imprimirAppB2c"}) {
        ASSERT_TRUE(waitUntil([&] { return card.findChild<ui::ToggleSwitch*>(nombre) != nullptr; }));
        clic(card.findChild<ui::ToggleSwitch*>(nombre));
    }
    EXPECT_FALSE(servicios.printers->imprimirComandasPosLocal());
    EXPECT_FALSE(servicios.printers->imprimirComandasAppB2c());
    // With no channel printing tickets there is nothing to route, so the mode buttons leave the
    // card.
    ASSERT_TRUE(waitUntil([&] { return boton("enrutarACocinas") == nullptr; }));
}

TEST_F(EstacionesCocinaTest, TheScreenClampsItsTabSaysWhenThereIsNoBusinessAndOnlyAdminsChangeTheMode) {
    conNegocio = false;
    // A tab index out of range is pulled to the nearest end: 7 becomes 4, the last tab, and -1
    // becomes 0.
    for (const auto& [pedido, esperado] : std::vector<std::pair<int, int>>{{7, 4}, {-1, 0}}) {
        ui::ImpresorasScreen pantalla(servicios, pedido);
        EXPECT_EQ(pantalla.tabs()->currentIndex(), esperado);
    }
    ui::ImpresorasScreen pantalla(servicios);
    pantalla.resize(1100, 800);
    pantalla.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pantalla));
    clic(pantalla.findChild<QWidget*>("sincronizarTodo"));
    ASSERT_TRUE(
        waitUntil([&] { return avisos().contains(QStringLiteral("No hay un negocio activo para sincronizar.")); }));
    EXPECT_FALSE(avisos().contains(QStringLiteral("Impresoras y estaciones sincronizadas")));

    // With a business the mode card shows; nobody signed in as administrator: the notice, no save.
    conNegocio = true;
    // A second screen is built after the business is back, since the first was made without one.
    ui::ImpresorasScreen conModo(servicios);
    conModo.resize(1100, 800);
    conModo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&conModo));
    auto* mixto = conModo.findChild<QPushButton*>("modo_mixto");
    ASSERT_NE(mixto, nullptr);
    clic(mixto);
    EXPECT_TRUE(
        avisos().contains(QStringLiteral("Solo un administrador puede cambiar la modalidad operativa de cocina.")));
    EXPECT_EQ(servicios.modulos->configuracion().modoKds, QStringLiteral("impresora"));
    QTest::qWait(50);
    saveScreenshot(conModo, QStringLiteral("impresoras_screen"));
}

TEST_F(EstacionesCocinaTest, TheBannerListsOtherDevicesPrintersAndTheDialogChecksTheAddress) {
    PrinterConfig usb;
    usb.id = QStringLiteral("usb-otra");
    usb.name = QStringLiteral("Térmica USB");
    usb.type = domain::PrinterType::usb;
    usb.address = QStringLiteral("USB001");
    usb.deviceId = QStringLiteral("otra-terminal");
    usb.hostIp = QStringLiteral("127.0.0.9");
    // Same host and type as the other printer; just the id and the device differ, so the device id
    // alone keeps it out of the list.
    PrinterConfig mia = usb;
    mia.id = QStringLiteral("usb-mia");
    mia.deviceId = servicios.printers->deviceId();
    EstacionCocina c;
    c.id = QStringLiteral("c");
    c.tieneImpresora = true;
    c.impresoras = {usb, mia};
    servicios.printers->addCocina(c);
    EXPECT_EQ(ui::LanPrintHostBanner::estadoDe(*servicios.printers), ui::LanPrintHostBanner::Estado::cliente);
    const auto filas = ui::LanPrintHostBanner::filasHosts(*servicios.printers);
    ASSERT_EQ(filas.size(), 1u); // this device never gets a row
    // The port 19100 is filled in, as hostIp holds only the address, and the count is 1 because
    // mia is not counted.
    EXPECT_EQ(filas[0].texto(), QStringLiteral("Host POS · 127.0.0.9:19100 · 1 USB/BT"));

    ui::LanPrintHostBanner banner(servicios.printers.get());
    banner.resize(700, 300);
    banner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&banner));
    ASSERT_TRUE(waitUntil([&] { return banner.findChild<QLabel*>("tituloLan") != nullptr; }));
    EXPECT_EQ(banner.findChild<QLabel*>("tituloLan")->text(), QStringLiteral("Modo Cliente · Red Local (LAN)"));
    EXPECT_EQ(banner.findChild<QLabel*>("estadoHost")->text(), QStringLiteral("Sin respuesta"));
    EXPECT_EQ(banner.findChild<QWidget*>("copiarIpLocal"), nullptr); // no server, no address
    saveScreenshot(banner, QStringLiteral("lan_host_banner_cliente"));

    ui::ConectarHostIpDialog dialogo(servicios.printers.get());
    dialogo.show();
    QTest::keyClicks(dialogo.campoIp(), "   ");
    clic(dialogo.botonConectar());
    // Blanks alone count as no address, and the dialog stays open with the reason.
    EXPECT_EQ(dialogo.error()->text(), QStringLiteral("Ingresa una dirección IP válida."));
    EXPECT_TRUE(dialogo.isVisible());
    // A port that is not a number connects to 19100; no answer leaves the dialog open for another try.
    dialogo.campoIp()->setText(QStringLiteral("127.0.0.1"));
    dialogo.campoPuerto()->clear();
    QTest::keyClicks(dialogo.campoPuerto(), "abc");
    clic(dialogo.botonConectar());
    // The button is enabled again when the attempt is over, so this waits for the answer or its
    // absence.
    ASSERT_TRUE(waitUntil([&] { return dialogo.botonConectar()->isEnabled(); }));
    EXPECT_TRUE(dialogo.error()->text().startsWith(QStringLiteral("No se recibió respuesta en 127.0.0.1:19100.")))
        << dialogo.error()->text().toStdString();
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_FALSE(dialogo.host().has_value());
}

} // namespace
} // namespace korvel::test
