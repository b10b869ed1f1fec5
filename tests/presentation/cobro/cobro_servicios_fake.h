/*
 * Stands in for the services and the screen that a checkout confirmation talks to, so tests can
 * run it without network, printer or window. One object hands out a table of callbacks that write
 * down what they were asked and answer from fields the test sets; a second one plays the screen
 * and keeps what it was told. Service answers are futures that have already finished, or plain
 * values. A test sets the answers, starts the operation, runs the event loop until its future ends
 * and then reads the records.
 */
#pragma once

#include "app/core/errors/korvel_exception.h"
#include "app/presentation/providers/cobro/cobro_flow_coordinator.h"
#include "app/presentation/providers/cobro/cobro_state.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPromise>

#include <map>
#include <memory>
#include <set>

namespace korvel::test::cobro {

using namespace korvel::ui;

inline QFuture<void> ok() {
    return QtFuture::makeReadyFuture();
}

// The exception has to be stored before finish(). The returned future shares the promise's state,
// so it still holds the error once the local promise is gone, and reading its result throws it.
inline QFuture<void> falla(const QString& texto) {
    QPromise<void> p;
    p.start();
    p.setException(std::make_exception_ptr(core::KorvelException(texto)));
    p.finish();
    return p.future();
}

// Plain holders behind the checkout: each call is recorded, each answer is set by the test.
struct FakeCobro {
    // All services that write here share one list, so a test can check the order between them.
    // Messages, connection checks and cart clears are kept elsewhere, so their place in that order
    // is not visible.
    QStringList llamadas; // "crearPedido", "cobrar:<id>", "mov:<concepto>", "ticket", "cajon:<motivo>", ...
    std::vector<domain::VentaDraft> drafts;
    std::vector<VentasProvider::Cobro> cobros;
    std::vector<VentasProvider::CobroSeleccion> selecciones;
    std::vector<MovimientoCobro> movimientos;
    std::vector<std::pair<QString, SnackBar::Kind>> mensajes;
    std::vector<domain::Venta> ticketsImpresos;
    std::vector<ComprobanteAbonoCredito> comprobantes;
    // Kept apart from the call text, so a test can compare the ids of two attempts without knowing
    // their values beforehand.
    QStringList idsOperacion;
    // Holds both kinds of connection call: a check adds the bare action, a warning adds it after
    // "aviso:".
    QStringList guardias;
    QStringList lineasLog;

    std::optional<QString> corte = QStringLiteral("corte-1");
    bool enLinea = true;
    // Empty by default, so creating an order yields none until a test puts a sale here.
    std::optional<domain::Venta> creada;
    QString error = QStringLiteral("sin conexión");
    // Per sale id: the change to answer, or none (the charge fails).
    std::map<QString, std::optional<double>> cambioPorVenta;
    // Answers for sales without an entry in the map. Zero is a successful charge with no change;
    // clearing it makes each unlisted sale fail.
    std::optional<double> cambioPorDefecto = 0.0;
    bool abonoOk = true;
    // Sale ids whose move to credit answers with no sale; the attempt is still recorded.
    std::set<QString> creditoFalla;
    std::optional<QString> limiteCredito;
    bool ticketFalla = false;
    bool sincronizaOk = true;
    double envioEntregado = 0.0;
    std::optional<domain::Venta> enTablero;
    int cartClears = 0;

