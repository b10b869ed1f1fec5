// Cancelling an order from its card: who may, the reason dialog or the administrator's PIN, the annotated
// reason, the activity entries, the refund of a paid order (also once the card is gone) and the kept deposit of
// a scheduled one; the reason dialog with real clicks.

#include "app/core/utils/clock.h"
#include "app/presentation/screens/pedidos/widgets/dialogo_cancelar_pedido_motivo.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_handlers.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>

#include <atomic>
#include <mutex>
#include <semaphore>

namespace korvel::ui {
namespace {

using domain::UserRole;
using domain::Venta;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Runs the cancel and charge handlers of the order card, and the reason dialog, against services
// that record their calls as short texts. A cancellation goes from the role check to the reason or
// the PIN, then to the cancel call, the activity entries and, for a paid order that is not
// scheduled, the refund. The stubs for questions and follow-up work return finished futures, while
// the cancel call can be held on a semaphore or made to throw. The clock is fixed at 13:07 for the
// flow tests, so the annotated reason can be compared whole.
TEST(PedidosCancelarTest, AnnotatedReasonOnATwelveHourClock) {
    struct Caso {
        QTime hora;
        QString motivo;
        QString esperado;
    };
    const std::vector<Caso> casos{
        {QTime(0, 5), u"  Sin repartidores "_s,
         u"[Cancelado - Aprobado por: Ana (Admin) a las 12:05 AM] Sin repartidores"_s},
        {QTime(13, 7), u""_s, u"[Cancelado - Aprobado por: Ana (Admin) a las 01:07 PM]"_s},
        {QTime(12, 0), u"   "_s, u"[Cancelado - Aprobado por: Ana (Admin) a las 12:00 PM]"_s},
        {QTime(9, 30), u"cliente"_s, u"[Cancelado - Aprobado por: Ana (Admin) a las 09:30 AM] cliente"_s},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(PedidosCardHandlers::motivoAnotado(u"Ana"_s, u"Admin"_s, c.hora, c.motivo), c.esperado);
    }
}

// Holds the card in a page stack and supplies the services that the handlers are given. The
// lambdas read the members at call time, so a test can change the role, the reason or the approval
// between two calls.
class PedidosCancelarFlujoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The override is shared by the whole process, so TearDown has to reset it or later tests
        // would run at this time as well.
        core::Clock::setOverride([] { return QDateTime(QDate(2026, 3, 4), QTime(13, 7)); });
        pila.resize(500, 500);
        pila.show();
        tarjeta = new QWidget;
        pila.push([this] { return tarjeta.data(); });
        s.rol = [this] { return rol; };
        s.negocioActivo = [] { return std::optional<QString>(u"n1"_s); };
        auto& c = s.cancelacion;
        c.cancelar = [this](const QString& negocio, const QString& id, const QString& motivo) {
            // Waits here only when a test asks for it, and before the lock is taken. The test has
            // to release the semaphore, or TearDown would wait for this job without end.
            if (bloquear) {
                soltar.acquire();
            }
            std::lock_guard lock(mutex);
            // A refusal throws before anything is recorded, so an empty cancelados means that the
            // cancellation did not go through.
            if (rechazo) {
                throw std::runtime_error(rechazo->toStdString());
            }
            cancelados << negocio + u"|"_s + id + u"|"_s + motivo;
        };
        c.pedirMotivo = [this](QWidget*, bool agendado, const QString& folio, double pagado) {
            // The flag is formatted as a number, so an unscheduled order 12 with 120 paid is
            // recorded as 0|12|120.
            pedidos << u"%1|%2|%3"_s.arg(agendado).arg(folio).arg(pagado);
            return QtFuture::makeReadyFuture(motivo);
        };
        c.autorizar = [this](QWidget*, const SolicitudAutorizacion& sol) {
            // Type, title and amount are joined so that one comparison covers the whole request
            // for approval.
            solicitudes << sol.tipo + u"|"_s + sol.titulo + u"|"_s + QString::number(sol.monto);
            return QtFuture::makeReadyFuture(autorizacion);
        };
        c.registrarEvento = [this](const RegistroActividadProvider::Evento& e) {
            eventos.push_back(e);
            return QtFuture::makeReadyFuture();
        };
        c.registrarDevolucion = [this](QWidget*, const Venta& v, double monto) {
            devoluciones << v.idVenta + u"|"_s + QString::number(monto);
            return QtFuture::makeReadyFuture();
        };
        // The order, the refund and the running register each have a different id, so an entry's
        // idCorte tells which source it was taken from.
        c.corteDevolucion = [](const Venta&) { return std::optional<QString>(u"c-paga"_s); };
        c.corteOperativo = [] { return std::optional<QString>(u"c-opera"_s); };
        c.idOperador = [] { return u"op-1"_s; };
        c.nombreOperador = [] { return u"Ana"_s; };
    }
    void TearDown() override {
        // Jobs on the pool use the mutex and the lists of this fixture, so they must end before it
        // is destroyed. The clock is reset after that, as a job could still be reading it.
        QThreadPool::globalInstance()->waitForDone();
        core::Clock::reset();
    }

