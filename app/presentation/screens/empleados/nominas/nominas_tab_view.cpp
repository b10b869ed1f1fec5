/*
 * Builds the payroll tab and keeps it in step with the shared providers: a financial summary, the
 * cut-off strip and two switchable lists, payable employees as card widgets and paid payrolls as
 * painted rows. Provider signals are gathered by programarActualizacion into one actualizar, which
 * reads the providers again, refreshes the header and the history, and ends in actualizarTarjetas.
 * The tab's own state is small: the selected list, the search text, the employees shown and the
 * current column count. Buttons and cards open dialogs, while loading starts at the first show and
 * is repeated on request.
 */
#include "app/presentation/screens/empleados/nominas/nominas_tab_view.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/presentation/navigation/cuentas_por_cobrar_apertura.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/nominas_provider.h"
#include "app/presentation/screens/empleados/asistencias/widgets/dialogo_asistencias_kit.h"
#include "app/presentation/screens/empleados/nominas/modal_configurar_salario.h"
#include "app/presentation/screens/empleados/nominas/modal_liquidar_nomina.h"
#include "app/presentation/screens/empleados/nominas/modal_liquidar_nomina_masiva.h"
#include "app/presentation/screens/empleados/nominas/modal_periodo_nomina_config.h"
#include "app/presentation/screens/empleados/nominas/nominas_reglas.h"
#include "app/presentation/screens/empleados/nominas/widgets/empleado_nomina_item_card.h"
#include "app/presentation/screens/empleados/nominas/widgets/nomina_historial_card.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/tirar_para_recargar.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using core::FontWeight;
using theme::Rol;
namespace kit = dialogo_asistencias;

namespace {

// The tab's column, wider than a console list's (the scaffold's kAnchoMaximo).
constexpr int kAnchoPestana = 1200;
// Shared by the card grid and the history rows, so both lists keep the same gap.
constexpr int kSeparacion = 12;

// The Ignored width policy keeps a long amount from widening its column: the three figures share
// the width by stretch, whatever their texts measure.
QLabel* kpiValor(const QString& nombre) {
    auto* l = kit::etiqueta({}, 18, FontWeight::extraBold, Rol::textoPrincipal, nombre);
    l->setWordWrap(false);
    l->setAlignment(Qt::AlignCenter);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

// The colour travels with the text because it can depend on the value: the pending debt turns from
// the faint tone to the warning one once it is above zero.
void pintarValor(QLabel* l, const QString& texto, Rol color) {
    l->setText(texto);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(theme::css(color)));
}

// The column's layout takes `valor` as a child, so the column owns it; the tab keeps the pointer
// only to write new figures into it.
QWidget* kpiCol(QLabel* valor, const QString& etiqueta) {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(4, 0, 4, 0);
    col->setSpacing(2);
    col->addWidget(valor);
    auto* l = kit::etiqueta(etiqueta, 11, FontWeight::semiBold, Rol::textoSecundario);
    l->setAlignment(Qt::AlignCenter);
    col->addWidget(l);
    return w;
}

QFrame* reglaVertical() {
    auto* r = new QFrame;
    r->setFixedWidth(1);
    r->setStyleSheet(theme::hoja("background: @lineaFina; border: none;"));
    return r;
}

QPushButton* botonAccion(const QString& texto, const QString& nombre, Rol color, core::MaterialIcon icono) {
    auto* b = kit::botonPrincipal(texto, nombre, color);
    b->setIcon(icono.icon(18, theme::color(Rol::textoInverso)));
    // The same 44 pixels as the search field and the reload button, so controls sharing a row line
    // up.
    b->setMinimumHeight(44);
    return b;
}

QWidget* paginaCargando() {
    auto* cargando = new QWidget;
    auto* c = new QHBoxLayout(cargando);
    c->addWidget(new RuedaCarga(theme::color(Rol::primario), 32), 0, Qt::AlignCenter);
    return cargando;
}

// The content's stretch of 10 beats the side spacers' 0, so it takes the width until it reaches
// its maximum, and only the rest goes to the sides. In 1600 pixels the margins leave 1568, the
// content stops at 1200 and about 184 remain on either side.
QWidget* centrado(QWidget* contenido) {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(16, 0, 16, 0);
    h->addStretch();
    contenido->setMaximumWidth(kAnchoPestana);
    h->addWidget(contenido, 10);
    h->addStretch();
    return w;
}

} // namespace

