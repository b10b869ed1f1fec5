/*
 * Puts in-memory repositories under the real providers and gathers them in one bench, so screens
 * run their usual provider code while a test seeds and inspects data at the repository end. The
 * bench and the providers share each fake through a shared_ptr, which is why a test sees what a
 * screen wrote. Public fields act as switches for failures and as logs of calls; those touched by
 * asynchronous work are guarded by a mutex. Printing, the calculator, PIN checks and timers are
 * callbacks that capture the bench, so it must outlive whatever may still call them.
 */
#pragma once

// The payroll screens' test bench: payrolls in memory (a liquidation can be made to fail nothing-stored or
// stored-in-part, and a retry with the same id stores once), the attendance, staff and settings fakes of the
// attendance screens, a fixed clock, receipts caught as bytes (decoded as the 80 mm paper shows them) and the
// cashier-PIN check.

#include "app/core/theme/theme_styles.h"
#include "app/core/utils/clock.h"
#include "app/domain/repositories/creditos_repository.h"
#include "app/domain/repositories/nominas_repository.h"
#include "app/platform/escpos/decoder.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/nominas_provider.h"
#include "app/presentation/screens/empleados/nominas/servicios_nominas.h"
#include "tests/presentation/asistencias_fakes.h"
#include "tests/support/manual_timers.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QWidget>

#include <atomic>
#include <map>
#include <mutex>
#include <set>

namespace korvel::test {

// Keeps attempts apart from payments: intentos grows on each liquidation call, pagadas only when a
// new payroll id gets through. The methods lock a non-recursive mutex, so a test holding it must
// not call them.
class NominasEnMemoria : public domain::NominasRepository {
public:
    using Alcance = domain::NominaException::Alcance;

    // Returns what the test placed in historial, whatever the business id. Liquidations are not
    // added to it.
    std::vector<domain::Nomina> getNominas(const QString&) override {
        std::lock_guard lock(mutex);
        return historial;
    }
    int sincronizarDevengoNomina(const QString&) override {
        std::lock_guard lock(mutex);
        ++devengos;
        return 0;
    }
    // The failure comes before the append, so a failed save leaves no record. The returned list
    // names the columns the server would have left out; the configuration is recorded whole even
    // then.
    QStringList actualizarConfiguracionSalarial(const QString& idEmpleado, const QString&,
                                                const domain::ConfiguracionSalarial& c) override {
        std::lock_guard lock(mutex);
        if (fallaSalario) {
            throw std::runtime_error("sin red");
        }
        salarios.emplace_back(idEmpleado, c);
        return omitidas;
    }
    // The attempt is logged before a failure is looked up, so intentos.size() is the number of the
    // current call. With fallas holding only key 1, the first call throws and a retry with the
    // same payroll id is attempt 2, which stores the payment.
    domain::LiquidacionNomina liquidarNomina(const domain::CreditoCliente*, const QString&, const domain::Nomina& n,
                                             double deduccion, double saldoCreditoPersonal) override {
        std::lock_guard lock(mutex);
        intentos.push_back(n);
        deducciones.push_back(deduccion);
        saldosPersonales.push_back(saldoCreditoPersonal);
        const auto falla = fallas.find(static_cast<int>(intentos.size()));
        if (falla != fallas.end()) {
            // Both kinds of failure throw before pagadas is touched; only the scope and the
            // message tell them apart.
            throw domain::NominaException(falla->second, falla->second == Alcance::aplicadoEnParte
                                                             ? domain::NominaException::mensajeEnParte()
                                                             : QStringLiteral("El servidor rechazó el egreso."));
        }
        // A repeated id still succeeds but adds no payment: two successful calls with one id leave
        // two attempts and one payment.
        if (!guardadas.count(n.idNomina)) {
            guardadas.insert(n.idNomina);
            pagadas.push_back(n);
        }
        return {n, {}};
    }

    // Counts stored payments, not attempts, so a retried liquidation counts once.
    int pagosDe(const QString& idEmpleado) {
        std::lock_guard lock(mutex);
        return static_cast<int>(std::count_if(pagadas.begin(), pagadas.end(),
                                              [&](const domain::Nomina& n) { return n.idEmpleado == idEmpleado; }));
    }
    // Hands back a copy, so the caller can walk it without holding the lock.
    std::vector<domain::Nomina> intentosHechos() {
        std::lock_guard lock(mutex);
        return intentos;
    }

