/*
 * Builds the order's card from three sources: the order and drafts it holds, the optional service
 * functions and the options of the screen. Facts from the services go into meta_card::filas, whose
 * result becomes row widgets in a grid, and meta_card::pie picks the foot below them. A change in
 * a watched holder rebuilds the content on a later turn of the event loop, whereas a resize only
 * moves the existing rows. Clicks on action rows go to ejecutar, which opens the dialog or calls
 * the screen's callback; the held order is not altered here.
 */
#include "app/presentation/screens/pedidos/widgets/meta/pedido_meta_card.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/screens/pedidos/widgets/meta/meta_dialogs.h"
#include "app/presentation/screens/pedidos/widgets/meta/meta_direccion_section.h"
#include "app/presentation/screens/pedidos/widgets/meta/meta_row.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::Venta;
using meta_card::AccionFila;

PedidoMetaCard::PedidoMetaCard(const Venta& venta, DraftsMeta drafts, Opciones opciones, MetaCardServicios servicios,
                               QWidget* parent)
    : QFrame(parent), _venta(venta), _drafts(std::move(drafts)), _o(std::move(opciones)), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("pedidoMetaCard"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        theme::hoja("#pedidoMetaCard { background: @superficie; border: 1px solid @borde; border-radius: 16px; }"));
    _cuerpo = new QVBoxLayout(this);
    _cuerpo->setContentsMargins(14, 14, 14, 14);
    _cuerpo->setSpacing(6);
    for (const auto& aviso : _s.avisos) {
        // Every holder it reads notifies through its own `changed()`.
        if (aviso && aviso->metaObject()->indexOfSignal("changed()") >= 0) {
            connect(aviso.data(), SIGNAL(changed()), this, SLOT(programarReconstruccion()));
        }
    }
    // Must come last, since it reads the services and adds to the layout set up above.
    reconstruir();
}

void PedidoMetaCard::programarReconstruccion() {
    // Several holders notify in one turn: the card is built once after them.
    if (_reconstruccionPendiente) {
        return;
    }
    _reconstruccionPendiente = true;
    // The card is the timer's context, so a card destroyed meanwhile is not rebuilt. The flag is
    // cleared before the rebuild, which lets a notification raised during it schedule another.
    QTimer::singleShot(0, this, [this] {
        _reconstruccionPendiente = false;
        reconstruir();
    });
}

// Each service function may be left empty. The printed mark then comes from the order, the time
// from the system clock, the car wash answer is false, and the role and attendant stay unset.
meta_card::HechosMeta PedidoMetaCard::hechos(const Venta& venta, const DraftsMeta& drafts, const MetaCardServicios& s) {
    meta_card::HechosMeta h;
    h.rol = s.rol ? s.rol() : std::nullopt;
    h.atendidoPor = s.atendidoPor ? s.atendidoPor(venta) : std::nullopt;
    h.ticketImpreso = s.ticketImpreso ? s.ticketImpreso(venta) : venta.ticketImpreso;
    h.esAutolavado = s.esAutolavado && s.esAutolavado(venta, drafts);
    h.ahora = s.ahora ? s.ahora() : QDateTime::currentDateTime();
    return h;
}

// The pointers are good until the next rebuild, which replaces the rows.
std::vector<QWidget*> PedidoMetaCard::filasMostradas() const {
    return _widgetsFilas;
}

