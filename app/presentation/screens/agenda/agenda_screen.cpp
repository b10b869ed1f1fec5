/*
 * Keeps the agenda's state (day filter, shown month, loaded orders) and rebuilds the whole view
 * from it on each draw. User actions and load results change that state and call dibujar directly,
 * while provider signals and width changes go through programarDibujo, which merges them. Every
 * draw ends in revisarMes, which queues a load when the shown month lacks one; that load's result
 * draws again. The cycle stops because the policy marks a finished month as loaded, even after an
 * error.
 */
#include "app/presentation/screens/agenda/agenda_screen.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/utils/clock.h"
#include "app/platform/clipboard.h"
#include "app/platform/link_opener.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/providers/reservaciones_provider.h"
#include "app/presentation/screens/agenda/agenda_filtros.h"
#include "app/presentation/screens/pedidos/widgets/agenda/agenda_tarjetas_textos.h"
#include "app/presentation/screens/pedidos/widgets/agenda/agenda_ui.h"
#include "app/presentation/screens/pedidos/widgets/agenda/agenda_views.h"
#include "app/presentation/screens/reservaciones/crear_reservacion_modal.h"
#include "app/presentation/screens/reservaciones/sentar_comensal.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/selector_fechas.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace korvel::ui {

using core::FontWeight;
using theme::Rol;

namespace {

// Width in pixels from which the desktop view and the labelled header buttons are used.
constexpr int kAnchoEscritorio = 750;

// The header's title block: a tap opens the date picker.
class BloqueTitulo : public QWidget {
public:
    // `titulo` is an out parameter: the block creates the label and hands its pointer back, so
    // that dibujar can change the text later.
    BloqueTitulo(QLabel*& titulo, std::function<void()> alTocar) : _alTocar(std::move(alTocar)) {
        setObjectName(QStringLiteral("bloqueTitulo"));
        setCursor(Qt::PointingHandCursor);
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        v->addWidget(agenda_ui::texto(QStringLiteral("AGENDA DE CITAS"), 11, FontWeight::extraBold,
                                      theme::color(Rol::textoSecundario)));
        auto* fila = new QHBoxLayout;
        titulo = agenda_ui::texto(QString(), 18, FontWeight::extraBold, theme::color(Rol::textoPrincipal));
        titulo->setObjectName(QStringLiteral("tituloAgenda"));
        fila->addWidget(titulo);
        auto* icono = new QLabel;
        icono->setPixmap(core::MaterialIcon("expand_more").pixmap(20, theme::color(Rol::textoSecundario)));
        fila->addWidget(icono);
        fila->addStretch();
        v->addLayout(fila);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && _alTocar) {
            _alTocar();
        }
    }

private:
    std::function<void()> _alTocar;
};

} // namespace

