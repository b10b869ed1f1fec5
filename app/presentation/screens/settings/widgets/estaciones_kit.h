#pragma once

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"

#include <QString>

#include <functional>
#include <type_traits>

#include <QObject>
#include <QTimer>

class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace korvel::ui {

// The pieces every station tab of the printers screen shows the same way.

// A wrapping label in `estilo`.
QLabel* etiquetaEstacion(const QString& texto, theme::Hoja estilo, QWidget* padre);

// A 44 px icon button with a tooltip.
QToolButton* botonIconoEstacion(core::MaterialIcon icono, theme::Rol color, const QString& tooltip,
                                const QString& nombre, QWidget* padre);

// The end of a station card's top row: the on/off switch in `acento`, "edit" and "delete"; then `fila` goes into
// the card's column `tarjeta` with the line under it. The controls are named "interruptor<sufijo>",
// "editar<sufijo>" and "eliminar<sufijo>", their tooltips "Editar <nombre>" and "Eliminar <nombre>"; their
// clicks reach the callbacks while `contexto` lives.
struct AccionesEstacion {
    QString sufijoNombres;
    QString nombre;
    theme::Rol acento = theme::Rol::primario;
    bool activa = false;
    std::function<void(bool)> alCambiar;
    std::function<void()> editar;
    std::function<void()> eliminar;
};
void ponerAccionesEstacion(QHBoxLayout* fila, QVBoxLayout* tarjeta, QWidget* padre, QObject* contexto,
                           const AccionesEstacion& acciones);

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

// A station form's header row: "Cancelar" (closes the sheet without a result), the title and "Guardar", which a
// running-bar replaces while saving (the form shows one or the other).
struct CabeceraFormulario {
    QLayout* fila = nullptr;
    QPushButton* guardar = nullptr;
    QWidget* progreso = nullptr;
};
CabeceraFormulario cabeceraFormularioEstacion(QWidget* form, const QString& titulo, const QString& sufijoNombres,
                                              std::function<void()> guardar);

// A station tab's page: a frameless scroll area filling `tab` over a column (`contenido`, named `nombreContenido`)
// that the tab fills from the top, then closes with `listaEstaciones`.
struct PaginaEstaciones {
    QWidget* contenido = nullptr;
    QVBoxLayout* columna = nullptr;
};
PaginaEstaciones paginaEstaciones(QWidget* tab, const QString& nombreContenido);
// Adds to the page the list of station cards that the tab rebuilds, with the stretch under it; its layout.
QVBoxLayout* listaEstaciones(const PaginaEstaciones& pagina);

// Runs `reconstruir` once after each burst of `changed` from the holders given (none may be null: skipped).
template <typename... Holders>
void reconstruirAlCambiar(QObject* tab, std::function<void()> reconstruir, Holders*... holders) {
    auto* pendiente = new QTimer(tab);
    pendiente->setSingleShot(true);
    pendiente->setInterval(0);
    QObject::connect(pendiente, &QTimer::timeout, tab, std::move(reconstruir));
    const auto observar = [pendiente](auto* holder) {
        if (holder != nullptr) {
            QObject::connect(holder, &std::remove_pointer_t<decltype(holder)>::changed, pendiente,
                             qOverload<>(&QTimer::start));
        }
    };
    (observar(holders), ...);
}

// Takes every item out of a list that is rebuilt, hiding its widgets at once and deleting them later.
void vaciarLista(QLayout* lista);

} // namespace korvel::ui
