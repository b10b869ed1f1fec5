/*
 * Draws the cash cut page and acts as the dialog host of the close flow. Changes in the state
 * holder, newly arrived totals and layout switches all go through programarReconstruccion, which
 * replaces the whole content widget with one built from a fresh derivar() snapshot. What must
 * outlive such a rebuild, namely the piece count, the current tab, the totals, the print choice
 * and the closing flags, is held by the screen itself. Sales totals come from an asynchronous
 * query and are matched by cut id before they are accepted. Closing hands a snapshot to
 * CierreCajaFlow, which calls back here for its dialogs and messages.
 */
#include "app/presentation/screens/caja/corte_caja_screen.h"
#include "app/presentation/screens/sync/registros_no_sincronizados_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/screens/caja/widgets/corte/corte_cajitas_propinas_card.h"
#include "app/presentation/screens/caja/widgets/corte/corte_paneles.h"
#include "app/presentation/widgets/barra_en_margen.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/centered_message_screen.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using corte::Vista;

namespace {

// Wraps a column in a vertical scroll area, which takes ownership of it. The column needs its
// layout before this call, because the layout's margins are read here to place the scroll bar in
// the right margin.
QScrollArea* desplazable(QWidget* contenido) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }") +
                          core::AppTheme::scrollBarStyleSheet(false));
    // The style rule below selects by object name, so an unnamed column gets one first; a name
    // already set is kept because lookups may use it.
    contenido->setObjectName(contenido->objectName().isEmpty() ? QStringLiteral("columna") : contenido->objectName());
    contenido->setAttribute(Qt::WA_StyledBackground, true);
    contenido->setStyleSheet(theme::hoja("#%1 { background: @superficieApagada; }").arg(contenido->objectName()));
    scroll->setWidget(contenido);
    if (QLayout* cuerpo = contenido->layout(); cuerpo != nullptr) {
        barraEnMargenDerecho(scroll, cuerpo, cuerpo->contentsMargins());
    }
    return scroll;
}

// The margin given applies to the sides only; top and bottom are fixed at 8 and 16.
QVBoxLayout* columna(QWidget* w, int margen) {
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(margen, 8, margen, 16);
    col->setSpacing(12);
    return col;
}

// QPromise can only be moved, so it is shared through a pointer that a signal handler can copy. It
// is started here, before its future is handed out. If the last copy goes away without finish(),
// Qt cancels the future and it never delivers a value.
template <typename T>
std::shared_ptr<QPromise<T>> promesaNueva() {
    auto p = std::make_shared<QPromise<T>>();
    p->start();
    return p;
}

// Call it once per promise: the value is added first, and finish() then completes the future.
template <typename T>
void resolver(const std::shared_ptr<QPromise<T>>& p, T valor) {
    p->addResult(std::move(valor));
    p->finish();
}

} // namespace

CorteCajaScreen::CorteCajaScreen(CorteCajaServicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("CorteCajaScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#CorteCajaScreen { background: @superficieApagada; }"));
    _raiz = new QVBoxLayout(this);
    _raiz->setContentsMargins(0, 0, 0, 0);
    _raiz->setSpacing(0);
    // The close flow works on the same state holder as the screen, so a cut it closes is the one
    // this page is watching.
    _s.cierre.cortes = _s.cortes;
    if (_s.cortes) {
        connect(_s.cortes.get(), &CortesCajaProvider::changed, this, &CorteCajaScreen::programarReconstruccion);
        // The shown cut's movements are loaded from the start.
        const Derivado d = derivar();
        if (d.corte) {
            _s.cortes->asegurarEscuchaMovimientos(d.corte->idCorte);
        }
        if (const auto negocio = _s.idNegocioActivo ? _s.idNegocioActivo() : std::nullopt) {
            (void)_s.cortes->cargarCajitasPropinas(*negocio);
        }
    }
    // The layout kind is recorded before the first build so that resizeEvent has something to
    // compare with and asks for a rebuild only on a real switch.
    _ultimaTableta = usaTableta();
    reconstruir();
    if (_s.cargarEmpleados) {
        // The staff list may arrive after the screen has gone, hence the guarded pointer. Once it
        // is there, a rebuild replaces the placeholder names.
        _s.cargarEmpleados([self = QPointer<CorteCajaScreen>(this)] {
            if (self) {
                self->programarReconstruccion();
            }
        });
    }
}

