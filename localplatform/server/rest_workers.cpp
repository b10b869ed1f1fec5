#include "localplatform/server/rest_workers.h"

#include "localplatform/server/http_server.h"

#include <QMetaObject>
#include <QPointer>

namespace korvel::localplatform {

HttpResponse answerOrInternalError(const HttpRequest& request, const std::function<HttpResponse()>& answer) {
    try {
        return answer();
    } catch (const std::exception& error) {
        qWarning("korvel_localplatform: %s %s failed: %s", request.method.constData(), request.path.constData(),
                 error.what());
        return HttpResponse::json(500, R"({"code":"LP500","message":"internal error","details":null,"hint":null})");
    }
}

RestWorkers::Worker::Worker(const std::string& conninfo, const Jwt& jwt)
    : connection(conninfo), gateway(connection, catalog, jwt) {
    catalog.load(connection);
}

RestWorkers::RestWorkers(const std::string& conninfo, const Jwt& jwt, int workers) {
    for (int i = 0; i < workers; ++i) {
        _workers.push_back(std::make_unique<Worker>(conninfo, jwt));
        _free.push_back(_workers.back().get());
    }
    // As many threads as connections: a task always finds one free.
    _threads.setMaxThreadCount(workers);
    _threads.setExpiryTimeout(-1);
}

RestWorkers::~RestWorkers() {
    _threads.waitForDone();
}

RestWorkers::Worker& RestWorkers::take() {
    std::lock_guard lock(_mutex);
    Worker* worker = _free.back();
    _free.pop_back();
    return *worker;
}

void RestWorkers::give(Worker& worker) {
    std::lock_guard lock(_mutex);
    _free.push_back(&worker);
}

HttpResponse RestWorkers::handle(HttpRequest request, QByteArray path, HttpConnection& connection) {
    QPointer<HttpConnection> destino(&connection);
    _threads.start([this, request = std::move(request), path = std::move(path), destino] {
        Worker& worker = take();
        HttpResponse response = answerOrInternalError(request, [&] { return worker.gateway.handle(request, path); });
        give(worker);
        // The connection is looked at only on its own thread, where it may have closed meanwhile.
        QMetaObject::invokeMethod(
            &_servidor,
            [destino, response = std::move(response)] {
                if (destino) {
                    destino->complete(response);
                }
            },
            Qt::QueuedConnection);
    });
    return HttpResponse::later();
}

} // namespace korvel::localplatform
