#pragma once

#include "app/domain/entities/erp/erp_categoria.h"
#include "app/domain/entities/erp/erp_transaccion.h"
#include "app/domain/entities/erp/grupo_negocio.h"
#include "app/domain/entities/erp/movimiento_caja_erp.h"
#include "app/domain/entities/erp/transferencia_fondos.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

// The ledger on the backend: entries, categories, business groups with their balances, the default group and
// the cash-out concepts, and the register's automatic entries (a closed cut's income, a drawer movement).
// Entries are written once under their id through `fn_erp_registrar_transaccion`, which moves the balances in
// the same transaction; a backend without it gets the same steps with guarded balance updates. Thread-safe.
class ErpRemoteDataSource {
public:
    explicit ErpRemoteDataSource(std::shared_ptr<platform::BackendClient> backend);

    // Newest fecha first; read page by page to the end.
    std::vector<domain::ErpTransaccion> getTransacciones(const QString& idNegocio) const;
    // Active ones by orden, then nombre descending.
    std::vector<domain::ErpCategoria> getCategorias(const QString& idNegocio) const;
    // Active ones by orden.
    std::vector<domain::GrupoNegocio> getGrupos(const QString& idNegocio) const;
    domain::ErpCategoria garantizarCategoriaIngresoPorDefecto(const QString& idNegocio) const;

    enum class ModoRegistro {
        // Stored once under its id (one without id gets a fresh one): a repeat is answered as stored and
        // moves nothing.
        nueva,
        // Replaces the stored entry with its id, moving the balances by what changed; fails when none is stored.
        edicion,
        // An edit when an entry with its id is stored, else a new entry.
        porId,
    };

    // Stores an entry as `modo` says and answers the stored row. `nueva`, when given, says whether this call
    // stored a new entry. `conceptoSalida` counts one use of that cash-out concept with a new entry only.
    domain::ErpTransaccion registrarTransaccion(const domain::ErpTransaccion& transaccion,
                                                ModoRegistro modo = ModoRegistro::nueva, bool* nueva = nullptr,
                                                const std::optional<QString>& conceptoSalida = {}) const;
    domain::ErpCategoria guardarCategoria(const domain::ErpCategoria& categoria) const;
    void eliminarCategoria(const QString& idCategoria, const QString& idNegocio) const;

    // Never fail: an empty list, resp. nothing, on any failure (with a diagnostic line).
    QStringList getConceptosSalida(const QString& idNegocio) const;
    void registrarConceptoSalida(const QString& idNegocio, const QString& concepto) const;
    // Never fails: none on any failure. `gruposCache` saves the read of the groups.
    std::optional<QString>
    resolverGrupoPredeterminadoId(const QString& idNegocio,
                                  const std::optional<std::vector<domain::GrupoNegocio>>& gruposCache = {}) const;

    // Books the cut's paid sales as income, one row per group and method, each under an id derived from the cut,
    // group and method: a run stopped half-way is completed by the next one, and a finished cut books nothing
    // more. Returns the rows this call stored, in order.
    std::vector<domain::ErpTransaccion> procesarCorteCajaAvanzado(const QString& idCorte, const QString& idNegocio,
                                                                  const QString& idUsuario) const;
    // Books one drawer movement: income for "entrada", an expense otherwise.
    domain::ErpTransaccion registrarMovimientoCajaEnErp(const domain::MovimientoCajaErp& movimiento) const;

    // Inserts a group (balance 0) or updates the stored one without touching its balance, which only money
    // moves; answers the stored row. A name already used in the business fails with "Ya existe un grupo con ese
    // nombre.".
    domain::GrupoNegocio guardarGrupo(const domain::GrupoNegocio& grupo) const;
    // Its categories become general ones, then the group goes; its entries keep its id.
    void eliminarGrupo(const QString& idGrupo, const QString& idNegocio) const;
    // Moves the amount between two active groups of the business and records the pair of "transferencia" rows,
    // in one transaction on the backend (on one without the procedure, the same steps with guarded balance
    // writes under the same ids). True when this call moved money: a repeat of the operation through the
    // procedure answers false (without it, true, having completed whatever step was missing).
    bool realizarTransferencia(const domain::TransferenciaFondos& transferencia) const;
    // Upserts the three default groups by name and adds the default categories the business lacks.
    void inicializarDefaults(const QString& idNegocio) const;

    // The ids of a transfer's outgoing and incoming rows.
    static std::pair<QString, QString> idsTransferencia(const QString& idOperacion);

    // Test seam: runs between a guarded balance write's read and its write (the group's id).
    void setAntesDeEscribirBalance(std::function<void(const QString&)> paso) {
        _antesDeEscribirBalance = std::move(paso);
    }

    // The id a drawer movement's ledger row gets (none: a fresh one).
    static QString idTransaccionMovimiento(const std::optional<QString>& idMovimiento);
    // The id of a cut's income row for a group (none: no group) and method.
    static QString idTransaccionCorte(const QString& idCorte, const std::optional<QString>& idGrupo,
                                      const QString& metodo);

private:
    domain::ErpTransaccion registrarSinProcedimiento(const domain::ErpTransaccion& transaccion, ModoRegistro modo,
                                                     bool* nueva, const std::optional<QString>& conceptoSalida) const;
    void moverBalance(const QString& idNegocio, const QString& idGrupo, std::int64_t centavos, const QString& clave,
                      bool verificar) const;
    domain::ErpCategoria garantizarCategoriaMovimientoCaja(const QString& idNegocio, bool esEntrada) const;
    void transferirSinProcedimiento(const domain::TransferenciaFondos& t, double monto, const QDateTime& fecha) const;

    std::shared_ptr<platform::BackendClient> _backend;
    std::function<void(const QString&)> _antesDeEscribirBalance;
};

} // namespace korvel::data
