// The transaction form against the stand-in, offscreen with real clicks and keys: pushed over a page stack as the
// console pushes it, saving through the ledger's state holder into PostgreSQL. The texts, "matriz", a split and a
// single group as stored, the supplier from the category or subcategory and never for an income, an edit that
// clears subcategory and supplier, a split followed by a new amount booking shares of the new amount, the group
// balances after a save and after edits of amount and group, and a save whose answer is lost leaving one entry.
// Screenshots of the form (expense, income, split) at 750 and 749 px.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/data/datasources/local/erp_local_data_source.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/repositories/erp/erp_repository_impl.h"
#include "app/data/services/erp/comprobantes_erp_store.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/transacciones/erp_transaccion_screen.h"
#include "app/presentation/screens/erp/transacciones/tile_categoria.h"
#include "app/presentation/screens/erp/widgets/erp_calculadora_modal.h"
#include "app/presentation/screens/erp/widgets/modal_reparto_prorrateo.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"
#include "localplatform/server/pg_connection.h"
#include "tests/data/local_store_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/backend_sin_procedimiento.h"
#include "tests/support/event_wait.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUuid>

#include <nlohmann/json.hpp>

#include <string_view>

namespace korvel::ui::erp {
namespace {

using namespace std::chrono_literals;
using test::FaultMode;
using test::FaultProxy;
using test::FaultRule;
using test::waitUntil;

// Database parameters and JSON comparisons here use std::string; this converts as UTF-8, so
// accents survive.
std::string s(const QString& t) {
    return t.toStdString();
}

// Ids are made here and not by the database, so a new row can be referred to at once.
QString nuevoId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Lets the double-click interval pass before the next click, so that two quick clicks are not
// taken as one double click, and runs the event loop meanwhile.
void esperarGuardia() {
    QTest::qWait(QApplication::doubleClickInterval() + 50);
}

// Also requires the widget to be visible, so a test cannot press something a person could not see.
// Pending events are handled before returning, which lets the next line read the immediate effect.
// A failed check leaves only this helper, not the test.
void clic(QWidget* w) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    QCoreApplication::processEvents();
}

// The form's traffic goes through the proxy, while seeding and checks talk to PostgreSQL directly.
// A fault rule can therefore disturb a save without disturbing what the test reads afterwards.
class TransaccionScreenTest : public test::LocalStoreTest {
protected:
    // The order matters: the business comes first because each row carries its id, suppliers
    // before the categories that name them, Insumos before its subcategory, and the load last so
    // that the provider sees the seeded rows.
    void SetUp() override {
        LocalStoreTest::SetUp();
        // As the program starts: its fonts and theme, so the screenshots show what a person sees.
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        negocio = test::createTestBusiness(QStringLiteral("Libro Formulario"));
        // Order 1 makes this the group a form without a given group starts with. The opening
        // balances, 1000 and 500, are the base of the sums checked in the tests.
        carWash = grupo("Car Wash", 1000, 1);
        restaurante = grupo("Restaurante", 500, 2);
        provJabon = proveedor("Jabones del Norte");
        provAgua = proveedor("Agua Pura");
        // Has no supplier of its own, so a supplier on an entry under Insumos can only have come
        // from the subcategory.
        insumos = categoria("Insumos", "gasto", {}, {});
        jabon = categoria("Jabón", "gasto", insumos, provJabon);
        agua = categoria("Agua", "gasto", {}, provAgua);
        // An income category with a supplier on purpose: it lets a test show that an income drops
        // it.
        ventas = categoria("Ventas", "ingreso", {}, provAgua);
        proxy = std::make_unique<FaultProxy>(test::localPlatform().supabaseUrl.toStdString());
        auto remoto =
            std::make_shared<data::ErpRemoteDataSource>(test::backendClientFor(proxy->url(), negocio.token, 5s));
        auto local = std::make_shared<data::ErpLocalDataSource>(store());
        erp = std::make_shared<ErpProvider>(std::make_shared<data::ErpRepositoryImpl>(remoto, local, nullptr));
        cargar();
        servicios.erp = erp;
        servicios.registro = std::make_shared<RegistroConsolaErp>();
        servicios.comprobantes = std::make_shared<data::ComprobantesErpStore>(_dir.filePath(QStringLiteral("fotos")));
        // Captures the fixture and not a copy of servicios: the registry is itself held in
        // servicios, and a copy inside it would make it keep itself alive.
        servicios.registro->registrarFormularioTransaccion(
            [this](const AperturaTransaccion& a) { return new ErpTransaccionScreen(servicios, a); });
    }
    // The window goes first, so the form is destroyed while the provider and the local store
    // behind it still exist.
    void TearDown() override {
        ventana.reset();
        erp.reset();
        LocalStoreTest::TearDown();
    }

