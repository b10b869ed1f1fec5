// The customer identification dialog with real keys and clicks over scripted repositories: when it looks up,
// which answer it keeps, what it refuses, what it stores and what reaches the cart. Writes the screenshots
// identificar_cliente_*.png.

#include "app/domain/repositories/clientes_repository.h"
#include "app/domain/repositories/vehiculos_repository.h"
#include "app/platform/media/image_picker.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/widgets/pos/cart/modalidad_grid.h"
#include "app/presentation/widgets/pos/modal_identificar_cliente.h"
#include "app/presentation/widgets/pos/vehiculo_photo_picker.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <atomic>
#include <mutex>
#include <thread>

using namespace korvel::domain;
using korvel::test::waitUntil;
using korvel::ui::CartProvider;
using korvel::ui::ClienteIdentificadoResult;
using korvel::ui::ContextoIdentificacion;
using korvel::ui::ModalIdentificarCliente;
using korvel::ui::OpcionesIdentificarCliente;
using namespace std::chrono_literals;

namespace {

// Plays the customer repository from values the test sets, and keeps what it is asked to store.
// The fixture and the dialog's context share one instance, so a test can change an answer between
// two dialogs. The mutex guards the lookup maps, the counters and the recorded lists.
class ClientesGuionados : public ClientesRepository {
public:
    // The call is counted on entry and the answer is copied under the lock before the delay, so
    // changing the maps during the sleep does not alter an answer already on its way. A number
    // that is not in the map gives nullopt after 0 ms, which is how a test gets a new customer.
    std::optional<Cliente> buscarPorTelefono(const QString& telefono, const std::optional<QString>&) override {
        std::chrono::milliseconds espera{0};
        std::optional<Cliente> cliente;
        {
            std::lock_guard lock(mutex);
            ++busquedas;
            espera = demoras.value(telefono, 0ms);
            if (clientes.contains(telefono)) {
                cliente = clientes.value(telefono);
            }
        }
        // Sleeps after the lock is released. Holding it would make a lookup for a second number
        // queue behind a slow first one, and the answers could never come back in the other order.
        std::this_thread::sleep_for(espera);
        return cliente;
    }
    // The counter rises after the sleep, so creaciones == 1 tells that a delayed creation has run
    // through, not merely begun. The id comes from the number: 5544444444 gives
    // "nuevo-5544444444".
    Cliente obtenerOCrearCliente(const QString& nombre, const QString& telefono) override {
        std::this_thread::sleep_for(demoraCreacion);
        std::lock_guard lock(mutex);
        ++creaciones;
        return Cliente{QStringLiteral("nuevo-") + telefono, nombre, telefono};
    }
    // Records the address as it was received; only the returned copy carries the id "dir-1".
    DireccionCliente crearDireccion(const DireccionCliente& d) override {
        std::lock_guard lock(mutex);
        direccionesCreadas.push_back(d);
        DireccionCliente guardada = d;
        guardada.id = QStringLiteral("dir-1");
        return guardada;
    }
    DireccionCliente actualizarDireccion(const DireccionCliente& d) override { return d; }
    std::vector<DireccionCliente> getDirecciones(const QString&) override { return direcciones; }
    ResumenDeudaCliente getDeudaCliente(const std::optional<QString>&, const QString&, const QString&) override {
        return deuda;
    }
    std::optional<PuntosClienteNegocio> getPuntosClienteEnNegocio(const QString&, const QString&) override {
        return puntos;
    }
    void actualizarNombreCliente(const QString& id, const QString& nombre, const QString&) override {
        std::lock_guard lock(mutex);
        renombres.push_back({id, nombre});
    }

    std::mutex mutex;
    QHash<QString, Cliente> clientes;
    QHash<QString, std::chrono::milliseconds> demoras;
    std::chrono::milliseconds demoraCreacion{0};
    std::vector<DireccionCliente> direcciones;
    ResumenDeudaCliente deuda;
    std::optional<PuntosClienteNegocio> puntos;
    int busquedas = 0;
    int creaciones = 0;
    std::vector<DireccionCliente> direccionesCreadas;
    std::vector<std::pair<QString, QString>> renombres;
};

// Vehicle side of the scripted repositories. creados keeps each vehicle as it was handed in, while
// the returned copy gets the id "veh-1"; tests read the typed data from the first and recognise
// the second in the cart. The list of saved vehicles is empty unless a test fills it.
class VehiculosGuionados : public VehiculosRepository {
public:
    ClienteVehiculo crearVehiculo(const ClienteVehiculo& v) override {
        std::lock_guard lock(mutex);
        creados.push_back(v);
        ClienteVehiculo guardado = v;
        guardado.id = QStringLiteral("veh-1");
        return guardado;
    }
    ClienteVehiculo actualizarVehiculo(const ClienteVehiculo& v) override { return v; }
    std::vector<ClienteVehiculo> getVehiculosByCliente(const QString&) override { return vehiculos; }

