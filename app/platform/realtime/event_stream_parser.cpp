#include "app/platform/realtime/event_stream_parser.h"

namespace korvel::platform {

std::vector<ServerSentEvent> EventStreamParser::feed(std::string_view bytes) {
    std::vector<ServerSentEvent> events;
    for (char c : bytes) {
        if (c == '\n' && _lastWasCarriageReturn) {
            _lastWasCarriageReturn = false;
            continue;
        }
        _lastWasCarriageReturn = c == '\r';
        if (c == '\n' || c == '\r') {
            takeLine(_pending, events);
            _pending.clear();
        } else {
            _pending += c;
        }
    }
    return events;
}

void EventStreamParser::reset() {
    _pending.clear();
    _lastWasCarriageReturn = false;
    _event.clear();
    _data.clear();
    _hasData = false;
}

void EventStreamParser::takeLine(std::string_view line, std::vector<ServerSentEvent>& events) {
    if (line.empty()) {
        if (!_event.empty() || _hasData) {
            events.push_back({_event.empty() ? "message" : _event, _data});
        }
        _event.clear();
        _data.clear();
        _hasData = false;
        return;
    }
    if (line.front() == ':') {
        return;
    }
    const auto colon = line.find(':');
    std::string_view field = line.substr(0, colon);
    std::string_view value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
    if (!value.empty() && value.front() == ' ') {
        value.remove_prefix(1);
    }
    if (field == "event") {
        _event = value;
    } else if (field == "data") {
        if (_hasData) {
            _data += '\n';
        }
        _data += value;
        _hasData = true;
    }
}

} // namespace korvel::platform