    // A connection per call, separate from the one the backend uses, so the checks see what was
    // really stored and not the form's or provider's memory.
    static localplatform::PgConnection pg() {
        return localplatform::PgConnection(test::localPlatform().databaseUrl.toStdString());
    }
    QString grupo(const char* nombre, double balance, int orden) {
        const QString id = nuevoId();
        pg().exec("insert into grupos_negocio (id_grupo, id_negocio, nombre, balance, orden, color, icono) values ($1, "
                  "$2, $3, $4, $5, '#0EA5E9', 'car')",
                  {s(id), s(negocio.id), nombre, std::to_string(balance), std::to_string(orden)});
        return id;
    }
    QString proveedor(const char* nombre) {
        const QString id = nuevoId();
        pg().exec("insert into proveedores (id_proveedor, id_negocio, nombre) values ($1, $2, $3)",
                  {s(id), s(negocio.id), nombre});
        return id;
    }
    // Without padre the row is a top-level category. Parameters travel as text, so nullif turns a
    // missing parent or supplier into SQL null instead of a reference to no row.
    QString categoria(const char* nombre, const char* tipo, const std::optional<QString>& padre,
                      const std::optional<QString>& prov) {
        const QString id = nuevoId();
        pg().exec("insert into erp_categorias (id_categoria_erp, id_negocio, nombre, tipo, icono, color, "
                  "id_categoria_padre, id_proveedor, orden) values ($1, $2, $3, $4, 'tag', '#F97316', nullif($5, ''), "
                  "nullif($6, ''), 1)",
                  {s(id), s(negocio.id), nombre, tipo, s(padre.value_or(QString())), s(prov.value_or(QString()))});
        return id;
    }
    // A failure here ends only this function, not SetUp, so a test may still run and report
    // further failures after it.
    void cargar() {
        QFuture<void> f = erp->cargarDatos(negocio.id, true);
        ASSERT_TRUE(waitUntil([&] { return f.isFinished(); }, 20s));
        ASSERT_EQ(erp->status(), ErpStatus::loaded);
    }
    // Rounded to two decimals and compared as text, so "399.75" must match to the centavo with no
    // floating-point tolerance.
    std::string balance(const QString& idGrupo) {
        return pg()
            .exec("select balance::numeric(12,2)::text from grupos_negocio where id_grupo = $1", {s(idGrupo)})
            .text(0, 0);
    }
    // Counts only this test's business, so entries of other businesses in the same database do not
    // disturb it.
    int asientos() {
        return std::stoi(
            pg().exec("select count(*) from erp_transacciones where id_negocio = $1", {s(negocio.id)}).text(0, 0));
    }
    // The newest entry of the business as JSON, where a null column stays a JSON null and the
    // split an array. It needs at least one stored entry. An edit keeps the row, so tests pair
    // this with asientos() to tell an edit from a second booking.
    nlohmann::json fila() {
        const auto r = pg().exec("select row_to_json(t)::text from erp_transacciones t where id_negocio = $1 order by "
                                 "creado_en desc limit 1",
                                 {s(negocio.id)});
        return nlohmann::json::parse(r.text(0, 0));
    }

