#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <vector>

namespace korvel::ui {

// Holds start-up work that the first screen does not need (the update check, crash reports sent over the
// network) until the window has painted its first frame, then runs it on the next turn of the event loop.
// A window that never paints (kept hidden) gets the work after `fallback`.
class AfterFirstPaint : public QObject {
public:
    // The work is dropped with `owner`.
    AfterFirstPaint(QWidget* window, QObject* owner, std::chrono::milliseconds fallback = std::chrono::seconds(2));

    // Queued in order; after the first paint it runs on the next turn of the event loop.
    void add(std::function<void()> work);
    bool painted() const { return _painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void release();

    QPointer<QWidget> _window;
    std::vector<std::function<void()>> _work;
    bool _painted = false;
};

} // namespace korvel::ui
