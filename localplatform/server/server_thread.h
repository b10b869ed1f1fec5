#pragma once

#include "localplatform/server/http_message.h"

#include <QObject>

#include <atomic>
#include <functional>

namespace korvel::localplatform {

// The thread the server was made on (its event loop's), where the parts that are not shared between threads
// live: the realtime tree and its streams' subscriptions, sign-in, the functions that use neither the database
// nor locks of their own, storage and the server's own database connection. Connection threads hand their
// requests over and wait; this thread never waits for them, so no request can deadlock another.
class ServerThread {
public:
    // Runs `work` here and returns its answer: at once when called on this thread, otherwise queued to its
    // event loop. Once stopped, answers 503 without running it.
    HttpResponse call(const std::function<HttpResponse()>& work);
    // Lets every waiting caller go; called before the connections are shut down.
    void stop();

private:
    QObject _context;
    std::atomic<bool> _stopping = false;
};

} // namespace korvel::localplatform