    // Opens the form as the console does: pushed over the page stack of a window `ancho` wide.
    ErpTransaccionScreen* abrir(const AperturaTransaccion& a, int ancho = 1000) {
        // Replacing the window destroys the previous one with its page stack, form and messages,
        // so a second opening in a test starts with no old notices.
        ventana = std::make_unique<QWidget>();
        ventana->resize(ancho, 900);
        auto* base = new QWidget;
        // The base page does not count in depth(): with the form open it is 1, and 0 once the form
        // has closed.
        pila = new PageStack(base, ventana.get());
        pila->resize(ventana->size());
        ventana->show();
        abrirFormularioTransaccion(base, servicios.registro.get(), a);
        QCoreApplication::processEvents();
        // Null when the page on top is not the transaction form, which is why callers check the
        // result before going on.
        form = qobject_cast<ErpTransaccionScreen*>(pila->top());
        return form;
    }
    // Several widgets may share an object name, so hidden ones are skipped and the first visible
    // match is returned. It searches the whole window, which also finds lists and dialogs lying
    // over the form. Null when nothing visible matches.
    template <typename T>
    T* hijo(const char* nombre) const {
        for (T* w : ventana->findChildren<T*>(QString::fromLatin1(nombre))) {
            if (w->isVisible()) {
                return w;
            }
        }
        return nullptr;
    }
    // Tiles are told apart by the category id they carry. Null also means "not offered", which the
    // income test relies on to show that expense categories are left out.
    TileCategoria* tile(const QString& idCategoria) const {
        for (auto* t : form->findChildren<TileCategoria*>()) {
            if (t->isVisible() && t->property("idCategoria").toString() == idCategoria) {
                return t;
            }
        }
        return nullptr;
    }
    // The group rows share one object name, so idGrupo picks among them; left out, the first
    // visible row of that name is taken. Null shows that a row is not offered.
    QPushButton* filaCuenta(const char* nombre, const QString& idGrupo = {}) const {
        for (auto* b : ventana->findChildren<QPushButton*>(QString::fromLatin1(nombre))) {
            if (b->isVisible() && (idGrupo.isEmpty() || b->property("idGrupo").toString() == idGrupo)) {
                return b;
            }
        }
        return nullptr;
    }
    // Clears the field and types key by key instead of calling setText, so the field's own
    // handling of keys takes part as it does for a person.
    void escribirMonto(const char* texto) {
        QLineEdit* m = hijo<QLineEdit>("campoMonto");
        ASSERT_NE(m, nullptr);
        m->setFocus();
        m->selectAll();
        QTest::keyClick(m, Qt::Key_Backspace);
        QTest::keyClicks(m, texto);
    }
    // The pause keeps the click on a row from following the click on the chip within the
    // double-click interval.
    void abrirCuentas() {
        clic(hijo<QPushButton>("chipCuenta"));
        esperarGuardia();
    }
    QStringList avisos() const {
        QStringList textos;
        // Shown or waiting for the one before it to go.
        for (SnackBar* l : ventana->findChildren<SnackBar*>()) {
            textos << l->text();
        }
        return textos;
    }
    // Needs the exact text. It shows that the message is present in this window, not that it is
    // the latest one, so two equal messages in one opening cannot be told apart.
    bool hayAviso(const QString& texto) {
        return waitUntil([&] { return avisos().contains(texto); }, 10s);
    }
    // Saves and waits for the page to close.
    bool guardarYCerrar() {
        clic(hijo<QPushButton>("guardarTransaccion"));
        // Depth 0 is the sign of a finished save, since a failed one leaves the form open. The
        // form pointer is not to be used after this until abrir sets it again.
        return waitUntil([&] { return pila->depth() == 0; }, 20s);
    }
    // Reads the chip's tooltip, so a change to that text breaks these checks even if the chip's
    // label stays the same.
    QString cuenta() const { return form->findChild<QPushButton*>(QStringLiteral("chipCuenta"))->toolTip(); }
    void foto(const QString& nombre) { test::saveScreenshot(*ventana, nombre); }