CorteCajaScreen::~CorteCajaScreen() = default;

Vista CorteCajaScreen::vista() const {
    return derivar().vista;
}

// Computes everything the panels need from the current services and _totales, without changing the
// screen. It is called afresh by each action as well as by each build, so a button acts on the
// present cut and not on the one that was shown when the button was made.
CorteCajaScreen::Derivado CorteCajaScreen::derivar() const {
    Derivado d;
    const auto operador = _s.operador ? _s.operador() : std::nullopt;
    const auto perfil = _s.perfil ? _s.perfil() : std::nullopt;
    // The operator's role takes precedence over the profile's: an admin profile with a cajero
    // operating gets the cashier view.
    const std::optional<domain::UserRole> rol = operador ? std::optional(operador->rol)
                                                : perfil ? std::optional(perfil->rol)
                                                         : std::nullopt;
    d.vista = corte::vistaPara(rol);
    // Without a state holder there is a view but never a cut, which is why code that runs only
    // with a cut may use _s.cortes directly.
    if (!_s.cortes) {
        return d;
    }
    const auto& cortes = *_s.cortes;
    const auto mostrado = corte::corteMostrado(d.vista, operador ? std::optional(operador->id) : std::nullopt,
                                               perfil ? std::optional(perfil->id) : std::nullopt,
                                               cortes.focusedUsuarioId(), cortes.focusedCorte(), cortes.corteActivo());
    d.usuarioCajaId = mostrado.usuarioCajaId;
    d.corte = mostrado.corte;
    // The cashier view is about the operator's own register, so the name needs no lookup in the
    // staff list.
    if (d.vista == Vista::cajero) {
        d.nombreCajero = operador ? operador->nombre : QStringLiteral("Cajero");
    } else {
        d.nombreCajero = corte::nombreUsuarioCaja(d.usuarioCajaId.value_or(QString()), perfil,
                                                  _s.empleados ? _s.empleados() : std::vector<domain::Empleado>{},
                                                  _s.empleadosOcupado && _s.empleadosOcupado());
    }
    if (d.corte) {
        for (const auto& m : cortes.movimientos()) {
            // The state holder's list can still belong to a previously watched cut; filtering by
            // id keeps those movements out of this cut's sums.
            if (m.idCorte == d.corte->idCorte) {
                d.movimientos.push_back(m);
            }
        }
        // Totals not yet loaded count as zeros here, so the expected cash is provisional until
        // they arrive. The summary is made before the expected cash because that sum uses it
        // together with the opening fund.
        d.totales = _totales.value_or(domain::TotalesVentasCorte{});
        d.resumen = domain::ResumenMovimientosCorte::fromMovimientos(d.movimientos, d.totales.pagosDeVentas);
        d.efectivoEsperado = domain::efectivoEsperadoCorte(d.corte->fondoInicial, d.totales, d.resumen);
    }
    return d;
}

// Stays true from the moment a cut is shown until the first totals are stored, whether they were
// read or replaced by zeros.
bool CorteCajaScreen::esperandoTotales() const {
    return derivar().corte.has_value() && !_totales.has_value();
}

// Merges requests: three changes within one event lead to a single rebuild. Use this and not
// reconstruir() from a panel's callback, since a rebuild discards the panel that is calling.
void CorteCajaScreen::programarReconstruccion() {
    if (_reconstruccionPendiente) {
        return;
    }
    _reconstruccionPendiente = true;
    // After the current event: a tap inside the old panels may be what asked for it.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild, so a change reported while it runs can schedule another one
        // and is not lost.
        _reconstruccionPendiente = false;
        reconstruir();
    });
}

void CorteCajaScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resizing within one layout kind needs no rebuild, as the Qt layouts adapt by themselves.
    if (usaTableta() != _ultimaTableta) {
        _ultimaTableta = usaTableta();
        programarReconstruccion();
    }
}

// Needs a state holder, which any caller with a cut has. The id is stored before the query starts:
// it marks the load as requested, so later rebuilds do not repeat it, and it identifies the answer
// that is still wanted.
void CorteCajaScreen::cargarTotales(const QString& idCorte) {
    _idCorteTotales = idCorte;
    QPointer<CorteCajaScreen> self(this);
    _s.cortes->getTotalesVentasActuales(idCorte).then(
        _s.cortes.get(), [self, idCorte](const std::optional<domain::TotalesVentasCorte>& totales) {
            // The continuation runs in the state holder's context, which may outlive the screen.
            // The id check drops late answers: if cut A was asked for and then cut B, A's totals
            // are ignored when they arrive.
            if (!self || self->_idCorteTotales != idCorte) {
                return;
            }
            // Totals that cannot be read show as zeros.
            self->_totales = totales.value_or(domain::TotalesVentasCorte{});
            self->programarReconstruccion();
        });
}

void CorteCajaScreen::reconstruir() {
    // Sets _contenido on every path, including its early returns, so the calls after it always
    // have a widget to work on.
    construirContenido();
    // Shown once complete (a child added to a shown parent would wait for the event loop), and placed now,
    // so what is read or painted next is the new page.
    _contenido->show();
    _raiz->activate();
}

void CorteCajaScreen::construirContenido() {
    const Derivado d = derivar();
    // Starts one load per cut, since cargarTotales stores the id at once. When there is no cut the
    // id is cleared, which discards an answer still on its way and makes the same cut load again
    // if it comes back.
    if (d.corte && d.corte->idCorte != _idCorteTotales) {
        cargarTotales(d.corte->idCorte);
    } else if (!d.corte) {
        _idCorteTotales.reset();
    }
    if (d.corte && _s.cortes && _s.cortes->idCorteMovimientos() != d.corte->idCorte) {
        QPointer<CorteCajaScreen> self(this);
        const QString id = d.corte->idCorte;
        // Put off to the next turn of the event loop so that the state holder does not switch cuts
        // in the middle of this build; the screen and its state holder are checked again by then.
        QTimer::singleShot(0, this, [self, id] {
            if (self && self->_s.cortes) {
                self->_s.cortes->asegurarEscuchaMovimientos(id);
            }
        });
    }
    if (_contenido != nullptr) {
        // Out of the tree at once (lookups see only the new panels), deleted after the current event.
        _contenido->hide();
        _contenido->setParent(nullptr);
        _contenido->deleteLater();
    }
    _contenido = new QWidget;
    _contenido->setObjectName(QStringLiteral("corteContenido"));
    auto* col = new QVBoxLayout(_contenido);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    _raiz->addWidget(_contenido);

    // A restricted viewer gets this panel alone; returning here keeps the header, the figures and
    // the close button from being created.
    if (d.vista == Vista::restringida) {
        col->addWidget(crearCorteAccesoRestringido([this] { cerrarPantalla(); }));
        return;
    }
    const bool esAdmin = d.vista == Vista::admin;
    CorteHeaderDatos h;
    h.corte = d.corte;
    h.esAdmin = esAdmin;
    // Reloads both sources, because the sales totals and the movements are fetched separately.
    h.onRefrescar = [this] {
        const Derivado actual = derivar();
        if (actual.corte) {
            cargarTotales(actual.corte->idCorte);
            _s.cortes->recargarMovimientos(actual.corte->idCorte);
        }
    };
    h.conReporte = true;
    h.onGenerarPdf = [this] { abrirInforme(); };
    h.onHistorial = [this] {
        if (auto* stack = PageStack::of(this)) {
            // The page builder holds a copy of the function and no pointer to this screen. When
            // none was supplied it builds a placeholder page.
            stack->push([historial = _s.historial]() -> QWidget* {
                if (historial) {
                    return historial();
                }
                return makePage(QStringLiteral("HistorialCortesPage"), QStringLiteral("Historial de cortes"),
                                makePlaceholderScreen(QStringLiteral("HistorialCortesPlaceholder"),
                                                      QStringLiteral("Historial de cortes")));
            });
        }
    };
    h.onCerrarPantalla = [this] { cerrarPantalla(); };
    col->addWidget(crearCorteHeader(h));
    if (esAdmin && _s.registrosNoSincronizados) {
        col->addWidget(crearAccesoRegistrosNoSincronizados(_s.registrosNoSincronizados));
    }

    const bool tableta = usaTableta();
    // Until the first totals are in, a progress bar takes the place of the body, so provisional
    // zeros are not shown as figures and the close button is not offered.
    if (d.corte && !_totales) {
        auto* espera = new QWidget;
        auto* e = new QVBoxLayout(espera);
        auto* bar = new QProgressBar;
        bar->setObjectName(QStringLiteral("cargandoTotales"));
        // An empty range makes Qt show a busy indicator without a percentage.
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setFixedSize(160, 6);
        e->addWidget(bar, 0, Qt::AlignCenter);
        col->addWidget(espera, 1);
        return;
    }
    col->addWidget(construirCuerpo(d, tableta), 1);
    // On a phone the actions sit below the scroll area and stay visible; the tablet body places
    // its own set under the right column.
    if (d.corte && !tableta) {
        CorteAccionesDatos a;
        a.esTablet = false;
        a.cerrando = _cerrando;
        a.onRegistrarMovimiento = [this] { abrirMovimiento(); };
        a.onCerrar = [this] { cerrarCaja(); };
        col->addWidget(crearCorteBottomActions(a));
    }
}

