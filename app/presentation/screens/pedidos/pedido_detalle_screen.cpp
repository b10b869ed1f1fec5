/*
 * Shows one order as a page with three states, spinner, error and detail, chosen from what
 * PedidoDetalleCarga holds each time it emits changed. The detail is not updated in place:
 * construirDetalle discards the widget tree and builds a narrow or wide one from the order, the
 * selected lines, split mode and the busy flag. Code that changes any of these has to set
 * _formaConstruida to -1 first, or the rebuild is skipped as unnecessary. Button presses go
 * through alPulsar to PedidoDetalleActionsCoordinator, which reports back through the hooks from
 * ganchos. Those callbacks hold a QPointer to the page because they may run after it has been
 * destroyed.
 */
#include "app/presentation/screens/pedidos/pedido_detalle_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/pedidos/pedidos_vistas.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_acciones.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_tarjetas.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_header.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_vehiculo_bloque.h"
#include "app/presentation/screens/pedidos/widgets/meta/pedido_meta_card.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pagina_cargando.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using pedido_detalle::Boton;

namespace {

// Page width, in Qt's logical pixels, from which the detail uses two columns: 749 is still narrow,
// 750 is wide.
constexpr int kAnchoAmplio = 750;

// Wraps the content in an area that scrolls only vertically. The stretch under the content keeps a
// short one at the top instead of spreading it over the whole height. Ownership passes along: the
// area owns the support widget and that one owns the content.
QScrollArea* desplazable(QWidget* contenido) {
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Transparent without style sheets of their own (each would be parsed again at every rebuild): the page's
    // colour shows around the cards it scrolls.
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    auto* soporte = new QWidget;
    soporte->setObjectName(QStringLiteral("soporteDesplazable"));
    soporte->setAutoFillBackground(false);
    auto* l = new QVBoxLayout(soporte);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(contenido);
    l->addStretch();
    area->setWidget(soporte);
    return area;
}

// A bare vertical column without margins. Callers cast its layout() to QVBoxLayout with
// static_cast, so the layout created here has to remain of that type.
QWidget* columna(int espacio = 12) {
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(espacio);
    return w;
}

// Adapts the sales repository to the three blocking reads. The lambdas capture the repository
// handle by value and not the services, since they run later and on another thread, when the
// reference s may no longer be valid.
PedidoDetalleCarga::Lecturas lecturasDe(const PedidoDetalleServicios& s) {
    PedidoDetalleCarga::Lecturas l;
    auto ventas = s.acciones.ventas;
    if (!ventas) {
        // Without a repository the backend read still exists but throws, so a load fails like any
        // other failed read. The local and payment reads stay empty functions.
        l.remota = [](const QString&) -> domain::VentaParaEditar {
            throw std::runtime_error("Sin acceso a los pedidos");
        };
        return l;
    }
    l.local = [ventas](const QString& id) { return ventas->getVentaLocalParaDetalle(id); };
    l.remota = [ventas](const QString& id) { return ventas->getVentaParaEditar(id); };
    l.abonos = [ventas](const QString& negocio, const QString& folio, const QDateTime& desde) {
        return ventas->getAbonosDeVenta(negocio, folio, desde);
    };
    return l;
}

} // namespace

// The services are copied into the first argument and not moved, because lecturasDe reads the same
// object in the same argument list and the order of evaluation is not fixed.
PedidoDetalleScreen::PedidoDetalleScreen(QString idVenta, PedidoDetalleServicios servicios, QWidget* parent)
    : PedidoDetalleScreen(std::move(idVenta), servicios, lecturasDe(servicios), parent) {}

