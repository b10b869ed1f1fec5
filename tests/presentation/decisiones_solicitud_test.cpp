// Remote decisions on staff requests: a cash exit approved twice (two devices, or a retry) takes the cash out
// once; a movement that fails writes no approval; whole cancellations refund what the register holds of the
// order as a refund and the rest as a sale adjustment; rejections write the reason only when there is one.

#include "app/domain/entities/actividad/registro_actividad.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/domain/repositories/registro_actividad_repository.h"
#include "app/presentation/providers/notificaciones/decisiones_solicitud.h"
#include "tests/presentation/cortes_caja_fakes.h"
#include "tests/presentation/notificaciones_fakes.h"
#include "tests/support/mock_ventas_repository.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
using domain::SolicitudCancelacion;
using domain::TipoMovimientoCaja;
using ::testing::_;
using ::testing::Return;

// Stands in for the registers by answering two lookups with preset data, whatever arguments
// arrive. Cash exit tests set delSolicitante, the requester's register; whole cancellation tests
// fill activos, inherited from the fake, with the register that charged the order.
class CortesConCaja : public test::FakeCortesRepo {
public:
    // Starts empty, so a test that leaves it alone runs with a requester who has no open register.
    std::optional<domain::CorteCaja> delSolicitante;
    std::optional<domain::CorteCaja> getCorteActivo(const QString&, const QString&) override { return delSolicitante; }
    std::vector<domain::CorteCaja> getCortesDelDia(const QDateTime&, const QString&, bool) override { return activos; }
};

// A request to take cash out. Its tipo tells it apart from a cancellation, and it names no folio,
// so the activity titles checked below show the amount instead.
SolicitudCancelacion salida(double total) {
    SolicitudCancelacion s;
    s.id = u"salida_77"_s;
    s.tipo = u"salida_caja"_s;
    s.total = total;
    s.motivo = u"Gas"_s;
    s.solicitadoPor = u"Ana"_s;
    s.solicitadoPorId = u"emp-ana"_s;
    return s;
}

// A request to cancel a whole order; tipo keeps its default. The id doubles as the order id, so it
// must match the idVenta that ventaDelCorte() sets, or the stubbed read would not find the order.
SolicitudCancelacion cancelacionTotal() {
    SolicitudCancelacion s;
    s.id = u"venta-1"_s;
    s.folio = u"A-12"_s;
    s.total = 150.5;
    s.motivo = u"Cliente se fue"_s;
    s.solicitadoPor = u"Ana"_s;
    s.solicitadoPorId = u"emp-ana"_s;
    return s;
}

// The order the cancellation names, paid in full into corte-1.
domain::Venta ventaDelCorte(double pagado, domain::MetodoPago metodo) {
    // Total and paid amount get the same figure, so nothing is left owing. Callers override
    // estadoVenta afterwards when a case needs an unpaid or cancelled order.
    domain::Venta venta;
    venta.idVenta = u"venta-1"_s;
    venta.folio = u"A-12"_s;
    venta.estadoVenta = domain::EstadoVenta::pagada;
    venta.montoPagado = venta.total = pagado;
    venta.idCorte = u"corte-1"_s;
    venta.metodoPago = metodo;
    return venta;
}

// googletest builds a new fixture for each test, so recorded movements and activity entries start
// empty. The three doubles are declared ahead of decisiones because members are initialized in
// declaration order and its constructor receives them.
class DecisionesSolicitudTest : public ::testing::Test {
protected:
    ::testing::NiceMock<domain::MockVentasRepository> ventas;
    CortesConCaja cortes;
    ActividadAnotada actividad;
    DecisionesSolicitud decisiones{ventas, cortes, actividad};
    // A fixed moment, so texts that carry the approval time can be compared whole: 15:07 must come
    // out as "03:07 PM".
    const QDateTime ahora = QDateTime(QDate(2026, 12, 19), QTime(15, 7));
};

