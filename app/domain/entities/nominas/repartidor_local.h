#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace korvel::domain {

// One of the business's own delivery drivers; an inactive driver is a removed one.
// Two drivers are equal when their ids are.
struct RepartidorLocal {
    QString id;
    QString idNegocio;
    QString nombre;
    std::optional<QString> telefono;
    bool activo = true;
    QDateTime createdAt;

    bool operator==(const RepartidorLocal& other) const { return id == other.id; }
};

inline size_t qHash(const RepartidorLocal& repartidor, size_t seed = 0) noexcept {
    return qHash(repartidor.id, seed);
}

} // namespace korvel::domain
