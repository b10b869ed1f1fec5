#pragma once

#include "app/presentation/screens/erp/proveedores/proveedor_card_delegate.h"
#include "app/presentation/screens/erp/proveedores/proveedores_servicios.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QAction;

namespace korvel::domain {
struct Proveedor;
}

namespace korvel::ui::erp {

class ProveedoresListaModelo;

// The console's supplier directory: a search over the active suppliers, one painted card each with what was booked
// against it, and the ways to the supplier's detail and form. It follows the suppliers' holder and the ledger's.
class ErpProveedoresScreen : public QWidget {
    Q_OBJECT
public:
    explicit ErpProveedoresScreen(ProveedoresServicios servicios, QWidget* parent = nullptr);

    QLineEdit* busqueda() const { return _busqueda; }
    QListView* lista() const { return _lista; }
    ProveedoresListaModelo* modelo() const { return _modelo; }
    // The body now shown: "cargando", "lista" or "vacio".
    QString cuerpoVisible() const;
    // A card's rectangle in the list's viewport.
    QRect rectTarjeta(int fila) const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refrescarLista();
    void refrescarTotales();
    void accion(int fila, AccionTarjetaProveedor accion);
    void abrirFormulario(const domain::Proveedor* proveedor);
    void abrirDetalle(const domain::Proveedor& proveedor);

    ProveedoresServicios _s;
    bool _iniciado = false;
    QWidget* _cuerpo;
    QLineEdit* _busqueda;
    QAction* _limpiar;
    QStackedWidget* _paginas;
    QWidget* _cargando;
    QListView* _lista;
    QWidget* _vacio;
    ProveedoresListaModelo* _modelo;
    ProveedorCardDelegate* _delegado;
    QToolButton* _flotante;
};

} // namespace korvel::ui::erp
