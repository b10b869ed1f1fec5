/*
 * Builds the Qt pieces that the credit dialogs are assembled from: text labels, a header row, a
 * coloured note and a dollar amount field. The functions keep no state between calls, and the
 * widgets they return have no parent, so the layout or parent that receives them takes ownership.
 * A note leaves nota hidden and is filled, coloured and shown later by ponerNota, while montoDe
 * turns the text of a campoMonto field back into a number.
 */
#include "app/presentation/screens/cuentas_por_cobrar/widgets/dialogo_credito_kit.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/widgets/filtro_monto.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::dialogo_credito {

using theme::Rol;

QLabel* etiqueta(const QString& texto, int puntos, bool negrita, Rol color) {
    auto* l = new QLabel(texto);
    l->setFont(core::AppFonts::font(puntos, negrita ? core::FontWeight::bold : core::FontWeight::medium));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(theme::css(color)));
    return l;
}

// Writes the new close button through `cerrar` without testing it, so the caller must pass a valid
// address. The button has no action until the caller connects it.
QWidget* cabecera(core::MaterialIcon icono, const QString& titulo, const QString& cliente, const QString& nombreCerrar,
                  QToolButton** cerrar) {
    auto* fila = new QWidget;
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    auto* imagen = new QLabel;
    imagen->setPixmap(icono.pixmap(28, theme::color(Rol::primario)));
    h->addWidget(imagen, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* t = etiqueta(titulo, 16, true, Rol::textoPrincipal);
    t->setObjectName(QStringLiteral("tituloDialogo"));
    t->setWordWrap(true);
    textos->addWidget(t);
    // Created empty because the ellipsis is measured with the label's own font: the text is cut to
    // 320 pixels afterwards, and the tooltip keeps the full name.
    auto* c = etiqueta(QString(), 13, false, Rol::textoSecundario);
    c->setObjectName(QStringLiteral("clienteDialogo"));
    c->setText(c->fontMetrics().elidedText(QStringLiteral("Cliente: ") + cliente, Qt::ElideRight, 320));
    c->setToolTip(cliente);
    textos->addWidget(c);
    h->addLayout(textos, 1);
    auto* boton = new QToolButton;
    boton->setObjectName(nombreCerrar);
    boton->setIcon(core::MaterialIcon("close").icon(22, theme::color(Rol::textoSecundario)));
    boton->setAutoRaise(true);
    boton->setCursor(Qt::PointingHandCursor);
    h->addWidget(boton, 0, Qt::AlignTop);
    *cerrar = boton;
    return fila;
}

QLabel* nota(const QString& nombre) {
    auto* l = new QLabel;
    l->setObjectName(nombre);
    l->setWordWrap(true);
    l->setFont(core::AppFonts::font(12, core::FontWeight::medium));
    l->hide();
    return l;
}

// Replaces the whole style on each call, so one label can change from one role's colours to
// another's. An empty text hides the note again.
void ponerNota(QLabel* nota, const QString& texto, Rol fondo, Rol texto_) {
    nota->setText(texto);
    nota->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 10px; padding: 8px 10px; }")
                            .arg(theme::css(fondo), theme::css(texto_)));
    nota->setVisible(!texto.isEmpty());
}

CampoMonto* campoMonto(const QString& nombre) {
    auto* campo = new CampoMonto;
    campo->setObjectName(nombre);
    campo->setExigeDigitoInicial(true);
    campo->setPlaceholderText(QStringLiteral("0.00"));
    campo->setMinimumHeight(46);
    campo->setFont(core::AppFonts::font(18, core::FontWeight::bold));
    // The left margin keeps the typed digits clear of the "$ " label, which is a child drawn on
    // top of the field. The margin, the font size and the label's fixed position depend on each
    // other.
    campo->setTextMargins(22, 0, 0, 0);
    auto* prefijo = new QLabel(QStringLiteral("$ "), campo);
    prefijo->setFont(core::AppFonts::font(18, core::FontWeight::bold));
    prefijo->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(theme::css(Rol::textoSecundario)));
    prefijo->move(12, 11);
    return campo;
}

double montoDe(const CampoMonto* campo) {
    bool ok = false;
    const double monto = campo->text().trimmed().toDouble(&ok);
    return ok ? monto : 0.0;
}

QComboBox* selectorGrupos(const QString& nombre) {
    auto* combo = new QComboBox;
    combo->setObjectName(nombre);
    combo->setMinimumHeight(40);
    return combo;
}

} // namespace korvel::ui::dialogo_credito
