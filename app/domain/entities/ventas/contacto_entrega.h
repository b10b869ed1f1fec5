#pragma once

#include <QString>

#include <optional>

namespace korvel::domain {

// Who is reached about a delivery: the order's own data, completed from the customer and address records.
struct ContactoEntrega {
    std::optional<QString> telCliente;
    std::optional<QString> nomRecibe;
    std::optional<QString> telRecibe;
    bool operator==(const ContactoEntrega&) const = default;
};

} // namespace korvel::domain
