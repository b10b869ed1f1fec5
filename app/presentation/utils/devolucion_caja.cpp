/*
 * Works out how a refund on a sale goes back (cash, card, transfer or wallet) and books it as
 * movements in a cash cut. registrarDevolucionEnCaja drives it: it resolves the paying cut,
 * fetches movements, sums what the sale's earlier parts brought in, and has
 * calcularPlanReembolsoCaja split the refund by method. The plan becomes movements with derived
 * ids; if these are already in the paying cut, the run ends without booking or handing over
 * anything. Otherwise they are booked one after another, and the drawer and the message to the
 * cashier come last. Splits and sums are done in whole centavos, so the lines add up exactly.
 */
#include "app/presentation/utils/devolucion_caja.h"

#include "app/presentation/widgets/snack_bar.h"

#include "app/core/theme/theme_roles.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/id_derivado.h"
#include "app/core/utils/montos.h"
#include "app/domain/services/cortes_caja/totales_corte.h"
#include "app/presentation/providers/cortes_caja_provider.h"

#include <QDebug>
#include <QPromise>
#include <QSet>

#include <algorithm>
#include <array>
#include <memory>

namespace korvel::ui {

using domain::CorteCaja;
using domain::MovimientoCaja;
using domain::Venta;

namespace {

// Amounts up to this count as zero. It sits just under one centavo, so 0.01 still passes the `>
// kNada` tests while floating-point residue does not.
constexpr double kNada = 0.009;
const QColor kAmbar = theme::color(theme::Rol::aviso);
const QColor kAzul = theme::color(theme::Rol::primario);
const QColor kRojo = theme::color(theme::Rol::peligroFuerte);

// The order matters: calcularPlanReembolsoCaja and sumarPartesPagadasVenta index their three-slot
// arrays by it, and the plan finds its cash line by looking at the front, which works because cash
// is slot 0.
const std::array<QString, 3> kMetodos{QStringLiteral("efectivo"), QStringLiteral("tarjeta"),
                                      QStringLiteral("transferencia")};

// The method the rest of a sale goes back by: its own when card or transfer, else cash.
QString metodoDeVenta(const Venta& venta) {
    if (venta.metodoPago == domain::MetodoPago::tarjeta) {
        return kMetodos[1];
    }
    if (venta.metodoPago == domain::MetodoPago::transferencia) {
        return kMetodos[2];
    }
    return kMetodos[0];
}

// A method that is neither cash nor card reads the transfer part, the same fallback
// sumarPartesPagadasVenta uses when it fills the parts.
double parteDe(const PartesPagadasVenta& partes, const QString& metodo) {
    return metodo == kMetodos[0] ? partes.efectivo : (metodo == kMetodos[1] ? partes.tarjeta : partes.transferencia);
}

QString folioDe(const Venta& venta) {
    return venta.folio;
}

} // namespace

double LineaReembolso::total() const {
    // Added as centavos, because adding the two doubles directly could leave a fraction of a
    // centavo in the sum.
    return core::desdeCentavos(core::aCentavos(montoReembolsoCaja) + core::aCentavos(montoAjusteVenta));
}

// Uses the same threshold as movimientosDelPlan, so true here means that list has at least one
// movement. The two tests must stay alike.
bool PlanReembolsoCaja::registraMovimientos() const {
    return std::any_of(lineas.cbegin(), lineas.cend(), [](const LineaReembolso& l) {
        return l.montoReembolsoCaja > kNada || l.montoAjusteVenta > kNada;
    });
}

double PlanReembolsoCaja::devuelto() const {
    std::int64_t centavos = 0;
    for (const LineaReembolso& linea : lineas) {
        centavos += core::aCentavos(linea.total());
    }
    return core::desdeCentavos(centavos);
}

// Turns each line into up to two movements, the refund before the sale adjustment. `proposito`
// ends up in the movement's id, so changing these texts would stop refunds booked earlier from
// being recognised.
std::vector<MovimientoDevolucion> movimientosDelPlan(const PlanReembolsoCaja& plan, const Venta& venta) {
    std::vector<MovimientoDevolucion> movimientos;
    for (const LineaReembolso& linea : plan.lineas) {
        // The suffix keeps ids apart when two methods return the same amount. On a card sale with
        // 50 back in cash and 50 by card, the purposes are "reembolso:efectivo" and "reembolso";
        // without it both movements would share one id.
        const QString sufijo = linea.metodo == metodoDeVenta(venta) ? QString() : u':' + linea.metodo;
        if (linea.montoReembolsoCaja > kNada) {
            movimientos.push_back(
                {linea.metodo, linea.montoReembolsoCaja, QStringLiteral("reembolso") + sufijo, false});
        }
        if (linea.montoAjusteVenta > kNada) {
            movimientos.push_back(
                {linea.metodo, linea.montoAjusteVenta, QStringLiteral("ajuste_venta") + sufijo, true});
        }
    }
    return movimientos;
}

QString desgloseReembolso(const PlanReembolsoCaja& plan) {
    QStringList partes;
    for (const LineaReembolso& linea : plan.lineas) {
        partes << QStringLiteral("%1 %2 %3")
                      .arg(core::formatMoney(linea.total()), linea.metodo == kMetodos[0] ? u"en" : u"por",
                           linea.metodo);
    }
    // The last part is taken off before joining, so three parts read "a, b y c", one part stands
    // alone, and a plan without lines gives an empty text.
    const QString ultima = partes.isEmpty() ? QString() : partes.takeLast();
    return partes.isEmpty() ? ultima : partes.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultima;
}

// True when every movement the plan would book is found by id in `movimientos`. A refund booked
// only in part gives false, so its steps are submitted again under the same ids.
bool devolucionYaRegistrada(const PlanReembolsoCaja& plan, const std::vector<MovimientoCaja>& movimientos,
                            const Venta& venta, const QString& versionVenta) {
    QStringList ids;
    for (const MovimientoDevolucion& m : movimientosDelPlan(plan, venta)) {
        ids << idMovimientoDevolucion(venta, versionVenta, m.monto, m.proposito);
    }
    // std::all_of is true for an empty range, so without this a plan with nothing to book would
    // pass as already registered.
    if (ids.isEmpty()) {
        return false;
    }
    return std::all_of(ids.cbegin(), ids.cend(), [&](const QString& id) {
        return std::any_of(movimientos.cbegin(), movimientos.cend(),
                           [&](const MovimientoCaja& m) { return m.idMovimiento == id; });
    });
}

PlanReembolsoCaja calcularPlanReembolsoCaja(bool esCancelacionTotal, const std::optional<QString>& idCorte,
                                            const Venta& venta, const PartesPagadasVenta& partes,
                                            double montoReembolso) {
    // Nothing is planned for a negligible amount, a scheduled delivery or a sale not in the paid
    // state. The plan has no lines, so the caller finishes without booking.
    if (montoReembolso <= kNada || venta.tipoEntrega == domain::TipoEntrega::agendar ||
        venta.estadoVenta != domain::EstadoVenta::pagada) {
        return {};
    }
    // A negative wallet amount counts as zero, which also keeps the bounds of the clamps below in
    // order.
    const double billetera = venta.montoBilletera > 0 ? venta.montoBilletera : 0.0;
    double aDevolver = 0.0;
    double parteBilletera = 0.0;
    if (esCancelacionTotal) {
        // On a full cancellation the wallet absorbs the refund first. With 100 to refund and 30
        // paid by wallet, 70 goes back through the cash cut and 30 is the wallet part; with 20 to
        // refund, all 20 is wallet.
        aDevolver = std::max(montoReembolso - billetera, 0.0);
        parteBilletera = std::clamp(montoReembolso - aDevolver, 0.0, billetera);
    } else if (billetera > kNada) {
        // `venta.total` is read as the total after the edit, so adding the refund gives the one
        // before. What goes back is the drop in what the wallet did not cover: new total 80,
        // refund 40, wallet 100 gives 20 before and 0 after, so 20 is returned and 20 is wallet.
        const double antes = std::max(venta.total + montoReembolso - billetera, 0.0);
        const double despues = std::max(venta.total - billetera, 0.0);
        aDevolver = std::clamp(antes - despues, 0.0, montoReembolso);
        parteBilletera = std::clamp(montoReembolso - aDevolver, 0.0, billetera);
    } else {
        aDevolver = montoReembolso;
    }
    PlanReembolsoCaja plan;
    plan.parteBilletera = parteBilletera;
    // The wallet part is already set, so the caller can still tell the cashier that no money
    // leaves the drawer.
    if (aDevolver <= kNada) {
        return plan;
    }
    // In centavos: the parts first, each by the method that brought it in; they stay in the totals of the cut
    // that received them, so they go back as ordinary refunds.
    std::int64_t resto = core::aCentavos(aDevolver);
    std::array<std::int64_t, 3> reembolso{};
    std::array<std::int64_t, 3> ajuste{};
    for (std::size_t i = 0; i < kMetodos.size(); ++i) {
        // Each part gives at most what is still owed, in the order cash, card, transfer. Refunding
        // 100 with 60 received in cash and 70 by card takes 60 and then 40, leaving no rest for
        // the sale's own method.
        const std::int64_t tomado = std::clamp<std::int64_t>(core::aCentavos(parteDe(partes, kMetodos[i])), 0, resto);
        reembolso[i] += tomado;
        resto -= tomado;
    }
    // The rest came in with the sale itself, under its method: within its own cut it left the totals with the
    // cancellation (a split bill's rest is in no total of any cut, so it is refunded as such).
    const bool delCorte = idCorte && !idCorte->isEmpty() && venta.idCorte == *idCorte;
    // metodoDeVenta returns an entry of kMetodos, so the search succeeds and the index is valid.
    // If a card sale owes 100 and 60 came in as a cash part, the other 40 lands in the card slot.
    const auto metodo = std::find(kMetodos.cbegin(), kMetodos.cend(), metodoDeVenta(venta)) - kMetodos.cbegin();
    (delCorte && !venta.esCuentaDividida ? ajuste : reembolso)[metodo] += resto;
    for (std::size_t i = 0; i < kMetodos.size(); ++i) {
        if (reembolso[i] + ajuste[i] > 0) {
            plan.lineas.push_back({kMetodos[i], core::desdeCentavos(reembolso[i]), core::desdeCentavos(ajuste[i])});
        }
    }
    // Lines follow the order of kMetodos, so a cash line can only be the first. Its total covers
    // refund and adjustment together, since both leave the drawer.
    if (!plan.lineas.empty() && plan.lineas.front().metodo == kMetodos[0]) {
        plan.requiereSalidaEfectivo = true;
        plan.efectivoADevolver = plan.lineas.front().total();
    }
    return plan;
}

// Only positive entries count. Refunds already booked therefore leave the parts unchanged, and a
// repeated request arrives at the same amounts and ids that devolucionYaRegistrada looks for.
PartesPagadasVenta sumarPartesPagadasVenta(const std::vector<MovimientoCaja>& movimientos, const Venta& venta) {
    const QString claveFolio = venta.folio.trimmed().toLower();
    std::array<std::int64_t, 3> centavos{};
    QSet<QString> vistos;
    for (const MovimientoCaja& movimiento : movimientos) {
        if (movimiento.tipo != domain::TipoMovimientoCaja::entrada || movimiento.monto <= 0) {
            continue;
        }
        // The caller may pass the lists of two cuts joined together, so a movement present in both
        // is counted once. Movements without an id cannot be compared and are each counted.
        if (!movimiento.idMovimiento.isEmpty()) {
            if (vistos.contains(movimiento.idMovimiento)) {
                continue;
            }
            vistos.insert(movimiento.idMovimiento);
        }
        const QString idVenta = movimiento.idVenta.value_or(QString()).trimmed();
        bool deLaVenta = false;
        // A sale id on the movement decides alone: if it names another sale, a matching folio in
        // the concept is ignored. The folio is a fallback for movements without a sale id, and is
        // skipped when the sale has no folio.
        if (!idVenta.isEmpty()) {
            deLaVenta = idVenta == venta.idVenta;
        } else if (!claveFolio.isEmpty()) {
            deLaVenta = domain::folioEnConcepto(movimiento.concepto) == claveFolio;
        }
        if (deLaVenta) {
            const QString& metodo = movimiento.metodoPago;
            centavos[metodo == kMetodos[0] ? 0 : (metodo == kMetodos[1] ? 1 : 2)] += core::aCentavos(movimiento.monto);
        }
    }
    return {core::desdeCentavos(centavos[0]), core::desdeCentavos(centavos[1]), core::desdeCentavos(centavos[2])};
}

// Picks the cut that pays, from most to least specific, and gives none when no cut is active. Cuts
// flagged esSuperAdmin are passed over until no regular one is left.
std::optional<CorteCaja> resolverCorteParaDevolucion(const CortesCajaProvider& cortes, const Venta& venta) {
    const std::vector<CorteCaja> regulares = cortes.cortesRegularesActivos();
    // The sale's own cut comes first, but only while it is still among the active regular ones;
    // otherwise another cut pays and the sale's is consulted just for its movements.
    if (venta.idCorte && !venta.idCorte->isEmpty()) {
        for (const CorteCaja& corte : regulares) {
            if (corte.idCorte == *venta.idCorte) {
                return corte;
            }
        }
    }
    if (cortes.corteActivo() && !cortes.corteActivo()->esSuperAdmin) {
        return cortes.corteActivo();
    }
    if (const auto operativo = cortes.corteOperativo(); operativo && !operativo->esSuperAdmin) {
        return operativo;
    }
    if (!regulares.empty()) {
        return regulares.front();
    }
    if (cortes.corteActivo()) {
        return cortes.corteActivo();
    }
    return cortes.cortesActivos().empty() ? std::nullopt : std::optional(cortes.cortesActivos().front());
}

// The id depends on the sale, its version, the amount and the purpose, so a replay of the same
// edit asks for the same id. A later edit that refunds an equal amount is told apart by its
// version.
QString idMovimientoDevolucion(const Venta& venta, const QString& versionVenta, double monto,
                               const QString& proposito) {
    return core::idDerivado(
        {QStringLiteral("devolucion"), venta.idVenta, versionVenta, core::formatFixed(monto), proposito});
}

DevolucionUi devolucionUiConAvisos(QWidget* contexto) {
    // The callback may run after the widget is gone, as the refund is asynchronous; the QPointer
    // then reads null and the message is dropped. abrirCajon is not set here, and the refund skips
    // the drawer while it is empty.
    QPointer<QWidget> ancla = contexto;
    DevolucionUi ui;
    ui.mostrarMensaje = [ancla](const QString& texto, const QColor& fondo, int ms) {
        if (ancla) {
            const SnackBar::Kind kind = fondo == theme::color(theme::Rol::peligro) ? SnackBar::Kind::error
                                        : fondo == theme::color(theme::Rol::exito) ? SnackBar::Kind::success
                                                                                   : SnackBar::Kind::warning;
            SnackBar::show(ancla, texto, kind, ms);
        }
    };
    return ui;
}

QFuture<void> registrarDevolucionEnCaja(CortesCajaProvider& cortes, const DevolucionUi& ui, const Venta& venta,
                                        const QString& versionVenta, double montoReembolso, bool esCancelacionTotal) {
    // Shared because QPromise cannot be copied, while the callbacks holding it are. A failed
    // booking does not show in the future: it is reported through `ui` and the future finishes
    // normally.
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    const std::optional<CorteCaja> corte = resolverCorteParaDevolucion(cortes, venta);
    // The paying cut's movements (the sale's parts it received, and whether this refund is there already),
    // and those of the sale's own cut when another cut pays.
    QFuture<std::vector<MovimientoCaja>> delCorte = corte ? cortes.obtenerMovimientosCorte(corte->idCorte)
                                                          : QtFuture::makeReadyFuture(std::vector<MovimientoCaja>());
    const QString corteDeLaVenta = venta.idCorte.value_or(QString());
    const bool otroCorte = corte && !corteDeLaVenta.isEmpty() && corteDeLaVenta != corte->idCorte;
    // The function returns before the queries answer, so later callbacks work on copies of the
    // sale and `ui` and check through this pointer whether the provider still exists.
    QPointer<CortesCajaProvider> holder(&cortes);

    auto terminar = [promesa] { promesa->finish(); };
    auto mostrar = [ui](const QString& texto, const QColor& fondo, int ms) {
        if (ui.mostrarMensaje) {
            ui.mostrarMensaje(texto, fondo, ms);
        }
    };
    auto fallido = [mostrar, venta, terminar](const QString& motivo) {
        qWarning().noquote() << "[DevolucionCaja] No se pudo registrar el reembolso:" << motivo;
        mostrar(QStringLiteral("No se pudo registrar el reembolso del pedido #%1 (%2). No se abrió el cajón.")
                    .arg(folioDe(venta), motivo),
                kRojo, 6000);
        terminar();
    };

    // `movimientos` belongs to the paying cut alone, because that is where this refund would have
    // been booked; `partes` may also include what the sale's own cut received.
    auto reembolsar = [=](const std::vector<MovimientoCaja>& movimientos, const PartesPagadasVenta& partes) {
        const PlanReembolsoCaja plan = calcularPlanReembolsoCaja(
            esCancelacionTotal, corte ? std::optional(corte->idCorte) : std::nullopt, venta, partes, montoReembolso);
        // Tested before the check for an open cut, so a refund that went entirely to the wallet is
        // not reported as a failure when no cut is open.
        if (!plan.registraMovimientos()) {
            if (plan.parteBilletera > kNada) {
                mostrar(QStringLiteral("Pedido #%1 pagado con Billetera Korvel (%2). No requiere salida de efectivo.")
                            .arg(folioDe(venta), core::formatMoney(plan.parteBilletera)),
                        kAzul, 5000);
            }
            terminar();
            return;
        }
        if (!corte || holder.isNull()) {
            fallido(QStringLiteral("no hay una caja abierta"));
            return;
        }
        if (devolucionYaRegistrada(plan, movimientos, venta, versionVenta)) {
            // A repeat of a refund already booked (a replayed edit, a second terminal): the money went back with
            // the first one, so nothing is handed over again.
            qInfo().noquote() << "[DevolucionCaja] Reembolso ya registrado del pedido" << folioDe(venta);
            terminar();
            return;
        }
        const QString concepto = QStringLiteral("Reembolso por cancelación · pedido #") + folioDe(venta);
        // The movements are booked by now, so a drawer that throws is only logged and the cashier
        // still gets the message with the amounts to return.
        auto exito = [=] {
            if (plan.efectivoADevolver > kNada && ui.abrirCajon) {
                try {
                    ui.abrirCajon(QStringLiteral("Reembolso pedido #%1 (%2)")
                                      .arg(folioDe(venta), core::formatMoney(plan.efectivoADevolver)));
                } catch (const std::exception& error) {
                    qWarning().noquote() << "[DevolucionCaja] Aviso al abrir cajón en reembolso:" << error.what();
                }
            }
            const QString nota = plan.parteBilletera > kNada
                                     ? QStringLiteral(" · %1 fue billetera").arg(core::formatMoney(plan.parteBilletera))
                                     : QString();
            mostrar(
                QStringLiteral("Devuelve %1 al cliente (pedido #%2%3)%4")
                    .arg(desgloseReembolso(plan), folioDe(venta), nota,
                         plan.requiereSalidaEfectivo ? QString() : QStringLiteral(". No sale efectivo de la caja.")),
                plan.requiereSalidaEfectivo ? kAmbar : kAzul, 6000);
            terminar();
        };
        // One movement after the other; the first failure stops the rest.
        const auto pasos = std::make_shared<std::vector<MovimientoDevolucion>>(movimientosDelPlan(plan, venta));
        // The function holds itself weakly, since a strong capture would be a cycle that is never
        // freed. This local keeps it alive for the first call, and after that each pending
        // continuation does.
        auto registrar = std::make_shared<std::function<void(std::size_t)>>();
        *registrar = [=, registrarDebil = std::weak_ptr(registrar)](std::size_t i) {
            if (i >= pasos->size() || holder.isNull()) {
                exito();
                return;
            }
            // Held by the pending answer, so the next step outlives this call.
            const auto siguiente = registrarDebil.lock();
            const MovimientoDevolucion& paso = (*pasos)[i];
            CortesCajaProvider::OpcionesMovimiento opciones;
            opciones.idVenta = venta.idVenta;
            opciones.idMovimiento = idMovimientoDevolucion(venta, versionVenta, paso.monto, paso.proposito);
            // Marks the amount that already left the cut's totals with the cancellation, setting
            // it apart from an ordinary refund although both are booked as `reembolso`.
            if (paso.esAjusteVenta) {
                opciones.subtipoSalida = QStringLiteral("ajuste_venta");
            }
            holder
                ->registrarMovimientoCaja(concepto, corte->idCorte, paso.metodo, domain::TipoMovimientoCaja::reembolso,
                                          paso.monto, opciones)
                .then(holder.data(), [=](std::optional<MovimientoCaja> movimiento) {
                    // An empty answer means the booking failed. Movements booked in earlier steps
                    // stay, the drawer is not opened, and the provider's message is used as the
                    // reason if it has one.
                    if (!movimiento) {
                        fallido(holder ? holder->errorMessage().value_or(QStringLiteral("error desconocido"))
                                       : QStringLiteral("error desconocido"));
                        return;
                    }
                    if (siguiente) {
                        (*siguiente)(i + 1);
                    }
                });
        };
        (*registrar)(0);
    };

    // With the provider as context, the continuation runs on its thread and is not run if the
    // provider is destroyed first.
    delCorte.then(&cortes, [=](std::vector<MovimientoCaja> movimientos) {
        // When the sale's own cut pays, or the sale has none, one list serves both for the parts
        // and for the check on repeats.
        if (!otroCorte || holder.isNull()) {
            reembolsar(movimientos, sumarPartesPagadasVenta(movimientos, venta));
            return;
        }
        holder->obtenerMovimientosCorte(corteDeLaVenta).then(holder.data(), [=](std::vector<MovimientoCaja> deLaVenta) {
            // Joined for the sum alone. If the sale took 60 cash in its own cut and 40 by card in
            // the paying one, both parts are seen and each goes back by its method.
            std::vector<MovimientoCaja> todos = movimientos;
            todos.insert(todos.end(), deLaVenta.begin(), deLaVenta.end());
            reembolsar(movimientos, sumarPartesPagadasVenta(todos, venta));
        });
    });
    return promesa->future();
}

} // namespace korvel::ui
