/*
 * Carries a checkout confirmation from the button press to printing, without blocking the GUI
 * thread. `ejecutarConfirmacion` wraps the press in a `Corrida`, which settles on the sale to
 * charge, picks one of four routes (full settlement, credit, payment on account, payment of a sale
 * already on credit) and then runs that route's steps in sequence. Each step waits on a future
 * through `esperar` and starts the next from its callback, so the order of calls lives in the
 * continuations. Before the charge a failure stops the run; after it, failures are logged or shown
 * and the remaining steps still run.
 */
#include "app/presentation/providers/cobro/cobro_flow_coordinator.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/services/offline_guard.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/id_derivado.h"
#include "app/core/utils/montos.h"
#include "app/domain/services/calculador_prioridad_pagos_envio.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <QUnhandledException>
#include <QtConcurrent>

#include <algorithm>
#include <memory>

namespace korvel::ui {

using domain::EstadoPedido;
using domain::EstadoVenta;
using domain::MetodoPago;
using domain::TipoMovimientoCaja;
using domain::Venta;

namespace {

// A driver payment counts only when strictly above this. One cent (0.01) passes, while the
// remainder that floating-point subtraction can leave, such as 0.000001, creates no cash movement
// and does not open the drawer.
constexpr double kTolRepartidor = 0.009;

// These texts name the attempted action. `guardia` and the offline-queue checks in `trasVenta`
// pass them on, so the cashier reads the same wording whichever check refuses.
const QString kAccionCredito = QStringLiteral("enviar ventas a crédito o fiado");
const QString kAccionAbono = QStringLiteral("registrar abonos parciales");
const QString kAccionAbonoCredito = QStringLiteral("registrar abonos a crédito");

// Continuations outlive any screen: they hang on the application object.
QObject* contextoLargo() {
    return QCoreApplication::instance();
}

// The confirmation's blocking steps (customer linking, reads and direct writes) run one after another.
QThreadPool& trabajador() {
    // Built on the first call and shared by later ones. The application object is its parent, so
    // that object must exist before the first call.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool(QCoreApplication::instance());
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

// Turns a stored exception into text by rethrowing it. Qt wraps foreign exceptions from worker
// threads in `QUnhandledException`, so that case unwraps the inner one and recurses. It has to
// come before the `std::exception` handler, which is its base class and would otherwise catch it
// and lose the real message.
QString textoDe(std::exception_ptr fallo) {
    try {
        std::rethrow_exception(fallo);
    } catch (const QUnhandledException& e) {
        if (e.exception()) {
            return textoDe(e.exception());
        }
        return QStringLiteral("error desconocido");
    } catch (const core::KorvelException& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("error desconocido");
    }
}

// Waits for `futuro` on the GUI thread and hands it over, finished (with a value, an error or canceled).
template <typename T, typename F>
void esperar(QFuture<T> futuro, F fn) {
    // The watcher is a child of the application object, so this must be called on that object's
    // thread. It deletes itself after its one callback.
    auto* vigia = new QFutureWatcher<T>(contextoLargo());
    // Connected before `setFuture`, so the signal cannot be missed. The watcher reports through
    // the event loop: even with a future that is already finished, `fn` runs later and not inside
    // `esperar`, so code after the call runs first.
    QObject::connect(vigia, &QFutureWatcherBase::finished, vigia, [vigia, fn = std::move(fn)]() mutable {
        vigia->deleteLater();
        fn(vigia->future());
    });
    vigia->setFuture(futuro);
}

// Reads a finished future without letting its exception escape. An empty return means it threw,
// was canceled or holds no result; `error` is written only in those cases. When `T` is itself
// optional or bool, callers need two tests, as in `!r || !*r`: the first for a failed call, the
// second for a call that completed but was refused.
template <typename T>
std::optional<T> valor(QFuture<T> f, QString* error = nullptr) {
    try {
        f.waitForFinished();
    } catch (...) {
        if (error) {
            *error = textoDe(std::current_exception());
        }
        return std::nullopt;
    }
    // Checked before `result()`, which needs a stored result to return.
    if (f.isCanceled() || f.resultCount() == 0) {
        if (error) {
            *error = QStringLiteral("operación cancelada");
        }
        return std::nullopt;
    }
    return f.result();
}

// The counterpart of `valor` for futures without a value: true only when the work neither threw
// nor was canceled. `error` stays untouched on success.
bool terminoBien(QFuture<void> f, QString* error = nullptr) {
    try {
        f.waitForFinished();
    } catch (...) {
        if (error) {
            *error = textoDe(std::current_exception());
        }
        return false;
    }
    if (f.isCanceled()) {
        if (error) {
            *error = QStringLiteral("operación cancelada");
        }
        return false;
    }
    return true;
}

// Lets a branch that already knows its answer return the same future type as one that has to wait,
// so callers need a single path.
template <typename T>
QFuture<T> listo(T v) {
    return QtFuture::makeReadyFuture(std::move(v));
}

QFuture<void> listoVoid() {
    return QtFuture::makeReadyFuture();
}

// A future that has already failed with `texto`. It stands in for an absent service, so the
// caller's normal failure handling logs it like any other error.
QFuture<void> fallido(const QString& texto) {
    QPromise<void> p;
    p.start();
    p.setException(std::make_exception_ptr(core::KorvelException(texto)));
    p.finish();
    return p.future();
}

// Cash and credit both give false. The answer decides whether the food-only choice can apply and
// how the delivery fee split treats the payment.
bool esElectronico(MetodoPago m) {
    return m == MetodoPago::tarjeta || m == MetodoPago::transferencia;
}

// Text made only of spaces counts as absent, the same as no value.
bool noVacio(const std::optional<QString>& t) {
    return t && !t->trimmed().isEmpty();
}

// Picks the first usable text, but returns `b` unchecked: with `a` blank and `b` empty the result
// is still empty, so callers must test it again. The chosen text is not trimmed.
std::optional<QString> oDe(const std::optional<QString>& a, const std::optional<QString>& b) {
    return noVacio(a) ? a : b;
}

// True while a self-service order still sits in the received state. Such an order gets its kitchen
// ticket and its dispatch at checkout, because `enviarComanda`, `limpiezaComun` and `trasAbono`
// all ask this same question.
bool esAutoservicioEnEspera(const Venta& v) {
    return v.origenVenta == QStringLiteral("autoservicio") && v.estadoPedido == EstadoPedido::recibido;
}

// A grouped sale counts as a delivery by its kind, sub-kind, address or fee.
bool esEntregaAdicional(const Venta& v) {
    if (v.tipoEntrega == domain::TipoEntrega::domicilio) {
        return true;
    }
    return v.tipoEntrega == domain::TipoEntrega::llevar &&
           (v.subTipoEntrega == QStringLiteral("domicilio") || noVacio(v.idDireccion) || v.costoEnvio > 0);
}

} // namespace

// Decides whether the kitchen ticket goes out with this payment. A draft sends it unless it was
// already sent, so a second payment on the same draft does not print it twice. An existing order
// sends it only when it is a self-service order still waiting; any other existing order gives
// false.
bool CobroFlowCoordinator::enviarComanda(bool desdeDraft, bool comandaEnviada, const Venta& venta) {
    if (desdeDraft && !comandaEnviada) {
        return true;
    }
    return !desdeDraft && esAutoservicioEnEspera(venta);
}

// Decides whether a credit goes to the general debt instead of a customer. An id, or a trimmed
// phone of 7 or more characters, identifies someone at once. Failing that, a blank name, "deuda
// general" or a name containing "mostrador" in any letter case means general debt; another name
// counts as a customer. A 6-character phone with no name is therefore general debt.
bool CobroFlowCoordinator::esDeudaGeneral(const std::optional<QString>& idCliente,
                                          const std::optional<QString>& telefono,
                                          const std::optional<QString>& nombre) {
    if (noVacio(idCliente) || (telefono && telefono->trimmed().size() > 6)) {
        return false;
    }
    if (!noVacio(nombre)) {
        return true;
    }
    const QString n = nombre->trimmed().toLower();
    return n == QStringLiteral("deuda general") || n.contains(QStringLiteral("mostrador"));
}

// Label for the concept of the driver's cash movement. With a fee of 40, a payment of 40 reads
// "Completo" and one of 25 "Parcial". When points covered some of the fee and no part of the
// payment went to it, the label is "Canje puntos", whatever the amount; that test has to come
// first.
QString CobroFlowCoordinator::etiquetaPagoRepartidor(double pagoRepartidor, double costoEnvio, double envioPorPuntos,
                                                     double abonoAEnvio) {
    if (envioPorPuntos > kTolRepartidor && !(abonoAEnvio > kTolRepartidor)) {
        return QStringLiteral("Canje puntos");
    }
    return core::compararMontos(pagoRepartidor, costoEnvio) >= 0 ? QStringLiteral("Completo")
                                                                 : QStringLiteral("Parcial");
}

// Asks how much of the delivery fee the driver has already received. An absent service, an error
// or a cancellation all give `fallback`, so callers get a usable figure and need no error path.
QFuture<double> CobroFlowCoordinator::consultarEnvioYaEntregado(const CobroServicios& s, const QString& idVenta,
                                                                double fallback) {
    if (!s.envioYaEntregado) {
        return listo(fallback);
    }
    // `QPromise` can only be moved, so it is held by a shared pointer: the callback can then be
    // copied, and the promise lives until the callback has filled it.
    auto promesa = std::make_shared<QPromise<double>>();
    promesa->start();
    esperar(s.envioYaEntregado(idVenta, fallback), [promesa, fallback](QFuture<double> f) {
        promesa->addResult(valor(f).value_or(fallback));
        promesa->finish();
    });
    return promesa->future();
}

// Gives the customer's points and the value of one point. No value means the loyalty program is
// off, there is no service to ask, or the lookup failed. A pair with 0 points means the program is
// on but no customer is identified, or the customer has no points. The sale's customer goes before
// the draft's.
QFuture<std::optional<std::pair<int, double>>> CobroFlowCoordinator::cargarPuntosClienteSiAplica(
    const CobroServicios& s, const std::optional<domain::VentaDraft>& draft, const std::optional<Venta>& venta) {
    using Res = std::optional<std::pair<int, double>>;
    try {
        const auto fidelidad = s.fidelidadNegocio ? s.fidelidadNegocio() : std::nullopt;
        if (!fidelidad || !fidelidad->first) {
            return listo<Res>(std::nullopt);
        }
        // A point value of zero or less is replaced by 1.0, so whoever multiplies or divides by it
        // gets a positive number.
        const double valorPunto = fidelidad->second > 0 ? fidelidad->second : 1.0;
        std::optional<QString> idCliente = venta ? venta->idCliente : std::nullopt;
        if (!noVacio(idCliente) && draft) {
            idCliente = draft->idCliente;
        }
        if (!noVacio(idCliente)) {
            return listo<Res>(std::pair{0, valorPunto});
        }
        const QString id = idCliente->trimmed();
        // On a draft, points already loaded with the cart save a query. Zero or absent points do
        // not count as an answer and fall through to the lookup.
        if (draft && s.puntosCarrito) {
            const auto cargados = s.puntosCarrito(id);
            if (cargados && *cargados > 0) {
                return listo<Res>(std::pair{*cargados, valorPunto});
            }
        }
        if (!s.puntosClienteEnNegocio) {
            return listo<Res>(std::nullopt);
        }
        auto promesa = std::make_shared<QPromise<Res>>();
        promesa->start();
        esperar(s.puntosClienteEnNegocio(id, s.idNegocio ? s.idNegocio() : QString()),
                [promesa, valorPunto](QFuture<std::optional<int>> f) {
                    QString error;
                    const auto leido = valor(f, &error);
                    if (!leido) {
                        promesa->addResult(Res{});
                    } else {
                        promesa->addResult(Res{std::pair{leido->value_or(0), valorPunto}});
                    }
                    promesa->finish();
                });
        // The `catch` below covers what the services throw while being called. Errors inside the
        // lookup's future are handled in the callback above, which also turns them into an empty
        // result.
        return promesa->future();
    } catch (...) {
        return listo<Res>(std::nullopt);
    }
}

// Runs the receipt, the drawer and the kitchen ticket in that order, each starting when the
// previous one ends. Failures are logged under `logTag` and never passed on: the returned future
// finishes without error once the kitchen step is over. The receipt shows `ventaCobrada`, while
// the kitchen gets `ventaAntes`, the sale as it was before charging.
QFuture<void> CobroFlowCoordinator::despacharImpresionPostCobro(const CobroServicios& s, QWidget* contexto,
                                                                const ArgumentosImpresion& a) {
    // Printing runs whether or not the checkout is still shown: the sale is already charged.
    QPointer<QWidget> ctx = contexto;
    auto log = s.log;
    auto escribir = [log](const QString& linea) {
        if (log) {
            log(linea);
        } else {
            qWarning().noquote() << linea;
        }
    };
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    // The last link of every path below, and the only place that finishes the promise. A new path
    // must end here exactly once, or the returned future stays pending.
    auto comanda = [s, ctx, a, escribir, promesa] {
        if (!a.enviarComanda) {
            promesa->finish();
            return;
        }
        if (!s.imprimirComandas) {
            escribir(QStringLiteral("[%1] Error al enviar comanda a cocina: no disponible").arg(a.logTag));
            promesa->finish();
            return;
        }
        esperar(s.imprimirComandas(ctx.data(), a.ventaAntes), [a, escribir, promesa](QFuture<void> f) {
            QString error;
            if (!terminoBien(f, &error)) {
                escribir(QStringLiteral("[%1] Error al enviar comanda a cocina: %2").arg(a.logTag, error));
            }
            promesa->finish();
        });
    };
    // Opens the drawer, then calls `siguiente` whatever happened. With `ignorarFallo` nothing is
    // logged, because that call only follows a receipt failure that has just been written to the
    // log.
    auto cajon = [s, ctx, a, escribir](std::function<void()> siguiente, bool ignorarFallo) {
        if (!s.abrirCajon) {
            if (!ignorarFallo) {
                escribir(QStringLiteral("[%1] Error al abrir cajón en cobro: no disponible").arg(a.logTag));
            }
            siguiente();
            return;
        }
        esperar(s.abrirCajon(ctx.data(), a.motivoCajon), [a, escribir, siguiente, ignorarFallo](QFuture<void> f) {
            QString error;
            if (!terminoBien(f, &error) && !ignorarFallo) {
                escribir(QStringLiteral("[%1] Error al abrir cajón en cobro: %2").arg(a.logTag, error));
            }
            siguiente();
        });
    };
    // With a receipt, `abrirCajon` travels inside the print call, so the drawer is not opened
    // separately when printing works. If printing fails, the drawer is tried on its own so the
    // cashier can still give change. Without a receipt it is opened directly.
    if (a.imprimirTicket) {
        QFuture<void> ticket = s.imprimirTicketCajero ? s.imprimirTicketCajero(ctx.data(), a.ventaCobrada, a.abrirCajon,
                                                                               a.omitirConsultaAbonos)
                                                      : fallido(QStringLiteral("no disponible"));
        esperar(ticket, [a, escribir, cajon, comanda](QFuture<void> f) {
            QString error;
            if (terminoBien(f, &error)) {
                comanda();
                return;
            }
            escribir(QStringLiteral("[%1] Error al imprimir ticket de venta: %2").arg(a.logTag, error));
            if (a.abrirCajon) {
                cajon(comanda, true);
            } else {
                comanda();
            }
        });
    } else if (a.abrirCajon) {
        cajon(comanda, false);
    } else {
        comanda();
    }
    return promesa->future();
}

namespace {

// One confirmation from the press to its end. Lives in its own continuations.
struct Corrida : std::enable_shared_from_this<Corrida> {
    // Copies of the services and the confirmation, so the run does not depend on what the caller
    // keeps. Continuations hold the run through `shared_from_this`, and it is released when the
    // last of them is gone.
    CobroServicios s;
    // Tells whether `pantalla` may still be used. `pantalla` is a plain pointer that does not
    // notice the screen's destruction, while this one turns null.
    QPointer<QObject> objeto;
    PantallaCobro* pantalla;
    ConfirmacionCobro c;
    QPromise<void> fin;
    // Set once the run has ended or the screen is closing. It makes `terminar` do nothing, so
    // `onProcesando(false)` is not sent a second time or to a screen that is leaving.
    bool terminada = false;
    QString idCorte;
    // The main sale. It is replaced while the run prepares (order created, customer linked) but
    // not after charging, so later steps still read its original payment method, paid amount and
    // order state from it.
    Venta venta;
    std::vector<Venta> adicionales;
    // Fixed at construction. It stays true after the draft has become an order, since the cart and
    // the kitchen ticket depend on where the checkout started.
    bool desdeDraft = false;

