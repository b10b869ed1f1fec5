/*
 * Shows either a line chart of earnings or a text saying there is nothing to plot, stacked in one
 * fixed-height widget. setPuntos keeps a copy of the points and the range, passes the bare
 * earnings to the chart and picks the visible page. The chart knows only values, so its labels
 * come from a callback that looks the index up in the kept copy.
 */
#include "app/presentation/screens/reportes/grafica_ganancias.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/screens/reportes/reportes_formato.h"
#include "app/presentation/widgets/charts/line_chart.h"

#include <QLabel>
#include <QStackedLayout>

namespace korvel::ui {

GraficaGananciasInteractiva::GraficaGananciasInteractiva(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GraficaGananciasInteractiva"));
    setFixedHeight(200);
    _pila = new QStackedLayout(this);
    _vacio = new QLabel(QStringLiteral("Sin datos para graficar"));
    _vacio->setObjectName(QStringLiteral("graficaSinDatos"));
    _vacio->setAlignment(Qt::AlignCenter);
    _vacio->setStyleSheet(theme::hoja("color: @textoSecundario;"));
    _grafica = new charts::LineChart;
    _grafica->setObjectName(QStringLiteral("graficaGanancias"));
    // Reads _puntos and _rango when called, not when installed, so it follows later data. An index
    // outside the current list gives two empty texts.
    _grafica->setEtiquetas([this](int i) -> std::pair<QString, QString> {
        if (i < 0 || static_cast<size_t>(i) >= _puntos.size()) {
            return {};
        }
        const auto& p = _puntos[static_cast<size_t>(i)];
        return {reportes::fechaPunto(p.timestamp, _rango), core::formatMoney(p.ganancia, 2)};
    });
    // The first widget added to a QStackedLayout becomes the current one, so the empty text shows
    // until points arrive.
    _pila->addWidget(_vacio);
    _pila->addWidget(_grafica);
}

// The copies are replaced before the chart is touched, so a label requested during the update
// already matches the new points.
void GraficaGananciasInteractiva::setPuntos(const std::vector<domain::PuntoGrafica>& puntos, const QString& rango) {
    _puntos = puntos;
    _rango = rango;
    if (_puntos.empty()) {
        _grafica->setSerie({});
        _pila->setCurrentWidget(_vacio);
        return;
    }
    std::vector<double> valores;
    valores.reserve(_puntos.size());
    for (const auto& p : _puntos) {
        valores.push_back(p.ganancia);
    }
    // Only the ends count: 100, 40, 120 is a rise despite the dip. Equal ends, and so a single
    // point, also take the info colour.
    const bool sube = _puntos.front().ganancia <= _puntos.back().ganancia;
    _grafica->setColor(theme::color(sube ? theme::Rol::info : theme::Rol::peligro));
    _grafica->setSerie(std::move(valores));
    _pila->setCurrentWidget(_grafica);
}

} // namespace korvel::ui
