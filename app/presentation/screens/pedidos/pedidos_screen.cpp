/*
 * Shows the orders board as a page: a header that picks the day, an orders area built in one of
 * three forms, and a bar for merging or charging several orders together. The orders provider
 * holds the day, the filters and the orders; its changed signal makes the header repaint itself
 * and makes the screen recheck the area's form and push the selection out again. The selection
 * mode and the marked ids live in the screen alone, and aplicarSeleccion hands them to the list or
 * board, the header and the bar. Work that waits on a dialog or a request continues through
 * luegoEn, and its steps test guarded or weak pointers again because the screen or a provider may
 * have gone meanwhile.
 */
#include "app/presentation/screens/pedidos/pedidos_screen.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/repartidores_locales_provider.h"
#include "app/presentation/providers/ventas_provider.h"
#include "app/presentation/screens/pedidos/pedidos_lista_movil.h"
#include "app/presentation/screens/pedidos/pedidos_screen_reglas.h"
#include "app/presentation/screens/pedidos/widgets/dialogo_ajustes_pedidos.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"
#include "app/presentation/screens/pedidos/widgets/modal_quien_paga_cuenta.h"
#include "app/presentation/screens/pedidos/widgets/pedidos_controles.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pos/mobile_bridge_banner.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QCalendarWidget>
#include <QDebug>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPromise>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

namespace reglas = pedidos_pantalla;

namespace {

// The day changes at local midnight, not at UTC midnight. Reading the clock at each call lets a
// board left open overnight find the new day at its next repaint or click.
QDate hoyLocal() {
    return core::Clock::now().toLocalTime().date();
}

// Gives a future that is already finished, so a caller can chain on it as on a real question. The
// finish call matters: a QPromise destroyed before finishing cancels its future, and the value
// would not arrive as a normal result.
QFuture<bool> futuroBool(bool valor) {
    QPromise<bool> promesa;
    promesa.start();
    promesa.addResult(valor);
    promesa.finish();
    return promesa.future();
}

// The button is made without a parent; the layout that later receives it gives it one. The sheet
// mixes two kinds of placeholder: the names with an at sign are left to theme::hoja, while arg
// fills the numbered ones afterwards.
QToolButton* botonIcono(const QString& nombre, const core::MaterialIcon& icono, const QString& tip) {
    auto* b = new QToolButton;
    b->setObjectName(nombre);
    b->setIcon(icono.icon(20, core::brand::text));
    b->setIconSize(QSize(20, 20));
    b->setToolTip(tip);
    b->setFixedSize(38, 38);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(theme::hoja("QToolButton { background: @superficie; border: 1px solid %1; border-radius: 10px; } "
                                 "QToolButton:disabled { background: %2; }")
                         .arg(core::brand::neutralBorder.name(), core::brand::disabledFill.name()));
    return b;
}

// Empties a layout; with `descartar` its widgets go too (nested layouts are emptied, their widgets kept).
void vaciar(QLayout* layout, bool descartar = false) {
    // Taking from index 0 until nothing comes back empties the layout whatever its length, since
    // the remaining items move down after each take.
    while (auto* item = layout->takeAt(0)) {
        if (auto* anidado = item->layout()) {
            // The flag is not passed down, so a widget that must go with the area has to sit
            // directly in the emptied layout or inside another widget that does.
            vaciar(anidado);
        } else if (auto* w = item->widget(); w != nullptr && descartar) {
            descartarWidget(w);
        }
        // takeAt hands the item to the caller. For a nested layout the item is the layout itself,
        // already emptied by the call above; for a widget it is just the wrapper, and deleting it
        // leaves the widget alive.
        delete item;
    }
}

// `w` 18 in from both sides.
QWidget* conMargen(QWidget* w, int abajo = 0) {
    // The margin is a widget of its own rather than a nested layout, so that vaciar with descartar
    // finds it as a direct widget of the area. As `w` becomes its child, the two go together.
    auto* margen = new QWidget;
    auto* fila = new QHBoxLayout(margen);
    fila->setContentsMargins(18, 0, 18, abajo);
    fila->addWidget(w);
    return margen;
}

// The cards' actions, the same in every list of the board.
PedidosListBody::AlMenu menuTarjeta(const PedidosCardServicios& tarjetas) {
    // The services are captured by copy, because the list or board keeps this function and calls
    // it long after the reference passed in may have ended.
    return [tarjetas](QWidget* tarjeta, const domain::Venta& venta, const QPoint& donde) {
        PedidosCardHandlers::mostrarMenuContextual(tarjeta, donde, venta, tarjetas);
    };
}

PedidosListBody::AlLavado fasesTarjeta(const PedidosCardServicios& tarjetas) {
    return [tarjetas](QWidget* tarjeta, const domain::Venta& venta, pedidos_card_vehiculo::AccionLavado accion) {
        return PedidosCardHandlers::ejecutarFaseLavado(tarjeta, venta, accion, tarjetas);
    };
}

PedidosListBody::AlAccionFila filaTarjeta(const PedidosCardServicios& tarjetas) {
    return
        [tarjetas](QWidget* tarjeta, const domain::Venta& venta, pedidos_card::BotonFila boton, const QPoint& debajo) {
            PedidosCardHandlers::alTocarFila(tarjeta, venta, boton, debajo, tarjetas);
        };
}

std::function<std::optional<domain::UserRole>()> rolTarjetas(const PedidosServicios& servicios) {
    // The cards' own role source wins over the screen's. What is returned is the function, not its
    // answer, so the role is asked for when a card needs it; the result is empty if neither source
    // was given.
    return servicios.tarjetas.rol ? servicios.tarjetas.rol : servicios.rol;
}

} // namespace

// ---------------------------------------------------------------- calendar

DialogoCalendarioPedidos::DialogoCalendarioPedidos(const QDate& elegido, const QDate& hoy, QWidget* parent)
    : DialogoFecha(QStringLiteral("Seleccionar fecha"), reglas::diaInicialCalendario(elegido, hoy),
                   hoy.addDays(-reglas::kDiasAtras), hoy, parent) {
    // The base dialog has received the limits by now: the last day is `hoy` and the first is
    // kDiasAtras days before it, the opening day being settled by diaInicialCalendario.
    setObjectName(QStringLiteral("DialogoCalendarioPedidos"));
}

// The narrowest a wide header's search box gets before the header takes two rows.
constexpr int kBusquedaMinima = 160;

// ---------------------------------------------------------------- header

