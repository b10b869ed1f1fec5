#pragma once

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/widgets/etiqueta_elidida.h"

#include <QFuture>
#include <QLabel>
#include <QString>

#include <functional>

class QFont;
class QFrame;
class QObject;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace korvel::ui::cuenta_tarjetas {

// One line cut with an ellipsis at whatever width it gets; the whole text is its tooltip when cut.
EtiquetaElidida* lineaElidida(const QString& texto, const QFont& fuente, theme::Rol color, const QString& nombre);

// A white card of the account view and its padded column.
QFrame* tarjeta(const QString& nombre, QVBoxLayout** columna);
// A rounded badge: text in `texto` over `fondo`.
QLabel* insignia(const QString& texto, theme::Rol fondo, theme::Rol textoRol, const QString& nombre = {});
// An upper-case section caption with a badge at its right end; the badge is returned through `badge`.
QWidget* encabezado(const QString& titulo, const QString& textoBadge, theme::Rol fondo, theme::Rol textoRol,
                    const QString& nombreBadge, QLabel** badge = nullptr);
// The box a list shows when it has nothing to list: a check mark and the text.
QWidget* vacio(const QString& texto, const QString& nombre);
// A button with an icon, in the card's outline look or filled in `rol`.
QPushButton* boton(const QString& texto, core::MaterialIcon icono, const QString& nombre, bool relleno,
                   theme::Rol rol = theme::Rol::primario);
// A flat text button in `rol` (card links such as "Reimprimir").
QPushButton* enlace(const QString& texto, const QString& nombre, theme::Rol rol);
// A hairline.
QFrame* divisor();
// Runs `siVerdadero` on `contexto` when the dialog's future ends with true (nothing when `contexto` goes first).
void siConfirma(QObject* contexto, QFuture<bool> futuro, std::function<void()> siVerdadero);

} // namespace korvel::ui::cuenta_tarjetas
