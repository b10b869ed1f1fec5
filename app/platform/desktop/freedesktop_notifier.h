#pragma once

#include "app/platform/notifications/desktop_notifier.h"

#include <QHash>
#include <QObject>
#include <QSet>

namespace korvel::platform {

// org.freedesktop.Notifications on the session bus: Notify with a default action, CloseNotification, and the
// ActionInvoked / NotificationClosed signals mapped back to our identifiers.
class FreedesktopNotifier : public QObject, public DesktopNotifier {
    Q_OBJECT
public:
    explicit FreedesktopNotifier(QString aplicacion, QObject* parent = nullptr);
    ~FreedesktopNotifier() override;

    static bool disponible();

    void mostrar(const QString& id, const QString& titulo, const QString& cuerpo, std::function<void()> alClic,
                 std::function<void()> alCerrar) override;
    void cerrar(const QString& id) override;

private slots:
    void accionInvocada(uint idServicio, const QString& accion);
    void avisoCerrado(uint idServicio, uint motivo);

private:
    struct Mostrado {
        QString id;
        std::function<void()> alClic;
        std::function<void()> alCerrar;
    };
    QString _aplicacion;
    QHash<uint, Mostrado> _porServicio;
    QHash<QString, uint> _porId;
    // Notices the service has not numbered yet, and those of them already asked to close.
    QSet<QString> _pendientes;
    QSet<QString> _cerrarAlLlegar;
};

// Writes each notice as a diagnostic line: where no desktop service runs.
class LogNotifier : public DesktopNotifier {
public:
    void mostrar(const QString& id, const QString& titulo, const QString& cuerpo, std::function<void()>,
                 std::function<void()>) override;
    void cerrar(const QString&) override {}
};

} // namespace korvel::platform
