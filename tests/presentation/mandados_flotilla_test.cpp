// The errand form and the fleet drivers' screen over HTTP against the stand-in, with real clicks and keys: an
// errand stored with its folio, code and tasks, its refusals, a retried save and a taken folio; the checklist
// card's ticks; the drivers' access switched on and off, with the warning for a driver on the way.

#include "app/data/datasources/remote/mandados_remote_data_source.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/link_opener.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/screens/admin/estatus_repartidores_screen.h"
#include "app/presentation/screens/mandados/formulario_mandado_screen.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_checklist_card.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/event_wait.h"
#include "tests/support/local_platform.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/test_business.h"
#include "tests/support/test_paths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QUrlQuery>
#include <QUuid>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using core::json::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::waitUntil;

// Grabs the widget into a PNG in the screenshots folder beside the binaries. The result of save()
// is not checked, so a picture that can't be written does not fail a test.
void captura(QWidget& w, const QString& nombre) {
    const QString carpeta = test::binDir() + u"/../screenshots"_s;
    QDir().mkpath(carpeta);
    w.grab().save(carpeta + u"/"_s + nombre + u".png"_s);
}

// findChildren also returns hidden widgets, so a replaced widget that still exists could share the
// name with its successor. Taking the first visible match avoids clicking or reading the old one;
// with no match the result is nullptr.
template <typename T>
T* visible(QWidget& w, const QString& nombre) {
    for (T* c : w.findChildren<T*>(nombre)) {
        if (c->isVisible()) {
            return c;
        }
    }
    return nullptr;
}

// No visible label gives an empty string, which lets callers poll this inside waitUntil before the
// label exists.
QString textoVisible(QWidget& w, const QString& nombre) {
    auto* l = visible<QLabel>(w, nombre);
    return l != nullptr ? l->text() : QString();
}

// Widgets added to a shown layout show on the next turn of the event loop: wait for the one that is shown.
template <typename T>
T* esperar(QWidget& w, const QString& nombre = {}) {
    // The wait's own result is not used: a timeout shows as the nullptr left by the last lookup.
    T* encontrado = nullptr;
    waitUntil([&] { return (encontrado = visible<T>(w, nombre)) != nullptr; });
    return encontrado;
}

// With several bars visible, the last one in allWidgets() wins, and that order says nothing about
// time. The text is therefore tied to one press only if the older bars were hidden beforehand.
QString ultimoMensaje() {
    QString texto;
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* s = qobject_cast<SnackBar*>(w); s != nullptr && s->isVisible()) {
            texto = s->text();
        }
    }
    return texto;
}

// Each check reads the bar its own press raised: the earlier ones are put away first.
void apartarMensajes() {
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* s = qobject_cast<SnackBar*>(w)) {
            // Hiding is enough, because ultimoMensaje skips bars that are not visible, and it
            // leaves ownership of the bars untouched.
            s->hide();
        }
    }
}

std::string id() {
    // QUuid's default text has braces around it; they are left off so the id compares equal to the
    // text form the database returns.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

// Stands in for the system's link opener: it keeps the scheme check of the base class but records
// each address instead of launching anything, so a test can inspect the link.
class Enlaces : public platform::LinkOpener {
public:
    bool canOpen(const QUrl& url) const override { return isAllowedScheme(url); }
    bool open(const QUrl& url) override {
        abiertos << url.toString();
        return true;
    }
    QStringList abiertos;
};

class MandadosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::localPlatform(); }
    void SetUp() override {
        // Every test gets a business with a random name, and its token goes into the client, so
        // requests act as that business. Rows left by other tests belong to other businesses.
        negocio = test::createTestBusiness(u"Mandados "_s + QUuid::createUuid().toString());
        backend = test::backendClientFor(test::localPlatform().supabaseUrl.toStdString(), negocio.token, 5s);
        datos = std::make_shared<data::MandadosRemoteDataSource>(backend);
        db = std::make_unique<localplatform::PgConnection>(test::localPlatform().databaseUrl.toStdString());
        cliente = id();
        db->exec("insert into clientes (id, nombre_completo, telefono) values ($1, 'Marta Ruiz', '3311223344')",
                 {cliente});
        flotilla = id();
        // The fleet is tied to the business owner through id_administrador. The form is never
        // given its id and has to find it from the profile.
        db->exec("insert into flotillas (id, id_administrador, nombre) values ($1, $2, 'Flotilla del dueño')",
                 {flotilla, negocio.owner.toStdString()});
    }

    // Reads through the API with the business's token, so a row is seen here the way the
    // application would see it.
    Json fila(const QString& folio) { return backend->from("ventas").select("*").eq("folio", folio).single(); }

    test::TestBusiness negocio;
    std::shared_ptr<platform::BackendClient> backend;
    std::shared_ptr<data::MandadosRemoteDataSource> datos;
    std::unique_ptr<localplatform::PgConnection> db;
    std::string cliente;
    std::string flotilla;
};

