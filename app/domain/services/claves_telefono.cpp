/*
 * Reduces phone text to its digits and derives the keys and forms used for lookups, checks, chat
 * and calls. The functions share soloDigitos and differ in how they treat a "52" prefix and
 * lengths other than 10.
 */
#include "app/domain/services/claves_telefono.h"

namespace korvel::domain {

namespace {

QString soloDigitos(const QString& texto) {
    QString digitos;
    digitos.reserve(texto.size());
    for (const QChar c : texto) {
        // Accepts ASCII digits alone; QChar::isDigit would also let through digits of other
        // scripts.
        if (c >= u'0' && c <= u'9') {
            digitos.append(c);
        }
    }
    return digitos;
}

} // namespace

QString normalizarTelefono(const QString& texto) {
    QString digitos = soloDigitos(texto);
    // The length test keeps a 10-digit number that itself begins with "52" whole, while 12 digits
    // with the prefix become 10.
    if (digitos.size() > 10 && digitos.startsWith(QStringLiteral("52"))) {
        digitos.remove(0, 2);
    }
    // Still too long: 13 digits beginning "521" leave 11 above, and the last 10 become the key.
    if (digitos.size() > 10) {
        digitos = digitos.right(10);
    }
    return digitos;
}

QString telefonoIdentificacion(const QString& texto) {
    QString digitos = soloDigitos(texto);
    if (digitos.size() > 10 && digitos.startsWith(QStringLiteral("52"))) {
        digitos.remove(0, 2);
    }
    return digitos;
}

std::optional<QString> telefonoCartera(const QString& texto) {
    const QString digitos = soloDigitos(texto);
    if (digitos.isEmpty()) {
        return std::nullopt;
    }
    return digitos.size() >= 10 ? digitos.right(10) : digitos;
}

QString telefono10(const std::optional<QString>& texto) {
    return texto ? telefonoCartera(*texto).value_or(QString()) : QString();
}

std::optional<QString> telefonoWhatsApp52(const QString& texto) {
    const QString digitos = soloDigitos(texto);
    if (digitos.size() < 10) {
        return std::nullopt;
    }
    return QStringLiteral("52") + digitos.right(10);
}

QString telefonoLlamada(const QString& texto) {
    return soloDigitos(texto);
}

std::optional<QString> telefonoExacto10(const QString& texto) {
    const QString digitos = soloDigitos(texto);
    return digitos.size() == 10 ? std::optional(digitos) : std::nullopt;
}

} // namespace korvel::domain
