#pragma once

#include "app/core/utils/subscription.h"
#include "app/domain/entities/mesas/area_mesa.h"
#include "app/domain/entities/mesas/mesa.h"
#include "app/domain/entities/mesas/seccion_area.h"
#include "app/domain/entities/ventas/venta.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QSet>
#include <QThreadPool>
#include <QTransform>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::domain {
class AreasRepository;
class MesasRepository;
class SeccionesRepository;
} // namespace korvel::domain

namespace korvel::data {
class RtdbSignalsService;
}

namespace korvel::ui {

// The one holder of the floor plan of the active business: areas, tables and sections, the selected area,
// admin mode and each area's last view. Every change of a table, area or section goes through it; the
// repositories run on one worker of its own, so its writes reach them in call order. Drags change the local
// lists at once and are saved when the gesture ends; a reload finishing meanwhile keeps the dragged box.
class MesasProvider : public QObject {
    Q_OBJECT

public:
    // The realtime doorbells it listens to: a ring on a path, and the connection coming back.
    struct Timbres {
        std::function<core::Subscription(const QString& ruta, std::function<QFuture<void>()> alSonar)> suscribir;
        std::function<core::Subscription(std::function<void()> alReconectar)> alReconectar;

        static Timbres desde(const std::shared_ptr<data::RtdbSignalsService>& senales);
    };

    MesasProvider(std::shared_ptr<domain::MesasRepository> mesas, std::shared_ptr<domain::AreasRepository> areas,
                  std::shared_ptr<domain::SeccionesRepository> secciones, Timbres timbres = {},
                  QObject* parent = nullptr);
    ~MesasProvider() override;

    const std::optional<QString>& idNegocio() const { return _idNegocio; }
    const std::vector<domain::Mesa>& mesas() const { return _mesas; }
    const std::vector<domain::AreaMesa>& areas() const { return _areas; }
    const std::vector<domain::SeccionArea>& secciones() const { return _secciones; }
    const std::optional<QString>& selectedAreaId() const { return _selectedAreaId; }
    bool isAdminMode() const { return _isAdminMode; }
    bool isLoading() const { return _isLoading; }
    bool pantallaVisible() const { return _pantallaVisible; }
    std::optional<domain::Mesa> mesa(const QString& idMesa) const;

    std::vector<domain::Mesa> mesasDelArea() const;
    std::vector<domain::SeccionArea> seccionesDelArea() const;
    std::vector<domain::Mesa> mesasDeAreasActivas() const;
    bool needsOnboarding() const { return !_isLoading && _areas.empty(); }

    // Life cycle and loading. One reload at a time: a call while one runs gets that one.
    QFuture<void> refresh();
    QFuture<void> setNegocioContext(const QString& idNegocio);
    void stop();
    QFuture<void> enterMesasScreen(const QString& idNegocio);
    void exitMesasScreen();

    // Selection and view.
    QFuture<void> selectArea(const QString& idArea);
    void setArea(const QString& idArea) { selectArea(idArea); }
    void toggleAdminMode();
    // Admin mode off without a notification when it is already off.
    void setAdminMode(bool activo);
    std::optional<QTransform> getSavedTransform(const QString& idArea) const;
    void saveTransform(const QString& idArea, const QTransform& vista);
    QFuture<void> centrarPlanoActual();
    QFuture<void> centrarPlanoArea(const QString& idArea);

    // Tables.
    QFuture<void> createMesa(domain::MesaForma forma, const QString& nombre, std::optional<QPointF> posicion);
    QFuture<void> renameMesa(const QString& idMesa, const QString& nombre);
    QFuture<void> setMesaForma(const QString& idMesa, domain::MesaForma forma);
    QFuture<void> deactivateMesa(const QString& idMesa);
    void moveMesaLocally(const QString& idMesa, double dx, double dy);
    QFuture<void> saveCurrentMesaPosition(const QString& idMesa);
    // Local first and at once; the repository queues what the backend does not take.
    QFuture<void> cambiarEstatusMesa(const QString& idMesa, domain::MesaEstatus estatus);
    QFuture<void> liberarMesa(const QString& idMesa) { return cambiarEstatusMesa(idMesa, domain::MesaEstatus::libre); }
    QFuture<void> marcarMesaOcupada(const QString& idMesa) {
        return cambiarEstatusMesa(idMesa, domain::MesaEstatus::ocupada);
    }
    QFuture<void> marcarMesaPorLimpiar(const QString& idMesa) {
        return cambiarEstatusMesa(idMesa, domain::MesaEstatus::porLimpiar);
    }
    QFuture<void> sincronizarEstatusDesdeVentas(const QString& idMesa, const std::vector<domain::Venta>& ventas,
                                                const std::optional<QString>& excluir);

    // Areas. `createArea` fails with "Negocio ID no inicializado" without a business.
    QFuture<void> createArea(const QString& nombre);
    QFuture<void> renameArea(const QString& idArea, const QString& nombre);
    QFuture<void> deactivateArea(const QString& idArea);

    // Sections.
    QFuture<void> createSeccion(const QString& colorHex, const QString& nombre, QPointF centro);
    QFuture<void> renameSeccion(const QString& idSeccion, const QString& nombre);
    QFuture<void> changeColorSeccion(const QString& idSeccion, const QString& colorHex);
    QFuture<void> toggleBloqueoSeccion(const QString& idSeccion, bool bloqueado);
    QFuture<void> deleteSeccion(const QString& idSeccion);
    void moveSeccionLocally(const QString& idSeccion, double dx, double dy);
    void resizeSeccionLocally(const QString& idSeccion, double dw, double dh);
    QFuture<void> saveCurrentSeccionLayout(const QString& idSeccion);

    // Waits for the worker (tests and shutdown).
    void esperarTrabajador();

signals:
    void changed();

private:
    QFuture<void> ejecutarRefresh();
    void suscribirTimbreAreaActual();
    void cancelarTimbres();
    void comprobarAutoCentrado();
    void limpiarPorNegocio();
    // Runs `trabajo` on the worker; its failure ends the returned future; `luegoRefrescar` awaits a reload.
    QFuture<void> enTrabajador(std::function<void()> trabajo, std::function<void()> alTerminar = {},
                               bool luegoRefrescar = false);
    domain::Mesa* buscarMesa(const QString& id);
    domain::SeccionArea* buscarSeccion(const QString& id);
    domain::AreaMesa* buscarArea(const QString& id);

    std::shared_ptr<domain::MesasRepository> _repoMesas;
    std::shared_ptr<domain::AreasRepository> _repoAreas;
    std::shared_ptr<domain::SeccionesRepository> _repoSecciones;
    Timbres _timbres;
    QThreadPool _trabajador;

    std::optional<QString> _idNegocio;
    quint64 _generacion = 0;
    std::vector<domain::Mesa> _mesas;
    std::vector<domain::AreaMesa> _areas;
    std::vector<domain::SeccionArea> _secciones;
    std::optional<QString> _selectedAreaId;
    bool _isAdminMode = false;
    bool _isLoading = true;
    bool _pantallaVisible = false;
    std::optional<QFuture<void>> _refreshEnVuelo;
    quint64 _vuelos = 0;
    std::optional<QString> _mesaArrastrada;
    std::optional<QString> _seccionArrastrada;
    std::optional<QString> _seccionRedimensionada;
    QHash<QString, QTransform> _vistas;
    QSet<QString> _autoCentradas;
    core::Subscription _timbre;
    core::Subscription _reconexion;
};

} // namespace korvel::ui
