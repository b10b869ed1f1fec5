/*
 * Turns a confirmed phone code into a working session. One blocking call trades the ID token for a
 * backend token, and nothing is written until that token is known to be non-empty. After that the
 * secret store, the preferences and the bridge are filled, in that order.
 */
#include "app/data/services/linux_dev_auth_service.h"

#include <QDebug>

namespace korvel::data {

LinuxDevAuthService::LinuxDevAuthService(std::shared_ptr<core::SupabaseAuthBridge> bridge,
                                         std::shared_ptr<platform::HttpClient> http,
                                         const platform::PlatformConfig& config,
                                         std::shared_ptr<platform::SecretStore> secrets,
                                         std::shared_ptr<platform::Preferences> preferences)
    : _bridge(std::move(bridge)), _functions(std::move(http), config), _secrets(std::move(secrets)),
      _preferences(std::move(preferences)) {}

bool LinuxDevAuthService::completePhoneAuthSession(const DesktopPhoneOtpResult& resultado) {
    auto negocio = _bridge->idNegocioSeleccionado();
    // The business selected in the bridge wins over the one stored in the preferences. With
    // neither, the token is asked for without a business.
    if (!negocio) {
        negocio = _preferences->getString(QStringLiteral("id_negocio_seleccionado"));
    }
    std::string jwt;
    try {
        const auto result = _functions.mintDispositivo(resultado.idToken, negocio, true, kLimite, kLimite);
        const auto it = result.find("jwt");
        if (it != result.end() && it->is_string()) {
            jwt = it->get<std::string>();
        }
    } catch (const core::TerminalRevocadaError&) {
        // Handlers are tried in order, so this one has to stand before the general one, which
        // would answer false instead of passing the revocation on.
        throw;
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("[LinuxDevAuth] Excepción mintSupabaseJwt: ") +
                                    QString::fromUtf8(error.what());
        return false;
    }
    // A reply without a string under "jwt" leaves this empty and ends like a failed call, before
    // the first write.
    if (jwt.empty()) {
        return false;
    }
    if (resultado.refreshToken) {
        _secrets->write(kRefreshTokenKey, *resultado.refreshToken);
    }
    _preferences->setString(QStringLiteral("linux_dev_uid"), resultado.uid);
    _preferences->remove(QStringLiteral("linux_dev_email"));
    _bridge->setDevSession(resultado.idToken, jwt, resultado.refreshToken.value_or(std::string()), resultado.uid);
    return true;
}

} // namespace korvel::data
