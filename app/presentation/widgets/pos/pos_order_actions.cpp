/*
 * Runs the point of sale's order actions: sending to the kitchen, charging, saving an edited order
 * and acting on a table. Each action creates a shared run, passes it through callbacks and
 * futures, and returns a future that finishes when the run does. The steps reach storage,
 * printing, dialogs and checkout through injected functions, and `_cara` selects phone or tablet
 * behaviour. Because widgets can disappear between steps, the run's calling widget or the shell is
 * tested again after waiting. The cart is shared and live, so values needed after it is cleared
 * are copied into the run beforehand.
 */
#include "app/presentation/widgets/pos/pos_order_actions.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/progress_dialog.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QDebug>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPromise>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::EditarPedidoResultado;
using domain::Venta;
using domain::VentaDraft;

namespace {

// Runs `f` with the future's value once it has finished (at once when it already has). A future that ended
// with an exception or cancelled gives the empty value: the actions treat it as a failure.
template <typename T, typename F>
void alTerminar(QObject* contexto, QFuture<T> futuro, F f) {
    auto entregar = [f](QFuture<T> hecho) mutable {
        if constexpr (std::is_void_v<T>) {
            // For a void future the callback runs even after an exception, so a failed print or
            // booking does not leave the action hanging.
            try {
                hecho.waitForFinished();
            } catch (const std::exception& error) {
                qWarning().noquote() << "[PosOrderActions]" << QString::fromUtf8(error.what());
            }
            f();
        } else {
            T valor{};
            try {
                // A future that holds no result must not be asked for one. The default value stays
                // instead, which for the optionals used here is nullopt, the same answer as a
                // failed operation.
                if (!hecho.isCanceled() && hecho.resultCount() > 0) {
                    valor = hecho.result();
                }
            } catch (const std::exception& error) {
                qWarning().noquote() << "[PosOrderActions]" << QString::fromUtf8(error.what());
            }
            f(std::move(valor));
        }
    };
    // With a finished future the callback runs before alTerminar returns, so callers must have
    // their state ready before calling it. The ready-made futures set up in the constructor take
    // this path.
    if (futuro.isFinished()) {
        entregar(futuro);
        return;
    }
    alTerminarVigia(contexto, futuro, [entregar](QFuture<T> hecho) mutable { entregar(hecho); });
}

QString textoError(const std::function<QString()>& error) {
    return error ? error() : QString();
}

} // namespace

// One run of an action: its calling widget, what it read at the start, and how it ends.
struct PosOrderActions::Corrida {
    // A QPointer turns null when the widget is destroyed, and that is what vivo() reports. Test it
    // after every asynchronous step before using the widget.
    QPointer<QWidget> contexto;
    // Empty until the action builds it. The helpers that store, merge or look up an account
    // dereference it unchecked, so it must be set before they are called.
    std::optional<VentaDraft> draft;
    QString idNegocio;
    OperadorPos operador;
    QStringList agregados;
    QStringList eliminados;
    std::optional<QString> idCajita;
    std::optional<QString> idVentaEditando;
    QString folioEditando;
    // Shared ownership lets the callbacks holding the run keep the promise alive after the public
    // method has returned.
    std::shared_ptr<QPromise<void>> promesa = std::make_shared<QPromise<void>>();

    Corrida() { promesa->start(); }
    // Every path has to end here. A second call does nothing, while a run dropped without it
    // leaves its future cancelled, because destroying an unfinished QPromise cancels it.
    void fin() {
        if (!promesa->future().isFinished()) {
            promesa->finish();
        }
    }
    bool vivo() const { return !contexto.isNull(); }
};

// The leading flag is the `tableta` field. It decides whether the sheet is closed, which widget
// must outlive a save and which order id an edit uses; the texts are prefixes for the logs.
PosOrderActions::Cara PosOrderActions::telefono() {
    return {false, QStringLiteral("[POS Body]"), QStringLiteral("[PosBody]"), QStringLiteral("[DEBUG DRAFT]")};
}

PosOrderActions::Cara PosOrderActions::tableta() {
    return {true, QStringLiteral("[Tablet Layout]"), QStringLiteral("[TabletLayout]"),
            QStringLiteral("[DEBUG DRAFT TABLET]")};
}

