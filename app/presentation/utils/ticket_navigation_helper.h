#pragma once

#include "app/domain/entities/cortes_caja/ticket_relacionado_ref.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

#include <memory>

class QWidget;

namespace korvel::domain {
class VentasRepository;
}

namespace korvel::ui {

// Opens the order a cash movement or an activity entry speaks of. A reference with a sale id opens it at once;
// a folio is turned into a sale id by the sales repository (the business's sale with that folio nearest the
// record's time) behind a search dialog that cannot be dismissed. Found ids are kept for the program's life
// under the business, the folio and the record's day, so a second tap opens without searching; a folio that
// was not found is searched again next time. GUI thread only.
class TicketNavigationHelper {
public:
    // The repository the folio look-ups go to; kept weakly, set once at start (none: nothing is found).
    static void setVentasRepository(std::weak_ptr<domain::VentasRepository> ventas);

    // Opens the order detail of the referenced sale over `contexto`'s page stack, or says why it cannot. The
    // future ends once the page opened or the message shows; callers need not wait for it.
    static QFuture<void> abrirTicket(QWidget* contexto, const QDateTime& referencia, const QString& idNegocio,
                                     const domain::TicketRelacionadoRef& ref);

    // "<business>|<FOLIO>|<y>-<m>-<d>": the folio trimmed and upper-cased, the record's local day without
    // leading zeros.
    static QString cacheKey(const QString& idNegocio, const QString& folio, const QDateTime& referencia);
    // Forgets every folio found (tests).
    static void limpiarCache();

    static inline const QString kSinReferencia = QStringLiteral("No se encontró la referencia del ticket.");
};

} // namespace korvel::ui
