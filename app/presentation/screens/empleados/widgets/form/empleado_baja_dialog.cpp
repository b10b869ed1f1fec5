/*
 * Builds the confirmation for removing an employee from one business, runs the removal when it is
 * accepted and reports how it ended. The call returns once the dialog is open; the work goes on in
 * the dialog's `finished` signal and then in the callback for the provider's future. `alTerminar`
 * may be empty; otherwise it gets false for a refusal or an error and true after success.
 */
#include "app/presentation/screens/empleados/widgets/form/empleado_baja_dialog.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/utils/al_terminar_futuro.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

void confirmarBajaEmpleado(QWidget* sobre, std::shared_ptr<EmpleadosProvider> empleados,
                           const domain::Empleado& empleado, const QString& idNegocio,
                           std::function<void(bool)> alTerminar) {
    auto* dialogo = new QDialog(sobre);
    dialogo->setObjectName(QStringLiteral("EmpleadoBajaDialog"));
    // Each call builds a new dialog, so closing has to delete it; without this it would stay as a
    // hidden child of `sobre`.
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setWindowTitle(QStringLiteral("Dar de baja empleado"));
    auto* col = new QVBoxLayout(dialogo);
    col->setContentsMargins(24, 20, 24, 16);
    col->setSpacing(12);
    auto* cabecera = new QHBoxLayout;
    auto* icono = new QLabel(dialogo);
    icono->setPixmap(core::MaterialIcon("person_off").pixmap(24, theme::color(theme::Rol::peligro)));
    cabecera->addWidget(icono);
    auto* titulo = new QLabel(QStringLiteral("Dar de baja empleado"), dialogo);
    titulo->setStyleSheet(theme::hoja("font-size: 17px; font-weight: bold; color: @textoPrincipal;"));
    cabecera->addWidget(titulo, 1);
    col->addLayout(cabecera);
    auto* mensaje = new QLabel(
        QStringLiteral("¿Deseas dar de baja a \"%1\" de este negocio?\n\n"
                       "• Ya no tendrá acceso al POS ni aparecerá en la plantilla activa.\n"
                       "• Podrá seguir usando la app de clientes con normalidad y podrá ser contratado en otro "
                       "negocio.\n"
                       "• Su historial contable, nóminas y cuentas por cobrar se conservarán intactos.")
            .arg(empleado.nombre),
        dialogo);
    mensaje->setObjectName(QStringLiteral("mensajeBaja"));
    mensaje->setWordWrap(true);
    mensaje->setMaximumWidth(420);
    col->addWidget(mensaje);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), dialogo);
    cancelar->setObjectName(QStringLiteral("cancelarBaja"));
    theme::aplicarEstilo(cancelar, theme::Estilo::botonDiscreto);
    botones->addWidget(cancelar);
    auto* si = new QPushButton(QStringLiteral("Sí, dar de baja"), dialogo);
    si->setObjectName(QStringLiteral("confirmarBaja"));
    theme::aplicarEstilo(si, theme::Estilo::botonPeligro);
    botones->addWidget(si);
    col->addLayout(botones);
    QObject::connect(cancelar, &QPushButton::clicked, dialogo, &QDialog::reject);
    QObject::connect(si, &QPushButton::clicked, dialogo, &QDialog::accept);

    // Turns null if `sobre` is destroyed while the question is open.
    QPointer<QWidget> vista(sobre);
    // The handler runs after this function has returned, so it holds its own copies of the
    // employee and the id, and the shared pointer keeps the provider alive.
    QObject::connect(dialogo, &QDialog::finished, dialogo, [vista, empleados, empleado, idNegocio, alTerminar](int r) {
        // Cancelling, a view that is gone and a null provider end alike: the provider is not
        // called and the caller hears false.
        if (r != QDialog::Accepted || !vista || !empleados) {
            if (alTerminar) {
                alTerminar(false);
            }
            return;
        }
        // Tied to `vista` and not to the dialog, which is already closing when the request starts.
        alTerminarFuturo(vista, empleados->darDeBajaEmpleado(empleado.id, idNegocio),
                         [vista, empleado, alTerminar](const std::optional<QString>& error) {
                             // A value is the error text; an empty optional means the removal
                             // worked.
                             if (error) {
                                 SnackBar::show(vista, QStringLiteral("Error al dar de baja al empleado: ") + *error,
                                                SnackBar::Kind::error, 4000);
                             } else {
                                 // The form closes next; the message stays on the window below it.
                                 QWidget* destino = vista->parentWidget() ? vista->parentWidget() : vista.data();
                                 SnackBar::show(destino,
                                                empleado.nombre + QStringLiteral(" ha sido dado de baja del negocio."),
                                                SnackBar::Kind::success, 4000);
                             }
                             // Comes after the message because the caller may close the form from
                             // here.
                             if (alTerminar) {
                                 alTerminar(!error);
                             }
                         });
    });
    // Shows the dialog window-modal without a nested event loop, so the answer arrives only
    // through the `finished` connection made above.
    dialogo->open();
}

} // namespace korvel::ui
