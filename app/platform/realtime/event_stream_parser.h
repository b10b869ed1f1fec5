#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvel::platform {

struct ServerSentEvent {
    std::string event;
    std::string data;
};

// Turns the bytes of a `text/event-stream` answer into events, whatever the chunking: "event:" and "data:"
// fields (several data lines joined by line feeds), ":" comments ignored, an empty line ends an event; LF,
// CR LF and CR all end lines.
class EventStreamParser {
public:
    std::vector<ServerSentEvent> feed(std::string_view bytes);
    void reset();

private:
    void takeLine(std::string_view line, std::vector<ServerSentEvent>& events);

    std::string _pending;
    bool _lastWasCarriageReturn = false;
    std::string _event;
    std::string _data;
    bool _hasData = false;
};

} // namespace korvel::platform
