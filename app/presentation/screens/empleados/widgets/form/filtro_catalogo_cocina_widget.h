#pragma once

#include "app/presentation/screens/empleados/widgets/form/filtro_catalogo_modelo.h"

#include <QListView>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

namespace korvel::ui {

class CatalogoProvider;
class EmpleadosProvider;
class ToggleSwitch;

// Paints the filter's rows: a category header (name, service badge, counter, switch, chevron), a product (name,
// "También en:" line, switch) or the empty line.
class FiltroCatalogoDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    static QRect rectInterruptor(const QRect& fila);
};

// The restricted catalogue of an employee: the whole menu, or categories and products picked in the loaded
// catalogue. Keeps only its search text; every switch reports the complete new value.
class FiltroCatalogoCocinaWidget : public QWidget {
    Q_OBJECT
public:
    using AlCambiar = std::function<void(const ValorFiltroCatalogo&)>;

    FiltroCatalogoCocinaWidget(std::shared_ptr<CatalogoProvider> catalogo, std::shared_ptr<EmpleadosProvider> empleados,
                               AlCambiar alCambiar, QWidget* parent = nullptr);

    // The value, the edited employee's main role and id (none when creating).
    void mostrar(const ValorFiltroCatalogo& valor, domain::UserRole rol, const std::optional<QString>& idEmpleado);

    FiltroCatalogoModelo* modelo() const { return _modelo; }
    QListView* lista() const { return _lista; }
    QLineEdit* busqueda() const { return _busqueda; }
    ToggleSwitch* interruptorTodo() const { return _todo; }
    QLabel* lineaTodo() const { return _linea; }
    QLabel* sinCategorias() const { return _vacio; }

    // The catalogue shown (the holder's, whenever it changes).
    void setCatalogo(std::vector<domain::Categoria> categorias, std::vector<domain::Producto> productos);

    // A tap on row `fila`: on its switch, or elsewhere (a header opens or closes).
    void tocar(int fila, bool enInterruptor);

private:
    void recargarCatalogo();
    void refrescarCabecera();

    std::shared_ptr<CatalogoProvider> _catalogo;
    std::shared_ptr<EmpleadosProvider> _empleados;
    AlCambiar _alCambiar;
    domain::UserRole _rol = domain::UserRole::mesero;
    std::optional<QString> _idEmpleado;

    QStackedWidget* _estados = nullptr;
    QLabel* _vacio = nullptr;
    ToggleSwitch* _todo = nullptr;
    QLabel* _linea = nullptr;
    QLineEdit* _busqueda = nullptr;
    QToolButton* _limpiar = nullptr;
    QListView* _lista = nullptr;
    FiltroCatalogoModelo* _modelo = nullptr;
};

} // namespace korvel::ui
