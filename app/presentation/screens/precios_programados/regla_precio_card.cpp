/*
 * Turns a price rule into ready-made texts and flags, then paints them as a card inside a list
 * view. vistaRegla does the formatting up front, and paint reads the resulting VistaRegla from the
 * model by row, so painting formats no rule. The switch and delete rectangles are static functions
 * of the card's rectangle, so painting, the tooltip and whoever maps taps can work from the same
 * geometry. They must be given the card's rectangle, not the whole cell's, which is why paint and
 * helpEvent both go through tarjetaDe first.
 */
#include "app/presentation/screens/precios_programados/regla_precio_card.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/screens/precios_programados/regla_precio_textos.h"
#include "app/presentation/widgets/pintura_tarjeta.h"
#include "app/presentation/widgets/rejilla_pintada.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace korvel::ui {

using domain::TipoAjustePrecio;
using theme::Rol;

namespace {

using ModeloReglas = ModeloTarjetas<domain::ReglaPrecioProgramado, VistaRegla>;

// The padded area that header, schedule and footer are laid out in. A 320x180 card at (0, 0) gives
// x 16 to 307 and y 14 to 169, both ends included as QRect counts them. Changing these margins
// moves the tap rectangles too.
QRect contenido(const QRect& tarjeta) {
    return tarjeta.adjusted(16, 14, -12, -10);
}

// Null when the delegate is used in some other view; the callers below each have a fallback for
// that.
const RejillaPintada* rejillaDe(const QStyleOptionViewItem& option) {
    return qobject_cast<const RejillaPintada*>(option.widget);
}

// The card inside its cell as the grid defines it, or the whole cell when the view is not a
// RejillaPintada.
QRect tarjetaDe(const QStyleOptionViewItem& option) {
    const RejillaPintada* r = rejillaDe(option);
    return r != nullptr ? r->tarjetaEn(option.rect) : option.rect;
}

} // namespace

// The badge joins value and type, as in "+15% · Aumento (+)". The rule is not kept, so a changed
// rule needs a new view.
VistaRegla vistaRegla(const domain::ReglaPrecioProgramado& regla) {
    VistaRegla v;
    v.nombre = regla.nombre;
    v.insignia = textoValorRegla(regla) + QStringLiteral(" · ") + textoTipoRegla(regla.tipoAjuste);
    v.horario = textoHorarioRegla(regla);
    v.conteos = textoConteosRegla(regla);
    v.chips = chipsRegla(regla);
    v.activo = regla.activo;
    v.aumento = regla.tipoAjuste == TipoAjustePrecio::aumento;
    return v;
}

// QRect::right() is the last pixel inside, so subtracting 51 for a width of 52 ends the switch
// exactly on the content's right edge: x 256 to 307 on a 320 wide card at the origin.
QRect ReglaPrecioCard::rectInterruptor(const QRect& tarjeta) {
    const QRect c = contenido(tarjeta);
    return {c.right() - 51, c.top(), 52, 44};
}

// Same inclusive arithmetic from the bottom right corner: on a 320x180 card at the origin it
// covers x 272 to 307 and y 134 to 169.
QRect ReglaPrecioCard::rectEliminar(const QRect& tarjeta) {
    const QRect c = contenido(tarjeta);
    return {c.right() - 35, c.bottom() - 35, 36, 36};
}

QSize ReglaPrecioCard::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const RejillaPintada* r = rejillaDe(option);
    return r != nullptr ? r->gridSize() : QSize(320, 180);
}

