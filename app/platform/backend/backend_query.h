#pragma once

#include "app/core/json/json.h"
#include "app/platform/http/http_message.h"

#include <QString>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvel::platform {

class BackendClient;
class HeaderWriter;

// A filter value in the text form the backend's query language reads.
class PgValue {
public:
    PgValue(const char* text) : _text(text) {}
    PgValue(std::string text) : _text(std::move(text)) {}
    PgValue(const QString& text) : _text(text.toStdString()) {}
    PgValue(bool value) : _text(value ? "true" : "false") {}
    PgValue(int value) : _text(std::to_string(value)) {}
    PgValue(long value) : _text(std::to_string(value)) {}
    PgValue(long long value) : _text(std::to_string(value)) {}
    PgValue(double value);
    PgValue(std::nullptr_t) : _text("null") {}

    const std::string& text() const { return _text; }

private:
    std::string _text;
};

// One request on a table, built step by step and sent by `execute`, `single` or `maybeSingle`:
//
//   client.from("ventas").select("*, detalles_venta(*)").eq("id_negocio", id).gte("creado_en", desde)
//         .orFilter("metodo_pago.is.null,metodo_pago.neq.credito").order("creado_en", false).limit(250).execute();
//   client.from("mesas").insert(row).select().single();
//   client.from("empleados_negocio").upsert(rows, "id,id_negocio").execute();
//
// Filters are ANDed; several `orFilter` calls are ANDed with each other. Values are percent-encoded here;
// `orFilter` takes the backend's own expression text (its values are encoded with it). Writes return
// nothing unless `select` asks for the written rows.
class BackendQuery {
public:
    BackendQuery(const BackendClient& client, std::string table);

    BackendQuery& select(const std::string& columns = "*");

    BackendQuery& eq(const std::string& column, const PgValue& value) { return filter(column, "eq", value); }
    BackendQuery& neq(const std::string& column, const PgValue& value) { return filter(column, "neq", value); }
    BackendQuery& gt(const std::string& column, const PgValue& value) { return filter(column, "gt", value); }
    BackendQuery& gte(const std::string& column, const PgValue& value) { return filter(column, "gte", value); }
    BackendQuery& lt(const std::string& column, const PgValue& value) { return filter(column, "lt", value); }
    BackendQuery& lte(const std::string& column, const PgValue& value) { return filter(column, "lte", value); }
    // Patterns use "%" (or "*") as the wildcard; nothing is escaped, so a text without one matches literally.
    BackendQuery& like(const std::string& column, const PgValue& pattern) { return filter(column, "like", pattern); }
    BackendQuery& ilike(const std::string& column, const PgValue& pattern) { return filter(column, "ilike", pattern); }
    BackendQuery& isNull(const std::string& column) { return filter(column, "is", nullptr); }
    BackendQuery& isNotNull(const std::string& column) { return filter(column, "not.is", nullptr); }
    BackendQuery& in(const std::string& column, const std::vector<PgValue>& values);
    BackendQuery& notIn(const std::string& column, const std::vector<PgValue>& values);
    // Array column containing every value (`cs`).
    BackendQuery& contains(const std::string& column, const std::vector<PgValue>& values);
    // Any operator of the query language, e.g. filter("estado", "not.eq", "x").
    BackendQuery& filter(const std::string& column, const std::string& op, const PgValue& value);
    // "a.eq.1,b.is.null" or nested "and(...)": rows matching any of the conditions.
    BackendQuery& orFilter(const std::string& conditions);

    BackendQuery& order(const std::string& column, bool ascending = true, std::optional<bool> nullsFirst = {});
    BackendQuery& limit(int count);
    BackendQuery& offset(int count);
    // Rows `from` to `to`, both included, counted from 0.
    BackendQuery& range(int from, int to);

    BackendQuery& insert(const core::json::Json& rowOrRows);
    // `onConflict` names the unique columns ("id,id_negocio"); empty means the primary key.
    BackendQuery& upsert(const core::json::Json& rowOrRows, const std::string& onConflict = {},
                         bool ignoreDuplicates = false);
    BackendQuery& update(const core::json::Json& values);
    BackendQuery& remove();

    BackendQuery& timeout(std::chrono::milliseconds value);

    // All rows (an array), or null for a write that returns nothing.
    core::json::Json execute() const;
    // The rows handed to `row` one at a time as the answer is read, never held together as one document; how
    // many, or -1 when the answer is not a list (nothing handed over).
    long long forEachRow(const std::function<void(core::json::Json&& row)>& row) const;
    // The answer as it came, its body unread (read it later, on any thread, with `rowsOf`); throws as the others.
    HttpResponse fetch() const;
    // The rows of an answer `fetch` gave, handed over as `forEachRow` hands them.
    static long long rowsOf(const HttpResponse& response, const std::function<void(core::json::Json&& row)>& row);
    // How many rows the answer says it holds (its Content-Range), or -1 when it does not say.
    static long long rowCountOf(const HttpResponse& response);
    // Exactly one row; PGRST116 as a BackendException when there are none or several.
    core::json::Json single() const;
    // At most one row; PGRST116 when there are several.
    std::optional<core::json::Json> maybeSingle() const;

    // The request `execute` (or `single`, with `singleObject`) would send, before the client adds its headers.
    HttpRequest request(bool singleObject = false) const;

private:
    bool isWrite() const { return _method != HttpMethod::Get; }
    // The request `request` returns, written over `into` (its URL's and headers' room reused); the client's
    // headers and the writer's `done` are left to the caller.
    void writeRequest(HttpRequest& into, HeaderWriter& writer, bool singleObject) const;
    // Sends the request through one this thread keeps between calls, so a read repeated call after call
    // builds its URL and headers without allocating.
    HttpResponse sendKept() const;
    BackendQuery& listFilter(const std::string& column, const std::string& op, const std::vector<PgValue>& values,
                             char open, char close);

    const BackendClient* _client;
    std::string _table;
    HttpMethod _method = HttpMethod::Get;
    std::optional<std::string> _columns;
    std::vector<std::pair<std::string, std::string>> _params;
    std::vector<std::string> _order;
    enum class Resolution {
        MergeDuplicates,
        IgnoreDuplicates
    };
    std::optional<Resolution> _resolution;
    std::optional<core::json::Json> _body;
    std::chrono::milliseconds _timeout{0};
};

} // namespace korvel::platform
