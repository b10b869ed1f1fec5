#include "app/presentation/widgets/pintura_tarjeta.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"

#include <QCache>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QTextLayout>

#include <cmath>

namespace korvel::ui::pintura {

void marco(QPainter& p, const QRectF& caja, const QColor& fondo, const QColor& borde, double grosor, double radio) {
    p.setPen(QPen(borde, grosor));
    p.setBrush(fondo);
    const double mitad = grosor / 2.0;
    p.drawRoundedRect(caja.adjusted(mitad, mitad, -mitad, -mitad), radio, radio);
}

namespace {

// A rounded box as antialiased pixels, and the whole numbers marcoFijo lays it out by.
struct PiezasMarco {
    QImage imagen;
    int margen = 0; // the pen's reach outside the box, in whole pixels
};

bool entero(double v) {
    return std::abs(v - std::round(v)) < 1e-6;
}

// What a kept box is found by, compared as numbers: a key built as text took a good part of a card's paint.
struct ClaveMarco {
    double ancho, alto, fraccionX, fraccionY;
    QRgb fondo, borde;
    double grosor, radio;
    bool operator==(const ClaveMarco& otra) const {
        return ancho == otra.ancho && alto == otra.alto && fraccionX == otra.fraccionX && fraccionY == otra.fraccionY &&
               fondo == otra.fondo && borde == otra.borde && grosor == otra.grosor && radio == otra.radio;
    }
};

size_t qHash(const ClaveMarco& c, size_t semilla = 0) {
    return qHashMulti(semilla, c.ancho, c.alto, c.fraccionX, c.fraccionY, c.fondo, c.borde, c.grosor, c.radio);
}

// `tamano` at `fraccion` (under a pixel) from the picture's first whole pixel inside its margin.
const PiezasMarco& piezasMarco(const QSizeF& tamano, const QPointF& fraccion, const QColor& fondo, const QColor& borde,
                               double grosor, double radio) {
    static QHash<ClaveMarco, PiezasMarco> kept;
    const ClaveMarco clave{tamano.width(), tamano.height(), fraccion.x(), fraccion.y(),
                           fondo.rgba(),   borde.rgba(),    grosor,       radio};
    auto it = kept.constFind(clave);
    if (it != kept.constEnd()) {
        return *it;
    }
    if (kept.size() > 256) {
        kept.clear();
    }
    PiezasMarco piezas;
    piezas.margen = grosor > 0 ? static_cast<int>(std::ceil(grosor / 2)) + 1 : 1;
    const QSize enteros(static_cast<int>(std::ceil(fraccion.x() + tamano.width())),
                        static_cast<int>(std::ceil(fraccion.y() + tamano.height())));
    piezas.imagen = QImage(enteros + QSize(2 * piezas.margen, 2 * piezas.margen), QImage::Format_ARGB32_Premultiplied);
    piezas.imagen.fill(Qt::transparent);
    QPainter pintor(&piezas.imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(grosor > 0 ? QPen(borde, grosor) : QPen(Qt::NoPen));
    pintor.setBrush(fondo);
    pintor.drawRoundedRect(QRectF(QPointF(piezas.margen, piezas.margen) + fraccion, tamano), radio, radio);
    pintor.end();
    return *kept.insert(clave, std::move(piezas));
}

} // namespace

void marcoFijo(QPainter& p, const QRectF& caja, const QColor& fondo, const QColor& borde, double grosor, double radio) {
    p.setPen(grosor > 0 ? QPen(borde, grosor) : QPen(Qt::NoPen));
    p.setBrush(fondo);
    const QTransform& t = p.deviceTransform();
    const QRectF enPixeles = t.mapRect(caja);
    const bool trasladado = t.type() <= QTransform::TxTranslate && p.device() != nullptr &&
                            p.device()->devicePixelRatioF() == 1.0 && caja.width() >= 1 && caja.height() >= 1;
    // A small box is kept whole, where it falls within a pixel; a large one would keep a picture the size of a card.
    constexpr double kPequena = 96 * 48;
    if (trasladado && caja.width() * caja.height() <= kPequena) {
        const QPointF origen(std::floor(enPixeles.left()), std::floor(enPixeles.top()));
        const QPointF fraccion = enPixeles.topLeft() - origen;
        const PiezasMarco& piezas = piezasMarco(caja.size(), fraccion, fondo, borde, grosor, radio);
        p.drawImage(caja.topLeft() - fraccion - QPointF(piezas.margen, piezas.margen), piezas.imagen);
        return;
    }
    const QRect box = caja.toRect();
    // The corners of a box just wide enough for them and one column and row between: the same pixels a larger box
    // has at its corners, and along its sides. Only on whole pixels.
    const int e = static_cast<int>(std::ceil(radio + grosor / 2)) + 1;
    const bool enteros = entero(enPixeles.left()) && entero(enPixeles.top()) && entero(caja.left()) &&
                         entero(caja.top()) && entero(caja.width()) && entero(caja.height());
    if (!trasladado || !enteros || box.width() < 2 * e + 1 || box.height() < 2 * e + 1) {
        p.drawRoundedRect(caja, radio, radio);
        return;
    }
    const PiezasMarco& piezas = piezasMarco(QSizeF(2 * e + 1, 2 * e + 1), {}, fondo, borde, grosor, radio);
    const bool suave = p.testRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const int m = piezas.margen;
    const int lado = m + e;     // a corner piece's side
    const int medio = lado;     // the middle column and row of the picture
    const int lejos = lado + 1; // where the far corners start in the picture
    const QImage& img = piezas.imagen;
    const int x0 = box.left() - m;
    const int y0 = box.top() - m;
    const int x1 = box.left() + box.width() - e; // where the far corners start in the box
    const int y1 = box.top() + box.height() - e;
    const int anchoMedio = x1 - (box.left() + e);
    const int altoMedio = y1 - (box.top() + e);
    p.drawImage(QPoint(x0, y0), img, QRect(0, 0, lado, lado));
    p.drawImage(QPoint(x1, y0), img, QRect(lejos, 0, lado, lado));
    p.drawImage(QPoint(x0, y1), img, QRect(0, lejos, lado, lado));
    p.drawImage(QPoint(x1, y1), img, QRect(lejos, lejos, lado, lado));
    // Top and bottom: the picture's middle column repeated along them, each run of rows of one colour filled as a
    // plain rectangle (stretching the picture's pixel across a card's width took the engine's slow scaled path).
    const auto franjas = [&](int desde, int y) {
        for (int i = 0; i < lado;) {
            const QRgb pixel = img.pixel(medio, desde + i);
            int j = i + 1;
            while (j < lado && img.pixel(medio, desde + j) == pixel) {
                ++j;
            }
            if (qAlpha(pixel) > 0) {
                p.fillRect(QRect(box.left() + e, y + i, anchoMedio, j - i), QColor::fromRgba(qUnpremultiply(pixel)));
            }
            i = j;
        }
    };
    franjas(0, y0);
    franjas(lejos, y1);
    // Left and right: one row of the picture repeated down them, which scaling a single pixel without smoothing does
    // exactly (a column filled as a tall thin rectangle is handed to the engine's thread pool).
    p.drawImage(QRect(x0, box.top() + e, lado, altoMedio), img, QRect(0, medio, lado, 1));
    p.drawImage(QRect(x1, box.top() + e, lado, altoMedio), img, QRect(lejos, medio, lado, 1));
    p.fillRect(QRect(box.left() + e, box.top() + e, anchoMedio, altoMedio), fondo);
    p.setRenderHint(QPainter::SmoothPixmapTransform, suave);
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

namespace {

long long hechas = 0;

} // namespace

// A line shaped once: its layout, its advance (the width drawText centres or right-aligns a line by) and its font's
// line height.
struct LineaHecha {
    QStaticText texto;
    double avance = 0;
    double alto = 0;
};

namespace {

// What a kept line or width is found by. Compared field by field: a key built as text (QFont::key, a number) took
// more of a card's paint than finding the line.
struct ClaveTexto {
    QFont fuente;
    int ancho = 0;
    QString texto;
    bool operator==(const ClaveTexto& otra) const {
        return ancho == otra.ancho && texto == otra.texto && fuente == otra.fuente;
    }
};

size_t qHash(const ClaveTexto& clave, size_t semilla = 0) {
    return qHashMulti(semilla, clave.fuente, clave.ancho, clave.texto);
}

} // namespace

void lineaFija(QPainter& p, const QRectF& caja, const QString& texto, const QFont& fuente, const QColor& color,
               Qt::Alignment alineacion) {
    static QCache<ClaveTexto, LineaHecha> kept(4000);
    const ClaveTexto clave{fuente, static_cast<int>(std::floor(caja.width() * 4)), texto};
    LineaHecha* hecha = kept.object(clave);
    if (hecha == nullptr) {
        const QFontMetricsF medidas(fuente);
        const QString cabe = medidas.elidedText(texto, Qt::ElideRight, caja.width());
        hecha = new LineaHecha{QStaticText(cabe), medidas.horizontalAdvance(cabe), medidas.height()};
        hecha->texto.setTextFormat(Qt::PlainText);
        hecha->texto.setPerformanceHint(QStaticText::AggressiveCaching);
        hecha->texto.prepare(QTransform(), fuente);
        kept.insert(clave, hecha);
        ++hechas;
    }
    // Placed as drawText places one line: its advance across, the font's line height down.
    const double alto = hecha->alto;
    double x = caja.left();
    if (alineacion & Qt::AlignRight) {
        x = caja.right() - hecha->avance;
    } else if (alineacion & Qt::AlignHCenter) {
        x = caja.left() + (caja.width() - hecha->avance) / 2;
    }
    double y = caja.top();
    if (alineacion & Qt::AlignBottom) {
        y = caja.bottom() - alto;
    } else if (alineacion & Qt::AlignVCenter) {
        y = caja.top() + (caja.height() - alto) / 2;
    }
    p.setFont(fuente);
    p.setPen(color);
    p.drawStaticText(QPointF(x, y), hecha->texto);
}

double anchoFijo(const QString& texto, const QFont& fuente) {
    static QHash<ClaveTexto, double> medidos;
    const ClaveTexto clave{fuente, 0, texto};
    auto it = medidos.constFind(clave);
    if (it == medidos.constEnd()) {
        if (medidos.size() > 4000) {
            medidos.clear();
        }
        it = medidos.insert(clave, QFontMetricsF(fuente).horizontalAdvance(texto));
    }
    return *it;
}

long long disposicionesHechas() {
    return hechas;
}

namespace {

long long tarjetas = 0;

struct ClaveTarjeta {
    QString clave;
    QSize tamano;
    int razon = 1;
    QRgb fondo = 0;
    bool operator==(const ClaveTarjeta& otra) const {
        return tamano == otra.tamano && razon == otra.razon && fondo == otra.fondo && clave == otra.clave;
    }
};

size_t qHash(const ClaveTarjeta& c, size_t semilla = 0) {
    return qHashMulti(semilla, c.clave, c.tamano.width(), c.tamano.height(), c.razon, c.fondo);
}

} // namespace

void tarjetaFija(QPainter& p, const QRect& caja, const QString& clave, const QColor& fondo,
                 const std::function<void(QPainter&)>& pintar) {
    constexpr int kKilobytes = 16 * 1024;
    static QCache<ClaveTarjeta, QImage> kept(kKilobytes);
    const QTransform& t = p.deviceTransform();
    const double razon = p.device() != nullptr ? p.device()->devicePixelRatioF() : 1.0;
    // The device's whole pixel ratio times a whole translation: the picture lands pixel on pixel.
    const bool enteros = entero(razon) && razon >= 1 && t.type() <= QTransform::TxScale && t.m11() == razon &&
                         t.m22() == razon && entero(t.dx()) && entero(t.dy());
    const int r = static_cast<int>(std::round(razon));
    const qint64 kilobytes = 4LL * caja.width() * caja.height() * r * r / 1024 + 1;
    const bool opaca = fondo.isValid() && fondo.alpha() == 255;
    if (!enteros || caja.isEmpty() || kilobytes > kKilobytes / 4) {
        if (opaca) {
            p.fillRect(caja, fondo);
        }
        pintar(p);
        return;
    }
    const ClaveTarjeta llave{clave, caja.size(), r, opaca ? fondo.rgba() : 0};
    QImage* imagen = kept.object(llave);
    if (imagen == nullptr) {
        // Over an opaque backdrop the picture has no alpha, and is copied instead of blended.
        imagen = new QImage(caja.size() * r, opaca ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        imagen->setDevicePixelRatio(r);
        imagen->fill(opaca ? fondo : QColor(Qt::transparent));
        QPainter pintor(imagen);
        pintor.setRenderHints(p.renderHints());
        pintor.translate(-caja.topLeft());
        pintar(pintor);
        pintor.end();
        kept.insert(llave, imagen, static_cast<int>(kilobytes));
        ++tarjetas;
    }
    // In bands under 96 rows: the paint engine hands a taller image to its thread pool, and waking its threads costs
    // more than blending a card here.
    constexpr int kBanda = 95;
    const int alto = imagen->height();
    for (int y = 0; y < alto; y += kBanda) {
        const QRect banda(0, y, imagen->width(), std::min(kBanda, alto - y));
        p.drawImage(QPointF(caja.left(), caja.top() + y / static_cast<double>(r)), *imagen, banda);
    }
}

long long tarjetasHechas() {
    return tarjetas;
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

QSizeF tamanoPildoraFija(const QString& texto, const Pildora& estilo) {
    return {anchoFijo(texto, estilo.fuente) + estilo.relleno.left() + estilo.relleno.right(),
            QFontMetricsF(estilo.fuente).height() + estilo.relleno.top() + estilo.relleno.bottom()};
}

QRectF pildoraFija(QPainter& p, const QPointF& origen, const QString& texto, const Pildora& estilo) {
    const QRectF caja(origen, tamanoPildoraFija(texto, estilo));
    p.setPen(Qt::NoPen);
    p.setBrush(estilo.fondo);
    p.drawRoundedRect(caja, estilo.radio, estilo.radio);
    // A box a little wider than the text, so the kept line is never elided, centred where drawText centres it.
    lineaFija(p, caja.marginsRemoved(estilo.relleno).adjusted(-1, 0, 1, 0), texto, estilo.fuente, estilo.color,
              Qt::AlignCenter);
    return caja;
}

QColor tinte(QColor color, double alfa) {
    color.setAlphaF(alfa);
    return color;
}

FilaPildoras::FilaPildoras(QPainter& p, const Pildora& estilo, const QPointF& origen, double limite, double alfaFondo,
                           bool recortar)
    : _p(p), _estilo(estilo), _punto(origen), _limite(limite), _alfa(alfaFondo), _recortar(recortar) {}

QRectF FilaPildoras::poner(const QString& texto, const QColor& color) {
    if (texto.isEmpty()) {
        return {};
    }
    _estilo.color = color;
    _estilo.fondo = tinte(color, _alfa);
    QString mostrado = texto;
    if (_punto.x() + tamanoPildora(mostrado, _estilo).width() > _limite) {
        const double cabe = _limite - _punto.x() - _estilo.relleno.left() - _estilo.relleno.right();
        if (!_recortar || cabe < 24) {
            return {};
        }
        mostrado = QFontMetricsF(_estilo.fuente).elidedText(texto, Qt::ElideRight, cabe);
    }
    const QRectF caja = pildora(_p, _punto, mostrado, _estilo);
    _punto.setX(caja.right() + 6);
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
