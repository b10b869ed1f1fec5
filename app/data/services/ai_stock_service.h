#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/catalogo/personalizacion.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/catalogo/stock_ia.h"

#include <chrono>
#include <memory>
#include <vector>

namespace korvel::platform {
class FunctionsClient;
}

namespace korvel::data {

// The stock assistant behind the platform's AI proxy (`cf22AiProxy`, mode "stock_pos"): the latest question and
// a digest of the business's catalogue go out, a reply text and proposed availability changes come back. Holds no
// state; blocks; failures of the call and of reading the reply reach the caller.
class AiStockService {
public:
    static constexpr std::chrono::seconds kTimeout{60};
    // A reply proposes at most this many changes; the rest are dropped.
    static constexpr std::size_t kMaxCambios = 50;
    // A reply body larger than this is refused unread.
    static constexpr std::size_t kMaxRespuestaBytes = 512 * 1024;

    explicit AiStockService(std::shared_ptr<platform::FunctionsClient> funciones,
                            std::chrono::milliseconds timeout = kTimeout);

    domain::AIStockResult procesarMensajeStock(const std::vector<domain::GrupoPersonalizacion>& grupos,
                                               const std::vector<domain::AIChatMessage>& historial,
                                               const std::vector<domain::Producto>& productos) const;

    // The request map: "mode", the trimmed message and the catalogue digest.
    static core::json::Json solicitud(const QString& mensaje, const std::vector<domain::Producto>& productos,
                                      const std::vector<domain::GrupoPersonalizacion>& grupos);
    // The callable's result read as a reply; throws on a result that is not a map or a change list that is not a
    // list.
    static domain::AIStockResult leerRespuesta(const core::json::Json& resultado);

private:
    std::shared_ptr<platform::FunctionsClient> _funciones;
    std::chrono::milliseconds _timeout;
};

} // namespace korvel::data
