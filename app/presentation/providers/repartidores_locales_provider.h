#pragma once

#include "app/domain/entities/nominas/repartidor_local.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::domain {
class RepartidoresLocalesRepository;
}

namespace korvel::ui {

// The business's frequent delivery drivers for the hand-over dialog, its selector and the board. Repository
// calls run off the GUI thread; the list changes and notifies on it. Nothing fails to the caller: failures
// leave one diagnostic line and the list as it was.
class RepartidoresLocalesProvider : public QObject {
    Q_OBJECT
public:
    explicit RepartidoresLocalesProvider(std::shared_ptr<domain::RepartidoresLocalesRepository> repository,
                                         QObject* parent = nullptr);

    const std::vector<domain::RepartidorLocal>& repartidores() const { return _repartidores; }
    const std::optional<QString>& idNegocio() const { return _idNegocio; }

    // No call when this business's list is already loaded and not empty.
    QFuture<void> cargarRepartidores(const QString& idNegocio);
    // The listed driver of that name (any case), else the one the backend adds or brings back; none when the
    // name is blank, before any load or on failure.
    QFuture<std::optional<domain::RepartidorLocal>> agregarRepartidor(const QString& nombre);
    QFuture<bool> actualizarRepartidor(const QString& id, const QString& nombre);
    QFuture<bool> eliminarRepartidor(const QString& id);

signals:
    void changed();

private:
    void ordenar();

    std::shared_ptr<domain::RepartidoresLocalesRepository> _repository;
    std::vector<domain::RepartidorLocal> _repartidores;
    std::optional<QString> _idNegocio;
};

} // namespace korvel::ui
