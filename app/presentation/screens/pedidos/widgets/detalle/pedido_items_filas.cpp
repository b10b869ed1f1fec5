/*
 * Joins each line of an order with its draft, found by line id, and produces one display-ready row
 * per line in the same order. What holds for the whole order, its cancellation and markup, is
 * worked out once before the loop; texts, mark and permissions are then decided line by line.
 */
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_items_filas.h"

#include "app/core/utils/formatters.h"
#include "app/domain/services/paquete_display_helper.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_reglas.h"

#include <QHash>
#include <QStringList>

namespace korvel::ui::pedido_items {

std::vector<Fila> filas(const domain::Venta& venta,
                        const std::vector<std::pair<QString, domain::DetalleVentaDraft>>& drafts, bool modoDivision,
                        const QSet<QString>& seleccion, bool conCancelacion) {
    // Holds pointers into `drafts`, so it must not outlive the call.
    QHash<QString, const domain::DetalleVentaDraft*> porLinea;
    porLinea.reserve(static_cast<qsizetype>(drafts.size()));
    for (const auto& [id, d] : drafts) {
        // The first draft of a repeated id wins; a bare insert would let the last one replace it.
        if (!porLinea.contains(id)) {
            porLinea.insert(id, &d);
        }
    }
    const bool cancelada =
        venta.estadoVenta == domain::EstadoVenta::cancelada || venta.estadoPedido == domain::EstadoPedido::cancelado;
    const double markupPedido = pedido_detalle::markupEfectivo(venta);
    std::vector<Fila> resultado;
    resultado.reserve(venta.detalles.size());
    for (const auto& linea : venta.detalles) {
        const domain::DetalleVentaDraft* draft = porLinea.value(linea.idDetalle, nullptr);
        const QString nombre =
            draft && !draft->nombreProducto.isEmpty() ? draft->nombreProducto : QStringLiteral("(producto)");
        const std::optional<QString> variante = draft ? draft->nombreVariante : std::nullopt;
        // A cost of 0 stored in the draft counts as given, so the order's cost is not used in its
        // place.
        double costo = draft && draft->costoOriginal ? *draft->costoOriginal : 0.0;
        // A single-line order sold with a markup carries its cost on the order, not the line.
        if (!(draft && draft->costoOriginal) && venta.detalles.size() == 1 && markupPedido > 0) {
            costo = pedido_detalle::costoOriginal(venta);
        }
        const auto display =
            domain::PaqueteDisplayHelper::fromOpcionesMap(linea.cantidad, nombre, variante, linea.opciones);

        Fila f;
        f.linea = linea;
        if (modoDivision && !linea.pagado) {
            f.marca = Marca::casilla;
            f.seleccionada = seleccion.contains(linea.idDetalle);
        } else if (linea.pagado) {
            f.marca = Marca::pagada;
        }
        // Requires split mode off while the box requires it on, so a row never has both;
        // PedidoItemsLista relies on this to pick a row's single action.
        f.cancelable = conCancelacion && !modoDivision && !linea.pagado && !cancelada;
        f.cantidad = display.badgeCantidad(QStringLiteral("×"));
        f.titulo = display.tituloSinCantidad();
        f.extra = display.etiquetaExtraUi();
        QStringList opciones;
        for (const auto& o : display.todasLasOpciones()) {
            opciones << o.formatLabel(false, QStringLiteral("×"));
        }
        f.opciones = opciones.join(QStringLiteral(" · "));
        f.nota = linea.notasCocina.value_or(QString()).trimmed();
        // Both texts are set together or not at all: cost 80 in a subtotal of 100 shows 80 and a
        // markup of 20, while a cost of 100 or more shows neither.
        if (costo > 0 && costo < linea.subtotal) {
            f.costoOriginal = QStringLiteral("Costo original: ") + core::formatMetaMoney(costo);
            f.markup = QStringLiteral("Markup: +") + core::formatMetaMoney(linea.subtotal - costo);
        }
        f.monto = core::formatMetaMoney(linea.subtotal);
        resultado.push_back(std::move(f));
    }
    return resultado;
}

} // namespace korvel::ui::pedido_items
