/*
 * Builds the pieces of the reports page as plain widgets: a profit chart card, a metrics section,
 * a best sellers card and a tappable entry card. The chart card pulls its state from the shared
 * DashboardProvider each time actualizar() is called, while the metrics and best sellers are
 * handed their data through setDatos() and setProductos(). A tap on a range segment only asks the
 * provider for data; the card's look changes at the next actualizar(). The local helpers make
 * labels, icons and frames without a parent, and the layouts they are added to give them one.
 */
#include "app/presentation/screens/reportes/reportes_cards.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/presentation/providers/dashboard_provider.h"
#include "app/presentation/screens/reportes/grafica_ganancias.h"
#include "app/presentation/screens/reportes/reportes_formato.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pagina_cargando.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <cstdint>

namespace korvel::ui {

namespace {

using theme::Rol;

// The object name is set only when one is passed; labels that are looked up or told apart later
// need it. Colour goes through a style sheet and font through setFont(), so neither call
// overwrites the other.
QLabel* texto(const QString& contenido, int tam, core::FontWeight peso, Rol rol, const QString& nombre = {}) {
    auto* l = new QLabel(contenido);
    if (!nombre.isEmpty()) {
        l->setObjectName(nombre);
    }
    l->setFont(core::AppFonts::font(tam, peso));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(theme::css(rol)));
    return l;
}

QFrame* tarjeta(const QString& nombre, QWidget* parent = nullptr) {
    auto* f = new QFrame(parent);
    f->setObjectName(nombre);
    theme::aplicarEstilo(f, theme::Estilo::tarjeta);
    return f;
}

// The colour is painted into the pixmap here, so a later change of the role's colour reaches the
// icon only when the label is built again.
QLabel* icono(const core::MaterialIcon& glifo, Rol rol, int tam = 22) {
    auto* l = new QLabel;
    l->setPixmap(glifo.icon(tam, theme::color(rol)).pixmap(tam, tam));
    l->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    return l;
}

// The id is what the provider receives and reports back as its range, so it must match the strings
// tested in reportes_formato.cpp. The etiqueta is only shown.
struct Segmento {
    const char* id;
    const char* etiqueta;
};
// The order is the order on screen, and also the index that ties each entry to its button in
// _segmentos.
constexpr Segmento kSegmentos[] = {
    {"1d", "1 día"}, {"1w", "1 semana"}, {"1m", "1 mes"}, {"1y", "1 año"}, {"all", "Todo"},
};

// A tile of the metrics: icon, label and value.
QWidget* metrica(const QString& nombre, const core::MaterialIcon& glifo, Rol rol, const QString& etiqueta) {
    auto* f = tarjeta(nombre);
    auto* fila = new QHBoxLayout(f);
    fila->setContentsMargins(16, 14, 16, 14);
    fila->setSpacing(12);
    fila->addWidget(icono(glifo, rol, 26));
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    col->addWidget(texto(etiqueta, 12, core::FontWeight::medium, Rol::textoSecundario));
    // Starts empty and is named "valor" because fijarValor() finds it by that name; renaming it
    // here alone would leave the tile blank.
    auto* valor = texto(QString(), 20, core::FontWeight::extraBold, Rol::textoPrincipal, QStringLiteral("valor"));
    col->addWidget(valor);
    fila->addLayout(col, 1);
    return f;
}

// Searches the tile's children for the label named "valor". A tile without one is left as it is.
void fijarValor(QWidget* tile, const QString& valor) {
    if (auto* l = tile->findChild<QLabel*>(QStringLiteral("valor"))) {
        l->setText(valor);
    }
}

// One line, cut with an ellipsis when it does not fit.
class EtiquetaCortada : public QLabel {
public:
    using QLabel::QLabel;
    // A plain QLabel asks for the width of its whole text, which would stop a layout from
    // shrinking it. Here the width hint is a fixed 40 and only the height still comes from the
    // font and text.
    QSize minimumSizeHint() const override { return {40, QLabel::minimumSizeHint().height()}; }

protected:
    // Replaces QLabel's own painting. The cut is worked out at each paint from the current width,
    // while text() keeps the full string, so a wider card shows more of the name without setting
    // it again.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        p.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width()));
    }
};

