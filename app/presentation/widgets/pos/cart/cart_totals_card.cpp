#include "app/presentation/widgets/pos/cart/cart_totals_card.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/rounding.h"
#include "app/domain/enums/order_modality.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/widgets/pos/cart/cart_views_rules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <cmath>

namespace korvel::ui {

namespace {

const QColor kVerde{0x10, 0xB9, 0x81};
const QColor kVerdePuntos{0x16, 0xA3, 0x4A};
const QColor kAmbarPuntos{0xD9, 0x77, 0x06};
const QColor kAmbar{0xF5, 0x9E, 0x0B};
const QColor kIndigo{0x63, 0x66, 0xF1};

// The left part of a tappable row.
class ZonaTocable : public QWidget {
public:
    explicit ZonaTocable(std::function<void()> onTap) : _onTap(std::move(onTap)) { setCursor(Qt::PointingHandCursor); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint())) {
            _onTap();
        }
    }

private:
    std::function<void()> _onTap;
};

QString pct(double valor) {
    return core::formatFixed(core::roundMoney(valor, 0), 0) + QStringLiteral("%");
}

} // namespace

CartTotalsCard::CartTotalsCard(std::shared_ptr<CartProvider> cart, bool compact, QWidget* parent)
    : QWidget(parent), _cart(std::move(cart)), _compact(compact) {
    setObjectName(QStringLiteral("CartTotalsCard"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(
        QStringLiteral("#CartTotalsCard { background: #F8FAFC; border: 1px solid #E8EDF3; border-radius: 14px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, compact ? 8 : 12, 12, compact ? 8 : 12);
    column->setSpacing(compact ? 3 : 6);
    refrescar();
}

QStringList CartTotalsCard::filas() const {
    QStringList out;
    for (QObject* child : children()) {
        if (auto* w = qobject_cast<QWidget*>(child);
            w != nullptr && w->objectName().startsWith(QStringLiteral("fila_"))) {
            out << w->objectName().mid(5);
        }
    }
    return out;
}

void CartTotalsCard::refrescar() {
    auto* column = static_cast<QVBoxLayout*>(layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const CartState& s = _cart->state();
    const double size = _compact ? 12.5 : 14;
    const auto dinero = [this](double monto) { return _compact ? cart::montoEntero(monto) : core::formatMoney(monto); };
    const auto chip = [size](const QString& texto, const QColor& color) {
        auto* label = new QLabel(texto);
        label->setObjectName(QStringLiteral("chip"));
        label->setFont(core::AppFonts::font(size - 2.5, core::FontWeight::bold));
        label->setStyleSheet(
            QStringLiteral("color: %1; background: %2; border-radius: 7px; padding: 1px 6px;")
                .arg(color.name(), QColor(color.red(), color.green(), color.blue(), 30).name(QColor::HexArgb)));
        return label;
    };
    const auto fila = [&](const QString& nombre, const QString& etiqueta, const QColor& colorEtiqueta, QLabel* extra,
                          bool tocable, const QString& monto, const QColor& colorMonto) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("fila_") + nombre);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        QWidget* left = tocable ? new ZonaTocable([this] { emit ajustesRequested(); }) : new QWidget;
        left->setObjectName(QStringLiteral("etiqueta"));
        auto* lh = new QHBoxLayout(left);
        lh->setContentsMargins(0, 0, 0, 0);
        lh->setSpacing(6);
        auto* label = new QLabel(etiqueta);
        label->setFont(core::AppFonts::font(size, core::FontWeight::medium));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(colorEtiqueta.name()));
        lh->addWidget(label);
        if (extra != nullptr) {
            lh->addWidget(extra);
        }
        if (tocable) {
            auto* edit = new QLabel;
            edit->setPixmap(core::MaterialIcon("edit").pixmap(12, core::brand::textHint, devicePixelRatioF()));
            lh->addWidget(edit);
        }
        h->addWidget(left);
        h->addStretch();
        auto* amount = new QLabel(monto);
        amount->setObjectName(QStringLiteral("monto"));
        amount->setFont(core::AppFonts::font(size, core::FontWeight::semiBold));
        amount->setStyleSheet(QStringLiteral("color: %1;").arg(colorMonto.name()));
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(amount);
        column->addWidget(row);
        return row;
    };
    const QColor texto = core::brand::textSecondary;
    fila(QStringLiteral("subtotal"), QStringLiteral("Subtotal"), texto, nullptr, false, dinero(s.subtotal()),
         core::brand::text);
    if (s.descuentoTotal() > 0) {
        QLabel* c = nullptr;
        if (s.cupon()) {
            c = chip(s.cupon()->codigo, kVerde);
        } else if (s.descuentoPorcentaje() > 0) {
            c = chip(pct(s.descuentoPorcentaje()), kVerde);
        }
        fila(QStringLiteral("descuento"), QStringLiteral("Descuento"), kVerde, c, false,
             QStringLiteral("-") + dinero(s.descuentoTotal()), kVerde);
    }
    if (s.descuentoPuntos() > 0) {
        const QColor color = s.esRedondeoConPuntos() ? kVerdePuntos : kAmbarPuntos;
        const double puntos = s.descuentoPuntos();
        const QString monto = _compact && std::floor(puntos) != puntos ? core::formatMoney(puntos) : dinero(puntos);
        fila(QStringLiteral("puntos"),
             s.esRedondeoConPuntos() ? QStringLiteral("Redondeo con puntos") : QStringLiteral("Puntos canjeados"),
             color, chip(QStringLiteral("-%1 pts").arg(s.puntosACanjear()), color), false, QStringLiteral("-") + monto,
             kAmbarPuntos);
    }
    const auto modalidad = s.modality();
    if (modalidad == domain::OrderModality::llevar || modalidad == domain::OrderModality::domicilio ||
        s.delivery() > 0) {
        QLabel* c = nullptr;
        switch (s.tipoTarifaEnvio()) {
        case domain::TipoTarifaEnvio::gratis:
            c = chip(QStringLiteral("Gratis"), kVerde);
            break;
        case domain::TipoTarifaEnvio::especial:
            c = chip(QStringLiteral("Especial"), kAmbar);
            break;
        default:
            c = chip(QStringLiteral("Estándar"), core::brand::primaryLight);
            break;
        }
        const bool gratis = s.delivery() == 0;
        fila(QStringLiteral("envio"), QStringLiteral("Envío"), texto, c, true,
             gratis ? QStringLiteral("Gratis") : dinero(s.delivery()), gratis ? kVerde : core::brand::text);
    }
    if (s.propina() > 0) {
        fila(QStringLiteral("propina"), QStringLiteral("Propina"), texto,
             s.propinaPorcentaje() > 0 ? chip(pct(s.propinaPorcentaje()), core::brand::primaryLight) : nullptr, true,
             QStringLiteral("+") + dinero(s.propina()), core::brand::primaryLight);
    }
    int i = 0;
    for (const auto& cargo : s.cargosExtra()) {
        const QString concepto =
            cargo.concepto.trimmed().isEmpty() ? QStringLiteral("Cargo extra") : cargo.concepto.trimmed();
        const double monto = cargo.porcentaje > 0 ? s.subtotal() * cargo.porcentaje / 100.0 : cargo.monto;
        fila(QStringLiteral("cargo%1").arg(i++), concepto, texto,
             cargo.porcentaje > 0 ? chip(pct(cargo.porcentaje), kIndigo) : nullptr, true,
             QStringLiteral("+") + dinero(monto), kIndigo);
    }
    if (s.aplicarIva() && s.baseIva() * 0.16 > 0) {
        fila(QStringLiteral("iva"), QStringLiteral("IVA (16%)"), texto, nullptr, true,
             QStringLiteral("+") + dinero(s.baseIva() * 0.16), kIndigo);
    }
    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #E2E8F0;"));
    column->addWidget(divider);
    QWidget* total = fila(QStringLiteral("total"), QStringLiteral("Total"), core::brand::text, nullptr, false,
                          dinero(s.total()), core::brand::text);
    total->findChild<QWidget*>(QStringLiteral("etiqueta"))
        ->findChild<QLabel*>()
        ->setFont(core::AppFonts::font(size + 2, core::FontWeight::bold));
    total->findChild<QLabel*>(QStringLiteral("monto"))
        ->setFont(core::AppFonts::font(size + 7, core::FontWeight::extraBold));
}

} // namespace korvel::ui
