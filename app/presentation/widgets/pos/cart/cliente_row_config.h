#pragma once

#include "app/domain/enums/user_role.h"

#include <QColor>
#include <QString>

#include <optional>

namespace korvel::ui {

class CartState;
struct OpcionesIdentificarCliente;

// The texts and behaviour of the ticket's customer row for one case (local diner, delivery, reservation; phone
// or tablet wording).
struct ClienteRowConfig {
    QColor color;
    QString titulo;                // while no customer is identified
    QString subtitulo;             // idem
    QString subtituloIdentificado; // fallback once one is identified
    QString textoAvatar;           // avatar while no customer is identified
    bool pedirDireccion = false;
    bool esReserva = false;

    static ClienteRowConfig resolver(bool obligatorio, bool esTablet, bool esEnvio);
    // The identification dialog this row opens.
    OpcionesIdentificarCliente opcionesIdentificacion() const;
};

// "?" for a blank name; one word: its first two characters; more: the first character of the first and of the
// last word. Characters are grapheme clusters (an emoji or an accented letter is never cut), upper-cased.
QString inicialesCliente(const QString& nombre);

// Waiters and car-wash attendants never see a customer's debt.
bool ocultaDeudaCliente(std::optional<domain::UserRole> rol);

// What the customer row shows for the cart.
struct VistaClienteRow {
    bool identificado = false;
    QString avatar;
    QString titulo;
    QString subtitulo;
    std::optional<QString> deuda; // "Deuda: $250"
};
VistaClienteRow vistaClienteRow(const CartState& cart, const ClienteRowConfig& config, bool ocultarDeuda);

// The take-away row: the two choices while there is no sub-modality, else the pick-up or delivery card.
struct VistaClienteLlevar {
    bool eligiendo = true; // "Envío" / "Retiro"
    bool esEnvio = false;
    QString titulo;
    QString subtitulo;
};
VistaClienteLlevar vistaClienteLlevar(const CartState& cart);
// "Retiro" switches at once when the ticket already has a customer (an id or a name); else the pick-up dialog.
bool llevarTieneCliente(const CartState& cart);

// The take-away fare to write into the cart before a delivery customer is chosen; none: keep the cart's
// (a fare of 0, or the same one).
std::optional<double> tarifaLlevarAAplicar(double tarifa, double actual);

} // namespace korvel::ui