// Builds one of three bodies: no open cut, phone column, or two tablet columns. The local builders
// capture `d` by reference and are used up before returning; callbacks stored in widgets must hold
// copies or `this`, because `d` belongs to the caller and is gone when they run.
QWidget* CorteCajaScreen::construirCuerpo(const Derivado& d, bool tableta) {
    const bool esAdmin = d.vista == Vista::admin;
    CorteCajeroDatos cc;
    cc.esAdmin = esAdmin;
    cc.usuarioCajaId = d.usuarioCajaId;
    cc.nombreCajero = d.nombreCajero;
    cc.corte = d.corte;
    cc.cantidadVentas = d.corte ? d.totales.count : 0;
    if (esAdmin) {
        const auto operador = _s.operador ? _s.operador() : std::nullopt;
        cc.opciones = corte::opcionesCajero(
            _s.perfil ? _s.perfil() : std::nullopt, operador ? std::optional(operador->rol) : std::nullopt,
            _s.empleados ? _s.empleados() : std::vector<domain::Empleado>{}, d.usuarioCajaId, d.nombreCajero);
    }
    // Changing the focused user changes what derivar() returns, so the page is rebuilt for the
    // chosen register.
    cc.onUsuarioCajaChanged = [this](const QString& id) {
        _s.cortes->setFocusedUsuarioId(id);
        programarReconstruccion();
    };

    // A new tab is filled from _conteo, so counted pieces survive tab switches and rebuilds.
    // Keeping it in _tabConteo lets the count handlers update it in place.
    const auto conteoTab = [this] {
        auto* tab = new CorteConteoFisicoTab;
        tab->setConteo(_conteo);
        connect(tab, &CorteConteoFisicoTab::incrementar, this, &CorteCajaScreen::incrementar);
        connect(tab, &CorteConteoFisicoTab::decrementar, this, &CorteCajaScreen::decrementar);
        connect(tab, &CorteConteoFisicoTab::limpiar, this, &CorteCajaScreen::limpiarConteo);
        _tabConteo = tab;
        return tab;
    };
    const auto movimientosTab = [this, &d] {
        // Left empty when no reprint service exists, so the tab receives an empty function and not
        // one that would fail when called.
        std::function<void(const domain::MovimientoCaja&)> reimprimir;
        if (_s.reimprimirMovimiento) {
            reimprimir = [this, nombre = d.nombreCajero](const domain::MovimientoCaja& m) {
                _s.reimprimirMovimiento(this, m, nombre);
            };
        }
        return crearCorteMovimientosTab(d.movimientos, std::move(reimprimir));
    };
    const auto tabs = [this, &d] {
        CorteTabsDatos t;
        t.tabActual = _tabActual;
        t.cantidadMovimientos = static_cast<int>(d.movimientos.size());
        // The index is stored on the screen because the rebuild it triggers replaces the selector
        // too.
        t.onTabChanged = [this](int i) {
            _tabActual = i;
            programarReconstruccion();
        };
        return crearCorteTabSelector(t);
    };
    // Dereferences the cut, so it may be called only after the branch without a cut has returned.
    // Both calls are under esAdmin: a cashier gets the blind count banner in place of these
    // amounts.
    const auto tarjetasAdmin = [&d](QVBoxLayout* col) {
        col->addWidget(crearCorteHeroEfectivo(*d.corte, d.totales, d.efectivoEsperado, d.resumen));
        col->addWidget(crearCorteHeroMetodo(true, d.totales.transferencia, d.resumen.entradasTransferencia,
                                            d.resumen.salidasTransferencia));
        col->addWidget(
            crearCorteHeroMetodo(false, d.totales.tarjeta, d.resumen.entradasTarjeta, d.resumen.salidasTarjeta));
        col->addWidget(crearCorteMarkupRetenido(d.totales.markupRetenido));
    };

    if (!d.corte) {
        CajaCerradaDatos cerrada;
        cerrada.esAdmin = esAdmin;
        // Opening another register is offered to an administrator, when there is a way to choose
        // one and at least one regular cut is active.
        cerrada.hayCajasAbiertas = esAdmin && _s.elegirCajaAbierta && !_s.cortes->cortesRegularesActivos().empty();
        cerrada.onOperarAbierta = [this] {
            if (_s.elegirCajaAbierta) {
                // The choice becomes the focused user and the operated cut; the state holder's change shows it.
                (void)_s.elegirCajaAbierta(this);
            }
        };
        // Copied out of `d` for the callback, which runs long after this function has returned.
        const auto id = d.usuarioCajaId;
        const QString nombre = d.nombreCajero;
        cerrada.onAperturar = [this, id, nombre] {
            if (auto* stack = PageStack::of(this); stack != nullptr && _s.apertura) {
                stack->push([this, id, nombre] { return _s.apertura(id, nombre); });
            }
        };
        auto* lista = new QWidget;
        auto* col = columna(lista, tableta ? 24 : 18);
        col->addWidget(crearCorteCajeroCard(cc));
        col->addWidget(crearCajaCerradaView(cerrada));
        col->addWidget(tarjetaCajitas(d));
        col->addStretch();
        if (tableta) {
            auto* centro = new QWidget;
            auto* h = new QHBoxLayout(centro);
            h->setContentsMargins(0, 0, 0, 0);
            auto* scroll = desplazable(lista);
            scroll->setMaximumWidth(600);
            // The 1:100:1 stretches give the list nearly all the width until it reaches its 600
            // pixel limit; beyond that the side stretches share the rest and keep it centred.
            h->addStretch(1);
            h->addWidget(scroll, 100);
            h->addStretch(1);
            return centro;
        }
        return desplazable(lista);
    }

    if (!tableta) {
        auto* lista = new QWidget;
        auto* col = columna(lista, 18);
        col->addWidget(crearCorteCajeroCard(cc));
        if (esAdmin) {
            tarjetasAdmin(col);
        } else {
            col->addWidget(crearCorteCiegoBanner());
        }
        col->addWidget(tarjetaCajitas(d));
        col->addWidget(tabs());
        // Only the selected tab is created. The cast gives both branches a common pointer type.
        col->addWidget(_tabActual == 0 ? static_cast<QWidget*>(conteoTab()) : movimientosTab());
        col->addStretch();
        return desplazable(lista);
    }

    auto* centro = new QWidget;
    auto* h = new QHBoxLayout(centro);
    h->setContentsMargins(24, 0, 24, 16);
    h->setSpacing(24);
    auto* marco = new QWidget;
    marco->setMaximumWidth(1040);
    auto* dos = new QHBoxLayout(marco);
    dos->setContentsMargins(0, 0, 0, 0);
    dos->setSpacing(24);
    auto* izquierda = new QWidget;
    izquierda->setObjectName(QStringLiteral("columnaIzquierda"));
    auto* li = columna(izquierda, 0);
    li->addWidget(crearCorteCajeroCard(cc));
    if (esAdmin) {
        tarjetasAdmin(li);
    } else {
        li->addWidget(crearCorteCiegoBanner());
        // On a tablet the cashier has the count on the left and the movements on the right at the
        // same time, so no tab selector is needed; an administrator's left column holds the
        // amounts, and the tabs move to the right one.
        li->addWidget(conteoTab());
    }
    li->addWidget(tarjetaCajitas(d));
    li->addStretch();
    // With 5 here and 6 for the right column, the right side gets slightly more of the width.
    dos->addWidget(desplazable(izquierda), 5);

    auto* derecha = new QWidget;
    auto* ld = new QVBoxLayout(derecha);
    ld->setContentsMargins(0, 8, 0, 0);
    ld->setSpacing(12);
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("columnaDerecha"));
    auto* lp = columna(panel, 0);
    if (esAdmin) {
        ld->addWidget(tabs());
        lp->addWidget(_tabActual == 0 ? static_cast<QWidget*>(conteoTab()) : movimientosTab());
    } else {
        auto* titulo = new QHBoxLayout;
        auto* t = new QLabel(QStringLiteral("Movimientos de tu Caja"));
        t->setFont(AppFonts::font(16, FontWeight::bold));
        titulo->addWidget(t, 1);
        auto* pill = new QLabel(QStringLiteral("%1 movs").arg(d.movimientos.size()));
        pill->setObjectName(QStringLiteral("pillMovimientos"));
        pill->setFont(AppFonts::font(12, FontWeight::bold));
        pill->setStyleSheet(theme::hoja("color: %1; background: @fondoPagina; border-radius: 10px; padding: 3px 10px;")
                                .arg(core::brand::text.name()));
        titulo->addWidget(pill);
        ld->addLayout(titulo);
        lp->addWidget(movimientosTab());
    }
    lp->addStretch();
    ld->addWidget(desplazable(panel), 1);
    CorteAccionesDatos a;
    a.esTablet = true;
    a.cerrando = _cerrando;
    a.onRegistrarMovimiento = [this] { abrirMovimiento(); };
    a.onCerrar = [this] { cerrarCaja(); };
    // Added outside the scrolling panel, so the actions stay in view however long the movements
    // list is.
    ld->addWidget(crearCorteBottomActions(a));
    dos->addWidget(derecha, 6);
    h->addStretch(1);
    h->addWidget(marco, 100);
    h->addStretch(1);
    return centro;
}

