#include "app/presentation/screens/catalogo/widgets/informe_stock_lineas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace korvel::ui {

using domain::StockReportItem;

QString etiquetaOrden(CriterioOrdenStock orden) {
    switch (orden) {
    case CriterioOrdenStock::menorAMayor:
        return QStringLiteral("Menor a mayor stock (Urgentes primero)");
    case CriterioOrdenStock::alfabetico:
        return QStringLiteral("Alfabéticamente (A - Z)");
    case CriterioOrdenStock::mayorAMenor:
        return QStringLiteral("Mayor a menor stock");
    }
    return {};
}

QString nombreOrden(CriterioOrdenStock orden) {
    switch (orden) {
    case CriterioOrdenStock::menorAMayor:
        return QStringLiteral("menorAMayor");
    case CriterioOrdenStock::alfabetico:
        return QStringLiteral("alfabetico");
    case CriterioOrdenStock::mayorAMenor:
        return QStringLiteral("mayorAMenor");
    }
    return {};
}

namespace {

struct Marcas {
    bool agotado = false;
    bool poco = false;
};

Marcas marcas(bool controla, double stock) {
    if (!controla || !std::isfinite(stock)) {
        return {};
    }
    const bool agotado = stock <= 0;
    return {agotado, !agotado && stock > 0 && stock <= 5};
}

// A line before it is an item: what it points at, and where its sort key sits in the keys' one buffer. The items
// are built once, in their final order, for the lines that are kept.
struct Linea {
    const domain::Producto* producto;
    // None: the product's own line.
    const domain::ProductoVariante* variante;
    // None: the category is not among the loaded ones.
    const QString* categoria;
    double stock;
    Marcas marcas;
    std::uint32_t inicioClave;
    std::uint32_t largoClave;
};

// The lower-cased shown names, one after another: one buffer instead of a string per line. Each code unit is
// stored high byte first, so memcmp orders two keys as QString's operator< orders the texts (code by code).
class Claves {
public:
    explicit Claves(std::size_t lineas) { _texto.reserve(lineas * 48); }

    // Appends the key of "nombre (presentación)" and returns where it starts. Latin-1 text is lowered here (there
    // lowering is one code for one code); any other goes through QString::toLower, so every key is what the shown
    // name's toLower() gives.
    std::uint32_t agregar(const QString& nombre, const QString* presentacion) {
        const auto inicio = static_cast<std::uint32_t>(_texto.size());
        const bool conPresentacion = presentacion != nullptr && !presentacion->isEmpty();
        if (latin1(nombre) && (!conPresentacion || latin1(*presentacion))) {
            bajar(nombre);
            if (conPresentacion) {
                poner(u' ');
                poner(u'(');
                bajar(*presentacion);
                poner(u')');
            }
        } else {
            const QString clave =
                domain::StockReportItem::nombreVisible(nombre, conPresentacion ? presentacion : nullptr).toLower();
            for (const QChar c : clave) {
                poner(c.unicode());
            }
        }
        return inicio;
    }
    std::uint32_t fin() const { return static_cast<std::uint32_t>(_texto.size()); }
    bool menor(std::uint32_t inicioA, std::uint32_t largoA, std::uint32_t inicioB, std::uint32_t largoB) const {
        const int c = std::memcmp(_texto.data() + inicioA, _texto.data() + inicioB, std::min(largoA, largoB));
        return c < 0 || (c == 0 && largoA < largoB);
    }

private:
    static bool latin1(const QString& s) {
        return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x100; });
    }
    void poner(char16_t u) {
        _texto.push_back(static_cast<unsigned char>(u >> 8));
        _texto.push_back(static_cast<unsigned char>(u & 0xFF));
    }
    void bajar(const QString& s) {
        for (const QChar c : s) {
            const char16_t u = c.unicode();
            // A-Z and À-Þ but ×: lower case is 32 codes on; the rest of Latin-1 lowers to itself.
            const bool mayuscula = (u >= u'A' && u <= u'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7);
            poner(mayuscula ? static_cast<char16_t>(u + 32) : u);
        }
    }

    std::vector<unsigned char> _texto;
};

} // namespace