    std::mutex mutex;
    std::vector<ClienteVehiculo> vehiculos;
    std::vector<ClienteVehiculo> creados;
};

// Shares one context, cart and pair of repositories among the dialogs of a test. The context holds
// a plain pointer to the cart and a lambda over this fixture, so both must outlive any dialog
// opened with it; TearDown closes the last one while they still exist.
class ModalIdentificarClienteTest : public ::testing::Test {
protected:
    void SetUp() override {
        contexto.clientes = clientes;
        contexto.vehiculos = vehiculos;
        contexto.carrito = &carrito;
        contexto.negocio = [] {
            Negocio n;
            n.id = QStringLiteral("neg-1");
            n.fidelidadActiva = true;
            n.fidelidadValorPunto = 0.5;
            return std::optional(n);
        };
        // Reads the flag at the time of the call, so a test can change the role between two
        // dialogs without building the context again.
        contexto.rolRestringido = [this] { return restringido; };
    }
    void TearDown() override {
        // No dialog of this test stays open over the next test's windows.
        if (dialogo != nullptr) {
            dialogo->reject();
        }
        // Scripted calls may still be sleeping on a worker, 900 ms at the longest. Tasks of the
        // global pool get up to five seconds to end before their results are delivered below and
        // the fixture goes away.
        QThreadPool::globalInstance()->waitForDone(5000);
        QCoreApplication::processEvents();
        // processEvents() alone does not carry out deleteLater() when no event loop is running, so
        // the deferred deletions are sent by name. The call after it delivers what those
        // destructors may have queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Opens a dialog without a parent and waits for its window, because the simulated keys and
    // clicks need it on screen. Each answer raises respuestas, which is not reset here, so a test
    // that opens several dialogs must do that itself. The wait is an EXPECT because ASSERT cannot
    // be used in a function that returns a value.
    ModalIdentificarCliente* abrir(OpcionesIdentificarCliente opciones = {}) {
        dialogo = ModalIdentificarCliente::mostrar(
            nullptr, opciones,
            [this](std::optional<ClienteIdentificadoResult> r) {
                resultado = std::move(r);
                ++respuestas;
            },
            contexto);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialogo));
        return dialogo;
    }
    template <typename T>
    T* hijo(const char* nombre) {
        // Searches by object name in the dialog that is current now. A name that does not exist
        // gives null, and the helpers below use the pointer directly, so the names here and in the
        // dialog must agree.
        return dialogo->findChild<T*>(QString::fromLatin1(nombre));
    }
    // Sends key events instead of setting the text, so the field's own limits on characters and
    // length apply, and the text is added to what the field already holds.
    void teclear(const char* campo, const QString& texto) { QTest::keyClicks(hijo<QLineEdit>(campo), texto); }
    void confirmar() { QTest::mouseClick(hijo<QPushButton>("confirmar"), Qt::LeftButton); }
    // Text left in a hidden label does not count as an error.
    QString error() { return hijo<QLabel>("error")->isVisible() ? hijo<QLabel>("error")->text() : QString(); }
    // The kind of banner comes from a dynamic property, so these checks do not depend on the
    // wording.
    QString banner() { return hijo<QLabel>("banner")->property("tipo").toString(); }

    std::shared_ptr<ClientesGuionados> clientes = std::make_shared<ClientesGuionados>();
    std::shared_ptr<VehiculosGuionados> vehiculos = std::make_shared<VehiculosGuionados>();
    CartProvider carrito;
    ContextoIdentificacion contexto;
    // Becomes null by itself when the dialog is destroyed, which is what the null check in
    // TearDown relies on.
    QPointer<ModalIdentificarCliente> dialogo;
    // Holds nullopt both before any answer and after a dialog closed without confirming;
    // respuestas tells the two apart.
    std::optional<ClienteIdentificadoResult> resultado;
    int respuestas = 0;
    bool restringido = false;
};

