#pragma once

#include "app/domain/entities/ventas/venta.h"
#include "app/domain/repositories/ventas_repository.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace korvel::ui {

class PedidosProvider;

// Where a car wash stands. An order can carry more than one flag (a cancelled wash keeps its times).
struct EstadoLavado {
    bool cancelado = false;
    bool pendiente = false;
    bool lavando = false;
    bool listo = false;
    bool entregado = false;
    // From the start to the end, or to now while washing; none before the start.
    std::optional<QString> tiempo;
};

// The wash phases of a car-wash order: its state and the change from one phase to the next.
class VehiculoLavadoHelper {
public:
    static EstadoLavado calcularEstado(const domain::Venta& venta, const QDateTime& ahora);
    // "< 1 min", "45 seg", "12 min", "1 h", "1 h 15 min".
    static QString duracion(qint64 segundos);

    struct Servicios {
        std::shared_ptr<domain::VentasRepository> ventas;
        std::shared_ptr<PedidosProvider> pedidos;
    };
    // Applies "iniciar_lavado", "terminar_lavado" or "entregar" off the GUI thread; on success shows `mensaje`
    // (blue, 2 s), refreshes the board and runs `recargar`; a failure shows "Error: <error>" in red. Answers
    // whether the phase changed. Continues on the board holder, so a closed screen leaves it running.
    static QFuture<bool> avanzarFaseLavado(QWidget* contexto, const QString& fase, const QString& mensaje,
                                           std::function<void()> recargar, const domain::Venta& venta,
                                           const Servicios& servicios);
};

} // namespace korvel::ui
