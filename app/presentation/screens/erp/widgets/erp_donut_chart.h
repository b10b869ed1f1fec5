#pragma once

#include "app/domain/entities/erp/erp_categoria.h"
#include "app/presentation/widgets/charts/entry_animation.h"
#include "app/presentation/widgets/charts/ring_geometry.h"

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class QLabel;

namespace korvel::ui::erp {

using ErpDonutSegment = charts::SegmentoAnillo;

// The ledger dashboard's ring: one arc per category, its share of the side's total, the total counting up in the
// middle while the ring grows on first show. New figures keep the growth where it is.
class ErpDonutChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDiametro = 175;

    ErpDonutChart(double total, QString etiqueta, std::vector<ErpDonutSegment> segmentos, QWidget* parent = nullptr);

    // One segment per category with a positive amount (its colour read by parseColor), largest first. Amounts
    // under other keys stay in the total only.
    static std::vector<ErpDonutSegment> segmentosDe(const std::vector<domain::ErpCategoria>& categorias,
                                                    const std::vector<std::pair<QString, double>>& montos);
    static ErpDonutChart* fromCategorias(const std::vector<domain::ErpCategoria>& categorias, const QString& etiqueta,
                                         const std::vector<std::pair<QString, double>>& montos, double total,
                                         QWidget* parent = nullptr);

    // New figures; the entry growth is not restarted.
    void setDatos(double total, QString etiqueta, std::vector<ErpDonutSegment> segmentos);

    double total() const { return _total; }
    const std::vector<ErpDonutSegment>& segmentos() const { return _segmentos; }
    charts::EntryAnimation& animacion() { return _animacion; }
    QString textoMonto() const;
    QString textoEtiqueta() const;
    // Empty when the chart has no segment.
    QString textoConteo() const;

    QSize sizeHint() const override { return {kDiametro, kDiametro}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refrescarTextos();

    double _total;
    QString _etiqueta;
    std::vector<ErpDonutSegment> _segmentos;
    charts::EntryAnimation _animacion;
    QLabel* _monto;
    QLabel* _rotulo;
    QLabel* _conteo;
};

} // namespace korvel::ui::erp