// The functions given a fallback here are later called without a null test. The remaining ones,
// such as `imprimirComandas` or `cerrarHoja`, are tested where they are used, so a new
// collaborator needs one of the two treatments.
PosOrderActions::PosOrderActions(Servicios servicios, Cara cara, QWidget* shell, QObject* parent)
    : QObject(parent), _s(std::move(servicios)), _cara(std::move(cara)), _shell(shell) {
    // A collaborator not placed yet answers as "not available", never by crashing the action.
    if (!_s.crearPedido) {
        // An already finished, empty result follows the ordinary failure path: the user sees the
        // text of `errorVentas` and the cart is kept.
        _s.crearPedido = [](const VentaDraft&) { return QtFuture::makeReadyFuture(std::optional<Venta>()); };
    }
    if (!_s.fusionarPedido) {
        _s.fusionarPedido = [](const QString&, const VentaDraft&) {
            return QtFuture::makeReadyFuture(std::optional<Venta>());
        };
    }
    if (!_s.editarPedido) {
        _s.editarPedido = [](const VentaDraft&, const QString&, const QString&) {
            return QtFuture::makeReadyFuture(std::optional<EditarPedidoResultado>());
        };
    }
    if (!_s.errorVentas) {
        _s.errorVentas = [] { return QStringLiteral("el registro de ventas no está disponible en esta pantalla."); };
    }
    if (!_s.resumenPedido) {
        // Without a summary dialog the answer is yes, so sending and charging carry on as if it
        // had been confirmed.
        _s.resumenPedido = [](QWidget*, bool, Respuesta<bool> r) { r(true); };
    }
    if (!_s.confirmarFusion) {
        _s.confirmarFusion = [](QWidget*, const VentaDraft&, const Venta&,
                                Respuesta<std::optional<AccionFusionCuenta>> r) {
            // Nobody can be asked here, so the ticket stays on its own account; a merge needs an
            // explicit choice.
            r(AccionFusionCuenta::cuentaSeparada);
        };
    }
    if (!_s.validarCajaParaCobro) {
        _s.validarCajaParaCobro = [](QWidget*, Respuesta<bool> r) { r(true); };
    }
    if (!_s.autorizarAdmin) {
        // Without a way to authorise, the answer is a refusal. guardarEdicion receives nullopt and
        // ends before anything is saved.
        _s.autorizarAdmin = [](QWidget* contexto, const SolicitudAutorizacion&,
                               Respuesta<std::optional<AprobadorAdmin>> r) {
            if (contexto != nullptr) {
                SnackBar::show(contexto, QStringLiteral("Se requiere la autorización de un administrador."),
                               SnackBar::Kind::error);
            }
            r(std::nullopt);
        };
    }
    if (!_s.abrirCobro) {
        _s.abrirCobro = [](QWidget* contexto, const EntradaCobro&, std::function<void()> cerrar) {
            if (contexto != nullptr) {
                SnackBar::show(contexto, QStringLiteral("El cobro no está disponible en esta pantalla."),
                               SnackBar::Kind::error);
            }
            // The closing callback still has to be called, since it is what finishes the run
            // waiting on checkout.
            cerrar();
        };
    }
}

// Gives nullopt when there is no cart, and the callers show that as an empty cart. They must also
// expect nullopt from the builder itself.
std::optional<VentaDraft> PosOrderActions::construirDraft() {
    if (_s.carrito == nullptr) {
        return std::nullopt;
    }
    // Runs before state() is read, so the draft is made from the cart as this call leaves it.
    _s.carrito->reconciliarCuponYPuntos();
    return construirVentaDraft(
        _s.carrito->state(), _s.perfil ? _s.perfil() : std::nullopt, _s.operador ? _s.operador() : std::nullopt,
        _s.categorias ? _s.categorias() : std::vector<domain::Categoria>{}, core::Clock::now(), _cara.etiquetaDraft);
}

void PosOrderActions::toast(QWidget* contexto, const QString& texto) {
    // The shell is the fallback anchor. With both gone the message is dropped.
    QWidget* ancla = contexto != nullptr ? contexto : _shell.data();
    if (ancla != nullptr) {
        SnackBar::show(ancla, texto, SnackBar::Kind::error);
    }
}

bool PosOrderActions::vivoTrasGuardar(const std::shared_ptr<Corrida>& corrida) const {
    // Once stored, the tablet goes on while the shell is there (a drawer closed meanwhile does not stop it).
    return _cara.tableta ? !_shell.isNull() : corrida->vivo();
}

// Call it only when nothing else has to be read from the cart. The phone's sheet closes first,
// then the cart empties, and the dashboard refreshes last.
void PosOrderActions::limpiarCarritoTrasGuardar() {
    if (!_cara.tableta && _s.cerrarHoja) {
        _s.cerrarHoja();
    }
    _s.carrito->clear();
    if (_s.refrescarDashboard) {
        _s.refrescarDashboard();
    }
}

// Looks for an open account under the draft's phone and passes it on. A blank phone, a missing
// search function, an exception or a failed future all give nullopt, so trouble in the lookup does
// not stop the sale. `enCobro` only changes the wording of the log.
void PosOrderActions::buscarCuenta(const std::shared_ptr<Corrida>& corrida, bool enCobro,
                                   std::function<void(std::optional<Venta>)> siguiente) {
    const QString telefono = corrida->draft->telefonoCliente.value_or(QString()).trimmed();
    if (telefono.isEmpty() || !_s.buscarCuentaAbierta) {
        siguiente(std::nullopt);
        return;
    }
    QFuture<std::optional<Venta>> busqueda;
    // Covers an exception thrown while the search is being started; one raised later, inside the
    // future, is handled by alTerminar.
    try {
        busqueda = _s.buscarCuentaAbierta(corrida->idNegocio, telefono);
    } catch (const std::exception& error) {
        qWarning().noquote() << _cara.etiquetaLog +
                                    (enCobro
                                         ? QStringLiteral(" Error al consultar cuenta abierta por teléfono en cobro: ")
                                         : QStringLiteral(" Error al consultar cuenta abierta por teléfono: ")) +
                                    QString::fromUtf8(error.what());
        siguiente(std::nullopt);
        return;
    }
    alTerminar(this, busqueda, [siguiente](std::optional<Venta> cuenta) { siguiente(std::move(cuenta)); });
}

// Settles whether the ticket joins an open account, then runs one of the two continuations.
// Sending and charging share it and differ only in the continuations they pass.
void PosOrderActions::preguntarFusion(const std::shared_ptr<Corrida>& corrida, bool enCobro,
                                      std::function<void()> separado, std::function<void(const Venta&)> fusionar) {
    buscarCuenta(corrida, enCobro, [this, corrida, separado, fusionar](std::optional<Venta> cuenta) {
        // With no account found, or with the widget gone and nobody left to ask, the ticket goes
        // on separately.
        if (!cuenta || !corrida->vivo()) {
            separado();
            return;
        }
        _s.confirmarFusion(corrida->contexto, *corrida->draft, *cuenta,
                           [corrida, cuenta, separado, fusionar](std::optional<AccionFusionCuenta> accion) {
                               // No answer is different from choosing a separate account:
                               // dismissing the question ends the run, and neither continuation is
                               // called.
                               if (!accion) {
                                   corrida->fin();
                               } else if (*accion == AccionFusionCuenta::fusionar) {
                                   fusionar(*cuenta);
                               } else {
                                   separado();
                               }
                           });
    });
}

