/*
 * Turns each table read, table write or function call into one main SQL statement and runs it
 * under the caller's role and claims. The entry point authenticates, picks a branch by path and
 * turns thrown errors into HTTP answers, so the code below refuses a request simply by throwing. A
 * branch looks its names up in the shared catalogue, lets a PostgrestSql builder collect the
 * parameters, and sends the statement in one transaction. Building and answering agree on a fixed
 * column order: JSON array, row count, then the first row when an object is wanted. Read
 * statements are cached by request shape and dropped when the catalogue reloads, because they were
 * built from it.
 */
#include "localplatform/server/rest_gateway.h"

#include "localplatform/server/postgrest_sql.h"
#include "localplatform/server/request_limits.h"
#include "localplatform/server/rest_error.h"

#include <set>

namespace korvel::localplatform {

namespace {

using Json = nlohmann::ordered_json;

// Parameter names that are not taken for column filters. "columns" is listed so that, where
// parseQuery does not accept it (anything but POST), it is ignored instead of becoming a filter on
// a column of that name.
const std::set<std::string> kReservedParams = {"select",  "order", "limit", "offset", "on_conflict",
                                               "columns", "or",    "and",   "not.or", "not.and"};

// Embedded resources at every level of a select (its nesting is bounded before it is parsed).
int embedCount(const std::vector<SelectItem>& items) {
    // An embed counts itself plus whatever its children hold: one embed with another nested inside
    // it gives 2, the same as two side by side.
    int count = 0;
    for (const SelectItem& item : items) {
        if (item.kind == SelectItem::Kind::Embed) {
            count += 1 + embedCount(item.children);
        }
    }
    return count;
}

// Returns the number written anew from its parsed value, not the caller's text, so what reaches
// the SQL and the later std::stoll is plain digits: "007" comes back as "7". Empty text, a
// negative number or one beyond 64 bits is refused with 400.
std::string nonNegativeInteger(const QString& text, const char* what) {
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < 0) {
        throw RestError(400, "PGRST100", std::string("\"failed to parse ") + what + "\" (" + text.toStdString() + ")");
    }
    return std::to_string(value);
}

// A string claim is given bare, since dump() would wrap it in quotes; a number, list or object
// becomes its JSON text.
std::string claimText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The rows as the answer's JSON array and their count, and the first row alone where an object is asked for.
std::string aggregated(const std::string& value, const std::string& from, bool object) {
    // json_agg over no rows gives null, hence the coalesce to an empty array. respond reads these
    // columns by position: 0 is the array, 1 the count, 2 the first row, so their order must not
    // change.
    std::string sql = "select coalesce(json_agg(" + value + "), '[]')::text, count(*)";
    if (object) {
        sql += ", (json_agg(" + value + ") -> 0)::text";
    }
    return sql + from;
}

// Names the call as it was asked for, used in the 404 message: f with the body {"a":1,"b":2} gives
// "public.f(a, b)", and with an empty body "public.f without parameters".
std::string functionSignature(const std::string& name, const Json& body) {
    std::string args;
    for (const auto& [key, value] : body.items()) {
        args += (args.empty() ? "" : ", ") + key;
    }
    return "public." + name + (args.empty() ? " without parameters" : "(" + args + ")");
}

// A function's own `response.status` when it set a valid one, else 200.
int chosenStatus(const std::string& setting) {
    // At most three characters, all digits, so std::stoi can neither throw nor overflow. "404" is
    // kept, while "", "abc" and "99" end as 200, the last because of the range check below.
    bool valid = !setting.empty() && setting.size() <= 3;
    for (const char c : setting) {
        valid = valid && c >= '0' && c <= '9';
    }
    const int status = valid ? std::stoi(setting) : 200;
    return status >= 200 && status <= 599 ? status : 200;
}
} // namespace