// Both calls carry the same request id. The second one writes the status and the activity entry
// again, but must register no second movement.
TEST_F(DecisionesSolicitudTest, ACashExitApprovedTwiceIsTakenOutOnceAndNamesTheApproverAndTime) {
    cortes.delSolicitante = test::corteDePrueba("corte-ana", "emp-ana");
    // The status write is expected on both approvals, since only the movement is limited to one.
    // The empty last argument is the reason, which an approval leaves out.
    EXPECT_CALL(ventas, actualizarEstadoSolicitudCancelacion(ahora, u"remoto"_s, u"Sofía"_s, u"adm-1"_s, u"aprobada"_s,
                                                             u"n1"_s, u"salida_77"_s, std::optional<QString>()))
        .Times(2);
    decisiones.aprobar(u"n1"_s, u"adm-1"_s, u"Sofía"_s, salida(120.05), ahora);
    decisiones.aprobar(u"n1"_s, u"adm-1"_s, u"Sofía"_s, salida(120.05), ahora);

    // ASSERT rather than EXPECT: with no movement recorded, front() on the empty vector would be
    // undefined behaviour.
    ASSERT_EQ(cortes.registrados.size(), 1u);
    const auto& m = cortes.registrados.front();
    EXPECT_EQ(m.idCorte, u"corte-ana"_s);
    EXPECT_EQ(m.tipo, TipoMovimientoCaja::salida);
    EXPECT_DOUBLE_EQ(m.monto, 120.05);
    EXPECT_EQ(m.subtipoSalida, u"gasto_general"_s);
    // The movement's concept puts the approver and the time ahead of the requester's own motive,
    // "Gas", so the register's records show who authorized the exit.
    EXPECT_EQ(m.concepto, u"[Autorizado por Sofía (Remoto) a las 03:07 PM] Gas"_s);
    ASSERT_EQ(actividad.entradas.size(), 2u);
    EXPECT_EQ(actividad.entradas[0].titulo, u"Salida de Efectivo: $120.05"_s);
    EXPECT_EQ(actividad.entradas[0].idCorte, u"corte-ana"_s);
    // A cash exit belongs to no order, so its entry carries the register's cut and no sale id.
    EXPECT_FALSE(actividad.entradas[0].idVenta);
    EXPECT_EQ(actividad.entradas[0].estado, u"aprobado"_s);
}

// The movement has to be attempted before the status is written. In the reverse order a failure
// would leave the request approved with no cash recorded, and a retry would start from a closed
// request.
TEST_F(DecisionesSolicitudTest, AFailedMovementWritesNoApprovalAndReachesTheApprover) {
    cortes.delSolicitante = test::corteDePrueba("corte-ana", "emp-ana");
    cortes.fallaMovimiento = true;
    // Times(0) is needed because a NiceMock accepts unexpected calls silently; without it a stray
    // approval would pass unnoticed.
    EXPECT_CALL(ventas, actualizarEstadoSolicitudCancelacion(_, _, _, _, _, _, _, _)).Times(0);
    EXPECT_THROW(decisiones.aprobar(u"n1"_s, u"adm-1"_s, u"Sofía"_s, salida(50), ahora), std::exception);
    EXPECT_TRUE(actividad.entradas.empty());
}

// delSolicitante stays empty here. A missing register does not block the decision: the status is
// still written once and the exit logged, only without a movement or a cut id.
TEST_F(DecisionesSolicitudTest, WithoutTheRequestersRegisterTheExitIsApprovedWithNoMovementAndNoCut) {
    EXPECT_CALL(ventas, actualizarEstadoSolicitudCancelacion(_, _, _, _, u"aprobada"_s, _, _, _)).Times(1);
    decisiones.aprobar(u"n1"_s, u"adm-1"_s, u"Sofía"_s, salida(50), ahora);
    EXPECT_TRUE(cortes.registrados.empty());
    ASSERT_EQ(actividad.entradas.size(), 1u);
    EXPECT_FALSE(actividad.entradas[0].idCorte);
}

// One row of the whole cancellation table: the order as read, the cash entry its register holds,
// and the movements the approval should add.
struct CasoCancelacion {
    const char* nombre;
    domain::EstadoVenta estado;
    double pagado;
    double efectivoEnCaja;
    // Makes cancelarPedido throw, independently of estado. The row with estado pagada and this
    // flag set is an order that was read as paid but got cancelled before the approval reached it.
    bool yaCancelada;
    // Expected amounts and subtypes, in the order they are registered. An empty subtype is an
    // ordinary refund of money the register holds; ajuste_venta marks the remainder.
    std::vector<std::pair<double, std::optional<QString>>> movimientos;
    // The order's cancellation motive as read before this approval.
    std::optional<QString> motivoPrevio = std::nullopt;
};

