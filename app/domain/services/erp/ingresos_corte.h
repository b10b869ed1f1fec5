#pragma once

#include "app/domain/entities/erp/grupo_negocio.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// How a closed cut's paid sales become income by business group and payment method. Amounts in centavos.
namespace korvel::domain::erp {

struct LineaVentaCorte {
    QString idProducto;
    QString idCategoria;
    std::int64_t subtotal = 0;
};

struct VentaCorte {
    QString idVenta;
    std::int64_t total = 0;
    // As the sale holds it; none counts as cash.
    std::optional<QString> metodoPago;
    std::vector<LineaVentaCorte> lineas;
};

// Payments per normalised method, in the order they first came.
using DesgloseMixto = std::vector<std::pair<QString, std::int64_t>>;

// The payments recorded for one sale: those the cut received, and what other cuts received for it.
struct PagosVentaCorte {
    DesgloseMixto enCorte;
    std::int64_t enOtrosCortes = 0;
};

// One income row of the cut: none as group books to no group.
struct IngresoCorte {
    std::optional<QString> idGrupo;
    QString metodo;
    std::int64_t centavos = 0;
};

// Which group claims a sold product: the first group by orden not taking the whole catalogue whose products
// hold it, or whose categories hold its category; failing that the first whole-catalogue group, then the
// default group. Reads the groups' filters once.
class ClasificadorGrupos {
public:
    ClasificadorGrupos(const std::vector<GrupoNegocio>& grupos, std::optional<QString> idPredeterminado);

    std::optional<QString> grupoDe(const QString& idProducto, const QString& idCategoria) const;
    const std::optional<QString>& predeterminado() const { return _predeterminado; }

private:
    struct Filtro {
        QString idGrupo;
        QSet<QString> productos;
        QSet<QString> categorias;
    };
    std::vector<Filtro> _filtros;
    std::optional<QString> _todoElCatalogo;
    std::optional<QString> _predeterminado;
};

// The cut's income rows in the order each (group, method) first appears. Each sale books what this cut took for
// it (its total as charged, less what other cuts received for it), split over the groups of its lines in
// proportion to their subtotals, and within each group over the payments the cut received for it and the rest
// under the sale's own method, so that each group's parts add up to its amount exactly. Credit sales book
// nothing; a sale without positive lines books to the default group. The payments on account the cut received
// (`abonos`: on a credit sale, a sale still owing or another cut's sale) book under their method to the default
// group. Rows of 0 are left out.
std::vector<IngresoCorte> repartirIngresosCorte(const std::vector<VentaCorte>& ventas,
                                                const ClasificadorGrupos& clasificador,
                                                const QHash<QString, PagosVentaCorte>& pagos,
                                                const DesgloseMixto& abonos = {});

} // namespace korvel::domain::erp
