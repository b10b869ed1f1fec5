#include "app/platform/local_store/local_store.h"

#include "app/platform/local_store/local_query.h"
#include "app/platform/local_store/local_store_error.h"
#include "app/platform/private_files.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <set>

namespace korvel::platform {

namespace {

const char* sqlType(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::integer:
        return "INTEGER";
    case ColumnKind::real:
        return "REAL";
    case ColumnKind::blob:
        return "BLOB";
    case ColumnKind::text:
        break;
    }
    return "TEXT";
}

std::string quotedName(const std::string& name) {
    return "\"" + name + "\"";
}

using OpenProblem = LocalStoreError::OpenProblem;

[[noreturn]] void refuse(const QString& filePath, const std::string& reason, OpenProblem problem) {
    throw LocalStoreError("No se pudo abrir el almacén local " + filePath.toStdString() + ": " + reason, problem);
}

OpenProblem damagedOr(sqlite3* db, OpenProblem otherwise) {
    const int primary = sqlite3_extended_errcode(db) & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? OpenProblem::damaged : otherwise;
}

// Checks an existing store file before the read-write connection touches it (opening in WAL mode may already
// write). The mode bits are checked as well as access(), which says "writable" to root for any file.
void checkExistingFile(const QString& filePath) {
    const QFileInfo info(filePath);
    if (!info.exists()) {
        return;
    }
    // WriteUser follows access() too, so only the owner's bit tells a file protected on purpose.
    if (!info.isWritable() || !info.permissions().testFlag(QFileDevice::WriteOwner)) {
        refuse(filePath, "el archivo está protegido contra escritura", OpenProblem::writeProtected);
    }
    const QFileInfo folder(info.absolutePath());
    if (!folder.isWritable() || !folder.permissions().testFlag(QFileDevice::WriteOwner)) {
        refuse(filePath, "la carpeta del archivo está protegida contra escritura", OpenProblem::writeProtected);
    }

    // The quick check on a connection of its own that cannot write, so a damaged file stays byte for byte.
    sqlite3* reader = nullptr;
    const int code =
        sqlite3_open_v2(filePath.toUtf8().constData(), &reader, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string failure;
    OpenProblem problem = OpenProblem::cannotOpen;
    if (code != SQLITE_OK) {
        failure = reader != nullptr ? sqlite3_errmsg(reader) : sqlite3_errstr(code);
    } else {
        sqlite3_busy_timeout(reader, 5000);
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(reader, "PRAGMA quick_check(1)", -1, &check, nullptr) != SQLITE_OK) {
            failure = sqlite3_errmsg(reader);
            problem = damagedOr(reader, problem);
        } else {
            const int step = sqlite3_step(check);
            if (step == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
                const std::string result = text != nullptr ? text : "";
                if (result != "ok") {
                    failure = "la revisión de integridad encontró fallas: " + result;
                    problem = OpenProblem::damaged;
                }
            } else {
                failure = sqlite3_errmsg(reader);
                problem = damagedOr(reader, problem);
            }
        }
        sqlite3_finalize(check);
    }
    sqlite3_close_v2(reader);
    if (!failure.empty()) {
        refuse(filePath, failure, problem);
    }
}

} // namespace