// The cast is unchecked: the view's model must be the ModeloTarjetas of rules itself, since a
// proxy model in between would make it invalid. Everything is placed from the card's rectangle,
// and the painter's state is saved and restored because the view shares one painter among its
// items.
void ReglaPrecioCard::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const VistaRegla& v = static_cast<const ModeloReglas*>(index.model())->tarjeta(index.row());
    const QRect tarjeta = tarjetaDe(option);
    const QRect c = contenido(tarjeta);
    const bool aumento = v.aumento;
    const Rol tono = aumento ? Rol::exito : Rol::peligro;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    pintura::marco(*p, QRectF(tarjeta), theme::color(Rol::superficie),
                   theme::color(v.activo ? Rol::bordeFuerte : Rol::borde), 1.5, 16);
    // The focus ring lies just inside the border, with a radius smaller by about the same inset so
    // the corners stay parallel.
    if (option.state & QStyle::State_HasFocus) {
        pintura::marco(*p, QRectF(tarjeta).adjusted(1.5, 1.5, -1.5, -1.5), Qt::transparent, theme::color(Rol::primario),
                       1.5, 15);
    }

    // Header: the trend tile, name and value pill, the switch.
    const QRectF tile(c.left(), c.top(), 44, 44);
    p->setPen(Qt::NoPen);
    p->setBrush(theme::color(tono, 30));
    p->drawRoundedRect(tile, 12, 12);
    (aumento ? core::MaterialIcon("trending_up") : core::MaterialIcon("trending_down"))
        .paint(*p, tile.adjusted(10, 10, -10, -10), theme::color(tono));
    const QRect interruptor = rectInterruptor(tarjeta);
    pintura::interruptor(*p, QRectF(interruptor), v.activo, core::brand::primary);
    const double x = tile.right() + 12;
    // The name gets what is left between tile and switch: on a 320 wide card at the origin x is 72
    // and the switch starts at 256, so the width is 256 - 8 - 72 = 176.
    pintura::linea(*p, QRectF(x, c.top(), interruptor.left() - 8 - x, 22), v.nombre,
                   core::AppFonts::font(16, core::FontWeight::bold), theme::color(Rol::textoPrincipal));
    const pintura::Pildora insignia{core::AppFonts::font(12, core::FontWeight::bold), theme::color(tono),
                                    theme::color(tono, 26), QMarginsF(8, 2, 8, 2), 8};
    pintura::pildora(*p, QPointF(x, c.top() + 26), v.insignia, insignia);

    // The schedule under a hairline (two lines at most).
    const double y = tile.bottom() + 8;
    pintura::divisor(*p, c.left(), c.right(), y, theme::color(Rol::borde));
    const QColor secundario = theme::color(Rol::textoSecundario);
    core::MaterialIcon("schedule").paint(*p, QRectF(c.left(), y + 11, 16, 16), secundario);
    pintura::parrafo(*p, QRectF(c.left() + 22, y + 9, c.width() - 22, 38), v.horario,
                     core::AppFonts::font(13, core::FontWeight::medium), theme::color(Rol::textoFuerte));

    // Footer, on the card's bottom edge: coverage, channel chips, delete.
    const QRect eliminar = rectEliminar(tarjeta);
    core::MaterialIcon("delete_outline").paint(*p, QRectF(eliminar).adjusted(7, 7, -7, -7), theme::color(Rol::peligro));
    const double centro = eliminar.center().y() + 0.5;
    const pintura::Pildora chip{core::AppFonts::font(11, core::FontWeight::semiBold), theme::color(Rol::textoFuerte),
                                theme::color(Rol::superficieApagada), QMarginsF(8, 2, 8, 2), 8};
    // Chips are placed from the delete button leftwards, so the list is walked backwards to keep
    // its order when read from the left. With the button at 272 and chips 40 and 60 wide, the last
    // takes 206 to 266 and the first 160 to 200, leaving derecha at 154.
    double derecha = eliminar.left() - 6;
    for (auto it = v.chips.crbegin(); it != v.chips.crend(); ++it) {
        const QSizeF t = pintura::tamanoPildora(*it, chip);
        derecha -= t.width();
        pintura::pildora(*p, QPointF(derecha, centro - t.height() / 2), *it, chip);
        derecha -= 6;
    }
    core::MaterialIcon("category").paint(*p, QRectF(c.left(), centro - 8, 16, 16), secundario);
    // The counts come after the chips because they take the remaining width: with derecha at 154
    // and the content starting at 16, that is 154 - 16 - 22 - 4 = 112. Wide chips could make it
    // negative, hence the floor of 0.
    pintura::linea(*p, QRectF(c.left() + 22, centro - 10, std::max(0.0, derecha - c.left() - 22 - 4), 20), v.conteos,
                   core::AppFonts::font(13, core::FontWeight::medium), secundario);
    p->restore();
}

bool ReglaPrecioCard::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                const QModelIndex& index) {
    // Only the delete icon has its own tooltip, tested against the rectangle it was painted in;
    // elsewhere the base class answers.
    if (event != nullptr && index.isValid() && rectEliminar(tarjetaDe(option)).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), QStringLiteral("Eliminar regla"), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace korvel::ui
