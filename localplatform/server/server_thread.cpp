/*
 * Carries work from any thread to the one that owns `_context` and brings the answer back. call()
 * queues the work to that thread's event loop and sleeps on a shared Answer until it is filled in
 * or stop() has raised the flag.
 */
#include "localplatform/server/server_thread.h"

#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace korvel::localplatform {

namespace {
// How often a waiting caller looks whether the server began to stop.
constexpr auto kCheckInterval = std::chrono::milliseconds(500);

struct Answer {
    std::mutex mutex;
    std::condition_variable ready;
    std::optional<HttpResponse> response;
};
} // namespace

HttpResponse ServerThread::call(const std::function<HttpResponse()>& work) {
    // Queueing from this thread would block the very event loop that has to run the work.
    if (QThread::currentThread() == _context.thread()) {
        return work();
    }
    // Shared with the queued task, which may still write its answer after a stopped caller has
    // left.
    auto answer = std::make_shared<Answer>();
    QMetaObject::invokeMethod(
        &_context,
        [answer, work] {
            HttpResponse response;
            try {
                response = work();
            } catch (const std::exception& error) {
                // The caller waits for an answer whatever happens.
                qWarning("korvel_localplatform: %s", error.what());
                response = HttpResponse::json(500, R"({"error":"internal error"})");
            }
            {
                std::lock_guard lock(answer->mutex);
                answer->response = std::move(response);
            }
            answer->ready.notify_one();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(answer->mutex);
    while (!answer->response) {
        if (_stopping) {
            return HttpResponse::json(503, R"({"error":"server stopping"})");
        }
        // stop() does not notify, so this timeout is what makes a waiter see the flag.
        answer->ready.wait_for(lock, kCheckInterval);
    }
    return std::move(*answer->response);
}

void ServerThread::stop() {
    _stopping = true;
}

} // namespace korvel::localplatform