PedidosHeader::PedidosHeader(PedidosProvider* provider, std::function<void()> onRefrescar,
                             std::function<void(const QDate&)> onFechaCambiada, QWidget* parent)
    : QWidget(parent), _provider(provider), _onRefrescar(std::move(onRefrescar)),
      _onFechaCambiada(std::move(onFechaCambiada)) {
    setObjectName(QStringLiteral("PedidosHeader"));
    // A QWidget subclass does not paint the background of its style sheet by itself; without this
    // attribute the header's fill and bottom line would be missing.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(theme::hoja("#PedidosHeader { background: @superficie; border-bottom: 1px solid %1; }")
                      .arg(core::brand::neutralBorder.name()));
    _filas = new QVBoxLayout(this);
    _filas->setContentsMargins(12, 10, 12, 10);
    _filas->setSpacing(8);
    _atras = botonIcono(QStringLiteral("botonAtras"), "arrow_back", QStringLiteral("Atrás"));
    _titulo = new QLabel(QStringLiteral("CENTRO DE PEDIDOS"));
    _titulo->setObjectName(QStringLiteral("tituloPedidos"));
    _titulo->setStyleSheet(
        QStringLiteral("font-size: 17px; font-weight: 800; color: %1;").arg(core::brand::text.name()));
    _insignia = new QLabel;
    _insignia->setObjectName(QStringLiteral("insigniaDia"));
    _anterior = botonIcono(QStringLiteral("diaAnterior"), "chevron_left", QStringLiteral("Día anterior"));
    _pildora = new QPushButton;
    _pildora->setObjectName(QStringLiteral("pildoraFecha"));
    _pildora->setCursor(Qt::PointingHandCursor);
    _pildora->setMinimumHeight(38);
    _siguiente = botonIcono(QStringLiteral("diaSiguiente"), "chevron_right", QStringLiteral("Día siguiente"));
    _hoy = new QPushButton(QStringLiteral("Hoy"));
    _hoy->setObjectName(QStringLiteral("volverHoy"));
    _hoy->setToolTip(QStringLiteral("Volver al día de hoy"));
    _hoy->setMinimumHeight(34);
    _hoy->setCursor(Qt::PointingHandCursor);
    _hoy->setStyleSheet(
        theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; border-radius: 17px; "
                    "padding: 0 14px; font-weight: 700; }")
            .arg(core::brand::primary.name()));
    _calendarioBoton = botonIcono(QStringLiteral("botonCalendario"), "calendar_month",
                                  QStringLiteral("Seleccionar fecha en calendario"));
    _ajustes = botonIcono(QStringLiteral("botonAjustes"), "tune", QStringLiteral("Ajustes del Centro de Pedidos"));
    _refrescar = botonIcono(QStringLiteral("botonRefrescar"), "refresh", QStringLiteral("Refrescar"));
    _junto = new QPushButton(QStringLiteral("Junto"));
    _junto->setObjectName(QStringLiteral("botonJunto"));
    _junto->setMinimumHeight(38);
    _junto->setCursor(Qt::PointingHandCursor);
    // Hidden until refrescar finds both conditions met: the role may charge jointly and the
    // selected day is today.
    _junto->hide();
    // One signal is tied straight to another, so the header changes no mode itself. The screen
    // flips it and answers through setJunto, which keeps the button's text in step with the
    // screen's state.
    connect(_junto, &QPushButton::clicked, this, &PedidosHeader::modoSeleccionPedido);
    _busqueda = new PedidosSearchBox(provider);
    _busqueda->setMaximumWidth(300);
    // This minimum is the width anchoFilaUnica counts for the search box, so both must use the
    // same constant or the single row would be judged to fit when it does not.
    _busqueda->setMinimumWidth(kBusquedaMinima);
    // The badge is never squeezed; the title and the day neither in a wide header (see disponer).
    _insignia->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    connect(_atras, &QToolButton::clicked, this, [this] {
        // Outside a page stack there is nothing to go back to, and the click does nothing.
        if (auto* pila = PageStack::of(this)) {
            pila->pop();
        }
    });
    connect(_anterior, &QToolButton::clicked, this, [this] { cambiarDia(-1); });
    connect(_siguiente, &QToolButton::clicked, this, [this] { cambiarDia(1); });
    // Today is worked out at the click, not when the header is built, so the button is right after
    // midnight too.
    connect(_hoy, &QPushButton::clicked, this, [this] { irA(hoyLocal()); });
    connect(_pildora, &QPushButton::clicked, this, &PedidosHeader::abrirCalendario);
    connect(_calendarioBoton, &QToolButton::clicked, this, &PedidosHeader::abrirCalendario);
    connect(_ajustes, &QToolButton::clicked, this, &PedidosHeader::abrirAjustes);
    connect(_refrescar, &QToolButton::clicked, this, [this] {
        if (_onRefrescar) {
            _onRefrescar();
        }
    });
    if (_provider) {
        connect(_provider, &PedidosProvider::changed, this, &PedidosHeader::refrescar);
    }
    // Laid out once here; setAncho and a resize lay out again only on a change.
    disponer();
    // Comes after disponer, which puts the buttons into the header's layouts and so makes them its
    // children. refrescar can show the "Hoy" button, and a button shown while it has no parent
    // would open as a window of its own.
    refrescar();
}

// The screen decides between wide and narrow from the width of the whole window; the header
// decides for itself whether a wide layout needs one row or two.
void PedidosHeader::setAncho(bool ancho) {
    if (ancho == _ancho) {
        return;
    }
    _ancho = ancho;
    disponer();
}

// Adds up the least width at which a wide header fits in one row. With ten of the listed pieces
// showing, `piezas` ends at 11, so the spacing is 11 * 8 + 8 = 96; with margins of 24 and the
// search box's 160 that makes 280 before the pieces' own widths. A header narrower than the total
// takes two rows.
int PedidosHeader::anchoFilaUnica() const {
    const QMargins m = _filas->contentsMargins();
    int total = m.left() + m.right() + kBusquedaMinima;
    // Starts at one for the search box, whose width is in the total already and which is not in
    // the list below.
    int piezas = 1;
    for (QWidget* w :
         {static_cast<QWidget*>(_atras), static_cast<QWidget*>(_titulo), static_cast<QWidget*>(_insignia),
          static_cast<QWidget*>(_anterior), static_cast<QWidget*>(_pildora), static_cast<QWidget*>(_siguiente),
          static_cast<QWidget*>(_hoy), static_cast<QWidget*>(_calendarioBoton), static_cast<QWidget*>(_junto),
          static_cast<QWidget*>(_ajustes), static_cast<QWidget*>(_refrescar)}) {
        // isHidden tells whether the piece itself was hidden. isVisible would be false for all of
        // them while the header is not yet on screen, and the sum would come out far too small.
        if (!w->isHidden()) {
            total += w->sizeHint().width();
            ++piezas;
        }
    }
    return total + piezas * 8 + 8;
}

void PedidosHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    disponer();
}

void PedidosHeader::disponer() {
    const bool ancho = _ancho;
    const bool dosFilas = ancho && width() < anchoFilaUnica();
    // Layouts are rebuilt only when the pair of wide and two-row flags differs from the last one
    // built. This makes the calls from resizeEvent and refrescar cheap, and it stops a resize
    // caused by the new layout from starting another rebuild.
    if (_dispuesto == std::pair(ancho, dosFilas)) {
        return;
    }
    _dispuesto = std::pair(ancho, dosFilas);
    _dosFilas = dosFilas;
    // The widgets stay alive as children of the header and are placed again below; just the layout
    // items and the nested row layouts are deleted.
    vaciar(_filas);
    // On a phone the title takes two lines rather than being cut by the buttons beside it: at least as wide as
    // its wider half, and as high as its two lines.
    _titulo->setWordWrap(!ancho);
    _titulo->setSizePolicy(ancho ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Clears the minimum left by an earlier narrow layout, which would otherwise hold on in a wide
    // one.
    _titulo->setMinimumSize(0, 0);
    if (!ancho) {
        // Applies the style sheet now, so that the font measured below is the bold 17px one and
        // not the default the label has before it is first shown.
        _titulo->ensurePolished();
        const QString texto = _titulo->text();
        // Splits at the last space: "CENTRO DE PEDIDOS" has it at index 9, which gives the halves
        // "CENTRO DE" and "PEDIDOS". The wider of the two, plus 2, becomes the minimum width.
        const qsizetype corte = texto.lastIndexOf(u' ');
        const QFontMetrics medidas(_titulo->font());
        const int mitad =
            std::max(medidas.horizontalAdvance(texto.left(corte)), medidas.horizontalAdvance(texto.mid(corte + 1))) + 2;
        _titulo->setMinimumWidth(mitad);
        // The height is asked for at that same width and depends on word wrap having been turned
        // on above; without wrap a label reports no height for a width.
        _titulo->setMinimumHeight(_titulo->heightForWidth(mitad));
    }
    auto* titulo = new QHBoxLayout;
    titulo->setSpacing(8);
    titulo->addWidget(_titulo);
    titulo->addWidget(_insignia, 0, Qt::AlignVCenter);
    // True for a wide header with room for everything. In the other two cases the title row
    // stretches, which pushes the buttons after it to the right edge.
    const bool enUna = ancho && !dosFilas;
    if (!enUna) {
        titulo->addStretch();
    }
    auto* dias = new QHBoxLayout;
    dias->setSpacing(6);
    dias->addWidget(_anterior);
    // Narrow, the day controls take the free width; wide, the day keeps its own.
    _pildora->setSizePolicy(ancho ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    dias->addWidget(_pildora, ancho ? 0 : 1);
    dias->addWidget(_siguiente);
    auto* uno = new QHBoxLayout;
    uno->setSpacing(8);
    uno->addWidget(_atras);
    uno->addLayout(titulo, enUna ? 0 : 1);
    if (enUna) {
        uno->addSpacing(8);
        uno->addLayout(dias);
        uno->addStretch();
        uno->addWidget(_busqueda, 1);
        uno->addWidget(_hoy);
        uno->addWidget(_calendarioBoton);
        uno->addWidget(_junto);
        uno->addWidget(_ajustes);
        uno->addWidget(_refrescar);
        _busqueda->show();
        _filas->addLayout(uno);
        // The single row holds every piece, so the code from here on builds just the two-row
        // forms, wide or narrow.
        return;
    }
    uno->addWidget(_junto);
    uno->addWidget(_ajustes);
    uno->addWidget(_refrescar);
    auto* dos = new QHBoxLayout;
    dos->setSpacing(8);
    dos->addLayout(dias, ancho ? 0 : 1);
    dos->addWidget(_hoy);
    dos->addWidget(_calendarioBoton);
    if (ancho) {
        // Wide in two rows: the search stays, at the end of the day row.
        dos->addStretch();
        dos->addWidget(_busqueda, 1);
        _busqueda->show();
    } else {
        // Narrow, the search box belongs to the filter block of the page below, which makes its
        // own in crearFiltrosMovil. This one is left out of the rows, so it has to be hidden as
        // well.
        _busqueda->hide();
    }
    _filas->addLayout(uno);
    _filas->addLayout(dos);
}

// Repaints the header from the provider's state and the two joint flags. It runs on every change
// of the board and from setJunto, and does nothing without a provider.
void PedidosHeader::refrescar() {
    if (!_provider) {
        return;
    }
    const QDate dia = _provider->fechaSeleccionada();
    const QDate hoy = hoyLocal();
    // Drives the whole look of the header: for today the badge reads "HOY" in the primary colour
    // and the button back to today is hidden; for another day it reads "HISTORIAL" in the warning
    // colour, which the date pill's border shares.
    const bool esHoy = dia == hoy;
    const QColor tono = esHoy ? core::brand::primary : theme::color(theme::Rol::avisoFuerte);
    _insignia->setText(esHoy ? QStringLiteral("HOY") : QStringLiteral("HISTORIAL"));
    _insignia->setStyleSheet(theme::hoja("color: @textoInverso; background: %1; border-radius: 8px; padding: 2px 8px; "
                                         "font-size: 11px; font-weight: 800;")
                                 .arg(tono.name()));
    _pildora->setText(reglas::textoFecha(dia) + QStringLiteral("  ▾"));
    _pildora->setStyleSheet(theme::hoja("QPushButton { background: @superficie; border: 2px solid %1; border-radius: "
                                        "12px; padding: 0 14px; font-size: 14px; font-weight: 700; color: %2; }")
                                .arg(tono.name(), core::brand::text.name()));
    // The limits are judged against today's date at this moment, so the arrows are switched off at
    // the ends of the range that cambiarDia also checks.
    _anterior->setEnabled(reglas::diaAnteriorPermitido(dia, hoy));
    _siguiente->setEnabled(reglas::diaSiguientePermitido(dia, hoy));
    _hoy->setVisible(!esHoy);
    // Orders can be joined for today alone. On a past day the button is hidden whatever the role,
    // though `_puedeJunto` keeps its value for the return to today.
    _junto->setVisible(_puedeJunto && esHoy);
    _junto->setText(_modoJunto ? QStringLiteral("Cancelar") : QStringLiteral("Junto"));
    _junto->setStyleSheet(_modoJunto
                              ? theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; "
                                            "border-radius: 10px; padding: 0 14px; font-weight: 700; }")
                                    .arg(core::brand::primary.name())
                              : theme::hoja("QPushButton { background: @superficie; color: %1; border: 1px solid "
                                            "%2; border-radius: 10px; padding: 0 14px; font-weight: 700; }")
                                    .arg(core::brand::primary.name(), core::brand::neutralBorder.name()));
    const bool refrescando = _provider->status() == PedidosProvider::Status::refreshing;
    _refrescar->setIcon(
        (refrescando ? core::MaterialIcon("sync") : core::MaterialIcon("refresh")).icon(20, core::brand::text));
    // "Hoy" and "Junto" come and go: the row may no longer fit, or fit again.
    disponer();
}

// Stores both flags before repainting, so one call moves the button from "Junto" to "Cancelar"
// together with its colours. A button that appears or goes can also change the number of rows.
void PedidosHeader::setJunto(bool puede, bool modo) {
    _puedeJunto = puede;
    _modoJunto = modo;
    refrescar();
}

void PedidosHeader::cambiarDia(int delta) {
    if (!_provider) {
        return;
    }
    // pasoDia gives no day when the step is not allowed, and the selected day then stays. The
    // check is needed besides the disabled arrows, since their state dates from the last repaint.
    if (const auto destino = reglas::pasoDia(_provider->fechaSeleccionada(), delta, hoyLocal())) {
        irA(*destino);
    }
}

// The one way the header changes the day: the arrows, the "Hoy" button and the calendar all end
// here, so the callback that loads the cuts follows each of them.
void PedidosHeader::irA(const QDate& dia) {
    if (!_provider) {
        return;
    }
    // Setting the day can notify listeners before it returns. The guarded pointer tells whether
    // the header survived that, and the callback is copied out beforehand so that no member is
    // read afterwards.
    QPointer<PedidosHeader> yo(this);
    auto cambiado = _onFechaCambiada;
    _provider->setFechaSeleccionada(dia);
    // The cuts of the new day load beside the board's own reload.
    if (yo && cambiado) {
        cambiado(dia);
    }
}

void PedidosHeader::abrirCalendario() {
    if (!_provider) {
        return;
    }
    auto* dialogo = new DialogoCalendarioPedidos(_provider->fechaSeleccionada(), hoyLocal(), this);
    // The dialog deletes itself once closed, and Qt does that through the event loop, so `dialogo`
    // is still valid inside the accepted handler below.
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<PedidosHeader> yo(this);
    connect(dialogo, &QDialog::accepted, this, [yo, dialogo] {
        // A day accepted after the header has left the screen is dropped, so a board nobody is
        // looking at does not change day.
        if (yo && yo->isVisible()) {
            yo->irA(dialogo->elegido());
        }
    });
    // open returns at once and leaves the event loop running; the choice arrives by the accepted
    // signal, and a cancelled dialog changes nothing.
    dialogo->open();
}

void PedidosHeader::abrirAjustes() {
    if (!_provider) {
        return;
    }
    // The wide test uses the window's width, the same measure the screen passes to setAncho, and
    // it is taken once, when the dialog opens.
    auto* dialogo = new DialogoAjustesPedidos(_provider, reglas::esAncho(window()->width()), this);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->open();
}

// ---------------------------------------------------------------- screen

PedidosScreen::PedidosScreen(PedidosServicios servicios, QWidget* parent)
    : QWidget(parent), _servicios(std::move(servicios)) {
    setObjectName(QStringLiteral("PedidosScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#PedidosScreen { background: %1; }").arg(core::brand::panelBackground.name()));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // The header knows nothing of the cuts or of the sync: it reports a refresh or a new day, and
    // the screen does the rest. The date itself is ignored here because cargarCortes leaves the
    // day to the provider.
    _header = new PedidosHeader(
        _servicios.pedidos.get(), [this] { refrescar(); }, [this](const QDate&) { cargarCortes(); });
    _area = new QWidget;
    _area->setObjectName(QStringLiteral("areaPedidos"));
    _areaLayout = new QVBoxLayout(_area);
    _areaLayout->setContentsMargins(0, 12, 0, 0);
    _areaLayout->setSpacing(10);
    _barra = new BarraCobroConjunto([this] { fusionarCuentas(); }, [this] { cobrarJunto(); });
    // An explicit hide lasts through being added to the layout below, so the bar stays away until
    // aplicarSeleccion shows it with the mode.
    _barra->hide();
    connect(_header, &PedidosHeader::modoSeleccionPedido, this, &PedidosScreen::toggleModoSeleccion);
    col->addWidget(_header);
    col->addWidget(new MobileBridgeBanner);
    // The stretch gives the orders area all the spare height; the header, the banner and the bar
    // keep their own.
    col->addWidget(_area, 1);
    col->addWidget(_barra);
    _header->setJunto(puedeCobrarJunto(), false);
    // Without a provider the header and an empty area are still built, and the methods below
    // return early or skip their work.
    if (_servicios.pedidos) {
        connect(_servicios.pedidos.get(), &PedidosProvider::changed, this, [this] {
            reconstruirArea();
            aplicarSeleccion();
            // The operator's own catalogue follows every rebuild; the board notifies only on a change.
            QTimer::singleShot(0, this, [this] {
                // Runs on the next turn of the event loop, when the listeners of the present
                // change have finished. A filter that differs causes one more changed signal and
                // another pass here; that pass finds the same filter, and the chain ends.
                // Visibility is tested now because the screen may have been hidden in between.
                if (isVisible() && _servicios.pedidos && _servicios.productosEmpleado) {
                    _servicios.pedidos->setFiltroProductosEmpleado(_servicios.productosEmpleado());
                }
            });
        });
    }
    // A printed receipt or a staff name shows on the cards already painted.
    for (const auto& aviso : _servicios.avisosTarjeta) {
        if (aviso) {
            // The signal and the slot are matched by name at run time, so the sources need no
            // common class that declares changed(). In return, renaming changed or
            // repintarTarjetas compiles without complaint and fails at the connection, and
            // repintarTarjetas has to remain a slot.
            connect(aviso, SIGNAL(changed()), this, SLOT(repintarTarjetas()));
        }
    }
    reconstruirArea();
}

PedidosScreen::~PedidosScreen() = default;

// Looks the list bodies up among the children instead of using `_lista`, so the columns of the
// board are reached too. It asks for a repaint and nothing else: no orders are loaded or filtered
// again.
void PedidosScreen::repintarTarjetas() {
    for (auto* cuerpo : findChildren<PedidosListBody*>()) {
        cuerpo->lista()->viewport()->update();
    }
}

// With no role source, or no role from it, the optional is empty and equals neither value, so the
// answer is false.
bool PedidosScreen::esAdmin() const {
    const auto rol = _servicios.rol ? _servicios.rol() : std::nullopt;
    return rol == domain::UserRole::admin || rol == domain::UserRole::superAdmin;
}

void PedidosScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The opening work is asked for once in the screen's life; coming back to the page later does
    // not repeat it.
    if (!_aperturaPedida) {
        _aperturaPedida = true;
        // After the first frame.
        QTimer::singleShot(0, this, &PedidosScreen::abrir);
    }
}

void PedidosScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Two widths are in play: the header follows the window's, while reconstruirArea follows the
    // screen's own. They can fall on different sides of the limit when something else shares the
    // window.
    _header->setAncho(reglas::esAncho(window()->width()));
    reconstruirArea();
}

// Starts the board for the current business. The day, the catalogue and the employee's product
// filter are set before start, so the first load already works with them.
void PedidosScreen::abrir() {
    if (!isVisible() || !_servicios.pedidos || !_servicios.hayPerfil || !_servicios.hayPerfil()) {
        return;
    }
    auto& p = *_servicios.pedidos;
    // The provider can still hold a day chosen on an earlier visit; opening the screen returns it
    // to today. Comparing first spares a needless change.
    if (p.fechaSeleccionada() != hoyLocal()) {
        p.setFechaSeleccionada(hoyLocal());
    }
    const auto negocio = _servicios.idNegocio ? _servicios.idNegocio() : std::nullopt;
    // Without a business nothing is loaded, although the day has been put back to today by then.
    if (!negocio) {
        return;
    }
    if (_servicios.productos && _servicios.categorias) {
        p.syncCatalogo(_servicios.productos(), _servicios.categorias());
    }
    // Passing an empty value when there is no source also clears a filter left from before.
    p.setFiltroProductosEmpleado(_servicios.productosEmpleado ? _servicios.productosEmpleado() : std::nullopt);
    // forzarAlAbrir weighs the time of the last query against now; its answer tells start whether
    // to insist on a fresh load.
    const bool force = reglas::forzarAlAbrir(p.ultimaConsulta(), core::Clock::now());
    p.start(*negocio, force);
    cargarCortes();
    _abierta = true;
}

