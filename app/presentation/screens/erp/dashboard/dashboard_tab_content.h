#pragma once

#include "app/domain/entities/erp/erp_categoria.h"
#include "app/domain/entities/erp/erp_transaccion.h"
#include "app/presentation/screens/erp/dashboard/filas_erp.h"

#include <QPointer>
#include <QScrollArea>

#include <vector>

class QLabel;
class QVBoxLayout;

namespace korvel::ui {
class ErpProvider;
class ErpEstado;
} // namespace korvel::ui

namespace korvel::ui::erp {

class ErpDonutChart;

// The dashboard's row of a category: its icon and colour, its name, its share of `total` ("p %", no decimals, "0"
// when the total is not above 0) and its amount, dimmed when not above 0.
FilaErp filaCategoria(const domain::ErpCategoria& categoria, double monto, double total);
// A recent entry: its category's icon, colour and name (the default green icon and "Gasto"/"Ingreso" without one),
// "dd MMM, HH:mm", "Prorrateo" or "Matriz", and the signed amount in red or green.
FilaErp filaMovimiento(const domain::ErpTransaccion& t, const domain::ErpCategoria* categoria);

// One tab of the dashboard for the kind "gasto" or "ingreso", for the active period and group: the summary card
// with the donut, the distribution by category, the drawer's outflows by concept (expenses only) and the 15 most
// recent entries. Rebuilt from the ledger by refrescar.
class DashboardTabContent : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kRecientes = 15;

    DashboardTabContent(QString tipo, ErpProvider* erp, QWidget* parent = nullptr);

    void refrescar();

    const QString& tipo() const { return _tipo; }
    QLabel* lineaContexto() const { return _contexto; }
    ErpDonutChart* dona() const { return _dona; }
    FilasErp* filasCategorias() const { return _categorias; }
    FilasErp* filasSalidas() const { return _salidas; }
    FilasErp* filasRecientes() const { return _recientes; }
    QLabel* tituloRecientes() const { return _tituloRecientes; }
    QLabel* sinCategorias() const { return _vacio; }

signals:
    void categoriaTocada(const domain::ErpCategoria& categoria);
    void transaccionTocada(const domain::ErpTransaccion& transaccion);

private:
    QString _tipo;
    QPointer<ErpProvider> _erp;
    std::vector<domain::ErpCategoria> _mostradas;
    std::vector<domain::ErpTransaccion> _movimientos;

    QLabel* _contexto = nullptr;
    ErpDonutChart* _dona = nullptr;
    QVBoxLayout* _cajaDona = nullptr;
    QLabel* _tituloCategorias = nullptr;
    FilasErp* _categorias = nullptr;
    QLabel* _vacio = nullptr;
    QLabel* _tituloSalidas = nullptr;
    FilasErp* _salidas = nullptr;
    QLabel* _tituloRecientes = nullptr;
    FilasErp* _recientes = nullptr;
};

} // namespace korvel::ui::erp
