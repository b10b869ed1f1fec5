// The scheduled prices screen and its rule editor against the stand-in, with real clicks and keys: the card's
// texts, grid or list either side of 750 with its header and floating button, the switch and the delete
// confirmation; the editor's defaults, validation, day and value rules, the product tree's marking and search,
// creating, editing (a switched-off rule stays off) and a failed save that keeps the form. Screenshots
// precios_programados_*.png.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/data/repositories/precios/precios_programados_repository_impl.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/precios_programados_provider.h"
#include "app/presentation/screens/precios_programados/arbol_seleccion_productos.h"
#include "app/presentation/screens/precios_programados/crear_editar_regla_dialog.h"
#include "app/presentation/screens/precios_programados/precios_programados_screen.h"
#include "app/presentation/screens/precios_programados/regla_precio_card.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/rejilla_pintada.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/integration/session_state_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/catalogo_en_memoria.h"
#include "tests/support/widget_visible.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using ui::CrearEditarReglaDialog;
using ui::PreciosProgramadosScreen;
using ui::ReglaPrecioCard;
using ui::VistaRegla;

class PreciosProgramadosPantallaTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        const QString duenio = nuevoId();
        crearPerfil(duenio, {{"display_name", "Dueño"}, {"rol", "admin"}});
        negocio = crearNegocio(u"Cantina Ñandú"_s, duenio);
        backend = backendCon({{"sub", duenio.toStdString()}, {"id_negocio", negocio.toStdString()}});
        const struct {
            const char* id;
            const char* nombre;
        } cats[] = {{"tacos", "Tacos"}, {"bebidas", "Bebidas"}, {"postres", "Postres"}};
        // The categories and products go to two places with the same ids: these vectors feed the
        // in-memory catalogue the editor's tree shows, and the inserts fill the tables that the
        // saved rule links refer to. A product added to one side alone would leave the two out of
        // step.
        std::vector<domain::Categoria> categorias;
        for (const auto& c : cats) {
            domain::Categoria cat;
            // Ids carry the business id as a prefix, so rows of businesses created by other tests
            // do not collide. The helper `id("tacos")` builds the same string, and both must
            // change together.
            cat.idCategoria = negocio + u"-"_s + QString::fromLatin1(c.id);
            cat.nombre = QString::fromUtf8(c.nombre);
            categorias.push_back(cat);
            admin->from("categorias")
                .insert({{"id_categoria", cat.idCategoria.toStdString()},
                         {"id_negocio", negocio.toStdString()},
                         {"nombre", c.nombre}})
                .execute();
        }
        // The spread matters to the tests: three products in Tacos, one in Bebidas and none in
        // Postres give the "2 de 3", "1 items" and "0 de 0" texts checked later.
        const struct {
            const char* id;
            const char* cat;
            const char* nombre;
            double precio;
        } prods[] = {{"pastor", "tacos", "Taco al pastor", 25.5},
                     {"suadero", "tacos", "Taco de suadero", 27},
                     {"campechano", "tacos", "Taco campechano con un nombre largo de la casa", 29.99},
                     {"jamaica", "bebidas", "Agua de jamaica", 30}};
        std::vector<domain::Producto> productos;
        for (const auto& p : prods) {
            domain::Producto prod;
            prod.id = negocio + u"-"_s + QString::fromLatin1(p.id);
            prod.idCategoria = negocio + u"-"_s + QString::fromLatin1(p.cat);
            prod.nombre = QString::fromUtf8(p.nombre);
            prod.precioBase = p.precio;
            productos.push_back(prod);
            admin->from("productos")
                .insert({{"id", prod.id.toStdString()},
                         {"id_negocio", negocio.toStdString()},
                         {"id_categoria", prod.idCategoria->toStdString()},
                         {"nombre", p.nombre},
                         {"precio_base", p.precio}})
                .execute();
        }
        catalogo = std::make_shared<ui::CatalogoProvider>(std::make_shared<CatalogoEnMemoria>(categorias, productos),
                                                          preferencias);
        auto carga = catalogo->cargarCatalogo(negocio);
        // A failure here ends the setup before the window exists. The test body is then skipped,
        // but TearDown still runs, and resetting the empty window pointer does nothing.
        ASSERT_TRUE(waitUntil([&] { return !catalogo->productos().empty(); }, 10s));
        precios = conBackend(backend);
        ventana = std::make_unique<QWidget>();
        ventana->resize(1000, 800);
        auto* layout = new QVBoxLayout(ventana.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The stack starts on a blank page, so the screen under test is pushed over it and a later
        // pop goes back to something that holds no state.
        pila = new ui::PageStack(new QWidget);
        layout->addWidget(pila);
        ventana->show();
    }

    // Editors and message boxes are top-level widgets that a failed assertion can leave open. They
    // are closed before the window goes and before the base fixture is torn down, so that they do
    // not turn up in a later test's search of the top-level widgets.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(w) != nullptr) {
                w->close();
            }
        }
        ventana.reset();
        SessionStateTest::TearDown();
    }

    // Builds a provider over the real repository and whichever backend it is given; the last test
    // uses it a second time with a backend that has no network.
    static std::shared_ptr<ui::PreciosProgramadosProvider> conBackend(std::shared_ptr<platform::BackendClient> b) {
        return std::make_shared<ui::PreciosProgramadosProvider>(
            std::make_shared<data::PreciosProgramadosRepositoryImpl>(std::move(b)));
    }

    QString id(const char* sufijo) const { return negocio + u"-"_s + QString::fromLatin1(sufijo); }

    // The night tariff on the tacos: +15 %, Thursday to Saturday, 22:00 to 02:00.
    QString sembrarRegla(bool activo = true) {
        // Asking for the inserted row back gives the id the link below needs. The row says nothing
        // about the POS, yet the card is expected to show a POS chip, so that chip rests on a
        // value filled in outside this insert.
        const Json regla = admin->from("reglas_precio_programado")
                               .insert({{"id_negocio", negocio.toStdString()},
                                        {"nombre", "Tarifa Nocturna"},
                                        {"activo", activo},
                                        {"tipo_ajuste", "aumento"},
                                        {"unidad_calculo", "porcentaje"},
                                        {"valor", 15},
                                        {"dias_semana", Json::array({4, 5, 6})},
                                        {"hora_inicio", "22:00:00"},
                                        {"hora_fin", "02:00:00"},
                                        {"aplica_b2c", true},
                                        {"momento_aplicacion", "al_ordenar"}})
                               .select()
                               .single();
        // The link names the category and no product. That is why the card reads "1 cat. · 0
        // prod." and the editor later shows Tacos with 0 of 3 products marked.
        admin->from("regla_precio_categorias")
            .insert({{"id_regla", regla["id"]}, {"id_categoria", id("tacos").toStdString()}})
            .execute();
        return QString::fromStdString(regla["id"].get<std::string>());
    }

    // Reads the stored rows afresh at each call, which is what lets the waits poll it until a save
    // or a delete has arrived.
    Json reglas() { return admin->from("reglas_precio_programado").select("*").eq("id_negocio", negocio).execute(); }

    // Pushes a screen over the given provider, then loads the rules and waits for the load to end,
    // so callers can read the cards at once. An empty `elegirHora` is passed on as it is. The wait
    // uses EXPECT because an ASSERT cannot be used in a function that returns a value; callers
    // check the result for null.
    PreciosProgramadosScreen* abrir(const std::shared_ptr<ui::PreciosProgramadosProvider>& p,
                                    ui::DiasHorariosCard::ElegirHora elegirHora = {}) {
        ui::PreciosProgramadosServicios s;
        s.editor.precios = p;
        s.editor.catalogo = catalogo;
        s.editor.elegirHora = std::move(elegirHora);
        auto* pantalla =
            qobject_cast<PreciosProgramadosScreen*>(pila->push([&] { return new PreciosProgramadosScreen(s); }));
        auto carga = p->cargarReglas(negocio);
        EXPECT_TRUE(waitUntil([&] { return carga.isFinished(); }, 10s));
        QCoreApplication::processEvents();
        return pantalla;
    }

    static QString texto(QWidget* w, const char* nombre) {
        auto* l = w->findChild<QLabel*>(QString::fromLatin1(nombre));
        // A missing label gives "<sin name>" instead of a null access, so the comparison fails
        // with the name of the label that was not found.
        return l != nullptr ? l->text() : u"<sin %1>"_s.arg(QString::fromLatin1(nombre));
    }

    // Finds a child by object name and type, a push button unless told otherwise. It returns null
    // when there is none, and most callers use the result directly, so a renamed widget shows up
    // as a crash rather than a failed check.
    template <typename T = QPushButton>
    static T* hijo(QWidget* w, const char* nombre) {
        return w->findChild<T*>(QString::fromLatin1(nombre));
    }

    // A click at the point `donde` picks inside the first card (given the card's rectangle).
    template <typename Donde>
    static void clicEnTarjeta(PreciosProgramadosScreen* p, Donde donde) {
        // The click goes to the grid's viewport at a computed point, since the cards are reached
        // by rectangle and not as child widgets. The assertion leaves this helper only: with no
        // first card the click is skipped and the test goes on.
        const QRect tarjeta = p->rejilla()->rectTarjeta(0);
        ASSERT_FALSE(tarjeta.isEmpty());
        QTest::mouseClick(p->rejilla()->viewport(), Qt::LeftButton, {}, donde(tarjeta));
    }

    // Looks through the whole window of `en`: the dialog itself for an editor, the main window for
    // the screen. Hidden bars count too, so the text is that of the last bar found in the widget
    // tree, not necessarily one on screen; it is empty when there is none.
    QString ultimoSnack(QWidget* en) {
        const auto barras = en->window()->findChildren<ui::SnackBar*>();
        return barras.isEmpty() ? QString() : barras.back()->text();
    }

    // The editor shown now, or none.
    static CrearEditarReglaDialog* editorVisible() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Visibility is part of the test because a closed dialog can stay among the top-level
            // widgets until the event loop deletes it.
            if (auto* d = qobject_cast<CrearEditarReglaDialog*>(w); d != nullptr && d->isVisible()) {
                return d;
            }
        }
        return nullptr;
    }

    // Waits up to five seconds for an editor; on a timeout it records a failure and still returns
    // null, so callers assert before using it.
    static CrearEditarReglaDialog* editorAbierto() {
        EXPECT_TRUE(waitUntil([] { return editorVisible() != nullptr; }, 5s));
        return editorVisible();
    }

    QString negocio;
    std::shared_ptr<platform::BackendClient> backend;
    std::shared_ptr<ui::CatalogoProvider> catalogo;
    std::shared_ptr<ui::PreciosProgramadosProvider> precios;
    std::unique_ptr<QWidget> ventana;
    // Not owned here: the window's layout gives it a parent, and it goes when `ventana` is reset.
    ui::PageStack* pila = nullptr;
};

