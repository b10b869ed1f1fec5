#pragma once

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"

#include <QColor>
#include <QString>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

// Small pieces the agenda's views and cards share.
namespace korvel::ui::agenda_ui {

QLabel* texto(const QString& t, int px, core::FontWeight peso, const QColor& color, bool ajustar = false);
// A rounded chip: the text in `color` on a light tint of it.
QLabel* chip(const QString& t, const QColor& color, const QString& nombre = {});
// A section heading in grey capitals.
QLabel* encabezado(const QString& t, const QString& nombre = {});
// A flat text button in `color`.
QPushButton* botonTexto(const QString& t, const QColor& color, std::function<void()> alPulsar,
                        const QString& nombre = {});
// A filled (or outlined) button with an icon.
QPushButton* boton(const QString& t, core::MaterialIcon icono, const QColor& color, bool relleno,
                   std::function<void()> alPulsar, const QString& nombre = {});
// A white rounded card frame, its outline in `borde`.
QWidget* tarjeta(const QString& nombre, const QColor& borde);
// A page's header bar: white with a hairline under it; `fila` is its row, empty.
QWidget* cabecera(const QString& nombre, QHBoxLayout*& fila);
// A frameless vertical scroller over the page's background.
QScrollArea* desplazable(QWidget* contenido, const QString& nombre = {});

} // namespace korvel::ui::agenda_ui
