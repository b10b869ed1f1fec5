#pragma once

#include <QWidget>

class QLabel;

namespace korvel::ui {

// A whole-window message: an icon, a bold title and a text, centred with 24 px padding. Used for the
// start-up errors and for the screens that are not built yet.
class CenteredMessageScreen : public QWidget {
    Q_OBJECT
public:
    enum class Icon {
        error,
        info
    };

    // `detail` (the technical reason, for support) is shown below the text, smaller and selectable, so it
    // can be copied; an empty detail shows nothing.
    CenteredMessageScreen(Icon icon, const QString& title, const QString& text, QWidget* parent = nullptr,
                          const QString& detail = {});

    QString title() const;
    QString text() const;
    QString detail() const;

private:
    QLabel* _title;
    QLabel* _text;
    QLabel* _detail = nullptr;
};

// The configuration-error screen shown, alone, when `.env` lacks the backend's URL or key; `reason` says
// which files were tried and what was wrong with each.
CenteredMessageScreen* makeConfigErrorScreen(const QString& reason = {}, QWidget* parent = nullptr);

// Why the local store was refused at start (mirrors platform::LocalStoreError::OpenProblem).
enum class StoreProblem {
    cannotOpen,
    writeProtected,
    damaged,
};

// Shown, alone, when the local store cannot be used: selling must not start without it, and the file is
// left as it is because it may hold sales not yet sent. The text says what happened and what to do in
// Spanish; `technicalReason` (SQLite's own words) sits below it.
CenteredMessageScreen* makeStoreErrorScreen(const QString& filePath, StoreProblem problem,
                                            const QString& technicalReason, QWidget* parent = nullptr);

// Stands in for a screen that a later piece of work provides; names it plainly.
CenteredMessageScreen* makePlaceholderScreen(const QString& objectName, const QString& nombre,
                                             QWidget* parent = nullptr);

} // namespace korvel::ui
