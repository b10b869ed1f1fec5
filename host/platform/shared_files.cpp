/*
 * Builds the pointer file's path piece by piece in the caller's buffer. The first base variable
 * that is set and not empty decides; if its path does not fit, the next one is not tried. A
 * failure leaves an empty string in the buffer, not half a path.
 */
#include "host/platform/shared_files.h"

#include <cstdlib>
#include <cstring>

namespace korvel::host {

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

const char* nonEmpty(const char* value) {
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Adds the text only if it fits whole with its terminator; otherwise the buffer stays as it was.
// With size 8 and length 5, "ab" fits (5 + 2 + 1 = 8) and "abc" does not.
bool append(char* buffer, std::size_t size, std::size_t& length, const char* text) {
    const std::size_t more = std::strlen(text);
    if (length + more + 1 > size) {
        return false;
    }
    std::memcpy(buffer + length, text, more);
    length += more;
    buffer[length] = '\0';
    return true;
}

} // namespace

bool activeLogsPointerPath(char* buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) {
        return false;
    }
    buffer[0] = '\0';
    std::size_t length = 0;
    const char separator[2] = {kSeparator, '\0'};
    bool ok = false;
    if (const char* local = nonEmpty(std::getenv("LOCALAPPDATA"))) {
        ok = append(buffer, size, length, local);
    } else if (const char* xdg = nonEmpty(std::getenv("XDG_DATA_HOME"))) {
        ok = append(buffer, size, length, xdg);
    } else if (const char* home = nonEmpty(std::getenv("HOME"))) {
        ok = append(buffer, size, length, home) && append(buffer, size, length, separator) &&
             append(buffer, size, length, ".local") && append(buffer, size, length, separator) &&
             append(buffer, size, length, "share");
    }
    ok = ok && append(buffer, size, length, separator) && append(buffer, size, length, "Korvel") &&
         append(buffer, size, length, separator) && append(buffer, size, length, "active_logs_dir.txt");
    if (!ok) {
        buffer[0] = '\0';
    }
    return ok;
}

std::string activeLogsPointerPath() {
    char buffer[4096];
    return activeLogsPointerPath(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

} // namespace korvel::host