    Corrida(CobroServicios servicios, PantallaCobro* p, ConfirmacionCobro conf)
        : s(std::move(servicios)), objeto(p->objetoPantalla()), pantalla(p), c(std::move(conf)) {
        fin.start();
        desdeDraft = c.pricing.entrada().draft.has_value();
    }

    const CobroFlowPricing& pr() const { return c.pricing; }
    const CobroFlowEntrada& e() const { return c.pricing.entrada(); }

    // The order of the two tests matters: `pantalla` may be dereferenced only after `objeto` is
    // known to be alive. Callbacks must ask again after each wait, because the screen can close in
    // between.
    bool montada() const { return objeto && pantalla->montada(); }
    QWidget* raiz() const { return s.raiz ? s.raiz() : nullptr; }
    // Where a message is shown: the checkout while it is open, else the application's root widget.
    // It can be null when there is no root either.
    QWidget* ancla() const { return montada() ? pantalla->contextoPantalla() : raiz(); }

    void log(const QString& texto) const {
        const QString linea = QStringLiteral("[%1] %2").arg(c.logTag, texto);
        if (s.log) {
            s.log(linea);
        } else {
            qWarning().noquote() << linea;
        }
    }

    // Without a message service it draws the floating notice itself, and then only if there is a
    // widget to draw it on.
    void mensaje(QWidget* a, const QString& texto, NivelAviso tipo, int ms = 4000) const {
        if (s.mensaje) {
            s.mensaje(a, texto, tipo, ms);
        } else if (a) {
            mostrarAvisoFlotante(a, texto, tipo, ms);
        }
    }
    void error(const QString& texto) const {
        if (montada()) {
            mensaje(pantalla->contextoPantalla(), texto, NivelAviso::error);
        }
    }

    // However the run ends: the busy state ends while the screen is shown.
    void terminar() {
        // Makes a second call harmless: the promise is finished once and the screen gets a single
        // end of its busy state.
        if (terminada) {
            return;
        }
        terminada = true;
        if (montada()) {
            pantalla->onProcesando(false);
        }
        fin.finish();
    }
    // A refusal of the sales state holder: its own text, else the failure's.
    void falloVentas(const QString& prefijo, const QString& err) {
        if (montada()) {
            error(prefijo + (s.errorVentas ? s.errorVentas() : err));
        }
        terminar();
    }
    // For failures with no wording of their own. The log receives them in every case; the cashier
    // sees them only while the checkout is shown.
    void fallo(const QString& texto) {
        log(QStringLiteral("Error no controlado al confirmar cobro: %1").arg(texto));
        error(QStringLiteral("Error al procesar el cobro: %1").arg(texto));
        terminar();
    }

    QString metodoTexto() const { return domain::toWire(e().metodo); }
    // Builds the movement id from the sale, its paid amount before this charge, the purpose, the
    // amount and the operation id. The purpose keeps apart movements of equal amount in one run: a
    // 40 for credit and a 40 for the delivery fee do not share the same inputs.
    QString idMov(const QString& proposito, const Venta& v, double monto) const {
        return core::idDerivado({QStringLiteral("cobro"), v.idVenta, core::formatFixed(v.montoPagado), proposito,
                                 core::formatFixed(monto), c.idOperacion});
    }

