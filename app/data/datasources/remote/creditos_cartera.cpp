/*
 * Builds the credit portfolio: `agruparCartera` goes over the sales and then the vouchers, files
 * each under an account key, and turns the groups into sorted accounts. The key comes from the
 * strongest identity at hand: customer id, then phone, then name, then the shared general debt.
 * Sales go first because they settle a group's name, phone and customer; a voucher supplies those
 * only when nothing has yet. Settled sales are dropped before grouping, and the date of each
 * account depends on its lists being sorted beforehand.
 */
#include "app/data/datasources/remote/creditos_cartera.h"

#include "app/core/json/json_read.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/montos.h"
#include "app/domain/services/claves_telefono.h"

#include <algorithm>

namespace korvel::data {

namespace json = core::json;
using domain::CreditoCliente;
using domain::DeudaItem;
using domain::ValeCliente;

namespace {

const QString kDeudaGeneral = QStringLiteral("Deuda General");

// An account while it is being collected; its tickets and vouchers are moved out into the final
// `CreditoCliente`.
struct Grupo {
    QString clave;
    QString nombre;
    std::optional<QString> telefono;
    std::optional<QString> idCliente;
    // Set once a ticket or voucher has filled in the name, phone and customer, so that later
    // vouchers leave them alone.
    bool conDatos = false;
    std::vector<DeudaItem> tickets;
    std::vector<ValeCliente> vales;
};

} // namespace

QDateTime fechaMasAntigua(const std::vector<DeudaItem>& tickets, const std::vector<ValeCliente>& vales) {
    if (!tickets.empty() && !vales.empty()) {
        return tickets.front().creadoEn < vales.front().fecha ? tickets.front().creadoEn : vales.front().fecha;
    }
    if (!tickets.empty()) {
        return tickets.front().creadoEn;
    }
    if (!vales.empty()) {
        return vales.front().fecha;
    }
    return core::Clock::now();
}

// For example, "5512" gives "columna.eq.5512", while "5512345678" gives
// "columna.like.*5512345678", which also finds numbers stored with a country prefix.
QString filtroTelefono(const QString& columna, const QString& digitos) {
    return digitos.size() < 10 ? columna + QStringLiteral(".eq.") + digitos
                               : columna + QStringLiteral(".like.*") + digitos;
}

bool ventaCreditoAbierta(const json::Json& venta) {
    // A missing amount counts as 0, so a sale without `monto_pagado` owes its whole total.
    return core::compararMontos(json::tolerantNumberOr(venta, "total", 0.0),
                                json::tolerantNumberOr(venta, "monto_pagado", 0.0)) > 0;
}

std::vector<CreditoCliente> agruparCartera(json::Json&& ventas, const std::vector<ValeCliente>& vales,
                                           const QHash<QString, ClienteRegistradoCartera>& registrados) {
    // Phones of the registered customers that some debt names, to join counter debts to their account.
    QHash<QString, QString> indiceTelefonos;
    for (auto it = registrados.cbegin(); it != registrados.cend(); ++it) {
        const auto digitos = domain::telefonoCartera(it->telefono);
        // Only full 10-digit numbers are indexed, so a shorter one cannot tie a counter debt to a
        // registered customer.
        if (digitos && digitos->size() == 10) {
            indiceTelefonos.insert(*digitos, it.key());
        }
    }

    std::vector<Grupo> grupos;
    // Holds positions rather than pointers, because `grupos` may move its elements as it grows.
    // For the same reason, the reference `grupoDe` returns is good only until its next call.
    QHash<QString, std::size_t> porClave;
    auto grupoDe = [&](const QString& clave) -> Grupo& {
        const auto it = porClave.constFind(clave);
        if (it != porClave.cend()) {
            return grupos[*it];
        }
        porClave.insert(clave, grupos.size());
        grupos.push_back(Grupo{clave, {}, {}, {}, false, {}, {}});
        return grupos.back();
    };

    for (auto& fila : ventas) {
        if (!ventaCreditoAbierta(fila)) {
            continue;
        }
        // The id must be read before the next statement, which moves the row into the ticket.
        QString idCliente = json::optTextForm(fila, "id_cliente").value_or(QString());
        DeudaItem ticket = DeudaItem::fromMap(std::move(fila));
        const ClienteRegistradoCartera* registrado =
            registrados.contains(idCliente) ? &registrados.find(idCliente).value() : nullptr;
        // The ticket's own phone and name win; the registered customer's fill in only what is
        // blank.
        QString telefonoCrudo = ticket.telefonoCliente.value_or(QString()).trimmed();
        if (telefonoCrudo.isEmpty() && registrado && !registrado->telefono.isEmpty()) {
            telefonoCrudo = registrado->telefono;
        }
        const auto telefono = domain::telefonoCartera(telefonoCrudo);
        QString nombre = ticket.nombreClienteMostrador.value_or(QString()).trimmed();
        if (nombre.isEmpty() && registrado) {
            nombre = registrado->nombre;
        }
        // A counter sale without an id joins the customer who owns its phone: if 5512345678
        // belongs to customer 7, the key becomes "cli_7". This comes after the name fallback, so
        // the ticket keeps the name it was given.
        if (idCliente.isEmpty() && telefono && indiceTelefonos.contains(*telefono)) {
            idCliente = indiceTelefonos.value(*telefono);
        }
        QString clave;
        // Without an id, a phone of 7 digits or more gives "tel_" plus the number; with a shorter
        // one, "Ana" becomes "nom_ana". Lower case joins "ANA" and "Ana" in one account.
        if (!idCliente.isEmpty()) {
            clave = QStringLiteral("cli_") + idCliente;
        } else if (telefono && telefono->size() >= 7) {
            clave = QStringLiteral("tel_") + *telefono;
        } else {
            const QString minusculas = nombre.toLower();
            // Blank and generic counter names identify nobody, so they share a single account.
            if (nombre.isEmpty() || minusculas == u"deuda general" || minusculas.contains(u"cliente mostrador") ||
                minusculas.contains(u"cliente sin registrar")) {
                clave = QStringLiteral("deuda_general");
                nombre = kDeudaGeneral;
            } else {
                clave = QStringLiteral("nom_") + minusculas;
            }
        }
        if (nombre.isEmpty()) {
            nombre = telefono ? QStringLiteral("Cliente ") + *telefono : kDeudaGeneral;
        }
        Grupo& grupo = grupoDe(clave);
        // Each ticket overwrites these fields, so the last one in query order decides the
        // account's name, phone and customer.
        grupo.nombre = nombre;
        grupo.telefono = telefono ? telefono : (telefonoCrudo.isEmpty() ? std::nullopt : std::optional(telefonoCrudo));
        grupo.idCliente = idCliente.isEmpty() ? std::nullopt : std::optional(idCliente);
        grupo.conDatos = true;
        grupo.tickets.push_back(std::move(ticket));
    }

    for (const auto& vale : vales) {
        QString idCliente = vale.idCliente.value_or(QString());
        const QString telefonoCrudo = vale.telefonoCliente.value_or(QString()).trimmed();
        const auto telefono = domain::telefonoCartera(telefonoCrudo);
        QString nombre = vale.nombreCliente.trimmed();
        if (idCliente.isEmpty() && telefono && indiceTelefonos.contains(*telefono)) {
            idCliente = indiceTelefonos.value(*telefono);
        }
        QString clave;
        if (!idCliente.isEmpty()) {
            clave = QStringLiteral("cli_") + idCliente;
            const auto registrado = registrados.constFind(idCliente);
            // The registered name replaces only a blank voucher name or the plain word "cliente";
            // a real name on the voucher stays.
            if (registrado != registrados.cend() && !registrado->nombre.isEmpty() &&
                (nombre.isEmpty() || nombre.compare(u"cliente", Qt::CaseInsensitive) == 0)) {
                nombre = registrado->nombre;
            }
        } else if (telefono && telefono->size() >= 7) {
            clave = QStringLiteral("tel_") + *telefono;
        } else if (nombre.isEmpty() || nombre.compare(u"deuda general", Qt::CaseInsensitive) == 0) {
            clave = QStringLiteral("deuda_general");
            nombre = kDeudaGeneral;
        } else {
            clave = QStringLiteral("nom_") + nombre.toLower();
        }
        Grupo& grupo = grupoDe(clave);
        // False only when no sale or earlier voucher has reached this account.
        if (!grupo.conDatos) {
            grupo.nombre = nombre;
            grupo.telefono =
                telefono ? telefono : (telefonoCrudo.isEmpty() ? std::nullopt : std::optional(telefonoCrudo));
            grupo.idCliente = idCliente.isEmpty() ? std::nullopt : std::optional(idCliente);
            grupo.conDatos = true;
        }
        grupo.vales.push_back(vale);
    }

    std::vector<CreditoCliente> cuentas;
    cuentas.reserve(grupos.size());
    for (auto& grupo : grupos) {
        CreditoCliente cuenta;
        // Both sorts must come before `fechaMasAntigua`, which looks only at the front of each
        // list.
        std::stable_sort(grupo.tickets.begin(), grupo.tickets.end(),
                         [](const DeudaItem& a, const DeudaItem& b) { return a.creadoEn < b.creadoEn; });
        std::stable_sort(grupo.vales.begin(), grupo.vales.end(),
                         [](const ValeCliente& a, const ValeCliente& b) { return a.fecha < b.fecha; });
        cuenta.claveCuenta = grupo.clave;
        for (const auto& ticket : grupo.tickets) {
            // Only tickets add to the debt; vouchers are listed in the account without changing
            // its total.
            cuenta.totalDeuda += ticket.saldoPendiente;
        }
        cuenta.cantidadDeudas = static_cast<int>(grupo.tickets.size());
        // The count and the date have to be taken before the lists are moved into the account
        // below.
        cuenta.fechaMasAntigua = fechaMasAntigua(grupo.tickets, grupo.vales);
        cuenta.idCliente = grupo.idCliente;
        if (grupo.idCliente) {
            // An account with no registered customer keeps the default credit limit of
            // `CreditoCliente`.
            const auto registrado = registrados.constFind(*grupo.idCliente);
            if (registrado != registrados.cend()) {
                cuenta.limiteCredito = registrado->limite;
            }
        }
        cuenta.clienteNombre = grupo.nombre.isEmpty() ? QStringLiteral("Cliente Mostrador") : grupo.nombre;
        cuenta.clienteTelefono = grupo.telefono;
        cuenta.deudas = std::move(grupo.tickets);
        cuenta.vales = std::move(grupo.vales);
        cuentas.push_back(std::move(cuenta));
    }
    // The sort is stable, so accounts with the same date stay in the order in which their keys
    // first appeared.
    std::stable_sort(cuentas.begin(), cuentas.end(), [](const CreditoCliente& a, const CreditoCliente& b) {
        return a.fechaMasAntigua < b.fechaMasAntigua;
    });
    return cuentas;
}

} // namespace korvel::data
