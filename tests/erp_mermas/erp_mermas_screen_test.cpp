// The waste screen and its registration form offscreen with real clicks and keys: product suggestions on focus and
// while typing, variant and switch defaults, the total box, the field checks, reason and period chips, cards,
// search, the deletion confirmation and the figures at 599 and 600 px. Screenshots of each state.

#include "app/core/utils/formatters.h"
#include "app/domain/repositories/erp_mermas_repository.h"
#include "app/presentation/providers/erp_mermas_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/erp/mermas/erp_mermas_screen.h"
#include "app/presentation/screens/erp/mermas/merma_card_delegate.h"
#include "app/presentation/screens/erp/mermas/mermas_kpi_header.h"
#include "app/presentation/screens/erp/mermas/modal_registrar_merma.h"
#include "app/presentation/screens/erp/mermas/productos_sugeridos_model.h"
#include "app/presentation/screens/erp/widgets/erp_calculadora_modal.h"
#include "app/presentation/screens/erp/widgets/modal_filtro_mes.h"
#include "app/presentation/screens/erp/widgets/modal_filtro_periodo.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/presentation/perfil_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/catalogo_en_memoria.h"
#include "tests/support/clics_consola.h"
#include "tests/support/event_wait.h"
#include "tests/support/libro_erp_en_memoria.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <mutex>

namespace korvel::ui::erp {
namespace {

using test::clicEn;
using test::esperarGuardiaDialogo;
using test::visibleEn;

using domain::ErpMerma;
using domain::ErpMotivoMerma;
using test::waitUntil;

// Gathers the texts of every snack bar under the window, at any depth. Earlier notices may still
// be there, so callers look for a text with contains instead of comparing the whole list.
QStringList avisos(QWidget* ventana) {
    QStringList textos;
    for (auto* barra : ventana->findChildren<SnackBar*>()) {
        textos << barra->text();
    }
    return textos;
}

// Waste records held in memory; a registration keeps what it was given, and `fallo` makes the next call fail.
class MermasEnMemoria : public domain::ErpMermasRepository {
public:
    std::vector<ErpMerma> mermas;
    // Each record goes with the stock switch it was sent with. Only calls that did not fail are
    // kept, so an empty list means nothing was registered.
    std::vector<std::pair<ErpMerma, bool>> registradas;
    // The deleted id together with whether its stock was to be given back.
    std::vector<std::pair<QString, bool>> eliminadas;
    QString fallo;

