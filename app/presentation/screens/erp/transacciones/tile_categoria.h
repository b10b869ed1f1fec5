#pragma once

#include "app/core/theme/material_icon.h"

#include <QAbstractButton>
#include <QColor>

namespace korvel::ui::erp {

// One tile of the form's category grid, 80 px wide: the icon on a circle of the category's colour and the name
// on one line. Chosen: the colour at 25 % as ground, a 2 px border in it and the name bold and white. Painted,
// so a grid of hundreds stays quick to lay out and to mark.
class TileCategoria : public QAbstractButton {
    Q_OBJECT
public:
    TileCategoria(const QString& nombre, core::MaterialIcon icono, const QColor& color, QWidget* parent = nullptr);

    void setSeleccionada(bool seleccionada);
    bool seleccionada() const { return _seleccionada; }
    const QString& nombre() const { return _nombre; }

    QSize sizeHint() const override { return {80, 96}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _nombre;
    core::MaterialIcon _icono;
    QColor _color;
    bool _seleccionada = false;
};

} // namespace korvel::ui::erp
