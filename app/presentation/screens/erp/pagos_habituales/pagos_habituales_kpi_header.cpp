/*
 * Shows a summary card that mirrors the recurring payments provider and keeps no figures of its
 * own. The constructor builds the labels and three indicator boxes, connects to the provider's
 * `changed` signal and fills the card once; after that each signal runs refrescar, which reads the
 * totals again and repaints the boxes through ponerIndicador. The provider is held by a QPointer,
 * so a missing or destroyed one shows zeros. The getters read back what the labels display, which
 * is the state of the last refresh.
 */
#include "app/presentation/screens/erp/pagos_habituales/pagos_habituales_kpi_header.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/pagos_habituales/pagos_habituales_provider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

// Takes the colour by value, so setting the alpha leaves the caller's colour as it was. An `alfa`
// of 0.14 gives the same hue at 14 % opacity, as text for a style sheet.
QString tinte(QColor c, double alfa) {
    c.setAlphaF(alfa);
    return core::cssColor(c);
}

} // namespace

// The labels and boxes must exist before the closing refrescar, which writes to them without
// checking. `pagos` may be null: the card then stays at zero and connects to nothing.
PagosHabitualesKpiHeader::PagosHabitualesKpiHeader(PagosHabitualesProvider* pagos, QWidget* parent)
    : QWidget(parent), _pagos(pagos) {
    setObjectName(QStringLiteral("PagosHabitualesKpiHeader"));
    // A QWidget subclass does not paint its style sheet background by itself; without this
    // attribute the panel and its rounded border would be missing.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#PagosHabitualesKpiHeader { background: @panelOscuro; border: 1px solid @textoFuerte; "
                              "border-radius: 16px; }"
                              "QLabel { background: transparent; border: none; }"
                              "QLabel#activosPagos { background: @primarioClaro(45); color: @primarioClaro; "
                              "border-radius: 9px; padding: 2px 8px; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(6);
    auto* fila = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("COMPROMISO MENSUAL ESTIMADO"));
    rotulo->setFont(core::AppFonts::font(11, core::FontWeight::bold));
    rotulo->setStyleSheet(theme::hoja("color: @textoTenue;"));
    fila->addWidget(rotulo, 1);
    _activos = new QLabel;
    _activos->setObjectName(QStringLiteral("activosPagos"));
    _activos->setFont(core::AppFonts::font(11, core::FontWeight::bold));
    fila->addWidget(_activos);
    col->addLayout(fila);
    _compromiso = new QLabel;
    _compromiso->setObjectName(QStringLiteral("compromisoMensual"));
    _compromiso->setFont(core::AppFonts::font(26, core::FontWeight::bold));
    _compromiso->setStyleSheet(theme::hoja("color: @textoInverso;"));
    col->addWidget(_compromiso);
    auto* indicadores = new QHBoxLayout;
    indicadores->setSpacing(10);
    // The positions are fixed: 0 overdue, 1 due soon, 2 up to date. refrescar and the getters
    // address the boxes by these numbers, so reordering them here would put counts under the wrong
    // caption.
    _indicadores[0] =
        construirIndicador(QStringLiteral("indicadorVencidos"), QStringLiteral("Vencidos"), "error_outline");
    _indicadores[1] =
        construirIndicador(QStringLiteral("indicadorPorVencer"), QStringLiteral("Por vencer"), "schedule");
    _indicadores[2] = construirIndicador(QStringLiteral("indicadorAlDia"), QStringLiteral("Al día"), "check_circle");
    for (const Indicador& i : _indicadores) {
        indicadores->addWidget(i.marco, 1);
    }
    col->addSpacing(4);
    col->addLayout(indicadores);
    if (_pagos) {
        connect(_pagos, &PagosHabitualesProvider::changed, this, &PagosHabitualesKpiHeader::refrescar);
    }
    // Fills the card at once, as the provider may have loaded its list before this widget existed
    // and need not signal again.
    refrescar();
}

