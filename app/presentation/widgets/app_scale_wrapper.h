#pragma once

#include <QWidget>

class QGraphicsView;
class QGraphicsProxyWidget;

namespace korvel::ui {

// The whole-interface zoom chosen in the settings (0.75 to 1.25). The content is laid out for a virtual
// window whose size is the real size divided by the scale and drawn enlarged or reduced to fill the real
// one; input is mapped back through the same transform (a QGraphicsView with the content in a proxy
// widget). At a scale within 0.001 of 1 the content is placed directly, with no extra layer.
class AppScaleWrapper : public QWidget {
public:
    // Takes ownership of `content`.
    AppScaleWrapper(QWidget* content, double scale, QWidget* parent = nullptr);
    // Without content until setContent, so the content can be built inside the wrapper, in the window.
    explicit AppScaleWrapper(double scale, QWidget* parent = nullptr);
    // Once; takes ownership. A content built with the wrapper as its parent stays where it is.
    void setContent(QWidget* content);

    double scale() const { return _scale; }
    // Re-lays the same content at once at the new scale (clamped); nothing happens when it does not change.
    void setScale(double scale);
    bool isScaling() const { return _view != nullptr; }
    QWidget* content() const { return _content; }

    // Within 0.75 to 1.25, to hundredths (halves away from zero); anything unreadable reads as 1.
    static double clampScale(double scale);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void colocar();
    void ajustarGeometria();

private:
    QWidget* _content = nullptr;
    double _scale;
    QGraphicsView* _view = nullptr;
    QGraphicsProxyWidget* _proxy = nullptr;
};

} // namespace korvel::ui
