/*
 * Shows the row of period chips and passes the chosen kind to the ledger's provider. Clicks and
 * direct calls both go through tocar(), which moves the highlight, sets the filter and then
 * decides whether a picker opens. The highlight is kept here and is not read back from the
 * provider, so a filter changed elsewhere does not move it.
 */
#include "app/presentation/screens/erp/widgets/chips_periodo_erp.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/modal_filtro_mes.h"
#include "app/presentation/screens/erp/widgets/modal_filtro_periodo.h"
#include "app/presentation/screens/erp/widgets/modal_filtro_semana.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace korvel::ui::erp {

namespace {

// Position i here, in kFiltros and in the chip array means the same chip. Reordering one means
// reordering the others, the kChip constants below and kChipInicial.
constexpr std::array<const char16_t*, ChipsPeriodoErp::kChips> kTextos = {u"Día", u"Semana", u"Mes", u"Año",
                                                                          u"Período"};
constexpr std::array<ErpPeriodoFiltro, ChipsPeriodoErp::kChips> kFiltros = {
    ErpPeriodoFiltro::dia, ErpPeriodoFiltro::semana, ErpPeriodoFiltro::mes, ErpPeriodoFiltro::anio,
    ErpPeriodoFiltro::periodo};
constexpr int kChipSemana = 1;
constexpr int kChipMes = 2;
constexpr int kChipPeriodo = 4;

} // namespace

ChipsPeriodoErp::ChipsPeriodoErp(ErpProvider* erp, bool repartidos, QWidget* parent) : QWidget(parent), _erp(erp) {
    setObjectName(QStringLiteral("ChipsPeriodoErp"));
    setStyleSheet(theme::hoja("QPushButton[erp=\"chip\"] { background: @panelOscuro; color: @textoTenue; border: 1px "
                              "solid @textoFuerte; border-radius: 14px; padding: 6px 14px; }"
                              "QPushButton[erp=\"chip\"][seleccionado=\"true\"] { background: @primarioClaro; "
                              "color: @textoInverso; border: 1px solid @primarioClaro; }"));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(16, 0, 16, 0);
    fila->setSpacing(8);
    for (int i = 0; i < kChips; ++i) {
        auto* b = new QPushButton(QString::fromUtf16(kTextos[static_cast<std::size_t>(i)]));
        b->setObjectName(QStringLiteral("chipPeriodo%1").arg(i));
        b->setProperty("erp", QStringLiteral("chip"));
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
        connect(b, &QPushButton::clicked, this, [this, i] { tocar(i); });
        // Equal stretch shares the row's width among the chips; with 0 they keep their own width
        // and the stretch added after the loop fills the rest.
        fila->addWidget(b, repartidos ? 1 : 0);
        _chips[static_cast<std::size_t>(i)] = b;
        // Only the highlight is set here; the provider's filter stays as it is until the first
        // tap.
        ponerPropiedadHoja(b, "seleccionado", i == _chip);
    }
    if (!repartidos) {
        fila->addStretch(1);
    }
}

void ChipsPeriodoErp::tocar(int indice) {
    if (indice < 0 || indice >= kChips) {
        return;
    }
    // Kept before _chip is overwritten, since it tells a first tap from a repeated one.
    const int anterior = _chip;
    _chip = indice;
    for (int i = 0; i < kChips; ++i) {
        ponerPropiedadHoja(_chips[static_cast<std::size_t>(i)], "seleccionado", i == _chip);
    }
    ErpProvider* erp = _erp.data();
    // The provider may already be destroyed; the highlight still moves then, but no filter is set.
    if (erp != nullptr) {
        erp->setFiltroPeriodo(kFiltros[static_cast<std::size_t>(indice)]);
    }
    // From "Mes" (2), a tap on "Semana" (1) finds 2 as the previous chip and only switches. A
    // second tap finds 1 and opens the week picker. "Período" opens its picker on the first tap
    // too, because the kind alone gives no dates.
    if (indice != anterior) {
        if (indice == kChipPeriodo) {
            ModalFiltroPeriodo::show(this, erp);
        }
        return;
    }
    if (indice == kChipMes) {
        ModalFiltroMes::show(this, erp);
    } else if (indice == kChipSemana) {
        ModalFiltroSemana::show(this, erp);
    } else if (indice == kChipPeriodo) {
        ModalFiltroPeriodo::show(this, erp);
    }
}

} // namespace korvel::ui::erp
