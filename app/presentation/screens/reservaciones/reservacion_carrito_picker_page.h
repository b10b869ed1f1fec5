#pragma once

#include "app/presentation/screens/reservaciones/reservacion_carrito_lineas.h"
#include "app/presentation/screens/reservaciones/reservaciones_servicios.h"

#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace korvel::ui {

class ProductosPickerModel;

// "Pre-cargar carrito a reservación": the catalogue on one side, the reservation's pre-order lines on the
// other (side by side from 750 wide, stacked below). It edits its own copy of the lines and hands them back
// on confirm; the back arrow (or Escape) hands back nothing.
class ReservacionCarritoPickerPage : public QWidget {
    Q_OBJECT
public:
    using AlTerminar = std::function<void(std::optional<carrito_reservacion::Lineas>)>;

    // Shows the page over the whole window of `contexto`; `alTerminar` runs once when it closes.
    static ReservacionCarritoPickerPage*
    push(QWidget* contexto, const carrito_reservacion::Lineas& lineas, AlTerminar alTerminar,
         const ReservacionesServicios& servicios = ReservacionesServicios::predeterminado());

    ReservacionCarritoPickerPage(const carrito_reservacion::Lineas& lineas, ReservacionesServicios servicios,
                                 QWidget* parent = nullptr);
    ~ReservacionCarritoPickerPage() override;

    const carrito_reservacion::Lineas& lineas() const { return _lineas; }
    bool esAncho() const { return _ancho; }
    int columnas() const;
    QListView* grid() const { return _grid; }
    int productosMostrados() const;
    // Adds the product shown at `fila` of the grid as a tap would.
    void tocarProducto(int fila);
    void setBusqueda(const QString& texto);

    void cerrarCon(std::optional<carrito_reservacion::Lineas> resultado);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refiltrar();
    void reconstruirChips();
    void reconstruirLineas();
    void llenarLineas(QVBoxLayout* destino, bool compacto);
    void agregarProducto(const domain::Producto& producto);
    void aplicarAncho();

    ReservacionesServicios _s;
    carrito_reservacion::Lineas _lineas;
    std::optional<QString> _categoria;
    AlTerminar _alTerminar;
    bool _cerrada = false;
    bool _ancho = true;

    QPushButton* _vaciar;
    QLineEdit* _busqueda;
    QWidget* _chips;
    QBoxLayout* _filaChips;
    QListView* _grid;
    ProductosPickerModel* _modelo;
    QObject* _delegado;
    QLabel* _sinProductos;
    QBoxLayout* _cuerpo;
    QWidget* _panel;
    QLabel* _tituloPanel;
    QVBoxLayout* _lineasPanel;
    QLabel* _totalPanel;
    QWidget* _compacta;
    QScrollArea* _compactaScroll;
    QVBoxLayout* _lineasCompactas;
    QWidget* _barra;
    QPushButton* _guardarAngosto;
};

} // namespace korvel::ui