    QStringList avisos() const {
        QStringList t;
        for (auto* b : pila.window()->findChildren<SnackBar*>()) {
            t << b->text();
        }
        return t;
    }

    // Paid in full, with 20 of the 120 from the wallet. The cash part is therefore 100, which
    // keeps the two amounts apart in the checks.
    Venta pagada() const {
        Venta v;
        v.idVenta = u"v-12"_s;
        v.folio = u"12"_s;
        v.total = 120;
        v.montoPagado = 120;
        v.montoBilletera = 20;
        v.idCorte = u"c-venta"_s;
        v.nombreMesa = u"Mesa 4"_s;
        v.estadoVenta = domain::EstadoVenta::pagada;
        return v;
    }

    PageStack pila{new QWidget};
    // Becomes null when the card is deleted, whether by a test or by its parent.
    QPointer<QWidget> tarjeta;
    PedidosCardServicios s;
    std::optional<UserRole> rol = UserRole::admin;
    // The outer blanks are there to show that the reason is trimmed on its way to the cancellation
    // and the activity entry. Empty means that the user backed out.
    std::optional<QString> motivo = u"  Sin repartidores "_s;
    // Empty stands for a PIN request that ended without approval.
    std::optional<domain::ResultadoAutorizacion> autorizacion;
    std::optional<QString> rechazo;
    std::atomic<bool> bloquear = false;
    // Starts at 0, so the first acquire blocks until a test releases it.
    std::binary_semaphore soltar{0};
    std::mutex mutex;
    QStringList cancelados, pedidos, solicitudes, devoluciones;
    std::vector<RegistroActividadProvider::Evento> eventos;
};

TEST_F(PedidosCancelarFlujoTest, OnlyAdministratorsAndCashiersReachADialog) {
    // The last entry is a user with no role, who is refused just like the floor staff.
    for (const auto quien : {std::optional(UserRole::mesero), std::optional(UserRole::cocinero),
                             std::optional(UserRole::lavador), std::optional<UserRole>()}) {
        rol = quien;
        PedidosCardHandlers::ejecutarCancelar(tarjeta, pagada(), s);
    }
    // One message for each of the four refusals, and the empty lists after it show that no reason
    // or PIN was asked for.
    EXPECT_EQ(avisos().count(u"No tienes permisos para cancelar pedidos. Contacta a un administrador."_s), 4);
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_TRUE(solicitudes.isEmpty());
    // Backing out of the reason changes nothing.
    rol = UserRole::admin;
    motivo.reset();
    PedidosCardHandlers::ejecutarCancelar(tarjeta, pagada(), s);
    // The condition is never met, so this is a plain 100 ms wait in which an unwanted cancellation
    // would have time to show.
    test::waitUntil([] { return false; }, 100ms);
    EXPECT_EQ(pedidos.size(), 1);
    EXPECT_TRUE(cancelados.isEmpty());
}

