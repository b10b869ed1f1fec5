/*
 * Shows one content widget either as a direct child or, when scaled, inside a graphics view whose
 * transform zooms it. Setting the content or the scale first picks the host and then the geometry,
 * while a resize repeats only the geometry step. The view and the proxy are created and cleared
 * together, so a null _view stands for the direct mode.
 */
#include "app/presentation/widgets/app_scale_wrapper.h"

#include "app/presentation/providers/settings_provider.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QResizeEvent>

#include <cmath>

namespace korvel::ui {

double AppScaleWrapper::clampScale(double scale) {
    return SettingsProvider::clampAppScale(scale);
}

AppScaleWrapper::AppScaleWrapper(QWidget* content, double scale, QWidget* parent) : AppScaleWrapper(scale, parent) {
    setContent(content);
}

AppScaleWrapper::AppScaleWrapper(double scale, QWidget* parent) : QWidget(parent), _scale(clampScale(scale)) {
    setObjectName(QStringLiteral("AppScaleWrapper"));
}

void AppScaleWrapper::setContent(QWidget* content) {
    _content = content;
    colocar();
    ajustarGeometria();
}

void AppScaleWrapper::colocar() {
    if (_content == nullptr) {
        return;
    }
    const bool escalar = std::abs(_scale - 1.0) >= 0.001;
    if (!escalar) {
        if (_view != nullptr) {
            // Out of the scene first, so deleting the view leaves the content alive.
            QGraphicsScene* scene = _proxy->scene();
            _proxy->setWidget(nullptr);
            delete _view;
            // The scene is a child of the wrapper, not of the view, so deleting the view leaves it
            // behind; its own delete also removes the emptied proxy.
            delete scene;
            _view = nullptr;
            _proxy = nullptr;
        }
        if (_content->parentWidget() != this) {
            _content->setParent(this);
        }
        _content->show();
        return;
    }
    if (_view == nullptr) {
        // QGraphicsScene::addWidget wants a top-level widget, so the content leaves its parent
        // first.
        _content->setParent(nullptr);
        auto* scene = new QGraphicsScene(this);
        _proxy = scene->addWidget(_content);
        _view = new QGraphicsView(scene, this);
        _view->setFrameShape(QFrame::NoFrame);
        _view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        _view->show();
        _content->show();
    }
    _view->setTransform(QTransform::fromScale(_scale, _scale));
}

void AppScaleWrapper::setScale(double scale) {
    const double nueva = clampScale(scale);
    if (std::abs(nueva - _scale) < 0.001) {
        return;
    }
    // Moving the content between hosts can take the keyboard focus away, so the focused widget is
    // noted before and given the focus back after, if it lies inside the content.
    QWidget* foco = QApplication::focusWidget();
    _scale = nueva;
    colocar();
    ajustarGeometria();
    if (foco != nullptr && _content != nullptr && _content->isAncestorOf(foco)) {
        foco->setFocus();
    }
}

void AppScaleWrapper::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ajustarGeometria();
}

void AppScaleWrapper::ajustarGeometria() {
    if (_content == nullptr) {
        return;
    }
    if (_view == nullptr) {
        _content->setGeometry(rect());
        return;
    }
    _view->setGeometry(rect());
    if (width() <= 0 || height() <= 0) {
        return;
    }
    // At scale 1.25 a real 1000 x 600 gives a virtual 800 x 480, which the view's transform draws
    // back at 1000 x 600.
    const QSizeF virtualSize(width() / _scale, height() / _scale);
    _proxy->setGeometry(QRectF(QPointF(0, 0), virtualSize));
    _view->setSceneRect(QRectF(QPointF(0, 0), virtualSize));
}

} // namespace korvel::ui