// The refusals are provoked in the order the form checks: client, then cost, then tasks. Each step
// supplies what the previous refusal asked for, so the next press reaches the next check.
TEST_F(MandadosTest, TheFormStoresTheErrandAfterItsRefusals) {
    auto carrito = std::make_shared<CartProvider>();
    auto enlaces = std::make_shared<Enlaces>();
    FormularioMandadoServicios s;
    s.datos = datos;
    s.carrito = carrito;
    s.enlaces = enlaces;
    s.perfil = [owner = negocio.owner] {
        domain::UserProfile p;
        p.id = owner;
        p.rol = domain::UserRole::admin;
        return std::optional<domain::UserProfile>(p);
    };
    bool selector = false;
    s.seleccionarCliente = [&](QWidget*) {
        selector = true;
        // The picker hands its choice over through the shared cart, not a return value. The phone
        // carries brackets, spaces and a dash so the link check further down shows they are
        // stripped, and the missing address leads to the "sinDireccion" label.
        carrito->setClienteYDireccion(QString::fromStdString(cliente), u"Marta Ruiz"_s, u"(33) 11-22 33 44"_s,
                                      std::nullopt, std::nullopt);
    };
    PageStack pila(new QWidget);
    pila.resize(720, 900);
    pila.show();
    // push() gives back a general page pointer; the cast holds because the factory in the same
    // call builds this very type.
    auto* pantalla = static_cast<FormularioMandadoScreen*>(pila.push([&] { return new FormularioMandadoScreen(s); }));
    // The fleet arrives asynchronously. Saving before it is known would make the id_flotilla check
    // on the stored row depend on timing.
    ASSERT_TRUE(waitUntil([&] { return pantalla->idFlotilla() == QString::fromStdString(flotilla); }))
        << "the owner's fleet is resolved at start";

    // The bars are cleared before the click so that the message read afterwards belongs to this
    // press. The button is looked up again each time in case the form has rebuilt it.
    const auto registrar = [&] {
        apartarMensajes();
        QTest::mouseClick(esperar<QAbstractButton>(*pantalla, u"registrarMandado"_s), Qt::LeftButton);
    };
    registrar();
    EXPECT_EQ(ultimoMensaje(), u"Por favor selecciona o registra un cliente para el mandado."_s);
    QTest::mouseClick(esperar<QAbstractButton>(*pantalla, u"seleccionarCliente"_s), Qt::LeftButton);
    ASSERT_TRUE(selector);
    ASSERT_TRUE(waitUntil([&] { return visible<QLabel>(*pantalla, u"sinDireccion"_s) != nullptr; }));
    EXPECT_EQ(esperar<QAbstractButton>(*pantalla, u"seleccionarCliente"_s)->text(), u"Cambiar"_s);

    auto* costo = esperar<QLineEdit>(*pantalla, u"costoEnvio"_s);
    // Selecting everything first makes the typed text replace the current amount instead of being
    // added to it.
    costo->selectAll();
    QTest::keyClicks(costo, u"gratis"_s);
    registrar();
    EXPECT_EQ(ultimoMensaje(), u"Ingresa un costo de envío válido."_s);
    // The shortcut button has to overwrite the invalid word and write two decimals. The typed
    // 40.50 then replaces it, a value with cents that would reveal rounding in the stored row.
    QTest::mouseClick(esperar<QAbstractButton>(*pantalla, u"costo40"_s), Qt::LeftButton);
    EXPECT_EQ(costo->text(), u"40.00"_s);
    costo->selectAll();
    QTest::keyClicks(costo, u"40.50"_s);
    registrar();
    EXPECT_EQ(ultimoMensaje(), u"Por favor agrega al menos una tarea a la lista."_s);

    auto* tarea = esperar<QLineEdit>(*pantalla, u"nuevaTarea"_s);
    // Outer spaces are trimmed, and the blank entry adds nothing. The field must also empty itself
    // after the first entry, or the second Return would add the same task again.
    QTest::keyClicks(tarea, u"  Comprar 1 kg de tomate  "_s);
    QTest::keyClick(tarea, Qt::Key_Return);
    QTest::keyClicks(tarea, u"   "_s);
    QTest::keyClick(tarea, Qt::Key_Return);
    QTest::keyClicks(tarea, u"Pagar la luz"_s);
    QTest::mouseClick(esperar<QAbstractButton>(*pantalla, u"agregarTarea"_s), Qt::LeftButton);
    EXPECT_EQ(pantalla->tareas(), (QStringList{u"Comprar 1 kg de tomate"_s, u"Pagar la luz"_s}));
    ASSERT_TRUE(waitUntil([&] { return textoVisible(*pantalla, u"cuentaTareas"_s) == u"2 agregadas"_s; }));
    captura(pila, u"mandado_formulario"_s);

    registrar();
    // The dialog appears once the save has been answered, so its visibility also signals that the
    // row can be read back.
    ASSERT_TRUE(
        waitUntil([&] { return pantalla->dialogoExito() != nullptr && pantalla->dialogoExito()->isVisible(); }));
    QDialog* dialogo = pantalla->dialogoExito();
    // Skips the seven characters in front of the folio. The prefix check below stops the test if
    // the label's wording changes and the cut lands elsewhere.
    const QString folio = dialogo->findChild<QLabel*>(u"folioMandado"_s)->text().mid(7);
    const QString pin = dialogo->findChild<QLabel*>(u"pinEntrega"_s)->text();
    ASSERT_TRUE(folio.startsWith(u"MAND-"_s));
    captura(*dialogo, u"mandado_exito"_s);

    const Json guardado = fila(folio);
    EXPECT_EQ(guardado["origen_venta"], "mandado");
    EXPECT_EQ(guardado["tipo_entrega"], "domicilio");
    EXPECT_EQ(guardado["estado_pedido"], "preparado");
    EXPECT_EQ(guardado["id_negocio"], negocio.id.toStdString()) << "the token's business";
    // dump() gives the number's JSON text, so the comparison works whether it was parsed as an
    // integer or a decimal. An errand has no products, so the total equals the delivery cost.
    EXPECT_DOUBLE_EQ(std::stod(guardado["total"].dump()), 40.5);
    EXPECT_DOUBLE_EQ(std::stod(guardado["costo_envio"].dump()), 40.5);
    EXPECT_EQ(guardado["pin_entrega"], pin.toStdString());
    EXPECT_EQ(guardado["id_cliente"], cliente);
    EXPECT_TRUE(guardado["id_direccion"].is_null());
    EXPECT_EQ(guardado["id_flotilla"], flotilla);
    // Neither place was typed in this test, so these are the form's default texts.
    EXPECT_EQ(guardado["nombre_origen"], "Comercio / Ubicación Externa");
    EXPECT_EQ(guardado["nombre_destino"], "Domicilio Particular");
    // The tasks are stored twice, as text joined by line breaks and as a JSON array, and both must
    // keep the order of entry.
    EXPECT_EQ(guardado["instrucciones_mandado"], "Comprar 1 kg de tomate\nPagar la luz");
    EXPECT_EQ(guardado["items_mandado"], Json::array({"Comprar 1 kg de tomate", "Pagar la luz"}));

    QTest::mouseClick(dialogo->findChild<QAbstractButton*>(u"enviarWhatsApp"_s), Qt::LeftButton);
    ASSERT_EQ(enlaces->abiertos.size(), 1);
    const QUrl wa(enlaces->abiertos[0]);
    // "(33) 11-22 33 44" is reduced to its digits and gets the country prefix 52, giving
    // 523311223344.
    EXPECT_EQ(wa.path(), u"/523311223344"_s);
    // The query value is percent-encoded, so it has to be decoded fully before looking for the
    // code. The asterisks around it are WhatsApp's mark for bold.
    EXPECT_TRUE(QUrlQuery(wa).queryItemValue(u"text"_s, QUrl::FullyDecoded).contains(u"*"_s + pin + u"*"_s));
    ASSERT_TRUE(waitUntil([&] { return pila.depth() == 0; })) << "the dialog closes the form";
}

