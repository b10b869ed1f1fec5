/*
 * Converts between money and bulk quantities, with both directions branching on the same unit test
 * so that they stay inverse.
 */
#include "app/domain/entities/catalogo/precio_granel.h"

namespace korvel::domain {

bool PrecioGranel::esPieza(const QString& unidadMedida) {
    return unidadMedida.trimmed().compare(u"pza", Qt::CaseInsensitive) == 0;
}

bool PrecioGranel::porUnidadMenor(const QString& unidadMedida) {
    const QString unidad = unidadMedida.trimmed().toLower();
    return unidad == u"gr" || unidad == u"ml";
}

double PrecioGranel::importe(double precioUnitario, double gramos, const QString& unidadMedida) {
    // At 80 per "kg", 250 grams cost 80 * 250 / 1000 = 20.
    return porUnidadMenor(unidadMedida) ? precioUnitario * gramos : precioUnitario * gramos / 1000.0;
}

double PrecioGranel::gramosPorImporte(double monto, double precioUnitario, const QString& unidadMedida) {
    // Negated so that NaN also gives 0.
    if (!(precioUnitario > 0.0)) {
        return 0.0;
    }
    return porUnidadMenor(unidadMedida) ? monto / precioUnitario : monto / precioUnitario * 1000.0;
}

} // namespace korvel::domain
