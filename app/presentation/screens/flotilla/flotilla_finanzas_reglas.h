#pragma once

#include "app/core/json/json.h"
#include "app/core/theme/theme_roles.h"

#include <QString>
#include <QUrl>

#include <vector>

namespace korvel::ui::finanzas_flotilla {

// "$<valor with two decimals>".
QString pesos(double valor);

// The fleet's earnings: the sum of `ganancia_flotilla` over the delivered errands.
double ganancias(const std::vector<core::json::Json>& mandados);

struct Deuda {
    QString monto;
    QString linea;
    theme::Rol color;
};
Deuda deuda(const core::json::Json& flotilla);

// One delivered errand's entry.
struct Mandado {
    QString folio;
    QString fecha;
    QString asignado;
    QString metodo;
    QString flete;
    QString korvel;
    QString ganancia;
};
Mandado mandado(const core::json::Json& venta, const core::json::Json& flotilla);

// One payment report's entry.
struct Reporte {
    QString monto;
    QString fecha;
    QString estado;
    bool aprobado = false;
    QString urlComprobante;
};
Reporte reporte(const core::json::Json& fila);

// A receipt's address is opened only over https (or http to this machine, the local platform).
bool comprobanteAbrible(const QUrl& url);

} // namespace korvel::ui::finanzas_flotilla
