#pragma once

#include "app/domain/entities/erp/erp_punto_flujo.h"

#include <QFrame>

#include <vector>

class QLabel;
class QToolButton;

namespace korvel::ui::charts {
class GraficaDosSeries;
}

namespace korvel::ui::erp {

// The cash-flow trend card: "TENDENCIA TEMPORAL" with its legend and the lines/bars switch, the selected point's
// strip (its label, "+" income, "-" expense and "Neto: ") and the plot, 180 px high; with no points only
// "Sin transacciones registradas en este período". It opens as lines with nothing selected, and keeps its mode
// and selection while new series arrive.
class GraficaTendenciaFlujo : public QFrame {
    Q_OBJECT
public:
    static constexpr int kAltoGrafica = 180;
    static inline const QString kSinDatos = QStringLiteral("Sin transacciones registradas en este período");

    explicit GraficaTendenciaFlujo(QWidget* parent = nullptr);

    // Points sorted by date, oldest first.
    void setPuntos(std::vector<domain::ErpPuntoFlujo> puntos);
    const std::vector<domain::ErpPuntoFlujo>& puntos() const { return _puntos; }
    bool barras() const;
    // Tapped: switches lines and bars.
    void alternarModo();

    charts::GraficaDosSeries* grafica() const { return _grafica; }
    QToolButton* botonModo() const { return _modo; }
    QWidget* franja() const { return _franja; }
    QLabel* etiquetaFranja() const { return _etiqueta; }
    QLabel* ingresosFranja() const { return _ingresos; }
    QLabel* egresosFranja() const { return _egresos; }
    QLabel* netoFranja() const { return _neto; }
    QLabel* textoVacio() const { return _vacio; }

private:
    void refrescarModo();
    void refrescarFranja();

    std::vector<domain::ErpPuntoFlujo> _puntos;
    QWidget* _contenido = nullptr;
    QLabel* _vacio = nullptr;
    QToolButton* _modo = nullptr;
    QWidget* _franja = nullptr;
    QLabel* _etiqueta = nullptr;
    QLabel* _ingresos = nullptr;
    QLabel* _egresos = nullptr;
    QLabel* _neto = nullptr;
    charts::GraficaDosSeries* _grafica = nullptr;
};

} // namespace korvel::ui::erp