// A frame that behaves like a button for mouse and keyboard. It reports through a callback instead
// of a signal, so it needs no Q_OBJECT in this source file.
class TarjetaTocable : public QFrame {
public:
    explicit TarjetaTocable(std::function<void()> alTocar, QWidget* parent)
        : QFrame(parent), _alTocar(std::move(alTocar)) {
        setCursor(Qt::PointingHandCursor);
        // Without a focus policy the frame would never receive the key presses handled below.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The position is checked on release, so pressing on the card and letting go outside it
        // cancels the tap, as with an ordinary button.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _alTocar) {
            _alTocar();
        }
    }
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && _alTocar) {
            _alTocar();
            return;
        }
        // Keys the card does not use go to the base class, which leaves them unaccepted so that a
        // parent can handle them.
        QFrame::keyPressEvent(e);
    }

private:
    // May be empty; both handlers test it first, since calling an empty std::function throws.
    std::function<void()> _alTocar;
};

} // namespace

// The provider must not be null: the actualizar() call at the end already reads it. That call has
// to stay last because it uses the labels, segments and pages created before it.
ReportesChartCard::ReportesChartCard(std::shared_ptr<DashboardProvider> dashboard, QWidget* parent)
    : QFrame(parent), _dashboard(std::move(dashboard)) {
    setObjectName(QStringLiteral("ReportesChartCard"));
    theme::aplicarEstilo(this, theme::Estilo::tarjeta);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(12);

    auto* cabecera = new QHBoxLayout;
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(2);
    titulos->addWidget(texto(QStringLiteral("Gráfico de Ganancias"), 16, core::FontWeight::bold, Rol::textoPrincipal));
    _subtitulo = texto(QString(), 12, core::FontWeight::regular, Rol::textoSecundario, QStringLiteral("subtitulo"));
    titulos->addWidget(_subtitulo);
    cabecera->addLayout(titulos, 1);
    _total = new QLabel;
    _total->setObjectName(QStringLiteral("totalGrafica"));
    _total->setFont(core::AppFonts::font(13, core::FontWeight::bold));
    _total->setStyleSheet(theme::hoja("color: @primario; background: @primarioFondo; border-radius: 10px; "
                                      "padding: 6px 10px;"));
    cabecera->addWidget(_total, 0, Qt::AlignTop);
    col->addLayout(cabecera);

    auto* selector = new QFrame;
    selector->setObjectName(QStringLiteral("selectorRango"));
    // The rules are scoped to the selector's name so they reach its buttons and nothing else. The
    // ":checked" look depends on each button being checkable.
    selector->setStyleSheet(
        theme::hoja("#selectorRango { background: @superficieApagada; border-radius: 12px; }"
                    "#selectorRango QPushButton { background: transparent; border: none; border-radius: 9px; "
                    "padding: 8px 4px; color: @textoSecundario; font-weight: 500; }"
                    "#selectorRango QPushButton:checked { background: @superficie; color: @textoPrincipal; "
                    "font-weight: 700; border: 1px solid @borde; }"));
    auto* segmentos = new QHBoxLayout(selector);
    segmentos->setContentsMargins(4, 4, 4, 4);
    segmentos->setSpacing(4);
    for (const Segmento& s : kSegmentos) {
        auto* b = new QPushButton(QString::fromUtf8(s.etiqueta));
        b->setObjectName(QStringLiteral("rango_") + QLatin1String(s.id));
        // The buttons are not in an exclusive group. A click toggles its own button, and the next
        // actualizar() sets all of them again from the provider's range, so the highlight follows
        // the provider and not the last click.
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(36);
        // Kept as a QString and captured by value, because the lambda runs long after the loop
        // variable is gone.
        const QString id = QString::fromLatin1(s.id);
        connect(b, &QPushButton::clicked, this, [this, id] {
            Haptics::light();
            _dashboard->cargarDatosGrafica(id, true);
        });
        segmentos->addWidget(b, 1);
        // Must be filled in kSegmentos order: actualizar() compares button i with kSegmentos[i].
        _segmentos.push_back(b);
    }
    col->addWidget(selector);

    auto* area = new QWidget;
    // The height is fixed so that the card does not jump when the area switches between progress,
    // message and chart.
    area->setFixedHeight(200);
    // All four pages are created once and stay in the stack; actualizar() only chooses which one
    // is current.
    _area = new QStackedLayout(area);
    _cargando = crearPaginaCargando(160);
    _error = new QLabel;
    _error->setObjectName(QStringLiteral("errorGrafica"));
    _error->setAlignment(Qt::AlignCenter);
    _error->setWordWrap(true);
    _error->setStyleSheet(theme::hoja("color: @peligro;"));
    _sinVentas = new QLabel(QStringLiteral("Sin ventas en este periodo"));
    _sinVentas->setObjectName(QStringLiteral("sinVentasPeriodo"));
    _sinVentas->setAlignment(Qt::AlignCenter);
    _sinVentas->setStyleSheet(theme::hoja("color: @textoSecundario;"));
    _grafica = new GraficaGananciasInteractiva;
    _area->addWidget(_cargando);
    _area->addWidget(_error);
    _area->addWidget(_sinVentas);
    _area->addWidget(_grafica);
    col->addWidget(area);
    actualizar();
}

