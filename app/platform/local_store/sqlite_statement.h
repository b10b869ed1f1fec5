#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace korvel::platform {

// One prepared statement, finalised on destruction. Parameters are 1-based, columns 0-based. The column
// readers give the value a missing property reads as: NULL text is "", NULL boolean false, NULL integer
// the smallest 64-bit integer, NULL real not-a-number, NULL date-time the epoch.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bindNull(int index);
    void bind(int index, const QString& value);
    void bind(int index, const std::optional<QString>& value);
    void bind(int index, std::int64_t value);
    void bind(int index, const std::optional<std::int64_t>& value);
    void bind(int index, int value) { bind(index, static_cast<std::int64_t>(value)); }
    void bind(int index, bool value) { bind(index, static_cast<std::int64_t>(value ? 1 : 0)); }
    void bind(int index, const std::optional<bool>& value);
    void bind(int index, double value);
    void bind(int index, const std::optional<double>& value);
    // Microseconds since 1970-01-01T00:00:00Z; an invalid date-time binds NULL.
    void bind(int index, const QDateTime& value);
    void bind(int index, const std::optional<QDateTime>& value);
    void bindBlob(int index, const QByteArray& value);

    // Runs one step: true while a row is available.
    bool step();
    // Rewinds and clears the bindings, for the next execution.
    void reset();

    bool isNull(int column) const;
    QString text(int column) const;
    std::optional<QString> optionalText(int column) const;
    std::int64_t integer(int column) const;
    std::optional<std::int64_t> optionalInteger(int column) const;
    bool boolean(int column) const;
    double real(int column) const;
    std::optional<double> optionalReal(int column) const;
    // Read back as local time of the stored instant.
    QDateTime dateTime(int column) const;
    std::optional<QDateTime> optionalDateTime(int column) const;
    // The stored bytes of a text (UTF-8) or blob column, without conversion; valid until the next step or
    // reset. Empty for NULL.
    std::string_view bytes(int column) const;

private:
    void check(int code, const char* what) const;

    sqlite3* _db = nullptr;
    sqlite3_stmt* _statement = nullptr;
};

std::int64_t toStoreMicros(const QDateTime& value);
QDateTime fromStoreMicros(std::int64_t micros);

} // namespace korvel::platform
