/*
 * Sends the kitchen a cancellation ticket for the lines it still had to prepare, and only logs
 * when there are none. One entry point takes a cancellation its caller has already put together;
 * the other starts from an order's id, reads the stored sale through the background helper and
 * hands the result to the first. Callers pass the order's state from before the cancellation,
 * since that state, the lines and the finished list decide what is still pending. Print and read
 * failures end as warnings in the log.
 */
#include "app/presentation/providers/printers/anulacion_en_cocina.h"

#include "app/core/utils/id_derivado.h"
#include "app/domain/services/anulacion_cocina.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/printers_provider.h"

#include <QCoreApplication>
#include <QDebug>

namespace korvel::ui {

namespace {

void avisarFallo(const QString& error) {
    qWarning().noquote() << QStringLiteral("[Cocina] Error al imprimir comanda de anulación: ") + error;
}

} // namespace

bool enviarAnulacionACocina(PrintersProvider& impresoras, QWidget* donde, const AnulacionEnCocina& anulacion) {
    auto pendientes = domain::lineasPorAnularEnCocina(anulacion.estadoAntes, anulacion.lineas, anulacion.terminadas);
    if (pendientes.empty()) {
        qInfo().noquote() << QStringLiteral(
                                 "[Cocina] Sin comanda de anulación: la cocina ya terminó lo cancelado del pedido #%1.")
                                 .arg(anulacion.venta.folio);
        return false;
    }
    // The print is started, not awaited, so the true below means the ticket was handed over, not
    // that paper came out. The failure handler is bound to qApp because `donde` may be gone by the
    // time it runs.
    impresoras
        .printKitchenCancellationTickets(donde, anulacion.venta, anulacion.drafts, std::move(pendientes),
                                         anulacion.idOperacion)
        .onFailed(qApp, [](const std::exception& e) { avisarFallo(QString::fromUtf8(e.what())); });
    return true;
}

void enviarAnulacionDePedido(QObject* contexto, std::shared_ptr<domain::VentasRepository> ventas,
                             std::shared_ptr<PrintersProvider> impresoras, QPointer<QWidget> donde,
                             const QString& idVenta, domain::EstadoPedido estadoAntes,
                             std::optional<QStringList> terminadas) {
    if (!ventas || !impresoras) {
        return;
    }
    enSegundoPlano(
        contexto, [ventas, idVenta] { return ventas->getVentaParaEditar(idVenta); },
        [impresoras, donde, estadoAntes, idVenta,
         terminadas = std::move(terminadas)](const Resultado<domain::VentaParaEditar>& leida) {
            if (!leida.ok()) {
                avisarFallo(leida.error);
                return;
            }
            AnulacionEnCocina a;
            a.venta = leida.valor->venta;
            a.estadoAntes = estadoAntes;
            a.lineas = leida.valor->venta.detalles;
            a.drafts = data::DraftsPorLinea(leida.valor->lineas.begin(), leida.valor->lineas.end());
            a.terminadas = terminadas;
            // An order is cancelled once: a replay of its cancellation prints nothing more.
            a.idOperacion = core::idDerivado({QStringLiteral("anulacion_pedido"), idVenta});
            // `donde` is a QPointer, so a widget destroyed during the read arrives here as null
            // rather than as a dangling pointer.
            enviarAnulacionACocina(*impresoras, donde, a);
        });
}

} // namespace korvel::ui
