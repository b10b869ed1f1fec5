#pragma once

#include "app/domain/entities/cortes_caja/movimiento_caja.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"

#include <QFrame>
#include <QSet>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QVBoxLayout;

namespace korvel::ui {

class PedidoItemsLista;

using DraftsDetalle = std::vector<std::pair<QString, domain::DetalleVentaDraft>>;

// A white card with rounded corners and a faint outline; its content goes into `cuerpo()`.
class PedidoDetalleTarjeta : public QFrame {
    Q_OBJECT
public:
    explicit PedidoDetalleTarjeta(const QString& objectName, QWidget* parent = nullptr);
    QVBoxLayout* cuerpo() const { return _cuerpo; }

private:
    QVBoxLayout* _cuerpo;
};

// The order's lines. In split mode an unpaid line's row (or its box) toggles it in the selection; outside it,
// an unpaid line of a live order offers its cancellation. The lines are painted by `lista()`.
class PedidoItemsCard : public PedidoDetalleTarjeta {
    Q_OBJECT
public:
    PedidoItemsCard(const domain::Venta& venta, const DraftsDetalle& drafts, bool modoDivision,
                    const QSet<QString>& seleccion, std::function<void(const QString& idDetalle)> alAlternar,
                    std::function<void(const domain::DetalleVenta&)> alCancelarLinea, QWidget* parent = nullptr);

    PedidoItemsLista* lista() const { return _lista; }

private:
    PedidoItemsLista* _lista;
};

// The order's money, from the subtotal (or original cost and markup) to the total, the change, the payments
// on account and what remains.
class PedidoTotalesCard : public PedidoDetalleTarjeta {
    Q_OBJECT
public:
    PedidoTotalesCard(const domain::Venta& venta, const std::vector<domain::MovimientoCaja>& abonos,
                      const std::optional<QString>& nombreMesero, QWidget* parent = nullptr);
};

} // namespace korvel::ui
