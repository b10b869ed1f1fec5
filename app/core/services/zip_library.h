#pragma once

#include <zip.h>

namespace korvel::core {

// libzip, opened the first time a package is read (an update, a workbook) rather than with the program: it
// pulls in compression and crypto libraries the start does not need.
struct ZipApi {
    decltype(&::zip_open) open = nullptr;
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_get_num_entries) get_num_entries = nullptr;
    decltype(&::zip_get_name) get_name = nullptr;
    decltype(&::zip_fopen_index) fopen_index = nullptr;
    decltype(&::zip_fread) fread = nullptr;
    decltype(&::zip_fclose) fclose = nullptr;
    decltype(&::zip_strerror) strerror = nullptr;
    decltype(&::zip_error_init_with_code) error_init_with_code = nullptr;
    decltype(&::zip_error_strerror) error_strerror = nullptr;
    decltype(&::zip_error_fini) error_fini = nullptr;
    // Reading a package held in memory (the time clock's workbooks).
    decltype(&::zip_error_init) error_init = nullptr;
    decltype(&::zip_source_buffer_create) source_buffer_create = nullptr;
    decltype(&::zip_source_free) source_free = nullptr;
    decltype(&::zip_open_from_source) open_from_source = nullptr;
    decltype(&::zip_stat_index) stat_index = nullptr;
};

// The loaded library; throws UpdaterException when it cannot be loaded.
const ZipApi& zipApi();

} // namespace korvel::core
