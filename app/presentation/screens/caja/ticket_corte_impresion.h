#pragma once

#include "app/domain/entities/impresoras/printer_config.h"
#include "app/presentation/screens/caja/cierre_caja_flow.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace korvel::ui {

class PrintersProvider;

// The cashier printers for a cut's ticket: this device's cash station's active printers, else the active
// receipt printers assigned to the cut's user, else the unassigned ones.
std::vector<domain::PrinterConfig> impresorasParaCorte(const PrintersProvider& printers, const QString& idUsuarioCorte);

// Builds the cut ticket and sends it to every cashier printer; the outcome shows over `anchor` while it is
// shown. Never fails; completes once every copy was dispatched (printed or kept for a retry).
QFuture<void> imprimirTicketCorte(std::shared_ptr<PrintersProvider> printers, const QString& nombreNegocio,
                                  const TicketCorteDatos& ticket, QPointer<QWidget> anchor);

} // namespace korvel::ui
