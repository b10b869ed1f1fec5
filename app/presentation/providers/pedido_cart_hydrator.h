#pragma once

#include "app/domain/entities/carrito/cart_item.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/marketing/cupon.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/domain/enums/user_role.h"
#include "app/presentation/providers/cart/cart_carga.h"

#include <QFuture>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QObject;

namespace korvel::ui {

class CartProvider;

// A stored order's lines by line key, in order (the key becomes the cart line's id).
using DraftsPedido = std::vector<std::pair<QString, domain::DetalleVentaDraft>>;

struct LineasHidratadas {
    std::vector<domain::CartItem> lineas;
    // The names of the lines whose product is no longer in the catalogue.
    QStringList omitidos;
};

// Puts a stored order back into the cart to edit it or add to it (order detail, board, table tap, kiosk).
// The line rebuild is pure; the wrapper reads the coupon in the background, loads the cart on the GUI thread
// and applies a late points balance only while the cart still edits that order.
class PedidoCartHydrator {
public:
    enum class Tono {
        aviso, // amber
        error, // red
    };

    struct Negocio {
        bool fidelidadActiva = false;
        double valorPunto = 0.0;
        std::int64_t minimoPuntosCanje = 0;
    };

    struct Dependencias {
        std::shared_ptr<CartProvider> carrito;
        std::function<std::vector<domain::Producto>()> productos;
        // Blocking reads, run off the GUI thread; any failure counts as none.
        std::function<std::optional<domain::Cupon>(const QString& idCupon)> buscarCupon;
        std::function<std::optional<int>(const QString& idCliente, const QString& idNegocio)> leerPuntos;
        // The active business's loyalty settings; none without a business.
        std::function<std::optional<Negocio>()> negocio;
    };

    struct Opciones {
        std::optional<DraftsPedido> drafts;
        std::optional<QString> mesaOverride;
        std::optional<QString> mesaIdOverride;
        bool permitirListaVacia = false;
        std::function<void(const QString& texto, Tono tono)> onSnack;
    };

    static DraftsPedido draftsFromVenta(const domain::Venta& venta);
    static DraftsPedido draftsFromList(const std::vector<domain::DetalleVentaDraft>& lista);
    static LineasHidratadas construirLineas(const DraftsPedido& drafts, const std::vector<domain::Producto>& catalogo);
    // The cart's load of the order. With a coupon only the manual part of the stored discount stays.
    static VentaParaEdicion ventaParaEdicion(const domain::Venta& venta, std::vector<domain::CartItem> lineas,
                                             const std::optional<domain::Cupon>& cupon, const Opciones& opciones,
                                             const std::optional<Negocio>& negocio);
    // Administrators and cashiers edit orders.
    static bool puedeEditar(std::optional<domain::UserRole> rol);

    explicit PedidoCartHydrator(Dependencias dependencias);

    // True when the cart now holds the order. `contexto` is the calling screen: gone before the coupon is
    // read, nothing happens and the answer is false.
    QFuture<bool> hidratarVentaEnCarrito(QObject* contexto, const domain::Venta& venta, Opciones opciones);
    QFuture<bool> hidratarVentaEnCarrito(QObject* contexto, const domain::Venta& venta);

private:
    Dependencias _deps;
};

} // namespace korvel::ui
