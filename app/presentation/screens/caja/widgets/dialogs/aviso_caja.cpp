/*
 * Builds a message box from an AvisoCaja, opens it without blocking and returns it at once; a
 * confirmation arrives later through alConfirmar. The returned pointer is good only until the box
 * closes, since the box then deletes itself.
 */
#include "app/presentation/screens/caja/widgets/dialogs/aviso_caja.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/screens/caja/widgets/caja_ui.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using core::FontWeight;

QDialog* mostrarAvisoCaja(QWidget* padre, const AvisoCaja& a, std::function<void()> alConfirmar) {
    auto* d = new QDialog(padre);
    d->setObjectName(a.nombre);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(a.titulo);
    d->setWindowModality(Qt::WindowModal);
    d->setMinimumWidth(360);
    d->setMaximumWidth(460);
    d->setStyleSheet(theme::hoja("QDialog { background: @superficie; }"));
    auto* col = new QVBoxLayout(d);
    col->setContentsMargins(24, 22, 24, 20);
    col->setSpacing(14);
    auto* cabeza = new QHBoxLayout;
    cabeza->setSpacing(10);
    if (a.icono) {
        auto* icono = new QLabel;
        icono->setObjectName(QStringLiteral("avisoIcono"));
        icono->setPixmap(a.icono->pixmap(26, a.colorSi));
        cabeza->addWidget(icono);
    }
    auto* titulo = caja::texto(a.titulo, 20, FontWeight::bold, core::brand::text);
    titulo->setWordWrap(true);
    cabeza->addWidget(titulo, 1);
    col->addLayout(cabeza);
    auto* cuerpo = caja::texto(a.texto, 14, FontWeight::regular, core::brand::textSecondary);
    cuerpo->setObjectName(QStringLiteral("avisoTexto"));
    cuerpo->setWordWrap(true);
    col->addWidget(cuerpo);
    auto* botones = new QHBoxLayout;
    // Without textoNo the confirming button stands alone and fills the row.
    if (a.textoNo) {
        auto* no = caja::botonTexto(QStringLiteral("avisoNo"), *a.textoNo, theme::css(theme::Rol::superficieApagada),
                                    core::brand::text.name());
        // Rejecting closes the box and leaves alConfirmar uncalled, the same as Escape.
        QObject::connect(no, &QPushButton::clicked, d, &QDialog::reject);
        botones->addWidget(no, 1);
    }
    auto* si =
        caja::botonTexto(QStringLiteral("avisoSi"), a.textoSi, a.colorSi.name(), theme::css(theme::Rol::superficie));
    si->setDefault(true);
    // The box is closed first, so a callback that opens another one does not stack it on this one.
    // `d` and the captured function outlive accept(), because deletion on close is deferred to the
    // event loop. The callback may be empty.
    QObject::connect(si, &QPushButton::clicked, d, [d, alConfirmar = std::move(alConfirmar)] {
        d->accept();
        if (alConfirmar) {
            alConfirmar();
        }
    });
    botones->addWidget(si, 1);
    col->addLayout(botones);
    d->open();
    return d;
}

} // namespace korvel::ui
