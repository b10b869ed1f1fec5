#pragma once

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/widgets/filtro_monto.h"

#include <QString>

#include <optional>

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace korvel::ui::menu_onboarding {

// The small shared pieces of the menu import's steps and dialogs.
QLabel* etiqueta(const QString& texto, int px, theme::Rol color, int peso = 400);
// A small square icon button with a tooltip, tinted with `color`.
QPushButton* botonIcono(core::MaterialIcon icono, const QString& tooltip, theme::Rol color, int lado = 34);
// A filled main button ("Guardar", "Confirmar y Crear Catálogo").
QPushButton* botonPrincipal(const QString& texto, const QString& nombre);
// A plain text button ("Cancelar", "Omitir").
QPushButton* botonTexto(const QString& texto, const QString& nombre);
// A small pill button with an icon ("Agregar").
QPushButton* botonAgregar(const QString& texto, const QString& nombre);
// A filled, dense single-line field with a hint.
QLineEdit* campo(const QString& hint, const QString& nombre);
// An amount field: a comma is kept and reads as no number, its figure is selected on entering it.
CampoMonto* campoMonto(const QString& hint, const QString& nombre);
// A price field: "$ " before a field that takes digits and a point.
QWidget* campoPrecio(QLineEdit* campo, const QString& prefijo, int ancho);
// Takes every item out of `capa`; its widgets go at the next turn of the event loop (one of them may be the
// button whose click asked for this) and are no longer children meanwhile.
void vaciarCapa(QLayout* capa);
// The label chip over a dialog's title ("CATEGORÍA").
QLabel* chipEtiqueta(const QString& texto);

// A price as the fields start with it: shortest decimal form with at least one digit after the point.
QString textoPrecioCampo(double precio);
// A price typed with a point as the decimal separator, blanks around allowed; anything else gives none.
std::optional<double> leerPrecio(const QString& texto);

} // namespace korvel::ui::menu_onboarding
