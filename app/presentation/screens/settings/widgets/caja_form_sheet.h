#pragma once

#include "app/domain/entities/estaciones/estacion_caja.h"
#include "app/presentation/screens/settings/cocinas/impresoras_servicios.h"
#include "app/presentation/screens/settings/widgets/estacion_impresoras_eleccion.h"
#include "app/presentation/widgets/hoja_formulario.h"

#include <QFuture>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::ui {

class EstacionImpresorasSelectorCard;
class ToggleSwitch;

// Creates or edits one cash-register station: its name, its receipt printers (each switchable here), whether
// its local sales send kitchen tickets and whether this device works as it. Saves through the printers holder
// only; nothing is stored before "Guardar", and a failed save keeps everything typed.
class CajaFormSheet : public HojaFormulario {
    Q_OBJECT
public:
    using AlTerminar = std::function<void(const std::optional<domain::EstacionCaja>&)>;

    // Opens the form as a sheet (at most 560 wide) over `contexto`'s window; `alTerminar` gets the saved
    // station, or nothing when the sheet was closed without saving.
    static CajaFormSheet* show(QWidget* contexto, ImpresorasServicios servicios,
                               std::optional<domain::EstacionCaja> caja = std::nullopt, AlTerminar alTerminar = {});

    CajaFormSheet(ImpresorasServicios servicios, std::optional<domain::EstacionCaja> caja, QWidget* parent = nullptr);

    bool esEdicion() const { return _editada.has_value(); }
    ToggleSwitch* interruptorImpresoras() const { return _conImpresora; }
    ToggleSwitch* interruptorComandas() const { return _comandas; }
    ToggleSwitch* interruptorEsteEquipo() const { return _esteEquipo; }
    const QStringList& idsSeleccionados() const { return _eleccion.ids(); }
    const QStringList& idsApagados() const { return _eleccion.apagadas(); }

    // Validates and saves; the future ends when the save is over (successful or not).
    QFuture<void> guardar();

signals:
    void guardada(const domain::EstacionCaja& caja);

private:
    void refrescarImpresoras();
    void elegirImpresoraPorDefecto();
    std::vector<domain::PrinterConfig> impresorasSeleccionadas() const;
    QFuture<void> probar(const domain::PrinterConfig& printer);

    ImpresorasServicios _s;
    std::optional<domain::EstacionCaja> _editada;
    EleccionImpresorasEstacion _eleccion;

    QLineEdit* _nombre = nullptr;
    ToggleSwitch* _conImpresora = nullptr;
    ToggleSwitch* _comandas = nullptr;
    ToggleSwitch* _esteEquipo = nullptr;
    QWidget* _panelEquipo = nullptr;
    EstacionImpresorasSelectorCard* _selector = nullptr;
};

} // namespace korvel::ui
