/*
 * Puts the activity screen together and moves its data one way. The search box, the chips and the
 * date buttons change only the shared provider, and refrescar brings the provider's state into the
 * model, the banner, the chips and the date line when the provider signals a change. cargar asks
 * the provider for the entries of the current business. The event filter turns taps and the Enter
 * key into actions on a row, which tocarEn and abrirDetalle hand to the service callbacks or the
 * detail dialog.
 */
#include "app/presentation/screens/actividad/registro_actividad_screen.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/registro_actividad_provider.h"
#include "app/presentation/screens/actividad/actividad_detalle_dialog.h"
#include "app/presentation/screens/actividad/actividad_lista.h"
#include "app/presentation/screens/actividad/actividad_widgets.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pildora_texto.h"
#include "app/presentation/widgets/selector_fechas.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>

namespace korvel::ui {

using theme::Rol;

namespace {

QToolButton* accion(const QString& nombre, const QString& pista, const core::MaterialIcon& icono, QWidget* parent) {
    return accionCabecera(nombre, pista, icono, Rol::textoSecundario, parent);
}

} // namespace

// servicios.registros must not be null, as it is used here for the connection and the first
// refresh. idNegocio, reimprimir and abrirTicket may be empty; they are checked before each call.
RegistroActividadScreen::RegistroActividadScreen(Servicios servicios, QWidget* parent)
    : PantallaListaConsola(QStringLiteral("RegistroActividadScreen"), 12, 10, parent), _s(std::move(servicios)) {
    setStyleSheet(theme::hoja("#RegistroActividadScreen { background: @fondoPagina; }"));
    setAnchoColumna(kAnchoMaximo, 0);
    setPrimeraCargaOculta(true);
    auto* cabecera = new PageHeader(QStringLiteral("Registro de Actividad"), this);
    _fecha = accion(QStringLiteral("filtrarFecha"), QStringLiteral("Filtrar por fecha"), "date_range", cabecera);
    connect(_fecha, &QToolButton::clicked, this, &RegistroActividadScreen::elegirFecha);
    _limpiarFecha =
        accion(QStringLiteral("limpiarFecha"), QStringLiteral("Limpiar filtro de fecha"), "event_busy", cabecera);
    connect(_limpiarFecha, &QToolButton::clicked, this, [this] { _s.registros->setFechaFiltro(std::nullopt); });
    auto* actualizar = accion(QStringLiteral("actualizarActividad"), QStringLiteral("Actualizar"), "refresh", cabecera);
    connect(actualizar, &QToolButton::clicked, this, &RegistroActividadScreen::cargar);
    for (QToolButton* b : {_fecha, _limpiarFecha, actualizar}) {
        cabecera->layout()->addWidget(b);
    }
    setBarra(cabecera);

    QVBoxLayout* c = columna();
    c->setContentsMargins(16, 12, 16, 0);
    _busqueda = new QLineEdit;
    _busqueda->setObjectName(QStringLiteral("buscarActividad"));
    _busqueda->setPlaceholderText(QStringLiteral("Buscar por folio, solicitante, autorizador o concepto..."));
    _busqueda->setMaximumWidth(480);
    _busqueda->setMinimumHeight(44);
    theme::aplicarEstilo(_busqueda, theme::Estilo::campo);
    _busqueda->addAction(core::MaterialIcon("search").icon(18, theme::color(Rol::textoSecundario)),
                         QLineEdit::LeadingPosition);
    _limpiarBusqueda = _busqueda->addAction(core::MaterialIcon("clear").icon(18, theme::color(Rol::textoSecundario)),
                                            QLineEdit::TrailingPosition);
    _limpiarBusqueda->setObjectName(QStringLiteral("limpiarBusqueda"));
    _limpiarBusqueda->setToolTip(QStringLiteral("Limpiar búsqueda"));
    // Hidden by hand because the box starts empty and textChanged fires only on a change. From
    // then on that handler shows and hides the icon, also after clear(), which resets the query by
    // the same path.
    _limpiarBusqueda->setVisible(false);
    connect(_limpiarBusqueda, &QAction::triggered, this, [this] { _busqueda->clear(); });
    connect(_busqueda, &QLineEdit::textChanged, this, [this](const QString& texto) {
        _limpiarBusqueda->setVisible(!texto.isEmpty());
        _s.registros->setSearchQuery(texto);
    });
    c->addWidget(_busqueda);
    // The tap only sets the provider's filter. Which chip looks selected is decided in refrescar,
    // from the filter the provider holds.
    _chips = new ActividadFiltroChips([this](const QString& id) { _s.registros->setFiltro(id); });
    c->addWidget(_chips);
    auto* divisor = new QFrame;
    divisor->setFrameShape(QFrame::HLine);
    divisor->setStyleSheet(theme::hoja("color: @borde;"));
    c->addWidget(divisor);
    _banner = new ActividadResumenBanner;
    c->addWidget(_banner);
    _lineaFecha =
        etiquetaFormulario(QString(), 13, core::FontWeight::semiBold, Rol::primario, QStringLiteral("lineaFecha"));
    c->addWidget(_lineaFecha);

    // The model comes first because the delegate keeps a plain pointer to it and does not own it.
    // Both are children of the screen.
    _modelo = new ActividadListaModel(_s.reimprimible, this);
    _delegado = new ActividadCardDelegate(_modelo, this);
    OpcionesLista opciones;
    opciones.enfocable = true;
    opciones.holgura = 0;
    _lista = ponerLista(QStringLiteral("listaActividad"), _modelo, _delegado, opciones);
    _lista->setFrameShape(QFrame::NoFrame);
    _lista->setStyleSheet(theme::hoja("QListView { background: transparent; }"));
    // Two filters, because a list view gets its mouse events on the viewport and its key events on
    // the view itself.
    _lista->viewport()->installEventFilter(this);
    _lista->installEventFilter(this);
    setPaginaCargando(theme::color(Rol::primario), 36);
    setPagina(Estado::vacio, actividadVacia([this] { cargar(); }));

    // The provider is shared and may already hold entries or filters, for which no signal will
    // come, so the screen is filled once by hand. This has to stay last: refrescar uses the
    // widgets and the model made above.
    connect(_s.registros.get(), &RegistroActividadProvider::changed, this, &RegistroActividadScreen::refrescar);
    refrescar();
}

void RegistroActividadScreen::cargar() {
    // A missing callback, no id and an empty id all end the same way: nothing is requested and the
    // screen stays as it is.
    const std::optional<QString> id = _s.idNegocio ? _s.idNegocio() : std::nullopt;
    if (!id || id->isEmpty()) {
        return;
    }
    (void)_s.registros->cargarRegistros(*id);
}

void RegistroActividadScreen::elegirFecha() {
    const QDate hoy = QDate::currentDate();
    // The picker answers through a callback that may run after the screen is gone; the guarded
    // pointer is then null and the answer is dropped.
    QPointer<RegistroActividadScreen> yo(this);
    elegirFechaReservacion(
        this, _s.registros->fechaFiltro().value_or(hoy), QDate(2025, 1, 1),
        QDateTime::currentDateTime().addDays(1).date(),
        [yo](std::optional<QDate> fecha) {
            // No date means nothing was chosen, and the current filter stays. Removing the filter
            // is the job of the _limpiarFecha button.
            if (yo && fecha) {
                yo->_s.registros->setFechaFiltro(*fecha);
            }
        },
        QStringLiteral("Filtrar por fecha"));
}

// Reads everything from the provider again and sets it whole, so it can run at any time and as
// often as needed. Entries and sums come from the same filtered state, which keeps the banner in
// step with the list.
void RegistroActividadScreen::refrescar() {
    const RegistroActividadProvider& r = *_s.registros;
    const auto& filtrados = r.registrosFiltrados();
    _modelo->setRegistros(filtrados);
    _banner->setValores(r.totalSalidasFiltradas(), r.totalCancelacionesFiltradas(), r.totalDevolucionesFiltradas(),
                        static_cast<int>(filtrados.size()));
    _chips->setSeleccionado(r.filtro());
    const auto& fecha = r.fechaFiltro();
    _fecha->setToolTip(fecha ? QStringLiteral("Filtrado: ") + fecha->toString(QStringLiteral("dd/MM/yyyy"))
                             : QStringLiteral("Filtrar por fecha"));
    _fecha->setIcon(
        core::MaterialIcon("date_range").icon(22, theme::color(fecha ? Rol::primario : Rol::textoSecundario)));
    _limpiarFecha->setVisible(fecha.has_value());
    _lineaFecha->setVisible(fecha.has_value());
    // Without a date the label keeps its old text, but it was hidden just above.
    if (fecha) {
        _lineaFecha->setText(QStringLiteral("Mostrando actividad del: ") + actividad::fechaLarga(*fecha));
    }
    // Comes after setRegistros, so the model already has its rows when the page to show is chosen.
    mostrarFilas(!filtrados.empty(), r.status() == RegistroActividadStatus::loading);
}

void RegistroActividadScreen::abrirDetalle(int fila) {
    // The model indexes its vector without a check, so the range is tested here. With 3 entries, 0
    // to 2 pass while -1 and 3 are ignored.
    if (fila < 0 || fila >= _modelo->rowCount()) {
        return;
    }
    const domain::RegistroActividad& r = _modelo->registro(fila);
    // Stays empty unless the entry can be printed again and there is a service to do it; the
    // dialog gets it in either case.
    ActividadDetalleDialog::Reimprimir reimprimir;
    if (_modelo->tarjeta(fila).reimprimible && _s.reimprimir) {
        reimprimir = _s.reimprimir;
    }
    ActividadDetalleDialog::mostrar(this, r, reimprimir);
}

void RegistroActividadScreen::tocarEn(const QPoint& punto) {
    // punto is in viewport coordinates, as indexAt, visualRect and tocar expect. A point outside
    // the rows gives an invalid index and does nothing.
    const QModelIndex index = _lista->indexAt(punto);
    if (!index.isValid()) {
        return;
    }
    const int fila = index.row();
    const auto toque = _delegado->tocar(fila, _lista->visualRect(index), punto);
    // A copy, because a refresh replaces the model's entries and a reference to one would not
    // outlive that if it came while a callback runs.
    const domain::RegistroActividad registro = _modelo->registro(fila);
    switch (toque.zona) {
    case ActividadCardDelegate::Zona::reimprimir:
        if (_s.reimprimir) {
            _s.reimprimir(this, registro);
        }
        break;
    case ActividadCardDelegate::Zona::detalles:
        abrirDetalle(fila);
        break;
    case ActividadCardDelegate::Zona::ticket:
        if (_s.abrirTicket) {
            // toque.ticket is used as an index in this zone only. Its default is -1, which the
            // cast would turn into a huge position.
            _s.abrirTicket(this, registro, _modelo->tarjeta(fila).tickets[static_cast<size_t>(toque.ticket)]);
        }
        break;
    case ActividadCardDelegate::Zona::ninguna:
        break;
    }
}

bool RegistroActividadScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _lista->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            _presion = static_cast<QMouseEvent*>(event)->position().toPoint();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // The distance is the sum of both axes. A press at (100, 200) released at (105, 206)
            // moved 5 + 6 = 11 and counts as a tap; released at (106, 206) it moved 12 and does
            // not.
            const auto* e = static_cast<QMouseEvent*>(event);
            // A tap, not the end of a pull.
            if (e->button() == Qt::LeftButton && (e->position().toPoint() - _presion).manhattanLength() < 12) {
                tocarEn(e->position().toPoint());
            }
        }
    } else if (watched == _lista && event->type() == QEvent::KeyPress) {
        const auto* e = static_cast<QKeyEvent*>(event);
        // Both the main Enter key and the one on the keypad open the current row. Returning true
        // keeps the key from the list; without a current row it goes on to the base class.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && _lista->currentIndex().isValid()) {
            abrirDetalle(_lista->currentIndex().row());
            return true;
        }
    }
    // Mouse events get here even after a tap was handled, so the base class and the list still see
    // them.
    return PantallaListaConsola::eventFilter(watched, event);
}

} // namespace korvel::ui
