#pragma once

#include "app/presentation/screens/caja/cierre_caja_flow.h"

#include <chrono>
#include <memory>

namespace korvel::ui {

class ErpProvider;

// The close's ledger step over the ledger's state holder. The close waits for the booking at most `limite`;
// a booking still running then goes on by itself (and, failing, is queued for the sync pass).
class IngresoCorteLedgerErp : public IngresoCorteLedger {
public:
    explicit IngresoCorteLedgerErp(std::shared_ptr<ErpProvider> erp,
                                   std::chrono::milliseconds limite = std::chrono::seconds(10));

    QFuture<void> alimentarIngresoPorCorteCaja(const QString& idCorte, const QString& idNegocio,
                                               const QString& idUsuario) override;

private:
    std::shared_ptr<ErpProvider> _erp;
    std::chrono::milliseconds _limite;
};

} // namespace korvel::ui
