// Every table, view and procedure the gateway serves, tried by every kind of caller over real HTTP against the
// demo business: the anon key, another business's owner, the business's terminal with nobody signed in, each staff
// role after its PIN, the console's scope and the owner's own sign-in. The outcomes must equal the access table of
// docs/access-table.md cell for cell, so a new table, view or procedure without its rules fails here, and every
// allowed cell there must cite the Part that allows it.
// Writes and calls ask the gateway to roll back (Prefer: tx=rollback): the sweep changes nothing.

#include "localplatform/server/pg_connection.h"
#include "tests/localplatform/http_test_client.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

#include <future>
#include <iostream>
#include <sstream>

namespace korvel::test {
namespace {

using Json = nlohmann::ordered_json;

// The name is used in failure messages and to pick the debug output; the jwt goes with the
// caller's requests. A caller is matched to its column of the access table by position, not by
// this name.
struct Caller {
    std::string name;
    std::string jwt;
};

// One thing the gateway serves, as read from the database catalog. A procedure fills only its
// name, its flag and the two argument lists; the remaining fields describe a table or view and are
// what probes() builds its requests from.
struct Objeto {
    std::string name;
    bool procedure = false;
    bool view = false;
    std::vector<std::string> args; // a procedure's named arguments
    std::vector<std::string> argTypes;
    std::vector<std::string> pk;     // a table's primary key
    bool hasBusiness = false;        // the table has id_negocio
    // Empty when the demo data has no matching row; probes() then falls back to a filter and a
    // body made without one.
    std::optional<Json> sample;      // one row of the demo data
    std::vector<std::string> writes; // columns an insert may name
    std::string probe;               // the column an update changes
    std::string probeType;
};

// Id128 gives 32 hex digits without braces or dashes, which fits a text key and is also accepted
// by PostgreSQL as a uuid.
std::string newId() {
    return QUuid::createUuid().toString(QUuid::Id128).toStdString();
}

// y: done (rows for a read, update or delete); 0: done on no row; -: refused by the access rules; e: refused by
// the data or the arguments (a constraint, a type, a missing row), after the rules let it through.
char outcome(const HttpReply& reply, bool countsRows) {
    const Json body = reply.json();
    const std::string code = body.is_object() ? body.value("code", "") : "";
    // 42501 is PostgreSQL's insufficient_privilege. It is checked besides the status so that a
    // refusal by the database counts as '-' whatever status carries it, and before the other cases
    // so that it never falls through to 'e'.
    if (reply.status == 401 || reply.status == 403 || code == "42501") {
        return '-';
    }
    if (reply.status >= 200 && reply.status < 300) {
        // Only an empty list turns a success into '0', and only where rows count: a PATCH answered
        // with [] touched nothing the caller may see, while a POST or a procedure call is 'y' on
        // success whatever it returns.
        return !countsRows || (body.is_array() && !body.empty()) || body.is_object() ? 'y' : '0';
    }
    return 'e';
}

// The access table of docs/access-table.md: per object its cells without their citations (four per table or view,
// one per procedure, callers in the order of callers()), joined by spaces. Every `y` or `e` must be followed by a
// letter its row's last column defines, or by `*` for the anon key and another business; a `0` or `-` by nothing.
std::map<std::string, std::string> accessTable() {
    QFile doc(sourceDir() + QStringLiteral("/docs/access-table.md"));
    EXPECT_TRUE(doc.open(QIODevice::ReadOnly)) << "docs/access-table.md";
    std::map<std::string, std::string> table;
    std::istringstream lines(doc.readAll().toStdString());
    for (std::string line; std::getline(lines, line);) {
        // Only rows that open with a name in backticks are objects; headings, separator rows and
        // prose are passed over.
        if (line.rfind("| `", 0) != 0) {
            continue;
        }
        std::vector<std::string> columns;
        // Starts after the leading bar and takes what lies before each following bar, so "| `a` |
        // x |" gives `a` and x. Text after the last bar is dropped. A blank column trims to an
        // empty string, as npos + 1 wraps to 0.
        for (size_t at = 1, next; (next = line.find('|', at)) != std::string::npos; at = next + 1) {
            std::string column = line.substr(at, next - at);
            column.erase(0, column.find_first_not_of(' '));
            column.erase(column.find_last_not_of(' ') + 1);
            columns.push_back(column);
        }
        // The name, one column not read here, ten callers and the legend make 13. A bar inside a
        // cell would shift the callers, so such a row is reported and left out.
        if (columns.size() != 13) {
            ADD_FAILURE() << "an access table row without its 13 columns: " << line;
            continue;
        }
        // Drops the backticks around the name; the cells below lose theirs the same way.
        const std::string name = columns[0].substr(1, columns[0].size() - 2);
        const std::string& legend = columns[12];
        std::string cells;
        for (size_t c = 2; c < 12; ++c) {
            const std::string cell = columns[c].substr(1, columns[c].size() - 2);
            const bool outsider = c < 4; // anon, otro
            std::string marks;
            for (size_t i = 0; i < cell.size(); ++i) {
                const char mark = cell[i];
                if (std::string("y0-e").find(mark) == std::string::npos) {
                    ADD_FAILURE() << name << ": '" << cell << "' is not a cell";
                    break;
                }
                marks += mark;
                // Looks one character ahead, with a space standing for the end of the cell. In
                // "yA0-eB" the y is cited by A and the e by B, the 0 and the - by nothing, and the
                // marks kept are "y0-e".
                const char cite = i + 1 < cell.size() ? cell[i + 1] : ' ';
                const bool cited = (cite >= 'A' && cite <= 'Z') || cite == '*';
                if (cited) {
                    // Steps over the citation, which would otherwise be read as the next mark and
                    // reported as not a cell.
                    ++i;
                }
                if (mark == 'y' || mark == 'e') {
                    EXPECT_TRUE(cited) << name << ": an allowed cell of '" << cell << "' cites no Part";
                    EXPECT_TRUE(cite != '*' || outsider) << name << ": only an outsider's cell is cited by *";
                    // A letter counts as defined when the legend begins with it and a space, or
                    // has it after "; ". With "A own rows; B staff", A is found at position 0 and
                    // B after the semicolon.
                    EXPECT_TRUE(!cited || cite == '*' || legend.find(std::string(1, cite) + " ") == 0 ||
                                legend.find(std::string("; ") + cite + " ") != std::string::npos)
                        << name << ": citation " << cite << " is not in " << legend;
                } else {
                    EXPECT_FALSE(cited) << name << ": a refused cell of '" << cell << "' cites a Part";
                }
            }
            // The same joining as the line built from the replies in the test, since the two are
            // compared as whole strings.
            cells += (cells.empty() ? "" : " ") + marks;
        }
        table[name] = cells;
    }
    return table;
}

// One platform serves the whole suite, started before its first test and deleted after its last.
// Sharing it relies on the requests rolling back, so a test added here must leave the data as it
// found it.
class GatewaySweepTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        owned = new OwnedLocalPlatform(sourceDir() + QStringLiteral("/localplatform/demo/demo_data.sql"), {});
    }
    static void TearDownTestSuite() {
        delete owned;
        owned = nullptr;
    }

