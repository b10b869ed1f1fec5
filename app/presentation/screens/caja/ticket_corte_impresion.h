#pragma once

#include "app/data/services/printing/corte_reportes_ticket_builder.h"
#include "app/presentation/screens/caja/cierre_caja_flow.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

namespace korvel::ui {

class PrintersProvider;

// The cut's figures as the ticket builder reads them; printer, business and paper are filled per printer.
data::CorteCajaTicketInput cifrasTicketCorte(const TicketCorteDatos& ticket);

// The cut ticket through the cash documents: this station's cash printers by the cash-printer rules, else the
// cut owner's. Never fails; the outcome shows over `anchor` (the main window when it is gone). The future holds
// how many printers printed it.
QFuture<int> imprimirTicketCorte(PrintersProvider& printers, const TicketCorteDatos& ticket, QPointer<QWidget> anchor);

} // namespace korvel::ui
