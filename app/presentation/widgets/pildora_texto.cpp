/*
 * Builds two small widgets styled from the theme: a one-line badge whose background is a faint
 * tint of its text colour, and a flat icon button for headers. Neither function keeps state; the
 * button is created under the parent passed in.
 */
#include "app/presentation/widgets/pildora_texto.h"

#include "app/presentation/widgets/kit_formulario.h"

#include <QLabel>
#include <QToolButton>

namespace korvel::ui {

QLabel* pildoraTexto(const QString& texto, theme::Rol color, const QString& nombre, int puntos) {
    auto* l = etiquetaFormulario(texto, puntos, core::FontWeight::extraBold, color, nombre);
    l->setWordWrap(false);
    l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const QColor tinte = theme::color(color, 36);
    // setStyleSheet replaces the whole sheet, so the label's existing one is put first to keep it.
    // The tint's channels go in separately because its alpha must survive.
    l->setStyleSheet(l->styleSheet() + QStringLiteral("background: rgba(%1,%2,%3,%4); border-radius: 8px; "
                                                      "padding: 3px 8px;")
                                           .arg(tinte.red())
                                           .arg(tinte.green())
                                           .arg(tinte.blue())
                                           .arg(tinte.alpha()));
    return l;
}

QToolButton* accionCabecera(const QString& nombre, const QString& pista, const core::MaterialIcon& icono,
                            theme::Rol color, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(nombre);
    b->setToolTip(pista);
    b->setAutoRaise(true);
    b->setMinimumSize(44, 44);
    b->setIcon(icono.icon(22, theme::color(color)));
    return b;
}

} // namespace korvel::ui