    static const LocalPlatform& platform() { return owned->platform(); }

    // Calls a function signed in as uid, with the arguments wrapped in "data" and the answer taken
    // from "result". The status is checked with EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    static Json function(const std::string& name, const Json& data, const std::string& uid) {
        const HttpReply reply =
            httpRequest("POST", platform().firebaseFunctionsUrl.toStdString() + "/" + name,
                        {"Content-Type: application/json",
                         "Authorization: Bearer " + platform().mintIdToken(QString::fromStdString(uid)).toStdString()},
                        Json({{"data", data}}).dump(), 20000);
        EXPECT_EQ(reply.status, 200) << name << " " << data.dump() << ": " << reply.body;
        return reply.json()["result"];
    }

    // The order here is the order of the caller columns in docs/access-table.md. Adding or moving
    // a caller means changing those columns too, along with the column count and the outsider test
    // in accessTable().
    static std::vector<Caller> callers() {
        const std::string terminal = "term_demo_mostrador";
        // Staff tokens are requested under the terminal's uid: the PIN picks the person, and the
        // erp flag is set only for the console's caller.
        const auto pin = [&](const std::string& value, bool erp) {
            return function("mintoperadorjwt", {{"idNegocio", "demo-negocio"}, {"pin", value}, {"esErp", erp}},
                            terminal)
                .value("jwt", "");
        };
        return {{"anon", platform().supabaseAnonKey.toStdString()},
                {"otro", function("mintsupabasejwt", Json::object(), "demo-nuevo-dueno").value("jwt", "")},
                {"terminal", function("mintsupabasejwt", Json::object(), terminal).value("jwt", "")},
                {"cocinero", pin("500005", false)},
                {"repartidor", pin("600006", false)},
                {"mesero", pin("400004", false)},
                {"cajero", pin("300003", false)},
                {"admin", pin("200002", false)},
                {"erp", pin("220022", true)},
                {"dueña", function("mintsupabasejwt", Json::object(), "demo-dueno").value("jwt", "")}};
    }

    // Reads the catalog instead of a fixed list, so a new table, view or procedure is swept
    // without being named here. Relations whose name begins with an underscore are left out, as
    // are functions that belong to an extension.
    static std::vector<Objeto> objetos() {
        localplatform::PgConnection db(platform().databaseUrl.toStdString());
        std::vector<Objeto> found;
        const localplatform::PgResult relations =
            db.exec("select c.relname, c.relkind in ('v', 'm') from pg_class c join pg_namespace n on n.oid = "
                    "c.relnamespace where n.nspname = 'public' and c.relkind in ('r', 'p', 'v', 'm') "
                    "and c.relname not like '\\_%' order by c.relname");
        for (int row = 0; row < relations.rows(); ++row) {
            Objeto o;
            o.name = relations.text(row, 0);
            o.view = relations.value(row, 1) == "t";
            // Besides name and type, the query tells which columns the database fills itself
            // (generated, or identity always), which an insert may not name, and which belong to
            // the primary key. The left join keeps the columns of views, which have no index.
            const localplatform::PgResult columns = db.exec(
                "select a.attname, format_type(a.atttypid, a.atttypmod), a.attgenerated <> '' or a.attidentity = 'a', "
                "coalesce(a.attnum = any (i.indkey), false) from pg_attribute a left join pg_index i on i.indrelid = "
                "a.attrelid and i.indisprimary where a.attrelid = ('public.' || quote_ident($1))::regclass and "
                "a.attnum > 0 and not a.attisdropped order by a.attnum",
                {o.name});
            for (int c = 0; c < columns.rows(); ++c) {
                const std::string column = columns.text(c, 0);
                const std::string type = columns.text(c, 1);
                if (columns.value(c, 3) == "t") {
                    o.pk.push_back(column);
                }
                if (columns.value(c, 2) != "t") {
                    o.writes.push_back(column);
                }
                o.hasBusiness = o.hasBusiness || column == "id_negocio";
                // Takes the first writable column outside the key whose type takes a plain test
                // value. Names beginning with "id" are skipped, id_negocio among them, so the
                // update does not move a row to another business. The type must match exactly:
                // numeric(10,2) is not taken.
                if (o.probe.empty() && columns.value(c, 3) != "t" && columns.value(c, 2) != "t" &&
                    column.rfind("id", 0) != 0 && (type == "text" || type == "numeric" || type == "integer")) {
                    o.probe = column;
                    o.probeType = type;
                }
            }
            // A row of the demo business, the same one each run.
            const std::string where = o.hasBusiness          ? " where id_negocio = 'demo-negocio'"
                                      : o.name == "negocios" ? " where id = 'demo-negocio'"
                                                             : "";
            // Ordering by the row's own text is what makes limit 1 pick the same row, and it works
            // for relations without a key.
            const localplatform::PgResult sample = db.exec("select to_jsonb(t)::text from public." + o.name + " t" +
                                                           where + " order by to_jsonb(t)::text limit 1");
            if (sample.rows() > 0) {
                o.sample = Json::parse(sample.text(0, 0));
            }
            found.push_back(std::move(o));
        }
        // proargnames can also list output arguments, so it is cut to the first pronargs names.
        // Sorting by name and then by argument count puts overloads side by side with the shortest
        // first, which the loop below depends on.
        const localplatform::PgResult procedures = db.exec(
            "select p.proname, coalesce(array_to_string(p.proargnames[1:p.pronargs], ','), ''), "
            "array_to_string(array(select format_type(t, null) from unnest(p.proargtypes) t), ',') from pg_proc p join "
            "pg_namespace n on n.oid = p.pronamespace where n.nspname = 'public' and p.prorettype <> "
            "'trigger'::regtype and p.prokind = 'f' and p.proname not like 'pgp\\_%' and p.proname not like "
            "'pg\\_%' and not exists (select 1 from pg_depend d where d.objid = p.oid and d.deptype = 'e') "
            // A function of one table's row is that table's computed column, read with its table.
            "and not (p.pronargs = 1 and exists (select 1 from pg_class c join pg_namespace cn on cn.oid = "
            "c.relnamespace where cn.nspname = 'public' and c.reltype = p.proargtypes[0])) "
            "order by p.proname, p.pronargs");
        for (int row = 0; row < procedures.rows(); ++row) {
            Objeto o;
            o.name = procedures.text(row, 0);
            o.procedure = true;
            const QStringList types = QString::fromStdString(procedures.text(row, 2)).split(u',');
            // A function without argument names yields an empty string here; skipping empty parts
            // turns that into no arguments instead of one with an empty name.
            const QStringList names = QString::fromStdString(procedures.text(row, 1)).split(u',', Qt::SkipEmptyParts);
            for (qsizetype i = 0; i < names.size(); ++i) {
                o.args.push_back(names[i].toStdString());
                o.argTypes.push_back(i < types.size() ? types[i].toStdString() : std::string());
            }
            if (!found.empty() && found.back().procedure && found.back().name == o.name) {
                continue; // overloads: the one with fewest arguments speaks for the name
            }
            found.push_back(std::move(o));
        }
        return found;
    }

    // One request to send. countsRows is handed to outcome(), where it tells "done" from "done on
    // no row".
    struct Probe {
        std::string method;
        std::string path;
        std::string body;
        bool countsRows;
    };

    // Gives one request for a procedure and four for a table or view. Their order, GET, POST,
    // PATCH, DELETE, is the order of the marks in a cell, so it must stay in step with the access
    // table.
    static std::vector<Probe> probes(const Objeto& o) {
        if (o.procedure) {
            Json args = Json::object();
            // The demo business where an argument names one (a record's too), nothing elsewhere.
            for (size_t i = 0; i < o.args.size(); ++i) {
                // Arguments (p_id_negocio, p_datos jsonb, p_n integer) become "demo-negocio",
                // {"id_negocio": "demo-negocio"} and null. The null ones are still sent, because
                // the gateway finds a function by the names of its arguments.
                args[o.args[i]] = o.args[i] == "p_id_negocio" ? Json("demo-negocio")
                                  : o.argTypes[i] == "jsonb"  ? Json({{"id_negocio", "demo-negocio"}})
                                                              : Json();
            }
            return {{"POST", "rpc/" + o.name, args.dump(), false}};
        }
        std::string filter;
        // Aims the update and the delete at the sample row by its full key, joining the parts of a
        // composite key with &. Without the whole key, the filter could reach other rows as well.
        if (o.sample && !o.pk.empty()) {
            for (const std::string& column : o.pk) {
                const Json& value = (*o.sample)[column];
                filter += (filter.empty() ? "" : "&") + column + "=eq." +
                          urlEncode(value.is_string() ? value.get<std::string>() : value.dump());
            }
        } else {
            // With no sample or no key, the filter falls back to the demo business, then to a key
            // of "x", and for a relation with neither to ctid (0,0), a position no stored row has.
            filter =
                o.hasBusiness ? "id_negocio=eq.demo-negocio" : (o.pk.empty() ? "ctid=eq.(0,0)" : o.pk[0] + "=eq.x");
        }
        // The insert copies the sample without the columns the database fills, so that its values
        // have already satisfied the table's constraints once. String key parts get a new id to
        // avoid a duplicate; a numeric key keeps its value and can collide, which outcome()
        // reports as 'e'.
        Json row = Json::object();
        if (o.sample) {
            for (const std::string& column : o.writes) {
                row[column] = (*o.sample)[column];
            }
            for (const std::string& column : o.pk) {
                if (row[column].is_string()) {
                    row[column] = newId();
                }
            }
        } else if (o.hasBusiness) {
            row["id_negocio"] = "demo-negocio";
        }
        // The update needs a column to name: the probe with a test value, or else the first key
        // column set to the value it already has. With neither, the body stays an empty object.
        Json change = Json::object();
        if (!o.probe.empty()) {
            change[o.probe] = o.probeType == "text" ? Json("sondeo") : Json(7);
        } else if (!o.pk.empty() && o.sample) {
            change[o.pk[0]] = (*o.sample)[o.pk[0]];
        }
        // One row is enough to tell 'y' from '0'. The business filter makes an outsider ask for
        // the demo business's rows, not for rows of its own.
        const std::string read = o.name + "?select=*&limit=1" + (o.hasBusiness ? "&id_negocio=eq.demo-negocio" : "");
        return {{"GET", read, "", true},
                {"POST", o.name, row.dump(), false},
                {"PATCH", o.name + "?" + filter, change.dump(), true},
                {"DELETE", o.name + "?" + filter, "", true}};
    }

    static inline OwnedLocalPlatform* owned = nullptr;
};