NominasTabView::NominasTabView(ServiciosNominas servicios, QString idNegocio, bool esAdministrador, QWidget* parent)
    : PantallaListaConsola(QStringLiteral("NominasTabView"), 12, 12, parent), _s(std::move(servicios)),
      _idNegocio(std::move(idNegocio)), _esAdministrador(esAdministrador) {
    // A tab: the staff screen paints under it; each row centres itself, the lists scroll along the tab's edge.
    setAttribute(Qt::WA_StyledBackground, false);
    setAnchoColumna(QWIDGETSIZE_MAX, 0);
    recargarConF5();
    auto* cabeza = new QWidget;
    auto* col = new QVBoxLayout(cabeza);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);
    col->addWidget(construirResumen());
    col->addWidget(construirCorte());
    col->addWidget(construirSegmentos());
    columna()->addWidget(centrado(cabeza));

    _paginas = new QStackedWidget;
    // The order of these two pages is the meaning of `_lista`: 0 is the payable list and 1 the
    // history, and actualizar passes that number straight to the stack.
    _paginas->addWidget(construirPorPagar());
    _paginas->addWidget(construirHistorial());
    ponerCuerpo(_paginas);

    // The payroll, employee and settings providers are required, since actualizar reads them
    // without a check. The credit and ERP providers may be null, so they are tested here and
    // wherever they are used.
    connect(_s.nominas.get(), &NominasProvider::changed, this, &NominasTabView::programarActualizacion);
    connect(_s.empleados.get(), &EmpleadosProvider::changed, this, &NominasTabView::programarActualizacion);
    connect(_s.configuracion.get(), &ErpConfiguracionProvider::changed, this, &NominasTabView::programarActualizacion);
    if (_s.credito.creditos) {
        connect(_s.credito.creditos.get(), &CreditosProvider::changed, this, &NominasTabView::programarActualizacion);
    }
    if (_s.credito.erp) {
        connect(_s.credito.erp.get(), &ErpProvider::changed, this, &NominasTabView::programarActualizacion);
    }
    // Runs last because it writes to labels, segments and pages that the construir methods have
    // just created. It also shows whatever the providers already hold, without waiting for a
    // signal.
    actualizar();
}

NominasTabView::~NominasTabView() = default;

QWidget* NominasTabView::construirResumen() {
    auto* tarjeta = tarjetaFormulario(QStringLiteral("resumenNomina"));
    auto* col = new QVBoxLayout(tarjeta);
    col->setContentsMargins(16, 12, 16, 14);
    col->setSpacing(10);
    auto* cabeza = new QHBoxLayout;
    auto* titulo =
        kit::etiqueta(QStringLiteral("RESUMEN FINANCIERO DE NÓMINA"), 11, FontWeight::extraBold, Rol::textoFuerte);
    titulo->setWordWrap(false);
    cabeza->addWidget(titulo);
    cabeza->addStretch();
    _pagos = kit::etiqueta({}, 11, FontWeight::semiBold, Rol::textoSecundario, u"pagosRealizados");
    _pagos->setWordWrap(false);
    cabeza->addWidget(_pagos);
    col->addLayout(cabeza);
    auto* cifras = new QHBoxLayout;
    // The figures start empty; actualizar gives them their text and colour.
    _deudaSemanal = kpiValor(QStringLiteral("kpiDeudaSemanal"));
    _totalPagado = kpiValor(QStringLiteral("kpiTotalPagado"));
    _conSueldo = kpiValor(QStringLiteral("kpiConSueldo"));
    cifras->addWidget(kpiCol(_deudaSemanal, QStringLiteral("Deuda Semanal Pendiente")), 1);
    cifras->addWidget(reglaVertical());
    cifras->addWidget(kpiCol(_totalPagado, QStringLiteral("Total Neto Pagado")), 1);
    cifras->addWidget(reglaVertical());
    cifras->addWidget(kpiCol(_conSueldo, QStringLiteral("Con Sueldo Asignado")), 1);
    col->addLayout(cifras);
    return tarjeta;
}