QFuture<void> PosOrderActions::enviarPedido(QWidget* contexto) {
    auto corrida = std::make_shared<Corrida>();
    corrida->contexto = contexto;
    // Taken before the first check so that an early exit also returns a future, one that is
    // already finished.
    QFuture<void> futuro = corrida->promesa->future();
    Haptics::medium();
    if (_s.carrito == nullptr || _s.carrito->state().isEmpty()) {
        toast(contexto, kCarritoVacio);
        corrida->fin();
        return futuro;
    }
    _s.resumenPedido(contexto, false, [this, corrida](bool confirmado) {
        if (!confirmado || !corrida->vivo()) {
            corrida->fin();
            return;
        }
        // Built after the summary is confirmed, so it holds the cart as it stands at that moment.
        // cobrar() builds its draft before asking.
        corrida->draft = construirDraft();
        if (!corrida->draft) {
            toast(corrida->contexto, kCarritoVacio);
            corrida->fin();
            return;
        }
        corrida->idNegocio = corrida->draft->idNegocio;
        // The run travels by shared pointer in both continuations, because the answer may arrive
        // long after this method has returned.
        preguntarFusion(
            corrida, false, [this, corrida] { crearNuevo(corrida); },
            [this, corrida](const Venta& cuenta) { fusionarEnvio(corrida, cuenta); });
    });
    return futuro;
}

void PosOrderActions::fusionarEnvio(const std::shared_ptr<Corrida>& corrida, const Venta& cuenta) {
    // Copied because the callback runs after the merge, when the reference to the account may no
    // longer be valid.
    const QString folio = cuenta.folio;
    auto trabajo = _s.fusionarPedido(cuenta.idVenta, *corrida->draft);
    ProgressDialog::whileRunning(corrida->contexto, trabajo,
                                 QStringLiteral("Fusionando con cuenta #") + folio + QStringLiteral("…"));
    alTerminar(this, trabajo, [this, corrida, folio](std::optional<Venta> fusionada) {
        if (!vivoTrasGuardar(corrida) || (!_cara.tableta && !corrida->vivo())) {
            corrida->fin();
            return;
        }
        // A failed merge leaves the cart as it was, so the user can try again; stock, printing and
        // clearing come only after a stored result.
        if (!fusionada) {
            SnackBar::show(corrida->contexto ? corrida->contexto.data() : _shell.data(),
                           QStringLiteral("Error al fusionar: ") + textoError(_s.errorVentas), SnackBar::Kind::error);
            corrida->fin();
            return;
        }
        if (_s.descontarStock) {
            _s.descontarStock(corrida->draft->detalles);
        }
        if (_s.imprimirComandas) {
            _s.imprimirComandas(corrida->contexto, {*fusionada, true, mapaDrafts(corrida->draft->detalles), {}, {}});
        }
        SnackBar::show(corrida->contexto ? corrida->contexto.data() : _shell.data(),
                       QStringLiteral("¡Pedido fusionado exitosamente con la cuenta #") + folio + QStringLiteral("!"),
                       SnackBar::Kind::success);
        limpiarCarritoTrasGuardar();
        corrida->fin();
    });
}

void PosOrderActions::crearNuevo(const std::shared_ptr<Corrida>& corrida) {
    // Remembered before the order is created, because the cart may have changed by the time the
    // result arrives.
    corrida->idCajita = _s.carrito->state().idCajita();
    auto trabajo = _s.crearPedido(*corrida->draft);
    ProgressDialog::whileRunning(corrida->contexto, trabajo, QStringLiteral("Enviando a cocina…"));
    alTerminar(this, trabajo, [this, corrida](std::optional<Venta> venta) {
        if (!vivoTrasGuardar(corrida)) {
            corrida->fin();
            return;
        }
        if (!venta) {
            SnackBar::show(corrida->contexto ? corrida->contexto.data() : _shell.data(),
                           QStringLiteral("Error: ") + textoError(_s.errorVentas), SnackBar::Kind::error);
            corrida->fin();
            return;
        }
        const VentaDraft& draft = *corrida->draft;
        // The assignment needs a tip, a box id that is not empty and the function itself. A tip of
        // 20 with an empty id assigns nothing.
        if (draft.propina > 0 && corrida->idCajita && !corrida->idCajita->isEmpty() && _s.asignarCajita) {
            _s.asignarCajita(*corrida->idCajita, corrida->idNegocio, venta->idVenta);
        }
        if (_s.descontarStock) {
            _s.descontarStock(draft.detalles);
        }
        if (_s.imprimirComandas) {
            _s.imprimirComandas(corrida->contexto, {*venta, false, {}, {}, {}});
        }
        // Checks for life once more, because the customer's ticket may have been printing in
        // between and the screen may have closed meanwhile.
        auto terminar = [this, corrida] {
            if (vivoTrasGuardar(corrida)) {
                limpiarCarritoTrasGuardar();
            }
            corrida->fin();
        };
        // The waiting ticket is for customers without a table: takeaway, or a local order whose
        // table id is missing or empty. A local order with a table gets none.
        const bool ticketEspera =
            (draft.tipoEntrega == domain::TipoEntrega::local && (!draft.idMesa || draft.idMesa->isEmpty())) ||
            draft.tipoEntrega == domain::TipoEntrega::llevar;
        // The order of these tests matters: the setting's function must exist before it is called,
        // and the print needs a living widget as its context.
        if (ticketEspera && _s.imprimirOrdenClienteAutomatico && _s.imprimirOrdenClienteAutomatico() &&
            corrida->vivo() && _s.imprimirTicketEspera) {
            QFuture<void> impresion;
            try {
                impresion = _s.imprimirTicketEspera(corrida->contexto, *venta);
            } catch (const std::exception& error) {
                qWarning().noquote() << _cara.etiquetaLog +
                                            QStringLiteral(" Error al imprimir ticket de espera de cliente: ") +
                                            QString::fromUtf8(error.what());
                // The order is already stored, so a print that cannot start is only logged and the
                // cart is still cleared. A print failing later also reaches `terminar`, through
                // alTerminar.
                terminar();
                return;
            }
            alTerminar(this, impresion, terminar);
            return;
        }
        terminar();
    });
}

