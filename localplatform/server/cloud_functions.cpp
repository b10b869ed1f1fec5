/*
 * Answers the callable functions: call() checks the method, the bearer token and the body, then
 * picks the function by name. With a database connection the function runs inside one service-role
 * transaction, which a FunctionError still commits and another exception does not. Work on the
 * realtime tree that must follow the commit is handed back through onServer and runs when the
 * returned Finish is called. Tokens are minted for a device (mintSupabaseJwt) or for an operator
 * known by PIN or refresh token (mintOperadorJwt and its fleet counterpart). A terminal is created
 * in authorizeQrSession and clears its code through ackQrSession.
 */
#include "localplatform/server/cloud_functions.h"

#include "localplatform/server/identity_tokens.h"
#include "localplatform/server/menu_ocr.h"
#include "localplatform/server/rest_gateway.h"
#include "localplatform/server/stock_chat.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <optional>
#include <set>

namespace korvel::localplatform {

namespace {

using Json = nlohmann::ordered_json;

// A word missing from the table, such as INTERNAL, becomes 500.
int statusFor(const std::string& status) {
    static const std::map<std::string, int> codes = {
        {"INVALID_ARGUMENT", 400}, {"FAILED_PRECONDITION", 400}, {"UNAUTHENTICATED", 401}, {"PERMISSION_DENIED", 403},
        {"NOT_FOUND", 404},        {"RESOURCE_EXHAUSTED", 429},  {"UNAVAILABLE", 503},     {"DEADLINE_EXCEEDED", 504}};
    const auto found = codes.find(status);
    return found == codes.end() ? 500 : found->second;
}

// A missing key and a value of another type both read as empty, so an idNegocio sent as the number
// 5 counts as not given, and callers need a single check.
std::string text(const Json& data, const char* key) {
    const auto found = data.find(key);
    return found != data.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Only a JSON true counts; the string "true" and the number 1 read as false.
bool flag(const Json& data, const char* key) {
    const auto found = data.find(key);
    return found != data.end() && found->is_boolean() && found->get<bool>();
}

// The AI proxy's stand-in: the menu reading and the stock assistant; the other modes need the hosted model.
Json aiProxy(const Json& data) {
    if (text(data, "mode") == "stock_pos") {
        return StockChat::responder(data);
    }
    if (text(data, "mode") != "menu_ocr_pos") {
        throw FunctionError("UNAVAILABLE", "El asistente de IA no está disponible en la plataforma local.");
    }
    // A refusal by the menu reader is turned into a FunctionError so that its own message reaches
    // the client; call() passes on the message of no other exception type.
    try {
        return MenuOcr::responder(data);
    } catch (const MenuOcrRefused& error) {
        throw FunctionError("INVALID_ARGUMENT", error.what());
    }
}

// Opens the operator-PIN limit of `key` (its row stays locked to the end of the function's transaction, so PINs
// tried at once on several connections are checked one after another); refuses while it is blocked.
void abrirLimitePin(PgConnection& database, const std::string& key) {
    // A positive result is the wait in seconds and goes to the client as retryAfterSeconds: 30
    // gives a 429 that says 30. This must come before the PIN is compared, so that a blocked
    // device learns nothing about the PIN it sent.
    const PgResult opened = database.exec("select korvel_private.limite_pin_operador_abrir($1)", {key});
    if (const int blocked = std::stoi(std::string(opened.value(0, 0))); blocked > 0) {
        throw FunctionError("RESOURCE_EXHAUSTED", "RATE_LIMIT_BLOQUEADO", {{"retryAfterSeconds", blocked}});
    }
}

// Counts a wrong PIN of `key` (in the transaction a refusal commits) and refuses it.
[[noreturn]] void contarPinIncorrecto(PgConnection& database, const std::string& key) {
    // The try that uses up the limit is already answered as blocked, with its wait, instead of as
    // a wrong PIN.
    const PgResult counted = database.exec("select korvel_private.limite_pin_operador_contar($1)", {key});
    if (const int blocked = std::stoi(std::string(counted.value(0, 0))); blocked > 0) {
        throw FunctionError("RESOURCE_EXHAUSTED", "RATE_LIMIT_BLOQUEADO", {{"retryAfterSeconds", blocked}});
    }
    throw FunctionError("PERMISSION_DENIED", "PIN_INCORRECTO");
}

// No row and an SQL null both give a null Json, so a caller can test for either with is_null().
Json parseRow(const PgResult& result, int column = 0) {
    return result.rows() == 0 || result.isNull(0, column) ? Json() : Json::parse(result.text(0, column));
}

} // namespace

FunctionError::FunctionError(std::string status, std::string message, Json details)
    : std::runtime_error(std::move(message)), _status(std::move(status)), _details(std::move(details)) {}

// The status word is sent in the body and also picks the HTTP code. The details key appears only
// when details were given, as with retryAfterSeconds.
HttpResponse FunctionError::toResponse() const {
    Json error = {{"status", _status}, {"message", what()}};
    if (!_details.is_null()) {
        error["details"] = _details;
    }
    return HttpResponse::json(statusFor(_status), QByteArray::fromStdString(Json({{"error", error}}).dump()));
}

CloudFunctions::CloudFunctions(RestWorkers& workers, const Jwt& jwt, IdentityService& identity, IdentityStore& store,
                               RealtimeTree& tree, ObjectStore& objects)
    : _workers(workers), _jwt(jwt), _identity(identity), _store(store), _tree(tree), _objects(objects) {}

// Tells which functions need a worker with a connection. A name added here also needs its own
// branch in call(), because the database chain there treats any name it does not test for as
// authorizeQrSession.
bool CloudFunctions::usesDatabase(const QByteArray& name) {
    static const std::set<QByteArray> usingDatabase = {"mintsupabasejwt", "mintoperadorjwt", "authorizeqrsession",
                                                       "authorizeQrSession", "eliminarCuentaUsuario",
                                                       "cf23VincularMonitor",
                                                       // Reading a menu takes seconds: off the server's thread.
                                                       "cf22AiProxy"};
    return usingDatabase.count(name) > 0;
}

// The lambda holds request and name by reference, so both must stay alive until run() has called
// it.
RestWorkers::Finish CloudFunctions::callWithDatabase(const HttpRequest& request, const QByteArray& name) {
    return _workers.run(
        request, [this, &request, &name](PgConnection& database) { return call(request, name, &database); },
        FunctionError("UNAVAILABLE", "UNAVAILABLE").toResponse());
}

// Without a connection onServer is never filled, so the Finish just hands over a ready response
// and can be called at once.
HttpResponse CloudFunctions::handle(const HttpRequest& request, const QByteArray& name) {
    return call(request, name, nullptr)();
}

// The function's database work is finished when this returns. The Finish it gives back holds
// either a ready response or the one step that has to wait until after the commit.
RestWorkers::Finish CloudFunctions::call(const HttpRequest& request, const QByteArray& rawName,
                                         PgConnection* database) {
    const auto answer = [](HttpResponse response) -> RestWorkers::Finish { return [response] { return response; }; };
    try {
        if (request.method != "POST") {
            throw FunctionError("INVALID_ARGUMENT", "Functions take POST requests");
        }
        const QByteArray authorization = request.header("authorization");
        // Skips the 7 characters of "Bearer ". A missing header, another scheme and a token that
        // yields no uid all end in the same 401.
        const auto uid =
            authorization.startsWith("Bearer ") ? verifyIdToken(_jwt, authorization.mid(7).trimmed()) : std::nullopt;
        if (!uid) {
            throw FunctionError("UNAUTHENTICATED", "The request does not have valid authentication credentials.");
        }
        // Parses without exceptions: broken JSON becomes a discarded value, which is not an object
        // and so gets the same 400 as a bare number or a list.
        const Json body = Json::parse(request.body.toStdString(), nullptr, false);
        if (!body.is_object()) {
            throw FunctionError("INVALID_ARGUMENT", "Bad Request: the body must be {\"data\": ...}");
        }
        // A data field that is missing or is not an object counts as empty. A body with data set
        // to 5 reaches the function as an empty object, and the function's own rules for missing
        // fields apply.
        const Json data =
            body.value("data", Json::object()).is_object() ? body.value("data", Json::object()) : Json::object();
        // verifyIdToken gives just the uid, so the token is read again for its phone number, which
        // is empty when the token has none.
        const Caller caller{*uid, _jwt.verify(authorization.mid(7).trimmed()).claims.value("phone_number", "")};
        const std::string name = rawName.toStdString();
        Json result;
        std::function<void()> onServer;
        if (database != nullptr) {
            // The server's own work bypasses the row rules; a refusal keeps what was written before it
            // (a terminal's last use), a failure keeps nothing.
            BackendCaller service;
            service.claims = {{"role", "service_role"}};
            service.role = "service_role";
            service.anonymous = false;
            // Opened before the function is picked, so the PIN limiter's row lock, the checks and
            // the writes all share one transaction.
            CallerTransaction transaction(*database, service, "POST", "/functions/" + name);
            try {
                if (name == "mintsupabasejwt") {
                    result = mintSupabaseJwt(*database, caller, data);
                } else if (name == "mintoperadorjwt") {
                    result = mintOperadorJwt(*database, caller, data);
                } else if (name == "cf22AiProxy") {
                    result = aiProxy(data);
                } else if (name == "eliminarCuentaUsuario") {
                    // The person's data and staff links; the business's records stay.
                    database->exec("select korvel_private.eliminar_datos_cuenta($1)", {caller.uid});
                    result = {{"ok", true}};
                } else if (name == "cf23VincularMonitor") {
                    result = vincularMonitor(*database, caller, data, onServer);
                } else {
                    // Takes both spellings of the name listed in usesDatabase().
                    result = authorizeQrSession(*database, caller, data, onServer);
                }
            } catch (const FunctionError&) {
                // A refusal is an answer, not a failure. Without this commit the count of a wrong
                // PIN would be rolled back with the rest and the limiter would never fill up.
                transaction.commit();
                throw;
            }
            transaction.commit();
            // The sign-in account goes last. If the deletion or its commit fails, the account is
            // still there and the person can call again.
            if (name == "eliminarCuentaUsuario") {
                _store.removeUser(caller.uid);
            }
        } else if (name == "cf21R2PresignedUpload") {
            result = presignedUpload(data);
        } else if (name == "eliminarCuentaUsuario") {
            _store.removeUser(caller.uid);
            result = {{"ok", true}};
        } else if (name == "logoutoperadorterminal") {
            // The operator's refresh tokens stop working, so a copy left on the terminal cannot renew.
            _store.revokeOperatorTokensOf(caller.uid);
            result = {{"ok", true}};
        } else if (name == "ackqrsession") {
            result = ackQrSession(caller, data);
        } else {
            throw FunctionError("NOT_FOUND", "Function " + name + " does not exist");
        }
        const HttpResponse response =
            HttpResponse::json(200, QByteArray::fromStdString(Json({{"result", result}}).dump()));
        if (!onServer) {
            return answer(response);
        }
        // Captures by value, because the locals of call() are gone when this runs. The transaction
        // has committed by then, so a pairing code in the tree does not name a terminal whose rows
        // were rolled back. The handlers below no longer cover this step, hence a catch of its
        // own.
        return [onServer, response, rawName] {
            try {
                onServer();
                return response;
            } catch (const RealtimeTree::NotDurable& error) {
                qWarning("korvel_localplatform: function %s failed: %s", rawName.constData(), error.what());
                return FunctionError("UNAVAILABLE", "UNAVAILABLE").toResponse();
            }
        };
    } catch (const FunctionError& error) {
        return answer(error.toResponse());
    } catch (const RealtimeTree::NotDurable& error) {
        qWarning("korvel_localplatform: function %s failed: %s", rawName.constData(), error.what());
        return answer(FunctionError("UNAVAILABLE", "UNAVAILABLE").toResponse());
    } catch (const PgError& error) {
        // The database's message goes to the log; the client gets a status word without it.
        qWarning("korvel_localplatform: function %s failed: %s", rawName.constData(), error.what());
        const std::string& state = error.sqlState();
        if (state == "55P03" || state == "57014") {
            // A held lock or a statement over its time.
            return answer(FunctionError("DEADLINE_EXCEEDED", "DEADLINE_EXCEEDED").toResponse());
        }
        // Class 08 is a connection error, and 57P01 to 57P03 mean a server that is stopping or not
        // ready. So 08006 gives 503, while a constraint error such as 23505 falls through to 500.
        if (state.rfind("08", 0) == 0 || state.rfind("57P0", 0) == 0) {
            return answer(FunctionError("UNAVAILABLE", "UNAVAILABLE").toResponse());
        }
        return answer(FunctionError("INTERNAL", "INTERNAL").toResponse());
    }
}

// Works out which device is calling and for which business. The "term_" prefix, set by
// authorizeQrSession, separates terminals from people. Both kinds return the same four keys, so
// callers can read them without asking which kind it is.
Json CloudFunctions::deviceContext(PgConnection& database, const std::string& uid) {
    if (uid.rfind("term_", 0) == 0) {
        const PgResult terminal = database.exec(
            "select json_build_object('idTerminal', id, 'idNegocio', id_negocio, 'nombreTerminal', nombre, "
            "'revocada', revocada)::text from terminales_negocio where firebase_uid_terminal = $1",
            {uid});
        const Json row = parseRow(terminal);
        // An unknown terminal is refused with the same word as a revoked one.
        if (row.is_null() || row.value("revocada", false)) {
            throw FunctionError("PERMISSION_DENIED", "TERMINAL_REVOCADA");
        }
        database.exec("update terminales_negocio set ultimo_uso_en = now() where firebase_uid_terminal = $1", {uid});
        return {{"isTerminal", true},
                {"idTerminal", row["idTerminal"]},
                {"nombreTerminal", row["nombreTerminal"]},
                {"idNegocio", row["idNegocio"]}};
    }
    const PgResult profile = database.exec("select id_negocio from profiles where id = $1", {uid});
    // Stays null for a person without a profile or whose profile has no business; callers have to
    // allow for that.
    Json idNegocio;
    if (profile.rows() > 0 && !profile.isNull(0, 0)) {
        idNegocio = profile.text(0, 0);
    }
    return {{"isTerminal", false}, {"idTerminal", nullptr}, {"nombreTerminal", nullptr}, {"idNegocio", idNegocio}};
}

// True for the owner of the business, a profile attached to it, a super_admin of any business, or
// one of its employees. Being staff is enough here whatever the role; administers() is the
// stricter test. PostgreSQL sends a true boolean as the text "t".
bool CloudFunctions::mayActFor(PgConnection& database, const std::string& uid, const std::string& idNegocio) {
    const PgResult allowed =
        database.exec("select exists (select 1 from negocios where id = $2 and id_profile = $1) "
                      "or exists (select 1 from profiles where id = $1 and (id_negocio = $2 or rol = 'super_admin')) "
                      "or exists (select 1 from empleados_negocio where id = $1 and id_negocio = $2)",
                      {uid, idNegocio});
    return allowed.value(0, 0) == "t";
}

// Mints the token a device uses for itself, before an operator signs in on it. Its id_negocio
// claim is the device's own business or, for a person, the one asked for.
Json CloudFunctions::mintSupabaseJwt(PgConnection& database, const Caller& caller, const Json& data) {
    Json device = deviceContext(database, caller.uid);
    const std::string requested = text(data, "idNegocioSolicitado");
    // A terminal stays with the business it was linked to, and a different one in the request is
    // ignored. A person whose profile says A and who asks for B gets B, provided mayActFor()
    // agrees.
    if (!requested.empty() && !device["isTerminal"].get<bool>()) {
        if (!mayActFor(database, caller.uid, requested)) {
            throw FunctionError("PERMISSION_DENIED", "NEGOCIO_NO_AUTORIZADO");
        }
        device["idNegocio"] = requested;
    }
    // Read once, so the exp claim and the expiresAt in the answer cannot differ by a second.
    const qint64 expiresAt = QDateTime::currentSecsSinceEpoch() + kBackendTokenLifetimeSeconds;
    Json claims = {{"sub", caller.uid},
                   {"role", "authenticated"},
                   {"exp", expiresAt},
                   {"id_negocio", device["idNegocio"]},
                   {"is_terminal", device["isTerminal"]},
                   {"id_terminal", device["idTerminal"]}};
    // The claim is left out instead of being sent empty.
    if (!caller.phoneNumber.empty()) {
        claims["phone_number"] = caller.phoneNumber;
    }
    return {{"jwt", _jwt.sign(claims)},
            {"expiresAt", expiresAt},
            {"isTerminal", device["isTerminal"]},
            {"idTerminal", device["idTerminal"]},
            {"nombreTerminal", device["nombreTerminal"]},
            {"idNegocio", device["idNegocio"]}};
}

// Signs an operator in on a device. It checks the device's right to the business, then finds the
// employee by refresh token or PIN, then applies access, shift, console and role rules to
// whichever was found, and last issues a token pair. Because the rules come after both paths meet,
// a renewal is held to the same ones as a PIN.
Json CloudFunctions::mintOperadorJwt(PgConnection& database, const Caller& caller, const Json& data) {
    if (!text(data, "idFlotilla").empty()) {
        return mintOperadorFlotillaJwt(database, caller, data);
    }
    const std::string idNegocio = text(data, "idNegocio");
    if (idNegocio.empty()) {
        throw FunctionError("INVALID_ARGUMENT", "idNegocio es obligatorio");
    }
    const Json device = deviceContext(database, caller.uid);
    const bool sameBusiness = device["idNegocio"].is_string() && device["idNegocio"] == idNegocio;
    // A terminal has to belong to this very business; for a person mayActFor() decides. The
    // conditional yields true when the device is to be refused.
    if (device["isTerminal"].get<bool>() ? !sameBusiness : !mayActFor(database, caller.uid, idNegocio)) {
        throw FunctionError("PERMISSION_DENIED", "NEGOCIO_NO_AUTORIZADO");
    }
    bool esErp = flag(data, "esErp");
    // Gives three columns: the employee without the PIN fields, since the row goes back to the
    // client, then the access state, then whether the employee is on shift. A missing start or end
    // means no limit. A shift of 22:00 to 06:00 has its start after its end, so 23:30 passes by
    // the first comparison, 05:00 by the second, and 12:00 by neither. The text ends in "and" for
    // the condition each path adds, with $1 already taken by the business.
    const std::string employeeSql =
        "select (to_jsonb(e) - 'pin_acceso' - 'pin_erp')::text, e.estado_acceso, "
        "not e.restringir_fuera_horario or e.hora_inicio is null or e.hora_fin is null or case "
        "when e.hora_inicio <= e.hora_fin then localtime between e.hora_inicio and e.hora_fin "
        "else localtime >= e.hora_inicio or localtime <= e.hora_fin end "
        "from empleados_negocio e left join korvel_private.secretos_empleado s on s.id = e.id and "
        "s.id_negocio = e.id_negocio where e.id_negocio = $1 and ";

    std::string refreshToken = text(data, "operadorRefreshToken");
    Json employee;
    bool active = false;
    bool onShift = false;
    std::string rolApp = text(data, "rolSeleccionado");
    if (!refreshToken.empty()) {
        // The token serves only on the device and for the business it was issued to. On another
        // device it gets the same answer as one that has expired.
        const auto entry = _store.operatorToken(refreshToken);
        if (!entry || (*entry)["deviceUid"] != caller.uid || (*entry)["idNegocio"] != idNegocio) {
            throw FunctionError("UNAUTHENTICATED", "OPERADOR_REFRESH_EXPIRADO");
        }
        const PgResult found =
            database.exec(employeeSql + "e.id = $2", {idNegocio, (*entry)["idEmpleado"].get<std::string>()});
        // The employee is read afresh on each renewal, so one who has been deleted can no longer
        // renew.
        if (found.rows() == 0) {
            throw FunctionError("UNAUTHENTICATED", "OPERADOR_REFRESH_EXPIRADO");
        }
        employee = parseRow(found);
        active = found.value(0, 1) == "t";
        onShift = found.value(0, 2) == "t";
        // A role named in the request wins over the stored one; both still have to pass the role
        // check below.
        if (rolApp.empty()) {
            rolApp = (*entry).value("rolApp", std::string());
        }
        // A renewal keeps the scope its PIN granted, or gives the console's up; only the ERP PIN grants it.
        esErp = (*entry).value("esErp", false) && (!data.contains("esErp") || esErp);
    } else {
        // Each wrong PIN counts, also of PINs tried at once.
        const std::string key = caller.uid + "|" + idNegocio;
        abrirLimitePin(database, key);
        // An empty PIN runs a query without rows and so counts as a wrong try. Otherwise crypt()
        // hashes the PIN with the salt inside the stored hash, and an equal result is a match.
        const std::string pin = text(data, "pin");
        // The ERP PIN, when the employee has one, guards the ERP scope; otherwise the access PIN does.
        const PgResult found =
            pin.empty() ? database.exec("select 1 where false")
                        : database.exec(employeeSql + "(case when $3::boolean and s.pin_erp is not null then "
                                                      "s.pin_erp else s.pin_acceso end) = extensions.crypt($2, "
                                                      "case when $3::boolean and s.pin_erp is not null then "
                                                      "s.pin_erp else s.pin_acceso end)",
                                        {idNegocio, pin, esErp ? "true" : "false"});
        // Exactly one match is needed. If two employees of the business share a PIN, two rows come
        // back and the try is refused, as the PIN does not tell which of them is there.
        if (found.rows() != 1) {
            contarPinIncorrecto(database, key);
        }
        employee = parseRow(found);
        active = found.value(0, 1) == "t";
        onShift = found.value(0, 2) == "t";
    }
    // Checked after the PIN, so a wrong PIN gets PIN_INCORRECTO and tells nothing about an
    // employee's access or shift.
    if (!active) {
        throw FunctionError("PERMISSION_DENIED", "ACCESO_DESACTIVADO");
    }
    if (!onShift) {
        throw FunctionError("PERMISSION_DENIED", "FUERA_DE_HORARIO");
    }
    const std::string rol = employee.value("rol", std::string());
    const bool admin = rol == "admin" || rol == "super_admin";
    // The console is the administrators' alone, whatever else a row grants.
    if (esErp && !admin) {
        throw FunctionError("PERMISSION_DENIED", "SOLO_ADMIN_ERP");
    }
    // The main role and the extra ones in a set, so a repeated role counts once: rol "mesero" with
    // roles "cajero" and "mesero" gives two entries.
    std::set<std::string> roles = {rol};
    if (employee["roles"].is_array()) {
        for (const Json& role : employee["roles"]) {
            if (role.is_string()) {
                roles.insert(role.get<std::string>());
            }
        }
    }
    // Without a choice the main role applies. The check also covers a role stored in a refresh
    // token, so a role taken away since then stops the renewal.
    if (rolApp.empty()) {
        rolApp = rol;
    } else if (roles.count(rolApp) == 0) {
        throw FunctionError("PERMISSION_DENIED", "ROL_NO_ASIGNADO");
    }
    // The token speaks for the employee, not the device: sub is the employee's id, and the device
    // is kept in uid_dispositivo.
    const std::string idEmpleado = employee.value("id", std::string());
    const qint64 expiresAt = QDateTime::currentSecsSinceEpoch() + kBackendTokenLifetimeSeconds;
    const Json claims = {{"sub", idEmpleado},
                         {"role", "authenticated"},
                         {"exp", expiresAt},
                         {"id_negocio", idNegocio},
                         {"is_terminal", device["isTerminal"]},
                         {"id_terminal", device["idTerminal"]},
                         {"id_empleado", idEmpleado},
                         {"rol_app", rolApp},
                         {"es_erp", esErp},
                         // The PIN limiter's device, for the procedures that count PIN tries too.
                         {"uid_dispositivo", caller.uid}};
    // Stores the values the refresh path compares or restores next time, so a field added to that
    // check has to be added here too. A renewal also gets a new token with a full lifetime.
    const std::string newRefresh = _store.issueOperatorToken({{"deviceUid", caller.uid},
                                                              {"idNegocio", idNegocio},
                                                              {"idEmpleado", idEmpleado},
                                                              {"rolApp", rolApp},
                                                              {"esErp", esErp}},
                                                             kOperatorRefreshLifetimeSeconds);
    // An employee without a main role puts an empty string in the set. It is dropped here so that
    // it does not count towards esMultiRol: an empty rol plus "cajero" is one role, not two.
    Json roleList = Json::array();
    for (const std::string& role : roles) {
        if (!role.empty()) {
            roleList.push_back(role);
        }
    }
    return {{"jwt", _jwt.sign(claims)},
            {"expiresAt", expiresAt},
            {"operadorRefreshToken", newRefresh},
            {"idEmpleado", idEmpleado},
            {"rolApp", rolApp},
            {"esModoErp", esErp},
            {"idEstacion", data.value("idEstacion", Json())},
            {"esMultiRol", roleList.size() > 1},
            {"roles", roleList},
            {"empleado", employee}};
}

// The owner always passes. A profile needs an admin role in this business, or super_admin for any
// business. An employee needs an admin role and access that is switched on.
bool CloudFunctions::administers(PgConnection& database, const std::string& uid, const std::string& idNegocio) {
    const PgResult admin =
        database.exec("select exists (select 1 from negocios where id = $2 and id_profile = $1) "
                      "or exists (select 1 from profiles where id = $1 and rol in ('admin', 'super_admin') "
                      "and (id_negocio = $2 or rol = 'super_admin')) "
                      "or exists (select 1 from empleados_negocio where id = $1 and id_negocio = $2 "
                      "and rol in ('admin', 'super_admin') and estado_acceso)",
                      {uid, idNegocio});
    return admin.value(0, 0) == "t";
}

// Links a web monitor by writing its settings under the session id the monitor shows. The database
// serves only to check the caller's rights; the write itself is left in onServer.
Json CloudFunctions::vincularMonitor(PgConnection& database, const Caller& caller, const Json& data,
                                     std::function<void()>& onServer) {
    static const QRegularExpression code(QStringLiteral("^[A-Za-z0-9]{4,32}$"));
    const std::string sessionId = text(data, "sessionId");
    // The id becomes a key in the tree path, so its form is checked before it is used.
    if (!code.match(QString::fromStdString(sessionId)).hasMatch()) {
        throw FunctionError("INVALID_ARGUMENT", "sessionId inválido");
    }
    const std::string idNegocio = text(data, "idNegocio");
    const std::string tipo = text(data, "tipoMonitor");
    if (tipo != "cocina" && tipo != "clientes") {
        throw FunctionError("INVALID_ARGUMENT", "tipoMonitor inválido");
    }
    if (idNegocio.empty() || !administers(database, caller.uid, idNegocio)) {
        throw FunctionError("PERMISSION_DENIED", "Solo un administrador del negocio puede vincular monitores");
    }
    // Only the settings the page shows, never anything else the caller sent.
    Json binding = {{"idNegocio", idNegocio},     {"monitorId", text(data, "monitorId")},
                    {"tipoMonitor", tipo},        {"nombreNegocio", text(data, "nombreNegocio")},
                    {"vinculadoPor", caller.uid}, {"vinculadoEn", QDateTime::currentMSecsSinceEpoch()}};
    // Optional settings are left out when empty, unlike monitorId and nombreNegocio above, which
    // are written even as empty strings.
    for (const char* key :
         {"urlLogo", "tema", "idCocina", "nombreCocina", "idEmpleadoCocina", "nombreEmpleadoCocina"}) {
        if (const std::string value = text(data, key); !value.empty()) {
            binding[key] = value;
        }
    }
    // Copies the id and the settings, as this runs after the function has returned and the
    // transaction has committed.
    onServer = [this, sessionId, binding] { _tree.set({"monitores_web", sessionId}, binding); };
    return {{"ok", true}};
}

// The fleet counterpart of mintOperadorJwt, which calls it when idFlotilla is not empty. The
// caller has to be the fleet's administrator, and the operator is then found by refresh token or
// PIN.
Json CloudFunctions::mintOperadorFlotillaJwt(PgConnection& database, const Caller& caller, const Json& data) {
    const std::string idFlotilla = text(data, "idFlotilla");
    const PgResult fleet =
        database.exec("select 1 from flotillas where id = $1 and id_administrador = $2", {idFlotilla, caller.uid});
    if (fleet.rows() == 0) {
        throw FunctionError("PERMISSION_DENIED", "FLOTILLA_NO_AUTORIZADA");
    }
    // The PIN field is taken out before the row goes to the client. "is not false" lets an
    // operator whose activo is null count as active.
    const std::string operatorSql = "select (to_jsonb(o) - 'pin_acceso')::text, o.activo is not false "
                                    "from operadores_flotilla o where o.id_flotilla = $1 and ";
    const std::string refreshToken = text(data, "operadorRefreshToken");
    // A lambda called on the spot, so both paths fill one constant result. Each path leaves by an
    // exception when there is no row, so row 0 exists for the code below.
    const PgResult found = [&] {
        if (!refreshToken.empty()) {
            const auto entry = _store.operatorToken(refreshToken);
            // A token issued for a business has no idFlotilla and reads as empty here. That cannot
            // equal this function's idFlotilla, so the two kinds of token are not interchangeable.
            if (!entry || (*entry)["deviceUid"] != caller.uid || (*entry).value("idFlotilla", "") != idFlotilla) {
                throw FunctionError("UNAUTHENTICATED", "OPERADOR_REFRESH_EXPIRADO");
            }
            PgResult row = database.exec(operatorSql + "o.id::text = $2",
                                         {idFlotilla, (*entry).value("idOperadorFlotilla", std::string())});
            if (row.rows() == 0) {
                throw FunctionError("UNAUTHENTICATED", "OPERADOR_REFRESH_EXPIRADO");
            }
            return row;
        }
        // Limited like a business's operator PINs, under a key of its own.
        const std::string key = caller.uid + "|flotilla:" + idFlotilla;
        abrirLimitePin(database, key);
        const std::string pin = text(data, "pin");
        PgResult row = pin.empty()
                           ? database.exec("select 1 where false")
                           : database.exec(operatorSql + "o.pin_acceso is not null and "
                                                         "o.pin_acceso = extensions.crypt($2, o.pin_acceso) limit 1",
                                           {idFlotilla, pin});
        if (row.rows() == 0) {
            contarPinIncorrecto(database, key);
        }
        return row;
    }();
    const Json operador = parseRow(found);
    // Applies to renewals as well, so an operator who is switched off loses access at the next
    // renewal.
    if (found.value(0, 1) != "t") {
        throw FunctionError("PERMISSION_DENIED", "ACCESO_DESACTIVADO");
    }
    // An id that is not a JSON string is written out as text: the number 7 becomes "7". This is
    // also the form the renewal compares with o.id::text.
    const std::string idOperador =
        operador["id"].is_string() ? operador["id"].get<std::string>() : operador["id"].dump();
    const qint64 expiresAt = QDateTime::currentSecsSinceEpoch() + kBackendTokenLifetimeSeconds;
    // Here sub stays the administrator's uid and the operator has a claim of its own, unlike the
    // business token, whose sub is the employee. There is no business, so id_negocio is null.
    Json claims = {{"sub", caller.uid},
                   {"role", "authenticated"},
                   {"exp", expiresAt},
                   {"id_negocio", nullptr},
                   {"is_terminal", false},
                   {"id_flotilla", idFlotilla},
                   {"id_operador_flotilla", idOperador},
                   {"rol_app", "fleet_operator"}};
    if (!caller.phoneNumber.empty()) {
        claims["phone_number"] = caller.phoneNumber;
    }
    const std::string newRefresh = _store.issueOperatorToken(
        {{"deviceUid", caller.uid}, {"idFlotilla", idFlotilla}, {"idOperadorFlotilla", idOperador}},
        kOperatorRefreshLifetimeSeconds);
    return {{"jwt", _jwt.sign(claims)},
            {"expiresAt", expiresAt},
            {"operadorRefreshToken", newRefresh},
            {"idEmpleado", idOperador},
            {"rolApp", "fleet_operator"},
            {"esModoErp", false},
            {"esMultiRol", false},
            {"roles", Json::array({"fleet_operator"})},
            {"empleado", operador}};
}

// Creates a terminal for a code shown on its screen. The rows are written in the transaction,
// while the account and the sign-in token wait in onServer, so nothing can be picked up before the
// terminal exists in the database.
Json CloudFunctions::authorizeQrSession(PgConnection& database, const Caller& caller, const Json& data,
                                        std::function<void()>& onServer) {
    static const QRegularExpression code(QStringLiteral("^[A-Za-z0-9]{4,32}$"));
    const std::string sessionId = text(data, "sessionId");
    if (!code.match(QString::fromStdString(sessionId)).hasMatch()) {
        throw FunctionError("INVALID_ARGUMENT", "sessionId inválido");
    }
    std::string idNegocio = text(data, "idNegocio");
    // Without a business in the request the caller's own is taken; if there is none either, the
    // empty id is refused below.
    if (idNegocio.empty()) {
        const Json device = deviceContext(database, caller.uid);
        idNegocio = device["idNegocio"].is_string() ? device["idNegocio"].get<std::string>() : std::string();
    }
    if (idNegocio.empty() || !administers(database, caller.uid, idNegocio)) {
        throw FunctionError("PERMISSION_DENIED", "Solo un administrador del negocio puede vincular terminales");
    }
    std::string tipo = text(data, "tipoTerminal");
    // An unknown or missing type is not refused but becomes "pos".
    if (tipo != "kds" && tipo != "autoservicio") {
        tipo = "pos";
    }
    std::string nombre = text(data, "nombreTerminal");
    if (nombre.empty()) {
        nombre = "Terminal";
    }
    // The prefix is what deviceContext() recognises a terminal by, so the two must change
    // together. Id128 gives 32 hex digits without dashes, for 37 characters in all.
    const std::string terminalUid = "term_" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    // Written with the function's transaction, which a failure rolls back whole.
    database.exec("insert into profiles (id, display_name, rol, id_negocio) values ($1, $2, 'terminal_base', $3)",
                  {terminalUid, nombre, idNegocio});
    database.exec("insert into terminales_negocio (id_negocio, nombre, tipo_terminal, firebase_uid_terminal, "
                  "creado_por) values ($1, $2, $3, $4, $5)",
                  {idNegocio, nombre, tipo, terminalUid, caller.uid});
    onServer = [this, terminalUid, sessionId] {
        // The account is made sure of first, so the token is not published before the user it
        // names exists. The token is created only here and is not kept in the database rows.
        _store.ensureUser(terminalUid);
        // The code is good for five minutes; the terminal removes the node once signed in.
        _tree.set({"qr_auth", sessionId}, {{"token", _identity.customTokenFor(terminalUid)},
                                           {"expiraEn", QDateTime::currentMSecsSinceEpoch() + 5 * 60 * 1000}});
    };
    return {{"ok", true}};
}

Json CloudFunctions::ackQrSession(const Caller& caller, const Json& data) {
    // The terminal that signed in with the code's token removes the node: the token never serves twice.
    const std::string sessionId = text(data, "sessionId");
    // A missing id and a node that is already gone both answer ok false instead of an error, so a
    // repeated call does no harm.
    if (sessionId.empty()) {
        return {{"ok", false}};
    }
    const Json node = _tree.get({"qr_auth", sessionId});
    const std::string token = node.is_object() ? text(node, "token") : std::string();
    if (token.empty()) {
        return {{"ok", false}};
    }
    const JwtVerification verification = _jwt.verify(QByteArray::fromStdString(token));
    // The token in the node names the terminal it was made for, so another signed-in caller who
    // knows the code cannot remove it.
    if (text(verification.claims, "uid") != caller.uid) {
        throw FunctionError("PERMISSION_DENIED", "Este código de vinculación es de otra terminal");
    }
    // Writing a null value is how the node is removed.
    _tree.set({"qr_auth", sessionId}, Json());
    return {{"ok", true}};
}

// Checks what the client wants to upload and answers two addresses: one to send the file to, which
// carries a ticket, and one where it can be read afterwards. Nothing is stored here but the
// ticket.
Json CloudFunctions::presignedUpload(const Json& data) {
    static const std::set<std::string> folders = {
        "feed", "productos", "categorias", "negocios", "comprobantes_negocios", "clientes", "vehiculos"};
    static const std::map<std::string, std::string> extensions = {
        {"image/png", "png"}, {"image/jpeg", "jpg"}, {"image/webp", "webp"}};
    std::string folder = text(data, "folder");
    // An unknown folder falls back to "productos", so the path is made from the fixed list and not
    // from the caller's text.
    if (folders.count(folder) == 0) {
        folder = "productos";
    }
    const std::string contentType = text(data, "contentType");
    const auto extension = extensions.find(contentType);
    // The type is required, as it also decides the file's extension: image/jpeg gives "jpg".
    if (extension == extensions.end()) {
        throw FunctionError("INVALID_ARGUMENT", "Solo se aceptan imágenes PNG, JPEG o WEBP");
    }
    // The length has to be a JSON integer from 1 up to and including kMaxUploadBytes. A missing
    // value, 0, 1.5 and the string "100" are all refused with the same message.
    const auto length = data.find("contentLength");
    if (length == data.end() || !length->is_number_integer() || length->get<qint64>() <= 0 ||
        length->get<qint64>() > ObjectStore::kMaxUploadBytes) {
        throw FunctionError("INVALID_ARGUMENT", "El archivo debe pesar como máximo 5 MB");
    }
    // The name is made here and not taken from the client, so two uploads do not meet under one
    // name.
    const std::string fileName = QUuid::createUuid().toString(QUuid::Id128).toStdString() + "." + extension->second;
    // The ticket holds the folder, name, type and length that were checked above, with a time 900
    // seconds, or 15 minutes, from now.
    const std::string ticket = _objects.issueTicket(
        {folder, fileName, contentType, length->get<qint64>(), QDateTime::currentSecsSinceEpoch() + 900});
    const std::string& base = _publicBase;
    return {{"uploadUrl", base + "/storage/upload/" + ticket},
            {"publicUrl", base + "/storage/public/" + folder + "/" + fileName},
            {"contentType", contentType}};
}

} // namespace korvel::localplatform
