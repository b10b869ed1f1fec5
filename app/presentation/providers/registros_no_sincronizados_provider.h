#pragma once

#include "app/presentation/providers/registro_actividad_provider.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::data {
class SyncManager;
}
namespace korvel::domain {
class CortesCajaRepository;
struct Venta;
} // namespace korvel::domain

namespace korvel::ui {

// One record the backend refused for good, as an administrator sees it.
struct RegistroNoSincronizado {
    enum class Origen {
        sincronizacion, // set aside by the sync replay (sales, operational changes, any later kind)
        caja,           // refused from the cash queue (cuts and movements)
    };
    Origen origen = Origen::sincronizacion;
    QString tipo; // the kind as its list names it ("venta", "mutacion", "corte", "movimiento", ...)
    QString idRegistro;
    QString clase; // the kind in Spanish
    std::optional<QString> folio;
    std::optional<double> monto;
    QDateTime creadoEn; // when it was made, else when it was set aside
    QString motivo;     // the backend's reason in Spanish
    bool descartable = true;

    // What a discard loses, named in its confirmation ("la venta OFF-12 por $120.50").
    QString descripcion() const;
};

// The kind in Spanish: "Venta", "Cambio operativo", "Corte de caja", "Movimiento de caja"; another kind as
// its own words with the first letter up ("cobro_rechazado" reads "Cobro rechazado").
QString claseRegistro(const QString& tipo);
// The backend's refusal in Spanish: a sentence by its error code (given, or read from the text as
// "code 42501"), a procedure's own message (P0001), this program's own Spanish text as it stands, else a
// general sentence. Never a raw English message.
QString motivoEnEspanol(const QString& codigo, const QString& motivo);

// The records the sync replay set aside and the cash queue refused, for the "Registros no sincronizados"
// screen and the badges that lead to it. "Reintentar" sends a record back to its queue once (and starts a
// pass); "Descartar" drops it for good and records that in the activity log. Reads and cash writes run on a
// worker; GUI thread only.
class RegistrosNoSincronizadosProvider : public QObject {
    Q_OBJECT
public:
    struct Dependencias {
        std::shared_ptr<data::SyncManager> sync;
        std::shared_ptr<domain::CortesCajaRepository> cortes;
        // The queued sale a set-aside sale names (its folio, total and time); blocking, may be empty.
        std::function<std::optional<domain::Venta>(const QString& idVenta)> ventaEnCola;
        std::shared_ptr<RegistroActividadProvider> actividad;
        // Who discards: the business and the operator, filled into the activity entry.
        std::function<RegistroActividadProvider::Evento()> autor;
    };

    explicit RegistrosNoSincronizadosProvider(Dependencias dependencias, QObject* parent = nullptr);
    ~RegistrosNoSincronizadosProvider() override;

    const std::vector<RegistroNoSincronizado>& registros() const { return _registros; }
    int cuenta() const { return static_cast<int>(_registros.size()); }
    bool cargando() const { return _cargando; }
    // A retry or discard of this record is under way.
    bool ocupado(const RegistroNoSincronizado& registro) const;

    // Reads both lists again (newest reads win).
    QFuture<void> recargar();
    // Each finishes with whether it took effect; the list is read again after it.
    QFuture<bool> reintentar(const RegistroNoSincronizado& registro);
    QFuture<bool> descartar(const RegistroNoSincronizado& registro);

signals:
    void changed();

private:
    QFuture<bool> actuar(const RegistroNoSincronizado& registro, bool descartar);
    void registrarDescarte(const RegistroNoSincronizado& registro);

    Dependencias _d;
    QThreadPool _pool;
    std::vector<RegistroNoSincronizado> _registros;
    QSet<QString> _ocupados;
    quint64 _lectura = 0;
    bool _cargando = false;
};

} // namespace korvel::ui
