/*
 * Lets a test script the sales repository and check how it is called, with no storage behind it. A
 * call without an expectation or default action only logs a GoogleMock warning and returns a
 * default value: nothing for void, an empty vector or optional, zero for a number. Since the
 * methods are declared with override, a signature change in the interface stops this class from
 * compiling until it is followed here.
 */
#pragma once

#include "app/domain/repositories/ventas_repository.h"

#include <gmock/gmock.h>

namespace korvel::domain {

// A GoogleMock of the sales repository for tests of use cases and state holders.
class MockVentasRepository : public VentasRepository {
public:
    // A default-made result says nothing about the draft passed in. A test that reads the returned
    // sale should set it with WillOnce or ON_CALL.
    MOCK_METHOD(Venta, crearPedido, (const VentaDraft&), (override));
    MOCK_METHOD(EditarPedidoResultado, editarPedido, (const VentaDraft&, const QString&, const QString&), (override));
    // Void methods succeed silently by default; to exercise an error path, give the expectation a
    // Throw action.
    MOCK_METHOD(void, cobrarPedido, (const CobroPedido&), (override));
    MOCK_METHOD(void, cobrarSeleccionItems, (const CobroSeleccionItems&), (override));
    MOCK_METHOD(void, marcarEntregado, (const QString&, const QString&, const std::optional<QString>&), (override));
    MOCK_METHOD(void, cancelarPedido, (const QString&, const QString&, const std::optional<QString>&), (override));
    MOCK_METHOD(void, aceptarPedido, (const AceptacionPedido&), (override));
    MOCK_METHOD(Venta, fusionarProductosEnVenta, (const QString&, const VentaDraft&), (override));
    MOCK_METHOD(Venta, fusionarDosVentas, (const QString&, const QString&, const QString&), (override));
    // Optional arguments need matchers for the optional itself, such as Eq(std::nullopt) or
    // Optional(value), so that absent and empty text stay distinct.
    MOCK_METHOD(void, transferirPedidoMesa,
                (const std::optional<QString>&, const QString&, const QString&, const std::optional<QString>&,
                 const std::optional<QString>&),
                (override));
    MOCK_METHOD(VentaParaEditar, getVentaParaEditar, (const QString&), (override));
    // Defaults to std::nullopt, so the not-found path is what runs unless a test supplies a value.
    MOCK_METHOD(std::optional<VentaParaEditar>, getVentaLocalParaDetalle, (const QString&), (override));
    MOCK_METHOD(std::optional<Venta>, getVentaPorId, (const QString&), (override));
    // The default is an empty page, so paging code sees no rows until results are scripted;
    // WillOnce actions chained in order can play successive pages.
    MOCK_METHOD(std::vector<Venta>, getHistorialPaginado,
                (const QString&, const QDate&, bool, const std::optional<QDateTime>&, int, int), (override));
    MOCK_METHOD(std::vector<Venta>, getHistorialDiaLocal, (const QString&), (override));
    MOCK_METHOD(std::optional<FingerprintVentasDia>, getFingerprintVentasDia,
                (const QString&, const QDate&, bool, const std::optional<QDateTime>&), (override));
    MOCK_METHOD(std::vector<Venta>, getVentasPorCorte, (const QString&, const QString&), (override));
    MOCK_METHOD(std::vector<Venta>, getVentasPendientesDePago, (const QString&), (override));
    MOCK_METHOD(std::vector<Venta>, getPedidosEntrantes, (const QString&), (override));
    MOCK_METHOD(std::vector<Venta>, getVentasAgendadas, (const QString&, const QDate&), (override));
    MOCK_METHOD(std::vector<Venta>, getVentasAgendadasAnteriores, (const QString&, const QDateTime&, int), (override));
    MOCK_METHOD(std::optional<Venta>, buscarVentaPendientePorTelefono, (const QString&, const QString&), (override));
    MOCK_METHOD(std::optional<QString>, buscarIdVentaPorFolio, (const QString&, const QString&, const QDateTime&),
                (override));
    // Defaults to 0.0, which looks the same as a real total of zero; set an expectation when the
    // difference matters.
    MOCK_METHOD(double, obtenerTotalPos, (const QString&), (override));
    MOCK_METHOD(std::vector<MovimientoCaja>, getAbonosDeVenta, (const QString&, const QString&, const QDateTime&),
                (override));
    // Four strings and then two doubles: swapped neighbours still compile, so match on distinct
    // values instead of wildcards to catch a wrong order.
    MOCK_METHOD(void, registrarAbonoVenta,
                (const QString&, const QString&, const QString&, const QString&, double, double), (override));
    MOCK_METHOD(Venta, mandarVentaACredito,
                (const std::optional<QString>&, const QString&, const QString&, const std::optional<QString>&,
                 const std::optional<QString>&),
                (override));
    MOCK_METHOD(void, mandarVentasPendientesACredito, (const QString&, const QStringList&), (override));
    MOCK_METHOD(std::optional<ClienteVinculado>, vincularClienteAVenta,
                (const std::optional<QString>&, const QString&, const std::optional<QString>&,
                 const std::optional<QString>&),
                (override));
    MOCK_METHOD(Venta, actualizarPropinaVenta, (const QString&, double, double), (override));
    MOCK_METHOD(void, actualizarMetodoPagoVenta, (const QString&, MetodoPago, std::optional<MetodoPago>), (override));
    MOCK_METHOD(void, actualizarLinksMandado,
                (const QString&, const std::optional<QString>&, const std::optional<QString>&), (override));
    MOCK_METHOD(void, asignarRepartidorLocal, (const QString&, const QString&), (override));
    MOCK_METHOD(void, avanzarFaseLavado, (const QString&, const QString&), (override));
    MOCK_METHOD(void, reprogramarCita, (const QString&, const QString&, const QDateTime&), (override));
    MOCK_METHOD(void, confirmarDevolucionPedido, (const QString&, const QString&), (override));
    MOCK_METHOD(EstadisticaTiempoLavado, getEstadisticasTiempoLavado, (const QString&), (override));
    // The default action drops both callbacks and nothing is ever delivered. To push tickets or an
    // error, a test has to save the callbacks from the call, for example with SaveArg, and invoke
    // them itself.
    MOCK_METHOD(core::Subscription, streamKds, (const QString&, OnData<std::vector<TicketKds>>, OnError), (override));
    MOCK_METHOD(void, marcarTicketListo, (const QString&, const QString&), (override));
    MOCK_METHOD(void, marcarItemListo, (const QString&, const QString&, const QString&, bool), (override));
    MOCK_METHOD(void, regresarPedidoAKds, (const QString&, const QString&), (override));
    MOCK_METHOD(void, despacharAutoservicioAKds, (const QString&, const QString&), (override));
    // As with streamKds, data arrives only through the callback that the test has captured.
    MOCK_METHOD(core::Subscription, streamSolicitudesCancelacion,
                (const QString&, OnData<std::vector<SolicitudCancelacion>>, OnError), (override));
    // Six strings in a row follow the date, so the compiler cannot notice a mix-up; give each
    // position its own value in the expectation.
    MOCK_METHOD(void, actualizarEstadoSolicitudCancelacion,
                (const QDateTime&, const QString&, const QString&, const QString&, const QString&, const QString&,
                 const QString&, const std::optional<QString>&),
                (override));
    MOCK_METHOD(void, eliminarSolicitudCancelacion, (const QString&, const QString&), (override));
    // Script the result explicitly for both the accepted and the refused case, so that a test does
    // not lean on whatever a default-made result holds.
    MOCK_METHOD(VerificacionPinAutorizacion, verificarPinAutorizacion, (const QString&, const QString&), (override));
    MOCK_METHOD(void, emitirAlertaAdminInformativa, (const AlertaAdminInformativa&), (override));
};

} // namespace korvel::domain