TEST_F(MandadosTest, ARetryOfALandedSaveAndATakenFolio) {
    data::NuevoMandado m;
    m.idVenta = QString::fromStdString(id());
    // The number falls between 100000 and 899999: a data1 of 800001 leaves 1 and gives 100001. A
    // random folio keeps repeated runs from meeting.
    m.folio = u"MAND-"_s + QString::number(100000 + QUuid::createUuid().data1 % 800000);
    m.pinEntrega = u"4321"_s;
    m.costoEnvio = 35.0;
    m.idCliente = QString::fromStdString(cliente);
    m.nombreOrigen = u"Farmacia"_s;
    m.nombreDestino = u"Domicilio Particular"_s;
    m.tareas = {u"Recoger receta"_s};
    using I = data::MandadosRemoteDataSource::Insercion;
    EXPECT_EQ(datos->insertar(m), I::guardado);
    // The id and folio are both unchanged, as when the first answer was lost and the save is sent
    // again. That must be told apart from a conflict.
    EXPECT_EQ(datos->insertar(m), I::guardado) << "the same row again counts as saved";
    const Json filas = backend->from("ventas").select("id_venta").eq("folio", m.folio).execute();
    EXPECT_EQ(filas.size(), 1u) << "never a second errand";

    data::NuevoMandado otro = m;
    // A new id with the old folio is a different errand, so the same kind of collision now has to
    // be reported and the caller can choose another folio.
    otro.idVenta = QString::fromStdString(id());
    EXPECT_EQ(datos->insertar(otro), I::folioOcupado);

    // Another business may use the same folio.
    const auto ajeno = test::createTestBusiness(u"Otro "_s + QUuid::createUuid().toString());
    data::MandadosRemoteDataSource ajenos(
        test::backendClientFor(test::localPlatform().supabaseUrl.toStdString(), ajeno.token, 5s));
    // A fresh id leaves the folio as the one value shared with the first business's row, which
    // shows that folios are unique per business.
    otro.idVenta = QString::fromStdString(id());
    EXPECT_EQ(ajenos.insertar(otro), I::guardado);
}

