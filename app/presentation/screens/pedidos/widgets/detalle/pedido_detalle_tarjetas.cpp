/*
 * Builds the white cards of the order detail: a common frame, the list of lines and the breakdown
 * of the money. Both concrete cards fill the layout of the base through `cuerpo()`, entirely in
 * their constructors, so showing a changed order means building a new card. The items card hands
 * its callbacks to the list it creates. The totals card takes its derived figures from the rules
 * functions and shows most rows only when their amount is above 0.
 */
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_tarjetas.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_reglas.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_texto.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_items_lista.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_textos.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_etiquetas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using core::FontWeight;
using domain::Venta;

namespace {

const QColor kAzulOscuro = theme::color(theme::Rol::primarioProfundo);

QLabel* texto(const QString& t, double px, FontWeight peso, const QColor& color, bool ajustar = false) {
    return pedido_detalle::texto(t, px, peso, color, ajustar);
}

QLabel* encabezado(const QString& t) {
    return texto(t, 11, FontWeight::bold, core::brand::textSecondary);
}

} // namespace

PedidoDetalleTarjeta::PedidoDetalleTarjeta(const QString& objectName, QWidget* parent) : QFrame(parent) {
    setObjectName(objectName);
    setAttribute(Qt::WA_StyledBackground);
    // The selector names this one object, so the border and background do not spread to the
    // widgets inside the card; the object name and the selector have to match.
    setStyleSheet(theme::hoja("#%1 { background: @superficie; border: 1px solid %2; border-radius: 16px; }")
                      .arg(objectName, core::brand::neutralBorder.name()));
    // Installed on the card itself, so whatever is added through `cuerpo()` becomes its child and
    // is destroyed with it.
    _cuerpo = new QVBoxLayout(this);
    _cuerpo->setContentsMargins(14, 14, 14, 14);
    _cuerpo->setSpacing(4);
}

PedidoItemsCard::PedidoItemsCard(const Venta& venta, const DraftsDetalle& drafts, bool modoDivision,
                                 const QSet<QString>& seleccion, std::function<void(const QString&)> alAlternar,
                                 std::function<void(const domain::DetalleVenta&)> alCancelarLinea, QWidget* parent)
    : PedidoDetalleTarjeta(QStringLiteral("pedidoItemsCard"), parent) {
    cuerpo()->setSpacing(8);
    cuerpo()->addWidget(encabezado(QStringLiteral("ITEMS")));
    // Read before the call below, where the callback is moved away: arguments have no fixed order
    // between them, so testing it there could see an emptied function. An empty callback means no
    // line offers cancellation.
    const bool conCancelacion = static_cast<bool>(alCancelarLinea);
    _lista = new PedidoItemsLista(pedido_items::filas(venta, drafts, modoDivision, seleccion, conCancelacion),
                                  std::move(alAlternar), std::move(alCancelarLinea));
    cuerpo()->addWidget(_lista);
}

