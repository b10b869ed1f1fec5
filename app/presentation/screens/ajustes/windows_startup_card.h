#pragma once

#include <QWidget>

#include <functional>

namespace korvel::ui {

class ToggleSwitch;

// "Abrir Korvel Quillmar al iniciar Windows": a switch over the start-with-Windows entry of this computer.
// It cannot be moved until the entry has been read, nor while a change is being written.
class WindowsStartupCard : public QWidget {
    Q_OBJECT

public:
    // Both block (registry or autostart file) and run off the GUI thread.
    struct Servicio {
        std::function<bool()> isEnabled;
        // True when written.
        std::function<bool(bool enabled)> setEnabled;

        static Servicio delSistema();
    };

    explicit WindowsStartupCard(Servicio servicio, QWidget* parent = nullptr);

    bool loading() const { return _loading; }
    bool enabled() const { return _enabled; }
    ToggleSwitch* interruptor() const { return _interruptor; }

private:
    void cambiar(bool valor);
    void mostrar();

    Servicio _servicio;
    bool _loading = true;
    bool _enabled = false;
    ToggleSwitch* _interruptor = nullptr;
};

} // namespace korvel::ui
