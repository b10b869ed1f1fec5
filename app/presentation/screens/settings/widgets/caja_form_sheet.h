#pragma once

#include "app/domain/entities/estaciones/estacion_caja.h"
#include "app/presentation/screens/settings/widgets/hoja_formulario_estacion.h"

class QLineEdit;

namespace korvel::ui {

// Creates or edits one cash-register station: its name, its receipt printers (each switchable here), whether
// its local sales send kitchen tickets and whether this device works as it. Saves through the printers holder
// only; nothing is stored before "Guardar", and a failed save keeps everything typed.
class CajaFormSheet : public HojaFormularioEstacion<CajaFormSheet, domain::EstacionCaja> {
    Q_OBJECT
public:
    CajaFormSheet(ImpresorasServicios servicios, std::optional<domain::EstacionCaja> caja, QWidget* parent = nullptr);

    ToggleSwitch* interruptorImpresoras() const { return _impresoras->interruptor(); }
    ToggleSwitch* interruptorComandas() const { return _comandas; }
    ToggleSwitch* interruptorEsteEquipo() const { return _esteEquipo; }
    const QStringList& idsSeleccionados() const { return _impresoras->ids(); }
    const QStringList& idsApagados() const { return _impresoras->apagadas(); }

    QFuture<void> guardar() override;

signals:
    void guardada(const domain::EstacionCaja& caja);

private:
    QFuture<void> probar(const domain::PrinterConfig& printer);

    QLineEdit* _nombre = nullptr;
    PanelImpresorasEstacion* _impresoras = nullptr;
    ToggleSwitch* _comandas = nullptr;
    ToggleSwitch* _esteEquipo = nullptr;
    QWidget* _panelEquipo = nullptr;
};

} // namespace korvel::ui
