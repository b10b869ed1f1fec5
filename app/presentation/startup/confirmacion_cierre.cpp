/*
 * Holds back a main window's close while the cart has a ticket, and asks first. The event filter
 * swallows the close and opens the dialog; accepting sets a flag, waits for the ticket's pending
 * writes and closes the window again, and the flag lets that second close through. With no ticket,
 * or for another object or event, the filter steps aside.
 */
#include "app/presentation/startup/confirmacion_cierre.h"

#include "app/core/theme/app_theme.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/ticket_en_curso.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

namespace korvel::ui {

ConfirmacionCierre::ConfirmacionCierre(QMainWindow* ventana, std::shared_ptr<CartProvider> cart,
                                       std::shared_ptr<TicketEnCurso> ticket, QObject* parent)
    : QObject(parent), _ventana(ventana), _cart(std::move(cart)), _ticket(std::move(ticket)) {
    _ventana->installEventFilter(this);
}

bool ConfirmacionCierre::eventFilter(QObject* watched, QEvent* event) {
    if (watched != _ventana || event->type() != QEvent::Close || _confirmado ||
        !TicketEnCurso::hayTicket(_cart->state())) {
        return QObject::eventFilter(watched, event);
    }
    // Close events start out accepted, so swallowing this one without ignoring it would still let
    // the window close.
    event->ignore();
    if (auto* abierta = _ventana->findChild<QWidget*>(kNombreDialogo); abierta != nullptr && abierta->isVisible()) {
        return true; // already asking
    }
    ConfirmacionAccion c;
    c.nombre = kNombreDialogo;
    c.nombreNo = QStringLiteral("seguirEnKorvel");
    c.nombreSi = QStringLiteral("cerrarKorvel");
    c.titulo = QStringLiteral("Ticket en curso");
    c.texto = kPregunta;
    c.textoSi = QStringLiteral("Cerrar Korvel");
    c.colorSi = core::brand::danger;
    QPointer<QMainWindow> ventana(_ventana);
    confirmarAccion(_ventana, c, [this, ventana] {
        _confirmado = true;
        // The wait comes before the new close is queued, so the writes finish while the
        // application is still running.
        if (_ticket) {
            _ticket->esperarEscrituras();
        }
        // After the box has gone.
        QTimer::singleShot(0, this, [ventana] {
            if (ventana) {
                ventana->close();
            }
        });
    });
    return true; // "Cancelar" leaves the window open; the next close asks again
}

} // namespace korvel::ui
