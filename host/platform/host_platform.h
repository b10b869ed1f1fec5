#pragma once

// What the host needs from the operating system, without Qt: the POSIX side is built and tested here, the
// Win32 side is compiled on Windows only. The Qt files of the host carry no platform conditionals.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace korvel::host {

// Installs the crash filter for the whole process; the first thing the host does. On a fatal fault it
// writes native_crash.json into the run's log folder (allocating nothing) and lets the process end as it
// would have.
void installCrashFilter();

// Writes `content` (up to its NUL) as `fileName` into the log folder named by the pointer file, replacing
// the file and flushing it to disk. Never reports a failure: a missing pointer, folder or right writes
// nothing. Allocation-free and async-signal-safe on POSIX.
void writeFileToActiveLogsDir(const char* fileName, const char* content);

// Writes clean_exit.flag (the 13 bytes "clean_exit=1\n") through writeFileToActiveLogsDir.
void writeCleanExitFlag();

// One running instance per user (per machine on Windows).
enum class InstanceClaim {
    first,     // this process holds the guard
    second,    // another instance runs; it was asked to restore and raise its window: exit 0
    unguarded, // the guard could not be made: go on without it
};
InstanceClaim claimSingleInstance();

// For the first instance: a descriptor that becomes readable when a later start asks for the window (-1
// without one), and the call that takes that request (true when one was there).
int raiseRequestDescriptor();
bool takeRaiseRequest();

// The session ending or the process being asked to stop (SIGTERM, SIGHUP, SIGINT; on Windows the end of
// the logon): the clean-exit flag is written at once, then the returned descriptor becomes readable so
// the window can close the normal way. Returns -1 when it cannot be watched.
int watchSessionEnd();
void stopWatchingSessionEnd();
// Takes a pending stop request from the descriptor above.
void takeSessionEndRequest();

// Why no window can be shown, in one Spanish line, or empty when it can: a platform was chosen
// (QT_QPA_PLATFORM or -platform) or a display is there to answer. Checked before the Qt application object
// exists, because Qt aborts the process when its display does not answer.
std::string displayProblem(int argc, char** argv);

// A console for a debugged GUI run on Windows; nothing elsewhere (the terminal is already there).
void attachDebugConsole();

// The program's arguments after its own path, as UTF-8.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Gives the native window the light or dark title bar of the user's setting (Windows); nothing elsewhere.
void applySystemTheme(std::uintptr_t nativeWindow);

// The crash record's line, written into `out` (at most `size` bytes with the terminator) without
// allocating: {"exception_code":"0x%08X","address":"0x%016X","module":"...","timestamp_utc":"...Z"} and a
// line feed. A null module gives "unknown"; the module path is escaped as JSON (backslash, double quote and
// control characters; invalid UTF-8 as U+FFFD) and cut at 511 bytes only between whole characters and
// escapes. Returns the length written (0 when `size` is too small for the fixed parts).
std::size_t formatCrashRecord(char* out, std::size_t size, std::uint32_t code, std::uintptr_t address,
                              const char* module, long long unixSeconds);

} // namespace korvel::host
