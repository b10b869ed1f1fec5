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

    CenteredMessageScreen(Icon icon, const QString& title, const QString& text, QWidget* parent = nullptr);

    QString title() const;
    QString text() const;

private:
    QLabel* _title;
    QLabel* _text;
};

// The configuration-error screen shown, alone, when `.env` lacks the backend's URL or key.
CenteredMessageScreen* makeConfigErrorScreen(QWidget* parent = nullptr);

// Shown, alone, when the local store cannot be opened: selling must not start without it, and the file is
// left as it is because it may hold sales not yet sent.
CenteredMessageScreen* makeStoreErrorScreen(const QString& filePath, const QString& error, QWidget* parent = nullptr);

// Stands in for a screen that a later piece of work provides; names it plainly.
CenteredMessageScreen* makePlaceholderScreen(const QString& objectName, const QString& nombre,
                                             QWidget* parent = nullptr);

} // namespace korvel::ui