// Takes the reads from the caller, so the page can run on other sources than the repository. The
// order of the steps matters: the loader exists before the retry button connects to it, and all
// three states exist before the first mostrar.
PedidoDetalleScreen::PedidoDetalleScreen(QString idVenta, PedidoDetalleServicios servicios,
                                         PedidoDetalleCarga::Lecturas lecturas, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("PedidoDetalleScreen"));
    // The page's colour through the palette: a style sheet here would restyle every card at each rebuild.
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, core::brand::pageBackground);
    setPalette(fondo);
    setAutoFillBackground(true);
    // Child of the page, so it is deleted with it and needs no release of its own.
    _carga = new PedidoDetalleCarga(std::move(idVenta), std::move(lecturas), this);

    auto* columnaPagina = new QVBoxLayout(this);
    columnaPagina->setContentsMargins(0, 0, 0, 0);
    columnaPagina->setSpacing(0);
    // While nothing is shown yet; the order's own header leads back once it is.
    _cabeceraPagina = new PageHeader(QStringLiteral("Detalle del pedido"));
    columnaPagina->addWidget(_cabeceraPagina);
    auto* cuerpo = new QWidget;
    _estados = new QStackedLayout(cuerpo);
    columnaPagina->addWidget(cuerpo, 1);

    _spinner = crearPaginaCargando();
    _spinner->setObjectName(QStringLiteral("detalleCargando"));
    _estados->addWidget(_spinner);

    _error = new QWidget;
    _error->setObjectName(QStringLiteral("PedidoDetalleError"));
    auto* ce = new QVBoxLayout(_error);
    ce->setSpacing(12);
    // This stretch and the one after the button keep the icon, text and button together in the
    // middle of the height.
    ce->addStretch();
    auto* icono = new QLabel;
    icono->setAlignment(Qt::AlignCenter);
    icono->setPixmap(core::MaterialIcon("error_outline").pixmap(48, core::brand::danger, devicePixelRatioF()));
    ce->addWidget(icono);
    _errorTexto = new QLabel;
    _errorTexto->setObjectName(QStringLiteral("detalleErrorTexto"));
    _errorTexto->setAlignment(Qt::AlignCenter);
    _errorTexto->setWordWrap(true);
    _errorTexto->setFont(core::AppFonts::font(14, core::FontWeight::medium));
    _errorTexto->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::text.name()));
    ce->addWidget(_errorTexto);
    auto* reintentar = new QPushButton(QStringLiteral("Reintentar"));
    reintentar->setObjectName(QStringLiteral("detalleReintentar"));
    reintentar->setCursor(Qt::PointingHandCursor);
    reintentar->setFixedHeight(44);
    reintentar->setStyleSheet(theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; "
                                          "border-radius: 12px; font-weight: 700; padding: 0 24px; }")
                                  .arg(core::brand::primary.name()));
    // Retry goes straight to the loader; the result returns through changed like that of any other
    // load.
    connect(reintentar, &QPushButton::clicked, _carga, &PedidoDetalleCarga::recargar);
    ce->addWidget(reintentar, 0, Qt::AlignCenter);
    ce->addStretch();
    _estados->addWidget(_error);

    _detalle = new QWidget;
    _detalle->setObjectName(QStringLiteral("detalleContenido"));
    _detalleLayout = new QVBoxLayout(_detalle);
    _detalleLayout->setContentsMargins(0, 0, 0, 0);
    _estados->addWidget(_detalle);

    connect(_carga, &PedidoDetalleCarga::changed, this, [this] {
        // New data leaves the page's size alone, so the layout number would come out the same and
        // the old order would stay on screen. Real layouts are numbered from 0 to 7, so -1 matches
        // none of them.
        _formaConstruida = -1;
        mostrar();
    });
    // The signal is connected before this call, so a change emitted during it is not lost. The
    // mostrar that follows sets the first state even if nothing was emitted; if something was, it
    // finds the layout already built and only selects the page again.
    _carga->recargar();
    mostrar();
    // After the first frame: the tip line names the server from the staff list.
    QTimer::singleShot(0, this, [s = _s] {
        if (s.asegurarPersonal) {
            s.asegurarPersonal();
        }
    });
}

// Read from the stack's current page and not from the loader, so it tells what is really on
// screen.
QString PedidoDetalleScreen::estadoMostrado() const {
    const QWidget* actual = _estados->currentWidget();
    return actual == _spinner ? QStringLiteral("spinner")
           : actual == _error ? QStringLiteral("error")
                              : QStringLiteral("detalle");
}

// An order in hand comes first: a reload keeps it visible instead of going back to the spinner,
// and so does a reload that fails. The error text is used only when nothing is loading and there
// is no order.
void PedidoDetalleScreen::mostrar() {
    const auto& detalle = _carga->detalle();
    if (!detalle && _carga->cargando()) {
        _cabeceraPagina->show();
        _estados->setCurrentWidget(_spinner);
        return;
    }
    if (!detalle) {
        _cabeceraPagina->show();
        _errorTexto->setText(_carga->error());
        _estados->setCurrentWidget(_error);
        return;
    }
    // Built before the switch, so the stack never turns to an empty detail. The page header goes
    // away here because the order's header has its own way back.
    construirDetalle();
    _cabeceraPagina->hide();
    _estados->setCurrentWidget(_detalle);
}

void PedidoDetalleScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize can come before any order has arrived, and then there is nothing to build.
    // Afterwards most of these calls end at once: going from 700 to 740 wide keeps the same
    // layout.
    if (_carga->detalle()) {
        construirDetalle();
    }
}

// Needs a loaded order, since the optional is read directly. It rebuilds when the layout number
// differs from the last one built, which is why the other methods reset that number to force it.
void PedidoDetalleScreen::construirDetalle() {
    const auto& d = *_carga->detalle();
    const int ancho = width();
    const int alto = height();
    const bool amplio = ancho >= kAnchoAmplio;
    // Wide layouts also depend on the right column's width and whether it scrolls as a whole.
    const int forma = amplio ? 1 + (ancho >= 1020 ? 2 : 0) + (alto >= 620 ? 4 : 0) : 0;
    // Every size that leads to a different layout has its own number: 600 wide is 0, 800 by 600 is
    // 1, 1100 by 700 is 1 + 2 + 4 = 7. A resize within the same number keeps the widgets and their
    // scroll positions.
    if (forma == _formaConstruida) {
        return;
    }
    _formaConstruida = forma;
    // takeAt hands over the layout item but not its widget, so each is released separately. The
    // widget is hidden now and deleted later because the rebuild may have been started by a click
    // inside it, for example on a line of the items card, and its handler is still running.
    while (auto* item = _detalleLayout->takeAt(0)) {
        if (auto* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // The old bar goes away with the old tree; barra sets the pointer again during the build
    // below.
    _acciones = nullptr;
    auto* centro = new QWidget;
    auto* fila = new QHBoxLayout(centro);
    fila->setContentsMargins(0, 0, 0, 0);
    QWidget* contenido = amplio ? contenidoAncho(d, ancho, alto) : contenidoAngosto(d);
    contenido->setMaximumWidth(amplio ? 1180 : 600);
    // Centred: past its widest, the space goes to both sides.
    fila->addStretch(1);
    // With 1000 parts against 1 on each side, the content takes almost all the width until it
    // reaches its maximum. On a page 1400 wide the content stops at 1180 and about 110 is left on
    // each side.
    fila->addWidget(contenido, 1000);
    fila->addStretch(1);
    _detalleLayout->addWidget(centro);
    centro->show();
}

QWidget* PedidoDetalleScreen::alertaDevolucion() const {
    auto* alerta = new QLabel(
        QStringLiteral("El repartidor reportó que el cliente no salió. Pedido pendiente de devolución física."));
    alerta->setObjectName(QStringLiteral("alertaDevolucion"));
    alerta->setWordWrap(true);
    alerta->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
    alerta->setStyleSheet(theme::hoja("background: @avisoSuave; color: @avisoProfundo; border: 1px solid %1; "
                                      "border-radius: 12px; padding: 12px;")
                              .arg(core::brand::warning.name()));
    return alerta;
}

// The card receives the split mode and selection as they are now, so a change in either needs a
// new card.
QWidget* PedidoDetalleScreen::tarjetaItems(const DetallePedido& d) {
    QPointer<PedidoDetalleScreen> yo(this);
    return new PedidoItemsCard(
        d.venta, d.drafts, _modoDivision, _seleccion,
        [yo](const QString& id) {
            if (yo) {
                yo->alternarLinea(id);
            }
        },
        [yo](const domain::DetalleVenta& linea) {
            // The order is read again at the moment of the click: a reload may have replaced the
            // one this card was built from, and a captured reference to it would no longer hold.
            // While another action is running the click is ignored.
            if (yo && !yo->_procesando && yo->_carga->detalle()) {
                const auto& d = *yo->_carga->detalle();
                PedidoDetalleActionsCoordinator::cancelarItem(yo, linea, d.drafts, d.venta, yo->_s, yo->ganchos());
            }
        });
}

// The buttons depend on the order, the role, split mode and the selected total, all fixed when the
// bar is created, so the page rebuilds it when one of them changes. Without a role function the
// role is nullopt. The bar is also kept in _acciones for the accessor.
QWidget* PedidoDetalleScreen::barra(const DetallePedido& d, bool ancho) {
    const auto rol = _s.acciones.rol ? _s.acciones.rol() : std::nullopt;
    QPointer<PedidoDetalleScreen> yo(this);
    _acciones = new PedidoAcciones(pedido_detalle::barraAcciones(d.venta, rol, _modoDivision, totalSeleccion()), ancho,
                                   _procesando, [yo](Boton b) {
                                       if (yo) {
                                           yo->alPulsar(b);
                                       }
                                   });
    return _acciones;
}

// One scrolling column with the action bar outside it, so the buttons stay in view however long
// the order is.
QWidget* PedidoDetalleScreen::contenidoAngosto(const DetallePedido& d) {
    auto* pagina = columna(0);
    auto* col = static_cast<QVBoxLayout*>(pagina->layout());
    auto* lista = columna();
    auto* l = static_cast<QVBoxLayout*>(lista->layout());
    l->setContentsMargins(12, 12, 12, 12);
    l->addWidget(new PedidoHeader(d.venta, accionesHeader()));
    if (pedido_detalle::hechos(d.venta, std::nullopt).devolucionPendiente) {
        l->addWidget(alertaDevolucion());
    }
    l->addWidget(tarjetaMeta(d, false));
    if (esAutolavado(d)) {
        l->addWidget(bloqueVehiculo(d));
    }
    // Null means this order has no checklist, and nothing is added.
    if (QWidget* checklist = tarjetaChecklist(d)) {
        l->addWidget(checklist);
    }
    l->addWidget(tarjetaItems(d));
    l->addWidget(new PedidoTotalesCard(d.venta, d.abonos, _s.mesero ? _s.mesero(d.venta) : std::nullopt));
    l->addStretch();
    col->addWidget(desplazable(lista), 1);
    col->addWidget(barra(d, false));
    return pagina;
}

QWidget* PedidoDetalleScreen::contenidoAncho(const DetallePedido& d, int ancho, int alto) {
    auto* pagina = columna();
    auto* col = static_cast<QVBoxLayout*>(pagina->layout());
    col->setContentsMargins(16, 16, 16, 16);
    col->addWidget(new PedidoHeaderDesktop(d.venta, esAutolavado(d), accionesHeader()));
    auto* columnas = new QHBoxLayout;
    columnas->setSpacing(16);

    auto* izquierda = columna();
    auto* li = static_cast<QVBoxLayout*>(izquierda->layout());
    if (pedido_detalle::hechos(d.venta, std::nullopt).devolucionPendiente) {
        li->addWidget(alertaDevolucion());
    }
    // The wide vehicle card needs both a car-wash order and a factory for it in the services. When
    // there is one, tarjetaMeta is asked to leave its own vehicle part out, so the vehicle does
    // not appear twice.
    QWidget* vehiculo =
        esAutolavado(d) && _s.tarjetaVehiculoAncha ? _s.tarjetaVehiculoAncha(d.venta, recargarFn()) : nullptr;
    if (vehiculo != nullptr) {
        li->addWidget(vehiculo);
    }
    li->addWidget(tarjetaMeta(d, true, vehiculo != nullptr));
    if (QWidget* checklist = tarjetaChecklist(d)) {
        li->addWidget(checklist);
    }
    li->addStretch();
    columnas->addWidget(desplazable(izquierda), 1);

    // The 1020 here and the 620 below are the same limits construirDetalle uses for the layout
    // number. They have to change together, or a resize across one of them would not rebuild the
    // column.
    const int anchoDerecha = ancho >= 1020 ? 420 : 350;
    auto* totales = new PedidoTotalesCard(d.venta, d.abonos, _s.mesero ? _s.mesero(d.venta) : std::nullopt);
    QWidget* derecha = nullptr;
    if (alto >= 620) {
        // The lines scroll within what is left; totals and actions stay in view.
        derecha = columna();
        auto* ld = static_cast<QVBoxLayout*>(derecha->layout());
        ld->addWidget(desplazable(tarjetaItems(d)), 1);
        ld->addWidget(totales);
        ld->addWidget(barra(d, true));
    } else {
        // On a page less than 620 high, fixed totals and buttons would leave the lines too little
        // room, so the whole right column scrolls as one.
        auto* todo = columna();
        auto* lt = static_cast<QVBoxLayout*>(todo->layout());
        lt->addWidget(tarjetaItems(d));
        lt->addWidget(totales);
        lt->addWidget(barra(d, true));
        lt->addStretch();
        derecha = desplazable(todo);
    }
    derecha->setObjectName(QStringLiteral("detalleColumnaDerecha"));
    derecha->setFixedWidth(anchoDerecha);
    columnas->addWidget(derecha);
    col->addLayout(columnas, 1);
    return pagina;
}

// Without a vehicle or without the orders provider the answer is no, and the lines are not looked
// at.
bool PedidoDetalleScreen::esAutolavado(const DetallePedido& d) const {
    if (!pedidos::tieneVehiculo(d.venta) || !_s.acciones.pedidos) {
        return false;
    }
    // The rule takes a plain list of drafts, so the names paired with them are dropped. The copy
    // only has to last for the call.
    std::vector<domain::DetalleVentaDraft> lineas;
    lineas.reserve(d.drafts.size());
    for (const auto& [id, draft] : d.drafts) {
        lineas.push_back(draft);
    }
    return pedidos::ventaTieneAutolavado(d.venta, _s.acciones.pedidos->lineas(), &lineas);
}

// A factory in the services replaces the standard card. Both ways receive the same four options,
// so an option added to one belongs in the other too.
QWidget* PedidoDetalleScreen::tarjetaMeta(const DetallePedido& d, bool escritorio, bool ocultarVehiculo) {
    if (_s.tarjetaMeta) {
        return _s.tarjetaMeta(this, d.venta, d.drafts, {escritorio, ocultarVehiculo, alAsignarMesa(), recargarFn()});
    }
    return new PedidoMetaCard(d.venta, d.drafts, {escritorio, ocultarVehiculo, alAsignarMesa(), recargarFn()}, {});
}

// Returns null without a factory or when the order's origin is not "mandado"; an order with no
// origin counts as an empty one and gets no checklist either. Callers check for null.
QWidget* PedidoDetalleScreen::tarjetaChecklist(const DetallePedido& d) {
    if (!_s.tarjetaChecklist || d.venta.origenVenta.value_or(QString()) != u"mandado") {
        return nullptr;
    }
    return _s.tarjetaChecklist(d.venta, recargarFn());
}

// The callback keeps its own copy of the order because it outlives the reference d.
QWidget* PedidoDetalleScreen::bloqueVehiculo(const DetallePedido& d) {
    QPointer<PedidoDetalleScreen> yo(this);
    return new PedidoVehiculoBloque(d.venta, [yo, venta = d.venta](pedidos_card_vehiculo::AccionLavado accion) {
        if (!yo) {
            // With the page gone there is nothing to do, but the caller still gets a finished
            // future it can wait on.
            return QtFuture::makeReadyFuture();
        }
        return PedidoDetalleActionsCoordinator::faseLavado(yo, venta, accion, yo->_s, yo->ganchos());
    });
}

// Copy and print look up the order when pressed, not when the header is built, so they work with
// what is loaded at that moment. Going back uses the same hook the actions use to close the page.
AccionesHeader PedidoDetalleScreen::accionesHeader() {
    QPointer<PedidoDetalleScreen> yo(this);
    AccionesHeader a;
    a.atras = ganchos().cerrar;
    a.recargar = recargarFn();
    a.copiar = [yo] {
        if (yo && yo->_carga->detalle()) {
            PedidoDetalleActionsCoordinator::copiarDatos(yo, yo->_carga->detalle()->venta, yo->_s);
        }
    };
    a.imprimir = [yo](const QString& clave) {
        if (yo && yo->_carga->detalle()) {
            const auto& d = *yo->_carga->detalle();
            PedidoDetalleActionsCoordinator::reimprimir(yo, d.venta, d.drafts, clave, yo->_s);
        }
    };
    return a;
}

std::function<void()> PedidoDetalleScreen::recargarFn() {
    return ganchos().recargar;
}

// An empty function tells the card that there is no table picker. Otherwise the order is read at
// the click, and clicks during another action are ignored.
std::function<void()> PedidoDetalleScreen::alAsignarMesa() {
    if (!_s.elegirMesa) {
        return {};
    }
    QPointer<PedidoDetalleScreen> yo(this);
    return [yo] {
        if (yo && !yo->_procesando && yo->_carga->detalle()) {
            PedidoDetalleActionsCoordinator::asignarMesa(yo, yo->_carga->detalle()->venta, yo->_s, yo->ganchos());
        }
    };
}

// Made anew at each call and holding only a QPointer, so an action may keep the hooks for as long
// as it runs; once the page is gone they do nothing.
GanchosDetalle PedidoDetalleScreen::ganchos() {
    QPointer<PedidoDetalleScreen> yo(this);
    GanchosDetalle g;
    g.procesando = [yo](bool valor) {
        if (yo) {
            yo->setProcesando(valor);
        }
    };
    g.recargar = [yo] {
        if (yo) {
            yo->_carga->recargar();
        }
    };
    g.cerrar = [yo] {
        if (!yo) {
            return;
        }
        // Closes only while this page is on top of the stack. If another page has been opened over
        // it in the meantime, pop would take away that one.
        if (auto* pila = PageStack::of(yo); pila != nullptr && pila->top() == yo) {
            pila->pop();
        }
    };
    return g;
}

void PedidoDetalleScreen::alPulsar(Boton boton) {
    const auto& detalle = _carga->detalle();
    // Presses that arrive while an action is running are dropped, so a double press does not start
    // a second one.
    if (!detalle || _procesando) {
        return;
    }
    // A copy, because an action can lead to a reload that replaces the loaded order while this one
    // is still in use.
    const domain::Venta venta = detalle->venta;
    using C = PedidoDetalleActionsCoordinator;
    switch (boton) {
    case Boton::cobrar:
        C::cobrar(this, venta, _s, ganchos());
        return;
    case Boton::cobrarSeleccion: {
        QPointer<PedidoDetalleScreen> yo(this);
        // The ids come from a QSet, so their order in the list is not fixed. The last argument is
        // the callback that leaves split mode, empties the selection and rebuilds.
        C::cobrarSeleccion(this, venta, QStringList(_seleccion.begin(), _seleccion.end()), totalSeleccion(), _s,
                           ganchos(), [yo] {
                               if (yo) {
                                   yo->_modoDivision = false;
                                   yo->_seleccion.clear();
                                   yo->_formaConstruida = -1;
                                   yo->construirDetalle();
                               }
                           });
        return;
    }
    case Boton::entregarARepartidor:
        C::entregarARepartidor(this, venta, _s, ganchos());
        return;
    case Boton::editar:
        C::editar(this, venta, detalle->drafts, _s);
        return;
    case Boton::cancelar:
        C::cancelarPedido(this, venta, _s, ganchos());
        return;
    // Three buttons with different labels lead to the same action.
    case Boton::marcarEntregado:
    case Boton::limpiarMesa:
    case Boton::cargarARepartidor:
        C::marcarEntregado(this, venta, _s, ganchos());
        return;
    case Boton::confirmarDevolucion:
        C::confirmarDevolucion(this, venta, _s, ganchos());
        return;
    case Boton::precuenta:
        C::imprimirPrecuenta(this, venta, _s);
        return;
    case Boton::propina:
        C::editarPropina(this, venta, _s, ganchos());
        return;
    // Entering and leaving split mode is one toggle, so both buttons call it.
    case Boton::dividir:
    case Boton::cancelarDivision:
        alternarDivision();
        return;
    }
}

// A repeated value returns early and saves a rebuild. A real change needs one because the bar is
// told whether the page is busy only when it is created.
void PedidoDetalleScreen::setProcesando(bool valor) {
    if (_procesando == valor) {
        return;
    }
    _procesando = valor;
    _formaConstruida = -1;
    construirDetalle();
}

// Adds the line or takes it out if it was already selected. The rebuild redraws the mark on the
// line and gives the bar the new total.
void PedidoDetalleScreen::alternarLinea(const QString& idDetalle) {
    if (_seleccion.contains(idDetalle)) {
        _seleccion.remove(idDetalle);
    } else {
        _seleccion.insert(idDetalle);
    }
    _formaConstruida = -1;
    construirDetalle();
}

void PedidoDetalleScreen::alternarDivision() {
    Haptics::selection();
    _modoDivision = !_modoDivision;
    // Emptied on the way in and on the way out, so lines chosen in an earlier split never carry
    // over.
    _seleccion.clear();
    _formaConstruida = -1;
    construirDetalle();
}

// Adds up the order's own lines that are selected: with lines of 80, 45.50 and 30 and the first
// two chosen it gives 125.50. An id left in the selection that the reloaded order no longer has
// adds nothing, and without an order the total is 0.
double PedidoDetalleScreen::totalSeleccion() const {
    double total = 0.0;
    if (const auto& d = _carga->detalle()) {
        for (const auto& linea : d->venta.detalles) {
            if (_seleccion.contains(linea.idDetalle)) {
                total += linea.subtotal;
            }
        }
    }
    return total;
}

} // namespace korvel::ui
