#pragma once

// Raw jobs through the Windows print spooler. Qt-free so it builds with the Win32 toolchain alone.
#ifdef _WIN32

#include <cstddef>
#include <string>
#include <vector>

namespace korvel::platform::windows_spooler {

bool canOpen(const std::wstring& printer);
// One RAW document with one page holding `bytes`; true when every byte was accepted by the spooler.
bool writeRawJob(const std::wstring& printer, const char* bytes, std::size_t size);
// Names of the local and connected printers; throws std::runtime_error when the list cannot be read.
std::vector<std::wstring> installedPrinters();

} // namespace korvel::platform::windows_spooler

#endif