QWidget* NominasTabView::construirCorte() {
    auto* franja = tarjetaFormulario(QStringLiteral("corteNomina"));
    auto* flujo = new FlowLayout(franja, 10, 8);
    flujo->setContentsMargins(16, 10, 16, 10);
    auto* textos = new QWidget;
    textos->setMinimumWidth(260);
    auto* col = new QVBoxLayout(textos);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    _corte = kit::etiqueta({}, 14, FontWeight::bold, Rol::textoPrincipal, u"corteSemanal");
    _acumulando = kit::etiqueta({}, 12, FontWeight::medium, Rol::textoSecundario, u"estadoPeriodo");
    col->addWidget(_corte);
    col->addWidget(_acumulando);
    flujo->addWidget(textos);
    auto* recargarBoton = new QToolButton;
    recargarBoton->setObjectName(QStringLiteral("recargarNominas"));
    recargarBoton->setIcon(core::MaterialIcon("refresh").icon(22, theme::color(Rol::primario)));
    recargarBoton->setIconSize(QSize(22, 22));
    recargarBoton->setFixedSize(44, 44);
    recargarBoton->setAutoRaise(true);
    recargarBoton->setToolTip(QStringLiteral("Recargar (F5)"));
    recargarBoton->setCursor(Qt::PointingHandCursor);
    connect(recargarBoton, &QToolButton::clicked, this, &NominasTabView::recargar);
    flujo->addWidget(recargarBoton);
    // Other users get neither button, so the bonus rules and the pay period cannot be opened from
    // this strip without administrator rights.
    if (_esAdministrador) {
        _bono = botonAccion(QStringLiteral("Bono Puntualidad"), QStringLiteral("botonBonoPuntualidad"), Rol::aviso,
                            "workspace_premium");
        connect(_bono, &QPushButton::clicked, this, [this] {
            // The hook is optional; when it is not set, pressing the button does nothing.
            if (_s.abrirReglasPuntualidad) {
                _s.abrirReglasPuntualidad(this, _idNegocio);
            }
        });
        _periodo = botonAccion(QStringLiteral("Iniciar Periodo"), QStringLiteral("botonPeriodoNomina"), Rol::primario,
                               "event_repeat");
        // The services and the business id are read from the tab when the button is pressed, not
        // when it is built.
        connect(_periodo, &QPushButton::clicked, this,
                [this] { ModalPeriodoNominaConfig::mostrar(this, _s, _idNegocio); });
        flujo->addWidget(_bono);
        flujo->addWidget(_periodo);
    }
    return franja;
}

QWidget* NominasTabView::construirSegmentos() {
    auto* barra = new QWidget;
    barra->setObjectName(QStringLiteral("segmentosNomina"));
    barra->setAttribute(Qt::WA_StyledBackground);
    barra->setStyleSheet(theme::hoja("#segmentosNomina { background: @superficieApagada; border-radius: 14px; }"
                                     "QPushButton { background: transparent; color: @textoSecundario; border: none;"
                                     " border-radius: 11px; font-weight: 700; padding: 0 12px; }"
                                     "QPushButton:checked { background: @superficie; color: @textoPrincipal;"
                                     " border: 1px solid @borde; }"));
    auto* h = new QHBoxLayout(barra);
    h->setContentsMargins(4, 4, 4, 4);
    h->setSpacing(4);
    // Each button gets its list number bound into its click handler. Its text and icon are left to
    // actualizar and actualizarTarjetas, since they carry counts and the selected colour.
    auto segmento = [this, h](const QString& nombre, int lista) {
        auto* b = new QPushButton;
        b->setObjectName(nombre);
        // A checkable button flips itself on a click, so pressing the selected segment would
        // switch it off. The handler goes through seleccionarLista to actualizar, which sets both
        // checked states again from `_lista`.
        b->setCheckable(true);
        b->setMinimumHeight(40);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, lista] { seleccionarLista(lista); });
        h->addWidget(b, 1);
        return b;
    };
    _segPorPagar = segmento(QStringLiteral("segmentoPorPagar"), 0);
    _segHistorial = segmento(QStringLiteral("segmentoHistorial"), 1);
    return barra;
}

