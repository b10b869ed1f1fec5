/*
 * Shows one week of attendance and turns codes from the fingerprint reader into check-ins and
 * check-outs. A change in the attendance or staff provider runs actualizar, which renews the week
 * text and the figures and ends in filtrar; filtrar picks the employees, counts their absences and
 * decides what is visible. Typing in the filter or switching the view goes straight to filtrar. A
 * reader code passes alLeer and procesarLectura, which finds the employee and sends the punch, and
 * the reply returns as a snack bar. The reader is claimed in alMostrarse and given up in hideEvent
 * or the destructor, with _escuchando pairing the two calls.
 */
#include "app/presentation/screens/empleados/asistencias/asistencias_tab_view.h"

#include "app/core/services/biometric_reader_service.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/domain/services/asistencias/resolver_empleado_lectura.h"
#include "app/domain/services/evaluador_puntualidad_nomina.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/screens/empleados/asistencias/aviso_checado.h"
#include "app/presentation/screens/empleados/asistencias/modal_reglas_puntualidad_dialog.h"
#include "app/presentation/screens/empleados/asistencias/modal_reloj_checador.h"
#include "app/presentation/screens/empleados/asistencias/widgets/asistencias_gantt_widget.h"
#include "app/presentation/screens/empleados/asistencias/widgets/asistencias_kpi_header.h"
#include "app/presentation/screens/empleados/asistencias/widgets/asistencias_matriz_semaforo_widget.h"
#include "app/presentation/screens/empleados/asistencias/widgets/barra_control_asistencias.h"
#include "app/presentation/screens/empleados/asistencias/widgets/dialogo_asistencias_kit.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using theme::Rol;
namespace kit = dialogo_asistencias;

namespace {

// The tab's column, wider than a console list's (the scaffold's kAnchoMaximo).
constexpr int kAnchoPestana = 1200;
// For a code turned down here, before any punch is sent; kAvisoChecado goes with the reply to a
// punch that was sent.
constexpr int kAvisoLector = 3000;
constexpr int kAvisoChecado = 4000;

// Only the end date gives the year: a week from 29 December 2025 to 4 January 2026 reads 29 and 04
// with their month names, then 2026. The "dd" format keeps the leading zero.
QString textoSemana(const QDateTime& inicio, const QDateTime& fin) {
    const QDate a = inicio.date();
    const QDate b = fin.date();
    return QStringLiteral("%1 %2 - %3 %4 %5")
        .arg(a.toString(QStringLiteral("dd")), core::shortMonthName(a.month()), b.toString(QStringLiteral("dd")),
             core::shortMonthName(b.month()), QString::number(b.year()));
}

// The accepted tones show their bar and return; a refusal leaves the switch and falls to the error
// bar at the end.
void mostrarAviso(QWidget* sobre, const asistencias::AvisoChecado& aviso) {
    using Tono = asistencias::AvisoChecado::Tono;
    switch (aviso.tono) {
    case Tono::entradaPuntual:
        SnackBar::show(sobre, aviso.texto, SnackBar::Kind::success, kAvisoChecado);
        return;
    case Tono::entradaTarde:
        SnackBar::show(sobre, aviso.texto, SnackBar::Kind::warning, kAvisoChecado);
        return;
    case Tono::salida: {
        // An exit is blue, a colour the bar's kinds lack.
        auto* barra = SnackBar::show(sobre, aviso.texto, SnackBar::Kind::info, kAvisoChecado);
        // The sheet replaces one set earlier on this bar, so padding, radius and font are stated
        // again along with the blue. The rule applies through the object name "SnackBar".
        barra->setStyleSheet(theme::hoja("QLabel#SnackBar { background: @info; color: @textoInverso;"
                                         " border-radius: 10px; padding: 12px 16px; font-size: 14px;"
                                         " font-weight: 500; }"));
        barra->setProperty("avisoSalida", true);
        return;
    }
    case Tono::rechazo:
        break;
    }
    SnackBar::show(sobre, aviso.texto, SnackBar::Kind::error, kAvisoChecado);
}

} // namespace

