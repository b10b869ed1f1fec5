#pragma once

#include "app/domain/entities/catalogo/personalizacion.h"
#include "app/domain/repositories/catalogo_repository.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::ui {

// The business's modifier groups for the whole program (the catalogue's modifiers tab and its group sheet).
// The list is never changed in place: every change swaps in a new one, so a copy a reader took stays as it was.
// Writes run one after another on their own worker; a write that fails leaves the list alone and fails the
// returned future with the repository's error.
class ModificadoresProvider : public QObject {
    Q_OBJECT
public:
    enum class Status {
        initial,
        loading,
        loaded,
        error
    };

    // Runs after every stored write with the group's business: the counter's modifier dialog reads the groups
    // inside each product, so the catalogue is refreshed to offer the change.
    using TrasEscritura = std::function<void(const QString& idNegocio)>;

    explicit ModificadoresProvider(std::shared_ptr<domain::CatalogoRepository> repository,
                                   TrasEscritura trasEscritura = {}, QObject* parent = nullptr);
    ~ModificadoresProvider() override;

    // A copy of the current list (ordered by name, active groups only).
    std::vector<domain::GrupoPersonalizacion> grupos() const { return *_grupos; }
    // The list itself, for readers that only look within one event.
    const std::vector<domain::GrupoPersonalizacion>& gruposActuales() const { return *_grupos; }
    Status status() const { return _status; }
    const std::optional<QString>& idNegocio() const { return _idNegocio; }

    // Loads the business's groups (the device copy answers at once when it has them). Never fails: a failure
    // keeps the list and sets `error`.
    QFuture<void> cargarGrupos(const QString& idNegocio);
    // Stores a new group, then appends it.
    QFuture<void> agregarGrupo(const domain::GrupoPersonalizacion& grupo);
    // Stores a changed group, then puts it in place of the listed group with its id (appended when a reload
    // dropped it meanwhile).
    QFuture<void> editarGrupo(const domain::GrupoPersonalizacion& grupo);
    // Deactivates a group, then drops it from the list.
    QFuture<void> eliminarGrupo(const QString& idGrupo);

signals:
    void changed();

private:
    QFuture<void> guardar(const domain::GrupoPersonalizacion& grupo, bool nuevo);
    void reemplazar(std::vector<domain::GrupoPersonalizacion> nuevos);
    void avisarEscritura(const QString& idNegocio);

    std::shared_ptr<domain::CatalogoRepository> _repository;
    TrasEscritura _trasEscritura;
    std::shared_ptr<const std::vector<domain::GrupoPersonalizacion>> _grupos;
    Status _status = Status::initial;
    std::optional<QString> _idNegocio;
    QThreadPool _escrituras;
};

} // namespace korvel::ui