    // Public so that tests can hold it while reading the fields below directly.
    std::mutex mutex;
    std::vector<domain::Nomina> historial;
    std::map<int, Alcance> fallas; // by attempt number, from 1
    std::vector<domain::Nomina> intentos;
    // Runs parallel to intentos, as does saldosPersonales: the same index is the same call, failed
    // ones included.
    std::vector<double> deducciones;
    std::vector<double> saldosPersonales;
    std::set<QString> guardadas;
    std::vector<domain::Nomina> pagadas;
    std::vector<std::pair<QString, domain::ConfiguracionSalarial>> salarios;
    // Returned by each successful save until the test changes it.
    QStringList omitidas;
    bool fallaSalario = false;
    int devengos = 0;
};

// The settings fake, remembering the period restarts.
class ConfiguracionConPeriodo : public ConfiguracionEnMemoria {
public:
    struct Reinicio {
        int dia;
        QDateTime inicio;
        bool reiniciarSaldos;
    };
    // Throws before recording, so a failed restart changes nothing. Otherwise it logs the
    // arguments and updates the stored settings, so that a later load sees the new day and start.
    void reiniciarPeriodoNomina(int dia, const QDateTime& inicio, const QString&, bool reiniciarSaldos) override {
        std::lock_guard lock(mutex);
        if (fallaReinicio) {
            throw std::runtime_error("procedimiento no disponible");
        }
        reinicios.push_back({dia, inicio, reiniciarSaldos});
        // Starts from the stored settings, so the other values survive; the defaults serve only
        // when nothing was stored.
        domain::ErpConfiguracion c = guardada.value_or(domain::ErpConfiguracion::porDefecto(QStringLiteral("neg")));
        c.diaCorteNomina = dia;
        c.fechaInicioNomina = inicio;
        guardada = c;
    }
    std::vector<Reinicio> reinicios;
    bool fallaReinicio = false;
};

// Receivables with a fixed staff-credit portfolio (no customer accounts).
class CarteraFija : public domain::CreditosRepository {
public:
    std::vector<domain::EmpleadoCartera> getCarteraEmpleados(const QString&) override {
        std::lock_guard lock(mutex);
        // Counted before the failure switch is checked, so failed reads count too.
        ++lecturas;
        if (falla) {
            throw std::runtime_error("sin red");
        }
        return empleados;
    }
    // From here on the overrides only satisfy the interface: reads find nothing and writes drop
    // their arguments, so nothing registered can be read back.
    std::vector<domain::CreditoCliente> getCarteraClientes(const QString&) override { return {}; }
    std::vector<domain::TransaccionAbonoCliente>
    getHistorialAbonosCliente(const std::optional<QString>&, const QString&, const QString&, const QString&) override {
        return {};
    }
    std::optional<domain::CreditoCliente> getClienteCreditoPorTelefono(const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<domain::CreditoCliente> registrarOActualizarCliente(const QString&, const QString&,
                                                                      const QString&) override {
        return std::nullopt;
    }
    std::optional<domain::CreditoCliente> getCuentaCredito(const QString&, const std::optional<QString>&,
                                                           const std::optional<QString>&) override {
        return std::nullopt;
    }
    void registrarAbonoCliente(const QString&, const std::optional<QString>&, const QString&,
                               const std::optional<QString>&, const QString&, const QString&, double) override {}
    domain::AbonoGeneralResultado registrarAbonoGeneralCliente(const QString&, const domain::CreditoCliente&,
                                                               const std::optional<QString>&,
                                                               const std::optional<QString>&, const QString&,
                                                               const std::optional<QString>&, double,
                                                               const QString&) override {
        return {};
    }
    void registrarAbonoValeCliente(const QString&, const QString&, const std::optional<QString>&,
                                   const std::optional<QString>&, const QString&, const std::optional<QString>&, double,
                                   const QString&, const QString&) override {}
    void actualizarLimiteCreditoCliente(const QString&, const QString&, double) override {}
    domain::ValeCliente crearValeCliente(const QString&, const std::optional<QString>&, const QString&,
                                         const std::optional<QString>&, const std::optional<QString>&,
                                         const std::optional<QString>&, double, const QString&,
                                         const std::optional<QString>&, const QString&,
                                         const std::optional<QString>&) override {
        return {};
    }

    std::mutex mutex;
    std::vector<domain::EmpleadoCartera> empleados;
    bool falla = false;
    // Atomic, so a test can poll it without taking the mutex.
    std::atomic<int> lecturas{0}; // reads of the staff portfolio
};

// Attendance whose range reads wait until released (a slow evaluation).
class AsistenciasRetenidas : public AsistenciasEnMemoria {
public:
    std::vector<domain::AsistenciaEmpleado> getAsistenciasPorRango(const QString& n, const QDate& desde,
                                                                   const QDate& hasta,
                                                                   const std::optional<QString>& e) override {
        {
            // The inner block frees _m before the base class does the read. The ten-second limit
            // keeps a test that never releases from hanging; once it expires, the read goes ahead.
            // The releasing thread must not be the one waiting here, or the whole limit would
            // pass.
            std::unique_lock lock(_m);
            _cv.wait_for(lock, std::chrono::seconds(10), [this] { return !_retenidas; });
        }
        return AsistenciasEnMemoria::getAsistenciasPorRango(n, desde, hasta, e);
    }
    // Affects reads that reach the check from now on; one already past it completes normally.
    void retenerLecturas() {
        std::lock_guard lock(_m);
        _retenidas = true;
    }
    void soltarLecturas() {
        {
            // The flag changes under the lock so that a waiter cannot miss it between testing the
            // predicate and going to sleep. The notification follows the unlock and wakes all held
            // reads.
            std::lock_guard lock(_m);
            _retenidas = false;
        }
        _cv.notify_all();
    }

private:
    std::mutex _m;
    std::condition_variable _cv;
    bool _retenidas = false;
};

// One print job, kept as decoded text for both paper widths so a test can check how lines fit
// each; raw bytes are kept for 80 mm only.
struct Impreso {
    QString etiqueta;
    QStringList lineas58;
    QStringList lineas80;
    QByteArray bytes80;
};

// The callbacks in s capture this. The mutex member makes the bench impossible to copy or move, so
// that pointer stays good for the bench's lifetime.
struct BancoNominas {
    BancoNominas()
        : personal(std::make_shared<PersonalEnMemoria>(std::vector<domain::Empleado>{})),
          asistencias(std::make_shared<AsistenciasRetenidas>()), cartera(std::make_shared<CarteraFija>()),
          configuracion(std::make_shared<ConfiguracionConPeriodo>()), nominas(std::make_shared<NominasEnMemoria>()) {
        s.nominas = std::make_shared<ui::NominasProvider>(nominas);
        s.empleados = std::make_shared<ui::EmpleadosProvider>(personal);
        s.configuracion = std::make_shared<ui::ErpConfiguracionProvider>(configuracion);
        s.asistencias = std::make_shared<ui::AsistenciasProvider>(asistencias);
        s.credito.creditos = std::make_shared<ui::CreditosProvider>(cartera);
        // Read at each call, so a test can change operador, for example to cajero(), after the
        // screen is open.
        s.credito.autorizacion.operadorActivo = [this] { return operador; };
        s.credito.autorizacion.personal = [] { return std::vector<domain::Empleado>{}; };
        s.credito.autorizacion.idNegocioActivo = [] { return std::optional<QString>(QStringLiteral("neg")); };
        s.credito.autorizacion.idNegocioPerfil = [] { return std::optional<QString>(QStringLiteral("neg")); };
        s.credito.autorizacion.emitirAlerta = [](const domain::AlertaAdminInformativa&) {};
        // Ignores the employee id and accepts a single PIN, which authorises as the same person
        // cajero() returns. The attempt is logged before the verdict, so rejected PINs appear in
        // pines too.
        s.credito.autorizacion.verificarPin = [this](const QString&, const QString& pin) {
            std::lock_guard lock(mutexPin);
            pines << pin;
            return pin == QStringLiteral("300003") ? domain::VerificacionPinAutorizacion::autorizado(
                                                         QStringLiteral("Carlos"), QStringLiteral("emp-cajero"))
                                                   : domain::VerificacionPinAutorizacion::rechazado();
        };
        s.credito.nombreNegocio = [] { return QStringLiteral("Taquería Doña Lupe"); };
        s.imprimir = [this](QWidget*, std::function<QByteArray(platform::escpos::PaperSize)> constructor,
                            const QString& etiqueta) {
            Impreso i;
            i.etiqueta = etiqueta;
            // The builder runs twice, here for 80 mm and below for 58 mm, so it must be able to
            // run again with the same outcome.
            i.bytes80 = constructor(platform::escpos::PaperSize::mm80);
            i.lineas80 = platform::escpos::Decoder(platform::escpos::PaperSize::mm80).decode(i.bytes80).textLines();
            i.lineas58 = platform::escpos::Decoder(platform::escpos::PaperSize::mm58)
                             .decode(constructor(platform::escpos::PaperSize::mm58))
                             .textLines();
            // Logged before the outcome is decided: a print that fails still appears in impresos,
            // with its time at the same index in momentosImpresion.
            impresos.push_back(i);
            momentosImpresion.push_back(reloj.ahora());
            // The promise is started, given its result or exception and finished before returning,
            // so the caller gets a future that is already complete. The future keeps the shared
            // state alive after p is gone.
            QPromise<bool> p;
            p.start();
            if (fallaImpresion) {
                p.setException(std::make_exception_ptr(std::runtime_error("impresora apagada")));
            } else {
                p.addResult(true);
            }
            p.finish();
            return p.future();
        };
        s.temporizadores = [this] { return reloj.fabrica()(); };
        // Shows nothing and keeps only the latest callback; a test calls calculadora(value) to act
        // as the user applying a result.
        s.abrirCalculadora = [this](QWidget*, std::function<void(double)> alAplicar) {
            calculadora = std::move(alAplicar);
        };
        operador = administrador();
        // The current style sheet has to be saved before the theme replaces it, since the
        // destructor puts it back. A QApplication must already exist.
        _hojaAnterior = qApp->styleSheet();
        qApp->setStyleSheet(theme::hojaAplicacion());
    }
    // The style sheet belongs to the whole application, so leaving the theme on would carry it
    // into later tests.
    ~BancoNominas() { qApp->setStyleSheet(_hojaAnterior); }

