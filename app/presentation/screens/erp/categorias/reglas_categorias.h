#pragma once

#include "app/domain/entities/erp/erp_categoria.h"
#include "app/domain/entities/erp/erp_transaccion.h"
#include "app/domain/entities/erp/grupo_negocio.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace korvel::ui {
class ErpEstado;
}

namespace korvel::ui::erp {

// What the categories screen, the category form and a category's detail decide, apart from any widget.

// The nineteen icon keys the category form offers, in its order.
inline constexpr std::array<const char*, 19> kIconosCategoria = {
    "tag",    "zap",    "home",   "truck",   "tool",         "wrench", "sparkles", "utensils",  "glass-water", "store",
    "shield", "laptop", "coffee", "receipt", "shopping-bag", "users",  "landmark", "handshake", "trending-up"};

// The categories of the two tabs: those of `idGrupo` (all when none), in the ledger's order.
struct PestanasCategorias {
    std::vector<domain::ErpCategoria> gastos;
    std::vector<domain::ErpCategoria> ingresos;
};
PestanasCategorias dividirCategorias(const std::vector<domain::ErpCategoria>& categorias,
                                     const std::optional<QString>& idGrupo);

// The name of the loaded group `idGrupo`; none for no group or one no longer loaded.
std::optional<QString> nombreGrupoDe(const std::vector<domain::GrupoNegocio>& grupos,
                                     const std::optional<QString>& idGrupo);

// The category the form stores: the edited one's id, parent, system flag, budget, order and links kept; a new one
// takes `idPadre`, no budget and the order after the `categoriasEnLibro` loaded.
domain::ErpCategoria categoriaAGuardar(const std::optional<domain::ErpCategoria>& editada, const QString& idNegocio,
                                       const std::optional<QString>& idPadre, const std::optional<QString>& idGrupo,
                                       const QString& nombre, const QString& tipo, const QString& icono,
                                       const QString& color, std::size_t categoriasEnLibro);

// "$1,234 MXN" for a total, "$0 " for none.
QString totalTituloDetalle(std::int64_t centavos);

// The heading of a day of a category's detail: "5 de marzo de 2026 (jue)".
QString encabezadoDia(const QDate& dia);

// One category's movements of the active period and group, ready to be searched on every keystroke: each one's
// lower-cased description, tags and amount text are worked out once per ledger change.
class MovimientosCategoria {
public:
    MovimientosCategoria() = default;
    // Copied from the ledger's filtered list: a movement belongs when its main category, or its category, is
    // `idCategoria`.
    MovimientosCategoria(const ErpEstado& estado, const QString& idCategoria);

    struct Dia {
        QString encabezado;
        std::vector<const domain::ErpTransaccion*> movimientos;
    };
    struct Resultado {
        std::vector<Dia> dias;
        std::size_t cuenta = 0;
        std::int64_t centavos = 0;
    };

    // The result points into this object's own copy. Those of the subcategory `idSubcategoria` (its id as subcategory
    // or as category) when given, and matching `busqueda` (trimmed, any case; empty keeps all) in the description, the
    // tags joined by blanks or the amount's shortest text ("150.0"), grouped by day in list order.
    Resultado filtrar(const std::optional<QString>& idSubcategoria, const QString& busqueda) const;
    std::size_t size() const { return _movimientos.size(); }

private:
    struct Buscable {
        std::size_t indice;
        QString descripcion;
        QString etiquetas;
        QString monto;
        int dia;
    };
    std::vector<domain::ErpTransaccion> _transacciones;
    std::vector<Buscable> _movimientos;
    std::vector<QString> _encabezados;
};

} // namespace korvel::ui::erp
