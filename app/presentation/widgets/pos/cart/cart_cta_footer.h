#pragma once

#include "app/presentation/widgets/pos/cart/cart_views_rules.h"

#include <QPushButton>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;

namespace korvel::platform {
class Preferences;
}

namespace korvel::ui {

class CartProvider;

// The brand-gradient action button (medium haptic) and its outlined companion (light haptic).
class PrimaryCtaButton : public QPushButton {
    Q_OBJECT
public:
    PrimaryCtaButton(const QString& label, const QString& icon, int height, QWidget* parent = nullptr);
    void setLabel(const QString& label);
};
class SecondaryCtaButton : public QPushButton {
    Q_OBJECT
public:
    SecondaryCtaButton(const QString& label, const QString& icon, int height, QWidget* parent = nullptr);
    void setLabel(const QString& label);
};

// A hint in place of the buttons while the order context is incomplete.
class CtaHint : public QWidget {
    Q_OBJECT
public:
    CtaHint(const QString& text, cart::PaletaHint paleta, QWidget* parent = nullptr);
    QString text() const;
};

// What the cart offers now: charge, send, book or save, or a hint of what is missing. The buttons run the
// selling screen's handlers. Where a waiting ticket may be printed it offers the switch bound to the device
// preference "imprimir_orden_cliente_automatico".
class CartCtaFooter : public QWidget {
    Q_OBJECT
public:
    struct Acciones {
        std::function<void()> cobrar;
        std::function<void()> enviar;
        std::function<void()> guardar;
    };
    CartCtaFooter(std::shared_ptr<CartProvider> cart, std::shared_ptr<platform::Preferences> preferences,
                  std::optional<domain::UserRole> rol, bool tablet, Acciones acciones, QWidget* parent = nullptr);

    static const QString kPreferenciaTicketEspera;
    const cart::EleccionCta& eleccion() const { return _eleccion; }
    QCheckBox* interruptor() const { return _interruptor; }

private:
    void refrescar();
    bool leerPreferencia() const;

    std::shared_ptr<CartProvider> _cart;
    std::shared_ptr<platform::Preferences> _preferences;
    std::optional<domain::UserRole> _rol;
    bool _tablet;
    Acciones _acciones;
    cart::EleccionCta _eleccion;
    QString _forma; // what is built for `_eleccion`, all but the buttons' labels (they carry the total)
    QCheckBox* _interruptor = nullptr;
    PrimaryCtaButton* _primario = nullptr;
    SecondaryCtaButton* _secundario = nullptr;
};

} // namespace korvel::ui
