#pragma once

#include "app/domain/entities/empleados/empleado.h"

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QTableView;

namespace korvel::ui {

class AsistenciasProvider;
class ErpConfiguracionProvider;

namespace asistencias {
class MatrizSemaforoModelo;
}

// The week's traffic-light matrix: one row per employee, a cell per day split into entry and exit, and the
// weekly bonus outcome. A tap on a day cell opens that day's detail. Redrawn by the tab and on every change of
// the punctuality rules. At least 900 wide (700 in a window under 750), scrolling sideways when narrower.
class AsistenciasMatrizSemaforoWidget : public QWidget {
    Q_OBJECT
public:
    AsistenciasMatrizSemaforoWidget(std::shared_ptr<AsistenciasProvider> asistencias,
                                    std::shared_ptr<ErpConfiguracionProvider> configuracion, QString idNegocio,
                                    QWidget* parent = nullptr);
    ~AsistenciasMatrizSemaforoWidget() override;

    void setEmpleados(std::vector<domain::Empleado> empleados);
    // Works the rows out again from the state holders.
    void refrescar();

    QTableView* tabla() const { return _tabla; }
    const asistencias::MatrizSemaforoModelo& modelo() const { return *_modelo; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ajustarColumnas();
    void alPulsar(const QModelIndex& index);

    std::shared_ptr<AsistenciasProvider> _asistencias;
    std::shared_ptr<ErpConfiguracionProvider> _configuracion;
    QString _idNegocio;
    std::vector<domain::Empleado> _empleados;
    asistencias::MatrizSemaforoModelo* _modelo = nullptr;
    QTableView* _tabla = nullptr;
    QWidget* _tarjeta = nullptr;
    QLabel* _vacio = nullptr;
};

} // namespace korvel::ui
