#include "app/presentation/screens/erp/recordatorios/dialogo_recordatorio_kit.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/widgets/rueda_carga.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

namespace {
QIcon iconoConfirmar() {
    return core::MaterialIcon("check").icon(20, theme::color(Rol::textoInverso));
}
} // namespace

QHBoxLayout* cabeceraDialogoRecordatorio(core::MaterialIcon icono, const QColor& color, const QString& titulo,
                                         const QString& subtitulo, QToolButton** cerrar) {
    auto* fila = new QHBoxLayout;
    fila->setSpacing(12);
    auto* tile = new QLabel;
    tile->setObjectName(QStringLiteral("tileDialogo"));
    tile->setFixedSize(44, 44);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(icono.pixmap(24, color));
    QColor tinte = color;
    tinte.setAlpha(50);
    tile->setStyleSheet(
        QStringLiteral("QLabel#tileDialogo { background: %1; border-radius: 12px; }").arg(tinte.name(QColor::HexArgb)));
    fila->addWidget(tile, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* t = tituloConsola(titulo, 18);
    t->setObjectName(QStringLiteral("tituloDialogo"));
    textos->addWidget(t);
    textos->addWidget(textoConsola(subtitulo, 12));
    fila->addLayout(textos, 1);
    *cerrar = botonIconoConsola("close", QStringLiteral("cerrar"), QStringLiteral("Cerrar"));
    fila->addWidget(*cerrar, 0, Qt::AlignTop);
    return fila;
}

QLabel* rotuloRecordatorio(const QString& texto) {
    auto* l = new QLabel(texto);
    l->setFont(core::AppFonts::font(11, core::FontWeight::bold));
    l->setProperty("consola", QStringLiteral("tenue"));
    return l;
}

void BotonesDialogoRecordatorio::ponerGuardando(bool si) const {
    cancelar->setEnabled(!si);
    principal->setEnabled(!si);
    principal->setText(si ? QStringLiteral("Guardando...") : textoPrincipal);
    // The spinner takes the check mark's place.
    principal->setIcon(si ? QIcon() : iconoConfirmar());
    rueda->setVisible(si);
}

BotonesDialogoRecordatorio botonesDialogoRecordatorio(const QString& textoPrincipal, const QString& nombrePrincipal) {
    BotonesDialogoRecordatorio b;
    b.textoPrincipal = textoPrincipal;
    b.fila = new QHBoxLayout;
    b.fila->setSpacing(10);
    b.fila->addStretch(1);
    b.cancelar = new QPushButton(QStringLiteral("Cancelar"));
    b.cancelar->setObjectName(QStringLiteral("cancelar"));
    b.cancelar->setProperty("recordatorio", QStringLiteral("secundario"));
    b.cancelar->setCursor(Qt::PointingHandCursor);
    b.cancelar->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
    b.fila->addWidget(b.cancelar);
    b.rueda = new RuedaCarga(theme::color(Rol::textoInverso), 18);
    b.rueda->hide();
    b.principal = botonPrincipalConsola(textoPrincipal, nombrePrincipal);
    b.principal->setIcon(iconoConfirmar());
    b.principal->setMinimumWidth(170);
    auto* dentro = new QHBoxLayout(b.principal);
    dentro->setContentsMargins(12, 0, 0, 0);
    dentro->addWidget(b.rueda, 0, Qt::AlignVCenter);
    dentro->addStretch(1);
    b.fila->addWidget(b.principal);
    return b;
}

QString hojaDialogoRecordatorio() {
    return theme::hoja(
        "QPushButton[consola=\"principal\"] { padding: 0 18px; }"
        "QPushButton[recordatorio=\"secundario\"] { background: transparent; color: @textoTenue; border: 1px solid "
        "@textoFuerte; border-radius: 12px; min-height: 46px; padding: 0 18px; }"
        "QPushButton[recordatorio=\"secundario\"]:hover { background: @textoFuerte(120); }"
        "QPushButton[recordatorio=\"secundario\"]:disabled { color: @textoApagado; }"
        "QLabel#errorCampo { color: @peligro; }"
        "QComboBox, QPlainTextEdit { background: @textoFuerte(150); color: @textoInverso; border: 1px solid "
        "@textoFuerte; border-radius: 12px; padding: 8px 12px; }"
        "QPlainTextEdit:focus, QComboBox:focus { border: 1px solid @primarioClaro; }"
        "QComboBox::drop-down { border: none; width: 28px; background: transparent; }"
        "QComboBox QAbstractItemView { background: @panelOscuro; color: @textoInverso; "
        "selection-background-color: @primarioClaro; }"
        "QPushButton[recordatorio=\"campo\"] { background: @textoFuerte(150); color: @textoInverso; border: 1px solid "
        "@textoFuerte; border-radius: 12px; padding: 10px 12px; text-align: left; min-height: 24px; }"
        "QPushButton[recordatorio=\"campo\"]:hover { border: 1px solid @primarioClaro; }"
        "QPushButton[recordatorio=\"campo\"][vacio=\"true\"] { color: @textoTenue; }"
        "QPushButton[recordatorio=\"chip\"] { background: @textoFuerte(150); color: @textoTenue; border: 1px solid "
        "@textoFuerte; border-radius: 16px; padding: 6px 12px; }"
        "QPushButton[recordatorio=\"opcion\"] { background: @textoFuerte(110); color: @textoInverso; border: 1px solid "
        "@textoFuerte; border-radius: 12px; padding: 12px 14px; text-align: left; }"
        "QPushButton[recordatorio=\"opcion\"][seleccionado=\"true\"] { background: @primarioClaro(40); border: 2px "
        "solid @primarioClaro; }");
}

} // namespace korvel::ui::erp
