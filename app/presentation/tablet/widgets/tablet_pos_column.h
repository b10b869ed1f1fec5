#pragma once

#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/enums/user_role.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QToolButton;
class QVariantAnimation;
class QVBoxLayout;

namespace korvel::ui {

class CartProvider;
class CatalogoProvider;
class CategoryChips;
class TituloMesa;

// The counter's selling column: top bar (table, product search, sync, scan, notifications), the editing
// banner, the phone-bridge slot, the category chips and the product grid. It filters the catalogue for the
// grid; the grid orders and draws the cards.
class TabletPosColumn : public QWidget {
    Q_OBJECT
public:
    // Where the filtered products go: the grid widget and how it is handed a new list.
    struct Grid {
        QWidget* widget = nullptr;
        std::function<void(const std::vector<const domain::Producto*>&, quint64 generacion)> mostrar;
    };
    struct Dependencias {
        std::shared_ptr<CatalogoProvider> catalogo;
        std::shared_ptr<CartProvider> cart;
        std::optional<domain::UserRole> rol;
        std::optional<domain::Empleado> operador;
        std::function<void()> onTableTap; // none: the title is inert
        std::function<void()> onScan;
        std::function<void()> onToggleNotifs;
        int notifCount = 0;
        std::function<QString()> idNegocio;
        // Shown above the products (the products-without-kitchen notice); owned by the column once given.
        QWidget* avisoProductos = nullptr;
    };
    TabletPosColumn(Dependencias deps, Grid grid, QWidget* parent = nullptr);

    QLineEdit* busqueda() const { return _busqueda; }
    QToolButton* sincronizar() const { return _sync; }
    QToolButton* campana() const { return _campana; }
    CategoryChips* chips() const { return _chips; }
    const std::vector<const domain::Producto*>& visibles() const { return _visibles; }
    bool sincronizando() const { return _sincronizando; }
    // The chip handler.
    void elegirChip(const QString& key);

signals:
    void sincronizado();

private:
    void alCambiarCatalogo();
    void seguirCarrito();
    QWidget* makeBannerEdicion();
    void reconstruirChips();
    void refiltrar();
    void sincronizarAhora();
    void girarIconoSync(bool girando);
    QWidget* makeTopBar();

    Dependencias _deps;
    Grid _grid;
    QVBoxLayout* _columna = nullptr;
    QLineEdit* _busqueda = nullptr;
    QToolButton* _sync = nullptr;
    QToolButton* _campana = nullptr;
    TituloMesa* _titulo = nullptr;
    QLabel* _mesa = nullptr;
    QLabel* _chevron = nullptr;
    QWidget* _banner = nullptr;
    CategoryChips* _chips = nullptr;
    QWidget* _chipsBox = nullptr;
    bool _buscando = false;
    bool _sincronizando = false;
    QVariantAnimation* _giro = nullptr;
    bool _resincronizarCampo = false;
    quint64 _generacion = 0;
    std::vector<const domain::Producto*> _visibles;
    QString _firmaChips;
};

} // namespace korvel::ui