QFuture<void> PosOrderActions::cobrar(QWidget* contexto) {
    auto corrida = std::make_shared<Corrida>();
    corrida->contexto = contexto;
    QFuture<void> futuro = corrida->promesa->future();
    Haptics::heavy();
    // Comes before the draft, which copies the cart's prices; recalculating afterwards would not
    // reach the amount charged.
    if (_s.recalcularPreciosAlCobrar) {
        _s.recalcularPreciosAlCobrar();
    }
    // This snapshot is what gets merged or charged. The register check and the summary come later
    // and do not rebuild it.
    corrida->draft = construirDraft();
    if (!corrida->draft) {
        toast(contexto, kCarritoVacio);
        corrida->fin();
        return futuro;
    }
    corrida->idNegocio = corrida->draft->idNegocio;
    // The register is checked first, then the summary is confirmed, and only then is an open
    // account looked for. A refusal, or a widget lost during either question, finishes the run
    // with nothing stored.
    _s.validarCajaParaCobro(contexto, [this, corrida](bool ok) {
        if (!ok || !corrida->vivo()) {
            corrida->fin();
            return;
        }
        _s.resumenPedido(corrida->contexto, true, [this, corrida](bool confirmado) {
            if (!confirmado || !corrida->vivo()) {
                corrida->fin();
                return;
            }
            preguntarFusion(
                corrida, true, [this, corrida] { cobrarDraft(corrida); },
                [this, corrida](const Venta& cuenta) { fusionarCobro(corrida, cuenta); });
        });
    });
    return futuro;
}

void PosOrderActions::fusionarCobro(const std::shared_ptr<Corrida>& corrida, const Venta& cuenta) {
    const QString folio = cuenta.folio;
    auto trabajo = _s.fusionarPedido(cuenta.idVenta, *corrida->draft);
    ProgressDialog::whileRunning(corrida->contexto, trabajo,
                                 QStringLiteral("Fusionando consumos en cuenta #") + folio + QStringLiteral("…"));
    alTerminar(this, trabajo, [this, corrida, folio](std::optional<Venta> fusionada) {
        // Unlike a sent order, both faces need the calling widget here, because the checkout opens
        // on it.
        if (!corrida->vivo()) {
            corrida->fin();
            return;
        }
        if (!fusionada) {
            // The ticket is charged alone, but the cashier learns that the open account was left as it was.
            SnackBar::show(corrida->contexto,
                           QStringLiteral("No se pudo unir este ticket a la cuenta #") + folio +
                               QStringLiteral(": la cuenta sigue abierta y este ticket se cobra por separado."),
                           SnackBar::Kind::warning, 6000);
            // Reuses the draft that could not be merged, so the sale continues instead of ending
            // as it does in fusionarEnvio.
            cobrarDraft(corrida);
            return;
        }
        if (_s.descontarStock) {
            _s.descontarStock(corrida->draft->detalles);
        }
        if (_s.imprimirComandas) {
            _s.imprimirComandas(corrida->contexto, {*fusionada, true, mapaDrafts(corrida->draft->detalles), {}, {}});
        }
        if (!_cara.tableta && _s.cerrarHoja) {
            _s.cerrarHoja();
        }
        // The products now belong to the stored account, so the cart empties before checkout opens
        // and the checkout receives that sale instead of a draft.
        _s.carrito->clear();
        _s.abrirCobro(corrida->contexto, EntradaCobro{std::nullopt, *fusionada}, [corrida] { corrida->fin(); });
    });
}

// Hands the draft to checkout and leaves the cart untouched. The run stays open until checkout
// calls its closing function.
void PosOrderActions::cobrarDraft(const std::shared_ptr<Corrida>& corrida) {
    if (!_cara.tableta && _s.cerrarHoja) {
        _s.cerrarHoja();
    }
    _s.abrirCobro(corrida->contexto, EntradaCobro{corrida->draft, std::nullopt}, [corrida] { corrida->fin(); });
}

