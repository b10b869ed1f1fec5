#pragma once

#include "app/domain/repositories/socios_repository.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::ui {

// The commission partners of the active business, as last loaded. Calls run in the background; a failure keeps
// what was held and leaves its text in `error`. Lives for the whole run; `limpiar` when the profile is cleared.
class SociosProvider : public QObject {
    Q_OBJECT
public:
    using Listo = std::function<void(bool ok)>;

    explicit SociosProvider(std::shared_ptr<domain::SociosRepository> repository, QObject* parent = nullptr);

    const std::vector<domain::SocioNegocio>& socios() const { return _socios; }
    const std::optional<QString>& error() const { return _error; }
    // The partner last created here; its updated copy after an edit; none after its deletion or `limpiar`.
    const std::optional<domain::SocioNegocio>& socioGuardado() const { return _socioGuardado; }

    // `listo` (optional) runs once the load is over, whatever its outcome.
    void cargarSocios(const QString& idNegocio, std::function<void()> listo = {});
    // An empty `idSocio` creates the partner (the list is sorted again); any other updates it in place.
    void guardarSocio(const domain::SocioNegocio& socio, Listo listo = {});
    void eliminarSocio(const QString& idSocio, Listo listo = {});
    void limpiar();

signals:
    void changed();

private:
    std::shared_ptr<domain::SociosRepository> _repository;
    std::vector<domain::SocioNegocio> _socios;
    std::optional<QString> _error;
    std::optional<domain::SocioNegocio> _socioGuardado;
    // A load started before `limpiar` must not bring a previous sign-in's partners back.
    quint64 _generacion = 0;
};

} // namespace korvel::ui