// Updates the visible tab directly, without a rebuild, so counting does not recreate the page at
// every tap.
void CorteCajaScreen::incrementar(double denominacion) {
    _conteo[denominacion] += 1;
    if (_tabConteo) {
        _tabConteo->setConteo(_conteo);
    }
}

void CorteCajaScreen::decrementar(double denominacion) {
    int& piezas = _conteo[denominacion];
    // Stops at zero, so a count can never hold negative pieces that would lower the total.
    if (piezas > 0) {
        --piezas;
    }
    if (_tabConteo) {
        _tabConteo->setConteo(_conteo);
    }
}

void CorteCajaScreen::limpiarConteo() {
    // Goes back to the full set of denominations at 0, not to an empty map; hayConteo is false
    // again afterwards.
    _conteo = corte::conteoInicial();
    if (_tabConteo) {
        _tabConteo->setConteo(_conteo);
    }
}

void CorteCajaScreen::cerrarCaja() {
    // Two flags guard against a second press: _flujoEnCurso covers the whole flow, including its
    // dialogs, while _cerrando is set by the flow through setCerrando.
    if (_cerrando || _flujoEnCurso) {
        return;
    }
    const Derivado d = derivar();
    if (!d.corte) {
        return;
    }
    // The flow gets copies, so counting more pieces or rebuilding the page while its dialogs are
    // open does not alter the figures it was started with.
    DatosCierre datos;
    datos.corte = *d.corte;
    datos.nombreCajero = d.nombreCajero;
    datos.movimientos = d.movimientos;
    datos.totales = d.totales;
    datos.efectivoEsperado = d.efectivoEsperado;
    datos.totalContado = corte::totalContado(_conteo);
    datos.hayConteo = corte::hayConteo(_conteo);
    datos.esCajero = d.vista == Vista::cajero;
    datos.imprimirTicket = _imprimirTicket;
    _flujoEnCurso = true;
    // Passed twice on purpose: as a QObject, through which the flow notices that the screen is
    // gone, and as the host interface it calls.
    auto* flujo = CierreCajaFlow::iniciar(_s.cierre, this, this, datos);
    // Remembers the print choice so that another attempt starts from it.
    connect(flujo, &CierreCajaFlow::imprimirCambiado, this, [this](bool v) { _imprimirTicket = v; });
    connect(flujo, &CierreCajaFlow::terminado, this, [this] { _flujoEnCurso = false; });
}