TEST_F(PedidosCancelarFlujoTest, AnAdministratorCancelsAPaidOrderAndItsCashIsRefunded) {
    PedidosCardHandlers::ejecutarCancelar(tarjeta, pagada(), s);
    ASSERT_TRUE(test::waitUntil([&] { return avisos().contains(u"Pedido 12 cancelado exitosamente."_s); }, 5s));
    EXPECT_EQ(pedidos, QStringList({u"0|12|120"_s}));
    EXPECT_EQ(cancelados,
              QStringList({u"n1|v-12|[Cancelado - Aprobado por: Ana (Admin) a las 01:07 PM] Sin repartidores"_s}));
    // The refund service is given the full 120 paid; only the activity entry further down speaks
    // of the cash part.
    EXPECT_EQ(devoluciones, QStringList({u"v-12|120"_s}));
    ASSERT_EQ(eventos.size(), 2u);
    const auto& e = eventos[0];
    EXPECT_EQ(e.tipoEvento, u"cancelacion_pedido"_s);
    EXPECT_EQ(e.titulo, u"Cancelación Pedido #12"_s);
    // The entry holds the bare reason, while the cancel call got it with the approval bracket in
    // front.
    EXPECT_EQ(e.descripcion, u"Sin repartidores"_s);
    EXPECT_EQ(e.metodoAutorizacion, u"admin_directo"_s);
    EXPECT_EQ(e.rolSolicitante, u"admin"_s);
    EXPECT_EQ(e.idAdminAutorizador, u"op-1"_s);
    EXPECT_EQ(e.nombreAdminAutorizador, u"Ana"_s);
    EXPECT_EQ(e.idCorte, u"c-venta"_s);
    EXPECT_DOUBLE_EQ(e.monto, 120);
    // Comparing the dumped text also fixes the order of the keys, and 120.0 shows that the amount
    // is kept as a floating-point number.
    EXPECT_EQ(e.detallesJson.dump(), R"({"mesa":"Mesa 4","era_pagada":true,"monto_pagado":120.0})");
    const auto& r = eventos[1];
    EXPECT_EQ(r.tipoEvento, u"devolucion_reembolso"_s);
    EXPECT_EQ(r.descripcion, u"Reembolso de $100.00 en efectivo por cancelación de pedido pagado."_s)
        << "the wallet part is not handed back in cash";
    // 120 paid less 20 from the wallet.
    EXPECT_DOUBLE_EQ(r.monto, 100);
    EXPECT_EQ(r.idCorte, u"c-paga"_s);
}

TEST_F(PedidosCancelarFlujoTest, ACashierNeedsThePinAndAScheduledDepositIsKept) {
    rol = UserRole::cajero;
    // States the precondition of the first attempt: with no approval set, the cashier's request is
    // declined.
    EXPECT_FALSE(autorizacion.has_value());
    PedidosCardHandlers::ejecutarCancelar(tarjeta, pagada(), s);
    test::waitUntil([] { return false; }, 100ms);
    EXPECT_TRUE(cancelados.isEmpty()) << "no approval, no cancellation";
    // The reason now comes with the approval instead of from the reason dialog, and it is trimmed
    // as well.
    autorizacion = domain::ResultadoAutorizacion::aprobado(u"adm-9"_s, u"Luis"_s, u"  pedido duplicado "_s);
    Venta agendada = pagada();
    agendada.tipoEntrega = domain::TipoEntrega::agendar;
    // Only 50 of the 120 is paid, so the order is still pending payment and the 50 is its deposit.
    agendada.montoPagado = 50;
    agendada.estadoVenta = domain::EstadoVenta::pendientePago;
    PedidosCardHandlers::ejecutarCancelar(tarjeta, agendada, s);
    ASSERT_TRUE(test::waitUntil(
        [&] { return avisos().contains(u"Pedido 12 cancelado. Cita liberada y anticipo conservado en caja."_s); }, 5s));
    // Both attempts ask with the order's total of 120, although the second order has only 50 paid.
    EXPECT_EQ(solicitudes, QStringList({u"total|Cancelar Pedido 12|120"_s, u"total|Cancelar Pedido 12|120"_s}));
    EXPECT_EQ(cancelados,
              QStringList({u"n1|v-12|[Cancelado - Aprobado por: Luis (PIN) a las 01:07 PM] pedido duplicado"_s}));
    EXPECT_TRUE(devoluciones.isEmpty());
    ASSERT_EQ(eventos.size(), 2u);
    EXPECT_EQ(eventos[0].metodoAutorizacion, u"pin"_s);
    EXPECT_EQ(eventos[0].rolSolicitante, u"cajero"_s);
    EXPECT_EQ(eventos[0].idAdminAutorizador, u"adm-9"_s);
    EXPECT_EQ(eventos[1].titulo, u"Anticipo Retenido Pedido #12"_s);
    EXPECT_EQ(eventos[1].descripcion,
              u"Pedido agendado cancelado. Horario liberado en agenda. Anticipo de $50.00 conservado en caja."_s);
    // The kept deposit is booked on the running register, not on the order's own or the one for
    // refunds.
    EXPECT_EQ(eventos[1].idCorte, u"c-opera"_s);
    EXPECT_EQ(eventos[1].detallesJson.dump(), R"({"es_agendado":true,"anticipo_retenido":50.0})");
}

