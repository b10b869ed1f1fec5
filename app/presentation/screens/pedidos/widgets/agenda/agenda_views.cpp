/*
 * Builds the agenda's two layouts as widget trees from a data snapshot and a set of callbacks.
 * Both views first reduce the snapshot to what the day filter lets through, and the lists,
 * headings and summary figures are built from that one result, while the calendar receives the
 * unfiltered lists. The helpers append to a layout the view hands them, so the order of calls in a
 * view is the order on screen. The functions keep no state and update nothing in place: changed
 * data is shown by calling a view again. User actions leave through the callbacks in
 * AgendaVistaAcciones.
 */
#include "app/presentation/screens/pedidos/widgets/agenda/agenda_views.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/screens/agenda/agenda_filtros.h"
#include "app/presentation/screens/pedidos/widgets/agenda/agenda_calendar_month.h"
#include "app/presentation/screens/pedidos/widgets/agenda/agenda_ui.h"
#include "app/presentation/widgets/rueda_carga.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvel::ui {

using core::FontWeight;
using theme::Rol;

namespace {

// The reservations and orders left after the day filter. A view computes this once and passes it
// on, so that the counts in headings and summary cannot disagree with the cards listed below them.
struct Mostrados {
    std::vector<domain::Reservacion> reservaciones;
    std::vector<domain::Venta> ventas;
};

// Reservations come from `visibles` and orders from `ventasMes`, both cut by the same `filtroDia`
// and `hoy`. `anteriores` is not part of this: historial() reads it straight from the data.
Mostrados mostrados(const AgendaVistaDatos& d) {
    return {agenda::reservacionesMostradas(d.visibles, d.filtroDia, d.hoy),
            agenda::ventasMostradas(d.ventasMes, d.filtroDia, d.hoy)};
}

// Hands back two things: the new widget as the result and its vertical layout through `l`, whose
// former value is overwritten. The widget has no parent yet, so the caller must place it in a
// scroller or a layout that takes it over.
QWidget* columna(QVBoxLayout*& l, int margen = 0) {
    auto* w = new QWidget;
    l = new QVBoxLayout(w);
    l->setContentsMargins(margen, margen, margen, margen);
    l->setSpacing(12);
    return w;
}

// Takes `visibles` and `ventasMes` whole, not the filtered lists, so choosing a day does not strip
// the other days' entries from what the calendar receives. The callbacks are matched by position,
// and the two month ones share a type: swapping them would still compile and would turn the arrows
// around.
AgendaCalendarMonth* calendario(const AgendaVistaDatos& d, const AgendaVistaAcciones& a) {
    return new AgendaCalendarMonth(d.mes, d.filtroDia, d.hoy, d.visibles, d.ventasMes,
                                   {a.elegirDia, a.mesAnterior, a.mesSiguiente});
}

// Expects a count above zero; both views check that before calling. `texto` is the rest of the
// sentence after the number: 3 with "reservación(es) por validar en Notificaciones." reads "Tienes
// 3 reservación(es) por validar en Notificaciones."
QWidget* bannerPendientes(int cuenta, const QString& texto, const AgendaVistaAcciones& a) {
    auto* b = agenda_ui::tarjeta(QStringLiteral("bannerPendientes"), theme::color(Rol::violetaBorde));
    // Replaces any sheet already set on this widget. The selector goes by object name, which keeps
    // the border and background off the labels inside, but it matches only while the name here
    // equals the one given to tarjeta().
    b->setStyleSheet(
        QStringLiteral("QFrame#bannerPendientes { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(theme::css(Rol::violetaFondo), theme::css(Rol::violetaBorde)));
    auto* h = new QHBoxLayout(b);
    h->setContentsMargins(12, 8, 8, 8);
    auto* l = agenda_ui::texto(QStringLiteral("Tienes %1 %2").arg(cuenta).arg(texto), 13, FontWeight::semiBold,
                               theme::color(Rol::violetaTexto), true);
    l->setObjectName(QStringLiteral("textoPendientes"));
    h->addWidget(l, 1);
    h->addWidget(agenda_ui::botonTexto(QStringLiteral("Revisar"), theme::color(Rol::violeta), a.abrirNotificaciones,
                                       QStringLiteral("revisarPendientes")));
    return b;
}

// Appends one card per order in the vector's own order; sorting has to be done before. An empty
// vector adds nothing, and the section heading is the caller's task.
void tarjetasPedidos(QVBoxLayout* l, const std::vector<domain::Venta>& ventas, const AgendaTarjetasServicios& t) {
    for (const auto& v : ventas) {
        l->addWidget(new PedidoAgendadoCard(v, t));
    }
}

void tarjetasReservaciones(QVBoxLayout* l, const std::vector<domain::Reservacion>& rs,
                           const AgendaTarjetasServicios& t) {
    for (const auto& r : rs) {
        l->addWidget(new ReservacionCard(r, t));
    }
}

// Appends the history section: the controls, then the earlier orders already loaded. `conCuenta`
// puts their number in the heading, which the desktop view asks for and the mobile one does not.
void historial(QVBoxLayout* l, const AgendaVistaDatos& d, const AgendaVistaAcciones& a,
               const AgendaTarjetasServicios& t, bool conCuenta) {
    // Earlier orders belong to upcoming mode. With a day chosen even the controls are left out, so
    // nothing can be loaded from here until the filter is cleared.
    if (d.filtroDia) {
        return;
    }
    // Added before the check for loaded orders, since with none loaded yet this row holds the
    // button that fetches the first ones.
    l->addWidget(agendaHistoryControls(!d.anteriores.empty(), d.hayMasAnteriores, d.cargandoAnteriores, a));
    if (!d.anteriores.empty()) {
        l->addWidget(agenda_ui::encabezado(conCuenta
                                               ? QStringLiteral("AGENDAS ANTERIORES (%1)").arg(d.anteriores.size())
                                               : QStringLiteral("AGENDAS ANTERIORES"),
                                           QStringLiteral("tituloAnteriores")));
        tarjetasPedidos(l, d.anteriores, t);
    }
}

// One tile of the summary: icon and value on top, label below, all drawn from a single colour.
// `nombre` serves as object name and as style selector, so it must be a plain identifier without
// spaces.
QWidget* metrica(const QString& nombre, const QString& etiqueta, const QString& valor, const QColor& color,
                 core::MaterialIcon icono) {
    auto* w = new QFrame;
    w->setObjectName(nombre);
    w->setAttribute(Qt::WA_StyledBackground);
    // The fade is applied to a copy, because `color` itself is still needed opaque for the icon
    // and the value. Alpha 18 of 255 is about 7 %.
    QColor fondo = color;
    fondo.setAlpha(18);
    w->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: %2; border-radius: 12px; }").arg(nombre, core::cssColor(fondo)));
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(12, 10, 12, 10);
    v->setSpacing(2);
    auto* fila = new QHBoxLayout;
    auto* i = new QLabel;
    i->setPixmap(icono.pixmap(18, color));
    fila->addWidget(i);
    auto* valorL = agenda_ui::texto(valor, 18, FontWeight::extraBold, color);
    // The tiles share this name, so a search for a figure has to start from its own tile, such as
    // "metricaSaldo", and not from the summary card.
    valorL->setObjectName(QStringLiteral("valor"));
    // Ignored makes the layout disregard the text's width, so a long amount cannot push the tile
    // wider than its grid column.
    valorL->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fila->addWidget(valorL, 1);
    v->addLayout(fila);
    auto* e = agenda_ui::texto(etiqueta, 12, FontWeight::medium, theme::color(Rol::textoSecundario));
    // Narrow tiles cut their label rather than widen the column.
    e->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    e->setMinimumWidth(0);
    v->addWidget(e);
    return w;
}

// Takes the figures from the filtered lists in `m`, and from `d` only the chosen day for the
// title. With a filter on, the totals therefore cover what is listed and not the whole month.
QWidget* resumen(const AgendaVistaDatos& d, const Mostrados& m) {
    auto* card = agenda_ui::tarjeta(QStringLiteral("resumenAgenda"), theme::color(Rol::borde));
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(14, 14, 14, 14);
    v->setSpacing(10);
    auto* titulo = agenda_ui::texto(d.filtroDia ? QStringLiteral("Resumen ") + agenda::fechaCompleta(*d.filtroDia)
                                                : QStringLiteral("Resumen Próximos Eventos"),
                                    15, FontWeight::bold, theme::color(Rol::textoPrincipal));
    titulo->setObjectName(QStringLiteral("tituloResumen"));
    v->addWidget(titulo);
    const auto cifras = agenda::metricas(m.ventas, m.reservaciones);
    auto* rejilla = new QGridLayout;
    rejilla->setSpacing(8);
    rejilla->addWidget(metrica(QStringLiteral("metricaCitas"), QStringLiteral("Citas"), QString::number(cifras.citas),
                               theme::color(Rol::primarioProfundo), "event"),
                       0, 0);
    rejilla->addWidget(metrica(QStringLiteral("metricaMesas"), QStringLiteral("Mesas"), QString::number(cifras.mesas),
                               theme::color(Rol::cielo), "table_restaurant"),
                       0, 1);
    // The money figures come with orders. With reservations alone the grid stops after its first
    // row, instead of showing two amounts that have no order behind them.
    if (!m.ventas.empty()) {
        rejilla->addWidget(metrica(QStringLiteral("metricaAnticipos"), QStringLiteral("Anticipos"),
                                   core::formatMetaMoney(cifras.anticipos), theme::color(Rol::exito), "payments"),
                           1, 0);
        rejilla->addWidget(metrica(QStringLiteral("metricaSaldo"), QStringLiteral("Saldo Pendiente"),
                                   core::formatMetaMoney(cifras.saldoPendiente), theme::color(Rol::aviso),
                                   "pending_actions"),
                           1, 1);
    }
    v->addLayout(rejilla);
    return card;
}

} // namespace

// The two flags give four outcomes. More to load and nothing loaded: one "Agendas anteriores"
// button. More to load and some loaded: "Cargar 20 más anteriores" beside "Actuales". Nothing more
// but some loaded: only "Actuales". Neither: an empty row. `cargando` has an effect only when
// there is more to load.
QWidget* agendaHistoryControls(bool conAnteriores, bool hayMas, bool cargando, const AgendaVistaAcciones& a) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("agendaHistoryControls"));
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    if (hayMas) {
        auto* b = agenda_ui::boton(conAnteriores ? QStringLiteral("Cargar 20 más anteriores")
                                                 : QStringLiteral("Agendas anteriores"),
                                   "history", theme::color(Rol::primarioProfundo), false, a.cargarAnteriores,
                                   QStringLiteral("cargarAnteriores"));
        // Disabling the button stops a second request while one is running. Its icon is blanked
        // because the spinner takes that place.
        if (cargando) {
            b->setEnabled(false);
            b->setIcon(QIcon());
            auto* rueda = new RuedaCarga(theme::color(Rol::primarioProfundo), 18, b);
            rueda->setObjectName(QStringLiteral("ruedaAnteriores"));
            // The spinner is a child of the button but in no layout, so it is positioned by hand.
            // The height comes from sizeHint(), as the button has not been laid out yet: a hint of
            // 42 gives (42 - 18) / 2 = 12 from the top.
            rueda->move(12, (b->sizeHint().height() - 18) / 2);
        }
        h->addWidget(b, 1);
    }
    if (conAnteriores) {
        h->addWidget(agenda_ui::boton(QStringLiteral("Actuales"), "today", theme::color(Rol::primarioProfundo), true,
                                      a.volverAActuales, QStringLiteral("volverAActuales")));
    }
    return w;
}