QWidget* NominasTabView::construirPorPagar() {
    auto* pagina = new QWidget;
    auto* raiz = new QVBoxLayout(pagina);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(10);
    auto* fila = new QWidget;
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    _buscar = new QLineEdit;
    _buscar->setObjectName(QStringLiteral("buscarNomina"));
    _buscar->setPlaceholderText(QStringLiteral("Buscar por nombre, teléfono o rol..."));
    _buscar->setMaximumWidth(480);
    _buscar->setMinimumHeight(44);
    _buscar->setClearButtonEnabled(true);
    // The text is trimmed here because coincideBusqueda compares it as given: "ana " would
    // otherwise miss a name ending in "Ana". Only the cards and their count depend on the search,
    // so the summary and the history are not refreshed.
    connect(_buscar, &QLineEdit::textChanged, this, [this](const QString& texto) {
        _busqueda = texto.trimmed();
        actualizarTarjetas();
    });
    h->addWidget(_buscar, 1);
    h->addStretch();
    _liquidar = botonAccion(QStringLiteral("Liquidar"), QStringLiteral("botonLiquidarMasivo"), Rol::exito, "payments");
    // The bulk payment receives the provider's full employee list, not `_mostrados`: a search in
    // progress narrows the cards but not who is offered here.
    connect(_liquidar, &QPushButton::clicked, this, [this] {
        ModalLiquidarNominaMasiva::mostrar(this, _s, _s.empleados->empleados(), _idNegocio, idUsuarioNomina(_s));
    });
    h->addWidget(_liquidar);
    raiz->addWidget(centrado(fila));

    auto* cuerpo = new QStackedWidget;
    // One stack holds the loading, list and empty pages; mostrarFilas picks between them in
    // actualizarTarjetas.
    _porPagar = EstadosLista(cuerpo);
    _porPagar.setPagina(Estado::cargando, paginaCargando());
    _tarjetas = new QWidget;
    _tarjetas->setObjectName(QStringLiteral("tarjetasNomina"));
    _tarjetas->setStyleSheet(QStringLiteral("#tarjetasNomina { background: transparent; }"));
    auto* marco = new QHBoxLayout(_tarjetas);
    marco->setContentsMargins(16, 0, 16, 80);
    marco->addStretch();
    // The same centring as in centrado, repeated inside the scrolled widget so that the margins
    // scroll with the cards.
    auto* columna = new QWidget;
    columna->setMaximumWidth(kAnchoPestana);
    _rejillaTarjetas = new QGridLayout(columna);
    _rejillaTarjetas->setContentsMargins(0, 0, 0, 0);
    _rejillaTarjetas->setSpacing(kSeparacion);
    // Without this, a few cards would be spread over the full height of the area instead of
    // staying together at the top.
    _rejillaTarjetas->setAlignment(Qt::AlignTop);
    marco->addWidget(columna, 10);
    marco->addStretch();
    _areaTarjetas = areaDesplazable(_tarjetas, QStringLiteral("areaTarjetasNomina"));
    // The viewport is watched, not the tab, because its width decides the columns and it also
    // changes when a scroll bar takes up room.
    _areaTarjetas->viewport()->installEventFilter(this);
    new TirarParaRecargar(_areaTarjetas, [this] { recargar(); });
    _porPagar.setPagina(Estado::lista, _areaTarjetas);
    auto* vacio = kit::etiqueta(QStringLiteral("No se encontraron colaboradores"), 15, FontWeight::semiBold,
                                Rol::textoSecundario, u"sinColaboradores");
    vacio->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    vacio->setContentsMargins(0, 40, 0, 0);
    _porPagar.setPagina(Estado::vacio, vacio);
    raiz->addWidget(cuerpo, 1);
    return pagina;
}

