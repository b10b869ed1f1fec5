#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The ERP settings and the payroll: their data sources, repositories and state holders. After the ledger and
// the receivables, whose data sources a liquidation writes through.
void registerNominasServices(core::ServiceContainer& c);

} // namespace korvel::ui