    std::vector<ErpMerma> getMermas(const QString&, const std::optional<QString>&,
                                    const std::optional<ErpMotivoMerma>&) override {
        std::lock_guard l(_m);
        // The reason asked for is ignored and all records come back, so rows that vanish under a
        // chip were filtered above the repository.
        return mermas;
    }
    ErpMerma registrarMerma(const ErpMerma& merma, bool descontarStock) override {
        std::lock_guard l(_m);
        fallarSiToca();
        // The record is not added to mermas, so a new card on the screen can only come from the
        // value returned here.
        registradas.emplace_back(merma, descontarStock);
        return merma;
    }
    void eliminarMerma(const QString& idMerma, bool devolverStock) override {
        std::lock_guard l(_m);
        fallarSiToca();
        eliminadas.emplace_back(idMerma, devolverStock);
    }

private:
    // Called with the mutex held and before anything is recorded, so a failed call leaves no trace
    // in the lists.
    void fallarSiToca() {
        if (!fallo.isEmpty()) {
            // The text is taken out before the throw, so one setting fails exactly one call and a
            // retry of the same action goes through.
            const QString texto = std::exchange(fallo, QString());
            throw core::InvalidStateError(texto);
        }
    }
    std::mutex _m;
};

// The business id matches that of the profile in SetUp. Products are active unless a case says
// otherwise.
domain::Producto producto(const QString& id, const QString& nombre, bool controlar, double stock, bool activo = true) {
    domain::Producto p;
    p.id = id;
    p.idNegocio = QStringLiteral("neg-1");
    p.nombre = nombre;
    p.controlarStock = controlar;
    p.enStock = stock;
    p.activo = activo;
    return p;
}

// An empty name leaves nombreProducto unset instead of storing an empty text, which lets a case
// check the card's replacement title. The date is fixed so that the text on the card can be
// compared.
ErpMerma registro(const QString& id, const QString& nombre, ErpMotivoMerma motivo, double cantidad, double costo,
                  bool desconto) {
    ErpMerma m;
    m.idMerma = id;
    m.idNegocio = QStringLiteral("neg-1");
    m.idProducto = QStringLiteral("p-") + id;
    if (!nombre.isEmpty()) {
        m.nombreProducto = nombre;
    }
    m.motivo = motivo;
    m.cantidad = cantidad;
    m.costoUnitario = costo;
    // Plain multiplication is enough for the figures used here, for example 2.5 × 10 = 25.
    m.totalPerdida = cantidad * costo;
    m.descontoStock = desconto;
    m.fecha = QDateTime(QDate(2026, 3, 12), QTime(10, 0));
    m.creadoEn = m.fecha;
    m.nombreUsuario = QStringLiteral("Jorge Admin");
    return m;
}

// Builds the screen over services held in memory, with the profile and the groups ready before the
// screen is created. The window owns the screen and is declared after the services, so it is
// destroyed first, while they are still alive.
class ErpMermasScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<domain::Producto> productos;
        // Twelve products sharing a prefix, more than the ten suggested on focus, so that the
        // limit can be told apart from a search that shows them all.
        for (int i = 1; i <= 12; ++i) {
            productos.push_back(producto(QStringLiteral("p%1").arg(i), QStringLiteral("Botana %1").arg(i), false, 0));
        }
        productos.push_back(producto(QStringLiteral("refresco"), QStringLiteral("Refresco de cola"), true, 10.5));
        // Has stock in its variants but no stock control, so the form must leave the switch off in
        // spite of the units available.
        domain::Producto jugo = producto(QStringLiteral("jugo"), QStringLiteral("Jugo natural"), false, 12);
        for (const auto& [id, nombre, stock] :
             {std::tuple{"medio", "Medio litro", 9}, std::tuple{"litro", "Litro", 3}}) {
            domain::ProductoVariante v;
            v.idVariante = QString::fromUtf8(id);
            v.idProducto = jugo.id;
            v.nombre = QString::fromUtf8(nombre);
            v.stock = stock;
            jugo.variantes.push_back(v);
        }
        productos.push_back(jugo);
        // Matches "refresco" too but is inactive, so a search that let it through would show two
        // rows.
        productos.push_back(producto(QStringLiteral("viejo"), QStringLiteral("Refresco retirado"), true, 3, false));
        s.catalogo = std::make_shared<test::CatalogoEnMemoria>(std::vector<domain::Categoria>{}, productos);

        domain::UserProfile perfil;
        perfil.id = QStringLiteral("owner");
        perfil.idNegocio = QStringLiteral("neg-1");
        s.perfil = std::make_shared<ProfileProvider>(std::make_shared<test::PerfilSinConexion>(perfil), nullptr,
                                                     std::make_shared<test::SesionDelDispositivo>(), nullptr);
        (void)s.perfil->loadProfile(perfil.id);
        // The returned future is dropped, so the wait is on the result itself. The screen is built
        // later and relies on the profile for its business and user.
        ASSERT_TRUE(waitUntil([&] { return s.perfil->profile().has_value(); }));

        libro = std::make_shared<test::LibroEnMemoria>();
        domain::GrupoNegocio barra;
        barra.idGrupo = QStringLiteral("g-barra");
        barra.idNegocio = QStringLiteral("neg-1");
        barra.nombre = QStringLiteral("Barra");
        libro->grupos = {barra};
        s.erp = std::make_shared<ErpProvider>(libro);
        (void)s.erp->cargarDatos(QStringLiteral("neg-1"));
        // The form offers these groups, so they must be loaded before it can open.
        ASSERT_TRUE(waitUntil([&] { return !s.erp->grupos().empty(); }));

        repo = std::make_shared<MermasEnMemoria>();
        s.mermas = std::make_shared<ErpMermasProvider>(repo);
        ventana = std::make_unique<QWidget>();
        ventana->resize(800, 760);
        auto* col = new QVBoxLayout(ventana.get());
        col->setContentsMargins(0, 0, 0, 0);
        pantalla = new ErpMermasScreen(s);
        // The layout makes the window the screen's parent. The raw pointer stays valid as long as
        // ventana and must not be deleted by hand.
        col->addWidget(pantalla);
    }

    // Shows the window at the given width and returns once the first load is over; list state 0 is
    // taken as not ready yet. It can be called again in one test to change the width.
    void mostrar(int ancho = 800) {
        ventana->resize(ancho, 760);
        ventana->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
        ASSERT_TRUE(waitUntil([&] { return !s.mermas->isLoading() && pantalla->estadoLista() != 0; }));
    }

