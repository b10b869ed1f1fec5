/*
 * Ledger entries, categories and business groups are each kept in a collection of their own,
 * converted to rows on the way in and back to domain objects on the way out. Saved entries
 * accumulate, whereas saving a list of categories or groups replaces what the business had. Reads
 * filter by business and let the store do the sorting.
 */
#include "app/data/datasources/local/erp_local_data_source.h"

#include "app/data/datasources/local/local_conversions.h"

namespace korvel::data {

using platform::LocalQuery;
using platform::SortOrder;

ErpLocalDataSource::ErpLocalDataSource(platform::LocalStore& db) : _transacciones(db), _categorias(db), _grupos(db) {}

void ErpLocalDataSource::saveTransacciones(const std::vector<domain::ErpTransaccion>& transacciones) {
    _transacciones.putAll(filasDe<ErpTransaccionCache>(transacciones));
}

void ErpLocalDataSource::saveTransaccion(const domain::ErpTransaccion& transaccion) {
    _transacciones.put(ErpTransaccionCache::fromEntity(transaccion));
}

std::vector<domain::ErpTransaccion> ErpLocalDataSource::getTransacciones(const QString& idNegocio) const {
    return entidadesDe(
        _transacciones.where(LocalQuery().equalTo("idNegocio", idNegocio).sortBy("fecha", SortOrder::descending)));
}

void ErpLocalDataSource::saveCategorias(const QString& idNegocio, const std::vector<domain::ErpCategoria>& categorias) {
    // A category missing from the list disappears from the copy, so an empty list leaves the
    // business with none.
    _categorias.replaceWhere(LocalQuery().equalTo("idNegocio", idNegocio), filasDe<ErpCategoriaCache>(categorias));
}

void ErpLocalDataSource::saveCategoria(const domain::ErpCategoria& categoria) {
    _categorias.put(ErpCategoriaCache::fromEntity(categoria));
}

std::vector<domain::ErpCategoria> ErpLocalDataSource::getCategorias(const QString& idNegocio) const {
    // Inactive categories stay stored and are only filtered out here.
    return entidadesDe(_categorias.where(
        LocalQuery().equalTo("idNegocio", idNegocio).equalTo("activo", true).sortBy("orden").sortBy("nombre")));
}

void ErpLocalDataSource::deleteCategoria(const QString& idCategoriaErp) {
    // The search and the deletions share one transaction, so a subcategory saved meanwhile cannot
    // slip in between and outlive its parent.
    _categorias.store().write([&] {
        // Only the id is given, so the row is read first to learn which business's categories to
        // search.
        const auto borrada = _categorias.first(LocalQuery().equalTo("idCategoriaErp", idCategoriaErp));
        if (!borrada) {
            return;
        }
        // The backend deletes the subcategories with their parent, inactive ones too: so does the copy.
        const auto delNegocio =
            entidadesDe(_categorias.where(LocalQuery().equalTo("idNegocio", borrada->toEntity().idNegocio)));
        // This loop does the only deleting: the category itself goes because its own id must be
        // among those returned.
        for (const QString& id : domain::categoriaConSubcategorias(delNegocio, idCategoriaErp)) {
            _categorias.deleteWhere(LocalQuery().equalTo("idCategoriaErp", id));
        }
    });
}

void ErpLocalDataSource::saveGrupos(const QString& idNegocio, const std::vector<domain::GrupoNegocio>& grupos) {
    _grupos.replaceWhere(LocalQuery().equalTo("idNegocio", idNegocio), filasDe<GrupoNegocioCache>(grupos));
}

void ErpLocalDataSource::saveGrupo(const domain::GrupoNegocio& grupo) {
    _grupos.put(GrupoNegocioCache::fromEntity(grupo));
}

std::vector<domain::GrupoNegocio> ErpLocalDataSource::getGrupos(const QString& idNegocio) const {
    return entidadesDe(
        _grupos.where(LocalQuery().equalTo("idNegocio", idNegocio).equalTo("activo", true).sortBy("orden")));
}

void ErpLocalDataSource::deleteGrupo(const QString& idGrupo) {
    // Removes just the group's row; entries and categories are not touched. An unknown id matches
    // nothing.
    _grupos.store().write([&] { _grupos.deleteWhere(LocalQuery().equalTo("idGrupo", idGrupo)); });
}

} // namespace korvel::data
