#include "app/app_entry.h"

#include <QLocale>
#include <QMainWindow>
#include <QWidget>

extern "C" KORVEL_APP_EXPORT int korvel_app_start(QMainWindow* window, int /*argc*/, char** /*argv*/) {
    if (window == nullptr) {
        return 1;
    }
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Mexico));
    auto* root = new QWidget(window);
    root->setObjectName(QStringLiteral("korvelRoot"));
    window->setCentralWidget(root);
    return 0;
}
