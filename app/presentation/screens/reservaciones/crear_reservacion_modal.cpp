/*
 * Builds the form that creates or edits a reservation, and the table picker inside it. The sheet
 * holds the draft in its own members (client, date and time, people, tables, cart); the handlers
 * change those members and then reconstruir redraws the form from them. Provider signals lead to
 * the same redraw, so the occupied tables follow the data. The notes are the exception: they live
 * in the text box until guardar reads them. guardar checks the draft, hands it to the reservations
 * provider, and alTerminarGuardado either reopens the form for another try or closes it and shows
 * the confirmation.
 */
#include "app/presentation/screens/reservaciones/crear_reservacion_modal.h"
#include "app/presentation/widgets/selector_fechas.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/time_utils.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/reservaciones_provider.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/screens/reservaciones/confirmacion_reservacion_modal.h"
#include "app/presentation/screens/reservaciones/reservacion_carrito_picker_page.h"
#include "app/presentation/screens/reservaciones/reservacion_ui.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/scroll_al_contenido.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/time_picker_12h.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

namespace cr = carrito_reservacion;
using namespace reservacion_ui;

namespace {

// Selection wins over occupation: a chosen table that is also occupied keeps its plain name, the
// purple fill and stays enabled, so it can still be tapped off. A chip is disabled and labelled
// "Ocupada" only when the table is occupied and not chosen.
QPushButton* chipMesa(const QString& nombre, bool seleccionada, bool ocupada, bool conAdornos) {
    auto* b = new QPushButton(ocupada && !seleccionada ? nombre + QStringLiteral(" · Ocupada") : nombre);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(38);
    b->setEnabled(seleccionada || !ocupada);
    QString fondo = theme::css(theme::Rol::superficie);
    QString texto = core::brand::text.name();
    // Chips without adornments get a transparent border instead of none, so the 1 px still counts
    // and both kinds of chip keep the same size.
    QString borde = conAdornos ? core::brand::neutralBorder.name() : QStringLiteral("transparent");
    if (seleccionada) {
        fondo = kMorado.name();
        texto = theme::css(theme::Rol::textoInverso);
        borde = conAdornos ? kMorado.name() : QStringLiteral("transparent");
    } else if (ocupada) {
        fondo = core::brand::disabledFill.name();
        texto = core::brand::textHint.name();
        borde = conAdornos ? core::brand::disabledMark.name() : QStringLiteral("transparent");
    }
    // The icons follow the same precedence as the colours: the check for a chosen table, the busy
    // mark only for an occupied one that is not chosen.
    if (conAdornos && seleccionada) {
        b->setIcon(core::MaterialIcon("check").icon(16, theme::color(theme::Rol::textoInverso)));
    } else if (conAdornos && ocupada) {
        b->setIcon(core::MaterialIcon("event_busy").icon(16, core::brand::textHint));
    }
    b->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 10px; "
                       "font-size: 14px; font-weight: 600; padding: 0 12px; }")
            .arg(fondo, texto, borde));
    return b;
}

QLabel* etiquetaSeccion(const QString& texto) {
    auto* l = new QLabel(texto);
    l->setFont(core::AppFonts::font(14, core::FontWeight::bold));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::text.name()));
    return l;
}

} // namespace

