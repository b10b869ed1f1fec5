#pragma once

#include "app/domain/entities/ventas/venta.h"
#include "app/domain/repositories/ventas_repository.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace korvel::ui {

// The one customer a group of sales charged together names.
struct ClienteIdentificadoAgrupado {
    std::optional<QString> idCliente;
    std::optional<QString> telefonoCliente; // digits only, at most the last 10
    std::optional<QString> nombreCliente;

    bool operator==(const ClienteIdentificadoAgrupado&) const = default;
};

// Links one sale to a customer (idVenta, idCliente, telefonoCliente, nombreCliente); blocking; may throw.
using VincularClienteAVenta = std::function<std::optional<domain::ClienteVinculado>(
    const QString& idVenta, const std::optional<QString>& idCliente, const std::optional<QString>& telefono,
    const std::optional<QString>& nombre)>;

struct VentasAgrupadas {
    std::vector<domain::Venta> adicionales;
    domain::Venta principal;
};

// Spreads the customer one sale of a grouped charge names over the sales that name nobody, so receipts,
// credit and loyalty go to that customer.
class CobroAgrupadoHelper {
public:
    static std::optional<QString> normalizarTelefono10(const std::optional<QString>& telefono);
    // "tel:<last 10 digits>", else "id:<trimmed id>", else none.
    static std::optional<QString> claveCliente(const domain::Venta& venta);
    static bool estaIdentificada(const domain::Venta& venta);
    // The group's customer when at least two sales are given, one of them names nobody and exactly one
    // customer key appears; earlier sales' values win, later ones only fill what is missing.
    static std::optional<ClienteIdentificadoAgrupado>
    resolverIdentificacionPropagable(const std::vector<domain::Venta>& ventas);
    static domain::Venta aplicarIdentificacionEnMemoria(const domain::Venta& venta,
                                                        const ClienteIdentificadoAgrupado& cliente);
    // Links every unnamed sale, main sale first, one after the other, and returns the updated copies. Blocking:
    // run it on a worker. An error of the linking call reaches the caller.
    static VentasAgrupadas propagarIdentificacionSiAplica(const std::vector<domain::Venta>& adicionales,
                                                          const domain::Venta& principal,
                                                          const VincularClienteAVenta& vincular);
};

} // namespace korvel::ui
