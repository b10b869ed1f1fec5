#pragma once

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/services/sesion_backend.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/platform/realtime/realtime_database.h"
#include "tests/support/event_wait.h"
#include "tests/support/local_platform.h"

#include <QCoreApplication>
#include <QFuture>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QUuid>

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

namespace korvel::test {

using Json = nlohmann::ordered_json;

inline QString nuevoId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

inline bool esperar(const QFuture<void>& futuro) {
    return waitUntil([&] { return futuro.isFinished(); }, std::chrono::seconds(15));
}

// The backend session as the profile state sees it; records what the state asked of it.
class SesionDePrueba : public core::SesionBackend {
public:
    bool isTerminalSession() const override {
        std::lock_guard lock(_mutex);
        return terminal;
    }
    std::optional<QString> idNegocioSeleccionado() const override {
        std::lock_guard lock(_mutex);
        return seleccionado;
    }
    void setNegocioSeleccionado(const std::optional<QString>& idNegocio) override {
        std::lock_guard lock(_mutex);
        seleccionado = idNegocio;
    }
    void clearJwt() override {
        std::lock_guard lock(_mutex);
        ++jwtBorrados;
    }
    void cerrarSesionForzada(const QString& mensaje) override {
        std::lock_guard lock(_mutex);
        salidasForzadas.push_back(mensaje);
    }
    std::optional<core::IdentidadUsuario> usuarioActual() const override {
        std::lock_guard lock(_mutex);
        return usuario;
    }
    std::vector<QString> salidas() const {
        std::lock_guard lock(_mutex);
        return salidasForzadas;
    }

    mutable std::mutex _mutex;
    bool terminal = false;
    std::optional<QString> seleccionado;
    int jwtBorrados = 0;
    std::vector<QString> salidasForzadas;
    std::optional<core::IdentidadUsuario> usuario;
};

// Clients of the stand-in for one signed-in user, a fresh preferences file, and a client of the backend as
// its operator (for arranging rows).
class SessionStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_carpeta.isValid());
        http = std::make_shared<platform::CurlHttpClient>();
        preferencias = std::make_shared<platform::SettingsPreferences>(_carpeta.filePath("prefs.ini"));
        sesion = std::make_shared<SesionDePrueba>();
        admin = std::make_shared<platform::BackendClient>(
            http, platform().supabaseUrl.toStdString(), platform().supabaseAnonKey.toStdString(),
            [token = platform().mintToken({{"role", "service_role"}, {"sub", "operador-pruebas"}}).toStdString()] {
                return token;
            });
    }

    // Background reads and cache writes of the test's holders end before the preferences and their folder go:
    // a late write would post to settings being destroyed on a worker thread.
    void TearDown() override {
        QThreadPool::globalInstance()->waitForDone(10000);
        QCoreApplication::processEvents();
    }

    // The shared stand-in, unless a suite runs on one of its own (`plataformaPropia`, e.g. one with the demo data).
    static const LocalPlatform& platform() { return plataformaPropia ? *plataformaPropia : localPlatform(); }
    static inline const LocalPlatform* plataformaPropia = nullptr;

    // A backend client that presents `claims` as the caller.
    std::shared_ptr<platform::BackendClient> backendCon(Json claims) {
        if (!claims.contains("role")) {
            claims["role"] = "authenticated";
        }
        const std::string token = platform().mintToken(claims).toStdString();
        return std::make_shared<platform::BackendClient>(http, platform().supabaseUrl.toStdString(),
                                                         platform().supabaseAnonKey.toStdString(),
                                                         [token] { return token; });
    }

    // A backend that cannot be reached: a loopback port nobody listens on.
    std::shared_ptr<platform::BackendClient> backendSinRed() {
        QTcpServer servidor;
        servidor.listen(QHostAddress::LocalHost, 0);
        const quint16 puerto = servidor.serverPort();
        servidor.close();
        auto cliente = std::make_shared<platform::BackendClient>(http, "http://127.0.0.1:" + std::to_string(puerto),
                                                                 platform().supabaseAnonKey.toStdString());
        cliente->setDefaultTimeout(std::chrono::milliseconds(2000));
        return cliente;
    }

    std::shared_ptr<data::RtdbSignalsService> senalesPara(const QString& uid) {
        realtime = std::make_shared<platform::RealtimeDatabase>(
            http, platform().firebaseDatabaseUrl.toStdString(),
            [token = platform().mintIdToken(uid).toStdString()](bool) { return token; });
        return std::make_shared<data::RtdbSignalsService>(realtime);
    }

    QString crearNegocio(const QString& nombre, const std::optional<QString>& duenio = std::nullopt,
                         Json extra = Json::object()) {
        const QString id = nuevoId();
        extra["id"] = id.toStdString();
        extra["nombre"] = nombre.toStdString();
        if (duenio) {
            extra["id_profile"] = duenio->toStdString();
        }
        admin->from("negocios").insert(extra).execute();
        return id;
    }

    void crearPerfil(const QString& uid, Json columnas) {
        columnas["id"] = uid.toStdString();
        admin->from("profiles").insert(columnas).execute();
    }

    std::shared_ptr<platform::CurlHttpClient> http;
    std::shared_ptr<platform::SettingsPreferences> preferencias;
    std::shared_ptr<SesionDePrueba> sesion;
    std::shared_ptr<platform::BackendClient> admin;
    std::shared_ptr<platform::RealtimeDatabase> realtime;

private:
    QTemporaryDir _carpeta;
};

} // namespace korvel::test
