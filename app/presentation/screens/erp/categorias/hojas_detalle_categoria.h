#pragma once

class QWidget;

namespace korvel::ui {
class BottomSheet;
class ErpProvider;
} // namespace korvel::ui

namespace korvel::ui::erp {

// The category detail's two sheets. "Periodo de Tiempo": today, this week, this month, this year, or a custom
// period, the ledger's kind checked; week, month and custom open their pickers after the sheet closed.
BottomSheet* abrirHojaPeriodoDetalle(QWidget* contexto, ErpProvider* erp);
// "Filtrar por Cuenta / Centro": the consolidated view, then each group; a row selects it in the ledger.
BottomSheet* abrirHojaCuentaDetalle(QWidget* contexto, ErpProvider* erp);

} // namespace korvel::ui::erp
