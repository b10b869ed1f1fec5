// The supplier screens offscreen with real clicks and keys: the directory's search, empty state and card actions
// (a recording opener takes the addresses), the detail's rows, condition, history and total, "Registrar Gasto" with
// the supplier's category, editing and deleting, and the form's validation, swatches, icons and 749/750 px forms.

#include "app/platform/link_opener.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/proveedores/proveedores_provider.h"
#include "app/presentation/screens/erp/consola/registro_consola_erp.h"
#include "app/presentation/screens/erp/dashboard/filas_erp.h"
#include "app/presentation/screens/erp/proveedores/erp_proveedor_detalle_screen.h"
#include "app/presentation/screens/erp/proveedores/erp_proveedores_screen.h"
#include "app/presentation/screens/erp/proveedores/modal_proveedor_form.h"
#include "app/presentation/screens/erp/proveedores/proveedores_lista_modelo.h"
#include "app/presentation/screens/erp/widgets/disco_color.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/erp/proveedores/fake_proveedores_repository.h"
#include "tests/support/event_wait.h"
#include "tests/support/libro_erp_en_memoria.h"
#include "tests/support/teclear.h"
#include "tests/support/test_paths.h"
#include "tests/support/widget_visible.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace korvel::ui::erp {
namespace {

using namespace std::chrono_literals;
using domain::Proveedor;
using test::waitUntil;
using test::widgetVisible;

const QString kNegocio = QStringLiteral("n1");

// Records addresses instead of opening them. Turning `permitir` off changes the answer of
// `canOpen` alone: `open` would still record, so an unchanged list shows that the caller asked
// first.
class EnlacesGrabados : public platform::LinkOpener {
public:
    bool canOpen(const QUrl& url) const override { return permitir && isAllowedScheme(url); }
    bool open(const QUrl& url) override {
        abiertos.append(url.toString());
        return true;
    }
    bool permitir = true;
    QStringList abiertos;
};

// A null point means the centre of the widget, and (0, 0) is null for Qt, so the top left corner
// cannot be asked for. A failed assertion leaves only this helper; the calling test goes on.
void clic(QWidget* w, QPoint donde = {}) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, donde.isNull() ? w->rect().center() : donde);
}

// Waits 50 ms beyond the double-click interval. Tests that go on to press save in a form call it
// right after the form opens, so that press does not follow the opening click too closely.
void esperarGuardia() {
    QTest::qWait(QApplication::doubleClickInterval() + 50);
}

void captura(QWidget* w, const QString& nombre) {
    QDir carpeta(test::binDir() + QStringLiteral("/../screenshots"));
    // Creates the folder itself when it is missing, because saving an image does not create
    // directories.
    carpeta.mkpath(QStringLiteral("."));
    EXPECT_TRUE(w->grab().save(carpeta.filePath(nombre + QStringLiteral(".png"))));
}

// Collects the text of the snack bars under each top-level window, without asking whether they are
// visible. Earlier notices may therefore still be in the list, which is why tests look for a text
// in it rather than compare the whole.
QStringList avisos() {
    QStringList textos;
    for (QWidget* v : QApplication::topLevelWidgets()) {
        for (auto* barra : v->findChildren<SnackBar*>()) {
            textos << barra->text();
        }
    }
    return textos;
}

// Builds a ledger entry of the test business with a fresh id. The amount is given in pesos with
// decimals and carries no sign of its own; `tipo` tells expense from income. Category and
// description stay empty unless passed, which is what the history titles depend on.
domain::ErpTransaccion entrada(const QString& proveedor, const char* tipo, double monto, const QDateTime& fecha,
                               std::optional<QString> categoria = {}, std::optional<QString> descripcion = {}) {
    domain::ErpTransaccion t;
    t.idTransaccion = QUuid::createUuid().toString(QUuid::WithoutBraces);
    t.idNegocio = kNegocio;
    t.idProveedor = proveedor;
    t.tipo = QString::fromUtf8(tipo);
    t.monto = monto;
    t.fecha = fecha;
    t.idCategoriaErp = std::move(categoria);
    t.descripcion = std::move(descripcion);
    return t;
}

