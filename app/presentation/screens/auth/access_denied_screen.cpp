/*
 * Lays out a centred notice and ties its buttons to the functions it is given. Whether
 * `reintentar` is set decides the accent colour, whether a retry button exists and how strongly
 * the sign-out stands out. The screen keeps no state of its own: the click handlers hold copies of
 * the callbacks.
 */
#include "app/presentation/screens/auth/access_denied_screen.h"

#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/widgets/aviso_circular.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

AccessDeniedScreen::AccessDeniedScreen(const QString& titulo, const QString& mensaje, core::MaterialIcon icono,
                                       std::function<void()> reintentar, std::function<void()> cerrarSesion,
                                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("AccessDeniedScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#AccessDeniedScreen { background: @superficieTenue; }"));
    // An empty std::function converts to false, so passing none is how a caller asks for the
    // version without a retry.
    const bool conReintento = static_cast<bool>(reintentar);
    const Rol acento = conReintento ? Rol::aviso : Rol::peligro;

    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(24, 24, 24, 24);
    // This stretch and the one at the end share the spare height, which keeps the block vertically
    // centred.
    externo->addStretch();
    auto* columna = new QWidget;
    // Limits the line length on wide windows; the title and message wrap inside it.
    columna->setMaximumWidth(460);
    auto* capa = new QVBoxLayout(columna);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(14);
    capa->addWidget(new AvisoCircular(icono, acento, 88, 44), 0, Qt::AlignHCenter);

    auto* tituloEtiqueta = new QLabel(titulo);
    tituloEtiqueta->setObjectName(QStringLiteral("titulo"));
    tituloEtiqueta->setAlignment(Qt::AlignCenter);
    tituloEtiqueta->setWordWrap(true);
    tituloEtiqueta->setStyleSheet(theme::hoja("color: @tinta; font-size: 24px; font-weight: 800;"));
    capa->addWidget(tituloEtiqueta);
    auto* texto = new QLabel(mensaje);
    texto->setObjectName(QStringLiteral("texto"));
    texto->setAlignment(Qt::AlignCenter);
    texto->setWordWrap(true);
    texto->setStyleSheet(theme::hoja("color: @textoSecundario; font-size: 15px;"));
    capa->addWidget(texto);
    capa->addSpacing(10);

    auto* salir = new QPushButton(QStringLiteral("Cerrar Sesión"));
    salir->setObjectName(QStringLiteral("cerrarSesion"));
    salir->setCursor(Qt::PointingHandCursor);
    salir->setMinimumHeight(48);
    // With a retry, that button takes the primary style and the sign-out turns neutral grey.
    // Without one, the sign-out is the only action and gets the danger style.
    if (conReintento) {
        auto* otraVez = new QPushButton(QStringLiteral("Reintentar"));
        otraVez->setObjectName(QStringLiteral("reintentar"));
        otraVez->setCursor(Qt::PointingHandCursor);
        otraVez->setMinimumHeight(48);
        theme::aplicarEstilo(otraVez, theme::Estilo::botonPrimario);
        // No check for an empty function is needed, as this branch runs only when one was given.
        connect(otraVez, &QPushButton::clicked, this, [reintentar] { reintentar(); });
        capa->addWidget(otraVez);
        salir->setStyleSheet(
            theme::hoja("QPushButton { background: @superficieApagada; color: @textoFuerte; border: none; "
                        "border-radius: 16px; font-size: 15px; font-weight: 600; }"
                        "QPushButton:hover { background: @borde; }"));
    } else {
        theme::aplicarEstilo(salir, theme::Estilo::botonPeligro);
    }
    connect(salir, &QPushButton::clicked, this, [cerrarSesion] {
        // Calling an empty std::function would throw, so without a callback the click does
        // nothing.
        if (cerrarSesion) {
            cerrarSesion();
        }
    });
    // Added after the branch above, so a retry button sits over the sign-out.
    capa->addWidget(salir);
    externo->addWidget(columna, 0, Qt::AlignHCenter);
    externo->addStretch();
}

} // namespace korvel::ui
