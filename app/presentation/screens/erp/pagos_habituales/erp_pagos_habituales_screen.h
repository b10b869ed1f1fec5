#pragma once

#include "app/domain/entities/erp/pago_habitual.h"
#include "app/presentation/screens/erp/pagos_habituales/pagos_habituales_servicios.h"

#include "app/presentation/widgets/pantalla_lista_consola.h"

#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace korvel::ui::erp {

class PagoHabitualCardDelegate;
class PagosHabitualesKpiHeader;
class PagosHabitualesListaModelo;

// The console's recurring payments and incomes (ErpPagosHabitualesScreen): the summary, the search, the filter chips
// with their counts and one card per template, with the new-template button, the card menu (book, edit, pause or
// resume, delete) and the booking action. Shows the ledger's selected group only; loads once after its first frame
// and again from the refresh button or a pull on the list.
class ErpPagosHabitualesScreen : public PantallaRegistrosConsola<PagosHabitualesListaModelo, PagoHabitualCardDelegate> {
    Q_OBJECT
public:
    explicit ErpPagosHabitualesScreen(PagosHabitualesServicios servicios, QWidget* parent = nullptr);

    void recargarDatos();
    // The card menu of the template in `fila` of the shown list, at `global`.
    QMenu* abrirMenu(int fila, const QPoint& global);
    void confirmarEliminar(int fila);

    QLineEdit* busqueda() const { return _busqueda; }
    QAction* limpiarBusqueda() const { return _limpiar; }
    // In the table's order: "todos", "vencidos", "por_vencer", "al_dia", "gastos", "ingresos", "inactivos".
    QPushButton* chip(int indice) const { return _chips[static_cast<std::size_t>(indice)]; }
    PagosHabitualesKpiHeader* cabecera() const { return _kpi; }
    QPushButton* botonNuevo() const { return _nuevo; }
    QPushButton* botonCentro() const { return _centro; }
    QToolButton* botonFiltrarCentro() const { return _filtrarCentro; }
    QToolButton* botonActualizar() const { return _actualizar; }
    QLabel* textoVacio() const { return _detalleVacio; }
    // A card's rectangle in the list's viewport.
    QRect rectTarjeta(int fila) const;
    // How often the list was rebuilt from the state holder.
    int reconstrucciones() const { return _reconstrucciones; }

protected:
    void recargar() override { recargarDatos(); }

private:
    void refrescar();
    void seguirGrupo();
    void abrirSelectorGrupo();
    void abrirRegistro(int fila);

    PagosHabitualesServicios _s;
    int _reconstrucciones = 0;
    QPushButton* _centro = nullptr;
    QToolButton* _filtrarCentro = nullptr;
    QToolButton* _actualizar = nullptr;
    PagosHabitualesKpiHeader* _kpi = nullptr;
    QLineEdit* _busqueda = nullptr;
    QAction* _limpiar = nullptr;
    std::array<QPushButton*, 7> _chips{};
    QLabel* _detalleVacio = nullptr;
    QPushButton* _nuevo = nullptr;
};

} // namespace korvel::ui::erp
