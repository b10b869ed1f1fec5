#pragma once

#include "app/domain/entities/actividad/registro_actividad.h"
#include "app/domain/entities/cortes_caja/corte_caja.h"
#include "app/domain/entities/cortes_caja/movimiento_caja.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/repositories/cortes_caja_repository.h"
#include "app/domain/services/cortes_caja/totales_corte.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::ui {

class CortesCajaProvider;

// The answer of the close authorisation: who approved with their PIN. No value means not authorised.
struct ResultadoAprobacionCierre {
    bool autorizado = true;
    QString nombreAutorizador;
    QString idAutorizador;
    QString metodoAutorizacion = QStringLiteral("pin_cajero");

    static ResultadoAprobacionCierre aprobado(const QString& id, const QString& nombre) {
        return {true, nombre, id, QStringLiteral("pin_cajero")};
    }
};

// Everything the cut ticket prints, as the flow has it after the close.
struct TicketCorteDatos {
    domain::CorteCaja corte;
    QString nombreCajero;
    int numeroVentas = 0;
    std::vector<domain::MovimientoCaja> movimientos;
    // Both none for a close without a count ("Sin conteo").
    std::optional<double> diferencia = 0.0;
    double efectivoEsperado = 0.0;
    std::optional<double> efectivoContado = 0.0;
    double entradas = 0.0;
    double reembolsos = 0.0;
    double salidas = 0.0;
    domain::TotalesVentasCorte totales;
    bool esCierrePreliminarOffline = false;
};

// Books a closed cut's sales as ledger income. The future ends when the booking is done or given up; it never
// fails the close.
class IngresoCorteLedger {
public:
    virtual ~IngresoCorteLedger() = default;
    virtual QFuture<void> alimentarIngresoPorCorteCaja(const QString& idCorte, const QString& idNegocio,
                                                       const QString& idUsuario) = 0;
};

// The answer to "¿Cerrar Caja?". With nothing counted the dialog offers to go back and count (cancelada), to
// close without a count, or to take the drawer as counted empty ($0.00).
enum class RespuestaCierreCaja {
    cancelada,
    confirmada,
    sinConteo,
    contadoEnCero,
};

// What the flow asks of the screen: its dialogs and its messages. A dialog answers through a future; no value
// (or false) stops the close. The screen may go away at any time: the flow holds it as a QPointer.
class CierreCajaHost {
public:
    virtual ~CierreCajaHost() = default;
    virtual QFuture<std::optional<std::vector<domain::Venta>>>
    elegirVentasACredito(const std::vector<domain::Venta>& pendientes) = 0;
    virtual QFuture<RespuestaCierreCaja> confirmarCierre(bool imprimir, bool hayConteo,
                                                         std::function<void(bool)> alCambiarImpresion) = 0;
    virtual QFuture<std::optional<ResultadoAprobacionCierre>> autorizarCierre(const QString& nombreCajero,
                                                                              bool hayConteo, const QString& idCorte,
                                                                              double efectivoContado,
                                                                              double efectivoEsperado) = 0;
    virtual void mostrarError(const QString& texto) = 0;
    virtual void setCerrando(bool cerrando) = 0;
    // Clears the messages and leaves the screen.
    virtual void salir() = 0;
};

// Who closes and for whom, read when the close starts.
struct Solicitante {
    QString id;
    QString nombre;
    QString rol; // the member name of the role ("cajero", "admin", "superAdmin")
};

