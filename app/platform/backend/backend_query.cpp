/*
 * Collects the parts of one table request and sends it. The builder methods just record state
 * (method, parameters, order terms, body) and return the query for chaining; `writeRequest` later
 * turns that state into URL, headers and body. `execute`, `fetch` and `forEachRow` send through
 * `sendKept`, which reuses one request per thread, while `single` and `maybeSingle` build a fresh
 * request and check the number of rows. Sending does not change the query, so it can be sent
 * again.
 */
#include "app/platform/backend/backend_query.h"

#include "app/core/json/json_rows.h"
#include "app/core/json/json_write.h"

#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"

#include <QByteArray>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <string_view>

namespace korvel::platform {

namespace {

// The query language's own punctuation stays readable; everything else (%, +, &, spaces, accents) is escaped.
constexpr std::string_view kQueryPunctuation = ",().*:!";

// A list item is quoted when it holds the list's punctuation or is empty.
std::string listItem(const std::string& text) {
    // The text "null" is quoted so that it is read as a word; bare, it would mean a null in an
    // array list.
    const bool needsQuotes = text.empty() || text.find_first_of(",()\"{}\\ ") != std::string::npos || text == "null";
    if (!needsQuotes) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        // Quotes and backslashes inside the item get a backslash, so they cannot end the quoted
        // text early: a"b becomes "a\"b".
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

// Drops every space and tab, wherever it stands: "*, detalles_venta(*)" becomes
// "*,detalles_venta(*)".
std::string withoutBlanksAroundCommas(const std::string& columns) {
    std::string result;
    for (char c : columns) {
        if (c != ' ' && c != '\t') {
            result += c;
        }
    }
    return result;
}

} // namespace

// The shortest text that reads back as the same double, with a decimal point whatever the locale:
// 0.1 gives "0.1", not a long tail of digits.
PgValue::PgValue(double value) : _text(QString::number(value, 'g', QLocale::FloatingPointShortest).toStdString()) {}

BackendQuery::BackendQuery(const BackendClient& client, std::string table)
    : _client(&client), _table(std::move(table)) {
    // A query carries a few filters: one allocation instead of a regrowth per filter.
    _params.reserve(4);
}

BackendQuery& BackendQuery::select(const std::string& columns) {
    _columns = columns;
    return *this;
}

BackendQuery& BackendQuery::filter(const std::string& column, const std::string& op, const PgValue& value) {
    // Appended, never replaced, so two filters on one column both apply: `gte` and `lt` together
    // make a span. `eq("estado", "x")` is stored as estado = "eq.x".
    _params.emplace_back(column, op + "." + value.text());
    return *this;
}

BackendQuery& BackendQuery::listFilter(const std::string& column, const std::string& op,
                                       const std::vector<PgValue>& values, char open, char close) {
    // With "in" and the values 1 and "a,b" the result is in.(1,"a,b"); the quotes keep the second
    // value whole. No values give in.().
    std::string list(1, open);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            list += ',';
        }
        list += listItem(values[i].text());
    }
    list += close;
    _params.emplace_back(column, op + "." + list);
    return *this;
}

BackendQuery& BackendQuery::in(const std::string& column, const std::vector<PgValue>& values) {
    return listFilter(column, "in", values, '(', ')');
}

BackendQuery& BackendQuery::notIn(const std::string& column, const std::vector<PgValue>& values) {
    return listFilter(column, "not.in", values, '(', ')');
}

BackendQuery& BackendQuery::contains(const std::string& column, const std::vector<PgValue>& values) {
    // Braces instead of parentheses, because the operand here is an array literal: cs.{a,b}.
    return listFilter(column, "cs", values, '{', '}');
}

