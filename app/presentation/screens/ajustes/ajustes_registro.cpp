/*
 * Looks up a row's screen factory; an unknown id yields an empty function, not an error.
 */
#include "app/presentation/screens/ajustes/ajustes_registro.h"

namespace korvel::ui {

RegistroAjustes::Fabrica RegistroAjustes::pantalla(const QString& idFila) const {
    const auto it = _pantallas.find(idFila);
    return it == _pantallas.end() ? Fabrica() : it->second;
}

} // namespace korvel::ui