    test::TestBusiness negocio;
    QString carWash, restaurante, provJabon, provAgua, insumos, jabon, agua, ventas;
    // Members are destroyed in reverse order, so the proxy outlasts the provider and services
    // declared after it, which send through it.
    std::unique_ptr<FaultProxy> proxy;
    std::shared_ptr<ErpProvider> erp;
    ServiciosTransaccion servicios;
    std::unique_ptr<QWidget> ventana;
    // Both belong to the window: replacing or resetting ventana leaves them pointing at nothing
    // until the next abrir.
    PageStack* pila = nullptr;
    ErpTransaccionScreen* form = nullptr;
};

// Without a group the form chooses the first one itself.
AperturaTransaccion gasto(std::optional<QString> idGrupo = {}) {
    AperturaTransaccion a;
    a.tipo = QStringLiteral("gasto");
    a.idGrupo = std::move(idGrupo);
    return a;
}

// Follows one entry through its life: refused, booked as a split, then corrected to a single
// group. The balances are checked after each stored step, so an effect applied twice or not taken
// back shows up.
TEST_F(TransaccionScreenTest, AnExpenseSplitThenANewAmountBooksSharesOfTheNewAmount) {
    ASSERT_NE(abrir(gasto()), nullptr);
    EXPECT_EQ(hijo<QLabel>("tituloTransaccion")->text(), "Registrar Gasto");
    EXPECT_EQ(cuenta(), "Car Wash") << "the default group: the first";
    EXPECT_EQ(hijo<QLineEdit>("campoMonto")->text(), "");
    EXPECT_EQ(hijo<QLineEdit>("campoMonto")->placeholderText(), "0");

    // The checks, in their order, and the split refused without an amount.
    clic(hijo<QPushButton>("guardarTransaccion"));
    EXPECT_TRUE(hayAviso(QString::fromUtf8("Ingresa un monto válido mayor a $0.")));
    abrirCuentas();
    clic(filaCuenta("cuentaReparto"));
    EXPECT_TRUE(hayAviso(QStringLiteral("Ingresa primero el monto para prorratear.")));
    // With the amount in place the first check passes and the next one, the missing category, is
    // reached.
    escribirMonto("1000");
    clic(hijo<QPushButton>("guardarTransaccion"));
    EXPECT_TRUE(hayAviso(QString::fromUtf8("Selecciona una categoría para el movimiento.")));

    clic(tile(insumos));
    EXPECT_TRUE(tile(insumos)->seleccionada());
    ASSERT_NE(hijo<QWidget>("seccionSubcategorias"), nullptr) << "Insumos has a subcategory";
    EXPECT_EQ(hijo<QLabel>("tituloSubcategorias")->text(), QString::fromUtf8("Subcategoría (Insumos)"));
    EXPECT_TRUE(hijo<QPushButton>("subcategoriaGeneral")->property("seleccionado").toBool());
    foto(QStringLiteral("erp_transaccion_gasto_750"));

    abrirCuentas();
    foto(QStringLiteral("erp_transaccion_cuentas"));
    clic(filaCuenta("cuentaReparto"));
    esperarGuardia();
    // Looked up from the window and not the form, because the dialog lies over the page.
    auto* reparto = ventana->findChild<ModalRepartoProrrateo*>();
    ASSERT_NE(reparto, nullptr);
    clic(reparto->findChild<QPushButton*>(QStringLiteral("confirmarReparto")));
    // The split arrives after the dialog has closed, not within the click, hence the wait before
    // the amount is changed.
    ASSERT_TRUE(waitUntil([&] { return cuenta() == "Reparto (2 grupos)"; }, 5s));
    // A new amount after the split: the ledger books shares of it.
    escribirMonto("1200.50");
    clic(hijo<QPushButton>("chipEtiqueta"));
    foto(QStringLiteral("erp_transaccion_reparto_750"));
    ASSERT_TRUE(guardarYCerrar());
    EXPECT_TRUE(hayAviso(QStringLiteral("Gasto registrado correctamente por $1,200.50 MXN.")));

    const auto f = fila();
    EXPECT_EQ(f["tipo_asignacion"], "prorrateo");
    EXPECT_TRUE(f["id_grupo"].is_null());
    ASSERT_EQ(f["distribucion_prorrateo"].size(), 2u);
    // The split was confirmed for 1000, so shares kept from that moment would add up to 1000 and
    // not 1200.50.
    const double a = f["distribucion_prorrateo"][0]["monto"].get<double>();
    const double b = f["distribucion_prorrateo"][1]["monto"].get<double>();
    EXPECT_DOUBLE_EQ(a + b, 1200.50) << "shares recomputed from the amount, to the centavo";
    EXPECT_EQ(f["etiquetas"], nlohmann::json::array({"Personal"}));
    EXPECT_TRUE(f["id_proveedor"].is_null());
    // Each group bears 600.25: 1000 - 600.25 is 399.75, and 500 - 600.25 is -100.25. A balance may
    // go below zero.
    EXPECT_EQ(balance(carWash), "399.75");
    EXPECT_EQ(balance(restaurante), "-100.25");

    // Corrected: 300 to the restaurant alone; the split's effect is taken back, the new one applied once.
    AperturaTransaccion edicion;
    // The saved entry is taken from the provider without loading again, so this also shows that a
    // save updates its list.
    edicion.existente = erp->transacciones().front();
    ASSERT_NE(abrir(edicion), nullptr);
    EXPECT_EQ(hijo<QLabel>("tituloTransaccion")->text(), QString::fromUtf8("Modificar transacción"));
    EXPECT_EQ(hijo<QLineEdit>("campoMonto")->text(), "1200.50");
    EXPECT_EQ(cuenta(), "Reparto (2 grupos)");
    escribirMonto("300");
    abrirCuentas();
    clic(filaCuenta("cuentaGrupo", restaurante));
    EXPECT_EQ(cuenta(), "Restaurante");
    ASSERT_TRUE(guardarYCerrar());
    EXPECT_TRUE(hayAviso(QStringLiteral("Transacción modificada correctamente.")));
    EXPECT_EQ(asientos(), 1);
    const auto g = fila();
    EXPECT_EQ(g["tipo_asignacion"], "especifico");
    EXPECT_EQ(g["id_grupo"], s(restaurante));
    // empty() in nlohmann::json is true for null as well as for an empty array, so either stored
    // form passes.
    EXPECT_TRUE(g["distribucion_prorrateo"].empty());
    // Taking back the split returns 600.25 to each group, giving 1000 and 500; then 300 goes to
    // the restaurant alone, leaving 200.
    EXPECT_EQ(balance(carWash), "1000.00");
    EXPECT_EQ(balance(restaurante), "200.00");
    // The ledger's groups follow (the dashboard reads them).
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const auto& gr : erp->grupos()) {
                if (gr.idGrupo == restaurante) {
                    return gr.balance == 200.0;
                }
            }
            return false;
        },
        10s));
}