TEST_F(ModalIdentificarClienteTest, OneLookupAfterThePauseForAFullNumberNoneForAShortOne) {
    abrir();
    // The digits among these keys are 551234567, nine in all, one short of a full number.
    teclear("telefono", QStringLiteral("55a1-23 4567")); // letters and signs never reach the field
    EXPECT_EQ(hijo<QLineEdit>("telefono")->text(), QStringLiteral("551234567"));
    // Half a second of rest with nine digits must start nothing: the pause alone is not enough,
    // the number has to be complete.
    QTest::qWait(500);
    EXPECT_EQ(dialogo->busquedasIniciadas(), 0);
    // The 8 completes the number and the 9 would be an eleventh digit, so it is dropped.
    teclear("telefono", QStringLiteral("89"));
    EXPECT_EQ(hijo<QLineEdit>("telefono")->text(), QStringLiteral("5512345678")); // at most ten
    // Read right after the last key: a full number still waits for the pause in typing.
    EXPECT_EQ(dialogo->busquedasIniciadas(), 0);
    // Both conditions are needed. The count shows that the lookup began and buscando() that it
    // ended; buscando() alone could not tell a finished lookup from one that has not started.
    ASSERT_TRUE(waitUntil([&] { return !dialogo->buscando() && dialogo->busquedasIniciadas() == 1; }, 3s));
    EXPECT_EQ(banner(), QStringLiteral("nuevo"));
    korvel::test::saveScreenshot(*dialogo, QStringLiteral("identificar_cliente_nuevo"));
    // Another rest with the number unchanged shows that the answer itself does not start a second
    // lookup.
    QTest::qWait(500);
    EXPECT_EQ(dialogo->busquedasIniciadas(), 1);
}

TEST_F(ModalIdentificarClienteTest, ASlowOlderLookupIsIgnored) {
    clientes->clientes.insert(QStringLiteral("5511111111"),
                              Cliente{QStringLiteral("a"), QStringLiteral("Ana"), QStringLiteral("5511111111")});
    clientes->clientes.insert(QStringLiteral("5522222222"),
                              Cliente{QStringLiteral("b"), QStringLiteral("Beto"), QStringLiteral("5522222222")});
    // Only Ana's number is slow. Beto's has no delay, so his answer overtakes hers.
    clientes->demoras.insert(QStringLiteral("5511111111"), 900ms);
    abrir();
    teclear("telefono", QStringLiteral("5511111111"));
    // Waits for the start only, since the correction has to happen within the 900 ms that Ana's
    // lookup sleeps.
    ASSERT_TRUE(waitUntil([&] { return dialogo->busquedasIniciadas() == 1; }, 2s));
    // The cashier corrects the number while the first lookup still runs.
    auto* campo = hijo<QLineEdit>("telefono");
    // One backspace for each of the ten digits. The field must be empty, or the ten-digit limit
    // would refuse the keys of the new number.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(campo, Qt::Key_Backspace);
    }
    teclear("telefono", QStringLiteral("5522222222"));
    ASSERT_TRUE(waitUntil([&] { return dialogo->busquedasIniciadas() == 2 && !dialogo->buscando(); }, 3s));
    // Longer than the 900 ms delay, so that Ana's late answer has had its chance to overwrite the
    // name before it is read.
    QTest::qWait(1000); // the old answer arrives now
    EXPECT_EQ(hijo<QLineEdit>("nombre")->text(), QStringLiteral("Beto"));
    confirmar();
    ASSERT_TRUE(waitUntil([&] { return respuestas == 1; }, 3s));
    ASSERT_TRUE(resultado);
    EXPECT_EQ(resultado->idCliente, QStringLiteral("b"));
    // The id is checked in the cart as well as in the answer: a stale lookup could leave the right
    // name on screen and still link the wrong customer.
    EXPECT_EQ(carrito.state().clienteId(), QStringLiteral("b"));
}

