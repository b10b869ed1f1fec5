/*
 * Shows the restaurant's tables by area and turns the user's choice into one result for whoever
 * opened the page. Control runs in a loop: clicks and dialogs call the tables provider, its
 * changed signal reaches reconstruir, and that picks the loading, welcome or content view and
 * refreshes tabs and banner. The first show starts the provider for the business and the
 * destructor ends it. A choice leaves through cerrarCon, which lets a single result out. Callbacks
 * from dialogs, sheets and futures hold a QPointer, because the page may be gone when they run.
 */
#include "app/presentation/screens/mesas/selector_mesas_page.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/providers/reservaciones_provider.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/screens/mesas/mesa_ocupada_sheet.h"
#include "app/presentation/screens/mesas/mesa_qr.h"
#include "app/presentation/screens/mesas/mesas_canvas.h"
#include "app/presentation/screens/mesas/mesas_dialogos.h"
#include "app/presentation/screens/reservaciones/crear_reservacion_modal.h"
#include "app/presentation/screens/reservaciones/reservacion_ui.h"
#include "app/presentation/screens/reservaciones/sentar_comensal.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pagina_cargando.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::Mesa;
using domain::MesaEstatus;
using domain::MesaForma;

namespace {

// Violet colours the reservations banner; amber marks edit mode and the forced release of an
// occupied table.
const QColor kReservada = theme::color(theme::Rol::violeta);
const QColor kAmbar = theme::color(theme::Rol::aviso);

// The button is returned without a parent. The caller has to add it to a layout, which makes the
// layout's widget its owner.
QToolButton* botonIcono(const QString& nombre, core::MaterialIcon icono, const QString& ayuda) {
    auto* b = new QToolButton;
    b->setObjectName(nombre);
    b->setIcon(icono.icon(24, core::brand::text));
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(44, 44);
    b->setToolTip(ayuda);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 12px; background: transparent; }"
                                    "QToolButton:hover { background: %1; }")
                         .arg(core::brand::pageBackground.name()));
    return b;
}

// An area tab: the name, selected in blue and underlined; a right click reports itself.
class PestanaArea : public QPushButton {
public:
    // The menu callback runs on a right click in both modes, since admin changes the look alone.
    // Whoever builds the tab must make the callback check the mode, as reconstruirPestanas does.
    PestanaArea(const QString& texto, bool seleccionada, bool admin, std::function<void()> menu)
        : QPushButton(texto), _menu(std::move(menu)) {
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(44);
        if (admin) {
            setIcon(core::MaterialIcon("edit").icon(14, core::brand::textSecondary));
            // A push button draws its icon before the text; the reversed direction puts the pencil
            // after the area's name.
            setLayoutDirection(Qt::RightToLeft);
        }
        const QColor color = seleccionada ? core::brand::primaryLight : core::brand::textSecondary;
        setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1; font-size: 15px; "
                                     "font-weight: %2; padding: 0 14px; border-bottom: 3px solid %3; }")
                          .arg(color.name(), seleccionada ? QStringLiteral("bold") : QStringLiteral("500"),
                               seleccionada ? core::brand::primaryLight.name() : QStringLiteral("transparent")));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::RightButton) {
            if (_menu) {
                _menu();
            }
            // Accepted so that the click stops here and does not travel on to the widgets behind
            // the tab.
            event->accept();
            return;
        }
        QPushButton::mousePressEvent(event);
    }

private:
    std::function<void()> _menu;
};

} // namespace

