#pragma once

#include "app/domain/entities/cortes_caja/movimiento_caja.h"
#include "app/domain/repositories/ventas_repository.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace korvel::ui {

// One order as the detail shows it: its lines with their names, the order and its payments on account.
struct DetallePedido {
    std::vector<domain::MovimientoCaja> abonos;
    std::vector<std::pair<QString, domain::DetalleVentaDraft>> drafts;
    domain::Venta venta;
};

// Loads one order for the detail screen, device copy first: the cached copy is shown at once and the backend
// copy replaces it when it arrives. While something is shown a slow or failed backend read only writes a
// diagnostic line; a first load with nothing to show ends in the error text. The newest load is the only one
// that may change the state.
class PedidoDetalleCarga : public QObject {
    Q_OBJECT
public:
    // Blocking reads, run off the GUI thread.
    struct Lecturas {
        std::function<std::optional<domain::VentaParaEditar>(const QString& idVenta)> local;
        std::function<domain::VentaParaEditar(const QString& idVenta)> remota;
        std::function<std::vector<domain::MovimientoCaja>(const QString& idNegocio, const QString& folio,
                                                          const QDateTime& desde)>
            abonos;
        std::chrono::milliseconds limiteRemota{6000};
        std::chrono::milliseconds limiteAbonos{4000};
    };

    PedidoDetalleCarga(QString idVenta, Lecturas lecturas, QObject* parent = nullptr);

    // Starts a load without waiting for it.
    void recargar();

    const std::optional<DetallePedido>& detalle() const { return _detalle; }
    bool cargando() const { return _cargando; }
    const QString& error() const { return _error; }
    const QString& idVenta() const { return _idVenta; }

signals:
    void changed();

private:
    void leerRemota(int generacion);
    void leerAbonos(int generacion, const domain::VentaParaEditar& remota);
    void mostrar(DetallePedido detalle);
    bool vigente(int generacion) const { return generacion == _generacion; }

    QString _idVenta;
    Lecturas _lecturas;
    std::optional<DetallePedido> _detalle;
    bool _cargando = true;
    QString _error;
    int _generacion = 0;
};

} // namespace korvel::ui
