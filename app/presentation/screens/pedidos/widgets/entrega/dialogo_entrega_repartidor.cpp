/*
 * Shows the dialog for handing an order to its driver and runs the steps that follow a
 * confirmation. The constructor draws the payment box, the driver notice and the later controls
 * from a decision taken once from the order. On confirming, the order is marked as delivered in
 * the background, then the driver's fee is paid if the decision asks for it, then the ticket is
 * printed if the switch is on, and terminar closes the dialog. Each step gets the next one as a
 * callback, so the order is fixed although the work is asynchronous. A failed marking stops the
 * chain and unlocks the dialog; a failure to open the drawer, book the fee or print is logged and
 * the chain goes on.
 */
#include "app/presentation/screens/pedidos/widgets/entrega/dialogo_entrega_repartidor.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/repartidores_locales_provider.h"
#include "app/presentation/screens/pedidos/widgets/entrega/selector_repartidor_entrega.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

using domain::MetodoPago;
using domain::MovimientoCaja;
using domain::TipoMovimientoCaja;
using domain::Venta;
using namespace entrega_repartidor;

namespace {

// Transparent, so that the coloured boxes show through behind their texts.
QLabel* etiqueta(const QString& t, int px, const QColor& color, int peso = 400) {
    auto* l = new QLabel(t);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3; background: transparent;")
                         .arg(color.name())
                         .arg(px)
                         .arg(peso));
    return l;
}

// The id selector limits fill and border to the box; a bare rule would pass the border on to the
// labels inside.
QWidget* caja(const QString& nombre, const QColor& fondo, const QColor& borde) {
    auto* w = new QWidget;
    w->setObjectName(nombre);
    w->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
                         .arg(nombre, fondo.name(), borde.name()));
    return w;
}

// This order's fee payout among a cut's movements: the same id, or an exit of this order named as a fee.
bool yaPagado(const std::vector<MovimientoCaja>& movimientos, const Venta& venta) {
    // The id is derived from the order, so a payout booked by this dialog is found again by id
    // alone, whatever its concept says.
    const QString id = idPagoEnvio(venta.idVenta);
    for (const MovimientoCaja& m : movimientos) {
        if (m.idMovimiento == id) {
            return true;
        }
        // Lower case, and both spellings, so that "Envío" and "ENVIO" typed by hand match too.
        // Type and order must also agree: money coming in, or another order's fee, does not count
        // as paid.
        const QString concepto = m.concepto.toLower();
        if (m.tipo == TipoMovimientoCaja::salida && m.idVenta == venta.idVenta &&
            (concepto.contains(QStringLiteral("envío")) || concepto.contains(QStringLiteral("envio")))) {
            return true;
        }
    }
    return false;
}

} // namespace

// Opens the dialog without blocking and answers true just when it is accepted, which terminar does
// at the end of the chain. The shared promise is held by the two handlers.
QFuture<bool> DialogoEntregaRepartidor::show(QWidget* contexto, const Venta& venta,
                                             const EntregaRepartidorServicios& s) {
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    auto* d = new DialogoEntregaRepartidor(venta, s, contexto);
    d->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(d, &QDialog::finished, d, [promesa](int r) {
        promesa->addResult(r == QDialog::Accepted);
        promesa->finish();
    });
    // Closed without an answer (its window went away): not handed over.
    QObject::connect(d, &QObject::destroyed, [promesa] {
        // destroyed also follows a normal close, where the answer was already given; without this
        // test it would be answered twice.
        if (!promesa->future().isFinished()) {
            promesa->addResult(false);
            promesa->finish();
        }
    });
    d->open();
    return promesa->future();
}

