/*
 * Takes a snapshot of the public schema with four queries on PostgreSQL's system catalogues and
 * answers lookups from memory. load() reads the columns first, because keys, unique indexes and
 * computed columns are attached to the table entries those rows create. The text arrays in the
 * results go through parseTextArray(). Lookups hand out pointers and references into the snapshot,
 * so they hold only until the next load(), and nothing here locks.
 */
#include "localplatform/server/schema_catalog.h"

#include <algorithm>

namespace korvel::localplatform {

namespace {
// Splits a text[] value as PostgreSQL prints it ("{a,b}", quoting only where needed).
std::vector<std::string> parseTextArray(std::string_view text) {
    std::vector<std::string> items;
    // "{}" is two characters long, so an empty array gives no items instead of one empty string.
    if (text.size() <= 2) {
        return items;
    }
    std::string current;
    bool quoted = false;
    // Starts after the opening brace and stops before the closing one. {a,"b,c"} gives a and b,c:
    // the comma inside the quotes belongs to the item.
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A backslash takes the next character as it is, so an escaped quote does not end the
            // item. The bound keeps the extra step from reaching the closing brace.
            if (c == '\\' && i + 2 < text.size()) {
                current += text[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            items.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    // No comma follows the last item, so the loop leaves it in `current`.
    items.push_back(std::move(current));
    return items;
}

// Positive attnum leaves out system columns, and dropped ones keep a row in pg_attribute, hence
// the last filter. The privilege is that of the role `authenticated` alone. Ordering by attnum is
// what puts TableInfo::columns in table order.
const char* kColumnsSql = R"(
select c.relname, a.attname, format_type(a.atttypid, a.atttypmod),
       has_column_privilege('authenticated', c.oid, a.attnum, 'SELECT')
from pg_attribute a
join pg_class c on c.oid = a.attrelid
join pg_namespace n on n.oid = c.relnamespace
where n.nspname = 'public' and c.relkind in ('r', 'v', 'm', 'p', 'f') and a.attnum > 0 and not a.attisdropped
order by c.relname, a.attnum)";

// The ordinality keeps each key's columns in the order the constraint declares, so a foreign key's
// columns pair by position with the referenced ones. The left join keeps primary and unique keys,
// which reference no table.
const char* kConstraintsSql = R"(
select con.conname, con.contype, c.relname,
       array(select a.attname from unnest(con.conkey) with ordinality k(n, i)
             join pg_attribute a on a.attrelid = con.conrelid and a.attnum = k.n order by k.i)::text[],
       coalesce(fc.relname, ''),
       array(select a.attname from unnest(con.confkey) with ordinality k(n, i)
             join pg_attribute a on a.attrelid = con.confrelid and a.attnum = k.n order by k.i)::text[]
from pg_constraint con
join pg_class c on c.oid = con.conrelid
join pg_namespace n on n.oid = c.relnamespace
left join pg_class fc on fc.oid = con.confrelid
where n.nspname = 'public' and con.contype in ('p', 'u', 'f')
order by con.conname)";

// Covers unique indexes made without a constraint. A partial index is unique only among the rows
// it covers, and an expression has no column name to compare, so both are left out. Indexes behind
// constraints come too, so a key may be listed twice; isUnique() only needs one match.
const char* kUniqueIndexesSql = R"(
select c.relname,
       array(select a.attname from unnest(i.indkey) with ordinality k(n, o)
             join pg_attribute a on a.attrelid = i.indrelid and a.attnum = k.n order by k.o)::text[]
from pg_index i
join pg_class c on c.oid = i.indrelid
join pg_namespace n on n.oid = c.relnamespace
where n.nspname = 'public' and i.indisunique and i.indpred is null and i.indexprs is null)";

// proargtypes holds input arguments only, while proargnames and proargmodes cover the outputs as
// well; load() lines them up. Aggregates, window functions, procedures and trigger functions are
// left out.
const char* kFunctionsSql = R"(
select p.proname, coalesce(p.proargnames, '{}')::text[], p.pronargs, p.pronargdefaults,
       array(select format_type(t, null) from unnest(p.proargtypes) t)::text[],
       format_type(p.prorettype, null), p.proretset, p.prorettype = 'void'::regtype,
       coalesce(rt.typtype = 'c', false) or p.prorettype = 'record'::regtype,
       coalesce(p.proargmodes, '{}')::text[]
from pg_proc p
join pg_namespace n on n.oid = p.pronamespace
left join pg_type rt on rt.oid = p.prorettype
where n.nspname = 'public' and p.prokind = 'f'
  and p.prorettype not in ('trigger'::regtype, 'event_trigger'::regtype))";
} // namespace

