#include "app/presentation/utils/ticket_navigation_helper.h"

#include "app/domain/repositories/ventas_repository.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/pedidos/pedido_detalle_apertura.h"
#include "app/presentation/widgets/progress_dialog.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QApplication>
#include <QDebug>
#include <QHash>
#include <QPointer>

namespace korvel::ui {

namespace {

std::weak_ptr<domain::VentasRepository>& repositorio() {
    static std::weak_ptr<domain::VentasRepository> r;
    return r;
}

QHash<QString, QString>& folioCache() {
    static QHash<QString, QString> cache;
    return cache;
}

QFuture<void> listo() {
    return QtFuture::makeReadyFuture();
}

} // namespace

void TicketNavigationHelper::setVentasRepository(std::weak_ptr<domain::VentasRepository> ventas) {
    repositorio() = std::move(ventas);
}

QString TicketNavigationHelper::cacheKey(const QString& idNegocio, const QString& folio, const QDateTime& referencia) {
    const QDate dia = referencia.toLocalTime().date();
    return idNegocio + QLatin1Char('|') + folio.trimmed().toUpper() + QLatin1Char('|') +
           QStringLiteral("%1-%2-%3").arg(dia.year()).arg(dia.month()).arg(dia.day());
}

void TicketNavigationHelper::limpiarCache() {
    folioCache().clear();
}

QFuture<void> TicketNavigationHelper::abrirTicket(QWidget* contexto, const QDateTime& referencia,
                                                  const QString& idNegocio, const domain::TicketRelacionadoRef& ref) {
    if (contexto == nullptr) {
        return listo();
    }
    if (const QString idVenta = ref.idVenta.value_or(QString()).trimmed(); !idVenta.isEmpty()) {
        abrirPedidoDetalle(contexto, idVenta);
        return listo();
    }
    const QString folio = ref.folio.trimmed();
    if (folio.isEmpty() || idNegocio.trimmed().isEmpty()) {
        SnackBar::show(contexto, kSinReferencia, SnackBar::Kind::error, 4000);
        return listo();
    }
    const QString clave = cacheKey(idNegocio, folio, referencia);
    if (const auto it = folioCache().constFind(clave); it != folioCache().constEnd()) {
        abrirPedidoDetalle(contexto, *it);
        return listo();
    }
    QPointer<QWidget> pantalla(contexto);
    const auto ventas = repositorio().lock();
    auto busqueda = enSegundoPlano(
        qApp,
        [ventas, idNegocio, folio, referencia]() -> std::optional<QString> {
            return ventas ? ventas->buscarIdVentaPorFolio(idNegocio, folio, referencia) : std::nullopt;
        },
        [pantalla, clave, folio](const Resultado<std::optional<QString>>& r) {
            if (!r.ok()) {
                qWarning().noquote()
                    << QStringLiteral("[TicketNavigationHelper] Error buscando el ticket #%1: %2").arg(folio, r.error);
                return;
            }
            if (pantalla == nullptr) {
                return;
            }
            const QString idVenta = r.valor->value_or(QString());
            if (idVenta.isEmpty()) {
                SnackBar::show(pantalla, QStringLiteral("No se encontró el pedido #%1 en el historial.").arg(folio),
                               SnackBar::Kind::error);
                return;
            }
            folioCache().insert(clave, idVenta);
            abrirPedidoDetalle(pantalla, idVenta);
        });
    return ProgressDialog::whileRunning(contexto, busqueda, QStringLiteral("Buscando ticket #%1...").arg(folio));
}

} // namespace korvel::ui