    // Records one movement; failures only write `errorLog`. Calls `siguiente` either way.
    void movimiento(MovimientoCobro m, const QString& errorLog, std::function<void()> siguiente) {
        // Stamped here for every movement, so callers leave `idCorte` unset.
        m.idCorte = idCorte;
        if (!s.registrarMovimiento) {
            log(errorLog.arg(QStringLiteral("no disponible")));
            siguiente();
            return;
        }
        auto self = shared_from_this();
        esperar(s.registrarMovimiento(m), [self, errorLog, siguiente](QFuture<bool> f) {
            QString err;
            const auto ok = valor(f, &err);
            // A call that completes with false counts as a failure too. It brings no exception
            // text, so `err` is empty and the log says "no se registró". `errorLog` must contain
            // the %1 that receives the reason.
            if (!ok || !*ok) {
                self->log(errorLog.arg(err.isEmpty() ? QStringLiteral("no se registró") : err));
            }
            siguiente();
        });
    }

    // --- steps 3 to 7

    void iniciar() {
        // Checked before any order is created or charged, so a checkout without an open cash
        // session changes nothing.
        const auto corte = s.corteOperativoId ? s.corteOperativoId() : std::nullopt;
        if (!corte || corte->isEmpty()) {
            error(QStringLiteral("No hay ninguna caja activa seleccionada para registrar este cobro."));
            terminar();
            return;
        }
        idCorte = *corte;
        // `ventaActual` goes before the draft. Once a draft has become an order and the screen
        // passes it back, the next confirmation charges that order instead of creating another
        // from the same draft.
        if (e().ventaActual) {
            venta = *e().ventaActual;
            trasVenta(false);
            return;
        }
        if (!e().draft) {
            if (!e().venta) {
                fallo(QStringLiteral("no hay venta que cobrar"));
                return;
            }
            venta = *e().venta;
            if (montada()) {
                pantalla->onVentaActualizada(venta);
            }
            trasVenta(false);
            return;
        }
        crearDesdeDraft();
    }

    // Asks whether an action that needs a connection may go on. With no guard service the answer
    // is yes.
    bool guardia(const QString& accion) const { return !s.requiereInternet || s.requiereInternet(accion); }

    void crearDesdeDraft() {
        // Credit and payments on account are refused before the order is created, so a refusal
        // here leaves no new order behind. A full settlement goes through without this check.
        if (e().metodo == MetodoPago::credito) {
            if (!guardia(kAccionCredito)) {
                terminar();
                return;
            }
        } else if (pr().esAbonoParcial() && !guardia(kAccionAbono)) {
            terminar();
            return;
        }
        // Works on a copy; the draft inside the pricing stays as it was, and later steps still
        // read it.
        domain::VentaDraft d = *e().draft;
        d.aplicarIva = pr().entrada().aplicarIva;
        d.iva = pr().ivaPrincipal() + pr().ivaAdicionales();
        d.idCupon = c.cupon ? std::optional(c.cupon->idCupon) : std::nullopt;
        d.descuento = e().descuento;
        // Swaps the draft's IVA for the one calculated now and takes off the additional discount.
        // A draft total of 116 that includes 16 of IVA, with `ivaMonto` at 0 and a discount of 10,
        // gives 116 - 16 + 0 - 10 = 90. A discount larger than the total stops at 0.
        d.total = std::max(0.0, e().draft->total - e().draft->iva + pr().ivaMonto() - pr().descuentoAdicional());
        if (!s.crearPedido) {
            fallo(QStringLiteral("no se pueden crear pedidos"));
            return;
        }
        auto self = shared_from_this();
        esperar(s.crearPedido(d), [self, d](QFuture<std::optional<Venta>> f) {
            QString err;
            const auto creada = valor(f, &err);
            if (!self->montada()) {
                self->terminar();
                return;
            }
            // Two tests because the result is nested: the outer one is empty when the call failed,
            // the inner one when it finished without creating a sale.
            if (!creada || !*creada) {
                const QString texto = self->s.errorVentas ? self->s.errorVentas() : err;
                self->error(QStringLiteral("Error al crear el pedido: %1").arg(texto));
                self->terminar();
                return;
            }
            self->venta = **creada;
            const QString negocio = self->s.idNegocio ? self->s.idNegocio() : self->venta.idNegocio;
            const auto cajita = self->s.cajitaCarrito ? self->s.cajitaCarrito() : std::nullopt;
            // The tip is tied to the cart's box only now, because the assignment needs the id of
            // the order just created. Without a tip or a box there is nothing to assign.
            if (d.propina > 0 && noVacio(cajita) && self->s.asignarCajita) {
                self->s.asignarCajita(*cajita, negocio, self->venta.idVenta);
            }
            // Stock goes down at creation only. Orders that existed before the checkout do not
            // pass through here, so charging them does not discount it again.
            if (self->s.descontarStock) {
                self->s.descontarStock(d.detalles);
            }
            // The screen learns of the order before it is charged, so it already holds the created
            // sale if the charge then fails. Using `pantalla` is valid because `montada()` was
            // tested earlier in this same callback.
            self->pantalla->onVentaActualizada(self->venta);
            self->trasVenta(true);
        });
    }

    void trasVenta(bool recienCreada) {
        // Credit and payments on account change balances: an order only in the offline queue has no row yet.
        if (!recienCreada && s.soloEnColaOffline && s.soloEnColaOffline(venta)) {
            std::optional<QString> accion;
            // Follows the same order of cases as `elegirRuta`, so the refusal names the route that
            // would have run. It reads the grouped sales from the pricing input because
            // `adicionales` is not filled until `agrupar`. A full settlement leaves `accion` empty
            // and continues.
            if (venta.metodoPago == MetodoPago::credito && !e().idsDetallesACobrar &&
                !(e().ventasAdicionales && !e().ventasAdicionales->empty())) {
                accion = kAccionAbonoCredito;
            } else if (e().metodo == MetodoPago::credito) {
                accion = kAccionCredito;
            } else if (pr().esAbonoParcial()) {
                accion = kAccionAbono;
            }
            if (accion) {
                if (s.avisarSinInternet) {
                    s.avisarSinInternet(*accion);
                } else {
                    error(core::OfflineGuard::mensajeSinInternet(*accion));
                }
                terminar();
                return;
            }
        }
        // Asked again after creating the order: the connection check passed earlier, yet the order
        // may have ended up only in the offline queue. Credit and payments on account stop here,
        // before any balance is touched.
        if (recienCreada && s.soloEnColaOffline && s.soloEnColaOffline(venta) &&
            (e().metodo == MetodoPago::credito || pr().esAbonoParcial())) {
            const QString accion = e().metodo == MetodoPago::credito ? kAccionCredito : kAccionAbono;
            if (s.avisarSinInternet) {
                s.avisarSinInternet(accion);
            }
            terminar();
            return;
        }
        // When the sale was replaced during checkout, its prices are synchronized before charging.
        // An error or a false result stops the run, so nothing is charged on prices that were not
        // saved.
        if (c.ventaReemplazada && e().ventaActual && e().venta && s.sincronizarPrecios) {
            auto self = shared_from_this();
            esperar(s.sincronizarPrecios(venta), [self](QFuture<bool> f) {
                const auto ok = valor(f);
                if (!self->montada()) {
                    self->terminar();
                    return;
                }
                if (!ok || !*ok) {
                    self->fallo(QStringLiteral("no se pudieron sincronizar los precios"));
                    return;
                }
                self->agrupar();
            });
            return;
        }
        agrupar();
    }

    void agrupar() {
        // Loads the grouped sales. Without them there is nothing to identify, and the run goes
        // straight to choosing the route.
        adicionales = e().ventasAdicionales.value_or(std::vector<Venta>{});
        if (adicionales.empty()) {
            elegirRuta();
            return;
        }
        auto self = shared_from_this();
        // The worker gets its own copies of the service, the main sale and the list. It touches no
        // member of the run, which belongs to the GUI thread.
        const auto vincular = s.vincularCliente;
        const auto principal = venta;
        const auto lista = adicionales;
        esperar(QtConcurrent::run(&trabajador(),
                                  [vincular, principal, lista] {
                                      if (!vincular) {
                                          return VentasAgrupadas{lista, principal};
                                      }
                                      return CobroAgrupadoHelper::propagarIdentificacionSiAplica(lista, principal,
                                                                                                 vincular);
                                  }),
                [self](QFuture<VentasAgrupadas> f) {
                    QString err;
                    const auto r = valor(f, &err);
                    // Nothing has been charged yet, so a checkout closed during the wait simply
                    // ends the run. After the charge the steps no longer stop for this.
                    if (!self->montada()) {
                        self->terminar();
                        return;
                    }
                    if (!r) {
                        self->fallo(err);
                        return;
                    }
                    // Both the main sale and the grouped ones are replaced by the returned copies,
                    // so every later step sees the linked customer.
                    self->venta = r->principal;
                    self->adicionales = r->adicionales;
                    self->pantalla->onVentaActualizada(self->venta);
                    self->elegirRuta();
                });
    }

    void elegirRuta() {
        // The order of the tests decides the route. A sale already on credit is treated as a
        // payment on that debt, whichever method was chosen, but only when charged alone and
        // whole. With selected lines or grouped sales it falls through, and a settlement then
        // records its credit movement in `movimientosPrincipal` or `trasCobroAdicional`.
        if (venta.metodoPago == MetodoPago::credito && !e().idsDetallesACobrar && adicionales.empty()) {
            pagoVentaCredito();
        } else if (e().metodo == MetodoPago::credito) {
            credito();
        } else if (pr().esAbonoParcial()) {
            abonoParcial();
        } else {
            liquidacion();
        }
    }

    // --- full settlement

    domain::ResultadoPrioridadPagoEnvio reparto;
    // Delivery fee the driver had already received before this charge. `liquidacion` sets it
    // before `repartoPrincipal` reads it.
    double envioEntregado = 0.0;
    bool soloComidaFlag = false;
    double cambio = 0.0;
    // Only the grouped sales whose charge succeeded, as they were before it. The receipt is built
    // from this list, so a failed one does not appear on it.
    std::vector<Venta> adicionalesCobradas;
    // Raised when a charged grouped sale was on credit. The customer balances are then reloaded
    // once, after the last sale, instead of once per sale.
    bool recargarCartera = false;

