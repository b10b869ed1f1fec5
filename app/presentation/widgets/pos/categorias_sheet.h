#pragma once

#include "app/domain/entities/catalogo/categoria.h"
#include "app/presentation/widgets/pos/filtrar_productos_pos.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QToolButton;
class QGridLayout;

namespace korvel::ui {

class CatalogoProvider;

namespace categorias_sheet {
// The categories the sheet lists: the chips' categories in natural order of their names.
std::vector<domain::Categoria> categoriasListadas(const CatalogoProvider& catalogo,
                                                  const std::optional<CatalogoRestringido>& restringido);
// Columns of the grid: the dialog 5 from 1024 wide, else 4; the sheet 4 in a medium window, else 3.
int columnas(bool dialogo, int anchoVentana, bool ventanaMediana);
// What choosing a card does: the filter (none for "Todas") and the key the grid scrolls to the top for.
AccionChip accionDeTarjeta(const QString& key);
} // namespace categorias_sheet

// Every category as a card, to pick the selling grid's filter: a centred dialog on an expanded window, a
// bottom sheet otherwise. It follows the catalogue while open.
class CategoriasSheet : public QWidget {
    Q_OBJECT
public:
    CategoriasSheet(CatalogoProvider& catalogo, std::optional<CatalogoRestringido> restringido, bool dialogo,
                    int columnas, std::function<void(const QString&)> scrollSync, QWidget* parent = nullptr);

    // `scrollSync` receives the key the grid scrolls to the top for; may be empty.
    static void show(QWidget* contexto, CatalogoProvider& catalogo, std::optional<CatalogoRestringido> restringido,
                     std::function<void(const QString&)> scrollSync = {});

    // The cards in order ("__top__" for "Todas").
    QStringList keys() const;
    QToolButton* tarjeta(const QString& key) const;
    int columnasGrid() const { return _columnas; }
    int conteo() const { return _conteo; }

private:
    void reconstruir();
    void elegir(const QString& key);

    CatalogoProvider& _catalogo;
    std::optional<CatalogoRestringido> _restringido;
    bool _dialogo;
    int _columnas;
    int _conteo = 0;
    std::function<void(const QString&)> _scrollSync;
    QWidget* _cuerpo = nullptr;
    QPointer<QWidget> _contenido; // the cards now (earlier ones wait for deletion)
};

} // namespace korvel::ui