// Loads the cuts of whichever day the provider has selected. It is called on opening, on a change
// of day and after a refresh, and it does nothing while the screen is hidden.
void PedidosScreen::cargarCortes() {
    const auto negocio = _servicios.idNegocio ? _servicios.idNegocio() : std::nullopt;
    if (!negocio || !_servicios.cortes || !_servicios.pedidos || !isVisible()) {
        return;
    }
    _servicios.pedidos->cargarCortesDelDia(_servicios.cortes, *negocio);
}

QFuture<void> PedidosScreen::refrescar() {
    if (!_servicios.pedidos) {
        // A future that is already finished lets the narrow page end its refresh indicator in this
        // case as well.
        return QtFuture::makeReadyFuture();
    }
    QPointer<PedidosScreen> yo(this);
    // The window is taken now, while the screen is surely in it, and guarded on its own, since the
    // message is shown on the window and not on the screen.
    QPointer<QWidget> anfitrion(window());
    auto* pedidos = _servicios.pedidos.get();
    auto sync = _servicios.triggerSync;
    // The outcome runs only while the orders provider lives, and holds it by no reference of its own: one held
    // there would keep the provider alive past a program that closes before the refresh ends.
    return luegoEn(pedidos, pedidos->refresh(), [yo, anfitrion, pedidos, sync] {
        // Tested apart from the call to sync: the cuts need the screen, but the sync asked for by
        // a refresh goes ahead even if the screen has closed.
        if (yo) {
            yo->cargarCortes();
        }
        if (sync) {
            sync();
        }
        // A failed refresh does not arrive as a failed future here; it is read from the provider's
        // status and error text. The message needs both of them, and a screen still in view.
        if (yo && yo->isVisible() && anfitrion && pedidos->status() == PedidosProvider::Status::error &&
            pedidos->error()) {
            SnackBar::show(anfitrion,
                           QStringLiteral("No se pudo actualizar pedidos (sesión o permisos): ") + *pedidos->error(),
                           SnackBar::Kind::error);
        }
    });
}

