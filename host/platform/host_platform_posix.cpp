/*
 * Covers the host's needs on POSIX with plain system calls and a few process-wide descriptors and
 * buffers. Crash and stop signals both end in writeFileToActiveLogsDir(), which reads the log
 * folder's name from a pointer file whose path must have been remembered beforehand, outside any
 * handler. A file lock decides which process is the first instance, and a Unix socket beside it
 * carries later starts' requests to show the window. Stop signals reach the event loop through a
 * pipe. The display check stands apart and only inspects arguments, environment and socket files.
 */
#include "host/platform/host_platform.h"
#include "host/platform/shared_files.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <ucontext.h>
#include <unistd.h>

namespace korvel::host {

namespace {

// ---- shared files (async-signal-safe: open, read, write, fsync, close on fixed buffers) ----

constexpr std::size_t kPathSize = 4096;

// Found once at start: reading the environment is not safe inside a signal handler.
char g_pointerPath[kPathSize] = {};

// Does nothing once a path is stored, so installCrashFilter() and watchSessionEnd() can both call
// it in either order. While the path is empty, writeFileToActiveLogsDir() writes nothing.
void rememberPointerPath() {
    if (g_pointerPath[0] == '\0') {
        activeLogsPointerPath(g_pointerPath, sizeof g_pointerPath);
    }
}

// write() may take only part of the data or be interrupted by a signal, so it loops until
// everything is out. Any other error ends it silently, since a caller in a signal handler has
// nobody to tell.
void writeAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        data += written;
        length -= static_cast<std::size_t>(written);
    }
}

// ---- crash filter ----

struct CrashSignal {
    int number;
    std::uint32_t code;
};
// Drives both the registration in installCrashFilter() and the lookup in onCrash(), so a signal
// added here is caught and has its code.
constexpr CrashSignal kCrashSignals[] = {
    {SIGSEGV, 0xC0000005u}, {SIGILL, 0xC000001Du}, {SIGFPE, 0xC0000094u}, {SIGBUS, 0xC0000006u}, {SIGABRT, 0x40000015u},
};

// Stack for the crash handler, since after a stack overflow the normal one has no room left. It
// must hold the handler's local buffers: onCrash() and moduleOf() together take about 13.5 KiB.
alignas(16) char g_alternateStack[64 * 1024];

// Gives the address of the instruction that was running, not the memory address it tried to reach.
// 0 means unknown, and onCrash() then skips the module lookup.
std::uintptr_t faultingInstruction(void* context) {
    if (context == nullptr) {
        return 0;
    }
    const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
    return static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(uc->uc_mcontext.pc);
#else
    (void)uc;
    return 0;
#endif
}

// Leaves `p` on the first character that is not a lower-case hex digit: on "7f3a-7f40" it returns
// 0x7f3a and stops at the dash. Without any digit it returns 0 and does not move.
std::uintptr_t parseHex(const char*& p) {
    std::uintptr_t value = 0;
    for (;; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            value = value * 16 + static_cast<std::uintptr_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            value = value * 16 + static_cast<std::uintptr_t>(c - 'a' + 10);
        } else {
            return value;
        }
    }
}

// Looks `address` up in /proc/self/maps and copies the path of its mapping into `module`; false when none.
bool moduleOf(std::uintptr_t address, char* module, std::size_t size) {
    // Read with bare system calls into stack buffers, because stdio could allocate inside the
    // crash handler. A line may straddle two chunks, so `line` and `lineLength` live outside the
    // read loop.
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    char line[kPathSize + 256];
    std::size_t lineLength = 0;
    bool found = false;
    char chunk[4096];
    bool overlong = false;
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        for (ssize_t i = 0; i < got && !found; ++i) {
            if (chunk[i] != '\n') {
                // Keeps one byte free for the terminator added at the line's end. The rest of a
                // longer line is dropped and the line is marked, so that a cut path is never
                // reported.
                if (lineLength + 1 < sizeof line) {
                    line[lineLength++] = chunk[i];
                } else {
                    overlong = true;
                }
                continue;
            }
            line[lineLength] = '\0';
            // "start-end perms offset dev inode   path"
            const char* p = line;
            const std::uintptr_t start = parseHex(p);
            // Stays 0 when the dash is missing, and then no address can match the line.
            std::uintptr_t end = 0;
            if (*p == '-') {
                ++p;
                end = parseHex(p);
            }
            // The end is exclusive: 0x401000 is outside 400000-401000 and belongs to a mapping
            // that starts there.
            if (!overlong && address >= start && address < end) {
                int field = 0;
                // Skips four words after the range: in "400000-401000 r-xp 00000000 08:01 123
                // /usr/bin/x" this passes "r-xp" to "123", and the next loop skips the padding
                // before the path.
                while (*p != '\0' && field < 4) { // perms, offset, dev, inode
                    while (*p == ' ') {
                        ++p;
                    }
                    while (*p != ' ' && *p != '\0') {
                        ++p;
                    }
                    ++field;
                }
                while (*p == ' ') {
                    ++p;
                }
                // Only names that start with a slash are file paths; the kernel also lists names
                // such as [stack] and [vdso].
                if (*p == '/') {
                    std::size_t n = std::strlen(p);
                    if (n + 1 <= size) {
                        std::memcpy(module, p, n + 1);
                        found = true;
                    }
                }
                if (!found) {
                    break;
                }
            }
            lineLength = 0;
            overlong = false;
        }
        if (found) {
            break;
        }
    }
    ::close(fd);
    return found;
}

