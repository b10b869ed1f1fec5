#pragma once

#include <QPushButton>

#include <functional>
#include <memory>

class QVariantAnimation;

namespace korvel::ui {

class CartProvider;

// The floating bar at the bottom of a selling screen: the number of articles and the subtotal in whole pesos
// ("TOCA PARA REVISAR"), shown only while the cart holds something; it slides in with the first article and
// out when the cart empties, and bumps when the count changes. A tap runs the host's callback (the phone opens
// the cart sheet, the medium tablet window the end drawer). The host places it.
class CartBar : public QPushButton {
    Q_OBJECT
public:
    CartBar(std::shared_ptr<CartProvider> cart, std::function<void()> alTocar, QWidget* parent = nullptr);

    static constexpr int kAltura = 64;

    int cantidad() const { return _cantidad; }
    // "2 artículos · $150", as the bar reads.
    QString resumen() const { return text(); }
    // How often the count bump played.
    int rebotes() const { return _rebotes; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void seguirCarrito();
    void animarVisible(bool visible);

    std::shared_ptr<CartProvider> _cart;
    int _cantidad = -1;
    bool _visible = false;
    double _presencia = 0; // 0 hidden (slid down, transparent), 1 in place
    double _escala = 1;
    int _rebotes = 0;
    QVariantAnimation* _entrada = nullptr;
    QVariantAnimation* _rebote = nullptr;
};

} // namespace korvel::ui
