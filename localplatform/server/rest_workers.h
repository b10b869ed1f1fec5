#pragma once

#include "localplatform/server/http_message.h"
#include "localplatform/server/jwt.h"
#include "localplatform/server/pg_connection.h"
#include "localplatform/server/rest_gateway.h"
#include "localplatform/server/schema_catalog.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace korvel::localplatform {

// Serves /rest/v1 on the thread of the connection that asked, each request with a database connection of its
// own from a pool that grows as requests need it, so a slow request never holds up the others. Every pooled
// connection has its own schema catalogue and gateway; each request runs in its own transaction with its
// caller's role and claims, which end with it.
class RestWorkers {
public:
    // One per processor, within bounds; requests past that wait for a free one rather than contend in the
    // database.
    static int defaultWorkers();

    RestWorkers(const std::string& conninfo, const Jwt& jwt, int connections = defaultWorkers());

    // Answers on the calling thread, waiting for a free connection when all are busy.
    HttpResponse handle(const HttpRequest& request, const QByteArray& path);

    // What a task leaves to the server's thread: it runs there and gives the answer.
    using Finish = std::function<HttpResponse()>;
    // Runs `work` on the calling thread with a connection of the pool (the server's other work: functions);
    // `unavailable` when no connection could be opened, in the caller's form.
    Finish run(const HttpRequest& request, const std::function<Finish(PgConnection&)>& work, HttpResponse unavailable);

private:
    struct Worker {
        Worker(const std::string& conninfo, const Jwt& jwt);
        PgConnection connection;
        SchemaCatalog catalog;
        RestGateway gateway;
    };

    // A free connection, or a new one while there are fewer than the cap; throws PgError when none opens.
    Worker& take();
    void give(Worker& worker);
    Finish start(const HttpRequest& request, const std::function<Finish(Worker&)>& work, HttpResponse unavailable);

    std::string _conninfo;
    const Jwt& _jwt;
    size_t _cap;
    std::mutex _mutex;
    std::condition_variable _freed;
    std::vector<std::unique_ptr<Worker>> _workers;
    std::vector<Worker*> _free;
    size_t _opening = 0;
};

// Runs `answer`; a fault of ours becomes a 500 so the stand-in keeps serving.
HttpResponse answerOrInternalError(const HttpRequest& request, const std::function<HttpResponse()>& answer);

} // namespace korvel::localplatform