// Brings every part of the card in line with the provider: subtitle, total, checked segment, chart
// points and visible page. It requests no data itself, so it can run on each change signal without
// starting another load.
void ReportesChartCard::actualizar() {
    const QString& rango = _dashboard->rangoGrafica();
    _subtitulo->setText(reportes::subtituloRango(rango));
    // The sum is kept in whole cents so that adding many decimal amounts builds up no rounding
    // drift: 10.10 and 20.20 add as 1010 + 2020 = 3030 and are converted back once, to 30.30. With
    // no points the total is zero.
    std::int64_t centavos = 0;
    for (const auto& p : _dashboard->puntosGrafica()) {
        centavos += core::aCentavos(p.ganancia);
    }
    _total->setText(QStringLiteral("Total: ") + core::formatMetaMoney(core::desdeCentavos(centavos)));
    for (size_t i = 0; i < _segmentos.size(); ++i) {
        _segmentos[i]->setChecked(rango == QLatin1String(kSegmentos[i].id));
    }
    // _version starts at the highest quint64, so the first call normally differs from the
    // provider's number and fills the chart. Later calls with the same number skip setPuntos().
    // The range travels together with the points, so the chart keeps the range it was last given
    // until the version moves.
    if (_version != _dashboard->versionGrafica()) {
        _version = _dashboard->versionGrafica();
        _grafica->setPuntos(_dashboard->puntosGrafica(), rango);
    }
    // The order of the tests sets the priority: loading hides an old error and old points, an
    // error hides points, and the "no sales" text appears only when neither applies and the list
    // is empty.
    if (_dashboard->cargandoGrafica()) {
        _area->setCurrentWidget(_cargando);
    } else if (const auto& error = _dashboard->errorGrafica()) {
        _error->setText(QStringLiteral("Error: ") + *error);
        _area->setCurrentWidget(_error);
    } else if (_dashboard->puntosGrafica().empty()) {
        _area->setCurrentWidget(_sinVentas);
    } else {
        _area->setCurrentWidget(_grafica);
    }
}

// Creates the three tiles but does not place them. The first setDatos() puts them in the grid,
// which is also when they get their parent, so the section shows only its heading until then.
ReportesMetricsSection::ReportesMetricsSection(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ReportesMetricsSection"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);
    col->addWidget(
        texto(QStringLiteral("Métricas de los últimos 30 días"), 16, core::FontWeight::bold, Rol::textoPrincipal));
    _rejilla = new QGridLayout;
    _rejilla->setSpacing(12);
    col->addLayout(_rejilla);
    _ingreso = metrica(QStringLiteral("metricaIngresoNeto"), "payments", Rol::exito, QStringLiteral("Ingreso Neto"));
    _ventas =
        metrica(QStringLiteral("metricaVentasTotales"), "receipt_long", Rol::info, QStringLiteral("Ventas Totales"));
    _ticket = metrica(QStringLiteral("metricaTicketPromedio"), "confirmation_number", Rol::violeta,
                      QStringLiteral("Ticket Promedio"));
}

