/*
 * Listens on a PostgreSQL channel and writes the path and value of each well-formed notification
 * into the realtime tree. connectAndListen opens the connection and a notifier on its socket,
 * drain reads what arrives, and a failure in either starts a timer that connects again after a
 * second. Doorbells handed to ring skip the database and join the same write on this object's
 * thread.
 */
#include "localplatform/server/database_signals.h"

namespace korvel::localplatform {

DatabaseSignals::DatabaseSignals(std::string conninfo, RealtimeTree& tree, QObject* parent)
    : QObject(parent), _conninfo(std::move(conninfo)), _tree(tree) {
    _retry.setSingleShot(true);
    _retry.setInterval(1000);
    connect(&_retry, &QTimer::timeout, this, &DatabaseSignals::connectAndListen);
    connectAndListen();
}

void DatabaseSignals::connectAndListen() {
    // The notifier watches the old connection's socket, so it goes before that connection is
    // replaced and its descriptor closed.
    _notifier.reset();
    try {
        _connection = std::make_unique<PgConnection>(_conninfo);
        _connection->execScript(std::string("listen ") + kChannel);
    } catch (const PgError& error) {
        qWarning("korvel_localplatform: database signals unavailable, retrying: %s", error.what());
        _connection.reset();
        _retry.start();
        return;
    }
    _notifier = std::make_unique<QSocketNotifier>(PQsocket(_connection->handle()), QSocketNotifier::Read);
    connect(_notifier.get(), &QSocketNotifier::activated, this, &DatabaseSignals::drain);
}

void DatabaseSignals::drain() {
    PGconn* conn = _connection->handle();
    if (PQconsumeInput(conn) == 0) {
        qWarning("korvel_localplatform: lost the database signal connection, reconnecting");
        _notifier.reset();
        _retry.start();
        return;
    }
    // One wake-up of the socket may bring several notifications, so the queue is emptied before
    // returning.
    while (PGnotify* notification = PQnotifies(conn)) {
        // Parsing without exceptions turns malformed text into a discarded value, which fails the
        // object test below and is skipped.
        const auto payload = nlohmann::ordered_json::parse(notification->extra, nullptr, false);
        PQfreemem(notification);
        if (!payload.is_object() || !payload.contains("path") || !payload["path"].is_string()) {
            continue;
        }
        write(payload["path"].get<std::string>(), payload.value("value", nlohmann::ordered_json()));
    }
}

void DatabaseSignals::ring(const std::string& doorbells) {
    // The text is captured by copy because the queued call runs after ring has returned.
    QMetaObject::invokeMethod(
        this,
        [this, doorbells] {
            const auto paths = nlohmann::ordered_json::parse(doorbells, nullptr, false);
            if (!paths.is_object()) {
                return;
            }
            for (const auto& [path, value] : paths.items()) {
                write(path, value);
            }
        },
        Qt::QueuedConnection);
}

void DatabaseSignals::write(const std::string& path, const nlohmann::ordered_json& value) {
    if (const auto parsed = RealtimeTree::parsePath(path)) {
        // Nobody waits on a signal: it reaches the disk with the tree's next save.
        _tree.set(*parsed, value, RealtimeTree::Durability::WithNextSave);
    }
}

} // namespace korvel::localplatform
