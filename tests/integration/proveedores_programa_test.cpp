// Suppliers in the running program against the stand-in: the owner enters the console, opens "Proveedores",
// creates a supplier (with its ledger category), finds it, calls it (a recording opener takes the address), edits
// it, books an expense for it through the transaction form with its category preselected and deletes it; since an entry
// names it, it is deactivated and leaves the directory while the entry keeps its links.

#include "app/platform/link_opener.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/proveedores/proveedores_provider.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/consola/dialogo_pin_erp.h"
#include "app/presentation/screens/erp/consola/erp_drawer.h"
#include "app/presentation/screens/erp/proveedores/erp_proveedor_detalle_screen.h"
#include "app/presentation/screens/erp/proveedores/erp_proveedores_screen.h"
#include "app/presentation/screens/erp/proveedores/modal_proveedor_form.h"
#include "app/presentation/screens/erp/proveedores/proveedores_lista_modelo.h"
#include "app/presentation/screens/erp/transacciones/erp_transaccion_screen.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/page_stack.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/clics_consola.h"
#include "tests/support/teclear.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

namespace korvel::test {
namespace {

// Keeps the addresses it is asked to open and reports success, so a tap on call or chat leaves
// text the test can compare and no dialer or browser starts.
class EnlacesGrabados : public platform::LinkOpener {
public:
    // Answers from the scheme check alone, so whether this machine has a program for "tel:" plays
    // no part.
    bool canOpen(const QUrl& url) const override { return isAllowedScheme(url); }
    bool open(const QUrl& url) override {
        // Appended in call order and without dropping repeats: the later comparison of the whole
        // list also fails if one tap opens an address twice.
        abiertos.append(url.toString());
        return true;
    }
    QStringList abiertos;
};

class ProveedoresProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        // The recorder goes into the fixture's enlaces before the base set-up runs, so nothing
        // started from there on can pick up another opener first.
        grabados = std::make_shared<EnlacesGrabados>();
        enlaces = grabados;
        ProgramaTest::SetUp();
    }
    // The same object as enlaces under its concrete type, since abiertos cannot be reached through
    // LinkOpener.
    std::shared_ptr<EnlacesGrabados> grabados;
};

// Taps a place on a painted card, which has no child widgets to click. Opening has no rectangle of
// its own, so a 10 × 10 patch inside the card is used: for a card at (0, 0) it starts at (80, 20)
// and the click lands on (84, 24). The other actions take their rectangle from the delegate that
// lays them out.
void tocar(ui::erp::ErpProveedoresScreen* lista, int fila, ui::erp::AccionTarjetaProveedor accion) {
    const QRect t = lista->rectTarjeta(fila);
    const QRect r = accion == ui::erp::AccionTarjetaProveedor::abrir
                        ? QRect(t.left() + 80, t.top() + 20, 10, 10)
                        : ui::erp::ProveedorCardDelegate::rectAccion(t, accion, true);
    // The click goes to the viewport because an item view takes its mouse events there, and the
    // card rectangles are in its coordinates.
    clicEn(lista->lista()->viewport(), r.center());
}

