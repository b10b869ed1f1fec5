#include "app/presentation/widgets/sombra_suave.h"

#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <utility>

QT_BEGIN_NAMESPACE
// Qt's own blur, the one QGraphicsDropShadowEffect runs (exported by Qt Widgets).
Q_WIDGETS_EXPORT void qt_blurImage(QPainter* p, QImage& blurImage, qreal radius, bool quality, bool alphaOnly,
                                   int transposed);
QT_END_NAMESPACE

namespace korvel::ui {

// The effect pads the widget's picture by the blur radius around its offset copy.
QMargins alcanceSombra(const EstiloSombra& e) {
    const qreal r = e.desenfoque;
    const auto hacia = [](qreal v) { return std::max(0, int(std::ceil(v))); };
    return {hacia(r - e.desplazamiento.x()), hacia(r - e.desplazamiento.y()), hacia(r + e.desplazamiento.x()),
            hacia(r + e.desplazamiento.y())};
}

namespace {

// Past the corner's curve and this many blur radii in from a straight side the shadow is flat to within a level
// (the tests hold it to the effect pixel by pixel): from there on every column (or row) of it is the same, so one of
// them can be stretched.
constexpr qreal kRadiosHastaPlano = 0.75;

struct Clave {
    EstiloSombra estilo;
    qreal razon;
    QSize forma; // device pixels

    bool operator==(const Clave&) const = default;
};

size_t qHash(const Clave& c, size_t semilla = 0) {
    return qHashMulti(semilla, c.estilo.desenfoque, c.estilo.desplazamiento.x(), c.estilo.desplazamiento.y(),
                      c.estilo.color.rgba(), c.estilo.radioEsquina, c.razon, c.forma.width(), c.forma.height());
}

// The shadow alone of a rounded rectangle of `forma` device pixels, its top left at the pads: the steps of
// QPixmapDropShadowFilter on the picture the effect would hand it.
QPixmap modelo(const Clave& c) {
    const QMargins m = alcanceSombra(c.estilo);
    QImage figura(c.forma.width() + m.left() + m.right(), c.forma.height() + m.top() + m.bottom(),
                  QImage::Format_ARGB32_Premultiplied);
    figura.fill(0);
    {
        QPainter p(&figura);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal radio = c.estilo.radioEsquina * c.razon;
        QPainterPath camino;
        camino.addRoundedRect(QRectF(QPointF(m.left(), m.top()) + c.estilo.desplazamiento * c.razon, c.forma), radio,
                              radio);
        p.fillPath(camino, QColor(c.estilo.color.rgb())); // only its coverage counts: the blur reads alpha alone
    }
    QImage borrosa(figura.size(), QImage::Format_ARGB32_Premultiplied);
    borrosa.fill(0);
    {
        QPainter p(&borrosa);
        qt_blurImage(&p, figura, c.estilo.desenfoque, false, true, 0);
    }
    {
        QPainter p(&borrosa);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(borrosa.rect(), c.estilo.color);
    }
    return QPixmap::fromImage(std::move(borrosa), Qt::NoFormatConversion);
}

const QPixmap& modeloGuardado(const Clave& c) {
    static QHash<Clave, QPixmap> guardados;
    if (auto hallado = guardados.constFind(c); hallado != guardados.constEnd()) {
        return *hallado;
    }
    if (guardados.size() > 64) {
        guardados.clear(); // looks come and go (a resized window keeps making new small shapes)
    }
    return *guardados.insert(c, modelo(c));
}

// The model's side along one axis: wide enough that its middle is flat, and of the same parity as the real side,
// as the blur halves the picture before blurring and pairs its pixels from the top left.
int ladoModelo(int real, int plano) {
    const int lado = 2 * plano + 1;
    return lado + ((real - lado) & 1);
}

} // namespace

void pintarSombra(QPainter& painter, const QRect& caja, const EstiloSombra& estilo, qreal razon) {
    if (caja.isEmpty() || estilo.color.alpha() == 0) {
        return;
    }
    const QRect dispositivo(QPoint(qRound(caja.x() * razon), qRound(caja.y() * razon)),
                            QSize(qRound(caja.width() * razon), qRound(caja.height() * razon)));
    const int plano = int(std::ceil(estilo.radioEsquina * razon + kRadiosHastaPlano * estilo.desenfoque));
    QSize forma(ladoModelo(dispositivo.width(), plano), ladoModelo(dispositivo.height(), plano));
    const bool entero = forma.width() >= dispositivo.width() || forma.height() >= dispositivo.height();
    if (entero) {
        forma = dispositivo.size(); // too small to stretch: its own shadow, whole
    }
    const QPixmap& imagen = modeloGuardado({estilo, razon, forma});
    const QMargins m = alcanceSombra(estilo);

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.scale(1 / razon, 1 / razon); // device pixels from here
    const QPoint origen = dispositivo.topLeft() - QPoint(m.left(), m.top());
    if (entero) {
        painter.drawPixmap(origen, imagen);
        painter.restore();
        return;
    }
    // Nine slices: the corners as they are, the flat middle column and row stretched.
    const int ancho = imagen.width();
    const int alto = imagen.height();
    const int cx = m.left() + plano;
    const int cy = m.top() + plano;
    const int anchoDestino = dispositivo.width() + m.left() + m.right();
    const int altoDestino = dispositivo.height() + m.top() + m.bottom();
    const int xs[] = {0, cx, cx + 1, ancho};
    const int ys[] = {0, cy, cy + 1, alto};
    const int xd[] = {0, cx, anchoDestino - (ancho - cx - 1), anchoDestino};
    const int yd[] = {0, cy, altoDestino - (alto - cy - 1), altoDestino};
    for (int fila = 0; fila < 3; ++fila) {
        for (int columna = 0; columna < 3; ++columna) {
            const QRect desde(xs[columna], ys[fila], xs[columna + 1] - xs[columna], ys[fila + 1] - ys[fila]);
            const QRect hacia(origen.x() + xd[columna], origen.y() + yd[fila], xd[columna + 1] - xd[columna],
                              yd[fila + 1] - yd[fila]);
            if (!desde.isEmpty() && !hacia.isEmpty()) {
                painter.drawPixmap(hacia, imagen, desde);
            }
        }
    }
    painter.restore();
}

SombraSuave::SombraSuave(QWidget* objetivo, const EstiloSombra& estilo)
    : QWidget(objetivo->parentWidget()), _objetivo(objetivo), _estilo(estilo) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    objetivo->installEventFilter(this);
    connect(objetivo, &QObject::destroyed, this, &QObject::deleteLater); // no shadow left where it was
    seguir();
    stackUnder(objetivo);
    setVisible(!objetivo->isHidden());
}

void SombraSuave::setColor(const QColor& color) {
    if (_estilo.color == color) {
        return;
    }
    _estilo.color = color;
    update();
}

void SombraSuave::seguir() {
    setGeometry(_objetivo->geometry().marginsAdded(alcanceSombra(_estilo)));
}

bool SombraSuave::eventFilter(QObject* observado, QEvent* event) {
    if (observado == _objetivo) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            seguir();
            break;
        case QEvent::Show:
            show();
            break;
        case QEvent::Hide:
            if (_objetivo->isHidden()) {
                hide(); // hidden itself, not with its parent
            }
            break;
        case QEvent::ZOrderChange:
            stackUnder(_objetivo);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(observado, event);
}

void SombraSuave::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QMargins a = alcanceSombra(_estilo);
    pintarSombra(p, rect().marginsRemoved(a), _estilo, devicePixelRatioF());
}

} // namespace korvel::ui