    void liquidacion() {
        const bool division = pr().esDivision();
        const bool agrupada = !division && !adicionales.empty();
        envioEntregado = e().envioEntregado;
        // The driver's earlier share is looked up only when there was an earlier payment or a
        // points discount, the cases in which part of the fee may already have been handed over.
        // Otherwise the figure from the pricing input is used and the wait is saved.
        if (!division && !agrupada && venta.costoEnvio > 0 &&
            (pr().pagadoHastaAhora() > 0 || venta.descuentoPuntos > 0)) {
            auto self = shared_from_this();
            esperar(CobroFlowCoordinator::consultarEnvioYaEntregado(s, venta.idVenta, e().envioEntregado),
                    [self](QFuture<double> f) {
                        self->envioEntregado = valor(f).value_or(self->e().envioEntregado);
                        self->cobrarPrincipal();
                    });
            return;
        }
        cobrarPrincipal();
    }

    // Divides `pago` between the food and the delivery fee. The fee counts as 0 unless the sale is
    // a delivery, and food-only applies only to card or transfer. It depends on `envioEntregado`,
    // so that must be settled first.
    domain::ResultadoPrioridadPagoEnvio repartoPrincipal(double pago) const {
        domain::PagoEnvio p;
        p.abonoActual = pago;
        p.esPagoElectronico = esElectronico(e().metodo);
        p.puntosCanjeados = venta.puntosCanjeados;
        p.soloComida = p.esPagoElectronico && e().cobroSoloComida;
        p.costoEnvio = pr().esDomicilio() ? venta.costoEnvio : 0.0;
        p.descuentoPuntos = venta.descuentoPuntos;
        p.envioYaEntregado = envioEntregado;
        p.montoPagadoPrevio = pr().pagadoHastaAhora();
        p.totalConIva = pr().totalPrincipalConIva();
        return domain::CalculadorPrioridadPagosEnvio::calcular(p);
    }

    void cobrarPrincipal() {
        const bool division = pr().esDivision();
        const bool agrupada = !division && !adicionales.empty();
        const double totalVenta = pr().totalPrincipalConIva();
        const bool electronico = esElectronico(e().metodo);
        // For split or grouped charges `totalBase` is not the main sale's own amount: it covers
        // the chosen lines, or includes the other sales. The division of the fee is therefore
        // calculated on the main sale's total.
        reparto = repartoPrincipal(division || agrupada ? totalVenta : pr().totalBase());
        // Food-only needs an electronic method, the option switched on and some fee still pending.
        // With the fee already covered, the sale is charged as an ordinary one.
        soloComidaFlag = electronico && e().cobroSoloComida && core::compararMontos(reparto.pendienteEnvio, 0.0) > 0;

        const double recVal = pr().recVal();
        const bool efectivo = e().metodo == MetodoPago::efectivo;
        // In cash this is what the customer handed over. With other methods, or with no amount
        // typed, it is exactly what is due.
        double recibido = efectivo && recVal > 0 ? recVal : pr().totalBase();
        // Example in cash: 300 to charge, of which 120 belongs to grouped sales, and 350 handed
        // over. The main sale's own part is 180 and the excess 50, so it records 230. The grouped
        // sales record their exact amounts, so the change is counted once.
        if (agrupada) {
            // The main sale takes its own due; in cash it also takes what exceeds the whole charge (the change).
            const double propio = std::max(0.0, pr().totalBase() - pr().totalVentasAdicionales());
            recibido = propio + (efectivo ? std::max(0.0, recVal - pr().totalBase()) : 0.0);
        }
        auto self = shared_from_this();
        // Shared by both ways of charging. A failed call or an empty inner value ends the run
        // before any follow-up step; otherwise the inner value is the change to give back.
        auto alCobrar = [self](QFuture<std::optional<double>> f) {
            QString err;
            const auto r = valor(f, &err);
            if (!r || !*r) {
                self->falloVentas(QStringLiteral("Error al cobrar: "), err);
                return;
            }
            self->cambio = **r;
            self->trasCobro();
        };
        if (!division) {
            if (!s.cobrar) {
                fallo(QStringLiteral("no se pueden cobrar pedidos"));
                return;
            }
            VentasProvider::Cobro cobro;
            cobro.idVenta = venta.idVenta;
            cobro.metodoPago = e().metodo;
            // The total is the whole sale's, not the remaining balance; what was paid earlier goes
            // separately in `montoPagadoPrevio`.
            cobro.total = totalVenta;
            cobro.montoRecibido = recibido;
            cobro.descuento = e().descuento;
            cobro.montoPagadoPrevio = pr().pagadoHastaAhora();
            const double envio = pr().costoEnvio();
            // The fee is marked as cash when the customer pays in cash, or when card or transfer
            // covers only the food. In other cases the field keeps its default.
            if (pr().esDomicilio() && envio > 0 && (efectivo || soloComidaFlag)) {
                cobro.costoEnvioEfectivo = envio;
            }
            cobro.cobroSoloComida = soloComidaFlag;
            cobro.idCorte = idCorte;
            if (c.cupon) {
                cobro.idCupon = c.cupon->idCupon;
            }
            esperar(s.cobrar(cobro), alCobrar);
        } else {
            if (!s.cobrarSeleccion) {
                fallo(QStringLiteral("no se pueden cobrar líneas"));
                return;
            }
            VentasProvider::CobroSeleccion sel;
            sel.idCorte = idCorte;
            sel.idVenta = venta.idVenta;
            // Dereferenced without a test, so `esDivision()` must be true only when the line ids
            // are present.
            sel.idsDetalle = *e().idsDetallesACobrar;
            sel.metodoPago = e().metodo;
            sel.cambio = std::max(0.0, pr().cambio());
            sel.montoRecibido = recibido;
            sel.total = pr().totalBase();
            esperar(s.cobrarSeleccion(sel), alCobrar);
        }
    }

    // From here the sale is charged: every step runs even when the checkout closed meanwhile.
    void trasCobro() {
        // Fixes the order of the follow-up: appointment, table, grouped sales, cash movements,
        // closing. A failed appointment confirmation is only logged and the table step still runs.
        auto self = shared_from_this();
        auto mesa = [self] { self->mesaTrasCobro([self] { self->siguienteAdicional(0); }); };
        if (venta.tipoEntrega == domain::TipoEntrega::agendar && s.confirmarCita) {
            esperar(s.confirmarCita(venta.idVenta), [self, mesa](QFuture<void> f) {
                QString err;
                if (!terminoBien(f, &err)) {
                    self->log(QStringLiteral("Aviso al confirmar cita_agenda: %1").arg(err));
                }
                mesa();
            });
            return;
        }
        mesa();
    }

    // Marks a table as waiting to be cleaned and goes on to `siguiente` in every case, since the
    // payment must not be held up by the table. `errorLog` needs a %1 for the reason.
    void mesaPorLimpiar(const QString& idMesa, const QString& errorLog, std::function<void()> siguiente) {
        if (!s.marcarMesaPorLimpiar) {
            log(errorLog.arg(QStringLiteral("no disponible")));
            siguiente();
            return;
        }
        auto self = shared_from_this();
        esperar(s.marcarMesaPorLimpiar(idMesa), [self, errorLog, siguiente](QFuture<void> f) {
            QString err;
            if (!terminoBien(f, &err)) {
                self->log(errorLog.arg(err));
            }
            siguiente();
        });
    }

    void mesaTrasCobro(std::function<void()> siguiente) {
        if (!noVacio(venta.idMesa)) {
            siguiente();
            return;
        }
        const QString errorLog = QStringLiteral("Error al pasar mesa a por limpiar tras cobro: %1");
        const QString idMesa = *venta.idMesa;
        if (!pr().esDivision()) {
            mesaPorLimpiar(idMesa, errorLog, siguiente);
            return;
        }
        // A split frees the table only once the board shows the whole sale paid.
        auto self = shared_from_this();
        // The refresh result is ignored: the state on the board decides. If the order is missing
        // there or not shown as paid, the table stays as it is.
        QFuture<void> refresco = s.refrescarPedidos ? s.refrescarPedidos() : listoVoid();
        esperar(refresco, [self, idMesa, errorLog, siguiente](QFuture<void>) {
            const auto enTablero =
                self->s.pedidoEnTablero ? self->s.pedidoEnTablero(self->venta.idVenta) : std::nullopt;
            if (enTablero && enTablero->estadoVenta == EstadoVenta::pagada) {
                self->mesaPorLimpiar(idMesa, errorLog, siguiente);
            } else {
                siguiente();
            }
        });
    }

    // Charges the grouped sales one at a time, each callback calling this again with the next
    // index, so two charges never overlap. At the end of the list, or at once for a split, it goes
    // on to the main sale's movements.
    void siguienteAdicional(std::size_t i) {
        if (pr().esDivision() || i >= adicionales.size()) {
            if (recargarCartera && s.cargarCartera && s.idNegocio && !s.idNegocio().isEmpty()) {
                s.cargarCartera(s.idNegocio());
            }
            movimientosPrincipal();
            return;
        }
        const Venta v = adicionales[i];
        const double base = v.total - v.montoPagado > 0 ? v.total - v.montoPagado : v.total;
        // Takes out the sale's stored IVA and adds the one calculated for this checkout. A sale of
        // 116 with 16 of IVA and nothing paid is charged 100 when the calculated IVA is 0.
        const double monto = std::max(0.0, base - v.iva) + pr().ivaParaVentaAdicional(v);
        const bool electronico = esElectronico(e().metodo);
        const bool entrega = esEntregaAdicional(v);
        const bool soloComida = electronico && e().cobroSoloComida && v.costoEnvio > 0;
        VentasProvider::Cobro cobro;
        cobro.idVenta = v.idVenta;
        cobro.metodoPago = e().metodo;
        // The paid amount is added back so the total covers the whole sale. With 50 already paid
        // and 100 due, `total` is 150, the previous payment 50 and the received amount 100, which
        // leaves no change here.
        cobro.total = v.montoPagado + monto;
        cobro.montoRecibido = monto;
        cobro.descuento = v.descuento;
        cobro.montoPagadoPrevio = v.montoPagado;
        if (entrega && v.costoEnvio > 0 && (e().metodo == MetodoPago::efectivo || soloComida)) {
            cobro.costoEnvioEfectivo = v.costoEnvio;
        }
        cobro.cobroSoloComida = soloComida;
        cobro.idCorte = idCorte;
        auto self = shared_from_this();
        auto siguiente = [self, i] { self->siguienteAdicional(i + 1); };
        if (!s.cobrar) {
            siguiente();
            return;
        }
        esperar(s.cobrar(cobro), [self, v, monto, electronico, entrega, soloComida,
                                  siguiente](QFuture<std::optional<double>> f) {
            QString err;
            const auto r = valor(f, &err);
            if (!r || !*r) {
                const QString texto = self->s.errorVentas ? self->s.errorVentas() : err;
                self->log(QStringLiteral("Error liquidando venta agrupada %1: %2").arg(v.idVenta, texto));
                // Named to the cashier: it stays unpaid, keeps its table and is left off the receipt.
                self->mensaje(self->ancla(), QStringLiteral("El pedido #%1 no se cobró: %2").arg(v.folio, texto),
                              NivelAviso::warning, 6000);
                siguiente();
                return;
            }
            // Noted before the follow-up steps, so a later failure with the driver or the table
            // does not take a charged sale off the receipt.
            self->adicionalesCobradas.push_back(v);
            self->trasCobroAdicional(v, monto, electronico, entrega, soloComida, siguiente);
        });
    }

