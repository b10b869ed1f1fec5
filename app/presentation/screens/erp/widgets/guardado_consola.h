#pragma once

#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QVariant>
#include <QWidget>

namespace korvel::ui::erp {

// Ends a console dialog's save with its outcome: a failure shows "Error al guardar: <error>" and keeps the dialog
// (everything typed stays), a success closes the dialog's sheet with the stored record.
template <typename T>
void terminarGuardadoConsola(QWidget* dialogo, const Resultado<T>& resultado) {
    if (!resultado.ok()) {
        SnackBar::show(dialogo->window(), QStringLiteral("Error al guardar: ") + resultado.error,
                       SnackBar::Kind::error);
        return;
    }
    if (auto* hoja = BottomSheet::of(dialogo)) {
        hoja->finish(QVariant::fromValue(*resultado.valor));
    }
}

} // namespace korvel::ui::erp
