#pragma once

#include <QWidget>

#include <functional>

namespace korvel::ui {

// "Vinculaciones": the administrator's one entry to every way of connecting another device. Holds no state;
// each card closes the menu first and then opens its screen over the same window.
class VinculacionesSheet : public QWidget {
    Q_OBJECT
public:
    using Abrir = std::function<void(QWidget* sobre)>;
    struct Destinos {
        Abrir carrito;    // the cart-pairing sheet
        Abrir pc;         // the PC terminal sheet
        Abrir monitor;    // the web-monitor sheet
        Abrir terminales; // the linked-terminals page
    };

    // Opens the menu (at most 560 wide) over `contexto`'s window.
    static VinculacionesSheet* show(QWidget* contexto, Destinos destinos);

    explicit VinculacionesSheet(Destinos destinos, QWidget* parent = nullptr);

private:
    void elegir(const Abrir& abrir);

    Destinos _destinos;
};

} // namespace korvel::ui
