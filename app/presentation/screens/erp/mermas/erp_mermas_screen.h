#pragma once

#include "app/domain/entities/erp/erp_merma.h"
#include "app/presentation/screens/erp/mermas/mermas_servicios.h"

#include "app/presentation/widgets/pantalla_lista_consola.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace korvel::ui::erp {

class ErpGroupSelectorTitle;
class MermaCardDelegate;
class MermasKpiHeader;
class MermasListModel;

// The console's waste screen: the period chips, the three figures, the search, the reason chips and the records
// as cards, with "Registrar Merma" and the deletion of a record (its units go back to stock). Loads once after
// its first frame and again from the reload button or a pull on the list.
class ErpMermasScreen : public PantallaRegistrosConsola<MermasListModel, MermaCardDelegate> {
    Q_OBJECT
public:
    static constexpr int kChipInicial = 2;

    explicit ErpMermasScreen(const MermasServicios& servicios, QWidget* parent = nullptr);

    // A tap on the period chip `indice` (0 "Día" .. 4 "Período").
    void tocarChip(int indice);
    int chipSeleccionado() const { return _chip; }
    // Asks before deleting the record in `fila` of the shown list.
    void confirmarEliminacion(int fila);
    void sincronizarDatos();

    QPushButton* chipPeriodo(int indice) const { return _chipsPeriodo[static_cast<std::size_t>(indice)]; }
    // 0 "Todos los motivos", then one per reason in the table's order.
    QPushButton* chipMotivo(int indice) const { return _chipsMotivo[static_cast<std::size_t>(indice)]; }
    QLineEdit* busqueda() const { return _busqueda; }
    QToolButton* botonRecargar() const { return _recargar; }
    QToolButton* botonMenu() const { return _menu; }
    QPushButton* botonRegistrar() const { return _registrar; }
    MermasKpiHeader* cabecera() const { return _kpi; }
    QLabel* vacio() const { return _vacio; }
    // 0 spinner, 1 empty state, 2 list.
    int estadoLista() const { return static_cast<int>(estado()); }

protected:
    void recargar() override { sincronizarDatos(); }

private:
    void refrescar();
    void tocarMotivo(int indice);
    void abrirMenu(int fila, const QPoint& global);

    MermasServicios _servicios;
    int _chip = kChipInicial;
    std::array<QPushButton*, 5> _chipsPeriodo{};
    std::array<QPushButton*, 7> _chipsMotivo{};
    QToolButton* _menu = nullptr;
    QToolButton* _recargar = nullptr;
    ErpGroupSelectorTitle* _titulo = nullptr;
    MermasKpiHeader* _kpi = nullptr;
    QLineEdit* _busqueda = nullptr;
    QLabel* _vacio = nullptr;
    QPushButton* _registrar = nullptr;
};

} // namespace korvel::ui::erp