    // The callbacks hold a pointer to this object, so it must outlive the returned table and stay
    // where it is. They read the fields when called, which lets a test change an answer midway
    // through a checkout.
    CobroServicios servicios(QWidget* raiz = nullptr) {
        CobroServicios s;
        s.raiz = [raiz] { return raiz; };
        s.mensaje = [this](QWidget*, const QString& t, SnackBar::Kind k, int) { mensajes.emplace_back(t, k); };
        s.log = [this](const QString& l) { lineasLog << l; };
        s.corteOperativoId = [this] { return corte; };
        s.requiereInternet = [this](const QString& accion) {
            guardias << accion;
            return enLinea;
        };
        s.avisarSinInternet = [this](const QString& accion) { guardias << QStringLiteral("aviso:") + accion; };
        // A folio starting with "OFF-" is all it takes to make a sale count as queued offline.
        s.soloEnColaOffline = [](const domain::Venta& v) { return v.folio.startsWith(QStringLiteral("OFF-")); };
        s.idNegocio = [] { return QStringLiteral("neg-1"); };
        s.usuario = [] { return std::pair{QStringLiteral("u-1"), QStringLiteral("Ana")}; };
        s.crearPedido = [this](const domain::VentaDraft& d) {
            llamadas << QStringLiteral("crearPedido");
            drafts.push_back(d);
            return QtFuture::makeReadyFuture(creada);
        };
        s.cobrar = [this](const VentasProvider::Cobro& c) {
            llamadas << QStringLiteral("cobrar:") + c.idVenta;
            cobros.push_back(c);
            // Looked up with find so that a missing id and an id mapped to no value stay
            // different. With "v2" mapped to none, v2 fails while v1 still gets the default.
            const auto it = cambioPorVenta.find(c.idVenta);
            return QtFuture::makeReadyFuture(it != cambioPorVenta.end() ? it->second : cambioPorDefecto);
        };
        s.cobrarSeleccion = [this](const VentasProvider::CobroSeleccion& c) {
            llamadas << QStringLiteral("cobrarSeleccion:") + c.idVenta;
            selecciones.push_back(c);
            // Echoes the change the caller worked out. The per-sale answers do not apply here, so
            // this charge always succeeds.
            return QtFuture::makeReadyFuture(std::optional<double>(c.cambio));
        };
        s.registrarAbono = [this](const QString& estado, const QString&, const QString& id, const QString& metodo,
                                  double pagado, double leido) {
            // Amounts are written with six significant digits: 92.8 stays "92.8", but 1234.567
            // becomes "1234.57". Expected strings have to follow that.
            llamadas << QStringLiteral("abono:%1:%2:%3:%4:%5").arg(estado, id, metodo).arg(pagado).arg(leido);
            return QtFuture::makeReadyFuture(abonoOk);
        };
        s.mandarVentaACredito = [this](const std::optional<QString>& idCliente, const QString&, const QString& id,
                                       const std::optional<QString>& nombre, const std::optional<QString>& tel) {
            // Absent values become empty text but keep their colons, so sale v1 with just the
            // customer id cli-1 reads "credito:v1:cli-1::".
            llamadas << QStringLiteral("credito:%1:%2:%3:%4")
                            .arg(id, idCliente.value_or(QString()), nombre.value_or(QString()),
                                 tel.value_or(QString()));
            if (creditoFalla.count(id)) {
                return QtFuture::makeReadyFuture(std::optional<domain::Venta>());
            }
            // The answer is a minimal sale with a fixed total of 100, whatever was really owed,
            // and the id doubles as folio.
            domain::Venta v;
            v.idVenta = id;
            v.folio = id;
            v.total = 100;
            return QtFuture::makeReadyFuture(std::optional<domain::Venta>(v));
        };
        s.errorVentas = [this] { return error; };
        s.resetVentas = [this] { llamadas << QStringLiteral("resetVentas"); };
        s.despacharAutoservicio = [this](const QString&, const QString& id) {
            llamadas << QStringLiteral("autoservicio:") + id;
        };
        s.vincularCliente = [](const QString&, const std::optional<QString>& idCliente,
                               const std::optional<QString>& tel, const std::optional<QString>& nombre) {
            // Hands back what it was given. The result takes the name before the phone, while the
            // parameters arrive the other way round.
            return std::optional(domain::ClienteVinculado{idCliente, nombre, tel});
        };
        s.sincronizarPrecios = [this](const domain::Venta&) {
            llamadas << QStringLiteral("sincronizarPrecios");
            return QtFuture::makeReadyFuture(sincronizaOk);
        };
        s.verificarLimiteCredito = [this](const std::optional<QString>&, const std::optional<QString>&, double m) {
            llamadas << QStringLiteral("limite:%1").arg(m);
            return QtFuture::makeReadyFuture(limiteCredito);
        };
        s.registrarAbonoCliente = [this](const QString&, const QString&, const QString& usuario, const QString& id,
                                         const QString& metodo, double monto, const QString& idOperacion) {
            // The amount comes before the user, as in "abonoCliente:cli-1:efectivo:50:u-1".
            llamadas << QStringLiteral("abonoCliente:%1:%2:%3:%4").arg(id, metodo).arg(monto).arg(usuario);
            idsOperacion << idOperacion;
            return ok();
        };
        s.cargarCartera = [this](const QString&) { llamadas << QStringLiteral("cartera"); };
        s.registrarMovimiento = [this](const MovimientoCobro& m) {
            llamadas << QStringLiteral("mov:") + m.concepto;
            movimientos.push_back(m);
            return QtFuture::makeReadyFuture(true);
        };
        s.recargarMovimientos = [this] {
            llamadas << QStringLiteral("recargarMovimientos");
            return ok();
        };
        s.envioYaEntregado = [this](const QString&, double) {
            llamadas << QStringLiteral("envioYaEntregado");
            return QtFuture::makeReadyFuture(envioEntregado);
        };
        s.confirmarCita = [this](const QString& id) {
            llamadas << QStringLiteral("cita:") + id;
            return ok();
        };
        s.marcarCuentaDividida = [this](const QString& id) {
            llamadas << QStringLiteral("cuentaDividida:") + id;
            return ok();
        };
        s.marcarMesaPorLimpiar = [this](const QString& id) {
            llamadas << QStringLiteral("mesaLimpiar:") + id;
            return ok();
        };
        s.liberarMesa = [this](const QString& id) {
            llamadas << QStringLiteral("mesaLiberar:") + id;
            return ok();
        };
        s.refrescarPedidos = [this] {
            llamadas << QStringLiteral("refrescarPedidos");
            return ok();
        };
        s.pedidoEnTablero = [this](const QString&) { return enTablero; };
        s.refrescarDashboard = [this] { llamadas << QStringLiteral("dashboard"); };
        s.limpiarCarrito = [this] { ++cartClears; };
        s.descontarStock = [this](const std::vector<domain::DetalleVentaDraft>&) {
            llamadas << QStringLiteral("stock");
        };
        s.imprimirTicketCajero = [this](QWidget*, const domain::Venta& v, bool abrir, bool omitir) {
            // The flags print as 1 or 0, so "ticket:1:0" means abrir was true and omitir false.
            // The call and its sale are recorded even when the printing is set to fail.
            llamadas << QStringLiteral("ticket:%1:%2").arg(abrir).arg(omitir);
            ticketsImpresos.push_back(v);
            return ticketFalla ? falla(QStringLiteral("sin papel")) : ok();
        };
        s.abrirCajon = [this](QWidget*, const QString& motivo) {
            llamadas << QStringLiteral("cajon:") + motivo;
            return ok();
        };
        s.imprimirComandas = [this](QWidget*, const domain::Venta& v) {
            llamadas << QStringLiteral("comanda:") + v.idVenta;
            return ok();
        };
        s.imprimirComprobanteAbono = [this](QWidget*, const ComprobanteAbonoCredito& c) {
            llamadas << QStringLiteral("comprobante");
            comprobantes.push_back(c);
            return ok();
        };
        // Callbacks not assigned above keep their default. A test that needs the loyalty lookups,
        // for instance, sets them on the returned table.
        return s;
    }

