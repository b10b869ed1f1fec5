#pragma once

#include "app/presentation/screens/erp/recordatorios/recordatorios_servicios.h"

#include "app/presentation/widgets/pantalla_lista_consola.h"

#include <array>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace korvel::ui::erp {

class RecordatorioCardDelegate;
class RecordatoriosKpiHeader;
class RecordatoriosListModel;

// The console's reminders page (ErpRecordatoriosScreen): the figures, the search, the status and type chips and
// the filtered reminders as cards, from which the owner creates, edits, postpones, resolves and deletes them.
// Loads once after its first frame and again from "Recargar" or a pull on the list. The list always shows the
// ledger's selected group: the page hands it to the reminders' holder whenever the ledger changes, never while
// it redraws, so a redraw never starts another.
class ErpRecordatoriosScreen : public PantallaRegistrosConsola<RecordatoriosListModel, RecordatorioCardDelegate> {
    Q_OBJECT
public:
    explicit ErpRecordatoriosScreen(RecordatoriosServicios servicios, QWidget* parent = nullptr);

    void recargarDatos();
    // The card menu's entries for the reminder in `fila` of the shown list: "posponer", "editar", "eliminar".
    void accionMenu(int fila, const QString& accion);
    void resolver(int fila);

    QToolButton* botonMenu() const { return _menu; }
    QToolButton* botonRecargar() const { return _recargar; }
    QPushButton* lineaCentro() const { return _centro; }
    QLineEdit* busqueda() const { return _busqueda; }
    // In the order of kFiltrosEstado and kFiltrosTipo.
    QPushButton* chipEstado(int indice) const { return _chipsEstado[static_cast<std::size_t>(indice)]; }
    QPushButton* chipTipo(int indice) const { return _chipsTipo[static_cast<std::size_t>(indice)]; }
    RecordatoriosKpiHeader* cabecera() const { return _kpi; }
    QPushButton* botonNuevo() const { return _nuevo; }
    // How often the page has redrawn from its holders.
    int redibujados() const { return _redibujados; }

protected:
    void recargar() override { recargarDatos(); }

private:
    void refrescar();
    void seguirGrupo();
    void abrirMenu(int fila, const QPoint& global);
    void confirmarEliminar(int fila);
    QString idNegocio() const;

    RecordatoriosServicios _s;
    int _redibujados = 0;
    QToolButton* _menu = nullptr;
    QToolButton* _recargar = nullptr;
    QPushButton* _centro = nullptr;
    RecordatoriosKpiHeader* _kpi = nullptr;
    QLineEdit* _busqueda = nullptr;
    std::array<QPushButton*, 5> _chipsEstado{};
    std::array<QPushButton*, 7> _chipsTipo{};
    QPushButton* _nuevo = nullptr;
};

} // namespace korvel::ui::erp
