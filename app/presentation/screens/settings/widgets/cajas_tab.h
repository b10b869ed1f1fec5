#pragma once

#include "app/domain/entities/estaciones/estacion_caja.h"
#include "app/presentation/screens/settings/widgets/tab_estaciones.h"

#include <optional>

namespace korvel::ui {

// The "Cajas" tab of the printers screen: this device's role banner, then one card per cash-register station
// (switch, printers, kitchen line, assigned staff, "Usar en este equipo"), or the empty-state card. Holds no
// data of its own: it redraws whenever the printers holder or the staff list notify.
class CajasTab : public TabEstaciones {
    Q_OBJECT
public:
    CajasTab(ImpresorasServicios servicios, std::function<void()> refrescar, QWidget* parent = nullptr);

    // Opens the station form (none: a new station).
    void abrirFormulario(const std::optional<domain::EstacionCaja>& caja);

    // The printer line of a station's card.
    static QString lineaImpresoras(const domain::EstacionCaja& caja);

private:
    void reconstruir() override;
    void nuevaEstacion() override;
    QWidget* tarjeta(const domain::EstacionCaja& caja);
    void confirmarEliminar(const domain::EstacionCaja& caja);
};

} // namespace korvel::ui