TEST(PedidoChecklistCard, TicksFlipOnTapAndResetWithEachLoadedOrder) {
    domain::Venta v;
    v.origenVenta = u"mandado"_s;
    v.itemsMandado = {u"Comprar pan"_s, u"Recoger paquete"_s, u"Pagar"_s};
    PedidoChecklistCard card(v);
    card.resize(420, 260);
    card.show();
    const auto tocar = [&](int i) {
        // Rows replaced by a rebuild can linger as hidden children, so visible ones are counted,
        // and the click waits until exactly three are shown.
        const auto filas = [&] {
            int n = 0;
            for (auto* t : card.findChildren<QWidget*>(u"tarea"_s)) {
                n += t->isVisible() ? 1 : 0;
            }
            return n;
        };
        // An ASSERT inside a lambda leaves the lambda alone, not the test; the comparison of
        // marcadas() afterwards would then fail.
        ASSERT_TRUE(waitUntil([&] { return filas() == 3; }));
        QWidget* fila = nullptr;
        int vista = 0;
        for (auto* t : card.findChildren<QWidget*>(u"tarea"_s)) {
            // The counter advances for visible rows only, since && skips it for hidden ones. For i
            // = 2 it reads 0, 1, 2 and picks the third visible row.
            if (t->isVisible() && vista++ == i) {
                fila = t;
            }
        }
        ASSERT_NE(fila, nullptr);
        QTest::mouseClick(fila, Qt::LeftButton, {}, QPoint(10, 10));
        QApplication::processEvents();
    };
    EXPECT_EQ(card.findChild<QLabel*>(u"tituloChecklist"_s)->text(), u"TAREAS DEL MANDADO (3)"_s);
    tocar(0);
    tocar(2);
    EXPECT_EQ(card.marcadas(), (std::vector<bool>{true, false, true}));
    captura(card, u"mandado_checklist"_s);
    // The same order is passed in again, so the ticks live in the card and not in the order.
    card.setVenta(v);
    EXPECT_EQ(card.marcadas(), (std::vector<bool>{false, false, false})) << "a reload clears the ticks";
    domain::Venta sinTareas;
    card.setVenta(sinTareas);
    QApplication::processEvents();
    EXPECT_TRUE(card.marcadas().empty());
    ASSERT_TRUE(waitUntil([&] { return card.findChild<QLabel*>(u"sinTareas"_s) != nullptr; }));
}