    // Uses EXPECT because ASSERT needs a function that returns nothing. The result may therefore
    // be null, and each test checks it before going on.
    ModalRegistrarMerma* abrirFormulario() {
        clicEn(pantalla->botonRegistrar());
        ModalRegistrarMerma* f = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (f = visibleEn<ModalRegistrarMerma>(ventana.get())) != nullptr; }));
        if (f != nullptr) {
            // The suggestions come from the loaded products, so a test that typed earlier could
            // find none.
            EXPECT_TRUE(waitUntil([&] { return !f->cargandoProductos(); }));
        }
        esperarGuardiaDialogo();
        return f;
    }

    // Reads the model and not the popup, so it works whether or not the list is on screen.
    QStringList sugerencias(ModalRegistrarMerma* f) const {
        QStringList nombres;
        for (int i = 0; i < f->sugerencias()->rowCount(); ++i) {
            nombres << f->sugerencias()->data(f->sugerencias()->index(i), Qt::DisplayRole).toString();
        }
        return nombres;
    }

    // Types the text after whatever the field holds, so a second choice needs the field cleared
    // first. The row must exist before it is clicked, and the click goes to its middle in the
    // popup's viewport, like a user's.
    void elegir(ModalRegistrarMerma* f, const QString& texto, int fila = 0) {
        clicEn(f->busqueda());
        QTest::keyClicks(f->busqueda(), texto);
        QAbstractItemView* popup = f->completer()->popup();
        ASSERT_TRUE(waitUntil([&] { return popup->isVisible() && f->sugerencias()->rowCount() > fila; }));
        clicEn(popup->viewport(), popup->visualRect(f->sugerencias()->index(fila)).center());
        ASSERT_TRUE(waitUntil([&] { return f->productoSeleccionado().has_value(); }));
    }

    MermasServicios s;
    std::shared_ptr<test::LibroEnMemoria> libro;
    std::shared_ptr<MermasEnMemoria> repo;
    std::unique_ptr<QWidget> ventana;
    ErpMermasScreen* pantalla = nullptr;
};

TEST_F(ErpMermasScreenTest, TheProductSearchSuggestsTenOnFocusAndNarrowsWhileTypingWithoutInactiveProducts) {
    mostrar();
    ModalRegistrarMerma* f = abrirFormulario();
    ASSERT_NE(f, nullptr);
    clicEn(f->busqueda());
    QAbstractItemView* popup = f->completer()->popup();
    ASSERT_TRUE(waitUntil([&] { return popup->isVisible(); }));
    // Fourteen active products are available, so ten is a limit and not the size of the catalogue.
    EXPECT_EQ(f->sugerencias()->rowCount(), 10);
    test::saveScreenshot(*ventana, QStringLiteral("mermas_registro_sugerencias"));
    test::saveScreenshot(*popup, QStringLiteral("mermas_registro_sugerencias_lista"));
    // Capitals find the lower-case name, and the inactive "Refresco retirado" stays out.
    QTest::keyClicks(f->busqueda(), QStringLiteral("REFRESCO"));
    EXPECT_EQ(sugerencias(f), QStringList{QStringLiteral("Refresco de cola")});
    // "REFRESCOa" is part of no name, so the suggestions become empty instead of keeping the last
    // match.
    QTest::keyClick(f->busqueda(), Qt::Key_A);
    EXPECT_TRUE(sugerencias(f).isEmpty());
    // Nine presses erase the eight letters of "REFRESCO" and the added "a".
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(f->busqueda(), Qt::Key_Backspace);
    }
    QTest::keyClicks(f->busqueda(), QStringLiteral("bo"));
    // All twelve show, so the limit of ten belongs to the empty search and not to typed text.
    EXPECT_EQ(f->sugerencias()->rowCount(), 12);
}