// decidir reads the member and not the parameter, which has been moved from by then, so _venta
// must stay declared before _decision. The parent's window is kept as the place for the final
// message and as the limit for the height.
DialogoEntregaRepartidor::DialogoEntregaRepartidor(Venta venta, EntregaRepartidorServicios servicios, QWidget* parent)
    : QDialog(parent), _venta(std::move(venta)), _s(std::move(servicios)), _decision(decidir(_venta)),
      _anfitrion(parent != nullptr ? parent->window() : nullptr) {
    setObjectName(QStringLiteral("DialogoEntregaRepartidor"));
    setWindowTitle(QStringLiteral("Entrega a Repartidor"));
    setModal(true);
    setMaximumWidth(460);
    setMinimumWidth(380);
    setStyleSheet(theme::hoja("QDialog#DialogoEntregaRepartidor { background: @superficie; }"));

    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    auto* desplazable = new QScrollArea;
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setWidgetResizable(true);
    desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* cuerpo = new QWidget;
    cuerpo->setObjectName(QStringLiteral("cuerpoEntrega"));
    cuerpo->setStyleSheet(theme::hoja("#cuerpoEntrega { background: @superficie; }"));
    auto* col = new QVBoxLayout(cuerpo);
    col->setContentsMargins(20, 18, 20, 18);
    col->setSpacing(12);
    // QScrollArea needs the body to have its layout before setWidget, otherwise the body would not
    // be shown. Sections added to the layout later still appear.
    desplazable->setWidget(cuerpo);
    exterior->addWidget(desplazable);

    // 1. Header.
    auto* cabeza = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setFixedSize(44, 44);
    icono->setAlignment(Qt::AlignCenter);
    icono->setPixmap(core::MaterialIcon("delivery_dining").pixmap(24, core::brand::info, devicePixelRatioF()));
    icono->setStyleSheet(theme::hoja("background: @primarioSuave; border-radius: 22px;"));
    auto* titulos = new QVBoxLayout;
    titulos->addWidget(etiqueta(QStringLiteral("Entrega a Repartidor"), 17, core::brand::text, 800));
    titulos->addWidget(etiqueta(QStringLiteral("Pedido #") + _venta.folio, 13, core::brand::textSecondary));
    _cerrar = new QPushButton;
    _cerrar->setObjectName(QStringLiteral("cerrarEntrega"));
    _cerrar->setFlat(true);
    _cerrar->setIcon(core::MaterialIcon("close").icon(20, core::brand::textSecondary));
    _cerrar->setToolTip(QStringLiteral("Cerrar"));
    connect(_cerrar, &QPushButton::clicked, this, &QDialog::reject);
    cabeza->addWidget(icono);
    cabeza->addLayout(titulos, 1);
    cabeza->addWidget(_cerrar, 0, Qt::AlignTop);
    col->addLayout(cabeza);

    // 2. Payment box.
    const QColor verde = theme::color(theme::Rol::exitoOscuro);
    const QColor azul = theme::color(theme::Rol::infoTexto);
    QWidget* pago = nullptr;
    // Each tone has to create the box, because the layout below is built on it. A new TonoPago
    // value needs its own case here.
    switch (_decision.caja.tono) {
    case TonoPago::efectivo:
        pago = caja(QStringLiteral("cajaPago"), theme::color(theme::Rol::exitoRelleno),
                    theme::color(theme::Rol::exitoClaro));
        break;
    case TonoPago::liquidado:
        pago = caja(QStringLiteral("cajaPago"), theme::color(theme::Rol::primarioSuave),
                    theme::color(theme::Rol::primarioTenue));
        break;
    case TonoPago::pagado:
        pago = caja(QStringLiteral("cajaPago"), theme::color(theme::Rol::exitoFondo),
                    theme::color(theme::Rol::exitoContorno));
        break;
    }
    // Blue goes with the settled tone's box; the other two have green boxes and share the green
    // ink.
    const QColor tinta = _decision.caja.tono == TonoPago::liquidado ? azul : verde;
    auto* pagoCol = new QVBoxLayout(pago);
    pagoCol->setContentsMargins(14, 10, 14, 10);
    auto* pagoTitulo = etiqueta(_decision.caja.titulo, 14, tinta, 700);
    pagoTitulo->setObjectName(QStringLiteral("tituloPago"));
    pagoCol->addWidget(pagoTitulo);
    // An empty detail gets no label, so the box has no blank row.
    if (!_decision.caja.detalle.isEmpty()) {
        auto* detalle = etiqueta(_decision.caja.detalle, 12, tinta);
        detalle->setObjectName(QStringLiteral("detallePago"));
        pagoCol->addWidget(detalle);
    }
    col->addWidget(pago);

    // 3. Driver notice.
    if (_decision.aviso) {
        const Aviso& a = *_decision.aviso;
        // Green is kept for the case where no cash leaves the register; the other notices are
        // orange.
        const bool naranja = a.tipo != TipoAviso::sinSalidaCaja;
        const QColor acento = naranja ? theme::color(theme::Rol::naranjaTexto) : verde;
        auto* aviso = caja(QStringLiteral("avisoRepartidor"),
                           naranja ? theme::color(theme::Rol::naranjaFondo) : theme::color(theme::Rol::exitoFondo),
                           naranja ? theme::color(theme::Rol::naranjaClaro) : theme::color(theme::Rol::exitoClaro));
        auto* avisoCol = new QVBoxLayout(aviso);
        avisoCol->setContentsMargins(14, 10, 14, 10);
        auto* filaTitulo = new QHBoxLayout;
        auto* avisoIcono = new QLabel;
        avisoIcono->setPixmap((naranja ? core::MaterialIcon("point_of_sale") : core::MaterialIcon("check_circle"))
                                  .pixmap(18, acento, devicePixelRatioF()));
        filaTitulo->addWidget(avisoIcono);
        auto* encabezado = etiqueta(a.encabezado, 13, acento, 800);
        encabezado->setObjectName(QStringLiteral("encabezadoAviso"));
        filaTitulo->addWidget(encabezado, 1);
        if (a.tipo == TipoAviso::pagarEnvio) {
            _cajon = new QPushButton(QStringLiteral("Abrir cajón"));
            _cajon->setObjectName(QStringLiteral("abrirCajonEntrega"));
            _cajon->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: %1; border: 1px solid %1; "
                                              "border-radius: 8px; padding: 3px 10px; font-size: 12px; }")
                                      .arg(acento.name()));
            // A shortcut that just opens the drawer. The payout is not booked here but in
            // pagarEnvio, after the confirmation, so tapping this button changes nothing in the
            // cut.
            connect(_cajon, &QPushButton::clicked, this, [this] {
                if (_s.abrirCajon) {
                    (void)_s.abrirCajon(this, QStringLiteral("Pagar envío repartidor #") + _venta.folio);
                }
            });
            filaTitulo->addWidget(_cajon);
        }
        avisoCol->addLayout(filaTitulo);
        // The first line has its own emphasis, apart from the box: in the green notice without a
        // cash exit it is in the danger colour, and for a fee to pay it is deep orange.
        const QColor primera = a.tipo == TipoAviso::sinSalidaCaja ? core::brand::danger
                               : a.tipo == TipoAviso::pagarEnvio  ? theme::color(theme::Rol::naranjaProfundo)
                                                                  : core::brand::text;
        auto* l1 = etiqueta(a.linea1, 13, primera, 700);
        l1->setObjectName(QStringLiteral("avisoLinea1"));
        auto* l2 = etiqueta(a.linea2, 13, core::brand::text, a.tipo == TipoAviso::sinSalidaCaja ? 600 : 400);
        l2->setObjectName(QStringLiteral("avisoLinea2"));
        avisoCol->addWidget(l1);
        avisoCol->addWidget(l2);
        col->addWidget(aviso);
    }

    // 4. Receiver.
    if (const QString receptor = lineaReceptor(_venta); !receptor.isEmpty()) {
        auto* l = etiqueta(receptor, 13, core::brand::textSecondary, 600);
        l->setObjectName(QStringLiteral("receptorEntrega"));
        col->addWidget(l);
    }

    // 5. Driver: the field always holds the order's driver; the selector only without a fleet driver.
    _repartidorCtrl = new QLineEdit(_venta.nombreRepartidor.value_or(QString()), this);
    // An absent id and an empty one both mean no fleet driver. The selector works on the same line
    // edit, so confirmar can read the name from that field in either case.
    if (!_venta.idRepartidor || _venta.idRepartidor->isEmpty()) {
        _selector = new SelectorRepartidorEntrega(_repartidorCtrl, _s.repartidores);
        col->addWidget(_selector);
    } else {
        // The field is a child of the dialog but in no layout here, so if left visible it would be
        // drawn over the top left corner.
        _repartidorCtrl->hide();
    }

    // 6. Print card.
    _tarjetaImpresion = new QWidget;
    _tarjetaImpresion->setObjectName(QStringLiteral("tarjetaImpresion"));
    auto* impresion = new QHBoxLayout(_tarjetaImpresion);
    impresion->setContentsMargins(14, 10, 14, 10);
    auto* impresionIcono = new QLabel;
    impresionIcono->setObjectName(QStringLiteral("iconoImpresion"));
    auto* impresionTextos = new QVBoxLayout;
    impresionTextos->addWidget(etiqueta(QStringLiteral("Imprimir ticket de venta"), 14, core::brand::text, 700));
    // Text and icon start blank; actualizarImpresion fills them once the whole card exists.
    _impresionDetalle = etiqueta(QString(), 12, core::brand::textSecondary);
    _impresionDetalle->setObjectName(QStringLiteral("detalleImpresion"));
    impresionTextos->addWidget(_impresionDetalle);
    _switch = new ToggleSwitch;
    _switch->setObjectName(QStringLiteral("switchImprimirEntrega"));
    _switch->setCheckable(true);
    _switch->setAccent(core::brand::info);
    // The service's answer takes precedence over the flag stored in the order, which is a fallback
    // for when no service is given.
    const bool impreso = _s.ticketImpreso ? _s.ticketImpreso(_venta) : _venta.ticketImpreso;
    // Sets the starting position once. If the ticket turns out to be printed later, the detail
    // text changes but the switch keeps the operator's choice. It is set before the signal is
    // connected, so it does not trigger a redraw.
    _switch->setChecked(imprimirAlAbrir(_venta, impreso));
    impresion->addWidget(impresionIcono);
    impresion->addLayout(impresionTextos, 1);
    impresion->addWidget(_switch);
    col->addWidget(_tarjetaImpresion);
    connect(_switch, &QAbstractButton::toggled, this, [this] { actualizarImpresion(); });
    if (_s.impresoras) {
        // This string form is resolved at run time: renaming changed() or actualizarImpresion() on
        // either side would still compile, but the card would stop following the printers.
        connect(_s.impresoras, SIGNAL(changed()), this, SLOT(actualizarImpresion()));
    }
    // Must come after the icon, detail label and switch are in place, because it reads or writes
    // all three.
    actualizarImpresion();

    // 7. Buttons.
    auto* botones = new QHBoxLayout;
    _cancelar = new QPushButton(QStringLiteral("Cancelar"));
    _cancelar->setObjectName(QStringLiteral("cancelarEntrega"));
    _cancelar->setMinimumHeight(44);
    connect(_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    _confirmar = new QPushButton(core::MaterialIcon("check_circle").icon(18, theme::color(theme::Rol::textoInverso)),
                                 QStringLiteral("Confirmar Entrega"));
    _confirmar->setObjectName(QStringLiteral("confirmarEntrega"));
    _confirmar->setMinimumHeight(44);
    _confirmar->setStyleSheet(theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; "
                                          "border-radius: 10px; font-weight: 700; font-size: 14px; } "
                                          "QPushButton:disabled { background: @exitoClaro; }")
                                  .arg(core::brand::success.name()));
    connect(_confirmar, &QPushButton::clicked, this, &DialogoEntregaRepartidor::confirmar);
    botones->addWidget(_cancelar, 1);
    botones->addWidget(_confirmar, 2);
    col->addLayout(botones);

    // As tall as its content, scrolling only when the window is shorter.
    const int alto = cuerpo->sizeHint().height() + 4;
    const int disponible = _anfitrion ? _anfitrion->height() - 40 : alto;
    resize(440, std::max(240, std::min(alto, disponible)));

    // After the first frame: the frequent drivers of the business.
    QTimer::singleShot(0, this, [this] {
        // The visibility test skips the load when the dialog was closed before the timer ran.
        // Having the dialog as context also drops the call if it has been destroyed.
        if (const auto n = negocio(); n && !n->isEmpty() && _s.repartidores && isVisible()) {
            (void)_s.repartidores->cargarRepartidores(*n);
        }
    });
}