TEST_F(PreciosProgramadosPantallaTest, CardsEitherSideOf750TheSwitchAndTheDeleteConfirmation) {
    sembrarRegla();
    PreciosProgramadosScreen* p = abrir(precios);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->modelo()->rowCount(), 1);
    const VistaRegla& card = p->modelo()->tarjeta(0);
    EXPECT_EQ(card.insignia, u"+15% · Aumento (+)"_s);
    // Days count from Monday as 1, so 4, 5 and 6 read Jue, Vie, Sáb. The end, 02:00, is earlier
    // than the start, 22:00, which adds the next-day mark.
    EXPECT_EQ(card.horario, u"Jue, Vie, Sáb · 10:00 p. m. a 02:00 a. m. (Día sig.)"_s);
    EXPECT_EQ(card.conteos, u"1 cat. · 0 prod."_s);
    EXPECT_EQ(card.chips, (QStringList{u"POS"_s, u"App"_s, u"Al ordenar"_s}));

    // The window is 1000 wide, above the 750 limit: a grid, a back button, no menu button and no
    // floating button. At 700 each of these turns round.
    EXPECT_TRUE(p->amplia());
    EXPECT_TRUE(p->rejilla()->esRejilla());
    EXPECT_TRUE(hijo<ui::IconBtn>(p, "volverPrecios")->isVisible());
    EXPECT_FALSE(hijo<ui::IconBtn>(p, "menuPrecios")->isVisible());
    EXPECT_FALSE(hijo(p, "nuevaReglaFlotante")->isVisible());
    EXPECT_EQ(p->rejilla()->rectTarjeta(0).height(), 180);
    EXPECT_LE(p->rejilla()->rectTarjeta(0).width(), 480);
    QCoreApplication::processEvents();
    saveScreenshot(*ventana, u"precios_programados_ancho"_s);
    ventana->resize(700, 800);
    // The layout follows the resize through the event loop, so the new arrangement can be read
    // only after the events have run.
    QCoreApplication::processEvents();
    EXPECT_FALSE(p->amplia());
    EXPECT_TRUE(hijo<ui::IconBtn>(p, "menuPrecios")->isVisible());
    EXPECT_FALSE(hijo<ui::IconBtn>(p, "volverPrecios")->isVisible());
    EXPECT_TRUE(hijo(p, "nuevaReglaFlotante")->isVisible());
    EXPECT_FALSE(p->rejilla()->esRejilla());
    EXPECT_GT(p->rejilla()->rectTarjeta(0).width(), 600) << "a list card takes the width";
    QCoreApplication::processEvents();
    saveScreenshot(*ventana, u"precios_programados_angosto"_s);
    ventana->resize(1000, 800);
    QCoreApplication::processEvents();

    // The switch shows at once and reaches the stand-in.
    clicEnTarjeta(p, [](const QRect& t) { return ReglaPrecioCard::rectInterruptor(t).center(); });
    // Read straight after the click with no wait, so the card must change before the backend
    // answers; the stored row is waited for separately.
    EXPECT_FALSE(p->modelo()->tarjeta(0).activo);
    ASSERT_TRUE(waitUntil([&] { return reglas()[0]["activo"] == false; }, 10s));
    // A click elsewhere on a card does open the editor, as the last test relies on, so the switch
    // has to keep its click to itself.
    EXPECT_EQ(editorVisible(), nullptr) << "the switch does not open the editor";

    // Delete: cancel changes nothing; confirm removes the card once the backend answered.
    clicEnTarjeta(p, [](const QRect& t) { return ReglaPrecioCard::rectEliminar(t).center(); });
    QMessageBox* caja = nullptr;
    // The click has already returned when the box is looked for, so the confirmation must be shown
    // without blocking inside the click handler.
    ASSERT_TRUE(
        waitUntil([&] { return (caja = widgetVisible<QMessageBox>(u"confirmarEliminarRegla"_s)) != nullptr; }, 5s));
    EXPECT_EQ(caja->text(), u"¿Eliminar precio programado?"_s);
    EXPECT_EQ(caja->informativeText(), u"La regla \"Tarifa Nocturna\" se eliminará permanentemente y los productos "
                                       u"volverán a su precio regular."_s);
    QTest::mouseClick(caja->findChild<QPushButton*>(u"cancelarEliminarRegla"_s), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(reglas().size(), 1u);
    clicEnTarjeta(p, [](const QRect& t) { return ReglaPrecioCard::rectEliminar(t).center(); });
    ASSERT_TRUE(
        waitUntil([&] { return (caja = widgetVisible<QMessageBox>(u"confirmarEliminarRegla"_s)) != nullptr; }, 5s));
    QTest::mouseClick(caja->findChild<QPushButton*>(u"confirmarEliminar"_s), Qt::LeftButton);
    // The row goes from the table first, and the screen's empty state is waited for on its own
    // because the screen learns of the delete only from the answer.
    ASSERT_TRUE(waitUntil([&] { return reglas().empty(); }, 10s));
    ASSERT_TRUE(waitUntil([&] { return p->findChild<QWidget*>(u"vacioReglas"_s)->isVisible(); }, 10s));
    EXPECT_TRUE(hijo(p, "crearPrimeraRegla")->isVisible());
}