// Builds the orders area again only when its form changes. Called on every resize and every change
// of the board, it usually has nothing to do.
void PedidosScreen::reconstruirArea() {
    if (!_servicios.pedidos) {
        return;
    }
    auto& p = *_servicios.pedidos;
    // The orders area spans the screen's width; the screen's own size is current already in its resize event.
    const bool ancha = reglas::esAncho(width());
    // Two columns or more make a board, and just when the area is wide: 3 columns on a wide area
    // give form 0, 1 column gives form 1, and a narrow area gives form 2 whatever the number of
    // columns.
    const bool columnas = ancha && p.numeroColumnas() >= 2;
    // 0: wide columns, 1: wide single list, 2: narrow (its page rebuilds its own filter block).
    const int forma = columnas ? 0 : ancha ? 1 : 2;
    _areaAncha = ancha;
    // Leaving the widgets alone while the form holds keeps what they carry, such as the scroll
    // position and the text being typed in a search box.
    if (_formaArea == forma) {
        return;
    }
    _formaArea = forma;
    vaciar(_areaLayout, true);
    // The discarded widgets must not be reached again: aplicarSeleccion tests these pointers for
    // null, and just one of `_lista` and `_tablero` is set again below.
    _lista = nullptr;
    _tablero = nullptr;
    _movil = nullptr;
    auto* pedidos = _servicios.pedidos.get();
    PedidosTiempoLavadoIndicator::Fuentes lavado{_servicios.modulos, _servicios.rol, _servicios.idNegocio};
    if (!ancha) {
        // One scroll: the cuts, the summary and the car-wash line scroll away above the filters and the orders.
        _areaLayout->setContentsMargins(0, 0, 0, 0);
        auto* superior = new QWidget;
        auto* cs = new QVBoxLayout(superior);
        cs->setContentsMargins(0, 0, 0, 0);
        cs->setSpacing(10);
        if (esAdmin()) {
            cs->addWidget(new PedidosCortesSelector(pedidos));
        }
        cs->addWidget(conMargen(new PedidosSummaryCard(pedidos, esAdmin())));
        cs->addWidget(conMargen(new PedidosTiempoLavadoIndicator(pedidos, lavado)));
        PedidosListaMovil::Partes partes;
        partes.superior = superior;
        partes.lista = crearLista();
        partes.crearFiltros = [this] { return crearFiltrosMovil(); };
        // The couriers are loaded here and not in crearFiltrosMovil, because that one runs for
        // both copies of the filter block and would ask twice. They are fetched only when the
        // current filters show their row and a business is known.
        partes.alCambiarFiltros = [this] {
            const auto& f = _servicios.pedidos->filtros();
            const auto negocio = _servicios.idNegocio ? _servicios.idNegocio() : std::nullopt;
            if (reglas::muestraRepartidores(f.tab, f.subFiltro) && _servicios.repartidores && negocio) {
                (void)_servicios.repartidores->cargarRepartidores(*negocio);
            }
        };
        partes.refrescar = [this] { return refrescar(); };
        // Both the page and the screen need the list: the page lays it out and owns it, while this
        // pointer lets aplicarSeleccion reach it.
        _lista = partes.lista;
        _movil = new PedidosListaMovil(pedidos, std::move(partes));
        _areaLayout->addWidget(_movil, 1);
        // The new list knows nothing of the mode or the marked orders, so both are handed over
        // before it is used. This is what carries a selection through a change from wide to
        // narrow.
        aplicarSeleccion();
        return;
    }
    _areaLayout->setContentsMargins(0, 12, 0, 0);
    if (esAdmin()) {
        _areaLayout->addWidget(new PedidosCortesSelector(pedidos));
    }
    // A widget around the row, not a bare nested layout, so that the next change of form discards
    // the summary and the indicator along with it.
    auto* resumen = new QWidget;
    auto* filaResumen = new QHBoxLayout(resumen);
    filaResumen->setContentsMargins(18, 0, 18, 0);
    filaResumen->setSpacing(12);
    filaResumen->addWidget(new PedidosSummaryCard(pedidos, esAdmin()), 1);
    auto* indicador = new PedidosTiempoLavadoIndicator(pedidos, lavado);
    // The summary takes the spare width by its stretch, and this cap keeps the indicator from
    // growing beside it.
    indicador->setMaximumWidth(420);
    filaResumen->addWidget(indicador);
    _areaLayout->addWidget(resumen);
    if (columnas) {
        _tablero = new PedidosMulticolumnBoard(pedidos);
        _tablero->setMenuContextual(menuTarjeta(_servicios.tarjetas));
        _tablero->setAccionesLavado(fasesTarjeta(_servicios.tarjetas));
        // The board gets the same card actions as the single list in crearLista; an action added
        // to one has to be added to the other, or it would depend on the window's width.
        _tablero->setAccionesTarjeta(rolTarjetas(_servicios), filaTarjeta(_servicios.tarjetas));
        _tablero->setFuentesTarjeta(_servicios.fuentesTarjeta);
        _areaLayout->addWidget(_tablero, 1);
    } else {
        // The tabs belong to the single list alone: on the board no row of tabs is added.
        _areaLayout->addWidget(new PedidosTabsRow(pedidos));
        _lista = crearLista();
        _areaLayout->addWidget(conMargen(_lista), 1);
    }
    aplicarSeleccion();
}

// Makes the list used by both single-list forms, the wide one and the narrow page. It comes back
// without a parent, and the caller places it.
PedidosListBody* PedidosScreen::crearLista() {
    auto* pedidos = _servicios.pedidos.get();
    // The list receives a function rather than the orders themselves, so every time it asks it
    // gets those of the filters in force then.
    auto* lista = new PedidosListBody(
        pedidos, [pedidos] { return pedidos->ventasFiltradas(); }, true);
    lista->setMenuContextual(menuTarjeta(_servicios.tarjetas));
    lista->setAccionesLavado(fasesTarjeta(_servicios.tarjetas));
    lista->setAccionesTarjeta(rolTarjetas(_servicios), filaTarjeta(_servicios.tarjetas));
    // The single list is a view of deliveries while it shows the take-away deliveries or the deliveries tab.
    lista->delegado()->setVistaEnvios([pedidos] {
        const auto& f = pedidos->filtros();
        return f.tab == domain::PedidosTab::envios || reglas::muestraRepartidores(f.tab, f.subFiltro);
    });
    lista->delegado()->setFuentes(_servicios.fuentesTarjeta);
    return lista;
}

// Builds one copy of the narrow filter block from the filters of the moment. Since the rows are
// chosen here, at creation, a change of tab needs a new block and not just a repaint.
QWidget* PedidosScreen::crearFiltrosMovil() {
    auto* pedidos = _servicios.pedidos.get();
    const auto& f = pedidos->filtros();
    auto* bloque = new QWidget;
    auto* cb = new QVBoxLayout(bloque);
    cb->setContentsMargins(0, 0, 0, 0);
    cb->setSpacing(6);
    cb->addWidget(conMargen(new PedidosSearchBox(pedidos), 8));
    cb->addWidget(new PedidosTabsRow(pedidos));
    if (reglas::muestraSubFiltros(f.tab)) {
        cb->addWidget(new PedidosModalidadSubTabsRow(pedidos));
    }
    if (reglas::muestraRepartidores(f.tab, f.subFiltro)) {
        cb->addWidget(new PedidosRepartidoresFilterRow(pedidos, _servicios.repartidores.get()));
    }
    // Keeps the rows packed at the top if the block is given more height than they need.
    cb->addStretch();
    return bloque;
}

// ---------------------------------------------------------------- joint selection

bool PedidosScreen::puedeCobrarJunto() const {
    // Wider than esAdmin: cashiers may join accounts too. An empty role matches none of the three.
    const auto rol = _servicios.rol ? _servicios.rol() : std::nullopt;
    return rol == domain::UserRole::cajero || rol == domain::UserRole::admin || rol == domain::UserRole::superAdmin;
}

void PedidosScreen::toggleModoSeleccion() {
    _modoSeleccion = !_modoSeleccion;
    // Leaving the mode forgets the marks, so the next selection starts empty.
    if (!_modoSeleccion) {
        _seleccionados.clear();
    }
    aplicarSeleccion();
}

