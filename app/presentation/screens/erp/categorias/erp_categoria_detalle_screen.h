#pragma once

#include "app/domain/entities/erp/erp_categoria.h"
#include "app/presentation/screens/erp/categorias/reglas_categorias.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace korvel::ui {
class ErpProvider;
}

namespace korvel::ui::erp {

class ErpFechaSubBar;
class RegistroConsolaErp;

// The rows of a category's movements: a day heading, then that day's cards; an empty row closes the list.
class ModeloMovimientosCategoria : public QAbstractListModel {
    Q_OBJECT
public:
    struct Fila {
        QString encabezado;
        // Null for a heading (and for the closing row, without text).
        const domain::ErpTransaccion* movimiento = nullptr;
    };

    using QAbstractListModel::QAbstractListModel;
    void setDias(const std::vector<MovimientosCategoria::Dia>& dias);
    const Fila& fila(int indice) const { return _filas[static_cast<std::size_t>(indice)]; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<Fila> _filas;
};

// One ledger category's movements of the active period and group: the total in the title, the account and
// period sheets, the date bar, a chip per subcategory, a search over descriptions, tags and amounts, and the
// movements by day; a card opens the movement in the transaction form, the add button a new one of this category.
// It only listens to the ledger.
class ErpCategoriaDetalleScreen : public QWidget {
    Q_OBJECT
public:
    ErpCategoriaDetalleScreen(ErpProvider* erp, const RegistroConsolaErp* registro, domain::ErpCategoria categoria,
                              QWidget* parent = nullptr);

    const domain::ErpCategoria& categoria() const { return _categoria; }
    // The two lines of the title.
    QString titulo() const;
    QString total() const;
    const MovimientosCategoria::Resultado& listado() const { return _listado; }
    const std::optional<QString>& subcategoriaSeleccionada() const { return _subcategoria; }
    void elegirSubcategoria(const std::optional<QString>& idSubcategoria);
    // Shows or hides the search field; hiding it clears the search.
    void alternarBusqueda();
    bool busquedaVisible() const;
    QString etiquetaCuenta() const;
    void abrirSelectorPeriodo();
    void abrirFiltroCuenta();

    QToolButton* botonBuscar() const { return _buscar; }
    QToolButton* botonExportar() const { return _exportar; }
    QToolButton* botonPeriodo() const { return _periodo; }
    QPushButton* botonCuenta() const { return _cuenta; }
    QToolButton* botonAnadir() const { return _anadir; }
    QLineEdit* campoBusqueda() const { return _campo; }
    QListView* lista() const { return _lista; }
    QWidget* vacio() const { return _vacio; }
    // "Todas (<n>)" first, then one per subcategory.
    const std::vector<QPushButton*>& chips() const { return _chips; }
    ModeloMovimientosCategoria* modelo() const { return _modelo; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void recargar();
    void aplicar();
    void rehacerChips();
    void marcarChips();

    QPointer<ErpProvider> _erp;
    const RegistroConsolaErp* _registro;
    domain::ErpCategoria _categoria;
    std::vector<domain::ErpCategoria> _subcategorias;
    std::optional<QString> _subcategoria;
    QString _busqueda;
    MovimientosCategoria _movimientos;
    MovimientosCategoria::Resultado _listado;
    ModeloMovimientosCategoria* _modelo;
    QLabel* _nombre;
    QLabel* _total;
    QToolButton* _buscar;
    QToolButton* _exportar;
    QToolButton* _periodo;
    QPushButton* _cuenta;
    QLabel* _etiquetaCuenta;
    QToolButton* _anadir;
    QLineEdit* _campo;
    QScrollArea* _filaChips;
    std::vector<QPushButton*> _chips;
    QStackedWidget* _paginas;
    QListView* _lista;
    QWidget* _vacio;
    QWidget* _cuerpo;
};

} // namespace korvel::ui::erp