    void trasCobroAdicional(const Venta& v, double monto, bool electronico, bool entrega, bool soloComida,
                            std::function<void()> siguiente) {
        // The steps are written innermost first but run the other way: driver payment, then the
        // credit movement, then the table. Each one calls the next even if it was skipped or
        // failed.
        auto self = shared_from_this();
        auto credito = [self, v, monto, siguiente] {
            auto mesa = [self, v, siguiente] {
                if (noVacio(v.idMesa)) {
                    self->mesaPorLimpiar(*v.idMesa, QStringLiteral("Error al pasar mesa a por limpiar tras cobro: %1"),
                                         siguiente);
                } else {
                    siguiente();
                }
            };
            // `v` is the copy from before the charge, so its method still tells that the sale was
            // on credit, even though it has just been paid another way.
            if (v.metodoPago == MetodoPago::credito && monto > 0) {
                self->recargarCartera = true;
                MovimientoCobro m;
                m.concepto = QStringLiteral("Cobro ticket a crédito #%1").arg(v.folio);
                m.metodoPago = self->metodoTexto();
                m.monto = monto;
                m.idVenta = v.idVenta;
                m.idMovimiento = self->idMov(QStringLiteral("credito_agrupado"), v, monto);
                self->movimiento(
                    m, QStringLiteral("Error liquidando venta agrupada ") + v.idVenta + QStringLiteral(": %1"), mesa);
                return;
            }
            mesa();
        };
        if (v.costoEnvio <= 0) {
            credito();
            return;
        }
        // The fallback is 0 here because the screen's delivered amount belongs to the main sale
        // and says nothing about the grouped ones.
        esperar(CobroFlowCoordinator::consultarEnvioYaEntregado(s, v.idVenta, 0.0),
                [self, v, monto, electronico, entrega, soloComida, credito](QFuture<double> f) {
                    domain::PagoEnvio p;
                    p.abonoActual = monto;
                    p.esPagoElectronico = electronico;
                    p.puntosCanjeados = v.puntosCanjeados;
                    p.soloComida = soloComida;
                    p.costoEnvio = entrega ? v.costoEnvio : 0.0;
                    p.descuentoPuntos = v.descuentoPuntos;
                    p.envioYaEntregado = valor(f).value_or(0.0);
                    p.montoPagadoPrevio = v.montoPagado;
                    // The same total that was charged in `siguienteAdicional`: earlier payments
                    // plus this one, with the recalculated IVA.
                    p.totalConIva = v.montoPagado + monto;
                    const auto r = domain::CalculadorPrioridadPagosEnvio::calcular(p);
                    if (r.pagoRepartidor > kTolRepartidor) {
                        MovimientoCobro m;
                        m.concepto = QStringLiteral("Pago envío a repartidor · pedido #%1").arg(v.folio);
                        m.metodoPago = QStringLiteral("efectivo");
                        // The driver is paid out of the drawer, so this is a cash outflow even
                        // when the customer paid by card or transfer.
                        m.tipo = TipoMovimientoCaja::salida;
                        m.monto = r.pagoRepartidor;
                        m.idVenta = v.idVenta;
                        m.subtipoSalida = QStringLiteral("envio_repartidor");
                        m.idMovimiento = self->idMov(QStringLiteral("envio_agrupado"), v, r.pagoRepartidor);
                        self->movimiento(
                            m, QStringLiteral("Error liquidando venta agrupada ") + v.idVenta + QStringLiteral(": %1"),
                            credito);
                        return;
                    }
                    credito();
                });
    }

    // Records the main sale's cash movements in sequence: the split charge, the driver's payment,
    // then either the credit payment or the remaining balance. The lambdas are declared in reverse
    // because each one captures the next. A sale paid whole at the first attempt gets no income
    // movement from here.
    void movimientosPrincipal() {
        auto self = shared_from_this();
        const double totalBase = pr().totalBase();
        const bool division = pr().esDivision();
        auto paso6 = [self, totalBase] {
            const auto cerrar = [self] { self->cerrarLiquidacion(); };
            // Credit goes before the remaining-balance case and returns, so a credit sale with
            // earlier payments gets one movement and not two for the same money.
            if (self->venta.metodoPago == MetodoPago::credito && totalBase > 0) {
                MovimientoCobro m;
                m.concepto = QStringLiteral("Cobro ticket a crédito #%1").arg(self->venta.folio);
                m.metodoPago = self->metodoTexto();
                m.monto = totalBase;
                m.idVenta = self->venta.idVenta;
                m.idMovimiento = self->idMov(QStringLiteral("credito"), self->venta, totalBase);
                self->movimiento(m, QStringLiteral("Error al registrar movimiento por cobro de crédito: %1"),
                                 [self, cerrar] {
                                     if (self->s.cargarCartera && self->s.idNegocio && !self->s.idNegocio().isEmpty() &&
                                         self->montada()) {
                                         self->s.cargarCartera(self->s.idNegocio());
                                     }
                                     cerrar();
                                 });
                return;
            }
            // Earlier payments mean this charge completes the sale in more than one part. The
            // movement is recorded first, and then the sale is marked as a divided account; a
            // failure of either is only logged.
            if (self->pr().pagadoHastaAhora() > 0 && totalBase > 0) {
                MovimientoCobro m;
                m.concepto = QStringLiteral("Cobro de saldo restante (%1) · pedido #%2")
                                 .arg(self->metodoTexto(), self->venta.folio);
                m.metodoPago = self->metodoTexto();
                m.monto = totalBase;
                m.idVenta = self->venta.idVenta;
                m.idMovimiento = self->idMov(QStringLiteral("saldo_restante"), self->venta, totalBase);
                self->movimiento(
                    m, QStringLiteral("No se pudo registrar el movimiento por cobro de saldo restante: %1"),
                    [self, cerrar] {
                        if (!self->s.marcarCuentaDividida) {
                            cerrar();
                            return;
                        }
                        esperar(self->s.marcarCuentaDividida(self->venta.idVenta), [self, cerrar](QFuture<void> f) {
                            QString err;
                            if (!terminoBien(f, &err)) {
                                self->log(
                                    QStringLiteral("No se pudo registrar el movimiento por cobro de saldo restante: %1")
                                        .arg(err));
                            }
                            cerrar();
                        });
                    });
                return;
            }
            cerrar();
        };
        auto paso5 = [self, division, paso6] {
            // A split by lines pays nothing to the driver. Otherwise `reparto`, calculated before
            // the charge, says how much of it goes to the delivery fee.
            if (!division && self->venta.costoEnvio > 0 && self->reparto.pagoRepartidor > kTolRepartidor) {
                MovimientoCobro m;
                m.concepto = QStringLiteral("Pago envío a repartidor (%1) · pedido #%2")
                                 .arg(CobroFlowCoordinator::etiquetaPagoRepartidor(
                                          self->reparto.pagoRepartidor, self->venta.costoEnvio,
                                          self->reparto.envioPorPuntos, self->reparto.abonoAEnvio),
                                      self->venta.folio);
                m.metodoPago = QStringLiteral("efectivo");
                m.tipo = TipoMovimientoCaja::salida;
                m.monto = self->reparto.pagoRepartidor;
                m.idVenta = self->venta.idVenta;
                m.subtipoSalida = QStringLiteral("envio_repartidor");
                m.idMovimiento = self->idMov(QStringLiteral("envio"), self->venta, m.monto);
                self->movimiento(m, QStringLiteral("No se pudo registrar la salida del envío al repartidor: %1"),
                                 paso6);
                return;
            }
            paso6();
        };
        // The line ids become part of the movement's purpose, for example "division:a,b", so two
        // splits of the same sale and amount but with different lines do not build the same id.
        if (e().idsDetallesACobrar) {
            MovimientoCobro m;
            m.concepto = QStringLiteral("Pago parcial (división) · pedido #%1").arg(venta.folio);
            m.metodoPago = metodoTexto();
            m.monto = totalBase;
            m.idVenta = venta.idVenta;
            m.idMovimiento =
                idMov(QStringLiteral("division:") + e().idsDetallesACobrar->join(QLatin1Char(',')), venta, totalBase);
            movimiento(m, QStringLiteral("No se pudo registrar el movimiento de caja de división: %1"), paso5);
            return;
        }
        paso5();
    }

