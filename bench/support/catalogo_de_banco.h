#pragma once

// A large generated catalogue for the selling-screen benchmarks: 40 categories (three inactive) and products
// named after a few dishes with numbers, some with variants and stock control, some in a category that is
// not loaded.

#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/producto.h"

#include <QStringList>

#include <vector>

namespace korvel::bench {

inline std::vector<korvel::domain::Categoria> categoriasDeBanco() {
    std::vector<korvel::domain::Categoria> cs;
    for (int i = 0; i < 40; ++i) {
        korvel::domain::Categoria c;
        c.idCategoria = QStringLiteral("cat-%1").arg(i);
        c.nombre = QStringLiteral("Categoría %1").arg(i);
        c.activo = i % 13 != 5;
        cs.push_back(c);
    }
    return cs;
}

inline std::vector<korvel::domain::Producto> productosDeBanco(int n) {
    const QStringList nombres{QStringLiteral("Taco al pastor"),  QStringLiteral("Quesadilla de flor"),
                              QStringLiteral("Agua de jamaica"), QStringLiteral("Café de olla"),
                              QStringLiteral("Torta ahogada"),   QStringLiteral("Jalapeño relleno")};
    std::vector<korvel::domain::Producto> ps;
    ps.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        korvel::domain::Producto p;
        p.id = QStringLiteral("prod-%1").arg(i);
        p.idNegocio = QStringLiteral("n1");
        p.idCategoria = QStringLiteral("cat-%1").arg(i % 41); // cat-40 is not loaded
        p.nombre = nombres[i % nombres.size()] + QStringLiteral(" %1").arg((i * 7919) % n);
        p.precioBase = 20 + i % 50;
        p.controlarStock = i % 3 == 0;
        p.enStock = i % 9;
        if (i % 4 == 0) {
            for (const char* v : {"Chico", "Grande"}) {
                korvel::domain::ProductoVariante variante;
                variante.idVariante = p.id + QString::fromLatin1(v);
                variante.nombre = QString::fromLatin1(v);
                variante.precio = p.precioBase + 5;
                p.variantes.push_back(variante);
            }
        }
        ps.push_back(std::move(p));
    }
    return ps;
}

} // namespace korvel::bench
