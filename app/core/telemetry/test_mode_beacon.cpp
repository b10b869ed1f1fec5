/*
 * Builds and logs one line naming the active business, with a test flag looked up in a replaceable
 * list of ids. The active id and that list share one mutex, which the methods lock themselves, so
 * none of these may be called while it is held.
 */
#include "app/core/telemetry/test_mode_beacon.h"

#include <QLoggingCategory>

namespace korvel::core {

namespace {
Q_LOGGING_CATEGORY(lcBeacon, "korvel.beacon", QtInfoMsg)
}

TestModeBeacon& TestModeBeacon::instance() {
    static TestModeBeacon beacon;
    return beacon;
}

// The businesses that exist only for testing: the stand-in's demo business, the QA branch and two
// throw-away businesses of the test suites.
TestModeBeacon::TestModeBeacon()
    : _testBusinessIds{QStringLiteral("00000000-0000-4000-8000-00000000d3e0"),
                       QStringLiteral("00000000-0000-4000-8000-0000000000a1"), QStringLiteral("demo-negocio"),
                       QStringLiteral("qa-negocio")} {}

void TestModeBeacon::setTestBusinessIds(QStringList ids) {
    std::lock_guard lock(_mutex);
    _testBusinessIds = std::move(ids);
}

QString TestModeBeacon::beaconLine(const QString& idNegocio) const {
    std::lock_guard lock(_mutex);
    // The two-argument arg fills both places in one pass, so a "%2" inside the id is left alone.
    // With the default list, "qa-negocio" gives is_test=true and "abc" gives is_test=false.
    return QStringLiteral("[KORVEL_ACTIVE_BUSINESS] pid=0 id=%1 is_test=%2")
        .arg(idNegocio, _testBusinessIds.contains(idNegocio) ? QStringLiteral("true") : QStringLiteral("false"));
}

void TestModeBeacon::setActiveBusiness(const QString& idNegocio) {
    if (idNegocio.isEmpty()) {
        stop();
        return;
    }
    // Built before the lock below, since beaconLine takes the same non-recursive mutex.
    const QString line = beaconLine(idNegocio);
    {
        std::lock_guard lock(_mutex);
        _idNegocio = idNegocio;
    }
    qCInfo(lcBeacon).noquote() << line;
}

void TestModeBeacon::stop() {
    std::lock_guard lock(_mutex);
    _idNegocio.reset();
}

std::optional<QString> TestModeBeacon::activeBusiness() const {
    std::lock_guard lock(_mutex);
    return _idNegocio;
}

} // namespace korvel::core
