#pragma once

#include "app/domain/entities/catalogo/categoria.h"

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

#include <optional>
#include <vector>

namespace korvel::ui {

class CatalogoProvider;

// Whether "Sin categoría" is offered: an active product of no known category, inside the operator's catalogue.
struct CatalogoRestringido;
bool ofrecerSinCategoria(const CatalogoProvider& catalogo, const std::optional<CatalogoRestringido>& restringido);

// One chip: filled with its colour when selected; a category shows a dot of its colour otherwise.
class CategoryChip : public QAbstractButton {
    Q_OBJECT
public:
    CategoryChip(const QString& key, const QString& label, const QString& icon, std::optional<QColor> color,
                 bool selected, QWidget* parent = nullptr);
    const QString& key() const { return _key; }
    bool isSelected() const { return _selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _key;
    QString _icon;
    std::optional<QColor> _color;
    bool _selected;
};

// The chips row of the counter's selling column: "Categorías", "Favoritos", "Todo", the categories in
// natural order and "Sin categoría" when offered, flowing onto further lines. Taps report the key.
class CategoryChips : public QWidget {
    Q_OBJECT
public:
    CategoryChips(CatalogoProvider& catalogo, const std::vector<domain::Categoria>& categorias,
                  const QString& seleccionada, bool sinCategoria, QWidget* parent = nullptr);
    QStringList keys() const;
    CategoryChip* chip(const QString& key) const;

signals:
    void elegida(const QString& key);
    void categoriasRequested();
};

} // namespace korvel::ui
