/*
 * Turns `.env` text into a PlatformConfig in two passes: each line is first split into a key and a
 * cleaned value in a map, then the known keys are copied from that map into their fields. A field
 * keeps its default when its key is absent or its value is empty. fromEnvFile only reads the bytes
 * and hands them to fromEnvText.
 */
#include "app/platform/platform_config.h"

#include "app/platform/http/http_message.h"

#include <QFile>

#include <map>
#include <sstream>

namespace korvel::platform {

namespace {

// '\r' is trimmed too because getline cuts only at '\n' and leaves it on the lines of a CRLF file.
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string unquote(const std::string& value) {
    // The size check keeps front() and back() off an empty value, and a lone quote from passing as
    // its own closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    // An unquoted value ends at a " #" comment.
    const auto comment = value.find(" #");
    // `abc # note` gives `abc`; `a#b` has no space before the mark and stays whole.
    return comment == std::string::npos ? value : trim(value.substr(0, comment));
}

} // namespace

PlatformConfig PlatformConfig::fromEnvText(const std::string& text) {
    std::map<std::string, std::string> values;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        line = trim(line);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.rfind("export ", 0) == 0) {
            line = trim(line.substr(7));
        }
        // Only the first '=' splits: `K=a=b` gives key `K` and value `a=b`.
        const auto equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        // A key given twice keeps its last value.
        values[trim(line.substr(0, equals))] = unquote(trim(line.substr(equals + 1)));
    }

    PlatformConfig config;
    // Keys without a field of their own, and keys with an empty value, are kept here too.
    config.entries = values;
    auto read = [&values](const char* key, std::string& field, bool isUrl) {
        const auto found = values.find(key);
        if (found != values.end() && !found->second.empty()) {
            field = isUrl ? withoutTrailingSlash(found->second) : found->second;
        }
    };
    read("SUPABASE_URL", config.supabaseUrl, true);
    read("SUPABASE_ANON_KEY", config.supabaseAnonKey, false);
    read("FIREBASE_API_KEY", config.firebaseApiKey, false);
    read("FIREBASE_DATABASE_URL", config.firebaseDatabaseUrl, true);
    read("FIREBASE_AUTH_URL", config.firebaseAuthUrl, true);
    read("FIREBASE_SECURETOKEN_URL", config.firebaseSecureTokenUrl, true);
    read("FIREBASE_FUNCTIONS_URL", config.firebaseFunctionsUrl, true);
    read("KORVEL_WEB_URL", config.korvelWebUrl, true);
    read("KORVEL_SUPPORT_EMAIL", config.supportEmail, false);
    read("KORVEL_SUPPORT_WHATSAPP", config.supportWhatsapp, false);
    read("MAPS_API_URL", config.mapsApiUrl, true);
    read("MAPS_API_KEY", config.mapsApiKey, false);
    read("NOMINATIM_URL", config.nominatimUrl, true);
    read("NOMINATIM_CONTACT_EMAIL", config.nominatimContactEmail, false);
    read("MAP_TILE_URL", config.mapTileUrl, false);
    return config;
}

std::optional<PlatformConfig> PlatformConfig::fromEnvFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return fromEnvText(file.readAll().toStdString());
}

} // namespace korvel::platform
