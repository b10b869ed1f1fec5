#pragma once

#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/catalogo/stock_report_item.h"

#include <QHash>
#include <QString>

#include <array>
#include <vector>

namespace korvel::ui {

// The report's order, in the sheet's order.
enum class CriterioOrdenStock {
    menorAMayor,
    alfabetico,
    mayorAMenor
};

inline constexpr std::array<CriterioOrdenStock, 3> kCriteriosOrdenStock = {
    CriterioOrdenStock::menorAMayor, CriterioOrdenStock::alfabetico, CriterioOrdenStock::mayorAMenor};

QString etiquetaOrden(CriterioOrdenStock orden);
// The value's name ("menorAMayor"), as the cache key writes it.
QString nombreOrden(CriterioOrdenStock orden);

// What the sheet's choices are at a moment.
struct FiltrosInformeStock {
    static constexpr std::array<int, 5> kLimites = {15, 30, 50, 100, 0};
    // 0: all lines.
    int limite = 30;
    CriterioOrdenStock orden = CriterioOrdenStock::menorAMayor;
    bool soloControlados = true;
    bool soloBajosOAgotados = false;
    bool desglosarVariantes = true;
};

// The report's lines for these choices: physical products only, a line per active size when sizes are broken
// out, the order in force (a stock that is not a number last; equal ones by lower-cased name, code by code;
// ties keep catalogue order), then the limit.
std::vector<domain::StockReportItem> filtrarYOrdenar(const std::vector<domain::Producto>& productos,
                                                     const QHash<QString, QString>& categorias,
                                                     const FiltrosInformeStock& filtros);

// The cached PDF's key: "30|menorAMayor|true|false|true|42".
QString claveFiltro(const FiltrosInformeStock& filtros, std::size_t lineas);

// "Se incluirán 12 ítems en el informe (3 agotados, 4 con poco stock)."
QString resumenInforme(const std::vector<domain::StockReportItem>& lineas);

} // namespace korvel::ui
