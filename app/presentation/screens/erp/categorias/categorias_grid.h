#pragma once

#include "app/domain/entities/erp/erp_categoria.h"
#include "app/domain/entities/erp/grupo_negocio.h"

#include <QWidget>

#include <vector>

class QTimer;

namespace korvel::ui::erp {

// The body of a categories tab: one painted tile per category in three columns (its icon on a disc of its
// colour, a warning badge for a system category, "SUB" for a subcategory, its name and its group's name), or
// "No hay categorías de <tipo> registradas." when there is none. A tap asks to edit a tile's category; holding
// it, or the mouse's context menu "Eliminar", asks to delete it.
class CategoriasGrid : public QWidget {
    Q_OBJECT
public:
    explicit CategoriasGrid(QString tipo, QWidget* parent = nullptr);

    void setCategorias(std::vector<domain::ErpCategoria> categorias, const std::vector<domain::GrupoNegocio>& grupos);
    const std::vector<domain::ErpCategoria>& categorias() const { return _categorias; }
    // What a tile shows under the name (empty: nothing).
    QString nombreGrupoMostrado(int indice) const;
    QColor colorMostrado(int indice) const;
    QString textoVacio() const;
    // The tile's rectangle, in this widget.
    QRect rectTile(int indice) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override;
    QSize sizeHint() const override;

signals:
    void editar(const domain::ErpCategoria& categoria);
    void eliminar(const domain::ErpCategoria& categoria);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int tileEn(const QPoint& punto) const;
    QSize medidaTile(int ancho) const;

    QString _tipo;
    std::vector<domain::ErpCategoria> _categorias;
    std::vector<QString> _nombresGrupo;
    QTimer* _mantener;
    int _presionada = -1;
    bool _sostenida = false;
};

} // namespace korvel::ui::erp