void CorteCajaScreen::abrirMovimiento() {
    const Derivado d = derivar();
    if (!d.corte) {
        return;
    }
    DialogoRegistrarMovimientoCaja::mostrar(this, _s.movimientos, d.corte->idCorte)
        .then(this, [self = QPointer<CorteCajaScreen>(this), id = d.corte->idCorte] {
            if (self) {
                self->cargarTotales(id);
            }
        });
}

// Without an open cut the card still appears, but with no cut id and an empty callback, as there
// are no totals to reload.
QWidget* CorteCajaScreen::tarjetaCajitas(const Derivado& d) {
    std::function<void()> alRegistrar;
    if (d.corte) {
        alRegistrar = [self = QPointer<CorteCajaScreen>(this), id = d.corte->idCorte] {
            if (self) {
                self->cargarTotales(id);
            }
        };
    }
    const auto operador = _s.operador ? _s.operador() : std::nullopt;
    const auto perfil = _s.perfil ? _s.perfil() : std::nullopt;
    // Same precedence as in derivar(): the operator's role first, the profile's when nobody is
    // operating.
    const auto rol = operador ? std::optional(operador->rol) : perfil ? std::optional(perfil->rol) : std::nullopt;
    const bool esAdmin = rol == domain::UserRole::admin || rol == domain::UserRole::superAdmin;
    return new CorteCajitasPropinasCard(_s.movimientos, esAdmin,
                                        d.corte ? std::optional(d.corte->idCorte) : std::nullopt, alRegistrar);
}