TEST_F(GatewaySweepTest, EveryExposedObjectAnswersEachCallerAsItsTableSays) {
    ASSERT_TRUE(owned->error().isEmpty()) << owned->error().toStdString();
    const std::vector<Caller> who = callers();
    const std::vector<Objeto> all = objetos();
    // Guards against a catalog query that finds next to nothing, which would leave the loops below
    // with little to check.
    ASSERT_GT(all.size(), 100u);

    // What the sweep must leave as it found it: every write asked to roll back.
    const auto huella = [] {
        // Condenses the data into one text: the row counts of five tables and the total of the
        // group balances. The coalesce matters because a sum over no rows is null, and one null
        // would make the whole concatenation null.
        localplatform::PgConnection db(platform().databaseUrl.toStdString());
        return db
            .exec("select (select count(*) from ventas) || '/' || (select count(*) from movimientos_caja) || '/' || "
                  "(select count(*) from erp_transacciones) || '/' || (select coalesce(sum(balance), 0) from "
                  "grupos_negocio) || '/' || (select count(*) from clientes) || '/' || (select count(*) from "
                  "empleados_negocio)")
            .text(0, 0);
    };
    const std::string antes = huella();

    // Holds positions in all and who, plus the position of the mark its reply fills in the cell.
    struct Job {
        size_t objeto;
        size_t caller;
        size_t probe;
        Probe request;
    };
    std::vector<Job> jobs;
    for (size_t o = 0; o < all.size(); ++o) {
        // Built once per object, so the callers send identical requests and a difference between
        // their cells comes from who is asking. With ten callers, a table makes 40 jobs and a
        // procedure 10.
        const std::vector<Probe> ps = probes(all[o]);
        for (size_t c = 0; c < who.size(); ++c) {
            for (size_t p = 0; p < ps.size(); ++p) {
                jobs.push_back({o, c, p, ps[p]});
            }
        }
    }
    std::map<std::string, std::vector<std::string>> seen; // object -> one cell per caller
    // Cells start as '?', which is not a mark of the access table, so a request that was never
    // answered shows up as a mismatch. They also need their full length now, as replies are stored
    // by index.
    for (const Objeto& o : all) {
        seen[o.name] = std::vector<std::string>(who.size(), std::string(o.procedure ? 1 : 4, '?'));
    }
    constexpr size_t kAtOnce = 24;
    // Sends the requests in batches and waits for one to finish before starting the next, which
    // limits the open connections. With 50 jobs the batches are 0-23, 24-47 and 48-49; the min
    // keeps the last one inside the list.
    for (size_t first = 0; first < jobs.size(); first += kAtOnce) {
        std::vector<std::future<HttpReply>> replies;
        for (size_t j = first; j < std::min(jobs.size(), first + kAtOnce); ++j) {
            // j is captured by value because the loop moves on while the thread runs; the vectors
            // taken by reference are not changed meanwhile. return=representation makes writes
            // answer with the rows they touched, which outcome() needs to tell 'y' from '0'.
            replies.push_back(std::async(std::launch::async, [&, j] {
                const Job& job = jobs[j];
                return restRequest(platform(), job.request.method, job.request.path, who[job.caller].jwt,
                                   job.request.body, "return=representation,tx=rollback");
            }));
        }
        for (size_t j = first; j < std::min(jobs.size(), first + kAtOnce); ++j) {
            const Job& job = jobs[j];
            // get() waits for the reply and passes on an exception from its thread. Only this
            // thread writes to seen, so no lock is needed.
            const HttpReply reply = replies[j - first].get();
            seen[all[job.objeto].name][job.caller][job.probe] = outcome(reply, job.request.countsRows);
            if (qEnvironmentVariableIsSet("KORVEL_SWEEP_DEBUG") && who[job.caller].name == "anon") {
                std::cerr << all[job.objeto].name << " " << job.request.method << " " << reply.status << " "
                          << reply.body.substr(0, 200) << "\n";
            }
        }
    }

    // The outcomes as the doc's rows (without kind or citations), for a look.
    QFile out(QDir(qEnvironmentVariable("KORVEL_BIN_DIR")).filePath(QStringLiteral("../gateway_sweep.txt")));
    // Written before the comparisons, so the actual outcomes are on disk when they disagree with
    // the doc.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const auto& [name, cells] : seen) {
        std::string line = "| `" + name + "` |";
        for (const std::string& cell : cells) {
            line += " `" + cell + "` |";
        }
        out.write(QByteArray::fromStdString(line + "\n"));
    }
    out.close();

    // Taken after all replies are in. A difference means that a write was kept in spite of
    // tx=rollback.
    EXPECT_EQ(huella(), antes) << "the sweep changed the data";

    std::string heading;
    for (const Caller& c : who) {
        heading += c.name + " ";
    }
    const std::map<std::string, std::string> expected = accessTable();
    // An unreadable or empty table ends the test here, instead of reporting each served object as
    // lacking a row.
    ASSERT_FALSE(expected.empty());
    // The check runs both ways: this loop finds objects without a row and cells that differ, the
    // last one finds rows whose object is gone.
    for (const auto& [name, cells] : seen) {
        std::string line;
        for (size_t c = 0; c < cells.size(); ++c) {
            // Gives one cell per caller, such as "---- ---- y0-e", in the form accessTable()
            // returns.
            line += (c ? " " : "") + cells[c];
        }
        const auto it = expected.find(name);
        if (it == expected.end()) {
            ADD_FAILURE() << name << " is served but has no row in the access table: " << line;
            continue;
        }
        EXPECT_EQ(line, it->second) << name << " (" << heading << ")";
    }
    for (const auto& [name, cells] : expected) {
        EXPECT_TRUE(seen.count(name)) << name << " is in the access table but no longer served";
    }
}

} // namespace
} // namespace korvel::test
