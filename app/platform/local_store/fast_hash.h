#pragma once

#include <QStringView>

#include <cstdint>

namespace korvel::platform {

// Record id of a stored row: 64-bit FNV-1a over the key's UTF-16 code units (one step per unit, no seed),
// read as a signed integer. The same key gives the same id on every device and in every run.
std::int64_t fastHash(QStringView key);

} // namespace korvel::platform
