#pragma once

#include "app/domain/entities/erp/erp_categoria.h"
#include "app/domain/entities/erp/erp_transaccion.h"
#include "app/domain/entities/erp/proveedor.h"

#include <QHash>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <optional>
#include <vector>

namespace korvel::core {
struct EnlacesExternos;
}

namespace korvel::ui::erp {

// The directory's shown suppliers: the active ones whose name, contact, phone or RFC holds the trimmed query in
// any letter case (all active ones for a blank query), in the list's order.
std::vector<domain::Proveedor> filtrarProveedores(const std::vector<domain::Proveedor>& proveedores,
                                                  const QString& consulta);

// WhatsApp's number for a written phone: its digits, with "52" before exactly ten of them.
QString numeroWhatsApp(const QString& telefono);
// The click-to-chat address of a phone, without a message; invalid when it holds no digit.
QUrl direccionWhatsApp(const core::EnlacesExternos& enlaces, const QString& telefono);
// "tel:" and the phone's digits; invalid when it holds no digit.
QUrl direccionLlamada(const QString& telefono);

// The card's badge: "Contado" below one day, else "Crédito 15d".
QString textoCredito(int diasCredito);
// The detail's condition: "Contado inmediato" below one day, else "15 días de crédito".
QString textoCondicion(int diasCredito);

// Centavos booked per supplier over the given entries, whatever their type or date.
QHash<QString, std::int64_t> totalesPorProveedor(const std::vector<domain::ErpTransaccion>& transacciones);
// The entries that name the supplier, in the given order.
std::vector<domain::ErpTransaccion> historialProveedor(const std::vector<domain::ErpTransaccion>& transacciones,
                                                       const QString& idProveedor);
// The first category the supplier owns, or none.
std::optional<domain::ErpCategoria> categoriaDeProveedor(const std::vector<domain::ErpCategoria>& categorias,
                                                         const QString& idProveedor);
// The first category with that id, or none.
std::optional<domain::ErpCategoria> categoriaPorId(const std::vector<domain::ErpCategoria>& categorias,
                                                   const std::optional<QString>& idCategoria);

// The form's credit days: a whole number (a minus sign allowed) from the trimmed text, else 0.
int leerDiasCredito(const QString& texto);
// A field's value: trimmed, none when that leaves nothing.
std::optional<QString> valorOpcional(const QString& texto);

} // namespace korvel::ui::erp
