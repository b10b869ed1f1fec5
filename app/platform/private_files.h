#pragma once

#include <QString>

namespace korvel::platform {

// Files that hold a business's data (the local store, preferences, logs) are the user's alone: 0600 files in
// 0700 folders, whatever the process's umask.

// Makes the folder (and any missing parent) and restricts the folder itself to its owner. False when it
// cannot be made.
bool makePrivateFolder(const QString& folder);
// Creates the file empty with owner-only rights when it does not exist, else restricts it; false on failure.
bool makePrivateFile(const QString& filePath);

} // namespace korvel::platform
