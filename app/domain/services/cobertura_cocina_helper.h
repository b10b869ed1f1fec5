#pragma once

#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/estaciones/estacion_cocina.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::domain {

// Whether an order line of a product reaches some kitchen, on a display or on paper. Pure: every input is
// passed in.
struct ReglasCobertura {
    bool modoCocinaGeneral = false;
    // Kitchen mode "impresora" or "mixto".
    bool permiteImprimirComandas = false;
    // Kitchen mode "digital" or "mixto".
    bool permiteKdsDigital = true;
    // At least one general kitchen printer switched on.
    bool hayImpresorasGeneralesActivas = false;
};

class CoberturaCocinaHelper {
public:
    static bool productoTieneCocinaAsignada(const std::vector<EstacionCocina>& cocinas,
                                            const std::vector<Empleado>& empleados, const ReglasCobertura& reglas,
                                            const Producto& producto);
    // Whole menu; else the product list alone decides when not empty; else the category list (a product
    // without category only through "__sin_categoria__"); both empty: no.
    static bool productoCoincideConFiltro(const QStringList& categorias, const std::optional<QString>& idCategoria,
                                          const QString& idProducto, const QStringList& productos, bool todoElMenu);
    // The active products that reach no kitchen, in the given order.
    static std::vector<Producto> obtenerProductosSinCocina(const std::vector<EstacionCocina>& cocinas,
                                                           const std::vector<Empleado>& empleados,
                                                           const ReglasCobertura& reglas,
                                                           const std::vector<Producto>& productos);
};

} // namespace korvel::domain
