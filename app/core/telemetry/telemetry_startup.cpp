/*
 * Routes Qt messages, uncaught exceptions and failed backend calls into the one
 * AppBreadcrumbsService, and passes the backend and start parameters on to CrashGuardianService.
 * initTelemetry comes first because it initialises both services. The backend must be connected
 * before startCrashProtection, or a report on the previous run has nowhere to go.
 */
#include "app/core/telemetry/telemetry_startup.h"

#include "app/core/telemetry/app_breadcrumbs_service.h"
#include "app/core/telemetry/crash_guardian_service.h"
#include "app/platform/http/supabase_logging_client.h"

#include <QThreadPool>
#include <QtGlobal>

#include <exception>

namespace korvel::core {

namespace {

// Filled by initTelemetry with the hooks that were in place before, so the new hooks can pass
// control on to them.
QtMessageHandler previousHandler = nullptr;
std::terminate_handler previousTerminate = nullptr;

void recordQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        AppBreadcrumbsService::instance().recordError(message, std::nullopt,
                                                      QString::fromLatin1(context.category ? context.category : "qt"));
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
}

[[noreturn]] void recordTerminate() {
    QString text = QStringLiteral("terminate sin excepción");
    // A null current_exception means terminate was called with no exception in flight, for
    // instance by destroying a joinable std::thread; the initial text then stays. Otherwise the
    // rethrow serves only to read what().
    if (const auto current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            text = QString::fromUtf8(error.what());
        } catch (...) {
            text = QStringLiteral("excepción desconocida");
        }
    }
    AppBreadcrumbsService::instance().recordError(text, std::nullopt, QStringLiteral("AsyncUncaught"));
    // Must come before the handover below, because the process ends there.
    AppBreadcrumbsService::instance().waitForWrites(1000);
    if (previousTerminate != nullptr) {
        previousTerminate();
    }
    std::abort();
}

} // namespace

void initTelemetry() {
    AppBreadcrumbsService::instance().initialize();
    CrashGuardianService::instance().initialize();
    // A second installation would store recordQtMessage as its own previousHandler, and the next
    // message would recurse without end.
    static bool hooksInstalled = false;
    if (!hooksInstalled) {
        hooksInstalled = true;
        previousHandler = qInstallMessageHandler(recordQtMessage);
        previousTerminate = std::set_terminate(recordTerminate);
    }
}

void connectBackendTelemetry(platform::SupabaseLoggingClient& loggingClient,
                             std::shared_ptr<platform::BackendClient> backend) {
    loggingClient.setNetworkRecorder(
        [](const QString& method, const QString& target, const QString& message, int status) {
            AppBreadcrumbsService::instance().recordNetwork(method, target, message, status);
        });
    CrashGuardianService::instance().setBackend(std::move(backend));
}

void startCrashProtection(const QString& anonKey, const QString& supabaseUrl) {
    // The strings are captured by value because the worker may run after the caller's references
    // are gone.
    QThreadPool::globalInstance()->start(
        [anonKey, supabaseUrl] { CrashGuardianService::instance().startProtection(anonKey, supabaseUrl); });
}

} // namespace korvel::core
