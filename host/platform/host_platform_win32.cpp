/*
 * Gives the host its Windows services: the single-instance claim, crash and session-end records,
 * console, arguments and theme. The unhandled-exception filter and the hidden session window both
 * end in writeFileToActiveLogsDir(), which finds its folder through the pointer file and leaves
 * one small file there. A log write that fails is dropped silently, so a crash or a logoff goes on
 * either way. The mutex, the window and the event live in file-level globals. The window procedure
 * runs on the thread that called watchSessionEnd(), so that thread needs a message loop.
 */
#ifdef _WIN32
#include "host/platform/host_platform.h"
#include "host/platform/shared_files.h"

#include <windows.h>

#include <dwmapi.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <iostream>

namespace korvel::host {

namespace {

// The Global prefix makes the name one for all logon sessions of the machine, so a start in a
// second session finds the mutex too.
constexpr wchar_t kMutexName[] = L"Global\\KorvelQuillmarSingleInstanceMutex";
// FindWindowW compares the whole title, so a second start finds the first window only while it
// carries this text.
constexpr wchar_t kWindowTitle[] = L"Korvel quillmar";

HANDLE g_mutex = nullptr;
HWND g_sessionWindow = nullptr;
HANDLE g_sessionEvent = nullptr;

// Asks for the size first, then converts. The size counts the terminator: "abc" gives 4 and the
// string is cut back to 3. Null, empty and invalid UTF-16 text all come back as an empty string.
std::string wideToUtf8(const wchar_t* text) {
    if (text == nullptr) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    std::string out(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, out.data(), size, nullptr, nullptr) == 0) {
        return {};
    }
    out.resize(static_cast<std::size_t>(size - 1));
    return out;
}

// Runs in the faulting thread, so it keeps its text in fixed stack buffers. Without an exception
// record, code and address stay 0 and the record is still attempted.
LONG WINAPI nativeCrashFilter(EXCEPTION_POINTERS* pointers) {
    DWORD code = 0;
    void* address = nullptr;
    if (pointers != nullptr && pointers->ExceptionRecord != nullptr) {
        code = pointers->ExceptionRecord->ExceptionCode;
        address = pointers->ExceptionRecord->ExceptionAddress;
    }
    char module[512];
    bool known = false;
    if (address != nullptr) {
        HMODULE handle = nullptr;
        wchar_t path[MAX_PATH];
        // Looks the module up by an address inside it. The second flag leaves its reference count
        // alone, so there is no handle to release.
        if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               static_cast<LPCWSTR>(address), &handle) &&
            GetModuleFileNameW(handle, path, MAX_PATH) != 0) {
            const int size = WideCharToMultiByte(CP_UTF8, 0, path, -1, module, sizeof module, nullptr, nullptr);
            if (size <= 0) {
                module[0] = '\0';
            }
            known = true;
        }
    }
    SYSTEMTIME now{};
    GetSystemTime(&now);
    FILETIME file{};
    SystemTimeToFileTime(&now, &file);
    ULARGE_INTEGER ticks{};
    ticks.LowPart = file.dwLowDateTime;
    ticks.HighPart = file.dwHighDateTime;
    // FILETIME counts 100 ns steps since 1601, so dividing by 10,000,000 gives seconds, and
    // 11644473600 is the distance from 1601 to 1970. 116444736000000000 ticks therefore give 0.
    const long long unixSeconds = static_cast<long long>(ticks.QuadPart / 10000000ULL) - 11644473600LL;
    char record[1024];
    if (formatCrashRecord(record, sizeof record, code, reinterpret_cast<std::uintptr_t>(address),
                          known ? module : nullptr, unixSeconds) > 0) {
        writeFileToActiveLogsDir(kNativeCrashName, record);
    }
    return EXCEPTION_EXECUTE_HANDLER;
}

