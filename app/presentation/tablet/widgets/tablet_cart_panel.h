#pragma once

#include "app/domain/enums/user_role.h"
#include "app/presentation/widgets/pos/cart/boton_ajustes_carrito.h"
#include "app/presentation/widgets/pos/cart/cart_item_rows.h"
#include "app/presentation/widgets/pos/cart/vista_carrito.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;
class QScrollArea;

namespace korvel::platform {
class Preferences;
}

namespace korvel::ui {

class CartProvider;
class FilasModalidadCarrito;
class HorariosProvider;
class ListaLineasCarrito;

// The footer's height limit: 72 % of the window, within 260 and 680.
int alturaMaximaFooterCarrito(int altoVentana);

// The ticket of the counter's selling view: header with the table and "Vaciar ticket", the lines (or the
// empty state), and a footer with the modality, the rows the modality asks for, the adjustments, the totals
// and the actions. It keeps nothing of its own: every change goes through the cart.
class TabletCartPanel : public QWidget {
    Q_OBJECT
public:
    using Dependencias = DependenciasVistaCarrito;
    TabletCartPanel(Dependencias deps, int width, QWidget* parent = nullptr);

    QStringList idsLineas() const;
    bool mostrandoVacio() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refrescar();
    void ajustarPie();
    QWidget* makeHeader();

    QString _firmaCabecera = QStringLiteral("-");
    std::optional<QString> cajaDeVenta() const;
    Dependencias _deps;
    QWidget* _header = nullptr;
    ListaLineasCarrito* _lista = nullptr;
    QWidget* _vacio = nullptr;
    QScrollArea* _scroll = nullptr;
    QScrollArea* _footerScroll = nullptr;
    PiezasCarrito _piezas;
};

} // namespace korvel::ui
