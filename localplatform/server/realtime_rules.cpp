/*
 * Decides whether a caller may read or write a tree path, using a JSON rule tree parsed once at
 * construction. mayRead and mayWrite both walk the path through allowed, which hands each rule it
 * meets to condition. Named rules there check business membership, sign-in codes or deletions,
 * backed by a short-lived membership cache and a per-address counter. Whatever no rule grants is
 * denied.
 */
#include "localplatform/server/realtime_rules.h"

#include "realtime_rules_data.h"

#include <QDateTime>
#include <QRegularExpression>

namespace korvel::localplatform {

namespace {
using Json = nlohmann::ordered_json;

// Upper bound on how long a revoked member keeps access through the cache.
constexpr qint64 kMembershipCacheMs = 5000;
} // namespace

RealtimeRules::RealtimeRules(PgConnection& service) : _service(service), _rules(Json::parse(kRealtimeRulesJson)) {}

bool RealtimeRules::mayRead(const RealtimeTree::Path& path, const Caller& caller) {
    return allowed(path, ".read", nullptr, caller);
}

bool RealtimeRules::mayWrite(const RealtimeTree::Path& path, const Json& value, const Caller& caller) {
    return allowed(path, ".write", &value, caller);
}

// Walks down the rules one segment at a time and stops at the first grant, so a grant on a parent
// covers everything below it and a deeper rule cannot take it back. Rules at the root itself are
// not consulted, and an empty path is denied.
bool RealtimeRules::allowed(const RealtimeTree::Path& path, const char* key, const Json* value, const Caller& caller) {
    const Json* node = &_rules;
    std::map<std::string, std::string> bindings;
    for (const std::string& segment : path) {
        const Json* next = nullptr;
        // A literal key wins over a wildcard. Otherwise the first $ child matches and its name is
        // bound to the segment: under $negocio, the segment n1 binds $negocio to n1 for the rules
        // further down.
        if (node->contains(segment) && (*node)[segment].is_object()) {
            next = &(*node)[segment];
        } else {
            for (const auto& [name, child] : node->items()) {
                if (!name.empty() && name.front() == '$' && child.is_object()) {
                    bindings[name] = segment;
                    next = &child;
                    break;
                }
            }
        }
        if (next == nullptr) {
            return false;
        }
        node = next;
        if (node->contains(key) && condition((*node)[key], bindings, value, caller)) {
            return true;
        }
    }
    return false;
}

// Evaluates one rule: a boolean stands for itself and a string names a check. Unknown names and
// other JSON types deny. value is null for reads.
bool RealtimeRules::condition(const Json& rule, const std::map<std::string, std::string>& bindings, const Json* value,
                              const Caller& caller) {
    if (rule.is_boolean()) {
        return rule.get<bool>();
    }
    const std::string name = rule.is_string() ? rule.get<std::string>() : std::string();
    if (name == "miembro") {
        const auto negocio = bindings.find("$negocio");
        return caller.uid && negocio != bindings.end() && isMember(*caller.uid, negocio->second);
    }
    if (name == "codigo") {
        static const QRegularExpression code(QStringLiteral("^[A-Za-z0-9]{4,32}$"));
        const auto found = bindings.find("$codigo");
        // The rate is tested last, so only anonymous requests with a well-formed code use up the
        // address's allowance.
        return found != bindings.end() && code.match(QString::fromStdString(found->second)).hasMatch() &&
               (caller.uid || withinCodeRate(caller.peer));
    }
    if (name == "borrar") {
        // Permits a signed-in caller to delete but not to store anything; the pointer test rules
        // out reads.
        return caller.uid && value != nullptr && value->is_null();
    }
    return false;
}

// Positive answers are cached for kMembershipCacheMs. Negative ones are queried again each time,
// so a newly added member gets in at once.
bool RealtimeRules::isMember(const std::string& uid, const std::string& idNegocio) {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const std::string key = uid + '|' + idNegocio;
    const auto cached = _members.find(key);
    if (cached != _members.end() && cached->second.until > now) {
        return cached->second.member;
    }
    const PgResult found = _service.exec(
        "select exists (select 1 from negocios where id = $2 and id_profile = $1) "
        "or exists (select 1 from profiles where id = $1 and (id_negocio = $2 or rol = 'super_admin')) "
        "or exists (select 1 from empleados_negocio where id = $1 and id_negocio = $2 and estado_acceso) "
        "or exists (select 1 from terminales_negocio where firebase_uid_terminal = $1 and id_negocio = $2 "
        "and not revocada)",
        {uid, idNegocio});
    // PostgreSQL's text form of a true boolean is t.
    const bool member = found.value(0, 0) == "t";
    // Bounds the memory used; clearing costs no more than fresh queries.
    if (_members.size() > 10000) {
        _members.clear();
    }
    if (member) {
        _members[key] = {member, now + kMembershipCacheMs};
    }
    return member;
}

// Fixed window per address: the first call opens it, and a call 60000 ms or more later starts a
// new one at count 1. Refused calls are counted as well.
bool RealtimeRules::withinCodeRate(const QByteArray& peer) {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    Window& window = _codeReads[peer];
    if (now - window.start >= 60000) {
        window = {now, 0};
    }
    return ++window.count <= kCodeReadsPerMinute;
}

} // namespace korvel::localplatform