TEST_F(ErpMermasScreenTest, ChoosingAProductSetsItsVariantTheSwitchAndTheStockLine) {
    mostrar();
    ModalRegistrarMerma* f = abrirFormulario();
    ASSERT_NE(f, nullptr);
    // Before a product is chosen there is no unit to show, so the general "u." stands in and
    // changes to "pza" afterwards.
    EXPECT_EQ(f->sufijoCantidad()->text(), QStringLiteral("u."));
    EXPECT_EQ(f->grupos()->currentText(), QStringLiteral("General / Sin asignar"));
    // The general entry plus the one group of the fixture.
    EXPECT_EQ(f->grupos()->count(), 2);

    elegir(f, QStringLiteral("refres"));
    EXPECT_EQ(f->productoSeleccionado()->id, QStringLiteral("refresco"));
    EXPECT_EQ(f->infoStock()->text(), QStringLiteral("Stock actual: 10.5 pza"));
    EXPECT_TRUE(f->interruptorStock()->isChecked());
    EXPECT_FALSE(f->variantes()->isVisible());
    EXPECT_EQ(f->sufijoCantidad()->text(), QStringLiteral("pza"));

    // Editing the text keeps the chosen product until another suggestion is chosen.
    QTest::keyClick(f->busqueda(), Qt::Key_Backspace);
    EXPECT_EQ(f->productoSeleccionado()->id, QStringLiteral("refresco"));

    // Without this, "jugo" would be added to the text left in the field and match nothing.
    f->busqueda()->clear();
    elegir(f, QStringLiteral("jugo"));
    EXPECT_EQ(f->productoSeleccionado()->id, QStringLiteral("jugo"));
    // The first variant is chosen without a click, so a product with variants is not left without
    // one.
    EXPECT_EQ(f->idVarianteSeleccionada(), QStringLiteral("medio"));
    EXPECT_TRUE(f->variantes()->isVisible());
    // Index 1 is the second variant; its own stock is shown, not the 12 units of the product.
    EXPECT_EQ(f->variantes()->itemText(1), QStringLiteral("Litro (Stock: 3)"));
    EXPECT_EQ(f->infoStock()->text(), QStringLiteral("Este producto no tiene control de stock estricto"));
    EXPECT_FALSE(f->interruptorStock()->isChecked());
    // Off is just the starting value for this product: the user may still turn the switch on.
    clicEn(f->interruptorStock());
    EXPECT_TRUE(f->interruptorStock()->isChecked());
}

TEST_F(ErpMermasScreenTest, TheTotalFollowsQuantityAndCostAndTheChecksKeepTheInput) {
    mostrar();
    ModalRegistrarMerma* f = abrirFormulario();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->total()->text(), QStringLiteral("$0.00"));
    struct Caso {
        QString cantidad;
        QString costo;
        QString total;
    };
    // 1.5 × 10.50 = 15.75 and 3 × 0.01 = 0.03. A quantity that is no number gives a total of zero
    // and not an old figure, and so does a cost of zero.
    for (const Caso& c : {Caso{"1,5", "10.50", "$15.75"}, Caso{"3", "0,01", "$0.03"}, Caso{"1.000,5", "10", "$0.00"},
                          Caso{"2.5", "0", "$0.00"}}) {
        // The typed text replaces the selection; without it, each case would be added to the one
        // before.
        f->campoCantidad()->selectAll();
        QTest::keyClicks(f->campoCantidad(), c.cantidad);
        f->campoCosto()->selectAll();
        QTest::keyClicks(f->campoCosto(), c.costo);
        EXPECT_EQ(f->total()->text(), c.total) << c.cantidad.toStdString();
    }
    // Not a number: the quantity's check fails and nothing is sent.
    f->campoCantidad()->selectAll();
    // The cost still holds the "0" of the last case, and its error stays hidden below: a cost of
    // zero is accepted, while the quantity has to be above zero.
    QTest::keyClicks(f->campoCantidad(), QStringLiteral("1.000,5"));
    clicEn(f->botonGuardar());
    EXPECT_TRUE(f->errorCantidad()->isVisible());
    EXPECT_EQ(f->errorCantidad()->text(), QStringLiteral("Mayor a 0"));
    EXPECT_FALSE(f->errorCosto()->isVisible());
    f->campoCantidad()->selectAll();
    QTest::keyClicks(f->campoCantidad(), QStringLiteral("2"));
    f->campoCosto()->selectAll();
    // A negative cost is refused, although zero is not.
    QTest::keyClicks(f->campoCosto(), QStringLiteral("-1"));
    clicEn(f->botonGuardar());
    // Each press checks again, so the quantity's old error goes away once its figure is valid.
    EXPECT_FALSE(f->errorCantidad()->isVisible());
    EXPECT_EQ(f->errorCosto()->text(), QStringLiteral("Inválido"));
    // Valid figures without a product.
    f->campoCosto()->selectAll();
    QTest::keyClicks(f->campoCosto(), QStringLiteral("4"));
    // Both figures pass now, which leaves the missing product as the only reason to stop.
    clicEn(f->botonGuardar());
    EXPECT_TRUE(waitUntil([&] {
        return avisos(ventana.get()).contains(QStringLiteral("Por favor, selecciona un producto del catálogo."));
    }));
    // Covers all three presses of the save button: none of them reached the repository.
    EXPECT_TRUE(repo->registradas.empty());
}