TEST_F(ProveedoresProgramaTest, ElDuenoCreaBuscaLlamaEditaLeCargaUnGastoYLoBorra) {
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    ui::RailTile* tile = shell->rail()->tile(u"erp"_s);
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    ui::erp::DialogoPinErp* pin = nullptr;
    // The poll assigns pin as it looks, so once it succeeds the pointer is the visible dialog; the
    // steps below repeat this pattern.
    ASSERT_TRUE(waitUntil([&] { return (pin = visibleEn<ui::erp::DialogoPinErp>(&programa->window)) != nullptr; }));
    esperarGuardiaDialogo();
    // Six digits and the same six again: the console has no PIN yet, so the dialog takes the entry
    // and its repetition before it can be saved.
    QTest::keyClicks(pin, u"135790135790"_s);
    clicEn(pin->botonGuardar());
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"ConsolaErpScreen"_s); }, std::chrono::seconds(20)));
    auto* consola = qobject_cast<ui::erp::ConsolaErpScreen*>(shown(programa->gates));
    ASSERT_NE(consola, nullptr);
    auto erp = programa->startup->container()->get<ui::ErpProvider>();
    auto proveedores = programa->startup->container()->get<ui::ProveedoresProvider>();

    consola->abrirDrawer();
    clicEn(consola->drawer()->boton(ui::erp::EntradaConsola::proveedores));
    // Read straight after the click with no poll, so this step relies on the page being pushed
    // while the click is handled.
    auto* lista = qobject_cast<ui::erp::ErpProveedoresScreen*>(consola->pila()->top());
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->objectName(), u"ProveedoresScreen"_s);
    // The empty body means something only after the load has ended; before that it could not be
    // told from a list still on its way.
    ASSERT_TRUE(
        waitUntil([&] { return proveedores->status() == ui::ProveedoresStatus::loaded; }, std::chrono::seconds(20)));
    EXPECT_EQ(lista->cuerpoVisible(), u"vacio"_s);

    // Create.
    clicEn(lista->findChild<QToolButton*>(u"nuevoProveedor"_s));
    ui::erp::ModalProveedorForm* form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = visibleEn<ui::erp::ModalProveedorForm>(&programa->window)); }));
    esperarGuardiaDialogo();
    teclear(form->findChild<QLineEdit*>(u"nombreProveedor"_s), u"Hielos del Norte"_s);
    teclear(form->findChild<QLineEdit*>(u"telefonoProveedor"_s), u"55 1234 5678"_s);
    teclear(form->findChild<QLineEdit*>(u"diasCreditoProveedor"_s), u"5"_s);
    clicEn(form->findChild<QPushButton*>(u"guardarProveedor"_s));
    // The form closing is the sign that the save ended. The row is read only afterwards, because
    // single() expects exactly one and an earlier read could find none.
    ASSERT_TRUE(waitUntil([&] { return visibleEn<ui::erp::ModalProveedorForm>(&programa->window) == nullptr; },
                          std::chrono::seconds(20)));
    const Json fila = admin->from("proveedores").select().eq("id_negocio", negocio.toStdString()).single();
    const std::string id = fila["id_proveedor"].get<std::string>();
    EXPECT_EQ(fila["nombre"], "Hielos del Norte");
    EXPECT_EQ(fila["dias_credito"], 5);
    // No step here creates a category: it comes with the supplier's save and is found by the
    // supplier's id. Its colour was not chosen either, so the value below is the one given by
    // default.
    const Json categoria = admin->from("erp_categorias").select().eq("id_proveedor", id).single();
    EXPECT_EQ(categoria["tipo"], "gasto");
    EXPECT_EQ(categoria["color"], "#3B82F6");

    // Find and call.
    ASSERT_EQ(lista->modelo()->cantidad(), 1);
    // Typed in lower case against "Hielos del Norte", so the match must ignore case. The filter
    // stays on, and row 0 is the supplier in the taps that follow.
    teclear(lista->busqueda(), u"norte"_s);
    ASSERT_EQ(lista->modelo()->cantidad(), 1);
    tocar(lista, 0, ui::erp::AccionTarjetaProveedor::llamar);
    tocar(lista, 0, ui::erp::AccionTarjetaProveedor::whatsapp);
    // The phone was typed as "55 1234 5678". Both addresses drop the spaces, and the chat one also
    // puts 52 in front and leaves its text empty.
    EXPECT_EQ(grabados->abiertos, (QStringList{u"tel:5512345678"_s, u"https://wa.me/525512345678?text="_s}));
    saveScreenshot(programa->window, u"proveedores_programa_lista"_s);

    // Edit.
    tocar(lista, 0, ui::erp::AccionTarjetaProveedor::editar);
    // Until the poll assigns it, form still holds the address of the dialog closed earlier, so it
    // must not be used before this succeeds.
    ASSERT_TRUE(waitUntil([&] { return (form = visibleEn<ui::erp::ModalProveedorForm>(&programa->window)); }));
    esperarGuardiaDialogo();
    teclear(form->findChild<QLineEdit*>(u"contactoProveedor"_s), u"Don Nacho"_s);
    clicEn(form->findChild<QPushButton*>(u"guardarProveedor"_s));
    ASSERT_TRUE(waitUntil([&] { return visibleEn<ui::erp::ModalProveedorForm>(&programa->window) == nullptr; },
                          std::chrono::seconds(20)));
    EXPECT_EQ(admin->from("proveedores").select("contacto_nombre").eq("id_proveedor", id).single()["contacto_nombre"],
              "Don Nacho");

    // Book an expense with the supplier's category, once the ledger holds it.
    (void)erp->cargarDatos(negocio, true);
    // Being loaded is not enough, as that may be true of a load made before the category existed;
    // the supplier's category must be in the list too, or the form would have nothing to
    // preselect.
    ASSERT_TRUE(waitUntil(
        [&] {
            return erp->status() == ui::ErpStatus::loaded &&
                   std::any_of(erp->categorias().begin(), erp->categorias().end(),
                               [&](const auto& c) { return c.idProveedor == QString::fromStdString(id); });
        },
        std::chrono::seconds(20)));
    tocar(lista, 0, ui::erp::AccionTarjetaProveedor::abrir);
    auto* detalle = qobject_cast<ui::erp::ErpProveedorDetalleScreen*>(consola->pila()->top());
    ASSERT_NE(detalle, nullptr);
    clicEn(detalle->findChild<QPushButton*>(u"registrarGasto"_s));
    ui::erp::ErpTransaccionScreen* formulario = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (formulario = qobject_cast<ui::erp::ErpTransaccionScreen*>(consola->pila()->top())) != nullptr;
    }));
    // Checked before anything is typed, so type, category and supplier can only come from the page
    // that opened the form.
    EXPECT_EQ(formulario->formulario().tipo(), u"gasto"_s);
    ASSERT_TRUE(formulario->formulario().categoria().has_value());
    EXPECT_EQ(formulario->formulario().categoria()->idCategoriaErp,
              QString::fromStdString(categoria["id_categoria_erp"].get<std::string>()));
    EXPECT_EQ(formulario->formulario().idProveedor(), QString::fromStdString(id));
    esperarGuardiaDialogo();
    teclear(formulario->findChild<QLineEdit*>(u"campoMonto"_s), u"120.50"_s);
    clicEn(formulario->findChild<QPushButton*>(u"guardarTransaccion"_s));
    // Saving must return to the very page the form was opened from, hence the comparison of
    // pointers; its history is then awaited separately because it fills after the return.
    ASSERT_TRUE(waitUntil([&] { return consola->pila()->top() == detalle; }, std::chrono::seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return detalle->historial().size() == 1; }, std::chrono::seconds(20)));
    saveScreenshot(programa->window, u"proveedores_programa_detalle"_s);

    // Delete: an entry names it, so it is deactivated and leaves the directory.
    clicEn(detalle->findChild<QToolButton*>(u"eliminarProveedor"_s));
    QPushButton* si = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The confirmation is a window of its own, so a search below the main window would miss
        // it. Hidden buttons are passed over.
        for (QWidget* v : QApplication::topLevelWidgets()) {
            if (auto* b = v->findChild<QPushButton*>(u"confirmarEliminar"_s); b && b->isVisible()) {
                si = b;
            }
        }
        return si != nullptr;
    }));
    clicEn(si);
    ASSERT_TRUE(waitUntil([&] { return consola->pila()->top() == lista; }, std::chrono::seconds(20)));
    EXPECT_EQ(lista->modelo()->cantidad(), 0);
    // single() also shows that the row still exists: a supplier really erased would leave nothing
    // to read here.
    EXPECT_FALSE(admin->from("proveedores").select("activo").eq("id_proveedor", id).single()["activo"].get<bool>());
    EXPECT_EQ(admin->from("erp_transacciones")
                  .select("id_proveedor")
                  .eq("id_negocio", negocio.toStdString())
                  .single()["id_proveedor"],
              id);
}

} // namespace
} // namespace korvel::test
