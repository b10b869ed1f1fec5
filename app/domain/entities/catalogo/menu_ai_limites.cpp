/*
 * Cleans extracted texts and judges extracted values against the catalogue's bounds. The checks
 * build on one another: the menu asks for each product, a product for its prices and groups, a
 * group for its options' prices. Each check stops at the first problem, and an empty text means
 * there is none.
 */
#include "app/domain/entities/catalogo/menu_ai_limites.h"

#include <cmath>

namespace korvel::domain {

QString textoExtraido(const QString& texto, int maximo) {
    QString limpio;
    limpio.reserve(std::min<qsizetype>(texto.size(), maximo));
    for (const QChar c : texto) {
        const auto categoria = c.category();
        if (categoria == QChar::Other_Control || categoria == QChar::Other_Format ||
            categoria == QChar::Separator_Line || categoria == QChar::Separator_Paragraph) {
            continue;
        }
        // Tested after the skip, so dropped characters do not count: with `maximo` 3, a tab
        // followed by "abcd" gives "abc".
        if (limpio.size() >= maximo) {
            break;
        }
        limpio.append(c);
    }
    return limpio;
}

QString problemaPrecio(double precio) {
    // NaN compares false with everything, so without `isfinite` it would pass both tests. Positive
    // infinity also gets this message; 0 and exactly 1000000 are accepted.
    if (!std::isfinite(precio) || precio < 0.0) {
        return QStringLiteral("Precio negativo");
    }
    if (precio > MenuAiLimites::kMaxPrecio) {
        return QStringLiteral("Precio demasiado alto");
    }
    return {};
}

QString problemaGrupo(const GrupoModificadoresExtraido& grupo) {
    if (grupo.minSelecciones < 0 || grupo.maxSelecciones < 0) {
        return QStringLiteral("Selecciones negativas en \"%1\"").arg(grupo.nombreGrupo);
    }
    // The reader lets counts up to 9999 through, so 150 is caught here, while 99 passes.
    if (grupo.minSelecciones > MenuAiLimites::kMaxSelecciones ||
        grupo.maxSelecciones > MenuAiLimites::kMaxSelecciones) {
        return QStringLiteral("Más de %1 selecciones en \"%2\"")
            .arg(MenuAiLimites::kMaxSelecciones)
            .arg(grupo.nombreGrupo);
    }
    if (grupo.minSelecciones > grupo.maxSelecciones) {
        return QStringLiteral("Mínimo mayor que el máximo en \"%1\"").arg(grupo.nombreGrupo);
    }
    for (const OpcionModificadorExtraida& opcion : grupo.opciones) {
        if (const QString p = problemaPrecio(opcion.precioExtra); !p.isEmpty()) {
            return QStringLiteral("%1 en la opción \"%2\"").arg(p, opcion.nombre);
        }
    }
    return {};
}

QString problemaProducto(const ProductoExtraido& producto) {
    if (const QString p = problemaPrecio(producto.precioBase); !p.isEmpty()) {
        return p;
    }
    for (const VarianteExtraida& variante : producto.variantes) {
        if (const QString p = problemaPrecio(variante.precio); !p.isEmpty()) {
            return QStringLiteral("%1 en la variante \"%2\"").arg(p, variante.nombre);
        }
    }
    for (const GrupoModificadoresExtraido& grupo : producto.modificadores) {
        // Returned unchanged because a group's text already names the group or option; a variant's
        // price problem needs the name added above.
        if (const QString p = problemaGrupo(grupo); !p.isEmpty()) {
            return p;
        }
    }
    return {};
}

bool menuConProblemas(const MenuAiExtraido& menu) {
    for (const CategoriaExtraida& c : menu.categorias) {
        for (const ProductoExtraido& p : c.productos) {
            if (!problemaProducto(p).isEmpty()) {
                return true;
            }
        }
    }
    return false;
}

} // namespace korvel::domain
