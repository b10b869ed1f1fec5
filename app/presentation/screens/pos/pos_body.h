#pragma once

#include "app/presentation/widgets/drawer/korvel_drawer.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace korvel::ui {

struct ShellServicios;
class BannerEdicionPedido;
class BottomSheet;
class CartBar;
class PosOrderActions;
class ProductGrid;

// The phone's selling screen under its header: the editing banner while an order is being edited, the
// phone-bridge slot, the products-without-kitchen notice, and the product grid of the filtered catalogue (or
// its loading or error state), with the floating cart bar over its bottom edge. The bar opens the cart
// sheet, whose three actions are this screen's order actions; they close the sheet when they complete.
class PosBody : public QWidget {
    Q_OBJECT
public:
    PosBody(std::shared_ptr<const ShellServicios> servicios, DrawerState drawer, QWidget* parent = nullptr);

    // Opens the cart sheet (the bar's tap).
    void abrirCarrito();

    CartBar* cartBar() const { return _cartBar; }
    ProductGrid* grid() const { return _grid; }
    // The open cart sheet, or none.
    BottomSheet* hoja() const;
    // The order actions of the phone face; none when the program gave no collaborators.
    PosOrderActions* acciones() const { return _acciones; }
    // What the grid area shows: "cargando", "error" or "productos".
    QString estadoGrid() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void crearAcciones();
    void refiltrar();
    void seguirEdicion();
    QWidget* makeBannerEdicion();
    void cancelarEdicion();
    void colocarBarra();

    std::shared_ptr<const ShellServicios> _servicios;
    DrawerState _drawer;
    QVBoxLayout* _columna = nullptr;
    QWidget* _banner = nullptr;
    BannerEdicionPedido* _edicion = nullptr;
    std::optional<QString> _folioMostrado;
    QStackedLayout* _area = nullptr;
    QWidget* _cargando = nullptr;
    QLabel* _error = nullptr;
    ProductGrid* _grid = nullptr;
    quint64 _generacion = 0;
    CartBar* _cartBar = nullptr;
    QPointer<BottomSheet> _hoja;
    PosOrderActions* _acciones = nullptr;
};

} // namespace korvel::ui