// Runs the real screens and providers over in-memory stores. The screens get everything through
// `s`, and the tests look at the other end: what the repository received, which addresses were
// opened and which entry forms were asked for.
class ProveedoresPantallasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order of this list matters: tests address cards by row, with Gas del Valle at 0 and
        // Hielo Polar at 1. Gas del Valle has only a name, so it covers the cases without phone,
        // contact or credit days.
        Proveedor gas = test::proveedorDe("p-gas", kNegocio, "Gas del Valle");
        Proveedor hielo = test::proveedorDe("p-hielo", kNegocio, "Hielo Polar");
        hielo.contactoNombre = QStringLiteral("Doña Lupe");
        hielo.telefono = QStringLiteral("(55) 1234-5678");
        hielo.email = QStringLiteral("lupe@hielopolar.mx");
        hielo.rfc = QStringLiteral("HPO010101AB1");
        hielo.direccion = QStringLiteral("Av. Juárez 12, Centro");
        hielo.notas = QStringLiteral("Entrega martes y viernes");
        hielo.diasCredito = 15;
        // Lower case on purpose: the edit test checks that the form still finds the matching
        // swatch.
        hielo.color = QStringLiteral("#06b6d4");
        hielo.icono = QStringLiteral("glass-water");
        Proveedor baja = test::proveedorDe("p-baja", kNegocio, "Hielera Antigua");
        // Stored but inactive, so it must not show up in the list.
        baja.activo = false;
        repo->porNegocio[kNegocio] = {gas, hielo, baja};

        domain::ErpCategoria cat;
        cat.idCategoriaErp = QStringLiteral("cat-hielo");
        cat.idNegocio = kNegocio;
        // This link to the supplier is how "Registrar Gasto" finds the category to pass on; the
        // other supplier has none.
        cat.idProveedor = QStringLiteral("p-hielo");
        cat.nombre = QStringLiteral("Hielo Polar");
        cat.tipo = QStringLiteral("gasto");
        cat.icono = QStringLiteral("glass-water");
        cat.color = QStringLiteral("#06B6D4");
        libro->categorias = {cat};
        const QDateTime dia(QDate(2026, 3, 10), QTime(9, 30));
        // Hielo Polar has three entries, newest first: one with a category, one with only a
        // description and one with neither, the last being an income. In cents they add up to 1050
        // + 1 + 525 = 1576, so the income is added, not subtracted.
        libro->transacciones = {
            entrada(QStringLiteral("p-hielo"), "gasto", 10.50, dia, QStringLiteral("cat-hielo")),
            entrada(QStringLiteral("p-hielo"), "gasto", 0.01, dia.addDays(-1), std::nullopt, QStringLiteral("Bolsas")),
            entrada(QStringLiteral("p-hielo"), "ingreso", 5.25, dia.addDays(-2)),
            entrada(QStringLiteral("p-gas"), "gasto", 100.00, dia.addDays(-3)),
        };
        erp = std::make_shared<ErpProvider>(libro);
        (void)erp->cargarDatos(kNegocio);
        // The ledger is loaded before any screen exists, so totals and history do not depend on
        // which of the two loads ends first.
        ASSERT_TRUE(waitUntil([&] { return erp->status() == ErpStatus::loaded; }, 10s));

        // Replaces the entry form with an empty page and keeps the request that would have opened
        // it. The page does go onto the stack, so a test has to pop it to get back to the screen
        // below.
        registro->registrarFormularioTransaccion([this](const AperturaTransaccion& a) {
            aperturas.push_back(a);
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("ErpTransaccionScreen"));
            return w;
        });
        s.proveedores = proveedores;
        s.erp = erp;
        s.enlaces = enlaces;
        s.registro = registro;
        s.negocio = [] { return kNegocio; };
    }
    void TearDown() override {
        // The screens go first, then up to five seconds are given to work still running in the
        // pool, so that it does not reach into the next test.
        pila.reset();
        QThreadPool::globalInstance()->waitForDone(5000);
    }
    // Shows the list at the given width and returns once the suppliers are loaded. Needs a read
    // that is not held; the test of the loading state builds the screen by itself for that reason.
    // `pantalla` is a plain pointer and must not be used after the stack is gone.
    void abrir(int ancho = 1000) {
        pantalla = new ErpProveedoresScreen(s);
        pila = std::make_unique<PageStack>(pantalla);
        pila->resize(ancho, 800);
        pila->show();
        ASSERT_TRUE(waitUntil([&] { return proveedores->status() == ProveedoresStatus::loaded; }));
        QCoreApplication::processEvents();
    }
    // Reads the model, not the painted cards, so it gives the names after filtering and in list
    // order.
    QStringList nombresEnLista() const {
        QStringList n;
        for (int i = 0; i < pantalla->modelo()->cantidad(); ++i) {
            n << pantalla->modelo()->proveedor(i).nombre;
        }
        return n;
    }
    // The cards are painted by a delegate and have no child widgets to click, so the position is
    // worked out from the rectangle of the card. Opening uses a spot away from the buttons: the
    // centre of the small square lies 84 px right of and 24 px below the card's corner.
    void tocarTarjeta(int fila, AccionTarjetaProveedor accion) {
        const QRect t = pantalla->rectTarjeta(fila);
        // Where the button is on a card with a phone, also on one without.
        const QRect r = accion == AccionTarjetaProveedor::abrir ? QRect(t.left() + 80, t.top() + 20, 10, 10)
                                                                : ProveedorCardDelegate::rectAccion(t, accion, true);
        // The rectangles are in the coordinates of the viewport, so the click goes there and not
        // to the list widget.
        clic(pantalla->lista()->viewport(), r.center());
    }
    // Null when the page on top is not a detail, which tests use to check that one was opened.
    ErpProveedorDetalleScreen* detalle() const { return qobject_cast<ErpProveedorDetalleScreen*>(pila->top()); }
    QString textoDe(QWidget* dentro, const char* nombre) const {
        auto* l = dentro->findChild<QLabel*>(QString::fromLatin1(nombre));
        // A missing label gives a marker text, so it cannot be mistaken for a label that is empty.
        return l ? l->text() : QStringLiteral("<ninguno>");
    }

    // Declared before the provider, whose initialiser takes it: members are initialised in the
    // order of declaration.
    std::shared_ptr<test::FakeProveedoresRepository> repo = std::make_shared<test::FakeProveedoresRepository>();
    std::shared_ptr<ProveedoresProvider> proveedores = std::make_shared<ProveedoresProvider>(repo);
    std::shared_ptr<test::LibroEnMemoria> libro = std::make_shared<test::LibroEnMemoria>();
    std::shared_ptr<ErpProvider> erp;
    std::shared_ptr<EnlacesGrabados> enlaces = std::make_shared<EnlacesGrabados>();
    std::shared_ptr<RegistroConsolaErp> registro = std::make_shared<RegistroConsolaErp>();
    std::vector<AperturaTransaccion> aperturas;
    ProveedoresServicios s;
    std::unique_ptr<PageStack> pila;
    ErpProveedoresScreen* pantalla = nullptr;
};

