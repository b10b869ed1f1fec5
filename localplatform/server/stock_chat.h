#pragma once

#include <nlohmann/json.hpp>

namespace korvel::localplatform {

// What stands in for the AI proxy's "stock_pos" mode, without a model: reads whether the message says something
// ran out or came back, finds the digest's products, sizes (a product's name with its size's) and modifier
// options named in it (longest names first, accents and case folded, whole words), and proposes changes with ids
// taken only from that digest.
class StockChat {
public:
    static constexpr std::size_t kMaxCambios = 20;

    // `data`: {mode, message, catalog}; answers {"data": {"respuesta": ..., "propuesta_cambios": [...]}}.
    static nlohmann::ordered_json responder(const nlohmann::ordered_json& data);
};

} // namespace korvel::localplatform