// The tables provider must not be null: the signal connections and the closing reconstruir use it
// unchecked. The callbacks and the reservations provider may be empty and are tested where they
// are used. The three views are built once here; later code switches between them and refills the
// tab row. Loading is not started here but at the first show.
SelectorMesasPage::SelectorMesasPage(SelectorMesasServicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _reloj(new QTimer(this)) {
    setObjectName(QStringLiteral("SelectorMesasPage"));
    // A plain QWidget subclass does not paint a style sheet background unless this attribute is
    // set.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#SelectorMesasPage { background: %1; }").arg(core::brand::pageBackground.name()));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto* cabecera = new PageHeader(QStringLiteral("Gestor de Mesas"));
    // Relies on PageHeader arranging itself in a QHBoxLayout, so that the page's buttons join the
    // row of the title.
    auto* filaCabecera = qobject_cast<QHBoxLayout*>(cabecera->layout());
    _actualizar = botonIcono(QStringLiteral("actualizarMesas"), "refresh", QStringLiteral("Actualizar mesas"));
    _centrarDiseno = botonIcono(QStringLiteral("centrarDiseno"), "center_focus_strong",
                                QStringLiteral("Centrar diseño en el plano"));
    _reservaciones = botonIcono(QStringLiteral("reservaciones"), "event", QStringLiteral("Reservaciones"));
    _modo = new QLabel;
    _modo->setObjectName(QStringLiteral("etiquetaModo"));
    _modo->setFont(core::AppFonts::font(13, core::FontWeight::bold));
    _interruptor = new ToggleSwitch;
    _interruptor->setObjectName(QStringLiteral("interruptorModo"));
    _interruptor->setAccent(kAmbar);
    filaCabecera->addWidget(_reservaciones);
    filaCabecera->addWidget(_actualizar);
    filaCabecera->addWidget(_centrarDiseno);
    filaCabecera->addWidget(_modo);
    filaCabecera->addWidget(_interruptor);
    v->addWidget(cabecera);

    // The outer stack holds loading, welcome and content, and reconstruir chooses among them. A
    // second stack inside the content, _plano, chooses between the canvas and the notice for an
    // area without tables.
    _cuerpo = new QStackedWidget;
    v->addWidget(_cuerpo, 1);

    _cargando = crearPaginaCargando();
    _cuerpo->addWidget(_cargando);

    _bienvenida = new QWidget;
    _bienvenida->setObjectName(QStringLiteral("bienvenidaMesas"));
    auto* vb = new QVBoxLayout(_bienvenida);
    vb->addStretch();
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("table_restaurant").pixmap(64, core::brand::primaryLight));
    vb->addWidget(icono, 0, Qt::AlignCenter);
    auto* hola = new QLabel(QStringLiteral("¡Bienvenido al Gestor de Mesas!"));
    hola->setFont(core::AppFonts::font(22, core::FontWeight::bold));
    vb->addWidget(hola, 0, Qt::AlignCenter);
    auto* explica =
        new QLabel(QStringLiteral("Para empezar, necesitas crear al menos un área (ej. Principal, Terraza)."));
    explica->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(core::brand::textSecondary.name()));
    explica->setWordWrap(true);
    explica->setAlignment(Qt::AlignCenter);
    vb->addWidget(explica, 0, Qt::AlignCenter);
    auto* primera = new QPushButton(QStringLiteral("Crear Primera Área"));
    primera->setObjectName(QStringLiteral("crearPrimeraArea"));
    theme::aplicarEstilo(primera, theme::Estilo::botonPrimario);
    primera->setCursor(Qt::PointingHandCursor);
    connect(primera, &QPushButton::clicked, this, &SelectorMesasPage::mostrarDialogoCrearArea);
    vb->addWidget(primera, 0, Qt::AlignCenter);
    vb->addStretch();
    _cuerpo->addWidget(_bienvenida);

    _contenido = new QWidget;
    auto* vcont = new QVBoxLayout(_contenido);
    vcont->setContentsMargins(0, 0, 0, 0);
    vcont->setSpacing(0);
    _sinMesa = new QPushButton(QStringLiteral("Sin Mesa (Mostrador / Para Llevar)"));
    _sinMesa->setObjectName(QStringLiteral("sinMesa"));
    _sinMesa->setIcon(core::MaterialIcon("storefront").icon(20, core::brand::primary));
    _sinMesa->setCursor(Qt::PointingHandCursor);
    _sinMesa->setMinimumHeight(48);
    _sinMesa->setStyleSheet(
        theme::hoja("QPushButton { background: @superficie; color: %1; border: 1px solid %2; "
                    "border-radius: 12px; font-size: 15px; font-weight: bold; margin: 12px 16px 4px 16px; }")
            .arg(core::brand::primary.name(), core::brand::neutralBorder.name()));
    // Leaves with SinMesa and not with an empty result: the first clears the cart's table, the
    // second would leave it as it was.
    connect(_sinMesa, &QPushButton::clicked, this, [this] { cerrarCon(SinMesa{}); });
    vcont->addWidget(_sinMesa);
    _banner = new QLabel;
    _banner->setObjectName(QStringLiteral("bannerReservaciones"));
    _banner->setWordWrap(true);
    _banner->setStyleSheet(
        QStringLiteral("background: %1; color: %2; border: 1px solid %2; border-radius: 12px; "
                       "padding: 10px 14px; margin: 8px 16px 0 16px; font-size: 14px; font-weight: 600;")
            .arg(theme::color(theme::Rol::violetaRelleno).name(), kReservada.name()));
    // Starts hidden; actualizarBanner shows it once a reservation falls inside the notice window.
    _banner->hide();
    vcont->addWidget(_banner);
    _pestanas = new QWidget;
    _pestanas->setObjectName(QStringLiteral("AreaTabs"));
    _filaPestanas = new QHBoxLayout(_pestanas);
    _filaPestanas->setContentsMargins(8, 4, 8, 0);
    _filaPestanas->setSpacing(0);
    auto* desplazable = new QScrollArea;
    desplazable->setWidget(_pestanas);
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    // The tabs are at least 44 high and the row adds 4 on top, so 56 leaves 8 to spare. Areas that
    // do not fit the width are reached by scrolling sideways.
    desplazable->setFixedHeight(56);
    desplazable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazable->setStyleSheet(theme::hoja("QScrollArea, #AreaTabs { background: @superficie; }"));
    vcont->addWidget(desplazable);

    _plano = new QStackedWidget;
    MesasCanvas::Entradas entradas;
    // The canvas takes table state from the same vista() that taps and the status menu use, so
    // what is drawn and what a tap does rest on one calculation.
    entradas.vista = [this](const Mesa& m) { return vista(m); };
    entradas.agregarMesa = [this](QPointF p) { mostrarDialogoCrearMesa(p); };
    entradas.agregarSeccion = [this](QPointF centro) {
        auto* d = new TextoSimpleDialogo(QStringLiteral("Nuevo Sector"), QStringLiteral("Ej. Terraza, VIP, Salón"),
                                         QString(), QStringLiteral("Crear"));
        QPointer<SelectorMesasPage> yo(this);
        // The centre given by the canvas is kept by value until the name is accepted, because the
        // dialog answers after this callback may have returned.
        connect(d, &TextoSimpleDialogo::aceptado, this, [yo, centro](const QString& nombre) {
            if (yo) {
                yo->avisarError(QStringLiteral("Error al crear el sector: "),
                                yo->_s.mesas->createSeccion(theme::css(theme::Rol::primarioClaro), nombre, centro));
            }
        });
        abrirDialogoMesas(this, d);
    };
    _canvas = new MesasCanvas(_s.mesas.get(), std::move(entradas));
    connect(_canvas, &MesasCanvas::mesaTocada, this, &SelectorMesasPage::tocarMesa);
    connect(_canvas, &MesasCanvas::menuMesa, this, [this](const QString& id, QPoint) {
        // The mode is read when the menu is asked for, so this connection stays valid when the
        // mode is switched.
        if (_s.mesas->isAdminMode()) {
            abrirOpcionesMesa(id);
        } else {
            abrirMenuEstado(id);
        }
    });
    connect(_canvas, &MesasCanvas::menuSeccion, this, [this](const QString& id, QPoint) { abrirOpcionesSeccion(id); });
    _plano->addWidget(_canvas);
    _vacio = new QLabel(QStringLiteral("No hay mesas en esta área."));
    _vacio->setObjectName(QStringLiteral("EmptyMesasState"));
    _vacio->setAlignment(Qt::AlignCenter);
    _vacio->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(core::brand::textSecondary.name()));
    _plano->addWidget(_vacio);
    vcont->addWidget(_plano, 1);
    _cuerpo->addWidget(_contenido);

    // Tables and orders come from two sources and both are asked again. The empty callback means
    // that nothing here waits for the orders.
    connect(_actualizar, &QToolButton::clicked, this, [this] {
        _s.mesas->refresh();
        if (_s.refrescarPedidos) {
            _s.refrescarPedidos([] {});
        }
    });
    connect(_centrarDiseno, &QToolButton::clicked, this, [this] {
        QPointer<SelectorMesasPage> yo(this);
        auto futuro = _s.mesas->centrarPlanoActual();
        auto* vigia = new QFutureWatcher<void>(this);
        // The view is centred when the provider's future ends, not at the click, so that it is
        // measured against the layout after the move.
        connect(vigia, &QFutureWatcherBase::finished, this, [yo, vigia] {
            vigia->deleteLater();
            if (yo && yo->isVisible()) {
                yo->_canvas->centrarEnContenido();
                SnackBar::show(yo, QStringLiteral("Diseño centrado en el plano"), SnackBar::Kind::success, 2000);
            }
        });
        vigia->setFuture(futuro);
    });
    // The click just asks the provider to change mode. Labels, tabs and the switch itself follow
    // in reconstruir, which reads the mode back.
    connect(_interruptor, &ToggleSwitch::clicked, this, [this] { _s.mesas->toggleAdminMode(); });
    connect(_reservaciones, &QToolButton::clicked, this, &SelectorMesasPage::abrirReservaciones);
    _reservaciones->setVisible(_s.reservaciones != nullptr);
    // This is the main path for redrawing: code that edits areas or tables calls the provider and
    // leaves the page's widgets to reconstruir.
    connect(_s.mesas.get(), &MesasProvider::changed, this, &SelectorMesasPage::reconstruir);
    if (_s.reservaciones) {
        // A reservation alters the banner and the look of tables, but not the mode, the tabs or
        // the view shown, so the full reconstruir is not needed.
        connect(_s.reservaciones.get(), &ReservacionesProvider::changed, this, [this] {
            actualizarBanner();
            _canvas->sincronizar();
        });
    }
    // The clock moves tables into and out of their reservation window.
    _reloj->setInterval(60'000);
    connect(_reloj, &QTimer::timeout, this, [this] {
        // A hidden page skips the tick and catches up at the first one after it is visible again,
        // at most a minute later. The canvas is synchronised separately because reconstruir does
        // not do it.
        if (isVisible()) {
            reconstruir();
            _canvas->sincronizar();
        }
    });
    _reloj->start();
    // A first pass before anything is loaded, so that the header and the view match the provider
    // from the start.
    reconstruir();
}

