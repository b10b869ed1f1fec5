#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/marketing/cupon.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace korvel::data {

// The ticket in progress as the device keeps it: whose it is, the cart's mirror maps, how many lines each
// held when written (so a product gone from the catalogue is noticed) and the coupon applied.
struct TicketEnCursoRegistro {
    static constexpr int kVersion = 1;

    QString idNegocio;
    QString idOperador;
    // The cart's mirror map, and the edited order's original lines as mirror lines (null when none).
    core::json::Json ticket;
    core::json::Json originales;
    std::int64_t lineas = -1;
    std::int64_t lineasOriginales = 0;
    std::optional<domain::Cupon> cupon;
    // The kept coupon does not read: the ticket cannot come back whole.
    bool cuponIlegible = false;

    // The order the ticket edits, from the mirror map; none for a new sale.
    std::optional<QString> edicion() const;

    core::json::Json toJson() const;
    // None when the text is not a record of this version.
    static std::optional<TicketEnCursoRegistro> leer(const QString& texto);
};

} // namespace korvel::data