// Fills the tiles and lays them out again on every call, so the caller has to call it after a
// change of width as well as after a change of data.
void ReportesMetricsSection::setDatos(const domain::ResumenUltimos30Dias& resumen, bool ancho) {
    fijarValor(_ingreso, core::formatMetaMoney(resumen.ingresoNeto));
    fijarValor(_ventas, QString::number(resumen.numeroVentas) + QStringLiteral(" pedidos"));
    // The average is shown with two decimals: 1000 of income over 3 sales gives 333.33. With no
    // sales ticketPromedio() returns 0 and nothing is divided.
    fijarValor(_ticket, core::formatMoney(reportes::ticketPromedio(resumen.ingresoNeto, resumen.numeroVentas), 2));
    // The tiles leave their old cells first, so switching between the two arrangements never keeps
    // a tile in a cell of the other. On the first call they are not in the grid yet and
    // removeWidget() does nothing.
    for (QWidget* w : {_ingreso, _ventas, _ticket}) {
        _rejilla->removeWidget(w);
    }
    // The wide case uses a single column because the screen then puts this section in the narrower
    // of its two columns.
    if (ancho) {
        _rejilla->addWidget(_ingreso, 0, 0);
        _rejilla->addWidget(_ventas, 1, 0);
        _rejilla->addWidget(_ticket, 2, 0);
    } else {
        _rejilla->addWidget(_ingreso, 0, 0);
        _rejilla->addWidget(_ventas, 0, 1);
        // Row 1, column 0, one row high and two columns wide: the third tile fills the line under
        // the other two.
        _rejilla->addWidget(_ticket, 1, 0, 1, 2);
    }
}

ReportesTopProductsCard::ReportesTopProductsCard(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("ReportesTopProductsCard"));
    theme::aplicarEstilo(this, theme::Estilo::tarjeta);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 16, 16, 12);
    col->setSpacing(4);
    col->addWidget(texto(QStringLiteral("Productos más vendidos"), 16, core::FontWeight::bold, Rol::textoPrincipal));
    col->addWidget(
        texto(QStringLiteral("Top 5 de los últimos 30 días"), 12, core::FontWeight::regular, Rol::textoSecundario));
    // Holds only what setProductos() adds, which lets that method empty it completely without
    // touching the headings above.
    _filas = new QVBoxLayout;
    _filas->setSpacing(0);
    col->addSpacing(6);
    col->addLayout(_filas);
}