void CorteCajaScreen::cerrarPantalla() {
    // Pops only if this screen is on a pushed page. When it sits inside the stack's base page,
    // popping would remove some other page, so nothing happens.
    if (auto* stack = PageStack::of(this); stack != nullptr && stack->canPop() && !stack->base()->isAncestorOf(this)) {
        stack->pop();
    }
}

// --- dialog host

QFuture<std::optional<std::vector<domain::Venta>>>
CorteCajaScreen::elegirVentasACredito(const std::vector<domain::Venta>& pendientes) {
    auto p = promesaNueva<std::optional<std::vector<domain::Venta>>>();
    auto* dialogo = new VentasPendientesCierreDialog(pendientes, this);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    // An accepted dialog with nothing ticked yields an empty list, which differs from no value:
    // the former lets the close go on, the latter stops it. The selection is read inside the
    // handler, before the dialog is deleted.
    connect(dialogo, &QDialog::finished, dialogo, [p, dialogo](int r) {
        resolver(p, r == QDialog::Accepted ? std::optional(dialogo->seleccionadas()) : std::nullopt);
    });
    dialogo->open();
    return p->future();
}

QFuture<RespuestaCierreCaja> CorteCajaScreen::confirmarCierre(bool imprimir, bool hayConteo,
                                                              std::function<void(bool)> alCambiarImpresion) {
    auto p = promesaNueva<RespuestaCierreCaja>();
    auto* dialogo = new ConfirmarCierreDialog(imprimir, hayConteo, std::move(alCambiarImpresion), this);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    // The result code is not consulted; the dialog's own answer tells its four outcomes apart,
    // which accepted or rejected could not.
    connect(dialogo, &QDialog::finished, dialogo, [p, dialogo] { resolver(p, dialogo->respuesta()); });
    // open() returns at once, so the caller gets the future while the dialog is still on screen.
    dialogo->open();
    return p->future();
}

