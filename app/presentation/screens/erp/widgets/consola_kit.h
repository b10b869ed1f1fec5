#pragma once

#include "app/core/theme/material_icon.h"
#include "app/presentation/widgets/bottom_sheet.h"

#include <QString>
#include <QVariant>

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;
class QHBoxLayout;
class QColor;

namespace korvel::ui::erp {

// The pieces the console's dark dialogs share: the sheet that styles them, titles, icon buttons and the
// full-width blue action.

// A centred dark dialog of the console, its content at most `anchoMaximo` px wide.
BottomSheet::Options opcionesDialogoConsola(int anchoMaximo);

// Gives `raiz` and everything inside it the console's dark look.
void aplicarHojaConsola(QWidget* raiz);
QLabel* tituloConsola(const QString& texto, int tamano = 18);
// Secondary text; `tenue` greys it.
QLabel* textoConsola(const QString& texto, int tamano = 13, bool tenue = true);
QToolButton* botonIconoConsola(core::MaterialIcon icono, const QString& nombre, const QString& ayuda = {},
                               int lado = 40);
// The title on the left, a close button (×) on the right.
QHBoxLayout* cabeceraConsola(const QString& titulo, QToolButton** cerrar);
QPushButton* botonPrincipalConsola(const QString& texto, const QString& nombre);
// Sets a property the console's sheets match on ([seleccionado="true"], [tono="exito"]) and restyles the widget,
// only when the value changes.
void ponerPropiedadHoja(QWidget* w, const char* nombre, const QVariant& valor);
// A choice tile of a grid or list (property consola="celda"); `seleccionado` and `actual` mark it.
void marcarCelda(QPushButton* celda, bool seleccionado, bool actual = false);

// The screen's floating button at its bottom right, 24 px in, over the list; a button sized by its text is sized
// again first.
void colocarBotonFlotante(QWidget* boton);

// A round avatar `lado` wide: `icono` in `color` over a faint disc of the same colour; it lets clicks through.
QLabel* discoIconoConsola(core::MaterialIcon icono, const QColor& color, int lado);

} // namespace korvel::ui::erp
