#pragma once

#include "app/core/services/service_container.h"
#include "app/core/utils/subscription.h"
#include "app/platform/local_store/local_store.h"
#include "app/platform/platform_config.h"
#include "app/platform/preferences/preferences.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QMainWindow;

namespace korvel::platform {
class FileDialogService;
class ImagePicker;
class LinkOpener;
} // namespace korvel::platform

namespace korvel::ui {

class ActiveEmpleadoProvider;
class SessionWiring;
struct AccesoDispositivo;
struct PedidosServicios;

// Where start-up finds its files. The program uses defaultPaths(); tests point everything at a temporary
// folder.
struct StartupPaths {
    QString dataFolder;     // preferences, the secrets fallback and the local store
    QString bundledEnvFile; // the `.env` shipped beside the application library
    QString workingEnvFile; // `.env` in the working directory, looked at when the bundled one fails
    // Opens the one local store of the process in the given folder (it outlives the start-up); throws
    // when it cannot.
    std::function<platform::LocalStore&(const QString& folder)> openLocalStore;
    // Where the program asks for a file to save; none: the system's own dialog. Tests answer it themselves.
    std::shared_ptr<platform::FileDialogService> fileDialogs;
    // Where the program asks for pictures; none: the desktop's file dialog. Tests answer it themselves.
    std::shared_ptr<platform::ImagePicker> imagePicker;
    // Where links and the program's own files are opened; none: the system's. Tests record them instead.
    std::shared_ptr<platform::LinkOpener> linkOpener;
    // The session log, error hooks and crash protection of the process (off in tests, which share one).
    bool telemetry = false;

    static StartupPaths defaultPaths();
};

// Brings the application up in a fixed order inside the host's window: preferences (forgetting the
// operator of the previous run), `.env`, the backend client, the local store, the service container and
// the root view. Without the backend's URL and key only the configuration-error screen is shown; when
// the local store cannot be opened a blocking screen names the problem and nothing else starts. Lives as
// long as the window (its parent).
class AppStartup : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        configError,
        storeError,
        running
    };

    AppStartup(StartupPaths paths, QMainWindow* window);
    ~AppStartup() override;

    Outcome run();

    Outcome outcome() const { return _outcome; }
    const platform::PlatformConfig& config() const { return _config; }
    core::ServiceContainer* container() const { return _container.get(); }

    // The preference that names the operator of the terminal; removed at every start.
    static constexpr const char* kActiveEmpleadoKey = "active_empleado_id";

private:
    // The first `.env` that gives a configuration; `reasons` collects why each file tried was not used.
    std::optional<platform::PlatformConfig> loadEnv(QStringList& reasons) const;
    void registerServices();
    // The sync manager's callbacks into the operator session (offline completion, revoked session).
    // What the sign-in screens use of the session.
    AccesoDispositivo accesoDispositivo(SessionWiring* session);
    PedidosServicios serviciosPedidos();
    void conectarSesionOperador(const std::shared_ptr<ActiveEmpleadoProvider>& operador);

    StartupPaths _paths;
    QMainWindow* _window;
    std::shared_ptr<platform::Preferences> _preferences;
    platform::PlatformConfig _config;
    platform::LocalStore* _store = nullptr;
    std::unique_ptr<core::ServiceContainer> _container;
    core::Subscription _signInWatch;
    Outcome _outcome = Outcome::configError;
};

} // namespace korvel::ui
