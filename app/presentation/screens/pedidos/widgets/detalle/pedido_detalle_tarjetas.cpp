#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_tarjetas.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/domain/services/paquete_display_helper.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_reglas.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_textos.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_etiquetas.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using core::FontWeight;
using domain::Venta;

namespace {

const QColor kAzulOscuro = theme::color(theme::Rol::primarioProfundo);

QLabel* texto(const QString& t, double px, FontWeight peso, const QColor& color, bool ajustar = false) {
    auto* l = new QLabel(t);
    l->setFont(core::AppFonts::font(px, peso));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name(QColor::HexArgb)));
    l->setWordWrap(ajustar);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

QLabel* encabezado(const QString& t) {
    return texto(t, 11, FontWeight::bold, core::brand::textSecondary);
}

bool tieneTexto(const std::optional<QString>& t) {
    return t && !t->trimmed().isEmpty();
}

const domain::DetalleVentaDraft* draftDe(const DraftsDetalle& drafts, const QString& idDetalle) {
    for (const auto& [id, d] : drafts) {
        if (id == idDetalle) {
            return &d;
        }
    }
    return nullptr;
}

} // namespace

PedidoDetalleTarjeta::PedidoDetalleTarjeta(const QString& objectName, QWidget* parent) : QFrame(parent) {
    setObjectName(objectName);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(theme::hoja("#%1 { background: @superficie; border: 1px solid %2; border-radius: 16px; }")
                      .arg(objectName, core::brand::neutralBorder.name()));
    _cuerpo = new QVBoxLayout(this);
    _cuerpo->setContentsMargins(14, 14, 14, 14);
    _cuerpo->setSpacing(4);
}

