#pragma once

#include <zip.h>

namespace korvel::core {

// libzip, opened the first time an update package is unpacked rather than with the program: it pulls in
// compression and crypto libraries the start does not need.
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
};

// The loaded library; throws UpdaterException when it cannot be loaded.
const ZipApi& zipApi();

} // namespace korvel::core
