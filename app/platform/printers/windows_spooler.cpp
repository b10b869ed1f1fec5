/*
 * Talks to the Windows print spooler by printer name, opening and closing a handle within each
 * call, so nothing is kept between calls.
 */
#include "app/platform/printers/windows_spooler.h"

#ifdef _WIN32

#include <windows.h>
#include <winspool.h>

#include <stdexcept>

namespace korvel::platform::windows_spooler {

bool canOpen(const std::wstring& printer) {
    HANDLE handle = nullptr;
    if (!OpenPrinterW(const_cast<LPWSTR>(printer.c_str()), &handle, nullptr)) {
        return false;
    }
    ClosePrinter(handle);
    return true;
}

bool writeRawJob(const std::wstring& printer, const char* bytes, std::size_t size) {
    HANDLE handle = nullptr;
    if (!OpenPrinterW(const_cast<LPWSTR>(printer.c_str()), &handle, nullptr)) {
        return false;
    }
    DOC_INFO_1W document{};
    wchar_t name[] = L"Korvel ticket";
    wchar_t type[] = L"RAW";
    document.pDocName = name;
    document.pDatatype = type;
    // StartDocPrinterW returns a job number, or 0 on failure; a document that did not start needs
    // no closing.
    bool ok = StartDocPrinterW(handle, 1, reinterpret_cast<LPBYTE>(&document)) != 0;
    if (ok) {
        ok = StartPagePrinter(handle) != 0;
        DWORD written = 0;
        // A short write counts as failure even when the call itself succeeds.
        ok = ok && WritePrinter(handle, const_cast<char*>(bytes), static_cast<DWORD>(size), &written) != 0 &&
             written == size;
        // Reached after a failed page or write too, so a started document is ended.
        EndPagePrinter(handle);
        EndDocPrinter(handle);
    }
    ClosePrinter(handle);
    return ok;
}

std::vector<std::wstring> installedPrinters() {
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0;
    DWORD count = 0;
    // Asks for the size alone. With no printers it stays 0, the second call is skipped and the
    // list comes back empty.
    EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    if (needed > 0 && !EnumPrintersW(flags, nullptr, 4, buffer.data(), needed, &needed, &count)) {
        throw std::runtime_error("EnumPrinters failed");
    }
    std::vector<std::wstring> names;
    const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        // The name pointers lead into `buffer`, so the text is copied before that is freed.
        names.emplace_back(info[i].pPrinterName);
    }
    return names;
}

} // namespace korvel::platform::windows_spooler

#endif