TEST_F(ErpMermasScreenTest, TheCalculatorSetsTheCostWithTwoDecimals) {
    mostrar();
    ModalRegistrarMerma* f = abrirFormulario();
    ASSERT_NE(f, nullptr);
    f->campoCantidad()->selectAll();
    QTest::keyClicks(f->campoCantidad(), QStringLiteral("4"));
    clicEn(f->botonCalculadora());
    ErpCalculadoraModal* calc = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (calc = visibleEn<ErpCalculadoraModal>(ventana.get())) != nullptr; }));
    esperarGuardiaDialogo();
    // The keys go to the calculator itself, one at a time, as on a keyboard.
    for (const char* tecla : {"1", "2", ".", "5"}) {
        QTest::keyClicks(calc, QString::fromLatin1(tecla));
    }
    QTest::keyClick(calc, Qt::Key_Return);
    // The typed 12.5 arrives as "12.50", already in the form of a price.
    ASSERT_TRUE(waitUntil([&] { return f->campoCosto()->text() == QStringLiteral("12.50"); }));
    // The quantity has not taken any of the calculator's keys, so the total is 4 × 12.50 = 50.
    EXPECT_EQ(f->campoCantidad()->text(), QStringLiteral("4"));
    EXPECT_EQ(f->total()->text(), QStringLiteral("$50.00"));
}

TEST_F(ErpMermasScreenTest, SavingSendsOneRecordWithTheFormsIdAndAFailureKeepsTheForm) {
    mostrar();
    ModalRegistrarMerma* f = abrirFormulario();
    ASSERT_NE(f, nullptr);
    elegir(f, QStringLiteral("jugo"));
    // Moves from the preselected "medio" to "litro". For this box the change of index is enough.
    f->variantes()->setCurrentIndex(1);
    f->campoCantidad()->selectAll();
    QTest::keyClicks(f->campoCantidad(), QStringLiteral("2,5"));
    f->campoCosto()->selectAll();
    QTest::keyClicks(f->campoCosto(), QStringLiteral("10.50"));
    clicEn(f->chipMotivo(ErpMotivoMerma::derrame));
    // The second click on the same chip must not clear it, as a record needs a reason. The chips
    // on the screen behave otherwise: there a second click removes the filter.
    clicEn(f->chipMotivo(ErpMotivoMerma::derrame));
    EXPECT_EQ(f->motivo(), ErpMotivoMerma::derrame);
    f->grupos()->setCurrentIndex(1);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand to let the form take the group.
    f->grupos()->activated(1);
    // The outer blanks are there to be trimmed: the record must hold "Jarra rota".
    QTest::keyClicks(f->notas(), QStringLiteral("  Jarra rota  "));
    // The form lays itself out again after the variant row showed.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    test::saveScreenshot(*ventana, QStringLiteral("mermas_registro_dialogo"));

    // Fails only the next call, so the second press below succeeds with the same form.
    repo->fallo = QStringLiteral("Sin conexión con el servidor.");
    clicEn(f->botonGuardar());
    ASSERT_TRUE(waitUntil([&] {
        return avisos(ventana.get())
            .contains(QStringLiteral("Error al registrar merma: Sin conexión con el servidor."));
    }));
    // The saving state has to end after a failure, or the form could not be sent again.
    EXPECT_FALSE(f->guardando());
    EXPECT_EQ(f->campoCantidad()->text(), QStringLiteral("2,5"));
    // Taken after the failure and compared with the record sent later: the retry keeps the form's
    // id and does not make a new one.
    const QString id = f->idMerma();

    clicEn(f->botonGuardar());
    ASSERT_TRUE(waitUntil([&] { return !repo->registradas.empty(); }));
    ASSERT_TRUE(waitUntil([&] { return visibleEn<ModalRegistrarMerma>(ventana.get()) == nullptr; }));
    EXPECT_TRUE(avisos(ventana.get()).contains(QStringLiteral("Pérdida por merma registrada exitosamente.")));
    ASSERT_EQ(repo->registradas.size(), 1u);
    // The record sent must hold the user's choices, with 2.5 × 10.50 = 26.25, and the id of the
    // signed-in profile as its user. The flag is false because the juice has no stock control and
    // the switch was left alone.
    const auto& [m, descontar] = repo->registradas[0];
    EXPECT_EQ(m.idMerma, id);
    EXPECT_EQ(m.idProducto, QStringLiteral("jugo"));
    EXPECT_EQ(m.idVariante, QStringLiteral("litro"));
    EXPECT_EQ(m.nombreVariante, QStringLiteral("Litro"));
    EXPECT_DOUBLE_EQ(m.cantidad, 2.5);
    EXPECT_DOUBLE_EQ(m.totalPerdida, 26.25);
    EXPECT_EQ(m.motivo, ErpMotivoMerma::derrame);
    EXPECT_EQ(m.idGrupo, QStringLiteral("g-barra"));
    EXPECT_EQ(m.notas, QStringLiteral("Jarra rota"));
    EXPECT_EQ(m.idUsuario, QStringLiteral("owner"));
    EXPECT_FALSE(descontar);
    // The new record is first in the list.
    ASSERT_TRUE(waitUntil([&] { return pantalla->modelo()->rowCount() == 1; }));
    // The row came from the registration alone, since the repository's own list is still empty. A
    // fractional quantity is written with two decimals.
    EXPECT_EQ(textosMermaCard(*pantalla->modelo()->merma(0)).detalle, QStringLiteral("2.50 u. × $10.50"));
}

