#pragma once

#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/presentation/providers/cart/cart_state.h"

#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QToolButton;
class QLabel;

namespace korvel::ui {

// The last look at the cart before an order leaves the terminal: its lines, where it goes and the total. It
// reads the cart once and does not follow it. Answers true on the call to action (or Enter), false on
// "Regresar", the close button or Escape; a tap outside does nothing.
class ModalResumenPedidoMesero : public QWidget {
    Q_OBJECT
public:
    static inline const QString kEnviar = QStringLiteral("Confirmar y enviar");
    static inline const QString kCobrar = QStringLiteral("Confirmar y cobrar");

    ModalResumenPedidoMesero(const CartState& carrito, const QString& ctaLabel, const QString& ctaIcon,
                             QWidget* parent = nullptr);

    static void show(QWidget* contexto, const CartState& carrito, std::function<void(bool)> respuesta,
                     const QString& ctaLabel = kEnviar, const QString& ctaIcon = QStringLiteral("send"));

    QPushButton* botonConfirmar() const { return _confirmar; }
    QPushButton* botonRegresar() const { return _regresar; }
    QToolButton* botonCerrar() const { return _cerrar; }
    QString subtitulo() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void responder(bool confirmado);

    QLabel* _subtitulo = nullptr;
    QPushButton* _confirmar = nullptr;
    QPushButton* _regresar = nullptr;
    QToolButton* _cerrar = nullptr;
};

// The customer's phone has an open order: merge the new ticket into it, or make it an order of its own.
// Answers 1 for the merge, 0 for a separate order; a tap outside, the close button or Escape answer nothing.
class DialogoConfirmarFusionCuentas : public QWidget {
    Q_OBJECT
public:
    enum Accion {
        cuentaSeparada = 0,
        fusionar = 1,
    };
    DialogoConfirmarFusionCuentas(const domain::VentaDraft& nuevo, const domain::Venta& cuenta,
                                  QWidget* parent = nullptr);

    static void show(QWidget* contexto, const domain::VentaDraft& nuevo, const domain::Venta& cuenta,
                     std::function<void(std::optional<Accion>)> respuesta);

    QPushButton* botonFusionar() const { return _fusionar; }
    QPushButton* botonSeparada() const { return _separada; }
    QToolButton* botonCerrar() const { return _cerrar; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void responder(std::optional<Accion> accion);

    QPushButton* _fusionar = nullptr;
    QPushButton* _separada = nullptr;
    QToolButton* _cerrar = nullptr;
};

} // namespace korvel::ui