// Runs on the alternate stack and must not touch the heap, which may be the very thing that is
// damaged. The signal stays blocked while its handler runs, so the raise() at the end only marks
// it pending, and the default action follows on return.
void onCrash(int number, siginfo_t*, void* context) {
    std::uint32_t code = 0;
    for (const CrashSignal& crash : kCrashSignals) {
        if (crash.number == number) {
            code = crash.code;
        }
    }
    const std::uintptr_t address = faultingInstruction(context);
    char module[kPathSize];
    // `module` is filled only when this is true; otherwise the formatter gets null and writes
    // "unknown".
    const bool known = address != 0 && moduleOf(address, module, sizeof module);
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Large enough for the longest record formatCrashRecord() can build, so the path's length
    // cannot make it return 0.
    char record[1024];
    if (formatCrashRecord(record, sizeof record, code, address, known ? module : nullptr, now.tv_sec) > 0) {
        writeFileToActiveLogsDir(kNativeCrashName, record);
    }
    // The handler was reset to the default on entry: the signal ends the process once this returns.
    ::raise(number);
}

// ---- session end ----

int g_sessionPipe[2] = {-1, -1};

// The flag is written before the pipe is signalled, so it exists even if the process is killed
// before the event loop reacts. errno is restored because the interrupted code may be about to
// read it.
void onSessionEnd(int) {
    const int saved = errno;
    writeCleanExitFlag();
    const char byte = 1;
    // The pipe does not block: when it is full the byte is dropped, which loses nothing because
    // the descriptor is readable already.
    [[maybe_unused]] const ssize_t written = ::write(g_sessionPipe[1], &byte, 1);
    errno = saved;
}

// ---- single instance ----

int g_lockFd = -1;
// Stays -1 when the socket could not be set up; this process is still the first instance, but
// later starts cannot raise its window.
int g_listenFd = -1;

// A folder only this user can use: XDG_RUNTIME_DIR, else one of our own in /tmp that must be ours and 0700.
bool instanceFolder(char* folder, std::size_t size) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    int length = 0;
    if (runtime != nullptr && *runtime == '/') {
        length = std::snprintf(folder, size, "%s/korvel_quillmar", runtime);
    } else {
        length = std::snprintf(folder, size, "/tmp/korvel_quillmar-%u", static_cast<unsigned>(::getuid()));
    }
    // snprintf() returns the length it needed, so a value of `size` or more means the path was
    // cut.
    if (length <= 0 || static_cast<std::size_t>(length) >= size) {
        return false;
    }
    // An existing folder is accepted here and judged by the checks below.
    if (::mkdir(folder, 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat info {};
    // lstat() does not follow links, so a symbolic link under this name fails the directory test.
    // The mask demands that group and others have no rights: 0700 & 077 is 0, while 0755 & 077
    // leaves 055 and is refused.
    return ::lstat(folder, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & 077) == 0;
}

// Used by both the listener and the later start, so they agree on the name. sun_path is short (108
// bytes on Linux), and a path that does not fit is refused, not cut.
bool socketAddress(const char* folder, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    const int length = std::snprintf(address.sun_path, sizeof address.sun_path, "%s/instance.sock", folder);
    return length > 0 && static_cast<std::size_t>(length) < sizeof address.sun_path;
}

void askFirstInstanceToRaise(const char* folder) {
    sockaddr_un address{};
    if (!socketAddress(folder, address)) {
        return;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return;
    }
    // The first instance may be between its lock and its listen: a few short tries.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            // The first instance closes without reading: a write must not raise SIGPIPE here.
            [[maybe_unused]] const ssize_t sent = ::send(fd, "raise\n", 6, MSG_NOSIGNAL);
            break;
        }
        ::usleep(50 * 1000);
    }
    ::close(fd);
}