TEST_F(ProveedoresPantallasTest, LaListaBuscaMuestraTotalesYElEstadoVacio) {
    // Held before the screen is built; otherwise the read could end before the loading body is
    // seen.
    repo->retener(kNegocio);
    pantalla = new ErpProveedoresScreen(s);
    pila = std::make_unique<PageStack>(pantalla);
    pila->resize(1000, 800);
    pila->show();
    ASSERT_TRUE(waitUntil([&] { return pantalla->cuerpoVisible() == u"cargando"; }));
    repo->soltar(kNegocio);
    ASSERT_TRUE(waitUntil([&] { return pantalla->cuerpoVisible() == u"lista"; }));
    // The deactivated supplier is not offered.
    EXPECT_EQ(nombresEnLista(), (QStringList{"Gas del Valle", "Hielo Polar"}));
    // Totals are whole cents, which keeps the 0.01 entry exact: 10.50 + 0.01 + 5.25 is 1576.
    EXPECT_EQ(pantalla->modelo()->totalCentavos(QStringLiteral("p-hielo")), 1576);
    EXPECT_EQ(pantalla->modelo()->totalCentavos(QStringLiteral("p-gas")), 10000);
    EXPECT_LE(pantalla->findChild<QWidget*>(QStringLiteral("barraConsola"))->width(), 1000);
    captura(pila.get(), QStringLiteral("proveedores_lista"));

    QLineEdit* busqueda = pantalla->busqueda();
    busqueda->setFocus();
    // Matches the contact "Doña Lupe"; the supplier's name does not contain this text.
    test::teclear(busqueda, QStringLiteral("doña"));
    EXPECT_EQ(nombresEnLista(), QStringList{"Hielo Polar"});
    busqueda->clear();
    // The phone is found by a piece of it as written, hyphen included.
    test::teclear(busqueda, QStringLiteral("1234-56"));
    EXPECT_EQ(nombresEnLista(), QStringList{"Hielo Polar"});
    busqueda->clear();
    // The stored name has "Valle", so this needs a search that ignores case.
    test::teclear(busqueda, QStringLiteral("VALLE"));
    EXPECT_EQ(nombresEnLista(), QStringList{"Gas del Valle"});
    busqueda->clear();
    test::teclear(busqueda, QStringLiteral("zzz"));
    EXPECT_EQ(pantalla->cuerpoVisible(), QStringLiteral("vacio"));
    EXPECT_NE(widgetVisible<QLabel>(), nullptr);
    captura(pila.get(), QStringLiteral("proveedores_lista_vacia"));
    busqueda->selectAll();
    // Empties the field with a key press, the way a user would, instead of through `clear`.
    QTest::keyClick(busqueda, Qt::Key_Backspace);
    // Blanks alone count as no search, so both active suppliers come back.
    test::teclear(busqueda, QStringLiteral("   "));
    EXPECT_EQ(nombresEnLista().size(), 2);
    EXPECT_EQ(pantalla->cuerpoVisible(), QStringLiteral("lista"));

    // A new ledger revision moves the totals.
    libro->transacciones.push_back(entrada(QStringLiteral("p-gas"), "gasto", 0.99, QDateTime::currentDateTime()));
    (void)erp->cargarDatos(kNegocio, true);
    // 100.00 plus the new 0.99 gives 10099 cents. The reload ends later, hence the wait; the list
    // of suppliers itself is not read again here.
    ASSERT_TRUE(waitUntil([&] { return pantalla->modelo()->totalCentavos(QStringLiteral("p-gas")) == 10099; }));
}

