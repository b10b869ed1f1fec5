#pragma once

#include "app/domain/repositories/ventas_repository.h"

#include <QFuture>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace korvel::ui {

enum class VentaFlowStatus {
    idle,
    creando,
    editando,
    cobrando,
    ok,
    error,
};

// One sale operation at a time for the screens: create, edit, charge (whole or some lines), payment on account,
// credit, merges. Each status operation moves `status` to its running value, then to `ok` (or `idle`) or
// `error`, and never throws: its future ends with the result, or with nothing (false) on failure. The error is
// kept as "<Kind>: <message>" for logs and for callers that classify; a screen shows `mensajeError()`. The
// blocking work runs in the background; the repository runs its writes one after another. GUI thread only.
class VentasProvider : public QObject {
    Q_OBJECT

public:
    struct Cobro {
        QString idVenta;
        domain::MetodoPago metodoPago = domain::MetodoPago::efectivo;
        double total = 0.0;
        double montoRecibido = 0.0;
        std::optional<QString> idCorte;
        double descuento = 0.0;
        double montoPagadoPrevio = 0.0;
        // Delivery fee the driver collected in cash.
        std::optional<double> costoEnvioEfectivo;
        bool cobroSoloComida = false;
        std::optional<QString> idCupon;
    };

    struct CobroSeleccion {
        std::optional<QString> idCorte;
        QString idVenta;
        QStringList idsDetalle;
        domain::MetodoPago metodoPago = domain::MetodoPago::efectivo;
        double cambio = 0.0;
        double montoRecibido = 0.0;
        double total = 0.0;
    };

    explicit VentasProvider(std::shared_ptr<domain::VentasRepository> repository, QObject* parent = nullptr);
    ~VentasProvider() override;

    VentaFlowStatus status() const { return _status; }
    const std::optional<domain::Venta>& ventaActual() const { return _ventaActual; }
    // The last failure's text form ("<Kind>: <message>").
    const std::optional<QString>& errorMessage() const { return _errorMessage; }
    // The last failure's message alone, as a screen shows it.
    const std::optional<QString>& mensajeError() const { return _mensajeError; }

    // --- with a flow status
    QFuture<std::optional<domain::Venta>> crearPedido(const domain::VentaDraft& draft);
    QFuture<std::optional<domain::EditarPedidoResultado>>
    editarPedido(const domain::VentaDraft& draft, const QString& idNegocio, const QString& idVenta);
    // The change to give; nothing on failure. Never sends a rounding.
    QFuture<std::optional<double>> cobrar(const Cobro& cobro);
    // The change passed in; nothing on failure.
    QFuture<std::optional<double>> cobrarSeleccion(const CobroSeleccion& cobro);
    // `montoPagadoLeido` is the paid amount the caller read before working out `montoPagado`.
    QFuture<bool> registrarAbono(const QString& estado, const QString& idCorte, const QString& idVenta,
                                 const QString& metodoPago, double montoPagado, double montoPagadoLeido);
    QFuture<std::optional<domain::Venta>> mandarVentaACredito(const std::optional<QString>& idCliente,
                                                              const QString& idCorte, const QString& idVenta,
                                                              const std::optional<QString>& nombreCliente,
                                                              const std::optional<QString>& telefonoCliente);
    // Ends in `idle`, not `ok`.
    QFuture<bool> mandarVentasPendientesACredito(const QString& idCorte, const QStringList& idsVentas);
    QFuture<std::optional<domain::Venta>> fusionarDosVentasExistentes(const QString& idUsuario,
                                                                      const QString& idVentaPrincipal,
                                                                      const QString& idVentaSecundaria);
    QFuture<std::optional<domain::Venta>> fusionarPedido(const QString& idVenta, const domain::VentaDraft& draft);

    // --- without a status: failures only write a log line
    QFuture<std::vector<domain::Venta>> getVentasPendientesDePago(const QString& idNegocio);
    QFuture<std::optional<domain::Venta>> buscarVentaPendientePorTelefono(const QString& idNegocio,
                                                                          const QString& telefono);
    QFuture<std::optional<domain::ClienteVinculado>>
    vincularClienteAVenta(const std::optional<QString>& idCliente, const QString& idVenta,
                          const std::optional<QString>& nombreCliente, const std::optional<QString>& telefonoCliente);
    QFuture<void> despacharAutoservicioAKds(const QString& idNegocio, const QString& idVenta);

    void reset();

signals:
    void changed();

private:
    template <typename T, typename Trabajo, typename AlExito>
    QFuture<T> operar(VentaFlowStatus enCurso, T siFalla, Trabajo trabajo, AlExito alExito);
    template <typename T, typename Trabajo>
    QFuture<T> consultar(const QString& contexto, T siFalla, Trabajo trabajo);

    std::shared_ptr<domain::VentasRepository> _repository;
    VentaFlowStatus _status = VentaFlowStatus::idle;
    std::optional<domain::Venta> _ventaActual;
    std::optional<QString> _errorMessage;
    std::optional<QString> _mensajeError;
};

} // namespace korvel::ui