// Counterpart of enterMesasScreen in showEvent. It also runs when the page closes before its first
// show, or when there was no business id, so an exit may reach the provider without an enter from
// this page.
SelectorMesasPage::~SelectorMesasPage() {
    _reloj->stop();
    if (_s.mesas) {
        _s.mesas->exitMesasScreen();
    }
}

void SelectorMesasPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event again each time the page is hidden and shown. The flag limits the
    // start to the first one, so returning to the page does not enter the provider twice.
    if (_iniciada) {
        return;
    }
    _iniciada = true;
    QPointer<SelectorMesasPage> yo(this);
    // The zero timer moves the start to the next turn of the event loop, so the show event
    // completes before providers begin to notify.
    QTimer::singleShot(0, this, [yo] {
        if (!yo) {
            return;
        }
        if (yo->_s.refrescarPedidos) {
            QPointer<SelectorMesasPage> p(yo);
            // Table states depend on the orders as well, so the canvas is synchronised once they
            // have arrived.
            yo->_s.refrescarPedidos([p] {
                if (p) {
                    p->_canvas->sincronizar();
                }
            });
        }
        // A missing callback and a callback without a business end the same way: the tables are
        // refreshed, but neither provider is started for a business.
        const auto negocio = yo->_s.idNegocio ? yo->_s.idNegocio() : std::nullopt;
        if (!negocio) {
            yo->_s.mesas->refresh();
            return;
        }
        yo->_s.mesas->enterMesasScreen(*negocio);
        if (yo->_s.reservaciones) {
            yo->_s.reservaciones->start(*negocio);
        }
    });
}

// Without the callback nobody counts as an administrator, which keeps the mode switch hidden.
bool SelectorMesasPage::esAdmin() const {
    return _s.esAdmin && _s.esAdmin();
}

// Length of the notice window before a reservation, in minutes; 30 applies when the application
// supplies no setting. The canvas state and the banner share this value, so they agree on which
// reservations are near.
int SelectorMesasPage::minutosAviso() const {
    return _s.minutosAviso ? _s.minutosAviso() : 30;
}

// Joins the table with its orders, its reservations and the cart's account into the state that is
// shown. It is worked out anew at each call and nothing is kept, so a tap sees current data. A
// source that is not supplied counts as empty: no orders, no reservation, no cart account.
VistaMesa SelectorMesasPage::vista(const Mesa& m) const {
    std::optional<domain::Reservacion> enVentana;
    std::optional<domain::Reservacion> proxima;
    if (_s.reservaciones) {
        enVentana = _s.reservaciones->reservacionEnVentanaAviso(m.id, minutosAviso());
        proxima = _s.reservaciones->proximaReservacionHoyEnMesa(m.id);
    }
    return vistaMesa(m, _s.ventas ? _s.ventas() : std::vector<domain::Venta>{}, enVentana, proxima,
                     _s.cuentaCarrito ? _s.cuentaCarrito(m.id) : std::nullopt);
}

