/*
 * Builds the settings row that deletes the account and drives everything a click on it starts. A
 * click asks for confirmation, marks the card busy, checks that the service is active and runs the
 * deletion off the GUI thread. The result comes back to the card, which either reports the error
 * and becomes clickable again or goes on to the clean-up. The card may be destroyed while the
 * question is open or during a clean-up step, so guarded pointers are tested before its members
 * are used again.
 */
#include "app/presentation/screens/ajustes/delete_account_card.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/ajustes/ajustes_kit.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QDebug>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

DeleteAccountCard::DeleteAccountCard(Servicios servicios, QWidget* parent) : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("DeleteAccountCard"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    // Created without a parent or text: adding it to the column makes the card its owner, and its
    // content comes from the labels laid out inside it.
    _boton = new QPushButton;
    _boton->setObjectName(QStringLiteral("eliminarCuenta"));
    _boton->setCursor(Qt::PointingHandCursor);
    _boton->setMinimumHeight(64);
    _boton->setStyleSheet(theme::hoja("QPushButton { text-align: left; border: none; background: transparent;"
                                      " border-radius: 12px; }"
                                      "QPushButton:hover { background: @peligroFondo; }"));
    auto* fila = new QHBoxLayout(_boton);
    fila->setContentsMargins(12, 10, 12, 10);
    fila->setSpacing(14);
    auto* icono = new QLabel;
    icono->setFixedSize(36, 36);
    icono->setAlignment(Qt::AlignCenter);
    icono->setPixmap(core::MaterialIcon("delete_forever").pixmap(22, core::brand::danger));
    icono->setStyleSheet(theme::hoja("background: @peligroFondo; border-radius: 10px;"));
    // Mouse events over the icon go to the button underneath, so the whole row acts as one target.
    icono->setAttribute(Qt::WA_TransparentForMouseEvents);
    fila->addWidget(icono, 0, Qt::AlignTop);
    fila->addLayout(textosFila(QStringLiteral("Eliminar cuenta"),
                               QStringLiteral("Borrar permanentemente tu cuenta y datos de acceso."),
                               core::brand::danger),
                    1);
    // The chevron and the progress bar share the end of the row; setBusy shows one and hides the
    // other.
    _final = new QLabel;
    _final->setPixmap(core::MaterialIcon("chevron_right").pixmap(22, core::brand::danger));
    _final->setAttribute(Qt::WA_TransparentForMouseEvents);
    fila->addWidget(_final);
    auto* barra = new QProgressBar;
    barra->setObjectName(QStringLiteral("progresoEliminar"));
    // A range of 0 to 0 makes QProgressBar show an endless busy animation, as the deletion reports
    // no percentage.
    barra->setRange(0, 0);
    barra->setTextVisible(false);
    barra->setFixedSize(22, 6);
    barra->setStyleSheet(theme::hoja("QProgressBar { border: none; background: @peligroFondo; border-radius: 3px; }"
                                     "QProgressBar::chunk { background: @peligro; border-radius: 3px; }"));
    barra->setAttribute(Qt::WA_TransparentForMouseEvents);
    barra->hide();
    _progreso = barra;
    fila->addWidget(barra);
    // The row grows with its wrapped subtitle on a narrow screen.
    _boton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    col->addWidget(_boton);
    connect(_boton, &QPushButton::clicked, this, &DeleteAccountCard::confirmarYEliminar);
}