// Draws one snapshot of the data and does not update itself. A tap only reports the table id
// through alTocar; the owner changes its selection and puts a new selector in place of this one.
// Either callback may be empty, in which case the tap does nothing. The data is read only during
// construction, so the caller may drop it afterwards.
ReservacionMesasSelector::ReservacionMesasSelector(const Datos& d, std::function<void(const QString&)> alTocar,
                                                   std::function<void()> alLimpiar, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ReservacionMesasSelector"));
    // A QWidget subclass does not paint its style sheet background or border without this
    // attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#ReservacionMesasSelector { background: %1; border: 1px solid %2; "
                                 "border-radius: 14px; }")
                      .arg(core::brand::panelBackground.name(), core::brand::neutralFill.name()));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(14, 12, 14, 12);
    v->setSpacing(8);
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(etiquetaSeccion(QStringLiteral("Mesas reservadas (puedes elegir varias)")), 1);
    if (!d.seleccionadas.isEmpty()) {
        auto* limpiar = botonTexto(QStringLiteral("Limpiar"), kRojo);
        limpiar->setObjectName(QStringLiteral("limpiarMesas"));
        connect(limpiar, &QPushButton::clicked, this, [alLimpiar] {
            if (alLimpiar) {
                alLimpiar();
            }
        });
        cabecera->addWidget(limpiar);
    }
    v->addLayout(cabecera);

    auto* resumen = new QLabel;
    resumen->setObjectName(QStringLiteral("resumenMesas"));
    resumen->setWordWrap(true);
    if (d.seleccionadas.isEmpty()) {
        resumen->setText(QStringLiteral("Sin mesa (asignar al llegar)"));
        resumen->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(kGris.name()));
    } else {
        // The count comes from the selected ids and the names from d.mesas, so names appear in the
        // order of that list and not in the order they were tapped.
        QStringList nombres;
        for (const auto& m : d.mesas) {
            if (d.seleccionadas.contains(m.id)) {
                nombres << m.nombre;
            }
        }
        const int n = int(d.seleccionadas.size());
        // The names are substituted last, so a table name that contains a percent sign and a digit
        // cannot be taken for one of the earlier placeholders.
        resumen->setText(QStringLiteral("%1 %2: %3")
                             .arg(n)
                             .arg(n == 1 ? QStringLiteral("mesa") : QStringLiteral("mesas"))
                             .arg(nombres.join(QStringLiteral(", "))));
        resumen->setStyleSheet(QStringLiteral("color: %1; font-size: 14px; font-weight: bold;").arg(kMorado.name()));
    }
    v->addWidget(resumen);

    // These pointers refer to elements of d.mesas and hold only while the constructor runs;
    // nothing that outlives it may capture them.
    std::vector<const domain::Mesa*> activas;
    for (const auto& m : d.mesas) {
        if (m.activa) {
            activas.push_back(&m);
        }
    }
    if (activas.empty()) {
        auto* vacio = new QLabel(QStringLiteral("No hay mesas configuradas en este negocio."));
        vacio->setObjectName(QStringLiteral("sinMesas"));
        vacio->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(kGris.name()));
        v->addWidget(vacio);
        // With no active table the header and the summary above stay, and only the groups are left
        // out.
        return;
    }
    // Adds a heading and a wrapping row of chips. It captures by reference, which works because it
    // is called only inside this constructor; the click handlers below outlive it and therefore
    // capture by value.
    const auto grupo = [&](const QString& nombre, const std::vector<const domain::Mesa*>& mesas, bool adornos) {
        auto* cab = new QLabel(nombre);
        cab->setObjectName(QStringLiteral("grupoMesas"));
        cab->setStyleSheet(QStringLiteral("color: %1; font-size: 12px; font-weight: bold;").arg(kGris.name()));
        v->addWidget(cab);
        auto* fila = new QWidget;
        auto* flujo = new FlowLayout(fila, 8, 8);
        flujo->setContentsMargins(0, 0, 0, 0);
        for (const auto* m : mesas) {
            const bool sel = d.seleccionadas.contains(m->id);
            auto* c = chipMesa(m->nombre, sel, d.ocupadas.contains(m->id), adornos);
            c->setObjectName(QStringLiteral("mesa_") + m->id);
            // The id is copied because the click arrives after construction, when the table that m
            // points to may already be gone.
            const QString id = m->id;
            connect(c, &QPushButton::clicked, this, [alTocar, id] {
                if (alTocar) {
                    alTocar(id);
                }
            });
            flujo->addWidget(c);
        }
        v->addWidget(fila);
    };
    // Groups follow the order of d.areas. An inactive area, or one without active tables, gets no
    // heading at all.
    for (const auto& a : d.areas) {
        if (!a.activa) {
            continue;
        }
        std::vector<const domain::Mesa*> deArea;
        for (const auto* m : activas) {
            if (m->idArea && *m->idArea == a.id) {
                deArea.push_back(m);
            }
        }
        if (!deArea.empty()) {
            grupo(a.nombre, deArea, true);
        }
    }
    // Tables with no area, whether the id is absent or empty, go last under "General" and without
    // adornments. A table whose area id matches no active area is in neither kind of group, so the
    // list passed in should hold tables of active areas.
    std::vector<const domain::Mesa*> generales;
    for (const auto* m : activas) {
        if (!m->idArea || m->idArea->isEmpty()) {
            generales.push_back(m);
        }
    }
    if (!generales.empty()) {
        grupo(QStringLiteral("General"), generales, false);
    }
}

