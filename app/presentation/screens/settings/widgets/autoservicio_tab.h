#pragma once

#include "app/domain/entities/estaciones/estacion_autoservicio.h"
#include "app/presentation/screens/settings/widgets/tab_estaciones.h"

#include <optional>

namespace korvel::ui {

// The "Autoservicio" tab of the printers screen: the business's kiosk stations as cards (on/off, edit, delete,
// pin this device), with the device banner on top. Keeps no data: every change of the printers holder redraws it.
class AutoservicioTab : public TabEstaciones {
    Q_OBJECT
public:
    AutoservicioTab(ImpresorasServicios servicios, std::function<void()> recargar, QWidget* parent = nullptr);

    // Opens the station form (none: a new station).
    void abrirFormulario(const std::optional<domain::EstacionAutoservicio>& estacion);
    // Asks, then deletes.
    void confirmarEliminar(const domain::EstacionAutoservicio& estacion);
    void usarEnEsteEquipo(const domain::EstacionAutoservicio& estacion);

    // The card's printer and mode lines.
    static QString lineaImpresora(const domain::EstacionAutoservicio& estacion);
    static QString lineaModo(const domain::EstacionAutoservicio& estacion);

private:
    void reconstruir() override;
    void nuevaEstacion() override;
    QWidget* tarjeta(const domain::EstacionAutoservicio& estacion, bool esteEquipo);
};

} // namespace korvel::ui
