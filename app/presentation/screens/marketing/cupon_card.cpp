/*
 * Prepares, lays out and paints the card of one coupon. vistaCupon turns the entity into finished
 * texts and flags when the model is filled, and CuponCard::paint reads them back by row, so
 * painting formats no coupon data itself. The drawing, the name tooltip and the menu button all
 * start from the same content rectangle, which keeps what is drawn and what reacts in the same
 * place. menuCupon tags its entries with strings that MarketingScreen::abrirMenu matches on.
 */
#include "app/presentation/screens/marketing/cupon_card.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/widgets/pintura_tarjeta.h"
#include "app/presentation/widgets/rejilla_pintada.h"

#include <QFontDatabase>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QToolTip>

namespace korvel::ui {

using theme::Rol;

namespace {

using ModeloCupones = ModeloTarjetas<domain::Cupon, VistaCupon>;

// A 320 by 160 card at the origin leaves a content rectangle from (16, 14) to (307, 147), which is
// 292 by 134.
constexpr int kMargenIzquierdo = 16;
constexpr int kMargenArriba = 14;
constexpr int kMargenDerecho = 12;
constexpr int kMargenAbajo = 12;

QRect contenido(const QRect& tarjeta) {
    return tarjeta.adjusted(kMargenIzquierdo, kMargenArriba, -kMargenDerecho, -kMargenAbajo);
}

const RejillaPintada* rejillaDe(const QStyleOptionViewItem& option) {
    return qobject_cast<const RejillaPintada*>(option.widget);
}

QRect tarjetaDe(const QStyleOptionViewItem& option) {
    const RejillaPintada* r = rejillaDe(option);
    return r != nullptr ? r->tarjetaEn(option.rect) : option.rect;
}

// The name's line, left of the pill.
QRectF lineaNombre(const QRect& c, double izquierdaPildora) {
    // The floor of 20 keeps the width positive when a long pill leaves little room. With the
    // content at 16 and the pill at 198, the name gets 198 - 8 - 16 = 174.
    return {double(c.left()), double(c.top()), std::max(20.0, izquierdaPildora - 8 - c.left()), 22};
}

// Expired, used up and switched off share the danger colour; the label alone tells them apart.
pintura::Pildora estiloEstado(bool vigente) {
    const Rol tono = vigente ? Rol::exito : Rol::peligro;
    return {core::AppFonts::font(11, core::FontWeight::bold), theme::color(tono), theme::color(tono, 26),
            QMarginsF(10, 3, 10, 3), 10};
}

// The value starts at 16 and is 20 high, so a column ends at 36, the height paint counts on when
// it centres the figures.
void columna(QPainter& p, const QRectF& caja, const QString& titulo, const QString& valor, Rol color) {
    pintura::linea(p, QRectF(caja.left(), caja.top(), caja.width() - 6, 14), titulo.toUpper(),
                   core::AppFonts::font(10, core::FontWeight::semiBold), theme::color(Rol::textoTenue));
    pintura::linea(p, QRectF(caja.left(), caja.top() + 16, caja.width() - 6, 20), valor,
                   core::AppFonts::font(15, core::FontWeight::bold), theme::color(color));
}

} // namespace

// The state is fixed at `ahora`: a coupon that expires while the list is on show keeps its old
// pill until the model is filled again.
VistaCupon vistaCupon(const domain::Cupon& cupon, const QDateTime& ahora) {
    VistaCupon v;
    v.estado = estadoCupon(cupon, ahora);
    v.etiquetaEstado = etiquetaEstadoCupon(v.estado);
    v.descuento = textoDescuentoCupon(cupon);
    v.uso = textoUsoCupon(cupon);
    v.minimo = textoMinimoCupon(cupon);
    v.canal = textoCanalCupon(cupon);
    v.vencimiento = textoVencimientoCupon(cupon);
    v.borrable = cupon.stockUsado == 0;
    // Follows the switch and not the state, so an expired coupon that is still switched on offers
    // "Desactivar".
    v.textoAlternar = cupon.activo ? QStringLiteral("Desactivar") : QStringLiteral("Activar");
    v.nombre = cupon.nombre;
    v.codigo = cupon.codigo;
    v.activo = cupon.activo;
    v.publicadoB2c = cupon.publicadoB2c;
    return v;
}

QMenu* menuCupon(const VistaCupon& vista, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("menuAccionesCupon"));
    menu->setMinimumWidth(140);
    menu->addAction(core::MaterialIcon("edit").icon(18, theme::color(Rol::textoFuerte)), QStringLiteral("Editar"))
        ->setData(QStringLiteral("editar"));
    menu->addAction((vista.activo ? core::MaterialIcon("pause_circle") : core::MaterialIcon("play_circle"))
                        .icon(18, theme::color(Rol::textoFuerte)),
                    vista.textoAlternar)
        ->setData(QStringLiteral("toggle"));
    QAction* eliminar = menu->addAction(
        core::MaterialIcon("delete").icon(18, theme::color(vista.borrable ? Rol::peligro : Rol::textoTenue)),
        QStringLiteral("Eliminar"));
    eliminar->setData(QStringLiteral("eliminar"));
    // A disabled entry does not fire triggered, so the menu cannot lead to confirmarEliminar for a
    // used coupon.
    eliminar->setEnabled(vista.borrable);
    return menu;
}

