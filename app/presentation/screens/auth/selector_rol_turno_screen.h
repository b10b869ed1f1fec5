#pragma once

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace korvel::ui {

class ActiveEmpleadoProvider;
class CortesCajaProvider;

// The role this shift runs under, for an employee with several roles: one tile per assigned role (blocked
// while no register is open, except the roles that open one), the choice or the way back handed to the
// operator session. No state of its own: it redraws whenever the session or the register state changes.
class SelectorRolTurnoScreen : public QWidget {
    Q_OBJECT
public:
    SelectorRolTurnoScreen(std::shared_ptr<ActiveEmpleadoProvider> operador, std::shared_ptr<CortesCajaProvider> cortes,
                           QWidget* parent = nullptr);

private:
    void construir();

    std::shared_ptr<ActiveEmpleadoProvider> _operador;
    std::shared_ptr<CortesCajaProvider> _cortes;
    QWidget* _contenido = nullptr;
};

} // namespace korvel::ui
