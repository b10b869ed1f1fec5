#pragma once

#include "app/presentation/screens/pedidos/pedido_detalle_carga.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_actions_coordinator.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_reglas.h"

#include <QSet>
#include <QWidget>

#include <functional>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace korvel::ui {

class PageHeader;
class PedidoAcciones;
struct AccionesHeader;

// One stored order by its id, and what staff do with it: charge it whole or by lines, hand it to a driver, load
// it back into the cart, cancel it, mark it delivered or confirm a driver's return. Shows the device's copy at
// once and the backend's when it comes; a first load with neither shows the error and "Reintentar".
class PedidoDetalleScreen : public QWidget {
    Q_OBJECT
public:
    // Reads through the services' sales repository.
    PedidoDetalleScreen(QString idVenta, PedidoDetalleServicios servicios, QWidget* parent = nullptr);
    PedidoDetalleScreen(QString idVenta, PedidoDetalleServicios servicios, PedidoDetalleCarga::Lecturas lecturas,
                        QWidget* parent = nullptr);

    PedidoDetalleCarga* carga() const { return _carga; }
    // "spinner", "error" or "detalle".
    QString estadoMostrado() const;
    bool procesando() const { return _procesando; }
    bool modoDivision() const { return _modoDivision; }
    PedidoAcciones* acciones() const { return _acciones; }
    const PedidoDetalleServicios& servicios() const { return _s; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void mostrar();
    void construirDetalle();
    QWidget* contenidoAncho(const DetallePedido& d, int ancho, int alto);
    QWidget* contenidoAngosto(const DetallePedido& d);
    QWidget* tarjetaItems(const DetallePedido& d);
    QWidget* barra(const DetallePedido& d, bool ancho);
    QWidget* alertaDevolucion() const;
    // A car wash: an order with a vehicle whose lines the board counts as car-wash ones.
    bool esAutolavado(const DetallePedido& d) const;
    QWidget* tarjetaMeta(const DetallePedido& d, bool escritorio, bool ocultarVehiculo = false);
    QWidget* tarjetaChecklist(const DetallePedido& d);
    QWidget* bloqueVehiculo(const DetallePedido& d);
    AccionesHeader accionesHeader();
    std::function<void()> recargarFn();
    void alPulsar(pedido_detalle::Boton boton);
    void setProcesando(bool valor);
    void alternarLinea(const QString& idDetalle);
    void alternarDivision();
    double totalSeleccion() const;
    GanchosDetalle ganchos();
    std::function<void()> alAsignarMesa();

    PedidoDetalleServicios _s;
    PedidoDetalleCarga* _carga = nullptr;
    PageHeader* _cabeceraPagina = nullptr;
    QStackedLayout* _estados = nullptr;
    QWidget* _spinner = nullptr;
    QWidget* _error = nullptr;
    QLabel* _errorTexto = nullptr;
    QWidget* _detalle = nullptr;
    QVBoxLayout* _detalleLayout = nullptr;
    PedidoAcciones* _acciones = nullptr;
    bool _procesando = false;
    bool _modoDivision = false;
    QSet<QString> _seleccion;
    // The layout the detail was last built for (wide or not), so a resize rebuilds only when it changes.
    int _formaConstruida = -1;
};

} // namespace korvel::ui