TEST_F(ModalIdentificarClienteTest, ValidationInOrder) {
    // One refused form: the options it is opened with, what is typed, and the message expected.
    // The texts hold accents in UTF-8, hence fromUtf8 where they are used.
    struct Caso {
        OpcionesIdentificarCliente opciones;
        const char* telefono;
        const char* nombre;
        const char* mensaje;
    };
    OpcionesIdentificarCliente autolavado;
    autolavado.forzarAutolavado = true;
    OpcionesIdentificarCliente domicilio;
    domicilio.pedirDireccion = true;
    // Each row gets past the checks before it. "123" also lacks a name and a vehicle, yet only the
    // number is reported. With both fields blank the identity is asked for. A name alone satisfies
    // that, so the car wash then asks for brand and colour, and a delivery for the street.
    const Caso casos[] = {
        {autolavado, "123", "",
         "El teléfono debe tener 10 dígitos (o déjalo vacío para identificar solo por "
         "nombre/referencia)"},
        {autolavado, "", "", "Ingresa el teléfono o el nombre / referencia del cliente"},
        {autolavado, "", "Mesa ventana", "Debes seleccionar o ingresar marca y color del vehículo para el autolavado"},
        {domicilio, "", "Mesa ventana", "Debes seleccionar o ingresar la calle y número para entrega a domicilio"},
    };
    for (const auto& caso : casos) {
        abrir(caso.opciones);
        teclear("telefono", QString::fromUtf8(caso.telefono));
        teclear("nombre", QString::fromUtf8(caso.nombre));
        // The error is read right after the click without waiting, because a refusal comes before
        // any saving starts; guardando() being false confirms it.
        confirmar();
        EXPECT_EQ(error(), QString::fromUtf8(caso.mensaje));
        EXPECT_FALSE(dialogo->guardando());
        // Picks the third row by its address. This works only because the loop variable is a
        // reference; a copy would have an address of its own.
        if (&caso == &casos[2]) {
            korvel::test::saveScreenshot(*dialogo, QStringLiteral("identificar_cliente_error"));
        }
        // Closes each dialog here because the next abrir() overwrites the pointer, and TearDown
        // closes only the last one.
        dialogo->reject();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(clientes->creaciones, 0);
}

TEST_F(ModalIdentificarClienteTest, NameOnlyStoresNothingAndNamesTheTicket) {
    abrir();
    // The outer spaces must be gone from both the answer and the cart, while the one between the
    // words stays.
    teclear("nombre", QStringLiteral("  Mesa ventana "));
    confirmar();
    ASSERT_TRUE(waitUntil([&] { return respuestas == 1; }, 3s));
    ASSERT_TRUE(resultado);
    EXPECT_EQ(resultado->nombre, QStringLiteral("Mesa ventana"));
    // Without a number, the phone and the id are absent rather than blank, and the repository is
    // neither searched nor written to.
    EXPECT_FALSE(resultado->telefono);
    EXPECT_FALSE(resultado->idCliente);
    EXPECT_EQ(clientes->creaciones, 0);
    EXPECT_EQ(clientes->busquedas, 0);
    EXPECT_EQ(carrito.state().clienteNombre(), QStringLiteral("Mesa ventana"));
}

// The store pick-up entry opens the identification with the program's defaults and completes when it closes,
// whether a customer was named or not; what the cart gets comes from the dialog.
TEST_F(ModalIdentificarClienteTest, StorePickUpDialogCompletesWhenItClosesAndNamesWhoPicksUp) {
    // Puts the process-wide default context back when the test ends, also when an ASSERT returns
    // early. Otherwise later code would find there a pointer to this fixture's cart after the
    // fixture is gone.
    struct Restaurar {
        ContextoIdentificacion previo = ContextoIdentificacion::predeterminado();
        ~Restaurar() { ContextoIdentificacion::predeterminado() = previo; }
    } restaurar;
    ContextoIdentificacion::predeterminado() = contexto;
    // mostrarDialogoRetiro() hands back only a future, so the dialog is looked for among the
    // top-level windows. The visibility check passes over a dialog that is already closed but not
    // yet deleted, which matters for the second opening.
    const auto abierto = [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<ModalIdentificarCliente*>(w); d != nullptr && d->isVisible()) {
                return d;
            }
        }
        return static_cast<ModalIdentificarCliente*>(nullptr);
    };
    carrito.setModality(OrderModality::llevar);
    QFuture<void> retiro = korvel::ui::mostrarDialogoRetiro(nullptr);
    ASSERT_TRUE(waitUntil([&] { return abierto() != nullptr; }, 3s));
    // Storing the dialog in the fixture lets the typing helpers work on it and lets TearDown close
    // it if a later check fails.
    dialogo = abierto();
    EXPECT_FALSE(retiro.isFinished());
    EXPECT_EQ(carrito.state().clienteNombre(), std::nullopt) << "opening changes nothing";
    teclear("nombre", QStringLiteral("Tere Ruiz"));
    confirmar();
    ASSERT_TRUE(waitUntil([&] { return retiro.isFinished(); }, 3s));
    EXPECT_EQ(carrito.state().clienteNombre(), QStringLiteral("Tere Ruiz"));

    retiro = korvel::ui::mostrarDialogoRetiro(nullptr);
    ASSERT_TRUE(waitUntil([&] { return abierto() != nullptr; }, 3s));
    dialogo = abierto();
    // Escape gives no customer, yet the future completes just as it does after confirming. It
    // carries no value, so the outcome shows only in the cart.
    QTest::keyClick(dialogo, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return retiro.isFinished(); }, 3s));
    EXPECT_EQ(carrito.state().clienteNombre(), QStringLiteral("Tere Ruiz")) << "closed: the cart keeps its customer";
}