// Fills the draft first, then builds the fixed widgets, then connects the providers, and draws the
// variable parts last. When editing, the date comes from the reservation and dia is not used.
CrearReservacionSheet::CrearReservacionSheet(const QDate& dia, const std::optional<domain::Reservacion>& editar,
                                             ReservacionesServicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _editar(editar) {
    setObjectName(QStringLiteral("CrearReservacionSheet"));
    if (_editar) {
        // The form works in local time throughout: the date and time handlers rebuild the value as
        // Qt::LocalTime, so the stored moment is converted once here.
        _selectedDateTime = _editar->fechaHora.toLocalTime();
        _numPeople = _editar->numeroPersonas;
        _selectedMesasIds = _editar->todasMesasIds();
        _carritoDraft = _editar->carritoDraft;
        _idCliente = _editar->idCliente;
        _nombreCliente = _editar->nombreCliente;
        _telefonoCliente = _editar->telefonoCliente;
    } else {
        // A new reservation starts at 13:00 on the given day, with no client, tables or cart taken
        // from elsewhere.
        _selectedDateTime = QDateTime(dia, QTime(13, 0), Qt::LocalTime);
    }

    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new ScrollAlContenido;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    exterior->addWidget(scroll);
    auto* contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("contenidoReservacion"));
    contenido->setStyleSheet(theme::hoja("#contenidoReservacion { background: @superficie; }"));
    scroll->setStyleSheet(theme::hoja("QScrollArea { background: @superficie; border: none; }"));
    scroll->setWidget(contenido);
    auto* v = new QVBoxLayout(contenido);
    v->setContentsMargins(20, 16, 20, 20);
    v->setSpacing(14);

    auto* cabecera = new QHBoxLayout;
    auto* t = titulo(_editar ? QStringLiteral("Editar Reservación") : QStringLiteral("Nueva Reservación"), 20);
    t->setObjectName(QStringLiteral("tituloReservacion"));
    cabecera->addWidget(t, 1);
    auto* cerrar = botonCerrar();
    connect(cerrar, &QPushButton::clicked, this, [this] { cerrarHoja(this, {}); });
    cabecera->addWidget(cerrar);
    v->addLayout(cabecera);

    _cliente = new QPushButton;
    _cliente->setObjectName(QStringLiteral("tarjetaCliente"));
    _cliente->setCursor(Qt::PointingHandCursor);
    _cliente->setMinimumHeight(64);
    // The card is a button with a layout inside it. Its labels are made transparent to the mouse
    // so that a tap on the icon or the text reaches the button instead of stopping at the label.
    auto* hc = new QHBoxLayout(_cliente);
    hc->setContentsMargins(14, 8, 14, 8);
    auto* icono = new QLabel;
    icono->setObjectName(QStringLiteral("iconoCliente"));
    icono->setAttribute(Qt::WA_TransparentForMouseEvents);
    hc->addWidget(icono);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    _clienteTitulo = new QLabel;
    _clienteTitulo->setObjectName(QStringLiteral("clienteTitulo"));
    _clienteTitulo->setFont(core::AppFonts::font(15, core::FontWeight::bold));
    _clienteTitulo->setAttribute(Qt::WA_TransparentForMouseEvents);
    _clienteSubtitulo = new QLabel;
    _clienteSubtitulo->setObjectName(QStringLiteral("clienteSubtitulo"));
    _clienteSubtitulo->setWordWrap(true);
    _clienteSubtitulo->setAttribute(Qt::WA_TransparentForMouseEvents);
    textos->addWidget(_clienteTitulo);
    textos->addWidget(_clienteSubtitulo);
    hc->addLayout(textos, 1);
    connect(_cliente, &QPushButton::clicked, this, &CrearReservacionSheet::identificarCliente);
    v->addWidget(_cliente);

    auto* filaFecha = new QHBoxLayout;
    filaFecha->setSpacing(10);
    _fecha = botonContorno(QString(), core::brand::text);
    _fecha->setObjectName(QStringLiteral("botonFecha"));
    _fecha->setIcon(core::MaterialIcon("calendar_today").icon(18, core::brand::text));
    _hora = botonContorno(QString(), core::brand::text);
    _hora->setObjectName(QStringLiteral("botonHora"));
    _hora->setIcon(core::MaterialIcon("schedule").icon(18, core::brand::text));
    connect(_fecha, &QPushButton::clicked, this, &CrearReservacionSheet::elegirFecha);
    connect(_hora, &QPushButton::clicked, this, &CrearReservacionSheet::elegirHora);
    filaFecha->addWidget(_fecha, 1);
    filaFecha->addWidget(_hora, 1);
    v->addLayout(filaFecha);

    auto* filaPersonas = new QHBoxLayout;
    filaPersonas->addWidget(etiquetaSeccion(QStringLiteral("Número de Personas")), 1);
    _menos = new QPushButton;
    _menos->setObjectName(QStringLiteral("menosPersonas"));
    _menos->setIcon(core::MaterialIcon("remove").icon(20, core::brand::text));
    auto* mas = new QPushButton;
    mas->setObjectName(QStringLiteral("masPersonas"));
    mas->setIcon(core::MaterialIcon("add").icon(20, core::brand::text));
    for (auto* b : {_menos, mas}) {
        b->setFixedSize(44, 44);
        b->setCursor(Qt::PointingHandCursor);
        // A radius of 22 on a 44 px square makes the buttons round; changing the size means
        // changing the radius to half of it.
        b->setStyleSheet(
            theme::hoja("QPushButton { border: 1px solid %1; border-radius: 22px; background: @superficie; }"
                        "QPushButton:disabled { background: %2; }")
                .arg(core::brand::neutralBorder.name(), core::brand::disabledFill.name()));
    }
    _personas = new QLabel;
    _personas->setObjectName(QStringLiteral("personas"));
    _personas->setMinimumWidth(40);
    _personas->setAlignment(Qt::AlignCenter);
    _personas->setFont(core::AppFonts::font(18, core::FontWeight::bold));
    connect(_menos, &QPushButton::clicked, this, [this] {
        // The count never drops below 1 here, and reconstruir also disables the button at 1. The
        // plus button has no upper limit.
        if (_numPeople > 1) {
            --_numPeople;
            reconstruir();
        }
    });
    connect(mas, &QPushButton::clicked, this, [this] {
        ++_numPeople;
        reconstruir();
    });
    filaPersonas->addWidget(_menos);
    filaPersonas->addWidget(_personas);
    filaPersonas->addWidget(mas);
    v->addLayout(filaPersonas);

    // An empty slot that keeps the place of the table picker in the form, because reconstruir
    // replaces that widget at each redraw. _zonaCarrito does the same for the cart block.
    _zonaMesas = new QVBoxLayout;
    v->addLayout(_zonaMesas);

    auto* etiquetaNotas = new QLabel(QStringLiteral("Notas / Detalles"));
    etiquetaNotas->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; font-weight: 600;").arg(kGris.name()));
    v->addWidget(etiquetaNotas);
    _notesController = new QPlainTextEdit;
    _notesController->setObjectName(QStringLiteral("notas"));
    _notesController->setTabChangesFocus(true);
    // Room for two lines of text plus 22 px for padding and frame: with a line spacing of 18 px
    // that gives 58 px.
    _notesController->setFixedHeight(2 * QFontMetrics(_notesController->font()).lineSpacing() + 22);
    _notesController->setStyleSheet(theme::hoja("QPlainTextEdit { background: @superficie; border: 1px solid %1; "
                                                "border-radius: 10px; padding: 4px 8px; font-size: 14px; }")
                                        .arg(core::brand::neutralBorder.name()));
    // The notes are loaded just once, here. reconstruir leaves the box alone, so what the user is
    // typing survives a redraw caused by another terminal.
    if (_editar && _editar->notas) {
        _notesController->setPlainText(*_editar->notas);
    }
    v->addWidget(_notesController);

    _zonaCarrito = new QVBoxLayout;
    v->addLayout(_zonaCarrito);

    _guardar =
        botonPrimario(_editar ? QStringLiteral("Guardar Cambios") : QStringLiteral("Finalizar y Crear Reservación"));
    _guardar->setObjectName(QStringLiteral("guardarReservacion"));
    connect(_guardar, &QPushButton::clicked, this, &CrearReservacionSheet::guardar);
    v->addWidget(_guardar);

    // Another terminal's booking greys out its tables while the form is open.
    if (_s.reservaciones) {
        connect(_s.reservaciones.get(), &ReservacionesProvider::changed, this, &CrearReservacionSheet::reconstruir);
    }
    // A table or area that is added, renamed or turned off shows up in the picker without
    // reopening the form.
    if (_s.mesas) {
        connect(_s.mesas.get(), &MesasProvider::changed, this, &CrearReservacionSheet::reconstruir);
    }
    // The active business supplies the reservation length, so a change there can alter which
    // tables count as occupied.
    if (_s.negocio) {
        connect(_s.negocio, &NegocioProvider::changed, this, &CrearReservacionSheet::reconstruir);
    }
    // Must come after the widgets above exist, since it writes to them without null checks.
    reconstruir();
}

