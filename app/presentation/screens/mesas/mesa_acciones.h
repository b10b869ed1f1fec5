#pragma once

#include "app/domain/entities/cortes_caja/cajita_propina.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/enums/user_role.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/presentation/providers/registro_actividad_provider.h"
#include "app/presentation/widgets/pos/dialogs/dialogos_pin.h"
#include "app/presentation/widgets/pos/modal_identificar_cliente.h"

#include <QFuture>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace korvel::ui {

// Who acts on a table: the active operator, else the signed-in profile.
struct SolicitanteMesa {
    QString id;
    QString nombre = QStringLiteral("Cajero");
    std::optional<domain::UserRole> rol;

    bool esMeseroOLavador() const { return rol == domain::UserRole::mesero || rol == domain::UserRole::lavador; }
    bool esAdmin() const { return rol == domain::UserRole::admin || rol == domain::UserRole::superAdmin; }
};

// The administrator who approved a cancellation with a PIN.
struct AprobadorMesa {
    QString id;
    QString nombre;
};

// The customer named for an order that leaves its table.
using ClienteMesa = ClienteIdentificadoResult;

// What the tip editor reads and writes; every call may be missing in a program without that piece.
struct PropinaMesaServicios {
    std::function<QFuture<std::vector<domain::CajitaPropina>>(const QString& idNegocio)> cargarCajitas;
    // Stores the tip and the new total; answers the sale as stored.
    std::function<QFuture<domain::Venta>(const QString& idVenta, double nuevoTotal, double propina)> guardarPropina;
    std::function<QFuture<void>(const QString& idCajita, const QString& idNegocio, const QString& idVenta)>
        asignarCajita;
};

// Everything the occupied-table sheet and its actions use beyond the floor-plan holder. A missing call
// leaves its action out (or does nothing), so a test gives only what it exercises.
struct MesaAccionesServicios {
    std::function<SolicitanteMesa()> solicitante;
    std::function<std::optional<QString>()> idNegocio;
    // The name of the staff member with that user id (the staff list, else the operator or the profile);
    // empty when none.
    std::function<QString(const QString& idUsuario)> nombreEmpleado;
    // The sale and its lines as loaded for editing.
    std::function<QFuture<domain::VentaParaEditar>(const QString& idVenta)> cargarVenta;
    // Reloads the orders board (its loaded sales are the page's `ventas`).
    std::function<QFuture<void>()> refrescarPedidos;
    std::function<QFuture<void>(const QString& idNegocio, const QString& idVenta)> marcarEntregado;
    std::function<QFuture<void>(const QString& idVenta, const std::optional<QString>& idMesaDestino,
                                const std::optional<QString>& idCliente, const std::optional<QString>& nombre,
                                const std::optional<QString>& telefono)>
        transferir;
    // Answers what the kitchen had finished of the order (read before the cancellation), none when unknown.
    std::function<QFuture<std::optional<QStringList>>(const QString& idVenta)> cancelarVenta;
    // Books the refund of a cancelled paid sale on its cut; `montoPagado` is what the customer paid (the
    // booking itself separates the wallet part).
    std::function<QFuture<void>(QWidget* contexto, const domain::Venta& venta, double montoPagado)> registrarDevolucion;
    std::function<void(const RegistroActividadProvider::Evento&)> registrarEvento;
    // The administrator's PIN for a cashier's cancellation; none when refused or closed.
    std::function<void(QWidget* contexto, const SolicitudAutorizacion&,
                       std::function<void(std::optional<AprobadorMesa>)>)>
        autorizarAdmin;
    std::function<void(QWidget* contexto, const domain::Venta&)> imprimirPrecuenta;
    std::function<void(QWidget* contexto, const domain::Venta&)> reimprimirComanda;
    // The cancellation ticket of what the kitchen had not finished (`terminadas`, from `cancelarVenta`).
    std::function<void(QWidget* contexto, const domain::Venta&, const std::optional<QStringList>& terminadas)>
        imprimirCancelacionCocina;
    std::function<void(QWidget* contexto, const domain::Venta&)> verDetalles;
    // The customer identification for a detach; none when closed without a customer.
    std::function<void(QWidget* contexto, const QString& nombreMesa, std::function<void(std::optional<ClienteMesa>)>)>
        identificarCliente;
    PropinaMesaServicios propina;
};

// Of a table's active sales, the one the summary shows: the first pending, else the first paid, else the first.
std::optional<domain::Venta> ventaMostrada(const std::vector<domain::Venta>& activas);

// What a cancellation of `venta` hands back in cash: what was paid minus the wallet part, never below 0;
// due only for a paid sale that is not scheduled.
struct ReembolsoCancelacion {
    bool pagada = false;
    bool agendada = false;
    double montoPagado = 0.0;
    double parteBilletera = 0.0;
    double efectivo = 0.0;
    bool requiereReembolso = false;
};
ReembolsoCancelacion reembolsoCancelacion(const domain::Venta& venta);

// Roles that may cancel a seated order: administrators at once, a cashier with an administrator's PIN.
bool puedeCancelarPedidoMesa(const SolicitanteMesa& solicitante);

} // namespace korvel::ui
