#pragma once

#include "app/domain/services/auth/pin_lockout.h"
#include "app/platform/preferences/preferences.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QBoxLayout;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace korvel::core {
class ImageCacheService;
}

namespace korvel::ui {

class KorvelCachedImage;

class ActiveEmpleadoProvider;
class CortesCajaProvider;
class NegocioProvider;
class PinDots;
class PinKeypad;
class PrintersProvider;
class ProfileProvider;

// The screen on which a person opens the operator session of a signed-in device: six digits on the keypad or
// the keyboard, a device-wide count of wrong PINs with growing lockouts (5, 10, 30 minutes, then the device
// is signed out), and PIN-less entries for this device's kitchen display and kiosk stations and for a super
// administrator. It never navigates: a login changes the operator state and the access guard moves on.
class PinLoginScreen : public QWidget {
    Q_OBJECT
public:
    struct Dependencias {
        std::shared_ptr<ActiveEmpleadoProvider> operador;
        std::shared_ptr<ProfileProvider> perfil;
        std::shared_ptr<NegocioProvider> negocio;     // may be null
        std::shared_ptr<PrintersProvider> impresoras; // may be null
        std::shared_ptr<CortesCajaProvider> cortes;   // may be null
        std::shared_ptr<platform::Preferences> preferences;
        std::function<void()> triggerSync;
        // Signs the device out (the last lockout level).
        std::function<void()> cerrarSesionDispositivo;
        std::function<qint64()> ahoraMs;
        // The header's support and terminal options, when built (else the header stays hidden).
        std::function<QWidget*(PinLoginScreen*)> cabecera;
        // Where the logo is cached; none: the application's image cache.
        core::ImageCacheService* imagenes = nullptr;
    };

    explicit PinLoginScreen(Dependencias deps, QWidget* parent = nullptr);
    ~PinLoginScreen() override;

    const QString& pinIngresado() const { return _pin; }
    bool ocupado() const { return _ocupado; }
    int segundosRestantes() const { return _segundos; }
    const domain::PinLockoutState& bloqueo() const { return _estado; }
    // Removes the lockout keys and resets the counters (after a login, at the last level, when unlinking).
    void limpiarEstadoBloqueo();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void cargarEstadoBloqueo();
    void iniciarContadorRegresivo();
    void guardarEstado();
    void registrarIntentoFallido(const QString& mensaje);
    void submitPin();
    void onNumberPressed(int digit);
    void onBackspacePressed();
    void actualizar();
    void disponer();
    QString idNegocioActual() const;
    void mostrarAviso(const QString& texto, int kind, int ms);

    Dependencias _deps;
    QString _pin;
    bool _ocupado = false;
    std::optional<QString> _errorTexto;
    domain::PinLockoutState _estado;
    int _segundos = 0;
    QTimer* _contador = nullptr;
    int _disposicion = -1;

    QWidget* _cabecera = nullptr;
    QWidget* _identidad = nullptr;
    QWidget* _entradas = nullptr;
    QWidget* _bloquePin = nullptr;
    QWidget* _contenido = nullptr;
    QLabel* _logo = nullptr;
    // The business's logo over the tile; hidden while locked, without a logo or when it fails.
    KorvelCachedImage* _logoImagen = nullptr;
    QLabel* _titulo = nullptr;
    QLabel* _estacion = nullptr;
    QLabel* _subtitulo = nullptr;
    QFrame* _cajaBloqueo = nullptr;
    QLabel* _tiempoBloqueo = nullptr;
    QFrame* _cajaExpulsion = nullptr;
    QLabel* _textoExpulsion = nullptr;
    QPushButton* _botonAutoservicio = nullptr;
    QPushButton* _botonKds = nullptr;
    QPushButton* _botonSuperAdmin = nullptr;
    PinDots* _dots = nullptr;
    QLabel* _mensaje = nullptr;
    QWidget* _spinner = nullptr;
    PinKeypad* _keypad = nullptr;
};

} // namespace korvel::ui
