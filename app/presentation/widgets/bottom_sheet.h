#pragma once

#include <QFuture>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

template <typename T>
class QPromise;

namespace korvel::ui {

// A sheet that rises from the bottom of the window over a dimmed scrim, with a drag handle. It closes on a
// scrim tap, Escape or a downward drag of the handle unless the caller forbids it, or when its content
// calls finish(result). The result (an invalid QVariant when dismissed) reaches the callback and the future.
class BottomSheet : public QWidget {
    Q_OBJECT
public:
    enum class Placement {
        bottom, // rises from the bottom edge, top corners rounded, with a drag handle
        centre, // a card in the middle of the window, all corners rounded, no handle
    };
    struct Options {
        bool dismissible = true;      // scrim tap, Escape and drag close it
        double maxHeightFactor = 0.9; // of the window's height
        int maxWidth = 640;           // centred when the window is wider
        Placement placement = Placement::bottom;
        bool scrimDismisses = true; // with dismissible: a tap outside the panel closes it
        int margin = 24;            // centre placement: space kept to the window's edges
        bool dark = false;          // the drawer's dark ground instead of the light sheet
        bool darkPanel = false;     // with dark: the console's slate panel ground instead of the drawer's
        int centreRadius = 16;      // centre placement: the card's corner radius
        // Bottom placement, draggable sheet: it opens at this share of the window's height and the handle drags
        // it between minHeightFactor and maxHeightFactor; dragged below the least, it closes. None: the panel
        // takes its content's height and a downward drag closes it.
        std::optional<double> startHeightFactor;
        double minHeightFactor = 0.5;
    };
    using OnClosed = std::function<void(const QVariant& result)>;

    // Shows `content` (the sheet takes it) over `anchor`'s window.
    static BottomSheet* show(QWidget* anchor, QWidget* content, const Options& options, OnClosed onClosed = {});
    static BottomSheet* show(QWidget* anchor, QWidget* content, OnClosed onClosed = {});
    // The sheet that holds `widget`, or none.
    static BottomSheet* of(QWidget* widget);

    ~BottomSheet() override;

    QFuture<QVariant> result() const { return _future; }
    QWidget* panel() const { return _panel; }
    QWidget* content() const { return _content; }
    bool isDismissible() const { return _options.dismissible; }
    // The panel's share of the window's height while it is a draggable sheet (startHeightFactor given).
    double heightFactor() const { return _factor; }
    // A content busy with work that must not be cut short (a money write and its follow-ups) holds the sheet open.
    void setDismissible(bool dismissible) { _options.dismissible = dismissible; }
    // Sizes the panel again after the content's wanted height changed (a section shown or hidden).
    void fitContent();
    // From now on, whenever `inner`'s layout changes (a part shown, hidden or replaced), the sheet that holds it
    // follows the content's new wanted height, within its height range.
    static void followHeightOf(QWidget* inner);

    // Closes the sheet with a result (ignored once closed).
    void finish(const QVariant& result = {});
    // Closes without a result when the caller allows it; returns whether it closed.
    bool dismiss();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    BottomSheet(QWidget* window, QWidget* content, const Options& options, OnClosed onClosed);
    void placePanel();

    Options _options;
    OnClosed _onClosed;
    QWidget* _panel = nullptr;
    QWidget* _handle = nullptr;
    QWidget* _content = nullptr;
    std::shared_ptr<QPromise<QVariant>> _promise;
    QFuture<QVariant> _future;
    bool _closed = false;
    int _dragStartY = -1;
    double _factor = 0;
    double _dragStartFactor = 0;
};

} // namespace korvel::ui
