/*
 * Every write takes the same road here: its depth is checked, server values are resolved, the
 * write goes to the journal, then into the tree in memory, then to the listeners, and a save is
 * scheduled. The journal comes before the tree, so a refused write changes nothing, and replaying
 * it at start brings back what the last saved file lacks. The journal is emptied only after the
 * whole tree has reached the disk. Writes keep arrays as objects with number keys and drop nulls;
 * toStored and toWire translate between that form and the callers'. Nothing takes a lock, and
 * listeners run inside the writing call.
 */
#include "localplatform/server/realtime_tree.h"

#include "localplatform/server/request_limits.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace korvel::localplatform {

namespace {

using Json = nlohmann::ordered_json;
using Path = RealtimeTree::Path;

// The 64 characters stand in ascending byte order, so push keys compared as text sort like the
// numbers they encode.
constexpr const char* kPushChars = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";

// The size test comes first because std::equal would otherwise read past the end of a shorter
// path. The empty path (the root) is a prefix of every path, and a path is a prefix of itself.
bool isPrefix(const Path& prefix, const Path& path) {
    return prefix.size() <= path.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

// A write at a/b concerns a listener at a (its content changed) and one at a/b/c (it may have been
// replaced), but not one at a/x.
bool related(const Path& a, const Path& b) {
    return isPrefix(a, b) || isPrefix(b, a);
}

// Arrays are stored as objects keyed "0", "1", ... like the hosted database does.
Json toStored(const Json& value) {
    // [5, null, 7] becomes {"0": 5, "2": 7}: a null takes no slot, but later items keep their
    // index.
    if (value.is_array()) {
        Json object = Json::object();
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_null()) {
                object[std::to_string(i)] = toStored(value[i]);
            }
        }
        // An empty result turns into null, which the caller one level up skips in turn, so
        // emptiness climbs: {"a": {"b": null}} ends as null as a whole.
        return object.empty() ? Json() : object;
    }
    if (value.is_object()) {
        Json object = Json::object();
        for (const auto& [key, child] : value.items()) {
            Json stored = toStored(child);
            if (!stored.is_null()) {
                object[key] = std::move(stored);
            }
        }
        return object.empty() ? Json() : object;
    }
    return value;
}

// How many levels of non-empty objects and arrays a value nests (0 for a plain value). It walks without
// recursion, so a value of any depth is measured safely.
size_t nesting(const Json& value) {
    // {"a": {"b": 1}} gives 2: the outer object raises it to 1, the inner one to 2, and the 1 adds
    // nothing. Empty containers do not count, since toStored turns them into null.
    size_t deepest = 0;
    std::vector<std::pair<const Json*, size_t>> pending = {{&value, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured() || node->empty()) {
            continue;
        }
        deepest = std::max(deepest, depth + 1);
        for (const Json& child : *node) {
            pending.emplace_back(&child, depth + 1);
        }
    }
    return deepest;
}

// Removes every branch that reaches below the depth limit (a tree saved before the limit held), without
// recursion; returns how many branches went. Parents left empty stay for toStored to prune.
size_t dropTooDeep(Json& root) {
    constexpr size_t kLimit = kMaxRealtimeDepth;
    size_t dropped = 0;
    std::vector<std::pair<Json*, size_t>> pending = {{&root, 0}}; // a node and the keys of its path
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) {
            continue;
        }
        // Erasing moves only the later children, which are not queued yet.
        for (auto child = node->begin(); child != node->end();) {
            // depth + 1 is the number of keys in the child's path. At 32 keys a plain value may
            // still stand, but a non-empty container there would put its own children at 33.
            if (depth + 1 >= kLimit && child->is_structured() && !child->empty()) {
                child = node->erase(child);
                ++dropped;
            } else {
                pending.emplace_back(&*child, depth + 1);
                ++child;
            }
        }
    }
    return dropped;
}