// Length of the reservation in minutes, 90 when there is no active business. The occupancy query
// and the saved reservation both use this value, so the tables greyed out match the length that is
// stored.
int CrearReservacionSheet::duracionMinutos() const {
    const auto n = _s.negocioActivo();
    return n ? n->duracionReservaMesaMinutos : 90;
}

// Asks the provider for the tables taken at the draft's current date and time, so the answer can
// change after each change of either. When editing, the reservation's own id goes with the query
// so that this booking can be told from the others. Without a provider the set is empty and no
// table is greyed out.
QSet<QString> CrearReservacionSheet::mesasOcupadas() const {
    if (!_s.reservaciones) {
        return {};
    }
    return _s.reservaciones->mesasOcupadasEnHorario(_selectedDateTime, duracionMinutos(),
                                                    _editar ? std::optional(_editar->id) : std::nullopt);
}

// Redraws the form from the members and may be called any number of times. Texts and colours are
// updated in place, while the table picker and the cart block are thrown away and built again.
// Whoever changes a member of the draft must call it afterwards, or the screen keeps the old
// value.
void CrearReservacionSheet::reconstruir() {
    const bool identificado = _nombreCliente && !_nombreCliente->trimmed().isEmpty();
    // Green once there is a name that is not blank, amber until then; guardar applies the same
    // test. The background uses the same tone at alpha 28 of 255, about 11%, and HexArgb keeps
    // that alpha in the colour's name.
    const QColor tono = identificado ? kVerde : kAmbar;
    _cliente->setStyleSheet(
        QStringLiteral("QPushButton#tarjetaCliente { background: %1; border: 1px solid %2; "
                       "border-radius: 14px; text-align: left; }")
            .arg(QColor(tono.red(), tono.green(), tono.blue(), 28).name(QColor::HexArgb), tono.name()));
    if (auto* icono = _cliente->findChild<QLabel*>(QStringLiteral("iconoCliente"))) {
        icono->setPixmap(
            (identificado ? core::MaterialIcon("person") : core::MaterialIcon("person_search")).pixmap(28, tono));
    }
    if (identificado) {
        _clienteTitulo->setText(*_nombreCliente);
        _clienteSubtitulo->setText(_telefonoCliente && !_telefonoCliente->isEmpty()
                                       ? QStringLiteral("Tel: ") + *_telefonoCliente +
                                             QStringLiteral(" · Visible en app si tiene cuenta")
                                       : QStringLiteral("Identificado por nombre / referencia"));
    } else {
        _clienteTitulo->setText(QStringLiteral("Identificar cliente (requerido)"));
        _clienteSubtitulo->setText(QStringLiteral("Teléfono, o solo nombre / referencia"));
    }
    _clienteTitulo->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::text.name()));
    _clienteSubtitulo->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(kGris.name()));
    _fecha->setText(core::formatDate(_selectedDateTime.date(), QStringLiteral("dd/MM/yyyy")));
    _hora->setText(core::formatTime12h(_selectedDateTime.time(), true, core::Meridiem::EsMx));
    _personas->setText(QString::number(_numPeople));
    _menos->setEnabled(_numPeople > 1);

    // The old picker is hidden at once because deleteLater leaves it alive until control returns
    // to the event loop, and it would otherwise stay painted over the new one. The null check
    // covers the first call, when there is nothing to replace.
    if (_selector != nullptr) {
        _zonaMesas->removeWidget(_selector);
        _selector->hide();
        _selector->deleteLater();
    }
    ReservacionMesasSelector::Datos datos;
    if (_s.mesas) {
        datos.areas = _s.mesas->areas();
        datos.mesas = _s.mesas->mesasDeAreasActivas();
    }
    datos.seleccionadas = _selectedMesasIds;
    datos.ocupadas = mesasOcupadas();
    // The callbacks go through a QPointer, which turns null if the sheet is destroyed, rather than
    // through this.
    QPointer<CrearReservacionSheet> yo(this);
    _selector = new ReservacionMesasSelector(
        datos,
        [yo](const QString& id) {
            if (!yo) {
                return;
            }
            // A tap toggles the table. New ids go to the end, so the list keeps the order of
            // tapping, and that matters because guardar takes the first one as idMesa.
            if (yo->_selectedMesasIds.contains(id)) {
                yo->_selectedMesasIds.removeAll(id);
            } else {
                yo->_selectedMesasIds << id;
            }
            // The redraw waits for the next turn of the event loop, because it replaces the very
            // chip whose click is being handled. With the sheet as context, the timer does not
            // fire if the sheet is destroyed first.
            QTimer::singleShot(0, yo, &CrearReservacionSheet::reconstruir);
        },
        [yo] {
            if (yo) {
                yo->_selectedMesasIds.clear();
                QTimer::singleShot(0, yo, &CrearReservacionSheet::reconstruir);
            }
        });
    _zonaMesas->addWidget(_selector);

    // Same replacement as for the picker. The block is either the button that creates a cart or
    // the box that summarises it, so the pointer must work for both.
    if (_bloqueCarrito != nullptr) {
        _zonaCarrito->removeWidget(_bloqueCarrito);
        _bloqueCarrito->hide();
        _bloqueCarrito->deleteLater();
    }
    if (_carritoDraft.empty()) {
        auto* b = botonContorno(QStringLiteral("Crear carrito (opcional)"));
        b->setObjectName(QStringLiteral("crearCarrito"));
        b->setIcon(core::MaterialIcon("add_shopping_cart").icon(18, kMorado));
        connect(b, &QPushButton::clicked, this, &CrearReservacionSheet::abrirCarritoPicker);
        _bloqueCarrito = b;
    } else {
        auto* caja = new QWidget;
        caja->setObjectName(QStringLiteral("cajaCarrito"));
        caja->setAttribute(Qt::WA_StyledBackground, true);
        caja->setStyleSheet(theme::hoja("#cajaCarrito { background: @violetaFondo; border: 1px solid @violetaBorde; "
                                        "border-radius: 14px; }"));
        auto* vc = new QVBoxLayout(caja);
        vc->setContentsMargins(14, 10, 10, 10);
        vc->setSpacing(4);
        auto* fila = new QHBoxLayout;
        auto* cab = new QLabel(QStringLiteral("Carrito configurado (%1 línea(s)) · %2")
                                   .arg(_carritoDraft.size())
                                   .arg(core::formatMoney(cr::totalEstimado(_carritoDraft))));
        cab->setObjectName(QStringLiteral("resumenCarrito"));
        cab->setWordWrap(true);
        cab->setStyleSheet(QStringLiteral("color: %1; font-size: 14px; font-weight: bold;").arg(kMorado.name()));
        fila->addWidget(cab, 1);
        auto* editar = botonTexto(QStringLiteral("Editar"), kMorado);
        editar->setObjectName(QStringLiteral("editarCarrito"));
        connect(editar, &QPushButton::clicked, this, &CrearReservacionSheet::abrirCarritoPicker);
        fila->addWidget(editar);
        vc->addLayout(fila);
        const int n = int(_carritoDraft.size());
        // Shows at most four lines and counts the rest: a cart of 6 lines lists 4 and then "+ 2
        // artículo(s) más". The count is of cart lines, not of units.
        for (int i = 0; i < std::min(n, 4); ++i) {
            const auto& l = _carritoDraft[size_t(i)];
            // The name and the amount go in with a single arg call, which replaces both at once,
            // so a product name that looks like a placeholder is left as it is.
            auto* linea = new QLabel(QStringLiteral("• %1x %2 (%3)")
                                         .arg(cr::qty(l))
                                         .arg(cr::nombre(l), core::formatMetaMoney(cr::subtotal(l))));
            linea->setObjectName(QStringLiteral("lineaCarrito"));
            linea->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(core::brand::text.name()));
            vc->addWidget(linea);
        }
        if (n > 4) {
            auto* mas = new QLabel(QStringLiteral("+ %1 artículo(s) más").arg(n - 4));
            mas->setObjectName(QStringLiteral("lineaCarritoMas"));
            mas->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; font-style: italic;").arg(kGris.name()));
            vc->addWidget(mas);
        }
        _bloqueCarrito = caja;
    }
    _zonaCarrito->addWidget(_bloqueCarrito);

    // The button depends on _guardando alone, so any redraw that happens during a save, such as
    // one from a provider signal, keeps it disabled and reading "Guardando...".
    _guardar->setEnabled(!_guardando);
    _guardar->setText(_guardando ? QStringLiteral("Guardando...")
                      : _editar  ? QStringLiteral("Guardar Cambios")
                                 : QStringLiteral("Finalizar y Crear Reservación"));
    // The sheet fits its panel to the content on a resize only.
    if (auto* sheet = BottomSheet::of(this)) {
        // A resize event with equal old and new sizes makes the sheet measure again without
        // changing size. It is deferred so that the new blocks are laid out first, and it is
        // dropped if the sheet is destroyed before then.
        QTimer::singleShot(0, sheet, [sheet] {
            QResizeEvent e(sheet->size(), sheet->size());
            QCoreApplication::sendEvent(sheet, &e);
        });
    }
}

