#include "app/platform/realtime/realtime_tree.h"

namespace korvel::platform {

std::vector<std::string> splitRealtimePath(const std::string& path) {
    std::vector<std::string> segments;
    std::string current;
    for (char c : path) {
        if (c == '/') {
            if (!current.empty()) {
                segments.push_back(std::move(current));
                current.clear();
            }
        } else {
            current += c;
        }
    }
    if (!current.empty()) {
        segments.push_back(std::move(current));
    }
    return segments;
}

namespace {

void toObject(core::json::Json& node) {
    if (node.is_object()) {
        return;
    }
    core::json::Json object = core::json::Json::object();
    if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            if (!node[i].is_null()) {
                object[std::to_string(i)] = node[i];
            }
        }
    }
    node = std::move(object);
}

bool isEmptyNode(const core::json::Json& node) {
    return node.is_null() || ((node.is_object() || node.is_array()) && node.empty());
}

void setAt(core::json::Json& node, const std::vector<std::string>& path, std::size_t depth,
           const core::json::Json& value) {
    if (depth == path.size()) {
        node = isEmptyNode(value) ? core::json::Json() : value;
        return;
    }
    const std::string& key = path[depth];
    if (isEmptyNode(value) && (!node.is_object() || !node.contains(key))) {
        if (!node.is_array()) {
            return; // removing what is not there
        }
    }
    toObject(node);
    setAt(node[key], path, depth + 1, value);
    if (node[key].is_null()) {
        node.erase(key);
    }
    if (node.empty()) {
        node = nullptr;
    }
}

} // namespace

void setRealtimeValue(core::json::Json& root, const std::vector<std::string>& path, const core::json::Json& value) {
    setAt(root, path, 0, value);
}

void applyRealtimeEvent(core::json::Json& root, const std::string& event, const std::vector<std::string>& path,
                        const core::json::Json& data) {
    if (event == "put") {
        setRealtimeValue(root, path, data);
        return;
    }
    if (event != "patch" || !data.is_object()) {
        return;
    }
    for (const auto& item : data.items()) {
        auto child = path;
        for (auto& segment : splitRealtimePath(item.key())) {
            child.push_back(std::move(segment));
        }
        setRealtimeValue(root, child, item.value());
    }
}

} // namespace korvel::platform
