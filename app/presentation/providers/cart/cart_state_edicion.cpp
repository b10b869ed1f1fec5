#include "app/presentation/providers/cart/cart_state.h"

#include <algorithm>

namespace korvel::ui {

using domain::CartItem;

namespace {

// Lines that are the same order line for the kitchen: product, variant, options and note.
QString firma(const CartItem& l) {
    QStringList opciones;
    for (const auto& o : l.opciones) {
        opciones << o.id;
    }
    opciones.sort();
    return l.producto.id + u'|' + (l.variante ? l.variante->idVariante : QString()) + u'|' + opciones.join(u',') +
           u'|' + l.nota.value_or(QString());
}

QString etiqueta(int cantidad, const CartItem& l) {
    QString texto = QString::number(cantidad) + QStringLiteral("× ") + l.producto.nombre;
    if (l.variante) {
        texto += QStringLiteral(" (") + l.variante->nombre + u')';
    }
    return texto;
}

// What `desde` has beyond `hasta`, by signature, in `desde`'s order.
QStringList diferencia(const std::vector<CartItem>& desde, const std::vector<CartItem>& hasta) {
    QHash<QString, int> restante;
    for (const CartItem& l : hasta) {
        restante[firma(l)] += l.qty;
    }
    QHash<QString, int> sumas;
    QStringList orden;
    QHash<QString, const CartItem*> primera;
    for (const CartItem& l : desde) {
        const QString f = firma(l);
        if (!sumas.contains(f)) {
            orden << f;
            primera.insert(f, &l);
        }
        sumas[f] += l.qty;
    }
    QStringList resumen;
    for (const QString& f : orden) {
        const int cantidad = sumas.value(f) - restante.value(f);
        if (cantidad > 0) {
            resumen << etiqueta(cantidad, *primera.value(f));
        }
    }
    return resumen;
}

} // namespace

bool CartState::entrarEdicion(const QString& idVenta, const std::optional<QString>& folio,
                              std::vector<CartItem> lineas) {
    _lineas = lineas;
    _snapshot = std::move(lineas);
    _editingVentaId = idVenta;
    _editingFolio = folio;
    reconciliarCuponYPuntos();
    return true;
}

QStringList CartState::itemsAgregadosResumen() const {
    return _editingVentaId ? diferencia(_lineas, _snapshot) : QStringList();
}

QStringList CartState::itemsEliminadosResumen() const {
    return _editingVentaId ? diferencia(_snapshot, _lineas) : QStringList();
}

} // namespace korvel::ui
