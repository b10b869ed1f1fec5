/*
 * Draws a block of four figure cards from a provider's totals. The container builds the cards
 * once, keeps them in a fixed array and pushes new texts, colours and icons into them by index
 * when `refrescar` runs. It connects to no signal of the provider, so after the first fill new
 * figures show only when someone calls `refrescar` again. Each card stores the uncut value apart
 * from its label, because the label's text is cut afresh at each resize.
 */
#include "app/presentation/screens/erp/graficos/graficos_kpi_summary.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/erp_graficos_provider.h"
#include "app/presentation/screens/erp/graficos/estilo_graficos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

constexpr int kLadoTile = 28;
constexpr int kLadoIcono = 16;
constexpr int kAlfaTile = 40;

// The icon over a rounded square of its colour, faint.
QPixmap tileIcono(core::MaterialIcon icono, Rol color, qreal dpr) {
    // The pixmap is allocated in device pixels and then told its ratio, so the painting below can
    // stay in logical units. At a ratio of 2 it holds 56 x 56 pixels, still drawn as 28 x 28.
    QPixmap tile(QSize(kLadoTile, kLadoTile) * dpr);
    tile.setDevicePixelRatio(dpr);
    tile.fill(Qt::transparent);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::color(color, kAlfaTile));
    p.drawRoundedRect(QRectF(0, 0, kLadoTile, kLadoTile), 8, 8);
    // Centres the icon: (28 - 16) / 2 leaves 6 px on each side.
    const double margen = (kLadoTile - kLadoIcono) / 2.0;
    icono.paint(p, QRectF(margen, margen, kLadoIcono, kLadoIcono), theme::color(color));
    return tile;
}

} // namespace

TarjetaKpi::TarjetaKpi(const QString& titulo, const QString& nombre, QWidget* parent) : QFrame(parent) {
    setObjectName(nombre);
    setProperty("graficos", QStringLiteral("tarjeta"));
    setAttribute(Qt::WA_StyledBackground, true);
    // With the horizontal policy Ignored, the grid doesn't take the card's text into account when
    // it shares out the width, so a long figure is cut rather than pushing its column wider.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(6);
    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(6);
    _titulo = new QLabel(titulo);
    _titulo->setObjectName(QStringLiteral("tituloKpi"));
    _titulo->setFont(core::AppFonts::font(11, core::FontWeight::bold));
    _titulo->setProperty("consola", QStringLiteral("tenue"));
    _titulo->setMinimumWidth(0);
    cabecera->addWidget(_titulo, 1);
    _tile = new QLabel;
    _tile->setObjectName(QStringLiteral("iconoKpi"));
    _tile->setFixedSize(kLadoTile, kLadoTile);
    _tile->setAlignment(Qt::AlignCenter);
    cabecera->addWidget(_tile);
    col->addLayout(cabecera);
    _valor = new QLabel;
    _valor->setObjectName(QStringLiteral("valorKpi"));
    _valor->setFont(core::AppFonts::font(20, core::FontWeight::extraBold));
    _valor->setMinimumWidth(0);
    col->addWidget(_valor);
    _pie = new QLabel;
    _pie->setObjectName(QStringLiteral("pieKpi"));
    _pie->setFont(core::AppFonts::font(11, core::FontWeight::regular));
    _pie->setProperty("consola", QStringLiteral("tenue"));
    _pie->setMinimumWidth(0);
    col->addWidget(_pie);
}

// Replaces all the changing content at once. The names of the colour role and the icon are kept
// only for the getters; the tile is painted here for the pixel ratio the card has at this moment.
void TarjetaKpi::setDatos(const QString& valor, const QString& pie, Rol color, core::MaterialIcon icono) {
    _valorCompleto = valor;
    _pie->setText(pie);
    _color = nombreRol(color);
    _icono = nombreIcono(icono);
    _tile->setPixmap(tileIcono(icono, color, devicePixelRatioF()));
    setTono(_valor, color);
    // Has to follow the change of `_valorCompleto`, which it measures; the label would otherwise
    // keep the previous figure until the next resize.
    cortarValor();
}

