#pragma once

#include <QObject>

namespace korvel::ui {

// The shift's figures on the home dashboard: sales of the shift, today's orders, and a refresh after each
// charge. Until the dashboard is built the figures stay at zero and a refresh only notifies.
class DashboardProvider : public QObject {
    Q_OBJECT
public:
    enum class Status {
        initial,
        loading,
        loaded,
        error,
    };

    explicit DashboardProvider(QObject* parent = nullptr) : QObject(parent) {}

    virtual double ventasTurno() const { return 0.0; }
    virtual int pedidosHoy() const { return 0; }
    virtual Status status() const { return Status::loaded; }
    // Starts a reload without waiting; never fails.
    virtual void refresh() { emit changed(); }

signals:
    void changed();
};

} // namespace korvel::ui