TEST_F(ModalIdentificarClienteTest, BannersForDebtRegisteredAndRestrictedRoles) {
    clientes->clientes.insert(QStringLiteral("5533333333"),
                              Cliente{QStringLiteral("c"), QStringLiteral("Carla"), QStringLiteral("5533333333")});
    clientes->puntos = PuntosClienteNegocio{120, 5};
    // 450.5 is a real debt. 0.004 is a remainder below one cent, which has to be treated as no
    // debt.
    for (const double deuda : {450.5, 0.004}) {
        // Of the four combinations only 450.5 without the restricted role shows the debt banner.
        // 450.5 with the role shows the registered one without claiming there is no debt, and
        // 0.004 shows the registered one with "Sin deuda" for both roles.
        for (const bool rol : {false, true}) {
            clientes->deuda.totalDeuda = deuda;
            restringido = rol;
            abrir();
            teclear("telefono", QStringLiteral("5533333333"));
            // busquedasIniciadas() belongs to the dialog, so it is 1 in each round, while the
            // repository's own counter goes on adding up.
            ASSERT_TRUE(waitUntil([&] { return dialogo->busquedasIniciadas() == 1 && !dialogo->buscando(); }, 3s));
            const QString texto = hijo<QLabel>("banner")->text();
            if (deuda > 0.01 && !rol) {
                EXPECT_EQ(banner(), QStringLiteral("deuda"));
                EXPECT_TRUE(texto.contains(QStringLiteral("$450.50"))) << texto.toStdString();
                korvel::test::saveScreenshot(*dialogo, QStringLiteral("identificar_cliente_deuda"));
            } else {
                EXPECT_EQ(banner(), QStringLiteral("registrado"));
                EXPECT_TRUE(texto.contains(QStringLiteral("120 pts")));
                EXPECT_TRUE(texto.contains(QStringLiteral("5 venc.")));
                // A waiter never reads "no debt" for a debtor.
                EXPECT_EQ(texto.contains(QStringLiteral("Sin deuda")), deuda <= 0.01) << texto.toStdString();
                // Keeps the picture to one of the combinations, so that a later round does not
                // overwrite it.
                if (deuda <= 0.01 && !rol) {
                    korvel::test::saveScreenshot(*dialogo, QStringLiteral("identificar_cliente_registrado"));
                }
            }
            dialogo->reject();
            QCoreApplication::processEvents();
        }
    }
}

TEST_F(ModalIdentificarClienteTest, CarWashAndDeliveryModesStoreAVehicleAndAnAddress) {
    // Both modes are asked for at once, so one confirmation has to store the customer, the address
    // and the vehicle.
    OpcionesIdentificarCliente opciones;
    opciones.forzarAutolavado = true;
    opciones.pedirDireccion = true;
    abrir(opciones);
    EXPECT_TRUE(hijo<QWidget>("seccionVehiculo")->isVisible());
    EXPECT_TRUE(hijo<QWidget>("seccionDireccion")->isVisible());
    teclear("telefono", QStringLiteral("5544444444"));
    // The lookup is over before the name is typed, so its answer cannot arrive in the middle of
    // the typing.
    ASSERT_TRUE(waitUntil([&] { return dialogo->busquedasIniciadas() == 1 && !dialogo->buscando(); }, 3s));
    teclear("nombre", QStringLiteral("Dora"));
    teclear("marca", QStringLiteral("Nissan Versa"));
    teclear("color", QStringLiteral("Rojo"));
    // Typed in lower case with outer spaces; it must be stored as XHN-962-C.
    teclear("placa", QStringLiteral(" xhn-962-c "));
    teclear("calle", QStringLiteral("Av. Hidalgo 10"));
    teclear("colonia", QStringLiteral("Centro"));
    korvel::test::saveScreenshot(*dialogo, QStringLiteral("identificar_cliente_autolavado_domicilio"));
    confirmar();
    ASSERT_TRUE(waitUntil([&] { return respuestas == 1; }, 3s));
    ASSERT_TRUE(resultado);
    EXPECT_EQ(resultado->telefono, QStringLiteral("5544444444"));
    EXPECT_EQ(clientes->creaciones, 1);
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(clientes->direccionesCreadas.size(), 1u);
    EXPECT_EQ(clientes->direccionesCreadas[0].calleNumero, QStringLiteral("Av. Hidalgo 10"));
    ASSERT_EQ(vehiculos->creados.size(), 1u);
    EXPECT_EQ(vehiculos->creados[0].placa, QStringLiteral("XHN-962-C"));
    // The test picks no size and does not touch the mats, so "sedan" and the 4 below are what the
    // form gives when left alone.
    EXPECT_EQ(vehiculos->creados[0].tipoTamano, QStringLiteral("sedan"));
    // Only the repository's returned copy has this id, so the cart must have received the stored
    // vehicle, not the one put together from the form.
    EXPECT_EQ(carrito.state().vehiculo()->id, QStringLiteral("veh-1"));
    EXPECT_EQ(carrito.state().numeroTapetes(), 4);
}