// Opens the client search with the present name and phone filled in. Does nothing when the
// services bring no such function.
void CrearReservacionSheet::identificarCliente() {
    if (!_s.identificarCliente) {
        return;
    }
    OpcionesIdentificarCliente o;
    o.pedirDireccion = false;
    o.actualizarCartProvider = false;
    o.telefonoInicial = _telefonoCliente;
    o.nombreInicial = _nombreCliente;
    o.titulo = QStringLiteral("Cliente para reservación");
    o.subtitulo = QStringLiteral("Busca por teléfono o escribe solo nombre / referencia");
    o.nombreLabel = QStringLiteral("Nombre o referencia (obligatorio sin teléfono)");
    o.nombreHint = QStringLiteral("Ej. Laura Méndez, Mesa ventana...");
    QPointer<CrearReservacionSheet> yo(this);
    _s.identificarCliente(this, o, [yo](std::optional<ClienteIdentificadoResult> r) {
        // A cancelled search returns no result and leaves the current client as it was. Otherwise
        // name, phone and id are replaced together, so the id of one client is never kept beside
        // the name of another.
        if (!yo || !r) {
            return;
        }
        yo->_nombreCliente = r->nombre;
        yo->_telefonoCliente = r->telefono;
        yo->_idCliente = r->idCliente;
        yo->reconstruir();
    });
}

