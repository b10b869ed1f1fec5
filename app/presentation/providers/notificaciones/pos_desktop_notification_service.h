#pragma once

#include "app/presentation/providers/notificaciones/avisos_bandeja.h"
#include "app/presentation/providers/notificaciones/textos_avisos.h"

#include <functional>
#include <memory>

namespace korvel::platform {
class DesktopNotifier;
class Preferences;
} // namespace korvel::platform

namespace korvel::ui {

// The counter's desktop notices: a toast per new order, reservation or staff request, the alert sound, the
// taskbar flash, and on a click the window brought to the front and the sheet opened. The device settings
// "notificaciones_sistema_escritorio" and "sonido_notificaciones_pos" (absent: on) are read at every notice.
// At most one sound and one order-or-reservation toast per 1500 ms; requests always show.
class PosDesktopNotificationService : public AvisosBandeja {
public:
    static constexpr auto kClaveEscritorio = "notificaciones_sistema_escritorio";
    static constexpr auto kClaveSonido = "sonido_notificaciones_pos";

    // What the desktop lends; each may be empty. `relojMs` is a monotonic clock in milliseconds.
    struct Escritorio {
        std::function<void()> sonar;
        std::function<void()> destellar;
        std::function<void()> restaurar;
        std::function<qint64()> relojMs;
    };

    PosDesktopNotificationService(std::shared_ptr<platform::DesktopNotifier> notificador,
                                  std::shared_ptr<platform::Preferences> preferencias, Escritorio escritorio);
    ~PosDesktopNotificationService() override;

    // The real desktop: the notifier of this session, our own sound, QApplication::alert and raise on the
    // active main window.
    static std::shared_ptr<PosDesktopNotificationService>
    paraEsteEscritorio(std::shared_ptr<platform::Preferences> preferencias);

    void nuevoPedido(const domain::Venta& venta, std::function<void()> abrir) override;
    void nuevaReservacion(const domain::Reservacion& reservacion, std::function<void()> abrir) override;
    void nuevaSolicitud(const domain::SolicitudCancelacion& solicitud, std::function<void()> abrir) override;
    // The order id, or "reserva_<id>".
    void cerrar(const QString& clave) override;

private:
    // False when desktop notices are off; else sound (when on and not within the limit) and the flash.
    bool avisar();
    void mostrar(const TextoAviso& texto, std::function<void()> abrir);
    qint64 ahora() const;

    std::shared_ptr<platform::DesktopNotifier> _notificador;
    std::shared_ptr<platform::Preferences> _preferencias;
    Escritorio _escritorio;
    LimitadorAvisos _sonido;
    LimitadorAvisos _toasts;
    std::shared_ptr<bool> _vivo = std::make_shared<bool>(true);
};

} // namespace korvel::ui