// Treats a variable that is set but empty like one that is not set.
const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Looks only at the file's type and opens no connection.
bool isSocket(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// ":0" or ":0.1" names the local X server's socket; a display with a host name is reached over the network
// and taken on trust.
bool localX11Answers(std::string_view display) {
    if (display.empty() || display.front() != ':') {
        return true;
    }
    std::string_view number = display.substr(1);
    // Drops the screen number: ":0.1" becomes "0" and leads to /tmp/.X11-unix/X0. Without a dot,
    // find() returns npos and the whole text is kept.
    number = number.substr(0, number.find('.'));
    return isSocket("/tmp/.X11-unix/X" + std::string(number));
}

// An absolute name is the socket's own path; any other is looked up in the runtime folder, so
// "wayland-0" with /run/user/1000 gives /run/user/1000/wayland-0.
bool waylandAnswers(const char* name) {
    if (name[0] == '/') {
        return isSocket(name);
    }
    const char* runtime = environment("XDG_RUNTIME_DIR");
    return runtime != nullptr && isSocket(std::string(runtime) + "/" + name);
}

} // namespace

// Called from signal handlers as well as normal code, so it keeps to system calls and fixed stack
// buffers. The pointer file is read anew on each call, so the folder it names at that moment is
// the one used.
void writeFileToActiveLogsDir(const char* fileName, const char* content) {
    if (fileName == nullptr || content == nullptr || g_pointerPath[0] == '\0') {
        return;
    }
    const int pointer = ::open(g_pointerPath, O_RDONLY | O_CLOEXEC);
    if (pointer < 0) {
        return;
    }
    char folder[1024];
    ssize_t got = 0;
    do {
        got = ::read(pointer, folder, sizeof folder - 1);
    } while (got < 0 && errno == EINTR);
    ::close(pointer);
    if (got <= 0) {
        return;
    }
    std::size_t length = static_cast<std::size_t>(got);
    // Only spaces, carriage returns and line feeds are trimmed; a tab stays part of the path.
    while (length > 0 && (folder[length - 1] == ' ' || folder[length - 1] == '\r' || folder[length - 1] == '\n')) {
        --length;
    }
    const std::size_t nameLength = std::strlen(fileName);
    char target[kPathSize];
    // Counts the folder, the slash, the name and the terminator. A pointer file holding only
    // blanks ends here too; otherwise the target would lie in the root folder.
    if (length == 0 || length + 1 + nameLength + 1 > sizeof target) {
        return;
    }
    std::memcpy(target, folder, length);
    target[length] = '/';
    // The extra byte copies the name's terminator, which also ends the joined path.
    std::memcpy(target + length + 1, fileName, nameLength + 1);
    const int fd = ::open(target, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return;
    }
    writeAll(fd, content, std::strlen(content));
    ::fsync(fd);
    ::close(fd);
}

// May run twice in one run, from onSessionEnd() and again when main() ends; the second call
// replaces the file with the same content.
void writeCleanExitFlag() {
    writeFileToActiveLogsDir(kCleanExitFlagName, kCleanExitFlagContent);
}

// The pointer path and the alternate stack are set up before the handlers, because a fault can
// arrive as soon as the first one is registered.
void installCrashFilter() {
    rememberPointerPath();
    stack_t stack{};
    stack.ss_sp = g_alternateStack;
    stack.ss_size = sizeof g_alternateStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = onCrash;
    sigemptyset(&action.sa_mask);
    // SA_SIGINFO supplies the context that holds the instruction address, SA_ONSTACK selects the
    // alternate stack, and SA_RESETHAND restores the default action that the handler's closing
    // raise() relies on.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    for (const CrashSignal& crash : kCrashSignals) {
        ::sigaction(crash.number, &action, nullptr);
    }
}