TEST_F(PedidosCancelarFlujoTest, TheRefundIsRegisteredEvenWhenTheCardWentAwayMeanwhile) {
    bloquear = true;
    PedidosCardHandlers::ejecutarCancelar(tarjeta, pagada(), s);
    // The cancel call cannot complete before the release on the next line, so the card is gone by
    // the time the follow-up steps run.
    delete tarjeta.data();
    soltar.release();
    ASSERT_TRUE(test::waitUntil([&] { return !devoluciones.isEmpty(); }, 5s));
    EXPECT_EQ(devoluciones, QStringList({u"v-12|120"_s}));
    EXPECT_EQ(eventos.size(), 2u);
}

TEST_F(PedidosCancelarFlujoTest, ARefusedCancellationShowsWhyAndNothingFollows) {
    rechazo = u"El pedido ya fue entregado"_s;
    PedidosCardHandlers::ejecutarCancelar(tarjeta, pagada(), s);
    ASSERT_TRUE(
        test::waitUntil([&] { return avisos().contains(u"No se pudo cancelar: El pedido ya fue entregado"_s); }, 5s));
    EXPECT_TRUE(eventos.empty());
    EXPECT_TRUE(devoluciones.isEmpty());
}

TEST_F(PedidosCancelarFlujoTest, ChargingWaitsForTheCashRegisterCheckAndFloorStaffIsRefused) {
    // The stub below captures this by reference, so setting it to true later opens the register
    // for the calls that follow.
    bool guardia = false;
    QStringList guardias, cobros;
    s.validarCaja = [&](QWidget*) {
        guardias << u"caja"_s;
        return QtFuture::makeReadyFuture(guardia);
    };
    s.abrirCobro = [&](QWidget*, const Venta& v) {
        cobros << v.idVenta;
        return QtFuture::makeReadyFuture();
    };
    Venta v = pagada();
    v.estadoVenta = domain::EstadoVenta::pendientePago;
    for (const auto quien : {UserRole::mesero, UserRole::lavador}) {
        rol = quien;
        PedidosCardHandlers::ejecutarCobro(tarjeta, v, s);
    }
    EXPECT_EQ(avisos().count(u"El cobro solo puede realizarlo un cajero o administrador."_s), 2);
    // The role is checked first: refused staff do not even trigger the register check.
    EXPECT_TRUE(guardias.isEmpty());
    rol = UserRole::cajero;
    PedidosCardHandlers::ejecutarCobro(tarjeta, v, s);
    test::waitUntil([] { return false; }, 50ms);
    EXPECT_EQ(guardias.size(), 1);
    EXPECT_TRUE(cobros.isEmpty()) << "no cash register, no checkout";
    guardia = true;
    PedidosCardHandlers::ejecutarCobro(tarjeta, v, s);
    ASSERT_TRUE(test::waitUntil([&] { return cobros.size() == 1; }, 2s));
    EXPECT_EQ(cobros.front(), u"v-12"_s);
    // "Entregar" on an unpaid order warns and goes to the charge; a delivery opens the hand-over instead.
    PedidosCardHandlers::ejecutar(pedidos_card::Accion::entregarCliente, tarjeta, v, s);
    ASSERT_TRUE(test::waitUntil([&] { return cobros.size() == 2; }, 2s));
    EXPECT_TRUE(
        avisos().contains(u"El pedido aún no ha sido cobrado. Por favor cóbralo en mostrador antes de entregarlo."_s));
    QStringList entregas;
    s.entregarARepartidor = [&](QWidget*, const Venta& x) {
        entregas << x.idVenta;
        return QtFuture::makeReadyFuture(true);
    };
    // A paid order, so no charge comes between the action and the hand-over to the driver.
    Venta envio = pagada();
    envio.tipoEntrega = domain::TipoEntrega::domicilio;
    PedidosCardHandlers::ejecutar(pedidos_card::Accion::entregar, tarjeta, envio, s);
    // Checked without a wait, so the hand-over has to start within the call itself.
    EXPECT_EQ(entregas, QStringList({u"v-12"_s}));
}

