#pragma once

#include "localplatform/server/http_message.h"
#include "localplatform/server/jwt.h"
#include "localplatform/server/pg_connection.h"
#include "localplatform/server/rest_gateway.h"
#include "localplatform/server/schema_catalog.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace korvel::localplatform {

// Serves /rest/v1 on the thread of the connection that asked, each request with a database connection of its
// own from a pool that grows as requests need it, so a slow request never holds up the others. Every pooled
// connection has its own schema catalogue and gateway; each request runs in its own transaction with its
// caller's role and claims, which end with it. Callers (a business, else a user, else an address) share the
// pool fairly: while several have asked within the last second, none holds more than its part of it and
// its other requests wait, so one business's slow reports never starve another's sales; a caller alone
// leaves one connection for whoever comes next.
class RestWorkers {
public:
    // Two per processor, within bounds: a request spends about half its time outside the database (the
    // round trip, the answer), so one per processor left processors idle at 50 clients. Requests past that
    // wait for a free one rather than contend in the database.
    static int defaultWorkers();

    RestWorkers(const std::string& conninfo, const Jwt& jwt, RestGateway::DoorbellSink doorbells = {},
                int connections = defaultWorkers());

    // Answers on the calling thread, waiting for a free connection when all are busy.
    HttpResponse handle(const HttpRequest& request, const QByteArray& path);

    // What a task leaves to the server's thread: it runs there and gives the answer.
    using Finish = std::function<HttpResponse()>;
    // Runs `work` on the calling thread with a connection of the pool (the server's other work: functions);
    // `unavailable` when no connection could be opened, in the caller's form.
    Finish run(const HttpRequest& request, const std::function<Finish(PgConnection&)>& work, HttpResponse unavailable);

private:
    struct Worker {
        Worker(const std::string& conninfo, const Jwt& jwt, const RestGateway::DoorbellSink& doorbells);
        PgConnection connection;
        SchemaCatalog catalog;
        RestGateway gateway;
    };

    // What one caller holds and waits for, and when it last asked.
    struct Share {
        size_t active = 0;
        size_t waiting = 0;
        std::chrono::steady_clock::time_point lastAsked;
    };

    // A free connection, or a new one while there are fewer than the cap, once `caller` is within its part
    // of the pool; throws PgError when none opens.
    Worker& take(const std::string& caller);
    void give(Worker& worker, const std::string& caller);
    // The most connections one caller may hold now (the lock held).
    size_t fairShare(std::chrono::steady_clock::time_point now);
    std::string callerOf(const HttpRequest& request) const;
    Finish start(const HttpRequest& request, const std::function<Finish(Worker&)>& work, HttpResponse unavailable);

    std::string _conninfo;
    const Jwt& _jwt;
    RestGateway::DoorbellSink _doorbells;
    size_t _cap;
    std::unordered_map<std::string, Share> _shares;
    std::mutex _mutex;
    std::condition_variable _freed;
    std::vector<std::unique_ptr<Worker>> _workers;
    std::vector<Worker*> _free;
    size_t _opening = 0;
};

// Runs `answer`; a fault of ours becomes a 500 so the stand-in keeps serving.
HttpResponse answerOrInternalError(const HttpRequest& request, const std::function<HttpResponse()>& answer);

} // namespace korvel::localplatform
