#include "app/core/utils/nombre_archivo.h"

namespace korvel::core {

QString formatFilename(const QString& texto) {
    const QString minusculas = texto.trimmed().toLower();
    QString slug;
    slug.reserve(minusculas.size());
    for (const QChar c : minusculas) {
        const bool permitido = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        if (permitido) {
            slug.append(c);
        } else if (!slug.endsWith(u'_')) {
            slug.append(u'_');
        }
    }
    return slug;
}

} // namespace korvel::core