// hoy() already reads the services' clock in the initializer list, so the services must stay
// declared before _fechaSeleccionada in the class.
AgendaScreen::AgendaScreen(AgendaServicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _fechaSeleccionada(hoy()) {
    setObjectName(QStringLiteral("AgendaScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#AgendaScreen { background: %1; }").arg(theme::css(Rol::fondoPagina)));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    QHBoxLayout* h = nullptr;
    auto* cabecera = agenda_ui::cabecera(QStringLiteral("agendaCabecera"), h);
    // The callbacks hold the screen through a QPointer, which becomes null when the screen is
    // destroyed, so a late call does nothing.
    QPointer<AgendaScreen> yo(this);
    auto* atras = new IconBtn(
        core::MaterialIcon("arrow_back").icon(22, theme::color(Rol::textoPrincipal)),
        [yo] {
            if (PageStack* pila = yo ? PageStack::of(yo) : nullptr) {
                pila->pop();
            }
        },
        QStringLiteral("Atrás"));
    atras->setObjectName(QStringLiteral("atras"));
    h->addWidget(atras);
    h->addWidget(new BloqueTitulo(_titulo,
                                  [yo] {
                                      if (yo) {
                                          yo->abrirCalendario();
                                      }
                                  }),
                 1);
    _verTodas = agenda_ui::botonTexto(
        QStringLiteral("Ver todas"), theme::color(Rol::primarioProfundo),
        [yo] {
            if (yo) {
                yo->verTodas();
            }
        },
        QStringLiteral("verTodas"));
    h->addWidget(_verTodas);
    _elegirFecha = agenda_ui::boton(
        QStringLiteral("Elegir fecha"), "calendar_month", theme::color(Rol::primarioProfundo), false,
        [yo] {
            if (yo) {
                yo->abrirCalendario();
            }
        },
        QStringLiteral("elegirFecha"));
    _elegirFecha->setToolTip(QStringLiteral("Elegir fecha"));
    h->addWidget(_elegirFecha);
    _refrescar = agenda_ui::boton(
        QStringLiteral("Refrescar"), "refresh", theme::color(Rol::primarioProfundo), false,
        [yo] {
            if (yo) {
                yo->recargar();
            }
        },
        QStringLiteral("refrescar"));
    _refrescar->setToolTip(QStringLiteral("Refrescar"));
    h->addWidget(_refrescar);
    raiz->addWidget(cabecera);
    _cuerpo = new QVBoxLayout;
    _cuerpo->setContentsMargins(0, 0, 0, 0);
    raiz->addLayout(_cuerpo, 1);

    if (auto* reservas = _s.reservaciones.reservaciones.get()) {
        connect(reservas, &ReservacionesProvider::changed, this, &AgendaScreen::programarDibujo);
    }
    if (auto* mesas = _s.reservaciones.mesas.get()) {
        connect(mesas, &MesasProvider::changed, this, &AgendaScreen::programarDibujo);
    }
    // The first draw needs the header widgets and _cuerpo built above, since dibujar uses them
    // without a null check. With a business present it also queues this month's load through
    // revisarMes; of that request and the one below, the second is dropped while the first is
    // running.
    dibujar();
    // Right after the first frame: the reservations of this business, then the month.
    QTimer::singleShot(0, this, [this] {
        const auto id = _s.idNegocio ? _s.idNegocio() : std::nullopt;
        if (!id) {
            return;
        }
        if (_s.reservaciones.reservaciones) {
            _s.reservaciones.reservaciones->start(*id);
        }
        cargarVentasAgendadas(hoy());
    });
}

// An injected clock wins over core::Clock. hoy() derives from this, so the day shown as today, the
// first cursor of the earlier orders and the date picker's limits follow the same clock.
QDateTime AgendaScreen::ahora() const {
    return _s.ahora ? _s.ahora() : core::Clock::now();
}

// Works for a month that already counts as loaded, because pedirMes refuses only while a load is
// running. This is also how a month whose load failed can be tried again.
void AgendaScreen::recargar() {
    cargarVentasAgendadas(_fechaSeleccionada);
}

void AgendaScreen::cargarVentasAgendadas(const QDate& fecha) {
    const auto id = _s.idNegocio ? _s.idNegocio() : std::nullopt;
    // Checked before pedirMes, which takes the single load slot. Returning after it without
    // starting a load would leave the slot taken, since only mesTerminado frees it.
    if (!id || !_s.ventasMes) {
        return;
    }
    if (!_politica.pedirMes(fecha)) {
        return;
    }
    // The work runs off the GUI thread, so it gets its own copies of the function, the id and the
    // date instead of reading the screen.
    enSegundoPlano(
        this, [f = _s.ventasMes, id = *id, fecha] { return f(id, fecha); },
        [this](const Resultado<std::vector<domain::Venta>>& r) {
            // A good result replaces the whole list; an error leaves the previous orders in place.
            if (r.ok()) {
                _ventasAgendadas = *r.valor;
            } else {
                qWarning().noquote() << "[AgendaScreen] Error cargando ventas agendadas: " + r.error;
            }
            // Must run on both outcomes and before the draw. If the user moved from March to April
            // while March was loading, April's request was dropped; with the slot free, the draw's
            // revisarMes finds April missing and queues it.
            _politica.mesTerminado();
            dibujar();
        });
}

void AgendaScreen::cargarAgendasAnteriores() {
    const auto id = _s.idNegocio ? _s.idNegocio() : std::nullopt;
    if (!id || !_s.ventasAnteriores) {
        return;
    }
    // The first request on 5 March passes 5 March 00:00. If the oldest order then listed is for 2
    // March 10:00, the next request passes that instant.
    const auto cursor = _politica.pedirAnteriores(hoy());
    if (!cursor) {
        return;
    }
    // The policy has just raised its loading flag, so this draw hands the view the loading state
    // before the result arrives.
    dibujar();
    enSegundoPlano(
        this,
        [f = _s.ventasAnteriores, id = *id, cursor = *cursor] {
            return f(id, cursor, AgendaLoadPolicy::kPaginaAnteriores);
        },
        [this](const Resultado<std::vector<domain::Venta>>& r) {
            if (r.ok()) {
                _politica.anterioresLlegaron(*r.valor);
            } else {
                qWarning().noquote() << "[AgendaScreen] Error cargando agendas anteriores: " + r.error;
                // Frees the slot and keeps the pages already listed, so the next request starts
                // from the same oldest order.
                _politica.anterioresFallaron();
            }
            dibujar();
        });
}

void AgendaScreen::elegirDia(const QDate& dia) {
    // Choosing the filtered day a second time removes the filter and returns to the upcoming mode.
    // The shown month doesn't change in either case.
    if (_filtroDia && *_filtroDia == dia) {
        _filtroDia.reset();
    } else {
        _filtroDia = dia;
    }
    dibujar();
}

void AgendaScreen::cambiarMes(int delta) {
    // Stepping from the first of the month keeps the result on a first day: 31 January with delta
    // 1 gives 1 February, where addMonths on the 31st would be shortened to the end of February.
    // The day filter is left alone, and the draw takes care of loading the new month.
    _fechaSeleccionada = AgendaLoadPolicy::mesDe(_fechaSeleccionada).addMonths(delta);
    dibujar();
}

void AgendaScreen::verTodas() {
    _filtroDia.reset();
    _fechaSeleccionada = hoy();
    dibujar();
}

void AgendaScreen::abrirCalendario() {
    const QDate hoyLocal = hoy();
    QPointer<AgendaScreen> yo(this);
    // The picker starts on the filtered day, or today without a filter. On 5 March 2026 its limits
    // are 5 March 2025 and 5 March 2027.
    elegirFechaReservacion(
        this, _filtroDia.value_or(hoyLocal), hoyLocal.addDays(-365), hoyLocal.addDays(365),
        [yo](std::optional<QDate> elegido) {
            // Without a chosen date nothing changes. Unlike in elegirDia, picking the day already
            // filtered keeps the filter.
            if (!yo || !elegido) {
                return;
            }
            yo->_filtroDia = *elegido;
            yo->_fechaSeleccionada = AgendaLoadPolicy::mesDe(*elegido);
            if (yo->_s.reservaciones.reservaciones) {
                yo->_s.reservaciones.reservaciones->setFecha(QDateTime(*elegido, QTime(0, 0)));
            }
            yo->dibujar();
        },
        QStringLiteral("Elegir fecha"));
}

void AgendaScreen::programarDibujo() {
    // Several change signals in one turn of the event loop lead to a single queued draw; dibujar
    // lowers the flag.
    if (_dibujoPendiente) {
        return;
    }
    _dibujoPendiente = true;
    QTimer::singleShot(0, this, [this] { dibujar(); });
}

void AgendaScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only crossing the threshold needs a new view: going from 740 to 760 schedules a draw, going
    // from 760 to 900 leaves the layouts to stretch.
    if ((width() >= kAnchoEscritorio) != _ancho) {
        programarDibujo();
    }
}

