/*
 * Paints a scrolling menu of product cards straight onto the viewport, with no widget per card.
 * `recalcular` turns the sections and the viewport's width into content positions, and painting,
 * hit testing and jumps all work from those positions minus the scroll bar's value. Anything that
 * changes the sections, the measures or the viewport's size must therefore run it before the next
 * paint or tap. Card views are worked out when a card first becomes visible and cached by product
 * id until the cache is cleared.
 */
#include "app/presentation/screens/autoservicio/widgets/rejilla_secciones.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVariantAnimation>

#include <cmath>

namespace korvel::ui {

RejillaSecciones::Medidas RejillaSecciones::medidasPara(int columnas) {
    Medidas m;
    // `recalcular` divides by the column count, so it must be at least 1; a count of 0 gives one
    // column with 12 px gaps and 0.86.
    m.columnas = std::max(1, columnas);
    m.espaciado = columnas == 3 ? 8 : 12;
    m.aspecto = columnas == 3 ? 0.83 : 0.86;
    return m;
}

RejillaSecciones::RejillaSecciones(VistaDe vistaDe, QWidget* parent)
    : QAbstractScrollArea(parent), _vistaDe(std::move(vistaDe)) {
    setObjectName(QStringLiteral("RejillaSecciones"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always there: a bar that comes and goes would change the width and so the height it depends on.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setStyleSheet(core::AppTheme::scrollBarStyleSheet(false));
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(24);
    _salto = new QVariantAnimation(this);
    _salto->setDuration(350);
    _salto->setEasingCurve(QEasingCurve::OutCubic);
    // The animation moves the scroll bar rather than the content, so each step repaints and emits
    // `desplazado` just as a manual scroll does.
    connect(_salto, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { verticalScrollBar()->setValue(v.toInt()); });
}

// The sections hold plain pointers to products, which must stay alive for as long as the grid
// shows them. The scroll position is not reset, only limited to the new range.
void RejillaSecciones::setSecciones(std::vector<autoservicio::Seccion> secciones, bool conCabeceras, Medidas medidas) {
    _secciones = std::move(secciones);
    _conCabeceras = conCabeceras;
    _medidas = medidas;
    _vistas.clear();
    // A press in progress points at a product of the previous sections, which may no longer exist.
    _presionado = nullptr;
    recalcular();
    viewport()->update();
}

// Drops only the cached card views and keeps the layout, so it suits changes that leave the
// sections' products as they are.
void RejillaSecciones::refrescar() {
    _vistas.clear();
    viewport()->update();
}

// Lays out every section in content coordinates. With a 412 px viewport, 3 columns and 8 px gaps,
// 412 - 36 - 16 leaves 360, so a card is 120 wide and 120 / 0.83, about 144.6, high.
void RejillaSecciones::recalcular() {
    const int columnas = _medidas.columnas;
    const int sp = _medidas.espaciado;
    const double util = viewport()->width() - 2.0 * kMargenLateral - (columnas - 1) * sp;
    _anchoTarjeta = std::max(1.0, util / columnas);
    _altoTarjeta = _anchoTarjeta / _medidas.aspecto;
    _colocaciones.clear();
    _colocaciones.reserve(_secciones.size());
    double y = kMargenArriba;
    for (std::size_t i = 0; i < _secciones.size(); ++i) {
        Colocacion c;
        if (_conCabeceras) {
            // The rows above end without a trailing gap, so each header after the first adds its
            // own 8 px.
            y += i == 0 ? 0 : 8;
            c.yCabecera = static_cast<int>(y);
            y += kAltoCabecera + sp;
        } else {
            c.yCabecera = -1;
        }
        c.yRejilla = static_cast<int>(y);
        const int n = static_cast<int>(_secciones[i].productos.size());
        // Rounds up so that a partly filled row counts: 7 products in 3 columns give (7 + 2) / 3 =
        // 3 rows.
        c.filas = (n + columnas - 1) / columnas;
        // With no rows, the gap term would be -1 times the spacing and pull the next section
        // upwards.
        if (c.filas > 0) {
            y += c.filas * _altoTarjeta + (c.filas - 1) * sp;
        }
        _colocaciones.push_back(c);
    }
    _alto = static_cast<int>(std::ceil(y)) + kMargenAbajo;
    QScrollBar* barra = verticalScrollBar();
    barra->setPageStep(viewport()->height());
    // Content shorter than the viewport gets a range of 0, which leaves nothing to scroll.
    barra->setRange(0, std::max(0, _alto - viewport()->height()));
}

// Gives viewport coordinates, so the result is stale after a scroll. The indices are not checked;
// with 3 columns, index 4 is row 1, column 1.
QRectF RejillaSecciones::rectTarjeta(int seccion, int indice) const {
    const Colocacion& c = _colocaciones[static_cast<std::size_t>(seccion)];
    const int columnas = _medidas.columnas;
    const int fila = indice / columnas;
    const int col = indice % columnas;
    const double x = kMargenLateral + col * (_anchoTarjeta + _medidas.espaciado);
    const double y = c.yRejilla + fila * (_altoTarjeta + _medidas.espaciado) - verticalScrollBar()->value();
    return QRectF(x, y, _anchoTarjeta, _altoTarjeta);
}

std::optional<int> RejillaSecciones::offsetCabecera(int seccion) const {
    if (!_conCabeceras || seccion < 0 || seccion >= static_cast<int>(_colocaciones.size())) {
        return std::nullopt;
    }
    return _colocaciones[static_cast<std::size_t>(seccion)].yCabecera - verticalScrollBar()->value();
}

// Searches section by section and returns the first match, so a product listed in two sections
// yields its earlier card. The rectangle may lie outside the visible area.
QRect RejillaSecciones::rectDe(const QString& idProducto) const {
    for (int s = 0; s < static_cast<int>(_secciones.size()); ++s) {
        const auto& productos = _secciones[static_cast<std::size_t>(s)].productos;
        for (int i = 0; i < static_cast<int>(productos.size()); ++i) {
            if (productos[static_cast<std::size_t>(i)]->id == idProducto) {
                return rectTarjeta(s, i).toRect();
            }
        }
    }
    return {};
}

void RejillaSecciones::irASeccion(int seccion) {
    const auto offset = offsetCabecera(seccion);
    if (!offset) {
        return;
    }
    QScrollBar* barra = verticalScrollBar();
    // The offset is relative to the current scroll, so adding the scroll value gives the header's
    // place in the content. A section near the end may be unable to reach the top, and the clamp
    // then stops at the lowest position.
    const int destino = std::clamp(barra->value() + *offset, barra->minimum(), barra->maximum());
    _salto->stop();
    _salto->setStartValue(barra->value());
    _salto->setEndValue(destino);
    _salto->start();
}

// Finds the section by height, works out the cell by division, and then checks the card's real
// rectangle.
const domain::Producto* RejillaSecciones::productoEn(const QPoint& punto) const {
    const int scroll = verticalScrollBar()->value();
    const double yContenido = punto.y() + scroll;
    for (int s = 0; s < static_cast<int>(_colocaciones.size()); ++s) {
        const Colocacion& c = _colocaciones[static_cast<std::size_t>(s)];
        const double fin = c.yRejilla + c.filas * (_altoTarjeta + _medidas.espaciado);
        if (yContenido < c.yRejilla || yContenido >= fin) {
            continue;
        }
        const int fila = static_cast<int>((yContenido - c.yRejilla) / (_altoTarjeta + _medidas.espaciado));
        // The cast truncates towards zero, so a point in the left margin can still give column 0:
        // x = 10 is -8 divided by the step. The rectangle test below rejects it.
        const int col = static_cast<int>((punto.x() - kMargenLateral) / (_anchoTarjeta + _medidas.espaciado));
        if (col < 0 || col >= _medidas.columnas) {
            return nullptr;
        }
        const int indice = fila * _medidas.columnas + col;
        const auto& productos = _secciones[static_cast<std::size_t>(s)].productos;
        // Covers the empty cells of a last, partly filled row as well as the gaps between cards.
        if (indice >= static_cast<int>(productos.size()) || !rectTarjeta(s, indice).contains(punto)) {
            return nullptr;
        }
        return productos[static_cast<std::size_t>(indice)];
    }
    return nullptr;
}

void RejillaSecciones::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    const int scroll = verticalScrollBar()->value();
    const int alto = viewport()->height();
    const double paso = _altoTarjeta + _medidas.espaciado;
    QFont fuenteCabecera = font();
    fuenteCabecera.setPixelSize(12);
    fuenteCabecera.setWeight(QFont::DemiBold);
    for (int s = 0; s < static_cast<int>(_colocaciones.size()); ++s) {
        const Colocacion& c = _colocaciones[static_cast<std::size_t>(s)];
        const double fin = c.yRejilla + c.filas * paso;
        // Skips sections that lie wholly above or below the visible strip.
        if (fin < scroll || (c.yCabecera >= 0 ? c.yCabecera : c.yRejilla) > scroll + alto) {
            continue;
        }
        if (c.yCabecera >= 0) {
            const QString titulo = _secciones[static_cast<std::size_t>(s)].titulo.toUpper();
            p.setFont(fuenteCabecera);
            const int yc = c.yCabecera - scroll;
            const QFontMetrics fm(fuenteCabecera);
            // Keeping 40 px back leaves 20 on each side of the longest title: a 10 px gap and at
            // least 10 px of divider.
            const int anchoTexto =
                std::min(fm.horizontalAdvance(titulo), viewport()->width() - 2 * kMargenLateral - 40);
            const int centro = viewport()->width() / 2;
            const QRect texto(centro - anchoTexto / 2, yc, anchoTexto, kAltoCabecera);
            p.setPen(QPen(theme::color(theme::Rol::bordeFuerte), 1));
            const int ym = yc + kAltoCabecera / 2;
            p.drawLine(kMargenLateral, ym, texto.left() - 10, ym);
            p.drawLine(texto.right() + 10, ym, viewport()->width() - kMargenLateral, ym);
            p.setPen(theme::color(theme::Rol::textoApagado));
            p.drawText(texto, Qt::AlignCenter, fm.elidedText(titulo, Qt::ElideRight, anchoTexto));
        }
        const auto& productos = _secciones[static_cast<std::size_t>(s)].productos;
        // Limits the work to the visible rows. With scroll 500, a grid at 32 and a step of 152,
        // 468 / 152 starts at row 3; a grid that begins below the top gives a negative value,
        // raised to 0.
        const int primeraFila = std::max(0, static_cast<int>((scroll - c.yRejilla) / paso));
        const int ultimaFila = std::min(c.filas - 1, static_cast<int>((scroll + alto - c.yRejilla) / paso));
        for (int fila = primeraFila; fila <= ultimaFila; ++fila) {
            for (int col = 0; col < _medidas.columnas; ++col) {
                const int i = fila * _medidas.columnas + col;
                if (i >= static_cast<int>(productos.size())) {
                    break;
                }
                const domain::Producto& producto = *productos[static_cast<std::size_t>(i)];
                // `_vistaDe` runs once per product id until the cache is cleared, so a product in
                // two sections shares one view.
                auto it = _vistas.find(producto.id);
                if (it == _vistas.end()) {
                    it = _vistas.insert(producto.id, _vistaDe(producto));
                }
                ProductCard::paint(p, rectTarjeta(s, i), *it);
            }
        }
    }
}

void RejillaSecciones::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    recalcular();
}

void RejillaSecciones::mousePressEvent(QMouseEvent* event) {
    // Touching the menu ends a running jump, which would otherwise keep moving the cards under the
    // finger.
    _salto->stop();
    _presionado = event->button() == Qt::LeftButton ? productoEn(event->position().toPoint()) : nullptr;
    event->accept();
}

void RejillaSecciones::mouseReleaseEvent(QMouseEvent* event) {
    const domain::Producto* p = productoEn(event->position().toPoint());
    // A tap counts only if press and release hit the same product, so sliding off a card cancels
    // it.
    const bool mismo = p != nullptr && p == _presionado;
    // Cleared before the signal goes out, because a slot may replace the sections.
    _presionado = nullptr;
    event->accept();
    if (mismo) {
        emit tocado(p->id);
    }
}

bool RejillaSecciones::viewportEvent(QEvent* event) {
    // The scroll bar coming or going changes the viewport's width alone.
    if (event->type() == QEvent::Resize) {
        recalcular();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// Positions are worked out from the scroll value at paint time, so the whole viewport is repainted
// and no pixels are shifted.
void RejillaSecciones::scrollContentsBy(int, int) {
    viewport()->update();
    emit desplazado();
}

} // namespace korvel::ui