LocalStore::LocalStore(const QString& filePath, const std::vector<LocalTable>& tables) : _filePath(filePath) {
    makePrivateFolder(QFileInfo(filePath).absolutePath());
    checkExistingFile(filePath);
    // The journal files SQLite makes beside it take the database file's rights.
    makePrivateFile(filePath);
    for (const char* suffix : {"-wal", "-shm"}) {
        if (QFileInfo::exists(filePath + QLatin1String(suffix))) {
            makePrivateFile(filePath + QLatin1String(suffix));
        }
    }
    const int code = sqlite3_open_v2(filePath.toUtf8().constData(), &_db,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (code != SQLITE_OK) {
        const std::string message = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
        sqlite3_close_v2(_db);
        refuse(filePath, message, OpenProblem::cannotOpen);
    }
    if (sqlite3_db_readonly(_db, "main") == 1) {
        sqlite3_close_v2(_db);
        refuse(filePath, "SQLite solo pudo abrirlo para lectura", OpenProblem::writeProtected);
    }
    try {
        execute("PRAGMA journal_mode=WAL");
        execute("PRAGMA synchronous=FULL");
        execute("PRAGMA busy_timeout=5000");
        write([&] {
            for (const LocalTable& table : tables) {
                createTable(table);
            }
        });
    } catch (...) {
        sqlite3_close_v2(_db);
        throw;
    }
}

LocalStore::~LocalStore() {
    sqlite3_close_v2(_db);
}

SqliteStatement LocalStore::prepare(std::string_view sql) const {
    return SqliteStatement(_db, sql);
}

void LocalStore::execute(std::string_view sql) {
    std::lock_guard lock(_mutex);
    SqliteStatement statement = prepare(sql);
    while (statement.step()) {
    }
}

void LocalStore::createTable(const LocalTable& table) {
    std::string create = "CREATE TABLE IF NOT EXISTS " + quotedName(table.name) + " (\"isarId\" INTEGER PRIMARY KEY";
    for (const LocalColumn& column : table.columns) {
        create += ", " + quotedName(column.name) + " " + sqlType(column.kind);
    }
    execute(create + ")");

    std::set<std::string> present;
    SqliteStatement info = prepare("PRAGMA table_info(" + quotedName(table.name) + ")");
    while (info.step()) {
        present.insert(info.text(1).toStdString());
    }
    for (const LocalColumn& column : table.columns) {
        if (!present.contains(column.name)) {
            execute("ALTER TABLE " + quotedName(table.name) + " ADD COLUMN " + quotedName(column.name) + " " +
                    sqlType(column.kind));
        }
    }
    execute("CREATE UNIQUE INDEX IF NOT EXISTS " + quotedName(table.name + "_" + table.key) + " ON " +
            quotedName(table.name) + " (" + quotedName(table.key) + ")");
    for (const LocalIndex& index : table.indexes) {
        const std::string nombre = table.name + "_" + index.column + (index.thenBy.empty() ? "" : "_" + index.thenBy);
        const std::string columnas = (index.missingAsZero ? zeroIfMissing(index.column) : quotedName(index.column)) +
                                     (index.thenBy.empty() ? "" : ", " + quotedName(index.thenBy));
        execute(std::string("CREATE ") + (index.unique ? "UNIQUE " : "") + "INDEX IF NOT EXISTS " + quotedName(nombre) +
                " ON " + quotedName(table.name) + " (" + columnas + ")");
    }
}

LocalStore::FlushSkipped::FlushSkipped(LocalStore& owner) : store(owner) {
    store.execute("PRAGMA synchronous=NORMAL");
}

LocalStore::FlushSkipped::~FlushSkipped() {
    // Back to durable commits even when the body failed; this pragma cannot fail outside a transaction.
    sqlite3_exec(store._db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
}

void LocalStore::beginWrite() {
    if (_writeDepth++ == 0) {
        _writeFailed = false;
        try {
            execute("BEGIN IMMEDIATE");
        } catch (...) {
            --_writeDepth;
            throw;
        }
    }
}

void LocalStore::endWrite() {
    if (--_writeDepth > 0) {
        return;
    }
    if (_writeFailed) {
        // A joined call failed and its caller swallowed the error: the transaction is no longer whole.
        execute("ROLLBACK");
        throw LocalStoreError("La transacción local se revirtió por un error anterior");
    }
    try {
        execute("COMMIT");
    } catch (...) {
        if (!sqlite3_get_autocommit(_db)) {
            execute("ROLLBACK");
        }
        throw;
    }
}

void LocalStore::abortWrite() {
    if (--_writeDepth > 0) {
        _writeFailed = true;
        return;
    }
    if (!sqlite3_get_autocommit(_db)) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

} // namespace korvel::platform
