/*
 * Shows three figures from the waste provider as cards: the money lost, the units lost and the
 * main cause. The constructor builds the cards once; after that colocar moves them between two
 * grid arrangements and refrescar rewrites their texts, colours and icons. Both depend on _amplio,
 * which resizeEvent updates when the width crosses kAnchoAmplio, so a change of arrangement runs
 * the two of them. The provider's changed signal needs refrescar alone.
 */
#include "app/presentation/screens/erp/mermas/mermas_kpi_header.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/erp_mermas_provider.h"
#include "app/presentation/screens/erp/mermas/motivo_merma_vista.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

// The label's own sheet wins over the header's rule that makes labels in a card transparent, which
// is why the tint shows. The pixmap is drawn at the label's pixel ratio so that it stays sharp on
// dense screens.
void pintarIcono(QLabel* etiqueta, core::MaterialIcon icono, const QColor& color, const QColor& fondo) {
    etiqueta->setPixmap(icono.pixmap(20, color, etiqueta->devicePixelRatioF()));
    etiqueta->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(core::cssColor(fondo)));
}

// Takes the colour by value, so the caller's accent stays opaque.
QColor tinte(QColor c) {
    c.setAlphaF(0.18);
    return c;
}

} // namespace

MermasKpiHeader::MermasKpiHeader(ErpMermasProvider* mermas, QWidget* parent) : QWidget(parent), _mermas(mermas) {
    setObjectName(QStringLiteral("MermasKpiHeader"));
    setStyleSheet(theme::hoja("QWidget[mermas=\"kpi\"] { background: @panelOscuro; border: 1px solid @textoFuerte; "
                              "border-radius: 14px; }"
                              "QWidget[mermas=\"kpi\"] QLabel { background: transparent; border: none; }"));
    _rejilla = new QGridLayout(this);
    _rejilla->setContentsMargins(16, 0, 16, 0);
    _rejilla->setHorizontalSpacing(10);
    _rejilla->setVerticalSpacing(10);
    _tarjetas[0] = construirTarjeta(QStringLiteral("kpiPerdida"), false);
    _tarjetas[1] = construirTarjeta(QStringLiteral("kpiUnidades"), false);
    _tarjetas[2] = construirTarjeta(QStringLiteral("kpiCausa"), true);
    if (_mermas) {
        connect(_mermas, &ErpMermasProvider::changed, this, &MermasKpiHeader::refrescar);
    }
    // The cards have no parent until colocar adds them to the grid, which makes them children of
    // the header.
    colocar();
    refrescar();
}

// Builds an empty card; refrescar supplies the texts and the icon. esTextoLargo picks a smaller
// value font, 15 instead of 18, for the card that shows a reason's name instead of a number.
MermasKpiHeader::Tarjeta MermasKpiHeader::construirTarjeta(const QString& nombre, bool esTextoLargo) {
    Tarjeta t;
    t.marco = new QWidget;
    t.marco->setObjectName(nombre);
    t.marco->setProperty("mermas", QStringLiteral("kpi"));
    // Makes a plain QWidget paint the background and border that the sheet gives it.
    t.marco->setAttribute(Qt::WA_StyledBackground, true);
    auto* col = new QVBoxLayout(t.marco);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(4);
    t.icono = new QLabel;
    t.icono->setFixedSize(36, 36);
    t.icono->setAlignment(Qt::AlignCenter);
    col->addWidget(t.icono);
    t.titulo = new QLabel;
    t.titulo->setFont(core::AppFonts::font(11, core::FontWeight::bold));
    t.titulo->setStyleSheet(theme::hoja("color: @textoTenue;"));
    col->addWidget(t.titulo);
    t.valor = new QLabel;
    t.valor->setFont(core::AppFonts::font(esTextoLargo ? 15 : 18, core::FontWeight::bold));
    // An explicit minimum replaces the one a label derives from its text, so a long value cannot
    // force the column wider than its share.
    t.valor->setMinimumWidth(10);
    col->addWidget(t.valor);
    t.leyenda = new QLabel;
    t.leyenda->setFont(core::AppFonts::font(11));
    t.leyenda->setStyleSheet(theme::hoja("color: @textoTenue;"));
    t.leyenda->setMinimumWidth(10);
    col->addWidget(t.leyenda);
    return t;
}