// Brings header, view, tabs and banner in line with the provider. It runs on each change the
// provider announces, also during a drag, so it must stay cheap and must not change the provider
// directly. The early returns leave tabs and banner as they were, since those are not visible in
// the loading and welcome views.
void SelectorMesasPage::reconstruir() {
    const auto& mesas = *_s.mesas;
    const bool admin = esAdmin();
    if (!admin && mesas.isAdminMode()) {
        // A waiter never works in edit mode; switched off right after this notification.
        QPointer<MesasProvider> m(_s.mesas.get());
        // Toggling right here could notify again and enter reconstruir from inside itself. The
        // mode is tested once more when the timer fires, because several passes may each have
        // queued one, and a second toggle would turn edit mode back on.
        QTimer::singleShot(0, this, [m] {
            if (m && m->isAdminMode()) {
                m->toggleAdminMode();
            }
        });
    }
    // Until the queued switch-off runs, the provider still reports edit mode to a waiter.
    // Requiring admin as well keeps the label and the centring button right in that gap.
    const bool modoEdicion = admin && mesas.isAdminMode();
    _centrarDiseno->setVisible(modoEdicion);
    _modo->setVisible(admin);
    _interruptor->setVisible(admin);
    _modo->setText(modoEdicion ? QStringLiteral("Modo Edición") : QStringLiteral("Modo Mesero"));
    _modo->setStyleSheet(
        QStringLiteral("color: %1;").arg(modoEdicion ? kAmbar.name() : core::brand::textSecondary.name()));
    _interruptor->setChecked(mesas.isAdminMode());
    // Tested before onboarding, so that the welcome view does not cover a load in progress and
    // invite the user to create an area too early.
    if (mesas.isLoading()) {
        _cuerpo->setCurrentWidget(_cargando);
        return;
    }
    if (mesas.needsOnboarding()) {
        _cuerpo->setCurrentWidget(_bienvenida);
        return;
    }
    _cuerpo->setCurrentWidget(_contenido);
    // Edit mode is for arranging the plan, so leaving with no table is not offered there.
    _sinMesa->setVisible(!mesas.isAdminMode());
    reconstruirPestanas();
    actualizarBanner();
    // An empty area still gets the canvas in edit mode, because new tables are added on it. In
    // waiter mode the same area shows the notice instead.
    const bool conPlano = mesas.isAdminMode() || !mesas.mesasDelArea().empty();
    _plano->setCurrentWidget(conPlano ? static_cast<QWidget*>(_canvas) : _vacio);
}

