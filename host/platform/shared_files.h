#pragma once

// The files the host and the app share, and the one rule that finds them. Qt-free and allocation-free so
// the host's crash path can use it.

#include <cstddef>
#include <string>

namespace korvel::host {

// The pointer file's place: LOCALAPPDATA, else XDG_DATA_HOME, else ~/.local/share (HOME), then
// "Korvel/active_logs_dir.txt" ('\' on Windows). Written into `buffer` with its terminator; false when no
// base folder is set or the path does not fit.
bool activeLogsPointerPath(char* buffer, std::size_t size);

// The same, as a string for callers that may allocate (the app); empty when no base folder is set.
std::string activeLogsPointerPath();

inline constexpr const char* kCleanExitFlagName = "clean_exit.flag";
inline constexpr const char* kCleanExitFlagContent = "clean_exit=1\n";
inline constexpr const char* kNativeCrashName = "native_crash.json";

} // namespace korvel::host
