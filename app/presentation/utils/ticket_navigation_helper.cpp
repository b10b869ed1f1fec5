/*
 * Turns a ticket reference into an open order page, using the sale id it carries, else an id found
 * earlier, else a repository search in the background. The repository pointer and the cache are
 * statics shared by all calls. A successful search fills the cache, and a later call with the same
 * key is answered from it.
 */
#include "app/presentation/utils/ticket_navigation_helper.h"

#include "app/domain/repositories/ventas_repository.h"
#include "app/presentation/navigation/pedido_detalle_apertura.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/widgets/progress_dialog.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QApplication>
#include <QDebug>
#include <QHash>
#include <QPointer>

#include <mutex>
#include <optional>

namespace korvel::ui {

namespace {

// Has no lock, unlike the cache, so it is set and read on the GUI thread; the background task gets
// its own pointer instead.
std::weak_ptr<domain::VentasRepository>& repositorio() {
    static std::weak_ptr<domain::VentasRepository> r;
    return r;
}

// Found sale ids by key; read and written under its lock (look-ups finish on any thread).
struct FolioCache {
    std::mutex mutex;
    QHash<QString, QString> ids;

    // Returns a copy of the id, which stays valid when another thread changes the table after the
    // lock is released.
    std::optional<QString> buscar(const QString& clave) {
        std::lock_guard lock(mutex);
        const auto it = ids.constFind(clave);
        return it == ids.constEnd() ? std::nullopt : std::optional(*it);
    }
    void guardar(const QString& clave, const QString& idVenta) {
        std::lock_guard lock(mutex);
        ids.insert(clave, idVenta);
    }
    void limpiar() {
        std::lock_guard lock(mutex);
        ids.clear();
    }
};

FolioCache& folioCache() {
    static FolioCache cache;
    return cache;
}

QFuture<void> listo() {
    return QtFuture::makeReadyFuture();
}

} // namespace

void TicketNavigationHelper::setVentasRepository(std::weak_ptr<domain::VentasRepository> ventas) {
    repositorio() = std::move(ventas);
}

// The day is part of the key because the search depends on the record's time: the same folio on
// records of two days gets two entries. " a12 " and "A12" share one.
QString TicketNavigationHelper::cacheKey(const QString& idNegocio, const QString& folio, const QDateTime& referencia) {
    const QDate dia = referencia.toLocalTime().date();
    return idNegocio + QLatin1Char('|') + folio.trimmed().toUpper() + QLatin1Char('|') +
           QStringLiteral("%1-%2-%3").arg(dia.year()).arg(dia.month()).arg(dia.day());
}

void TicketNavigationHelper::limpiarCache() {
    folioCache().limpiar();
}

QFuture<void> TicketNavigationHelper::abrirTicket(QWidget* contexto, const QDateTime& referencia,
                                                  const QString& idNegocio, const domain::TicketRelacionadoRef& ref) {
    if (contexto == nullptr) {
        return listo();
    }
    // The sale id goes before the folio and needs neither a business nor a repository.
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
    if (const auto encontrado = folioCache().buscar(clave)) {
        abrirPedidoDetalle(contexto, *encontrado);
        return listo();
    }
    QPointer<QWidget> pantalla(contexto);
    // Locked before the task starts: the captured shared pointer keeps the repository alive during
    // the search. If it is already gone, the search yields none and ends as not found.
    const auto ventas = repositorio().lock();
    auto busqueda = enSegundoPlano(
        qApp,
        [ventas, idNegocio, folio, referencia]() -> std::optional<QString> {
            return ventas ? ventas->buscarIdVentaPorFolio(idNegocio, folio, referencia) : std::nullopt;
        },
        [pantalla, clave, folio](const Resultado<std::optional<QString>>& r) {
            // A failed search goes to the log, not to the screen, and leaves the cache as it was.
            if (!r.ok()) {
                qWarning().noquote()
                    << QStringLiteral("[TicketNavigationHelper] Error buscando el ticket #%1: %2").arg(folio, r.error);
                return;
            }
            // The page closed during the search, so there is nothing to open the order over; the
            // id found is not kept either.
            if (pantalla == nullptr) {
                return;
            }
            // No result and an empty id are treated alike, so an empty id does not reach the
            // cache.
            const QString idVenta = r.valor->value_or(QString());
            if (idVenta.isEmpty()) {
                SnackBar::show(pantalla, QStringLiteral("No se encontró el pedido #%1 en el historial.").arg(folio),
                               SnackBar::Kind::error);
                return;
            }
            folioCache().guardar(clave, idVenta);
            abrirPedidoDetalle(pantalla, idVenta);
        });
    return ProgressDialog::whileRunning(contexto, busqueda, QStringLiteral("Buscando ticket #%1...").arg(folio));
}

} // namespace korvel::ui
