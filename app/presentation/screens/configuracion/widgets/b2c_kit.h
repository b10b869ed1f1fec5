#pragma once

#include "app/core/theme/theme_roles.h"

#include <QString>

#include <functional>
#include <vector>

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace korvel::ui {

class ToggleSwitch;

// Pieces the consumer-app settings cards share.
namespace b2c_kit {

// A row with a bold title, a grey line under it and a switch at the right.
struct FilaInterruptor {
    QWidget* fila = nullptr;
    ToggleSwitch* interruptor = nullptr;
    QLabel* detalle = nullptr;
};
FilaInterruptor filaInterruptor(const QString& titulo, const QString& nombre, bool activo);

// A tinted notice box.
QLabel* aviso(const QString& texto, theme::Rol fondo, theme::Rol borde, theme::Rol color, const QString& nombre);

// The card's primary save button, and its "Guardando..." state.
QPushButton* botonGuardar(const QString& texto, const QString& nombre);
void marcarGuardando(QPushButton* boton, bool guardando, const QString& texto);

// A wrapping row of choice buttons, one per value, named `prefijo` + value; the one equal to `elegido` is
// checked (none when no value matches). A tap calls `alElegir` with the value.
std::vector<QPushButton*> elecciones(QBoxLayout* destino, const std::vector<int>& valores,
                                     const std::function<QString(int)>& rotulo, const QString& prefijo, int elegido,
                                     std::function<void(int)> alElegir);
// Checks the button of `elegido` (none when no value matches).
void marcarEleccion(const std::vector<QPushButton*>& botones, const std::vector<int>& valores, int elegido);

} // namespace b2c_kit
} // namespace korvel::ui