// Objects whose keys are all small integers come back as arrays when at least half the slots are used.
// Nothing deeper than the limit is ever stored, so `levelsLeft` only bounds the recursion.
Json toWire(const Json& value, size_t levelsLeft) {
    if (!value.is_object()) {
        return value;
    }
    if (levelsLeft == 0) {
        return Json();
    }
    bool allIndices = !value.empty();
    size_t maxIndex = 0;
    for (const auto& [key, child] : value.items()) {
        // Nine digits at most keep std::stoul in range. A key such as "01" is no index: the lookup
        // below asks for "1" and would lose its value.
        if (key.empty() || key.size() > 9 || key.find_first_not_of("0123456789") != std::string::npos ||
            (key.size() > 1 && key[0] == '0')) {
            allIndices = false;
            break;
        }
        maxIndex = std::max(maxIndex, static_cast<size_t>(std::stoul(key)));
    }
    // Keys 0 and 3 make an array, as 3 < 2 * 2, and come out as [v, null, null, v]. Keys 0 and 4
    // stay an object, as 4 < 4 fails. The bound also keeps a single large key from producing a
    // huge array.
    if (allIndices && maxIndex < 2 * value.size()) {
        Json array = Json::array();
        for (size_t i = 0; i <= maxIndex; ++i) {
            const auto found = value.find(std::to_string(i));
            array.push_back(found == value.end() ? Json() : toWire(*found, levelsLeft - 1));
        }
        return array;
    }
    Json object = Json::object();
    for (const auto& [key, child] : value.items()) {
        object[key] = toWire(child, levelsLeft - 1);
    }
    return object;
}

// The result points into the tree itself, so it holds only until the next write. An empty path
// gives the root; a path that runs through a plain value counts as absent.
const Json* find(const Json& root, const Path& path) {
    const Json* node = &root;
    for (const std::string& key : path) {
        if (!node->is_object()) {
            return nullptr;
        }
        const auto found = node->find(key);
        if (found == node->end()) {
            return nullptr;
        }
        node = &*found;
    }
    return node;
}

} // namespace

// A missing or unreadable file, or one that holds no JSON object, leaves the empty tree in place,
// because this parse reports errors by its result and does not throw. The journal is replayed
// last, as it needs the loaded and trimmed tree to write on.
RealtimeTree::RealtimeTree(QString file, QObject* parent) : QObject(parent), _file(std::move(file)) {
    QFile saved(_file);
    if (saved.open(QIODevice::ReadOnly)) {
        Json parsed = Json::parse(saved.readAll().toStdString(), nullptr, false);
        if (parsed.is_object()) {
            _root = std::move(parsed);
        }
    }
    _saveTimer.setSingleShot(true);
    _saveTimer.setInterval(200);
    connect(&_saveTimer, &QTimer::timeout, this, &RealtimeTree::saveNow);
    if (const size_t dropped = dropTooDeep(_root); dropped > 0) {
        qWarning("korvel_localplatform: the saved realtime tree nests deeper than %d levels; %zu branches "
                 "below that were dropped",
                 kMaxRealtimeDepth, dropped);
        Json pruned = toStored(_root);
        _root = pruned.is_object() ? std::move(pruned) : Json::object();
        scheduleSave();
    }
    replayJournal();
}

