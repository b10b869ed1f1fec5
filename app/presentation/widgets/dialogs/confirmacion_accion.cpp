/*
 * Builds a two-button message box, styles both buttons and opens it without blocking, so the
 * answer comes through a callback after the function has returned.
 */
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace korvel::ui {

void confirmarAccion(QWidget* padre, const ConfirmacionAccion& c, std::function<void()> alConfirmar) {
    auto* dialogo = new QMessageBox(padre);
    dialogo->setObjectName(c.nombre);
    // The box frees itself once closed; nothing here keeps or deletes it.
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setWindowTitle(c.titulo);
    dialogo->setText(c.titulo);
    dialogo->setInformativeText(c.texto);
    auto* no = dialogo->addButton(c.textoNo, QMessageBox::RejectRole);
    no->setObjectName(c.nombreNo);
    no->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: %1; border: 1px solid %2; "
                                  "border-radius: 8px; padding: 6px 14px; font-weight: 600; }")
                          .arg(core::brand::text.name(), core::brand::neutralBorder.name()));
    auto* si = dialogo->addButton(c.textoSi, QMessageBox::AcceptRole);
    si->setObjectName(c.nombreSi);
    si->setStyleSheet(
        theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; border-radius: 8px; "
                    "padding: 6px 14px; font-weight: 700; }")
            .arg(c.colorSi.name()));
    // buttonClicked comes for both buttons, so the pressed one is compared with `si`; an empty
    // `alConfirmar` is skipped, since calling it would throw. The callback moves into the lambda
    // because the parameter is gone by the time of the click.
    QObject::connect(dialogo, &QMessageBox::buttonClicked, dialogo,
                     [si, alConfirmar = std::move(alConfirmar)](QAbstractButton* boton) {
                         if (boton == si && alConfirmar) {
                             alConfirmar();
                         }
                     });
    dialogo->open();
}

} // namespace korvel::ui