// The entry found in the register is refunded first and the remainder becomes an adjustment:
// 150.50 paid with 100.00 held gives 100.00 and 50.50. An order already cancelled gets no refund,
// except when its motive carries the mark of a remote approval. Then an earlier attempt cancelled
// it without finishing, and the refund is completed. The mark in that row says 03:00, not 03:07,
// so the time need not match.
TEST_F(DecisionesSolicitudTest, AWholeCancellationRefundsWhatTheRegisterHoldsAndAdjustsTheRest) {
    const std::vector<CasoCancelacion> casos = {
        {"paid in cash, all in the register", domain::EstadoVenta::pagada, 150.5, 150.5, false, {{150.5, {}}}},
        {"paid, part in the register",
         domain::EstadoVenta::pagada,
         150.5,
         100.0,
         false,
         {{100.0, {}}, {50.5, u"ajuste_venta"_s}}},
        {"a centavo short is still refunded",
         domain::EstadoVenta::pagada,
         10.51,
         10.5,
         false,
         {{10.5, {}}, {0.01, u"ajuste_venta"_s}}},
        {"unpaid", domain::EstadoVenta::pendientePago, 0, 0, false, {}},
        {"already cancelled", domain::EstadoVenta::pagada, 150.5, 150.5, true, {}},
        {"cancelled by someone else", domain::EstadoVenta::cancelada, 150.5, 150.5, true, {}, u"Cliente"_s},
        {"a retry after a refund that failed",
         domain::EstadoVenta::cancelada,
         150.5,
         150.5,
         true,
         {{150.5, {}}},
         u"Se fue [Cancelado - Aprobado por: Sofía (Remoto) a las 03:00 PM]"_s},
    };
    // Doubles are created anew for each row, so counts start at zero and gMock checks the row's
    // expectations when its repo is destroyed at the end of the iteration.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ::testing::NiceMock<domain::MockVentasRepository> repo;
        CortesConCaja caja;
        ActividadAnotada log;
        caja.activos = {test::corteDePrueba("corte-1", "emp-ana")};
        domain::Venta venta = ventaDelCorte(caso.pagado, domain::MetodoPago::efectivo);
        venta.estadoVenta = caso.estado;
        venta.motivoCancelacion = caso.motivoPrevio;
        domain::MovimientoCaja entrada;
        entrada.idCorte = u"corte-1"_s;
        entrada.idVenta = venta.idVenta;
        entrada.tipo = TipoMovimientoCaja::entrada;
        entrada.monto = caso.efectivoEnCaja;
        // The unpaid row puts an entry of 0 here, which must not produce a refund of zero.
        caja.movimientosCorte = {entrada};
        domain::VentaParaEditar leida;
        leida.venta = venta;
        // Return() keeps its own copy of leida, so the order reads the same throughout the row,
        // even after cancelarPedido has been called.
        ON_CALL(repo, getVentaParaEditar(u"venta-1"_s)).WillByDefault(Return(leida));
        if (caso.yaCancelada) {
            // The approval has to absorb this exception: no row expects a throw, and the status
            // write below is still required.
            ON_CALL(repo, cancelarPedido(_, _, _)).WillByDefault([](auto&&...) {
                throw domain::VentaNoCancelableException(u"Ya cancelada"_s);
            });
        } else {
            // The motive stored with the order is the customer's reason followed by the approval
            // mark, the same kind of mark that lets the retry row above resume its refund.
            EXPECT_CALL(repo, cancelarPedido(
                                  u"n1"_s, u"venta-1"_s,
                                  std::optional<QString>(
                                      u"Cliente se fue [Cancelado - Aprobado por: Sofía (Remoto) a las 03:07 PM]"_s)));
        }
        // Exactly one approval in each row, including those where the order was cancelled
        // beforehand or there is nothing to refund.
        EXPECT_CALL(repo, actualizarEstadoSolicitudCancelacion(_, _, _, _, u"aprobada"_s, _, _, _)).Times(1);

        DecisionesSolicitud(repo, caja, log).aprobar(u"n1"_s, u"adm-1"_s, u"Sofía"_s, cancelacionTotal(), ahora);

        ASSERT_EQ(caja.registrados.size(), caso.movimientos.size());
        for (size_t i = 0; i < caso.movimientos.size(); ++i) {
            EXPECT_EQ(caja.registrados[i].tipo, TipoMovimientoCaja::reembolso);
            // The one centavo row needs the remainder rounded to centavos: in binary floating
            // point 10.51 - 10.5 falls slightly under 0.01, by more than EXPECT_DOUBLE_EQ
            // tolerates.
            EXPECT_DOUBLE_EQ(caja.registrados[i].monto, caso.movimientos[i].first);
            EXPECT_EQ(caja.registrados[i].subtipoSalida, caso.movimientos[i].second);
            EXPECT_EQ(caja.registrados[i].concepto, u"Reembolso por cancelación · pedido #A-12"_s);
        }
        const bool conReembolso = !caso.movimientos.empty();
        // With a refund the log holds two entries, the refund first and the cancellation last;
        // without one, only the cancellation, which then names no cut.
        ASSERT_EQ(log.entradas.size(), conReembolso ? 2u : 1u);
        EXPECT_EQ(log.entradas.back().titulo, u"Cancelación de Pedido #A-12"_s);
        EXPECT_EQ(log.entradas.back().idVenta, u"venta-1"_s);
        EXPECT_EQ(log.entradas.back().idCorte, conReembolso ? std::optional(u"corte-1"_s) : std::nullopt);
        if (conReembolso) {
            EXPECT_EQ(log.entradas.front().tipoEvento, u"devolucion_reembolso"_s);
        }
    }
}

