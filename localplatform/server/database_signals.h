#pragma once

#include "localplatform/server/pg_connection.h"
#include "localplatform/server/realtime_tree.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>

namespace korvel::localplatform {

// Carries database notifications into the realtime tree: triggers call pg_notify('korvel_rtdb',
// {"path": "...", "value": ...}) and the value is written at that path once the transaction commits.
class DatabaseSignals : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kChannel = "korvel_rtdb";

    DatabaseSignals(std::string conninfo, RealtimeTree& tree, QObject* parent = nullptr);

private:
    void connectAndListen();
    void drain();

    std::string _conninfo;
    RealtimeTree& _tree;
    std::unique_ptr<PgConnection> _connection;
    std::unique_ptr<QSocketNotifier> _notifier;
    QTimer _retry;
};

} // namespace korvel::localplatform