    static domain::Empleado administrador() {
        domain::Empleado e;
        e.id = QStringLiteral("emp-dueno");
        e.nombre = QStringLiteral("Lupe");
        e.rol = domain::UserRole::admin;
        return e;
    }
    // Shares its id and name with the identity that the PIN check authorises.
    static domain::Empleado cajero() {
        domain::Empleado e;
        e.id = QStringLiteral("emp-cajero");
        e.nombre = QStringLiteral("Carlos");
        e.rol = domain::UserRole::cajero;
        return e;
    }

    std::shared_ptr<PersonalEnMemoria> personal;
    std::shared_ptr<AsistenciasRetenidas> asistencias;
    std::shared_ptr<CarteraFija> cartera;
    std::shared_ptr<ConfiguracionConPeriodo> configuracion;
    std::shared_ptr<NominasEnMemoria> nominas;
    ui::ServiciosNominas s;
    std::optional<domain::Empleado> operador;
    std::mutex mutexPin;
    QStringList pines;
    std::vector<Impreso> impresos;
    std::vector<std::chrono::steady_clock::time_point> momentosImpresion;
    bool fallaImpresion = false;
    RelojManual reloj;
    // What the calculator would hand back to, while one is open.
    std::function<void(double)> calculadora;

private:
    QString _hojaAnterior;
};

// Returns the first visible match, trying each shown top-level window itself before its
// descendants, or null if there is none. An empty name accepts any widget of type T, so give a
// name when several could be open.
template <typename T>
T* visible(const QString& nombre = {}) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) {
            continue;
        }
        if (auto* t = qobject_cast<T*>(w); t && (nombre.isEmpty() || t->objectName() == nombre)) {
            return t;
        }
        for (T* t : w->findChildren<T*>()) {
            if (t->isVisible() && (nombre.isEmpty() || t->objectName() == nombre)) {
                return t;
            }
        }
    }
    return nullptr;
}

// A dialog closed: hidden, or already deleted with its sheet.
template <typename T>
bool cerrado(const QPointer<T>& dialogo) {
    // The null test must come first: QPointer clears itself when the dialog is deleted, and the
    // second test would then dereference null.
    return dialogo.isNull() || !dialogo->isVisible();
}

// The texts of the snack bars shown over `ventana`.
inline QStringList avisos(QWidget& ventana) {
    // Visibility is not checked, so a label that still exists under the window is listed even if
    // hidden, and earlier notices can appear beside the newest.
    QStringList v;
    for (auto* l : ventana.findChildren<QLabel*>(QStringLiteral("SnackBar"))) {
        v << l->text();
    }
    return v;
}

} // namespace korvel::test