// The owner's own fleet: two drivers, one with yesterday's order still on the way.
class EstatusRepartidoresTest : public MandadosTest {
protected:
    void SetUp() override {
        // The base set-up has to run first: the inserts below use its database connection, fleet
        // and business.
        MandadosTest::SetUp();
        conPedido = id();
        sinPedido = id();
        for (const auto& [uid, nombre] :
             {std::pair{conPedido, "Raúl en camino"}, std::pair{sinPedido, "Sofía libre"}}) {
            // One id is used in both profiles and repartidores, which joins the driver's name to
            // his access state.
            db->exec(
                "insert into profiles (id, display_name, telefono, rol) values ($1, $2, '3300000000', 'repartidor')",
                {uid, nombre});
            // Both drivers start with an earlier reason, so the tests can tell a reason that was
            // kept from one that was overwritten.
            db->exec(
                "insert into repartidores (id, id_flotilla, estado_aprobacion, motivo_desconexion) values ($1, $2, "
                "'aprobado', 'motivo anterior')",
                {uid, flotilla});
        }
        // The order dates from the day before, so a check limited to today's orders would miss it
        // and no warning would come up.
        db->exec("insert into ventas (id_negocio, folio, estado_pedido, tipo_entrega, id_repartidor, creado_en) values "
                 "($1, 'R-77', 'en camino', 'domicilio', $2, now() - interval '1 day')",
                 {negocio.id.toStdString(), conPedido});
    }

    // Reads the stored state through the API, so a switch that merely looks changed on the screen
    // does not satisfy a check.
    Json repartidor(const std::string& uid) {
        return backend->from("repartidores").select("estado_aprobacion, motivo_desconexion").eq("id", uid).single();
    }

    std::string conPedido;
    std::string sinPedido;
};

TEST_F(EstatusRepartidoresTest, AccessSwitchesWithTheWarningForADriverOnTheWay) {
    EstatusRepartidoresServicios s;
    s.datos = datos;
    s.idUsuario = [owner = negocio.owner] { return owner; };
    EstatusRepartidoresScreen pantalla(s);
    pantalla.resize(520, 640);
    pantalla.show();
    // Waiting for both the end of loading and the two rows avoids acting on a list that is still
    // being filled.
    ASSERT_TRUE(waitUntil([&] { return !pantalla.cargando() && pantalla.filas().size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return visible<QLabel>(pantalla, u"cifraAcceso"_s) != nullptr; }));
    EXPECT_EQ(esperar<QLabel>(pantalla, u"cifraAcceso"_s)->text(), u"2 de 2"_s);
    captura(pantalla, u"repartidores_estatus"_s);

    // Cards are matched by the driver id they carry as a property. The lookup is repeated for
    // every use, because a reload may replace the cards and leave an earlier pointer stale.
    const auto interruptor = [&](const std::string& uid) -> ToggleSwitch* {
        for (auto* card : pantalla.findChildren<QWidget*>(u"tarjetaRepartidor"_s)) {
            if (card->isVisible() && card->property("idRepartidor").toString().toStdString() == uid) {
                return card->findChild<ToggleSwitch*>(u"interruptorAcceso"_s);
            }
        }
        return nullptr;
    };
    // Off without an order under way: no question, the earlier reason stays.
    QTest::mouseClick(interruptor(sinPedido), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return repartidor(sinPedido)["estado_aprobacion"] == "suspendido"; }));
    EXPECT_EQ(repartidor(sinPedido)["motivo_desconexion"], "motivo anterior");
    // The count follows the stored state, from 2 to 1 here and to 0 later. Waiting for it lets the
    // screen catch up before the next click.
    ASSERT_TRUE(waitUntil([&] { return textoVisible(pantalla, u"cifraAcceso"_s) == u"1 de 2"_s; }));

    // Off for the driver on the way: the warning names the order; "Cancelar" changes nothing.
    QTest::mouseClick(interruptor(conPedido), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return pantalla.advertencia() != nullptr && pantalla.advertencia()->isVisible(); }));
    QDialog* aviso = pantalla.advertencia();
    EXPECT_EQ(aviso->findChild<QLabel*>(u"textoAdvertencia"_s)->text(),
              u"El repartidor \"Raúl en camino\" tiene un pedido activo (Folio: #R-77)."_s);
    EXPECT_TRUE(interruptor(conPedido)->isChecked()) << "the switch shows the stored state meanwhile";
    captura(*aviso, u"repartidores_advertencia"_s);
    QTest::mouseClick(aviso->findChild<QAbstractButton*>(u"cancelarAdvertencia"_s), Qt::LeftButton);
    // The screen must let go of the closed dialog; otherwise the next wait could pick up this one
    // instead of a new warning.
    ASSERT_TRUE(waitUntil([&] { return pantalla.advertencia() == nullptr; }));
    EXPECT_EQ(repartidor(conPedido)["estado_aprobacion"], "aprobado");

    QTest::mouseClick(interruptor(conPedido), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return pantalla.advertencia() != nullptr && pantalla.advertencia()->isVisible(); }));
    aviso = pantalla.advertencia();
    auto* motivo = aviso->findChild<QComboBox*>(u"motivo"_s);
    // The entry is found by its text, so the test does not depend on the order of the reasons in
    // the list.
    motivo->setCurrentIndex(motivo->findText(u"Otro motivo"_s));
    QTest::keyClicks(aviso->findChild<QLineEdit*>(u"notas"_s), u"  se poncho la llanta  "_s);
    QTest::mouseClick(aviso->findChild<QAbstractButton*>(u"apagarAcceso"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return repartidor(conPedido)["estado_aprobacion"] == "suspendido"; }));
    // The reason and the trimmed note are joined by one space, and the result replaces the earlier
    // reason.
    EXPECT_EQ(repartidor(conPedido)["motivo_desconexion"], "Otro motivo se poncho la llanta");

    // On again: never a question, the reason stays.
    ASSERT_TRUE(waitUntil([&] { return textoVisible(pantalla, u"cifraAcceso"_s) == u"0 de 2"_s; }));
    QTest::mouseClick(interruptor(conPedido), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return repartidor(conPedido)["estado_aprobacion"] == "aprobado"; }));
    EXPECT_EQ(repartidor(conPedido)["motivo_desconexion"], "Otro motivo se poncho la llanta");
    EXPECT_EQ(pantalla.advertencia(), nullptr);
}

