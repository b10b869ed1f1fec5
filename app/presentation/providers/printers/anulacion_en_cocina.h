#pragma once

#include "app/data/services/printing/ticket_venta_textos.h"
#include "app/domain/entities/ventas/detalle_venta.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/enums/estado_pedido.h"
#include "app/domain/repositories/ventas_repository.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::ui {

class PrintersProvider;

// What a cancellation tells the kitchen: the cancelled lines and what the kitchen feed showed finished, read
// before the change that takes them off the feed (`VentasRepository::lineasTerminadasEnCocina`).
struct AnulacionEnCocina {
    domain::Venta venta;
    domain::EstadoPedido estadoAntes = domain::EstadoPedido::recibido;
    std::vector<domain::DetalleVenta> lineas;
    data::DraftsPorLinea drafts;
    std::optional<QStringList> terminadas;
    // The cancellation's own operation: its replay prints nothing more.
    std::optional<QString> idOperacion;
};

// Sends the cancellation ticket of the lines the kitchen has not finished, none when it finished them all or
// the order had left the kitchen (only a log line then). True when a ticket went out. A failure is only logged.
bool enviarAnulacionACocina(PrintersProvider& impresoras, QWidget* donde, const AnulacionEnCocina& anulacion);

// After a whole order's cancellation: reads the order as stored on a worker, then the above for all its lines.
void enviarAnulacionDePedido(QObject* contexto, std::shared_ptr<domain::VentasRepository> ventas,
                             std::shared_ptr<PrintersProvider> impresoras, QPointer<QWidget> donde,
                             const QString& idVenta, domain::EstadoPedido estadoAntes,
                             std::optional<QStringList> terminadas);

} // namespace korvel::ui
