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

// What a mixed sale's payments were, per normalised method, in the order they first came.
using DesgloseMixto = std::vector<std::pair<QString, std::int64_t>>;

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

// The cut's income rows in the order each (group, method) first appears: each sale books its total (what was
// charged), split over the groups of its lines in proportion to their subtotals; credit sales are skipped, a
// sale without positive lines books its total to the default group, and a mixed sale with a positive breakdown
// is split over its payments so that each group's parts add up to its amount exactly. Rows of 0 are left out.
std::vector<IngresoCorte> repartirIngresosCorte(const std::vector<VentaCorte>& ventas,
                                                const ClasificadorGrupos& clasificador,
                                                const QHash<QString, DesgloseMixto>& desgloseMixto);

} // namespace korvel::domain::erp