void PedidoMetaCard::reconstruir() {
    // The old content remains a child of the card until its deferred deletion, so it is hidden to
    // keep it from showing with the new one. Deferring also spares a widget whose own handler is
    // still running.
    if (_contenido != nullptr) {
        _cuerpo->removeWidget(_contenido);
        _contenido->hide();
        _contenido->deleteLater();
    }
    // These point into the old content and must be dropped before new rows are made.
    _widgetsFilas.clear();
    _banner = nullptr;
    _contenido = new QWidget;
    auto* col = new QVBoxLayout(_contenido);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    if (_o.esDesktop) {
        auto* t = new QLabel(QStringLiteral("INFORMACIÓN DEL PEDIDO"));
        t->setObjectName(QStringLiteral("tituloMeta"));
        t->setFont(core::AppFonts::font(11, core::FontWeight::bold));
        t->setStyleSheet(theme::hoja("color: @textoSecundario; letter-spacing: 1px;"));
        col->addWidget(t);
    }
    // Without the service, or without a pending request for this order, there is no banner and
    // _banner stays null.
    if (const auto solicitud = _s.solicitudPendiente ? _s.solicitudPendiente(_venta.idVenta) : std::nullopt) {
        _banner = new QLabel(meta_card::textoSolicitudPendiente(*solicitud));
        _banner->setObjectName(QStringLiteral("bannerSolicitud"));
        _banner->setWordWrap(true);
        _banner->setFont(core::AppFonts::font(12, core::FontWeight::semiBold));
        _banner->setStyleSheet(theme::hoja("background: @avisoFondo; color: @avisoProfundo; border: 1px solid "
                                           "@avisoBorde; border-radius: 10px; padding: 8px 10px;"));
        col->addWidget(_banner);
    }
    _filas = meta_card::filas(_venta, hechos(_venta, _drafts, _s), _o.ocultarVehiculo);
    // Handlers hold this guarded pointer and do nothing once the card is gone.
    const QPointer<PedidoMetaCard> yo(this);
    for (const auto& f : _filas) {
        QWidget* w = nullptr;
        if (f.esTelefono) {
            // With no WhatsApp service an empty function is passed, which makes the row leave out
            // its chip. The last argument of the call is true only for an order in the preparado
            // state, read at the click.
            w = new MetaPhoneRow(f, _s.enviarWhatsApp ? std::function<void()>([yo] {
                                     if (yo) {
                                         yo->_s.enviarWhatsApp(yo, yo->_venta,
                                                               yo->_venta.estadoPedido ==
                                                                   domain::EstadoPedido::preparado);
                                     }
                                 })
                                                      : std::function<void()>());
        } else {
            std::function<void()> accion;
            // Assigning a table needs the screen's callback and editing the tip needs its service;
            // any other action except ninguna is available as it is. An unavailable one leaves the
            // handler empty, so MetaRow shows no button.
            const bool disponible = (f.accion == AccionFila::asignarMesa && _o.onAsignarMesa) ||
                                    (f.accion == AccionFila::editarPropina && _s.editarPropina) ||
                                    (f.accion != AccionFila::ninguna && f.accion != AccionFila::asignarMesa &&
                                     f.accion != AccionFila::editarPropina);
            if (disponible) {
                accion = [yo, a = f.accion] {
                    if (yo) {
                        yo->ejecutar(a);
                    }
                };
            }
            w = new MetaRow(f, accion);
        }
        _widgetsFilas.push_back(w);
    }
    _cuadricula = new QGridLayout;
    _cuadricula->setContentsMargins(0, 0, 0, 0);
    _cuadricula->setHorizontalSpacing(16);
    _cuadricula->setVerticalSpacing(2);
    col->addLayout(_cuadricula);
    // The column count and the grid must be set before the rows are placed, because filasEnteras
    // reads both. The width may not be final yet; resizeEvent corrects the layout later.
    _columnas = meta_card::columnas(_o.esDesktop, contentsRect().width());
    colocarFilas();

    switch (meta_card::pie(_venta)) {
    case meta_card::Pie::mandado: {
        if (_o.esDesktop) {
            col->addSpacing(6);
        }
        // A missing or blank place name is replaced by a general one, so the errand row has a text
        // to show.
        const auto lugar = [](const std::optional<QString>& t, const QString& respaldo) {
            return t && !t->trimmed().isEmpty() ? t->trimmed() : respaldo;
        };
        col->addWidget(new MetaMandadoMapsRow(_venta, QStringLiteral("Origen"),
                                              lugar(_venta.nombreOrigen, QStringLiteral("Establecimiento Origen")),
                                              _venta.linkOrigen, true, _o.onRecargar, _s.direccion));
        col->addWidget(new MetaMandadoMapsRow(_venta, QStringLiteral("Destino"),
                                              lugar(_venta.nombreDestino, QStringLiteral("Domicilio Cliente")),
                                              _venta.linkDestino, false, _o.onRecargar, _s.direccion));
        break;
    }
    case meta_card::Pie::direccion:
        if (_o.esDesktop) {
            col->addSpacing(6);
        }
        col->addWidget(new MetaDireccionSection(_venta, _drafts, _s.direccion));
        break;
    case meta_card::Pie::ninguno:
        break;
    }
    _cuerpo->addWidget(_contenido);
}