QFuture<std::optional<ResultadoAprobacionCierre>>
CorteCajaScreen::autorizarCierre(const QString& nombreCajero, bool hayConteo, const QString& idCorte,
                                 double efectivoContado, double efectivoEsperado) {
    auto p = promesaNueva<std::optional<ResultadoAprobacionCierre>>();
    auto* dialogo = new AutorizacionCierreDialog(_s.autorizacion, nombreCajero, hayConteo, idCorte, efectivoContado,
                                                 efectivoEsperado, this);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialogo, &QDialog::finished, dialogo,
            [p, dialogo](int r) { resolver(p, r == QDialog::Accepted ? dialogo->resultado() : std::nullopt); });
    dialogo->open();
    return p->future();
}

void CorteCajaScreen::mostrarError(const QString& texto) {
    SnackBar::show(this, texto, SnackBar::Kind::error);
}

void CorteCajaScreen::setCerrando(bool cerrando) {
    // The flag is kept as well as applied, because a rebuild during the close creates a new button
    // that must start in the same state. If no button exists at the moment, the flag alone is
    // enough.
    _cerrando = cerrando;
    if (auto* boton = findChild<QPushButton*>(QStringLiteral("botonCerrarCaja"))) {
        boton->setEnabled(!cerrando);
        boton->setText(cerrando ? QStringLiteral("Cerrando…") : QStringLiteral("Cerrar caja"));
    }
}

void CorteCajaScreen::salir() {
    // Searches from the window, not from this screen, so messages placed elsewhere in it are
    // cleared too. They are hidden at once and deleted after the current event.
    for (auto* bar : window()->findChildren<SnackBar*>()) {
        bar->hide();
        bar->deleteLater();
    }
    cerrarPantalla();
}

void CorteCajaScreen::abrirInforme() {
    const Derivado d = derivar();
    if (!d.corte) {
        return;
    }
    InformeCorteEntrada e;
    const QString estacion = _s.nombreEstacion ? _s.nombreEstacion() : QString();
    // A missing service and an empty station name both lead to the default register name.
    e.nombreCaja = estacion.isEmpty() ? QStringLiteral("Caja Principal") : estacion;
    e.nombreOperador = d.nombreCajero;
    e.corte = *d.corte;
    e.movimientos = d.movimientos;
    e.totales = d.totales;
    e.esperado = d.efectivoEsperado;
    // What is counted so far; nothing counted reads "Sin conteo".
    e.contado.reset();
    e.diferencia.reset();
    // The difference exists only alongside a count. A drawer with no pieces entered leaves both
    // fields empty, which keeps "not counted" distinct from a shortage of the whole expected
    // amount.
    if (corte::hayConteo(_conteo)) {
        e.contado = corte::totalContado(_conteo);
        e.diferencia = domain::diferenciaCorte(*e.contado, e.esperado);
    }
    InformeCorteCajaDialog::show(this, _s.informe, e);
}

} // namespace korvel::ui