// Builds the whole column before connecting the providers, because actualizar and filtrar use the
// bar, the figures, the filter and both views without testing for null. The attendance, staff and
// reader services are dereferenced here, so they must be set.
AsistenciasTabView::AsistenciasTabView(Servicios servicios, QString idNegocio, QWidget* parent)
    : PantallaListaConsola(QStringLiteral("AsistenciasTabView"), FormaPagina{{16, 16, 16, 24}, {}, 14}, parent),
      _s(std::move(servicios)), _idNegocio(std::move(idNegocio)) {
    // A tab: the staff screen paints under it.
    setAttribute(Qt::WA_StyledBackground, false);
    setAnchoColumna(kAnchoPestana, 0);
    setCargaEnCadaMuestra(true);
    QVBoxLayout* col = columna();

    _barra = new BarraControlAsistencias(_s.lector);
    // The week buttons draw nothing themselves: they ask the provider to move, and the tab is
    // redrawn when the provider emits changed.
    connect(_barra, &BarraControlAsistencias::semanaAnterior, this,
            [this] { _s.asistencias->semanaAnterior(_idNegocio); });
    connect(_barra, &BarraControlAsistencias::semanaSiguiente, this,
            [this] { _s.asistencias->semanaSiguiente(_idNegocio); });
    connect(_barra, &BarraControlAsistencias::semanaActual, this,
            [this] { _s.asistencias->irSemanaActual(_idNegocio); });
    // filtrar must follow the switch: it hands the employees only to the visible view, so the one
    // just chosen may still hold the list from the last time it was shown.
    connect(_barra, &BarraControlAsistencias::vistaElegida, this, [this](bool gantt) {
        _vistaGantt = gantt;
        _barra->setVistaGantt(gantt);
        filtrar();
    });
    connect(_barra, &BarraControlAsistencias::reglas, this,
            [this] { ModalReglasPuntualidadDialog::mostrar(this, _s.configuracion, _idNegocio); });
    connect(_barra, &BarraControlAsistencias::importar, this, &AsistenciasTabView::abrirImportacion);
    connect(_barra, &BarraControlAsistencias::reloj, this, &AsistenciasTabView::abrirReloj);
    col->addWidget(_barra);

    _kpis = new AsistenciasKpiHeader(_s.asistencias);
    col->addWidget(_kpis);
    col->addWidget(construirFiltro());

    auto* cargando = new QWidget;
    auto* cargandoFila = new QHBoxLayout(cargando);
    cargandoFila->addWidget(new RuedaCarga(theme::color(Rol::primario), 32), 0, Qt::AlignCenter);
    cargando->setMinimumHeight(160);
    setPagina(Estado::cargando, cargando);
    // The week shows as the matrix (the list's page) or as the timeline in its place, each a row of the page as
    // tall as what it shows.
    _matriz = new AsistenciasMatrizSemaforoWidget(_s.asistencias, _s.configuracion, _idNegocio);
    setPagina(Estado::lista, _matriz);
    _gantt = new AsistenciasGanttWidget(_s.asistencias, _idNegocio);
    // The timeline goes into the column directly, not through setPagina, so filtrar has to show
    // and hide it by itself.
    col->addWidget(_gantt);
    setPagina(Estado::vacio, construirVacio());
    col->addStretch();

    recargarConF5();

    connect(_s.asistencias.get(), &AsistenciasProvider::changed, this, &AsistenciasTabView::actualizar);
    connect(_s.empleados.get(), &EmpleadosProvider::changed, this, &AsistenciasTabView::actualizar);
    connect(_s.lector.get(), &core::BiometricReaderService::fingerprintScanned, this, &AsistenciasTabView::alLeer);
    // First drawing, from whatever the providers already hold; this tab asks for a load only in
    // alMostrarse.
    actualizar();
}

