/*
 * Puts price rows and trigger conditions into the words the owner reads. describirCondicion()
 * looks for the trigger first among the form's price rows, then among the options of the given
 * groups, and uses the other two functions to name a row and read its price. The form is only
 * read.
 */
#include "app/presentation/screens/catalogo/widgets/condicion_modificador.h"

#include "app/core/utils/formatters.h"
#include "app/presentation/screens/catalogo/widgets/grupo_modificador_estado.h"

namespace korvel::ui {

QString etiquetaFilaPrecio(const std::vector<VarianteDraft>& filas, std::size_t indice) {
    if (indice >= filas.size()) {
        return {};
    }
    const QString nombre = filas[indice].nombre.trimmed();
    if (!nombre.isEmpty()) {
        return nombre;
    }
    // The index counts from 0, so an unnamed third row, index 2, reads "Precio 3".
    return indice == 0 ? QStringLiteral("Precio base") : QStringLiteral("Precio %1").arg(indice + 1);
}

double precioFilaPrecio(const VarianteDraft& fila) {
    return leerPrecioOpcion(fila.precio);
}

std::optional<QString> describirCondicion(const ProductoFormEstado& form, const QString& idGrupo,
                                          const std::vector<domain::GrupoPersonalizacion>& grupos) {
    if (const auto variante = form.getVarianteCondicion(idGrupo); variante && !variante->isEmpty()) {
        const auto& filas = form.varianteDrafts();
        for (std::size_t i = 0; i < filas.size(); ++i) {
            // Rows are matched by id, so a renamed or moved row is still found.
            if (filas[i].id == *variante) {
                return QStringLiteral("Se activa con variante: %1 (%2)")
                    .arg(etiquetaFilaPrecio(filas, i), core::formatPlainMoney(precioFilaPrecio(filas[i])));
            }
        }
        return QStringLiteral("Se activa con variante seleccionada");
    }
    // An empty id counts as no condition, as it does for the variant.
    if (const auto opcion = form.getOpcionCondicion(idGrupo); opcion && !opcion->isEmpty()) {
        for (const auto& g : grupos) {
            for (const auto& o : g.opciones) {
                if (o.id == *opcion) {
                    return QStringLiteral("Se activa con opción: %1 (%2)").arg(o.nombre, g.nombre);
                }
            }
        }
        return QStringLiteral("Se activa con opción de otro modificador");
    }
    return std::nullopt;
}

} // namespace korvel::ui
