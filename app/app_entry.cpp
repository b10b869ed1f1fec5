/*
 * Starts the app inside the window it is given. Local time, the default locale, fonts and theme
 * are set before the startup object is created and run, so that object already finds them in
 * place.
 */
#include "app/app_entry.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/utils/dia_negocio.h"
#include "app/presentation/startup/app_startup.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>

extern "C" KORVEL_APP_EXPORT int korvel_app_start(QMainWindow* window, int /*argc*/, char** /*argv*/) {
    if (window == nullptr) {
        return 1;
    }
    korvel::core::dia_negocio::usarComoHoraLocal();
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Mexico));
    // The cast gives null when the running application is not a QApplication; fonts and theme are
    // then skipped and the start goes on.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        korvel::core::AppFonts::apply(*app);
        korvel::core::AppTheme::applyLight(*app);
    }
    auto* startup = new korvel::ui::AppStartup(korvel::ui::StartupPaths::defaultPaths(), window);
    startup->run();
    return 0;
}
