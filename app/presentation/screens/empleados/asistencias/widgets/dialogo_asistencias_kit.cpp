/*
 * Builds the label, the header and the button overlay that the attendance dialogs put together.
 * cabecera makes its two text lines with etiqueta and hands the close button back through a
 * pointer; contenidoConRueda moves a finished button's text into a stack laid over it. No signals
 * are connected here, so reacting to clicks and switching the stack's page are left to the caller.
 */
#include "app/presentation/screens/empleados/asistencias/widgets/dialogo_asistencias_kit.h"

#include "app/core/theme/theme_sheet.h"
#include "app/presentation/widgets/rueda_carga.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::dialogo_asistencias {

using core::AppFonts;
using core::FontWeight;
using theme::Rol;

QLabel* etiqueta(const QString& texto, double tam, FontWeight peso, Rol color, QStringView nombre) {
    auto* l = new QLabel(texto);
    // Without a name the label keeps Qt's empty object name; with one, it can be found or styled
    // by it.
    if (!nombre.isEmpty()) {
        l->setObjectName(nombre.toString());
    }
    l->setFont(AppFonts::font(tam, peso));
    l->setStyleSheet(theme::hoja("color: %1; background: transparent;").arg(theme::css(color)));
    l->setWordWrap(true);
    return l;
}

// `cerrar` is an output and is written without a test, so it must point to a real variable.
// `tinte` colours only the icon; the square behind it keeps the primary background.
QWidget* cabecera(core::MaterialIcon icono, const QString& titulo, const QString& subtitulo,
                  const QString& nombreCerrar, QToolButton** cerrar, Rol tinte) {
    auto* fila = new QWidget;
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    auto* imagen = new QLabel;
    imagen->setFixedSize(44, 44);
    imagen->setAlignment(Qt::AlignCenter);
    imagen->setPixmap(icono.pixmap(24, theme::color(tinte)));
    imagen->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;").arg(theme::css(Rol::primarioFondo)));
    h->addWidget(imagen, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(etiqueta(titulo, 17, FontWeight::bold, Rol::textoPrincipal, u"tituloDialogo"));
    textos->addWidget(etiqueta(subtitulo, 12.5, FontWeight::medium, Rol::textoSecundario, u"subtituloDialogo"));
    // The stretch of 1 gives the texts all the width left between the icon and the close button;
    // both of those are aligned to the top, so they stay beside the title when the subtitle wraps.
    h->addLayout(textos, 1);
    auto* boton = new QToolButton;
    boton->setObjectName(nombreCerrar);
    boton->setIcon(core::MaterialIcon("close").icon(22, theme::color(Rol::textoSecundario)));
    boton->setIconSize(QSize(22, 22));
    boton->setFixedSize(44, 44);
    boton->setAutoRaise(true);
    boton->setCursor(Qt::PointingHandCursor);
    boton->setToolTip(QStringLiteral("Cerrar"));
    h->addWidget(boton, 0, Qt::AlignTop);
    *cerrar = boton;
    return fila;
}

// Call it once per button and after its text is set, because the text is read here and then
// cleared. The stack starts on the text page.
QStackedWidget* contenidoConRueda(QPushButton* boton) {
    auto* pila = new QStackedWidget(boton);
    // The stack covers the button, so without this attribute it would receive the clicks in the
    // button's place.
    pila->setAttribute(Qt::WA_TransparentForMouseEvents);
    pila->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* texto = new QLabel(boton->text());
    texto->setAlignment(Qt::AlignCenter);
    texto->setFont(AppFonts::font(14, FontWeight::bold));
    texto->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(theme::css(Rol::textoInverso)));
    pila->addWidget(texto);
    auto* rueda = new QWidget;
    auto* centro = new QHBoxLayout(rueda);
    centro->setContentsMargins(0, 0, 0, 0);
    centro->addWidget(new RuedaCarga(theme::color(Rol::textoInverso), 20), 0, Qt::AlignCenter);
    pila->addWidget(rueda);
    // Keeps the original text readable as a property, since text() is empty from the next line on;
    // otherwise the button would paint it under the label.
    boton->setProperty("textoBoton", boton->text());
    boton->setText(QString());
    auto* capa = new QVBoxLayout(boton);
    capa->setContentsMargins(8, 0, 8, 0);
    capa->addWidget(pila);
    return pila;
}

} // namespace korvel::ui::dialogo_asistencias
