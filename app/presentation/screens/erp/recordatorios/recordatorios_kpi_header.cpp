/*
 * Builds the panel once in the constructor and from then on rewrites just its texts, icons and
 * style sheets. `refrescar` pulls the figures from the provider and is the one place that writes
 * them; nothing here listens to the provider, so a later change shows after another call to it.
 * The table kIndicadores and the widgets in _indicadores share one index, which also picks the
 * count and the colour. The getters read the widgets back, so they report what was last drawn.
 */
#include "app/presentation/screens/erp/recordatorios/recordatorios_kpi_header.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/paletas.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/recordatorios/erp_recordatorios_provider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

// The fixed part of an indicator. `nombre` becomes the frame's object name and, through it, the id
// selector of the frame's own style sheet, so it must be a valid selector name.
struct DefinicionIndicador {
    const char* nombre;
    const char16_t* leyenda;
    core::MaterialIcon icono;
};
// The order is a contract: colorIndicador, the `cuentas` array in refrescar and the index taken by
// the getters all rely on it.
constexpr std::array<DefinicionIndicador, 3> kIndicadores{{
    {"kpiVencidos", u"Vencidos", "warning_amber"},
    {"kpiParaHoy", u"Para hoy", "today"},
    {"kpiPrioridadAlta", u"Prioridad alta", "priority_high"},
}};

QColor colorIndicador(int indice) {
    switch (indice) {
    case 0:
        return theme::color(Rol::peligro);
    case 1:
        return theme::color(Rol::aviso);
    default:
        return QColor::fromRgba(theme::paleta::naranjaAcento);
    }
}

// Works on its own copy, so the caller's colour keeps full strength for the icon and the texts.
QColor conAlfa(QColor c, double alfa) {
    c.setAlphaF(alfa);
    return c;
}

} // namespace