// The cashier asks to cancel a paid $171.00 order; the owner approves it twice (a second click, a stale card).
// Each part goes back once by the method that paid it: no cash leaves the register for what a card or a
// transfer paid. Either way the activity log holds one refund.
TEST_F(DecisionesSolicitudTest, AWholeCancellationApprovedTwiceRefundsAndLogsOnceByTheMethodsThatPaid) {
    // Serves both for money received and for money given back. The loop that fills the register
    // reads only metodo and monto, so subtipo matters just for the expected refunds.
    struct Movimiento {
        QString metodo;
        double monto;
        std::optional<QString> subtipo;
    };
    struct Caso {
        const char* nombre;
        domain::MetodoPago metodo;
        bool dividida;
        // The order's parts the register received.
        std::vector<Movimiento> partes;
        // Expected in registration order, which puts cash first whatever order the parts came in:
        // the transfer row receives 85.49 by transfer before 85.51 in cash and gives the cash back
        // first.
        std::vector<Movimiento> reembolsos;
        QString descripcion;
    };
    // The first two rows have no separate entries in the register, so the full 171 comes back as
    // one adjustment. The other two were paid in parts (71.50 + 99.50 and 85.51 + 85.49, both
    // 171), and each part returns as an ordinary refund with no subtype.
    const std::vector<Caso> casos{
        {"cash",
         domain::MetodoPago::efectivo,
         false,
         {},
         {{u"efectivo"_s, 171, u"ajuste_venta"_s}},
         u"Reembolso de $171.00 en efectivo por cancelación remota aprobada."_s},
        // A sale of the paying cut left its totals with the cancellation: its refund moves no total.
        {"card",
         domain::MetodoPago::tarjeta,
         false,
         {},
         {{u"tarjeta"_s, 171, u"ajuste_venta"_s}},
         u"Reembolso de $171.00 en tarjeta por cancelación remota aprobada."_s},
        {"cash and card",
         domain::MetodoPago::tarjeta,
         true,
         {{u"efectivo"_s, 71.50, {}}, {u"tarjeta"_s, 99.50, {}}},
         {{u"efectivo"_s, 71.50, {}}, {u"tarjeta"_s, 99.50, {}}},
         u"Reembolso de $171.00 ($71.50 en efectivo y $99.50 por tarjeta) por cancelación remota aprobada."_s},
        {"a split bill in cash and by transfer",
         domain::MetodoPago::efectivo,
         true,
         {{u"transferencia"_s, 85.49, {}}, {u"efectivo"_s, 85.51, {}}},
         {{u"efectivo"_s, 85.51, {}}, {u"transferencia"_s, 85.49, {}}},
         u"Reembolso de $171.00 ($85.51 en efectivo y $85.49 por transferencia) por cancelación remota aprobada."_s},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ::testing::NiceMock<domain::MockVentasRepository> repo;
        CortesConCaja caja;
        ActividadAnotada log;
        caja.activos = {test::corteDePrueba("corte-1", "emp-ana")};
        for (const Movimiento& parte : caso.partes) {
            domain::MovimientoCaja m;
            m.idMovimiento = u"parte-"_s + parte.metodo;
            m.idCorte = u"corte-1"_s;
            m.idVenta = u"venta-1"_s;
            m.tipo = TipoMovimientoCaja::entrada;
            m.metodoPago = parte.metodo;
            m.monto = parte.monto;
            caja.movimientosCorte.push_back(m);
        }
        domain::VentaParaEditar leida;
        // The order is worth 171 while the request says 150.50. The expected refunds add up to
        // 171, so the amount comes from the order as read, not from the request.
        leida.venta = ventaDelCorte(171, caso.metodo);
        leida.venta.esCuentaDividida = caso.dividida;
        // Captured by reference, unlike a plain Return(), so the second approval reads the order
        // as the first one left it: cancelled, with the approval mark in its motive.
        ON_CALL(repo, getVentaParaEditar(u"venta-1"_s)).WillByDefault([&leida](const QString&) { return leida; });
        // Behaves like the stored order: the first call cancels it and keeps the motive, the
        // second is refused. The second approval thus finds a marked order and must notice that
        // its refund is already recorded.
        ON_CALL(repo, cancelarPedido(_, _, _)).WillByDefault([&leida](auto&&, auto&&, const auto& motivo) {
            if (leida.venta.estadoVenta == domain::EstadoVenta::cancelada) {
                throw domain::VentaNoCancelableException(u"Ya cancelada"_s);
            }
            leida.venta.estadoVenta = domain::EstadoVenta::cancelada;
            leida.venta.motivoCancelacion = motivo;
        });

        // A new DecisionesSolicitud each time, over the same repo, register and log. Nothing
        // remembered inside the object can prevent the second refund; it has to come from what was
        // stored.
        for (int i = 0; i < 2; ++i) {
            DecisionesSolicitud(repo, caja, log).aprobar(u"n1"_s, u"adm-1"_s, u"Sofía"_s, cancelacionTotal(), ahora);
        }

        ASSERT_EQ(caja.registrados.size(), caso.reembolsos.size());
        for (std::size_t i = 0; i < caso.reembolsos.size(); ++i) {
            EXPECT_EQ(caja.registrados[i].tipo, TipoMovimientoCaja::reembolso);
            EXPECT_EQ(caja.registrados[i].metodoPago, caso.reembolsos[i].metodo);
            EXPECT_DOUBLE_EQ(caja.registrados[i].monto, caso.reembolsos[i].monto);
            EXPECT_EQ(caja.registrados[i].subtipoSalida, caso.reembolsos[i].subtipo);
        }
        // Counts refund entries only, so the test says nothing about how many cancellation entries
        // two approvals leave.
        int reembolsos = 0;
        for (const auto& entrada : log.entradas) {
            if (entrada.tipoEvento == u"devolucion_reembolso") {
                ++reembolsos;
                EXPECT_EQ(entrada.descripcion, caso.descripcion);
                EXPECT_DOUBLE_EQ(entrada.monto, 171);
            }
        }
        EXPECT_EQ(reembolsos, 1);
    }
}

