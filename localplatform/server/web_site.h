#pragma once

#include "localplatform/server/http_message.h"
#include "localplatform/server/identity_service.h"
#include "localplatform/server/jwt.h"

namespace korvel::localplatform {

// The platform's web site as the program uses it: the phone-verification page (sends the code, then sends the
// browser back to the program's one-time loopback callback, and nowhere else), the custom-token endpoint for
// phone-verified ID tokens, and the two legal pages.
class WebSite {
public:
    WebSite(IdentityService& identity, const Jwt& jwt);

    // Paths under "/korvel/" and "/api/auth/"; nothing for any other path.
    std::optional<HttpResponse> handle(const HttpRequest& request);

private:
    HttpResponse verificarTelefono(const HttpRequest& request);
    HttpResponse customToken(const HttpRequest& request);

    IdentityService& _identity;
    const Jwt& _jwt;
};

} // namespace korvel::localplatform
