#pragma once

#include "app/domain/enums/user_role.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::domain {
struct ClienteVehiculo;
struct Producto;
} // namespace korvel::domain

namespace korvel::ui {

class CartProvider;
struct OpcionesIdentificarCliente;

// What the ticket's table and customer rows read and open. Each missing action leaves its control inert.
struct AccionesFilasCliente {
    std::shared_ptr<CartProvider> cart;
    std::optional<domain::UserRole> rol;
    std::function<void(QWidget*, const OpcionesIdentificarCliente&)> identificar;
    // The delivery customer and address selector; `alCerrar` runs once it has closed.
    std::function<void(QWidget*, std::function<void()> alCerrar)> selectorCliente;
    std::function<void(QWidget*)> retiro;
    std::function<void(QWidget*)> selectorVehiculo;
    // The phone's vehicle card: the catalogue's products (its size classes) and the background save of a
    // corrected class.
    std::function<std::vector<domain::Producto>()> productosCatalogo;
    std::function<void(const domain::ClienteVehiculo&)> guardarVehiculo;
    std::function<void(QWidget*)> elegirMesa;
    // The business's take-away delivery fare (else the device's).
    std::function<double()> tarifaLlevar;
};

// The table of a dine-in ticket with "Pasar a Mostrador"; a tap elsewhere on it opens the table picker. Without a
// table it offers "Sin mesa" to pick one when there is a picker, else it takes no space.
class MesaLocalRow : public QWidget {
    Q_OBJECT
public:
    explicit MesaLocalRow(const AccionesFilasCliente& acciones, QWidget* parent = nullptr)
        : MesaLocalRow(acciones, false, parent) {}

protected:
    MesaLocalRow(const AccionesFilasCliente& acciones, bool tablet, QWidget* parent);
};

// The customer of a dine-in, delivery or reservation ticket: avatar, name or the case's invitation, the debt, a
// remove control; a tap opens the identification. The tablet's also holds the car-wash vehicle strip.
class ClienteRow : public QWidget {
    Q_OBJECT
public:
    ClienteRow(const AccionesFilasCliente& acciones, bool esEnvio, bool obligatorio, QWidget* parent = nullptr)
        : ClienteRow(acciones, esEnvio, obligatorio, false, parent) {}

protected:
    ClienteRow(const AccionesFilasCliente& acciones, bool esEnvio, bool obligatorio, bool tablet, QWidget* parent);
};

// Take-away: "Envío" or "Retiro", then the delivery or pick-up customer with its switch, edit and remove.
class ClienteLlevarRow : public QWidget {
    Q_OBJECT
public:
    explicit ClienteLlevarRow(const AccionesFilasCliente& acciones, QWidget* parent = nullptr)
        : ClienteLlevarRow(acciones, false, parent) {}

protected:
    ClienteLlevarRow(const AccionesFilasCliente& acciones, bool tablet, QWidget* parent);
};

// The counter's panel: the same rows in smaller sizes and tablet wording.
class TabletMesaLocalRow : public MesaLocalRow {
    Q_OBJECT
public:
    explicit TabletMesaLocalRow(const AccionesFilasCliente& acciones, QWidget* parent = nullptr)
        : MesaLocalRow(acciones, true, parent) {}
};

class TabletClienteRow : public ClienteRow {
    Q_OBJECT
public:
    TabletClienteRow(const AccionesFilasCliente& acciones, bool esEnvio, bool obligatorio, QWidget* parent = nullptr)
        : ClienteRow(acciones, esEnvio, obligatorio, true, parent) {}
};

class TabletClienteLlevarRow : public ClienteLlevarRow {
    Q_OBJECT
public:
    explicit TabletClienteLlevarRow(const AccionesFilasCliente& acciones, QWidget* parent = nullptr)
        : ClienteLlevarRow(acciones, true, parent) {}
};

} // namespace korvel::ui
