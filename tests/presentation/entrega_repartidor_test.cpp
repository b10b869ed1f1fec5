// Handing a delivery to a driver: the decision (payment box, notice, payout) as a table, the dialog with a cash
// holder over an in-memory register (one payout per order, a refusal books nothing, the drawer and the print),
// and the driver selector with real clicks.

#include "app/domain/repositories/repartidores_locales_repository.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/repartidores_locales_provider.h"
#include "app/presentation/screens/pedidos/widgets/entrega/dialogo_entrega_repartidor.h"
#include "app/presentation/screens/pedidos/widgets/entrega/selector_repartidor_entrega.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/presentation/cortes_caja_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <mutex>

namespace korvel::ui {
namespace {

using domain::MetodoPago;
using domain::RepartidorLocal;
using domain::Venta;
using entrega_repartidor::TipoAviso;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Orders with chosen payment figures drive a delivery hand-over at three levels: the pure
// decision, the dialog with its services, and the provider behind the driver list. Each order
// built here is a home delivery with the same id, business and folio, so the recorded marks,
// movements and snack texts can be compared literally. The dialog tests press the real buttons and
// then read what the callbacks and the in-memory register recorded. Loading drivers, confirming
// and renaming finish later, so those checks wait for their visible effect first.
Venta pedido(std::optional<MetodoPago> metodo, double total, double envio, double pagado = 0,
             std::optional<double> recibido = std::nullopt) {
    Venta v;
    v.idVenta = u"v-77"_s;
    v.idNegocio = u"n1"_s;
    v.folio = u"12"_s;
    v.metodoPago = metodo;
    v.total = total;
    v.costoEnvio = envio;
    v.montoPagado = pagado;
    v.montoRecibido = recibido;
    v.tipoEntrega = domain::TipoEntrega::domicilio;
    return v;
}

TEST(EntregaRepartidorDecisionTest, NoticeAndPayoutComeFromOneDecision) {
    // One row per outcome: caja is the title of the payment box, linea1 the first line of the
    // notice, and pagar whether the fee is to leave the till. An empty aviso means that no notice
    // is shown.
    struct Caso {
        const char* nombre;
        Venta venta;
        QString caja;
        std::optional<TipoAviso> aviso;
        QString linea1;
        bool pagar;
    };
    // The total includes the fee, so the food is total minus envio: 1234.50 - 60 = 1174.50 for the
    // cash order. For 260 with a fee of 60 the food is 200. Paid 260, the till owes the driver 60;
    // paid 150, 50 of food is still due; received exactly 200, the fee is left for the customer to
    // pay at the door, so the till gives nothing. A shortfall of 0.04 still counts as fully paid,
    // and credit pays the fee out with nothing recorded as paid.
    const std::vector<Caso> casos{
        {"no fee",
         pedido(MetodoPago::tarjeta, 200, 0, 200),
         u"Pedido pagado por Tarjeta ($200.00)"_s,
         std::nullopt,
         {},
         false},
        {"no method, no fee",
         pedido(std::nullopt, 90, 0),
         u"Pedido pagado por Transferencia / Tarjeta ($90.00)"_s,
         std::nullopt,
         {},
         false},
        {"cash: the driver collects everything", pedido(MetodoPago::efectivo, 1234.5, 60, 1234.5),
         u"Comida pagada en Efectivo ($1174.50)"_s, TipoAviso::sinSalidaCaja,
         u"• NO entregues dinero de caja al repartidor."_s, false},
        {"card fully paid: the till pays the fee", pedido(MetodoPago::tarjeta, 260, 60, 260),
         u"Pedido liquidado por Tarjeta ($260.00)"_s, TipoAviso::pagarEnvio,
         u"• Entrégale $60.00 en efectivo de caja al repartidor."_s, true},
        {"transfer 0.04 short still counts as paid", pedido(MetodoPago::transferencia, 260, 60, 0, 259.96),
         u"Pedido liquidado por Transferencia ($260.00)"_s, TipoAviso::pagarEnvio,
         u"• Entrégale $60.00 en efectivo de caja al repartidor."_s, true},
        {"card with a food balance: the driver collects, nothing paid out", pedido(MetodoPago::tarjeta, 260, 60, 150),
         u"Pedido liquidado por Tarjeta ($260.00)"_s, TipoAviso::cobrarAlRepartidor,
         u"• Cobrarle $50.00 en efectivo al repartidor."_s, false},
        {"received only the food: the driver collects the fee", pedido(MetodoPago::tarjeta, 260, 60, 0, 200),
         u"Pedido liquidado por Tarjeta ($260.00)"_s, TipoAviso::sinSalidaCaja,
         u"• NO entregues dinero de caja al repartidor."_s, false},
        {"credit with a fee: the notice and the booking agree", pedido(MetodoPago::credito, 160, 40),
         u"Pedido pagado por Crédito ($160.00)"_s, TipoAviso::pagarEnvio,
         u"• Entrégale $40.00 en efectivo de caja al repartidor."_s, true},
    };
    for (const Caso& c : casos) {
        const auto d = entrega_repartidor::decidir(c.venta);
        EXPECT_EQ(d.caja.titulo, c.caja) << c.nombre;
        EXPECT_EQ(d.aviso.has_value(), c.aviso.has_value()) << c.nombre;
        // Guards the dereferences below; a notice on one side only has already been reported by
        // the check above.
        if (d.aviso && c.aviso) {
            EXPECT_EQ(d.aviso->tipo, *c.aviso) << c.nombre;
            EXPECT_EQ(d.aviso->linea1, c.linea1) << c.nombre;
        }
        EXPECT_EQ(d.pagarEnvio, c.pagar) << c.nombre;
    }
    // Nothing is recorded as paid here, yet the food is still described as 1174.50: the cash texts
    // follow from total and fee.
    const auto efectivo = entrega_repartidor::decidir(pedido(MetodoPago::efectivo, 1234.5, 60));
    EXPECT_EQ(efectivo.aviso->linea2,
              u"• El repartidor cobrará $1234.50 al cliente ($1174.50 productos + $60.00 envío)."_s);
    EXPECT_EQ(efectivo.caja.detalle, u"Envío de $60.00 a cobrar al cliente en destino"_s);
    // Food 200 less the 150 paid leaves 50, which the till takes from the driver; the driver then
    // collects 50 + 60 = 110 from the customer.
    const auto saldo = entrega_repartidor::decidir(pedido(MetodoPago::tarjeta, 260, 60, 150));
    EXPECT_EQ(saldo.aviso->linea2, u"• El repartidor cobrará $110.00 al cliente en destino."_s);
}

TEST(EntregaRepartidorDecisionTest, ReceiverLineAndPrintSwitch) {
    Venta v = pedido(MetodoPago::tarjeta, 100, 0, 100);
    EXPECT_TRUE(entrega_repartidor::lineaReceptor(v).isEmpty());
    // The blanks around the number must not reach the printed line.
    v.telefonoDestinatario = u" 5512345678 "_s;
    EXPECT_EQ(entrega_repartidor::lineaReceptor(v), u"Tel. quien recibe: 5512345678"_s);
    v.nombreDestinatario = u"Ana"_s;
    EXPECT_EQ(entrega_repartidor::lineaReceptor(v), u"Recibe otra persona: Ana · 5512345678"_s);
    // A phone made of blanks counts as none, so the separator goes away with it.
    v.telefonoDestinatario = u"  "_s;
    EXPECT_EQ(entrega_repartidor::lineaReceptor(v), u"Recibe otra persona: Ana"_s);
    // Printing starts on for this card order, off when the second argument is true, and off for a
    // cash order even when it is false.
    EXPECT_TRUE(entrega_repartidor::imprimirAlAbrir(v, false));
    EXPECT_FALSE(entrega_repartidor::imprimirAlAbrir(v, true));
    EXPECT_FALSE(entrega_repartidor::imprimirAlAbrir(pedido(MetodoPago::efectivo, 100, 0), false));
    // The id depends on the order alone: asking twice gives the same one, which lets a repeated
    // hand-over be recognised, and another order gets another id.
    EXPECT_EQ(entrega_repartidor::idPagoEnvio(u"v-77"_s), entrega_repartidor::idPagoEnvio(u"v-77"_s));
    EXPECT_NE(entrega_repartidor::idPagoEnvio(u"v-77"_s), entrega_repartidor::idPagoEnvio(u"v-78"_s));
}

// Drivers held in memory; names compared without case, as the backend's lookup does.
class RepartidoresEnMemoria : public domain::RepartidoresLocalesRepository {
public:
    // Guards the rows and counters, as the provider may call from a worker thread while the test
    // reads on its own.
    std::mutex mutex;
    std::vector<RepartidorLocal> filas;
    // Counts the creations that went through; one refused by falla is not included.
    int creados = 0;
    int lecturas = 0;
    // Makes create, rename and remove throw. Reads keep working, so a list can be loaded first and
    // a write failed afterwards.
    bool falla = false;