TEST_F(ModalIdentificarClienteTest, ASaveOutlivingTheDialogStoresTheCustomerButLeavesTheCart) {
    // Long enough to press cancel while the customer is still being created.
    clientes->demoraCreacion = 600ms;
    abrir();
    teclear("telefono", QStringLiteral("5555555555"));
    confirmar();
    // Read at once after the click, inside the 600 ms. The number alone is enough to start saving;
    // no name was typed.
    EXPECT_TRUE(dialogo->guardando());
    EXPECT_EQ(hijo<QPushButton>("confirmar")->text(), QStringLiteral("Guardando..."));
    // Cancelling answers with no result without waiting for the save, which goes on by itself.
    QTest::mouseClick(hijo<QPushButton>("cancelar"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return respuestas == 1; }, 2s));
    EXPECT_FALSE(resultado);
    // The counter rises only after the sleep, so from here on the customer is stored although the
    // dialog was cancelled.
    ASSERT_TRUE(waitUntil([&] { return clientes->creaciones == 1; }, 3s));
    // Leaves time for the end of the save to be handled in this thread. Without it the cart could
    // look untouched only because nothing had arrived yet.
    QTest::qWait(100);
    EXPECT_FALSE(carrito.state().clienteId());
    // The save that ends late must not answer a second time.
    EXPECT_EQ(respuestas, 1);
}

TEST_F(ModalIdentificarClienteTest, FloorMatsStayWithinTheirBounds) {
    OpcionesIdentificarCliente opciones;
    opciones.forzarAutolavado = true;
    abrir(opciones);
    auto* tapetes = hijo<QSpinBox>("tapetes");
    auto* menos = hijo<QAbstractButton>("tapetesMenos");
    auto* mas = hijo<QAbstractButton>("tapetesMas");
    EXPECT_TRUE(menos->isEnabled());
    EXPECT_TRUE(mas->isEnabled());
    tapetes->setFocus();
    // Eight steps down are more than the starting value needs (a car-wash dialog left alone gives
    // 4), so the last ones press against the lower bound.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(tapetes, Qt::Key_Down);
    }
    EXPECT_EQ(tapetes->value(), 0);
    // At 0 the minus is off, the plus live.
    EXPECT_FALSE(menos->isEnabled());
    EXPECT_TRUE(mas->isEnabled());
    // A click on the button that is off must change nothing.
    QTest::mouseClick(menos, Qt::LeftButton);
    EXPECT_EQ(tapetes->value(), 0);
    QTest::mouseClick(mas, Qt::LeftButton);
    EXPECT_EQ(tapetes->value(), 1);
    EXPECT_TRUE(menos->isEnabled());
    // From 1, thirty steps would lead to 31; the value has to stop at 20.
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(tapetes, Qt::Key_Up);
    }
    EXPECT_EQ(tapetes->value(), 20);
    // At 20 the plus is off.
    EXPECT_FALSE(mas->isEnabled());
    EXPECT_TRUE(menos->isEnabled());
    QTest::mouseClick(mas, Qt::LeftButton);
    EXPECT_EQ(tapetes->value(), 20);
    // Three clicks down from 20 give 17, and leaving the bound turns the plus on again.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(menos, Qt::LeftButton);
    }
    EXPECT_EQ(tapetes->value(), 17);
    EXPECT_TRUE(mas->isEnabled());
    // A typed bound turns its button off too.
    tapetes->selectAll();
    // The old 17 is selected, so these keys replace it. The button must go off as the digits are
    // typed, with neither Enter nor a change of focus.
    QTest::keyClicks(tapetes, QStringLiteral("20"));
    EXPECT_FALSE(mas->isEnabled());
}

} // namespace

namespace {

// The selling view's ticket panel opens the dialog from its customer row.
TEST_F(ModalIdentificarClienteTest, TheTicketsCustomerRowOpensIt) {
    auto cart = std::make_shared<CartProvider>();
    cart->setModality(OrderModality::local);
    korvel::ui::TabletCartPanel::Dependencias deps;
    deps.cart = cart;
    deps.identificarCliente = [this](QWidget* panel, const korvel::ui::OpcionesIdentificarCliente& o) {
        // No callback is passed, so resultado and respuestas stay as they were; the test looks
        // only at whether the dialog opens.
        dialogo = ModalIdentificarCliente::mostrar(panel, o, {}, contexto);
    };
    korvel::ui::TabletCartPanel panel(deps, 380);
    panel.resize(380, 700);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    auto* fila = panel.findChild<QWidget*>(QStringLiteral("filaCliente"));
    ASSERT_NE(fila, nullptr);
    ASSERT_TRUE(waitUntil([&] { return fila->isVisible(); }, 2s));
    QTest::mouseClick(fila, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialogo != nullptr && dialogo->isVisible(); }, 2s));
    // The panel is a local variable and the dialog was opened over it, so the dialog is closed
    // before the panel is destroyed.
    dialogo->reject();
}

} // namespace

