/*
 * Turns the text typed in a product form into centavos or a stock figure, and into the message
 * shown when it is refused. Both readers pass the text through normalizado and numeroSimple before
 * converting it, so the conversions meet only digits and at most one point. The price validators
 * ask centavosDePrecio itself, so a price they accept is one it can convert. codigoRepetido works
 * apart from these, on the catalogue it is given, and nothing here keeps state between calls.
 */
#include "app/presentation/providers/catalogo/producto_form_validadores.h"

#include <cmath>

namespace korvel::ui::producto_form {

namespace {

// Compares with '0' to '9' because QChar::isDigit would also accept the digits of other scripts.
bool esDigito(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Digits around at most one point; at least one digit.
bool numeroSimple(const QString& t, int maxDecimales) {
    int digitos = 0;
    int puntos = 0;
    int decimales = 0;
    for (const QChar c : t) {
        if (c == QLatin1Char('.')) {
            if (++puntos > 1) {
                return false;
            }
        } else if (esDigito(c)) {
            ++digitos;
            if (puntos == 1) {
                ++decimales;
            }
        } else {
            return false;
        }
    }
    // A negative maxDecimales lifts the limit. "5." and ".5" pass, while "." alone fails for want
    // of a digit.
    return digitos > 0 && (maxDecimales < 0 || decimales <= maxDecimales);
}

// "12,5" becomes "12.5"; "1,000.50" ends up with two points, which numeroSimple then refuses.
QString normalizado(const QString& texto) {
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

} // namespace

std::optional<std::int64_t> centavosDePrecio(const QString& texto) {
    const QString t = normalizado(texto);
    if (!numeroSimple(t, 2)) {
        return std::nullopt;
    }
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    const QString entero = punto < 0 ? t : t.left(punto);
    QString fraccion = punto < 0 ? QString() : t.mid(punto + 1);
    // Twelve digits of pesos are far beyond any price and keep the arithmetic exact.
    if (entero.size() > 12) {
        return std::nullopt;
    }
    // Pads on the right, so "12.5" gives "50" and 12 * 100 + 50 = 1250 centavos; "7" gives "00"
    // and 700. An empty whole part, as in ".5", counts as 0 and gives 50.
    fraccion = fraccion.leftJustified(2, QLatin1Char('0'));
    return (entero.isEmpty() ? 0 : entero.toLongLong()) * 100 + fraccion.toLongLong();
}

std::optional<double> leerExistencia(const QString& texto) {
    const QString t = normalizado(texto);
    if (!numeroSimple(t, -1)) {
        return std::nullopt;
    }
    const double valor = t.toDouble();
    // A run of several hundred digits passes numeroSimple but overflows to infinity, which is
    // refused here.
    return std::isfinite(valor) ? std::optional<double>(valor) : std::nullopt;
}

std::optional<QString> validarNombre(const QString& texto) {
    if (texto.trimmed().isEmpty()) {
        return QStringLiteral("El nombre es requerido");
    }
    return std::nullopt;
}

std::optional<QString> validarPrecioUnico(const QString& texto) {
    if (texto.trimmed().isEmpty()) {
        return QStringLiteral("Requerido");
    }
    if (!centavosDePrecio(texto)) {
        return QStringLiteral("Número inválido");
    }
    return std::nullopt;
}

std::optional<QString> validarNombreFila(const QString& texto, bool esBase) {
    if (!esBase && texto.trimmed().isEmpty()) {
        return QStringLiteral("Requerido");
    }
    return std::nullopt;
}

std::optional<QString> validarPrecioFila(const QString& texto) {
    if (texto.trimmed().isEmpty()) {
        return QStringLiteral("Req.");
    }
    if (!centavosDePrecio(texto)) {
        return QStringLiteral("Inválido");
    }
    return std::nullopt;
}

std::optional<QString> codigoRepetido(const std::vector<domain::Producto>& productos, const QString& idProducto,
                                      const QString& nombre, const std::vector<QString>& codigos) {
    // The codes must come trimmed and without blanks: they are compared as they stand, and two
    // empty ones would count as a repeat.
    if (codigos.empty()) {
        return std::nullopt;
    }
    const auto mensaje = [](const QString& codigo, const QString& quien) {
        return QStringLiteral("El código \"%1\" ya lo usa \"%2\".").arg(codigo, quien);
    };
    for (std::size_t i = 0; i < codigos.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (codigos[i] == codigos[j]) {
                return mensaje(codigos[i], nombre.trimmed());
            }
        }
    }
    // One pass over the catalogue, comparing each stored code in place (sizes first); it stops once the
    // first of the form's codes is found, which is the one reported.
    const std::size_t n = codigos.size();
    // Points at names inside `productos`, which stays unchanged during the call; null means that
    // code has no owner yet.
    std::vector<const QString*> quien(n, nullptr);
    std::size_t pendientes = n;
    const auto revisar = [&](const std::optional<QString>& sku, const QString& dueno) {
        if (!sku || sku->isEmpty()) {
            return;
        }
        QStringView v(*sku);
        if (v.front().isSpace() || v.back().isSpace()) {
            v = v.trimmed();
        }
        for (std::size_t k = 0; k < n; ++k) {
            // An owner already found is kept, so the first product in list order is named and
            // `pendientes` drops once per code.
            if (quien[k] == nullptr && v.size() == codigos[k].size() && v == codigos[k]) {
                quien[k] = &dueno;
                --pendientes;
            }
        }
    };
    for (const domain::Producto& p : productos) {
        if (!p.activo || p.id == idProducto) {
            continue;
        }
        revisar(p.sku, p.nombre);
        for (const domain::ProductoVariante& v : p.variantes) {
            if (v.activo) {
                revisar(v.sku, p.nombre);
            }
        }
        // Only the first code may end the search early. With codes A and B, finding B first must
        // not stop it, since a later product may hold A, which is reported before B.
        if (quien[0] != nullptr || pendientes == 0) {
            break;
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        if (quien[k] != nullptr) {
            return mensaje(codigos[k], *quien[k]);
        }
    }
    return std::nullopt;
}

} // namespace korvel::ui::producto_form