    std::vector<RepartidorLocal> getRepartidores(const QString& negocio) override {
        std::lock_guard lock(mutex);
        ++lecturas;
        std::vector<RepartidorLocal> r;
        for (const auto& f : filas) {
            // Removed drivers stay in filas with activo false, so this filter is what makes them
            // disappear from a later read.
            if (f.idNegocio == negocio && f.activo) {
                r.push_back(f);
            }
        }
        return r;
    }
    // Accepts any name, even one already present. Avoiding duplicates is left to the provider, and
    // creados shows whether it did.
    RepartidorLocal crearRepartidor(const QString& negocio, const QString& nombre) override {
        std::lock_guard lock(mutex);
        if (falla) {
            throw std::runtime_error("sin red");
        }
        ++creados;
        // Numbered from the row count: with r1 held, the next is r2. Rows are never erased, so the
        // count does not shrink and a removed driver's id is not handed out again.
        RepartidorLocal r{u"r%1"_s.arg(filas.size() + 1), negocio, nombre, std::nullopt, true, {}};
        filas.push_back(r);
        return r;
    }
    void actualizarRepartidor(const QString& id, const QString& nombre) override {
        std::lock_guard lock(mutex);
        if (falla) {
            throw std::runtime_error("sin red");
        }
        // An id that is not found changes nothing and raises no error.
        for (auto& f : filas) {
            if (f.id == id) {
                f.nombre = nombre;
            }
        }
    }
    void eliminarRepartidor(const QString& id) override {
        std::lock_guard lock(mutex);
        if (falla) {
            throw std::runtime_error("sin red");
        }
        for (auto& f : filas) {
            if (f.id == id) {
                f.activo = false;
            }
        }
    }
};

// Wires the dialog to recording callbacks and to a register with an open cut. Each callback leaves
// a trace in a list or counter, so a test can tell which steps of a confirmation ran and how
// often.
class EntregaRepartidorDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        registro = std::make_shared<test::FakeCortesRepo>();
        registro->activos = {test::corteDePrueba("c-propio", "u1")};
        preferences = std::make_shared<platform::SettingsPreferences>(_dir.filePath(u"p.ini"_s));
        cortes = std::make_shared<CortesCajaProvider>(registro, preferences, nullptr, 1h);
        cortes->startEscuchaCortes(u"n1"_s, u"u1"_s, domain::UserRole::cajero);
        // The cut arrives after the call returns. Without this wait a confirmation could run with
        // no active cut to book the fee on.
        ASSERT_TRUE(test::waitUntil([&] { return cortes->corteActivo().has_value(); }, 5s));
        conductores = std::make_shared<RepartidoresEnMemoria>();
        conductores->filas = {{u"r1"_s, u"n1"_s, u"Beto"_s, std::nullopt, true, {}}};
        repartidores = std::make_shared<RepartidoresLocalesProvider>(conductores);
        // The refusal is thrown before anything is recorded, so marcados holds accepted deliveries
        // only. An entry reads "n1|v-77|Beto", with "-" in place of an absent driver name.
        s.marcarEntregado = [this](const QString& negocio, const QString& id, const std::optional<QString>& nombre) {
            std::lock_guard lock(mutex);
            if (rechazo) {
                throw core::InvalidStateError(*rechazo);
            }
            marcados.push_back(negocio + u"|"_s + id + u"|"_s + nombre.value_or(u"-"_s));
        };
        s.repartidores = repartidores;
        s.cortes = cortes;
        // Answers with a finished future, so the drawer adds no wait of its own to the
        // confirmation; the reason text is kept to be compared.
        s.abrirCajon = [this](QWidget*, const QString& motivo) {
            cajon << motivo;
            return QtFuture::makeReadyFuture(true);
        };
        s.imprimirTicket = [this](QWidget*, const Venta& v) {
            impresos << v.folio;
            return QtFuture::makeReadyFuture();
        };
        s.refrescarPedidos = [this] { ++refrescos; };
        ventana.resize(900, 700);
        ventana.show();
    }
    // Work still on the global pool ends here, before the members that the callbacks reach through
    // this are destroyed.
    void TearDown() override { QThreadPool::globalInstance()->waitForDone(); }