TEST_F(TransaccionScreenTest, HeadOfficeSupplierFromTheSubcategoryAndAnEditThatClearsThem) {
    // 749 px is just below the width from which the other form tests run. The group given here
    // takes the place of the default one.
    ASSERT_NE(abrir(gasto(restaurante), 749), nullptr);
    EXPECT_EQ(cuenta(), "Restaurante");
    escribirMonto("10.50");
    clic(tile(insumos));
    // The subcategory buttons share a name and are told apart by their id. If none matches,
    // nothing is clicked here and the check of the stored subcategory fails further down.
    for (auto* b : form->findChildren<QPushButton*>(QStringLiteral("subcategoria"))) {
        if (b->isVisible() && b->property("idCategoria").toString() == jabon) {
            clic(b);
        }
    }
    abrirCuentas();
    // Head office replaces the chosen group: the entry is stored with neither group nor split, so
    // both balances keep their opening values.
    clic(filaCuenta("cuentaMatriz"));
    EXPECT_EQ(cuenta(), "Matriz (Corporativo)");
    clic(hijo<QPushButton>("metodo_tarjeta"));
    // The spaces around the text are there to be trimmed; "Factura 12" is what must be stored.
    QTest::keyClicks(hijo<QLineEdit>("campoComentario"), "  Factura 12 ");
    clic(hijo<QPushButton>("fechaRapida1"));
    foto(QStringLiteral("erp_transaccion_gasto_749"));
    ASSERT_TRUE(guardarYCerrar());
    auto f = fila();
    EXPECT_EQ(f["tipo_asignacion"], "matriz");
    EXPECT_TRUE(f["id_grupo"].is_null());
    EXPECT_TRUE(f["distribucion_prorrateo"].empty());
    EXPECT_EQ(f["id_subcategoria_erp"], s(jabon));
    // Insumos has no supplier, so this one comes from the subcategory.
    EXPECT_EQ(f["id_proveedor"], s(provJabon));
    EXPECT_EQ(f["metodo_pago"], "tarjeta");
    EXPECT_EQ(f["descripcion"], "Factura 12");
    // Skips the 11 characters of date and separator and takes the 8 of hh:mm:ss.
    EXPECT_EQ(f["fecha"].get<std::string>().substr(11, 8), "00:00:00") << "a quick date is midnight";
    EXPECT_EQ(balance(carWash), "1000.00");
    EXPECT_EQ(balance(restaurante), "500.00");

    // The edit goes back to "General": subcategory and supplier are cleared in the stored row.
    AperturaTransaccion edicion;
    edicion.existente = erp->transacciones().front();
    ASSERT_NE(abrir(edicion), nullptr);
    EXPECT_TRUE(hijo<QPushButton>("metodo_tarjeta")->property("seleccionado").toBool());
    // Both columns must be written as null. An update that merely left out the empty fields would
    // keep the old subcategory and supplier in the row.
    clic(hijo<QPushButton>("subcategoriaGeneral"));
    ASSERT_TRUE(guardarYCerrar());
    f = fila();
    EXPECT_TRUE(f["id_subcategoria_erp"].is_null());
    EXPECT_TRUE(f["id_proveedor"].is_null());
    EXPECT_EQ(asientos(), 1);
}

// A backend without the booking procedure: the rows are written directly, and an edit must still clear them.
TEST_F(TransaccionScreenTest, WithoutTheProcedureAnEditStillClearsSubcategoryAndSupplier) {
    // Answers as PostgREST does when it finds no such function: 404 with code PGRST202. The rule
    // has to hold for both saves below, or the edit would reach the real procedure and the direct
    // path would go untested.
    FaultRule sinProcedimiento;
    sinProcedimiento.match.pathContains = "/rest/v1/rpc/fn_erp_registrar_transaccion";
    sinProcedimiento.mode = FaultMode::canned;
    sinProcedimiento.status = 404;
    sinProcedimiento.times = -1;
    sinProcedimiento.body = R"({"code":"PGRST202","message":"Could not find the function","details":null,"hint":null})";
    proxy->addRule(sinProcedimiento);
    // Kept in a local until the test ends, so it covers the first save and the edit alike.
    korvel::test::BalancesSinProcedimiento sinCandado;
    ASSERT_NE(abrir(gasto(carWash)), nullptr);
    // The smallest amount, one centavo: 1000 - 0.01 is 999.99, which would be lost if balances
    // were rounded to less than two decimals.
    escribirMonto("0.01");
    clic(tile(insumos));
    for (auto* b : form->findChildren<QPushButton*>(QStringLiteral("subcategoria"))) {
        if (b->isVisible() && b->property("idCategoria").toString() == jabon) {
            clic(b);
        }
    }
    ASSERT_TRUE(guardarYCerrar());
    EXPECT_EQ(fila()["id_proveedor"], s(provJabon));
    EXPECT_EQ(balance(carWash), "999.99");
    AperturaTransaccion edicion;
    edicion.existente = erp->transacciones().front();
    ASSERT_NE(abrir(edicion), nullptr);
    clic(hijo<QPushButton>("subcategoriaGeneral"));
    ASSERT_TRUE(guardarYCerrar());
    const auto f = fila();
    EXPECT_TRUE(f["id_subcategoria_erp"].is_null());
    EXPECT_TRUE(f["id_proveedor"].is_null());
    // The edit keeps amount and group, so its effect on the balance must be nil: a second booking
    // would give 999.98, and taking back without applying again 1000.00.
    EXPECT_EQ(balance(carWash), "999.99");
}

