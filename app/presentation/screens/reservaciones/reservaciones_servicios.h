#pragma once

#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/mesas/reservacion.h"
#include "app/domain/entities/negocio/negocio.h"
#include "app/presentation/widgets/pos/configuracion_pedido.h"
#include "app/presentation/widgets/pos/modal_identificar_cliente.h"

#include <QFuture>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace korvel::core {
struct TimeOfDay;
}

namespace korvel::ui {

class CartProvider;
class CatalogoProvider;
class MesasProvider;
class NegocioProvider;
class ReservacionesProvider;

// What the reservation form, pre-order picker, seating and status sheets work with. The program fills
// `predeterminado()` at start; tests hand in their own holders and fakes for the dialogs of other screens.
struct ReservacionesServicios {
    std::shared_ptr<MesasProvider> mesas;
    std::shared_ptr<ReservacionesProvider> reservaciones;
    QPointer<CartProvider> carrito;
    QPointer<CatalogoProvider> catalogo;
    // Followed for the reservation length; none: 90 minutes and "Korvel" on the voucher.
    QPointer<NegocioProvider> negocio;

    using AlIdentificar = std::function<void(std::optional<ClienteIdentificadoResult>)>;
    std::function<void(QWidget* contexto, const OpcionesIdentificarCliente& opciones, AlIdentificar listo)>
        identificarCliente;
    // The product's modifier sheet; the callback gets the configuration or none when dismissed.
    std::function<void(QWidget* contexto, const domain::Producto& producto,
                       std::function<void(std::optional<ConfiguracionPedido>)> listo)>
        configurarProducto;
    // The voucher on the cash printers: address, name, phone, table names, reservation.
    std::function<QFuture<bool>(QWidget* contexto, const std::optional<QString>& direccion, const QString& nombre,
                                const std::optional<QString>& telefono, const QStringList& mesas,
                                const domain::Reservacion& reservacion)>
        imprimirTicket;
    // Closes every screen above the application's first one (the selling screen).
    std::function<void(QWidget* contexto)> volverAlInicio;

    std::optional<domain::Negocio> negocioActivo() const;

    static ReservacionesServicios& predeterminado();
};

} // namespace korvel::ui
