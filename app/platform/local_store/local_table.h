#pragma once

#include <string>
#include <vector>

namespace korvel::platform {

// Storage class of a column. Booleans and date-times (microseconds since the epoch, UTC) are integers;
// lists and embedded objects are JSON text; a blob holds a collection's own binary form of a row.
enum class ColumnKind {
    text,
    integer,
    real,
    blob,
};

struct LocalColumn {
    std::string name;
    ColumnKind kind = ColumnKind::text;
};

struct LocalIndex {
    std::string column;
    bool unique = false;
    // A second column: a lookup that filters on the first and orders by this one reads a single entry.
    std::string thenBy;
    // The first column indexed as filters compare a boolean or date-time (`zeroIfMissing`), which an index
    // of the bare column cannot serve.
    bool missingAsZero = false;
};

// One collection: a table whose primary key is the record id (fastHash of the business key) and whose
// columns are the collection's properties. The business key carries a unique index. A column missing
// from an older file is added on opening, so rows written before it existed read it as NULL.
struct LocalTable {
    std::string name;
    std::string key;
    std::vector<LocalColumn> columns;
    std::vector<LocalIndex> indexes;
};

} // namespace korvel::platform