// Unlike the payable list, the history has no widget per record: a delegate paints the rows from a
// model, so a tap arrives as a row and a point, and historialTocado works out which button was
// meant.
QWidget* NominasTabView::construirHistorial() {
    auto* cuerpo = new QStackedWidget;
    _estadosHistorial = EstadosLista(cuerpo);
    _estadosHistorial.setPagina(Estado::cargando, paginaCargando());

    RejillaPintada::Medidas medidas;
    medidas.anchoMaximo = kAnchoPestana;
    // The row height includes the gap below the card, so a change to kSeparacion also moves the
    // rows; the tile height follows the same sum.
    medidas.altoFila = NominaHistorialCard::kAlto + kSeparacion;
    medidas.altoTile = medidas.altoFila;
    medidas.separacion = kSeparacion;
    medidas.margenInferior = 80;
    _historial = new RejillaPintada(medidas);
    _historial->setObjectName(QStringLiteral("historialNominas"));
    _historial->setRejilla(false);
    _modeloHistorial = new ModeloHistorialNominas(_historial);
    _historial->setModel(_modeloHistorial);
    _historial->setItemDelegate(new NominaHistorialCard(_historial));
    connect(_historial, &RejillaPintada::tocada, this, &NominasTabView::historialTocado);
    new TirarParaRecargar(_historial, [this] { recargar(); });
    _estadosHistorial.setPagina(Estado::lista, _historial);

    auto* vacio = new QWidget;
    auto* v = new QVBoxLayout(vacio);
    v->setContentsMargins(24, 40, 24, 0);
    auto* titulo = kit::etiqueta(QStringLiteral("No hay nóminas liquidadas aún"), 16, FontWeight::bold,
                                 Rol::textoPrincipal, u"sinNominas");
    titulo->setAlignment(Qt::AlignCenter);
    auto* linea =
        kit::etiqueta(QStringLiteral("Pasa a la pestaña \"Por Pagar\" y presiona \"Liquidar\" o \"Pagar Nómina\"."), 13,
                      FontWeight::medium, Rol::textoSecundario);
    linea->setAlignment(Qt::AlignCenter);
    v->addWidget(titulo);
    v->addWidget(linea);
    v->addStretch();
    _estadosHistorial.setPagina(Estado::vacio, vacio);
    return cuerpo;
}

// The grid layout is the only record of the live cards. They come back in the order they were
// added, which is that of `_mostrados` when they were built, and actualizarTarjetas compares them
// by position. Cards already taken out and awaiting deletion are not included.
std::vector<EmpleadoNominaItemCard*> NominasTabView::tarjetas() const {
    std::vector<EmpleadoNominaItemCard*> v;
    for (int i = 0; i < _rejillaTarjetas->count(); ++i) {
        if (auto* t = qobject_cast<EmpleadoNominaItemCard*>(_rejillaTarjetas->itemAt(i)->widget())) {
            v.push_back(t);
        }
    }
    return v;
}

void NominasTabView::programarActualizacion() {
    if (_actualizacionPendiente) {
        return;
    }
    // Several holders notify one after another after a reload: one rebuild for all of them.
    _actualizacionPendiente = true;
    // A zero timer fires once control is back in the event loop, after the signals now being
    // delivered. With `this` as context it is dropped if the tab is destroyed first. The flag is
    // cleared before the update so that a change signalled during it can schedule another.
    QTimer::singleShot(0, this, [this] {
        _actualizacionPendiente = false;
        actualizar();
    });
}

void NominasTabView::seleccionarLista(int lista) {
    // Anything but 1 becomes 0, so the page index is valid. The full update that follows matters:
    // the history model may have been left behind while its page was hidden.
    _lista = lista == 1 ? 1 : 0;
    actualizar();
}