TEST(DialogoCancelarPedidoMotivoTest, ChipsReplaceTheTextAndTheAnswerIsTrimmed) {
    QWidget ventana;
    ventana.resize(600, 600);
    ventana.show();
    // An order that is not scheduled gets no text even with 50 paid. A scheduled one gets the
    // short text at 0 and the deposit sentence at 50.
    EXPECT_TRUE(DialogoCancelarPedidoMotivo::textoAgendado(false, 50).isEmpty());
    EXPECT_EQ(DialogoCancelarPedidoMotivo::textoAgendado(true, 0),
              u"Al cancelar, el horario agendado quedará inmediatamente disponible en la agenda."_s);
    EXPECT_EQ(
        DialogoCancelarPedidoMotivo::textoAgendado(true, 50),
        u"Al cancelar, el horario agendado quedará disponible. El anticipo ($50.00) se conserva en caja del negocio."_s);

    auto respuesta = DialogoCancelarPedidoMotivo::mostrar(&ventana, true, u"A-7"_s, 50);
    // The dialog is found by its type below the window, which works only while a single one
    // exists.
    auto* d = ventana.findChild<DialogoCancelarPedidoMotivo*>();
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->findChild<QLabel*>(u"textoAgendado"_s), nullptr);
    QTest::keyClicks(d->campo(), u"lo escrito"_s);
    QTest::mouseClick(d->chips()[1], Qt::LeftButton);
    EXPECT_EQ(d->campo()->toPlainText(), u"Sin repartidores"_s) << "a chip replaces what was typed";
    d->campo()->setPlainText(u"  llovió mucho  "_s);
    test::saveScreenshot(*d, u"pedidos_cancelar_motivo"_s);
    QTest::mouseClick(d->botonCancelar(), Qt::LeftButton);
    // Asserted before the result is read, because result() blocks on an unfinished future and the
    // dialog could then no longer answer.
    ASSERT_TRUE(test::waitUntil([&] { return respuesta.isFinished(); }, 2s));
    EXPECT_EQ(respuesta.result(), std::optional(u"llovió mucho"_s));
    // The old dialog must be gone before the next one opens, or the next search could return the
    // old one.
    ASSERT_TRUE(test::waitUntil([&] { return ventana.findChild<DialogoCancelarPedidoMotivo*>() == nullptr; }, 2s));

    auto vacia = DialogoCancelarPedidoMotivo::mostrar(&ventana, false, u"A-8"_s, 0);
    d = ventana.findChild<DialogoCancelarPedidoMotivo*>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->findChild<QLabel*>(u"textoAgendado"_s), nullptr);
    QTest::mouseClick(d->botonCancelar(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return vacia.isFinished(); }, 2s));
    // An empty text and no text differ: the first cancels the order without a reason, the second,
    // seen at the end, means that the user went back.
    EXPECT_EQ(vacia.result(), std::optional(QString())) << "an empty reason still cancels";
    ASSERT_TRUE(test::waitUntil([&] { return ventana.findChild<DialogoCancelarPedidoMotivo*>() == nullptr; }, 2s));

    auto atras = DialogoCancelarPedidoMotivo::mostrar(&ventana, false, u"A-9"_s, 0);
    d = ventana.findChild<DialogoCancelarPedidoMotivo*>();
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(d->botonVolver(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return atras.isFinished(); }, 2s));
    EXPECT_FALSE(atras.result().has_value());
}

} // namespace
} // namespace korvel::ui
