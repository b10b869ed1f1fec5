#pragma once

#include "app/domain/entities/empleados/empleado.h"

#include <QListView>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace korvel::ui {

class ActiveEmpleadoProvider;
class CortesCajaProvider;
class EmpleadoCardDelegate;
class EmpleadosListaModel;
class EmpleadosProvider;
class PrintersProvider;

// The cards' list: one column, or a grid of 2 or 3 by the width; a tap on a card's switch flips its access, a
// tap elsewhere opens it.
class ListaPlantilla : public QListView {
    Q_OBJECT
public:
    explicit ListaPlantilla(QWidget* parent = nullptr);
    int columnas() const { return _columnas; }
    // Lays the cells out for the current width.
    void ajustar();

signals:
    void interruptor(int fila);
    void abrir(int fila);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int _columnas = 1;
};

// "Plantilla": access statistics with everybody's switches, the search, the role filter and one card per
// employee, then "Crear empleado". Reads and changes the staff only through the staff holder.
class PlantillaEmpleadosTab : public QWidget {
    Q_OBJECT
public:
    struct Servicios {
        std::shared_ptr<EmpleadosProvider> empleados;
        std::shared_ptr<ActiveEmpleadoProvider> activo;
        std::shared_ptr<PrintersProvider> printers;
        std::shared_ptr<CortesCajaProvider> cortes;
        // Opens the form: none to create.
        std::function<void(const std::optional<domain::Empleado>&)> abrirFormulario;
    };

    PlantillaEmpleadosTab(Servicios servicios, QString idNegocio, QWidget* parent = nullptr);
    ~PlantillaEmpleadosTab() override;

    QLineEdit* busqueda() const { return _busqueda; }
    QToolButton* limpiarBusqueda() const { return _limpiar; }
    QPushButton* chipFiltro(const QString& valor) const;
    ListaPlantilla* lista() const { return _lista; }
    EmpleadosListaModel* modelo() const { return _modelo; }
    QLabel* conAcceso() const { return _conAcceso; }
    QLabel* total() const { return _total; }
    QPushButton* activarTodos() const { return _activar; }
    QPushButton* desactivarTodos() const { return _desactivar; }
    bool cargando() const;

    // Re-reads the staff holder and the stations.
    void refrescar();

private:
    void alInterruptor(int fila);

    Servicios _s;
    QString _idNegocio;
    QLabel* _conAcceso = nullptr;
    QLabel* _total = nullptr;
    QPushButton* _activar = nullptr;
    QPushButton* _desactivar = nullptr;
    QLineEdit* _busqueda = nullptr;
    QToolButton* _limpiar = nullptr;
    std::vector<std::pair<QString, QPushButton*>> _chips;
    QStackedWidget* _cuerpo = nullptr;
    ListaPlantilla* _lista = nullptr;
    EmpleadosListaModel* _modelo = nullptr;
    EmpleadoCardDelegate* _delegado = nullptr;
};

} // namespace korvel::ui
