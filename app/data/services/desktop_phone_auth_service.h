#pragma once

#include "app/core/errors/korvel_exception.h"
#include "app/platform/http/http_client.h"
#include "app/platform/link_opener.h"
#include "app/platform/platform_config.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class QTimer;

namespace korvel::platform {
class LoopbackHttpServer;
struct LoopbackRequest;
struct LoopbackResponse;
} // namespace korvel::platform

namespace korvel::data {

// A phone sign-in step failed; `cancelada` ones are never shown.
class DesktopPhoneAuthException : public core::KorvelException {
public:
    DesktopPhoneAuthException(const QString& message, std::optional<QString> codigo = std::nullopt,
                              bool cancelada = false)
        : KorvelException(message), _codigo(std::move(codigo)), _cancelada(cancelada) {}

    const std::optional<QString>& codigo() const { return _codigo; }
    bool cancelada() const { return _cancelada; }

private:
    std::optional<QString> _codigo;
    bool _cancelada;
};

struct DesktopPhoneOtpResult {
    std::string idToken;
    std::optional<std::string> refreshToken;
    QString uid;
};

// The phone sign-in of this program in three steps: the platform's verification page sends the SMS and hands
// the verification id back to a one-time HTTP server on 127.0.0.1 (`requestVerificationId`); the typed code
// is checked with the identity service (`verifyOtpCode`); the ID token becomes a custom token at the
// platform's site (`exchangeIdTokenForCustomToken`). The page is opened in the browser, except when the site
// itself is on this machine (the local platform): then the program fetches it and follows its redirect, so
// no browser is needed. At most one verification is pending; a new one cancels the old. The pending part
// lives on the GUI thread; the two checks block and run on workers. Codes and tokens never reach a log.
class DesktopPhoneAuthService : public QObject {
    Q_OBJECT
public:
    DesktopPhoneAuthService(std::shared_ptr<platform::HttpClient> http, const platform::PlatformConfig& config,
                            std::shared_ptr<platform::LinkOpener> opener, QObject* parent = nullptr);
    ~DesktopPhoneAuthService() override;

    // Ends with the verification id, or fails with DesktopPhoneAuthException (cancelled, time-out, the page's
    // error, no browser) or the loopback server's error.
    QFuture<QString> requestVerificationId(const QString& phone);
    void cancelPendingVerification();
    bool pendiente() const { return _pendiente != nullptr; }
    // The loopback port of the pending verification (0 when none).
    quint16 puertoPendiente() const;

    DesktopPhoneOtpResult verifyOtpCode(const QString& code, const QString& verificationId) const;
    std::string exchangeIdTokenForCustomToken(const std::string& idToken) const;

    static QString mapIdentityToolkitError(const QString& raw);
    static QString generateState();
    static QByteArray buildHtmlResponse(bool error, const QString& message, const QString& title);
    static bool esLoopback(const QUrl& url);

    void setEsperaMaxima(std::chrono::milliseconds espera) { _esperaMaxima = espera; }
    static constexpr std::chrono::milliseconds kLimiteHttp{15000};

private:
    platform::LoopbackResponse atender(const platform::LoopbackRequest& pedido);
    void completar(const QString& verificationId);
    void fallar(const DesktopPhoneAuthException& error);
    void limpiarServidor();
    void abrirPagina(const QByteArray& url, quint64 generacion);

    std::shared_ptr<platform::HttpClient> _http;
    platform::PlatformConfig _config;
    std::shared_ptr<platform::LinkOpener> _opener;
    std::chrono::milliseconds _esperaMaxima{180000};

    platform::LoopbackHttpServer* _servidor = nullptr;
    QTimer* _timer = nullptr;
    std::shared_ptr<QPromise<QString>> _pendiente;
    QString _estado;
    quint64 _generacion = 0;
};

} // namespace korvel::data