    // Opens the dialog and finds it as a child of ventana. The search returns a single match, so a
    // previous dialog has to be gone, as cerrado checks, before another is opened. Pass resultado
    // when the answer given on closing matters.
    DialogoEntregaRepartidor* abrir(const Venta& v, QFuture<bool>* resultado = nullptr) {
        auto futuro = DialogoEntregaRepartidor::show(&ventana, v, s);
        if (resultado) {
            *resultado = futuro;
        }
        auto* d = ventana.findChild<DialogoEntregaRepartidor*>();
        EXPECT_TRUE(d != nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        return d;
    }

    // Waits until the dialog is no longer a child of the window, which is stronger than its being
    // hidden.
    bool cerrado() {
        return test::waitUntil([&] { return ventana.findChild<DialogoEntregaRepartidor*>() == nullptr; }, 5s);
    }

    // Texts of the snack bars that exist under the window at this moment; one that has already
    // gone is not listed.
    QStringList snacks() const {
        QStringList t;
        for (auto* b : ventana.findChildren<SnackBar*>()) {
            t << b->text();
        }
        return t;
    }

    QTemporaryDir _dir;
    std::shared_ptr<test::FakeCortesRepo> registro;
    std::shared_ptr<platform::Preferences> preferences;
    std::shared_ptr<CortesCajaProvider> cortes;
    std::shared_ptr<RepartidoresEnMemoria> conductores;
    std::shared_ptr<RepartidoresLocalesProvider> repartidores;
    EntregaRepartidorServicios s;
    std::mutex mutex;
    // When set, marking the delivery fails with this message.
    std::optional<QString> rechazo;
    QStringList marcados, cajon, impresos;
    int refrescos = 0;
    // Declared last and so destroyed first: a dialog still parented to it goes while the services
    // and the recording lists are alive.
    QWidget ventana;
};

TEST_F(EntregaRepartidorDialogTest, ACardOrderBooksItsFeeOnceOverTwoHandOvers) {
    const Venta v = pedido(MetodoPago::tarjeta, 260, 60, 260);
    // The same order is handed over twice through two separate dialogs, as if it had been
    // confirmed again later.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        QFuture<bool> resultado;
        auto* d = abrir(v, &resultado);
        ASSERT_TRUE(d->botonCajon() != nullptr) << "the pay-out notice offers the drawer";
        EXPECT_TRUE(d->switchImprimir()->isChecked()) << "a card order not printed yet starts with the print on";
        // The chips appear once the drivers have been read, so a click before that would find no
        // chip for Beto.
        ASSERT_TRUE(test::waitUntil([&] { return !d->selector()->chips().empty(); }, 5s)) << "drivers loaded";
        QTest::mouseClick(d->selector()->chipDe(u"Beto"_s), Qt::LeftButton);
        EXPECT_EQ(d->campoRepartidor()->text(), u"Beto"_s);
        if (vuelta == 0) {
            test::saveScreenshot(*d, u"entrega_repartidor_pagar_envio"_s);
        }
        QTest::mouseClick(d->botonConfirmar(), Qt::LeftButton);
        ASSERT_TRUE(cerrado());
        EXPECT_TRUE(resultado.result());
    }
    // The booking is the one effect that must not double. The drawer, the mark, the print and the
    // refresh each happen on both rounds, as the checks below count.
    ASSERT_EQ(registro->registrados.size(), 1u) << "the second hand-over writes the same movement";
    const auto& m = registro->registrados.front();
    EXPECT_EQ(m.concepto, u"Pago envío a repartidor (Completo) · pedido #12"_s);
    EXPECT_EQ(m.idCorte, u"c-propio"_s);
    EXPECT_EQ(m.metodoPago, u"efectivo"_s);
    EXPECT_EQ(m.tipo, domain::TipoMovimientoCaja::salida);
    // The fee alone, not the order's total of 260.
    EXPECT_DOUBLE_EQ(m.monto, 60);
    EXPECT_EQ(m.idVenta, u"v-77"_s);
    EXPECT_EQ(cajon, QStringList({u"Pago envío repartidor #12"_s, u"Pago envío repartidor #12"_s}));
    EXPECT_EQ(marcados, QStringList({u"n1|v-77|Beto"_s, u"n1|v-77|Beto"_s}));
    EXPECT_EQ(impresos.size(), 2);
    EXPECT_EQ(refrescos, 2);
    EXPECT_TRUE(snacks().contains(u"Pedido #12 entregado a Beto."_s));
}