// Compares as sets by sorting copies of both sides: (b, a) matches a key on (a, b), but (a, b, c)
// does not.
bool TableInfo::isUnique(const std::vector<std::string>& columns) const {
    std::vector<std::string> wanted = columns;
    std::sort(wanted.begin(), wanted.end());
    return std::any_of(uniqueKeys.begin(), uniqueKeys.end(), [&](std::vector<std::string> key) {
        std::sort(key.begin(), key.end());
        return key == wanted;
    });
}

bool TableInfo::hasComputed(const std::string& column) const {
    return std::find(computed.begin(), computed.end(), column) != computed.end();
}

// With `secret` write-only among id, name and secret, alias t gives t."id", t."name". The alias
// goes in unquoted, so it must already be valid SQL.
std::string TableInfo::starList(const std::string& alias) const {
    if (writeOnly.empty()) {
        return alias + ".*";
    }
    std::string list;
    for (const std::string& column : columns) {
        if (std::find(writeOnly.begin(), writeOnly.end(), column) == writeOnly.end()) {
            list += (list.empty() ? "" : ", ") + alias + "." + quoteIdentifier(column);
        }
    }
    return list;
}

void SchemaCatalog::load(PgConnection& connection) {
    std::map<std::string, TableInfo> tables;
    const PgResult columns = connection.exec(kColumnsSql);
    for (int row = 0; row < columns.rows(); ++row) {
        TableInfo& table = tables[columns.text(row, 0)];
        table.name = columns.text(row, 0);
        table.columns.push_back(columns.text(row, 1));
        table.columnTypes[columns.text(row, 1)] = columns.text(row, 2);
        if (columns.value(row, 3) != "t") {
            table.writeOnly.push_back(columns.text(row, 1));
        }
    }
    // A table no caller reads at all has no write-only columns: its reads are refused as a whole.
    for (auto& [name, table] : tables) {
        // Left full, the list would make starList() return an empty string.
        if (table.writeOnly.size() == table.columns.size()) {
            table.writeOnly.clear();
        }
    }
    std::vector<ForeignKey> foreignKeys;
    const PgResult constraints = connection.exec(kConstraintsSql);
    for (int row = 0; row < constraints.rows(); ++row) {
        const std::string kind = constraints.text(row, 1);
        auto found = tables.find(constraints.text(row, 2));
        if (found == tables.end()) {
            continue;
        }
        std::vector<std::string> keyColumns = parseTextArray(constraints.value(row, 3));
        // Stored in both places, so isUnique() has a single list to search.
        if (kind == "p") {
            found->second.primaryKey = keyColumns;
            found->second.uniqueKeys.push_back(keyColumns);
        } else if (kind == "u") {
            found->second.uniqueKeys.push_back(keyColumns);
        } else {
            // The referenced table is kept by name without its schema and may lie outside public,
            // so table() can return null for it.
            foreignKeys.push_back({constraints.text(row, 0), constraints.text(row, 2), std::move(keyColumns),
                                   constraints.text(row, 4), parseTextArray(constraints.value(row, 5))});
        }
    }
    const PgResult indexes = connection.exec(kUniqueIndexesSql);
    for (int row = 0; row < indexes.rows(); ++row) {
        auto found = tables.find(indexes.text(row, 0));
        if (found != tables.end()) {
            found->second.uniqueKeys.push_back(parseTextArray(indexes.value(row, 1)));
        }
    }
    std::multimap<std::string, FunctionInfo> functions;
    const PgResult procs = connection.exec(kFunctionsSql);
    for (int row = 0; row < procs.rows(); ++row) {
        FunctionInfo info;
        info.name = procs.text(row, 0);
        const std::vector<std::string> names = parseTextArray(procs.value(row, 1));
        const int inputCount = std::stoi(procs.text(row, 2));
        const int defaults = std::stoi(procs.text(row, 3));
        const std::vector<std::string> types = parseTextArray(procs.value(row, 4));
        const std::vector<std::string> modes = parseTextArray(procs.value(row, 9));
        // proargnames also lists OUT arguments when modes are given; keep the inputs only.
        std::vector<std::string> inputNames;
        for (size_t i = 0; i < names.size(); ++i) {
            // No modes means every argument is an input. Otherwise i, b (in and out) and v
            // (variadic) are inputs: names {a,b,total} with modes {i,i,o} keep a and b.
            const std::string mode = i < modes.size() ? modes[i] : "i";
            if (mode == "i" || mode == "b" || mode == "v") {
                inputNames.push_back(names[i]);
            }
        }
        for (int i = 0; i < inputCount; ++i) {
            FunctionArgument argument;
            // An argument declared without a name gets an empty one, which keeps the positions in
            // step with the types.
            argument.name = i < static_cast<int>(inputNames.size()) ? inputNames[i] : std::string();
            argument.type = i < static_cast<int>(types.size()) ? types[i] : std::string("text");
            // PostgreSQL allows defaults only on the trailing inputs: with 3 inputs and 1 default,
            // only index 2 has one.
            argument.hasDefault = i >= inputCount - defaults;
            info.arguments.push_back(std::move(argument));
        }
        info.returnType = procs.text(row, 5);
        info.returnsSet = procs.value(row, 6) == "t";
        info.returnsVoid = procs.value(row, 7) == "t";
        info.returnsComposite = procs.value(row, 8) == "t";
        // A function of one table's row is that table's computed column, not a procedure.
        const std::string rowType = info.arguments.size() == 1 ? info.arguments.front().type : std::string();
        // format_type adds the schema only when the search path does not find the type, so
        // "public.orders" and "orders" must both lead to the table orders.
        if (const auto owner = tables.find(rowType.rfind("public.", 0) == 0 ? rowType.substr(7) : rowType);
            owner != tables.end() && !info.returnsSet && !info.returnsVoid && !info.returnsComposite) {
            owner->second.computed.push_back(info.name);
            continue;
        }
        // The pair builds its key first, so the name is copied before `info` is moved from.
        functions.emplace(info.name, std::move(info));
    }
    // Replaced only after every query and parse has succeeded: an exception earlier leaves the
    // previous snapshot whole.
    _tables = std::move(tables);
    _foreignKeys = std::move(foreignKeys);
    _functions = std::move(functions);
}

const TableInfo* SchemaCatalog::table(const std::string& name) const {
    const auto found = _tables.find(name);
    return found == _tables.end() ? nullptr : &found->second;
}

// Empty when the name is unknown.
std::vector<const FunctionInfo*> SchemaCatalog::functions(const std::string& name) const {
    std::vector<const FunctionInfo*> found;
    const auto [begin, end] = _functions.equal_range(name);
    for (auto it = begin; it != end; ++it) {
        found.push_back(&it->second);
    }
    return found;
}

// Doubles inner quotes, so a"b becomes "a""b" and cannot end the identifier early.
std::string quoteIdentifier(const std::string& identifier) {
    std::string quoted = "\"";
    for (const char c : identifier) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

} // namespace korvel::localplatform
