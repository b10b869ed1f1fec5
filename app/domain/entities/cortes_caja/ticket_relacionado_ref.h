#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace korvel::domain {

// A sale ticket that a cash movement or an activity entry refers to.
struct TicketRelacionadoRef {
    std::optional<QString> idVenta;
    // As written in the record; empty when the record gives none.
    QString folio;

    bool operator==(const TicketRelacionadoRef&) const = default;
};

inline size_t qHash(const TicketRelacionadoRef& ref, size_t seed = 0) {
    return qHashMulti(seed, ref.idVenta.has_value(), ref.idVenta.value_or(QString()), ref.folio);
}

} // namespace korvel::domain