// Rebuilds the whole list from scratch. Neither sorting nor a limit is applied here: the position
// shown is the index in the vector plus one, so the caller must pass the products already ranked
// and cut to the number wanted.
void ReportesTopProductsCard::setProductos(const std::vector<domain::TopProductoEstadistica>& productos) {
    // takeAt() hands over the layout item but does not delete the widget, so both are deleted
    // here. Doing it at once, not later, means old and new rows with the same object names never
    // exist side by side.
    while (QLayoutItem* item = _filas->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The placeholder goes into the same layout as the rows, so the next call removes it in the
    // same way.
    if (productos.empty()) {
        auto* vacio = new QWidget;
        vacio->setObjectName(QStringLiteral("sinProductos"));
        auto* fila = new QVBoxLayout(vacio);
        fila->setContentsMargins(0, 16, 0, 16);
        auto* i = icono("inventory_2", Rol::textoTenue, 32);
        fila->addWidget(i, 0, Qt::AlignHCenter);
        auto* t = texto(QStringLiteral("Sin datos de productos vendidos"), 13, core::FontWeight::medium,
                        Rol::textoSecundario);
        fila->addWidget(t, 0, Qt::AlignHCenter);
        _filas->addWidget(vacio);
        return;
    }
    // Gold, silver and bronze for the first three, blue for the rest.
    const Rol medallas[] = {Rol::avisoEstrella, Rol::bordeFuerte, Rol::naranjaClaro};
    for (size_t i = 0; i < productos.size(); ++i) {
        const auto& p = productos[i];
        auto* fila = new QWidget;
        fila->setObjectName(QStringLiteral("productoTop%1").arg(static_cast<int>(i) + 1));
        // Every row but the last gets a line below it: with three products, rows 1 and 2 have one.
        if (i + 1 < productos.size()) {
            // The attribute tells Qt to paint the style sheet box of a plain QWidget.
            fila->setAttribute(Qt::WA_StyledBackground, true);
            // The rule names the row itself; without a selector the border would also be given to
            // the labels inside it.
            fila->setStyleSheet(theme::hoja("#%1 { border-bottom: 1px solid @borde; }").arg(fila->objectName()));
        }
        auto* h = new QHBoxLayout(fila);
        h->setContentsMargins(0, 10, 0, 10);
        h->setSpacing(12);
        auto* insignia = new QLabel(QString::number(static_cast<int>(i) + 1));
        insignia->setObjectName(QStringLiteral("posicion"));
        insignia->setFixedSize(30, 30);
        insignia->setAlignment(Qt::AlignCenter);
        insignia->setFont(core::AppFonts::font(13, core::FontWeight::extraBold));
        // The array has three entries, so the index is tested before it is used: i = 2 takes the
        // last medal and i = 3 falls to the common colour.
        const Rol fondo = i < 3 ? medallas[i] : Rol::info;
        // The radius of 15 is half of the fixed 30 by 30 size, which makes the badge a circle;
        // change the two together.
        insignia->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 15px;")
                                    .arg(theme::css(fondo), theme::css(Rol::textoInverso)));
        h->addWidget(insignia);
        auto* col = new QVBoxLayout;
        col->setSpacing(2);
        auto* nombre = new EtiquetaCortada(p.nombreProducto);
        nombre->setObjectName(QStringLiteral("nombre"));
        nombre->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
        nombre->setStyleSheet(QStringLiteral("color: %1;").arg(theme::css(Rol::textoPrincipal)));
        // With Ignored the length of the name has no say in the row's width. The label takes what
        // the badge and the amount leave over and cuts its text to fit, so a long name cannot
        // widen the card.
        nombre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The tooltip carries the full name, as the painted one may be cut.
        nombre->setToolTip(p.nombreProducto);
        col->addWidget(nombre);
        col->addWidget(texto(reportes::formatCantidad(p.cantidad) + QStringLiteral(" unidades vendidas"), 12,
                             core::FontWeight::regular, Rol::textoSecundario, QStringLiteral("cantidad")));
        h->addLayout(col, 1);
        auto* monto = texto(core::formatMetaMoney(p.monto), 14, core::FontWeight::bold, Rol::textoPrincipal,
                            QStringLiteral("ingreso"));
        monto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(monto);
        _filas->addWidget(fila);
    }
}

// Returns the base type because the tappable class is local to this file. Without a parent the
// caller has to give the card one; an empty callback makes a card that ignores taps.
QFrame* crearTarjetaReporteProductos(std::function<void()> alTocar, QWidget* parent) {
    auto* f = new TarjetaTocable(std::move(alTocar), parent);
    f->setObjectName(QStringLiteral("tarjetaReporteProductos"));
    theme::aplicarEstilo(f, theme::Estilo::tarjeta);
    auto* h = new QHBoxLayout(f);
    h->setContentsMargins(16, 14, 16, 14);
    h->setSpacing(12);
    h->addWidget(icono("receipt_long", Rol::primario, 28));
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    col->addWidget(
        texto(QStringLiteral("Reporte por Producto y Socios"), 15, core::FontWeight::bold, Rol::textoPrincipal));
    auto* linea = texto(QStringLiteral("Filtra por categoría, horarios e imprime ticket térmico con comisión %"), 12,
                        core::FontWeight::regular, Rol::textoSecundario);
    // Lets the long description break over several lines, so its full width is not forced on a
    // narrow card.
    linea->setWordWrap(true);
    col->addWidget(linea);
    h->addLayout(col, 1);
    h->addWidget(icono("chevron_right", Rol::textoTenue, 22));
    return f;
}

} // namespace korvel::ui
