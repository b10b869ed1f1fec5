/*
 * Draws one block per ledger group, with its net and two bars on a common scale. A refresh first
 * decides whether the card is shown at all, then makes the number of blocks match the groups, then
 * writes the figures into them. Blocks are reused between refreshes, and only the difference is
 * created or deleted. _bloques and _widgetsBloque run in parallel, so they must grow and shrink
 * together.
 */
#include "app/presentation/screens/erp/graficos/grafica_comparativa_grupos.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/presentation/providers/erp_graficos_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/graficos/estilo_graficos.h"
#include "app/presentation/widgets/charts/barra_proporcion.h"

#include <QGridLayout>
#include <QHash>
#include <QLabel>

#include <algorithm>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

// Rows of the grid: the title, then three per group and a gap.
constexpr int kFilasPorBloque = 4;

QLabel* etiqueta(const QString& texto, int tamano, core::FontWeight peso, bool tenue) {
    auto* l = new QLabel(texto);
    l->setFont(core::AppFonts::font(tamano, peso));
    if (tenue) {
        l->setProperty("consola", QStringLiteral("tenue"));
    }
    return l;
}

QLabel* monto(const QString& nombre) {
    auto* l = etiqueta({}, 11, core::FontWeight::semiBold, false);
    l->setObjectName(nombre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A minimum, not a fixed width: short amounts do not shift the end of the bars, and a longer
    // one widens the column for every row.
    l->setMinimumWidth(GraficaComparativaGrupos::kAnchoMonto);
    return l;
}

} // namespace

GraficaComparativaGrupos::GraficaComparativaGrupos(const ErpGraficosProvider* graficos, const ErpProvider* erp,
                                                   QWidget* parent)
    : QFrame(parent), _graficos(graficos), _erp(erp) {
    setObjectName(QStringLiteral("GraficaComparativaGrupos"));
    setProperty("graficos", QStringLiteral("tarjeta"));
    setAttribute(Qt::WA_StyledBackground, true);
    aplicarHojaGraficos(this);
    _rejilla = new QGridLayout(this);
    _rejilla->setContentsMargins(16, 14, 16, 14);
    _rejilla->setHorizontalSpacing(10);
    _rejilla->setVerticalSpacing(6);
    _rejilla->addWidget(
        encabezadoGraficos(QStringLiteral("RENDIMIENTO POR CENTRO DE COSTOS"), QStringLiteral("tituloComparativa")), 0,
        0, 1, 3);
    // Only the bars' column stretches, so extra width goes to the bars and not to the captions or
    // amounts.
    _rejilla->setColumnStretch(1, 1);
    refrescar();
}