    // Builds the sale that the receipt shows, in memory only. A split keeps just the charged
    // lines; a grouped charge adds up the main sale and the grouped ones that were really paid.
    // `venta` itself is not changed.
    Venta copiaCobrada() const {
        const bool division = pr().esDivision();
        std::vector<Venta> cobradas{venta};
        for (const auto& v : adicionalesCobradas) {
            cobradas.push_back(v);
        }
        Venta r = venta;
        if (!adicionalesCobradas.empty()) {
            QStringList folios;
            for (const auto& v : cobradas) {
                folios << v.folio;
            }
            // The receipt names every charged sale, for example "101 + 102". With no grouped sale
            // charged, the folio stays as it was.
            r.folio = folios.join(QStringLiteral(" + "));
        }
        r.estadoVenta = EstadoVenta::pagada;
        double subtotal = 0, envio = 0, cargo = 0, propina = 0, descPuntos = 0, descAdic = 0;
        int puntos = 0;
        QStringList conceptos;
        int conCargo = 0;
        double porcentaje = 0;
        std::vector<domain::CargoExtraItem> cargos;
        std::vector<domain::DetalleVenta> detalles;
        for (const auto& v : cobradas) {
            subtotal += v.subtotal;
            envio += v.costoEnvio;
            cargo += v.cargoExtra;
            propina += v.propina;
            descPuntos += v.descuentoPuntos;
            puntos += v.puntosCanjeados;
            // Compares addresses to skip the main sale, which is the first element. Its discount
            // is added separately further down, because the checkout may have changed it.
            if (&v != &cobradas.front()) {
                descAdic += v.descuento;
            }
            if (v.cargoExtra > 0) {
                ++conCargo;
                porcentaje = v.cargoExtraPorcentaje;
                if (noVacio(v.cargoExtraConcepto)) {
                    conceptos << v.cargoExtraConcepto->trimmed();
                }
            }
            for (const auto& ce : v.effectiveCargosExtra()) {
                cargos.push_back(ce);
            }
            for (const auto& d : v.detalles) {
                detalles.push_back(d);
            }
        }
        // Amounts that belong to the whole sale (fee, surcharge, tip, points, discount) are set to
        // zero, so the receipt of a split shows only the chosen lines and what was charged for
        // them.
        if (division) {
            const QStringList& ids = *e().idsDetallesACobrar;
            r.detalles.clear();
            double sub = 0;
            for (const auto& d : venta.detalles) {
                if (ids.contains(d.idDetalle)) {
                    r.detalles.push_back(d);
                    sub += d.subtotal;
                }
            }
            r.subtotal = sub;
            r.costoEnvio = r.cargoExtra = r.propina = r.descuentoPuntos = r.descuento = 0;
            r.puntosCanjeados = 0;
            r.cargoExtraConcepto.reset();
            r.cargoExtraPorcentaje = 0;
            r.cargosExtra.clear();
            r.total = r.montoPagado = pr().totalBase();
        } else {
            r.subtotal = subtotal;
            r.costoEnvio = envio;
            r.cargoExtra = cargo;
            r.propina = propina;
            r.descuentoPuntos = descPuntos;
            r.puntosCanjeados = puntos;
            // The checkout's discount replaces the main sale's stored one when it is above 0; the
            // two are not added. The grouped sales' discounts are then added on top.
            r.descuento = (e().descuento > 0 ? e().descuento : venta.descuento) + descAdic;
            r.cargoExtraConcepto =
                conceptos.isEmpty() ? venta.cargoExtraConcepto : std::optional(conceptos.join(QStringLiteral(" + ")));
            // A percentage makes sense only if a single sale had a surcharge. With one at 5 and
            // another at 10 no single figure describes the sum, so it is left at 0 and only the
            // amount remains.
            r.cargoExtraPorcentaje = conCargo == 1 ? porcentaje : 0.0;
            r.cargosExtra = cargos;
            r.detalles = detalles;
            double total = pr().totalPrincipalConIva();
            for (const auto& v : adicionalesCobradas) {
                total += pr().saldoConIvaParaVentaAdicional(v);
            }
            r.total = r.montoPagado = total;
        }
        r.metodoPago = e().metodo;
        // The receipt shows all the cash handed over, not just the main sale's part that
        // `cobrarPrincipal` sent. With other methods it equals the amount charged.
        r.montoRecibido = e().metodo == MetodoPago::efectivo && pr().recVal() > 0 ? pr().recVal() : pr().totalBase();
        r.redondeo = 0;
        r.cambio = cambio;
        r.esCuentaDividida = venta.esCuentaDividida || pr().pagadoHastaAhora() > 0;
        // A sale that already carried a cash session keeps it; the current one only fills the gap.
        r.idCorte = noVacio(venta.idCorte) ? venta.idCorte : std::optional(idCorte);
        r.idCupon = c.cupon ? std::optional(c.cupon->idCupon) : venta.idCupon;
        r.aplicarIva = e().aplicarIva;
        r.iva = pr().ivaPrincipal() + pr().ivaAdicionales();
        r.cobroSoloComida = soloComidaFlag;
        return r;
    }

    void limpiezaComun() {
        // The cart held this checkout's ticket only when it was opened on a draft.
        if (desdeDraft && s.limpiarCarrito) {
            s.limpiarCarrito();
        }
        if (s.refrescarDashboard) {
            s.refrescarDashboard();
        }
        if (s.refrescarPedidos) {
            s.refrescarPedidos();
        }
        // A waiting self-service order is sent on its way here, under the same condition that
        // makes `enviarComanda` print its kitchen ticket.
        if (!desdeDraft && esAutoservicioEnEspera(venta) && s.despacharAutoservicio) {
            s.despacharAutoservicio(s.idNegocio ? s.idNegocio() : venta.idNegocio, venta.idVenta);
        }
    }

    void cerrarLiquidacion() {
        const Venta cobrada = copiaCobrada();
        // A card or transfer charge also opens the drawer when the driver is owed cash from it.
        const bool abrir = e().metodo == MetodoPago::efectivo || reparto.pagoRepartidor > kTolRepartidor;
        const bool comanda = CobroFlowCoordinator::enviarComanda(desdeDraft, c.comandaEnviada, venta);
        if (s.resetVentas) {
            s.resetVentas();
        }
        limpiezaComun();
        QString texto = QStringLiteral("Pedido #%1 cobrado exitosamente").arg(cobrada.folio);
        if (cambio > 0) {
            texto += QStringLiteral(" · Cambio: ") + core::formatMetaMoney(cambio);
        }
        // Shown on the root widget first, because the checkout closes right after and would take
        // the message with it.
        mensaje(raiz() ? raiz() : ancla(), texto, NivelAviso::success, 3000);
        // True for a sale charged whole, not on credit and with nothing paid before: it has no
        // earlier payments that the receipt would need to look up.
        const bool omitir =
            pr().pagadoHastaAhora() <= 0 && !pr().esDivision() && venta.metodoPago != MetodoPago::credito;
        cerrarYImprimir(ArgumentosImpresion{abrir, comanda, c.imprimirTicket, c.logTag,
                                            QStringLiteral("Cobro #%1").arg(cobrada.folio), omitir, venta, cobrada});
    }

    // Closes the checkout and then starts printing. The root widget is used as the printing
    // context, since the checkout may be gone by then. The run's future finishes without waiting
    // for the printer.
    void cerrarYImprimir(const ArgumentosImpresion& args) {
        QWidget* destino = raiz();
        if (montada()) {
            terminada = true; // the screen is leaving: its busy state stays as it is
            pantalla->cerrarCobro();
        }
        auto self = shared_from_this();
        // The empty callback holds `self`, so the run stays alive until printing has ended.
        esperar(CobroFlowCoordinator::despacharImpresionPostCobro(s, destino, args), [self](QFuture<void>) {});
        if (!fin.future().isFinished()) {
            fin.finish();
        }
    }

    // --- send to customer credit

    std::optional<QString> nombreEnviado;
    // Contact data of the main sale, kept as members because the grouped sales use them when they
    // have none of their own.
    std::optional<QString> telefonoCredito;
    bool deudaGeneral = false;
    // The sales as returned by the credit call, main one first. `creditoAdicional` starts only
    // after the main one is in, so the list has at least one element when the copy is made.
    std::vector<Venta> enviadas;

    void credito() {
        // Asked again here because an order that already existed did not pass the check in
        // `crearDesdeDraft`.
        if (!guardia(kAccionCredito)) {
            terminar();
            return;
        }
        const auto& d = e().draft;
        // The sale's own data goes first; the draft's only fills what the sale leaves blank. The
        // three values are chosen separately, so the id may come from one and the name from the
        // other.
        const auto idCliente = oDe(venta.idCliente, d ? d->idCliente : std::nullopt);
        telefonoCredito = oDe(venta.telefonoCliente, d ? d->telefonoCliente : std::nullopt);
        const auto nombre = oDe(venta.nombreClienteMostrador, d ? d->nombreClienteMostrador : std::nullopt);
        deudaGeneral = CobroFlowCoordinator::esDeudaGeneral(idCliente, telefonoCredito, nombre);
        nombreEnviado = deudaGeneral ? std::optional(QStringLiteral("Deuda General")) : nombre;
        auto self = shared_from_this();
        // Kept as a lambda because it runs either at once, when there is no limit to check, or
        // after the check passes. It also tests the service that `creditoAdicional` later calls
        // without testing.
        auto enviar = [self, idCliente] {
            if (!self->s.mandarVentaACredito) {
                self->fallo(QStringLiteral("no se pueden enviar ventas a crédito"));
                return;
            }
            esperar(self->s.mandarVentaACredito(idCliente, self->idCorte, self->venta.idVenta, self->nombreEnviado,
                                                self->telefonoCredito),
                    [self, idCliente](QFuture<std::optional<Venta>> f) {
                        QString err;
                        const auto r = valor(f, &err);
                        if (!r || !*r) {
                            self->falloVentas(QStringLiteral("Error al enviar a crédito: "), err);
                            return;
                        }
                        self->enviadas.push_back(**r);
                        self->liberarMesa(self->venta,
                                          QStringLiteral("Error al liberar mesa tras mandar a crédito: %1"),
                                          [self, idCliente] { self->creditoAdicional(0, idCliente); });
                    });
        };
        if (!s.verificarLimiteCredito) {
            enviar();
            return;
        }
        // Grouped sales are inside the amount to charge.
        const double monto = pr().totalBase();
        // The answer has three outcomes: no outer value means the check itself failed, a text is
        // the reason for refusing, and an empty inner value lets the credit go ahead. The first
        // two stop the run before any sale is sent.
        esperar(s.verificarLimiteCredito(idCliente, telefonoCredito, monto),
                [self, enviar](QFuture<std::optional<QString>> f) {
                    QString err;
                    const auto r = valor(f, &err);
                    if (!self->montada()) {
                        self->terminar();
                        return;
                    }
                    if (!r) {
                        self->error(QStringLiteral("Error al enviar a crédito: %1").arg(err));
                        self->terminar();
                        return;
                    }
                    if (*r) {
                        self->error(**r);
                        self->terminar();
                        return;
                    }
                    enviar();
                });
    }

