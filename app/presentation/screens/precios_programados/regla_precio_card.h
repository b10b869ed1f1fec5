#pragma once

#include "app/domain/entities/precios/regla_precio_programado.h"

#include <QFrame>

class QToolButton;

namespace korvel::ui {

class ToggleSwitch;

// One scheduled price rule: its type and value, schedule, coverage and channels, a switch and a delete button.
// A tap anywhere else edits it.
class ReglaPrecioCard : public QFrame {
    Q_OBJECT
public:
    explicit ReglaPrecioCard(domain::ReglaPrecioProgramado regla, QWidget* parent = nullptr);

    const domain::ReglaPrecioProgramado& regla() const { return _regla; }
    ToggleSwitch* interruptor() const { return _interruptor; }
    QToolButton* botonEliminar() const { return _eliminar; }

signals:
    void tocada();
    void eliminar();
    // The switch was moved to `activo`.
    void cambiarActivo(bool activo);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    domain::ReglaPrecioProgramado _regla;
    ToggleSwitch* _interruptor;
    QToolButton* _eliminar;
};

} // namespace korvel::ui
