#pragma once

#include "app/domain/entities/erp/erp_transaccion.h"
#include "app/domain/entities/erp/proveedor.h"
#include "app/presentation/screens/erp/proveedores/proveedores_servicios.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace korvel::ui::erp {

class FilasErp;

// One supplier: its contact data and terms, the total booked against it and the ledger entries that name it. From
// here the user calls it, writes to it on WhatsApp, books an expense for it, edits it or deletes it. It keeps its own
// copy of the supplier (replaced by a successful edit) and follows the ledger's holder.
class ErpProveedorDetalleScreen : public QWidget {
    Q_OBJECT
public:
    ErpProveedorDetalleScreen(ProveedoresServicios servicios, domain::Proveedor proveedor, QWidget* parent = nullptr);

    const domain::Proveedor& proveedor() const { return _proveedor; }
    const std::vector<domain::ErpTransaccion>& historial() const { return _historial; }
    FilasErp* filasHistorial() const { return _filas; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void construirContacto();
    void refrescarLedger();
    void editarProveedor();
    void confirmarEliminar();
    void registrarGasto();
    void cerrar();

    ProveedoresServicios _s;
    domain::Proveedor _proveedor;
    std::vector<domain::ErpTransaccion> _historial;
    QLabel* _titulo;
    QWidget* _columna;
    QWidget* _contacto = nullptr;
    QVBoxLayout* _colContacto;
    QLabel* _total;
    QLabel* _encabezadoHistorial;
    FilasErp* _filas;
    QLabel* _sinHistorial;
    QPushButton* _registrarGasto;
};

} // namespace korvel::ui::erp
