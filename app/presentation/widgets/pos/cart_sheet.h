#pragma once

#include "app/presentation/widgets/pos/cart/vista_carrito.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QScrollArea;

namespace korvel::ui {

class BottomSheet;
class CartProvider;
class ListaLineasCarrito;

// The whole cart on a phone, in a bottom sheet: the lines, the order's modality with the rows it asks for,
// the ticket adjustments, the totals and the action footer. The actions are the selling screen's handlers;
// each runs with the sheet's content as its context, so its dialogs rise above the sheet and it can close
// it. Nothing in the sheet closes it when the cart changes.
class CartSheet : public QWidget {
    Q_OBJECT
public:
    using Dependencias = DependenciasVistaCarrito;

    // Of the window: as it opens, and the range the handle drags it in (below it closes).
    static constexpr double kAltura = 0.88;
    static constexpr double kAlturaMinima = 0.50;
    static constexpr double kAlturaMaxima = 0.95;

    // Opens the sheet over `contexto`'s window; `alCerrar` runs once it has closed, however.
    static BottomSheet* show(QWidget* contexto, Dependencias deps, std::function<void()> alCerrar = {});

    explicit CartSheet(Dependencias deps, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QStringList idsLineas() const;
    QString encabezado() const;

private:
    void refrescar();

    Dependencias _deps;
    QLabel* _cuenta = nullptr;
    ListaLineasCarrito* _lista = nullptr;
    PiezasCarrito _piezas;
};

} // namespace korvel::ui