BackendQuery& BackendQuery::orFilter(const std::string& conditions) {
    // Both ends are tested, so "and(a.eq.1,b.eq.2)", which merely ends in a parenthesis, is still
    // wrapped as (and(a.eq.1,b.eq.2)).
    const bool wrapped = !conditions.empty() && conditions.front() == '(' && conditions.back() == ')';
    _params.emplace_back("or", wrapped ? conditions : "(" + conditions + ")");
    return *this;
}

BackendQuery& BackendQuery::order(const std::string& column, bool ascending, std::optional<bool> nullsFirst) {
    std::string term = column + (ascending ? ".asc" : ".desc");
    // Left unset, the term has no suffix and the database's default places the nulls. Terms sort
    // in the order of the calls.
    if (nullsFirst) {
        term += *nullsFirst ? ".nullsfirst" : ".nullslast";
    }
    _order.push_back(term);
    return *this;
}

BackendQuery& BackendQuery::limit(int count) {
    // Adds a parameter and does not replace an earlier one, so use either `limit` and `offset`
    // once each or `range` once.
    _params.emplace_back("limit", std::to_string(count));
    return *this;
}

BackendQuery& BackendQuery::offset(int count) {
    _params.emplace_back("offset", std::to_string(count));
    return *this;
}

BackendQuery& BackendQuery::range(int from, int to) {
    offset(from);
    // Both ends count, hence the 1: `range(20, 39)` gives offset 20 and limit 20. A `to` below
    // `from` gives limit 0 instead of a negative number.
    return limit(std::max(0, to - from + 1));
}

BackendQuery& BackendQuery::insert(const core::json::Json& rowOrRows) {
    _method = HttpMethod::Post;
    _body = rowOrRows;
    if (rowOrRows.is_array()) {
        // Rows of a bulk insert may leave out different columns: name the union so each missing one is null.
        std::vector<std::string> columns;
        for (const auto& row : rowOrRows) {
            if (!row.is_object()) {
                continue;
            }
            for (const auto& item : row.items()) {
                // The search keeps each name once, in the order first seen:
                // [{"a":1},{"a":2,"b":3}] gives "a","b".
                if (std::find(columns.begin(), columns.end(), item.key()) == columns.end()) {
                    columns.push_back(item.key());
                }
            }
        }
        std::string list;
        for (const auto& column : columns) {
            list += (list.empty() ? "\"" : ",\"") + column + "\"";
        }
        if (!list.empty()) {
            _params.emplace_back("columns", list);
        }
    }
    return *this;
}

BackendQuery& BackendQuery::upsert(const core::json::Json& rowOrRows, const std::string& onConflict,
                                   bool ignoreDuplicates) {
    // An upsert is the same POST as an insert; what sets it apart is `_resolution`, which
    // `writeRequest` puts in the Prefer header.
    insert(rowOrRows);
    _resolution = ignoreDuplicates ? Resolution::IgnoreDuplicates : Resolution::MergeDuplicates;
    if (!onConflict.empty()) {
        _params.emplace_back("on_conflict", withoutBlanksAroundCommas(onConflict));
    }
    return *this;
}

BackendQuery& BackendQuery::update(const core::json::Json& values) {
    // The filters alone narrow which rows an update or a `remove` touches; without one the request
    // addresses the whole table.
    _method = HttpMethod::Patch;
    _body = values;
    return *this;
}

BackendQuery& BackendQuery::remove() {
    _method = HttpMethod::Delete;
    _body.reset();
    return *this;
}

BackendQuery& BackendQuery::timeout(std::chrono::milliseconds value) {
    _timeout = value;
    return *this;
}

// The result has no key or token yet, so it must go through the client's `send`, not
// `sendWritten`.
HttpRequest BackendQuery::request(bool singleObject) const {
    HttpRequest request;
    // Accept, Prefer or Content-Type, and the key and token the client adds: room once instead of growing.
    request.headers.reserve(5);
    HeaderWriter writer(request.headers);
    writeRequest(request, writer, singleObject);
    writer.done();
    return request;
}

