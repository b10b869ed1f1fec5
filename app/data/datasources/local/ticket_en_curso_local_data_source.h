#pragma once

#include <QString>

#include <optional>

namespace korvel::platform {
class LocalStore;
}

namespace korvel::data {

// The ticket in progress on this device: one JSON text in the local store, written durably like an offline sale,
// so that a closed window or a power cut does not lose what the cashier was ringing up. Any thread.
class TicketEnCursoLocalDataSource {
public:
    explicit TicketEnCursoLocalDataSource(platform::LocalStore& store) : _store(store) {}

    void guardar(const QString& json);
    std::optional<QString> leer() const;
    void borrar();

private:
    platform::LocalStore& _store;
};

} // namespace korvel::data
