/*
 * Shows the cash flow as a two-series chart with a strip of figures for the selected point, or a
 * message when there are no points. setPuntos keeps the points here and gives the chart only their
 * figures and labels; the chart answers with an index, which refrescarFranja looks up in _puntos.
 * Both sides must therefore hold the same points in the same order. Whether bars or lines are
 * drawn is known only to the chart, and the button is redrawn from it.
 */
#include "app/presentation/screens/erp/graficos/grafica_tendencia_flujo.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/presentation/screens/erp/graficos/estilo_graficos.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/widgets/charts/grafica_dos_series.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

// A legend entry: a dot of the series' colour and its name.
QWidget* leyenda(const QString& texto, Rol rol, const QString& nombre) {
    auto* w = new QWidget;
    w->setObjectName(nombre);
    auto* fila = new QHBoxLayout(w);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(4);
    auto* punto = new QLabel;
    punto->setPixmap(core::MaterialIcon("circle").pixmap(8, theme::color(rol)));
    fila->addWidget(punto);
    auto* etiqueta = new QLabel(texto);
    etiqueta->setFont(core::AppFonts::font(11, core::FontWeight::medium));
    etiqueta->setProperty("consola", QStringLiteral("tenue"));
    fila->addWidget(etiqueta);
    return w;
}

// The label starts without text. Its tone stays as given here for income and expenses, while
// refrescarFranja changes that of the net.
QLabel* cifraFranja(const QString& nombre, Rol rol) {
    auto* l = new QLabel;
    l->setObjectName(nombre);
    l->setFont(core::AppFonts::font(12, core::FontWeight::bold));
    setTono(l, rol);
    return l;
}

} // namespace

GraficaTendenciaFlujo::GraficaTendenciaFlujo(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("GraficaTendenciaFlujo"));
    setProperty("graficos", QStringLiteral("tarjeta"));
    setAttribute(Qt::WA_StyledBackground, true);
    aplicarHojaGraficos(this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 14, 16, 12);
    col->setSpacing(8);

    // The message and _contenido are siblings in the same column; setPuntos shows one and hides
    // the other.
    _vacio = textoConsola(kSinDatos, 13);
    _vacio->setObjectName(QStringLiteral("sinTransacciones"));
    _vacio->setAlignment(Qt::AlignCenter);
    _vacio->setMinimumHeight(80);
    col->addWidget(_vacio);

    _contenido = new QWidget;
    auto* ccol = new QVBoxLayout(_contenido);
    ccol->setContentsMargins(0, 0, 0, 0);
    ccol->setSpacing(8);
    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(10);
    cabecera->addWidget(encabezadoGraficos(QStringLiteral("TENDENCIA TEMPORAL"), QStringLiteral("tituloTendencia")));
    cabecera->addStretch(1);
    cabecera->addWidget(leyenda(QStringLiteral("Ingresos"), Rol::exito, QStringLiteral("leyendaIngresos")));
    cabecera->addWidget(leyenda(QStringLiteral("Egresos"), Rol::peligro, QStringLiteral("leyendaEgresos")));
    _modo = botonIconoConsola("bar_chart", QStringLiteral("modoGrafica"), {}, 36);
    connect(_modo, &QToolButton::clicked, this, &GraficaTendenciaFlujo::alternarModo);
    cabecera->addWidget(_modo);
    ccol->addLayout(cabecera);

    _franja = new QWidget;
    _franja->setObjectName(QStringLiteral("franjaSeleccion"));
    auto* franja = new QHBoxLayout(_franja);
    franja->setContentsMargins(0, 0, 0, 0);
    franja->setSpacing(10);
    _etiqueta = new QLabel;
    _etiqueta->setObjectName(QStringLiteral("etiquetaSeleccion"));
    _etiqueta->setFont(core::AppFonts::font(12, core::FontWeight::semiBold));
    franja->addWidget(_etiqueta);
    franja->addStretch(1);
    _ingresos = cifraFranja(QStringLiteral("ingresosSeleccion"), Rol::exito);
    _egresos = cifraFranja(QStringLiteral("egresosSeleccion"), Rol::peligro);
    _neto = cifraFranja(QStringLiteral("netoSeleccion"), Rol::primarioClaro);
    franja->addWidget(_ingresos);
    franja->addWidget(_egresos);
    franja->addWidget(_neto);
    ccol->addWidget(_franja);

    _grafica = new charts::GraficaDosSeries;
    _grafica->setFixedHeight(kAltoGrafica);
    _grafica->setCursor(Qt::CrossCursor);
    // refrescarFranja takes no argument and asks the chart for its selection, so the same method
    // serves this signal and setPuntos.
    connect(_grafica, &charts::GraficaDosSeries::seleccionCambiada, this, &GraficaTendenciaFlujo::refrescarFranja);
    ccol->addWidget(_grafica);
    col->addWidget(_contenido);

    // Both calls use widgets created above, so they come last. They give the button its icon and
    // tooltip and leave the card in its empty state until the first points arrive.
    refrescarModo();
    setPuntos({});
}

