#pragma once

// Qt-free, so it builds with the Win32 toolchain alone (scripts/windows-objects).

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvel::platform {

// How a raw TCP print job ended on a connected socket.
struct TcpHandOff {
    enum class Fin {
        taken,    // every byte was read by the printer: it answered the status query or closed after our close
        offline,  // it read every byte but answered that it is off line (cover open, paper out): may print later
        failed,   // the connection broke or was reset before the printer confirmed
        timedOut, // the deadline passed before the printer confirmed
    };
    Fin fin = Fin::failed;
    std::int64_t sent = 0; // bytes the kernel took from us, not bytes the printer read
    std::string error;     // the system's text for `failed`
};

// The real-time status query (DLE EOT 1) sent after every job: a printer reads its input in order, so an
// answer means it read the whole job.
inline constexpr std::string_view kRealTimeStatusQuery{"\x10\x04\x01", 3};
// Whether `byte` is a printer-status answer to that query, and whether it says off line.
inline bool isPrinterStatusByte(unsigned char byte) {
    return (byte & 0x93) == 0x12;
}
inline bool statusSaysOffline(unsigned char byte) {
    return (byte & 0x08) != 0;
}

// A connection to a printer, or why there is none.
struct TcpConnection {
    std::intptr_t descriptor = -1; // connected and non-blocking; closed with closePrinterSocket
    bool timedOut = false;
    std::string error; // the system's text when it failed before the deadline
};

// An IP address and port: `bytes` in network order, the first 4 of them for IPv4.
struct PrinterEndpoint {
    std::array<unsigned char, 16> bytes{};
    bool ipv6 = false;
    std::uint16_t port = 0;
};

// Connects a new non-blocking TCP socket to `endpoint` before `deadline`, straight on the socket without
// any event loop: a print job is one short exchange.
TcpConnection connectToPrinter(const PrinterEndpoint& endpoint, std::chrono::steady_clock::time_point deadline);
void closePrinterSocket(std::intptr_t descriptor);

// A run of jobs on one thread (a lane printing what waits for its printer). While it lives there,
// closePrintedSocket keeps a printed job's socket open until the next connectToPrinter on the thread has
// returned (connected or not), or the run ends: closed first, its close delays the next connection, and a
// printer on a fast link waits for that. Runs nest; outside one, closePrintedSocket closes at once.
class PrintRun {
public:
    PrintRun();
    ~PrintRun();
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

private:
    friend void closePrintedSocket(std::intptr_t descriptor);
    friend TcpConnection connectToPrinter(const PrinterEndpoint&, std::chrono::steady_clock::time_point);
    void letGo();

    PrintRun* _outer;
    std::intptr_t _printed = -1;
};

// The socket of a job the printer confirmed (its sending side already shut).
void closePrintedSocket(std::intptr_t descriptor);

// Writes `job` and the status query on the connected, non-blocking socket `descriptor`, closes our sending
// side and waits until the printer confirms (a status answer, or its own clean close after reading our
// close) or the deadline passes. The kernel accepting bytes proves nothing: a printer that never reads, or
// resets, is not `taken`. On a failure or a time-out the connection is reset, so bytes still buffered never
// reach the printer after a later job. The caller closes the socket afterwards.
TcpHandOff handOffPrintJob(std::intptr_t descriptor, std::string_view job,
                           std::chrono::steady_clock::time_point deadline);

} // namespace korvel::platform