std::vector<bool> PedidoMetaCard::filasEnteras() const {
    // A row whose value and button do not fit half the card takes the whole width rather than cut its value.
    const int mitad = (contentsRect().width() - _cuadricula->horizontalSpacing()) / 2;
    std::vector<bool> enteras;
    for (const QWidget* w : _widgetsFilas) {
        // Phone rows fail this cast and rows without a button are excluded too, so they stay in
        // one cell. With a single column no row is marked, as each has the full width already.
        const auto* fila = qobject_cast<const MetaRow*>(w);
        enteras.push_back(_columnas == 2 && fila != nullptr && fila->boton() != nullptr &&
                          fila->anchoCompleto() > mitad);
    }
    return enteras;
}

// Also runs on a grid already filled, so the rows are taken out before they get new cells. The
// result kept in _enteras is what resizeEvent compares against.
void PedidoMetaCard::colocarFilas() {
    for (auto* w : _widgetsFilas) {
        _cuadricula->removeWidget(w);
    }
    _enteras = filasEnteras();
    int fila = 0;
    int columna = 0;
    for (std::size_t i = 0; i < _widgetsFilas.size(); ++i) {
        if (_enteras[i]) {
            fila += columna == 0 ? 0 : 1;
            _cuadricula->addWidget(_widgetsFilas[i], fila++, 0, 1, 2);
            columna = 0;
            continue;
        }
        _cuadricula->addWidget(_widgetsFilas[i], fila, columna);
        if (++columna == _columnas) {
            columna = 0;
            ++fila;
        }
    }
    // Both columns are set each time because the grid is reused: going from two to one, the second
    // must lose its stretch or it would keep taking width.
    for (int c = 0; c < 2; ++c) {
        _cuadricula->setColumnStretch(c, c < _columnas ? 1 : 0);
    }
}

void PedidoMetaCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const int columnas = meta_card::columnas(_o.esDesktop, contentsRect().width());
    // Rows move only when the column count or the set of full-width rows changes, so most small
    // resizes cost just the measuring. If the count differs, the second test is skipped and
    // colocarFilas measures again with the new count.
    if (columnas != _columnas || filasEnteras() != _enteras) {
        _columnas = columnas;
        colocarFilas();
    }
}

void PedidoMetaCard::ejecutar(AccionFila accion) {
    switch (accion) {
    case AccionFila::cambiarCita:
        MetaDialogs::cambiarFechaHoraCita(this, _o.onRecargar, _venta, _s.dialogos);
        break;
    case AccionFila::asignarMesa:
        if (_o.onAsignarMesa) {
            _o.onAsignarMesa();
        }
        break;
    case AccionFila::editarPropina: {
        // The callback is copied and the continuation runs in the application's context, not the
        // card's, so the reload still happens if the card is destroyed before the edit ends. The
        // service is called unchecked: reconstruir offers this action only when it is set.
        const auto recargar = _o.onRecargar;
        _s.editarPropina(this, _venta).then(QCoreApplication::instance(), [recargar](std::optional<Venta> v) {
            // An empty result means there is no updated order, and so no reload.
            if (v && recargar) {
                recargar();
            }
        });
        break;
    }
    case AccionFila::asignarRepartidor:
        (void)MetaDialogs::asignarRepartidorLocal(this, _o.onRecargar, _venta, _s.dialogos);
        break;
    case AccionFila::cambiarMetodoPago:
        (void)MetaDialogs::cambiarMetodoPago(this, _o.onRecargar, _venta, _s.dialogos);
        break;
    case AccionFila::ninguna:
        break;
    }
}

} // namespace korvel::ui
