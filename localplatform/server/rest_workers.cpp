#include "localplatform/server/rest_workers.h"

#include "localplatform/server/rest_error.h"

#include <QThread>

#include <algorithm>

namespace korvel::localplatform {

namespace {
// Built once: every request hands it over in case no connection opens.
const HttpResponse& unavailableResponse() {
    static const HttpResponse unavailable =
        RestError(503, "PGRST001", "Database client error. Retrying the connection.").toResponse();
    return unavailable;
}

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

RestWorkers::Worker::Worker(const std::string& conninfo, const Jwt& jwt, const RestGateway::DoorbellSink& doorbells)
    : connection(conninfo), gateway(connection, catalog, jwt, doorbells) {
    connection.preparePipelineStatements();
    catalog.load(connection);
}

int RestWorkers::defaultWorkers() {
    return std::clamp(2 * QThread::idealThreadCount(), 6, 32);
}

RestWorkers::RestWorkers(const std::string& conninfo, const Jwt& jwt, RestGateway::DoorbellSink doorbells,
                         int connections)
    : _conninfo(conninfo), _jwt(jwt), _doorbells(std::move(doorbells)),
      _cap(static_cast<size_t>(std::max(connections, 1))) {
    // One now, so a database that cannot be reached stops the start; the rest as requests need them.
    _workers.push_back(std::make_unique<Worker>(conninfo, jwt, _doorbells));
    _free.push_back(_workers.back().get());
}

std::string RestWorkers::callerOf(const HttpRequest& request) const {
    QByteArray token = request.header("authorization");
    token = token.startsWith("Bearer ") ? token.mid(7).trimmed() : request.header("apikey");
    const JwtVerification verification = _jwt.verify(token);
    if (verification.check == JwtCheck::Valid) {
        const auto text = [&](const char* claim) {
            const auto value = verification.claims.find(claim);
            return value != verification.claims.end() && value->is_string() ? value->get<std::string>() : std::string();
        };
        if (const std::string business = text("id_negocio"); !business.empty()) {
            return "negocio:" + business;
        }
        if (const std::string user = text("sub"); !user.empty()) {
            return "usuario:" + user;
        }
    }
    return "origen:" + request.peer.toStdString();
}

size_t RestWorkers::fairShare(std::chrono::steady_clock::time_point now) {
    // A caller that asked within the last second still counts, so one between two requests of its own
    // does not lose its part to a busier one.
    constexpr auto kRecent = std::chrono::seconds(1);
    size_t callers = 0;
    for (auto share = _shares.begin(); share != _shares.end();) {
        const bool counts =
            share->second.active > 0 || share->second.waiting > 0 || now - share->second.lastAsked < kRecent;
        if (!counts) {
            share = _shares.erase(share);
            continue;
        }
        ++callers;
        ++share;
    }
    // A caller alone leaves one connection free, so a newcomer never waits for a slow request to end.
    return callers <= 1 ? std::max<size_t>(1, _cap - 1) : std::max<size_t>(1, _cap / callers);
}

RestWorkers::Worker& RestWorkers::take(const std::string& caller) {
    std::unique_lock lock(_mutex);
    Share& mine = _shares[caller];
    mine.lastAsked = std::chrono::steady_clock::now();
    ++mine.waiting;
    _freed.wait(lock, [&] {
        const bool room = !_free.empty() || _workers.size() + _opening < _cap;
        return room && mine.active < fairShare(std::chrono::steady_clock::now());
    });
    --mine.waiting;
    ++mine.active;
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
        opened = std::make_unique<Worker>(_conninfo, _jwt, _doorbells);
    } catch (...) {
        lock.lock();
        --_opening;
        --_shares[caller].active;
        lock.unlock();
        _freed.notify_all();
        throw;
    }
    lock.lock();
    --_opening;
    _workers.push_back(std::move(opened));
    return *_workers.back();
}

void RestWorkers::give(Worker& worker, const std::string& caller) {
    {
        std::lock_guard lock(_mutex);
        _free.push_back(&worker);
        Share& mine = _shares[caller];
        --mine.active;
        mine.lastAsked = std::chrono::steady_clock::now();
    }
    // Waiters of several callers may be eligible for different reasons: each looks again.
    _freed.notify_all();
}

HttpResponse RestWorkers::handle(const HttpRequest& request, const QByteArray& path) {
    return start(
        request,
        [&request, &path](Worker& worker) -> Finish {
            return [response = answerOrInternalError(request, [&] { return worker.gateway.handle(request, path); })] {
                return response;
            };
        },
        unavailableResponse())();
}

RestWorkers::Finish RestWorkers::run(const HttpRequest& request, const std::function<Finish(PgConnection&)>& work,
                                     HttpResponse unavailable) {
    return start(
        request, [&work](Worker& worker) { return work(worker.connection); }, std::move(unavailable));
}

RestWorkers::Finish RestWorkers::start(const HttpRequest& request, const std::function<Finish(Worker&)>& work,
                                       HttpResponse unavailable) {
    const std::string caller = callerOf(request);
    Worker* worker = nullptr;
    try {
        worker = &take(caller);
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
    give(*worker, caller);
    return finish;
}

} // namespace korvel::localplatform
