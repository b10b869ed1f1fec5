#pragma once

#include "app/core/theme/material_icon.h"
#include "app/presentation/widgets/bottom_sheet.h"

#include "app/core/theme/theme_roles.h"

#include <QMargins>
#include <QString>
#include <QVariant>

#include <optional>

class QLabel;
class QLineEdit;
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
// A field's caption over it, on one line.
QLabel* rotuloConsola(const QString& texto);
// A dialog's name field, in the larger type of the console's forms.
QLineEdit* campoNombreConsola(const QString& texto, const QString& nombre, const QString& ejemplo);
// A list screen's search field: `pista` as its placeholder and the search glyph (`lado` px) before the text.
QLineEdit* campoBusquedaConsola(const QString& nombre, const QString& pista, int lado = 18);
QHBoxLayout* cabeceraConsola(const QString& titulo, QToolButton** cerrar);
// A dialog's header: `icono` in `color`, the title (17 pt) and the close button, which closes the sheet holding
// `dialogo` without a result.
QHBoxLayout* cabeceraIconoConsola(QWidget* dialogo, core::MaterialIcon icono, theme::Rol color, const QString& titulo);
QPushButton* botonPrincipalConsola(const QString& texto, const QString& nombre);
// Sets a property the console's sheets match on ([seleccionado="true"], [tono="exito"]) and restyles the widget,
// only when the value changes.
void ponerPropiedadHoja(QWidget* w, const char* nombre, const QVariant& valor);
// A choice tile of a grid or list (property consola="celda"); `seleccionado` and `actual` mark it.
void marcarCelda(QPushButton* celda, bool seleccionado, bool actual = false);

// The screen's floating button at its bottom right, 24 px in, over the list; a button sized by its text is sized
// again first.
void colocarBotonFlotante(QWidget* boton);

// The sheet of a console list screen over its console look: the background of `pantalla` and of its bar `barra`,
// the filter chips, the transparent list, the pill floating button `flotante` in `tono` (hovered: `tonoEncima`),
// the card menu with its chosen entry in `tono` and the scroll bars.
QString hojaListaConsola(const QString& pantalla, const QString& barra, const QString& flotante, theme::Rol tono,
                         theme::Rol tonoEncima);

// The empty state of a console list: an icon, then an optional bold title, a line and an optional hint, a third of
// the way down.
struct VacioConsola {
    QString nombre;
    core::MaterialIcon icono = "inbox";
    int ladoIcono = 56;
    theme::Rol colorIcono = theme::Rol::textoApagado;
    QString titulo;
    int tamanoTitulo = 17;
    QString texto;
    QString nombreTexto;
    int tamanoTexto = 14;
    bool textoTenue = true;
    QString pista;
    std::optional<QMargins> margenes;
    std::optional<int> espacio;
};
// The page; `texto` receives its line, for screens that change it.
QWidget* paginaVaciaConsola(const VacioConsola& vacio, QLabel** texto = nullptr);

// A round avatar `lado` wide: `icono` in `color` over a faint disc of the same colour; it lets clicks through.
QLabel* discoIconoConsola(core::MaterialIcon icono, const QColor& color, int lado);

} // namespace korvel::ui::erp
