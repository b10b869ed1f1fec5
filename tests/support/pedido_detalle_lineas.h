#pragma once

#include "app/presentation/screens/pedidos/widgets/detalle/pedido_items_lista.h"

#include <QTest>

#include <optional>

namespace korvel::test {

// The order detail's painted lines under `detalle` that show the line `idDetalle` (a rebuilt detail hides the
// lines it replaces before they go); none when no visible list has it.
inline ui::PedidoItemsLista* lineasConLinea(QWidget* detalle, const QString& idDetalle) {
    if (detalle == nullptr) {
        return nullptr;
    }
    for (auto* lista : detalle->findChildren<ui::PedidoItemsLista*>()) {
        if (lista->isVisible() && lista->isEnabled() && lista->zonaFila(idDetalle)) {
            return lista;
        }
    }
    return nullptr;
}

// Whether the line shows its cancel button.
inline bool conCancelarLinea(QWidget* detalle, const QString& idDetalle) {
    auto* lista = lineasConLinea(detalle, idDetalle);
    return lista != nullptr && lista->zonaCancelar(idDetalle).has_value();
}

// A click in the middle of the line's cancel button; false when it shows none.
inline bool tocarCancelarLinea(QWidget* detalle, const QString& idDetalle) {
    auto* lista = lineasConLinea(detalle, idDetalle);
    const auto zona = lista != nullptr ? lista->zonaCancelar(idDetalle) : std::nullopt;
    if (!zona) {
        return false;
    }
    QTest::mouseClick(lista, Qt::LeftButton, {}, zona->center());
    return true;
}

// A click on the split mode's box of the line; false when it has none.
inline bool tocarCasillaLinea(QWidget* detalle, const QString& idDetalle) {
    auto* lista = lineasConLinea(detalle, idDetalle);
    const auto zona = lista != nullptr ? lista->zonaCasilla(idDetalle) : std::nullopt;
    if (!zona) {
        return false;
    }
    QTest::mouseClick(lista, Qt::LeftButton, {}, zona->center());
    return true;
}

} // namespace korvel::test