QFuture<void> PosOrderActions::guardarEdicion(QWidget* contexto) {
    auto corrida = std::make_shared<Corrida>();
    corrida->contexto = contexto;
    QFuture<void> futuro = corrida->promesa->future();
    Haptics::heavy();
    // Saving only makes sense while the cart is tied to an order under edit; otherwise the run
    // ends with no message.
    if (_s.carrito == nullptr || !_s.carrito->state().editingVentaId()) {
        corrida->fin();
        return futuro;
    }
    corrida->draft = construirDraft();
    if (!corrida->draft) {
        toast(contexto, kCarritoVacio);
        corrida->fin();
        return futuro;
    }
    const auto perfil = _s.perfil ? _s.perfil() : std::nullopt;
    if (!perfil || !perfil->idNegocio) {
        corrida->fin();
        return futuro;
    }
    corrida->idNegocio = *perfil->idNegocio;
    corrida->operador = operadorEfectivo(_s.operador ? _s.operador() : std::nullopt, perfil);
    // A reference to the live cart, so what later steps need is copied into the run. The lists of
    // added and removed items must be taken now, since cerrarEdicion uses them after the cart has
    // been cleared.
    const CartState& carrito = _s.carrito->state();
    corrida->idVentaEditando = carrito.editingVentaId();
    corrida->folioEditando = carrito.editingFolio().value_or(QString());
    corrida->eliminados = carrito.itemsEliminadosResumen();
    corrida->agregados = carrito.itemsAgregadosResumen();
    // Waiters and washers cannot remove products at all, not even with an administrator's
    // approval, so this test comes before the one that asks for it.
    if (!corrida->eliminados.isEmpty() && corrida->operador.esMeseroOLavador()) {
        toast(contexto, kMeseroNoElimina);
        corrida->fin();
        return futuro;
    }
    // Only removals ask for approval. Someone who adds two products and removes none goes straight
    // to saving, and an administrator does so in both cases.
    if (!corrida->eliminados.isEmpty() && !corrida->operador.esAdmin()) {
        SolicitudAutorizacion solicitud;
        solicitud.tipo = QStringLiteral("parcial");
        solicitud.titulo = QStringLiteral("Modificar Pedido ") + corrida->folioEditando;
        solicitud.monto = carrito.subtotal();
        solicitud.folio = corrida->folioEditando;
        solicitud.itemsEliminados = corrida->eliminados;
        _s.autorizarAdmin(contexto, solicitud, [this, corrida](std::optional<AprobadorAdmin> aprobador) {
            // Without an approver nothing has been saved and the cart keeps the edit.
            if (!aprobador) {
                corrida->fin();
                return;
            }
            editar(corrida, aprobador);
        });
        return futuro;
    }
    editar(corrida, std::nullopt);
    return futuro;
}

void PosOrderActions::editar(const std::shared_ptr<Corrida>& corrida, const std::optional<AprobadorAdmin>& aprobador) {
    // The tablet saves the order being edited when the save starts; the phone the one it began with.
    const std::optional<QString> idVenta =
        _cara.tableta ? _s.carrito->state().editingVentaId() : corrida->idVentaEditando;
    // On the tablet the id is read from the live cart, which may have stopped editing while
    // authorisation was pending; there is then no order to save to.
    if (!idVenta) {
        corrida->fin();
        return;
    }
    corrida->idCajita = _s.carrito->state().idCajita();
    auto trabajo = _s.editarPedido(*corrida->draft, corrida->idNegocio, *idVenta);
    ProgressDialog::whileRunning(corrida->contexto ? corrida->contexto.data() : _shell.data(), trabajo,
                                 QStringLiteral("Guardando cambios…"));
    // The approver is captured by value because the activity entries written after saving still
    // need it.
    alTerminar(this, trabajo, [this, corrida, aprobador](std::optional<EditarPedidoResultado> resultado) {
        if (!vivoTrasGuardar(corrida)) {
            corrida->fin();
            return;
        }
        // On failure the run ends before the cart is touched, so the edit stays on screen.
        if (!resultado) {
            SnackBar::show(corrida->contexto ? corrida->contexto.data() : _shell.data(),
                           QStringLiteral("Error: ") + textoError(_s.errorVentas), SnackBar::Kind::error);
            corrida->fin();
            return;
        }
        trasEditar(corrida, *resultado, aprobador);
    });
}

// Carries out what follows a stored edit while the cart is still full, then moves on to
// cerrarEdicion, directly or after the refund has been confirmed.
void PosOrderActions::trasEditar(const std::shared_ptr<Corrida>& corrida, const EditarPedidoResultado& resultado,
                                 const std::optional<AprobadorAdmin>& aprobador) {
    const Venta& venta = resultado.venta;
    if (corrida->draft->propina > 0 && corrida->idCajita && !corrida->idCajita->isEmpty() && _s.asignarCajita) {
        _s.asignarCajita(*corrida->idCajita, corrida->idNegocio, venta.idVenta);
    }
    if (_s.imprimirComandas) {
        // The items before and after the edit come from the cart, so this has to happen before
        // cerrarEdicion clears it.
        ImpresionComandas comandas{venta, true, std::nullopt, _s.carrito->state().originalItems(),
                                   _s.carrito->state().items()};
        _s.imprimirComandas(corrida->contexto, comandas);
    }
    // When money goes back to the customer, the closing steps wait for the confirmation. Without
    // an injected dialog, mostrarDialogoReembolso is used.
    if (resultado.montoDevolver > 0) {
        QWidget* padre = corrida->contexto ? corrida->contexto.data() : _shell.data();
        auto confirmar = _s.confirmarReembolso ? _s.confirmarReembolso : mostrarDialogoReembolso;
        confirmar(padre, venta.folio, resultado.montoDevolver, [this, corrida, resultado, aprobador] {
            if (!corrida->vivo()) {
                corrida->fin();
                return;
            }
            cerrarEdicion(corrida, resultado, aprobador);
        });
        return;
    }
    cerrarEdicion(corrida, resultado, aprobador);
}

