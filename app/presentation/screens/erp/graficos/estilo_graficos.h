#pragma once

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"

#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace korvel::ui::erp {

// What the charts screen's cards share: the console's dark look with the cards' frame, and a tone per label.

// Gives `raiz` and everything inside it the console look, the cards (QFrame[graficos="tarjeta"]) and the tones.
void aplicarHojaGraficos(QWidget* raiz);
// A dark card with rounded corners.
QFrame* tarjetaGraficos(const QString& nombre);
// The small upper-case heading of a card.
QLabel* encabezadoGraficos(const QString& texto, const QString& nombre);
// Colours a label with one of the charts' tones: exito, peligro, primarioClaro, naranja, violetaClaro.
void setTono(QLabel* etiqueta, theme::Rol rol);
// Shows or hides a card that takes no space when empty; a card without a parent is never shown as a window.
void mostrarTarjeta(QWidget* tarjeta, bool visible);
// A role's or an icon's name as text ("exito", "credit_card"), for what the cards tell their tests.
QString nombreRol(theme::Rol rol);
QString nombreIcono(core::MaterialIcon icono);
// The tone a label was given (none: plain white).
QString tonoDe(const QLabel* etiqueta);

} // namespace korvel::ui::erp
