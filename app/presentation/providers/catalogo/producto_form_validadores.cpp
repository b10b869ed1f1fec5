#include "app/presentation/providers/catalogo/producto_form_validadores.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace korvel::ui::producto_form {

namespace {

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
    return digitos > 0 && (maxDecimales < 0 || decimales <= maxDecimales);
}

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
    fraccion = fraccion.leftJustified(2, QLatin1Char('0'));
    return (entero.isEmpty() ? 0 : entero.toLongLong()) * 100 + fraccion.toLongLong();
}

std::optional<double> leerExistencia(const QString& texto) {
    const QString t = normalizado(texto);
    if (!numeroSimple(t, -1)) {
        return std::nullopt;
    }
    const double valor = t.toDouble();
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
    if (codigos.empty()) {
        return std::nullopt;
    }
    const auto mensaje = [](const QString& codigo, const QString& quien) {
        return QStringLiteral("El código \"%1\" ya lo usa \"%2\".").arg(codigo, quien);
    };
    QSet<QString> propios;
    for (const QString& codigo : codigos) {
        if (propios.contains(codigo)) {
            return mensaje(codigo, nombre.trimmed());
        }
        propios.insert(codigo);
    }
    // One pass over the catalogue; each stored code is compared without copying it.
    const auto usado = [&propios](const std::optional<QString>& sku) -> const QString* {
        if (!sku || sku->isEmpty()) {
            return nullptr;
        }
        const QStringView recortado = QStringView(*sku).trimmed();
        for (const QString& c : propios) {
            if (c.size() == recortado.size() && recortado == c) {
                return &c;
            }
        }
        return nullptr;
    };
    QHash<QString, QString> primero;
    for (const domain::Producto& p : productos) {
        if (!p.activo || p.id == idProducto) {
            continue;
        }
        if (const QString* c = usado(p.sku); c != nullptr && !primero.contains(*c)) {
            primero.insert(*c, p.nombre);
        }
        for (const domain::ProductoVariante& v : p.variantes) {
            if (!v.activo) {
                continue;
            }
            if (const QString* c = usado(v.sku); c != nullptr && !primero.contains(*c)) {
                primero.insert(*c, p.nombre);
            }
        }
    }
    for (const QString& codigo : codigos) {
        if (const auto it = primero.constFind(codigo); it != primero.constEnd()) {
            return mensaje(codigo, *it);
        }
    }
    return std::nullopt;
}

} // namespace korvel::ui::producto_form
