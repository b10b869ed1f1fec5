/*
 * Delivers a print job over a raw TCP socket and finds out whether the printer read it.
 * connectToPrinter opens a non-blocking socket, handOffPrintJob writes the job and waits for
 * proof, and the caller then closes the socket. One deadline bounds each of these exchanges, with
 * waitFor doing the waiting. A thread-local PrintRun can hold a printed job's socket open until
 * the next connection attempt is over. The helpers at the top give Winsock and POSIX sockets one
 * shape.
 */
#include "app/platform/printers/tcp_print_hand_off.h"

#include <algorithm>
#include <climits>
#include <cstring>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace korvel::platform {

namespace {

#ifdef _WIN32
using Native = SOCKET;
constexpr int kShutSend = SD_SEND;
constexpr int kSendFlags = 0;
int lastError() {
    return WSAGetLastError();
}
// Errors that mean "try again", not that the connection is lost.
bool transient(int error) {
    return error == WSAEWOULDBLOCK || error == WSAEINTR;
}
int pollOne(pollfd* p, int ms) {
    return WSAPoll(p, 1, ms);
}
constexpr Native kInvalid = INVALID_SOCKET;
bool connectPending(int error) {
    return error == WSAEWOULDBLOCK || error == WSAEINPROGRESS;
}
bool prepareSocket(Native fd) {
    u_long on = 1;
    return ::ioctlsocket(fd, FIONBIO, &on) == 0;
}
void closeNative(Native fd) {
    ::closesocket(fd);
}
bool socketsReady() {
    // The static local runs WSAStartup once, even with several threads calling, and keeps its
    // result.
    static const bool started = [] {
        WSADATA data;
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}
std::string errorText(int error) {
    return "Error de red " + std::to_string(error);
}
#else
using Native = int;
constexpr int kShutSend = SHUT_WR;
#ifdef MSG_NOSIGNAL
// Writing to a connection the printer has closed then gives an error instead of a SIGPIPE, which
// by default ends the process.
constexpr int kSendFlags = MSG_NOSIGNAL;
#else
constexpr int kSendFlags = 0;
#endif
int lastError() {
    return errno;
}
bool transient(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}
int pollOne(pollfd* p, int ms) {
    return ::poll(p, 1, ms);
}
constexpr Native kInvalid = -1;
bool connectPending(int error) {
    // A connect interrupted by a signal goes on in the background, so EINTR is waited for just
    // like EINPROGRESS.
    return error == EINPROGRESS || error == EINTR;
}
// Non-blocking, and not inherited by a program this one starts.
bool prepareSocket(Native fd) {
    const int flags = ::fcntl(fd, F_GETFL, 0);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 && ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}
void closeNative(Native fd) {
    ::close(fd);
}
bool socketsReady() {
    return true;
}
std::string errorText(int error) {
    return std::strerror(error);
}
#endif

enum class Ready {
    yes,
    timedOut,
    error
};

// Waits for one socket until the deadline. On Ready::error the system's error code is still in
// place for the caller to read with lastError.
Ready waitFor(Native fd, short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        pollfd p{};
        p.fd = fd;
        p.events = events;
        // Worked out again each round, so interruptions do not extend the wait. Rounding up turns
        // 0.4 ms left into 1 ms instead of a busy loop at 0. A passed deadline gives 0, which
        // still checks the socket once; a negative value would make poll wait for ever.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int ms = static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, INT_MAX));
        const int r = pollOne(&p, ms);
        if (r > 0) {
            return Ready::yes; // errors and hang-ups are reported by the send or receive that follows
        }
        if (r == 0) {
            return Ready::timedOut;
        }
        if (!transient(lastError())) {
            return Ready::error;
        }
    }
}

// Closing after this resets the connection and drops what the kernel still holds for the printer.
void resetOnClose(Native fd) {
    linger option{};
    option.l_onoff = 1;
    option.l_linger = 0;
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&option), sizeof option);
}

// Takes `out` by value, so the count of bytes sent survives into the result. The error code comes
// in as an argument, read before setsockopt can replace it.
TcpHandOff broken(Native fd, TcpHandOff out, TcpHandOff::Fin fin, int error = 0) {
    resetOnClose(fd);
    out.fin = fin;
    if (fin == TcpHandOff::Fin::failed) {
        out.error = errorText(error);
    }
    return out;
}

// The innermost run living on this thread, or null outside a run.
thread_local PrintRun* currentRun = nullptr;