// Covers a tab destroyed while still shown: once the base destructors run, a hide event no longer
// reaches this class's override. If hideEvent has already released the reader, this does nothing.
AsistenciasTabView::~AsistenciasTabView() {
    soltarLector();
}

// Builds the row and sets _filtro and _limpiar, which filtrar reads, so it has to run before the
// first actualizar.
QWidget* AsistenciasTabView::construirFiltro() {
    auto* fila = new QWidget;
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    _filtro = new QLineEdit;
    _filtro->setObjectName(QStringLiteral("filtroColaborador"));
    _filtro->setPlaceholderText(QStringLiteral("Filtrar colaborador en matriz..."));
    _filtro->addAction(core::MaterialIcon("search").icon(20, theme::color(Rol::textoTenue)),
                       QLineEdit::LeadingPosition);
    _filtro->setMaximumWidth(480);
    _filtro->setMinimumHeight(44);
    connect(_filtro, &QLineEdit::textChanged, this, &AsistenciasTabView::filtrar);
    h->addWidget(_filtro, 1);
    _limpiar = new QToolButton;
    _limpiar->setObjectName(QStringLiteral("limpiarFiltro"));
    _limpiar->setIcon(core::MaterialIcon("close").icon(18, theme::color(Rol::textoSecundario)));
    _limpiar->setFixedSize(36, 36);
    _limpiar->setAutoRaise(true);
    _limpiar->setToolTip(QStringLiteral("Limpiar filtro"));
    _limpiar->setCursor(Qt::PointingHandCursor);
    _limpiar->hide();
    // Clearing the field emits textChanged, so filtrar runs, restores the full list and hides this
    // button again.
    connect(_limpiar, &QToolButton::clicked, _filtro, &QLineEdit::clear);
    h->addWidget(_limpiar);
    h->addStretch();
    auto* recargarBoton = new QToolButton;
    recargarBoton->setObjectName(QStringLiteral("recargarSemana"));
    recargarBoton->setIcon(core::MaterialIcon("refresh").icon(22, theme::color(Rol::primario)));
    recargarBoton->setIconSize(QSize(22, 22));
    recargarBoton->setFixedSize(44, 44);
    recargarBoton->setAutoRaise(true);
    recargarBoton->setToolTip(QStringLiteral("Recargar semana (F5)"));
    recargarBoton->setCursor(Qt::PointingHandCursor);
    connect(recargarBoton, &QToolButton::clicked, this, &AsistenciasTabView::recargar);
    h->addWidget(recargarBoton);
    return fila;
}

QWidget* AsistenciasTabView::construirVacio() {
    auto* vacio = new QWidget;
    vacio->setObjectName(QStringLiteral("vacioAsistencias"));
    auto* col = new QVBoxLayout(vacio);
    col->setContentsMargins(0, 32, 0, 32);
    col->setSpacing(12);
    auto* icono = new QLabel;
    icono->setFixedSize(80, 80);
    icono->setAlignment(Qt::AlignCenter);
    icono->setPixmap(core::MaterialIcon("fingerprint").pixmap(40, theme::color(Rol::primario)));
    // The radius is half the label's fixed 80 pixels, which makes the background a circle.
    icono->setStyleSheet(theme::hoja("background: @primarioFondo; border-radius: 40px;"));
    col->addWidget(icono, 0, Qt::AlignHCenter);
    auto* titulo = kit::etiqueta(QStringLiteral("No hay colaboradores con control de asistencias activo"), 17,
                                 FontWeight::bold, Rol::textoPrincipal, u"tituloVacio");
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setMaximumWidth(520);
    col->addWidget(titulo, 0, Qt::AlignHCenter);
    auto* texto = kit::etiqueta(
        QStringLiteral("Puedes importar directamente el Excel USB del lector de huellas para vincular y activar a tu "
                       "equipo en un paso, o activar el switch \"Control de Asistencia y Jornada\" en la pestaña "
                       "\"Plantilla\"."),
        13, FontWeight::regular, Rol::textoSecundario);
    texto->setAlignment(Qt::AlignCenter);
    texto->setMaximumWidth(520);
    col->addWidget(texto, 0, Qt::AlignHCenter);
    auto* importar = kit::botonPrincipal(QStringLiteral("Importar Excel del Checador USB"),
                                         QStringLiteral("importarVacio"), Rol::exitoFuerte);
    importar->setIcon(core::MaterialIcon("upload_file").icon(18, theme::color(Rol::textoInverso)));
    connect(importar, &QPushButton::clicked, this, &AsistenciasTabView::abrirImportacion);
    col->addWidget(importar, 0, Qt::AlignHCenter);
    return vacio;
}

