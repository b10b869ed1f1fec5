#pragma once

#include "app/core/json/json.h"
#include "app/data/models/ventas/ticket_en_curso_registro.h"

#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include "app/presentation/providers/cart/cart_state.h"

#include <functional>
#include <memory>
#include <optional>

namespace korvel::data {
class TicketEnCursoLocalDataSource;
}

namespace korvel::domain {
struct Producto;
struct Venta;
} // namespace korvel::domain

namespace korvel::ui {

class CartProvider;
class CatalogoProvider;

// The ticket in progress, kept on the device: every change of the cart (with an operator on duty in a business)
// is written to the local store off the GUI thread, the latest one winning; an emptied cart (charged, sent or
// cleared) removes it. After the next PIN of the same operator in the same business, with the catalogue loaded
// and the cart still empty, the ticket comes back whole (lines, context, adjustments, coupon; for an order loaded
// for editing also its lines as loaded, so the kitchen gets only the changes), or not at all when a product,
// the coupon or the record itself no longer reads, or the edited order was paid or cancelled meanwhile.
class TicketEnCurso : public QObject {
    Q_OBJECT
public:
    struct Servicios {
        std::shared_ptr<CartProvider> cart;
        // The operator on duty (empty: none); the owner calls alCambiarOperador when it changes.
        std::function<QString()> idOperador;
        std::shared_ptr<CatalogoProvider> catalogo;
        std::shared_ptr<data::TicketEnCursoLocalDataSource> almacen;
        // Where the notice of a restored (or dropped) ticket shows.
        std::function<QWidget*()> anclaAvisos;
        // Blocking: the order being edited as stored, none when it is gone; throws when it cannot be read.
        std::function<std::optional<domain::Venta>(const QString& idVenta)> leerPedido;
    };

    static inline const QString kRecuperado = QStringLiteral("Se recuperó el ticket en curso");
    static inline const QString kNoRecuperado =
        QStringLiteral("No se pudo recuperar el ticket en curso: se descartó. Captúralo de nuevo.");

    explicit TicketEnCurso(Servicios servicios, QObject* parent = nullptr);
    // Waits for the last write: a ticket of a closing program is on the disk when it ends.
    ~TicketEnCurso() override;

    // The record of a ticket (its lines in order, context and adjustments) for that business and operator.
    static core::json::Json registro(const CartState& ticket, const QString& idNegocio, const QString& idOperador);
    // Whether the cart holds a ticket that would be lost: lines, or an order loaded for editing.
    static bool hayTicket(const CartState& ticket);
    // Whether the device keeps it: a new ticket with lines, or an order loaded for editing.
    static bool seGuarda(const CartState& ticket);

    // Blocks until the writes handed over so far are on the disk (tests and the program's close).
    void esperarEscrituras();
    // The check after the PIN is over: each change of the cart is kept from now on.
    bool sigueCambios() const { return _siguiendo; }

public slots:
    // A PIN (or a sign-out): a ticket kept for this operator comes back once the catalogue is loaded.
    void alCambiarOperador();

private:
    void alCambiarCarrito();
    void intentarRestaurar();
    // Drops the kept ticket with a word (it cannot come back whole).
    void descartar();
    void avisar(const QString& texto, bool exito);
    // Hands the ticket (none: remove the record) to the writer; a newer one replaces one still waiting.
    void encolar(std::optional<CartState> ticket, const QString& idNegocio, const QString& idOperador);

    struct Escritor;
    Servicios _s;
    std::shared_ptr<Escritor> _escritor;
    QThreadPool _hilo;
    QString _operadorVisto;
    // After a PIN: the stored record read, waiting for the catalogue (none when nothing to restore).
    std::optional<data::TicketEnCursoRegistro> _porRestaurar;
    // The check after the PIN is over: changes of the cart are kept from then on.
    bool _siguiendo = false;
    bool _teniaTicket = false;
};

} // namespace korvel::ui
