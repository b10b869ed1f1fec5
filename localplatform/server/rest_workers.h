#pragma once

#include "localplatform/server/http_message.h"
#include "localplatform/server/jwt.h"
#include "localplatform/server/pg_connection.h"
#include "localplatform/server/rest_gateway.h"
#include "localplatform/server/schema_catalog.h"

#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace korvel::localplatform {

class HttpConnection;

// Serves /rest/v1 on worker threads, each request with a database connection of its own from a pool that
// grows as requests need it, so a slow request never holds up the others. Every connection has its own schema catalogue
// and gateway; each request runs in its own transaction with its caller's role and claims, which end with it.
class RestWorkers {
public:
    // One per processor, within bounds; past 16 the one thread that reads and writes the connections is
    // the limit and more only contend.
    static int defaultWorkers();

    RestWorkers(const std::string& conninfo, const Jwt& jwt, int workers = defaultWorkers());
    ~RestWorkers();

    // Waits for the requests under way; what they leave to the server's thread is dropped.
    void waitForDone();

    // Starts the request on a worker; its answer reaches `connection` on the connection's thread, or nowhere
    // when the connection closed meanwhile. Returns what the handler gives back now.
    HttpResponse handle(HttpRequest request, QByteArray path, HttpConnection& connection);

    // What a worker's task leaves to the server's thread: it runs there and gives the answer.
    using Finish = std::function<HttpResponse()>;
    // Runs `work` on a worker with a connection of the pool (the server's other work: functions), answering
    // `connection` as handle() does; `unavailable` when no connection could be opened, in the caller's form.
    HttpResponse run(const HttpRequest& request, HttpConnection& connection, std::function<Finish(PgConnection&)> work,
                     HttpResponse unavailable);

private:
    struct Worker {
        Worker(const std::string& conninfo, const Jwt& jwt);
        PgConnection connection;
        SchemaCatalog catalog;
        RestGateway gateway;
    };

    Worker& take();
    void give(Worker& worker);
    HttpResponse start(const HttpRequest& request, HttpConnection& connection, std::function<Finish(Worker&)> work,
                       HttpResponse unavailable);

    std::string _conninfo;
    const Jwt& _jwt;
    std::vector<std::unique_ptr<Worker>> _workers;
    std::mutex _mutex;
    std::vector<Worker*> _free;
    QThreadPool _threads;
    // Lives on the server's thread: answers are posted to it and handed to their connection there.
    QObject _servidor;
};

// Runs `answer`; a fault of ours becomes a 500 so the stand-in keeps serving.
HttpResponse answerOrInternalError(const HttpRequest& request, const std::function<HttpResponse()>& answer);

} // namespace korvel::localplatform