namespace {

// Hands back one prepared JPEG whatever the source.
class PickerFijo : public korvel::platform::ImagePicker {
public:
    std::optional<QString> pickImage(QWidget*, korvel::platform::OrigenImagen,
                                     const korvel::platform::PedidoImagen&) override {
        return archivo;
    }
    // Path handed out on each pick; the test prepares it once and uses it in both rounds. While it
    // is unset, a pick gives nothing, like a cancelled one.
    std::optional<QString> archivo;
};

// A photo picked in car-wash mode is uploaded under "vehiculos/veh_<uuid>.jpg" and stored with the new vehicle;
// a refused upload saves the vehicle without it.
TEST_F(ModalIdentificarClienteTest, ACarWashPhotoIsUploadedAndStoredWithTheVehicle) {
    QTemporaryDir carpeta;
    QImage imagen(200, 100, QImage::Format_RGB32);
    imagen.fill(Qt::darkCyan);
    ASSERT_TRUE(imagen.save(carpeta.filePath(QStringLiteral("auto.png"))));
    auto picker = std::make_shared<PickerFijo>();
    picker->archivo = korvel::platform::ImagePicker::prepararJpeg(carpeta.filePath(QStringLiteral("auto.png")));
    contexto.imagenes = picker;
    QStringList rutas;
    bool rechazar = false;
    // Stands in for the upload and works on the test's locals by reference, so each round waits
    // for its answer before going on. The path is noted before the refusal, so it can be checked
    // in both rounds. FF D8 are the first bytes of a JPEG: the PNG must have been converted by
    // now.
    contexto.subirImagen = [&](const QByteArray& bytes, const QString& ruta) -> QString {
        rutas << ruta;
        if (rechazar || !bytes.startsWith("\xFF\xD8")) {
            throw std::runtime_error("rechazado");
        }
        return QStringLiteral("http://127.0.0.1:1/storage/public/") + ruta;
    };
    for (const bool falla : {false, true}) {
        SCOPED_TRACE(falla ? "subida rechazada" : "subida");
        rechazar = falla;
        // Cleared so that the wait for a stored vehicle below cannot be satisfied by the previous
        // round.
        vehiculos->creados.clear();
        OpcionesIdentificarCliente opciones;
        opciones.forzarAutolavado = true;
        abrir(opciones);
        teclear("telefono", QStringLiteral("5544444445"));
        ASSERT_TRUE(waitUntil([&] { return dialogo->busquedasIniciadas() == 1 && !dialogo->buscando(); }, 3s));
        teclear("marca", QStringLiteral("Kia Rio"));
        teclear("color", QStringLiteral("Blanco"));
        auto* foto = dialogo->fotoVehiculo();
        QTest::mouseClick(foto->botonVacio(), Qt::LeftButton);
        QPushButton* galeria = nullptr;
        // The sheet asking where the photo comes from is a window of its own, not a child found
        // through the dialog. The condition also fills in galeria, which the click after it needs.
        ASSERT_TRUE(waitUntil(
            [&] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (auto* hoja = qobject_cast<korvel::ui::OrigenFotoSheet*>(w); hoja && hoja->isVisible()) {
                        galeria = hoja->findChild<QPushButton*>(QStringLiteral("origenGaleria"));
                    }
                }
                return galeria != nullptr;
            },
            2s));
        QTest::mouseClick(galeria, Qt::LeftButton);
        // The remove button appears once the form holds a photo. Confirming before that could save
        // the vehicle without one.
        ASSERT_TRUE(waitUntil([&] { return foto->botonQuitar()->isVisible(); }, 2s));
        if (!falla) {
            korvel::test::saveScreenshot(*dialogo, QStringLiteral("identificar_cliente_foto_vehiculo"));
        }
        confirmar();
        ASSERT_TRUE(waitUntil([&] { return !vehiculos->creados.empty(); }, 3s));
        // The name must be a lower-case version 4 UUID, hence the fixed 4 that opens the third
        // group.
        const QRegularExpression forma(QStringLiteral("^vehiculos/veh_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-"
                                                      "[0-9a-f]{12}\\.jpg$"));
        ASSERT_FALSE(rutas.isEmpty());
        EXPECT_TRUE(forma.match(rutas.last()).hasMatch()) << rutas.last().toStdString();
        if (falla) {
            // The refused upload costs only the photo: the vehicle is stored all the same, with no
            // address for it.
            EXPECT_FALSE(vehiculos->creados[0].fotoUrl);
        } else {
            EXPECT_EQ(vehiculos->creados[0].fotoUrl,
                      QStringLiteral("http://127.0.0.1:1/storage/public/") + rutas.last());
        }
        ASSERT_TRUE(waitUntil([&] { return respuestas > 0; }, 3s));
        // abrir() goes on counting from the old value, so without this reset the next round's wait
        // would be over before its dialog answered.
        respuestas = 0;
        clientes->busquedas = 0;
        QCoreApplication::processEvents();
    }
    // The prepared JPEG is a separate file from the PNG in the temporary folder, so it is removed
    // by hand.
    QFile::remove(*picker->archivo);
}

