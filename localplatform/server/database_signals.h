#pragma once

#include "localplatform/server/pg_connection.h"
#include "localplatform/server/realtime_tree.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>

namespace korvel::localplatform {

// Carries database doorbells into the realtime tree: triggers call pg_notify('korvel_rtdb',
// {"path": "...", "value": ...}) and the value is written at that path once the transaction commits. The
// gateway's own writes gather theirs in the transaction instead and hand them over with ring() after it
// committed.
class DatabaseSignals : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kChannel = "korvel_rtdb";

    DatabaseSignals(std::string conninfo, RealtimeTree& tree, QObject* parent = nullptr);

    // From any thread: `doorbells`, a JSON object of paths and values, is written on this object's thread.
    void ring(const std::string& doorbells);

private:
    void connectAndListen();
    void drain();
    void write(const std::string& path, const nlohmann::ordered_json& value);

    std::string _conninfo;
    RealtimeTree& _tree;
    std::unique_ptr<PgConnection> _connection;
    std::unique_ptr<QSocketNotifier> _notifier;
    QTimer _retry;
};

} // namespace korvel::localplatform