TEST_F(ErpMermasScreenTest, TheFormIsADialogFrom750AndASheetBelow) {
    // The two widths on either side of the change, so a limit that is off by one pixel fails one
    // of them.
    for (const int ancho : {750, 749}) {
        mostrar(ancho);
        ModalRegistrarMerma* f = abrirFormulario();
        ASSERT_NE(f, nullptr);
        BottomSheet* hoja = BottomSheet::of(f);
        ASSERT_NE(hoja, nullptr);
        // Compares two conditions: at 750 the panel must be at most 520 wide, and at 749 it must
        // be wider than that.
        EXPECT_EQ(hoja->panel()->width() <= 520, ancho == 750) << ancho;
        test::saveScreenshot(*ventana, ancho == 750 ? QStringLiteral("mermas_registro_dialogo_750")
                                                    : QStringLiteral("mermas_registro_hoja"));
        hoja->finish();
        // The next round searches for a visible form, so this one has to be gone first or it could
        // be taken for the new one.
        ASSERT_TRUE(waitUntil([&] { return visibleEn<ModalRegistrarMerma>(ventana.get()) == nullptr; }));
    }
}

TEST_F(ErpMermasScreenTest, CardsReasonChipsSearchAndFiguresFollowTheHolder) {
    // Filled before mostrar, so that the first load finds the records. The second has no name, and
    // its whole quantity shows the other way of writing units.
    repo->mermas = {registro("a", QStringLiteral("Refresco de cola"), ErpMotivoMerma::rotura, 2.5, 10, true),
                    registro("b", {}, ErpMotivoMerma::caducidad, 3, 4.50, false),
                    registro("c", QStringLiteral("Leche"), ErpMotivoMerma::caducidad, 1, 12, true)};
    repo->mermas[2].notas = QStringLiteral("Caducó el lunes");
    mostrar();
    ASSERT_EQ(pantalla->modelo()->rowCount(), 3);
    // The card's texts are worked out from the record alone, so they can be checked without
    // reading pixels.
    const TextosMermaCard a = textosMermaCard(*pantalla->modelo()->merma(0));
    EXPECT_EQ(a.perdida, QStringLiteral("-$25.00"));
    EXPECT_EQ(a.detalle, QStringLiteral("2.50 u. × $10.00"));
    EXPECT_EQ(a.fecha, QStringLiteral("12/03/2026"));
    EXPECT_TRUE(a.stockDescontado);
    const TextosMermaCard b = textosMermaCard(*pantalla->modelo()->merma(1));
    EXPECT_EQ(b.titulo, QStringLiteral("Producto mermado"));
    // A whole quantity has no decimals: "3 u." here, against "2.50 u." for the first card.
    EXPECT_EQ(b.detalle, QStringLiteral("3 u. × $4.50"));
    // 25.00 + 13.50 + 12.00 = 50.50.
    EXPECT_EQ(pantalla->cabecera()->valor(0), QStringLiteral("$50.50"));
    // 2.5 + 3 + 1 = 6.50, written with two decimals because it is not whole.
    EXPECT_EQ(pantalla->cabecera()->valor(1), QStringLiteral("6.50"));
    // Caducidad adds up to 13.50 + 12 = 25.50 and just passes the 25.00 of rotura, so the cost
    // decides and not the largest record.
    EXPECT_EQ(pantalla->cabecera()->valor(2), QStringLiteral("Caducidad"));
    test::saveScreenshot(*ventana, QStringLiteral("mermas_lista_800"));

    clicEn(pantalla->chipMotivo(2)); // Rotura
    EXPECT_EQ(s.mermas->filtroMotivo(), ErpMotivoMerma::rotura);
    EXPECT_EQ(pantalla->modelo()->rowCount(), 1);
    EXPECT_TRUE(pantalla->chipMotivo(2)->property("seleccionado").toBool());
    EXPECT_FALSE(pantalla->chipMotivo(0)->property("seleccionado").toBool());
    // A second click on the chosen chip removes the filter, and chip 0, the one for no filter, is
    // marked again.
    clicEn(pantalla->chipMotivo(2));
    EXPECT_EQ(s.mermas->filtroMotivo(), std::nullopt);
    EXPECT_TRUE(pantalla->chipMotivo(0)->property("seleccionado").toBool());

    clicEn(pantalla->busqueda());
    // Only the note of "c" holds this word, in lower case, so notes are searched and case is
    // ignored.
    QTest::keyClicks(pantalla->busqueda(), QStringLiteral("LUNES"));
    EXPECT_EQ(pantalla->modelo()->rowCount(), 1);
    // Added to the text already there, which makes "LUNESxyz" and matches nothing.
    QTest::keyClicks(pantalla->busqueda(), QStringLiteral("xyz"));
    EXPECT_EQ(pantalla->estadoLista(), 1);
    EXPECT_EQ(pantalla->vacio()->text(), QStringLiteral("No hay pérdidas por merma registradas"));
    // The figures cover every loaded record, whatever the search.
    EXPECT_EQ(pantalla->cabecera()->valor(0), QStringLiteral("$50.50"));
    // Clearing the field in code must also reach the provider, or the list would stay filtered
    // under an empty box.
    pantalla->busqueda()->clear();
    EXPECT_EQ(s.mermas->busqueda(), QString());
    EXPECT_EQ(pantalla->modelo()->rowCount(), 3);
}