PedidoItemsCard::PedidoItemsCard(const Venta& venta, const DraftsDetalle& drafts, bool modoDivision,
                                 const QSet<QString>& seleccion, std::function<void(const QString&)> alAlternar,
                                 std::function<void(const domain::DetalleVenta&)> alCancelarLinea, QWidget* parent)
    : PedidoDetalleTarjeta(QStringLiteral("pedidoItemsCard"), parent), _alAlternar(std::move(alAlternar)) {
    cuerpo()->setSpacing(8);
    cuerpo()->addWidget(encabezado(QStringLiteral("ITEMS")));
    const bool cancelada =
        venta.estadoVenta == domain::EstadoVenta::cancelada || venta.estadoPedido == domain::EstadoPedido::cancelado;
    const double markupPedido = pedido_detalle::markupEfectivo(venta);
    for (const auto& linea : venta.detalles) {
        const auto* draft = draftDe(drafts, linea.idDetalle);
        const QString nombre =
            draft && !draft->nombreProducto.isEmpty() ? draft->nombreProducto : QStringLiteral("(producto)");
        const std::optional<QString> variante = draft ? draft->nombreVariante : std::nullopt;
        double costo = draft && draft->costoOriginal ? *draft->costoOriginal : 0.0;
        if (!(draft && draft->costoOriginal) && venta.detalles.size() == 1 && markupPedido > 0) {
            costo = pedido_detalle::costoOriginal(venta);
        }
        const bool conMarkup = costo > 0 && costo < linea.subtotal;
        const auto display =
            domain::PaqueteDisplayHelper::fromOpcionesMap(linea.cantidad, nombre, variante, linea.opciones);

        auto* fila = new QWidget;
        fila->setObjectName(QStringLiteral("linea_") + linea.idDetalle);
        fila->setProperty("idDetalle", linea.idDetalle);
        auto* h = new QHBoxLayout(fila);
        h->setContentsMargins(0, 4, 0, 4);
        h->setSpacing(8);
        const bool seleccionable = modoDivision && !linea.pagado;
        if (seleccionable) {
            auto* caja = new QCheckBox;
            caja->setObjectName(QStringLiteral("seleccion_") + linea.idDetalle);
            caja->setChecked(seleccion.contains(linea.idDetalle));
            caja->setStyleSheet(QStringLiteral("QCheckBox::indicator:checked { background: %1; border: 1px solid %1; "
                                               "border-radius: 3px; }")
                                    .arg(core::brand::success.name()));
            connect(caja, &QCheckBox::clicked, this, [this, id = linea.idDetalle] {
                if (_alAlternar) {
                    _alAlternar(id);
                }
            });
            h->addWidget(caja, 0, Qt::AlignTop);
            fila->setCursor(Qt::PointingHandCursor);
            fila->installEventFilter(this);
        } else if (linea.pagado) {
            auto* pagado = new QLabel;
            pagado->setObjectName(QStringLiteral("pagada_") + linea.idDetalle);
            pagado->setPixmap(core::MaterialIcon("check_circle").pixmap(18, core::brand::success, devicePixelRatioF()));
            h->addWidget(pagado, 0, Qt::AlignTop);
        }
        auto* cantidad = texto(display.badgeCantidad(QStringLiteral("×")), 14, FontWeight::bold, core::brand::text);
        cantidad->setFixedWidth(28);
        h->addWidget(cantidad, 0, Qt::AlignTop);
        auto* col = new QVBoxLayout;
        col->setSpacing(2);
        col->addWidget(texto(display.tituloSinCantidad(), 14, FontWeight::semiBold, core::brand::text, true));
        if (const auto extra = display.etiquetaExtraUi()) {
            col->addWidget(texto(*extra, 12, FontWeight::bold, kAzulOscuro));
        }
        QStringList opciones;
        for (const auto& o : display.todasLasOpciones()) {
            opciones << o.formatLabel(false, QStringLiteral("×"));
        }
        if (!opciones.isEmpty()) {
            col->addWidget(
                texto(opciones.join(QStringLiteral(" · ")), 12, FontWeight::regular, core::brand::textSecondary, true));
        }
        if (tieneTexto(linea.notasCocina)) {
            auto* filaNota = new QHBoxLayout;
            filaNota->setSpacing(4);
            auto* icono = new QLabel;
            icono->setPixmap(core::MaterialIcon("edit_note").pixmap(16, core::brand::warning, devicePixelRatioF()));
            filaNota->addWidget(icono, 0, Qt::AlignTop);
            auto* nota = texto(linea.notasCocina->trimmed(), 12, FontWeight::medium, core::brand::warning, true);
            nota->setObjectName(QStringLiteral("notaCocina"));
            QFont f = nota->font();
            f.setItalic(true);
            nota->setFont(f);
            filaNota->addWidget(nota, 1);
            col->addLayout(filaNota);
        }
        if (conMarkup) {
            col->addWidget(texto(QStringLiteral("Costo original: ") + core::formatMetaMoney(costo), 12,
                                 FontWeight::regular, core::brand::textSecondary));
            col->addWidget(texto(QStringLiteral("Markup: +") + core::formatMetaMoney(linea.subtotal - costo), 12,
                                 FontWeight::bold, kAzulOscuro));
        }
        h->addLayout(col, 1);
        auto* monto = texto(core::formatMetaMoney(linea.subtotal), 14, FontWeight::bold, core::brand::text);
        monto->setObjectName(QStringLiteral("montoLinea"));
        h->addWidget(monto, 0, Qt::AlignTop);
        if (!modoDivision && !linea.pagado && !cancelada && alCancelarLinea) {
            auto* cancelar = new QToolButton;
            cancelar->setObjectName(QStringLiteral("cancelarLinea_") + linea.idDetalle);
            cancelar->setToolTip(QStringLiteral("Cancelar producto"));
            cancelar->setIcon(core::MaterialIcon("remove_circle_outline").icon(18, core::brand::danger));
            cancelar->setCursor(Qt::PointingHandCursor);
            cancelar->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
            connect(cancelar, &QToolButton::clicked, this, [alCancelarLinea, linea] { alCancelarLinea(linea); });
            h->addWidget(cancelar, 0, Qt::AlignTop);
        }
        cuerpo()->addWidget(fila);
    }
}

bool PedidoItemsCard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QString id = watched->property("idDetalle").toString();
        if (!id.isEmpty() && _alAlternar) {
            _alAlternar(id);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

PedidoTotalesCard::PedidoTotalesCard(const Venta& v, const std::vector<domain::MovimientoCaja>& abonos,
                                     const std::optional<QString>& nombreMesero, QWidget* parent)
    : PedidoDetalleTarjeta(QStringLiteral("pedidoTotalesCard"), parent) {
    cuerpo()->setSpacing(0);
    struct Opciones {
        bool grande = false;
        std::optional<QColor> color;
        bool negativo = false;
        bool apagado = false;
    };
    const auto linea = [this](const QString& nombre, const QString& etiqueta, double monto, Opciones o) {
        auto* fila = new QWidget;
        fila->setObjectName(nombre);
        auto* h = new QHBoxLayout(fila);
        h->setContentsMargins(0, 2, 0, 2);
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
    if (v.redondeo != 0) {
        linea(QStringLiteral("filaRedondeo"), QStringLiteral("Redondeo"), v.redondeo, {});
    }
    divisor();
    linea(QStringLiteral("filaTotal"), QStringLiteral("Total"), v.total, {true});
    if (v.cambio && *v.cambio > 0) {
        cuerpo()->addSpacing(4);
        linea(QStringLiteral("filaCambio"), QStringLiteral("Cambio"), *v.cambio, {false, std::nullopt, false, true});
    }
    const double resta = pedido_detalle::saldoPendiente(v);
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
