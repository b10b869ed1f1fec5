#pragma once

#include "app/core/json/json.h"
#include "app/data/services/printing/ticket_venta_textos.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/cortes_caja/movimiento_caja.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/empleados/user_profile.h"
#include "app/domain/entities/estaciones/estacion_caja.h"
#include "app/domain/entities/estaciones/estacion_cocina.h"
#include "app/domain/entities/impresoras/printer_config.h"
#include "app/domain/entities/modulos/configuracion_modulos.h"
#include "app/domain/entities/negocio/negocio.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/presentation/providers/printers/destinos_impresion.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace korvel::ui {

// What the print coordinators read of the rest of the program. Each is optional: a missing one reads as
// "nothing" (no operator, no staff, modules off-the-shelf, no catalogue). The getters and the loaders run
// on the GUI thread; the look-ups marked blocking run on a print worker.
struct PrintServicios {
    std::function<std::optional<domain::Empleado>()> operador;
    std::function<std::optional<domain::UserProfile>()> perfil;
    std::function<std::vector<domain::Empleado>()> empleados;
    std::function<QFuture<void>(const QString& idNegocio)> cargarEmpleados;
    // The module switches when they are loaded for that business, else nullopt.
    std::function<std::optional<domain::ConfiguracionModulos>(const QString& idNegocio)> modulos;
    std::function<QFuture<void>(const QString& idNegocio)> cargarModulos;
    std::function<std::optional<domain::Negocio>()> negocio;
    std::function<std::vector<domain::Producto>()> productos;
    // Whether the sale (with its drafts) holds a car wash.
    std::function<bool(const domain::Venta&, const data::DraftsPorLinea&)> tieneAutolavado;

    // Blocking look-ups of the customer receipt (each given 2 s by the caller).
    std::function<std::vector<domain::MovimientoCaja>(const QString& idNegocio, const QString& folio,
                                                      const QDateTime& desde)>
        abonosDeVenta;
    // The row of "ventas" with "puntos_ganados", "puntos_canjeados", "descuento_puntos", or nullopt.
    std::function<std::optional<core::json::Json>(const QString& idVenta)> puntosDeVenta;
    // The customer's consolidated credit debt by phone (when given) or customer id, or nullopt.
    std::function<std::optional<double>(const QString& idNegocio, const std::optional<QString>& telefono,
                                        const std::optional<QString>& idCliente)>
        deudaConsolidada;
    // Downloads the logo of a web address (2 s each way); empty on any failure.
    std::function<QByteArray(const QString& url)> descargarLogo;
    std::function<bool()> bloquearMediosPesados;

    // The cash-station picker (a dialog from 750 wide, else a sheet). GUI thread.
    std::function<QFuture<DestinoImpresionResult>(QWidget* contexto, const QString& titulo)> seleccionarCaja;
};

} // namespace korvel::ui
