#include "app/platform/printers/tcp_print_hand_off.h"

#include <algorithm>
#include <climits>
#include <cstring>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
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
bool transient(int error) {
    return error == WSAEWOULDBLOCK || error == WSAEINTR;
}
int pollOne(pollfd* p, int ms) {
    return WSAPoll(p, 1, ms);
}
std::string errorText(int error) {
    return "Error de red " + std::to_string(error);
}
#else
using Native = int;
constexpr int kShutSend = SHUT_WR;
#ifdef MSG_NOSIGNAL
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
std::string errorText(int error) {
    return std::strerror(error);
}
#endif

enum class Ready {
    yes,
    timedOut,
    error
};

Ready waitFor(Native fd, short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        pollfd p{};
        p.fd = fd;
        p.events = events;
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

TcpHandOff broken(Native fd, TcpHandOff out, TcpHandOff::Fin fin, int error = 0) {
    resetOnClose(fd);
    out.fin = fin;
    if (fin == TcpHandOff::Fin::failed) {
        out.error = errorText(error);
    }
    return out;
}

} // namespace

TcpHandOff handOffPrintJob(std::intptr_t descriptor, std::string_view job,
                           std::chrono::steady_clock::time_point deadline) {
    const auto fd = static_cast<Native>(descriptor);
    std::string stream;
    stream.reserve(job.size() + kRealTimeStatusQuery.size());
    stream.append(job).append(kRealTimeStatusQuery);
    const auto total = static_cast<std::int64_t>(stream.size());
    TcpHandOff out;
    while (out.sent < total) {
        const Ready ready = waitFor(fd, POLLOUT, deadline);
        if (ready == Ready::timedOut) {
            return broken(fd, out, TcpHandOff::Fin::timedOut);
        }
        if (ready == Ready::error) {
            return broken(fd, out, TcpHandOff::Fin::failed, lastError());
        }
        const auto n = ::send(fd, stream.data() + out.sent, static_cast<int>(total - out.sent), kSendFlags);
        if (n < 0) {
            const int error = lastError();
            if (transient(error)) {
                continue;
            }
            return broken(fd, out, TcpHandOff::Fin::failed, error);
        }
        out.sent += n;
    }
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
            if (isPrinterStatusByte(byte)) {
                out.fin = statusSaysOffline(byte) ? TcpHandOff::Fin::offline : TcpHandOff::Fin::taken;
                return out;
            }
        }
    }
}

} // namespace korvel::platform