RecordatoriosKpiHeader::RecordatoriosKpiHeader(ErpRecordatoriosProvider* recordatorios, QWidget* parent)
    : QWidget(parent), _recordatorios(recordatorios) {
    setObjectName(QStringLiteral("RecordatoriosKpiHeader"));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    // The sheet also reaches the child labels. The plain QLabel rule keeps them transparent, and
    // the id rule for the task pill wins over it because it is more specific.
    setStyleSheet(theme::hoja("#RecordatoriosKpiHeader { background: @panelOscuro; border: 1px solid @textoFuerte; "
                              "border-radius: 16px; }"
                              "QLabel { background: transparent; border: none; }"
                              "QLabel#pildoraTareas { background: @primarioClaro(50); color: @primarioTenue; "
                              "border-radius: 10px; padding: 2px 10px; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(10);

    auto* cabecera = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("ALERTAS Y VENCIMIENTOS PENDIENTES"));
    rotulo->setFont(core::AppFonts::font(11, core::FontWeight::bold));
    rotulo->setStyleSheet(theme::hoja("color: @textoTenue;"));
    cabecera->addWidget(rotulo, 1);
    _tareas = new QLabel;
    _tareas->setObjectName(QStringLiteral("pildoraTareas"));
    _tareas->setFont(core::AppFonts::font(11, core::FontWeight::bold));
    cabecera->addWidget(_tareas);
    col->addLayout(cabecera);

    // The amount and its caption share this container, so hiding it removes both and the row
    // closes up.
    _filaMonto = new QWidget;
    auto* filaMonto = new QHBoxLayout(_filaMonto);
    filaMonto->setContentsMargins(0, 0, 0, 0);
    filaMonto->setSpacing(8);
    _monto = new QLabel;
    _monto->setObjectName(QStringLiteral("montoPendiente"));
    _monto->setFont(core::AppFonts::font(26, core::FontWeight::extraBold));
    _monto->setStyleSheet(theme::hoja("color: @textoInverso;"));
    filaMonto->addWidget(_monto, 0, Qt::AlignBottom);
    auto* estimado = new QLabel(QStringLiteral("estimado por liquidar"));
    estimado->setFont(core::AppFonts::font(13));
    estimado->setStyleSheet(theme::hoja("color: @textoTenue;"));
    filaMonto->addWidget(estimado, 0, Qt::AlignBottom);
    filaMonto->addStretch(1);
    col->addWidget(_filaMonto);

    auto* fila = new QHBoxLayout;
    fila->setSpacing(10);
    for (std::size_t i = 0; i < kIndicadores.size(); ++i) {
        Indicador& ind = _indicadores[i];
        ind.marco = new QWidget;
        ind.marco->setObjectName(QString::fromLatin1(kIndicadores[i].nombre));
        ind.marco->setAttribute(Qt::WA_StyledBackground, true);
        auto* dentro = new QVBoxLayout(ind.marco);
        dentro->setContentsMargins(12, 10, 12, 10);
        dentro->setSpacing(2);
        auto* arriba = new QHBoxLayout;
        arriba->setSpacing(8);
        ind.icono = new QLabel;
        ind.icono->setFixedSize(20, 20);
        arriba->addWidget(ind.icono);
        ind.cuenta = new QLabel;
        ind.cuenta->setFont(core::AppFonts::font(20, core::FontWeight::bold));
        arriba->addWidget(ind.cuenta, 1);
        dentro->addLayout(arriba);
        ind.leyenda = new QLabel(QString::fromUtf16(kIndicadores[i].leyenda));
        ind.leyenda->setFont(core::AppFonts::font(11, core::FontWeight::semiBold));
        // Replaces the label's own minimum, which follows its text, so the three equal columns can
        // shrink on a narrow panel.
        ind.leyenda->setMinimumWidth(10);
        dentro->addWidget(ind.leyenda);
        fila->addWidget(ind.marco, 1);
    }
    col->addLayout(fila);
    // Must come last: refrescar writes to all the labels and frames created above.
    refrescar();
}

void RecordatoriosKpiHeader::refrescar() {
    // The QPointer turns null when the provider is destroyed. The counts then read 0 and the
    // amount row hides.
    ErpRecordatoriosProvider* r = _recordatorios.data();
    _tareas->setText(QString::number(r != nullptr ? r->countPendientes() : 0) + QStringLiteral(" tareas"));
    const double monto = r != nullptr ? r->totalMontoPendiente() : 0.0;
    _filaMonto->setVisible(monto > 0);
    _monto->setText(monto > 0 ? core::formatMoney(monto) : QString());
    const std::array<int, 3> cuentas{r != nullptr ? r->countVencidos() : 0, r != nullptr ? r->countVenceHoy() : 0,
                                     r != nullptr ? r->countAltaPrioridad() : 0};
    for (std::size_t i = 0; i < _indicadores.size(); ++i) {
        Indicador& ind = _indicadores[i];
        const bool activo = cuentas[i] > 0;
        const QColor color = activo ? colorIndicador(static_cast<int>(i)) : theme::color(Rol::textoTenue);
        // Kept as a property so that `resaltado` can answer without asking the provider again.
        ind.marco->setProperty("resaltado", activo);
        // The id selector limits the rule to the frame; without it the background and border would
        // also reach the labels inside. With a count of 2 the indicator's colour fills at 14 % and
        // borders at 60 %; with 0 both come from neutral roles.
        ind.marco->setStyleSheet(
            QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
                .arg(ind.marco->objectName(),
                     core::cssColor(activo ? conAlfa(color, 0.14) : theme::color(Rol::textoFuerte, 90)),
                     core::cssColor(activo ? conAlfa(color, 0.6) : theme::color(Rol::textoFuerte))));
        // The colour is baked into the pixmap, so it is drawn again on each refresh, at the
        // widget's current pixel ratio.
        ind.icono->setPixmap(kIndicadores[i].icono.pixmap(20, color, devicePixelRatioF()));
        ind.cuenta->setText(QString::number(cuentas[i]));
        ind.cuenta->setStyleSheet(QStringLiteral("color: %1;").arg(core::cssColor(color)));
        ind.leyenda->setStyleSheet(
            QStringLiteral("color: %1;").arg(core::cssColor(activo ? color : theme::color(Rol::textoTenue))));
    }
}

QString RecordatoriosKpiHeader::tareas() const {
    return _tareas->text();
}

QString RecordatoriosKpiHeader::monto() const {
    // isHidden tells whether the row itself was hidden. isVisible would also be false while the
    // panel has not been shown yet, and the amount would then read as empty.
    return _filaMonto->isHidden() ? QString() : _monto->text();
}

QString RecordatoriosKpiHeader::cuenta(int indicador) const {
    // `indicador` must be 0 to 2: the array's operator[] makes no range check. The same holds for
    // the two getters below.
    return _indicadores[static_cast<std::size_t>(indicador)].cuenta->text();
}

QString RecordatoriosKpiHeader::leyenda(int indicador) const {
    return _indicadores[static_cast<std::size_t>(indicador)].leyenda->text();
}

bool RecordatoriosKpiHeader::resaltado(int indicador) const {
    return _indicadores[static_cast<std::size_t>(indicador)].marco->property("resaltado").toBool();
}

} // namespace korvel::ui::erp