// "Más" and "+ Subcategoría" open the category form through the console's registry; what it stores is chosen.
TEST_F(TransaccionScreenTest, TheCategoryFormChoosesWhatItStores) {
    // The fixture registers only the transaction form, so the first click on the tile finds no
    // category form and must say so.
    ASSERT_NE(abrir(gasto(carWash)), nullptr);
    clic(form->findChild<QAbstractButton*>(QStringLiteral("tileMas")));
    EXPECT_TRUE(hayAviso(QString::fromUtf8("El formulario de categorías no está disponible.")));

    std::vector<AperturaCategoria> pedidas;
    servicios.registro->registrarFormularioCategoria(
        [&](QWidget*, const AperturaCategoria& a, std::function<void(const domain::ErpCategoria&)> alGuardar) {
            pedidas.push_back(a);
            domain::ErpCategoria c;
            // The parent in the request decides the answer: without one it returns the category
            // Agua, with one the subcategory Jabón, both of which exist in the seeded data.
            c.idCategoriaErp = a.idCategoriaPadre ? jabon : agua;
            c.nombre = a.idCategoriaPadre ? QString::fromUtf8("Jabón") : QStringLiteral("Agua");
            c.idCategoriaPadre = a.idCategoriaPadre;
            c.idProveedor = a.idCategoriaPadre ? provJabon : provAgua;
            alGuardar(c);
        });
    clic(form->findChild<QAbstractButton*>(QStringLiteral("tileMas")));
    ASSERT_EQ(pedidas.size(), 1u);
    EXPECT_EQ(pedidas[0].tipo, "gasto");
    EXPECT_EQ(pedidas[0].idGrupo, carWash);
    EXPECT_EQ(form->formulario().categoria()->idCategoriaErp, agua);
    // The supplier follows the returned category without a further click.
    EXPECT_EQ(form->formulario().idProveedor(), provAgua);

    // Choosing Insumos replaces Agua, and with it the parent that the next request must carry.
    clic(tile(insumos));
    clic(hijo<QPushButton>("enlaceSubcategoria"));
    ASSERT_EQ(pedidas.size(), 2u);
    EXPECT_EQ(pedidas[1].idCategoriaPadre, insumos);
    EXPECT_EQ(form->formulario().subcategoria()->idCategoriaErp, jabon);
    // The subcategory's supplier takes over, since Insumos has none and Agua is no longer chosen.
    EXPECT_EQ(form->formulario().idProveedor(), provJabon);
}

// The amount field as a person uses it: a click at its left, middle or right, Backspace, then the digits;
// the stored amount is what was typed.
TEST_F(TransaccionScreenTest, TypedDigitsReplaceTheStartingZeroWhereverTheClickLands) {
    for (const char* donde : {"izquierda", "centro", "derecha"}) {
        SCOPED_TRACE(donde);
        AperturaTransaccion a;
        a.tipo = QStringLiteral("ingreso");
        a.idGrupo = restaurante;
        ASSERT_NE(abrir(a, 750), nullptr);
        auto* m = hijo<QLineEdit>("campoMonto");
        ASSERT_NE(m, nullptr);
        // The positions lie 2 px inside the left edge, in the middle and just inside the right
        // edge, so the cursor would land on either side of a real zero.
        const int x = std::string_view(donde) == "izquierda" ? 2
                      : std::string_view(donde) == "centro"  ? m->width() / 2
                                                             : m->width() - 3;
        QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(x, m->height() / 2));
        // The zero shown is a placeholder and the field is empty, so Backspace has nothing to
        // delete. A zero kept as text could survive it and leave "0350" or "3500".
        QTest::keyClick(m, Qt::Key_Backspace);
        QTest::keyClicks(m, QStringLiteral("350"));
        EXPECT_EQ(m->text(), "350");
        clic(tile(ventas));
        ASSERT_TRUE(guardarYCerrar());
        EXPECT_DOUBLE_EQ(fila()["monto"].get<double>(), 350.0);
    }
}

