/*
 * Lists a cart's amounts as rows, from the subtotal through discounts, delivery, tip, extra
 * charges and tax to the total. refrescar first turns the cart state into plain row descriptions,
 * then compares their form with the one on screen: if equal, it only rewrites the amount labels,
 * otherwise it tears the rows down and builds them again. The state comes either from the live
 * CartProvider or from a private copy of a ticket, which shows no total row and cannot be tapped.
 * A tap on an adjustable row emits ajustesRequested, whichever row it was.
 */
#include "app/presentation/widgets/pos/cart/cart_totals_card.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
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

const QColor kVerde = theme::color(theme::Rol::exito);
const QColor kVerdePuntos = theme::color(theme::Rol::exitoVivo);
const QColor kAmbarPuntos = theme::color(theme::Rol::avisoFuerte);
const QColor kAmbar = theme::color(theme::Rol::aviso);
const QColor kIndigo = theme::color(theme::Rol::indigoClaro);

// The left part of a tappable row.
class ZonaTocable : public QWidget {
public:
    // Takes a callback in place of a signal, so this local class needs no Q_OBJECT. The callback
    // must not be empty, as it is called without a check.
    explicit ZonaTocable(std::function<void()> onTap) : _onTap(std::move(onTap)) { setCursor(Qt::PointingHandCursor); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A press that is dragged off the label before release does nothing.
        if (rect().contains(event->position().toPoint())) {
            _onTap();
        }
    }

private:
    std::function<void()> _onTap;
};

// Whole percentages for the chips only: 12.6 reads "13%", while the amount beside it is still
// worked out from 12.6.
QString pct(double valor) {
    return core::formatFixed(core::roundMoney(valor, 0), 0) + QStringLiteral("%");
}

} // namespace

