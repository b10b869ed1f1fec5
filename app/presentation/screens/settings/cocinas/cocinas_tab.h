#pragma once

#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/estaciones/estacion_cocina.h"
#include "app/presentation/screens/settings/widgets/tab_estaciones.h"

#include <vector>

namespace korvel::ui {

// The "Cocinas" tab of the printers screen: the kitchen stations as cards (switch, printers, filter, cooks,
// this device's display pin), the dispatch rules, and the products that reach no kitchen with one-tap ways
// to assign them. Holds no data of its own: it redraws whenever printers, staff, catalogue or modules notify.
class CocinasTab : public TabEstaciones {
    Q_OBJECT
public:
    CocinasTab(ImpresorasServicios servicios, std::function<void()> refrescar, QWidget* parent = nullptr);

    // The products no kitchen receives now.
    std::vector<domain::Producto> pendientes() const;
    // Adds the pending products to one station (switching it on); a categories-only station first takes
    // its categories' products as its list, so it keeps preparing them.
    QFuture<void> asignarProductosACocina(const domain::EstacionCocina& cocina,
                                          const std::vector<domain::Producto>& pendientes);
    // "Activar": no station opens the form, one is assigned directly, several are offered in a sheet.
    void activarProductosPendientes();
    // Opens the station form (none: a new station).
    void abrirFormulario(const std::optional<domain::EstacionCocina>& cocina);

private:
    void reconstruir() override;
    void nuevaEstacion() override;
    QWidget* tarjeta(const domain::EstacionCocina& cocina, const std::vector<domain::Producto>& pendientes);
    void confirmarEliminar(const domain::EstacionCocina& cocina);
    void usarComoKds(const domain::EstacionCocina& cocina);
    void abrirKds();
};

} // namespace korvel::ui