// Fills the fields shared by the modification and refund entries: requester, approver, order and
// cash cut. The caller still has to add the description, details, amount, type and title.
RegistroActividadProvider::Evento PosOrderActions::eventoBase(const std::shared_ptr<Corrida>& corrida,
                                                              const Venta& venta,
                                                              const std::optional<AprobadorAdmin>& aprobador) const {
    RegistroActividadProvider::Evento e;
    e.idNegocio = corrida->idNegocio;
    e.idUsuarioSolicitante = corrida->operador.id;
    e.nombreSolicitante = corrida->operador.nombre;
    e.rolSolicitante = corrida->operador.rol ? domain::memberName(*corrida->operador.rol) : QString();
    const bool admin = corrida->operador.esAdmin();
    e.metodoAutorizacion = admin ? QStringLiteral("admin_directo") : QStringLiteral("pin");
    e.folio = venta.folio;
    e.idVenta = venta.idVenta;
    e.idCorte = _s.corteOperativoId ? _s.corteOperativoId() : std::nullopt;
    // The approver: an administrator saving alone approves itself; otherwise the owner of the PIN entered.
    if (admin) {
        e.idAdminAutorizador = corrida->operador.id;
        e.nombreAdminAutorizador = corrida->operador.nombre;
    } else if (aprobador) {
        // With neither an administrator nor an approver, as when a cashier only adds products, the
        // approver's fields keep their initial values.
        e.idAdminAutorizador = aprobador->id;
        e.nombreAdminAutorizador = aprobador->nombre;
    }
    return e;
}

// Records an entry without making the action wait for it. The callback is empty, and a failure is
// only logged, so an order that is already saved still closes normally.
void PosOrderActions::registrar(const RegistroActividadProvider::Evento& evento, const QString& errorLog) {
    if (!_s.registrarEvento) {
        return;
    }
    try {
        alTerminar(this, _s.registrarEvento(evento), [] {});
    } catch (const std::exception& error) {
        qWarning().noquote() << _cara.etiquetaActividad + errorLog + QString::fromUtf8(error.what());
    }
}

namespace {
nlohmann::ordered_json lista(const QStringList& textos) {
    // Created explicitly as an array so that an empty list is written as [] and not as null.
    nlohmann::ordered_json l = nlohmann::ordered_json::array();
    for (const QString& t : textos) {
        l.push_back(t.toStdString());
    }
    return l;
}
} // namespace

void PosOrderActions::cerrarEdicion(const std::shared_ptr<Corrida>& corrida, const EditarPedidoResultado& resultado,
                                    const std::optional<AprobadorAdmin>& aprobador) {
    const Venta& venta = resultado.venta;
    const double reembolso = resultado.montoDevolver;
    const QStringList& agregados = corrida->agregados;
    const QStringList& eliminados = corrida->eliminados;
    // From here on the cart is empty; the rest works from the run's copies and the stored result.
    limpiarCarritoTrasGuardar();

    // An edit that neither adds nor removes products writes no modification entry and raises no
    // alert.
    if (!agregados.isEmpty() || !eliminados.isEmpty()) {
        QStringList partes;
        if (!agregados.isEmpty()) {
            partes << QStringLiteral("Agregados: ") + agregados.join(QStringLiteral(", "));
        }
        if (!eliminados.isEmpty()) {
            partes << QStringLiteral("Eliminados: ") + eliminados.join(QStringLiteral(", "));
        }
        RegistroActividadProvider::Evento e = eventoBase(corrida, venta, aprobador);
        e.descripcion = partes.join(QStringLiteral(" · "));
        e.detallesJson = {{"items_agregados", lista(agregados)},
                          {"items_eliminados", lista(eliminados)},
                          {"nuevo_total", venta.total},
                          {"monto_devuelto", reembolso}};
        e.monto = venta.total;
        // One removal is enough for "cancelacion_parcial", even next to additions: two added and
        // one removed is a partial cancellation.
        e.tipoEvento =
            eliminados.isEmpty() ? QStringLiteral("modificacion_pedido") : QStringLiteral("cancelacion_parcial");
        e.titulo = QStringLiteral("Modificación Pedido #") + venta.folio;
        registrar(e, QStringLiteral(" Error al asentar actividad de modificacion: "));

        // The alert is for products removed from a paid order, recognised by money to return or by
        // a sale that is still marked as paid. Additions alone do not raise it.
        if (!eliminados.isEmpty() && (reembolso > 0 || venta.estadoVenta == domain::EstadoVenta::pagada) &&
            _s.emitirAlerta) {
            domain::AlertaAdminInformativa alerta;
            alerta.idCajero = corrida->operador.id;
            alerta.nombreCajero = corrida->operador.nombre;
            alerta.idNegocio = corrida->idNegocio;
            alerta.motivo =
                QStringLiteral("Se eliminaron productos de un pedido pagado: ") + eliminados.join(QStringLiteral(", "));
            alerta.tipo = QStringLiteral("modificacion_pedido_pagado");
            // With nothing to return, the order's total is reported: a refund of 0 on a 350 order
            // gives 350.
            alerta.monto = reembolso > 0 ? reembolso : venta.total;
            alerta.titulo = QStringLiteral("Eliminación en Pedido Pagado #") + venta.folio;
            alerta.folio = venta.folio;
            alerta.metadata = nlohmann::ordered_json{{"items_eliminados", lista(eliminados)},
                                                     {"monto_devuelto", reembolso},
                                                     {"id_venta", venta.idVenta.toStdString()}};
            // An alert that fails is logged and the closing goes on, because the edit is already
            // stored.
            try {
                _s.emitirAlerta(alerta);
            } catch (const std::exception& error) {
                qWarning().noquote() << _cara.etiquetaActividad + QStringLiteral(" Error al emitir alerta: ") +
                                            QString::fromUtf8(error.what());
            }
        }
    }

    // Kept as a function because it runs either at once or after a refund has been booked. It ends
    // in one of three ways: nothing left to charge, the difference left to the cashier, or
    // checkout.
    auto terminar = [this, corrida, resultado] {
        const QString folio = resultado.venta.folio;
        QWidget* ancla = corrida->contexto ? corrida->contexto.data() : _shell.data();
        if (!resultado.requiereRecobro) {
            if (ancla != nullptr) {
                SnackBar::show(ancla, QStringLiteral("Pedido ") + folio + QStringLiteral(" actualizado"),
                               SnackBar::Kind::success);
            }
            if (!_cara.tableta && _s.cerrarRaiz) {
                _s.cerrarRaiz();
            }
            corrida->fin();
            return;
        }
        // Waiters and washers do not charge, so their run ends with a notice where other operators
        // go on to checkout.
        if (corrida->operador.esMeseroOLavador()) {
            if (ancla != nullptr) {
                SnackBar::show(ancla,
                               QStringLiteral("Pedido ") + folio +
                                   QStringLiteral(" editado · el cajero cobrará la diferencia"),
                               SnackBar::Kind::warning);
            }
            if (!_cara.tableta && _s.cerrarRaiz) {
                _s.cerrarRaiz();
            }
            corrida->fin();
            return;
        }
        if (ancla != nullptr) {
            SnackBar::show(ancla, QStringLiteral("Pedido ") + folio + QStringLiteral(" editado · re-cobrar diferencia"),
                           SnackBar::Kind::warning);
        }
        if (_cara.tableta && _shell.isNull()) {
            corrida->fin();
            return;
        }
        // Passes the stored sale, not a draft; the run finishes when checkout closes.
        _s.abrirCobro(ancla, EntradaCobro{std::nullopt, resultado.venta}, [corrida] { corrida->fin(); });
    };

    // The final message and any checkout wait until the booking has ended. The method returns here
    // because the callback calls `terminar` itself.
    if (reembolso > 0 && _s.registrarDevolucion) {
        auto devolucion = _s.registrarDevolucion(corrida->contexto ? corrida->contexto.data() : _shell.data(), venta,
                                                 reembolso, corrida->draft->id.value_or(QString()));
        alTerminar(this, devolucion, [this, corrida, resultado, aprobador, terminar] {
            const Venta& v = resultado.venta;
            // A second entry, apart from the modification's. For an order now totalling 270 with
            // 80 returned, the first entry carries 270 and this one 80.
            RegistroActividadProvider::Evento e = eventoBase(corrida, v, aprobador);
            e.descripcion = QStringLiteral("Se eliminaron productos: ") +
                            corrida->eliminados.join(QStringLiteral(", ")) +
                            QStringLiteral(". Reembolso entregado en efectivo.");
            e.detallesJson = {{"items_eliminados", lista(corrida->eliminados)},
                              {"nuevo_total", v.total},
                              {"monto_devuelto", resultado.montoDevolver}};
            e.monto = resultado.montoDevolver;
            e.tipoEvento = QStringLiteral("devolucion_reembolso");
            e.titulo = QStringLiteral("Reembolso por Modificación Pedido #") + v.folio;
            registrar(e, QStringLiteral(" Error al asentar actividad de reembolso: "));
            terminar();
        });
        return;
    }
    terminar();
}

