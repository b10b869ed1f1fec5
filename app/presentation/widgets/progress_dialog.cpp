/*
 * Builds the waiting dialog and ties its life to one flag, _working. whileRunning() connects a
 * future's watcher to finishWork() and then calls startShowing(), which opens the dialog or, for
 * work already over, ends it unseen. While the flag is set, reject() and closeEvent() refuse to
 * close; finishWork() clears it, closes with Accepted and schedules the deletion.
 */
#include "app/presentation/widgets/progress_dialog.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace korvel::ui {

ProgressDialog::ProgressDialog(const QString& text, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ProgressDialog"));
    setModal(true);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(text);
    setStyleSheet(theme::hoja("#ProgressDialog { background: @superficie; }"
                              "QProgressBar { border: none; background: @fondoPagina; border-radius: 3px; }"
                              "QProgressBar::chunk { background: %1; border-radius: 3px; }")
                      .arg(core::brand::primary.name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(16);
    auto* bar = new QProgressBar;
    // An equal minimum and maximum of 0 puts the bar in Qt's busy state, with no percentage to
    // report.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(48, 6);
    row->addWidget(bar);
    auto* label = new QLabel(text);
    // text() finds the label by this name; if the two differ, it returns an empty string.
    label->setObjectName(QStringLiteral("progressText"));
    label->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600; color: %1;").arg(core::brand::text.name()));
    row->addWidget(label, 1);
    setMinimumWidth(260);
}

QString ProgressDialog::text() const {
    const auto* label = findChild<QLabel*>(QStringLiteral("progressText"));
    return label != nullptr ? label->text() : QString();
}

void ProgressDialog::startShowing(bool alreadyFinished) {
    if (alreadyFinished) {
        finishWork();
        return;
    }
    open();
}

void ProgressDialog::finishWork() {
    // Work that was already over can get here twice, from startShowing() and from the watcher's
    // signal; the second call stops here.
    if (!_working) {
        return;
    }
    _working = false;
    QDialog::done(QDialog::Accepted);
    deleteLater();
}

void ProgressDialog::reject() {
    if (!_working) {
        QDialog::reject();
    }
}

void ProgressDialog::closeEvent(QCloseEvent* event) {
    if (_working) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace korvel::ui