// Refreshes the tab from the providers' current contents and keeps no totals of its own, so it can
// be called at any time after construction and as often as needed.
void NominasTabView::actualizar() {
    const auto empleados = _s.empleados->empleados();
    const auto& nominas = _s.nominas->nominas();
    const auto& configuracion = _s.configuracion->configuracion();
    std::int64_t pendiente = 0;
    int conSueldo = 0;
    for (const auto& e : empleados) {
        // Amounts are added as whole cents so that binary fractions do not build up: 0.10 and 0.20
        // add up as 10 + 20 = 30 cents. The sum covers all employees, whatever the search shows.
        pendiente += core::aCentavos(e.saldoSueldoPendiente);
        conSueldo += e.sueldoBase > 0 ? 1 : 0;
    }
    const double deuda = core::desdeCentavos(pendiente);
    _pagos->setText(QStringLiteral("%1 pagos realizados").arg(nominas.size()));
    pintarValor(_deudaSemanal, core::formatMoney(deuda), deuda > 0 ? Rol::aviso : Rol::textoTenue);
    pintarValor(_totalPagado, core::formatMoney(_s.nominas->totalNetoDesembolsado()), Rol::exito);
    pintarValor(_conSueldo, QStringLiteral("%1 de %2").arg(conSueldo).arg(empleados.size()), Rol::primario);

    _corte->setText(QStringLiteral("Corte semanal: ") +
                    nominas::nombreDiaCorte(configuracion ? configuracion->diaCorteNomina : 6));
    // Both the settings and their start date must exist; settings saved without a date still count
    // as a period not started.
    const bool iniciado = configuracion && configuracion->fechaInicioNomina;
    if (iniciado) {
        // The conversion comes before the date is taken, as the day can differ: a moment stored as
        // 03:00 UTC on the 10th falls on the 9th in a zone six hours behind.
        const QDate d = configuracion->fechaInicioNomina->toLocalTime().date();
        _acumulando->setText(
            QStringLiteral("Acumulando desde %1 %2 %3")
                .arg(d.toString(QStringLiteral("dd")), core::shortMonthName(d.month()), QString::number(d.year())));
    } else {
        _acumulando->setText(QStringLiteral("Periodo automático sin iniciar todavía"));
    }
    // `_bono` stands for both buttons: they are created together for administrators, so one test
    // covers `_periodo` too.
    if (_bono) {
        _bono->setText(nominas::textoBotonBono(configuracion));
        _periodo->setText(iniciado ? QStringLiteral("Corte") : QStringLiteral("Iniciar Periodo"));
    }
    _segHistorial->setText(QStringLiteral("Historial (%1)").arg(nominas.size()));
    // setChecked does not emit clicked, so restoring the states here cannot call seleccionarLista
    // again.
    _segPorPagar->setChecked(_lista == 0);
    _segHistorial->setChecked(_lista == 1);
    _segPorPagar->setIcon(
        core::MaterialIcon("groups").icon(18, theme::color(_lista == 0 ? Rol::primario : Rol::textoSecundario)));
    _segHistorial->setIcon(
        core::MaterialIcon("history").icon(18, theme::color(_lista == 1 ? Rol::primario : Rol::textoSecundario)));
    _paginas->setCurrentIndex(_lista);

    _estadosHistorial.mostrarFilas(!nominas.empty(), _s.nominas->isLoading());
    // A hidden history is refilled only when its length or its first id differs, which spares the
    // work on unrelated signals. A record edited in place under the same id waits until the list
    // is selected, when `_lista` is already 1. The order of the tests matters: elemento(0) is
    // reached only when the model has as many rows as a non-empty list.
    if (_lista == 1 || _modeloHistorial->rowCount() != static_cast<int>(nominas.size()) ||
        (!nominas.empty() && _modeloHistorial->elemento(0).idNomina != nominas.front().idNomina)) {
        _modeloHistorial->setElementos(nominas, VistaHistorialNomina::de);
    }
    actualizarTarjetas();
}

