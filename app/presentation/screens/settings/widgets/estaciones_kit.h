#pragma once

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"

#include <QString>

#include <functional>

class QLayout;
class QToolButton;
class QWidget;

namespace korvel::ui {

// The pieces every station tab of the printers screen shows the same way.

// A 44 px icon button with a tooltip.
QToolButton* botonIconoEstacion(core::MaterialIcon icono, theme::Rol color, const QString& tooltip,
                                const QString& nombre, QWidget* padre);

// The tab's title row: the small caption, the reload icon button and the primary "new" button.
struct CabeceraEstaciones {
    QString titulo;
    QString tooltipRecargar;
    QString nombreRecargar;
    QString textoNuevo;
    QString nombreNuevo;
    std::function<void()> recargar;
    std::function<void()> nuevo;
};
QWidget* cabeceraEstaciones(const CabeceraEstaciones& datos, QWidget* padre);

// The card shown while a tab has no station: a large icon, the title, the explanation and the first-station button.
struct VacioEstaciones {
    QString nombre;
    core::MaterialIcon icono;
    int tamanoIcono = 48;
    QString titulo;
    QString texto;
    QString textoBoton;
    QString nombreBoton;
    std::function<void()> crear;
};
QWidget* vacioEstaciones(const VacioEstaciones& datos, QWidget* padre);

// Takes every item out of a list that is rebuilt, hiding its widgets at once and deleting them later.
void vaciarLista(QLayout* lista);

} // namespace korvel::ui
