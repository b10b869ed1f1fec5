/*
 * Builds a customer's one-line address text; parts blank after trimming are dropped, so no stray
 * ", " appears, while kept parts stay untrimmed.
 */
#include "app/domain/entities/clientes/direccion_cliente.h"

#include <QStringList>

namespace korvel::domain {

QString DireccionCliente::resumen() const {
    QStringList partes;
    for (const QString& parte : {calleNumero, colonia}) {
        if (!parte.trimmed().isEmpty()) {
            partes.append(parte);
        }
    }
    return partes.join(QStringLiteral(", "));
}

} // namespace korvel::domain