void PedidosScreen::toggleSeleccion(const QString& idVenta, bool seleccionada) {
    // Removing first keeps an id from being listed twice when the same card reports itself marked
    // again; for an unmarked card the removal is all there is to do.
    _seleccionados.removeAll(idVenta);
    if (seleccionada) {
        _seleccionados << idVenta;
    }
    aplicarSeleccion();
}

// Resolves the marked ids against the orders now in the filtered list, in that list's order. With
// three ids marked and one of them filtered out, two orders come back; the third id stays marked
// and counts again once the filter lets it through.
std::vector<domain::Venta> PedidosScreen::ventasSeleccionadas() const {
    std::vector<domain::Venta> lista;
    if (!_servicios.pedidos) {
        return lista;
    }
    for (const domain::Venta* v : _servicios.pedidos->ventasFiltradas()) {
        if (_seleccionados.contains(v->idVenta)) {
            // The order is copied, since the provider owns the one behind the pointer and may
            // replace it in a refresh while a dialog still needs it.
            lista.push_back(*v);
        }
    }
    return lista;
}

// The single place where the selection reaches the widgets. Whatever changes the mode or the marks
// has to call it, or the cards, the header's button and the bar would disagree.
void PedidosScreen::aplicarSeleccion() {
    const QSet<QString> elegidos(_seleccionados.begin(), _seleccionados.end());
    QPointer<PedidosScreen> yo(this);
    // The list and the board store this function, so it holds the screen by a guarded pointer and
    // does nothing once the screen is gone.
    const auto alSeleccionar = [yo](const QString& id, bool seleccionada) {
        if (yo) {
            yo->toggleSeleccion(id, seleccionada);
        }
    };
    if (_lista != nullptr) {
        _lista->setSeleccion(_modoSeleccion, elegidos, alSeleccionar);
    }
    if (_tablero != nullptr) {
        _tablero->setSeleccion(_modoSeleccion, elegidos, alSeleccionar);
    }
    // The role is asked for again at each pass, so a change of user shows on the button at the
    // next change of the board.
    _header->setJunto(puedeCobrarJunto(), _modoSeleccion);
    _barra->setVisible(_modoSeleccion);
    if (_modoSeleccion) {
        // The bar gets fresh copies of the orders, so its count and amount follow the board too.
        // Joint charging counts as available when the service has a function for it.
        _barra->mostrar(ventasSeleccionadas(), static_cast<bool>(_servicios.abrirCobroConjunto));
    }
}

// Merges the marked orders into one account in three stages: the payer is chosen, the merge is
// confirmed, and the other orders are merged into the payer's one by one. `elegidas` is a copy
// taken at the start, so marks changed later do not alter what is merged.
void PedidosScreen::fusionarCuentas() {
    const auto elegidas = ventasSeleccionadas();
    if (elegidas.size() < 2 || !_servicios.ventas) {
        return;
    }
    QPointer<PedidosScreen> yo(this);
    // The steps wait on the orders provider and hold the providers weakly: a copy of the services held there would
    // keep them alive past a program that closes before the merges end.
    const std::weak_ptr<PedidosProvider> pedidos = _servicios.pedidos;
    const std::weak_ptr<VentasProvider> ventas = _servicios.ventas;
    luegoEn(
        _servicios.pedidos.get(), ModalQuienPagaCuenta::abrir(this, elegidas),
        [yo, elegidas, pedidos, ventas](const std::optional<domain::Venta>& principal) {
            // An empty value means that no payer was chosen. The selection is left as it was, so
            // the operator can try again.
            if (!principal || !yo || !yo->isVisible()) {
                return;
            }
            std::vector<domain::Venta> secundarias;
            // All the marked orders except the payer's: with orders A, B and C and B as the payer,
            // A and C are merged into B.
            for (const auto& v : elegidas) {
                if (v.idVenta != principal->idVenta) {
                    secundarias.push_back(v);
                }
            }
            // `principal` refers to a value that lasts for this call alone, while the confirmation
            // and the merges come later and need a copy.
            const domain::Venta cuenta = *principal;
            confirmarAccion(
                yo,
                {QStringLiteral("confirmarFusion"), QStringLiteral("cancelarFusion"), QStringLiteral("aceptarFusion"),
                 QStringLiteral("¿Confirmar Fusión de Cuentas?"),
                 QStringLiteral("Se unificarán los consumos de %1 pedido(s) en la cuenta principal #%2.\n\nLos pedidos "
                                "secundarios quedarán consolidados y en caja se cobrará una sola cuenta.")
                     .arg(secundarias.size())
                     .arg(principal->folio),
                 QStringLiteral("Cancelar"), QStringLiteral("Fusionar Cuentas"), core::brand::success},
                [yo, cuenta, secundarias, pedidos, ventas] {
                    if (!yo) {
                        return;
                    }
                    const QString usuario = yo->_servicios.idUsuario ? yo->_servicios.idUsuario() : QString();
                    // One merge after another; the first failure ends the loop and keeps those already made.
                    auto paso = std::make_shared<std::function<void(size_t)>>();
                    *paso = [yo, cuenta, secundarias, pedidos, ventas, usuario, debil = std::weak_ptr(paso)](size_t i) {
                        // The step holds itself by a weak pointer, as a strong one would be a
                        // cycle and it would never be freed. The strong pointer is carried by the
                        // continuation waiting on a merge, which keeps the step alive exactly
                        // until the next one has been started.
                        const auto listaPedidos = pedidos.lock();
                        const auto listaVentas = ventas.lock();
                        if (!listaPedidos || !listaVentas) {
                            return; // the program closed
                        }
                        // An index equal to the size means that every merge has succeeded. Two
                        // secondary orders run as step 0, step 1 and then step 2, which merges
                        // nothing and reports.
                        if (i == secundarias.size()) {
                            if (yo && yo->isVisible()) {
                                SnackBar::show(yo->window(),
                                               QStringLiteral("¡Cuentas fusionadas exitosamente en el Pedido #%1!")
                                                   .arg(cuenta.folio),
                                               SnackBar::Kind::success);
                                // The mode and the marks are cleared only here, after complete
                                // success, and aplicarSeleccion then hides the bar. The refresh
                                // comes last and brings the merged accounts.
                                yo->_modoSeleccion = false;
                                yo->_seleccionados.clear();
                                yo->aplicarSeleccion();
                                listaPedidos->refresh();
                            }
                            return;
                        }
                        luegoEn(
                            listaPedidos.get(),
                            listaVentas->fusionarDosVentasExistentes(usuario, cuenta.idVenta, secundarias[i].idVenta),
                            [yo, ventas, paso = debil.lock(), i](const std::optional<domain::Venta>& r) {
                                // A value means the merge was made, and the next one starts only
                                // now, so two merges into the same account never run at once. An
                                // empty result stops the chain: the orders after this one are left
                                // unmerged and the selection mode stays on.
                                if (r) {
                                    (*paso)(i + 1);
                                    return;
                                }
                                const auto listaVentas = ventas.lock();
                                if (yo && yo->isVisible() && listaVentas) {
                                    SnackBar::show(
                                        yo->window(),
                                        QStringLiteral("Error al fusionar cuentas: ") +
                                            listaVentas->mensajeError().value_or(QStringLiteral("Ocurrió un error")),
                                        SnackBar::Kind::error);
                                }
                            });
                    };
                    (*paso)(0);
                });
        });
}