void CrearReservacionSheet::elegirFecha() {
    QPointer<CrearReservacionSheet> yo(this);
    // A day from today - 30 to today + 365.
    const QDate hoy = core::Clock::now().date();
    elegirFechaReservacion(this, _selectedDateTime.date(), hoy.addDays(-30), hoy.addDays(365),
                           [yo](std::optional<QDate> dia) {
                               if (!yo || !dia) {
                                   return;
                               }
                               // Only the day changes: a booking for Friday at 20:30 moved to
                               // Saturday stays at 20:30. The redraw then checks table occupancy
                               // for the new day.
                               yo->_selectedDateTime = QDateTime(*dia, yo->_selectedDateTime.time(), Qt::LocalTime);
                               yo->reconstruir();
                           });
}

// Counterpart of elegirFecha: keeps the day and replaces the hour and minute, with the seconds set
// to zero. Cancelling changes nothing.
void CrearReservacionSheet::elegirHora() {
    QPointer<CrearReservacionSheet> yo(this);
    pickTime12Hour(
        this, core::TimeOfDay::fromQTime(_selectedDateTime.time()),
        [yo](std::optional<core::TimeOfDay> hora) {
            if (!yo || !hora) {
                return;
            }
            yo->_selectedDateTime =
                QDateTime(yo->_selectedDateTime.date(), QTime(hora->hour, hora->minute), Qt::LocalTime);
            yo->reconstruir();
        },
        QStringLiteral("Hora de reservación"));
}