// QRect::right() is the last pixel inside, hence 35 for a width of 36: content ending at 307 puts
// the button at 272 to 307. MarketingScreen uses this rectangle for taps and to place the menu, so
// both follow a change made here.
QRect CuponCard::rectMenu(const QRect& tarjeta) {
    const QRect c = contenido(tarjeta);
    return {c.right() - 35, c.top(), 36, 36};
}

QSize CuponCard::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const RejillaPintada* r = rejillaDe(option);
    return r != nullptr ? r->gridSize() : QSize(320, 185);
}

// The cast is unchecked: the view must hold a ModeloCupones directly, and a proxy model in between
// would make this undefined behaviour.
void CuponCard::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const VistaCupon& v = static_cast<const ModeloCupones*>(index.model())->tarjeta(index.row());
    const QRect tarjeta = tarjetaDe(option);
    const QRect c = contenido(tarjeta);
    const bool vigente = v.estado == EstadoCupon::activo;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    pintura::marco(*p, QRectF(tarjeta), theme::color(Rol::superficie),
                   vigente ? theme::color(Rol::borde) : theme::color(Rol::peligro, 77), 1.0, 16);
    if (option.state & QStyle::State_HasFocus) {
        pintura::marco(*p, QRectF(tarjeta).adjusted(1, 1, -1, -1), Qt::transparent, theme::color(Rol::primario), 1.5,
                       15);
    }

    // Header: the three-dot button, the pill left of it, the name and the code.
    const QRect menu = rectMenu(tarjeta);
    core::MaterialIcon("more_vert").paint(*p, QRectF(menu).adjusted(7, 7, -7, -7), theme::color(Rol::textoSecundario));
    const pintura::Pildora estado = estiloEstado(vigente);
    // Measured before it is drawn, because the pill is placed from its right end, 4 short of the
    // menu button.
    const QSizeF tamano = pintura::tamanoPildora(v.etiquetaEstado, estado);
    const QRectF pill =
        pintura::pildora(*p, QPointF(menu.left() - 4 - tamano.width(), c.top() + 2), v.etiquetaEstado, estado);
    pintura::linea(*p, lineaNombre(c, pill.left()), v.nombre, core::AppFonts::font(16, core::FontWeight::bold),
                   theme::color(Rol::textoPrincipal));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(12);
    mono.setBold(true);
    const QRectF codigo = pintura::pildora(
        *p, QPointF(c.left(), c.top() + 26), v.codigo,
        {mono, theme::color(Rol::textoFuerte), theme::color(Rol::superficieApagada), QMarginsF(8, 2, 8, 2), 6});

    // The figures under a hairline, midway to the footer on the card's bottom edge.
    const QRectF pie(c.left(), c.bottom() - 17, c.width(), 18);
    // The rule goes under whichever reaches lower, the code pill or the button. With the content
    // top at 14, the button ends at 49; a code pill ending at 58 puts the rule at 66.
    const double y = std::max(codigo.bottom(), double(menu.bottom())) + 8;
    pintura::divisor(*p, c.left(), c.right(), y, theme::color(Rol::borde));
    // Centres the 36 high figures between the rule and the footer. On a 160 high card with the
    // rule at 66 and the footer at 130, 11 are spare, so they start at 75 + 5.5 = 80.5. On a short
    // card the spare is negative and they start 9 under the rule.
    const double yCifras = y + 9 + std::max(0.0, (pie.top() - 8 - (y + 9) - 36) / 2);
    const double tercio = c.width() / 3.0;
    columna(*p, QRectF(c.left(), yCifras, tercio, 36), QStringLiteral("Descuento"), v.descuento, Rol::primario);
    columna(*p, QRectF(c.left() + tercio, yCifras, tercio, 36), QStringLiteral("Uso"), v.uso, Rol::textoPrincipal);
    columna(*p, QRectF(c.left() + 2 * tercio, yCifras, tercio, 36), QStringLiteral("Mín. Compra"), v.minimo,
            Rol::textoPrincipal);

    // Footer: channel and expiry.
    const QColor secundario = theme::color(Rol::textoSecundario);
    (v.publicadoB2c ? core::MaterialIcon("public") : core::MaterialIcon("storefront"))
        .paint(*p, QRectF(pie.left(), pie.top() + 1, 16, 16), secundario);
    const QFont fuenteVence = core::AppFonts::font(12, core::FontWeight::semiBold);
    // The expiry is measured first and keeps its full width; the channel text gets what is left
    // after the icon and the gaps.
    const double anchoVence = QFontMetricsF(fuenteVence).horizontalAdvance(v.vencimiento) + 2;
    pintura::linea(*p, QRectF(pie.right() - anchoVence, pie.top(), anchoVence, pie.height()), v.vencimiento,
                   fuenteVence, secundario, Qt::AlignRight | Qt::AlignVCenter);
    pintura::linea(*p, QRectF(pie.left() + 22, pie.top(), pie.width() - 22 - anchoVence - 8, pie.height()), v.canal,
                   core::AppFonts::font(12, core::FontWeight::medium), secundario);
    p->restore();
}

bool CuponCard::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                          const QModelIndex& index) {
    if (event != nullptr && index.isValid()) {
        const QRect tarjeta = tarjetaDe(option);
        const QRect c = contenido(tarjeta);
        // The strip runs up to the menu button, so hovering the state pill shows the name too.
        // Anywhere else the base class handles the event.
        if (QRect(c.left(), c.top(), rectMenu(tarjeta).left() - c.left(), 22).contains(event->pos())) {
            QToolTip::showText(event->globalPos(),
                               static_cast<const ModeloCupones*>(index.model())->tarjeta(index.row()).nombre, view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace korvel::ui
