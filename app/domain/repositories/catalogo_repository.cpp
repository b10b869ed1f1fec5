#include "app/domain/repositories/catalogo_repository.h"

namespace korvel::domain {

ExistenciasCargadas ExistenciasCargadas::de(const Producto& cargado) {
    ExistenciasCargadas existencias;
    existencias.enStock = cargado.enStock;
    for (const ProductoVariante& variante : cargado.variantes) {
        existencias.variantes.emplace_back(variante.idVariante, variante.stock);
    }
    return existencias;
}

} // namespace korvel::domain