// Opens the cart editor on the current lines, both to create a cart and to edit one. No result
// means the draft stays; an empty list is a real result, clears the cart and brings back the
// button that creates it.
void CrearReservacionSheet::abrirCarritoPicker() {
    QPointer<CrearReservacionSheet> yo(this);
    ReservacionCarritoPickerPage::push(
        this, _carritoDraft,
        [yo](std::optional<cr::Lineas> lineas) {
            if (!yo || !lineas) {
                return;
            }
            yo->_carritoDraft = std::move(*lineas);
            yo->reconstruir();
        },
        _s);
}

// Checks the draft, locks the form, normalises the texts and then takes the edit or the create
// path. Both paths end in alTerminarGuardado, which is where the lock is released.
void CrearReservacionSheet::guardar() {
    if (_guardando) {
        return;
    }
    // The checks come before _guardando is set, so a return here leaves the button usable. A name
    // of spaces alone counts as missing.
    if (!_nombreCliente || _nombreCliente->trimmed().isEmpty()) {
        SnackBar::show(this, QStringLiteral("Debes identificar al cliente antes de guardar la reservación."),
                       SnackBar::Kind::error, 4000);
        return;
    }
    if (!_s.reservaciones) {
        return;
    }
    // The flag goes up before the redraw, since the redraw reads it to disable the button. From
    // here on a second call returns at the top of the method.
    _guardando = true;
    reconstruir();
    const QString nombre = _nombreCliente->trimmed();
    // A blank phone is stored as absent and not as an empty string; the notes get the same
    // treatment.
    std::optional<QString> telefono;
    if (_telefonoCliente && !_telefonoCliente->trimmed().isEmpty()) {
        telefono = _telefonoCliente->trimmed();
    }
    const QString notasTexto = _notesController->toPlainText().trimmed();
    const std::optional<QString> notas = notasTexto.isEmpty() ? std::nullopt : std::optional(notasTexto);
    // The first chosen table also goes in the single idMesa field: tapping A and then B gives
    // idMesa A and mesasIds A, B. With no tables idMesa is absent.
    const std::optional<QString> idMesa =
        _selectedMesasIds.isEmpty() ? std::nullopt : std::optional(_selectedMesasIds.first());
    const double total = cr::totalEstimado(_carritoDraft);
    QPointer<CrearReservacionSheet> yo(this);
    // The context is the provider and not the sheet, so the callbacks below check the QPointer
    // themselves before they touch the form.
    QObject* contexto = _s.reservaciones.get();
    if (_editar) {
        // Starts from a copy of the original reservation, so its id and the other fields this form
        // does not edit keep their values.
        domain::Reservacion r = *_editar;
        r.idCliente = _idCliente;
        r.nombreCliente = nombre;
        r.telefonoCliente = telefono;
        r.fechaHora = _selectedDateTime;
        r.numeroPersonas = _numPeople;
        r.idMesa = idMesa;
        r.mesasIds = _selectedMesasIds;
        r.notas = notas;
        r.carritoDraft = _carritoDraft;
        r.totalEstimado = total;
        r.duracionMinutos = duracionMinutos();
        // The callback carries its own copy of r, which the confirmation later shows, since the
        // local variable is gone by then.
        esperarFuturo(contexto, _s.reservaciones->editarReservacion(r), [yo, r](const auto& res) {
            if (yo) {
                yo->alTerminarGuardado(res.ok() ? QString() : res.error, r);
            }
        });
        return;
    }
    ReservacionesProvider::NuevaReservacion d;
    d.carritoDraft = _carritoDraft;
    d.duracionMinutos = duracionMinutos();
    d.fechaHora = _selectedDateTime;
    d.idCliente = _idCliente;
    d.idMesa = idMesa;
    d.totalEstimado = total;
    d.mesasIds = _selectedMesasIds;
    d.nombreCliente = nombre;
    d.notas = notas;
    d.numeroPersonas = _numPeople;
    d.telefonoCliente = telefono;
    // Shared with the provider call so that the object outlives this method while the save is
    // pending. On failure it is still passed on, but alTerminarGuardado looks at the error first
    // and does not use it.
    auto creada = std::make_shared<domain::Reservacion>();
    esperarFuturo(contexto, _s.reservaciones->crearReservacion(d, creada), [yo, creada](const auto& res) {
        if (yo) {
            yo->alTerminarGuardado(res.ok() ? QString() : res.error, *creada);
        }
    });
}

