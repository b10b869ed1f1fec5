// The phone's vehicle card against the stand-in: a size class chosen on the card changes the ticket at once and
// reaches the customer's stored vehicle in the background; a write the backend never gets is logged by the
// vehicle's id alone, and the ticket keeps the class.

#include "app/data/repositories/clientes/supabase_vehiculos_repository.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/http/curl_http_client.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/widgets/pos/cart/vehiculo_cart_badge.h"
#include "localplatform/server/pg_connection.h"
#include "tests/presentation/cart_fixtures.h"
#include "tests/support/event_wait.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/log_capture.h"
#include "tests/support/qstring_printer.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Fresh ids keep the rows of one test apart from those of the others in the shared database, since
// the fixture does not delete what it inserts.
QString nuevo() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Each test gets its own business, owner, customer and vehicle, and a visible badge over a real
// cart and repository. The repository's requests go through the fault proxy, while seeding and
// checking use SQL connections that bypass it, so a fault rule cannot disturb what the test itself
// reads.
class VehiculoClaseStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& platform = test::localPlatform();
        idNegocio = nuevo();
        const QString duena = u"adm-"_s + idNegocio;
        idCliente = nuevo();
        idVehiculo = nuevo();
        // The rows go in from the referenced to the referring one: owner, business, customer,
        // their link, and then the vehicle that names both customer and business.
        auto db = pg();
        db.exec("insert into profiles (id, display_name, rol) values ($1, 'Marisol', 'admin')", {duena.toStdString()});
        db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Autolavado Ñandú', $2)",
                {idNegocio.toStdString(), duena.toStdString()});
        db.exec("insert into clientes (id, nombre_completo, telefono) values ($1, 'Carlos Méndez', '5587654321')",
                {idCliente.toStdString()});
        db.exec("insert into clientes_negocio (id_cliente, id_negocio) values ($1, $2)",
                {idCliente.toStdString(), idNegocio.toStdString()});
        // The size starts as sin_clasificar, the value the tests look for to show that no write
        // has arrived yet.
        db.exec(
            "insert into cliente_vehiculos (id, id_cliente, id_negocio, marca_modelo, color, placa, tipo_tamano, "
            "numero_tapetes_default) values ($1, $2, $3, 'Nissan X-Trail', 'Gris', 'NXT-4521', 'sin_clasificar', 4)",
            {idVehiculo.toStdString(), idCliente.toStdString(), idNegocio.toStdString()});
        proxy = std::make_unique<test::FaultProxy>(platform.supabaseUrl.toStdString());
        // The token is minted once and moved into the lambda, which hands out the same one for
        // each request and so depends on no local of SetUp.
        auto backend = std::make_shared<platform::BackendClient>(
            std::make_shared<platform::CurlHttpClient>(), proxy->url(), platform.supabaseAnonKey.toStdString(),
            [t = platform.mintBackendToken(duena, idNegocio).toStdString()] { return std::optional<std::string>(t); });
        // Five seconds leave room for the 1500 ms delay used below and stay under the 20 s that
        // the tests wait for a write.
        backend->setDefaultTimeout(5s);
        // No device cache: a write the backend does not take is a failure the card has to live with.
        repo = std::make_shared<data::SupabaseVehiculosRepository>(backend, nullptr);

        cart = std::make_shared<CartProvider>();
        cart->actualizarDesdeNegocio(idNegocio, std::nullopt, 0);
        ConfiguracionLinea lavado;
        lavado.producto = testing::lavado();
        lavado.variante = lavado.producto.variantes.front();
        cart->addConfiguracion(lavado);
        // The vehicle is read back through the repository, so the cart starts from the stored row.
        // The size check guards front() against an empty list, and a failure here keeps the test
        // body from running.
        const auto vehiculos = repo->getVehiculosByCliente(idCliente);
        ASSERT_EQ(vehiculos.size(), 1u);
        cart->setVehiculo(vehiculos.front(), idNegocio, 4);

        host = std::make_unique<QWidget>();
        host->resize(400, 200);
        auto* v = new QVBoxLayout(host.get());
        VehiculoCartBadge::Dependencias d;
        d.cart = cart;
        d.productosCatalogo = [] { return std::vector<domain::Producto>{testing::lavado()}; };
        // Each write's future is kept, so a test can follow the write in the background and
        // TearDown can wait for it.
        d.guardarVehiculo = [this](const domain::ClienteVehiculo& veh) {
            escrituras.push_back(guardarClaseVehiculo(repo, veh));
        };
        // Adding the badge to the layout makes host its parent and owner. The raw pointer is valid
        // only while host lives and must not be deleted by hand.
        badge = new VehiculoCartBadge(std::move(d));
        v->addWidget(badge);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }
    // Gives every started write up to 20 s to end before the fixture's members are released, also
    // when a test stopped early at a failed assertion.
    void TearDown() override {
        for (auto& f : escrituras) {
            test::waitUntil([&] { return f.isFinished(); }, 20s);
        }
    }

    localplatform::PgConnection pg() const {
        return localplatform::PgConnection(test::localPlatform().databaseUrl.toStdString());
    }
    // The stored vehicle's size and its class for this business.
    std::pair<std::string, std::string> claseGuardada() {
        auto db = pg();
        // The size is a column and the class for this business is a key inside a JSON column. The
        // cast to text makes the operator look the id up as a key, and coalesce turns a missing
        // class into an empty string. A missing row gives two empty strings.
        const auto r = db.exec("select tipo_tamano, coalesce(clasificaciones_por_negocio ->> $2::text, '') from "
                               "cliente_vehiculos where id = $1",
                               {idVehiculo.toStdString(), idNegocio.toStdString()});
        return r.rows() == 0 ? std::pair<std::string, std::string>{} : std::pair{r.text(0, 0), r.text(0, 1)};
    }
    // The size chosen from the chip's menu, as the operator's tap on the entry.
    void elegir(const QString& clave) {
        // Pending events run first, so that the visibility tested below is the current one.
        QApplication::processEvents();
        QToolButton* chip = nullptr;
        // Several chips may carry this name. Only a visible one can be tapped by an operator, so
        // hidden ones are passed over.
        for (auto* b : badge->findChildren<QToolButton*>(u"tamanoVehiculo"_s)) {
            if (b->isVisible()) {
                chip = b;
            }
        }
        // A failed assertion leaves only this helper, not the calling test, which is why the tests
        // check the number of writes right after choosing.
        ASSERT_NE(chip, nullptr);
        // Entries are matched by the key in their data, not by their label, and trigger() runs the
        // action without opening the menu, whose event loop could block the test.
        for (QAction* a : chip->menu()->actions()) {
            if (a->data().toString() == clave) {
                a->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no entry " << clave.toStdString();
    }

    QString idNegocio;
    QString idCliente;
    QString idVehiculo;
    // Members are released in reverse order: the window with the badge goes first, then the cart,
    // the repository and last the proxy that the requests run through.
    std::unique_ptr<test::FaultProxy> proxy;
    std::shared_ptr<data::SupabaseVehiculosRepository> repo;
    std::shared_ptr<CartProvider> cart;
    std::unique_ptr<QWidget> host;
    VehiculoCartBadge* badge = nullptr;
    std::vector<QFuture<void>> escrituras;
};

// The rule has to be in place before the choice, because choosing starts the write immediately.
TEST_F(VehiculoClaseStandInTest, AClassChosenOnTheCardIsOnTheTicketAtOnceAndThenOnTheStoredVehicle) {
    // The backend takes its time: the card and the ticket do not wait for it.
    proxy->addRule({test::FaultMatch{"PATCH", "/cliente_vehiculos"}, test::FaultMode::delay, 1, 0, 1500ms});
    elegir(u"suv"_s);
    ASSERT_TRUE(cart->state().vehiculo());
    EXPECT_EQ(cart->state().vehiculo()->clasificacionParaNegocio(idNegocio), u"suv"_s);
    ASSERT_EQ(escrituras.size(), 1u);
    // This check and the next must run within the 1500 ms delay, as the future is unfinished and
    // the row unchanged only for that long.
    EXPECT_FALSE(escrituras[0].isFinished()) << "the write runs in the background";
    EXPECT_EQ(claseGuardada().first, "sin_clasificar");

    ASSERT_TRUE(test::waitUntil([&] { return escrituras[0].isFinished(); }, 20s));
    EXPECT_EQ(proxy->hits(0), 1);
    // One choice updates both places: the vehicle's general size and its class for this business.
    EXPECT_EQ(claseGuardada(), (std::pair<std::string, std::string>{"suv", "suv"}));
}

TEST_F(VehiculoClaseStandInTest, AWriteTheBackendNeverGetsIsLoggedWithoutPersonalDataAndTheTicketKeepsTheClass) {
    proxy->addRule({test::FaultMatch{"PATCH", "/cliente_vehiculos"}, test::FaultMode::refuse, -1});
    // The capture has to exist before the class is chosen, or a line logged early by the failing
    // write would be lost.
    test::LogCapture log;
    elegir(u"sedan"_s);
    ASSERT_EQ(escrituras.size(), 1u);
    // The future must finish although the write failed, so whoever waits for it is not left
    // hanging.
    ASSERT_TRUE(test::waitUntil([&] { return escrituras[0].isFinished(); }, 20s));
    QApplication::processEvents();

    // At least one attempt is asked for rather than exactly one, which leaves the number of tries
    // open.
    EXPECT_GE(proxy->hits(0), 1);
    EXPECT_EQ(claseGuardada().first, "sin_clasificar") << "nothing reached the stored vehicle";
    ASSERT_TRUE(cart->state().vehiculo());
    EXPECT_EQ(cart->state().vehiculo()->clasificacionParaNegocio(idNegocio), u"sedan"_s);
    EXPECT_EQ(cart->state().vehiculo()->tipoTamano, u"sedan"_s);
    const QString lineas = log.joined();
    EXPECT_TRUE(lineas.contains(u"No se guardó la clase del vehículo "_s + idVehiculo)) << lineas.toStdString();
    // These are parts of the seeded name, phone, plate and model. First name and surname are
    // tested apart, so that a line with just one of them fails too.
    for (const QString& personal : {u"Carlos"_s, u"Méndez"_s, u"5587654321"_s, u"NXT-4521"_s, u"X-Trail"_s}) {
        EXPECT_FALSE(lineas.contains(personal)) << personal.toStdString() << " in " << lineas.toStdString();
    }
}

} // namespace
} // namespace korvel::ui