// Leaves exactly `cuantos` blocks; new ones have no texts until refrescar fills them. Pointers
// taken earlier from bloques() dangle once their block is removed.
void GraficaComparativaGrupos::ajustarBloques(size_t cuantos) {
    // Blocks go from the end, so those that remain keep their index, their grid rows and their
    // numbered object names.
    while (_bloques.size() > cuantos) {
        for (QWidget* w : _widgetsBloque.back()) {
            // Deleting a widget also takes it out of the grid, which frees its cells for a later
            // block.
            delete w;
        }
        _widgetsBloque.pop_back();
        _bloques.pop_back();
    }
    while (_bloques.size() < cuantos) {
        const int i = static_cast<int>(_bloques.size());
        // Row 0 is the title. Block 0 starts at row 1 and block 2 at 1 + 2 * 4 = 9, using rows 9
        // to 11 for its widgets and 12 as the gap.
        const int fila = 1 + i * kFilasPorBloque;
        Bloque b;
        b.nombre = etiqueta({}, 13, core::FontWeight::bold, false);
        b.nombre->setObjectName(QStringLiteral("nombreGrupo%1").arg(i));
        b.neto = etiqueta({}, 12, core::FontWeight::bold, false);
        b.neto->setObjectName(QStringLiteral("netoGrupo%1").arg(i));
        b.neto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* rotuloIngresos = etiqueta(QStringLiteral("Ingresos"), 11, core::FontWeight::medium, true);
        auto* rotuloEgresos = etiqueta(QStringLiteral("Egresos"), 11, core::FontWeight::medium, true);
        b.barraIngresos = new charts::BarraProporcion(theme::color(Rol::exito));
        b.barraIngresos->setObjectName(QStringLiteral("barraIngresosGrupo%1").arg(i));
        b.barraEgresos = new charts::BarraProporcion(theme::color(Rol::peligro));
        b.barraEgresos->setObjectName(QStringLiteral("barraEgresosGrupo%1").arg(i));
        b.ingresos = monto(QStringLiteral("ingresosGrupo%1").arg(i));
        b.egresos = monto(QStringLiteral("egresosGrupo%1").arg(i));
        _rejilla->addWidget(b.nombre, fila, 0, 1, 2);
        _rejilla->addWidget(b.neto, fila, 2);
        _rejilla->addWidget(rotuloIngresos, fila + 1, 0);
        _rejilla->addWidget(b.barraIngresos, fila + 1, 1);
        _rejilla->addWidget(b.ingresos, fila + 1, 2);
        _rejilla->addWidget(rotuloEgresos, fila + 2, 0);
        _rejilla->addWidget(b.barraEgresos, fila + 2, 1);
        _rejilla->addWidget(b.egresos, fila + 2, 2);
        _rejilla->setRowMinimumHeight(fila + 3, 6);
        // The two captions are not part of Bloque, so this list is what lets them be deleted with
        // their block.
        _widgetsBloque.push_back(
            {b.nombre, b.neto, rotuloIngresos, rotuloEgresos, b.barraIngresos, b.barraEgresos, b.ingresos, b.egresos});
        _bloques.push_back(b);
    }
}

void GraficaComparativaGrupos::refrescar() {
    // The pointers turn null when a provider is destroyed, so they are tested before anything is
    // read. Removing the blocks as well keeps bloques() empty while the card is hidden.
    if (!_graficos || !_erp || _erp->grupos().empty() || _graficos->rendimientoPorGrupo().empty()) {
        ajustarBloques(0);
        mostrarTarjeta(this, false);
        return;
    }
    const auto& rendimiento = _graficos->rendimientoPorGrupo();
    // Figures are looked up by group id because the blocks follow the ledger's order of groups,
    // not that of this list.
    QHash<QString, RendimientoGrupo> porId;
    double mayor = 0;
    for (const auto& [id, r] : rendimiento) {
        porId.insert(id, r);
        // Every entry counts, even one whose id matches no group shown, so no fraction below can
        // exceed 1. With 2,000 as the greatest figure, an income of 500 fills a quarter of its
        // bar.
        mayor = std::max({mayor, r.ingresos, r.gastos});
    }
    // With nothing above zero the scale falls back to 1, which avoids a division by zero.
    _escala = mayor > 0 ? mayor : 1;
    const auto& grupos = _erp->grupos();
    ajustarBloques(grupos.size());
    for (size_t i = 0; i < grupos.size(); ++i) {
        // A group without an entry gets a default RendimientoGrupo, so its block is still shown.
        const RendimientoGrupo r = porId.value(grupos[i].idGrupo);
        // The difference is taken in centavos and its sign picks the tone: 1,500 against 1,500
        // gives 0 and stays primarioClaro, and only a net below zero turns naranja.
        const double neto = core::desdeCentavos(core::aCentavos(r.ingresos) - core::aCentavos(r.gastos));
        Bloque& b = _bloques[i];
        b.nombre->setText(grupos[i].nombre);
        b.neto->setText(QStringLiteral("Neto: ") + core::formatMoney(neto));
        setTono(b.neto, neto >= 0 ? Rol::primarioClaro : Rol::naranja);
        b.barraIngresos->setFraccion(r.ingresos / _escala);
        b.barraEgresos->setFraccion(r.gastos / _escala);
        b.ingresos->setText(core::formatMoney(r.ingresos));
        b.egresos->setText(core::formatMoney(r.gastos));
    }
    mostrarTarjeta(this, true);
}

} // namespace korvel::ui::erp
