#include "app/presentation/widgets/modal_adaptable.h"

namespace korvel::ui {

BottomSheet::Options opcionesModalAdaptable(int anchoVentana, int anchoDialogo) {
    BottomSheet::Options opciones;
    if (anchoVentana >= anchoDialogo) {
        opciones.placement = BottomSheet::Placement::centre;
        opciones.maxWidth = 500;
        opciones.maxHeightFactor = 0.85;
        opciones.margin = 24;
    } else {
        opciones.placement = BottomSheet::Placement::bottom;
        opciones.maxWidth = 560;
        opciones.maxHeightFactor = 1.0;
    }
    return opciones;
}

BottomSheet* abrirModalAdaptable(QWidget* anchor, QWidget* content, BottomSheet::OnClosed onClosed, int anchoDialogo) {
    const int ancho = anchor != nullptr ? anchor->window()->width() : 0;
    return BottomSheet::show(anchor, content, opcionesModalAdaptable(ancho, anchoDialogo), std::move(onClosed));
}

BottomSheet* abrirModalAdaptableOscuro(QWidget* anchor, QWidget* content, int anchoMaximoDialogo,
                                       BottomSheet::OnClosed onClosed, int anchoDialogo) {
    const int ancho = anchor != nullptr ? anchor->window()->width() : 0;
    BottomSheet::Options opciones = opcionesModalAdaptable(ancho, anchoDialogo);
    opciones.dark = true;
    opciones.darkPanel = true;
    if (opciones.placement == BottomSheet::Placement::centre) {
        opciones.maxWidth = anchoMaximoDialogo;
        opciones.centreRadius = 20;
    }
    return BottomSheet::show(anchor, content, opciones, std::move(onClosed));
}

} // namespace korvel::ui

namespace korvel::ui {

BottomSheet* abrirTarjetaObligatoria(QWidget* anchor, QWidget* content, int anchoMaximo) {
    BottomSheet::Options opciones;
    opciones.placement = BottomSheet::Placement::centre;
    opciones.maxWidth = anchoMaximo;
    opciones.dismissible = false;
    opciones.scrimDismisses = false;
    return BottomSheet::show(anchor, content, opciones);
}

} // namespace korvel::ui