void GraficaTendenciaFlujo::setPuntos(std::vector<domain::ErpPuntoFlujo> puntos) {
    // Replaced before the chart gets its data, so that a selection signal sent during setDatos
    // would already be looked up among the new points.
    _puntos = std::move(puntos);
    charts::DatosDosSeries datos;
    datos.a.reserve(_puntos.size());
    datos.b.reserve(_puntos.size());
    // Series a is income and b is expenses. One entry per point goes into each list, so a chart
    // index is also an index into _puntos.
    for (const auto& p : _puntos) {
        datos.a.push_back(p.ingresos);
        datos.b.push_back(p.egresos);
        datos.etiquetas << p.etiqueta;
    }
    _grafica->setDatos(std::move(datos));
    const bool vacio = _puntos.empty();
    _vacio->setVisible(vacio);
    _contenido->setVisible(!vacio);
    // Needed even when the selected index stays the same, because the figures behind it may have
    // changed.
    refrescarFranja();
}

bool GraficaTendenciaFlujo::barras() const {
    return _grafica->barras();
}

void GraficaTendenciaFlujo::alternarModo() {
    _grafica->setBarras(!_grafica->barras());
    refrescarModo();
}

void GraficaTendenciaFlujo::refrescarModo() {
    const bool barras = _grafica->barras();
    // The icon and the tooltip name the mode a click leads to, not the current one: while bars are
    // drawn, the button offers the line.
    const core::MaterialIcon icono = barras ? core::MaterialIcon("show_chart") : core::MaterialIcon("bar_chart");
    _modo->setIcon(icono.icon(22, theme::color(Rol::textoInverso)));
    _modo->setToolTip(barras ? QStringLiteral("Ver en Línea") : QStringLiteral("Ver en Barras"));
}

void GraficaTendenciaFlujo::refrescarFranja() {
    const auto indice = _grafica->seleccionVisible();
    // Without a selection the strip is hidden and the labels keep their old texts unseen; they are
    // rewritten before it matters again.
    _franja->setVisible(indice.has_value());
    if (!indice) {
        return;
    }
    // The index is not checked against the size of _puntos here, so it has to belong to the data
    // last passed to setDatos.
    const domain::ErpPuntoFlujo& p = _puntos[static_cast<size_t>(*indice)];
    // Worked out in centavos: 1,200.50 in and 1,500.00 out is 120050 - 150000 = -29950, a net of
    // -299.50, which takes the naranja tone below. A net of exactly zero keeps primarioClaro.
    const double neto = core::desdeCentavos(core::aCentavos(p.ingresos) - core::aCentavos(p.egresos));
    _etiqueta->setText(p.etiqueta);
    _ingresos->setText(QStringLiteral("+") + core::formatMoney(p.ingresos));
    _egresos->setText(QStringLiteral("-") + core::formatMoney(p.egresos));
    _neto->setText(QStringLiteral("Neto: ") + core::formatMoney(neto));
    setTono(_neto, neto >= 0 ? Rol::primarioClaro : Rol::naranja);
}

} // namespace korvel::ui::erp
