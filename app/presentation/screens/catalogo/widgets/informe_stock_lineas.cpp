#include "app/presentation/screens/catalogo/widgets/informe_stock_lineas.h"

#include <algorithm>
#include <cmath>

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

struct Linea {
    StockReportItem item;
    QString clave;
};

} // namespace

std::vector<StockReportItem> filtrarYOrdenar(const std::vector<domain::Producto>& productos,
                                             const QHash<QString, QString>& categorias,
                                             const FiltrosInformeStock& filtros) {
    std::vector<Linea> lineas;
    lineas.reserve(productos.size());
    const QString general = QStringLiteral("General");
    const QString fisico = QStringLiteral("fisico");
    const auto agregar = [&](StockReportItem item) {
        if (filtros.soloBajosOAgotados && !item.agotado && !item.pocoStock) {
            return;
        }
        QString clave = item.displayName().toLower();
        lineas.push_back({std::move(item), std::move(clave)});
    };
    for (const domain::Producto& p : productos) {
        if (p.tipoProducto != fisico || (filtros.soloControlados && !p.controlarStock)) {
            continue;
        }
        std::optional<QString> categoria = general;
        if (p.idCategoria) {
            const auto it = categorias.constFind(*p.idCategoria);
            categoria = it == categorias.constEnd() ? std::nullopt : std::optional<QString>(*it);
        }
        if (filtros.desglosarVariantes && !p.variantes.empty()) {
            for (const domain::ProductoVariante& v : p.variantes) {
                if (!v.activo) {
                    continue;
                }
                const double stock = v.stock;
                const Marcas m = marcas(p.controlarStock, stock);
                agregar(
                    {p.nombre, v.nombre, categoria, v.sku ? v.sku : p.sku, stock, p.unidadMedida, m.poco, m.agotado});
            }
            continue;
        }
        const Marcas m = marcas(p.controlarStock, p.enStock);
        agregar({p.nombre, std::nullopt, categoria, p.sku, p.enStock, p.unidadMedida, m.poco, m.agotado});
    }
    // Indices are sorted, not the lines: cheaper, and the lines stay where they were built.
    std::vector<std::size_t> orden(lineas.size());
    for (std::size_t i = 0; i < orden.size(); ++i) {
        orden[i] = i;
    }
    const auto porNombre = [&](std::size_t a, std::size_t b) { return lineas[a].clave < lineas[b].clave; };
    if (filtros.orden == CriterioOrdenStock::alfabetico) {
        std::stable_sort(orden.begin(), orden.end(), porNombre);
    } else {
        // By stock first (a stock that is not a number last), then each run of equal stock by name: the order of
        // one sort by both, with far fewer name comparisons, as many lines share a stock.
        const bool ascendente = filtros.orden == CriterioOrdenStock::menorAMayor;
        const auto stock = [&](std::size_t i) { return lineas[i].item.stock; };
        std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) {
            const double sa = stock(a);
            const double sb = stock(b);
            if (std::isnan(sa) || std::isnan(sb)) {
                return !std::isnan(sa) && std::isnan(sb);
            }
            return ascendente ? sa < sb : sa > sb;
        });
        const auto igual = [&](std::size_t a, std::size_t b) {
            const double sa = stock(a);
            const double sb = stock(b);
            return sa == sb || (std::isnan(sa) && std::isnan(sb));
        };
        for (auto inicio = orden.begin(); inicio != orden.end();) {
            auto fin = std::find_if_not(inicio, orden.end(), [&](std::size_t i) { return igual(*inicio, i); });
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
    for (const std::size_t i : orden) {
        salida.push_back(std::move(lineas[i].item));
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