// Claims the reader once per showing; the flag keeps a repeated call from starting it again
// without a stop in between.
void AsistenciasTabView::alMostrarse() {
    if (!_escuchando) {
        _escuchando = true;
        _s.lector->startListening(QString::fromLatin1(kDueno));
    }
    // With no business id there is nothing to load, but the reader has already been claimed above.
    if (!_idNegocio.isEmpty()) {
        _s.asistencias->cargarAsistencias(_idNegocio);
        _s.configuracion->cargarConfiguracion(_idNegocio);
    }
}

void AsistenciasTabView::hideEvent(QHideEvent* event) {
    PantallaListaConsola::hideEvent(event);
    // A spontaneous hide comes from the window system, as when the window is minimised, and keeps
    // the reader. Only a hide made by the program, such as a change of tab, releases it.
    if (!event->spontaneous()) {
        soltarLector();
    }
}

// Can be called repeatedly: only the first call after a claim reaches the service. The owner name
// must be the one given to startListening.
void AsistenciasTabView::soltarLector() {
    if (_escuchando) {
        _escuchando = false;
        _s.lector->stopListening(QString::fromLatin1(kDueno));
    }
}

void AsistenciasTabView::recargar() {
    _s.asistencias->cargarAsistencias(_idNegocio);
}

// Runs on a change in either provider, so the week text, the figures and the list are renewed
// together.
void AsistenciasTabView::actualizar() {
    _barra->setSemana(textoSemana(_s.asistencias->fechaInicio(), _s.asistencias->fechaFin()));
    _kpis->actualizar();
    filtrar();
}

// Rebuilds _mostrados from scratch, then derives the absences, the page and the visible view from
// it, in that order.
void AsistenciasTabView::filtrar() {
    const QString q = _filtro->text().trimmed().toLower();
    // Tests the raw text, not the trimmed query: a field holding only spaces filters nobody out
    // but still offers the clear button.
    _limpiar->setVisible(!_filtro->text().isEmpty());
    _mostrados.clear();
    for (const auto& e : _s.empleados->empleados()) {
        if (!e.controlAsistenciaActivo) {
            continue;
        }
        // An empty query lets everyone through. Otherwise the name, ignoring case, or the phone
        // must contain it: " ANA" becomes "ana" and matches "Mariana". The phone is optional, so
        // it is tested before being read.
        if (!q.isEmpty() && !e.nombre.toLower().contains(q) && !(e.telefono && e.telefono->contains(q))) {
            continue;
        }
        _mostrados.push_back(e);
    }
    // One count of absences for the shown week: the evaluator's, as the row summaries and the payroll read it.
    int faltas = 0;
    // Without a configuration provider the evaluator receives an empty optional; the explicit type
    // gives both branches the same one.
    const auto configuracion =
        _s.configuracion ? _s.configuracion->configuracion() : std::optional<domain::ErpConfiguracion>();
    // Evaluates just the employees in _mostrados, so the absences figure follows the filter: with
    // 2 and 3 absences for two people the total is 5, and filtering to the first leaves 2.
    for (const auto& e :
         domain::EvaluadorPuntualidadNomina::evaluarTodos(_s.asistencias->asistencias(), configuracion, _mostrados,
                                                          _s.asistencias->fechaFin(), _s.asistencias->fechaInicio())) {
        faltas += e.faltas;
    }
    _kpis->setFaltas(faltas);
    // The wheel shows only while no records are held. A reload over existing records keeps the
    // week on screen instead of blanking it.
    const bool cargando = _s.asistencias->isLoading() && _s.asistencias->asistencias().empty();
    const bool hay = !cargando && !_mostrados.empty();
    mostrar(cargando ? Estado::cargando : (hay ? Estado::lista : Estado::vacio));
    // Comes after mostrar, since the matrix is the page registered for the list state and must be
    // hidden again when the timeline is chosen.
    _matriz->setVisible(hay && !_vistaGantt);
    _gantt->setVisible(hay && _vistaGantt);
    if (hay && _vistaGantt) {
        _gantt->setEmpleados(_mostrados);
    } else if (hay) {
        _matriz->setEmpleados(_mostrados);
    }
}