void DialogoEntregaRepartidor::keyPressEvent(QKeyEvent* event) {
    // Escape leaves like "Cancelar", never while a hand-over runs.
    if (event->key() == Qt::Key_Escape && _ocupado) {
        // Accepting the event stops it here; the base class would turn Escape into a reject and
        // close the dialog in the middle of the chain.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The order's own business wins over the active one, so an order opened from elsewhere is marked
// under the business it belongs to. The result may be absent or empty, and both callers test for
// the two cases.
std::optional<QString> DialogoEntregaRepartidor::negocio() const {
    if (!_venta.idNegocio.isEmpty()) {
        return _venta.idNegocio;
    }
    return _s.negocioActivo ? _s.negocioActivo() : std::nullopt;
}

// Redraws the print card from the switch and the printed state. It runs at construction, on each
// toggle and when the printers change, so it must be repeatable and must not alter the switch.
void DialogoEntregaRepartidor::actualizarImpresion() {
    const bool impreso = _s.ticketImpreso ? _s.ticketImpreso(_venta) : _venta.ticketImpreso;
    _impresionDetalle->setText(impreso ? QStringLiteral("Ticket ya impreso anteriormente (reimprimir)")
                                       : QStringLiteral("Entregar comprobante físico con el pedido"));
    const bool activo = _switch->isChecked();
    const QColor acento = activo ? core::brand::info : core::brand::textSecondary;
    _tarjetaImpresion->setStyleSheet(
        QStringLiteral("#tarjetaImpresion { background: %1; border: %2px solid %3; "
                       "border-radius: 12px; }")
            .arg(activo ? theme::css(theme::Rol::primarioFondo) : theme::css(theme::Rol::superficie))
            .arg(activo ? 2 : 1)
            .arg(activo ? core::brand::info.name() : core::brand::neutralBorder.name()));
    // The icon has no member of its own and is looked up by the object name given in the
    // constructor; the two names must match.
    if (auto* icono = _tarjetaImpresion->findChild<QLabel*>(QStringLiteral("iconoImpresion"))) {
        icono->setPixmap(core::MaterialIcon("receipt_long").pixmap(22, acento, devicePixelRatioF()));
    }
}

// Closes the ways out and blocks a second confirmation while the chain runs. _ocupado is what
// keyPressEvent and confirmar test, so flag and buttons are changed together here.
void DialogoEntregaRepartidor::setOcupado(bool ocupado) {
    _ocupado = ocupado;
    _cerrar->setEnabled(!ocupado);
    _cancelar->setEnabled(!ocupado);
    _switch->setEnabled(!ocupado);
    _confirmar->setEnabled(!ocupado);
    _confirmar->setText(ocupado ? QStringLiteral("Entregando...") : QStringLiteral("Confirmar Entrega"));
    _confirmar->setIcon(ocupado ? core::MaterialIcon("hourglass_top").icon(18, theme::color(theme::Rol::textoInverso))
                                : core::MaterialIcon("check_circle").icon(18, theme::color(theme::Rol::textoInverso)));
}

// Starts the chain. The busy flag is set before any work, and just a failed marking clears it
// again; otherwise the dialog ends by closing in terminar.
void DialogoEntregaRepartidor::confirmar() {
    if (_ocupado) {
        return;
    }
    setOcupado(true);
    const auto idNegocio = negocio();
    // Read once, and this copy is carried through the chain, so the stored name and the one in the
    // final message are the same.
    const QString nombre = _repartidorCtrl->text().trimmed();
    // Runs ahead of the marking, so the name is handed to the driver list even if the delivery
    // then fails.
    if (!nombre.isEmpty() && _s.repartidores) {
        (void)_s.repartidores->agregarRepartidor(nombre);
    }
    // What follows the marking, kept in one place because it is reached both with and without that
    // step. With a fee the sequence is pay, print, finish; without one it is print, finish.
    const auto despues = [this, nombre] {
        if (!_decision.pagarEnvio) {
            imprimir([this, nombre] { terminar(nombre); });
            return;
        }
        pagarEnvio([this, nombre] { imprimir([this, nombre] { terminar(nombre); }); });
    };
    // Marking needs both a business id and a service. When either is absent this step is skipped
    // and the chain goes on directly.
    if (!idNegocio || idNegocio->isEmpty() || !_s.marcarEntregado) {
        despues();
        return;
    }
    // The background task works on copies of the function, ids and name, so it does not reach into
    // the dialog from another thread.
    const auto marcar = _s.marcarEntregado;
    // A blank field becomes nullopt, so the service can tell "no driver given" from a name.
    const std::optional<QString> repartidor = nombre.isEmpty() ? std::nullopt : std::optional(nombre);
    enSegundoPlano(
        this, [marcar, negocio = *idNegocio, id = _venta.idVenta, repartidor] { marcar(negocio, id, repartidor); },
        [this, despues](const Resultado<std::monostate>& r) {
            // Nothing has been paid or printed at this point, so the dialog can be unlocked for
            // another try, with the message shown on the dialog itself.
            if (!r.ok()) {
                setOcupado(false);
                SnackBar::show(this, QStringLiteral("Error al entregar pedido: ") + r.error, SnackBar::Kind::error);
                return;
            }
            despues();
        });
}

// Books the fee as an exit from the operator's cut when that is due, then opens the drawer and
// continues with siguiente. The booking comes first, and the drawer step is shared by the paths
// with and without it.
void DialogoEntregaRepartidor::pagarEnvio(std::function<void()> siguiente) {
    const QString motivo = QStringLiteral("Pago envío repartidor #") + _venta.folio;
    // The last part of the payment. It goes on to siguiente when there is no drawer service, when
    // the drawer answers either way and when opening it fails, so a stuck drawer does not hold up
    // the ticket.
    const auto cajon = [this, motivo, siguiente] {
        if (!_s.abrirCajon) {
            siguiente();
            return;
        }
        // The dialog is the context of these continuations: they run on its thread and are dropped
        // if it is destroyed first.
        _s.abrirCajon(this, motivo)
            .then(this, [siguiente](bool) { siguiente(); })
            .onFailed(this, [siguiente](const std::exception& e) {
                qWarning().noquote() << QStringLiteral("[DialogoEntregaRepartidor] Error al abrir cajón: ") +
                                            QString::fromUtf8(e.what());
                siguiente();
            });
    };
    // Booked on the operator's own cut only, once per order whatever cut is watched.
    const auto propio = _s.cortes ? _s.cortes->corteActivo() : std::nullopt;
    // Without a cut of the operator's own there is nothing to book the exit on, so just the drawer
    // is opened.
    if (!propio) {
        cajon();
        return;
    }
    auto cortes = _s.cortes;
    // Copied now, so the movements that are checked and the new exit belong to the same cut even
    // if the active one changes meanwhile.
    const QString idCorte = propio->idCorte;
    cortes->obtenerMovimientosCorte(idCorte).then(
        this, [this, cortes, idCorte, cajon](const std::vector<MovimientoCaja>& movimientos) {
            // The movements are fetched before booking so that a fee paid earlier, here or by
            // hand, is not taken out of the cut twice. The drawer still opens.
            if (yaPagado(movimientos, _venta)) {
                cajon();
                return;
            }
            CortesCajaProvider::OpcionesMovimiento opciones;
            opciones.idVenta = _venta.idVenta;
            // The fixed id derived from the order is what yaPagado looks for the next time.
            opciones.idMovimiento = idPagoEnvio(_venta.idVenta);
            cortes
                ->registrarMovimientoCaja(conceptoPagoEnvio(_venta.folio), idCorte, QStringLiteral("efectivo"),
                                          TipoMovimientoCaja::salida, _decision.envio, opciones)
                .then(this, [cortes, cajon](const std::optional<MovimientoCaja>& m) {
                    // An empty result means the exit was not registered. By now the delivery step
                    // is over, so this is logged and the chain continues instead of undoing
                    // anything.
                    if (!m) {
                        qWarning().noquote()
                            << QStringLiteral("[DialogoEntregaRepartidor] Error al registrar salida de envío: ") +
                                   cortes->errorMessage().value_or(QString());
                    }
                    cajon();
                });
        });
}

// Prints when the switch is on and a print service exists, and otherwise goes straight to the next
// step. The switch is read at this moment; setOcupado has kept it disabled since the confirmation.
void DialogoEntregaRepartidor::imprimir(std::function<void()> siguiente) {
    if (!_switch->isChecked() || !_s.imprimirTicket) {
        siguiente();
        return;
    }
    _s.imprimirTicket(this, _venta)
        .then(this, [siguiente] { siguiente(); })
        .onFailed(this, [siguiente](const std::exception& e) {
            // A printing error is logged and the hand-over still completes, since the delivery
            // does not depend on paper.
            qWarning().noquote() << QStringLiteral("[DialogoEntregaRepartidor] Error al imprimir ticket: ") +
                                        QString::fromUtf8(e.what());
            siguiente();
        });
}

// End of the chain. The list is refreshed before closing, and accept makes the future from show
// answer true.
void DialogoEntregaRepartidor::terminar(const QString& nombre) {
    if (_s.refrescarPedidos) {
        _s.refrescarPedidos();
    }
    // Without a name the text is "Pedido #15 entregado."; with one, the driver is added at the
    // end.
    const QString texto = nombre.isEmpty() ? QStringLiteral("Pedido #%1 entregado.").arg(_venta.folio)
                                           : QStringLiteral("Pedido #%1 entregado a %2.").arg(_venta.folio, nombre);
    accept();
    // Shown on the parent's window, because a message on this dialog would vanish with it. With no
    // parent window there is no message.
    if (_anfitrion) {
        SnackBar::show(_anfitrion, texto, SnackBar::Kind::success);
    }
}

} // namespace korvel::ui