// A reason made only of spaces counts as none and is passed on as an empty optional; "Sin fondos"
// arrives as given.
TEST_F(DecisionesSolicitudTest, ARejectionWritesTheReasonOnlyWhenThereIsOne) {
    EXPECT_CALL(ventas, actualizarEstadoSolicitudCancelacion(_, _, _, _, u"rechazada"_s, _, u"venta-1"_s,
                                                             std::optional<QString>()));
    decisiones.rechazar(u"n1"_s, u"adm-1"_s, u"Sofía"_s, u"  "_s, cancelacionTotal(), ahora);
    EXPECT_CALL(ventas, actualizarEstadoSolicitudCancelacion(_, _, _, _, u"rechazada"_s, _, u"salida_77"_s,
                                                             std::optional<QString>(u"Sin fondos"_s)));
    decisiones.rechazar(u"n1"_s, u"adm-1"_s, u"Sofía"_s, u"Sin fondos"_s, salida(80), ahora);

    ASSERT_EQ(actividad.entradas.size(), 2u);
    EXPECT_EQ(actividad.entradas[0].titulo, u"Cancelación Rechazada #A-12"_s);
    // Without a reason the entry shows the requester's motive alone. With one, as in the next
    // entry, the reason goes first and the original motive follows in parentheses.
    EXPECT_EQ(actividad.entradas[0].descripcion, u"Cliente se fue"_s);
    EXPECT_EQ(actividad.entradas[1].titulo, u"Salida Rechazada: $80.00"_s);
    EXPECT_EQ(actividad.entradas[1].descripcion, u"Rechazado: Sin fondos (Solicitud original: Gas)"_s);
    EXPECT_EQ(actividad.entradas[1].estado, u"rechazado"_s);
    // Rejecting leaves the register untouched, even for the cash exit.
    EXPECT_TRUE(cortes.registrados.empty());
}

// The status write comes before the log entry. If it fails, the error reaches the caller and the
// activity log does not claim a rejection that was never stored.
TEST_F(DecisionesSolicitudTest, AFailedRejectionWriteLogsNothing) {
    ON_CALL(ventas, actualizarEstadoSolicitudCancelacion(_, _, _, _, _, _, _, _)).WillByDefault([](auto&&...) {
        throw std::runtime_error("sin red");
    });
    EXPECT_THROW(decisiones.rechazar(u"n1"_s, u"adm-1"_s, u"Sofía"_s, {}, salida(80), ahora), std::runtime_error);
    EXPECT_TRUE(actividad.entradas.empty());
}

} // namespace
} // namespace korvel::ui