TEST_F(ProveedoresPantallasTest, SinProveedoresSeInvitaARegistrarElPrimero) {
    // Done before the screen opens, since the list is filled by the read that opening starts.
    repo->porNegocio[kNegocio].clear();
    abrir();
    EXPECT_EQ(pantalla->cuerpoVisible(), QStringLiteral("vacio"));
    QStringList textos;
    for (auto* l : pantalla->findChildren<QLabel*>()) {
        // Labels of bodies that are not on show may exist as well, so only visible ones count.
        if (l->isVisible()) {
            textos << l->text();
        }
    }
    EXPECT_TRUE(textos.contains(QStringLiteral("No hay proveedores registrados")));
    clic(pantalla->findChild<QPushButton*>(QStringLiteral("registrarPrimerProveedor")));
    auto* form = widgetVisible<ModalProveedorForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(textoDe(form, "tituloModal"), QStringLiteral("Nuevo Proveedor"));
}

TEST_F(ProveedoresPantallasTest, LasAccionesDeLaTarjetaLlamanEscribenEditanYAbrenElDetalle) {
    abrir();
    tocarTarjeta(1, AccionTarjetaProveedor::llamar);
    tocarTarjeta(1, AccionTarjetaProveedor::whatsapp);
    // Both addresses come from "(55) 1234-5678" stripped to its digits, 5512345678. The WhatsApp
    // one puts 52 in front and ends in an empty text parameter.
    EXPECT_EQ(enlaces->abiertos, (QStringList{"tel:5512345678", "https://wa.me/525512345678?text="}));
    // Without a phone there is neither button: the spot opens the detail.
    tocarTarjeta(0, AccionTarjetaProveedor::llamar);
    ASSERT_NE(detalle(), nullptr);
    EXPECT_EQ(detalle()->proveedor().idProveedor, QStringLiteral("p-gas"));
    // Still the two addresses from the other card: the tap opened the detail and nothing else.
    EXPECT_EQ(enlaces->abiertos.size(), 2);
    pila->pop();

    // A platform that cannot open the address: nothing happens.
    enlaces->permitir = false;
    tocarTarjeta(1, AccionTarjetaProveedor::llamar);
    EXPECT_EQ(enlaces->abiertos.size(), 2);

    // Editing does not go through the link opener, so it works although `permitir` is still off.
    tocarTarjeta(1, AccionTarjetaProveedor::editar);
    auto* form = widgetVisible<ModalProveedorForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(textoDe(form, "tituloModal"), QStringLiteral("Editar Proveedor"));
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("telefonoProveedor"))->text(),
              QStringLiteral("(55) 1234-5678"));
    // Closes the form without saving. The deferred deletes are then run by hand, so the sheet is
    // gone before the next tap on the list.
    BottomSheet::of(form)->finish();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    tocarTarjeta(1, AccionTarjetaProveedor::abrir);
    ASSERT_NE(detalle(), nullptr);
    EXPECT_EQ(detalle()->proveedor().idProveedor, QStringLiteral("p-hielo"));
}