// Builds the box without count, colour or icon image; ponerIndicador supplies those. The glyph is
// kept in the struct because the icon is drawn again whenever its colour changes.
PagosHabitualesKpiHeader::Indicador
PagosHabitualesKpiHeader::construirIndicador(const QString& nombre, const QString& rotulo, core::MaterialIcon glifo) {
    Indicador i{glifo};
    i.marco = new QWidget;
    // The object name is also the `#name` selector in ponerIndicador, so it must be set, and be
    // different for each box, before the first refresh.
    i.marco->setObjectName(nombre);
    i.marco->setAttribute(Qt::WA_StyledBackground, true);
    auto* fila = new QHBoxLayout(i.marco);
    fila->setContentsMargins(10, 8, 10, 8);
    fila->setSpacing(8);
    i.icono = new QLabel;
    i.icono->setFixedSize(20, 20);
    fila->addWidget(i.icono);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(0);
    i.cuenta = new QLabel;
    i.cuenta->setFont(core::AppFonts::font(17, core::FontWeight::bold));
    textos->addWidget(i.cuenta);
    i.rotulo = new QLabel(rotulo);
    i.rotulo->setFont(core::AppFonts::font(11));
    i.rotulo->setStyleSheet(theme::hoja("color: @textoTenue;"));
    textos->addWidget(i.rotulo);
    fila->addLayout(textos, 1);
    return i;
}

// Count and icon take `color` in both states; `resaltar` decides whether the frame is tinted with
// it as well.
void PagosHabitualesKpiHeader::ponerIndicador(Indicador& i, int cuenta, bool resaltar, const QColor& color) {
    i.resaltado = resaltar;
    i.cuenta->setText(QString::number(cuenta));
    i.cuenta->setStyleSheet(QStringLiteral("color: %1;").arg(core::cssColor(color)));
    i.icono->setPixmap(i.glifo.pixmap(18, color));
    const QString fondo = resaltar ? tinte(color, 0.14) : theme::hoja("@textoFuerte(90)");
    // The plain state keeps a transparent border of the same 1px, so the contents do not shift
    // when a box becomes highlighted.
    const QString borde = resaltar ? tinte(color, 0.6) : QStringLiteral("transparent");
    // Selecting by object name confines background and border to the frame; a bare rule would
    // reach the labels inside it too.
    i.marco->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
                               .arg(i.marco->objectName(), fondo, borde));
}

// Recomputes the whole card from the provider, so repeated calls are harmless.
void PagosHabitualesKpiHeader::refrescar() {
    const PagosHabitualesProvider* p = _pagos.data();
    // Counts over the provider's list, paused templates left out: five templates with one paused
    // read "4 activos".
    const auto activos = p != nullptr ? std::count_if(p->pagos().begin(), p->pagos().end(),
                                                      [](const domain::PagoHabitual& x) { return x.activo; })
                                      : 0;
    _activos->setText(QString::number(activos) + QStringLiteral(" activos"));
    _compromiso->setText(core::formatMoney(p != nullptr ? p->totalCompromisoMensual() : 0.0));
    const int vencidos = p != nullptr ? p->countVencidos() : 0;
    const int porVencer = p != nullptr ? p->countPorVencer() : 0;
    const QColor gris = theme::color(Rol::textoTenue);
    // Overdue and due soon turn grey and plain at 0. With 2 overdue the first box shows a red "2"
    // on a red tint; with 0, a grey "0" on the neutral background.
    ponerIndicador(_indicadores[0], vencidos, vencidos > 0, vencidos > 0 ? theme::color(Rol::peligro) : gris);
    ponerIndicador(_indicadores[1], porVencer, porVencer > 0, porVencer > 0 ? theme::color(Rol::aviso) : gris);
    // Being up to date calls for no attention, so this box stays green and is not highlighted,
    // whatever its count.
    ponerIndicador(_indicadores[2], p != nullptr ? p->countAlDia() : 0, false, theme::color(Rol::exito));
}

QString PagosHabitualesKpiHeader::compromiso() const {
    return _compromiso->text();
}

QString PagosHabitualesKpiHeader::activos() const {
    return _activos->text();
}

// `indicador` must be 0, 1 or 2: it indexes the array directly, without a range check. The same
// holds for resaltado.
QString PagosHabitualesKpiHeader::cuenta(int indicador) const {
    return _indicadores[static_cast<std::size_t>(indicador)].cuenta->text();
}

bool PagosHabitualesKpiHeader::resaltado(int indicador) const {
    return _indicadores[static_cast<std::size_t>(indicador)].resaltado;
}

} // namespace korvel::ui::erp