void SelectorMesasPage::reconstruirPestanas() {
    // Rebuilt only when what they show changed: a drag notifies on every movement.
    QString firma = _s.mesas->isAdminMode() ? QStringLiteral("E") : QStringLiteral("M");
    firma += _s.mesas->selectedAreaId().value_or(QString());
    for (const auto& area : _s.mesas->areas()) {
        firma += u'|' + area.id + u'=' + area.nombre;
    }
    // For example, waiter mode with area a1 selected and the areas a1 Terraza and a2 Salón gives
    // "Ma1|a1=Terraza|a2=Salón". Switching the mode, selecting a2, renaming or reordering each
    // yields another string and so a rebuild. Anything new that a tab displays has to be added to
    // this string, or the row will not follow it.
    if (firma == _firmaPestanas) {
        return;
    }
    _firmaPestanas = firma;
    // Deleting a layout item does not delete the widget it manages, hence the two deletes. The
    // stretch at the end has no widget, and deleting null does nothing.
    while (QLayoutItem* item = _filaPestanas->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const bool admin = _s.mesas->isAdminMode();
    for (const auto& area : _s.mesas->areas()) {
        const QString id = area.id;
        // The id and the mode are copied, since the callback outlives this loop. The copied mode
        // cannot go stale, because a change of mode alters the signature and replaces the tabs.
        auto* tab = new PestanaArea(area.nombre, _s.mesas->selectedAreaId() == id, admin, [this, id, admin] {
            if (admin) {
                abrirOpcionesArea(id);
            }
        });
        tab->setObjectName(QStringLiteral("area_") + id);
        connect(tab, &QPushButton::clicked, this, [this, id] { _s.mesas->setArea(id); });
        _filaPestanas->addWidget(tab);
    }
    if (admin) {
        auto* mas = botonIcono(QStringLiteral("agregarArea"), "add", QStringLiteral("Nueva Área"));
        connect(mas, &QToolButton::clicked, this, [this] {
            auto* d = new TextoSimpleDialogo(QStringLiteral("Nueva Área"), QStringLiteral("Ej. Terraza"), QString(),
                                             QStringLiteral("Crear"));
            QPointer<SelectorMesasPage> yo(this);
            connect(d, &TextoSimpleDialogo::aceptado, this, [yo](const QString& nombre) {
                if (yo) {
                    yo->avisarError(QStringLiteral("Error al crear el área: "), yo->_s.mesas->createArea(nombre));
                }
            });
            abrirDialogoMesas(this, d);
        });
        _filaPestanas->addWidget(mas);
    }
    // Comes last to keep the tabs packed to the left. It is an item like the others, and the loop
    // above removes it at the next rebuild.
    _filaPestanas->addStretch();
}

// Describes the first reservation in the notice window. When there are several, the text opens
// with their number but still gives the tables, time and client of that first one: with three, it
// reads "3 reservaciones próximas" followed by the details of one.
void SelectorMesasPage::actualizarBanner() {
    if (!_s.reservaciones) {
        _banner->hide();
        return;
    }
    const auto lista = _s.reservaciones->reservacionesEnVentanaAvisoHoy(minutosAviso());
    if (lista.empty()) {
        _banner->hide();
        return;
    }
    const auto& r = lista.front();
    QStringList nombres;
    for (const QString& id : r.todasMesasIds()) {
        const auto m = _s.mesas->mesa(id);
        // A table the provider cannot find is named by its id, so the notice still lists as many
        // tables as the reservation holds.
        nombres << (m ? m->nombre : id);
    }
    const QString mesas = nombres.join(QStringLiteral(", "));
    const QString hora = core::formatTime12h(r.fechaHora.toLocalTime().time());
    // The three texts go in through a single arg call, which replaces its markers in one pass.
    // With separate calls, a table or client name containing a percent sign and a digit would be
    // taken for a marker. In the plural text the count fills %1 first, leaving %2 to %4 for the
    // texts.
    _banner->setText(lista.size() == 1
                         ? QStringLiteral("Reservación próxima: %1 a las %2 (%3) — Colocar letrero de reservada")
                               .arg(mesas, hora, r.nombreCliente)
                         : QStringLiteral("%1 reservaciones próximas (%2 a las %3 · %4) — Colocar letrero de reservada")
                               .arg(lista.size())
                               .arg(mesas, hora, r.nombreCliente));
    _banner->show();
}

// Watches a provider operation and speaks up when it fails; success stays silent. The prefix says
// which operation it was, and the exception's text follows it. If the page is hidden or gone by
// then, no message is shown.
void SelectorMesasPage::avisarError(const QString& prefijo, const QFuture<void>& futuro) {
    QPointer<SelectorMesasPage> yo(this);
    auto* vigia = new QFutureWatcher<void>(this);
    connect(vigia, &QFutureWatcherBase::finished, this, [yo, vigia, prefijo] {
        vigia->deleteLater();
        QFuture<void> f = vigia->future();
        try {
            // This does not block, as the watcher has already reported the end. It is called
            // because it throws again the exception stored in the future.
            f.waitForFinished();
        } catch (const std::exception& error) {
            if (yo && yo->isVisible()) {
                SnackBar::show(yo, prefijo + QString::fromUtf8(error.what()), SnackBar::Kind::error);
            }
        }
    });
    // The future is set after connecting, so that the end of one that had already finished still
    // reaches the handler.
    vigia->setFuture(futuro);
}

// The single exit for a choice. The flag is raised before the signal goes out, so a second tap, or
// a late answer from a sheet while the page is closing, is dropped and the opener does not receive
// two results.
void SelectorMesasPage::cerrarCon(const ResultadoMesa& resultado) {
    if (_cerrada) {
        return;
    }
    _cerrada = true;
    // Without a PageStack, the listener closes the window during this signal. Deletion on close is
    // deferred to the event loop, so the page still exists for the lookup that follows.
    emit terminado(resultado);
    if (PageStack* pila = PageStack::of(this)) {
        pila->pop(QVariant::fromValue(resultado));
    }
}

// Decides what a tap means, and the order of the tests matters. With soloElegir the table is
// returned whatever its state. Otherwise a reserved table inside its window asks first, an
// occupied or uncleaned one opens its summary, and what remains is taken at once. A table that no
// longer exists is ignored.
void SelectorMesasPage::tocarMesa(const QString& idMesa) {
    const auto m = _s.mesas->mesa(idMesa);
    if (!m) {
        return;
    }
    if (_s.soloElegir) {
        cerrarCon(*m);
        return;
    }
    const VistaMesa v = vista(*m);
    if (v.estado == EstadoMostrado::reservada && v.reservaEnVentana) {
        // The table is copied into the callback, so a yes returns it as it was when tapped. An
        // answer that comes after the page was hidden or closed has no effect.
        mostrarMesaReservadaSheet(
            this, *m, *v.reservaEnVentana,
            [yo = QPointer<SelectorMesasPage>(this), mesa = *m](bool usar) {
                if (usar && yo && yo->isVisible()) {
                    yo->cerrarCon(mesa);
                }
            },
            serviciosReservas());
        return;
    }
    if (v.ocupada || v.porLimpiar) {
        QPointer<SelectorMesasPage> yo(this);
        const auto abrir = [yo, idMesa] {
            if (!yo || !yo->isVisible()) {
                return;
            }
            // Looked up again by id, because the refresh may have changed or removed the table
            // since the tap. If it is gone, no sheet opens.
            if (const auto mesa = yo->_s.mesas->mesa(idMesa)) {
                mostrarResumenMesaOcupada(yo, *mesa);
            }
        };
        // With the table's order on the board the sheet opens at the tap and the board refreshes behind it: a
        // slow refresh never swallows a waiter's tap. Only a table the board holds no order for waits for it.
        if (!_s.refrescarPedidos) {
            abrir();
        } else if (!v.ventas.empty()) {
            abrir();
            _s.refrescarPedidos([] {});
        } else {
            // Here the sheet opens from the callback, so it appears only if refrescarPedidos calls
            // it.
            _s.refrescarPedidos(abrir);
        }
        return;
    }
    cerrarCon(*m);
}

// The page's own reservation services replace the application's defaults as a block, as soon as
// one of the three tested entries is set. The two providers still missing are then filled from the
// page. For example, with just identificarCliente set, the defaults are not consulted and both
// providers are the page's own.
ReservacionesServicios SelectorMesasPage::serviciosReservas() const {
    // Read when used: the application fills its services after the pages' openers are wired.
    const bool propios = _s.reservas.mesas || _s.reservas.reservaciones || _s.reservas.identificarCliente;
    ReservacionesServicios r = propios ? _s.reservas : ReservacionesServicios::predeterminado();
    if (!r.mesas) {
        r.mesas = _s.mesas;
    }
    if (!r.reservaciones) {
        r.reservaciones = _s.reservaciones;
    }
    return r;
}

void SelectorMesasPage::abrirReservaciones() {
    // True from abrirAgenda means that it has taken over. On false, or without the callback, the
    // short list below is used.
    if (_s.abrirAgenda && _s.abrirAgenda(this)) {
        return;
    }
    if (!_s.reservaciones) {
        return;
    }
    const ReservacionesServicios r = serviciosReservas();
    QPointer<SelectorMesasPage> yo(this);
    // hoja is a local builder, while the widget in raiz may outlive this function. The callbacks
    // therefore capture copies and the QPointer, not hoja or references to locals.
    HojaOpciones hoja(QStringLiteral("Reservaciones"), QStringLiteral("HojaReservaciones"), 560);
    hoja.agregar(filaOpcion(QStringLiteral("nuevaReservacion"), "add", QStringLiteral("Nueva reservación"), QString(),
                            reservacion_ui::kMorado),
                 [yo, r] {
                     if (yo) {
                         // The nullopt stands for no existing reservation; the edit action further
                         // down passes one in the same position.
                         mostrarCrearReservacionModal(yo, core::Clock::now(), std::nullopt, r);
                     }
                 });
    const QDate hoy = core::Clock::now().date();
    int mostradas = 0;
    for (const auto& res : _s.reservaciones->reservaciones()) {
        const QDateTime t = res.fechaHora.toLocalTime();
        // The day is compared in local time, and by date alone: at 18:00, a reservation for 13:00
        // today is still listed. The cut at ten follows the provider's order, so these are the
        // first ten that qualify in that order.
        if (!ReservacionesProvider::cuentaParaPlano(res) || t.date() < hoy || mostradas >= 10) {
            continue;
        }
        ++mostradas;
        QStringList mesas;
        for (const QString& id : res.todasMesasIds()) {
            const auto m = _s.mesas->mesa(id);
            mesas << (m ? m->nombre : id);
        }
        const QString cuando =
            core::formatDate(t.date(), QStringLiteral("dd/MM")) + QStringLiteral(" · ") + core::formatTime12h(t.time());
        const QString sub = QStringLiteral("%1 · %2 personas · %3 · %4")
                                .arg(cuando)
                                .arg(res.numeroPersonas)
                                .arg(mesas.isEmpty() ? QStringLiteral("Sin mesa") : mesas.join(QStringLiteral(", ")),
                                     reservacion_ui::etiqueta(res.estatus));
        // The reservation is copied into the callback, because the provider's list may change
        // while the sheet is open. Tapping the row opens a second sheet with the actions for it.
        hoja.agregar(filaOpcion(QStringLiteral("reservacion_") + res.id, "event", res.nombreCliente, sub),
                     [yo, r, res] {
                         if (!yo) {
                             return;
                         }
                         HojaOpciones acciones(res.nombreCliente, QStringLiteral("AccionesReservacion"), 520);
                         acciones.agregar(filaOpcion(QStringLiteral("editarReservacion"), "edit",
                                                     QStringLiteral("Editar reservación / carrito")),
                                          [yo, r, res] {
                                              if (yo) {
                                                  mostrarCrearReservacionModal(yo, res.fechaHora.toLocalTime(), res, r);
                                              }
                                          });
                         acciones.agregar(filaOpcion(QStringLiteral("sentarReservacion"), "event_seat",
                                                     QStringLiteral("Sentar comensal")),
                                          [yo, r, res] {
                                              if (yo) {
                                                  mostrarSentarComensalModal(yo, res, r);
                                              }
                                          });
                         acciones.agregar(filaOpcion(QStringLiteral("estatusReservacion"), "swap_horiz",
                                                     QStringLiteral("Cambiar estatus")),
                                          [yo, r, res] {
                                              if (yo) {
                                                  mostrarCambiarEstatusModal(yo, res, r);
                                              }
                                          });
                         reservacion_ui::abrirHoja(yo, acciones.raiz, 520);
                     });
    }
    // Counts the rows added and not the provider's list, so a list holding nothing but past
    // reservations also gets this text.
    if (mostradas == 0) {
        hoja.texto(QStringLiteral("No hay reservaciones próximas."));
    }
    reservacion_ui::abrirHoja(this, hoja.raiz, 560);
}

// Uses the calculated view and not the stored status alone, so the menu works from the same
// occupancy and orders that the plan displays.
void SelectorMesasPage::abrirMenuEstado(const QString& idMesa) {
    const auto m = _s.mesas->mesa(idMesa);
    if (!m) {
        return;
    }
    const VistaMesa v = vista(*m);
    mostrarMenuEstadoRapidoMesa(this, *m, v.ocupada, v.porLimpiar, v.ventas);
}

// Builds the edit menu from a copy of the table. Texts and comparisons keep to the state at
// opening, while the actions send the id, so the provider applies them to the table it holds at
// that moment.
void SelectorMesasPage::abrirOpcionesMesa(const QString& idMesa) {
    const auto m = _s.mesas->mesa(idMesa);
    if (!m) {
        return;
    }
    const Mesa mesa = *m;
    QPointer<SelectorMesasPage> yo(this);
    HojaOpciones hoja(mesa.nombre, QStringLiteral("OpcionesMesa"));
    hoja.agregar(filaOpcion(QStringLiteral("renombrarMesa"), "edit", QStringLiteral("Renombrar mesa")), [yo, mesa] {
        if (!yo) {
            return;
        }
        auto* d =
            new TextoSimpleDialogo(QStringLiteral("Renombrar Mesa"), QString(), mesa.nombre, QStringLiteral("Guardar"));
        QObject::connect(d, &TextoSimpleDialogo::aceptado, yo, [yo, mesa](const QString& nombre) {
            // Accepting the name unchanged sends nothing to the provider.
            if (yo && nombre != mesa.nombre) {
                yo->_s.mesas->renameMesa(mesa.id, nombre);
            }
        });
        abrirDialogoMesas(yo, d);
    });
    struct Forma {
        MesaForma forma;
        const char* nombre;
        QString texto;
        core::MaterialIcon icono;
    };
    const Forma formas[] = {
        {MesaForma::cuadrada, "formaCuadrada", QStringLiteral("Cuadrada"), "crop_square"},
        {MesaForma::redonda, "formaRedonda", QStringLiteral("Redonda"), "circle"},
        {MesaForma::rectangular, "formaRectangular", QStringLiteral("Rectangular"), "crop_landscape"}};
    for (const auto& f : formas) {
        auto* fila = filaOpcion(QString::fromLatin1(f.nombre), f.icono,
                                f.texto + (mesa.forma == f.forma ? QStringLiteral("  ✓") : QString()));
        // f refers to the local array, which ends with this function, so the callback gets its own
        // copy of the shape.
        const MesaForma forma = f.forma;
        hoja.agregar(fila, [yo, mesa, forma] {
            if (yo) {
                yo->_s.mesas->setMesaForma(mesa.id, forma);
            }
        });
    }
    hoja.separador();
    hoja.agregar(filaOpcion(QStringLiteral("verQrMesa"), "qr_code_2", QStringLiteral("Ver y Guardar Código QR"),
                            QStringLiteral("Para que los clientes ordenen desde esta mesa"), core::brand::primary),
                 [yo, mesa] {
                     if (yo) {
                         // The business is read at the tap and not when the sheet is built.
                         // Without the callback an empty NegocioQr takes its place.
                         const NegocioQr n = yo->_s.qr.negocio ? yo->_s.qr.negocio() : NegocioQr{};
                         MesaQrDialog::show(yo, yo->_s.qr, n.id, mesa, nombreAreaQr(mesa, yo->_s.mesas->areas()),
                                            nombreNegocioQr(n.nombre));
                     }
                 });
    hoja.separador();
    // Looks at the stored status, not at the calculated view. A table that appears occupied for
    // another reason, such as an open order, does not get this option.
    if (mesa.estatus == MesaEstatus::ocupada) {
        hoja.agregar(filaOpcion(QStringLiteral("liberarMesa"), "lock_open", QStringLiteral("Liberar mesa"),
                                QStringLiteral("Forzar libre sin cobrar (cliente se fue, error, etc.)"), kAmbar),
                     [yo, mesa] {
                         if (!yo) {
                             return;
                         }
                         confirmarMesas(yo, QStringLiteral("¿Liberar mesa?"),
                                        QStringLiteral("\"%1\" volverá a estado libre sin cerrar la venta asociada. "
                                                       "Úsalo solo si la venta no se completará por la vía normal.")
                                            .arg(mesa.nombre),
                                        QStringLiteral("Liberar"), kAmbar, [yo, mesa] {
                                            // The page is checked again here, because it can close
                                            // while the confirmation is waiting for an answer.
                                            if (yo) {
                                                yo->_s.mesas->liberarMesa(mesa.id);
                                            }
                                        });
                     });
    }
    // Offered in whatever state the table is, unlike the release above, and it also waits for a
    // confirmation.
    hoja.agregar(
        filaOpcion(QStringLiteral("desactivarMesa"), "delete_outline", QStringLiteral("Desactivar mesa"),
                   QStringLiteral("Dejará de mostrarse a los meseros"), core::brand::danger),
        [yo, mesa] {
            if (!yo) {
                return;
            }
            confirmarMesas(
                yo, QStringLiteral("¿Desactivar mesa?"),
                QStringLiteral("\"%1\" dejará de mostrarse. El historial de pedidos se conserva.").arg(mesa.nombre),
                QStringLiteral("Desactivar"), core::brand::danger, [yo, mesa] {
                    if (yo) {
                        yo->_s.mesas->deactivateMesa(mesa.id);
                    }
                });
        });
    abrirModalAdaptable(this, hoja.raiz);
}

// Opens the edit menu of a sector. The id may belong to one that has since been removed, in which
// case nothing opens.
void SelectorMesasPage::abrirOpcionesSeccion(const QString& idSeccion) {
    const auto& secciones = _s.mesas->secciones();
    const auto it = std::find_if(secciones.begin(), secciones.end(), [&](const auto& s) { return s.id == idSeccion; });
    if (it == secciones.end()) {
        return;
    }
    // Copied because the iterator points into the provider's list, which may change while the
    // sheet is open.
    const domain::SeccionArea seccion = *it;
    QPointer<SelectorMesasPage> yo(this);
    HojaOpciones hoja(QStringLiteral("Sector: ") + seccion.nombre, QStringLiteral("OpcionesSeccion"));
    hoja.agregar(filaOpcion(QStringLiteral("renombrarSeccion"), "edit", QStringLiteral("Renombrar")), [yo, seccion] {
        if (!yo) {
            return;
        }
        auto* d = new TextoSimpleDialogo(QStringLiteral("Renombrar Sector"), QStringLiteral("Nombre"), seccion.nombre,
                                         QStringLiteral("Guardar"));
        QObject::connect(d, &TextoSimpleDialogo::aceptado, yo, [yo, seccion](const QString& nombre) {
            if (yo) {
                yo->avisarError(QStringLiteral("Error al renombrar el sector: "),
                                yo->_s.mesas->renameSeccion(seccion.id, nombre));
            }
        });
        abrirDialogoMesas(yo, d);
    });
    hoja.agregar(
        filaOpcion(QStringLiteral("bloquearSeccion"),
                   seccion.bloqueado ? core::MaterialIcon("lock_open") : core::MaterialIcon("lock"),
                   seccion.bloqueado ? QStringLiteral("Desbloquear Posición") : QStringLiteral("Bloquear Posición")),
        [yo, seccion] {
            if (yo) {
                // Sends the opposite of the state the row's label was built from: a sector opened
                // as locked offers to unlock and sends false. It does not read the state again.
                yo->_s.mesas->toggleBloqueoSeccion(seccion.id, !seccion.bloqueado);
            }
        });
    hoja.agregar(
        filaOpcion(QStringLiteral("eliminarSeccion"), "delete", QStringLiteral("Eliminar"), {}, core::brand::danger),
        [yo, seccion] {
            if (!yo) {
                return;
            }
            confirmarMesas(yo, QStringLiteral("Eliminar Sector"),
                           QStringLiteral("¿Estás seguro de que deseas eliminar el sector \"%1\"? Esto no "
                                          "afectará las mesas ubicadas en él.")
                               .arg(seccion.nombre),
                           QStringLiteral("Eliminar"), core::brand::danger, [yo, seccion] {
                               if (yo) {
                                   yo->_s.mesas->deleteSeccion(seccion.id);
                               }
                           });
        });
    abrirModalAdaptable(this, hoja.raiz);
}

// Opens the edit menu of an area from its tab. The tab keeps just the id, so the area is looked up
// here, and the copy outlives later changes to the provider's list.
void SelectorMesasPage::abrirOpcionesArea(const QString& idArea) {
    const auto& areas = _s.mesas->areas();
    const auto it = std::find_if(areas.begin(), areas.end(), [&](const auto& a) { return a.id == idArea; });
    if (it == areas.end()) {
        return;
    }
    const domain::AreaMesa area = *it;
    QPointer<SelectorMesasPage> yo(this);
    HojaOpciones hoja(area.nombre, QStringLiteral("OpcionesArea"));
    hoja.agregar(
        filaOpcion(QStringLiteral("renombrarArea"), "drive_file_rename_outline", QStringLiteral("Renombrar área")),
        [yo, area] {
            if (!yo) {
                return;
            }
            auto* d = new TextoSimpleDialogo(QStringLiteral("Renombrar Área"), QString(), area.nombre,
                                             QStringLiteral("Guardar"));
            QObject::connect(d, &TextoSimpleDialogo::aceptado, yo, [yo, area](const QString& nombre) {
                // Compared with the name the dialog opened with; an unchanged one causes no call.
                if (yo && nombre != area.nombre) {
                    yo->_s.mesas->renameArea(area.id, nombre);
                }
            });
            abrirDialogoMesas(yo, d);
        });
    hoja.agregar(filaOpcion(QStringLiteral("desactivarArea"), "visibility_off", QStringLiteral("Desactivar área"),
                            QStringLiteral("Dejará de ser visible para los meseros"), core::brand::danger),
                 [yo, area] {
                     if (!yo) {
                         return;
                     }
                     confirmarMesas(yo, QStringLiteral("¿Desactivar área?"),
                                    QStringLiteral("Las mesas de \"%1\" dejarán de mostrarse. El historial de pedidos "
                                                   "se conserva.")
                                        .arg(area.nombre),
                                    QStringLiteral("Desactivar"), core::brand::danger, [yo, area] {
                                        if (yo) {
                                            yo->_s.mesas->deactivateArea(area.id);
                                        }
                                    });
                 });
    abrirModalAdaptable(this, hoja.raiz);
}

void SelectorMesasPage::mostrarDialogoCrearMesa(std::optional<QPointF> posicion) {
    const auto activas = _s.mesas->mesasDeAreasActivas();
    // The suggested name counts the tables of the active areas, not just those of the selected
    // one: seven tables in two active areas suggest "Mesa 8". The user can still type another
    // before accepting.
    auto* d = new NuevaMesaDialogo(QStringLiteral("Mesa %1").arg(activas.size() + 1));
    QPointer<SelectorMesasPage> yo(this);
    // The position travels unchanged to createMesa, and may be empty when the caller has no point
    // on the plan to give.
    connect(d, &NuevaMesaDialogo::aceptado, this, [yo, posicion](MesaForma forma, const QString& nombre) {
        if (yo) {
            yo->avisarError(QStringLiteral("Error al crear la mesa: "),
                            yo->_s.mesas->createMesa(forma, nombre, posicion));
        }
    });
    abrirDialogoMesas(this, d);
}

// Serves the welcome view's button. While onboarding is pending, both the dialog and its opener
// receive false, and otherwise true; the two arguments have to be changed together.
void SelectorMesasPage::mostrarDialogoCrearArea() {
    auto* d = new TextoSimpleDialogo(QStringLiteral("Nueva Área"), QStringLiteral("Ej. Planta Baja"), QString(),
                                     QStringLiteral("Crear"), !_s.mesas->needsOnboarding());
    QPointer<SelectorMesasPage> yo(this);
    connect(d, &TextoSimpleDialogo::aceptado, this, [yo](const QString& nombre) {
        if (yo) {
            yo->avisarError(QStringLiteral("Error al crear el área: "), yo->_s.mesas->createArea(nombre));
        }
    });
    abrirDialogoMesas(this, d, !_s.mesas->needsOnboarding());
}

// Opens the page in the anchor's PageStack or, when there is none, in a window of its own. Without
// a tables provider it returns at once and alCerrar is not called, since the page cannot be built
// without one.
void abrirSelectorMesas(QWidget* anchor, SelectorMesasServicios servicios,
                        std::function<void(const ResultadoMesa&)> alCerrar) {
    if (!servicios.mesas) {
        return;
    }
    PageStack* pila = PageStack::of(anchor);
    if (pila == nullptr) {
        auto* pagina = new SelectorMesasPage(std::move(servicios));
        pagina->setAttribute(Qt::WA_DeleteOnClose);
        pagina->setWindowTitle(QStringLiteral("Gestor de Mesas"));
        pagina->resize(1100, 760);
        // The window serves as sender and as context, so the connection ends with it. The opener
        // gets the result before the window closes.
        QObject::connect(pagina, &SelectorMesasPage::terminado, pagina, [pagina, alCerrar](const ResultadoMesa& r) {
            if (alCerrar) {
                alCerrar(r);
            }
            pagina->close();
        });
        pagina->show();
        return;
    }
    // The services are copied and not moved, because the captures of a factory lambda like this
    // one are constant. The stack calls it to build the page.
    pila->push([servicios]() -> QWidget* { return new SelectorMesasPage(servicios); },
               [alCerrar](const QVariant& resultado) {
                   if (alCerrar) {
                       // Going back pops without a ResultadoMesa. The default one used then holds
                       // std::monostate, which openers read as no change.
                       alCerrar(resultado.canConvert<ResultadoMesa>() ? resultado.value<ResultadoMesa>()
                                                                      : ResultadoMesa{});
                   }
               });
}

} // namespace korvel::ui
