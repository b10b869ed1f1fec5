#pragma once

#include <QString>

#include <map>
#include <optional>
#include <string>

namespace korvel::platform {

// Where the hosted platform (or the local stand-in) lives: the keys of `.env`. Pointing these at a hosted
// project or at the stand-in is the only difference between the two.
struct PlatformConfig {
    std::string supabaseUrl;
    std::string supabaseAnonKey;
    std::string firebaseApiKey;
    std::string firebaseDatabaseUrl;
    std::string firebaseAuthUrl = "https://identitytoolkit.googleapis.com";
    std::string firebaseSecureTokenUrl = "https://securetoken.googleapis.com";
    std::string firebaseFunctionsUrl;
    // The platform's web site: the phone-verification page, the custom-token endpoint, the legal pages.
    std::string korvelWebUrl;
    std::string supportEmail = "soporte@korvel.mx";
    // The support chat's WhatsApp number (digits only); empty: no chat.
    std::string supportWhatsapp;
    // The maps web services (geocoding, place search and details), their key, the reverse-geocoding fallback,
    // the contact address it asks callers to name, and the map tiles ({z}, {x}, {y}); no tiles: a plain grid.
    std::string mapsApiUrl = "https://maps.googleapis.com";
    std::string mapsApiKey;
    std::string nominatimUrl = "https://nominatim.openstreetmap.org";
    std::string nominatimContactEmail = "soporte@korvel.mx";
    std::string mapTileUrl;
    // Every key read, for the settings of a feature of their own (the local-network sync).
    std::map<std::string, std::string> entries;

    // The backend can start only with both its URL and its key.
    bool hasBackend() const { return !supabaseUrl.empty() && !supabaseAnonKey.empty(); }
    // The sign-in app exists (custom-token sign-in, realtime database, QR linking); without it the desktop
    // sign-in keeps its own tokens.
    bool hasFirebaseApp() const { return !firebaseApiKey.empty() && !firebaseDatabaseUrl.empty(); }

    // Reads `.env` text: KEY=VALUE lines, blank lines and "#" comments skipped, an optional "export "
    // prefix, values optionally in single or double quotes; unknown keys ignored, missing keys keep their
    // defaults. Trailing slashes of URLs are dropped.
    static PlatformConfig fromEnvText(const std::string& text);
    // The same from a file; nothing when the file cannot be read.
    static std::optional<PlatformConfig> fromEnvFile(const QString& path);
};

} // namespace korvel::platform
