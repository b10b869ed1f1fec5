#pragma once

#include "app/domain/entities/carrito/cart_item.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

namespace korvel::ui {

// The customer's last look before the order goes: every line with its quantity, options, note and amount, and
// the total. It only shows and answers: true to place it, false to keep editing, none when dismissed.
class AutoservicioResumenDialog : public QDialog {
    Q_OBJECT
public:
    using Respuesta = std::function<void(std::optional<bool>)>;

    AutoservicioResumenDialog(const std::vector<domain::CartItem>& lineas, const QString& nombre, double total,
                              QWidget* parent = nullptr);

    // Opens it modal over `contexto`'s window; `respuesta` runs once when it closes.
    static AutoservicioResumenDialog* show(QWidget* contexto, const std::vector<domain::CartItem>& lineas,
                                           const QString& nombre, double total, Respuesta respuesta);

    // "Antes de mandarlo a cocina, Ana" (no comma without a name).
    static QString titulo(const QString& nombre);
    std::optional<bool> respuesta() const { return _respuesta; }

private:
    std::optional<bool> _respuesta;
};

} // namespace korvel::ui