// Replays through write() directly, so nothing is journalled again and no listener is told.
// Entries carry final values, with timestamps already resolved, so a replayed write stores the
// time of the original one.
void RealtimeTree::replayJournal() {
    const QString journalFile = _file + QStringLiteral(".journal");
    QFile old(journalFile);
    bool replayed = false;
    qint64 wholeLines = 0; // where the last whole line ends
    if (old.open(QIODevice::ReadOnly)) {
        const QByteArray text = old.readAll();
        // Without any newline lastIndexOf gives -1 and this becomes 0: nothing is replayed and the
        // journal is cut to nothing below.
        wholeLines = text.lastIndexOf('\n') + 1;
        // A line cut short by a crash is the one write that was never answered: it is skipped.
        for (const QByteArray& line : text.left(wholeLines).split('\n')) {
            // The empty piece that split leaves after the last newline does not parse either and
            // is passed over here.
            const Json entry = Json::parse(line.toStdString(), nullptr, false);
            if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_array()) {
                continue;
            }
            const Path path = entry["path"].get<Path>();
            // A write journalled before the depth limit held is skipped like any other it refuses.
            const auto replay = [this](const Path& at, const Json& value) {
                if (fitsDepth(at, value)) {
                    write(at, value);
                } else {
                    qWarning("korvel_localplatform: a journalled realtime write deeper than %d levels was skipped",
                             kMaxRealtimeDepth);
                }
            };
            // A "set" entry is one write. An "update" entry holds a map of relative paths, and
            // each is joined to the entry's path and written by itself, as update() does.
            if (entry.value("op", "") == "set") {
                replay(path, entry["value"]);
            } else if (entry["value"].is_object()) {
                for (const auto& [key, value] : entry["value"].items()) {
                    if (const auto relative = parsePath(key)) {
                        Path full = path;
                        full.insert(full.end(), relative->begin(), relative->end());
                        replay(full, value);
                    }
                }
            }
            replayed = true;
        }
    }
    // O_APPEND puts each write at the current end of the file, so the descriptor stays usable
    // after saveNow or a failed write shortens it. If the open fails the tree still works, but
    // journal() then refuses every acknowledged write.
    _journal = ::open(journalFile.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (_journal < 0) {
        qWarning("korvel_localplatform: cannot open the realtime journal %s", qPrintable(journalFile));
        return;
    }
    // The cut-off line goes, so the next write starts a line of its own even if the fold below fails.
    if (::ftruncate(_journal, wholeLines) != 0) {
        qWarning("korvel_localplatform: cannot trim the realtime journal");
    }
    if (replayed) {
        saveNow(); // folds the journal into the saved tree and empties it
    }
}

void RealtimeTree::journal(const char* op, const Path& path, const Json& value, Durability durability) {
    const bool acknowledged = durability == Durability::Acknowledged;
    if (_journal < 0) {
        if (acknowledged) {
            throw NotDurable("the realtime journal is not open");
        }
        return;
    }
    // dump escapes line breaks inside strings, so an entry takes exactly one line, which the
    // replay relies on. Invalid UTF-8 is replaced, where the default handler would throw.
    const std::string line =
        Json({{"op", op}, {"path", path}, {"value", value}}).dump(-1, ' ', false, Json::error_handler_t::replace) +
        "\n";
    // Remembers where this line begins, so that a failure can cut the file back to it.
    const off_t start = ::lseek(_journal, 0, SEEK_END);
    bool ok = start >= 0;
    // ::write may take only part of the line; the loop goes on from there and gives up on an error
    // or when nothing was taken.
    for (size_t written = 0; ok && written < line.size();) {
        const ssize_t n = ::write(_journal, line.data() + written, line.size() - written);
        ok = n > 0;
        written += ok ? static_cast<size_t>(n) : 0;
    }
    // A failed flush counts as a failed write: the line is cut off again although all of it was
    // written, because the caller will be told the write did not happen.
    ok = ok && (!acknowledged || ::fdatasync(_journal) == 0);
    if (ok) {
        return;
    }
    qWarning("korvel_localplatform: cannot write the realtime journal: %s", std::strerror(errno));
    // A part-written line would swallow the next one on replay.
    if (start >= 0 && ::ftruncate(_journal, start) != 0) {
        qWarning("korvel_localplatform: cannot trim the realtime journal");
    }
    if (acknowledged) {
        throw NotDurable("the realtime journal cannot be written");
    }
}

// The timer cannot fire any more once the object is gone, so a pending save runs now. It has to
// come before the close, since saveNow empties the journal through this descriptor.
RealtimeTree::~RealtimeTree() {
    if (_saveTimer.isActive()) {
        saveNow();
    }
    if (_journal >= 0) {
        ::close(_journal);
    }
}