// An empty body counts as an empty object, so a function without arguments can be called with no
// body at all, and a POST to a table with no body inserts one row of defaults.
Json parseJsonBody(const QByteArray& body) {
    if (body.trimmed().isEmpty()) {
        return Json::object();
    }
    // The depth is measured on the raw text, before parsing, so a body nested too deeply is never
    // built as a tree.
    if (!jsonDepthWithin(std::string_view(body.constData(), body.size()), kMaxJsonDepth)) {
        throw RestError(400, "PGRST102", "JSON nesting is deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
    // The last argument turns exceptions off; a syntax error then shows up as a discarded value
    // and is answered as a 400 here.
    Json parsed = Json::parse(body.toStdString(), nullptr, false);
    if (parsed.is_discarded()) {
        throw RestError(400, "PGRST102", "Empty or invalid json");
    }
    return parsed;
}

// Connection, catalogue and token checker are held by reference and must outlive the gateway. The
// doorbell sink may be empty; runInTransaction tests it before calling.
RestGateway::RestGateway(PgConnection& connection, SchemaCatalog& catalog, const Jwt& jwt, DoorbellSink doorbells)
    : _connection(connection), _catalog(catalog), _jwt(jwt), _doorbells(std::move(doorbells)) {}

// Expects the path without its /rest/v1/ prefix: "rpc/<fn>" calls a function, any other single
// segment names a table.
HttpResponse RestGateway::handle(const HttpRequest& request, const QByteArray& path) {
    // Stays true until the caller is known, so a database error raised before that is mapped as
    // for an anonymous caller.
    bool anonymous = true;
    try {
        const BackendCaller caller = authenticateBackendRequest(_jwt, request);
        anonymous = caller.anonymous;
        // Decoding comes before the split, so an encoded slash counts as a slash: it can introduce
        // a function name after "rpc", and inside a table name it leads to the 404 below.
        const QString decoded = percentDecode(path, false);
        if (decoded.startsWith(QStringLiteral("rpc/"))) {
            return handleRpc(request, decoded.mid(4).toStdString(), caller);
        }
        if (decoded.isEmpty() || decoded.contains(QLatin1Char('/'))) {
            throw RestError(404, "PGRST125", "Invalid path specified in request URL");
        }
        return handleTable(request, decoded.toStdString(), caller);
    } catch (const RestError& error) {
        // The connection is shared by successive requests, so an open transaction has to be closed
        // before answering or the next request would start inside it.
        rollbackQuietly();
        return error.toResponse();
    } catch (const PgError& error) {
        rollbackQuietly();
        const std::string& state = error.sqlState();
        // Class 08 holds PostgreSQL's connection errors; the 57P codes are administrator shutdown,
        // crash shutdown and a server that cannot accept connections yet. They become 503, which
        // tells the client to retry, rather than an error in its request.
        if (state.rfind("08", 0) == 0 || state == "57P01" || state == "57P02" || state == "57P03") {
            // The database is down or restarting: say so without its address.
            qWarning("korvel_localplatform: database unreachable: %s", error.what());
            return RestError(503, "PGRST001", "Database client error. Retrying the connection.").toResponse();
        }
        // This state bypasses statusForSqlState and becomes PGRST116 with 406, PostgREST's answer
        // when a single object was asked for and the result was not exactly one row.
        if (error.sqlState() == "PT116") {
            return RestError(406, "PGRST116", error.message(), error.detail()).toResponse();
        }
        // Other database errors keep their SQLSTATE as the code, along with the database's own
        // message, detail and hint; whether the caller is anonymous goes into choosing the status.
        return RestError(statusForSqlState(error.sqlState(), anonymous), error.sqlState(), error.message(),
                         error.detail(), error.hint())
            .toResponse();
    }
}

// Called while handle is already answering an error, so a failing rollback is swallowed here and
// cannot replace that answer.
void RestGateway::rollbackQuietly() {
    // Most refusals come before any statement, and a failed pipeline has rolled back already: only a
    // transaction still open costs a round trip.
    const PGTransactionStatusType status = PQtransactionStatus(_connection.handle());
    // Idle needs nothing, and libpq reports an unknown status when the connection is bad, where a
    // rollback could not be sent anyway.
    if (status != PQTRANS_INTRANS && status != PQTRANS_INERROR && status != PQTRANS_ACTIVE) {
        return;
    }
    try {
        _connection.execScript("rollback");
    } catch (const PgError&) {
        // the connection broke; the next request reconnects
    }
}

void RestGateway::reloadCatalog() {
    // A table or function created after start-up (a migration applied by hand, a test's own function)
    // becomes visible on the first request that misses it.
    _catalog.load(_connection);
    // The cached statements were built from the previous catalogue and may no longer match the
    // tables, so they must go whenever it is loaded again.
    _reads.clear();
}

// Runs outside the caller's transaction, before any role is set, so it tells whether the name
// exists and not whether this caller may use it. The name travels as $1 and is not spliced into
// the SQL.
bool RestGateway::missingFromDatabase(const char* sql, const std::string& name) {
    // A name the catalogue does not know is looked up alone first, so an unknown one (a typo, a probe)
    // costs one small query instead of a reload of the whole catalogue.
    return _connection.exec(sql, {name}).rows() == 0;
}

// The result refers into the catalogue, so it should not be held across a reloadCatalog call.
const TableInfo& RestGateway::requireTable(const std::string& name) {
    const TableInfo* table = _catalog.table(name);
    if (table == nullptr &&
        !missingFromDatabase("select 1 from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                             "where n.nspname = 'public' and c.relname = $1",
                             name)) {
        reloadCatalog();
        // The lookup has to be repeated after the load and can still fail: pg_class also lists
        // indexes and sequences, so a name found there need not be a table the catalogue knows.
        table = _catalog.table(name);
    }
    if (table == nullptr) {
        throw RestError(404, "PGRST205", "Could not find the table 'public." + name + "' in the schema cache");
    }
    return *table;
}

// Filters add up over repeated parameters, whereas a repeated select, order, limit, offset or
// on_conflict replaces the earlier one. The methods that build SQL work from this result and do
// not look at the raw query again.
RestGateway::Query RestGateway::parseQuery(const HttpRequest& request, bool allowColumns) const {
    Query query;
    bool haveSelect = false;
    int terms = 0;
    for (const auto& [qName, qValue] : request.queryItems()) {
        const std::string name = qName.toStdString();
        const std::string value = qValue.toStdString();
        // The running total covers the whole query string, not just filters: each parameter counts
        // one plus its commas, so select=a,b,c with id=eq.1 makes 3 + 1 = 4.
        terms += 1 + static_cast<int>(std::count(value.begin(), value.end(), ','));
        if (terms > kMaxFilterTerms) {
            throw RestError(400, "PGRST100", "More than " + std::to_string(kMaxFilterTerms) + " filter terms");
        }
        // This has to precede the parse calls below, because the parsed select is walked
        // recursively by embedCount and its nesting must be bounded by then.
        if (parenthesisDepth(value) > kMaxFilterDepth) {
            throw RestError(400, "PGRST100",
                            "\"failed to parse " + name + "\": nested deeper than " + std::to_string(kMaxFilterDepth) +
                                " levels");
        }
        if (name == "select") {
            query.select = parseSelect(value);
            haveSelect = true;
            // Each embed is a subquery of its own: hundreds side by side make one statement whose cost grows
            // past what a read may take.
            if (embedCount(query.select) > kMaxEmbeds) {
                throw RestError(400, "PGRST100",
                                "\"failed to parse select\": more than " + std::to_string(kMaxEmbeds) +
                                    " embedded resources");
            }
        } else if (name == "order") {
            query.order = parseOrder(value);
        } else if (name == "limit") {
            query.limit = nonNegativeInteger(qValue, "limit");
        } else if (name == "offset") {
            query.offset = nonNegativeInteger(qValue, "offset");
        } else if (name == "on_conflict") {
            query.onConflict = parseColumnList(value);
        } else if (name == "columns" && allowColumns) {
            query.columns = parseColumnList(value);
        } else if (name == "or" || name == "and" || name == "not.or" || name == "not.and") {
            // "not.or" is split into the negation and the bare operator: dropping the four
            // characters of "not." leaves "or".
            const bool negated = name.rfind("not.", 0) == 0;
            query.filters.push_back(parseLogic(negated ? name.substr(4) : name, negated, value));
        } else if (kReservedParams.count(name) == 0) {
            query.filters.push_back(parseFilter(name, value));
        }
    }
    // Only a missing select means all columns; one given with an empty value still goes to
    // parseSelect as it is.
    if (!haveSelect) {
        query.select = parseSelect("*");
    }
    return query;
}

// Accepts several Prefer headers as well as a comma-separated list in one, and passes over tokens
// it does not know. Header names are compared exactly, so they must already be lower case in
// request.headers.
RestGateway::Prefer RestGateway::parsePrefer(const HttpRequest& request) {
    Prefer prefer;
    for (const auto& [name, value] : request.headers) {
        if (name != "prefer") {
            continue;
        }
        for (const QByteArray& token : value.split(',')) {
            const QByteArray item = token.trimmed();
            if (item == "return=representation") {
                prefer.representation = true;
            } else if (item == "resolution=merge-duplicates") {
                prefer.mergeDuplicates = true;
            } else if (item == "resolution=ignore-duplicates") {
                prefer.ignoreDuplicates = true;
            } else if (item == "tx=rollback") {
                prefer.rollback = true;
            }
        }
    }
    return prefer;
}

bool RestGateway::wantsObject(const HttpRequest& request) {
    // A substring match, so the full media type with its "+json" suffix or further parameters is
    // recognised, as is a list of several types.
    return request.header("accept").contains("application/vnd.pgrst.object");
}

// The final true in each set_config limits the setting to the current transaction, so this
// statement has to run after "begin"; outside a transaction the settings would end with the
// statement itself.
PgStatement callerSettings(const BackendCaller& caller, const std::string& method, const std::string& path) {
    // The role and claims are local to the transaction, so nothing of this caller outlives the request.
    // A slow statement or a held lock ends the request with an error instead of holding up the others; a
    // read gets less time than the app's 30 s wait for an answer, a write the whole of it.
    const bool read = method == "GET" || method == "HEAD";
    // JIT is off: compiling a large plan cannot be interrupted, so it would outlive the statement's time-out.
    PgStatement settings{"select set_config('role', $4, true), set_config('request.jwt.claims', $1, true), "
                         "set_config('request.method', $2, true), set_config('request.path', $3, true), "
                         "set_config('statement_timeout', $5, true), set_config('lock_timeout', '5s', true), "
                         "set_config('jit', 'off', true)",
                         {caller.claims.dump(), method, path, caller.role, std::string(read ? "15s" : "30s")}};
    // Claims are also published one by one, so "sub" can be read as request.jwt.claim.sub. Names
    // and values are both bound as parameters, and since five are already taken, the first claim
    // uses $6 and $7.
    for (const auto& [key, value] : caller.claims.items()) {
        settings.params.emplace_back("request.jwt.claim." + key);
        settings.params.emplace_back(claimText(value));
        settings.sql += ", set_config($" + std::to_string(settings.params.size() - 1) + ", $" +
                        std::to_string(settings.params.size()) + ", true)";
    }
    return settings;
}

CallerTransaction::CallerTransaction(PgConnection& connection, const BackendCaller& caller, const std::string& method,
                                     const std::string& path)
    : _connection(connection) {
    PgStatement settings = callerSettings(caller, method, path);
    _connection.pipeline({{"begin", {}}, std::move(settings)});
    // Set only once the pipeline has succeeded. If it throws, the constructor does not complete
    // and the destructor will not run, which is fine because a failed pipeline has already rolled
    // back.
    _open = true;
}

// Leaving the scope without commit undoes the work. Errors are caught because an exception
// escaping a destructor ends the program.
CallerTransaction::~CallerTransaction() {
    if (_open) {
        try {
            _connection.execScript("rollback");
        } catch (const PgError&) {
            // the connection broke; the next request reconnects
        }
    }
}

void CallerTransaction::commit() {
    // Cleared before the commit is sent, so a commit that throws is not followed by a rollback
    // from the destructor.
    _open = false;
    _connection.execScript("commit");
}

// The check is part of the statement and so runs ahead of the commit: an error raised by
// exactly_one undoes a write as well. It reads the column named count, the name count(*) gets by
// default. The with clause stays outside the wrapping because PostgreSQL accepts a data-changing
// one only at the top level.
std::string RestGateway::requestSql(const std::string& withClause, std::string sql, bool exactlyOneRow) {
    if (exactlyOneRow) {
        sql = "select * from (" + sql + ") _lp_checked where korvel_lp.exactly_one(_lp_checked.count)";
    }
    return withClause + sql;
}

PgResult RestGateway::runInTransaction(const BackendCaller& caller, const HttpRequest& request, const std::string& path,
                                       std::string sql, PgParams params) {
    // One round trip: the claims, the statement and the commit travel together; a failure anywhere rolls
    // the whole request back.
    PgStatement settings = callerSettings(caller, request.method.toStdString(), path);
    // Decided by the method alone, so a function call, which must be a POST, takes the write path
    // even if the function only reads.
    const bool mayWrite = request.method != "GET" && request.method != "HEAD";
    if (!mayWrite) {
        // Results come back in statement order: 0 is begin, 1 the settings, 2 the statement
        // itself.
        return std::move(
            _connection
                .pipeline({{"begin", {}}, std::move(settings), {std::move(sql), std::move(params)}, {"commit", {}}})
                .at(2));
    }
    // The doorbells the write rings are gathered in the transaction and rung here once it committed. A write
    // asked to roll back answers as if done and rings nothing.
    const bool rollback = parsePrefer(request).rollback;
    // Appended to the settings statement, so it takes effect before the write runs and ends with
    // the transaction.
    settings.sql += ", set_config('korvel.timbres_al_confirmar', 'on', true)";
    // The doorbells are read before the last step, while settings local to the transaction still
    // exist. The true in current_setting gives null instead of an error when the setting was never
    // made.
    std::vector<PgResult> results = _connection.pipeline({{"begin", {}},
                                                          std::move(settings),
                                                          {std::move(sql), std::move(params)},
                                                          {"select current_setting('korvel.timbres', true)", {}},
                                                          {rollback ? "rollback" : "commit", {}}});
    // Reached only when the pipeline did not throw, hence after the commit. Both null and an empty
    // text mean that nothing was rung.
    if (!rollback && _doorbells && !results.at(3).isNull(0, 0) && !results.at(3).value(0, 0).empty()) {
        _doorbells(results.at(3).text(0, 0));
    }
    return std::move(results.at(2));
}

// Works on the columns laid out by aggregated, except when no representation is wanted: then the
// result is not looked at, a 200 turns into 204 and a 201 stays.
HttpResponse RestGateway::respond(const PgResult& result, int status, bool object, bool representation,
                                  const std::string& offset) {
    if (!representation) {
        return HttpResponse::empty(status == 200 ? 204 : status);
    }
    const long long count = std::stoll(result.text(0, 1));
    HttpResponse response = HttpResponse::json(status, QByteArray::fromStdString(result.text(0, object ? 2 : 0)));
    if (object) {
        response.contentType = "application/vnd.pgrst.object+json; charset=utf-8";
    }
    const long long first = offset.empty() ? 0 : std::stoll(offset);
    const QByteArray last =
        count == 0 ? QByteArray("*") : QByteArray::number(first) + "-" + QByteArray::number(first + count - 1);
    response.headers.emplace_back("Content-Range", last + "/*");
    return response;
}

HttpResponse RestGateway::handleTable(const HttpRequest& request, const std::string& tableName,
                                      const BackendCaller& caller) {
    const std::string method = request.method.toStdString();
    if (method == "GET" || method == "HEAD") {
        return handleRead(request, tableName, caller);
    }
    // Looked up before the method is checked, so an unknown table answers 404 even for a method
    // that is not supported.
    const TableInfo& table = requireTable(tableName);
    if (method != "POST" && method != "PATCH" && method != "DELETE") {
        throw RestError(405, "PGRST117", "Unsupported HTTP method: " + method);
    }
    const Query query = parseQuery(request, method == "POST");
    // Only filters count here: a PATCH or DELETE with nothing but a limit is refused too.
    if ((method == "PATCH" || method == "DELETE") && query.filters.empty()) {
        // A write that names no rows would change every row the caller reaches (its whole business).
        throw RestError(400, "21000",
                        std::string(method == "PATCH" ? "UPDATE" : "DELETE") +
                            " requires a WHERE clause: una modificación o un borrado sin filtro no se acepta",
                        {}, "Indica las filas con un filtro, por ejemplo ?id=eq.<id>");
    }
    const Prefer prefer = parsePrefer(request);
    const bool object = wantsObject(request);
    const std::string qualified = "public." + quoteIdentifier(table.name);
    // One builder serves the whole statement. The body, the filters and the select list share its
    // parameter list, which is why params() is taken only after the last piece of SQL is built.
    PostgrestSql builder(_catalog);

    Json body;
    std::vector<std::string> bodyColumns;
    if (method == "POST" || method == "PATCH") {
        body = parseJsonBody(request.body);
        if (method == "POST" && body.is_object()) {
            // A single object becomes a list of one, so inserts have one form to handle from here
            // on.
            body = Json::array({body});
        }
        if ((method == "POST" && !body.is_array()) || (method == "PATCH" && !body.is_object())) {
            throw RestError(400, "PGRST102", "Empty or invalid json");
        }
        // Gathers the union of the keys in the order first seen. For [{"a":1},{"b":2}] the columns
        // are a and b, and the first row gets null for b, not the column's default, because b is
        // in the insert list.
        std::set<std::string> seen;
        const auto collect = [&](const Json& row) {
            if (!row.is_object()) {
                throw RestError(400, "PGRST102", "All object keys must match");
            }
            for (const auto& [key, value] : row.items()) {
                // Keys left out by the columns parameter are skipped before the catalogue check,
                // so an extra key that is no column of the table causes no error when columns does
                // not list it.
                if (!query.columns.empty() &&
                    std::find(query.columns.begin(), query.columns.end(), key) == query.columns.end()) {
                    continue;
                }
                if (!table.hasColumn(key)) {
                    throw RestError(400, "PGRST204",
                                    "Could not find the '" + key + "' column of '" + table.name +
                                        "' in the schema cache");
                }
                if (seen.insert(key).second) {
                    bodyColumns.push_back(key);
                }
            }
        };
        if (body.is_array()) {
            for (const Json& row : body) {
                collect(row);
            }
        } else {
            collect(body);
        }
    }

    if (method == "POST" && body.is_array() && body.empty()) {
        // Nothing to insert: PostgREST answers 201 with no rows and writes nothing.
        return prefer.representation ? HttpResponse::json(201, "[]") : HttpResponse::empty(201);
    }
    // An update or delete with order, limit or offset changes only the rows they pick, by primary key.
    const auto chosenRows = [&]() -> std::string {
        if (query.order.empty() && query.limit.empty() && query.offset.empty()) {
            return builder.where(table, "t0", query.filters);
        }
        // UPDATE and DELETE have no order or limit of their own in PostgreSQL, so the rows are
        // picked by a subselect and matched by key; without a primary key there is nothing to
        // match on.
        if (table.primaryKey.empty()) {
            throw RestError(400, "PGRST100", "limit, offset or order on an update or delete needs a primary key");
        }
        std::vector<SelectItem> keys;
        std::string tuple;
        for (const std::string& name : table.primaryKey) {
            SelectItem item;
            item.kind = SelectItem::Kind::Column;
            item.name = name;
            keys.push_back(item);
            tuple += (tuple.empty() ? "" : ", ") + std::string("t0.") + quoteIdentifier(name);
        }
        // With key id and limit=10 the condition reads: (t0.id) in (select * from (the filtered,
        // limited select of id) _lp_k). The filters sit in the inner select only, so the limit
        // applies to rows that already passed them.
        return "(" + tuple + ") in (select * from (" +
               builder.selectRows(table, qualified, keys, query.filters, query.order, query.limit, query.offset) +
               ") _lp_k)";
    };

    std::string modify;
    if (method == "POST") {
        if (bodyColumns.empty()) {
            // With no keys there is no column list to write; the body {} therefore inserts one row
            // made of the column defaults.
            modify = "insert into " + qualified + " as t0 default values";
        } else {
            // The same list names the insert's target columns and the selected ones, which keeps
            // the two in step. Columns outside it are not mentioned, so the database fills in
            // their defaults.
            std::string list;
            for (const std::string& name : bodyColumns) {
                list += (list.empty() ? "" : ", ") + quoteIdentifier(name);
            }
            // The whole body is bound as one JSON parameter, and json_populate_recordset converts
            // each value to the type of the table's column. Keys skipped above are still in the
            // body but are not selected.
            modify = "insert into " + qualified + " as t0 (" + list + ") select " + list +
                     " from json_populate_recordset(null::" + qualified + ", " + builder.addParam(body.dump()) +
                     "::json)";
            if (prefer.mergeDuplicates || prefer.ignoreDuplicates) {
                // on_conflict names the columns that decide what a duplicate is; without it the
                // primary key does.
                const std::vector<std::string>& target = query.onConflict.empty() ? table.primaryKey : query.onConflict;
                std::string targetList;
                for (const std::string& name : target) {
                    if (!table.hasColumn(name)) {
                        throw RestError(400, "42703", "column " + table.name + "." + name + " does not exist");
                    }
                    targetList += (targetList.empty() ? "" : ", ") + quoteIdentifier(name);
                }
                modify += " on conflict (" + targetList + ") do ";
                std::string updates;
                // excluded is PostgreSQL's name for the row that could not be inserted, so a merge
                // overwrites just the columns sent and leaves the others of the stored row alone.
                for (const std::string& name : bodyColumns) {
                    updates +=
                        (updates.empty() ? "" : ", ") + quoteIdentifier(name) + " = excluded." + quoteIdentifier(name);
                }
                // When both resolutions are asked for, ignoring wins and the stored row stays as
                // it was.
                modify += prefer.ignoreDuplicates || updates.empty() ? "nothing" : "update set " + updates;
            }
        }
    } else if (method == "PATCH") {
        // An empty object, a missing body, or one whose keys were all absent would leave "set"
        // with nothing after it.
        if (bodyColumns.empty()) {
            throw RestError(400, "PGRST102", "Empty or invalid json");
        }
        // The body {"a":1} gives set a = _v.a, where _v is the single row made from the JSON.
        // Columns not sent stay out of the list; otherwise their nulls in _v would overwrite
        // stored values.
        std::string sets;
        for (const std::string& name : bodyColumns) {
            sets += (sets.empty() ? "" : ", ") + quoteIdentifier(name) + " = _v." + quoteIdentifier(name);
        }
        const std::string conditions = chosenRows();
        modify = "update " + qualified + " as t0 set " + sets + " from json_populate_record(null::" + qualified + ", " +
                 builder.addParam(body.dump()) + "::json) as _v" + (conditions.empty() ? "" : " where " + conditions);
    } else if (method == "DELETE") {
        const std::string conditions = chosenRows();
        modify = "delete from " + qualified + " as t0" + (conditions.empty() ? "" : " where " + conditions);
    }

    std::string sql;
    // An object asked for without return=representation still takes the other branch, so that the
    // number of rows is checked, even though respond then sends no body.
    if (!prefer.representation && !object) {
        // Nothing is read back, so the written rows need not be readable by the caller (an anonymous
        // report, a row a rule hides once written).
        sql = std::move(modify);
    } else {
        modify += " returning " + table.starList("t0");
        // Reads from the written rows rather than the table, because in PostgreSQL the outer query
        // of such a with does not see the table's changes. No filter, order or limit is passed:
        // they already chose which rows were changed.
        const std::string rows = builder.selectRows(table, "_lp_written", query.select, {}, {}, "", "");
        sql = requestSql("with _lp_written as (" + modify + ") ",
                         aggregated("_lp_r", " from (" + rows + ") _lp_r", object), object);
    }
    const PgResult result =
        runInTransaction(caller, request, "/rest/v1/" + table.name, std::move(sql), builder.params());
    return respond(result, method == "POST" ? 201 : 200, object, prefer.representation);
}

// The reference points into _reads and holds until the cache is cleared, so it must be used before
// another read statement is built or the catalogue reloads.
const RestGateway::Read& RestGateway::readStatement(const HttpRequest& request, const std::string& tableName) {
    const bool object = wantsObject(request);
    // A key looks like "GET array items?select=id". The caller is not part of it: role and claims
    // are set by the transaction, so callers can share a statement. The query counts as raw text,
    // so the same parameters in another order make a second entry.
    std::string shape = request.method.toStdString();
    shape.append(object ? " object " : " array ").append(tableName).append("?").append(request.query.toStdString());
    if (const auto known = _reads.find(shape); known != _reads.end()) {
        return known->second;
    }
    // May reload the catalogue and empty the cache, so it has to come before the new entry is
    // stored.
    const TableInfo& table = requireTable(tableName);
    const Query query = parseQuery(request, false);
    PostgrestSql builder(_catalog);
    const std::string rows = builder.selectRows(table, "public." + quoteIdentifier(table.name), query.select,
                                                query.filters, query.order, query.limit, query.offset);
    Read read{"/rest/v1/" + table.name,
              requestSql({}, aggregated("_lp_r", " from (" + rows + ") _lp_r", object), object), builder.params(),
              object, query.offset};
    // Query texts vary with their callers; past a bound the cache starts over.
    constexpr size_t kMaxReads = 256;
    // Cleared before the insertion, so the entry whose reference is returned is not the one thrown
    // away.
    if (_reads.size() >= kMaxReads) {
        _reads.clear();
    }
    return _reads.emplace(std::move(shape), std::move(read)).first->second;
}

HttpResponse RestGateway::handleRead(const HttpRequest& request, const std::string& tableName,
                                     const BackendCaller& caller) {
    const Read& read = readStatement(request, tableName);
    // The statement and its parameters are copied for the call, leaving the cached ones intact for
    // the next request of this shape.
    const PgResult result = runInTransaction(caller, request, read.path, read.sql, read.params);
    return respond(result, 200, read.object, true, read.offset);
}

HttpResponse RestGateway::handleRpc(const HttpRequest& request, const std::string& name, const BackendCaller& caller) {
    if (request.method != "POST") {
        throw RestError(405, "PGRST117", "Unsupported HTTP method: " + request.method.toStdString());
    }
    const Json body = parseJsonBody(request.body);
    if (!body.is_object()) {
        throw RestError(400, "PGRST102", "Empty or invalid json");
    }
    // One name can stand for several overloads, so all of them are candidates and the body's keys
    // decide.
    std::vector<const FunctionInfo*> candidates = _catalog.functions(name);
    if (candidates.empty() &&
        !missingFromDatabase("select 1 from pg_proc p join pg_namespace n on n.oid = p.pronamespace "
                             "where n.nspname = 'public' and p.proname = $1",
                             name)) {
        reloadCatalog();
        candidates = _catalog.functions(name);
    }
    // The first overload that fits both ways wins: each key must name an argument, and each
    // argument without a default must be in the body. With f(a, b default 0), {"a":1} fits,
    // {"b":1} lacks a, and {"a":1,"c":2} has an unknown c.
    const FunctionInfo* chosen = nullptr;
    for (const FunctionInfo* candidate : candidates) {
        bool fits = true;
        for (const auto& [key, value] : body.items()) {
            fits = fits && std::any_of(candidate->arguments.begin(), candidate->arguments.end(),
                                       [&](const FunctionArgument& argument) { return argument.name == key; });
        }
        for (const FunctionArgument& argument : candidate->arguments) {
            fits = fits && (argument.hasDefault || body.contains(argument.name));
        }
        if (fits) {
            chosen = candidate;
            break;
        }
    }
    if (chosen == nullptr) {
        throw RestError(404, "PGRST202",
                        "Could not find the function " + functionSignature(name, body) + " in the schema cache",
                        "Searched for the function " + functionSignature(name, body) +
                            ", but no matches were found in the schema cache.");
    }
    PostgrestSql builder(_catalog);
    std::string recordColumns;
    std::string callArguments;
    for (const FunctionArgument& argument : chosen->arguments) {
        // An omitted argument is left out of the call, so the function's own default applies.
        if (!body.contains(argument.name)) {
            continue;
        }
        // For an integer argument a, the record gets the column "a integer" and the call the text
        // "a := _lp_a.a". Naming the arguments lets one in the middle be missing.
        recordColumns += (recordColumns.empty() ? "" : ", ") + quoteIdentifier(argument.name) + " " + argument.type;
        callArguments += (callArguments.empty() ? "" : ", ") + quoteIdentifier(argument.name) + " := _lp_a." +
                         quoteIdentifier(argument.name);
    }
    const std::string call = "public." + quoteIdentifier(chosen->name) + "(" + callArguments + ")";
    // Without arguments there is no record to unpack, since json_to_record needs a column list,
    // and the body is not bound as a parameter either.
    const std::string from = recordColumns.empty() ? std::string()
                                                   : " from json_to_record(" + builder.addParam(body.dump()) +
                                                         "::json) as _lp_a(" + recordColumns + ")";
    // Asking for an object matters only for a function that returns a set; otherwise the answer is
    // already a single value.
    const bool object = chosen->returnsSet && wantsObject(request);
    // Three forms follow: a set is aggregated like table rows, a void call is just run, and a
    // single value is read together with the status. In the last, "offset 0" keeps PostgreSQL from
    // merging the subselect into the outer query, so the function runs before response.status is
    // read.
    std::string sql;
    if (chosen->returnsSet) {
        // For composite rows the row alias itself is aggregated and gives objects. A set of plain
        // values needs a column alias, so that the array holds the bare values.
        const std::string rowValue = chosen->returnsComposite ? "_lp_r" : "_lp_v";
        const std::string alias = chosen->returnsComposite ? "_lp_r" : "_lp_r(_lp_v)";
        // lateral lets the function's arguments refer to _lp_a, the record unpacked to its left.
        const std::string source = recordColumns.empty() ? " from " + call + " as " + alias
                                                         : from + " cross join lateral " + call + " as " + alias;
        sql = aggregated(rowValue, source, object);
    } else if (chosen->returnsVoid) {
        sql = "select " + call + from;
    } else {
        // The status a function chose (`response.status`), read once it ran: a refusal that keeps what it wrote.
        sql = "select _lp_s.v, current_setting('response.status', true) from (select to_json(" + call + ")::text as v" +
              from + " offset 0) _lp_s";
    }
    const PgResult result = runInTransaction(caller, request, "/rest/v1/rpc/" + chosen->name,
                                             requestSql({}, std::move(sql), object), builder.params());
    if (chosen->returnsVoid) {
        return HttpResponse::empty(204);
    }
    if (!chosen->returnsSet) {
        // A status setting that was never made is null and falls back to 200; a function that
        // returned SQL null is answered with the JSON text null, not an empty body.
        return HttpResponse::json(chosenStatus(result.isNull(0, 1) ? std::string() : result.text(0, 1)),
                                  result.isNull(0, 0) ? QByteArray("null")
                                                      : QByteArray::fromStdString(result.text(0, 0)));
    }
    // Only sets get here. No offset is passed, so Content-Range counts from 0.
    return respond(result, 200, object, true);
}

} // namespace korvel::localplatform
