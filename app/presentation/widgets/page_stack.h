#pragma once

#include <QFuture>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

template <typename T>
class QPromise;

class QLabel;

namespace korvel::ui {

// Pages of the phone face pushed over a base screen (the home screen). The top page fills the stack;
// Escape or a page header's back button pops it, and the page's result reaches whoever pushed it. A page
// whose construction throws is never shown: the stack stays as it was and an error message says so.
class PageStack : public QWidget {
    Q_OBJECT
public:
    using Factory = std::function<QWidget*()>;
    using OnPopped = std::function<void(const QVariant& result)>;

    explicit PageStack(QWidget* base, QWidget* parent = nullptr);
    ~PageStack() override;

    // The stack that holds `widget`, the nearest one outwards, or none.
    static PageStack* of(QWidget* widget);

    // Builds the page with `make` and shows it on top. Returns the page, or none when building it threw.
    QWidget* push(const Factory& make, OnPopped onPopped = {});
    // As push; the future gets the page's result (invalid when it could not be built or was left by back).
    QFuture<QVariant> pushForResult(const Factory& make);
    // Removes the top page (never the base) with a result.
    bool pop(const QVariant& result = {});
    // Removes every page above the base, each with no result.
    void popToRoot();

    bool canPop() const { return !_pages.empty(); }
    int depth() const { return static_cast<int>(_pages.size()); }
    QWidget* base() const { return _base; }
    QWidget* top() const;

signals:
    void pagesChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Page {
        QPointer<QWidget> widget;
        OnPopped onPopped;
    };

    QWidget* _base;
    std::vector<Page> _pages;
};

// The header of a pushed page: a back button (pops the enclosing stack) and the title.
class PageHeader : public QWidget {
    Q_OBJECT
public:
    explicit PageHeader(const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;

private:
    QLabel* _title;
};

// A page with a header and a body; `body` may be none and set later.
QWidget* makePage(const QString& objectName, const QString& title, QWidget* body);

} // namespace korvel::ui
