/*
 * Wraps one prepared SQLite statement: compiled on construction, bound by parameter index from 1,
 * stepped row by row while columns are read from index 0, and finalized on destruction. Failures
 * to prepare, bind or step are thrown as LocalStoreError with the connection's message. An empty
 * optional is stored as NULL; the plain readers turn NULL into a default value, the optional ones
 * into nullopt.
 */
#include "app/platform/local_store/sqlite_statement.h"

#include "app/platform/local_store/local_store_error.h"

#include <sqlite3.h>

#include <limits>
#include <utility>

namespace korvel::platform {

std::int64_t toStoreMicros(const QDateTime& value) {
    return value.toMSecsSinceEpoch() * 1000;
}

QDateTime fromStoreMicros(std::int64_t micros) {
    // Floor division keeps instants before the epoch on the right millisecond.
    std::int64_t millis = micros / 1000;
    // -1500 divides to -1 with remainder -500 and is lowered to -2; -2000 leaves no remainder and
    // stays -2.
    if (micros % 1000 < 0) {
        --millis;
    }
    return QDateTime::fromMSecsSinceEpoch(millis);
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : _db(db) {
    // The length is passed because a string_view need not end in a zero byte. On failure SQLite
    // leaves the handle null, so the throw leaks nothing although the destructor will not run.
    const int code = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr);
    if (code != SQLITE_OK) {
        throw LocalStoreError(std::string("No se pudo preparar la consulta local: ") + sqlite3_errmsg(db));
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_statement);
}

// The source keeps a null handle, which sqlite3_finalize ignores, so the statement is finalized
// once.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _db(other._db), _statement(std::exchange(other._statement, nullptr)) {}

void SqliteStatement::check(int code, const char* what) const {
    if (code != SQLITE_OK) {
        throw LocalStoreError(std::string(what) + ": " + sqlite3_errmsg(_db));
    }
}

void SqliteStatement::bindNull(int index) {
    check(sqlite3_bind_null(_statement, index), "bind");
}

void SqliteStatement::bind(int index, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which die with `utf8` on return while the
    // statement is stepped later.
    check(sqlite3_bind_text(_statement, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT),
          "bind");
}

void SqliteStatement::bind(int index, const std::optional<QString>& value) {
    value ? bind(index, *value) : bindNull(index);
}

void SqliteStatement::bind(int index, std::int64_t value) {
    check(sqlite3_bind_int64(_statement, index, value), "bind");
}

void SqliteStatement::bind(int index, const std::optional<std::int64_t>& value) {
    value ? bind(index, *value) : bindNull(index);
}

void SqliteStatement::bind(int index, const std::optional<bool>& value) {
    value ? bind(index, *value) : bindNull(index);
}

void SqliteStatement::bind(int index, double value) {
    check(sqlite3_bind_double(_statement, index, value), "bind");
}

void SqliteStatement::bind(int index, const std::optional<double>& value) {
    value ? bind(index, *value) : bindNull(index);
}

void SqliteStatement::bind(int index, const QDateTime& value) {
    // An invalid date-time is stored as NULL, so dateTime() reads it back as the epoch and
    // optionalDateTime() as nullopt.
    value.isValid() ? bind(index, toStoreMicros(value)) : bindNull(index);
}

void SqliteStatement::bind(int index, const std::optional<QDateTime>& value) {
    value ? bind(index, *value) : bindNull(index);
}

void SqliteStatement::bindBlob(int index, const QByteArray& value) {
    check(sqlite3_bind_blob(_statement, index, value.constData(), static_cast<int>(value.size()), SQLITE_TRANSIENT),
          "bind");
}

bool SqliteStatement::step() {
    const int code = sqlite3_step(_statement);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    throw LocalStoreError(std::string("Error del almacén local: ") + sqlite3_errmsg(_db));
}

void SqliteStatement::reset() {
    // SQLite refuses new bindings on a statement still in progress, so this must come before the
    // next row is bound. Resetting keeps the old values; clearing them makes a parameter left
    // unbound NULL instead of the previous row's value.
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
}

bool SqliteStatement::isNull(int column) const {
    return sqlite3_column_type(_statement, column) == SQLITE_NULL;
}

QString SqliteStatement::text(int column) const {
    return optionalText(column).value_or(QString());
}

std::optional<QString> SqliteStatement::optionalText(int column) const {
    if (isNull(column)) {
        return std::nullopt;
    }
    // The text is fetched before its size, so that the size is that of the UTF-8 form.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(_statement, column));
}

std::string_view SqliteStatement::bytes(int column) const {
    // The blob accessor also gives a text column's bytes as stored (UTF-8), converting nothing.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(_statement, column));
    const int size = sqlite3_column_bytes(_statement, column);
    // The view points into SQLite's memory and holds only until the next step, reset or finalize;
    // copy it to keep it, as LocalStore::readSchema does.
    return data == nullptr ? std::string_view() : std::string_view(data, static_cast<size_t>(size));
}

std::int64_t SqliteStatement::integer(int column) const {
    // NULL reads as the lowest 64-bit integer, which a column could also hold; optionalInteger()
    // tells the two apart.
    return optionalInteger(column).value_or(std::numeric_limits<std::int64_t>::min());
}

std::optional<std::int64_t> SqliteStatement::optionalInteger(int column) const {
    if (isNull(column)) {
        return std::nullopt;
    }
    return sqlite3_column_int64(_statement, column);
}

bool SqliteStatement::boolean(int column) const {
    // NULL reads as false, in line with LocalQuery's false filter, which selects such rows too.
    return optionalInteger(column).value_or(0) != 0;
}

double SqliteStatement::real(int column) const {
    // NaN is unequal even to itself, so a missing number cannot be found with `==`.
    return optionalReal(column).value_or(std::numeric_limits<double>::quiet_NaN());
}

std::optional<double> SqliteStatement::optionalReal(int column) const {
    if (isNull(column)) {
        return std::nullopt;
    }
    return sqlite3_column_double(_statement, column);
}

QDateTime SqliteStatement::dateTime(int column) const {
    return fromStoreMicros(optionalInteger(column).value_or(0));
}

std::optional<QDateTime> SqliteStatement::optionalDateTime(int column) const {
    const auto micros = optionalInteger(column);
    if (!micros) {
        return std::nullopt;
    }
    return fromStoreMicros(*micros);
}

} // namespace korvel::platform