// A comma is no decimal point here: typed or pasted, the form keeps it as shown and refuses the amount, where the
// digits after it once joined the rest ("12,5" booked $125.00, a pasted "1,500" booked $1.00).
TEST_F(TransaccionScreenTest, ACommaInTheAmountIsRefusedTypedOrPasted) {
    // Each case gives the way of entry, what the field must show afterwards and the amount to be
    // stored. The accepted amounts use a point, by both ways, to show that refusing the comma does
    // not refuse decimals.
    const struct {
        bool pega;
        const char* entrada;
        const char* queda;
        double guarda; // 0: refused
    } casos[] = {{false, "12,5", "12,5", 0},
                 {true, "1,500", "1,500", 0},
                 {false, "10.50", "10.50", 10.50},
                 {true, "0.01", "0.01", 0.01},
                 {true, "159.99", "159.99", 159.99}};
    // The refused cases must stay first: the accepted ones add to the restaurant's balance, and
    // the fixed 500.00 checked for a refusal holds only before them.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        AperturaTransaccion a;
        a.tipo = QStringLiteral("ingreso");
        a.idGrupo = restaurante;
        ASSERT_NE(abrir(a, 750), nullptr);
        auto* m = hijo<QLineEdit>("campoMonto");
        ASSERT_NE(m, nullptr);
        QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(2, m->height() / 2));
        if (c.pega) {
            // Pasting hands the field the whole text in one step, a different way in from single
            // keys, so it is tried separately.
            QApplication::clipboard()->setText(QString::fromUtf8(c.entrada));
            QTest::keySequence(m, QKeySequence::Paste);
        } else {
            QTest::keyClicks(m, QString::fromUtf8(c.entrada));
        }
        EXPECT_EQ(m->text(), QString::fromUtf8(c.queda));
        // Chosen in the refused cases too, so that the amount is the only thing that can stop the
        // save.
        clic(tile(ventas));
        const int antes = asientos();
        if (c.guarda == 0) {
            clic(hijo<QPushButton>("guardarTransaccion"));
            EXPECT_TRUE(hayAviso(QStringLiteral("Ingresa un monto válido mayor a $0.")));
            // The notice alone would not prove that nothing was booked, so the number of entries
            // and the balance are compared as well.
            EXPECT_EQ(asientos(), antes);
            EXPECT_EQ(balance(restaurante), "500.00");
            continue;
        }
        ASSERT_TRUE(guardarYCerrar());
        EXPECT_DOUBLE_EQ(fila()["monto"].get<double>(), c.guarda);
    }
}

// An income adds to its group: 500 + 1200 is 1700. Ventas carries a supplier in the seeded data,
// so the null stored here shows it being dropped and not merely missing.
TEST_F(TransaccionScreenTest, AnIncomeNeverOffersASplitNorKeepsASupplier) {
    AperturaTransaccion a;
    a.tipo = QStringLiteral("ingreso");
    a.idGrupo = restaurante;
    ASSERT_NE(abrir(a, 750), nullptr);
    EXPECT_EQ(hijo<QLabel>("tituloTransaccion")->text(), "Registrar Ingreso");
    EXPECT_EQ(tile(insumos), nullptr) << "only income categories";
    escribirMonto("1200");
    clic(tile(ventas));
    abrirCuentas();
    // The list is open at this point, so a null means the split row is not offered, not that the
    // list is closed.
    EXPECT_EQ(filaCuenta("cuentaReparto"), nullptr);
    clic(filaCuenta("cuentaGrupo", restaurante));
    foto(QStringLiteral("erp_transaccion_ingreso_750"));
    ASSERT_TRUE(guardarYCerrar());
    EXPECT_TRUE(hayAviso(QStringLiteral("Ingreso registrado correctamente por $1,200.00 MXN.")));
    const auto f = fila();
    EXPECT_EQ(f["tipo"], "ingreso");
    EXPECT_TRUE(f["id_proveedor"].is_null()) << "the category's supplier is not an income's";
    EXPECT_EQ(balance(restaurante), "1700.00");

    // Opened again without a group and below 750 px only for the picture; nothing is saved.
    a.idGrupo.reset();
    ASSERT_NE(abrir(a, 749), nullptr);
    foto(QStringLiteral("erp_transaccion_ingreso_749"));
}

// Follows the amount to the calculator and back: "12.5" arrives as "12.50", and multiplying before
// adding, 12.5*2+0.25 gives 25.25.
TEST_F(TransaccionScreenTest, TheCalculatorWritesItsResultIntoTheAmount) {
    ASSERT_NE(abrir(gasto(carWash), 749), nullptr);
    escribirMonto("12.5");
    clic(hijo<QToolButton>("abrirCalculadora"));
    esperarGuardia();
    auto* calc = ventana->findChild<ErpCalculadoraModal*>();
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->estado().expresion(), "12.50");
    QTest::keyClicks(calc, "*2+0.25");
    QTest::keyClick(calc, Qt::Key_Return);
    // The result comes back after the calculator closes, not within the key press, so the field is
    // polled.
    ASSERT_TRUE(waitUntil([&] { return hijo<QLineEdit>("campoMonto")->text() == "25.25"; }, 5s));
    // The split dialog at 749 px is a sheet.
    abrirCuentas();
    clic(filaCuenta("cuentaReparto"));
    esperarGuardia();
    foto(QStringLiteral("erp_transaccion_reparto_749"));
    auto* reparto = ventana->findChild<ModalRepartoProrrateo*>();
    ASSERT_NE(reparto, nullptr);
    // Closing is not confirming: the group chosen before has to remain. The dialog opened at all
    // because the calculator had left an amount in the field.
    clic(reparto->findChild<QToolButton*>(QStringLiteral("cerrar")));
    EXPECT_EQ(cuenta(), "Car Wash") << "a dismissed split changes nothing";
}

