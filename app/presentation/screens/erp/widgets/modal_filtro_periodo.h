#pragma once

#include "app/presentation/screens/erp/widgets/reglas_periodo.h"

#include <QPointer>
#include <QWidget>

class QPushButton;

namespace korvel::ui {
class BottomSheet;
class ErpProvider;
class ToggleSwitch;
} // namespace korvel::ui

namespace korvel::ui::erp {

// The custom-period picker: a start and an end day, or the whole history. "Aplicar Filtro" hands the choice to
// the ledger and closes; closing otherwise changes nothing.
class ModalFiltroPeriodo : public QWidget {
    Q_OBJECT
public:
    explicit ModalFiltroPeriodo(ErpProvider* erp, QWidget* parent = nullptr);
    // A dialog at most 440 wide from 750 px, else a sheet; ends when it closes.
    static BottomSheet* show(QWidget* contexto, ErpProvider* erp);

    const RangoPersonalizado& rango() const { return _rango; }

private:
    void seleccionarFechaInicio();
    void seleccionarFechaFin();
    void aplicar();
    void refrescar();

    QPointer<ErpProvider> _erp;
    RangoPersonalizado _rango;
    ToggleSwitch* _verTodos;
    QWidget* _fechas;
    QPushButton* _desde;
    QPushButton* _hasta;
};

} // namespace korvel::ui::erp