    // Frees the sale's table, if it has one, and continues in every case. The sale is already on
    // credit by then, so a failure is only logged.
    void liberarMesa(const Venta& v, const QString& errorLog, std::function<void()> siguiente) {
        if (!noVacio(v.idMesa)) {
            siguiente();
            return;
        }
        if (!s.liberarMesa) {
            log(errorLog.arg(QStringLiteral("no disponible")));
            siguiente();
            return;
        }
        auto self = shared_from_this();
        esperar(s.liberarMesa(*v.idMesa), [self, errorLog, siguiente](QFuture<void> f) {
            QString err;
            if (!terminoBien(f, &err)) {
                self->log(errorLog.arg(err));
            }
            siguiente();
        });
    }

    // Sends the grouped sales one after another. Each keeps its own customer data and takes the
    // main sale's where it is blank. One that fails is logged and named to the cashier, stays out
    // of `enviadas`, and the next is still tried.
    void creditoAdicional(std::size_t i, const std::optional<QString>& idCliente) {
        if (i >= adicionales.size()) {
            cerrarCredito();
            return;
        }
        const Venta v = adicionales[i];
        auto self = shared_from_this();
        auto siguiente = [self, i, idCliente] { self->creditoAdicional(i + 1, idCliente); };
        esperar(s.mandarVentaACredito(oDe(v.idCliente, idCliente), idCorte, v.idVenta,
                                      oDe(v.nombreClienteMostrador, nombreEnviado),
                                      oDe(v.telefonoCliente, telefonoCredito)),
                [self, v, siguiente](QFuture<std::optional<Venta>> f) {
                    QString err;
                    const auto r = valor(f, &err);
                    if (!r || !*r) {
                        const QString texto = self->s.errorVentas ? self->s.errorVentas() : err;
                        self->log(
                            QStringLiteral("Error al enviar a crédito la venta agrupada %1: %2").arg(v.idVenta, texto));
                        self->mensaje(self->ancla(),
                                      QStringLiteral("El pedido #%1 no se envió a crédito: %2").arg(v.folio, texto),
                                      NivelAviso::warning, 6000);
                        siguiente();
                        return;
                    }
                    self->enviadas.push_back(**r);
                    self->liberarMesa(v, QStringLiteral("Error al liberar mesa agrupada tras crédito: %1"), siguiente);
                });
    }

    // The sale printed on the credit ticket. `enviadas` must not be empty. It shows nothing as
    // paid and no points earned.
    Venta copiaCredito() const {
        Venta r = enviadas.front();
        r.metodoPago = MetodoPago::credito;
        r.estadoVenta = EstadoVenta::pendientePago;
        r.montoPagado = 0;
        r.puntosGanados = 0;
        r.aplicarIva = e().aplicarIva;
        r.iva = pr().ivaPrincipal() + pr().ivaAdicionales();
        if (enviadas.size() > 1) {
            QStringList folios;
            // With several sales the main one's amounts are cleared first, because the loop adds
            // every sale again, the main one included. Without this it would count twice.
            r.subtotal = r.costoEnvio = r.descuento = r.descuentoPuntos = r.cargoExtra = r.propina = 0;
            r.puntosCanjeados = 0;
            r.detalles.clear();
            double total = 0;
            for (const auto& v : enviadas) {
                folios << v.folio;
                r.subtotal += v.subtotal;
                r.costoEnvio += v.costoEnvio;
                r.descuento += v.descuento;
                r.puntosCanjeados += v.puntosCanjeados;
                r.descuentoPuntos += v.descuentoPuntos;
                r.cargoExtra += v.cargoExtra;
                r.propina += v.propina;
                total += v.total;
                for (const auto& d : v.detalles) {
                    r.detalles.push_back(d);
                }
            }
            r.folio = folios.join(QStringLiteral(" + "));
            r.total = total + pr().ivaPrincipal() + pr().ivaAdicionales();
        }
        return r;
    }

    void cerrarCredito() {
        const Venta copia = copiaCredito();
        limpiezaComun();
        if (s.cargarCartera && s.idNegocio && !s.idNegocio().isEmpty()) {
            s.cargarCartera(s.idNegocio());
        }
        QString nombre;
        if (deudaGeneral) {
            // The name shown goes from general debt to the name that was sent, and last to the
            // phone. Without a name, only an id or a phone can have identified the customer.
            nombre = QStringLiteral("Deuda General");
        } else if (noVacio(nombreEnviado)) {
            nombre = nombreEnviado->trimmed();
        } else {
            nombre = QStringLiteral("Cliente ") + telefonoCredito.value_or(QString());
        }
        mensaje(raiz() ? raiz() : ancla(),
                QStringLiteral("Venta #%1 enviada a crédito exitosamente (%2)").arg(copia.folio, nombre),
                NivelAviso::info, 3000);
        // No money comes in on a credit, so the drawer stays closed.
        cerrarYImprimir(ArgumentosImpresion{
            false, CobroFlowCoordinator::enviarComanda(desdeDraft, c.comandaEnviada, venta), c.imprimirTicket, c.logTag,
            QStringLiteral("Crédito #%1").arg(copia.folio), false, venta, copia});
    }

    // --- payment on account

    void abonoParcial() {
        // Also covers orders that existed before the checkout, which do not go through the check
        // made when a draft becomes an order.
        if (!guardia(kAccionAbono)) {
            terminar();
            return;
        }
        const double recVal = pr().recVal();
        const double pagado = pr().pagadoHastaAhora();
        // `registrarAbono` takes the accumulated amount and not just this payment: with 100 paid
        // before and 50 now it gets 150 as the new amount and 100 as the previous one.
        const double nuevoPagado = pagado + recVal;
        if (!s.registrarAbono) {
            fallo(QStringLiteral("no se pueden registrar abonos"));
            return;
        }
        auto self = shared_from_this();
        esperar(s.registrarAbono(QStringLiteral("pendiente_pago"), idCorte, venta.idVenta, metodoTexto(), nuevoPagado,
                                 pagado),
                [self, recVal, pagado, nuevoPagado](QFuture<bool> f) {
                    QString err;
                    const auto ok = valor(f, &err);
                    if (!ok || !*ok) {
                        self->falloVentas(QStringLiteral("Error al registrar abono: "), err);
                        return;
                    }
                    MovimientoCobro m;
                    m.concepto = QStringLiteral("Abono %1 · pedido #%2").arg(self->metodoTexto(), self->venta.folio);
                    m.metodoPago = self->metodoTexto();
                    m.monto = recVal;
                    m.idVenta = self->venta.idVenta;
                    m.idMovimiento = self->idMov(QStringLiteral("abono"), self->venta, recVal);
                    self->movimiento(
                        m, QStringLiteral("Error al registrar movimiento de caja por abono: %1"),
                        [self, recVal, pagado, nuevoPagado] { self->envioAbono(recVal, pagado, nuevoPagado); });
                });
    }

    // Works out how much of the payment belongs to the driver and records that outflow before
    // `trasAbono`. Without a delivery fee it goes straight on with 0 for the driver.
    void envioAbono(double recVal, double pagado, double nuevoPagado) {
        auto self = shared_from_this();
        if (venta.costoEnvio <= 0) {
            trasAbono(recVal, nuevoPagado, e().envioEntregado, 0.0);
            return;
        }
        esperar(CobroFlowCoordinator::consultarEnvioYaEntregado(s, venta.idVenta, e().envioEntregado),
                [self, recVal, pagado, nuevoPagado](QFuture<double> f) {
                    const double entregado = valor(f).value_or(self->e().envioEntregado);
                    domain::PagoEnvio p;
                    p.abonoActual = recVal;
                    p.esPagoElectronico = esElectronico(self->e().metodo);
                    p.puntosCanjeados = self->venta.puntosCanjeados;
                    p.soloComida = p.esPagoElectronico && self->e().cobroSoloComida;
                    p.costoEnvio = self->pr().esDomicilio() ? self->venta.costoEnvio : 0.0;
                    p.descuentoPuntos = self->venta.descuentoPuntos;
                    p.envioYaEntregado = entregado;
                    p.montoPagadoPrevio = pagado;
                    p.totalConIva = self->pr().totalPrincipalConIva();
                    const auto r = domain::CalculadorPrioridadPagosEnvio::calcular(p);
                    if (r.pagoRepartidor > kTolRepartidor) {
                        MovimientoCobro m;
                        m.concepto =
                            QStringLiteral("Pago envío a repartidor (%1) · pedido #%2")
                                .arg(CobroFlowCoordinator::etiquetaPagoRepartidor(
                                         r.pagoRepartidor, self->venta.costoEnvio, r.envioPorPuntos, r.abonoAEnvio),
                                     self->venta.folio);
                        m.metodoPago = QStringLiteral("efectivo");
                        m.tipo = TipoMovimientoCaja::salida;
                        m.monto = r.pagoRepartidor;
                        m.idVenta = self->venta.idVenta;
                        m.subtipoSalida = QStringLiteral("envio_repartidor");
                        m.idMovimiento = self->idMov(QStringLiteral("envio_abono"), self->venta, r.pagoRepartidor);
                        // The driver's amount is passed on even if the movement could not be
                        // recorded, since `movimiento` continues after a failure. The screen then
                        // counts it as delivered.
                        self->movimiento(m, QStringLiteral("Error al registrar salida de envío por abono: %1"),
                                         [self, recVal, nuevoPagado, entregado, pago = r.pagoRepartidor] {
                                             self->trasAbono(recVal, nuevoPagado, entregado, pago);
                                         });
                        return;
                    }
                    self->trasAbono(recVal, nuevoPagado, entregado, 0.0);
                });
    }