// Filters the employees, works out what each card should show and then either keeps the existing
// cards or replaces them all. It runs on each full update and on each change of the search text.
void NominasTabView::actualizarTarjetas() {
    const auto empleados = _s.empleados->empleados();
    _mostrados.clear();
    for (const auto& e : empleados) {
        if (nominas::coincideBusqueda(e, _busqueda)) {
            _mostrados.push_back(e);
        }
    }
    _segPorPagar->setText(QStringLiteral("Por Pagar (%1)").arg(_mostrados.size()));
    // Loading is reported only while there are no employees at all, so a search without matches
    // during a reload is not taken for a first load.
    _porPagar.mostrarFilas(!_mostrados.empty(), _s.empleados->isLoading() && empleados.empty());
    // The old cards stay in the grid behind the empty page. Clearing a search that found nobody
    // can therefore bring them back unchanged through the comparison below.
    if (_mostrados.empty()) {
        return;
    }
    const int columnas = nominas::columnasTarjetas(_areaTarjetas->viewport()->width());
    const bool enRejilla = columnas > 1;
    const std::optional<QString> predeterminado =
        _s.credito.erp
            ? _s.credito.erp->resolveDefaultGrupoId(_s.configuracion->configuracion()
                                                        ? _s.configuracion->configuracion()->idGrupoPredeterminado
                                                        : std::nullopt)
            : std::nullopt;
    // Without the ERP provider there are no groups and no default one, so nombreGrupo falls back
    // to the head office for each card.
    const std::vector<domain::GrupoNegocio> sinGrupos;
    const auto& grupos = _s.credito.erp ? _s.credito.erp->grupos() : sinGrupos;
    std::vector<VistaTarjetaNomina> vistas;
    vistas.reserve(_mostrados.size());
    for (const auto& e : _mostrados) {
        // Without the credit provider the debt is shown as zero.
        const double deuda = _s.credito.creditos ? _s.credito.creditos->saldoDeudaTotalEmpleado(e) : 0.0;
        vistas.push_back(VistaTarjetaNomina::de(
            e, deuda, nominas::nombreGrupo(grupos, nominas::grupoDeEmpleado(e, predeterminado))));
    }
    // Each holder's notification comes here (five while the tab opens): cards that already show what they would show
    // stay as they are, laid out and measured, and only take the employee's latest record for their buttons.
    const std::vector<EmpleadoNominaItemCard*> hechas = tarjetas();
    // The sizes are compared first, which keeps the index valid in both lists. The comparison goes
    // by position, so the same employees in another order cause a rebuild.
    bool iguales = hechas.size() == _mostrados.size();
    for (std::size_t i = 0; iguales && i < hechas.size(); ++i) {
        iguales = hechas[i]->muestra(_mostrados[i], vistas[i]);
    }
    if (iguales) {
        for (std::size_t i = 0; i < hechas.size(); ++i) {
            hechas[i]->setEmpleado(_mostrados[i]);
        }
        colocarTarjetas(columnas);
        return;
    }
    // takeAt hands over the layout item, and deleting that item does not delete its widget, so the
    // two are released separately.
    while (QLayoutItem* item = _rejillaTarjetas->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Deletion is deferred, and until then the old card is still a child of the column;
            // hiding it keeps it from being drawn among the new ones.
            w->hide();
            w->deleteLater(); // it may be the card whose signal got here
        }
        delete item;
    }
    ponerColumnas(columnas);
    for (std::size_t i = 0; i < _mostrados.size(); ++i) {
        // The cards are built for the current arrangement; a later change between one column and
        // several reaches them through setEnRejilla.
        auto* tarjeta = new EmpleadoNominaItemCard(_mostrados[i], vistas[i], _esAdministrador, enRejilla);
        // The handlers ask the card for its employee when pressed, so they see the record last
        // given by setEmpleado, not the one it was built with. They take a copy, which stays valid
        // even if a refresh replaces the card in the meantime.
        connect(tarjeta, &EmpleadoNominaItemCard::salario, this, [this, tarjeta] {
            const domain::Empleado e = tarjeta->empleado();
            ModalConfigurarSalario::mostrar(this, _s, e, _idNegocio);
        });
        connect(tarjeta, &EmpleadoNominaItemCard::pagar, this, [this, tarjeta] {
            const domain::Empleado e = tarjeta->empleado();
            // The credit record is looked up at the moment of payment, so the dialog starts from
            // the provider's current data and not from the debt figure on the card. With no credit
            // provider it gets an empty optional.
            const auto cartera = _s.credito.creditos ? _s.credito.creditos->buscarCarteraEmpleado(e.id)
                                                     : std::optional<domain::EmpleadoCartera>();
            ModalLiquidarNomina::mostrar(this, _s, cartera, e, _idNegocio, idUsuarioNomina(_s));
        });
        connect(tarjeta, &EmpleadoNominaItemCard::cartera, this, [this, tarjeta] {
            const domain::Empleado e = tarjeta->empleado();
            abrirCuentasPorCobrar(this, e.telefono.value_or(QString()), e.nombre);
        });
        // Cards fill row by row: with three columns, index 4 gives row 4 / 3 = 1 and column 4 % 3
        // = 1. columnasTarjetas returns at least 1, so the division holds.
        const int fila = static_cast<int>(i) / columnas;
        const int columna = static_cast<int>(i) % columnas;
        _rejillaTarjetas->addWidget(tarjeta, fila, columna);
        tarjeta->show();
    }
}

