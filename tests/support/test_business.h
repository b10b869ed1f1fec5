#pragma once

#include <QString>

#include <chrono>
#include <memory>
#include <string>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::test {

// A business of its own on the shared stand-in, with an administrator owner and that owner's backend token.
struct TestBusiness {
    QString id;
    QString owner;
    std::string token;
};
TestBusiness createTestBusiness(const QString& nombre);

// A backend client for `url` (the stand-in, a fault proxy or a closed port) signed in with `token`.
std::shared_ptr<platform::BackendClient> backendClientFor(const std::string& url, const std::string& token,
                                                          std::chrono::milliseconds timeout);

} // namespace korvel::test