// `conDia` changes only the second line, between the chosen day and upcoming mode; the icon and
// the title stay the same.
QWidget* emptyReservacionesView(bool conDia) {
    auto* card = agenda_ui::tarjeta(QStringLiteral("emptyReservaciones"), theme::color(Rol::borde));
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(20, 24, 20, 24);
    v->setSpacing(6);
    auto* i = new QLabel;
    i->setPixmap(core::MaterialIcon("event_busy").pixmap(36, theme::color(Rol::textoPista)));
    i->setAlignment(Qt::AlignCenter);
    v->addWidget(i);
    auto* t = agenda_ui::texto(QStringLiteral("Sin reservaciones registradas"), 15, FontWeight::bold,
                               theme::color(Rol::textoPrincipal));
    t->setAlignment(Qt::AlignCenter);
    v->addWidget(t);
    auto* s = agenda_ui::texto(conDia ? QStringLiteral("No hay reservaciones agendadas para el día seleccionado.")
                                      : QStringLiteral("No hay reservaciones próximas registradas."),
                               13, FontWeight::medium, theme::color(Rol::textoSecundario), true);
    s->setObjectName(QStringLiteral("textoVacio"));
    s->setAlignment(Qt::AlignCenter);
    v->addWidget(s);
    return card;
}

// Returns a widget without a parent, which the caller must place or delete. Its two columns scroll
// separately, so the calendar and the summary stay in reach while the lists on the right are
// scrolled.
QWidget* agendaDesktopView(const AgendaVistaDatos& d, const AgendaVistaAcciones& a, const AgendaTarjetasServicios& t) {
    const Mostrados m = mostrados(d);
    auto* vista = new QWidget;
    vista->setObjectName(QStringLiteral("agendaDesktopView"));
    auto* h = new QHBoxLayout(vista);
    h->setContentsMargins(16, 12, 16, 16);
    h->setSpacing(16);

    QVBoxLayout* li = nullptr;
    auto* izquierda = columna(li);
    li->addWidget(calendario(d, a));
    li->addWidget(resumen(d, m));
    li->addWidget(agenda_ui::boton(QStringLiteral("Nueva Reservación"), "add", theme::color(Rol::violeta), true,
                                   a.nuevaReservacion, QStringLiteral("nuevaReservacion")));
    li->addStretch();
    auto* areaIzquierda = agenda_ui::desplazable(izquierda, QStringLiteral("agendaColumnaIzquierda"));
    // The left column keeps its 390 at any window size; the right one is added with stretch 1 and
    // takes the rest.
    areaIzquierda->setFixedWidth(390);
    h->addWidget(areaIzquierda);

    QVBoxLayout* ld = nullptr;
    auto* derecha = columna(ld);
    auto* cabecera = agenda_ui::tarjeta(QStringLiteral("agendaCabeceraLista"), theme::color(Rol::borde));
    auto* hc = new QHBoxLayout(cabecera);
    hc->setContentsMargins(14, 12, 10, 12);
    auto* textos = new QVBoxLayout;
    auto* titulo =
        agenda_ui::texto(d.filtroDia ? QStringLiteral("AGENDA: ") + agenda::fechaCompleta(*d.filtroDia).toUpper()
                                     : QStringLiteral("PRÓXIMAS CITAS Y RESERVACIONES"),
                         15, FontWeight::extraBold, theme::color(Rol::textoPrincipal));
    titulo->setObjectName(QStringLiteral("tituloLista"));
    textos->addWidget(titulo);
    auto* cuentas = agenda_ui::texto(QStringLiteral("%1 citas de servicio · %2 reservaciones de mesa")
                                         .arg(m.ventas.size())
                                         .arg(m.reservaciones.size()),
                                     13, FontWeight::medium, theme::color(Rol::textoSecundario));
    cuentas->setObjectName(QStringLiteral("cuentas"));
    textos->addWidget(cuentas);
    hc->addLayout(textos, 1);
    if (d.filtroDia) {
        const QDate dia = *d.filtroDia;
        // Hands the day already chosen back to `elegirDia`, the callback the calendar uses too.
        // The filter is not touched here: what happens next is up to that callback.
        hc->addWidget(agenda_ui::botonTexto(
            QStringLiteral("Ver todas"), theme::color(Rol::primarioProfundo),
            [f = a.elegirDia, dia] {
                if (f) {
                    f(dia);
                }
            },
            QStringLiteral("verTodasLista")));
    }
    ld->addWidget(cabecera);
    if (d.pendientesValidacion > 0) {
        ld->addWidget(bannerPendientes(d.pendientesValidacion,
                                       QStringLiteral("reservación(es) de mesa por validar en Notificaciones."), a));
    }
    // Placed above the current lists, so earlier orders come before the upcoming ones.
    historial(ld, d, a, t, true);
    if (!m.ventas.empty()) {
        ld->addWidget(agenda_ui::encabezado(QStringLiteral("CITAS Y SERVICIOS AGENDADOS (%1)").arg(m.ventas.size()),
                                            QStringLiteral("tituloCitas")));
        tarjetasPedidos(ld, m.ventas, t);
    }
    // Added even with no reservations, reading "(0)", unlike the orders' heading above. One of the
    // three branches below then always puts something under it.
    ld->addWidget(agenda_ui::encabezado(QStringLiteral("RESERVACIONES DE MESA (%1)").arg(m.reservaciones.size()),
                                        QStringLiteral("tituloReservaciones")));
    if (!m.reservaciones.empty()) {
        // Orders without reservations get a one-line note, as the page is not empty: 3 orders and
        // 0 reservations end here. The large empty card is kept for when both lists are empty.
        tarjetasReservaciones(ld, m.reservaciones, t);
    } else if (!m.ventas.empty()) {
        auto* caja = agenda_ui::tarjeta(QStringLiteral("sinReservacionesFecha"), theme::color(Rol::borde));
        auto* hv = new QVBoxLayout(caja);
        hv->setContentsMargins(14, 14, 14, 14);
        hv->addWidget(agenda_ui::texto(QStringLiteral("No hay reservaciones de mesa para esta fecha."), 13,
                                       FontWeight::medium, theme::color(Rol::textoSecundario), true));
        ld->addWidget(caja);
    } else {
        ld->addWidget(emptyReservacionesView(d.filtroDia.has_value()));
    }
    ld->addStretch();
    h->addWidget(agenda_ui::desplazable(derecha, QStringLiteral("agendaColumnaDerecha")), 1);
    return vista;
}

