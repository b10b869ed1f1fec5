#pragma once

#include "app/domain/entities/erp/erp_merma.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

// The business's waste records (`erp_mermas`): read here, registered by `registrar_merma_transaccional` and
// deleted by `fn_erp_eliminar_merma`, each of which takes or gives back the stock in one backend transaction.
// Thread-safe, blocking; nothing is retried.
class ErpMermasRemoteDataSource {
public:
    explicit ErpMermasRemoteDataSource(std::shared_ptr<platform::BackendClient> backend);

    // Newest first, with the product, variant and profile names; an absent or empty group means every group.
    std::vector<domain::ErpMerma> getMermas(const QString& idNegocio, const std::optional<QString>& idGrupo,
                                            const std::optional<domain::ErpMotivoMerma>& motivo) const;
    // `merma.idMerma` (made on the device once per record) makes a repeat return the stored record without
    // taking stock again; empty: a fresh id for this call. A backend whose procedure lacks the id parameter gets
    // the eleven it knows. Any success answer counts as stored; its fields are read leniently.
    domain::ErpMerma registrarMerma(const domain::ErpMerma& merma, bool descontarStock) const;
    // Deletes the record and gives back exactly the units it took. A backend without the delete procedure: the
    // row is deleted first (only the call that deleted it gives units back) and the stock is raised by
    // compare-and-set writes. With `descontoStock` false no stock is read or written there.
    void eliminarMerma(const QString& idMerma, bool descontoStock) const;

    // Tests: runs between reading a stock figure and writing it back (the path without the delete procedure).
    void setAntesDeDevolverStock(std::function<void()> antes) { _antesDeDevolver = std::move(antes); }

private:
    void eliminarSinProcedimiento(const QString& idMerma, bool descontoStock) const;
    void devolverStock(const QString& idProducto, const std::optional<QString>& idVariante, double unidades) const;

    std::shared_ptr<platform::BackendClient> _backend;
    std::function<void()> _antesDeDevolver;
};

} // namespace korvel::data
