#pragma once

#include "app/core/theme/material_icon.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

namespace korvel::ui::erp {

// One painted row of a dashboard list: an icon on a disc of its colour, a title and a subtitle (with an optional
// small badge after it), and a text at the right (with an optional forward arrow).
struct FilaErp {
    core::MaterialIcon icono = "category";
    QColor color;
    QString titulo;
    QString subtitulo;
    QString insignia;
    QColor colorInsignia;
    QString derecha;
    QColor colorDerecha;
    bool flecha = false;
};

// The rows of one list, painted in one widget however many there are; a tap reports the row.
class FilasErp : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAlto = 64;

    explicit FilasErp(QWidget* parent = nullptr);

    void setFilas(std::vector<FilaErp> filas);
    const std::vector<FilaErp>& filas() const { return _filas; }
    // The row's rectangle, in this widget.
    QRect rectFila(int indice) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void filaTocada(int indice);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int filaEn(const QPoint& punto) const;

    std::vector<FilaErp> _filas;
    int _presionada = -1;
};

} // namespace korvel::ui::erp
