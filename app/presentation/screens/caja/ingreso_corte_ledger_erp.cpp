/*
 * Starts the ledger booking and returns a future that finishes at the booking's end or at the time
 * limit, whichever comes first, so a slow booking cannot hold up the caller.
 */
#include "app/presentation/screens/caja/ingreso_corte_ledger_erp.h"

#include "app/presentation/providers/erp_provider.h"

#include <QDebug>
#include <QPromise>
#include <QTimer>

namespace korvel::ui {

IngresoCorteLedgerErp::IngresoCorteLedgerErp(std::shared_ptr<ErpProvider> erp, std::chrono::milliseconds limite)
    : _erp(std::move(erp)), _limite(limite) {}

QFuture<void> IngresoCorteLedgerErp::alimentarIngresoPorCorteCaja(const QString& idCorte, const QString& idNegocio,
                                                                  const QString& idUsuario) {
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    // Both the booking and the timer call `terminar`; this shared flag lets just the first one
    // finish the promise. Both run in the thread of `_erp`, so a plain bool is enough.
    auto terminado = std::make_shared<bool>(false);
    auto terminar = [promesa, terminado] {
        if (!*terminado) {
            *terminado = true;
            promesa->finish();
        }
    };
    _erp->alimentarIngresoPorCorteCaja(idCorte, idNegocio, idUsuario)
        .then(_erp.get(), [terminar](const std::vector<domain::ErpTransaccion>&) { terminar(); })
        .onCanceled(_erp.get(), [terminar] { terminar(); });
    // The timer is not stopped when the booking ends first; it then finds the flag set and neither
    // warns nor finishes again.
    QTimer::singleShot(_limite, _erp.get(), [terminar, terminado, idCorte] {
        if (!*terminado) {
            qWarning().noquote() << "[CorteCaja] El registro contable del corte" << idCorte
                                 << "sigue en curso; el cierre continúa sin esperarlo.";
        }
        terminar();
    });
    return promesa->future();
}

} // namespace korvel::ui