std::vector<StockReportItem> filtrarYOrdenar(const std::vector<domain::Producto>& productos,
                                             const QHash<QString, QString>& categorias,
                                             const FiltrosInformeStock& filtros) {
    std::vector<Linea> lineas;
    lineas.reserve(productos.size() * 2);
    Claves claves(productos.size() * 2);
    const QString general = QStringLiteral("General");
    const QString fisico = QStringLiteral("fisico");
    const auto agregar = [&](const domain::Producto& p, const domain::ProductoVariante* v, const QString* categoria,
                             double stock) {
        const Marcas m = marcas(p.controlarStock, stock);
        if (filtros.soloBajosOAgotados && !m.agotado && !m.poco) {
            return;
        }
        const std::uint32_t inicio = claves.agregar(p.nombre, v != nullptr ? &v->nombre : nullptr);
        lineas.push_back({&p, v, categoria, stock, m, inicio, claves.fin() - inicio});
    };
    for (const domain::Producto& p : productos) {
        if (p.tipoProducto != fisico || (filtros.soloControlados && !p.controlarStock)) {
            continue;
        }
        const QString* categoria = &general;
        if (p.idCategoria) {
            const auto it = categorias.constFind(*p.idCategoria);
            categoria = it == categorias.constEnd() ? nullptr : &*it;
        }
        if (filtros.desglosarVariantes && !p.variantes.empty()) {
            for (const domain::ProductoVariante& v : p.variantes) {
                if (v.activo) {
                    agregar(p, &v, categoria, v.stock);
                }
            }
            continue;
        }
        agregar(p, nullptr, categoria, p.enStock);
    }
    // Indices are sorted, not the lines: cheaper, and the lines stay where they were built.
    std::vector<std::uint32_t> orden(lineas.size());
    for (std::size_t i = 0; i < orden.size(); ++i) {
        orden[i] = static_cast<std::uint32_t>(i);
    }
    const auto porNombre = [&](std::uint32_t a, std::uint32_t b) {
        const Linea& la = lineas[a];
        const Linea& lb = lineas[b];
        return claves.menor(la.inicioClave, la.largoClave, lb.inicioClave, lb.largoClave);
    };
    if (filtros.orden == CriterioOrdenStock::alfabetico) {
        std::stable_sort(orden.begin(), orden.end(), porNombre);
    } else {
        // By stock first (a stock that is not a number last), then each run of equal stock by name: the order of
        // one sort by both, with far fewer name comparisons, as many lines share a stock.
        const bool ascendente = filtros.orden == CriterioOrdenStock::menorAMayor;
        const auto stock = [&](std::uint32_t i) { return lineas[i].stock; };
        std::stable_sort(orden.begin(), orden.end(), [&](std::uint32_t a, std::uint32_t b) {
            const double sa = stock(a);
            const double sb = stock(b);
            if (std::isnan(sa) || std::isnan(sb)) {
                return !std::isnan(sa) && std::isnan(sb);
            }
            return ascendente ? sa < sb : sa > sb;
        });
        const auto igual = [&](std::uint32_t a, std::uint32_t b) {
            const double sa = stock(a);
            const double sb = stock(b);
            return sa == sb || (std::isnan(sa) && std::isnan(sb));
        };
        for (auto inicio = orden.begin(); inicio != orden.end();) {
            auto fin = std::find_if_not(inicio, orden.end(), [&](std::uint32_t i) { return igual(*inicio, i); });
            if (fin - inicio > 1) {
                std::stable_sort(inicio, fin, porNombre);
            }
            inicio = fin;
        }
    }
    if (filtros.limite > 0 && orden.size() > static_cast<std::size_t>(filtros.limite)) {
        orden.resize(static_cast<std::size_t>(filtros.limite));
    }
    std::vector<StockReportItem> salida;
    salida.reserve(orden.size());
    // The lines are read in their new order, all over the catalogue: what a line copies is fetched ahead, the
    // product's record first, then (once it is near) the headers of the texts it shares.
    constexpr std::size_t kAdelanto = 8;
    const auto traerProducto = [&](std::size_t k) {
        const Linea& l = lineas[orden[k]];
        __builtin_prefetch(&l.producto->nombre);
        __builtin_prefetch(&l.producto->sku);
        __builtin_prefetch(&l.producto->unidadMedida);
        if (l.variante != nullptr) {
            __builtin_prefetch(&l.variante->nombre);
            __builtin_prefetch(&l.variante->sku);
        }
    };
    const auto traerTextos = [&](std::size_t k) {
        const Linea& l = lineas[orden[k]];
        // A text's use counter sits just before its characters.
        const auto cabecera = [](const QString& t) {
            __builtin_prefetch(reinterpret_cast<const char*>(t.constData()) - sizeof(QArrayData), 1);
        };
        cabecera(l.producto->nombre);
        cabecera(l.producto->unidadMedida);
        if (l.producto->sku) {
            cabecera(*l.producto->sku);
        }
        if (l.variante != nullptr) {
            cabecera(l.variante->nombre);
        }
        if (l.categoria != nullptr) {
            cabecera(*l.categoria);
        }
    };
    for (std::size_t k = 0; k < orden.size(); ++k) {
        if (k + 2 * kAdelanto < orden.size()) {
            traerProducto(k + 2 * kAdelanto);
        }
        if (k + kAdelanto < orden.size()) {
            traerTextos(k + kAdelanto);
        }
        const Linea& l = lineas[orden[k]];
        const domain::Producto& p = *l.producto;
        const domain::ProductoVariante* v = l.variante;
        salida.push_back({p.nombre, v != nullptr ? std::optional(v->nombre) : std::nullopt,
                          l.categoria != nullptr ? std::optional(*l.categoria) : std::nullopt,
                          v != nullptr && v->sku ? v->sku : p.sku, l.stock, p.unidadMedida, l.marcas.poco,
                          l.marcas.agotado});
    }
    return salida;
}

QString claveFiltro(const FiltrosInformeStock& f, std::size_t lineas) {
    const auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringList{QString::number(f.limite), nombreOrden(f.orden),    b(f.soloControlados),
                       b(f.soloBajosOAgotados),   b(f.desglosarVariantes), QString::number(lineas)}
        .join(u'|');
}

QString resumenInforme(const std::vector<StockReportItem>& lineas) {
    const auto agotados = std::count_if(lineas.begin(), lineas.end(), [](const auto& l) { return l.agotado; });
    const auto pocos = std::count_if(lineas.begin(), lineas.end(), [](const auto& l) { return l.pocoStock; });
    return QStringLiteral("Se incluirán %1 ítems en el informe (%2 agotados, %3 con poco stock).")
        .arg(lineas.size())
        .arg(agotados)
        .arg(pocos);
}

} // namespace korvel::ui
