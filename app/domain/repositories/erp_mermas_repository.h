#pragma once

#include "app/domain/entities/erp/erp_merma.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

class ErpMermasRepository {
public:
    virtual ~ErpMermasRepository() = default;

    // Newest first, with product, variant and user names; an absent or empty group means every group.
    virtual std::vector<ErpMerma> getMermas(const QString& idNegocio, const std::optional<QString>& idGrupo,
                                            const std::optional<ErpMotivoMerma>& motivo) = 0;
    // Returns it with the id, total loss and stock flag the backend reports.
    virtual ErpMerma registrarMerma(const ErpMerma& merma, bool descontarStock) = 0;
    // With devolverStock, units taken off stock are first added back.
    virtual void eliminarMerma(const QString& idMerma, bool devolverStock) = 0;
};

} // namespace korvel::domain