bool PosOrderActions::hayNegocio() const {
    const auto perfil = _s.perfil ? _s.perfil() : std::nullopt;
    // An empty business id counts as having none.
    return perfil && perfil->idNegocio && !perfil->idNegocio->isEmpty();
}

// Opens the table selector and applies its answer: clear the table, assign one, charge its order
// or load that order for more products. The run's context is the shell because no other widget
// starts this action.
QFuture<void> PosOrderActions::tocarMesa() {
    auto corrida = std::make_shared<Corrida>();
    corrida->contexto = _shell;
    QFuture<void> futuro = corrida->promesa->future();
    if (!hayNegocio() || !_s.selectorMesas) {
        corrida->fin();
        return futuro;
    }
    _s.selectorMesas(_shell, [this, corrida](ResultadoSelectorMesas r) {
        if (_shell.isNull()) {
            corrida->fin();
            return;
        }
        using Tipo = ResultadoSelectorMesas::Tipo;
        switch (r.tipo) {
        case Tipo::nada:
            break;
        case Tipo::limpiar:
            _s.carrito->setMesa(std::nullopt, std::nullopt);
            break;
        case Tipo::mesa:
            _s.carrito->setMesa(r.nombreMesa, r.idMesa);
            break;
        case Tipo::accion:
            // Only a table that has a sale goes to checkout; with none, the table is just assigned
            // to the cart.
            if (r.accion == QStringLiteral("COBRAR")) {
                if (r.venta) {
                    // Like every entry into checkout, a table's charge needs an operative cash register first.
                    const Venta venta = *r.venta;
                    _s.validarCajaParaCobro(_shell, [this, corrida, venta](bool ok) {
                        if (!ok || _shell.isNull()) {
                            corrida->fin();
                            return;
                        }
                        _s.abrirCobro(_shell, EntradaCobro{std::nullopt, venta}, [corrida] { corrida->fin(); });
                    });
                    // Returns past the common finish at the end, because checkout, or a refused
                    // register check, finishes this run.
                    return;
                }
                _s.carrito->setMesa(r.nombreMesa, r.idMesa);
            } else if (r.accion == QStringLiteral("AGREGAR_MAS")) {
                // Loading needs the sale, its lines and the loading function; if one is missing,
                // the table is merely assigned below. The loader's callback finishes the run.
                if (r.venta && r.lineas && _s.cargarVentaEnCarrito) {
                    _s.cargarVentaEnCarrito(r, [this, corrida] {
                        if (!_shell.isNull()) {
                            SnackBar::show(_shell, QStringLiteral("Pedido cargado. Agrega los nuevos productos."),
                                           SnackBar::Kind::info, 4000);
                        }
                        corrida->fin();
                    });
                    return;
                }
                // A cart still tied to an order under edit is emptied first, so new products do
                // not end up in that order. A cart with no order under edit keeps its products.
                if (_s.carrito->state().editingVentaId()) {
                    _s.carrito->clear();
                }
                _s.carrito->setMesa(r.nombreMesa, r.idMesa);
            }
            break;
        }
        corrida->fin();
    });
    return futuro;
}

