#pragma once

#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/estaciones/estacion_caja.h"
#include "app/domain/entities/estaciones/estacion_cocina.h"

#include <QString>

#include <vector>

namespace korvel::ui {

// Super admins first, then administrators, cashiers, waiters, car wash, cooks, kiosks, then every other role.
int prioridadRol(domain::UserRole rol);
// By role rank, then by the lower-cased names in code-unit order.
void ordenarPlantilla(std::vector<domain::Empleado>& lista);
// 1 column below 680, 2 from 680, 3 from 1500.
int columnasPlantilla(int ancho);

struct EstadisticasPlantilla {
    int total = 0;
    int conAcceso = 0;
    bool puedeActivarTodos = false;    // a non-administrator is off
    bool puedeDesactivarTodos = false; // a non-administrator is on
};
// Over the whole list, whatever the filter and search.
EstadisticasPlantilla estadisticasPlantilla(const std::vector<domain::Empleado>& empleados);

// The card's second line.
struct InsigniasEmpleado {
    QString cocina;
    bool cocinaEsImpresora = false; // no station name: the kitchen printer's name
    QString caja;                   // "Solo: Caja 1", else the cashier printer's name
    QString catalogo;               // "Catálogo (3)"
    QString telefono;
};
InsigniasEmpleado insigniasEmpleado(const domain::Empleado& e, const std::vector<domain::EstacionCocina>& cocinas,
                                    const std::vector<domain::EstacionCaja>& cajas);

} // namespace korvel::ui