// Charges the marked orders as one in three waits: the cash check, the choice of payer and the
// charge itself. Each step starts only if the one before gave leave, and the orders are those
// marked at the click.
void PedidosScreen::cobrarJunto() {
    const auto elegidas = ventasSeleccionadas();
    if (elegidas.size() < 2 || !_servicios.abrirCobroConjunto) {
        return;
    }
    QPointer<PedidosScreen> yo(this);
    // As in the merge: the steps reach the services through the screen, and hold none of them.
    auto* pedidos = _servicios.pedidos.get();
    // With no cash check configured the answer counts as yes, and the same chain runs from a
    // future that is already finished.
    auto guardia = _servicios.validarCaja ? _servicios.validarCaja(this) : futuroBool(true);
    luegoEn(pedidos, guardia, [yo, elegidas, pedidos](bool seguir) {
        if (!seguir || !yo) {
            return;
        }
        luegoEn(pedidos, ModalQuienPagaCuenta::abrir(yo, elegidas),
                [yo, elegidas, pedidos](const std::optional<domain::Venta>& quien) {
                    // The service is tested again because it is reached through the screen, after
                    // two waits during which the screen may have closed or been hidden.
                    if (!quien || !yo || !yo->isVisible() || !yo->_servicios.abrirCobroConjunto) {
                        return;
                    }
                    std::vector<domain::Venta> adicionales;
                    // The payer's order goes to the charge separately, so it is left out of the
                    // additional ones and is not charged twice.
                    for (const auto& v : elegidas) {
                        if (v.idVenta != quien->idVenta) {
                            adicionales.push_back(v);
                        }
                    }
                    luegoEn(pedidos, yo->_servicios.abrirCobroConjunto(yo, *quien, adicionales), [yo, pedidos] {
                        // Whether a charge was made or not, the mode ends.
                        if (yo && yo->isVisible()) {
                            // Differs from the merge, where a failure keeps the mode: this step is
                            // told nothing of the outcome, and the refresh shows what became of
                            // the orders.
                            yo->_modoSeleccion = false;
                            yo->_seleccionados.clear();
                            yo->aplicarSeleccion();
                            pedidos->refresh();
                        }
                    });
                });
    });
}

BarraCobroConjunto::BarraCobroConjunto(std::function<void()> onFusionar, std::function<void()> onCobrarJunto,
                                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("BarraCobroConjunto"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(theme::hoja("#BarraCobroConjunto { background: @superficie; border-top: 1px solid %1; }")
                      .arg(core::brand::neutralBorder.name()));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(18, 10, 18, 10);
    auto* textos = new QVBoxLayout;
    _cuantos = new QLabel;
    _cuantos->setObjectName(QStringLiteral("barraCuantos"));
    _cuantos->setStyleSheet(
        QStringLiteral("font-size: 14px; font-weight: 700; color: %1;").arg(core::brand::text.name()));
    _monto = new QLabel;
    _monto->setObjectName(QStringLiteral("barraMonto"));
    _monto->setStyleSheet(
        QStringLiteral("font-size: 18px; font-weight: 800; color: %1;").arg(core::brand::primary.name()));
    textos->addWidget(_cuantos);
    textos->addWidget(_monto);
    fila->addLayout(textos, 1);
    _fusionar = new QPushButton(QStringLiteral("Fusionar"));
    _fusionar->setObjectName(QStringLiteral("botonFusionar"));
    _fusionar->setMinimumHeight(40);
    _fusionar->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: %1; border: 2px solid %1; "
                                         "border-radius: 10px; padding: 0 16px; font-weight: 700; }")
                                 .arg(core::brand::primary.name()));
    _cobrar = new QPushButton(QStringLiteral("Cobrar Junto"));
    _cobrar->setObjectName(QStringLiteral("botonCobrarJunto"));
    _cobrar->setMinimumHeight(40);
    // Both functions are called without a test, so whoever builds the bar must supply them;
    // calling an empty std::function throws.
    connect(_fusionar, &QPushButton::clicked, this, [onFusionar] { onFusionar(); });
    connect(_cobrar, &QPushButton::clicked, this, [onCobrarJunto] { onCobrarJunto(); });
    fila->addWidget(_fusionar);
    fila->addWidget(_cobrar);
}

// Shows the count and the total of the given orders and sets the buttons to match. One order reads
// "1 pedido seleccionado", with the merge button hidden and the charge button disabled; from two
// on, the merge button appears and charging depends on `cobroDisponible`. An empty selection reads
// "0 pedidos seleccionados" with a total of zero.
void BarraCobroConjunto::mostrar(const std::vector<domain::Venta>& seleccionadas, bool cobroDisponible) {
    const auto n = seleccionadas.size();
    double monto = 0.0;
    for (const auto& v : seleccionadas) {
        monto += ModalQuienPagaCuenta::monto(v);
    }
    _cuantos->setText(QStringLiteral("%1 %2").arg(n).arg(n == 1 ? QStringLiteral("pedido seleccionado")
                                                                : QStringLiteral("pedidos seleccionados")));
    _monto->setText(core::formatPlainMoney(monto));
    _fusionar->setVisible(n >= 2);
    const bool activo = n >= 2 && cobroDisponible;
    _cobrar->setEnabled(activo);
    // The sheet has no rule for the disabled state, so the colour is chosen here and has to be set
    // again whenever the button is switched on or off.
    _cobrar->setStyleSheet(
        theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; border-radius: "
                    "10px; padding: 0 16px; font-weight: 700; }")
            .arg(activo ? core::brand::success.name() : core::brand::disabledMark.name()));
}

} // namespace korvel::ui