// A hidden window that hears the end of the logon, which Qt's own windows do not report as such.
LRESULT CALLBACK sessionWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A zero wParam means the session is not ending after all, so no flag may be written then.
    // Windows can end the process as soon as this returns, which is why the flag is written here
    // and not queued for later.
    if (message == WM_ENDSESSION && wParam != 0) {
        writeCleanExitFlag();
        if (g_sessionEvent != nullptr) {
            SetEvent(g_sessionEvent);
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

void installCrashFilter() {
    SetUnhandledExceptionFilter(nativeCrashFilter);
}

void writeFileToActiveLogsDir(const char* fileName, const char* content) {
    if (fileName == nullptr || content == nullptr) {
        return;
    }
    char pointerPath[MAX_PATH];
    if (!activeLogsPointerPath(pointerPath, sizeof pointerPath)) {
        return;
    }
    wchar_t widePointer[MAX_PATH];
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, pointerPath, -1, widePointer, MAX_PATH) == 0) {
        return;
    }
    HANDLE pointer = CreateFileW(widePointer, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (pointer == INVALID_HANDLE_VALUE) {
        return;
    }
    char folder[1024];
    DWORD got = 0;
    // One byte is held back for the terminator that is set after trimming.
    const BOOL read = ReadFile(pointer, folder, sizeof folder - 1, &got, nullptr);
    CloseHandle(pointer);
    if (!read || got == 0) {
        return;
    }
    // A line end after the path would become part of the folder name. "C:\logs" followed by CR and
    // LF is 9 bytes and is cut to 7.
    while (got > 0 && (folder[got - 1] == ' ' || folder[got - 1] == '\r' || folder[got - 1] == '\n')) {
        --got;
    }
    if (got == 0) {
        return;
    }
    folder[got] = '\0';
    wchar_t wideFolder[MAX_PATH];
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, folder, -1, wideFolder, MAX_PATH) == 0) {
        return;
    }
    wchar_t wideName[MAX_PATH];
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, fileName, -1, wideName, MAX_PATH) == 0) {
        return;
    }
    wchar_t target[MAX_PATH];
    // With _TRUNCATE a path that does not fit returns -1, so no file is created under a cut-off
    // name.
    const int length = _snwprintf_s(target, MAX_PATH, _TRUNCATE, L"%s\\%s", wideFolder, wideName);
    if (length < 0) {
        return;
    }
    HANDLE file =
        CreateFileW(target, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    DWORD written = 0;
    WriteFile(file, content, static_cast<DWORD>(std::strlen(content)), &written, nullptr);
    // Pushes the text to the disk now, as the process or the machine may be about to stop.
    FlushFileBuffers(file);
    CloseHandle(file);
}

void writeCleanExitFlag() {
    writeFileToActiveLogsDir(kCleanExitFlagName, kCleanExitFlagContent);
}

InstanceClaim claimSingleInstance() {
    // The existence of the named object is the claim, not its ownership, hence FALSE. The first
    // process must keep the handle open: once the last handle closes, the name is gone and the
    // next start counts as first.
    g_mutex = CreateMutexW(nullptr, FALSE, kMutexName);
    if (g_mutex == nullptr) {
        return InstanceClaim::unguarded;
    }
    // CreateMutexW also returns a valid handle when the name already exists, so the last error has
    // to be read before another call replaces it.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(g_mutex);
        g_mutex = nullptr;
        if (HWND window = FindWindowW(nullptr, kWindowTitle)) {
            if (IsIconic(window)) {
                ShowWindow(window, SW_RESTORE);
            }
            SetForegroundWindow(window);
        }
        return InstanceClaim::second;
    }
    return InstanceClaim::first;
}

// The second start raises the first window itself (FindWindowW above): nothing to watch here.
int raiseRequestDescriptor() {
    return -1;
}

bool takeRaiseRequest() {
    return false;
}

// There is no descriptor to poll on Windows, so the answer is -1 and QuitSignals makes no
// notifier. A repeated call returns before it would create a second window.
int watchSessionEnd() {
    if (g_sessionWindow != nullptr) {
        return -1;
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = sessionWindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"KORVEL_SESSION_END_WINDOW";
    RegisterClassW(&windowClass);
    // A top-level window that is never shown, not a message-only one, because message-only windows
    // do not receive broadcast messages such as the end of the session.
    g_sessionWindow = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, nullptr, nullptr,
                                      windowClass.hInstance, nullptr);
    g_sessionEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return -1;
}

void stopWatchingSessionEnd() {
    if (g_sessionWindow != nullptr) {
        DestroyWindow(g_sessionWindow);
        g_sessionWindow = nullptr;
    }
}

void takeSessionEndRequest() {}

std::string displayProblem(int, char**) {
    return {};
}

void attachDebugConsole() {
    // The order matters: a parent's console is used as it is, and a new one is opened only when a
    // debugger is attached.
    if (AttachConsole(ATTACH_PARENT_PROCESS) || !IsDebuggerPresent() || !AllocConsole()) {
        return;
    }
    FILE* stream = nullptr;
    if (freopen_s(&stream, "CONOUT$", "w", stdout) != 0) {
        _dup2(_fileno(stdout), 1);
    }
    if (freopen_s(&stream, "CONOUT$", "w", stderr) != 0) {
        _dup2(_fileno(stdout), 2);
    }
    std::ios::sync_with_stdio();
}

// Reads the wide command line instead of argv, whose narrow text can lose characters outside the
// code page. Index 0, the program, is skipped. An argument that cannot be converted stays as an
// empty string, so those after it keep their places.
std::vector<std::string> commandLineArguments(int, char**) {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** split = CommandLineToArgvW(GetCommandLineW(), &count);
    if (split == nullptr) {
        return arguments;
    }
    for (int i = 1; i < count; ++i) {
        arguments.push_back(wideToUtf8(split[i]));
    }
    LocalFree(split);
    return arguments;
}

// Without a DWORD value to read, the window is left as it is. The registry value says "light" and
// the attribute takes "dark", so 0 becomes TRUE.
void applySystemTheme(std::uintptr_t nativeWindow) {
    DWORD light = 1;
    DWORD size = sizeof light;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size) != ERROR_SUCCESS) {
        return;
    }
    const BOOL dark = light == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(reinterpret_cast<HWND>(nativeWindow), 20, &dark, sizeof dark);
}

} // namespace korvel::host
#endif