TEST_F(ProveedoresPantallasTest, ElDetalleMuestraDatosCondicionHistorialYTotal) {
    abrir();
    tocarTarjeta(1, AccionTarjetaProveedor::abrir);
    ErpProveedorDetalleScreen* d = detalle();
    ASSERT_NE(d, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(textoDe(d, "tituloDetalleProveedor"), QStringLiteral("Hielo Polar"));
    EXPECT_EQ(textoDe(d, "contactoDetalle"), QStringLiteral("Contacto: Doña Lupe"));
    EXPECT_EQ(textoDe(d, "telefonoDetalle"), QStringLiteral("(55) 1234-5678"));
    EXPECT_EQ(textoDe(d, "emailDetalle"), QStringLiteral("lupe@hielopolar.mx"));
    EXPECT_EQ(textoDe(d, "rfcDetalle"), QStringLiteral("RFC: HPO010101AB1"));
    EXPECT_EQ(textoDe(d, "direccionDetalle"), QStringLiteral("Av. Juárez 12, Centro"));
    // The text follows from the 15 credit days set up for this supplier.
    EXPECT_EQ(textoDe(d, "condicionDetalle"), QStringLiteral("Condición: 15 días de crédito"));
    EXPECT_EQ(textoDe(d, "notasDetalle"), QStringLiteral("Entrega martes y viernes"));
    EXPECT_EQ(textoDe(d, "totalProveedor"), QStringLiteral("$15.76"));
    // The count covers the income as well, in line with the total above it.
    EXPECT_EQ(textoDe(d, "encabezadoHistorial"), QStringLiteral("HISTORIAL DE GASTOS (3)"));
    const auto& filas = d->filasHistorial()->filas();
    ASSERT_EQ(filas.size(), 3u);
    // This entry has no description, so its title comes from the category, which is also called
    // Hielo Polar. The next row shows its description, and the third, with neither, falls back to
    // "Gasto" even though it is an income.
    EXPECT_EQ(filas[0].titulo, QStringLiteral("Hielo Polar"));
    EXPECT_EQ(filas[0].derecha, QStringLiteral("$10.50"));
    EXPECT_EQ(filas[1].titulo, QStringLiteral("Bolsas"));
    EXPECT_EQ(filas[2].titulo, QStringLiteral("Gasto"));
    // The income is shown without a sign, like the expenses.
    EXPECT_EQ(filas[2].derecha, QStringLiteral("$5.25"));
    captura(pila.get(), QStringLiteral("proveedores_detalle"));

    clic(d->findChild<QToolButton*>(QStringLiteral("whatsappProveedor")));
    EXPECT_EQ(enlaces->abiertos, QStringList{"https://wa.me/525512345678?text="});

    clic(d->findChild<QPushButton*>(QStringLiteral("registrarGasto")));
    ASSERT_EQ(aperturas.size(), 1u);
    EXPECT_EQ(aperturas[0].tipo, QStringLiteral("gasto"));
    // The form is opened with the category tied to this supplier, and with no existing entry,
    // which means a new one.
    EXPECT_EQ(aperturas[0].idCategoria, QStringLiteral("cat-hielo"));
    EXPECT_FALSE(aperturas[0].existente);
    pila->pop();

    // A tap on a history row opens that entry.
    clic(d->filasHistorial(), d->filasHistorial()->rectFila(1).center());
    ASSERT_EQ(aperturas.size(), 2u);
    ASSERT_TRUE(aperturas[1].existente);
    // The amount 0.01 belongs to the second row only, so it proves which entry was opened.
    EXPECT_EQ(aperturas[1].existente->monto, 0.01);
    pila->pop();
    // Two pages are left by now: the first pop closed the entry form, this one closes the detail.
    pila->pop();

    // A supplier without phone, category or history.
    tocarTarjeta(0, AccionTarjetaProveedor::abrir);
    // Fetched again because the earlier detail was popped; the old pointer must not be used.
    d = detalle();
    ASSERT_NE(d, nullptr);
    // The button is not created at all without a phone, rather than hidden.
    EXPECT_EQ(d->findChild<QToolButton*>(QStringLiteral("llamarProveedor")), nullptr);
    EXPECT_EQ(textoDe(d, "condicionDetalle"), QStringLiteral("Condición: Contado inmediato"));
    clic(d->findChild<QPushButton*>(QStringLiteral("registrarGasto")));
    ASSERT_EQ(aperturas.size(), 3u);
    // With no category linked to the supplier the request leaves it empty, so the entry form opens
    // without a preselected one.
    EXPECT_FALSE(aperturas[2].idCategoria);
}

TEST_F(ProveedoresPantallasTest, EditarDesdeElDetalleCambiaLaPaginaYVaciarUnCampoLoBorra) {
    abrir();
    tocarTarjeta(1, AccionTarjetaProveedor::abrir);
    ErpProveedorDetalleScreen* d = detalle();
    ASSERT_NE(d, nullptr);
    clic(d->findChild<QToolButton*>(QStringLiteral("editarProveedor")));
    auto* form = widgetVisible<ModalProveedorForm>();
    ASSERT_NE(form, nullptr);
    esperarGuardia();
    auto* nombre = form->findChild<QLineEdit*>(QStringLiteral("nombreProveedor"));
    // The form is filled with the stored values, so the text is selected first and typing replaces
    // it.
    nombre->selectAll();
    test::teclear(nombre, QStringLiteral("Hielo Polar del Norte"));
    auto* email = form->findChild<QLineEdit*>(QStringLiteral("emailProveedor"));
    email->selectAll();
    QTest::keyClick(email, Qt::Key_Backspace);
    // The stored lower-case colour shows its swatch; another pick is sent.
    EXPECT_TRUE(form->discosColor()[10]->isChecked());
    // The swatch at index 5 is #EF4444, the colour expected in the update below.
    clic(form->discosColor()[5]);
    clic(form->findChild<QPushButton*>(QStringLiteral("guardarProveedor")));
    // Saving ends in the background and the form closes only after it succeeds, so what was sent
    // can be checked from here on.
    ASSERT_TRUE(waitUntil([&] { return widgetVisible<ModalProveedorForm>() == nullptr; }));
    ASSERT_EQ(repo->cambios.size(), 1u);
    EXPECT_EQ(repo->cambios[0].nombre, QStringLiteral("Hielo Polar del Norte"));
    // An emptied field is sent as no value, not as an empty text; otherwise the old address or a
    // blank one would remain.
    EXPECT_FALSE(repo->cambios[0].email);
    EXPECT_EQ(repo->cambios[0].color, QStringLiteral("#EF4444"));
    // A field nobody touched goes out as it was: the update carries the whole supplier, so leaving
    // one out would lose it.
    EXPECT_EQ(repo->cambios[0].telefono, QStringLiteral("(55) 1234-5678"));
    EXPECT_TRUE(avisos().contains(QStringLiteral("Proveedor actualizado.")));
    EXPECT_EQ(textoDe(d, "tituloDetalleProveedor"), QStringLiteral("Hielo Polar del Norte"));
    // The detail rebuilds its rows and the old labels wait for deletion. Without this step
    // `findChild` could still return the e-mail label that is on its way out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("emailDetalle")), nullptr);
    // The provider's list changes too and keeps its order: the edited supplier is still at index
    // 1.
    EXPECT_EQ(proveedores->proveedores()[1].nombre, QStringLiteral("Hielo Polar del Norte"));
}

TEST_F(ProveedoresPantallasTest, BorrarPreguntaYCierraElDetalle) {
    abrir();
    tocarTarjeta(1, AccionTarjetaProveedor::abrir);
    ErpProveedorDetalleScreen* d = detalle();
    ASSERT_NE(d, nullptr);
    clic(d->findChild<QToolButton*>(QStringLiteral("eliminarProveedor")));
    auto* cancelar = widgetVisible<QPushButton>(QStringLiteral("cancelarEliminarProveedor"));
    ASSERT_NE(cancelar, nullptr);
    // The question is a window of its own, so its texts are read from that window through Qt
    // properties.
    ASSERT_EQ(cancelar->window()->objectName(), QStringLiteral("confirmarEliminarProveedor"));
    EXPECT_EQ(cancelar->window()->property("text").toString(), QStringLiteral("¿Eliminar Proveedor?"));
    const QString pregunta = cancelar->window()->property("informativeText").toString();
    EXPECT_TRUE(pregunta.contains(QStringLiteral("Se eliminará \"Hielo Polar\" del directorio comercial.")));
    clic(cancelar);
    QCoreApplication::processEvents();
    EXPECT_TRUE(repo->bajas.empty());
    // Cancelling neither sends a delete nor leaves the page: the same detail is still on top.
    EXPECT_EQ(detalle(), d);

    clic(d->findChild<QToolButton*>(QStringLiteral("eliminarProveedor")));
    clic(widgetVisible<QPushButton>(QStringLiteral("confirmarEliminar")));
    // The list page does not count towards the depth, so 0 means the detail has closed itself
    // after the delete.
    ASSERT_TRUE(waitUntil([&] { return pila->depth() == 0; }));
    EXPECT_EQ(repo->bajas, std::vector<QString>{"p-hielo"});
    EXPECT_EQ(nombresEnLista(), QStringList{"Gas del Valle"});
}

TEST_F(ProveedoresPantallasTest, ElFormularioValidaEligeColorEIconoYGuardaUnoNuevo) {
    abrir();
    clic(pantalla->findChild<QToolButton*>(QStringLiteral("anadirProveedor")));
    auto* form = widgetVisible<ModalProveedorForm>();
    ASSERT_NE(form, nullptr);
    esperarGuardia();
    // A new supplier starts with a colour and an icon already chosen, so saving does not require
    // picking either.
    EXPECT_EQ(form->colorSeleccionado(), QStringLiteral("#3B82F6"));
    EXPECT_EQ(form->iconoSeleccionado(), QStringLiteral("truck"));
    EXPECT_EQ(form->mosaicosIcono().size(), 16u);
    EXPECT_EQ(form->discosColor().size(), 12u);
    auto* guardar = form->findChild<QPushButton*>(QStringLiteral("guardarProveedor"));
    EXPECT_EQ(guardar->text(), QStringLiteral("Guardar Proveedor"));
    auto* nombre = form->findChild<QLineEdit*>(QStringLiteral("nombreProveedor"));
    // Blanks alone are no valid name: the error shows and nothing reaches the repository.
    test::teclear(nombre, QStringLiteral("   "));
    clic(guardar);
    EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("errorNombre"))->isVisible());
    EXPECT_TRUE(repo->altas.empty());
    captura(form->window(), QStringLiteral("proveedores_form_dialogo"));

    nombre->clear();
    // The outer blanks are there to show that the name is trimmed for saving but not in the field.
    test::teclear(nombre, QStringLiteral("  Tortillería Lupita  "));
    // Not a number, and no reason to refuse the form: the supplier is saved with 0 credit days.
    test::teclear(form->findChild<QLineEdit*>(QStringLiteral("diasCreditoProveedor")), QStringLiteral("abc"));
    auto* rfc = form->findChild<QLineEdit*>(QStringLiteral("rfcProveedor"));
    test::teclear(rfc, QStringLiteral("tlu9"));
    // The field turns the text into upper case while it is typed, so what is seen is what is
    // saved.
    EXPECT_EQ(rfc->text(), QStringLiteral("TLU9"));
    clic(form->findChild<QToolButton*>(QStringLiteral("icono_utensils")));
    // Index 8 is #10B981, compared with the saved supplier below.
    clic(form->discosColor()[8]);
    EXPECT_TRUE(form->findChild<QToolButton*>(QStringLiteral("icono_utensils"))->isChecked());
    // Choosing an icon releases the default one: just one can be checked.
    EXPECT_FALSE(form->findChild<QToolButton*>(QStringLiteral("icono_truck"))->isChecked());

    // A failed save keeps what was typed and says why.
    repo->fallarEscrituras = true;
    clic(guardar);
    ASSERT_TRUE(waitUntil([&] { return avisos().contains(QStringLiteral("Error: No se pudo escribir")); }));
    ASSERT_EQ(widgetVisible<ModalProveedorForm>(), form);
    EXPECT_EQ(nombre->text(), QStringLiteral("  Tortillería Lupita  "));
    // The button has to be usable again after a failure, or the second attempt below could not be
    // made.
    EXPECT_TRUE(guardar->isEnabled());

    repo->fallarEscrituras = false;
    clic(guardar);
    ASSERT_TRUE(waitUntil([&] { return widgetVisible<ModalProveedorForm>() == nullptr; }));
    ASSERT_EQ(repo->altas.size(), 1u);
    const Proveedor& alta = repo->altas[0];
    // The failed press and the second one are one create, under the id the form made.
    ASSERT_EQ(repo->idsIntentados.size(), 2u);
    // Keeping the id across attempts means a retry cannot create a second supplier if the first
    // one did get through.
    EXPECT_EQ(repo->idsIntentados[1], repo->idsIntentados[0]);
    EXPECT_EQ(alta.idProveedor, repo->idsIntentados[0]);
    EXPECT_EQ(alta.nombre, QStringLiteral("Tortillería Lupita"));
    EXPECT_EQ(alta.idNegocio, kNegocio);
    // This is the "abc" typed above.
    EXPECT_EQ(alta.diasCredito, 0);
    EXPECT_EQ(alta.icono, QStringLiteral("utensils"));
    EXPECT_EQ(alta.color, QStringLiteral("#10B981"));
    EXPECT_EQ(alta.rfc, QStringLiteral("TLU9"));
    // The e-mail was never filled in and is sent as no value.
    EXPECT_FALSE(alta.email);
    EXPECT_TRUE(avisos().contains(QStringLiteral("Proveedor creado correctamente.")));
    EXPECT_EQ(nombresEnLista().last(), QStringLiteral("Tortillería Lupita"));
}

