#pragma once

#include "app/core/theme/material_icon.h"

#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace korvel::ui::vinculacion {

// Opens `contenido` as a linking sheet over `contexto`'s window: at most 560 wide, up to the window's height.
void abrirHoja(QWidget* contexto, QWidget* contenido);
// The header of a linking sheet: an icon in a tinted square, the title and a line under it.
QWidget* cabecera(core::MaterialIcon icono, const QString& titulo, const QString& linea, QWidget* padre);
// The six-digit field: digits only, at most six, large spaced digits in the middle, hint "------".
QLineEdit* campoCodigo(const QString& nombre, QWidget* padre);
// The red failure box and the green success box of a sheet, hidden until `mostrar` gives them a text.
QLabel* cajaError(const QString& nombre, QWidget* padre);
QLabel* cajaExito(const QString& nombre, QWidget* padre);
void mostrar(QLabel* caja, const QString& texto);
// A full-width button with an icon.
QPushButton* botonAncho(const QString& texto, core::MaterialIcon icono, const QString& nombre, bool primario,
                        QWidget* padre);
// The camera reader of a device without one: says so and reads nothing, so the code is typed instead.
std::optional<QString> sinCamara(QWidget* sobre);
// The linking code's QR read by the camera (the scanner page, QR only); without a camera, `sinCamara`.
std::optional<QString> escanerQr(QWidget* sobre);
// A thin rule with a word in its middle ("o", "o ingresa el código").
QWidget* divisor(const QString& palabra, QWidget* padre);

} // namespace korvel::ui::vinculacion
