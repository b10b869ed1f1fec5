#pragma once

#include "app/data/services/sync/sync_remotes.h"

#include <chrono>
#include <memory>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

// The backend's orders: creating one under the id the device made for it, reading it with its lines, and
// charging it. Holds no state besides the client and passes backend errors on, except the charge's answers
// that name a sales outcome. Each call finishes within its limit: a sequence of requests shares it. Also
// the replay's view of orders (VentasSyncRemote).
class VentasRemoteDataSource : public VentasSyncRemote {
public:
    static constexpr std::chrono::milliseconds kLimite{12000};

    explicit VentasRemoteDataSource(std::shared_ptr<platform::BackendClient> backend);

    // Creates the order and reads it back; a repeat of the id returns the stored order.
    domain::Venta crearPedido(const domain::VentaDraft& draft, const QString& idVenta, Limite limite) override;
    domain::Venta fetchVenta(const QString& idVenta, Limite limite) override;
    // VentaYaCobradaException for a charge already applied, VentaNoEncontradaException for an order that does
    // not exist, VentaRechazadaException for a cancelled one; a missing cut is the backend's 23503.
    void cobrarPedido(const QString& idVenta, const CobroEnCola& cobro, Limite limite) override;

    // Order life-cycle changes come with their own feature; until then they fail and their changes wait.
    void transferirPedidoMesa(const QString& idVenta, const QString& idMesaDestino,
                              const std::optional<QString>& idCliente, const std::optional<QString>& nombreCliente,
                              const std::optional<QString>& telefonoCliente, Limite limite) override;
    void marcarEntregado(const QString& idVenta, const std::optional<QString>& nombreRepartidor,
                         Limite limite) override;
    void marcarEnCamino(const QString& idVenta, Limite limite) override;

private:
    std::shared_ptr<platform::BackendClient> _backend;
};

} // namespace korvel::data
