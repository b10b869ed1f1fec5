/*
 * Helpers for building dialogs: a scrolling body, two styled footer buttons, and calls that look
 * up the sheet around a dialog and act on it, doing nothing when there is none.
 */
#include "app/presentation/widgets/dialogs/kit_dialogo.h"

#include "app/core/theme/theme_sheet.h"
#include "app/presentation/widgets/bottom_sheet.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvel::ui {

// `dialogo` must not have a layout yet, since Qt would not replace it. The dialog ends up owning
// the scroll area, which owns the body, so the returned pointers are for filling in the column,
// not for deleting.
CuerpoDialogo cuerpoDesplazableDialogo(QWidget* dialogo, const QMargins& margenes, int espacio) {
    auto* raiz = new QVBoxLayout(dialogo);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* desplazable = new QScrollArea;
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    // The second selector reaches the body, two levels down through the viewport, so that what
    // lies behind it shows.
    desplazable->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    raiz->addWidget(desplazable);
    CuerpoDialogo c;
    c.cuerpo = new QWidget;
    desplazable->setWidget(c.cuerpo);
    c.columna = new QVBoxLayout(c.cuerpo);
    c.columna->setContentsMargins(margenes);
    c.columna->setSpacing(espacio);
    return c;
}

void cerrarHojaAlPulsar(QAbstractButton* boton, QWidget* dialogo) {
    // With `dialogo` as context the connection ends with it, so the captured pointer is not used
    // after its destruction.
    QObject::connect(boton, &QAbstractButton::clicked, dialogo, [dialogo] { terminarHoja(dialogo); });
}

void terminarHoja(QWidget* dialogo, const QVariant& resultado) {
    if (auto* hoja = BottomSheet::of(dialogo)) {
        hoja->finish(resultado);
    }
}

void hojaDescartable(QWidget* dialogo, bool descartable) {
    if (auto* hoja = BottomSheet::of(dialogo)) {
        // Nothing here restores the former setting: a caller that passes false for a save has to
        // pass true once it ends.
        hoja->setDismissible(descartable);
    }
}

QPushButton* botonSecundarioDialogo(const QString& texto, const QString& nombre) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setMinimumHeight(46);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    b->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: @textoFuerte; border: 1px solid "
                                 "@bordeFuerte; border-radius: 12px; font-weight: 600; padding: 0 14px; }"
                                 "QPushButton:disabled { color: @textoTenue; }"));
    return b;
}

QPushButton* botonPrincipalDialogo(const QString& texto, const QString& nombre, theme::Rol color) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setMinimumHeight(46);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    // The colours are written into the sheet as the button is made. %2 serves both states, so a
    // disabled button changes its fill and keeps its text colour.
    b->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px; "
                       "font-weight: 700; padding: 0 14px; }"
                       "QPushButton:disabled { background: %3; color: %2; }")
            .arg(theme::css(color), theme::css(theme::Rol::textoInverso), theme::css(theme::Rol::textoTenue)));
    return b;
}

} // namespace korvel::ui
