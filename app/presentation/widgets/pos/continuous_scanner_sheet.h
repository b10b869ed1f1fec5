#pragma once

#include <memory>

class QWidget;

namespace korvel::ui {

class BottomSheet;
class CartProvider;
class CatalogoProvider;
class PreciosProgramadosProvider;

// The continuous scanning mode of the phone's selling screen. A desktop has no rear camera, so the sheet
// shows the place the camera view takes on a phone or tablet: nothing is decoded and nothing reaches the
// cart from it. The selling screen's holders are handed on at opening, for a camera view to work on the
// same catalogue, cart and scheduled prices.
class ContinuousScannerSheet {
public:
    struct Estado {
        std::shared_ptr<CatalogoProvider> catalogo;
        std::shared_ptr<CartProvider> cart;
        std::shared_ptr<PreciosProgramadosProvider> precios;
    };

    static constexpr int kMaxWidth = 560;

    // Opens the sheet over `anchor`'s window and returns at once; closed by its button, a downward drag, a tap
    // outside it or Escape.
    static BottomSheet* show(QWidget* anchor, Estado estado);
};

} // namespace korvel::ui
