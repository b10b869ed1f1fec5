#pragma once

#include "app/domain/entities/erp/erp_merma.h"
#include "app/presentation/screens/erp/mermas/mermas_servicios.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace korvel::ui {
class RuedaCarga;
}

namespace korvel::ui::erp {

class ErpGroupSelectorTitle;
class MermaCardDelegate;
class MermasKpiHeader;
class MermasListModel;

// The console's waste screen: the period chips, the three figures, the search, the reason chips and the records
// as cards, with "Registrar Merma" and the deletion of a record (its units go back to stock). Loads once after
// its first frame and again from the reload button or a pull on the list.
class ErpMermasScreen : public QWidget {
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
    QListView* lista() const { return _lista; }
    MermasListModel* modelo() const { return _modelo; }
    MermasKpiHeader* cabecera() const { return _kpi; }
    QLabel* vacio() const { return _vacio; }
    // 0 spinner, 1 empty state, 2 list.
    int estadoLista() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refrescar();
    void tocarMotivo(int indice);
    void abrirMenu(int fila, const QPoint& global);

    MermasServicios _servicios;
    int _chip = kChipInicial;
    bool _iniciado = false;
    std::array<QPushButton*, 5> _chipsPeriodo{};
    std::array<QPushButton*, 7> _chipsMotivo{};
    QToolButton* _menu = nullptr;
    QToolButton* _recargar = nullptr;
    RuedaCarga* _rueda = nullptr;
    ErpGroupSelectorTitle* _titulo = nullptr;
    QWidget* _cuerpo = nullptr;
    MermasKpiHeader* _kpi = nullptr;
    QLineEdit* _busqueda = nullptr;
    QStackedWidget* _estados = nullptr;
    QListView* _lista = nullptr;
    MermasListModel* _modelo = nullptr;
    MermaCardDelegate* _delegado = nullptr;
    QLabel* _vacio = nullptr;
    QPushButton* _registrar = nullptr;
};

} // namespace korvel::ui::erp