void AsistenciasTabView::alLeer(const QString& codigo) {
    if (_s.lector->activeOwner() != QString::fromLatin1(kDueno)) {
        return; // a dialog over the tab owns the reader
    }
    procesarLectura(codigo);
}

// Every way out after the flag is set must clear it, here or in the reply's callback; one that did
// not would make the tab drop all later codes.
void AsistenciasTabView::procesarLectura(const QString& codigo) {
    if (_procesandoLectura || !isVisible()) {
        return; // dropped, not queued: a double read never punches twice
    }
    _procesandoLectura = true;
    const auto empleado = domain::resolverEmpleadoPorLectura(codigo, _s.empleados->empleados());
    if (!empleado) {
        SnackBar::show(
            this, QStringLiteral("⚠️ Huella dactilar no reconocida. Verifica que el colaborador esté enrolado."),
            SnackBar::Kind::error, kAvisoLector);
        _procesandoLectura = false;
        return;
    }
    if (!empleado->controlAsistenciaActivo) {
        SnackBar::show(this,
                       QStringLiteral("⚠️ %1 no tiene activo el control de asistencias.").arg(empleado->nombre),
                       SnackBar::Kind::warning, kAvisoLector);
        _procesandoLectura = false;
        return;
    }
    Haptics::medium();
    // The reply can arrive after the tab is gone, so the callback goes through a guarded pointer
    // instead of this. It also keeps its own copy of the name, because empleado is local to this
    // call.
    QPointer<AsistenciasTabView> yo(this);
    esperarFuturo(this, _s.asistencias->registrarChecado(empleado->id, _idNegocio, QStringLiteral("huella")),
                  [yo, nombre = empleado->nombre](const Resultado<core::json::Json>& r) {
                      if (!yo) {
                          return;
                      }
                      // Cleared before the visibility test, so a tab hidden during the wait
                      // accepts codes when shown again. The punch was already sent; only its
                      // notice is skipped.
                      yo->_procesandoLectura = false;
                      if (!yo->isVisible()) {
                          return;
                      }
                      // Covers a call that failed. A punch the backend refused arrives as a value
                      // and gets its error tone from avisoDeChecado.
                      if (!r.ok()) {
                          SnackBar::show(yo, QStringLiteral("Error al registrar checado: ") + r.error,
                                         SnackBar::Kind::error);
                          return;
                      }
                      mostrarAviso(yo, asistencias::avisoDeChecado(*r.valor, nombre));
                  });
}

void AsistenciasTabView::abrirReloj() {
    // open() returns at once, so the dialog lives on the heap and deletes itself on closing;
    // otherwise each one would remain a child of the tab until the tab is destroyed.
    auto* reloj = new ModalRelojChecador(ModalRelojChecador::Servicios{_s.asistencias, _s.empleados, _s.lector, {}},
                                         _idNegocio, this);
    reloj->setAttribute(Qt::WA_DeleteOnClose);
    reloj->open();
}

void AsistenciasTabView::abrirImportacion() {
    // Calling an empty std::function throws, so without an import handler the buttons do nothing.
    if (_s.abrirImportacion) {
        _s.abrirImportacion(this, _idNegocio);
    }
}

} // namespace korvel::ui
