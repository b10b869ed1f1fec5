#pragma once

#include "app/domain/enums/user_role.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;

namespace korvel::ui {

// The role chips under "ROLES ASIGNADOS": selecting appends a role, deselecting removes it (never the last
// one), so the first role is the one held longest. Keeps no state: the roles come in and every change goes out.
class SelectorMultiRolEmpleado : public QWidget {
    Q_OBJECT
public:
    using AlCambiar = std::function<void(const std::vector<domain::UserRole>&)>;

    explicit SelectorMultiRolEmpleado(AlCambiar alCambiar, QWidget* parent = nullptr);

    void mostrar(const std::vector<domain::UserRole>& roles);
    QPushButton* chip(domain::UserRole rol) const;
    QString resumen() const;

    // The list after tapping `rol`: appended when absent, removed when present and not the last one.
    static std::vector<domain::UserRole> alternar(const std::vector<domain::UserRole>& roles, domain::UserRole rol);

private:
    void alPulsar(domain::UserRole rol);

    AlCambiar _alCambiar;
    std::vector<domain::UserRole> _roles;
    std::vector<std::pair<domain::UserRole, QPushButton*>> _chips;
    QLabel* _resumen = nullptr;
};

} // namespace korvel::ui
