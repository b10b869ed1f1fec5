/*
 * Paints a category tile as one widget and chooses the font its name is drawn in. paintEvent()
 * takes font and box from textoNombre(), so what was measured is what gets drawn. The chosen state
 * changes only through setSeleccionada(); a click by itself does not mark the tile, so the owner
 * has to do it.
 */
#include "app/presentation/screens/erp/transacciones/tile_categoria.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"

#include <QPainter>
#include <QPainterPath>

namespace korvel::ui::erp {

using theme::Rol;

namespace {
// Used both to measure and to draw; with different flags the lines could break differently from
// what was measured.
constexpr int kAlineacionNombre = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
}

TileCategoria::TileCategoria(const QString& nombre, core::MaterialIcon icono, const QColor& color, QWidget* parent)
    : QAbstractButton(parent), _nombre(nombre), _icono(icono), _color(color) {
    setObjectName(QStringLiteral("tileCategoria"));
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setToolTip(nombre);
    setAccessibleName(nombre);
    setFocusPolicy(Qt::TabFocus);
    // Makes Qt repaint when the pointer enters or leaves, which the underMouse() branch of the
    // painting relies on.
    setAttribute(Qt::WA_Hover);
}

// Leaving early when nothing changes means that marking across a whole grid repaints only the
// tiles that differ.
void TileCategoria::setSeleccionada(bool seleccionada) {
    if (_seleccionada == seleccionada) {
        return;
    }
    _seleccionada = seleccionada;
    update();
}

void TileCategoria::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2 px border is centred on this outline, so 1 px of inset keeps its outer half inside the
    // widget.
    const QRectF caja = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (_seleccionada) {
        QColor fondo = _color;
        fondo.setAlpha(64);
        p.setPen(QPen(_color, 2));
        p.setBrush(fondo);
        p.drawRoundedRect(caja, 14, 14);
    } else if (underMouse() || hasFocus()) {
        p.setPen(Qt::NoPen);
        p.setBrush(theme::color(Rol::textoInverso, 14));
        p.drawRoundedRect(caja, 14, 14);
    }
    // At 80 px wide the circle starts at x = 18; the 11 px inset on each side then leaves 22 px
    // for the icon.
    const QRectF circulo(width() / 2.0 - 22, 10, 44, 44);
    QColor disco = _color;
    disco.setAlpha(_seleccionada ? 90 : 77);
    p.setPen(Qt::NoPen);
    p.setBrush(disco);
    p.drawEllipse(circulo);
    _icono.paint(p, circulo.adjusted(11, 11, -11, -11), _seleccionada ? theme::color(Rol::textoInverso) : _color);
    const TextoNombre texto = textoNombre();
    p.setFont(texto.fuente);
    p.setPen(_seleccionada ? theme::color(Rol::textoInverso) : theme::color(Rol::textoTenue));
    p.drawText(texto.caja, kAlineacionNombre, _nombre);
}

TileCategoria::TextoNombre TileCategoria::textoNombre() const {
    // One line when the name fits, else two smaller ones ("Renta del Inmueble"), never a cut-off name.
    const core::FontWeight peso = _seleccionada ? core::FontWeight::bold : core::FontWeight::medium;
    // For the 80 x 96 tile this is a box 76 px wide and 36 px high, below the circle that ends at
    // y = 54.
    const QRect caja(2, 58, width() - 4, height() - 60);
    const QFont una = core::AppFonts::font(12, peso);
    if (QFontMetrics(una).horizontalAdvance(_nombre) <= caja.width()) {
        return {una, caja};
    }
    QFont fuente = core::AppFonts::font(11, peso);
    // Wrapping breaks only between words, so one long word can be too wide even when the height
    // suffices; the test covers both directions.
    if (!caja.contains(QFontMetrics(fuente).boundingRect(caja, kAlineacionNombre, _nombre))) {
        fuente = core::AppFonts::font(10, peso);
    }
    return {fuente, caja};
}

} // namespace korvel::ui::erp
