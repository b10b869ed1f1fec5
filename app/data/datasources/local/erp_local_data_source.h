#pragma once

#include "app/data/models/local/erp_categoria_cache.h"
#include "app/data/models/local/erp_transaccion_cache.h"
#include "app/data/models/local/grupo_negocio_cache.h"
#include "app/platform/local_store/local_collection.h"

#include <QString>

#include <vector>

namespace korvel::data {

// The only reader and writer of the ledger collections: entries, ledger categories and business groups,
// so that the ledger opens at once and still shows its data without the backend. Catches nothing.
class ErpLocalDataSource {
public:
    explicit ErpLocalDataSource(platform::LocalStore& db);

    // Adds and overwrites; entries are never deleted. All conversions run first, so a failing one stores
    // none of the list.
    void saveTransacciones(const std::vector<domain::ErpTransaccion>& transacciones);
    void saveTransaccion(const domain::ErpTransaccion& transaccion);
    // Every stored entry of the business, newest `fecha` first.
    std::vector<domain::ErpTransaccion> getTransacciones(const QString& idNegocio) const;

    // Replaces the business's stored categories by the list; other businesses are never touched.
    void saveCategorias(const QString& idNegocio, const std::vector<domain::ErpCategoria>& categorias);
    void saveCategoria(const domain::ErpCategoria& categoria);
    // Active categories by `orden`, then `nombre`.
    std::vector<domain::ErpCategoria> getCategorias(const QString& idNegocio) const;
    void deleteCategoria(const QString& idCategoriaErp);

    void saveGrupos(const QString& idNegocio, const std::vector<domain::GrupoNegocio>& grupos);
    void saveGrupo(const domain::GrupoNegocio& grupo);
    // Active groups by `orden`.
    std::vector<domain::GrupoNegocio> getGrupos(const QString& idNegocio) const;
    void deleteGrupo(const QString& idGrupo);

private:
    platform::LocalCollection<ErpTransaccionCache> _transacciones;
    platform::LocalCollection<ErpCategoriaCache> _categorias;
    platform::LocalCollection<GrupoNegocioCache> _grupos;
};

} // namespace korvel::data
