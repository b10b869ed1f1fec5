#pragma once

#include "app/domain/entities/erp/erp_categoria.h"
#include "app/domain/entities/erp/erp_transaccion.h"
#include "app/domain/entities/erp/grupo_negocio.h"
#include "app/domain/entities/erp/movimiento_caja_erp.h"
#include "app/domain/entities/erp/transferencia_fondos.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::domain {

// The ledger's entries, categories and groups. Failures are raised; the three list reads may answer
// from the local copy unless a refresh is forced.
class ErpRepository {
public:
    virtual ~ErpRepository() = default;

    // Newest fecha first.
    virtual std::vector<ErpTransaccion> getTransacciones(const QString& idNegocio, bool forceRefresh = false) = 0;
    // Active ones by orden, then nombre.
    virtual std::vector<ErpCategoria> getCategorias(const QString& idNegocio, bool forceRefresh = false) = 0;
    // Active ones by orden.
    virtual std::vector<GrupoNegocio> getGrupos(const QString& idNegocio, bool forceRefresh = false) = 0;
    // The first active income category, creating "Ventas de Caja (POS)" when there is none.
    virtual ErpCategoria garantizarCategoriaIngresoPorDefecto(const QString& idNegocio) = 0;
    // Concepts of earlier cash-drawer exits, most recently used first, at most 200.
    virtual QStringList getConceptosSalida(const QString& idNegocio) = 0;
    // Books a cash-drawer movement: income for "entrada", an expense otherwise. Once per movement id.
    virtual ErpTransaccion registrarMovimientoCajaEnErp(const MovimientoCajaErp& movimiento) = 0;
    // Books a closed cash cut's income by group and method, once per cut: a run stopped half-way is completed by
    // the next. Returns the entries this call stored.
    virtual std::vector<ErpTransaccion> procesarCorteCaja(const QString& idCorte, const QString& idNegocio,
                                                          const QString& idUsuario) = 0;
    // Stores an entry, moving the groups' balances by what changed: one without id is new and gets one; one with
    // an id replaces the stored entry with that id, or is stored as new under it when there is none, so a new
    // entry given its id once (core::nuevoId) may be sent again after a lost answer and is stored once.
    virtual ErpTransaccion registrarTransaccion(const ErpTransaccion& transaccion) = 0;
    virtual ErpCategoria guardarCategoria(const ErpCategoria& categoria) = 0;
    virtual void eliminarCategoria(const QString& idCategoria, const QString& idNegocio) = 0;
    // Inserts a group with balance 0, or updates the stored one leaving its balance as the backend holds it.
    virtual GrupoNegocio guardarGrupo(const GrupoNegocio& grupo) = 0;
    // Its categories lose their group; its entries keep its id.
    virtual void eliminarGrupo(const QString& idGrupo, const QString& idNegocio) = 0;
    // Moves an amount between two groups, recording one "transferencia" entry on each side, once per
    // `idOperacion`.
    virtual void realizarTransferencia(const TransferenciaFondos& transferencia) = 0;
    // Creates the business's default groups (by name) and the default categories it lacks.
    virtual void inicializarDefaults(const QString& idNegocio) = 0;
};

} // namespace korvel::domain
