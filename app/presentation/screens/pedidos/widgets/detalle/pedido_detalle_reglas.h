#pragma once

#include "app/domain/entities/cortes_caja/movimiento_caja.h"
#include "app/domain/entities/marketing/cupon.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/domain/enums/user_role.h"

#include <QString>

#include <optional>
#include <vector>

// What the order detail decides from the order alone: which buttons its action bar offers for the acting
// role, and the money figures its cards show.
namespace korvel::ui::pedido_detalle {

enum class Boton {
    propina,
    precuenta,
    dividir,
    editar,
    cancelar,
    confirmarDevolucion,
    cargarARepartidor,
    cobrarSeleccion,
    cancelarDivision,
    cobrar,
    entregarARepartidor,
    limpiarMesa,
    marcarEntregado,
};

enum class Tono {
    verde,
    azul,
    rojo,
    ambar,
    gris,
};

struct BotonBarra {
    Boton tipo;
    QString etiqueta;
    Tono tono;
    bool relleno = false;
    bool habilitado = true;
};

struct BarraAcciones {
    // Set when there is no button at all (cancelled order, confirmed return).
    QString sinAcciones;
    // The main buttons, side by side (the split ones stack in the wide form).
    std::vector<BotonBarra> principales;
    std::vector<BotonBarra> secundarios;
};

struct Hechos {
    bool cancelada = false;
    bool devolucionPendiente = false;
    bool devolucionConfirmada = false;
    bool meseroOLavador = false;
    bool gerente = false;
    bool cajero = false;
    bool creditoPendiente = false;
    bool sinPagar = false;
    bool agendado = false;
    bool envio = false;
    bool conVehiculo = false;
    bool puedeCobrar = false;
    bool puedeEntregar = false;
    bool puedeEditar = false;
    bool puedeCancelar = false;
    bool propinaVisible = false;
    bool puedeDividir = false;
};

Hechos hechos(const domain::Venta& venta, std::optional<domain::UserRole> rol);
// What is still to pay (owed on a credit order), to the centavo, never below 0.
double saldoPendiente(const domain::Venta& venta);
BarraAcciones barraAcciones(const domain::Venta& venta, std::optional<domain::UserRole> rol, bool modoDivision,
                            double totalSeleccion);

// The order's markup over its own prices: from the POS total when it lies within the subtotal, else the
// stored gain.
double markupEfectivo(const domain::Venta& venta);
// The POS total when above 0, else the subtotal.
double costoOriginal(const domain::Venta& venta);
// "Abono (5 Mar 12:05 AM)".
QString etiquetaAbono(const QDateTime& creadoEn);
// "Servicio (10%)" or "Cargo extra", and the amount: a percentage applies to the order's subtotal.
struct FilaCargo {
    QString etiqueta;
    double monto = 0.0;
};
std::vector<FilaCargo> filasCargosExtra(const domain::Venta& venta);

// The order as edited after one of its lines was cancelled: the remaining lines, the money worked out again
// from them in centavos and the stored order's other values. A coupon whose minimum the rest no longer reaches
// is dropped, the manual part of the discount stays; every extra charge is worked out on the new subtotal and
// sent as the list, its summary fields derived from it as the cart does. `cupon` is the order's coupon as
// looked up (none when it has none or it was not found).
domain::VentaDraft ventaSinLinea(const domain::Venta& venta,
                                 const std::vector<std::pair<QString, domain::DetalleVentaDraft>>& lineas,
                                 const QString& idDetalleCancelado, const std::optional<domain::Cupon>& cupon,
                                 const QString& idNegocio, const QString& idUsuarioPerfil);

} // namespace korvel::ui::pedido_detalle
