/*
 * Shows a child widget enlarged by a scale and shifted by an offset from the view's centre, the
 * two values that all input ends up changing. Wheel, pinch and drag alter them, then the offset is
 * limited so the picture cannot be pulled off the view, and last the child's geometry is set from
 * the result. That order matters, because placing the child applies the values as they stand.
 */
#include "app/presentation/widgets/visor_zoom.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace korvel::ui {

VisorZoom::VisorZoom(QWidget* contenido, std::function<QSize()> tamanoNatural, QWidget* parent)
    : QWidget(parent), _contenido(contenido), _tamanoNatural(std::move(tamanoNatural)) {
    setObjectName(QStringLiteral("visorZoom"));
    _contenido->setParent(this);
    // The viewer takes every pointer event; the picture only paints.
    _contenido->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::OpenHandCursor);
    setMouseTracking(true);
    grabGesture(Qt::PinchGesture);
    setAttribute(Qt::WA_AcceptTouchEvents);
    colocar();
}

QRectF VisorZoom::rectanguloAjustado() const {
    const QSizeF vista = size();
    QSizeF imagen = _tamanoNatural ? QSizeF(_tamanoNatural()) : QSizeF();
    // Until the size is known the whole view stands in for the picture, so the pan limits still
    // work.
    if (imagen.isEmpty()) {
        imagen = vista;
    }
    const QSizeF ajustada = imagen.scaled(vista, Qt::KeepAspectRatio);
    return QRectF(QPointF((vista.width() - ajustada.width()) / 2, (vista.height() - ajustada.height()) / 2), ajustada);
}

// Must agree with colocar(), as the pan limits are computed from this rectangle. In a 400x300 view
// a square picture fits as 300x300; at scale 2 the child gets 800x600 and the picture inside it
// takes 600x600.
QRectF VisorZoom::rectanguloImagen() const {
    const QRectF base = rectanguloAjustado();
    const QPointF centro = QRectF(rect()).center();
    const QSizeF tam = base.size() * _escala;
    const QPointF centroImagen = centro + (base.center() - centro) * _escala + _desplazamiento;
    return QRectF(centroImagen - QPointF(tam.width() / 2, tam.height() / 2), tam);
}

void VisorZoom::acotar() {
    _escala = std::clamp(_escala, 1.0, kEscalaMaxima);
    if (_escala <= 1.0) {
        _desplazamiento = {};
        return;
    }
    // Each axis: a picture wider than the view keeps its edges beyond the view's, a narrower one stays centred.
    const QRectF vista = rect();
    const QRectF imagen = rectanguloImagen();
    // Returns the corrected offset for one axis. With a view from 0 to 400 and a picture 800 long,
    // an offset of 250 puts it at 50 to 850; the gap of 50 is taken off, leaving 200 and the
    // picture at 0 to 800.
    const auto eje = [](double desp, double ini, double fin, double vIni, double vFin) {
        const double largo = fin - ini;
        if (largo <= vFin - vIni) {
            return desp - ((ini + fin) / 2 - (vIni + vFin) / 2);
        }
        if (ini > vIni) {
            return desp - (ini - vIni);
        }
        if (fin < vFin) {
            return desp + (vFin - fin);
        }
        return desp;
    };
    _desplazamiento.setX(eje(_desplazamiento.x(), imagen.left(), imagen.right(), vista.left(), vista.right()));
    _desplazamiento.setY(eje(_desplazamiento.y(), imagen.top(), imagen.bottom(), vista.top(), vista.bottom()));
}

void VisorZoom::colocar() {
    // The content fits the picture inside its own rectangle: give it the view scaled about the same centre.
    const QRectF base = rect();
    const QPointF centro = base.center();
    const QSizeF tam = base.size() * _escala;
    const QPointF esquina = centro + _desplazamiento - QPointF(tam.width() / 2, tam.height() / 2);
    // Rounds outwards to whole pixels, so the child never covers less than the computed rectangle.
    _contenido->setGeometry(QRectF(esquina, tam).toAlignedRect());
}

void VisorZoom::zoomEn(double factor, QPointF ancla) {
    // Written as a negation so that NaN is rejected along with zero and negative factors.
    if (!(factor > 0) || !std::isfinite(factor)) {
        return;
    }
    const double antes = _escala;
    const double despues = std::clamp(antes * factor, 1.0, kEscalaMaxima);
    // At either limit, zooming further leaves the offset alone too.
    if (despues == antes) {
        return;
    }
    // The point under the anchor stays under it: content point c = (ancla - centro - desp) / escala.
    const QPointF centro = QRectF(rect()).center();
    const QPointF punto = (ancla - centro - _desplazamiento) / antes;
    _escala = despues;
    // With the centre at 200, the anchor at 300, no offset and a zoom from 1 to 2, the point is
    // 100 and the new offset -100: 200 - 100 + 100 * 2 is 300 again. The limits applied next may
    // still move it near an edge.
    _desplazamiento = ancla - centro - punto * despues;
    acotar();
    colocar();
}

void VisorZoom::ajustar() {
    _escala = 1.0;
    _desplazamiento = {};
    colocar();
}

bool VisorZoom::event(QEvent* event) {
    if (event->type() == QEvent::Gesture) {
        auto* gestos = static_cast<QGestureEvent*>(event);
        if (auto* pinza = static_cast<QPinchGesture*>(gestos->gesture(Qt::PinchGesture))) {
            if (pinza->changeFlags() & QPinchGesture::ScaleFactorChanged) {
                // The factor is the change since the previous pinch event, so it multiplies the
                // current scale.
                zoomEn(pinza->scaleFactor(), mapFromGlobal(pinza->centerPoint().toPoint()));
            }
            gestos->accept(pinza);
            return true;
        }
    }
    if (event->type() == QEvent::NativeGesture) {
        auto* nativo = static_cast<QNativeGestureEvent*>(event);
        if (nativo->gestureType() == Qt::ZoomNativeGesture) {
            // The value is a relative change: 0.1 zooms by 1.1.
            zoomEn(1.0 + nativo->value(), nativo->position());
            return true;
        }
        if (nativo->gestureType() == Qt::SmartZoomNativeGesture) {
            ajustar();
            return true;
        }
    }
    return QWidget::event(event);
}

void VisorZoom::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new view size moves the limits, so an offset that was valid may need correcting before the
    // child is placed.
    acotar();
    colocar();
}

void VisorZoom::wheelEvent(QWheelEvent* event) {
    // A usual wheel notch is 120 units. Two notches zoom by 1.44, one back divides by 1.2, and
    // finer wheels give fractions of a step.
    const double pasos = event->angleDelta().y() / 120.0;
    if (pasos != 0) {
        zoomEn(std::pow(1.2, pasos), event->position());
    }
    event->accept();
}

void VisorZoom::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        _arrastrando = true;
        _ultimo = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
    event->accept();
}

void VisorZoom::mouseMoveEvent(QMouseEvent* event) {
    // Mouse tracking also delivers moves with no button held.
    if (!_arrastrando) {
        return;
    }
    _desplazamiento += event->position() - _ultimo;
    _ultimo = event->position();
    acotar();
    colocar();
}

void VisorZoom::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        _arrastrando = false;
        setCursor(Qt::OpenHandCursor);
    }
}

// Replaces the default handler, which would call mousePressEvent and start a drag on the second
// press.
void VisorZoom::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        ajustar();
    }
}

} // namespace korvel::ui
