#pragma once

#include "app/domain/entities/erp/proveedor.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

template <typename T>
class QPromise;

namespace korvel::domain {
class ProveedoresRepository;
}

namespace korvel::ui {

enum class ProveedoresStatus {
    initial,
    loading,
    loaded,
    error,
};
// "ProveedoresStatus.loaded" and so on.
QString toString(ProveedoresStatus status);

// What a new supplier carries besides its business, name and phone.
struct DatosProveedor {
    // The id the form made when it opened, kept by every attempt of its save; made here when absent.
    std::optional<QString> idProveedor;
    std::optional<QString> contactoNombre;
    std::optional<QString> email;
    std::optional<QString> direccion;
    std::optional<QString> rfc;
    int diasCredito = 0;
    std::optional<QString> notas;
    // A supplier's own defaults.
    QString color = domain::Proveedor().color;
    QString icono = domain::Proveedor().icono;
};

// The supplier directory of one business, for the console's supplier screens, the ledger's forms and the cash
// register. One instance for the program's life. Loads read once per business: callers during a load for the same
// business share it; a call for another business starts its own load and the older result is dropped. The list
// changes only through a load or this holder's own create, update and delete. Repository calls run off the GUI
// thread; results and notifications come back on it. GUI thread only.
class ProveedoresProvider : public QObject {
    Q_OBJECT
public:
    explicit ProveedoresProvider(std::shared_ptr<domain::ProveedoresRepository> repository, QObject* parent = nullptr);
    ~ProveedoresProvider() override;

    // By name as of the last load, suppliers created since then at the end. Deactivated suppliers included.
    const std::vector<domain::Proveedor>& proveedores() const { return _proveedores; }
    ProveedoresStatus status() const { return _status; }
    const std::optional<QString>& errorMessage() const { return _errorMessage; }
    // The active suppliers of `idNegocio` in the list (none when the list is another business's).
    std::vector<domain::Proveedor> activosDe(const QString& idNegocio) const;
    // The business of the last load request; none at first and after stopEscucha.
    const std::optional<QString>& idNegocio() const { return _idNegocio; }

    // Starts cargarProveedores without waiting (no subscription is opened).
    void startEscuchaProveedores(const QString& idNegocio);
    // Ends when the load it started or joined has; never fails. A business already loaded reads nothing.
    QFuture<void> cargarProveedores(const QString& idNegocio);
    // Forgets the business: empty list, status initial, nobody notified. A load in progress is dropped.
    void stopEscucha();

    // The new supplier (under the form's id, else one made here), or none on failure (errorMessage says why).
    QFuture<std::optional<domain::Proveedor>> crear(const QString& idNegocio, const QString& nombre,
                                                    const std::optional<QString>& telefono,
                                                    const DatosProveedor& datos = {});
    // Stores every field (an absent optional one is cleared); false on failure.
    QFuture<bool> actualizar(const domain::Proveedor& proveedor);
    // False on failure.
    QFuture<bool> eliminar(const QString& idProveedor);

    // No notification after this.
    void dispose();

signals:
    void changed();

private:
    void notificar();
    void fallar(const QString& contexto, const QString& error);

    struct Carga;

    std::shared_ptr<domain::ProveedoresRepository> _repository;
    std::vector<domain::Proveedor> _proveedores;
    ProveedoresStatus _status = ProveedoresStatus::initial;
    std::optional<QString> _errorMessage;
    std::optional<QString> _idNegocio;
    bool _disposed = false;
    // The load in progress (its business and the future its callers share); none between loads.
    std::shared_ptr<Carga> _carga;
};

} // namespace korvel::ui
