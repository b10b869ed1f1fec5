/*
 * Covers a window with a widget that paints the scrim and holds one panel with the handle and the
 * caller's content. Scrim taps, Escape and handle drags go through dismiss, which checks the
 * options and calls finish. That reports the result once, first to the future and then to the
 * callback, and schedules the deletion. The panel's rectangle is derived from the sheet's size and
 * the options, and is worked out again on resizes, drags and content changes.
 */
#include "app/presentation/widgets/bottom_sheet.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/widgets/click_guard.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPromise>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

namespace {
// In pixels. A sheet sized by its content closes after a drag this long; one with a start height
// must be dragged this far past its least height.
constexpr int kDragToClose = 80;
constexpr char kSheetProperty[] = "korvelBottomSheet";
} // namespace

BottomSheet* BottomSheet::show(QWidget* anchor, QWidget* content, OnClosed onClosed) {
    return show(anchor, content, Options{}, std::move(onClosed));
}

// Without an anchor the sheet gets no parent and stands as a top-level window of its own.
BottomSheet* BottomSheet::show(QWidget* anchor, QWidget* content, const Options& options, OnClosed onClosed) {
    QWidget* window = anchor != nullptr ? anchor->window() : nullptr;
    auto* sheet = new BottomSheet(window, content, options, std::move(onClosed));
    // Qualified because the static show overloads hide the one from QWidget.
    sheet->QWidget::show();
    ClickGuard::proteger(sheet);
    sheet->raise();
    // Escape reaches keyPressEvent only while the sheet or something inside it has the focus.
    sheet->setFocus(Qt::PopupFocusReason);
    return sheet;
}

// Starts at the widget itself, so a sheet finds itself, and stops at the nearest one when sheets
// are nested.
BottomSheet* BottomSheet::of(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* sheet = qobject_cast<BottomSheet*>(w)) {
            return sheet;
        }
    }
    return nullptr;
}

BottomSheet::BottomSheet(QWidget* window, QWidget* content, const Options& options, OnClosed onClosed)
    : QWidget(window), _options(options), _onClosed(std::move(onClosed)),
      _promise(std::make_shared<QPromise<QVariant>>()) {
    // Without a start height _factor stays 0 and placePanel does not read it. std::clamp requires
    // minHeightFactor to be no greater than maxHeightFactor.
    if (_options.startHeightFactor) {
        _factor = std::clamp(*_options.startHeightFactor, _options.minHeightFactor, _options.maxHeightFactor);
    }
    setObjectName(QStringLiteral("BottomSheet"));
    setProperty(kSheetProperty, true);
    setAttribute(Qt::WA_StyledBackground, true);
    setFocusPolicy(Qt::StrongFocus);
    const bool centro = _options.placement == Placement::centre;
    // The drawer's dark ground, or the light sheet.
    const QString hoja = !_options.dark ? theme::hoja("#BottomSheet { background: rgba(%1,%2,%3,%4); }"
                                                      "#sheetPanel { background: @superficie; %5 }"
                                                      "#sheetHandle { background: @bordeFuerte; border-radius: 2px; }")
                         : _options.darkPanel
                             ? theme::hoja("#BottomSheet { background: rgba(%1,%2,%3,%4); }"
                                           "#sheetPanel { background: @panelOscuro; %5 }"
                                           "#sheetHandle { background: @textoSecundario; border-radius: 2px; }")
                             : theme::hoja("#BottomSheet { background: rgba(%1,%2,%3,%4); }"
                                           "#sheetPanel { background: @fondoCajon; %5 }"
                                           "#sheetHandle { background: @textoSecundario; border-radius: 2px; }");
    // Each arg call fills the lowest-numbered marker left, so the calls must follow the order %1
    // to %5: the four scrim channels, then the corner rule.
    setStyleSheet(hoja.arg(core::brand::scrim.red())
                      .arg(core::brand::scrim.green())
                      .arg(core::brand::scrim.blue())
                      .arg(core::brand::scrim.alpha())
                      .arg(centro ? QStringLiteral("border-radius: %1px;").arg(_options.centreRadius)
                                  : QStringLiteral("border-top-left-radius: 24px; border-top-right-radius: 24px;")));
    _future = _promise->future();
    // From here the future counts as running until finish or the destructor ends it.
    _promise->start();

    _panel = new QWidget(this);
    _panel->setObjectName(QStringLiteral("sheetPanel"));
    _panel->setAttribute(Qt::WA_StyledBackground, true);
    auto* column = new QVBoxLayout(_panel);
    column->setContentsMargins(0, centro ? 0 : 10, 0, 0);
    column->setSpacing(8);
    _handle = new QWidget;
    _handle->setObjectName(QStringLiteral("sheetHandle"));
    _handle->setAttribute(Qt::WA_StyledBackground, true);
    _handle->setFixedSize(40, 4);
    _handle->setCursor(Qt::SizeVerCursor);
    _handle->installEventFilter(this);
    column->addWidget(_handle, 0, Qt::AlignHCenter);
    // Done after addWidget has given the handle a parent; made visible before that, it would open
    // as a separate window.
    _handle->setVisible(!centro);
    _content = content;
    if (_content != nullptr) {
        column->addWidget(_content, 1);
    }
    if (window != nullptr) {
        // A child gets no event when its parent is resized, so eventFilter watches the window and
        // copies its size.
        window->installEventFilter(this);
        setGeometry(window->rect());
    }
    placePanel();
}

BottomSheet::~BottomSheet() {
    if (!_closed) {
        // Destroyed with its window: the caller still hears that no result came.
        _closed = true;
        // The future gets the same invalid QVariant as on a dismissal; _onClosed is not called on
        // this path.
        _promise->addResult(QVariant());
        _promise->finish();
    }
}

