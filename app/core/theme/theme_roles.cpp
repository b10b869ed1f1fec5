/*
 * Holds the current role colours and writes them out as style-sheet text. A role change updates
 * the table and then renews the application's sheet, while hoja fills a template from the same
 * table.
 */
#include "app/core/theme/theme_roles.h"

#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"

#include <QApplication>

namespace korvel::theme {

namespace {

QString cssDe(const QColor& c) {
    // The short form carries no alpha, so scrim has to come out as "rgba(15,23,42,140)".
    return c.alpha() == 255
               ? c.name(QColor::HexRgb)
               : QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// The application's sheet is regenerated on a role change only when it is the one the theme set.
void renovarHojaAplicacion(const QString& anterior) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Without the empty test, an application that has no sheet would match an empty one and be
    // given the theme's.
    if (app != nullptr && !anterior.isEmpty() && app->styleSheet() == anterior) {
        app->setStyleSheet(hojaAplicacion());
    }
}

} // namespace

void detail::laHojaNombraUnRolQueNoExiste() {}

constinit std::array<QColor, kNumeroRoles> detail::colores = detail::coloresClaros();

QColor color(Rol rol, int alfa) {
    QColor c = color(rol);
    c.setAlpha(std::clamp(alfa, 0, 255));
    return c;
}

QString css(Rol rol) {
    return cssDe(color(rol));
}

void cambiarRol(Rol rol, const QColor& valor) {
    // Built before the write: afterwards it would already hold the new colour and no longer match
    // the installed sheet.
    const QString anterior = hojaAplicacion();
    detail::colores[static_cast<std::size_t>(rol)] = valor;
    renovarHojaAplicacion(anterior);
}

void restablecerRoles() {
    const QString anterior = hojaAplicacion();
    detail::colores = detail::coloresClaros();
    renovarHojaAplicacion(anterior);
}

QString hoja(Hoja plantilla) {
    const std::string_view texto = plantilla.texto();
    QString salida;
    salida.reserve(static_cast<qsizetype>(texto.size()) + 32);
    std::size_t copiado = 0;
    detail::recorrerMarcas(
        texto, [&](std::size_t inicio, std::size_t fin, std::string_view nombre, std::string_view alfa) {
            salida += QString::fromUtf8(texto.data() + copiado, static_cast<qsizetype>(inicio - copiado));
            const QColor& c = color(*rolPorNombre(nombre));
            if (alfa.empty()) {
                salida += cssDe(c);
            } else {
                // An alpha written in the mark replaces the role's own and is copied as text.
                salida += QStringLiteral("rgba(%1,%2,%3,").arg(c.red()).arg(c.green()).arg(c.blue());
                salida += QLatin1String(alfa.data(), static_cast<qsizetype>(alfa.size()));
                salida += QLatin1Char(')');
            }
            // Copying resumes after the mark, so marks must arrive in text order.
            copiado = fin;
        });
    salida += QString::fromUtf8(texto.data() + copiado, static_cast<qsizetype>(texto.size() - copiado));
    return salida;
}

} // namespace korvel::theme