// Empty pieces between slashes are dropped, so "/a//b/" gives [a, b], and both "" and "/" give the
// empty path, the root.
std::optional<Path> RealtimeTree::parsePath(const std::string& text) {
    Path path;
    size_t start = 0;
    // start may equal the size when the text is empty or ends in a slash; substr then gives an
    // empty key, which is skipped.
    while (start <= text.size()) {
        const size_t slash = text.find('/', start);
        const std::string key = text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!key.empty()) {
            if (key.find_first_of(".$#[]") != std::string::npos || key.size() > 768) {
                return std::nullopt;
            }
            path.push_back(key);
        }
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return path;
}

// Each key gets a slash in front, so [a, b] gives "/a/b"; the root is written "/".
std::string RealtimeTree::joinPath(const Path& path) {
    std::string text;
    for (const std::string& key : path) {
        text += "/" + key;
    }
    return text.empty() ? "/" : text;
}

// The path's size is tested first because the subtraction is unsigned and would wrap around. A
// path of 30 keys leaves 2 levels: {"a": {"b": 1}} fits, one more object inside it does not.
bool RealtimeTree::fitsDepth(const Path& path, const Json& value) {
    constexpr size_t kLimit = kMaxRealtimeDepth;
    return path.size() <= kLimit && nesting(value) <= kLimit - path.size();
}

Json RealtimeTree::get(const Path& path) const {
    constexpr size_t kLimit = kMaxRealtimeDepth;
    // A longer path cannot hold a stored node, and answering null here also keeps the subtraction
    // below from wrapping.
    const Json* node = path.size() > kLimit ? nullptr : find(_root, path);
    return node == nullptr ? Json() : toWire(*node, kLimit - path.size());
}

// Replaces each {".sv": "timestamp"} with the current time in milliseconds, at any level. It has
// to run before journal(), or a replay would store the time of the restart.
Json RealtimeTree::resolveServerValues(Json value) const {
    if (value.is_object()) {
        if (value.size() == 1 && value.contains(".sv")) {
            if (value[".sv"] == "timestamp") {
                return QDateTime::currentMSecsSinceEpoch();
            }
            // Any other ".sv" request is kept as ordinary data.
            return value;
        }
        for (auto& [key, child] : value.items()) {
            child = resolveServerValues(child);
        }
    } else if (value.is_array()) {
        for (Json& child : value) {
            child = resolveServerValues(child);
        }
    }
    return value;
}

void RealtimeTree::write(const Path& path, Json value) {
    // Empty objects and arrays become null here, so writing {} removes the node just as null does.
    value = toStored(value);
    if (path.empty()) {
        // The root stays an object whatever is written to it, which the walk below starts from.
        _root = value.is_object() ? value : Json::object();
        return;
    }
    // Walk down, creating objects; a null removes the leaf and prunes parents left empty.
    std::vector<Json*> chain = {&_root};
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        Json& node = *chain.back();
        // A plain value in the way gives way to an object when there is something to store. A
        // removal leaves it alone, since nothing can lie beneath it.
        if (!node.is_object()) {
            if (value.is_null()) {
                return;
            }
            node = Json::object();
        }
        if (!node.contains(path[i])) {
            if (value.is_null()) {
                return;
            }
            node[path[i]] = Json::object();
        }
        // chain[0] is the root and chain[i] the node under path[i - 1]. A missing key is added to
        // a node before the pointer to its child is taken, so the pointers collected stay valid.
        chain.push_back(&node[path[i]]);
    }
    Json& parent = *chain.back();
    if (value.is_null()) {
        if (parent.is_object()) {
            parent.erase(path.back());
        }
        // Removing a/b/c when c was all b held: b is now empty and leaves a; if a still has other
        // keys the loop stops there. The root is never removed, as i stays above 0.
        for (size_t i = chain.size() - 1; i > 0; --i) {
            if (chain[i]->is_object() && chain[i]->empty()) {
                chain[i - 1]->erase(path[i - 1]);
            } else {
                break;
            }
        }
        return;
    }
    if (!parent.is_object()) {
        parent = Json::object();
    }
    parent[path.back()] = std::move(value);
}

