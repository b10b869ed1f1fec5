#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QPushButton;
class QLabel;

namespace korvel::ui {

// "Eliminar cuenta": deletes the signed-in account for good through the platform's function, then signs the
// device out completely and lands on the phone sign-in. Once the function has succeeded the account is gone,
// so every clean-up step runs, each on its own: a failing one is logged and the next still runs, and no token
// of the deleted account stays behind.
class DeleteAccountCard : public QWidget {
    Q_OBJECT

public:
    struct Servicios {
        // The identity service is set up and someone is signed in.
        std::function<bool()> servicioActivo;
        // Calls "eliminarCuentaUsuario" without data; blocks (run off the GUI thread), throws on failure.
        std::function<void()> eliminarCuenta;
        // The clean-up after the deletion, in order (name for the log, step); run on the GUI thread.
        std::vector<std::pair<QString, std::function<void()>>> limpieza;
        // Asks "¿Eliminar cuenta permanentemente?"; the dialog by default.
        std::function<bool(QWidget* sobre)> confirmar;
    };

    static constexpr const char* kSinServicio = "Función de eliminación disponible cuando Firebase está activo.";

    explicit DeleteAccountCard(Servicios servicios, QWidget* parent = nullptr);

    bool busy() const { return _busy; }
    QPushButton* boton() const { return _boton; }

    // The confirmation dialog; true only for "Sí, eliminar cuenta".
    static bool confirmarConDialogo(QWidget* sobre);

private:
    void confirmarYEliminar();
    void limpiar();
    void setBusy(bool busy);

    Servicios _s;
    bool _busy = false;
    QPushButton* _boton = nullptr;
    QLabel* _final = nullptr;
    QWidget* _progreso = nullptr;
};

} // namespace korvel::ui