// The services the close reaches. Empty functions are the pieces not built yet: no pending sales, nothing
// to free, nothing logged (a diagnostic line says so).
struct CierreCajaServicios {
    std::shared_ptr<CortesCajaProvider> cortes;
    std::function<QFuture<std::vector<domain::Venta>>(const QString& idNegocio)> ventasPendientes;
    // Moves the sales to customer credit; answers the error text, or none when done.
    std::function<QFuture<std::optional<QString>>(const QString& idCorte, const QStringList& idsVentas)> mandarACredito;
    std::function<QFuture<void>(const QString& idMesa)> liberarMesa;
    std::function<void()> refrescarPedidos;
    // `anchor` shows the printing outcome while it is shown.
    std::function<QFuture<void>(const TicketCorteDatos& ticket, QPointer<QWidget> anchor)> imprimirTicket;
    std::function<void(const domain::RegistroActividad& registro)> registrarEvento;
    std::shared_ptr<IngresoCorteLedger> ledger;
    // The business id when the cut has none; the requester (operator, else profile).
    std::function<std::optional<QString>()> idNegocioActivo;
    std::function<std::optional<Solicitante>()> solicitante;
    std::function<QFuture<void>(const QString& motivo)> logoutEmpleado;
};

// What the screen shows when "Cerrar caja" is pressed.
struct DatosCierre {
    domain::CorteCaja corte;
    QString nombreCajero;
    std::vector<domain::MovimientoCaja> movimientos;
    domain::TotalesVentasCorte totales;
    double efectivoEsperado = 0.0;
    double totalContado = 0.0;
    bool hayConteo = false;
    bool esCajero = false; // a cashier needs a PIN authorisation
    bool imprimirTicket = true;
};

inline const QString kMotivoCierre = QStringLiteral("Se realizó el corte de caja. Ingresa tu PIN nuevamente.");

// One close of one cut: pending sales asked, confirmation, authorisation (cashiers), then the sales moved to
// credit, fresh figures, the close, the ticket, the log, the ledger and the sign-out. Nothing changes before
// the close is confirmed and authorised. Lives on its own (parented to the state holder) so the steps after
// the close run even when the screen has gone; deletes itself at the end.
class CierreCajaFlow : public QObject {
    Q_OBJECT
public:
    enum class Fin {
        sinCambios, // stopped before anything changed
        errorCredito,
        errorCierre,
        cerrado,
    };

    ~CierreCajaFlow() override;
    static CierreCajaFlow* iniciar(CierreCajaServicios servicios, QObject* hostObjeto, CierreCajaHost* host,
                                   DatosCierre datos);

    // The print choice after the confirmation (the screen keeps it for another attempt).
    bool imprimirTicket() const { return _datos.imprimirTicket; }

signals:
    void imprimirCambiado(bool imprimir);
    void terminado(CierreCajaFlow::Fin fin);

private:
    CierreCajaFlow(CierreCajaServicios servicios, QObject* hostObjeto, CierreCajaHost* host, DatosCierre datos);
    CierreCajaHost* host() const { return _hostObjeto ? _host : nullptr; }
    void pedirPendientes();
    void confirmar(std::vector<domain::Venta> aCredito);
    void autorizar(std::vector<domain::Venta> aCredito);
    void moverACredito(std::vector<domain::Venta> aCredito, std::optional<ResultadoAprobacionCierre> aprobacion);
    void liberarMesas(std::vector<domain::Venta> ventas, size_t i, std::optional<ResultadoAprobacionCierre> a);
    void recargar(std::optional<ResultadoAprobacionCierre> aprobacion);
    void cerrar(std::optional<ResultadoAprobacionCierre> aprobacion);
    void despuesDelCierre(const domain::CorteCaja& cerrado, std::optional<ResultadoAprobacionCierre> aprobacion);
    void bitacoraYLibro(const domain::CorteCaja& cerrado, std::optional<ResultadoAprobacionCierre> aprobacion);
    void salir();
    void terminar(Fin fin);

    CierreCajaServicios _s;
    QPointer<QObject> _hostObjeto;
    CierreCajaHost* _host;
    DatosCierre _datos;
    domain::ResumenMovimientosCorte _resumen;
    // What the close stored and what the ticket and log print: a close with nothing counted stores no counted
    // cash and no difference, and its papers say "Sin conteo".
    std::optional<double> _contadoGuardado;
    std::optional<double> _diferencia;
};

} // namespace korvel::ui