TEST_F(ErpMermasScreenTest, TheFiguresHeaderHasTwoLayoutsAt600) {
    mostrar();
    MermasKpiHeader* kpi = pantalla->cabecera();
    // 600 is the first width with the wide layout and 599 the last with the narrow one.
    for (const int ancho : {600, 599}) {
        ventana->resize(ancho, 760);
        // The header gets its width from the layout some time after the resize, so its texts are
        // read only once it has changed.
        ASSERT_TRUE(waitUntil([&] { return kpi->width() == ancho; }));
        const bool amplio = ancho == 600;
        EXPECT_EQ(kpi->amplio(), amplio);
        EXPECT_EQ(kpi->titulo(1), amplio ? QStringLiteral("UNIDADES DESPERDICIADAS") : QStringLiteral("UNIDADES"));
        // With no records there is no prevalent reason, and each layout has its own words for
        // that.
        EXPECT_EQ(kpi->valor(2), amplio ? QStringLiteral("Sin mermas") : QStringLiteral("N/D"));
        EXPECT_EQ(kpi->leyenda(2),
                  amplio ? QStringLiteral("Mayor costo acumulado") : QStringLiteral("Mayor volumen de merma"));
        EXPECT_EQ(kpi->valor(0), QStringLiteral("$0.00"));
        EXPECT_EQ(kpi->valor(1), QStringLiteral("0"));
    }
    ventana->resize(599, 760);
    // Lets the pending layout work run, so that the image shows the new width.
    QCoreApplication::processEvents();
    test::saveScreenshot(*ventana, QStringLiteral("mermas_vacio_599"));
    ventana->resize(800, 760);
    QCoreApplication::processEvents();
    EXPECT_EQ(pantalla->estadoLista(), 1);
    test::saveScreenshot(*ventana, QStringLiteral("mermas_vacio_800"));
}

