#pragma once

#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>

namespace korvel::core {

// Announces on the debug output which business this running copy serves and whether it is a test business.
class TestModeBeacon {
public:
    static TestModeBeacon& instance();

    TestModeBeacon();

    // Writes "[KORVEL_ACTIVE_BUSINESS] pid=0 id=<id> is_test=<true|false>" once per call; an empty id stops.
    void setActiveBusiness(const QString& idNegocio);
    // Forgets the business; writes nothing.
    void stop();

    std::optional<QString> activeBusiness() const;
    // The line a call with this id writes.
    QString beaconLine(const QString& idNegocio) const;
    void setTestBusinessIds(QStringList ids);

private:
    mutable std::mutex _mutex;
    std::optional<QString> _idNegocio;
    QStringList _testBusinessIds;
};

} // namespace korvel::core