// The same data in a single scrolled column, reservations before orders and without the summary.
// The widget named "agendaMobileView" is the scroller itself, whereas the desktop's named widget
// is a plain one holding two scrollers.
QWidget* agendaMobileView(const AgendaVistaDatos& d, const AgendaVistaAcciones& a,
                          const AgendaTarjetasServicios& servicios) {
    // Copied because the caller's services are const. The narrow flag must be set before the first
    // card is built, and the history's cards come first.
    AgendaTarjetasServicios t = servicios;
    t.angosta = true;
    const Mostrados m = mostrados(d);
    QVBoxLayout* l = nullptr;
    auto* lista = columna(l, 12);
    l->addWidget(calendario(d, a));
    if (d.pendientesValidacion > 0) {
        l->addWidget(bannerPendientes(d.pendientesValidacion,
                                      QStringLiteral("reservación(es) por validar en Notificaciones."), a));
    }
    historial(l, d, a, t, false);
    auto* fila = new QHBoxLayout;
    fila->addWidget(agenda_ui::encabezado(d.filtroDia ? QStringLiteral("RESERVACIONES DEL DÍA")
                                                      : QStringLiteral("PRÓXIMAS RESERVAS"),
                                          QStringLiteral("tituloReservaciones")),
                    1);
    fila->addWidget(agenda_ui::botonTexto(QStringLiteral("Nueva Reservación"), theme::color(Rol::violeta),
                                          a.nuevaReservacion, QStringLiteral("nuevaReservacion")));
    l->addLayout(fila);
    // Depends on reservations alone, so the empty card can appear here with orders listed right
    // below it; the desktop view shows its short note in that case.
    if (m.reservaciones.empty()) {
        l->addWidget(emptyReservacionesView(d.filtroDia.has_value()));
    } else {
        tarjetasReservaciones(l, m.reservaciones, t);
    }
    if (!m.ventas.empty()) {
        l->addWidget(agenda_ui::encabezado(d.filtroDia ? QStringLiteral("PEDIDOS AGENDADOS")
                                                       : QStringLiteral("PRÓXIMOS PEDIDOS AGENDADOS"),
                                           QStringLiteral("tituloCitas")));
        tarjetasPedidos(l, m.ventas, t);
    }
    l->addStretch();
    auto* area = agenda_ui::desplazable(lista, QStringLiteral("agendaMobileView"));
    return area;
}

} // namespace korvel::ui
