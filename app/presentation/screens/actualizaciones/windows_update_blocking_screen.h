#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace korvel::ui {

class AutoUpdaterProvider;

// The page the update gate shows instead of the application while an update is offered, downloading,
// installing or failed. It holds no state: it follows the holder and calls its actions.
class WindowsUpdateBlockingScreen : public QWidget {
    Q_OBJECT

public:
    explicit WindowsUpdateBlockingScreen(AutoUpdaterProvider& provider, QWidget* parent = nullptr);

private:
    void refresh();

    AutoUpdaterProvider& _provider;
    QLabel* _badge = nullptr;
    QLabel* _title = nullptr;
    QLabel* _text = nullptr;
    QLabel* _previous = nullptr;
    QLabel* _currentVersion = nullptr;
    QLabel* _newVersion = nullptr;
    QWidget* _notesBox = nullptr;
    QLabel* _notes = nullptr;
    QWidget* _progressBox = nullptr;
    QLabel* _step = nullptr;
    QLabel* _percent = nullptr;
    QProgressBar* _bar = nullptr;
    QLabel* _megabytes = nullptr;
    QPushButton* _main = nullptr;
    QPushButton* _skip = nullptr;
    QPushButton* _cancel = nullptr;
};

} // namespace korvel::ui
