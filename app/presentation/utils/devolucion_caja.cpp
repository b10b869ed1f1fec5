#include "app/presentation/utils/devolucion_caja.h"

#include "app/presentation/widgets/snack_bar.h"

#include "app/core/theme/theme_roles.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/id_derivado.h"
#include "app/presentation/providers/cortes_caja_provider.h"

#include <QDebug>
#include <QPromise>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace korvel::ui {

using domain::CorteCaja;
using domain::MovimientoCaja;
using domain::Venta;

namespace {

constexpr double kNada = 0.009;
const QColor kAmbar = theme::color(theme::Rol::aviso);
const QColor kAzul = theme::color(theme::Rol::primario);
const QColor kRojo = theme::color(theme::Rol::peligroFuerte);

bool esVentaEfectivo(const Venta& venta) {
    return venta.metodoPago == domain::MetodoPago::efectivo && !venta.esCuentaDividida;
}

// "tarjeta" or "transferencia" for a sale paid whole by that method, else empty.
QString metodoSinEfectivo(const Venta& venta) {
    if (venta.esCuentaDividida) {
        return {};
    }
    if (venta.metodoPago == domain::MetodoPago::tarjeta) {
        return QStringLiteral("tarjeta");
    }
    if (venta.metodoPago == domain::MetodoPago::transferencia) {
        return QStringLiteral("transferencia");
    }
    return {};
}

QString folioDe(const Venta& venta) {
    return venta.folio;
}

} // namespace

bool PlanReembolsoCaja::registraMovimientos() const {
    return montoReembolsoCaja > kNada || montoAjusteVenta > kNada;
}

bool devolucionYaRegistrada(const PlanReembolsoCaja& plan, const std::vector<MovimientoCaja>& movimientos,
                            const Venta& venta, const QString& versionVenta) {
    QStringList ids;
    if (plan.montoReembolsoCaja > kNada) {
        ids << idMovimientoDevolucion(venta, versionVenta, plan.montoReembolsoCaja, QStringLiteral("reembolso"));
    }
    if (plan.montoAjusteVenta > kNada) {
        ids << idMovimientoDevolucion(venta, versionVenta, plan.montoAjusteVenta, QStringLiteral("ajuste_venta"));
    }
    if (ids.isEmpty()) {
        return false;
    }
    return std::all_of(ids.cbegin(), ids.cend(), [&](const QString& id) {
        return std::any_of(movimientos.cbegin(), movimientos.cend(),
                           [&](const MovimientoCaja& m) { return m.idMovimiento == id; });
    });
}

PlanReembolsoCaja calcularPlanReembolsoCaja(bool esCancelacionTotal, const std::optional<QString>& idCorte,
                                            const Venta& venta, double efectivoRegistradoEnCorte,
                                            double montoReembolso) {
    if (montoReembolso <= kNada || venta.tipoEntrega == domain::TipoEntrega::agendar ||
        venta.estadoVenta != domain::EstadoVenta::pagada) {
        return {};
    }
    const double billetera = venta.montoBilletera > 0 ? venta.montoBilletera : 0.0;
    double efectivo = 0.0;
    double parteBilletera = 0.0;
    if (esCancelacionTotal) {
        efectivo = std::max(montoReembolso - billetera, 0.0);
        parteBilletera = std::clamp(montoReembolso - efectivo, 0.0, billetera);
    } else if (billetera > kNada) {
        const double antes = std::max(venta.total + montoReembolso - billetera, 0.0);
        const double despues = std::max(venta.total - billetera, 0.0);
        efectivo = std::clamp(antes - despues, 0.0, montoReembolso);
        parteBilletera = std::clamp(montoReembolso - efectivo, 0.0, billetera);
    } else {
        efectivo = montoReembolso;
    }
    if (efectivo <= kNada) {
        return PlanReembolsoCaja{false, 0.0, parteBilletera, 0.0, 0.0};
    }
    const bool delCorte = idCorte && !idCorte->isEmpty() && venta.idCorte == *idCorte;
    if (const QString metodo = metodoSinEfectivo(venta); !metodo.isEmpty()) {
        // Paid by card or transfer: it goes back the same way, never from the drawer. Within the paying cut the
        // sale's own money already left its totals with the cancellation.
        return PlanReembolsoCaja{false, 0.0, parteBilletera, delCorte ? efectivo : 0.0, delCorte ? 0.0 : efectivo,
                                 metodo};
    }
    if (delCorte && esVentaEfectivo(venta)) {
        const double reembolso = std::min(efectivo, std::max(efectivoRegistradoEnCorte, 0.0));
        return PlanReembolsoCaja{true, efectivo, parteBilletera, std::max(efectivo - reembolso, 0.0), reembolso};
    }
    return PlanReembolsoCaja{true, efectivo, parteBilletera, 0.0, efectivo};
}