TEST_F(EstatusRepartidoresTest, AScreenClosedDuringTheCheckChangesNothing) {
    EstatusRepartidoresServicios s;
    s.datos = datos;
    s.idUsuario = [owner = negocio.owner] { return owner; };
    // Created on the heap so that it can be destroyed while its request is still under way.
    auto* pantalla = new EstatusRepartidoresScreen(s);
    pantalla->show();
    ASSERT_TRUE(waitUntil([&] { return pantalla->filas().size() == 2; }));
    Json fila;
    for (const auto& f : pantalla->filas()) {
        if (f["id"] == conPedido) {
            fila = f;
        }
    }
    // The request to switch off begins a check that answers later. Deleting the screen on the next
    // line, before the event loop runs again, means the answer finds its receiver gone.
    pantalla->intentarCambiarAcceso(fila, false);
    delete pantalla;
    // Give the check time to come back; nothing may have been written.
    const auto antes = repartidor(conPedido);
    // This wait is expected to run out: the full 1500 ms pass with the event loop turning, and a
    // late write in that time would end it early and fail the test.
    EXPECT_FALSE(waitUntil([&] { return repartidor(conPedido)["estado_aprobacion"] != "aprobado"; }, 1500));
    EXPECT_EQ(antes["estado_aprobacion"], "aprobado");
}

TEST(EstatusRepartidores, ReasonTextAndAccessRule) {
    // A note of blanks counts as no note, so no trailing space is left behind the reason.
    EXPECT_EQ(EstatusRepartidoresScreen::motivoDesconexion(u"Otro motivo"_s, u"   "_s), u"Otro motivo"_s);
    EXPECT_EQ(EstatusRepartidoresScreen::motivoDesconexion(u"Otro motivo"_s, u" x "_s), u"Otro motivo x"_s);
    // A row without the approval field counts as having no access.
    EXPECT_FALSE(EstatusRepartidoresScreen::conAcceso(Json::object()));
    EXPECT_TRUE(EstatusRepartidoresScreen::conAcceso(Json{{"estado_aprobacion", "aprobado"}}));
}

} // namespace
} // namespace korvel::ui
