#pragma once

#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/empleados/user_profile.h"
#include "app/domain/repositories/empleados_repository.h"

#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace korvel::ui {

class ActiveEmpleadoProvider;
class PinDots;
class PinKeypad;
class ProfileProvider;

// Where a signed-in user without a PIN creates the six digits they will open their shift with: typed twice
// on the keypad or the keyboard, stored on their own staff row of the active business (or as the fleet's PIN
// for a fleet's manager), after which they are the operator at once. It never navigates: the access guard
// moves on once the operator is set, or back to the sign-in after "Cerrar sesión".
class ConfigurarPinScreen : public QWidget {
    Q_OBJECT
public:
    struct Dependencias {
        std::shared_ptr<ProfileProvider> perfil;
        std::shared_ptr<ActiveEmpleadoProvider> operador;
        std::shared_ptr<domain::EmpleadosRepository> empleados;
        // The session bridge: select the business, drop the pause after a failed token mint.
        std::function<void(const QString& idNegocio)> seleccionarNegocio;
        std::function<void()> resetMintBackoff;
        // Writes the fleet's PIN (blocking; throws on failure).
        std::function<void(const QString& idFlotilla, const QString& pin)> guardarPinFlotilla;
        std::function<void()> cerrarSesion;
    };

    explicit ConfigurarPinScreen(Dependencias deps, QWidget* parent = nullptr);
    ~ConfigurarPinScreen() override;

    const QString& entrada() const { return _entrada; }
    bool confirmando() const { return _confirmando; }
    bool guardando() const { return _guardando; }
    const std::optional<QString>& errorTexto() const { return _errorTexto; }

    // The staff row made for a profile without one.
    static domain::Empleado filaNueva(const domain::UserProfile& perfil, const QString& pin);
    // The row stored: the user's own row with only its PIN replaced, else a new one.
    static domain::Empleado filaAGuardar(const std::optional<domain::Empleado>& existente,
                                         const domain::UserProfile& perfil, const QString& pin);
    // The message for a failed store.
    static QString textoDeFallo(const std::exception_ptr& fallo, const QString& texto);
    // What a PIN another employee of the business already uses is answered with.
    static QString textoPinEnUso();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onNumberPressed(int digito);
    void onBackspacePressed();
    void onPinCompleto();
    void guardarPin();
    void reiniciar(const QString& error);
    void actualizar();
    QString nombreNegocio() const;

    Dependencias _deps;
    QString _primerPin;
    QString _entrada;
    bool _confirmando = false;
    bool _guardando = false;
    std::optional<QString> _errorTexto;

    QLabel* _titulo = nullptr;
    QLabel* _subtitulo = nullptr;
    PinDots* _dots = nullptr;
    QLabel* _mensaje = nullptr;
    QWidget* _spinner = nullptr;
    PinKeypad* _keypad = nullptr;
    QPushButton* _cerrarSesion = nullptr;
};

} // namespace korvel::ui