// exec() runs a nested event loop, so the function returns only once the dialog has closed. Escape
// or the window's close button gives Rejected and counts as a no, like Cancelar.
bool DeleteAccountCard::confirmarConDialogo(QWidget* sobre) {
    // The dialog hangs from the whole window and not from the widget passed in; a null `sobre`
    // gives a dialog without a parent.
    QDialog dialogo(sobre != nullptr ? sobre->window() : nullptr);
    dialogo.setObjectName(QStringLiteral("confirmarEliminarCuenta"));
    dialogo.setWindowTitle(QStringLiteral("¿Eliminar cuenta permanentemente?"));
    dialogo.setMaximumWidth(480);
    auto* col = new QVBoxLayout(&dialogo);
    col->setContentsMargins(24, 24, 24, 20);
    col->setSpacing(16);
    auto* titulo = new QLabel(QStringLiteral("¿Eliminar cuenta permanentemente?"));
    titulo->setWordWrap(true);
    titulo->setFont(core::AppFonts::font(18, core::FontWeight::bold));
    col->addWidget(titulo);
    auto* texto = new QLabel(
        QStringLiteral("Esta acción eliminará tu cuenta de acceso, perfil personal y vínculos en el POS de forma "
                       "irreversible.\n\nLos registros históricos contables del negocio conservarán su integridad sin "
                       "tus datos personales.\n\n¿Deseas continuar?"));
    texto->setObjectName(QStringLiteral("textoEliminarCuenta"));
    texto->setWordWrap(true);
    texto->setStyleSheet(theme::hoja("color: @textoSecundario; font-size: 14px;"));
    col->addWidget(texto);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
    cancelar->setObjectName(QStringLiteral("cancelarEliminar"));
    theme::aplicarEstilo(cancelar, theme::Estilo::botonDiscreto);
    auto* si = new QPushButton(QStringLiteral("Sí, eliminar cuenta"));
    si->setObjectName(QStringLiteral("confirmarEliminar"));
    theme::aplicarEstilo(si, theme::Estilo::botonPeligro);
    botones->addWidget(cancelar);
    botones->addWidget(si);
    col->addLayout(botones);
    QObject::connect(cancelar, &QPushButton::clicked, &dialogo, &QDialog::reject);
    QObject::connect(si, &QPushButton::clicked, &dialogo, &QDialog::accept);
    // Enter then cancels when the dialog opens, so a key pressed by reflex does not delete the
    // account.
    cancelar->setDefault(true);
    return dialogo.exec() == QDialog::Accepted;
}

// The flag, the button and the two end widgets change together here, so the row looks busy exactly
// when _busy is true.
void DeleteAccountCard::setBusy(bool busy) {
    _busy = busy;
    _boton->setEnabled(!busy);
    _progreso->setVisible(busy);
    _final->setVisible(!busy);
}

void DeleteAccountCard::confirmarYEliminar() {
    if (_busy) {
        return;
    }
    // Events keep running while the question is open and may delete the card; the pointer then
    // turns null and the check below returns before any member is touched.
    QPointer<DeleteAccountCard> yo(this);
    // An empty `confirmar` falls back to the dialog of this class.
    const bool si = _s.confirmar ? _s.confirmar(this) : confirmarConDialogo(this);
    if (!si || yo.isNull()) {
        return;
    }
    setBusy(true);
    // A missing check counts as an inactive service, so the deletion is not attempted.
    if (!_s.servicioActivo || !_s.servicioActivo()) {
        setBusy(false);
        SnackBar::show(this, QStringLiteral("No se pudo eliminar la cuenta: ") + QString::fromUtf8(kSinServicio),
                       SnackBar::Kind::error);
        return;
    }
    // The worker gets its own copy of the function and does not capture the card, which may be
    // gone before the call ends.
    auto eliminar = _s.eliminarCuenta;
    enSegundoPlano(
        this,
        [eliminar] {
            // Calling an empty std::function would throw an error of its own; this throws one with
            // a text meant for the user instead.
            if (!eliminar) {
                throw core::KorvelException(QString::fromUtf8(kSinServicio));
            }
            eliminar();
        },
        [this](Resultado<std::monostate> r) {
            // Only a failure lifts the busy state. After a success the row stays disabled, since
            // there is no account left to delete a second time.
            if (!r.ok()) {
                setBusy(false);
                SnackBar::show(this, QStringLiteral("No se pudo eliminar la cuenta: ") + r.error,
                               SnackBar::Kind::error);
                return;
            }
            limpiar();
        });
}

void DeleteAccountCard::limpiar() {
    // A step may take this card's page away (signing out swaps the screens): only copies are used from here.
    QPointer<DeleteAccountCard> yo(this);
    // The stack is looked up before the steps because the search starts from the card, which may
    // no longer exist after them.
    QPointer<PageStack> pilaViva(PageStack::of(this));
    // The list is copied because a step that destroys the card would also destroy _s.limpieza in
    // the middle of the loop.
    const auto pasos = _s.limpieza;
    for (const auto& [nombre, paso] : pasos) {
        // The try block sits inside the loop, so an exception ends its own step only; an empty
        // step is passed over.
        try {
            if (paso) {
                paso();
            }
        } catch (const std::exception& error) {
            qWarning().noquote() << "[DeleteAccountCard] paso de limpieza fallido tras eliminar la cuenta:" << nombre
                                 << error.what();
        }
    }
    // The access guard follows the sign-in state and shows the phone sign-in once the pages are gone.
    if (yo && pilaViva) {
        pilaViva->popToRoot();
    }
}

} // namespace korvel::ui