// Ends a save from either path; an empty error text means success. The lock is released before
// anything else, so every way out leaves the form ready for another attempt.
void CrearReservacionSheet::alTerminarGuardado(const QString& error,
                                               const std::optional<domain::Reservacion>& guardada) {
    _guardando = false;
    // If the sheet was closed or hidden during the save, neither an error message nor the
    // confirmation is shown.
    if (!isVisible()) {
        return;
    }
    // On failure the sheet stays open with the draft intact, and the redraw enables the button
    // again. The table conflict is recognised by its code anywhere in the error text; other errors
    // are shown with their own text.
    if (!error.isEmpty()) {
        reconstruir();
        SnackBar::show(this,
                       error.contains(QStringLiteral("MESA_NO_DISPONIBLE"))
                           ? QStringLiteral("Una o más mesas seleccionadas ya están reservadas en ese horario.")
                           : QStringLiteral("Error al guardar reservación: ") + error,
                       SnackBar::Kind::error);
        return;
    }
    // The window, the mode and the services are copied before closing, because the sheet's members
    // should not be relied on after cerrarHoja. The confirmation is opened over the window, as the
    // sheet is on its way out.
    QWidget* ventana = window();
    const bool edicion = _editar.has_value();
    const ReservacionesServicios s = _s;
    cerrarHoja(this);
    if (guardada) {
        ConfirmacionReservacionModal::mostrar(ventana, *guardada, edicion, s);
    }
}

// Opens the form over the given context. Only the date part of dia is used, so a new reservation
// starts at 13:00 whatever time is passed in. The sheet is created without a parent and handed to
// abrirHoja.
void mostrarCrearReservacionModal(QWidget* contexto, const QDateTime& dia,
                                  const std::optional<domain::Reservacion>& reservacionEditar,
                                  const ReservacionesServicios& servicios) {
    auto* hoja = new CrearReservacionSheet(dia.date(), reservacionEditar, servicios);
    abrirHoja(contexto, hoja, 560);
}

} // namespace korvel::ui
