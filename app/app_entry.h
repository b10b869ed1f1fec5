#pragma once

#if defined(_WIN32)
#define KORVEL_APP_EXPORT __declspec(dllexport)
#else
#define KORVEL_APP_EXPORT __attribute__((visibility("default")))
#endif

class QMainWindow;

// The one entry point of the app library. The host has created the Qt application object and the main
// window; the app builds itself into `window` and returns 0, or a non-zero code when it cannot start.
// The host runs the event loop afterwards. The arguments are the program's own, passed on unread.
extern "C" KORVEL_APP_EXPORT int korvel_app_start(QMainWindow* window, int argc, char** argv);

// The symbol the host resolves; keep in step with the declaration above.
inline constexpr const char* kKorvelAppEntrySymbol = "korvel_app_start";
using KorvelAppStartFn = int (*)(QMainWindow*, int, char**);
