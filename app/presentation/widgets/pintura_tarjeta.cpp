#include "app/presentation/widgets/pintura_tarjeta.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace korvel::ui::pintura {

void marco(QPainter& p, const QRectF& caja, const QColor& fondo, const QColor& borde, double grosor, double radio) {
    p.setPen(QPen(borde, grosor));
    p.setBrush(fondo);
    const double mitad = grosor / 2.0;
    p.drawRoundedRect(caja.adjusted(mitad, mitad, -mitad, -mitad), radio, radio);
}

void divisor(QPainter& p, double x1, double x2, double y, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRect(QRectF(x1, y, x2 - x1, 1));
}

void linea(QPainter& p, const QRectF& caja, const QString& texto, const QFont& fuente, const QColor& color,
           Qt::Alignment alineacion) {
    p.setFont(fuente);
    p.setPen(color);
    p.drawText(caja, alineacion, QFontMetricsF(fuente).elidedText(texto, Qt::ElideRight, caja.width()));
}

void parrafo(QPainter& p, const QRectF& caja, const QString& texto, const QFont& fuente, const QColor& color) {
    const QFontMetricsF m(fuente);
    QTextLayout disposicion(texto, fuente);
    disposicion.beginLayout();
    QStringList lineas;
    double y = 0;
    while (true) {
        QTextLine l = disposicion.createLine();
        if (!l.isValid()) {
            break;
        }
        l.setLineWidth(caja.width());
        if (y + 2 * m.height() > caja.height()) {
            // The last line that fits takes the rest of the text.
            lineas << m.elidedText(texto.mid(l.textStart()), Qt::ElideRight, caja.width());
            break;
        }
        lineas << texto.mid(l.textStart(), l.textLength()).trimmed();
        y += m.height();
    }
    disposicion.endLayout();
    p.setFont(fuente);
    p.setPen(color);
    for (int i = 0; i < lineas.size(); ++i) {
        p.drawText(QRectF(caja.left(), caja.top() + i * m.height(), caja.width(), m.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, lineas[i]);
    }
}

QSizeF tamanoPildora(const QString& texto, const Pildora& estilo) {
    const QFontMetricsF m(estilo.fuente);
    return {m.horizontalAdvance(texto) + estilo.relleno.left() + estilo.relleno.right(),
            m.height() + estilo.relleno.top() + estilo.relleno.bottom()};
}

QRectF pildora(QPainter& p, const QPointF& origen, const QString& texto, const Pildora& estilo) {
    const QRectF caja(origen, tamanoPildora(texto, estilo));
    p.setPen(Qt::NoPen);
    p.setBrush(estilo.fondo);
    p.drawRoundedRect(caja, estilo.radio, estilo.radio);
    p.setFont(estilo.fuente);
    p.setPen(estilo.color);
    p.drawText(caja.marginsRemoved(estilo.relleno), Qt::AlignCenter, texto);
    return caja;
}

void interruptor(QPainter& p, const QRectF& caja, bool encendido, const QColor& acento, bool habilitado, bool foco) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pista(caja.left() + 4, caja.top() + (caja.height() - 26) / 2.0, 44, 26);
    QColor fondo = encendido ? acento : core::brand::neutralBorder;
    if (!habilitado) {
        fondo.setAlpha(110);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fondo);
    p.drawRoundedRect(pista, 13, 13);
    const qreal x = encendido ? pista.right() - 23 : pista.left() + 3;
    p.setBrush(theme::color(theme::Rol::superficie));
    p.drawEllipse(QRectF(x, pista.top() + 3, 20, 20));
    if (foco) {
        p.setPen(QPen(acento, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(pista.adjusted(-2, -2, 2, 2), 15, 15);
    }
    p.restore();
}

} // namespace korvel::ui::pintura
