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

struct LocalPlatform;
// A request to the stand-in's REST gateway (`pathAndQuery` after /rest/v1/) with the anon key and `jwt`.
HttpReply restRequest(const LocalPlatform& platform, const std::string& method, const std::string& pathAndQuery,
                      const std::string& jwt, const std::string& body = {},
                      const std::string& prefer = "return=representation");

// A raw loopback connection for requests no well-behaved client sends.
class RawConnection {
public:
    // `source`: the loopback address (host order) it connects from, e.g. 127.0.0.2 to stand for another client.
    explicit RawConnection(unsigned short port, int receiveTimeoutMs = 15000, unsigned source = 0x7f000001);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return _connected; }
    void send(const std::string& bytes);
    // Everything until the server closes or the receive time-out passes.
    std::string receive();
    // What arrives before the receive time-out, without waiting for the server to close.
    std::string receiveSome();
    // Whether the server closed the connection (or reset it) before the receive time-out, with nothing sent.
    bool closedByServer();

private:
    int _fd = -1;
    bool _connected = false;
};

} // namespace korvel::test
