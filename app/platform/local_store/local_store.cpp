#include "app/platform/local_store/local_store.h"

#include "app/platform/local_store/local_query.h"
#include "app/platform/local_store/local_store_error.h"
#include "app/platform/private_files.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <memory>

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

struct ReaderCloser {
    void operator()(sqlite3* reader) const { sqlite3_close_v2(reader); }
};
using Reader = std::unique_ptr<sqlite3, ReaderCloser>;

// Checks an existing store file before the read-write connection touches it (opening in WAL mode may already
// write). The mode bits are checked as well as access(), which says "writable" to root for any file. Returns
// the read-only connection of the check (none for a new file): kept open until the read-write connection has
// read the file, it lets that connection use the log index the check already rebuilt instead of reading the
// whole write-ahead log again.
Reader checkExistingFile(const QString& filePath) {
    const QFileInfo info(filePath);
    if (!info.exists()) {
        return nullptr;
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
    sqlite3* opened = nullptr;
    const int code =
        sqlite3_open_v2(filePath.toUtf8().constData(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    Reader reader(opened);
    std::string failure;
    OpenProblem problem = OpenProblem::cannotOpen;
    if (code != SQLITE_OK) {
        failure = opened != nullptr ? sqlite3_errmsg(opened) : sqlite3_errstr(code);
    } else {
        sqlite3_busy_timeout(opened, 5000);
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(opened, "PRAGMA quick_check(1)", -1, &check, nullptr) != SQLITE_OK) {
            failure = sqlite3_errmsg(opened);
            problem = damagedOr(opened, problem);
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
                failure = sqlite3_errmsg(opened);
                problem = damagedOr(opened, problem);
            }
        }
        sqlite3_finalize(check);
    }
    if (!failure.empty()) {
        reader.reset();
        refuse(filePath, failure, problem);
    }
    return reader;
}

// ASCII lower case: SQLite matches table and index names without regard to case.
std::string lowered(std::string name) {
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return name;
}

} // namespace

LocalStore::LocalStore(const QString& filePath, const std::vector<LocalTable>& tables) : _filePath(filePath) {
    makePrivateFolder(QFileInfo(filePath).absolutePath());
    Reader checked = checkExistingFile(filePath);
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
        checked.reset();
        execute("PRAGMA synchronous=FULL");
        execute("PRAGMA busy_timeout=5000");
        write([&] {
            const Schema present = readSchema();
            for (const LocalTable& table : tables) {
                createTable(table, present);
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

LocalStore::Schema LocalStore::readSchema() const {
    // The whole schema in one statement: an up-to-date file needs no statement per table.
    Schema schema;
    SqliteStatement statement = prepare("SELECT type, name, sql FROM sqlite_master WHERE type IN ('table', 'index')");
    while (statement.step()) {
        std::string name = lowered(std::string(statement.bytes(1)));
        if (statement.bytes(0) == "index") {
            schema.indexes.insert(std::move(name));
        } else {
            schema.tables.emplace(std::move(name), std::string(statement.bytes(2)));
        }
    }
    return schema;
}

void LocalStore::createTable(const LocalTable& table, const Schema& present) {
    std::string definition = quotedName(table.name) + " (\"isarId\" INTEGER PRIMARY KEY";
    for (const LocalColumn& column : table.columns) {
        definition += ", " + quotedName(column.name) + " " + sqlType(column.kind);
    }
    definition += ")";
    const auto stored = present.tables.find(lowered(table.name));
    if (stored == present.tables.end()) {
        execute("CREATE TABLE IF NOT EXISTS " + definition);
    } else if (stored->second != "CREATE TABLE " + definition) {
        // SQLite keeps the text that made the table, with each added column appended to it: only a table
        // made otherwise (an older build's, columns in another order) needs its columns listed.
        std::set<std::string> columns;
        SqliteStatement info = prepare("PRAGMA table_info(" + quotedName(table.name) + ")");
        while (info.step()) {
            columns.insert(info.text(1).toStdString());
        }
        for (const LocalColumn& column : table.columns) {
            if (!columns.contains(column.name)) {
                execute("ALTER TABLE " + quotedName(table.name) + " ADD COLUMN " + quotedName(column.name) + " " +
                        sqlType(column.kind));
            }
        }
    }
    const auto createIndex = [&](const std::string& name, const std::string& sql) {
        if (!present.indexes.contains(lowered(name))) {
            execute(sql);
        }
    };
    const std::string keyIndex = table.name + "_" + table.key;
    createIndex(keyIndex, "CREATE UNIQUE INDEX IF NOT EXISTS " + quotedName(keyIndex) + " ON " +
                              quotedName(table.name) + " (" + quotedName(table.key) + ")");
    for (const LocalIndex& index : table.indexes) {
        const std::string nombre = table.name + "_" + index.column + (index.thenBy.empty() ? "" : "_" + index.thenBy);
        const std::string columnas = (index.missingAsZero ? zeroIfMissing(index.column) : quotedName(index.column)) +
                                     (index.thenBy.empty() ? "" : ", " + quotedName(index.thenBy));
        createIndex(nombre, std::string("CREATE ") + (index.unique ? "UNIQUE " : "") + "INDEX IF NOT EXISTS " +
                                quotedName(nombre) + " ON " + quotedName(table.name) + " (" + columnas + ")");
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
