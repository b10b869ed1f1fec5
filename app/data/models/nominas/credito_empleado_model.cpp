/*
 * Builds an employee credit from a row; a missing kind reads as "cargo", a missing amount as 0 and
 * a missing id as empty.
 */
#include "app/data/models/nominas/credito_empleado_model.h"

#include "app/core/json/json_read.h"

namespace korvel::data {

using namespace core::json;

CreditoEmpleadoModel CreditoEmpleadoModel::fromMap(const Json& row) {
    CreditoEmpleadoModel c;
    c.idEmpleado = optTextForm(row, "id_empleado").value_or(QString());
    c.tipo = optTextForm(row, "tipo").value_or(QStringLiteral("cargo"));
    c.monto = numberOr(row, "monto", 0);
    return c;
}

} // namespace korvel::data