double sumarEntradasEfectivoVentaEnCorte(const QString& idCorte, const std::vector<MovimientoCaja>& movimientos,
                                         const Venta& venta) {
    static const QRegularExpression folioEnConcepto(QStringLiteral("#(a-\\d+|\\d+)"));
    const QString claveFolio = venta.folio.trimmed().toLower();
    double suma = 0.0;
    for (const MovimientoCaja& movimiento : movimientos) {
        if (movimiento.idCorte != idCorte || movimiento.tipo != domain::TipoMovimientoCaja::entrada ||
            movimiento.metodoPago != u"efectivo" || movimiento.monto <= 0) {
            continue;
        }
        const QString idVenta = movimiento.idVenta.value_or(QString()).trimmed();
        if (!idVenta.isEmpty()) {
            if (idVenta == venta.idVenta) {
                suma += movimiento.monto;
            }
        } else if (!claveFolio.isEmpty()) {
            const auto match = folioEnConcepto.match(movimiento.concepto.toLower());
            if (match.hasMatch() && match.captured(1) == claveFolio) {
                suma += movimiento.monto;
            }
        }
    }
    return suma;
}

std::optional<CorteCaja> resolverCorteParaDevolucion(const CortesCajaProvider& cortes, const Venta& venta) {
    const std::vector<CorteCaja> regulares = cortes.cortesRegularesActivos();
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

QString idMovimientoDevolucion(const Venta& venta, const QString& versionVenta, double monto,
                               const QString& proposito) {
    return core::idDerivado(
        {QStringLiteral("devolucion"), venta.idVenta, versionVenta, core::formatFixed(monto), proposito});
}

DevolucionUi devolucionUiConAvisos(QWidget* contexto) {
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
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    const std::optional<CorteCaja> corte = resolverCorteParaDevolucion(cortes, venta);
    const bool contarEntradas = corte && venta.idCorte == corte->idCorte && esVentaEfectivo(venta);
    // The cut's movements: the sale's cash entries, and whether this refund is there already.
    QFuture<std::vector<MovimientoCaja>> entradas = corte ? cortes.obtenerMovimientosCorte(corte->idCorte)
                                                          : QtFuture::makeReadyFuture(std::vector<MovimientoCaja>());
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

    entradas.then(&cortes, [=](std::vector<MovimientoCaja> movimientos) {
        const double registrado =
            contarEntradas ? sumarEntradasEfectivoVentaEnCorte(corte->idCorte, movimientos, venta) : 0.0;
        const PlanReembolsoCaja plan =
            calcularPlanReembolsoCaja(esCancelacionTotal, corte ? std::optional(corte->idCorte) : std::nullopt, venta,
                                      registrado, montoReembolso);
        if (!plan.requiereSalidaEfectivo && !plan.registraMovimientos()) {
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
            // A repeat of a refund already booked (a replayed edit, a second terminal): the cash went out with the
            // first one, so nothing is handed over again.
            qInfo().noquote() << "[DevolucionCaja] Reembolso ya registrado del pedido" << folioDe(venta);
            terminar();
            return;
        }
        const QString concepto = QStringLiteral("Reembolso por cancelación · pedido #") + folioDe(venta);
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
            if (plan.requiereSalidaEfectivo) {
                mostrar(QStringLiteral("Devuelve %1 en efectivo al cliente (pedido #%2%3)")
                            .arg(core::formatMoney(plan.efectivoADevolver), folioDe(venta), nota),
                        kAmbar, 6000);
            } else {
                mostrar(QStringLiteral("Devuelve %1 por %2 al cliente (pedido #%3%4). No sale efectivo de la caja.")
                            .arg(core::formatMoney(plan.montoReembolsoCaja + plan.montoAjusteVenta), plan.metodo,
                                 folioDe(venta), nota),
                        kAzul, 6000);
            }
            terminar();
        };
        auto registrar = [=](double monto, const QString& proposito, std::function<void()> siguiente) {
            if (monto <= kNada) {
                siguiente();
                return;
            }
            CortesCajaProvider::OpcionesMovimiento opciones;
            opciones.idVenta = venta.idVenta;
            opciones.idMovimiento = idMovimientoDevolucion(venta, versionVenta, monto, proposito);
            if (proposito == u"ajuste_venta") {
                opciones.subtipoSalida = proposito;
            }
            holder
                ->registrarMovimientoCaja(concepto, corte->idCorte, plan.metodo, domain::TipoMovimientoCaja::reembolso,
                                          monto, opciones)
                .then(holder.data(), [=](std::optional<MovimientoCaja> movimiento) {
                    if (!movimiento) {
                        fallido(holder ? holder->errorMessage().value_or(QStringLiteral("error desconocido"))
                                       : QStringLiteral("error desconocido"));
                        return;
                    }
                    siguiente();
                });
        };
        registrar(plan.montoReembolsoCaja, QStringLiteral("reembolso"),
                  [=] { registrar(plan.montoAjusteVenta, QStringLiteral("ajuste_venta"), exito); });
    });
    return promesa->future();
}

} // namespace korvel::ui