TEST_F(PreciosProgramadosPantallaTest, TheEditorOpensWithItsDefaultsChecksAndCreatesARule) {
    std::optional<core::TimeOfDay> horaPedida;
    // Replaces the time picker: it records the time it was offered and answers 23:30 within the
    // same call, so the form can be checked right after the click.
    PreciosProgramadosScreen* p = abrir(precios, [&](QWidget*, core::TimeOfDay actual, auto listo) {
        horaPedida = actual;
        listo(core::TimeOfDay{23, 30});
    });
    ASSERT_NE(p, nullptr);
    QTest::mouseClick(hijo(p, "crearPrimeraRegla"), Qt::LeftButton);
    CrearEditarReglaDialog* d = editorAbierto();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(texto(d, "tituloRegla"), u"Nuevo Precio Programado"_s);
    for (int dia = 1; dia <= 7; ++dia) {
        EXPECT_EQ(hijo(d, QStringLiteral("dia_%1").arg(dia).toLatin1().constData())->isChecked(), dia >= 4 && dia <= 6)
            << dia;
    }
    EXPECT_EQ(hijo(d, "horaInicio")->text(), u"10:00 p. m."_s);
    EXPECT_EQ(hijo(d, "horaFin")->text(), u"02:00 a. m."_s);
    EXPECT_EQ(texto(d, "badgeCruce"), u"🌙 Siguiente día"_s);
    auto* valor = hijo<QLineEdit>(d, "campoValorRegla");
    EXPECT_EQ(valor->text(), u"15"_s);
    EXPECT_TRUE(hijo(d, "tipoAumento")->isChecked());
    EXPECT_TRUE(hijo(d, "unidadPorcentaje")->isChecked());
    EXPECT_EQ(texto(d, "sufijoValor"), u"%"_s);
    EXPECT_TRUE(hijo(d, "momentoAlOrdenar")->isChecked());
    EXPECT_TRUE(hijo<ui::ToggleSwitch>(d, "switchPos")->isChecked());
    EXPECT_TRUE(hijo<ui::ToggleSwitch>(d, "switchB2c")->isChecked());

    // Days: Monday joins sorted; the last day cannot be unset.
    QTest::mouseClick(hijo(d, "dia_1"), Qt::LeftButton);
    EXPECT_EQ(d->formulario().diasSemana, (std::vector<int>{1, 4, 5, 6}));
    // The order matters. From {1, 4, 5, 6} the first three clicks leave {1}, so the fourth, on
    // Monday, is the one that must be refused.
    for (const char* quitar : {"dia_4", "dia_5", "dia_6", "dia_1"}) {
        QTest::mouseClick(hijo(d, quitar), Qt::LeftButton);
    }
    EXPECT_EQ(d->formulario().diasSemana, (std::vector<int>{1}));
    EXPECT_TRUE(hijo(d, "dia_1")->isChecked());

    // The end time through the picker: 23:30 is the same day.
    QTest::mouseClick(hijo(d, "horaFin"), Qt::LeftButton);
    // The picker must be offered the field's current time, here the default 02:00, and not the
    // start time or the present hour.
    EXPECT_EQ(horaPedida, (core::TimeOfDay{2, 0}));
    EXPECT_EQ(d->formulario().horaFin, u"23:30"_s);
    // 23:30 is later than the 22:00 start, so the range no longer crosses midnight.
    EXPECT_EQ(texto(d, "badgeCruce"), u"\u2600\uFE0F Mismo día"_s);

    // The value keeps two decimals; a letter empties it, and a save then asks for a value.
    valor->selectAll();
    QTest::keyClicks(valor, u"12.345"_s);
    // The keys arrive one by one: "12.34" is accepted and the 5 that would make a third decimal is
    // refused, leaving the text as it was.
    EXPECT_EQ(valor->text(), u"12.34"_s);
    EXPECT_EQ(d->formulario().valor, 12.34);
    valor->selectAll();
    QTest::keyClicks(valor, u"a"_s);
    EXPECT_EQ(valor->text(), u""_s);
    QTest::mouseClick(hijo(d, "guardarRegla"), Qt::LeftButton);
    // Name and value are both wrong at this point. The name is reported first, under its field;
    // the value and the selection come up in the next saves, one at a time, as messages.
    EXPECT_EQ(texto(d, "errorNombreRegla"), u"Ingresa un nombre para la regla"_s);
    // The spaces around the name are deliberate: the stored row is expected to hold "Happy Hour"
    // without them.
    QTest::keyClicks(hijo<QLineEdit>(d, "campoNombreRegla"), u"  Happy Hour "_s);
    QTest::mouseClick(hijo(d, "guardarRegla"), Qt::LeftButton);
    EXPECT_EQ(ultimoSnack(d), u"Por favor ingresa un valor de ajuste válido mayor a 0."_s);
    QTest::keyClicks(valor, u"20"_s);
    QTest::mouseClick(hijo(d, "unidadMonto"), Qt::LeftButton);
    EXPECT_EQ(valor->text(), u"20"_s) << "the unit changes only the suffix and hint";
    EXPECT_EQ(texto(d, "sufijoValor"), u"MXN"_s);
    QTest::mouseClick(hijo(d, "tipoDescuento"), Qt::LeftButton);
    EXPECT_EQ(texto(d, "prefijoValor"), u"- "_s);
    QTest::mouseClick(hijo(d, "guardarRegla"), Qt::LeftButton);
    EXPECT_EQ(ultimoSnack(d), u"Selecciona al menos una categoría o producto para aplicar el precio programado."_s);
    // Three saves were refused by now, and none may have reached the table.
    EXPECT_TRUE(reglas().empty());

    // The tree: only the first category open; a search shows matching products.
    ui::ArbolSeleccionProductos* arbol = d->arbol();
    auto* tacos = arbol->tarjeta(id("tacos"));
    auto* bebidas = arbol->tarjeta(id("bebidas"));
    auto* postres = arbol->tarjeta(id("postres"));
    ASSERT_TRUE(tacos && bebidas && postres);
    EXPECT_TRUE(tacos->abierta());
    EXPECT_FALSE(bebidas->abierta());
    // A category without products reads as unmarked: 0 of 0 must not pass for complete.
    EXPECT_EQ(postres->lineaEstado(), u"Desmarcada (0 de 0 items)"_s);
    // Capitals on purpose: "AGUA" has to find "Agua de jamaica". The match shows its rows although
    // the Bebidas card was never opened, and that must not count as opening it.
    QTest::keyClicks(arbol->busqueda(), u"AGUA"_s);
    EXPECT_FALSE(tacos->isVisible());
    EXPECT_TRUE(bebidas->isVisible());
    EXPECT_TRUE(bebidas->filas()->isVisible());
    EXPECT_FALSE(postres->isVisible());
    arbol->busqueda()->selectAll();
    QTest::keyClicks(arbol->busqueda(), u"suadero"_s);
    EXPECT_TRUE(tacos->isVisible());
    EXPECT_EQ(tacos->filas()->visibles().size(), 1u);
    arbol->busqueda()->clear();
    EXPECT_FALSE(bebidas->abierta()) << "the search did not change which cards are open";
    EXPECT_EQ(tacos->filas()->visibles().size(), 3u);

    // Marking: the whole category, then one product off and on again.
    QTest::mouseClick(tacos->caja(), Qt::LeftButton);
    EXPECT_EQ(tacos->lineaEstado(), u"Marcada completa (3 items)"_s);
    EXPECT_EQ(d->formulario().idsCategorias, QStringList{id("tacos")});
    const QRect suadero = tacos->filas()->filaDe(id("suadero"));
    ASSERT_FALSE(suadero.isEmpty());
    QTest::mouseClick(tacos->filas(), Qt::LeftButton, {}, suadero.center());
    EXPECT_EQ(tacos->lineaEstado(), u"Marcada parcial (2 de 3 items)"_s);
    // With one product off, the rule no longer covers the category, so its id leaves the form
    // while the other two products stay marked. Marking the product again brings the id back.
    EXPECT_TRUE(d->formulario().idsCategorias.isEmpty());
    QTest::mouseClick(tacos->filas(), Qt::LeftButton, {}, suadero.center());
    EXPECT_EQ(d->formulario().idsCategorias, QStringList{id("tacos")});
    // A click near the top of the card opens it; its rows have to be showing before one of them
    // can be clicked.
    QTest::mouseClick(bebidas, Qt::LeftButton, {}, QPoint(bebidas->width() / 2, 20));
    EXPECT_TRUE(bebidas->abierta());
    QTest::mouseClick(bebidas->filas(), Qt::LeftButton, {}, bebidas->filas()->filaDe(id("jamaica")).center());
    // Marking the only product completes the category without touching its box, which is how the
    // saved rule comes to count two categories.
    EXPECT_EQ(bebidas->lineaEstado(), u"Marcada completa (1 items)"_s);
    // The tree in view, without the messages of the checks above.
    for (ui::SnackBar* s : d->findChildren<ui::SnackBar*>()) {
        s->hide();
    }
    // Each level of the nested layouts settles on its own turn of the loop.
    ASSERT_TRUE(waitUntil([&] { return bebidas->y() > tacos->geometry().bottom(); }, 5s));
    auto* cuerpo = d->findChild<QScrollArea*>(u"cuerpoRegla"_s);
    cuerpo->verticalScrollBar()->setValue(d->findChild<QWidget*>(u"tarjetaProductosRegla"_s)->y());
    QCoreApplication::processEvents();
    saveScreenshot(*d, u"precios_programados_editor"_s);

    QTest::mouseClick(hijo(d, "guardarRegla"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return reglas().size() == 1u; }, 10s));
    ASSERT_TRUE(waitUntil([&] { return editorVisible() == nullptr; }, 10s)) << "the editor closes after the save";
    const Json fila = reglas()[0];
    EXPECT_EQ(fila["nombre"], "Happy Hour");
    EXPECT_EQ(fila["tipo_ajuste"], "descuento");
    EXPECT_EQ(fila["unidad_calculo"], "monto_fijo");
    EXPECT_EQ(fila["valor"].get<double>(), 20.0);
    EXPECT_EQ(fila["dias_semana"], Json::array({1}));
    // The form holds "23:30"; the stored time comes back with seconds.
    EXPECT_EQ(fila["hora_fin"], "23:30:00");
    const Json enlaces =
        admin->from("regla_precio_productos").select("*").eq("id_regla", fila["id"].get<std::string>()).execute();
    // Three tacos and the jamaica: a fully marked category is stored with its products linked one
    // by one as well.
    EXPECT_EQ(enlaces.size(), 4u);
    ASSERT_TRUE(waitUntil([&] { return p->modelo()->rowCount() == 1; }, 10s));
    EXPECT_EQ(p->modelo()->tarjeta(0).conteos, u"2 cat. · 4 prod."_s);
    EXPECT_EQ(ultimoSnack(p), u"Regla de precio programado creada exitosamente."_s);
}