// Once identified, the ticket's customer row names the customer with the points and, except to a waiter or a
// car-wash attendant, the pending credit debt.
TEST_F(ModalIdentificarClienteTest, TheTicketRowShowsNamePointsAndDebt) {
    clientes->clientes.insert(QStringLiteral("5533330000"), Cliente{QStringLiteral("c-9"), QStringLiteral("Carla Ruiz"),
                                                                    QStringLiteral("5533330000")});
    clientes->puntos = PuntosClienteNegocio{80, 0};
    clientes->deuda.totalDeuda = 249.6;
    for (const auto rol : {korvel::domain::UserRole::cajero, korvel::domain::UserRole::mesero}) {
        // A new cart and panel for each role, so that a customer left by the first round cannot
        // satisfy the waits of the second.
        auto cart = std::make_shared<CartProvider>();
        cart->setModality(OrderModality::local);
        // The dialog has to write to the same cart the panel shows. The pointer is valid only
        // within this round, so the fixture's cart is put back at its end.
        contexto.carrito = cart.get();
        korvel::ui::TabletCartPanel::Dependencias deps;
        deps.cart = cart;
        // The role is given to the panel only. The dialog's own restriction stays off, so what
        // differs between the rounds is the ticket row.
        deps.rol = rol;
        deps.identificarCliente = [this](QWidget* panel, const korvel::ui::OpcionesIdentificarCliente& o) {
            dialogo = ModalIdentificarCliente::mostrar(panel, o, {}, contexto);
        };
        korvel::ui::TabletCartPanel panel(deps, 380);
        panel.resize(380, 700);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        QWidget* fila = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] { return (fila = panel.findChild<QWidget*>(QStringLiteral("filaCliente"))) && fila->isVisible(); },
            2s));
        QTest::mouseClick(fila, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return dialogo != nullptr && dialogo->isVisible(); }, 2s));
        QTest::keyClicks(dialogo->findChild<QLineEdit*>(QStringLiteral("telefono")), QStringLiteral("5533330000"));
        ASSERT_TRUE(waitUntil([&] { return dialogo->busquedasIniciadas() == 1 && !dialogo->buscando(); }, 3s));
        QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("confirmar")), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return cart->state().clienteId() == QStringLiteral("c-9"); }, 3s));
        QLabel* puntos = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] { return (puntos = panel.findChild<QLabel*>(QStringLiteral("puntosCliente"))) != nullptr; }, 2s));
        // Searched again because the panel may have replaced its rows when the customer changed,
        // and the earlier pointer could then refer to a deleted widget.
        fila = panel.findChild<QWidget*>(QStringLiteral("filaCliente"));
        EXPECT_EQ(fila->findChild<QLabel*>(QStringLiteral("titulo"))->text(), QStringLiteral("Carla Ruiz"));
        EXPECT_EQ(puntos->text(), QStringLiteral("80 pts"));
        auto* deuda = panel.findChild<QLabel*>(QStringLiteral("deudaCliente"));
        if (rol == korvel::domain::UserRole::mesero) {
            // For a waiter the label must not exist at all; a hidden one would fail here.
            EXPECT_EQ(deuda, nullptr);
        } else {
            ASSERT_NE(deuda, nullptr);
            EXPECT_EQ(deuda->text(), QStringLiteral("Deuda: $249.60"));
            QTest::qWait(300); // the footer measures its new rows after the change
            korvel::test::saveScreenshot(panel, QStringLiteral("identificar_cliente_ticket"));
        }
        contexto.carrito = &carrito;
    }
}

} // namespace
