/*
 * Paints a list of equally high rows in one widget instead of making a child widget for each.
 * setFilas stores the rows and fixes the height, and the painting and the mouse handling both
 * derive a row from its y position and kAlto. A press remembers its row, and a release on that
 * same row emits its index.
 */
#include "app/presentation/screens/erp/dashboard/filas_erp.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace korvel::ui::erp {

using theme::Rol;

FilasErp::FilasErp(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

// Forgets a press in progress, so a release after the data changed can't report a tap on a
// different row. No rows gives height 0.
void FilasErp::setFilas(std::vector<FilaErp> filas) {
    _filas = std::move(filas);
    _presionada = -1;
    setFixedHeight(static_cast<int>(_filas.size()) * kAlto);
    updateGeometry();
    update();
}

QRect FilasErp::rectFila(int indice) const {
    return {0, indice * kAlto, width(), kAlto};
}

QSize FilasErp::sizeHint() const {
    return {320, static_cast<int>(_filas.size()) * kAlto};
}

// Returns -1 above the first row or below the last. The sign test is needed because integer
// division truncates toward zero: y = -1 would otherwise give row 0.
int FilasErp::filaEn(const QPoint& punto) const {
    const int i = punto.y() / kAlto;
    return punto.y() >= 0 && i < static_cast<int>(_filas.size()) ? i : -1;
}

void FilasErp::mousePressEvent(QMouseEvent* event) {
    _presionada = event->button() == Qt::LeftButton ? filaEn(event->position().toPoint()) : -1;
    update();
}

void FilasErp::mouseReleaseEvent(QMouseEvent* event) {
    const int fila = filaEn(event->position().toPoint());
    // The state is copied and cleared before the signal goes out, because a receiver may call
    // setFilas and replace the rows during the emit.
    const int presionada = _presionada;
    _presionada = -1;
    update();
    if (event->button() == Qt::LeftButton && fila >= 0 && fila == presionada) {
        emit filaTocada(fila);
    }
}

void FilasErp::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont fuenteTitulo = core::AppFonts::font(14, core::FontWeight::semiBold);
    const QFont fuenteSub = core::AppFonts::font(12, core::FontWeight::regular);
    const QFont fuenteInsignia = core::AppFonts::font(10, core::FontWeight::bold);
    const QFont fuenteDerecha = core::AppFonts::font(14, core::FontWeight::bold);
    const QFontMetrics mTitulo(fuenteTitulo);
    const QFontMetrics mSub(fuenteSub);
    const QFontMetrics mInsignia(fuenteInsignia);
    const QFontMetrics mDerecha(fuenteDerecha);
    const QColor texto = theme::color(Rol::textoInverso);
    const QColor tenue = theme::color(Rol::textoTenue);
    // Limits the work to the rows that the area to repaint touches.
    const int primera = std::max(0, event->rect().top() / kAlto);
    const int ultima = std::min(static_cast<int>(_filas.size()) - 1, event->rect().bottom() / kAlto);
    for (int i = primera; i <= ultima; ++i) {
        const FilaErp& f = _filas[static_cast<std::size_t>(i)];
        const QRect r = rectFila(i);
        if (i == _presionada) {
            QColor fondo = texto;
            fondo.setAlpha(18);
            p.fillRect(r, fondo);
        }
        QColor disco = f.color;
        disco.setAlphaF(0.2);
        const QRect circulo(r.left() + 4, r.center().y() - 20, 40, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(disco);
        p.drawEllipse(circulo);
        f.icono.paint(p, QRectF(circulo.center().x() - 11, circulo.center().y() - 11, 22, 22), f.color);

        // The right side is placed first, and the title gets what remains. At width 320 with an
        // arrow, derechaX goes from 315 to 289; an amount 60 wide then leaves 289 - 60 - 12 - 57 =
        // 160 for the text, which is cut with an ellipsis if longer.
        int derechaX = r.right() - 4;
        if (f.flecha) {
            core::MaterialIcon("chevron_right").paint(p, QRectF(derechaX - 20, r.center().y() - 10, 20, 20), tenue);
            derechaX -= 26;
        }
        const int anchoDerecha = mDerecha.horizontalAdvance(f.derecha);
        p.setFont(fuenteDerecha);
        p.setPen(f.colorDerecha.isValid() ? f.colorDerecha : texto);
        p.drawText(QRect(derechaX - anchoDerecha, r.top(), anchoDerecha, r.height()), Qt::AlignVCenter | Qt::AlignRight,
                   f.derecha);
        const int izquierda = circulo.right() + 14;
        const int anchoTexto = std::max(0, derechaX - anchoDerecha - 12 - izquierda);
        p.setFont(fuenteTitulo);
        p.setPen(texto);
        p.drawText(QRect(izquierda, r.top() + 12, anchoTexto, mTitulo.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   mTitulo.elidedText(f.titulo, Qt::ElideRight, anchoTexto));
        const int ySub = r.top() + 14 + mTitulo.height();
        p.setFont(fuenteSub);
        p.setPen(tenue);
        const QString sub = mSub.elidedText(f.subtitulo, Qt::ElideRight, anchoTexto);
        p.drawText(QRect(izquierda, ySub, anchoTexto, mSub.height()), Qt::AlignLeft | Qt::AlignVCenter, sub);
        if (!f.insignia.isEmpty()) {
            // Measured from the shortened subtitle, so the badge follows the text really drawn.
            const int x = izquierda + mSub.horizontalAdvance(sub) + 8;
            const QRect caja(x, ySub, mInsignia.horizontalAdvance(f.insignia) + 12, mSub.height());
            QColor fondo = f.colorInsignia;
            fondo.setAlphaF(0.2);
            p.setPen(Qt::NoPen);
            p.setBrush(fondo);
            p.drawRoundedRect(caja, 4, 4);
            p.setFont(fuenteInsignia);
            p.setPen(f.colorInsignia);
            p.drawText(caja, Qt::AlignCenter, f.insignia);
        }
    }
}

} // namespace korvel::ui::erp