CartTotalsCard::CartTotalsCard(std::shared_ptr<CartProvider> cart, bool compact, QWidget* parent)
    : QWidget(parent), _cart(std::move(cart)), _compact(compact) {
    setObjectName(QStringLiteral("CartTotalsCard"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja(
        "#CartTotalsCard { background: @superficieTenue; border: 1px solid @borde; border-radius: 14px; }"));
    // The layout must exist before refrescar runs, which fetches it with layout() and fills it.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, compact ? 8 : 12, 12, compact ? 8 : 12);
    column->setSpacing(compact ? 3 : 6);
    refrescar();
}

// The delegated constructor gets no cart, so its own refrescar returns at once; the rows are built
// by the call here, after the copy is in place. Because the state is copied, the caller's ticket
// need not outlive the card.
CartTotalsCard::CartTotalsCard(const CartState& ticket, QWidget* parent) : CartTotalsCard(nullptr, false, parent) {
    _fijo = std::make_unique<const CartState>(ticket);
    refrescar();
}

// Defined here, where CartState is a complete type, as the unique_ptr in _fijo needs one to delete
// its copy.
CartTotalsCard::~CartTotalsCard() = default;

// Reads the row names back from the child widgets: "fila_envio" gives "envio". The layout object
// and the unnamed divider are passed over. Rows are created from top to bottom, so the children
// come in the order shown.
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

namespace {

// One row as the cart asks for it; everything but the amount is the row's form.
struct FilaTotal {
    // The row's key, not shown to the user: it forms the widget's object name, and "total" selects
    // the divider and the larger fonts.
    QString nombre;
    QString etiqueta;
    QColor colorEtiqueta;
    QString chip;
    QColor colorChip;
    bool tocable = false;
    QString monto;
    QColor colorMonto;

    // The amount's text is left out but its colour is in: delivery going from free to charged
    // turns from green to the normal text colour, so it needs a rebuild, while going from 30 to 45
    // does not.
    QString forma() const {
        return QStringList{nombre,
                           etiqueta,
                           colorEtiqueta.name(),
                           chip,
                           colorChip.name(),
                           tocable ? QStringLiteral("t") : QString(),
                           colorMonto.name()}
            .join(QChar(0x1F));
    }
};

} // namespace

void CartTotalsCard::refrescar() {
    if (!_fijo && !_cart) {
        return; // the still copy arrives right after construction
    }
    // A still copy takes precedence over the cart, and the reference is used only within this
    // call.
    const CartState& s = _fijo ? *_fijo : _cart->state();
    const bool fijo = _fijo != nullptr;
    const auto dinero = [this](double monto) {
        return _compact ? core::formatMetaMoney(monto) : core::formatMoney(monto);
    };
    std::vector<FilaTotal> filas;
    const auto fila = [&filas, fijo](const QString& nombre, const QString& etiqueta, const QColor& colorEtiqueta,
                                     const QString& chip, const QColor& colorChip, bool tocable, const QString& monto,
                                     const QColor& colorMonto) {
        if (fijo && nombre == QStringLiteral("total")) {
            return; // the summary shows its own total
        }
        // Rows of a still copy are never tappable, whatever the caller below asks for.
        filas.push_back({nombre, etiqueta, colorEtiqueta, chip, colorChip, tocable && !fijo, monto, colorMonto});
    };
    const QColor texto = core::brand::textSecondary;
    fila(QStringLiteral("subtotal"), QStringLiteral("Subtotal"), texto, {}, {}, false, dinero(s.subtotal()),
         core::brand::text);
    if (s.descuentoTotal() > 0) {
        QString chip;
        // A coupon's code takes the chip before a percentage does; a discount with neither gets no
        // chip.
        if (s.cupon()) {
            chip = s.cupon()->codigo;
        } else if (s.descuentoPorcentaje() > 0) {
            chip = pct(s.descuentoPorcentaje());
        }
        fila(QStringLiteral("descuento"), QStringLiteral("Descuento"), kVerde, chip, kVerde, false,
             QStringLiteral("-") + dinero(s.descuentoTotal()), kVerde);
    }
    if (s.descuentoPuntos() > 0) {
        const QColor color = s.esRedondeoConPuntos() ? kVerdePuntos : kAmbarPuntos;
        const double puntos = s.descuentoPuntos();
        // In the compact card whole values use the short format, but a fractional one such as 12.5
        // goes through formatMoney; the full card uses formatMoney for both.
        const QString monto = _compact && std::floor(puntos) != puntos ? core::formatMoney(puntos) : dinero(puntos);
        fila(QStringLiteral("puntos"),
             s.esRedondeoConPuntos() ? QStringLiteral("Redondeo con puntos") : QStringLiteral("Puntos canjeados"),
             color, QStringLiteral("-%1 pts").arg(s.puntosACanjear()), color, false, QStringLiteral("-") + monto,
             kAmbarPuntos);
    }
    const auto modalidad = s.modality();
    // For these two modalities the row appears even at no charge, which keeps the delivery
    // settings within reach of a tap. For others it appears only when there is something to
    // charge.
    if (modalidad == domain::OrderModality::llevar || modalidad == domain::OrderModality::domicilio ||
        s.delivery() > 0) {
        QString chip;
        QColor colorChip;
        switch (s.tipoTarifaEnvio()) {
        case domain::TipoTarifaEnvio::gratis:
            chip = QStringLiteral("Gratis");
            colorChip = kVerde;
            break;
        case domain::TipoTarifaEnvio::especial:
            chip = QStringLiteral("Especial");
            colorChip = kAmbar;
            break;
        default:
            chip = QStringLiteral("Estándar");
            colorChip = core::brand::primaryLight;
            break;
        }
        // The chip follows the kind of rate and this flag follows the amount, so the two are
        // decided separately.
        const bool gratis = s.delivery() == 0;
        fila(QStringLiteral("envio"), QStringLiteral("Envío"), texto, chip, colorChip, true,
             gratis ? QStringLiteral("Gratis") : dinero(s.delivery()), gratis ? kVerde : core::brand::text);
    }
    if (s.propina() > 0) {
        fila(QStringLiteral("propina"), QStringLiteral("Propina"), texto,
             s.propinaPorcentaje() > 0 ? pct(s.propinaPorcentaje()) : QString(), core::brand::primaryLight, true,
             QStringLiteral("+") + dinero(s.propina()), core::brand::primaryLight);
    }
    // Rows are numbered by position, cargo0, cargo1 and so on, so two charges with the same
    // concept still have distinct names.
    int i = 0;
    for (const auto& cargo : s.cargosExtra()) {
        const QString concepto =
            cargo.concepto.trimmed().isEmpty() ? QStringLiteral("Cargo extra") : cargo.concepto.trimmed();
        // A percentage above zero wins over the fixed amount and is taken on the subtotal: 5% of
        // 200 gives 10. Otherwise the charge's own amount is shown.
        const double monto = cargo.porcentaje > 0 ? s.subtotal() * cargo.porcentaje / 100.0 : cargo.monto;
        fila(QStringLiteral("cargo%1").arg(i++), concepto, texto,
             cargo.porcentaje > 0 ? pct(cargo.porcentaje) : QString(), kIndigo, true,
             QStringLiteral("+") + dinero(monto), kIndigo);
    }
    // A base of 100 gives 16; a zero base shows no row even with the tax switched on.
    if (s.aplicarIva() && s.baseIva() * 0.16 > 0) {
        fila(QStringLiteral("iva"), QStringLiteral("IVA (16%)"), texto, {}, {}, true,
             QStringLiteral("+") + dinero(s.baseIva() * 0.16), kIndigo);
    }
    fila(QStringLiteral("total"), QStringLiteral("Total"), core::brand::text, {}, {}, false, dinero(s.total()),
         core::brand::text);

    // The same rows as shown: only the amounts change, in their labels.
    QString forma;
    // U+001E closes each row and U+001F parts the fields inside it, so the joined text changes
    // whenever a row is added, removed, moved or restyled.
    for (const FilaTotal& f : filas) {
        forma += f.forma() + QChar(0x1E);
    }
    // The first call always rebuilds, because the subtotal row makes forma non-empty while _forma
    // still is. When the forms match, rows and labels pair up by index, so a quantity change costs
    // only a few setText calls.
    if (forma == _forma && _montos.size() == filas.size()) {
        for (size_t k = 0; k < filas.size(); ++k) {
            _montos[k]->setText(filas[k].monto);
        }
        return;
    }
    _forma = forma;
    // These labels are children of the rows deleted below, so the pointers are dropped first.
    _montos.clear();
    auto* column = static_cast<QVBoxLayout*>(layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        // Deleting the layout item alone would leave its widget alive as a child of the card. The
        // widget goes at once and not through deleteLater, so filas() no longer finds the old
        // rows.
        delete item->widget();
        delete item;
    }
    const double size = _compact ? 12.5 : 14;
    for (const FilaTotal& f : filas) {
        if (f.nombre == QStringLiteral("total")) {
            auto* divider = new QWidget;
            divider->setFixedHeight(1);
            divider->setStyleSheet(theme::hoja("background: @fondoPagina;"));
            column->addWidget(divider);
        }
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("fila_") + f.nombre);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        // Only the left part, with label, chip and pencil, reacts to a tap; the stretch and the
        // amount do not.
        QWidget* left = f.tocable ? new ZonaTocable([this] { emit ajustesRequested(); }) : new QWidget;
        left->setObjectName(QStringLiteral("etiqueta"));
        auto* lh = new QHBoxLayout(left);
        lh->setContentsMargins(0, 0, 0, 0);
        lh->setSpacing(6);
        auto* label = new QLabel(f.etiqueta);
        label->setFont(core::AppFonts::font(size, core::FontWeight::medium));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(f.colorEtiqueta.name()));
        lh->addWidget(label);
        if (!f.chip.isEmpty()) {
            auto* chip = new QLabel(f.chip);
            chip->setObjectName(QStringLiteral("chip"));
            chip->setFont(core::AppFonts::font(size - 2.5, core::FontWeight::bold));
            const QColor& c = f.colorChip;
            // The chip's background is its text colour at alpha 30 of 255, about 12%, written as
            // #AARRGGBB because the plain name() would lose the alpha.
            chip->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 7px; padding: 1px 6px;")
                                    .arg(c.name(), QColor(c.red(), c.green(), c.blue(), 30).name(QColor::HexArgb)));
            lh->addWidget(chip);
        }
        if (f.tocable) {
            auto* edit = new QLabel;
            // Rendered for the screen's pixel ratio, so the small pencil stays sharp on
            // high-density displays.
            edit->setPixmap(core::MaterialIcon("edit").pixmap(12, core::brand::textHint, devicePixelRatioF()));
            lh->addWidget(edit);
        }
        h->addWidget(left);
        h->addStretch();
        auto* amount = new QLabel(f.monto);
        amount->setObjectName(QStringLiteral("monto"));
        amount->setFont(core::AppFonts::font(size, core::FontWeight::semiBold));
        amount->setStyleSheet(QStringLiteral("color: %1;").arg(f.colorMonto.name()));
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(amount);
        column->addWidget(row);
        // Added in the same order as filas, which the amounts-only path depends on.
        _montos.push_back(amount);
        // Replaces the fonts set above: at size 14 the label becomes 16 and the amount 21, in the
        // compact card 14.5 and 19.5.
        if (f.nombre == QStringLiteral("total")) {
            label->setFont(core::AppFonts::font(size + 2, core::FontWeight::bold));
            amount->setFont(core::AppFonts::font(size + 7, core::FontWeight::extraBold));
        }
    }
}

} // namespace korvel::ui
