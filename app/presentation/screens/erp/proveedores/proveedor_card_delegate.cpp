/*
 * Paints supplier cards and turns mouse releases on them into action signals. Painting and hit
 * testing share rectTarjeta, rectAccion and conTelefono, so a button reacts exactly where it is
 * drawn. The supplier and its total are read from the model's roles on each call, and the delegate
 * keeps no state of its own. A row without a supplier, such as the list's last empty one, draws
 * nothing and takes no clicks.
 */
#include "app/presentation/screens/erp/proveedores/proveedor_card_delegate.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/domain/entities/erp/proveedor.h"
#include "app/presentation/screens/erp/proveedores/proveedores_lista_modelo.h"
#include "app/presentation/screens/erp/proveedores/proveedores_reglas.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

constexpr int kBoton = 36;
constexpr int kChevron = 24;

// Gives null for a row whose data is empty, since an invalid QVariant converts to a null pointer.
// The pointer leads into the model's own vector, so use it within the call and don't store it.
const domain::Proveedor* proveedorDe(const QModelIndex& index) {
    return static_cast<const domain::Proveedor*>(index.data(ProveedoresListaModelo::ProveedorRol).value<const void*>());
}

// A phone made only of spaces counts as none, which hides both phone buttons.
bool conTelefono(const domain::Proveedor& p) {
    return p.telefono && !p.telefono->trimmed().isEmpty();
}

// An empty box is rectAccion's way of saying the button is hidden. The 8 px inset leaves a 20 px
// icon in the 36 px circle.
void pintarBoton(QPainter& p, const QRect& caja, core::MaterialIcon icono, const QColor& color) {
    if (caja.isEmpty()) {
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(theme::color(Rol::textoInverso, 18));
    p.drawEllipse(caja);
    icono.paint(p, QRectF(caja).adjusted(8, 8, -8, -8), color);
}

} // namespace

// A 140 px row holds a 128 px card, and the 6 px above and below add up to a 12 px gap between
// neighbours.
QRect ProveedorCardDelegate::rectTarjeta(const QRect& fila) {
    return fila.adjusted(16, 6, -16, -6);
}

// Lays the buttons out from right to left, after leaving room for the chevron. QRect::right() is
// the last pixel inside, so a 400 px row at the origin has a card ending at x 383: edit starts at
// x 301, WhatsApp at 257 and call at 213, all at y 83. Edit keeps its place whether or not there
// is a phone.
QRect ProveedorCardDelegate::rectAccion(const QRect& tarjeta, AccionTarjetaProveedor accion, bool telefono) {
    const int y = tarjeta.bottom() - 14 - kBoton;
    int derecha = tarjeta.right() - 14 - kChevron - 8;
    const QRect editar(derecha - kBoton, y, kBoton, kBoton);
    const QRect whatsapp(editar.left() - 8 - kBoton, y, kBoton, kBoton);
    const QRect llamar(whatsapp.left() - 8 - kBoton, y, kBoton, kBoton);
    switch (accion) {
    case AccionTarjetaProveedor::editar:
        return editar;
    case AccionTarjetaProveedor::whatsapp:
        return telefono ? whatsapp : QRect();
    case AccionTarjetaProveedor::llamar:
        return telefono ? llamar : QRect();
    case AccionTarjetaProveedor::abrir:
        return tarjeta;
    }
    return {};
}

// The height ignores the index, so the list's last empty row is as tall as a card.
QSize ProveedorCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), kAltoFila};
}

void ProveedorCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const domain::Proveedor* prov = proveedorDe(index);
    if (prov == nullptr) {
        return;
    }
    QPainter& p = *painter;
    // The view uses the same painter for other rows; the matching restore keeps this card's pen,
    // brush and font from leaking into them.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRect t = rectTarjeta(option.rect);
    QPainterPath fondo;
    fondo.addRoundedRect(QRectF(t), 16, 16);
    p.fillPath(fondo, theme::color(Rol::panelOscuro));
    if (option.state & QStyle::State_MouseOver) {
        p.fillPath(fondo, theme::color(Rol::textoInverso, 8));
    }

    const QRect avatar(t.left() + 14, t.top() + 14, 44, 44);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::color(Rol::primarioClaro, 40));
    p.drawEllipse(avatar);
    core::MaterialIcon("local_shipping")
        .paint(p, QRectF(avatar).adjusted(10, 10, -10, -10), theme::color(Rol::primarioClaro));

    // The total first, so the name gives way to it.
    const QString total =
        core::formatMoney(core::desdeCentavos(index.data(ProveedoresListaModelo::TotalCentavosRol).value<qint64>()));
    const QFont fuenteTotal = core::AppFonts::font(15, core::FontWeight::bold);
    const QFont fuenteLeyenda = core::AppFonts::font(11);
    // The box takes the wider of amount and caption, so neither of the two right-aligned lines is
    // cut.
    const int anchoTotal = std::max(QFontMetrics(fuenteTotal).horizontalAdvance(total),
                                    QFontMetrics(fuenteLeyenda).horizontalAdvance(QStringLiteral("Total comprado")));
    const QRect cajaTotal(t.right() - 14 - anchoTotal, t.top() + 14, anchoTotal, 22);
    p.setFont(fuenteTotal);
    p.setPen(theme::color(Rol::textoInverso));
    p.drawText(cajaTotal, Qt::AlignRight | Qt::AlignVCenter, total);
    p.setFont(fuenteLeyenda);
    p.setPen(theme::color(Rol::textoTenue));
    p.drawText(cajaTotal.translated(0, 22), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Total comprado"));

    const int xTexto = avatar.right() + 14;
    // The name gets what is left between avatar and total. In the 400 px row a 100 px total starts
    // at x 269 and the text at x 87, which leaves 170 px after the 12 px gap; longer text is
    // elided.
    const int anchoTexto = cajaTotal.left() - 12 - xTexto;
    const QFont fuenteNombre = core::AppFonts::font(15, core::FontWeight::bold);
    p.setFont(fuenteNombre);
    p.setPen(theme::color(Rol::textoInverso));
    const bool conContacto = prov->contactoNombre && !prov->contactoNombre->isEmpty();
    // With a contact, two 22 px lines start 14 px down; alone, the name starts at 25. Either way
    // the text is centred 36 px down, level with the middle of the avatar.
    const QRect cajaNombre(xTexto, conContacto ? t.top() + 14 : t.top() + 25, anchoTexto, 22);
    p.drawText(cajaNombre, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(fuenteNombre).elidedText(prov->nombre, Qt::ElideRight, anchoTexto));
    if (conContacto) {
        const QFont fuenteContacto = core::AppFonts::font(13);
        p.setFont(fuenteContacto);
        p.setPen(theme::color(Rol::textoTenue));
        p.drawText(cajaNombre.translated(0, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(fuenteContacto).elidedText(*prov->contactoNombre, Qt::ElideRight, anchoTexto));
    }

    // 72 is the 14 px margin, the 44 px avatar and another 14 px below it.
    const int yDivisor = t.top() + 72;
    p.setPen(QPen(theme::color(Rol::textoInverso, 24), 1));
    p.drawLine(t.left() + 14, yDivisor, t.right() - 14, yDivisor);

    const bool credito = prov->diasCredito >= 1;
    const QString insignia = textoCredito(prov->diasCredito);
    const QFont fuenteInsignia = core::AppFonts::font(12, core::FontWeight::semiBold);
    const int anchoInsignia = QFontMetrics(fuenteInsignia).horizontalAdvance(insignia) + 20;
    const QRect cajaInsignia(t.left() + 14, t.bottom() - 14 - 32 + 2, anchoInsignia, 28);
    QPainterPath pastilla;
    pastilla.addRoundedRect(QRectF(cajaInsignia), 8, 8);
    p.fillPath(pastilla, credito ? theme::color(Rol::aviso, 40) : theme::color(Rol::textoFuerte));
    p.setFont(fuenteInsignia);
    p.setPen(credito ? theme::color(Rol::aviso) : theme::color(Rol::textoTenue));
    p.drawText(cajaInsignia, Qt::AlignCenter, insignia);

    const bool telefono = conTelefono(*prov);
    pintarBoton(p, rectAccion(t, AccionTarjetaProveedor::llamar, telefono), "phone", theme::color(Rol::exito));
    pintarBoton(p, rectAccion(t, AccionTarjetaProveedor::whatsapp, telefono), "chat", theme::color(Rol::exito));
    pintarBoton(p, rectAccion(t, AccionTarjetaProveedor::editar, telefono), "edit", theme::color(Rol::primarioClaro));
    // Being 12 px shorter than the buttons, the chevron starts 6 px lower to share their middle
    // line. Its width is the one rectAccion sets aside, so change both together.
    const QRect chevron(t.right() - 14 - kChevron, t.bottom() - 14 - kBoton + (kBoton - kChevron) / 2, kChevron,
                        kChevron);
    core::MaterialIcon("chevron_right").paint(p, QRectF(chevron), theme::color(Rol::textoTenue));
    p.restore();
}

bool ProveedorCardDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease) {
        return false;
    }
    const auto* raton = static_cast<QMouseEvent*>(event);
    const QPoint punto = raton->position().toPoint();
    const QRect t = rectTarjeta(option.rect);
    const domain::Proveedor* prov = proveedorDe(index);
    // Other mouse buttons and the gaps around the card are left unhandled.
    if (raton->button() != Qt::LeftButton || prov == nullptr || !t.contains(punto)) {
        return false;
    }
    const bool telefono = conTelefono(*prov);
    // Opening is the fallback for a tap that hits no button. A hidden button's empty rectangle
    // contains no point, so a tap where it would have been opens the card too.
    AccionTarjetaProveedor accion = AccionTarjetaProveedor::abrir;
    for (const auto a :
         {AccionTarjetaProveedor::llamar, AccionTarjetaProveedor::whatsapp, AccionTarjetaProveedor::editar}) {
        if (rectAccion(t, a, telefono).contains(punto)) {
            accion = a;
        }
    }
    // Sends the row number, which is only good until the list changes.
    emit accionPedida(index.row(), accion);
    return true;
}

} // namespace korvel::ui::erp
