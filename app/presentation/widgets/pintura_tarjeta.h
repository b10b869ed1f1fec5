#pragma once

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

namespace korvel::ui::pintura {

// What the painted cards share: a rounded frame, hairlines, elided text and pills.

void marco(QPainter& p, const QRectF& caja, const QColor& fondo, const QColor& borde, double grosor, double radio);
// `caja` filled with `fondo`, rounded by `radio`, its outline stroked with a pen of `grosor` in `borde` centred on it
// (none at 0): what drawRoundedRect paints with that pen and brush, drawn from pieces antialiased once and kept (GUI
// thread). A small box is one kept picture; a large one its four corners, its sides stretched from one kept column or
// row, its inside a plain fill. An antialiased path across a card's width is most of the card's paint; the pieces are
// a few small copies. Off the pixel grid (a fractional box or pixel ratio, a rotated or scaled painter) it paints the
// path. The painter's pen and brush are left changed.
void marcoFijo(QPainter& p, const QRectF& caja, const QColor& fondo, const QColor& borde, double grosor, double radio);
void divisor(QPainter& p, double x1, double x2, double y, const QColor& color);
// One line of `texto` in `caja`, elided at the right when it does not fit.
void linea(QPainter& p, const QRectF& caja, const QString& texto, const QFont& fuente, const QColor& color,
           Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter);
// The same line shaped once and kept (GUI thread): a list that repaints its cards draws the kept layouts instead of
// shaping every text again, which is most of a card's paint. Kept per text, font and box width.
void lineaFija(QPainter& p, const QRectF& caja, const QString& texto, const QFont& fuente, const QColor& color,
               Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter);
// The text's advance in `fuente`, measured once and kept (GUI thread).
double anchoFijo(const QString& texto, const QFont& fuente);
// How many line layouts lineaFija has made so far: a repaint that made none shaped no text.
long long disposicionesHechas();
// Wrapped text in `caja`; the last line that fits is elided.
void parrafo(QPainter& p, const QRectF& caja, const QString& texto, const QFont& fuente, const QColor& color);

// A card painted once into a kept picture and copied from it afterwards: a list that shows the same cards again (a
// refresh, the screen opened again, a scroll back) copies their pixels instead of painting frames and text again.
// `clave` must say everything the card shows (its texts, colours and state); the picture is also kept by the card's
// size and `fondo`. `pintar` paints the card in `caja` on the painter it is given, over `fondo` when that is opaque
// (the picture then covers `caja` whole), else over nothing. Kept up to 16 MB, the least recently drawn let go first
// (GUI thread). Off the whole-pixel grid (a scaled or rotated painter, a fractional pixel ratio) it paints directly.
void tarjetaFija(QPainter& p, const QRect& caja, const QString& clave, const QColor& fondo,
                 const std::function<void(QPainter&)>& pintar);
// How many card pictures tarjetaFija has painted so far: a repaint that made none copied kept cards.
long long tarjetasHechas();

struct Pildora {
    QFont fuente;
    QColor color;
    QColor fondo;
    QMarginsF relleno;
    double radio = 8;
};
QSizeF tamanoPildora(const QString& texto, const Pildora& estilo);
// The pill with its top-left corner at `origen`; returns where it went.
QRectF pildora(QPainter& p, const QPointF& origen, const QString& texto, const Pildora& estilo);
// The same pill with its text measured and shaped once and kept (see lineaFija).
QSizeF tamanoPildoraFija(const QString& texto, const Pildora& estilo);
QRectF pildoraFija(QPainter& p, const QPointF& origen, const QString& texto, const Pildora& estilo);
// `color` at `alfa` (0..1), the fill of a pill, a badge or an icon's disc in that colour.
QColor tinte(QColor color, double alfa);

// Pills in a row from `origen`, 6 apart, up to `limite`: each in its colour on a tint of it (`alfaFondo`). A pill
// that does not fit is left out, or cut with an ellipsis when `recortar` and 24 px of text still fit.
class FilaPildoras {
public:
    FilaPildoras(QPainter& p, const Pildora& estilo, const QPointF& origen, double limite, double alfaFondo,
                 bool recortar);
    // Where the pill went; an empty rectangle when it was left out (or had no text).
    QRectF poner(const QString& texto, const QColor& color);

private:
    QPainter& _p;
    Pildora _estilo;
    QPointF _punto;
    double _limite;
    double _alfa;
    bool _recortar;
};

// An on/off switch's track and thumb in a 52 × 44 box (the switch widget paints itself with it).
void interruptor(QPainter& p, const QRectF& caja, bool encendido, const QColor& acento, bool habilitado = true,
                 bool foco = false);

} // namespace korvel::ui::pintura
