#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/creditos/credito_cliente.h"

#include <QHash>
#include <QString>

#include <vector>

namespace korvel::data {

// What the portfolio remembers of a registered customer that some debt names by id.
struct ClienteRegistradoCartera {
    QString nombre;
    QString telefono;
    double limite = 0.0;
};

// Groups the open credit sales (rows of `ventas`, query order) and the owing vouchers into one account per
// customer key ("cli_", "tel_", "nom_", "deuda_general"), oldest account first. The rows' line items move into the
// accounts (pass the rows with std::move).
std::vector<domain::CreditoCliente> agruparCartera(core::json::Json&& ventas,
                                                   const std::vector<domain::ValeCliente>& vales,
                                                   const QHash<QString, ClienteRegistradoCartera>& registrados);

// The open credit sales among `ventas` rows: balance of a centavo or more (cancelled ones are filtered by the query).
bool ventaCreditoAbierta(const core::json::Json& venta);

// The account's date: its first ticket's when strictly before its first voucher's, else the voucher's; the only
// list's first date; now when both are empty. Both lists sorted oldest first.
QDateTime fechaMasAntigua(const std::vector<domain::DeudaItem>& tickets, const std::vector<domain::ValeCliente>& vales);

// A debt's phone filter in the backend's "or" syntax: the exact number under 10 digits, a suffix match at 10, so
// a short number never matches inside a longer one.
QString filtroTelefono(const QString& columna, const QString& digitos);

} // namespace korvel::data
