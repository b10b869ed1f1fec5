#pragma once

#include "app/presentation/widgets/bottom_sheet.h"

namespace korvel::ui {

// Opens `content` as a centred card when `anchor`'s window is at least `anchoDialogo` wide (at most 500 wide,
// 85 % of the height, 24 from the edges, radius 16), else as a bottom sheet up to 560 wide that may take the
// whole height. Either form closes on a tap outside or Escape with an invalid result.
BottomSheet* abrirModalAdaptable(QWidget* anchor, QWidget* content, BottomSheet::OnClosed onClosed = {},
                                 int anchoDialogo = 750);

// The console's form of it: the slate panel ground, a dialog at most `anchoMaximoDialogo` wide with corners of
// radius 20, else a sheet sized to its content that may take the whole height, top corners 24.
BottomSheet* abrirModalAdaptableOscuro(QWidget* anchor, QWidget* content, int anchoMaximoDialogo,
                                       BottomSheet::OnClosed onClosed = {}, int anchoDialogo = 750);

// A centred card that must be answered: neither a tap outside nor the sheet's own Escape closes it (the content
// decides what Escape does). For the authorisation, PIN and cash-register choice dialogs.
BottomSheet* abrirTarjetaObligatoria(QWidget* anchor, QWidget* content, int anchoMaximo);

// The options abrirModalAdaptable uses for a window `anchoVentana` wide.
BottomSheet::Options opcionesModalAdaptable(int anchoVentana, int anchoDialogo = 750);

} // namespace korvel::ui
