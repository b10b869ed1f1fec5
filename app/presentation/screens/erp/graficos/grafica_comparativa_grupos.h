#pragma once

#include <QFrame>
#include <QPointer>

#include <vector>

class QGridLayout;
class QLabel;

namespace korvel::ui {
class ErpGraficosProvider;
class ErpProvider;
} // namespace korvel::ui

namespace korvel::ui::charts {
class BarraProporcion;
}

namespace korvel::ui::erp {

// "RENDIMIENTO POR CENTRO DE COSTOS": for each of the ledger's groups, in its order, the name with "Neto: " and
// an income and an expense bar on one scale (the greatest figure of every group, entries without a group
// included). Absent when there is no group or nothing to compare.
class GraficaComparativaGrupos : public QFrame {
    Q_OBJECT
public:
    static constexpr int kAnchoMonto = 65;

    struct Bloque {
        QLabel* nombre = nullptr;
        QLabel* neto = nullptr;
        charts::BarraProporcion* barraIngresos = nullptr;
        charts::BarraProporcion* barraEgresos = nullptr;
        QLabel* ingresos = nullptr;
        QLabel* egresos = nullptr;
    };

    GraficaComparativaGrupos(const ErpGraficosProvider* graficos, const ErpProvider* erp, QWidget* parent = nullptr);

    void refrescar();
    const std::vector<Bloque>& bloques() const { return _bloques; }
    // The figure a full bar stands for.
    double escala() const { return _escala; }

private:
    void ajustarBloques(size_t cuantos);

    QPointer<const ErpGraficosProvider> _graficos;
    QPointer<const ErpProvider> _erp;
    QGridLayout* _rejilla = nullptr;
    std::vector<Bloque> _bloques;
    std::vector<std::vector<QWidget*>> _widgetsBloque;
    double _escala = 1;
};

} // namespace korvel::ui::erp
