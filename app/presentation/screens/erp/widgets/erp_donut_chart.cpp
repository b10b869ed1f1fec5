/*
 * Joins amounts to categories, sorts them into segments and paints them as a ring around three
 * centred labels. A single animation progress drives both the ring and the amount in the middle,
 * so each advance refreshes the texts and repaints together. The labels are child widgets while
 * the ring is painted underneath by charts::pintarAnillo, so a change of figures has to update
 * both, as setDatos does.
 */
#include "app/presentation/screens/erp/widgets/erp_donut_chart.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/core/utils/formatters.h"

#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui::erp {

using theme::Rol;

ErpDonutChart::ErpDonutChart(double total, QString etiqueta, std::vector<ErpDonutSegment> segmentos, QWidget* parent)
    : QWidget(parent), _total(total), _etiqueta(std::move(etiqueta)), _segmentos(std::move(segmentos)) {
    setObjectName(QStringLiteral("ErpDonutChart"));
    setFixedSize(kDiametro, kDiametro);
    setStyleSheet(theme::hoja("QLabel { background: transparent; }"
                              "QLabel#montoDona { color: @textoInverso; }"
                              "QLabel#etiquetaDona { color: @textoTenue; }"
                              "QLabel#conteoDona { color: @primarioClaro; }"));
    auto* v = new QVBoxLayout(this);
    // The side margins keep the labels within 175 - 60 = 115 px, clear of the ring at mid height.
    v->setContentsMargins(30, 0, 30, 0);
    v->setSpacing(2);
    _monto = new QLabel;
    _monto->setObjectName(QStringLiteral("montoDona"));
    _monto->setFont(core::AppFonts::font(18, core::FontWeight::black));
    _rotulo = new QLabel;
    _rotulo->setObjectName(QStringLiteral("etiquetaDona"));
    _rotulo->setFont(core::AppFonts::font(11, core::FontWeight::medium));
    _conteo = new QLabel;
    _conteo->setObjectName(QStringLiteral("conteoDona"));
    _conteo->setFont(core::AppFonts::font(10, core::FontWeight::semiBold));
    v->addStretch(1);
    for (QLabel* l : {_monto, _rotulo, _conteo}) {
        l->setAlignment(Qt::AlignCenter);
        v->addWidget(l);
    }
    v->addStretch(1);
    connect(&_animacion, &charts::EntryAnimation::avanzo, this, [this] {
        refrescarTextos();
        update();
    });
    refrescarTextos();
}

std::vector<ErpDonutSegment> ErpDonutChart::segmentosDe(const std::vector<domain::ErpCategoria>& categorias,
                                                        const std::vector<std::pair<QString, double>>& montos) {
    QHash<QString, double> porId;
    porId.reserve(static_cast<qsizetype>(montos.size()));
    for (const auto& [id, monto] : montos) {
        // A repeated id keeps its last amount: 10 and then 5 under one id count as 5, not 15.
        porId.insert(id, monto);
    }
    std::vector<ErpDonutSegment> segmentos;
    for (const auto& c : categorias) {
        const double monto = porId.value(c.idCategoriaErp, 0.0);
        // A category without an amount reads as 0 and is dropped here with the negative ones, so
        // it takes no part in the count below the total either.
        if (monto > 0) {
            segmentos.push_back({monto, core::ErpIconHelper::parseColor(c.color)});
        }
    }
    // Stable, so categories with equal amounts stay in the order they were given and do not swap
    // places between refreshes.
    std::stable_sort(segmentos.begin(), segmentos.end(),
                     [](const ErpDonutSegment& a, const ErpDonutSegment& b) { return a.monto > b.monto; });
    return segmentos;
}

ErpDonutChart* ErpDonutChart::fromCategorias(const std::vector<domain::ErpCategoria>& categorias,
                                             const QString& etiqueta,
                                             const std::vector<std::pair<QString, double>>& montos, double total,
                                             QWidget* parent) {
    return new ErpDonutChart(total, etiqueta, segmentosDe(categorias, montos), parent);
}

void ErpDonutChart::setDatos(double total, QString etiqueta, std::vector<ErpDonutSegment> segmentos) {
    _total = total;
    _etiqueta = std::move(etiqueta);
    _segmentos = std::move(segmentos);
    refrescarTextos();
    update();
}

QString ErpDonutChart::textoMonto() const {
    // Scaled by the progress: a total of 200 shows as 50 when the progress is 0.25.
    return core::formatMoney(_total * _animacion.progreso());
}

QString ErpDonutChart::textoEtiqueta() const {
    return _etiqueta;
}

QString ErpDonutChart::textoConteo() const {
    if (_segmentos.empty()) {
        return {};
    }
    const auto n = _segmentos.size();
    // Counts the segments, not the categories received: one gives "1 categoría", three give "3
    // categorías".
    return QString::number(n) + (n == 1 ? QStringLiteral(" categoría") : QStringLiteral(" categorías"));
}

void ErpDonutChart::refrescarTextos() {
    _monto->setText(textoMonto());
    _rotulo->setText(_etiqueta);
    _conteo->setText(textoConteo());
    // A hidden label takes no room in the layout, so the other two stay centred when there is
    // nothing to count.
    _conteo->setVisible(!_segmentos.empty());
}

void ErpDonutChart::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Starts with the first showing and not in the constructor, so the growth is not spent while
    // the chart is still out of sight.
    _animacion.iniciar();
}

void ErpDonutChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The total goes in apart from the segments because it can be larger than their sum, when some
    // amounts belong to no listed category.
    charts::pintarAnillo(p, QSizeF(size()), _segmentos, _total, _animacion.progreso(), theme::color(Rol::textoFuerte));
}

} // namespace korvel::ui::erp