void NominasTabView::ponerColumnas(int columnas) {
    _columnas = columnas;
    // Goes over three columns, the most columnasTarjetas returns, and not just those in use: after
    // dropping from three to one, the unused columns would otherwise keep their stretch and take
    // width while empty.
    for (int c = 0; c < 3; ++c) {
        _rejillaTarjetas->setColumnStretch(c, c < _columnas ? 1 : 0);
    }
}

void NominasTabView::colocarTarjetas(int columnas) {
    if (columnas == _columnas) {
        return;
    }
    // A new number of columns moves the cards built already (their texts shaped, their styles resolved) to their
    // new places: the tab is first laid out before its viewport has its width, so this happens on every open.
    const std::vector<EmpleadoNominaItemCard*> hechas = tarjetas();
    while (QLayoutItem* item = _rejillaTarjetas->takeAt(0)) {
        // Only the layout item goes; the card itself remains a child of the column and is added
        // again below.
        delete item;
    }
    ponerColumnas(columnas);
    for (std::size_t i = 0; i < hechas.size(); ++i) {
        hechas[i]->setEnRejilla(_columnas > 1);
        // Going from three columns to two, the card at index 3 moves from row 1, column 0 to row
        // 1, column 1.
        _rejillaTarjetas->addWidget(hechas[i], static_cast<int>(i) / _columnas, static_cast<int>(i) % _columnas);
    }
}

void NominasTabView::historialTocado(int fila, const QPoint& enTarjeta) {
    // The tapped point is relative to the card, so the button areas are computed on a rectangle of
    // the card's size placed at the origin, not at its position in the list.
    const QRect tarjeta(QPoint(0, 0), _historial->rectTarjeta(fila).size());
    // A copy, so the payroll shown or printed does not depend on the model, which a refresh may
    // refill.
    const domain::Nomina nomina = _modeloHistorial->elemento(fila);
    // The areas come from the delegate class that paints the rows, so the buttons' geometry is not
    // duplicated here. A tap outside both does nothing.
    if (NominaHistorialCard::rectDetalle(tarjeta).contains(enTarjeta)) {
        mostrarDetalleNomina(this, _s, nomina);
    } else if (NominaHistorialCard::rectReimprimir(tarjeta).contains(enTarjeta)) {
        reimprimirNomina(this, _s, nomina);
    }
}

// Rearranges the cards only when the new width crosses a column limit: from 900 to 1000 pixels
// stays at two, while reaching 1020 gives three. The event is not consumed here, so the viewport
// still handles its own resize.
bool NominasTabView::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == _areaTarjetas->viewport() && evento->type() == QEvent::Resize &&
        nominas::columnasTarjetas(_areaTarjetas->viewport()->width()) != _columnas) {
        colocarTarjetas(nominas::columnasTarjetas(_areaTarjetas->viewport()->width()));
    }
    return QWidget::eventFilter(objeto, evento);
}

void NominasTabView::showEvent(QShowEvent* event) {
    PantallaListaConsola::showEvent(event);
    // Show events also come when the user returns to the tab, so the flag limits the automatic
    // load to the first one. With an empty business id the flag stays clear, and a later show
    // tests again.
    if (_cargado || _idNegocio.isEmpty()) {
        return;
    }
    _cargado = true;
    cargar(true);
}

void NominasTabView::recargar() {
    if (_idNegocio.isEmpty()) {
        return;
    }
    // Requested reloads leave out the groups, which only the first load asks for.
    cargar(false);
}

// Shared by the first load and the reloads. Nothing is drawn from here: the tab changes when the
// providers emit their changed signals.
void NominasTabView::cargar(bool conGrupos) {
    cargarPestanaNominas(_s, this, _idNegocio, conGrupos);
}

} // namespace korvel::ui
