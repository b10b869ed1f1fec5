/*
 * Builds a flat button that serves as a whole list row, with an icon, a title and a count badge
 * laid out inside it. The provider drives the row: its changed signal refreshes the badge and the
 * visibility together, while a click on the button runs the callback. All the wiring is done once,
 * at creation, so the caller only has to place the row.
 */
#include "app/presentation/widgets/fila_registros_no_sincronizados.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/presentation/providers/registros_no_sincronizados_provider.h"
#include "app/presentation/widgets/notification_badge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace korvel::ui {

// The row is created without a parent, so the caller takes ownership by placing it in a layout or
// under a parent.
QPushButton* crearFilaRegistrosNoSincronizados(const std::shared_ptr<RegistrosNoSincronizadosProvider>& registros,
                                               bool oscura, std::function<void()> alTocar) {
    auto* fila = new QPushButton;
    fila->setCursor(Qt::PointingHandCursor);
    fila->setFlat(true);
    fila->setMinimumHeight(44);
    fila->setStyleSheet(oscura ? QStringLiteral("QPushButton { text-align: left; border: none; border-radius: 10px; }")
                               : QStringLiteral("QPushButton { text-align: left; border: none; border-bottom: 1px "
                                                "solid %1; }")
                                     .arg(core::cssColor(core::brand::neutralBorder)));
    auto* layout = new QHBoxLayout(fila);
    layout->setContentsMargins(oscura ? 20 : 16, 6, oscura ? 20 : 16, 6);
    layout->setSpacing(oscura ? 12 : 10);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("sync_problem").pixmap(20, core::brand::warning, fila->devicePixelRatioF()));
    // The button's children let the mouse through, so a press on the icon, title or badge still
    // reaches the button as a click.
    icono->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(icono);
    auto* etiqueta = new QLabel(QStringLiteral("Registros no sincronizados"));
    etiqueta->setObjectName(QStringLiteral("label"));
    etiqueta->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
    etiqueta->setStyleSheet(
        QStringLiteral("color: %1;").arg(core::cssColor(oscura ? core::brand::neutralFill : core::brand::text)));
    etiqueta->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The title takes the spare width, which pushes the badge to the right edge.
    layout->addWidget(etiqueta, 1);
    auto* insignia = new NotificationBadge(0, core::brand::danger);
    insignia->setObjectName(QStringLiteral("badge"));
    insignia->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(insignia);
    // Shown only while there is something to review; the count follows the list.
    const auto seguir = [fila, insignia, registros] {
        insignia->setCount(registros->cuenta());
        fila->setVisible(registros->cuenta() > 0);
    };
    // The first call sets the state the provider already has; the signal reports only later
    // changes.
    seguir();
    // With the row as context, the connection ends when the row is destroyed, so the raw pointers
    // in the lambda stay valid. The captured shared pointer keeps the provider alive until then.
    QObject::connect(registros.get(), &RegistrosNoSincronizadosProvider::changed, fila, seguir);
    QObject::connect(fila, &QPushButton::clicked, fila, [alTocar = std::move(alTocar)] {
        if (alTocar) {
            alTocar();
        }
    });
    return fila;
}

} // namespace korvel::ui
