#pragma once

#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/empleados/user_profile.h"
#include "app/domain/repositories/empleados_repository.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::ui {

enum class EmpleadosState {
    idle,
    loading,
    success,
    error
};
// "EmpleadosState.success" and so on.
QString toString(EmpleadosState state);

// The staff list of the active business that cash cuts, tips, kitchen dispatch and authorisations read, with
// the staff screen's role filter and search. Loads cache-first; a later load of the same business refreshes
// in the background. Answers that arrive after the business changed are dropped. A super administrator
// without a staff row sees a row of their own; other super administrators are hidden. Write failures reach
// the caller unchanged; the optimistic access switches roll the list back. GUI thread only.
class EmpleadosProvider : public QObject {
    Q_OBJECT
public:
    explicit EmpleadosProvider(std::shared_ptr<domain::EmpleadosRepository> repositorio, QObject* parent = nullptr);
    ~EmpleadosProvider() override;

    // The loaded list without other super administrators once the current profile is known.
    std::vector<domain::Empleado> empleados() const;
    // `empleados` kept by role filter and search (name and phone, accents and case ignored, every word).
    const std::vector<domain::Empleado>& empleadosFiltrados() const;
    bool isLoading() const { return _isLoading; }
    EmpleadosState state() const { return _state; }
    const QString& queryBusqueda() const { return _queryBusqueda; }
    const QString& filtroRol() const { return _filtroRol; }
    const std::optional<QString>& idNegocioCargado() const { return _idNegocioCargado; }
    const std::optional<QString>& idPerfilActual() const { return _idPerfilActual; }
    const std::optional<domain::UserProfile>& perfilActual() const { return _perfilActual; }

    void setPerfilActual(const std::optional<domain::UserProfile>& perfil);
    void setIdPerfilActual(const std::optional<QString>& id);
    // "todos" or a role's wire name.
    void setFiltroRol(const QString& rol);
    void setQueryBusqueda(const QString& query);

    QFuture<void> cargarEmpleados(const QString& idNegocio);
    QFuture<void> forzarRecarga(const QString& idNegocio);
    QFuture<void> guardarEmpleado(const domain::Empleado& empleado, const QString& idNegocio);
    QFuture<void> darDeBajaEmpleado(const QString& idEmpleado, const QString& idNegocio);
    QFuture<void> alternarEstadoAcceso(const domain::Empleado& empleado);
    // Everybody but administrators and super administrators.
    QFuture<void> cambiarAccesoTodos(const QString& idNegocio, bool estadoAcceso);
    void dispose();

signals:
    void changed();

private:
    void notificar();
    void reemplazar(std::vector<domain::Empleado> lista);
    std::vector<domain::Empleado> conSuperAdmin(std::vector<domain::Empleado> lista) const;
    QFuture<void> refrescarEnSilencio(const QString& idNegocio);
    // Whether an answer started under `generacion` still belongs to the business shown.
    bool vigente(int generacion) const { return generacion == _generacionNegocio && !_disposed; }

    std::shared_ptr<domain::EmpleadosRepository> _repositorio;
    std::vector<domain::Empleado> _empleados;
    bool _isLoading = false;
    EmpleadosState _state = EmpleadosState::idle;
    bool _disposed = false;
    QString _queryBusqueda;
    QString _filtroRol = QStringLiteral("todos");
    std::optional<QString> _idNegocioCargado;
    std::optional<QString> _idPerfilActual;
    std::optional<domain::UserProfile> _perfilActual;
    // Raised whenever the loaded business changes.
    int _generacionNegocio = 0;
    mutable std::optional<std::vector<domain::Empleado>> _filtrados;
};

} // namespace korvel::ui