TEST_F(EntregaRepartidorDialogTest, AnExitAlreadyOnTheOwnCutIsNotBookedAgain) {
    // An exit for the same order with another id and an older wording: "envio" without the accent
    // and no "(Completo)". It must be recognised all the same, so the check cannot rest on an
    // identical concept.
    domain::MovimientoCaja previo;
    previo.idMovimiento = u"antiguo"_s;
    previo.idVenta = u"v-77"_s;
    previo.tipo = domain::TipoMovimientoCaja::salida;
    previo.concepto = u"Pago envio a repartidor · pedido #12"_s;
    registro->movimientosCorte = {previo};
    // Fully paid by transfer with a fee, so a payment would be booked if the earlier exit were not
    // there.
    auto* d = abrir(pedido(MetodoPago::transferencia, 260, 60, 260));
    QTest::mouseClick(d->botonConfirmar(), Qt::LeftButton);
    ASSERT_TRUE(cerrado());
    EXPECT_TRUE(registro->registrados.empty());
    EXPECT_EQ(cajon.size(), 1) << "the drawer still opens for the fee";
}

TEST_F(EntregaRepartidorDialogTest, ARefusedDeliveryShowsTheErrorAndBooksNothing) {
    rechazo = u"El pedido está cancelado"_s;
    QFuture<bool> resultado;
    // Food is 200 and 150 is paid, so this order shows the notice to collect 50 from the driver,
    // together with the receiver line.
    Venta saldo = pedido(MetodoPago::tarjeta, 260, 60, 150);
    saldo.nombreDestinatario = u"Ana"_s;
    saldo.telefonoDestinatario = u"5512345678"_s;
    auto* d = abrir(saldo, &resultado);
    test::saveScreenshot(*d, u"entrega_repartidor_cobrar"_s);
    // A name that is not in the list, with blanks around it, to see it added as a new driver.
    d->campoRepartidor()->setText(u"  Nuevo Chofer "_s);
    QTest::mouseClick(d->botonConfirmar(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil(
        [&] { return snacks().contains(u"Error al entregar pedido: El pedido está cancelado"_s); }, 5s));
    EXPECT_FALSE(d->ocupado()) << "it can be confirmed again";
    EXPECT_TRUE(d->botonConfirmar()->isEnabled());
    EXPECT_FALSE(resultado.isFinished()) << "the dialog stays open";
    // Booking, drawer and print all depend on the delivery having been accepted; if any ran before
    // the marking, a refused order would leave money or paper behind.
    EXPECT_TRUE(registro->registrados.empty());
    EXPECT_TRUE(cajon.isEmpty());
    EXPECT_TRUE(impresos.isEmpty());
    // Beto plus the typed name. The driver is saved independently of the marking, so it needs a
    // wait of its own.
    ASSERT_TRUE(test::waitUntil([&] { return repartidores->repartidores().size() == 2; }, 5s))
        << "the typed name joins the frequent drivers whatever the marking does";
    QTest::mouseClick(d->botonCancelar(), Qt::LeftButton);
    ASSERT_TRUE(cerrado());
    // Cancelling after a refusal still ends the future, with false.
    EXPECT_FALSE(resultado.result());
}

TEST_F(EntregaRepartidorDialogTest, CashOrderWithoutNameAndFleetDriver) {
    // The driver keeps the 40 out of the 160 collected in cash, so there is no payout, no drawer
    // button, and the print switch starts off.
    auto* d = abrir(pedido(MetodoPago::efectivo, 160, 40, 160));
    test::saveScreenshot(*d, u"entrega_repartidor_efectivo"_s);
    EXPECT_EQ(d->botonCajon(), nullptr);
    EXPECT_FALSE(d->switchImprimir()->isChecked());
    QTest::mouseClick(d->botonConfirmar(), Qt::LeftButton);
    ASSERT_TRUE(cerrado());
    EXPECT_TRUE(registro->registrados.empty());
    EXPECT_TRUE(cajon.isEmpty());
    // With the field left empty the callback gets no name at all, not an empty one.
    EXPECT_EQ(marcados, QStringList({u"n1|v-77|-"_s}));
    EXPECT_TRUE(snacks().contains(u"Pedido #12 entregado."_s));

    Venta flota = pedido(MetodoPago::efectivo, 160, 40, 160);
    // With a fleet driver's id on the order there is no selector, and the name already on the
    // order is the one sent with the mark.
    flota.idRepartidor = u"flota-3"_s;
    flota.nombreRepartidor = u"Carla"_s;
    auto* f = abrir(flota);
    EXPECT_EQ(f->selector(), nullptr) << "a fleet driver is not chosen here";
    QTest::mouseClick(f->botonConfirmar(), Qt::LeftButton);
    ASSERT_TRUE(cerrado());
    EXPECT_EQ(marcados.last(), u"n1|v-77|Carla"_s);
}

TEST_F(EntregaRepartidorDialogTest, SelectorChipsFoldRenameAndRemove) {
    // Added before the dialog opens, because a list that has been loaded is not read again.
    conductores->filas.push_back({u"r2"_s, u"n1"_s, u"Ana"_s, std::nullopt, true, {}});
    conductores->filas.push_back({u"r3"_s, u"n1"_s, u"Zoe"_s, std::nullopt, true, {}});
    auto* d = abrir(pedido(MetodoPago::efectivo, 100, 0, 100));
    auto* sel = d->selector();
    ASSERT_TRUE(test::waitUntil([&] { return sel->chips().size() == 3; }, 5s));
    // Typed in lower case with a trailing blank, yet it must still mark the chip of "Ana".
    QTest::keyClicks(d->campoRepartidor(), u"ana "_s);
    test::saveScreenshot(*d, u"entrega_repartidor_selector"_s);
    EXPECT_TRUE(sel->chipDe(u"Ana"_s)->property("elegido").toBool()) << "a trailing blank still selects";
    // Folding empties chips() and puts the count in the link, so chips are looked up again after
    // unfolding instead of reusing earlier pointers.
    QTest::mouseClick(sel->enlaceLista(), Qt::LeftButton);
    EXPECT_EQ(sel->enlaceLista()->text(), u"Ver lista (3)"_s);
    EXPECT_TRUE(sel->chips().empty());
    QTest::mouseClick(sel->enlaceLista(), Qt::LeftButton);
    EXPECT_EQ(sel->enlaceLista()->text(), u"Ocultar lista"_s);

    // Rename the chosen driver through the right-click menu: the field follows.
    auto* chip = sel->chipDe(u"Ana"_s);
    ASSERT_NE(chip, nullptr);
    // Emits the signal that a right click would cause, so the menu opens without depending on the
    // platform's mouse handling.
    emit chip->customContextMenuRequested({2, 2});
    auto* menu = sel->findChild<QDialog*>(u"menuRepartidor"_s);
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->findChild<QPushButton*>(u"editarRepartidor"_s), Qt::LeftButton);
    auto* editar = sel->findChild<QDialog*>(u"editarNombreRepartidor"_s);
    ASSERT_NE(editar, nullptr);
    auto* nombre = editar->findChild<QLineEdit*>(u"nuevoNombreRepartidor"_s);
    nombre->clear();
    QTest::keyClicks(nombre, u"   "_s);
    QTest::mouseClick(editar->findChild<QPushButton*>(u"guardarNombreRepartidor"_s), Qt::LeftButton);
    // isHidden looks at the label's own flag, so the result does not depend on whether its parent
    // windows are on screen.
    EXPECT_FALSE(editar->findChild<QLabel*>(u"errorNombreRepartidor"_s)->isHidden()) << "a blank name is refused";
    nombre->setText(u"Anita"_s);
    QTest::mouseClick(editar->findChild<QPushButton*>(u"guardarNombreRepartidor"_s), Qt::LeftButton);
    // The field changes once the rename has been saved, which happens after the click returns.
    ASSERT_TRUE(test::waitUntil([&] { return d->campoRepartidor()->text() == u"Anita"_s; }, 5s));
    EXPECT_NE(sel->chipDe(u"Anita"_s), nullptr);

    // Removing another driver keeps the field; removing the chosen one empties it.
    for (const QString& quien : {u"Zoe"_s, u"Anita"_s}) {
        // Zoe goes first, while Anita is still the chosen driver; in the other order the field
        // would already be empty and the check for Zoe would prove nothing.
        emit sel->chipDe(quien)->customContextMenuRequested({2, 2});
        auto* m = sel->findChild<QDialog*>(u"menuRepartidor"_s);
        ASSERT_NE(m, nullptr);
        QTest::mouseClick(m->findChild<QPushButton*>(u"eliminarRepartidor"_s), Qt::LeftButton);
        auto* confirmar = sel->findChild<QDialog*>(u"confirmarEliminarRepartidor"_s);
        ASSERT_NE(confirmar, nullptr);
        QTest::mouseClick(confirmar->findChild<QPushButton*>(u"confirmarEliminar"_s), Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return sel->chipDe(quien) == nullptr; }, 5s)) << quien.toStdString();
        // One comparison for both rounds: the text must be empty exactly when the removed driver
        // is Anita.
        EXPECT_EQ(d->campoRepartidor()->text().isEmpty(), quien == u"Anita"_s) << quien.toStdString();
    }
    QTest::mouseClick(d->botonCancelar(), Qt::LeftButton);
    ASSERT_TRUE(cerrado());
}

