#pragma once

#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/empleados/user_profile.h"
#include "app/presentation/screens/caja/cierre_caja_flow.h"
#include "app/presentation/screens/caja/corte_caja_rules.h"
#include "app/presentation/screens/caja/widgets/dialogs/dialogo_registrar_movimiento_caja.h"
#include "app/presentation/screens/caja/widgets/dialogs/dialogos_cierre.h"
#include "app/presentation/screens/caja/widgets/dialogs/informe_corte_caja_dialog.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace korvel::ui {

class CortesCajaProvider;
class CorteConteoFisicoTab;
class RegistrosNoSincronizadosProvider;

struct CorteCajaServicios {
    std::shared_ptr<CortesCajaProvider> cortes;
    std::function<std::optional<domain::UserProfile>()> perfil;
    std::function<std::optional<QString>()> idNegocioActivo;
    std::function<std::optional<domain::Empleado>()> operador;
    std::function<std::vector<domain::Empleado>()> empleados;
    std::function<bool()> empleadosOcupado;
    std::function<void(std::function<void()> listo)> cargarEmpleados;
    CierreCajaServicios cierre;
    AutorizacionCierreServicios autorizacion;
    // Opens a register for a user (the closed-register view); pushed as a page.
    std::function<QWidget*(std::optional<QString> idUsuario, std::optional<QString> nombre)> apertura;
    // "Operar en una caja abierta": the register chooser over `contexto`; none: the button is not offered.
    std::function<QFuture<bool>(QWidget* contexto)> elegirCajaAbierta;
    // A movement's voucher printed again (never the drawer); none: the rows carry no reprint button.
    std::function<void(QWidget* contexto, const domain::MovimientoCaja& movimiento, const QString& nombreCajero)>
        reimprimirMovimiento;
    // The records the backend refused for good: an administrator's way to their screen while there are any.
    std::shared_ptr<RegistrosNoSincronizadosProvider> registrosNoSincronizados;
    // The cut history page ("Historial de cortes"); none: a labelled placeholder.
    std::function<QWidget*()> historial;
    // The PDF report of the shown cut (administrators); this terminal's register name for it.
    InformeCorteServicios informe;
    std::function<QString()> nombreEstacion;
    // The cash movement dialog and the tip-jar card and dialogs.
    MovimientoCajaServicios movimientos;
};

// The open cut of a register: watched, counted and closed. A cashier sees their own cut and counts blind;
// an administrator sees the expected amounts and may pick any cashier. The close runs as CierreCajaFlow with
// this screen as its dialog host; a successful close leaves the screen and signs the operator out.
class CorteCajaScreen : public QWidget, public CierreCajaHost {
    Q_OBJECT
public:
    explicit CorteCajaScreen(CorteCajaServicios servicios, QWidget* parent = nullptr);
    ~CorteCajaScreen() override;

    const corte::Conteo& conteo() const { return _conteo; }
    int tabActual() const { return _tabActual; }
    bool cerrando() const { return _cerrando; }
    bool imprimirTicket() const { return _imprimirTicket; }
    corte::Vista vista() const;
    bool usaTableta() const { return width() >= 750; }
    // Whether the body waits for the first totals of the shown cut.
    bool esperandoTotales() const;

    void incrementar(double denominacion);
    void decrementar(double denominacion);
    void limpiarConteo();
    void cerrarCaja();

    // --- dialog host
    QFuture<std::optional<std::vector<domain::Venta>>>
    elegirVentasACredito(const std::vector<domain::Venta>& pendientes) override;
    QFuture<RespuestaCierreCaja> confirmarCierre(bool imprimir, bool hayConteo,
                                                 std::function<void(bool)> alCambiarImpresion) override;
    QFuture<std::optional<ResultadoAprobacionCierre>> autorizarCierre(const QString& nombreCajero, bool hayConteo,
                                                                      const QString& idCorte, double efectivoContado,
                                                                      double efectivoEsperado) override;
    void mostrarError(const QString& texto) override;
    void setCerrando(bool cerrando) override;
    void salir() override;

public slots:
    void programarReconstruccion();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Derivado {
        corte::Vista vista = corte::Vista::restringida;
        std::optional<QString> usuarioCajaId;
        QString nombreCajero;
        std::optional<domain::CorteCaja> corte;
        std::vector<domain::MovimientoCaja> movimientos;
        domain::ResumenMovimientosCorte resumen;
        domain::TotalesVentasCorte totales;
        double efectivoEsperado = 0.0;
    };
    Derivado derivar() const;
    void reconstruir();
    void construirContenido();
    void cargarTotales(const QString& idCorte);
    void cerrarPantalla();
    void abrirMovimiento();
    void abrirInforme();
    QWidget* construirCuerpo(const Derivado& d, bool tableta);
    QWidget* tarjetaCajitas(const Derivado& d);

    CorteCajaServicios _s;
    corte::Conteo _conteo = corte::conteoInicial();
    int _tabActual = 0;
    bool _imprimirTicket = true;
    bool _cerrando = false;
    bool _flujoEnCurso = false;
    std::optional<QString> _idCorteTotales;
    std::optional<domain::TotalesVentasCorte> _totales;
    bool _reconstruccionPendiente = false;
    bool _ultimaTableta = false;

    QVBoxLayout* _raiz = nullptr;
    QWidget* _contenido = nullptr;
    QPointer<CorteConteoFisicoTab> _tabConteo;
};

} // namespace korvel::ui
