#pragma once

#include <nlohmann/json.hpp>

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvel::localplatform {

// The realtime JSON database: one tree in memory, saved to a file shortly after each change. Paths are
// lists of keys; a null value removes a node and empty parents disappear, as in the hosted database.
class RealtimeTree : public QObject {
    Q_OBJECT
public:
    using Path = std::vector<std::string>;
    using Json = nlohmann::ordered_json;
    // (event "put" or "patch", path relative to the listener, data)
    using Listener = std::function<void(const std::string& event, const std::string& path, const Json& data)>;

    // How a write reaches the disk before it is applied. An acknowledged write is journalled and flushed
    // first, and is refused (NotDurable, nothing changed) when that fails; a write nobody waits for (a
    // database signal, a lapsed code's removal) is journalled without a flush and reaches the disk with the
    // next save at the latest.
    enum class Durability {
        Acknowledged,
        WithNextSave
    };
    class NotDurable : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // A write that would put a node deeper than kMaxRealtimeDepth levels; refused, nothing changed.
    class TooDeep : public std::invalid_argument {
    public:
        using std::invalid_argument::invalid_argument;
    };

    explicit RealtimeTree(QString file, QObject* parent = nullptr);
    ~RealtimeTree() override;

    // The value at a path in its wire form (arrays for dense integer keys); null when absent.
    Json get(const Path& path) const;
    // set, update and push throw TooDeep (and NotDurable, see above).
    void set(const Path& path, Json value, Durability durability = Durability::Acknowledged);
    // Multi-location update: keys of `changes` are paths relative to `path`.
    void update(const Path& path, const Json& changes, Durability durability = Durability::Acknowledged);
    // Adds a child under a new time-ordered key and returns the key.
    std::string push(const Path& path, Json value, Durability durability = Durability::Acknowledged);

    int listen(const Path& path, Listener listener);
    void unlisten(int id);

    // Splits "a/b/c" (no ".json"), refusing empty or forbidden keys; nullopt when invalid.
    static std::optional<Path> parsePath(const std::string& text);
    static std::string joinPath(const Path& path);
    // Whether `value` written at `path` keeps every node within kMaxRealtimeDepth levels.
    static bool fitsDepth(const Path& path, const Json& value);

    void saveNow();

private:
    struct Subscription {
        Path path;
        Listener listener;
    };

    Json resolveServerValues(Json value) const;
    void write(const Path& path, Json value);
    void notify(const std::vector<Path>& changed, const std::map<int, Json>& before, const Path& root,
                const std::string& event, const Json& patchData);
    void scheduleSave();
    // Appends one write to the journal (flushed to disk when acknowledged). A write that fails is cut off,
    // so the journal always ends with a whole line; throws NotDurable for an acknowledged write.
    void journal(const char* op, const Path& path, const Json& value, Durability durability);
    void replayJournal();
    std::string nextPushKey();

    QString _file;

    int _journal = -1; // <file>.journal: writes since the last saved tree
    Json _root = Json::object();
    std::map<int, Subscription> _subscriptions;
    int _nextSubscription = 1;
    QTimer _saveTimer;
    qint64 _lastPushTime = 0;
    std::string _lastRandom;
};

} // namespace korvel::localplatform
