#pragma once

#include <QString>

namespace korvel::core {

// Starts the program when the user signs in to the desktop: the "KorvelQuillmar" value of the user's Run
// key on Windows, an autostart entry (XDG, `~/.config/autostart`) elsewhere. Both hold the running
// executable's quoted path. Never throws for a missing key or entry.
class WindowsStartupService {
public:
    static bool isEnabled();
    // True when written, or when removed or already absent.
    static bool setEnabled(bool enabled);

    // The autostart entry's path on desktops that use one.
    static QString autostartEntryPath();
};

} // namespace korvel::core
