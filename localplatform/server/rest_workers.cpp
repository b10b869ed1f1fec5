#include "localplatform/server/rest_workers.h"

#include "localplatform/server/http_server.h"
#include "localplatform/server/rest_error.h"

#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include <algorithm>

namespace korvel::localplatform {

namespace {
HttpResponse internalError() {
    return HttpResponse::json(500, R"({"code":"LP500","message":"internal error","details":null,"hint":null})");
}
} // namespace

HttpResponse answerOrInternalError(const HttpRequest& request, const std::function<HttpResponse()>& answer) {
    try {
        return answer();
    } catch (const std::exception& error) {
        qWarning("korvel_localplatform: %s %s failed: %s", request.method.constData(), request.path.constData(),
                 error.what());
        return internalError();
    }
}

RestWorkers::Worker::Worker(const std::string& conninfo, const Jwt& jwt)
    : connection(conninfo), gateway(connection, catalog, jwt) {
    catalog.load(connection);
}

int RestWorkers::defaultWorkers() {
    return std::clamp(QThread::idealThreadCount(), 6, 16);
}

RestWorkers::RestWorkers(const std::string& conninfo, const Jwt& jwt, int workers) : _conninfo(conninfo), _jwt(jwt) {
    // One now, so a database that cannot be reached stops the start; the rest as requests need them.
    _workers.push_back(std::make_unique<Worker>(conninfo, jwt));
    _free.push_back(_workers.back().get());
    // As many threads as connections at most: a task finds a free connection, or room for a new one.
    _threads.setMaxThreadCount(workers);
    _threads.setExpiryTimeout(-1);
}

RestWorkers::~RestWorkers() {
    waitForDone();
}

void RestWorkers::waitForDone() {
    _threads.waitForDone();
}

RestWorkers::Worker& RestWorkers::take() {
    {
        std::lock_guard lock(_mutex);
        if (!_free.empty()) {
            Worker* worker = _free.back();
            _free.pop_back();
            return *worker;
        }
    }
    // Every connection is busy and there are fewer than threads: one more, opened outside the lock.
    auto opened = std::make_unique<Worker>(_conninfo, _jwt);
    std::lock_guard lock(_mutex);
    _workers.push_back(std::move(opened));
    return *_workers.back();
}

void RestWorkers::give(Worker& worker) {
    std::lock_guard lock(_mutex);
    _free.push_back(&worker);
}

HttpResponse RestWorkers::handle(HttpRequest request, QByteArray path, HttpConnection& connection) {
    return start(
        request, connection,
        [request, path = std::move(path)](Worker& worker) -> Finish {
            return [response = answerOrInternalError(request, [&] { return worker.gateway.handle(request, path); })] {
                return response;
            };
        },
        RestError(503, "PGRST001", "Database client error. Retrying the connection.").toResponse());
}

HttpResponse RestWorkers::run(const HttpRequest& request, HttpConnection& connection,
                              std::function<Finish(PgConnection&)> work, HttpResponse unavailable) {
    return start(
        request, connection, [work = std::move(work)](Worker& worker) { return work(worker.connection); },
        std::move(unavailable));
}

HttpResponse RestWorkers::start(const HttpRequest& request, HttpConnection& connection,
                                std::function<Finish(Worker&)> work, HttpResponse unavailable) {
    QPointer<HttpConnection> destino(&connection);
    _threads.start([this, request, work = std::move(work), unavailable = std::move(unavailable), destino] {
        Finish finish;
        try {
            Worker& worker = take();
            try {
                finish = work(worker);
            } catch (const std::exception& error) {
                qWarning("korvel_localplatform: %s %s failed: %s", request.method.constData(), request.path.constData(),
                         error.what());
                finish = [] { return internalError(); };
            }
            give(worker);
        } catch (const PgError& error) {
            // No connection could be opened: the database is down, restarting or takes no more.
            qWarning("korvel_localplatform: database unreachable: %s", error.what());
            finish = [unavailable] { return unavailable; };
        }
        // The connection is looked at only on its own thread, where it may have closed meanwhile.
        QMetaObject::invokeMethod(
            &_servidor,
            [request, destino, finish = std::move(finish)] {
                HttpResponse response = answerOrInternalError(request, finish);
                if (destino) {
                    destino->complete(response);
                }
            },
            Qt::QueuedConnection);
    });
    return HttpResponse::later();
}

} // namespace korvel::localplatform