// Gathers the data, the actions and the card services into three structs, builds a new view from
// them and swaps it for the old one. The view gets copies of the order lists, so a change to the
// state shows only after another draw.
void AgendaScreen::dibujar() {
    _dibujoPendiente = false;
    _titulo->setText(_filtroDia ? QStringLiteral("Reservas para el ") + agenda::fechaSimple(*_filtroDia)
                                : QStringLiteral("Próximas reservas y citas"));
    _verTodas->setVisible(_filtroDia.has_value());
    const bool cargandoReservas = _s.reservaciones.reservaciones && _s.reservaciones.reservaciones->isLoading();
    _refrescar->setIcon((cargandoReservas ? core::MaterialIcon("hourglass_top") : core::MaterialIcon("refresh"))
                            .icon(18, theme::color(Rol::primarioProfundo)));

    AgendaVistaDatos d;
    d.mes = _fechaSeleccionada;
    d.filtroDia = _filtroDia;
    d.hoy = hoy();
    if (_s.reservaciones.reservaciones) {
        // The reservations awaiting validation are left out of the list, but their number reaches
        // the view through pendientesValidacion.
        d.visibles =
            agenda::reservacionesVisibles(_s.reservaciones.reservaciones->reservaciones(), &d.pendientesValidacion);
    }
    d.ventasMes = _ventasAgendadas;
    d.anteriores = _politica.anteriores();
    d.cargandoAnteriores = _politica.cargandoAnteriores();
    d.hayMasAnteriores = _politica.hayMasAnteriores();

    QPointer<AgendaScreen> yo(this);
    // Wraps an action so that it receives the screen by reference if it still exists, and is
    // skipped otherwise.
    const auto conYo = [yo](auto f) {
        return [yo, f](auto&&... args) {
            if (yo) {
                f(*yo, args...);
            }
        };
    };
    AgendaVistaAcciones a;
    a.cargarAnteriores = conYo([](AgendaScreen& s) { s.cargarAgendasAnteriores(); });
    a.volverAActuales = conYo([](AgendaScreen& s) {
        // Empties the earlier pages, so the next request starts again at today's midnight.
        s._politica.volverAActuales();
        s.dibujar();
    });
    a.elegirDia = [yo](const QDate& dia) {
        if (yo) {
            yo->elegirDia(dia);
        }
    };
    a.mesAnterior = conYo([](AgendaScreen& s) { s.cambiarMes(-1); });
    a.mesSiguiente = conYo([](AgendaScreen& s) { s.cambiarMes(1); });
    // The callbacks below capture this copy of the reservation services, so they don't have to go
    // through the screen to reach them.
    const ReservacionesServicios reservas = _s.reservaciones;
    a.nuevaReservacion = conYo([reservas](AgendaScreen& s) {
        // With 12 March filtered and the clock at 5 March 16:40, the form gets 12 March 16:40;
        // without a filter it gets the current moment.
        const QDateTime dia = s._filtroDia ? QDateTime(*s._filtroDia, s.ahora().time()) : s.ahora();
        mostrarCrearReservacionModal(&s, dia, std::nullopt, reservas);
    });
    a.abrirNotificaciones = _s.abrirNotificaciones;

    AgendaTarjetasServicios t;
    t.ahora = ahora();
    t.abrirPedido = [yo, abrir = _s.abrirPedido](const domain::Venta& v) {
        if (yo && abrir) {
            // The agenda holds a copy of the orders as they were loaded, so closing the detail
            // reloads the shown month to pick up changes. The screen is checked again because it
            // may be gone by then.
            abrir(yo, v.idVenta, [yo] {
                if (yo) {
                    yo->recargar();
                }
            });
        }
    };
    t.abrirEnlace = [enlaces = _s.enlaces](const QString& enlace) {
        const QUrl url(enlace);
        // A link the opener can't handle is ignored without a message.
        if (enlaces && enlaces->canOpen(url)) {
            enlaces->open(url);
        }
    };
    t.copiar = [portapapeles = _s.portapapeles](const QString& texto) {
        if (portapapeles) {
            portapapeles->setText(texto);
        }
    };
    t.cambiarEstatus = [yo, reservas](const domain::Reservacion& r) {
        if (yo) {
            mostrarCambiarEstatusModal(yo, r, reservas);
        }
    };
    t.sentar = [yo, reservas](const domain::Reservacion& r) {
        if (yo) {
            mostrarSentarComensalModal(yo, r, reservas);
        }
    };
    t.editar = [yo, reservas](const domain::Reservacion& r) {
        if (yo) {
            mostrarCrearReservacionModal(yo, r.fechaHora.toLocalTime(), r, reservas);
        }
    };
    const auto negocio = reservas.negocioActivo();
    t.nombreNegocio = negocio ? negocio->nombre : QString();
    // The return type is written out because the branches return std::nullopt and an optional,
    // from which the lambda could not deduce one type.
    t.nombreMesa = [mesas = reservas.mesas](const QString& id) -> std::optional<QString> {
        if (!mesas) {
            return std::nullopt;
        }
        const auto m = mesas->mesa(id);
        return m ? std::optional<QString>(m->nombre) : std::nullopt;
    };
    t.imprimir = [yo, reservas, nombreMesa = t.nombreMesa](const domain::Reservacion& r) {
        if (!yo || !reservas.imprimirTicket) {
            return;
        }
        // Reads the active business when printing rather than when drawing, so a change made in
        // between reaches the ticket. Without a business, address and phone stay empty and the
        // name falls back to a fixed text.
        const auto n = reservas.negocioActivo();
        reservas.imprimirTicket(yo, n ? n->direccion : std::nullopt, n ? n->nombre : QStringLiteral("Korvel"),
                                n ? n->telefono : std::nullopt, agenda_tarjetas::nombresMesas(r, nombreMesa), r);
    };
    t.confirmarAnticipo = [reservas](const domain::Reservacion& r) {
        if (reservas.reservaciones) {
            reservas.reservaciones->marcarAnticipoVerificado(r.id);
        }
    };

    // Records which layout is on screen, for resizeEvent to compare. The constructor's draw may
    // run before the screen has its final width; the later resize then schedules the right view.
    _ancho = width() >= kAnchoEscritorio;
    // On a phone the header's buttons keep their icons only.
    _elegirFecha->setText(_ancho ? QStringLiteral("Elegir fecha") : QString());
    _refrescar->setText(_ancho ? QStringLiteral("Refrescar") : QString());
    // A long title takes a second line rather than widening a phone's header.
    _titulo->setWordWrap(!_ancho);
    QWidget* nueva = _ancho ? agendaDesktopView(d, a, t) : agendaMobileView(d, a, t);
    if (_vista != nullptr) {
        _cuerpo->removeWidget(_vista);
        _vista->hide();
        // This draw may have been started by a click inside the old view, for example on a
        // calendar day. Deleting it at once would destroy the sender during its own signal, so it
        // is hidden now and deleted by the event loop.
        _vista->deleteLater();
    }
    _vista = nueva;
    _cuerpo->addWidget(_vista, 1);
    revisarMes();
}

void AgendaScreen::revisarMes() {
    const auto id = _s.idNegocio ? _s.idNegocio() : std::nullopt;
    if (id && _politica.faltaMes(_fechaSeleccionada)) {
        const QDate fecha = _fechaSeleccionada;
        // Deferred so that no load starts inside a draw. Several draws may queue the same month;
        // pedirMes drops the repeats that arrive while the load is running.
        QTimer::singleShot(0, this, [this, fecha] { cargarVentasAgendadas(fecha); });
    }
}

} // namespace korvel::ui
