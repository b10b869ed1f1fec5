#pragma once

#include "app/presentation/widgets/bottom_sheet.h"

#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace korvel::ui {

// Opens a station form as a sheet (at most 560 wide) over `contexto`'s window; the sheet closes when the form
// emits `guardada`, and `alTerminar` gets that station, or nothing when the sheet was closed without saving.
template <typename Form, typename Estacion>
void abrirFormularioEstacion(QWidget* contexto, Form* form,
                             std::function<void(const std::optional<Estacion>&)> alTerminar) {
    BottomSheet::Options opciones;
    opciones.maxWidth = 560;
    opciones.maxHeightFactor = 0.95;
    auto guardada = std::make_shared<std::optional<Estacion>>();
    QObject::connect(form, &Form::guardada, form, [form, guardada](const Estacion& estacion) {
        *guardada = estacion;
        if (auto* hoja = BottomSheet::of(form)) {
            hoja->finish(QVariant(true));
        }
    });
    BottomSheet::show(contexto, form, opciones, [guardada, alTerminar](const QVariant&) {
        if (alTerminar) {
            alTerminar(*guardada);
        }
    });
}

} // namespace korvel::ui