TEST_F(ProveedoresPantallasTest, ElFormularioEsDialogoDesde750YHojaDebajo) {
    // Both sides of the limit: 750 px is the narrowest window that gets the dialog, 749 px the
    // widest that gets the sheet.
    for (const int ancho : {750, 749}) {
        abrir(ancho);
        clic(pantalla->findChild<QToolButton*>(QStringLiteral("nuevoProveedor")));
        auto* form = widgetVisible<ModalProveedorForm>();
        ASSERT_NE(form, nullptr);
        BottomSheet* hoja = BottomSheet::of(form);
        const QRect panel = hoja->panel()->geometry();
        if (ancho == 750) {
            // The dialog is at most 520 px wide; the extra pixel allows for rounding.
            EXPECT_LE(panel.width(), 520 + 1) << ancho;
            // More than 10 px must remain under the panel, while the sheet below may miss the
            // bottom edge by 2 px at most.
            EXPECT_LT(panel.bottom(), hoja->height() - 10) << "a centred dialog";
        } else {
            EXPECT_GE(panel.bottom(), hoja->height() - 2) << "a sheet on the bottom edge";
            captura(pila.get(), QStringLiteral("proveedores_form_hoja"));
        }
        hoja->finish();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The form and the stack of this width are taken down before the next round builds its
        // own, so `widgetVisible` cannot find the earlier form.
        pila.reset();
    }
}

} // namespace
} // namespace korvel::ui::erp
