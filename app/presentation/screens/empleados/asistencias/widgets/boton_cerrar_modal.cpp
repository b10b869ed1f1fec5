/*
 * Creates a close button that is tied to the given dialog but not yet placed in it.
 */
#include "app/presentation/screens/empleados/asistencias/widgets/boton_cerrar_modal.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"

#include <QDialog>
#include <QToolButton>

namespace korvel::ui {

QToolButton* botonCerrarModal(QDialog* dialogo, const QString& nombre) {
    // It has no parent until the caller adds it to a layout.
    auto* cerrar = new QToolButton;
    cerrar->setObjectName(nombre);
    cerrar->setIcon(core::MaterialIcon("close").icon(22, theme::color(theme::Rol::textoSecundario)));
    cerrar->setFixedSize(44, 44);
    cerrar->setToolTip(QStringLiteral("Cerrar"));
    cerrar->setStyleSheet(
        theme::hoja("QToolButton { border: none; border-radius: 22px; background: @superficieApagada; }"));
    // `dialogo` must not be null; as the receiver, it also ends the connection when it is
    // destroyed.
    QObject::connect(cerrar, &QToolButton::clicked, dialogo, &QDialog::reject);
    return cerrar;
}

} // namespace korvel::ui
