#include "localplatform/server/rest_workers.h"

#include "localplatform/server/rest_error.h"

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

RestWorkers::RestWorkers(const std::string& conninfo, const Jwt& jwt, int connections)
    : _conninfo(conninfo), _jwt(jwt), _cap(static_cast<size_t>(std::max(connections, 1))) {
    // One now, so a database that cannot be reached stops the start; the rest as requests need them.
    _workers.push_back(std::make_unique<Worker>(conninfo, jwt));
    _free.push_back(_workers.back().get());
}

RestWorkers::Worker& RestWorkers::take() {
    std::unique_lock lock(_mutex);
    _freed.wait(lock, [this] { return !_free.empty() || _workers.size() + _opening < _cap; });
    if (!_free.empty()) {
        Worker* worker = _free.back();
        _free.pop_back();
        return *worker;
    }
    // Every connection is busy and there are fewer than the cap: one more, opened outside the lock.
    ++_opening;
    lock.unlock();
    std::unique_ptr<Worker> opened;
    try {
        opened = std::make_unique<Worker>(_conninfo, _jwt);
    } catch (...) {
        lock.lock();
        --_opening;
        lock.unlock();
        _freed.notify_one();
        throw;
    }
    lock.lock();
    --_opening;
    _workers.push_back(std::move(opened));
    return *_workers.back();
}

void RestWorkers::give(Worker& worker) {
    {
        std::lock_guard lock(_mutex);
        _free.push_back(&worker);
    }
    _freed.notify_one();
}

HttpResponse RestWorkers::handle(const HttpRequest& request, const QByteArray& path) {
    return start(
        request,
        [&request, &path](Worker& worker) -> Finish {
            return [response = answerOrInternalError(request, [&] { return worker.gateway.handle(request, path); })] {
                return response;
            };
        },
        RestError(503, "PGRST001", "Database client error. Retrying the connection.").toResponse())();
}

RestWorkers::Finish RestWorkers::run(const HttpRequest& request, const std::function<Finish(PgConnection&)>& work,
                                     HttpResponse unavailable) {
    return start(
        request, [&work](Worker& worker) { return work(worker.connection); }, std::move(unavailable));
}

RestWorkers::Finish RestWorkers::start(const HttpRequest& request, const std::function<Finish(Worker&)>& work,
                                       HttpResponse unavailable) {
    Worker* worker = nullptr;
    try {
        worker = &take();
    } catch (const PgError& error) {
        // No connection could be opened: the database is down, restarting or takes no more.
        qWarning("korvel_localplatform: database unreachable: %s", error.what());
        return [unavailable = std::move(unavailable)] { return unavailable; };
    }
    Finish finish;
    try {
        finish = work(*worker);
    } catch (const std::exception& error) {
        qWarning("korvel_localplatform: %s %s failed: %s", request.method.constData(), request.path.constData(),
                 error.what());
        finish = [] { return internalError(); };
    }
    give(*worker);
    return finish;
}

} // namespace korvel::localplatform