QString TarjetaKpi::titulo() const {
    return _titulo->text();
}

QString TarjetaKpi::valorMostrado() const {
    return _valor->text();
}

QString TarjetaKpi::pie() const {
    return _pie->text();
}

void TarjetaKpi::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    cortarValor();
}

// Fits the value to the card. The 28 is the left and right margin of the column, 14 + 14, so a
// card 200 px wide leaves 172 px for the text; below 28 px the width stays at 0. It starts from
// the full value, never from the label, so a widened card gets its digits back. The tooltip
// carries the full value only while the label is cut.
void TarjetaKpi::cortarValor() {
    const int ancho = std::max(0, contentsRect().width() - 28);
    _valor->setText(_valor->fontMetrics().elidedText(_valorCompleto, Qt::ElideRight, ancho));
    _valor->setToolTip(_valor->text() == _valorCompleto ? QString() : _valorCompleto);
}

GraficosKpiSummary::GraficosKpiSummary(const ErpGraficosProvider* graficos, QWidget* parent)
    : QWidget(parent), _graficos(graficos) {
    setObjectName(QStringLiteral("GraficosKpiSummary"));
    aplicarHojaGraficos(this);
    auto* rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(0, 0, 0, 0);
    rejilla->setSpacing(10);
    const std::array<std::pair<const char*, const char*>, 4> tarjetas = {{
        {"TOTAL INGRESOS", "kpiIngresos"},
        {"TOTAL EGRESOS", "kpiEgresos"},
        {"UTILIDAD NETA", "kpiUtilidad"},
        {"MARGEN OPERATIVO", "kpiMargen"},
    }};
    // Fills row by row: index 2 lands in row 1, column 0. `refrescar` addresses the cards by these
    // same indices, so the order of the table above must match it.
    for (int i = 0; i < 4; ++i) {
        const auto& [titulo, nombre] = tarjetas[static_cast<std::size_t>(i)];
        auto* t = new TarjetaKpi(QString::fromUtf8(titulo), QString::fromLatin1(nombre));
        rejilla->addWidget(t, i / 2, i % 2);
        _tarjetas[static_cast<std::size_t>(i)] = t;
    }
    rejilla->setColumnStretch(0, 1);
    rejilla->setColumnStretch(1, 1);
    refrescar();
}

void GraficosKpiSummary::refrescar() {
    // The provider is held by a QPointer, so once it is destroyed the cards fall back to zeros.
    const bool hay = _graficos != nullptr;
    const double ingresos = hay ? _graficos->totalIngresos() : 0;
    const double gastos = hay ? _graficos->totalGastos() : 0;
    const double neto = hay ? _graficos->balanceNeto() : 0;
    const double margen = hay ? _graficos->margenUtilidad() : 0;
    // Zero counts as a surplus, so an empty period shows the surplus caption and colour, not the
    // deficit ones.
    const bool superavit = neto >= 0;
    _tarjetas[0]->setDatos(core::formatMoney(ingresos), QStringLiteral("Entradas acumuladas"), Rol::exito,
                           "trending_up");
    _tarjetas[1]->setDatos(core::formatMoney(gastos), QStringLiteral("Gastos y compras"), Rol::peligro,
                           "trending_down");
    _tarjetas[2]->setDatos(core::formatMoney(neto),
                           superavit ? QStringLiteral("Superávit operativo") : QStringLiteral("Déficit operativo"),
                           superavit ? Rol::primarioClaro : Rol::peligro,
                           superavit ? core::MaterialIcon("account_balance_wallet") : core::MaterialIcon("money_off"));
    _tarjetas[3]->setDatos(textoMargen(margen), QStringLiteral("Rendimiento sobre ventas"), Rol::violetaClaro,
                           "pie_chart");
}

} // namespace korvel::ui::erp