// Makes one attempt; each path that fails after the socket exists closes it, so the caller owns a
// descriptor only on success.
TcpConnection connectOnce(const PrinterEndpoint& endpoint, std::chrono::steady_clock::time_point deadline) {
    TcpConnection out;
    if (!socketsReady()) {
        out.error = errorText(lastError());
        return out;
    }
    sockaddr_storage storage{};
    int length = 0;
    if (endpoint.ipv6) {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
        in6->sin6_family = AF_INET6;
        // The port is in host order and needs swapping on little-endian machines: 9100 is 0x238C
        // and travels as 23 8C. The address bytes are in network order already and are copied as
        // they are.
        in6->sin6_port = htons(endpoint.port);
        std::memcpy(&in6->sin6_addr, endpoint.bytes.data(), 16);
        length = sizeof(sockaddr_in6);
    } else {
        auto* in4 = reinterpret_cast<sockaddr_in*>(&storage);
        in4->sin_family = AF_INET;
        in4->sin_port = htons(endpoint.port);
        std::memcpy(&in4->sin_addr, endpoint.bytes.data(), 4);
        length = sizeof(sockaddr_in);
    }
    const auto* target = reinterpret_cast<const sockaddr*>(&storage);
#ifdef SOCK_NONBLOCK
    // Made non-blocking and kept from a started program by the call that makes it: three calls fewer a job.
    const Native fd = ::socket(target->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    const bool prepared = true;
#else
    const Native fd = ::socket(target->sa_family, SOCK_STREAM, IPPROTO_TCP);
    const bool prepared = false;
#endif
    if (fd == kInvalid) {
        out.error = errorText(lastError());
        return out;
    }
    const auto fail = [&](int error) {
        out.error = errorText(error);
        closeNative(fd);
        return out;
    };
    if (!prepared && !prepareSocket(fd)) {
        return fail(lastError());
    }
    if (::connect(fd, target, length) != 0) {
        const int error = lastError();
        if (!connectPending(error)) {
            return fail(error);
        }
        // Writable means that the attempt is over, not that it worked: a refused connection wakes
        // the wait too. SO_ERROR below tells the two apart.
        const Ready ready = waitFor(fd, POLLOUT, deadline);
        if (ready == Ready::timedOut) {
            out.timedOut = true;
            closeNative(fd);
            return out;
        }
        if (ready == Ready::error) {
            return fail(lastError());
        }
        int result = 0;
#ifdef _WIN32
        int size = sizeof result;
#else
        socklen_t size = sizeof result;
#endif
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&result), &size) != 0) {
            return fail(lastError());
        }
        if (result != 0) {
            return fail(result);
        }
    }
    out.descriptor = static_cast<std::intptr_t>(fd);
    return out;
}

} // namespace

// Remembers the run around this one, which the destructor puts back; nested runs must therefore
// end in reverse order on the thread that made them.
PrintRun::PrintRun() : _outer(currentRun) {
    currentRun = this;
}

PrintRun::~PrintRun() {
    letGo();
    currentRun = _outer;
}

void PrintRun::letGo() {
    closePrinterSocket(_printed);
    // Forgotten once closed, since the system may give the same number to a new socket.
    _printed = -1;
}

void closePrintedSocket(std::intptr_t descriptor) {
    if (currentRun == nullptr) {
        closePrinterSocket(descriptor);
        return;
    }
    // A run holds at most one socket, so the one kept before is closed first.
    currentRun->letGo();
    currentRun->_printed = descriptor;
}

TcpConnection connectToPrinter(const PrinterEndpoint& endpoint, std::chrono::steady_clock::time_point deadline) {
    // Connects before letting go of the previous socket; the other order would make this
    // connection wait for that close.
    TcpConnection out = connectOnce(endpoint, deadline);
    // Connected or not, the job before this one is done with.
    if (currentRun != nullptr) {
        currentRun->letGo();
    }
    return out;
}

void closePrinterSocket(std::intptr_t descriptor) {
    if (descriptor >= 0) {
        closeNative(static_cast<Native>(descriptor));
    }
}

TcpHandOff handOffPrintJob(std::intptr_t descriptor, std::string_view job,
                           std::chrono::steady_clock::time_point deadline) {
    const auto fd = static_cast<Native>(descriptor);
    std::string stream;
    stream.reserve(job.size() + kRealTimeStatusQuery.size());
    // The query travels behind the job in the same stream: a 500-byte job makes 503 bytes to send.
    stream.append(job).append(kRealTimeStatusQuery);
    const auto total = static_cast<std::int64_t>(stream.size());
    TcpHandOff out;
    // A fresh connection has room for a receipt: write first, and wait for room only when the kernel has none.
    bool room = true;
    while (out.sent < total) {
        if (!room) {
            const Ready ready = waitFor(fd, POLLOUT, deadline);
            if (ready == Ready::timedOut) {
                return broken(fd, out, TcpHandOff::Fin::timedOut);
            }
            if (ready == Ready::error) {
                return broken(fd, out, TcpHandOff::Fin::failed, lastError());
            }
        }
        // May take fewer bytes than offered; `sent` marks where the next round goes on.
        const auto n = ::send(fd, stream.data() + out.sent, static_cast<int>(total - out.sent), kSendFlags);
        if (n < 0) {
            const int error = lastError();
            if (transient(error)) {
                room = false;
                continue;
            }
            return broken(fd, out, TcpHandOff::Fin::failed, error);
        }
        out.sent += n;
        room = true;
    }
    // Shuts the sending side alone, so the printer's answer can still be received.
    if (::shutdown(fd, kShutSend) != 0) {
        return broken(fd, out, TcpHandOff::Fin::failed, lastError());
    }
    // The printer reads our close only after every byte before it: its close, or its status answer, is
    // the proof that it took the job.
    char answer[64];
    for (;;) {
        const Ready ready = waitFor(fd, POLLIN, deadline);
        if (ready == Ready::timedOut) {
            return broken(fd, out, TcpHandOff::Fin::timedOut);
        }
        if (ready == Ready::error) {
            return broken(fd, out, TcpHandOff::Fin::failed, lastError());
        }
        const auto n = ::recv(fd, answer, sizeof answer, 0);
        // Zero is the printer's orderly close, which counts as proof even without a status byte.
        if (n == 0) {
            out.fin = TcpHandOff::Fin::taken;
            return out;
        }
        if (n < 0) {
            const int error = lastError();
            if (transient(error)) {
                continue;
            }
            return broken(fd, out, TcpHandOff::Fin::failed, error);
        }
        for (int i = 0; i < n; ++i) {
            const auto byte = static_cast<unsigned char>(answer[i]);
            // Other bytes are skipped and the wait goes on. 0x12 is a status byte and means taken;
            // 0x1A also passes the mask but has bit 0x08 set, so it means offline; 0x11 is no
            // status byte.
            if (isPrinterStatusByte(byte)) {
                out.fin = statusSaysOffline(byte) ? TcpHandOff::Fin::offline : TcpHandOff::Fin::taken;
                return out;
            }
        }
    }
}

} // namespace korvel::platform
