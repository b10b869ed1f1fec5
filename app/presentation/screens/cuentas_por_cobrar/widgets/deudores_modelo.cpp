/*
 * Feeds the list of debtors to a Qt view and paints each row as a card. The model keeps pointers
 * to accounts owned elsewhere, and the delegate fetches the account by row from the model instead
 * of going through data(), which serves the text, accessibility and tooltip roles. Whoever calls
 * setCuentas() must keep those accounts alive until the next call replaces them.
 */
#include "app/presentation/screens/cuentas_por_cobrar/widgets/deudores_modelo.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/screens/cuentas_por_cobrar/cuentas_por_cobrar_reglas.h"
#include "app/presentation/widgets/pintura_tarjeta.h"

#include <QPainter>

namespace korvel::ui {

using theme::Rol;
namespace reglas = cuentas_por_cobrar;

// The swap has to sit between the two reset calls: views then drop their indexes and selection
// rather than keep rows that point into the old list.
void DeudoresModelo::setCuentas(std::vector<const domain::CreditoCliente*> cuentas) {
    beginResetModel();
    _cuentas = std::move(cuentas);
    endResetModel();
}

// Null for a row out of range, including the -1 of an invalid index, so data() and paint() need
// just one check.
const domain::CreditoCliente* DeudoresModelo::cuenta(int fila) const {
    return fila >= 0 && fila < rowCount() ? _cuentas[static_cast<std::size_t>(fila)] : nullptr;
}

int DeudoresModelo::rowCount(const QModelIndex& padre) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return padre.isValid() ? 0 : static_cast<int>(_cuentas.size());
}

QVariant DeudoresModelo::data(const QModelIndex& indice, int rol) const {
    const auto* c = cuenta(indice.row());
    if (c == nullptr) {
        return {};
    }
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return c->clienteNombre;
    case Qt::ToolTipRole:
        return reglas::telefonoDeudor(*c);
    default:
        return {};
    }
}

void DeudorDelegado::paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const {
    // The cast works only when the view uses this model directly; through a proxy it gives null
    // and the row is left blank.
    const auto* modelo = qobject_cast<const DeudoresModelo*>(indice.model());
    const auto* c = modelo != nullptr ? modelo->cuenta(indice.row()) : nullptr;
    if (c == nullptr) {
        return;
    }
    // Pen, brush and render hints are shared with the view's other rows, so they are restored at
    // the end.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The gap between cards is taken from the bottom of the row, matching what sizeHint() adds.
    const QRectF caja = QRectF(opcion.rect).adjusted(0, 0, 0, -kSeparacion);
    const bool elegida = opcion.state.testFlag(QStyle::State_Selected);
    const bool encima = opcion.state.testFlag(QStyle::State_MouseOver);
    // The half-pixel inset centres the 1 px border on whole pixels so it stays sharp. Selection
    // wins over hover in the background.
    pintura::marco(*p, caja.adjusted(0.5, 0.5, -0.5, -0.5),
                   theme::color(elegida ? Rol::primarioFondo : (encima ? Rol::superficieTenue : Rol::superficie)),
                   theme::color(elegida ? Rol::primarioBorde : Rol::borde), 1, 12);

    const QRectF circulo(caja.left() + 12, caja.center().y() - 20, 40, 40);
    p->setPen(Qt::NoPen);
    p->setBrush(theme::color(Rol::primarioSuave));
    p->drawEllipse(circulo);
    pintura::linea(*p, circulo, reglas::inicialDeudor(c->clienteNombre),
                   core::AppFonts::font(16, core::FontWeight::bold), theme::color(Rol::primario), Qt::AlignCenter);

    const double derecha = caja.right() - 14;
    const double anchoMonto = 150;
    const QRectF monto(derecha - anchoMonto, caja.top() + 10, anchoMonto, 22);
    pintura::linea(*p, monto, core::formatMoney(reglas::totalAdeudado(*c)),
                   core::AppFonts::font(15, core::FontWeight::bold), theme::color(Rol::peligroFuerte),
                   Qt::AlignRight | Qt::AlignVCenter);
    pintura::linea(*p, QRectF(derecha - anchoMonto, caja.top() + 32, anchoMonto, 18), reglas::detalleDeudor(*c),
                   core::AppFonts::font(12), theme::color(Rol::textoSecundario), Qt::AlignRight | Qt::AlignVCenter);

    const double izquierda = circulo.right() + 12;
    // The name gets what is left between circle and amount. In a row 480 px wide starting at 0,
    // the amount begins at 316 and the text at 64, leaving 242 px; at 200 px the result would be
    // -38, so it is held at 0.
    const double ancho = std::max(0.0, monto.left() - 10 - izquierda);
    pintura::linea(*p, QRectF(izquierda, caja.top() + 10, ancho, 22), c->clienteNombre,
                   core::AppFonts::font(15, core::FontWeight::semiBold), theme::color(Rol::textoPrincipal));
    pintura::linea(*p, QRectF(izquierda, caja.top() + 32, ancho, 18), reglas::telefonoDeudor(*c),
                   core::AppFonts::font(12), theme::color(Rol::textoSecundario));
    if (opcion.state.testFlag(QStyle::State_HasFocus) && elegida) {
        p->setPen(QPen(theme::color(Rol::primarioClaro), 1.5));
        p->setBrush(Qt::NoBrush);
        p->drawRoundedRect(caja.adjusted(1, 1, -1, -1), 12, 12);
    }
    p->restore();
}

QSize DeudorDelegado::sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex&) const {
    // Before the view has a width the hint falls back to 480 px.
    return {opcion.rect.width() > 0 ? opcion.rect.width() : 480, kAlto + kSeparacion};
}

} // namespace korvel::ui