TEST_F(ErpMermasScreenTest, DeletingAsksFirstAndRemovesTheRecord) {
    // One record that took stock and one that did not, because the question and its promise to
    // return units depend on it.
    repo->mermas = {registro("a", QStringLiteral("Refresco de cola"), ErpMotivoMerma::rotura, 3, 10, true),
                    registro("b", {}, ErpMotivoMerma::otro, 2.5, 4, false)};
    mostrar(560);
    test::saveScreenshot(*ventana, QStringLiteral("mermas_lista_560"));
    QListView* lista = pantalla->lista();
    const QRect fila = lista->visualRect(pantalla->modelo()->index(0, 0));
    // The card is painted by a delegate, so its menu button is no widget to be found and clicked.
    // Its place is worked out from the row's rectangle, in the coordinates of the viewport.
    clicEn(lista->viewport(), MermaCardDelegate::rectMenu(fila).center());
    QMenu* menu = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // An open menu is a window of its own and not a child of the screen, so it is looked for
        // among the application's top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* m = qobject_cast<QMenu*>(w); m != nullptr && m->isVisible()) {
                menu = m;
            }
        }
        return menu != nullptr;
    }));
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Eliminar merma (revertir)"));
    // Triggering an action in code does not close the menu as a click would, so it is closed by
    // hand.
    menu->actions()[0]->trigger();
    menu->close();

    QWidget* pregunta = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (pregunta = ventana->window()->findChild<QWidget*>(QStringLiteral("confirmarEliminarMerma"))) != nullptr;
    }));
    // Collects the label texts once, so that a failed check can print all of them.
    const QStringList textos = [&] {
        QStringList r;
        for (auto* l : pregunta->findChildren<QLabel*>()) {
            r << l->text();
        }
        return r;
    }();
    EXPECT_TRUE(textos.contains(QStringLiteral("Se eliminará el registro de pérdida económica (Refresco de cola). Las "
                                               "3.0 unidades serán devueltas al inventario actual.")))
        << textos.join('|').toStdString();
    esperarGuardiaDialogo();
    clicEn(pregunta->findChild<QPushButton*>(QStringLiteral("eliminarYRevertir")));
    ASSERT_TRUE(waitUntil([&] { return pantalla->modelo()->rowCount() == 1; }));
    ASSERT_EQ(repo->eliminadas.size(), 1u);
    // The id of the first record, with true for giving its stock back.
    EXPECT_EQ(repo->eliminadas[0], std::make_pair(QStringLiteral("a"), true));
    EXPECT_TRUE(waitUntil([&] {
        return avisos(ventana.get()).contains(QStringLiteral("Registro de merma eliminado y stock actualizado."));
    }));

    // A failed deletion keeps the record and says why.
    repo->fallo = QStringLiteral("Sin conexión con el servidor.");
    // Row 0 is now "b", since "a" has been removed. The method is called directly, as the way
    // through the menu was covered above.
    pantalla->confirmarEliminacion(0);
    ASSERT_TRUE(waitUntil([&] {
        return (pregunta = ventana->window()->findChild<QWidget*>(QStringLiteral("confirmarEliminarMerma"))) !=
                   nullptr &&
               pregunta->isVisible();
    }));
    for (auto* l : pregunta->findChildren<QLabel*>()) {
        // "b" took no units when it was registered, so the question must not promise to return
        // them.
        EXPECT_FALSE(l->text().contains(QStringLiteral("unidades serán devueltas")));
    }
    esperarGuardiaDialogo();
    clicEn(pregunta->findChild<QPushButton*>(QStringLiteral("eliminarYRevertir")));
    EXPECT_TRUE(waitUntil([&] {
        return avisos(ventana.get()).contains(QStringLiteral("Error al eliminar: Sin conexión con el servidor."));
    }));
    // The row stays until the repository confirms the deletion, so a failure needs nothing put
    // back.
    EXPECT_EQ(pantalla->modelo()->rowCount(), 1);
}

TEST_F(ErpMermasScreenTest, PeriodChipsSetTheLedgersPeriodAndOpenTheirPickers) {
    mostrar();
    // Chip 2, the month, is marked from the start, before any click.
    EXPECT_EQ(pantalla->chipSeleccionado(), 2);
    clicEn(pantalla->chipPeriodo(0));
    EXPECT_EQ(s.erp->estado().filtroPeriodo(), ErpPeriodoFiltro::dia);
    // The day applies at once, with nothing to pick, and the year behaves the same way below.
    EXPECT_EQ(visibleEn<BottomSheet>(ventana.get()), nullptr);
    clicEn(pantalla->chipPeriodo(3));
    EXPECT_EQ(s.erp->estado().filtroPeriodo(), ErpPeriodoFiltro::anio);
    EXPECT_EQ(visibleEn<BottomSheet>(ventana.get()), nullptr);
    clicEn(pantalla->chipPeriodo(4));
    // Opening the range picker changes nothing by itself: the year stays until a range is chosen,
    // and here the picker is closed without one.
    EXPECT_EQ(s.erp->estado().filtroPeriodo(), ErpPeriodoFiltro::anio);
    EXPECT_TRUE(waitUntil([&] { return visibleEn<ModalFiltroPeriodo>(ventana.get()) != nullptr; }));
    BottomSheet::of(visibleEn<ModalFiltroPeriodo>(ventana.get()))->finish();
    // The picker has to be gone before the next click, as it lies over the chips.
    ASSERT_TRUE(waitUntil([&] { return visibleEn<ModalFiltroPeriodo>(ventana.get()) == nullptr; }));
    clicEn(pantalla->chipPeriodo(2));
    // The month differs from the range: the period changes with the click, and the picker opens as
    // well.
    EXPECT_EQ(s.erp->estado().filtroPeriodo(), ErpPeriodoFiltro::mes);
    EXPECT_TRUE(waitUntil([&] { return visibleEn<ModalFiltroMes>(ventana.get()) != nullptr; }));
    EXPECT_TRUE(pantalla->chipPeriodo(2)->property("seleccionado").toBool());
}

} // namespace
} // namespace korvel::ui::erp