// Three attempts at the same entry. The first never reaches the backend, the second is stored but
// its answer is lost, and the third gets through. The two rules match the same call, so the order
// in which they are added is the order of the failures.
TEST_F(TransaccionScreenTest, AFailedSaveKeepsEverythingAndALostAnswerLeavesOneEntry) {
    FaultRule caida;
    caida.match.pathContains = "fn_erp_registrar_transaccion";
    caida.mode = FaultMode::refuse;
    proxy->addRule(caida);
    FaultRule perdida;
    perdida.match.pathContains = "fn_erp_registrar_transaccion";
    perdida.mode = FaultMode::forwardThenDrop;
    proxy->addRule(perdida);

    ASSERT_NE(abrir(gasto(carWash)), nullptr);
    escribirMonto("45.50");
    clic(tile(agua));
    clic(hijo<QPushButton>("guardarTransaccion"));
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const QString& a : avisos()) {
                // Only the start of the message is compared, since what follows depends on the
                // error.
                if (a.startsWith(QStringLiteral("Error al guardar: "))) {
                    return true;
                }
            }
            return false;
        },
        20s));
    // The notice can appear before the form has finished its attempt; a click on save before that
    // would not be a fresh one.
    ASSERT_TRUE(waitUntil([&] { return !form->guardando(); }, 5s));
    EXPECT_EQ(pila->depth(), 1) << "the form stays open";
    EXPECT_EQ(hijo<QLineEdit>("campoMonto")->text(), "45.50");
    EXPECT_TRUE(tile(agua)->seleccionada());
    EXPECT_EQ(asientos(), 0);

    // The second attempt lands but its answer is lost; the third stores nothing new.
    clic(hijo<QPushButton>("guardarTransaccion"));
    ASSERT_TRUE(waitUntil([&] { return !form->guardando(); }, 20s));
    // The entry is in the ledger although the form could not know it, so it stays open just as
    // after a real failure.
    EXPECT_EQ(asientos(), 1);
    EXPECT_EQ(pila->depth(), 1);
    // Trying again must be recognised as the same entry: the form closes as after any save, and
    // the count stays at 1.
    ASSERT_TRUE(guardarYCerrar());
    EXPECT_EQ(asientos(), 1);
    // 1000 - 45.50, taken once; a second booking would have left 909.00.
    EXPECT_EQ(balance(carWash), "954.50");
    EXPECT_EQ(fila()["id_proveedor"], s(provAgua));
}

// A category tile shows its whole name, chosen or not: on one line, or wrapped inside the tile on two smaller ones
// (the demo's long names and longer ones).
TEST(TileCategoriaTest, ShowsItsWholeNameChosenOrNot) {
    // This test has no fixture, so it applies the program's fonts itself; the measurements below
    // would mean little with another font.
    core::AppFonts::apply(*qApp);
    for (const char* nombre : {"Agua", "Gas del Bajío", "Insumos de Cocina", "Renta del Inmueble", "Renta del local",
                               "Mantenimiento de Vehículos", "Publicidad y Marketing"}) {
        TileCategoria tile(QString::fromUtf8(nombre), core::MaterialIcon("category"), QColor(0x22, 0x66, 0xcc));
        // Measured in both states on the same tile, since being chosen may change the font or the
        // room for the name.
        for (const bool elegida : {false, true}) {
            tile.setSeleccionada(elegida);
            const auto texto = tile.textoNombre();
            // boundingRect returns the space the wrapped text needs, which may reach beyond the
            // box it is given. That is what reveals a name that would be cut, and the failure
            // message prints both sizes.
            const QRect ocupa =
                QFontMetrics(texto.fuente)
                    .boundingRect(texto.caja, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, tile.nombre());
            EXPECT_TRUE(tile.rect().contains(texto.caja)) << nombre;
            EXPECT_TRUE(texto.caja.contains(ocupa))
                << nombre << (elegida ? " chosen" : "") << ": " << ocupa.width() << " x " << ocupa.height() << " in "
                << texto.caja.width() << " x " << texto.caja.height();
        }
    }
}

} // namespace
} // namespace korvel::ui::erp
