#pragma once

#include <QString>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

// What the drivers have already been paid in cash for a sale's delivery: the sum of its exit movements of the
// sub-kind "envio_repartidor", or whose concept names the "repartidor". Blocking; throws when the read fails.
double envioYaEntregado(platform::BackendClient& backend, const QString& idVenta);

} // namespace korvel::data
