#pragma once

#include "app/platform/local_store/local_store.h"

#include <QString>

#include <memory>

namespace korvel::data {

// Opens the local object store at `filePath` with its collections, in their fixed order.
std::unique_ptr<platform::LocalStore> openLocalObjectStore(const QString& filePath);

// The one local object store of the process, opened once at start-up in the per-user application data
// folder and shared by every local data source. Never closed while the app runs.
class IsarService {
public:
    // Opens the store if no instance exists yet; a later call returns at once. Failures propagate and
    // leave the instance unset.
    static void init();
    // As init(), in the given folder.
    static void init(const QString& directory);
    // Throws core::InvalidStateError before a successful init.
    static IsarService& instance();

    platform::LocalStore& db() const { return *_db; }

private:
    explicit IsarService(std::unique_ptr<platform::LocalStore> db) : _db(std::move(db)) {}

    std::unique_ptr<platform::LocalStore> _db;
};

} // namespace korvel::data
