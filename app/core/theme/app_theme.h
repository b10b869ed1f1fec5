#pragma once

#include "app/core/theme/theme_roles.h"

#include <QColor>
#include <QString>

class QApplication;

namespace korvel::core {

// The older names of some roles, kept for code written before the roles; new code names the role.
namespace brand {
inline const QColor& primary = theme::color(theme::Rol::primario);
inline const QColor& primaryLight = theme::color(theme::Rol::primarioClaro);
inline const QColor& pageBackground = theme::color(theme::Rol::fondoPagina);
inline const QColor& text = theme::color(theme::Rol::textoPrincipal);
inline const QColor& textSecondary = theme::color(theme::Rol::textoSecundario);
inline const QColor& textHint = theme::color(theme::Rol::textoPista);
inline const QColor& hairline = theme::color(theme::Rol::lineaFina);
inline const QColor& danger = theme::color(theme::Rol::peligro);
inline const QColor& drawerBackground = theme::color(theme::Rol::fondoCajon);
inline const QColor& success = theme::color(theme::Rol::exito);
inline const QColor& warning = theme::color(theme::Rol::aviso);
inline const QColor& snackBackground = theme::color(theme::Rol::fondoMensaje);
inline const QColor& scrim = theme::color(theme::Rol::scrim);
inline const QColor& sheetBackground = theme::color(theme::Rol::superficie);
inline const QColor& live = theme::color(theme::Rol::exito);
inline const QColor& indigo = theme::color(theme::Rol::indigo);
inline const QColor& purple = theme::color(theme::Rol::violeta);
inline const QColor& info = theme::color(theme::Rol::info);
inline const QColor& neutralFill = theme::color(theme::Rol::superficieApagada);
inline const QColor& neutralBorder = theme::color(theme::Rol::bordeFuerte);
inline const QColor& darkPanel = theme::color(theme::Rol::panelOscuro);
inline const QColor& offline = theme::color(theme::Rol::aviso);
inline const QColor& lowStock = theme::color(theme::Rol::violetaClaro);
inline const QColor& disabledFill = theme::color(theme::Rol::deshabilitadoFondo);
inline const QColor& disabledMark = theme::color(theme::Rol::deshabilitadoMarca);
inline const QColor& panelBackground = theme::color(theme::Rol::superficieTenue);
inline const QColor& primaryDeep = theme::color(theme::Rol::primarioProfundo);
} // namespace brand

// A colour as a style-sheet value: "#rrggbb" when opaque, else "rgba(r,g,b,a)".
QString cssColor(const QColor& color);

// The light theme as a palette plus the one application style sheet generated from the roles
// (theme::hojaAplicacion: fields, the named styles, thin scroll bars).
class AppTheme {
public:
    static QString lightStyleSheet();
    // Thin scroll bars for a light page, or for a dark surface such as the drawer.
    static QString scrollBarStyleSheet(bool dark);
    static void applyLight(QApplication& app);
};

} // namespace korvel::core
