#pragma once

#include "app/domain/entities/empleados/empleado.h"
#include "app/presentation/widgets/pantalla_lista_consola.h"

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QToolButton;

namespace korvel::core {
class BiometricReaderService;
}

namespace korvel::ui {

class AsistenciasGanttWidget;
class AsistenciasKpiHeader;
class AsistenciasMatrizSemaforoWidget;
class AsistenciasProvider;
class BarraControlAsistencias;
class EmpleadosProvider;
class ErpConfiguracionProvider;

// The staff screen's attendance tab: one week of the employees with attendance control, as the traffic-light
// matrix or the daily timeline, under the control bar and the week's figures. While on screen it is a time clock
// of its own: each reader code, while the tab owns the reader, checks that employee in or out at once; a code
// that arrives while one is being sent is dropped. F5 and the reload button load the week again.
class AsistenciasTabView : public PantallaListaConsola {
    Q_OBJECT
public:
    struct Servicios {
        std::shared_ptr<AsistenciasProvider> asistencias;
        std::shared_ptr<EmpleadosProvider> empleados;
        std::shared_ptr<ErpConfiguracionProvider> configuracion;
        std::shared_ptr<core::BiometricReaderService> lector;
        // Opens the time-clock spreadsheet import over the given widget; empty until that import exists.
        std::function<void(QWidget* sobre, const QString& idNegocio)> abrirImportacion;
    };

    static constexpr const char* kDueno = "asistencias_tab";

    AsistenciasTabView(Servicios servicios, QString idNegocio, QWidget* parent = nullptr);
    ~AsistenciasTabView() override;

    bool vistaGantt() const { return _vistaGantt; }
    bool procesandoLectura() const { return _procesandoLectura; }
    // The employees the matrix and the timeline receive.
    const std::vector<domain::Empleado>& empleadosMostrados() const { return _mostrados; }
    AsistenciasMatrizSemaforoWidget* matriz() const { return _matriz; }
    AsistenciasGanttWidget* gantt() const { return _gantt; }
    AsistenciasKpiHeader* kpis() const { return _kpis; }
    BarraControlAsistencias* barra() const { return _barra; }

    // Loads the week again (the reload button and F5).
    void recargar() override;

protected:
    // Each time the tab is shown: the reader is the tab's, the week and the rules load.
    void alMostrarse() override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* construirFiltro();
    QWidget* construirVacio();
    void actualizar();
    void filtrar();
    void alLeer(const QString& codigo);
    void procesarLectura(const QString& codigo);
    void abrirReloj();
    void abrirImportacion();
    void soltarLector();

    Servicios _s;
    QString _idNegocio;
    bool _vistaGantt = false;
    bool _procesandoLectura = false;
    bool _escuchando = false;
    std::vector<domain::Empleado> _mostrados;

    BarraControlAsistencias* _barra = nullptr;
    AsistenciasKpiHeader* _kpis = nullptr;
    QLineEdit* _filtro = nullptr;
    QToolButton* _limpiar = nullptr;
    AsistenciasMatrizSemaforoWidget* _matriz = nullptr;
    AsistenciasGanttWidget* _gantt = nullptr;
};

} // namespace korvel::ui
