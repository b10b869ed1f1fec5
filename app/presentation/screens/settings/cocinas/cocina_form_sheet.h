#pragma once

#include "app/domain/entities/estaciones/estacion_cocina.h"
#include "app/presentation/screens/settings/widgets/hoja_formulario_estacion.h"

class QLineEdit;

namespace korvel::ui {

class CocinaFiltroSeccion;

// Creates or edits one kitchen station: its name, whether it prints and on which printers (each switchable
// here), its menu filter and kitchen texts; saves it through the printers holder. Nothing is stored before a
// save succeeds, and a failed save keeps everything typed.
class CocinaFormSheet : public HojaFormularioEstacion<CocinaFormSheet, domain::EstacionCocina> {
    Q_OBJECT
public:
    CocinaFormSheet(ImpresorasServicios servicios, std::optional<domain::EstacionCocina> cocina,
                    QWidget* parent = nullptr);

    ToggleSwitch* interruptorImpresora() const { return _impresoras->interruptor(); }
    CocinaFiltroSeccion* filtro() const { return _filtro; }
    const QStringList& idsSeleccionados() const { return _impresoras->ids(); }

    QFuture<void> guardar() override;

signals:
    // After a successful save, with the stored station.
    void guardada(const domain::EstacionCocina& cocina);

private:
    void reconstruir();
    QFuture<void> probar(const domain::PrinterConfig& printer);

    QLineEdit* _nombre = nullptr;
    PanelImpresorasEstacion* _impresoras = nullptr;
    CocinaFiltroSeccion* _filtro = nullptr;
};

} // namespace korvel::ui