// Whatever can refuse the write, the depth check and the journal, comes before the tree is
// touched.
void RealtimeTree::set(const Path& path, Json value, Durability durability) {
    if (!fitsDepth(path, value)) {
        throw TooDeep("the value would lie deeper than " + std::to_string(kMaxRealtimeDepth) + " levels");
    }
    value = resolveServerValues(std::move(value));
    journal("set", path, value, durability);
    // Listeners' old values must be taken before write(); notify compares those below the written
    // path with the new ones, so an unchanged listener stays quiet.
    std::map<int, Json> before;
    for (const auto& [id, subscription] : _subscriptions) {
        if (related(path, subscription.path)) {
            before[id] = get(subscription.path);
        }
    }
    write(path, value);
    notify({path}, before, path, "put", {});
    scheduleSave();
}

// All targets are checked before the first one is applied, so one value that lies too deep refuses
// the whole update. The changes share one journal line, so a line cut short by a crash loses them
// together.
void RealtimeTree::update(const Path& path, const Json& changes, Durability durability) {
    std::vector<Path> changed;
    std::vector<Json> values;
    Json resolved = Json::object();
    std::map<int, Json> before;
    for (const auto& [key, value] : changes.items()) {
        const auto relative = parsePath(key);
        if (!relative) {
            // A key that is no valid path is passed over; it also stays out of `resolved`, and so
            // out of the journal and the listeners' patch.
            continue;
        }
        Path full = path;
        full.insert(full.end(), relative->begin(), relative->end());
        if (!fitsDepth(full, value)) {
            throw TooDeep("the value would lie deeper than " + std::to_string(kMaxRealtimeDepth) + " levels");
        }
        changed.push_back(std::move(full));
        values.push_back(resolveServerValues(value));
        resolved[key] = values.back();
    }
    journal("update", path, resolved, durability);
    for (const auto& [id, subscription] : _subscriptions) {
        for (const Path& target : changed) {
            if (related(target, subscription.path)) {
                before[id] = get(subscription.path);
            }
        }
    }
    // The writes follow the order of `changes`, so where two paths overlap the later one wins.
    // Listeners are told once, after the last write, and never see a half-applied update.
    for (size_t i = 0; i < changed.size(); ++i) {
        write(changed[i], values[i]);
    }
    notify(changed, before, path, "patch", resolved);
    scheduleSave();
}

// The key is returned only after set() has come back, so a caller gets no key for a write that was
// refused.
std::string RealtimeTree::push(const Path& path, Json value, Durability durability) {
    const std::string key = nextPushKey();
    Path child = path;
    child.push_back(key);
    set(child, std::move(value), durability);
    return key;
}

std::string RealtimeTree::nextPushKey() {
    // 8 characters of time then 12 random ones; within one millisecond the random part counts up, so
    // keys keep their order.
    qint64 now = QDateTime::currentMSecsSinceEpoch();
    const bool sameTime = now == _lastPushTime;
    _lastPushTime = now;
    // Fills the time in base 64 from the right, always 8 characters wide so that text order is
    // time order: 65 would give "------00", as '0' has index 1.
    std::string timePart(8, '-');
    for (int i = 7; i >= 0; --i) {
        timePart[i] = kPushChars[now % 64];
        now /= 64;
    }
    // The length test covers the first call, when no random part exists yet.
    if (!sameTime || _lastRandom.size() != 12) {
        _lastRandom.assign(12, '-');
        for (char& c : _lastRandom) {
            c = kPushChars[QRandomGenerator::global()->bounded(64)];
        }
    } else {
        // Adds one to the 12 characters read as a base-64 number: 'z' turns into '-' and carries
        // to the left, so an ending "Az" becomes "B-".
        for (int i = 11; i >= 0; --i) {
            const char* position = std::strchr(kPushChars, _lastRandom[i]);
            const int index = static_cast<int>(position - kPushChars);
            if (index < 63) {
                _lastRandom[i] = kPushChars[index + 1];
                break;
            }
            _lastRandom[i] = kPushChars[0];
        }
    }
    return timePart + _lastRandom;
}

