#pragma once

#include "app/domain/entities/estaciones/estacion_cocina.h"
#include "app/presentation/screens/settings/cocinas/impresoras_servicios.h"
#include "app/presentation/screens/settings/widgets/estacion_impresoras_eleccion.h"
#include "app/presentation/widgets/hoja_formulario.h"

#include <QFuture>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

class CocinaFiltroSeccion;
class EstacionImpresorasSelectorCard;
class ToggleSwitch;

// Creates or edits one kitchen station: its name, whether it prints and on which printers (each switchable
// here), its menu filter and kitchen texts; saves it through the printers holder. Nothing is stored before a
// save succeeds, and a failed save keeps everything typed.
class CocinaFormSheet : public HojaFormulario {
    Q_OBJECT
public:
    using AlTerminar = std::function<void(const std::optional<domain::EstacionCocina>&)>;

    // Opens the form as a sheet (at most 560 wide) over `contexto`'s window; `alTerminar` gets the saved
    // station, or nothing when the sheet was closed without saving. Returns the form.
    static CocinaFormSheet* show(QWidget* contexto, ImpresorasServicios servicios,
                                 std::optional<domain::EstacionCocina> cocina = std::nullopt,
                                 AlTerminar alTerminar = {});

    CocinaFormSheet(ImpresorasServicios servicios, std::optional<domain::EstacionCocina> cocina,
                    QWidget* parent = nullptr);

    bool esEdicion() const { return _editada.has_value(); }
    ToggleSwitch* interruptorImpresora() const { return _interruptor; }
    CocinaFiltroSeccion* filtro() const { return _filtro; }
    const QStringList& idsSeleccionados() const { return _eleccion.ids(); }

    // Validates and saves; the future ends when the save is over (successful or not).
    QFuture<void> guardar();

signals:
    // After a successful save, with the stored station.
    void guardada(const domain::EstacionCocina& cocina);

private:
    void reconstruir();
    void refrescarImpresoras();
    void elegirImpresoraPorDefecto();
    std::vector<domain::PrinterConfig> impresorasSeleccionadas() const;
    QFuture<void> probar(const domain::PrinterConfig& printer);

    ImpresorasServicios _s;
    std::optional<domain::EstacionCocina> _editada;
    EleccionImpresorasEstacion _eleccion;

    QLineEdit* _nombre = nullptr;
    ToggleSwitch* _interruptor = nullptr;
    EstacionImpresorasSelectorCard* _selector = nullptr;
    CocinaFiltroSeccion* _filtro = nullptr;
};

} // namespace korvel::ui
