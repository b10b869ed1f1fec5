#pragma once

#include "localplatform/server/pg_connection.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvel::localplatform {

struct ForeignKey {
    std::string name;
    std::string table;
    std::vector<std::string> columns;
    std::string referencedTable;
    std::vector<std::string> referencedColumns;
};

struct TableInfo {
    std::string name;
    std::vector<std::string> columns; // in table order
    std::map<std::string, std::string> columnTypes;
    std::vector<std::string> primaryKey;
    std::vector<std::vector<std::string>> uniqueKeys; // the primary key included
    std::vector<std::string> writeOnly;               // columns callers write but never read (secrets)
    // Computed columns: a function of the table's row, read (and filtered, ordered) by its name, never written
    // and not part of `*`.
    std::vector<std::string> computed;

    bool hasColumn(const std::string& column) const { return columnTypes.count(column) != 0; }
    bool hasComputed(const std::string& column) const;
    bool isUnique(const std::vector<std::string>& columns) const;
    // What `*` means for a caller: every column but the write-only ones, qualified by `alias`.
    std::string starList(const std::string& alias) const;
};

struct FunctionArgument {
    std::string name;
    std::string type;
    bool hasDefault = false;
};

struct FunctionInfo {
    std::string name;
    std::vector<FunctionArgument> arguments;
    std::string returnType;
    bool returnsSet = false;
    bool returnsVoid = false;
    bool returnsComposite = false;
};

// The tables, keys and functions of the public schema. Every identifier a request names is checked
// against it before it reaches SQL.
class SchemaCatalog {
public:
    void load(PgConnection& connection);

    const TableInfo* table(const std::string& name) const;
    // Overloads of one name; PostgREST picks by the argument names sent.
    std::vector<const FunctionInfo*> functions(const std::string& name) const;
    const std::vector<ForeignKey>& foreignKeys() const { return _foreignKeys; }

private:
    std::map<std::string, TableInfo> _tables;
    std::multimap<std::string, FunctionInfo> _functions;
    std::vector<ForeignKey> _foreignKeys;
};

std::string quoteIdentifier(const std::string& identifier);

} // namespace korvel::localplatform