void RealtimeTree::notify(const std::vector<Path>& changed, const std::map<int, Json>& before, const Path& root,
                          const std::string& event, const Json& patchData) {
    // Copy first: a listener may unsubscribe (and close its stream) while being told.
    const std::map<int, Subscription> subscriptions = _subscriptions;
    for (const auto& [id, subscription] : subscriptions) {
        const Path& listened = subscription.path;
        // A listener at a hears of a write at a/b/c as "/b/c". It is told even when the value
        // stayed the same; only the listeners handled further down are compared.
        if (isPrefix(listened, root)) {
            // The change is at or below the listened node: tell the relative path.
            const Path relative(root.begin() + static_cast<long>(listened.size()), root.end());
            if (event == "patch") {
                subscription.listener("patch", joinPath(relative), patchData);
            } else {
                // Reads the value back from the tree, so the listener gets the stored result in
                // wire form, and null after a removal.
                subscription.listener("put", joinPath(relative), get(root));
            }
            continue;
        }
        const auto previous = before.find(id);
        const bool touched =
            std::any_of(changed.begin(), changed.end(), [&](const Path& target) { return related(target, listened); });
        if (touched && previous != before.end()) {
            // The change reached the listened node from above or below it: send its new value if it changed.
            const Json now = get(listened);
            if (now != previous->second) {
                subscription.listener("put", "/", now);
            }
        }
    }
}

// Ids count up and are not reused, so a late unlisten cannot hit a newer subscription. The current
// value is not sent here; a caller that wants it has to call get().
int RealtimeTree::listen(const Path& path, Listener listener) {
    const int id = _nextSubscription++;
    _subscriptions[id] = {path, std::move(listener)};
    return id;
}

void RealtimeTree::unlisten(int id) {
    _subscriptions.erase(id);
}

// A running timer is not restarted: a steady stream of writes would otherwise put the save off
// forever. A retry that saveNow has set for 5 seconds later is left to run as well.
void RealtimeTree::scheduleSave() {
    if (!_saveTimer.isActive()) {
        _saveTimer.start(200);
    }
}

void RealtimeTree::saveNow() {
    _saveTimer.stop();
    // QSaveFile writes to a temporary file and puts it in place on commit, so a crash midway
    // leaves the former tree whole. commit() also fails if an earlier write did.
    QSaveFile file(_file);
    bool saved = file.open(QIODevice::WriteOnly);
    if (saved) {
        // The tree holds every business's live data: its owner's alone, like the journal.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(QByteArray::fromStdString(_root.dump(-1, ' ', false, Json::error_handler_t::replace)));
        saved = file.commit();
    }
    // The saved tree holds every journalled write now (signals too); it and its new name reach the disk
    // before the journal is emptied.
    const auto synced = [](const QString& name) {
        const int fd = ::open(name.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
        const bool ok = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
        return ok;
    };
    // The file is flushed first, then its directory, which is what makes the renamed entry last.
    // Any failure keeps the journal, then the only lasting record of the newest writes.
    saved = saved && synced(_file) && synced(QFileInfo(_file).absolutePath());
    if (!saved) {
        qWarning("korvel_localplatform: cannot save the realtime tree to %s; the journal keeps its writes",
                 qPrintable(_file));
        _saveTimer.start(5000); // and again, later
        return;
    }
    if (_journal >= 0 && ::ftruncate(_journal, 0) != 0) {
        qWarning("korvel_localplatform: cannot empty the realtime journal");
    }
}

} // namespace korvel::localplatform