TEST_F(PreciosProgramadosPantallaTest, EditingKeepsASwitchedOffRuleOffAndAFailedSaveKeepsTheForm) {
    sembrarRegla(false);
    PreciosProgramadosScreen* p = abrir(precios);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->modelo()->rowCount(), 1);
    EXPECT_FALSE(p->modelo()->tarjeta(0).activo);
    // A point in the middle of the card, 70 below its top, is meant to miss both the switch and
    // the delete button, so the click opens the editor.
    clicEnTarjeta(p, [](const QRect& t) { return QPoint(t.center().x(), t.top() + 70); });
    CrearEditarReglaDialog* d = editorAbierto();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(texto(d, "tituloRegla"), u"Editar Precio Programado"_s);
    EXPECT_EQ(hijo(d, "guardarRegla")->text(), u"Guardar Cambios"_s);
    auto* nombre = hijo<QLineEdit>(d, "campoNombreRegla");
    EXPECT_EQ(nombre->text(), u"Tarifa Nocturna"_s);
    EXPECT_EQ(d->arbol()->tarjeta(id("tacos"))->lineaEstado(), u"Desmarcada (0 de 3 items)"_s)
        << "the rule names the category, none of its products";
    nombre->selectAll();
    QTest::keyClicks(nombre, u"Tarifa de Madrugada"_s);
    QTest::mouseClick(hijo(d, "guardarRegla"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return reglas()[0]["nombre"] == "Tarifa de Madrugada"; }, 10s));
    // Read after the new name has arrived, so it shows the row as this save left it: editing must
    // not switch the rule back on.
    EXPECT_EQ(reglas()[0]["activo"], false);
    ASSERT_TRUE(waitUntil([&] { return editorVisible() == nullptr; }, 10s));
    EXPECT_EQ(ultimoSnack(p), u"Regla actualizada correctamente."_s);
    // Without the mouse: Home picks the first card, Enter opens its editor.
    p->rejilla()->setFocus();
    QTest::keyClick(p->rejilla(), Qt::Key_Home);
    QTest::keyClick(p->rejilla(), Qt::Key_Return);
    d = editorAbierto();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(hijo<QLineEdit>(d, "campoNombreRegla")->text(), u"Tarifa de Madrugada"_s);
    QTest::keyClick(d, Qt::Key_Escape);
    // The closed editor must be out of sight before the next one opens, or a search for the
    // visible editor could find the old one.
    ASSERT_TRUE(waitUntil([&] { return editorVisible() == nullptr; }, 10s));

    // The backend gone: a red message with the holder's text, and the editor keeps what was typed.
    auto sinRed = conBackend(backendSinRed());
    // The first screen is taken off so that the one pushed next works with the provider that has
    // no network. The catalogue is in memory, so the editor's tree still has its products.
    pila->pop();
    ui::PreciosProgramadosServicios s;
    s.editor.precios = sinRed;
    s.editor.catalogo = catalogo;
    auto* pantalla =
        qobject_cast<PreciosProgramadosScreen*>(pila->push([&] { return new PreciosProgramadosScreen(s); }));
    // A copy from the provider that did load. The new screen's provider has loaded nothing, so
    // there is no card to click and the editor is opened by a direct call.
    domain::ReglaPrecioProgramado regla = precios->reglas().front();
    d = pantalla->abrirEditor(regla);
    nombre = hijo<QLineEdit>(d, "campoNombreRegla");
    nombre->selectAll();
    QTest::keyClicks(nombre, u"Sin red"_s);
    QTest::mouseClick(hijo(d, "guardarRegla"), Qt::LeftButton);
    // Waits for the attempt to end, not for a result, and allows 20 seconds because a failed
    // connection may take longer than an answer.
    ASSERT_TRUE(waitUntil([&] { return !d->guardando(); }, 20s));
    // Only the start of the message is compared; the rest is the text of the error itself.
    EXPECT_TRUE(ultimoSnack(d).startsWith(u"Error al actualizar regla: "_s)) << ultimoSnack(d).toStdString();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(nombre->text(), u"Sin red"_s);
    // The button must be usable again, so the user can retry with the text that is still in the
    // form.
    EXPECT_TRUE(hijo(d, "guardarRegla")->isEnabled());
}

} // namespace
} // namespace korvel::test