PedidoTotalesCard::PedidoTotalesCard(const Venta& v, const std::vector<domain::MovimientoCaja>& abonos,
                                     const std::optional<QString>& nombreMesero, QWidget* parent)
    : PedidoDetalleTarjeta(QStringLiteral("pedidoTotalesCard"), parent) {
    cuerpo()->setSpacing(0);
    // Filled by position at the calls below, as in `{false, verde, true}` for size, colour and
    // sign, so a field added or moved in the middle changes the meaning of those calls.
    struct Opciones {
        bool grande = false;
        std::optional<QColor> color;
        bool negativo = false;
        bool apagado = false;
    };
    // Amounts arrive as positive numbers and `negativo` only puts a minus in front of the text.
    // Each row has its own object name, while its two labels are called `etiqueta` and `monto` in
    // every row.
    const auto linea = [this](const QString& nombre, const QString& etiqueta, double monto, Opciones o) {
        auto* fila = new QWidget;
        fila->setObjectName(nombre);
        auto* h = new QHBoxLayout(fila);
        h->setContentsMargins(0, 2, 0, 2);
        // Muting affects the label alone; the amount keeps the given colour, so a payment shows a
        // grey label beside a green figure.
        const QColor colorEtiqueta = o.apagado ? core::brand::textSecondary : o.color.value_or(core::brand::text);
        auto* e = texto(etiqueta, o.grande ? 15 : 13, o.grande ? FontWeight::bold : FontWeight::medium, colorEtiqueta);
        e->setObjectName(QStringLiteral("etiqueta"));
        h->addWidget(e, 1);
        auto* m =
            texto((o.negativo ? QStringLiteral("-") : QString()) + core::formatMetaMoney(monto), o.grande ? 18 : 13,
                  o.grande ? FontWeight::extraBold : FontWeight::semiBold, o.color.value_or(core::brand::text));
        m->setObjectName(QStringLiteral("monto"));
        h->addWidget(m);
        cuerpo()->addWidget(fila);
    };
    const auto divisor = [this] {
        auto* d = new QFrame;
        d->setFixedHeight(1);
        d->setStyleSheet(QStringLiteral("background: %1;").arg(core::brand::neutralBorder.name()));
        cuerpo()->addSpacing(6);
        cuerpo()->addWidget(d);
        cuerpo()->addSpacing(6);
    };
    const QColor verde = core::brand::success;
    const double markup = pedido_detalle::markupEfectivo(v);
    // With a markup, two rows replace the subtotal: a subtotal of 120 over a POS total of 100 can
    // show 100 and 20.
    if (markup > 0) {
        linea(QStringLiteral("filaCostoOriginal"), QStringLiteral("Costo original"), pedido_detalle::costoOriginal(v),
              {});
        linea(QStringLiteral("filaMarkup"), QStringLiteral("Markup"), markup, {});
    } else {
        linea(QStringLiteral("filaSubtotal"), QStringLiteral("Subtotal"), v.subtotal, {});
    }
    if (v.descuento > 0) {
        linea(QStringLiteral("filaDescuento"), QStringLiteral("Descuento"), v.descuento, {false, verde, true});
    }
    if (v.descuentoPuntos > 0) {
        linea(QStringLiteral("filaPuntos"), QStringLiteral("Puntos canjeados"), v.descuentoPuntos,
              {false, verde, true});
    }
    if (v.costoEnvio > 0) {
        linea(QStringLiteral("filaEnvio"), QStringLiteral("Envío"), v.costoEnvio, {});
    }
    // There may be several charges, and their rows share one object name.
    for (const auto& cargo : pedido_detalle::filasCargosExtra(v)) {
        linea(QStringLiteral("filaCargo"), cargo.etiqueta, cargo.monto, {});
    }
    if (const double iva = v.effectiveIva(); iva > 0) {
        linea(QStringLiteral("filaIva"), QStringLiteral("IVA (16%)"), iva, {false, kAzulOscuro});
    }
    if (v.propina > 0) {
        linea(QStringLiteral("filaPropina"),
              nombreMesero ? QStringLiteral("Propina (%1)").arg(*nombreMesero) : QStringLiteral("Propina"), v.propina,
              {false, kAzulOscuro});
    }
    // Tested against 0 rather than above it, because rounding can lower the total as well as raise
    // it.
    if (v.redondeo != 0) {
        linea(QStringLiteral("filaRedondeo"), QStringLiteral("Redondeo"), v.redondeo, {});
    }
    divisor();
    linea(QStringLiteral("filaTotal"), QStringLiteral("Total"), v.total, {true});
    if (v.cambio && *v.cambio > 0) {
        cuerpo()->addSpacing(4);
        linea(QStringLiteral("filaCambio"), QStringLiteral("Cambio"), *v.cambio, {false, std::nullopt, false, true});
    }
    // The balance comes from the paid amount stored in the order, not from adding up the payments
    // listed here.
    const double resta = pedido_detalle::saldoPendiente(v);
    // A settled order with no payments on account ends at the total. If it has payments, the
    // remaining row is shown even at 0, in green.
    if (abonos.empty() && resta <= 0) {
        return;
    }
    divisor();
    for (const auto& abono : abonos) {
        linea(QStringLiteral("filaAbono"), pedido_detalle::etiquetaAbono(abono.creadoEn), abono.monto,
              {false, verde, true, true});
    }
    cuerpo()->addSpacing(4);
    linea(QStringLiteral("filaRestante"), QStringLiteral("Restante"), resta,
          {true, resta > 0 ? core::brand::danger : verde});
}

} // namespace korvel::ui