// The lock alone decides the answer; the socket is an extra. Trouble with the folder or the lock
// file gives `unguarded`, so the program still starts, and only a lock held elsewhere gives
// `second`.
InstanceClaim claimSingleInstance() {
    char folder[512];
    if (!instanceFolder(folder, sizeof folder)) {
        return InstanceClaim::unguarded;
    }
    // Always fits: a folder of at most 511 characters, 14 for "/instance.lock" and the terminator
    // make 526.
    char lockPath[600];
    std::snprintf(lockPath, sizeof lockPath, "%s/instance.lock", folder);
    const int fd = ::open(lockPath, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return InstanceClaim::unguarded;
    }
    // The kernel frees the lock when the process ends in any way, so a crashed run never blocks the next.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close(), which may change errno.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        if (!held) {
            return InstanceClaim::unguarded;
        }
        askFirstInstanceToRaise(folder);
        return InstanceClaim::second;
    }
    // Kept open for the rest of the run, since closing the descriptor would release the lock.
    g_lockFd = fd;
    sockaddr_un address{};
    if (socketAddress(folder, address)) {
        ::unlink(address.sun_path); // left by a run that ended without cleaning up; we hold the lock
        // Must not block: takeRaiseRequest() accepts until nothing is waiting, and a blocking
        // socket would freeze the window's thread there.
        const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (listener >= 0 && ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(listener, 4) == 0) {
            g_listenFd = listener;
        } else if (listener >= 0) {
            ::close(listener);
        }
    }
    return InstanceClaim::first;
}

int raiseRequestDescriptor() {
    return g_listenFd;
}

// Takes all waiting connections at once, so several quick starts raise the window a single time.
// False means that none was waiting.
bool takeRaiseRequest() {
    if (g_listenFd < 0) {
        return false;
    }
    bool any = false;
    for (;;) {
        const int client = ::accept4(g_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            return any;
        }
        // The request's content is not needed: a connection is the request; the arguments are dropped.
        ::close(client);
        any = true;
    }
}

// The pipe is made before the handlers are registered because they write to it. A repeated call
// keeps the existing pipe and returns the same descriptor.
int watchSessionEnd() {
    rememberPointerPath();
    if (g_sessionPipe[0] < 0 && ::pipe2(g_sessionPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return -1;
    }
    struct sigaction action {};
    action.sa_handler = onSessionEnd;
    sigemptyset(&action.sa_mask);
    // Lets many interrupted system calls resume by themselves, so code elsewhere sees fewer EINTR
    // failures.
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(number, &action, nullptr);
    }
    return g_sessionPipe[0];
}

// Leaves the pipe open for a later watchSessionEnd(). From here on these signals end the process
// at once, without writing the flag.
void stopWatchingSessionEnd() {
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        ::signal(number, SIG_DFL);
    }
}

void takeSessionEndRequest() {
    char bytes[16];
    // Empties the pipe so that the descriptor stops being readable; several signals thus count as
    // one request. The read end does not block, so the loop ends when nothing is left.
    while (g_sessionPipe[0] >= 0 && ::read(g_sessionPipe[0], bytes, sizeof bytes) > 0) {
    }
}

void attachDebugConsole() {}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return arguments;
}

void applySystemTheme(std::uintptr_t) {}

// Tries the cheapest evidence first and returns at the first sign that a window is possible: a
// chosen platform, then Wayland, then X11. A Wayland display that does not answer is no failure
// yet, because X11 may still serve.
std::string displayProblem(int argc, char** argv) {
    if (environment("QT_QPA_PLATFORM") != nullptr) {
        return {};
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            return {};
        }
    }
    const char* wayland = environment("WAYLAND_DISPLAY");
    if (wayland != nullptr && waylandAnswers(wayland)) {
        return {};
    }
    const char* x11 = environment("DISPLAY");
    if (x11 != nullptr) {
        if (localX11Answers(x11)) {
            return {};
        }
        // With both displays set and neither answering, the message names the X11 one; the Wayland
        // text below is reached only when DISPLAY is unset or empty.
        return std::string("No hay pantalla: la pantalla ") + x11 +
               " no responde. Inicia el programa desde el escritorio, o usa QT_QPA_PLATFORM=offscreen para "
               "correrlo sin ventana.";
    }
    if (wayland != nullptr) {
        return std::string("No hay pantalla: la pantalla Wayland ") + wayland +
               " no responde. Inicia el programa desde el escritorio, o usa QT_QPA_PLATFORM=offscreen para "
               "correrlo sin ventana.";
    }
    return "No hay pantalla (DISPLAY y WAYLAND_DISPLAY vacíos). Inicia el programa desde el escritorio, o usa "
           "QT_QPA_PLATFORM=offscreen para correrlo sin ventana.";
}

} // namespace korvel::host
