#include "app/domain/entities/erp/erp_categoria.h"

namespace korvel::domain {

QSet<QString> categoriaConSubcategorias(const std::vector<ErpCategoria>& categorias, const QString& idCategoria) {
    QSet<QString> quitadas{idCategoria};
    // A pass per level; a loop in the parents cannot keep it going, each pass must add a new id.
    for (bool otra = true; otra;) {
        otra = false;
        for (const ErpCategoria& c : categorias) {
            if (c.idCategoriaPadre && quitadas.contains(*c.idCategoriaPadre) && !quitadas.contains(c.idCategoriaErp)) {
                quitadas.insert(c.idCategoriaErp);
                otra = true;
            }
        }
    }
    return quitadas;
}

} // namespace korvel::domain