    // Matches by prefix and keeps the call order. Include the colon to be exact: "cobrar" also
    // finds "cobrarSeleccion:" entries, and "abono" also finds "abonoCliente:".
    QStringList que(const QString& prefijo) const {
        QStringList r;
        for (const auto& l : llamadas) {
            if (l.startsWith(prefijo)) {
                r << l;
            }
        }
        return r;
    }
};

// A screen that records what the confirmation told it.
struct PantallaFake : QObject, PantallaCobro {
    bool abierta = true;
    QWidget* contexto = nullptr;
    std::vector<bool> procesando;
    std::vector<domain::Venta> actualizadas;
    std::vector<CobroAbonoUpdate> abonos;
    int cerrada = 0;
    // Closes the screen when the charge call is made (the cashier left meanwhile).
    bool cerrarAlCobrar = false;

    QObject* objetoPantalla() override { return this; }
    // Follows the flag that cerrarCobro() clears, so the screen reports itself gone after closing
    // although the object still exists.
    bool montada() const override { return abierta; }
    QWidget* contextoPantalla() const override { return contexto; }
    void onProcesando(bool p) override { procesando.push_back(p); }
    void onVentaActualizada(const domain::Venta& v) override { actualizadas.push_back(v); }
    void onAbonoRegistrado(const CobroAbonoUpdate& u) override { abonos.push_back(u); }
    void cerrarCobro() override {
        // Counted rather than flagged, so closing twice shows up as 2.
        ++cerrada;
        abierta = false;
    }
};

// Runs the event loop until `f` ends (bounded).
template <typename T>
bool esperar(QFuture<T> f, int ms = 3000) {
    // Keeps a future that does not finish from hanging the test run; the default limit is three
    // seconds.
    QDeadlineTimer limite(ms);
    while (!f.isFinished() && !limite.hasExpired()) {
        // Events have to be processed here because work queued on this thread would not run if the
        // test simply blocked on the future.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Let continuations started at the end (printing) run.
    for (int i = 0; i < 20; ++i) {
        // Twenty rounds with a limit of 5 ms each, so about 100 ms at most. They also run after a
        // timeout.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // False means the time ran out, so the caller should check it before trusting the records.
    return f.isFinished();
}

} // namespace korvel::test::cobro
