/*
 * Retries a write with fewer columns until the backend accepts it, so that a row carrying recently
 * added columns can still be stored where they do not exist yet.
 */
#include "app/data/datasources/remote/columnas_nuevas.h"

#include "app/platform/backend/backend_exception.h"

namespace korvel::data {

core::json::Json
escribirSinColumnasDesconocidas(core::json::Json fila, const QStringList& nuevas,
                                const std::function<core::json::Json(const core::json::Json&)>& escribir,
                                QStringList& omitidas) {
    omitidas.clear();
    // This ends because each further attempt follows the removal of at least one listed column
    // from `fila`.
    for (;;) {
        try {
            return escribir(fila);
        } catch (const platform::BackendException& error) {
            if (error.code() != u"PGRST204") {
                throw;
            }
            const QString texto = error.message() + u' ' + error.details();
            bool quitada = false;
            for (const QString& columna : nuevas) {
                const std::string clave = columna.toStdString();
                // The quotes make the match exact: 'nota_extra' in the error does not remove
                // `nota`.
                if (fila.contains(clave) && texto.contains(u'\'' + columna + u'\'')) {
                    fila.erase(clave);
                    omitidas << columna;
                    quitada = true;
                }
            }
            if (!quitada) {
                throw;
            }
        }
    }
}

} // namespace korvel::data
