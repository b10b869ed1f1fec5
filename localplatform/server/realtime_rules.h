#pragma once

#include "localplatform/server/pg_connection.h"
#include "localplatform/server/realtime_tree.h"

#include <QByteArray>

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>

namespace korvel::localplatform {

// The realtime tree's access rules (realtime_rules.json): each business's subtree only for its people,
// writes only on the nodes the app writes, `qr_auth/<code>` readable one code at a time. A grant on a
// node covers what lies under it; a node the rules do not name is closed.
class RealtimeRules {
public:
    struct Caller {
        std::optional<std::string> uid; // none without an ID token
        QByteArray peer;
    };

    explicit RealtimeRules(PgConnection& service);

    bool mayRead(const RealtimeTree::Path& path, const Caller& caller);
    bool mayWrite(const RealtimeTree::Path& path, const nlohmann::ordered_json& value, const Caller& caller);

    static constexpr int kCodeReadsPerMinute = 30;

private:
    bool allowed(const RealtimeTree::Path& path, const char* key, const nlohmann::ordered_json* value,
                 const Caller& caller);
    bool condition(const nlohmann::ordered_json& rule, const std::map<std::string, std::string>& bindings,
                   const nlohmann::ordered_json* value, const Caller& caller);
    bool isMember(const std::string& uid, const std::string& idNegocio);
    bool withinCodeRate(const QByteArray& peer);

    PgConnection& _service;
    nlohmann::ordered_json _rules;
    struct Membership {
        bool member = false;
        qint64 until = 0;
    };
    std::map<std::string, Membership> _members; // "uid|business", kept a few seconds
    struct Window {
        qint64 start = 0;
        int count = 0;
    };
    std::map<QByteArray, Window> _codeReads;
};

} // namespace korvel::localplatform