TEST(RepartidoresLocalesProviderTest, LoadsOnceAddsWithoutCaseAndLogsFailures) {
    auto repo = std::make_shared<RepartidoresEnMemoria>();
    // Stored in capitals so that the lower-case name added later can match only if case is
    // ignored.
    repo->filas = {{u"r1"_s, u"n1"_s, u"ANA"_s, std::nullopt, true, {}}};
    RepartidoresLocalesProvider p(repo);
    auto sinNegocio = p.agregarRepartidor(u"Luis"_s);
    ASSERT_TRUE(test::waitUntil([&] { return sinNegocio.isFinished(); }));
    EXPECT_FALSE(sinNegocio.result().has_value()) << "before any load nothing is added";
    auto carga = p.cargarRepartidores(u"n1"_s);
    ASSERT_TRUE(test::waitUntil([&] { return carga.isFinished(); }));
    auto otra = p.cargarRepartidores(u"n1"_s);
    ASSERT_TRUE(test::waitUntil([&] { return otra.isFinished(); }));
    EXPECT_EQ(repo->lecturas, 1) << "a loaded list is not read again";
    auto ana = p.agregarRepartidor(u"  ana "_s);
    ASSERT_TRUE(test::waitUntil([&] { return ana.isFinished(); }));
    // The trimmed name matches "ANA", so the existing driver is returned and the repository is not
    // asked to create one.
    EXPECT_EQ(ana.result()->id, u"r1"_s);
    EXPECT_EQ(repo->creados, 0);
    auto beto = p.agregarRepartidor(u"beto"_s);
    ASSERT_TRUE(test::waitUntil([&] { return beto.isFinished(); }));
    ASSERT_EQ(p.repartidores().size(), 2u);
    EXPECT_EQ(p.repartidores()[0].nombre, u"ANA"_s);
    // A new name is kept as typed, with no change of case.
    EXPECT_EQ(p.repartidores()[1].nombre, u"beto"_s);
    auto vacio = p.actualizarRepartidor(u"r1"_s, u"  "_s);
    ASSERT_TRUE(test::waitUntil([&] { return vacio.isFinished(); }));
    // A blank name is refused through a false result rather than an exception.
    EXPECT_FALSE(vacio.result());
    // From here the repository throws; the provider must turn that into a false result and leave
    // its list alone.
    repo->falla = true;
    auto fallo = p.eliminarRepartidor(u"r1"_s);
    ASSERT_TRUE(test::waitUntil([&] { return fallo.isFinished(); }));
    EXPECT_FALSE(fallo.result());
    EXPECT_EQ(p.repartidores().size(), 2u) << "a failed removal keeps the list";
}

} // namespace
} // namespace korvel::ui