// Wraps an action started from the drawer and closes the drawer once the action has emptied the
// cart. A cancelled or failed action leaves products in it, so the drawer stays open for another
// try.
QFuture<void> PosOrderActions::desdeCajon(QFuture<void> accion, std::function<bool()> cajonAbierto,
                                          std::function<void()> cerrarCajon) {
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    alTerminar(this, accion, [this, promesa, cajonAbierto, cerrarCajon] {
        if (!_shell.isNull() && cajonAbierto && cajonAbierto() && _s.carrito->state().isEmpty() &&
            !_s.carrito->state().editingVentaId() && cerrarCajon) {
            cerrarCajon();
        }
        // Finishes whether or not the drawer was closed, since callers wait on this future and not
        // on the original one.
        promesa->finish();
    });
    return promesa->future();
}

// Shows the amount to return and calls `confirmado` once the button is pressed. It does not block:
// the caller gets control back immediately, so whatever depends on the confirmation belongs in the
// callback.
void mostrarDialogoReembolso(QWidget* padre, const QString& folio, double monto, std::function<void()> confirmado) {
    class Dialogo : public QDialog {
    public:
        using QDialog::QDialog;

    protected:
        void keyPressEvent(QKeyEvent* event) override {
            // Only the button closes it: the refund of a saved edit is always booked.
            if (event->key() == Qt::Key_Escape) {
                event->accept();
                return;
            }
            QDialog::keyPressEvent(event);
        }
        void closeEvent(QCloseEvent* event) override {
            // Requests to close the window, such as one from the window system, are ignored until
            // the button has set the flag.
            if (!_confirmado) {
                event->ignore();
                return;
            }
            QDialog::closeEvent(event);
        }

    public:
        bool _confirmado = false;
    };
    auto* d = new Dialogo(padre);
    d->setObjectName(QStringLiteral("DialogoReembolso"));
    // The dialog has no other owner besides a parent that may be null, so it deletes itself once
    // it is finished.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(QStringLiteral("Reembolso al cliente"));
    // Removes the title bar's close button, which would do nothing before confirmation.
    d->setWindowFlags(d->windowFlags() & ~Qt::WindowCloseButtonHint);
    d->setModal(true);
    d->setMaximumWidth(560);
    d->setStyleSheet(theme::hoja("#DialogoReembolso { background: @superficie; }"));
    auto* col = new QVBoxLayout(d);
    col->setContentsMargins(24, 22, 24, 20);
    col->setSpacing(12);
    auto* cabeza = new QHBoxLayout();
    auto* icono = new QLabel(d);
    icono->setPixmap(core::MaterialIcon("payments").pixmap(26, core::brand::warning, d->devicePixelRatioF()));
    cabeza->addWidget(icono);
    auto* titulo = new QLabel(QStringLiteral("Reembolso al cliente"), d);
    titulo->setStyleSheet(theme::hoja("font-size: 18px; font-weight: 800; color: @textoPrincipal;"));
    cabeza->addWidget(titulo, 1);
    col->addLayout(cabeza);
    auto* texto = new QLabel(QStringLiteral("Se eliminaron productos del pedido #") + folio +
                                 QStringLiteral(" ya pagado. Devuelve al cliente:"),
                             d);
    texto->setWordWrap(true);
    texto->setStyleSheet(theme::hoja("font-size: 14px; color: @textoFuerte;"));
    col->addWidget(texto);
    auto* cantidad = new QLabel(core::formatMoney(monto), d);
    cantidad->setObjectName(QStringLiteral("MontoReembolso"));
    cantidad->setAlignment(Qt::AlignCenter);
    cantidad->setStyleSheet(theme::hoja("font-size: 34px; font-weight: 900; color: @avisoFuerte;"));
    col->addWidget(cantidad);
    auto* nota = new QLabel(QStringLiteral("Al confirmar se registrará como reembolso en el corte de caja."), d);
    nota->setWordWrap(true);
    nota->setStyleSheet(theme::hoja("font-size: 12px; color: @textoSecundario;"));
    col->addWidget(nota);
    auto* boton = new QPushButton(QStringLiteral("Confirmar reembolso"), d);
    boton->setObjectName(QStringLiteral("ConfirmarReembolso"));
    boton->setMinimumHeight(46);
    boton->setCursor(Qt::PointingHandCursor);
    boton->setStyleSheet(theme::hoja("#ConfirmarReembolso { background: @aviso; color: @textoInverso; border: none; "
                                     "border-radius: 12px; font-size: 15px; font-weight: 800; }"));
    col->addWidget(boton);
    QObject::connect(boton, &QPushButton::clicked, d, [d, confirmado] {
        // The flag is set and the dialog accepted before the callback runs, so whatever the
        // callback opens, such as checkout, does not appear behind this dialog.
        d->_confirmado = true;
        d->accept();
        if (confirmado) {
            confirmado();
        }
    });
    // open() returns immediately, unlike exec(), so no nested event loop runs while the refund
    // waits for confirmation.
    d->open();
}

} // namespace korvel::ui
