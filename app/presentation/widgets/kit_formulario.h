#pragma once

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"

#include <QFuture>
#include <QString>

class QBoxLayout;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace korvel::ui {

// Small pieces the owner's back-office forms share.

// A wrapping label in the application font.
QLabel* etiquetaFormulario(const QString& texto, int puntos, core::FontWeight peso, theme::Rol color,
                           const QString& nombre = {});
// A white rounded card with a hairline border; `nombre` is its object name.
QFrame* tarjetaFormulario(const QString& nombre, theme::Rol borde = theme::Rol::borde);
// Gives `tarjeta` (named already) the card's look and a layout holding a bold title and a grey subtitle.
QVBoxLayout* cuerpoTarjeta(QFrame* tarjeta, const QString& titulo, const QString& subtitulo);
// A red line under a field, hidden until a message is set with mostrarErrorCampo.
QLabel* errorCampo(const QString& nombre);
void mostrarErrorCampo(QLabel* error, const QString& mensaje);
// A two-state choice button: filled in `activo` while checked, white with a border otherwise.
QPushButton* botonEleccion(const QString& texto, const QString& nombre, theme::Rol activo);
// A frameless vertical scroll area around `contenido` (never a horizontal bar).
QScrollArea* areaDesplazable(QWidget* contenido, const QString& nombre = {});
// A scrolling page body added to `destino`: a column at most `anchoMaximo` wide, centred; returns its layout.
QVBoxLayout* columnaCentradaDesplazable(QBoxLayout* destino, int anchoMaximo, int separacion);
// A white band across a page or dialog (header or footer) with a hairline below it, or above it for a footer.
QWidget* franjaFormulario(const QString& nombre, bool pie = false);
// The role at another alpha (0..255) as a style-sheet value.
QString cssConAlfa(theme::Rol rol, int alfa);
// The message a failed write carries (the Spanish text of the project's exceptions); empty when it did not fail.
QString textoDeFallo(const QFuture<void>& futuro);

} // namespace korvel::ui