// Can be run again at any time: it takes the cards out of the grid and puts them back for the
// current _amplio. On the first call they are not in the grid yet, and removing them does nothing.
void MermasKpiHeader::colocar() {
    for (const Tarjeta& t : _tarjetas) {
        _rejilla->removeWidget(t.marco);
    }
    for (int c = 0; c < 3; ++c) {
        // Stretches outlive the widgets. Without this reset, column 2 would keep its share after
        // going from three columns to two and leave an empty strip on the right.
        _rejilla->setColumnStretch(c, 0);
    }
    if (_amplio) {
        for (int i = 0; i < 3; ++i) {
            _rejilla->addWidget(_tarjetas[static_cast<std::size_t>(i)].marco, 0, i);
            _rejilla->setColumnStretch(i, 1);
        }
    } else {
        // In the narrow form the loss spans both columns of the first row, with units and cause
        // side by side below.
        _rejilla->addWidget(_tarjetas[0].marco, 0, 0, 1, 2);
        _rejilla->addWidget(_tarjetas[1].marco, 1, 0);
        _rejilla->addWidget(_tarjetas[2].marco, 1, 1);
        _rejilla->setColumnStretch(0, 1);
        _rejilla->setColumnStretch(1, 1);
    }
    _colocado = true;
}

void MermasKpiHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool amplio = event->size().width() >= kAnchoAmplio;
    // Rebuilds just when the threshold is crossed, so ordinary resizing costs nothing more.
    // refrescar follows because some titles and captions have a wide and a narrow wording.
    if (amplio != _amplio) {
        _amplio = amplio;
        colocar();
        refrescar();
    }
}

// Without a provider the figures are zero and the cause card takes its no-cause form.
void MermasKpiHeader::refrescar() {
    const double perdida = _mermas ? _mermas->totalPerdidaMermas() : 0.0;
    const double unidades = _mermas ? _mermas->totalUnidadesMermadas() : 0.0;
    const std::optional<domain::ErpMotivoMerma> prevalente = _mermas ? _mermas->motivoPrevalente() : std::nullopt;
    // Read once as a plain value: the optional's use below trips the compiler's uninitialised-use guess.
    const bool hayMotivo = prevalente.has_value();
    // The fallback just gives the variable a value; each use below is guarded by hayMotivo, so
    // "otro" is not shown as the cause when there is none.
    const domain::ErpMotivoMerma motivo = prevalente.value_or(domain::ErpMotivoMerma::otro);
    auto poner = [](Tarjeta& t, const QString& titulo, const QString& valor, const QString& leyenda,
                    const QColor& acento) {
        t.titulo->setText(titulo);
        t.valor->setText(valor);
        t.valor->setStyleSheet(QStringLiteral("color: %1;").arg(core::cssColor(acento)));
        t.leyenda->setText(leyenda);
    };
    const QColor rojo = theme::color(Rol::peligro);
    poner(_tarjetas[0], QStringLiteral("PÉRDIDA ECONÓMICA"), core::formatMoney(perdida),
          QStringLiteral("Impacto total en costo operativo"), rojo);
    pintarIcono(_tarjetas[0].icono, "trending_down", rojo, tinte(rojo));
    const QColor azul = theme::color(Rol::primarioClaro);
    poner(_tarjetas[1], _amplio ? QStringLiteral("UNIDADES DESPERDICIADAS") : QStringLiteral("UNIDADES"),
          core::formatCantidad(unidades), QStringLiteral("Productos dados de baja"), theme::color(Rol::textoInverso));
    pintarIcono(_tarjetas[1].icono, "inventory_2", theme::color(Rol::textoInverso), azul);
    // The accent colours both the cause's text and its icon: the reason's own colour, or a dim
    // grey text role when there is no cause.
    const QColor acento = hayMotivo ? domain::color(motivo) : theme::color(Rol::textoTenue);
    poner(_tarjetas[2], QStringLiteral("CAUSA PRINCIPAL"),
          hayMotivo ? domain::displayText(motivo) : (_amplio ? QStringLiteral("Sin mermas") : QStringLiteral("N/D")),
          _amplio ? QStringLiteral("Mayor costo acumulado") : QStringLiteral("Mayor volumen de merma"), acento);
    pintarIcono(_tarjetas[2].icono, hayMotivo ? iconoMotivo(motivo) : core::MaterialIcon("analytics"), acento,
                tinte(acento));
}

// This and the two readers below expect 0 for the loss, 1 for the units or 2 for the cause, and
// return the text the label holds now.
QString MermasKpiHeader::titulo(int tarjeta) const {
    return _tarjetas[static_cast<std::size_t>(tarjeta)].titulo->text();
}

QString MermasKpiHeader::valor(int tarjeta) const {
    return _tarjetas[static_cast<std::size_t>(tarjeta)].valor->text();
}

QString MermasKpiHeader::leyenda(int tarjeta) const {
    return _tarjetas[static_cast<std::size_t>(tarjeta)].leyenda->text();
}

} // namespace korvel::ui::erp
