#pragma once

#include "app/core/theme/material_icon.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>

namespace korvel::ui::erp {

// One tile of the form's category grid, 80 px wide: the icon on a circle of the category's colour and the name
// under it, on one line or wrapped on two smaller ones. Chosen: the colour at 25 % as ground, a 2 px border in it and
// the name bold and white. Painted, so a grid of hundreds stays quick to lay out and to mark.
class TileCategoria : public QAbstractButton {
    Q_OBJECT
public:
    TileCategoria(const QString& nombre, core::MaterialIcon icono, const QColor& color, QWidget* parent = nullptr);

    void setSeleccionada(bool seleccionada);
    bool seleccionada() const { return _seleccionada; }
    const QString& nombre() const { return _nombre; }

    // The name's font and the box its lines are drawn in: 12 px when it fits on one line, else the largest of
    // 11 and 10 px whose wrapped lines fit the box.
    struct TextoNombre {
        QFont fuente;
        QRect caja;
    };
    TextoNombre textoNombre() const;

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