void BottomSheet::finish(const QVariant& result) {
    if (_closed) {
        return;
    }
    // Set before the callback runs, so a finish called from inside it returns at once and the
    // promise is not completed twice.
    _closed = true;
    hide();
    _promise->addResult(result);
    _promise->finish();
    if (_onClosed) {
        _onClosed(result);
    }
    // Deferred because finish can be running inside an event handler of the sheet or of its
    // content, which must still exist when the call returns.
    deleteLater();
}

// The dismissible option guards this path alone: a direct finish closes the sheet even while
// dismissing is forbidden.
bool BottomSheet::dismiss() {
    if (!_options.dismissible) {
        return false;
    }
    finish(QVariant());
    return true;
}

// The cached size hints of the content and the column are dropped first, so that placePanel
// measures the new height now instead of the one from before the change.
void BottomSheet::fitContent() {
    if (_content != nullptr) {
        _content->updateGeometry();
    }
    if (QLayout* column = _panel->layout()) {
        column->invalidate();
    }
    placePanel();
}

namespace {

// Refits the sheet when the watched widget's layout has been redone: every widget from it up to the sheet's
// content drops its cached wanted size first (a scroll area in between would otherwise keep the old one).
class SeguirAltura : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) {
            auto* inner = static_cast<QWidget*>(watched);
            if (BottomSheet* sheet = BottomSheet::of(inner)) {
                // Stops below the panel, since fitContent itself invalidates the panel's layout.
                for (QWidget* w = inner; w != nullptr && w != sheet->panel(); w = w->parentWidget()) {
                    w->updateGeometry();
                }
                sheet->fitContent();
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void BottomSheet::followHeightOf(QWidget* inner) {
    // The filter belongs to the inner widget and looks the sheet up at each event, so the call may
    // come before that widget is placed in a sheet.
    inner->installEventFilter(new SeguirAltura(inner));
}

void BottomSheet::placePanel() {
    if (_options.placement == Placement::centre) {
        const int margin = _options.margin;
        const int width = std::max(0, std::min(_options.maxWidth, this->width() - 2 * margin));
        const int maxHeight =
            std::max(0, std::min(static_cast<int>(height() * _options.maxHeightFactor), height() - 2 * margin));
        const int wanted =
            std::min(maxHeight, std::max(_panel->sizeHint().height(), _panel->minimumSizeHint().height()));
        // With the default limits in a 1000 x 800 window, content wanting 640 x 300 gets width
        // min(640, 952) = 640 and height min(720, 300) = 300, placed at x 180, y 250.
        _panel->setGeometry((this->width() - width) / 2, (height() - wanted) / 2, width, wanted);
        return;
    }
    const int width = std::min(_options.maxWidth, this->width());
    const int maxHeight = static_cast<int>(height() * _options.maxHeightFactor);
    // With a start height the content's wishes are not consulted: a factor of 0.6 in a height of
    // 800 gives 480, with the top at y 320.
    const int wanted =
        _options.startHeightFactor
            ? static_cast<int>(height() * _factor)
            : std::min(maxHeight, std::max(_panel->sizeHint().height(), _panel->minimumSizeHint().height()));
    _panel->setGeometry((this->width() - width) / 2, height() - wanted, width, wanted);
}

bool BottomSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    } else if (watched == _handle) {
        // Read as a mouse event only once its type says it is one: the handle gets paint and other events too.
        const auto alturaPuntero = [event] { return qRound(static_cast<QMouseEvent*>(event)->globalPosition().y()); };
        if (event->type() == QEvent::MouseButtonPress) {
            // Taken in global coordinates, because the handle moves along with the panel during
            // the drag.
            _dragStartY = alturaPuntero();
            _dragStartFactor = _factor;
            return true;
        }
        const bool arrastrable = _options.startHeightFactor.has_value() && height() > 0;
        if (event->type() == QEvent::MouseMove && _dragStartY >= 0 && arrastrable) {
            // Computed from the press point and not from the last move, so clamping adds no drift.
            // Starting at 0.6 in a height of 800, dragging 80 down gives 0.5.
            const double f = _dragStartFactor - (alturaPuntero() - _dragStartY) / double(height());
            _factor = std::clamp(f, _options.minHeightFactor, _options.maxHeightFactor);
            placePanel();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && _dragStartY >= 0) {
            const int dragged = alturaPuntero() - _dragStartY;
            // -1 marks that no drag is running.
            _dragStartY = -1;
            if (arrastrable) {
                // Past the least height by a real drag, not a twitch: it closes; else it stays where it was left.
                const double lowest = height() * _options.minHeightFactor;
                // Uses the unclamped height, as _factor stops at the minimum. With height 800,
                // minimum 0.5 and start 0.6, closing needs 480 - dragged <= 400 - 80, a drag of at
                // least 160.
                if (height() * _dragStartFactor - dragged <= lowest - kDragToClose) {
                    dismiss();
                } else {
                    _factor = std::clamp(_dragStartFactor - dragged / double(height()), _options.minHeightFactor,
                                         _options.maxHeightFactor);
                    placePanel();
                }
            } else if (dragged >= kDragToClose) {
                // A panel sized by its content does not move under the pointer; the distance is
                // judged only on release.
                dismiss();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BottomSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Accepted even when dismiss refuses, so Escape does not travel on to the widgets behind
        // the sheet.
        event->accept();
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BottomSheet::mousePressEvent(QMouseEvent* event) {
    // Accepting keeps the press from the window underneath. Presses that the panel's widgets leave
    // unhandled also arrive here, hence the geometry test below.
    event->accept();
    if (_options.scrimDismisses && !_panel->geometry().contains(event->position().toPoint())) {
        dismiss();
    }
}

void BottomSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePanel();
}

} // namespace korvel::ui
