/*
 * Chains the cash-register guard and the checkout into one future, settled by a shared promise
 * that the callbacks keep alive after cobrar returns.
 */
#include "app/presentation/screens/pedidos/acciones_pedido_existente.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPromise>
#include <QWidget>

namespace korvel::ui {

QFuture<bool> AccionesPedidoExistente::cobrar(QWidget* contexto, const domain::Venta& venta) const {
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    const auto terminar = [promesa](bool valor) {
        promesa->addResult(valor);
        promesa->finish();
    };
    // Without a checkout the answer is false at once, and the guard is not asked. A missing guard,
    // in contrast, counts as passed.
    if (!abrirCobro) {
        terminar(false);
        return promesa->future();
    }
    // The widget may be destroyed while the guard is pending; the pointer then turns null and the
    // checkout is not opened.
    QPointer<QWidget> donde(contexto);
    auto guardia = validarCaja ? validarCaja(contexto) : QtFuture::makeReadyFuture(true);
    guardia
        .then(qApp,
              [donde, venta, abrir = abrirCobro, terminar](bool seguir) {
                  if (!seguir || !donde) {
                      terminar(false);
                      return;
                  }
                  abrir(donde, venta).then(qApp, [terminar] { terminar(true); }).onCanceled(qApp, [terminar] {
                      terminar(true);
                  });
              })
        .onFailed(qApp, [terminar] { terminar(false); })
        .onCanceled(qApp, [terminar] { terminar(false); });
    return promesa->future();
}

} // namespace korvel::ui
