#pragma once

#include <QDialog>
#include <QFuture>
#include <QFutureWatcher>

namespace korvel::ui {

// A modal "Procesando..." dialog for work the user must wait for before deciding anything: it cannot be
// closed by Escape or the window's close button and goes away when the work ends, however it ends.
class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kDefaultText = "Procesando...";

    explicit ProgressDialog(const QString& text, QWidget* parent = nullptr);

    // Shows the dialog over `parent` until `work` finishes; returns `work` for chaining. Does not block.
    template <typename T>
    static QFuture<T> whileRunning(QWidget* parent, QFuture<T> work,
                                   const QString& text = QString::fromUtf8(kDefaultText)) {
        auto* dialog = new ProgressDialog(text, parent);
        auto* watcher = new QFutureWatcher<T>(dialog);
        connect(watcher, &QFutureWatcherBase::finished, dialog, &ProgressDialog::finishWork);
        watcher->setFuture(work);
        dialog->startShowing(work.isFinished());
        return work;
    }

    QString text() const;
    bool isWorking() const { return _working; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void finishWork();

private:
    void startShowing(bool alreadyFinished);

    bool _working = true;
};

} // namespace korvel::ui