void BackendQuery::writeRequest(HttpRequest& request, HeaderWriter& writer, bool singleObject) const {
    request.method = _method;

    // A write returns its rows only when asked; a single-row answer always needs them.
    static const std::string kAll = "*";
    const std::string* columns = _columns ? &*_columns : nullptr;
    // Without `select` a write would ask for no rows back, and a single-row answer would have
    // nothing to return.
    if (isWrite() && singleObject && columns == nullptr) {
        columns = &kAll;
    }
    std::string& url = request.url;
    url.clear();
    // Room for the query too, so the URL is built in one allocation (none when a kept request has it).
    url.reserve(160 + _table.size());
    _client->appendTableUrl(url, _table);
    bool first = true;
    // The parameters come out as select, then filters and limits in call order, then order:
    // `from("mesas").eq("id", 5).order("n")` ends in mesas?id=eq.5&order=n.asc.
    auto append = [&url, &first](std::string_view name, std::string_view value) {
        url += first ? '?' : '&';
        first = false;
        appendPercentEncoded(url, name, kQueryPunctuation);
        url += '=';
        appendPercentEncoded(url, value, kQueryPunctuation);
    };
    if (columns && columns->find_first_of(" \t") == std::string::npos) {
        append("select", *columns);
    } else if (columns) {
        append("select", withoutBlanksAroundCommas(*columns));
    }
    for (const auto& [name, value] : _params) {
        append(name, value);
    }
    if (!_order.empty()) {
        std::string order;
        for (const auto& term : _order) {
            order += (order.empty() ? "" : ",") + term;
        }
        append("order", order);
    }

    if (isWrite()) {
        std::string_view prefer;
        if (columns) {
            prefer = "return=representation";
        } else if (_method != HttpMethod::Delete) {
            // A delete without `select` states no preference, while an upsert without it sends
            // "return=minimal,resolution=merge-duplicates".
            prefer = "return=minimal";
        }
        std::string_view resolution;
        if (_resolution) {
            resolution = *_resolution == Resolution::IgnoreDuplicates ? ",resolution=ignore-duplicates"
                                                                      : ",resolution=merge-duplicates";
        }
        if (!prefer.empty() || !resolution.empty()) {
            writer.put("Prefer", prefer, resolution);
        }
    }
    // The object form makes the server answer with a bare row, and refuse when the result is not
    // exactly one row.
    writer.put("Accept", singleObject ? "application/vnd.pgrst.object+json" : "application/json");
    if (_body) {
        writer.put("Content-Type", "application/json");
        request.body = core::json::dump(*_body);
    } else {
        request.body.reset();
    }
    if (_timeout.count() > 0) {
        request.timeout = _timeout;
    } else {
        // Zero is passed on so that the client puts its default time-out in.
        request.timeout = std::chrono::milliseconds::zero();
    }
}

HttpResponse BackendQuery::sendKept() const {
    struct Kept {
        HttpRequest request;
        bool busy = false;
    };
    // One per thread, so no lock is needed.
    thread_local Kept kept;
    if (kept.busy) {
        // Called again from inside a call on this thread (a token hook that reads the backend): its own request.
        return _client->send(request(false));
    }
    // Set before `addCredentials` runs the token hook, which is where a nested call can come from.
    kept.busy = true;
    // The body and any cancel token go with the call; the strings' room stays for the next one.
    struct Release {
        Kept& kept;
        // Runs on an exception too; otherwise one failed call would leave `busy` set, and later
        // calls on this thread would never reuse the request.
        ~Release() {
            kept.request.body.reset();
            kept.request.cancel.reset();
            kept.busy = false;
        }
    } release{kept};
    HttpRequest& request = kept.request;
    // Every field back to its default but the URL's and headers' room, which are written over.
    std::string url = std::move(request.url);
    HttpHeaders headers = std::move(request.headers);
    request = HttpRequest{};
    request.url = std::move(url);
    request.headers = std::move(headers);
    HeaderWriter writer(request.headers);
    writeRequest(request, writer, false);
    _client->addCredentials(request, writer);
    // Must come after the last `put`. If the previous call wrote five headers and this read writes
    // three (Accept, apikey, Authorization), it drops the two old ones, which would otherwise be
    // sent along.
    writer.done();
    return _client->sendWritten(request);
}

