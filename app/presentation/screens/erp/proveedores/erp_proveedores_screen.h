#pragma once

#include "app/presentation/screens/erp/proveedores/proveedor_card_delegate.h"
#include "app/presentation/screens/erp/proveedores/proveedores_servicios.h"

#include "app/presentation/widgets/pantalla_lista_consola.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QAction;

namespace korvel::domain {
struct Proveedor;
}

namespace korvel::ui::erp {

class ProveedoresListaModelo;

// The console's supplier directory: a search over the active suppliers, one painted card each with what was booked
// against it, and the ways to the supplier's detail and form. It follows the suppliers' holder and the ledger's.
class ErpProveedoresScreen : public PantallaRegistrosConsola<ProveedoresListaModelo, ProveedorCardDelegate> {
    Q_OBJECT
public:
    explicit ErpProveedoresScreen(ProveedoresServicios servicios, QWidget* parent = nullptr);

    QLineEdit* busqueda() const { return _busqueda; }
    // A card's rectangle in the list's viewport.
    QRect rectTarjeta(int fila) const;

protected:
    void recargar() override;

private:
    void refrescarLista();
    void refrescarTotales();
    void accion(int fila, AccionTarjetaProveedor accion);
    void abrirFormulario(const domain::Proveedor* proveedor);
    void abrirDetalle(const domain::Proveedor& proveedor);

    ProveedoresServicios _s;
    QLineEdit* _busqueda;
    QAction* _limpiar;
    QToolButton* _flotante;
};

} // namespace korvel::ui::erp