    // Ends a payment on account. The checkout stays open: it receives the updated sale so the
    // cashier can charge the rest. With 300 due and 100 received, the message gives 200 as the
    // remaining balance.
    void trasAbono(double recVal, double nuevoPagado, double entregado, double pagoRepartidor) {
        const double restante = std::max(0.0, pr().totalBase() - recVal);
        Venta actualizada = venta;
        actualizada.montoPagado = nuevoPagado;
        actualizada.metodoPago = e().metodo;
        actualizada.esCuentaDividida = venta.esCuentaDividida || pr().pagadoHastaAhora() > 0;
        actualizada.aplicarIva = e().aplicarIva;
        actualizada.iva = pr().ivaPrincipal() + pr().ivaAdicionales();
        // The copy carries what was charged, so the next confirmation reads IVA and discount once.
        actualizada.total = pr().totalPrincipalConIva();
        actualizada.descuento = e().descuento;
        const bool comanda = CobroFlowCoordinator::enviarComanda(desdeDraft, c.comandaEnviada, venta);
        if (!desdeDraft && esAutoservicioEnEspera(venta) && s.despacharAutoservicio) {
            s.despacharAutoservicio(s.idNegocio ? s.idNegocio() : venta.idNegocio, venta.idVenta);
        }
        if (montada()) {
            // The delivered fee adds this payment's share to the earlier one: 15 before and 25 now
            // are reported as 40. The kitchen flag becomes true if the ticket went out before or
            // goes out now, so the next confirmation does not send it again.
            pantalla->onAbonoRegistrado(
                CobroAbonoUpdate{nuevoPagado, entregado + pagoRepartidor, actualizada, c.comandaEnviada || comanda});
        }
        // The draft is an order by now, so the cart that held it is emptied even though the
        // checkout goes on.
        if (desdeDraft && s.limpiarCarrito) {
            s.limpiarCarrito();
        }
        mensaje(ancla(),
                QStringLiteral("Abono de %1 registrado (%2). Saldo restante: %3")
                    .arg(core::formatMetaMoney(recVal), metodoTexto(), core::formatMetaMoney(restante)),
                NivelAviso::success, 3000);
        if (s.refrescarPedidos) {
            s.refrescarPedidos();
        }
        const bool abrir = e().metodo == MetodoPago::efectivo || pagoRepartidor > kTolRepartidor;
        ArgumentosImpresion args{
            abrir, comanda, c.imprimirTicket, c.logTag, QStringLiteral("Abono parcial #%1").arg(venta.folio),
            false, venta,   actualizada};
        auto self = shared_from_this();
        esperar(CobroFlowCoordinator::despacharImpresionPostCobro(s, raiz(), args), [self](QFuture<void>) {});
        // The busy state ends here without waiting for the printer, so the next payment can be
        // typed in. The callback above keeps the run alive until printing ends.
        terminar();
    }

    // --- payment on a sale already on credit

    void pagoVentaCredito() {
        if (!guardia(kAccionAbonoCredito)) {
            terminar();
            return;
        }
        // The typed amount when it is partial, otherwise the whole balance.
        const double monto = pr().esAbonoParcial() ? pr().recVal() : pr().totalBase();
        using core::aCentavos;
        using core::desdeCentavos;
        // Balances are calculated in whole cents, so `liquidada` compares integers and no rounding
        // remainder keeps a paid account open. Example: a total of 200 with 50 paid and 30 now
        // gives 150 before, 80 paid and 120 left. The paid figure is held between 0 and the total,
        // so the remaining balance cannot be negative.
        const std::int64_t total = std::max<std::int64_t>(0, aCentavos(venta.total));
        const double saldoAntes = desdeCentavos(std::max<std::int64_t>(0, total - aCentavos(venta.montoPagado)));
        const std::int64_t pagado =
            std::clamp<std::int64_t>(aCentavos(pr().pagadoHastaAhora()) + aCentavos(monto), 0, total);
        const double nuevoPagado = desdeCentavos(pagado);
        const double saldoDespues = desdeCentavos(total - pagado);
        const bool liquidada = pagado >= total;
        const auto [idUsuario, nombreUsuario] = s.usuario ? s.usuario() : std::pair<QString, QString>{};
        const QString cajero = nombreUsuario.isEmpty() ? QStringLiteral("Cajero") : nombreUsuario;
        if (!s.registrarAbonoCliente) {
            fallo(QStringLiteral("no se pueden registrar abonos a crédito"));
            return;
        }
        const QString negocio = s.idNegocio ? s.idNegocio() : venta.idNegocio;
        auto self = shared_from_this();
        // The operation id goes along with the payment. A failure ends the run before any receipt
        // or drawer step.
        esperar(
            s.registrarAbonoCliente(idCorte, negocio, idUsuario, venta.idVenta, metodoTexto(), monto, c.idOperacion),
            [self, monto, saldoAntes, nuevoPagado, saldoDespues, liquidada, cajero](QFuture<void> f) {
                QString err;
                if (!terminoBien(f, &err)) {
                    self->fallo(err);
                    return;
                }
                QFuture<void> recarga = self->s.recargarMovimientos ? self->s.recargarMovimientos() : listoVoid();
                // The result of the reload is not looked at: the payment is already registered, so
                // the run goes on either way.
                esperar(recarga,
                        [self, monto, saldoAntes, nuevoPagado, saldoDespues, liquidada, cajero](QFuture<void>) {
                            self->trasPagoCredito(monto, saldoAntes, nuevoPagado, saldoDespues, liquidada, cajero);
                        });
            });
    }

    void trasPagoCredito(double monto, double saldoAntes, double nuevoPagado, double saldoDespues, bool liquidada,
                         const QString& cajero) {
        if (s.refrescarDashboard) {
            s.refrescarDashboard();
        }
        if (s.refrescarPedidos) {
            s.refrescarPedidos();
        }
        const bool efectivo = e().metodo == MetodoPago::efectivo;
        // Taken before the checkout closes. The receipt and the drawer use the root widget, which
        // does not depend on that screen.
        QWidget* destino = raiz();
        // A settled account closes the checkout. With a balance left it stays open, gets the new
        // paid amount and keeps credit as the sale's method, so another payment takes this same
        // route.
        if (liquidada) {
            mensaje(raiz() ? raiz() : ancla(),
                    QStringLiteral("Cuenta a crédito #%1 liquidada exitosamente.").arg(venta.folio),
                    NivelAviso::success, 3000);
            if (montada()) {
                terminada = true;
                pantalla->cerrarCobro();
            }
        } else {
            Venta actualizada = venta;
            actualizada.montoPagado = nuevoPagado;
            actualizada.estadoVenta = EstadoVenta::pagada;
            actualizada.metodoPago = MetodoPago::credito;
            if (montada()) {
                pantalla->onAbonoRegistrado(
                    CobroAbonoUpdate{nuevoPagado, e().envioEntregado, actualizada, c.comandaEnviada});
            }
            mensaje(ancla(),
                    QStringLiteral("Abono de %1 registrado a crédito (%2). Saldo restante: %3")
                        .arg(core::formatMetaMoney(monto), metodoTexto(), core::formatMetaMoney(saldoDespues)),
                    NivelAviso::success, 3000);
        }
        auto self = shared_from_this();
        if (c.imprimirTicket) {
            ComprobanteAbonoCredito comp;
            // The receipt opens the drawer itself for a cash payment. The separate opening further
            // down is only for cash without a receipt, so the drawer gets one order and not two.
            comp.abrirCajon = efectivo;
            comp.cajero = cajero;
            comp.titulo = QStringLiteral("Abono Nota #%1").arg(venta.folio);
            comp.monto = monto;
            comp.metodoPago = metodoTexto();
            comp.cliente =
                noVacio(venta.nombreClienteMostrador) ? *venta.nombreClienteMostrador : QStringLiteral("Cliente");
            comp.telefono = venta.telefonoCliente;
            comp.saldoAnterior = saldoAntes;
            comp.saldoRestante = saldoDespues;
            QFuture<void> f = s.imprimirComprobanteAbono ? s.imprimirComprobanteAbono(destino, comp)
                                                         : fallido(QStringLiteral("no disponible"));
            esperar(f, [self](QFuture<void> r) {
                QString err;
                if (!terminoBien(r, &err)) {
                    self->log(QStringLiteral("Error al imprimir comprobante de crédito: %1").arg(err));
                }
            });
        } else if (efectivo) {
            QFuture<void> f = s.abrirCajon ? s.abrirCajon(destino, QStringLiteral("Abono crédito #%1").arg(venta.folio))
                                           : fallido(QStringLiteral("no disponible"));
            esperar(f, [self](QFuture<void> r) {
                QString err;
                if (!terminoBien(r, &err)) {
                    self->log(QStringLiteral("Error al abrir cajón en abono crédito: %1").arg(err));
                }
            });
        }
        terminar();
    }
};

} // namespace

// The entry point of a confirmation. With no screen or a pricing that cannot be confirmed it
// returns a finished future and leaves the screen untouched, without a busy state or a message.
QFuture<void> CobroFlowCoordinator::ejecutarConfirmacion(const CobroServicios& servicios, PantallaCobro* pantalla,
                                                         ConfirmacionCobro confirmacion) {
    if (pantalla == nullptr || !confirmacion.pricing.puedeConfirmar()) {
        return listoVoid();
    }
    // An id given by the caller is kept, so confirmations that repeat it feed the same value into
    // the movement ids and the credit payment. A new one is made only when it is empty.
    if (confirmacion.idOperacion.isEmpty()) {
        confirmacion.idOperacion = core::nuevoId();
    }
    auto corrida = std::make_shared<Corrida>(servicios, pantalla, std::move(confirmacion));
    // Taken before starting, because `iniciar` can refuse and end the run before it returns.
    auto futuro = corrida->fin.future();
    // Sent before `iniciar`: a refusal inside it sends `onProcesando(false)` at once, and the
    // other way round the screen would be left busy.
    pantalla->onProcesando(true);
    try {
        corrida->iniciar();
    } catch (...) {
        // Catches only what is thrown before the first wait. Errors after that arrive inside the
        // futures and are read by `valor` or `terminoBien`.
        corrida->fallo(textoDe(std::current_exception()));
    }
    return futuro;
}

} // namespace korvel::ui
