#pragma once

#include <QWidget>

class QLabel;

namespace korvel::ui {

class ToggleSwitch;

// A switch with its title and subtitle on the left, as the catalogue forms place them.
class FilaInterruptor : public QWidget {
    Q_OBJECT
public:
    FilaInterruptor(const QString& objectName, const QString& titulo, const QString& subtitulo,
                    QWidget* parent = nullptr);

    ToggleSwitch* interruptor() const { return _switch; }
    // Shows the value without reporting a change.
    void mostrar(bool valor);

private:
    ToggleSwitch* _switch;
};

} // namespace korvel::ui
