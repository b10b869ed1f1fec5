#pragma once

#include "app/presentation/widgets/charts/plano_dos_series.h"

#include <QWidget>

#include <optional>

namespace korvel::ui::charts {

// Two series over the same points as two lines or as paired bars (PlanoDosSeries), on a dark card. A press, and
// every sideways drag after it, selects the point under the pointer; the selection stays after the release and
// across new series (a selection past the end of a shorter series shows nothing until the next touch). It
// repaints only when its series, the mode, the selection or its size change.
class GraficaDosSeries : public QWidget {
    Q_OBJECT
public:
    explicit GraficaDosSeries(QWidget* parent = nullptr);

    void setDatos(DatosDosSeries datos);
    void setBarras(bool barras);
    const DatosDosSeries& datos() const { return _datos; }
    int puntos() const { return static_cast<int>(std::min(_datos.a.size(), _datos.b.size())); }
    bool barras() const { return _barras; }
    // The last touched point, which may lie past the end of the present series.
    std::optional<int> seleccionado() const { return _seleccion; }
    // The selection when it is a point of the present series.
    std::optional<int> seleccionVisible() const;

signals:
    void seleccionCambiada(std::optional<int> indice);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void tocar(double x);

    DatosDosSeries _datos;
    bool _barras = false;
    bool _presionado = false;
    std::optional<int> _seleccion;
};

} // namespace korvel::ui::charts
