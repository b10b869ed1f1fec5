#pragma once

#include "app/platform/local_store/local_table.h"
#include "app/platform/local_store/sqlite_statement.h"

#include <QString>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

struct sqlite3;

namespace korvel::platform {

// The embedded object store: one SQLite file, one table per collection. Opened in WAL mode with
// synchronous=FULL, so a committed write (an offline sale the cashier saw saved) survives a power cut.
// Thread-safe: one connection guarded by a recursive lock that a write transaction holds from BEGIN to
// COMMIT, so other threads never see or join a transaction in progress.
class LocalStore {
public:
    // Opens or creates the file and creates the missing tables, columns and indexes. An existing file that
    // cannot be written (its mode, its folder, or SQLite opening it read-only) or that fails SQLite's quick
    // integrity check throws LocalStoreError with its OpenProblem before anything is written to it: a sale
    // must never be taken that the store cannot keep, and a damaged file is left as it is for support.
    LocalStore(const QString& filePath, const std::vector<LocalTable>& tables);
    ~LocalStore();
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    // Runs `body` inside one write transaction and commits it durably; any exception rolls everything
    // back and propagates. A call made inside a running transaction joins it.
    template <class Body>
    std::invoke_result_t<Body> write(Body&& body) {
        std::lock_guard lock(_mutex);
        beginWrite();
        if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
            runOrAbort(body);
            endWrite();
        } else {
            auto result = runOrAbort(body);
            endWrite();
            return result;
        }
    }

    // Like write(), for a change that a power cut may undo without harm (a printed job leaving the print
    // queue): committed without waiting for the disk, which the next durable commit flushes along with its
    // own. Inside a running transaction it simply joins it.
    template <class Body>
    void writeWithoutFlush(Body&& body) {
        std::lock_guard lock(_mutex);
        if (_writeDepth > 0) {
            write(body);
            return;
        }
        const FlushSkipped skipped(*this);
        write(body);
    }

    // Runs `body` with the connection held, so it reads committed data (or, inside a write on the same
    // thread, that transaction's own writes).
    template <class Body>
    decltype(auto) read(Body&& body) const {
        std::lock_guard lock(_mutex);
        return body();
    }

    // A statement on the connection; use it inside read() or write().
    SqliteStatement prepare(std::string_view sql) const;
    void execute(std::string_view sql);
    const QString& filePath() const { return _filePath; }

private:
    // Commits skip the wait for the disk while it lives.
    struct FlushSkipped {
        explicit FlushSkipped(LocalStore& store);
        ~FlushSkipped();
        FlushSkipped(const FlushSkipped&) = delete;
        FlushSkipped& operator=(const FlushSkipped&) = delete;
        LocalStore& store;
    };

    template <class Body>
    std::invoke_result_t<Body> runOrAbort(Body& body) {
        try {
            return body();
        } catch (...) {
            abortWrite();
            throw;
        }
    }

    // Table names (lower case) to the statement that made them, and index names (lower case).
    struct Schema {
        std::map<std::string, std::string> tables;
        std::set<std::string> indexes;
    };
    Schema readSchema() const;
    void createTable(const LocalTable& table, const Schema& present);
    void beginWrite();
    void endWrite();
    void abortWrite();

    QString _filePath;
    sqlite3* _db = nullptr;
    mutable std::recursive_mutex _mutex;
    int _writeDepth = 0;
    bool _writeFailed = false;
};

} // namespace korvel::platform
