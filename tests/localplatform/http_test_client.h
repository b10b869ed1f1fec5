#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace korvel::test {

struct HttpReply {
    long status = 0;
    std::string body;
    std::map<std::string, std::string> headers; // names in lower case

    nlohmann::ordered_json json() const;
};

// A blocking libcurl request for tests, bounded by a time-out.
HttpReply httpRequest(const std::string& method, const std::string& url, const std::vector<std::string>& headers,
                      const std::string& body = {}, long timeoutMs = 10000);

// Reads an event stream until `done` returns true for the text received so far, or the time-out passes.
// Returns the text received.
std::string readEventStream(const std::string& url, const std::function<bool(const std::string&)>& done,
                            long timeoutMs = 10000, const std::function<void()>& onOpen = {});

std::string urlEncode(const std::string& text);

} // namespace korvel::test
