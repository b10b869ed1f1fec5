/*
 * Decides what the category screens show and store, with no widget involved. The free functions
 * work from their arguments alone: they split categories into tabs, find a group's name, merge the
 * form's fields into a category and build headings. MovimientosCategoria takes two steps: its
 * constructor copies one category's movements out of the ledger state with their search texts, and
 * filtrar then reads just that copy. After a ledger change a new object has to be built, since
 * nothing here refreshes the old one.
 */
#include "app/presentation/screens/erp/categorias/reglas_categorias.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/presentation/providers/erp/erp_estado.h"

#include <QHash>

namespace korvel::ui::erp {

using domain::ErpCategoria;
using domain::ErpTransaccion;

PestanasCategorias dividirCategorias(const std::vector<ErpCategoria>& categorias,
                                     const std::optional<QString>& idGrupo) {
    PestanasCategorias p;
    for (const ErpCategoria& c : categorias) {
        // With a group given, a category without one is dropped too, because an empty optional
        // never equals a filled one.
        if (idGrupo && c.idGrupo != idGrupo) {
            continue;
        }
        if (c.esGasto()) {
            p.gastos.push_back(c);
        } else if (c.esIngreso()) {
            p.ingresos.push_back(c);
        }
    }
    return p;
}

std::optional<QString> nombreGrupoDe(const std::vector<domain::GrupoNegocio>& grupos,
                                     const std::optional<QString>& idGrupo) {
    if (!idGrupo) {
        return std::nullopt;
    }
    for (const auto& g : grupos) {
        if (g.idGrupo == *idGrupo) {
            return g.nombre;
        }
    }
    return std::nullopt;
}

ErpCategoria categoriaAGuardar(const std::optional<ErpCategoria>& editada, const QString& idNegocio,
                               const std::optional<QString>& idPadre, const std::optional<QString>& idGrupo,
                               const QString& nombre, const QString& tipo, const QString& icono, const QString& color,
                               std::size_t categoriasEnLibro) {
    ErpCategoria c;
    if (editada) {
        // Starting from the whole edited category keeps the fields the form does not carry;
        // `idPadre` and `categoriasEnLibro` are then ignored.
        c = *editada;
    } else {
        c.idCategoriaPadre = idPadre;
        // With 4 categories loaded, the new one gets order 5.
        c.orden = static_cast<int>(categoriasEnLibro) + 1;
    }
    c.idNegocio = idNegocio;
    c.idGrupo = idGrupo;
    c.nombre = nombre;
    c.tipo = tipo;
    c.icono = icono;
    c.color = color;
    // Saving activates the category, even an edited one that was inactive.
    c.activo = true;
    return c;
}

QString totalTituloDetalle(std::int64_t centavos) {
    return core::formatMetaMoney(core::desdeCentavos(centavos)) +
           (centavos == 0 ? QStringLiteral(" ") : QStringLiteral(" MXN"));
}

QString encabezadoDia(const QDate& dia) {
    // Day, full month, year and the fixed weekday abbreviation ("mié", never Qt's own variants).
    return core::formatDate(dia, QStringLiteral("d 'de' MMMM 'de' yyyy")) + QStringLiteral(" (") +
           core::shortDayName(dia.dayOfWeek()) + QLatin1Char(')');
}

MovimientosCategoria::MovimientosCategoria(const ErpEstado& estado, const QString& idCategoria) {
    QHash<QDate, int> dias;
    // The main category of each category id met, asked once per id.
    QHash<QString, bool> pertenece;
    for (const ErpTransaccion& t : estado.transaccionesFiltradas()) {
        if (!t.idCategoriaErp) {
            continue;
        }
        auto it = pertenece.constFind(*t.idCategoriaErp);
        // Both answers are kept, yes and no, so a category that does not belong is not resolved
        // again for its other movements.
        if (it == pertenece.constEnd()) {
            it = pertenece.insert(*t.idCategoriaErp,
                                  *t.idCategoriaErp == idCategoria ||
                                      estado.resolverCategoriaPrincipalId(t.idCategoriaErp) == idCategoria);
        }
        if (!it.value()) {
            continue;
        }
        const QDate dia = t.fecha.date();
        auto d = dias.constFind(dia);
        if (d == dias.constEnd()) {
            // The day's number is the size of `_encabezados` before the push, so the first day met
            // is 0 and indexes its own heading.
            d = dias.insert(dia, static_cast<int>(_encabezados.size()));
            _encabezados.push_back(encabezadoDia(dia));
        }
        // The position is taken before the copy is pushed below, so `indice` points at it; an
        // index stays right when the vector grows, a pointer would not.
        _movimientos.push_back({_transacciones.size(), t.descripcion.value_or(QString()).toLower(),
                                t.etiquetas.join(QLatin1Char(' ')).toLower(), core::formatShortestReal(t.monto),
                                d.value()});
        _transacciones.push_back(t);
    }
}

MovimientosCategoria::Resultado MovimientosCategoria::filtrar(const std::optional<QString>& idSubcategoria,
                                                              const QString& busqueda) const {
    const QString texto = busqueda.trimmed().toLower();
    Resultado r;
    // Day order is that of each day's first movement in the list.
    std::vector<int> posicionDia(_encabezados.size(), -1);
    for (const Buscable& b : _movimientos) {
        const ErpTransaccion& t = _transacciones[b.indice];
        if (idSubcategoria && t.idSubcategoriaErp != idSubcategoria && t.idCategoriaErp != idSubcategoria) {
            continue;
        }
        if (!texto.isEmpty() && !b.descripcion.contains(texto) && !b.etiquetas.contains(texto) &&
            !b.monto.contains(texto)) {
            continue;
        }
        // Maps a day's number to its place in this result, -1 until a movement passes. If the
        // first match is of day 2, day 2 takes place 0 and the days without matches never appear.
        int& pos = posicionDia[static_cast<std::size_t>(b.dia)];
        if (pos < 0) {
            pos = static_cast<int>(r.dias.size());
            r.dias.push_back({_encabezados[static_cast<std::size_t>(b.dia)], {}});
        }
        // The pointer lasts as long as this object keeps its `_transacciones`; replacing or
        // destroying the object ends it.
        r.dias[static_cast<std::size_t>(pos)].movimientos.push_back(&t);
        ++r.cuenta;
        // Added up in whole centavos, so a long list gathers no floating-point drift.
        r.centavos += core::aCentavos(t.monto);
    }
    return r;
}

} // namespace korvel::ui::erp
