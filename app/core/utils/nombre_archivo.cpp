/*
 * Turns free text into file names, either as a lower-case ASCII slug or with only the forbidden
 * characters replaced. Both functions build a new string one UTF-16 unit at a time and share no
 * state.
 */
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
            // Only the first of a run adds a mark: "Mesa 2 / B" gives "mesa_2_b".
            slug.append(u'_');
        }
    }
    return slug;
}

QString nombreArchivoSeguro(const QString& texto) {
    static const QString prohibidos = QStringLiteral("/\\:*?\"<>|");
    QString seguro;
    seguro.reserve(texto.size());
    for (const QChar c : texto) {
        const bool control = c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control;
        seguro.append(control || prohibidos.contains(c) ? QChar(u'_') : c);
    }
    // Dots are skipped after the replacement: "../x" is ".._x" here and ends as "_x", while a text
    // of dots alone ends empty.
    qsizetype inicio = 0;
    while (inicio < seguro.size() && seguro.at(inicio) == u'.') {
        ++inicio;
    }
    return seguro.mid(inicio);
}

} // namespace korvel::core
