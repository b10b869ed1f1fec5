#pragma once

#include "app/domain/entities/estaciones/estacion_caja.h"
#include "app/presentation/screens/settings/cocinas/impresoras_servicios.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace korvel::ui {

// The "Cajas" tab of the printers screen: this device's role banner, then one card per cash-register station
// (switch, printers, kitchen line, assigned staff, "Usar en este equipo"), or the empty-state card. Holds no
// data of its own: it redraws whenever the printers holder or the staff list notify.
class CajasTab : public QWidget {
    Q_OBJECT
public:
    CajasTab(ImpresorasServicios servicios, std::function<void()> refrescar, QWidget* parent = nullptr);

    // Opens the station form (none: a new station).
    void abrirFormulario(const std::optional<domain::EstacionCaja>& caja);

    // The printer line of a station's card.
    static QString lineaImpresoras(const domain::EstacionCaja& caja);

private:
    void reconstruir();
    QWidget* tarjeta(const domain::EstacionCaja& caja);
    void confirmarEliminar(const domain::EstacionCaja& caja);

    ImpresorasServicios _s;
    std::function<void()> _refrescar;
    QVBoxLayout* _lista = nullptr;
};

} // namespace korvel::ui