core::json::Json BackendQuery::execute() const {
    // An insert of no rows has nothing to send (and a delete-then-insert of an empty list stays whole).
    if (_method == HttpMethod::Post && _body && _body->is_array() && _body->empty()) {
        // This shortcut is in `execute` alone; the other sending methods do send an empty list.
        return core::json::Json::array();
    }
    return parseJsonBody(sendKept());
}

long long BackendQuery::forEachRow(const std::function<void(core::json::Json&& row)>& row) const {
    return rowsOf(fetch(), row);
}

HttpResponse BackendQuery::fetch() const {
    return sendKept();
}

long long BackendQuery::rowCountOf(const HttpResponse& response) {
    // "0-999/*": the first and last row of the answer; "*/*" when it holds none.
    const auto range = response.header("Content-Range");
    if (!range) {
        return -1;
    }
    const std::string_view text = *range;
    if (text.starts_with("*")) {
        return 0;
    }
    long long first = 0;
    long long last = 0;
    const auto dash = text.find('-');
    const auto slash = text.find('/');
    if (dash == std::string_view::npos || slash == std::string_view::npos || slash < dash ||
        std::from_chars(text.data(), text.data() + dash, first).ec != std::errc{} ||
        std::from_chars(text.data() + dash + 1, text.data() + slash, last).ec != std::errc{} || last < first) {
        return -1;
    }
    return last - first + 1;
}

long long BackendQuery::rowsOf(const HttpResponse& response, const std::function<void(core::json::Json&& row)>& row) {
    try {
        return core::json::forEachRow(response.body, row);
    } catch (const core::json::Json::exception&) {
        throw ResponseFormatException(QStringLiteral("Respuesta ilegible del servidor (HTTP %1)").arg(response.status));
    }
}

core::json::Json BackendQuery::single() const {
    // None or several rows come back as an error status, which the client throws as a
    // BackendException before the check below.
    auto row = parseJsonBody(_client->send(request(true)));
    if (!row.is_object()) {
        throw ResponseFormatException(QStringLiteral("Se esperaba una fila y el servidor respondió otra cosa"));
    }
    return row;
}

std::optional<core::json::Json> BackendQuery::maybeSingle() const {
    // Asks for a plain list, so that no rows is an ordinary answer and not an error.
    HttpRequest plain = request(false);
    if (isWrite() && !_columns) {
        // A write without `select` returns no rows, so it is rebuilt in the single-row form, which
        // asks for them; Accept is then set back to the list form, or an empty result would be
        // refused.
        plain = request(true);
        plain.setHeader("Accept", "application/json");
    }
    auto rows = parseJsonBody(_client->send(std::move(plain)));
    if (rows.is_object()) {
        return rows;
    }
    if (!rows.is_array()) {
        if (rows.is_null()) {
            return std::nullopt;
        }
        throw ResponseFormatException(
            QStringLiteral("Se esperaba una lista de filas y el servidor respondió otra cosa"));
    }
    if (rows.empty()) {
        return std::nullopt;
    }
    if (rows.size() > 1) {
        // Uses the code and status the server gives for `single`, so callers can test one code for
        // both. No limit is added to the query: all matching rows are fetched before this count.
        throw BackendException(QStringLiteral("PGRST116"),
                               QStringLiteral("JSON object requested, multiple (or no) rows returned"),
                               QStringLiteral("The result contains %1 rows").arg(rows.size()), QString(), 406);
    }
    return rows.front();
}

} // namespace korvel::platform
