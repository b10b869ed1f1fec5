/*
 * Shows the scheduled price rules as a grid of cards, or a loading or empty page in its place, and
 * starts creating, editing, switching and deleting them. The provider holds the rules: its
 * `changed` signal runs `reconstruir`, which copies them into the model and picks the page. Taps
 * do not edit that model; they call the provider or open a dialog, and the grid follows at the
 * next `changed`. The window's width selects between a narrow and a wide arrangement in
 * `ajustarDisposicion`.
 */
#include "app/presentation/screens/precios_programados/precios_programados_screen.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/precios_programados_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/home/home_screen.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pagina_cargando.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace {

// Climbs the parent chain starting at `w` itself and returns the nearest HomeScreen, or null when
// there is none above it.
HomeScreen* homeAlrededor(QWidget* w) {
    for (QWidget* p = w; p != nullptr; p = p->parentWidget()) {
        if (auto* home = qobject_cast<HomeScreen*>(p)) {
            return home;
        }
    }
    return nullptr;
}

QWidget* estadoVacio(std::function<void()> crear) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("vacioReglas"));
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(32, 32, 32, 32);
    v->addStretch();
    auto* icono = new QLabel;
    icono->setAlignment(Qt::AlignCenter);
    icono->setPixmap(core::MaterialIcon("more_time").pixmap(72, theme::color(Rol::primarioTenue)));
    v->addWidget(icono);
    QLabel* titulo =
        etiquetaFormulario(QStringLiteral("Sin precios programados"), 18, core::FontWeight::bold, Rol::textoPrincipal);
    titulo->setAlignment(Qt::AlignCenter);
    v->addWidget(titulo);
    QLabel* texto =
        etiquetaFormulario(QStringLiteral("Crea tarifas automáticas por horario como Tarifa Nocturna, Happy "
                                          "Hour o aumentos en fines de semana."),
                           14, core::FontWeight::regular, Rol::textoSecundario);
    texto->setAlignment(Qt::AlignCenter);
    texto->setMaximumWidth(440);
    v->addWidget(texto, 0, Qt::AlignHCenter);
    auto* boton = new QPushButton(QStringLiteral("Crear Primera Regla"));
    boton->setObjectName(QStringLiteral("crearPrimeraRegla"));
    boton->setMinimumHeight(48);
    boton->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(boton, theme::Estilo::botonPrimario);
    // With `w` as the context object, the connection ends when the page is destroyed, so `crear`
    // cannot be called through it later.
    QObject::connect(boton, &QPushButton::clicked, w, std::move(crear));
    v->addSpacing(8);
    v->addWidget(boton, 0, Qt::AlignHCenter);
    v->addStretch();
    return w;
}

} // namespace

PreciosProgramadosScreen::PreciosProgramadosScreen(PreciosProgramadosServicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("PreciosProgramadosScreen"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute. The
    // selector by object name below keeps that background from being applied to the child widgets.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(
        QStringLiteral("#PreciosProgramadosScreen { background: %1; }").arg(theme::css(Rol::superficieTenue)));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    QWidget* cabecera = franjaFormulario(QStringLiteral("cabeceraPrecios"));
    auto* fila = new QHBoxLayout(cabecera);
    fila->setContentsMargins(12, 10, 12, 10);
    fila->setSpacing(10);
    // The menu and back buttons are both created here, and `ajustarDisposicion` shows one of them
    // according to the width.
    _menu = new IconBtn(
        core::MaterialIcon("menu").icon(22, theme::color(Rol::textoPrincipal)),
        [this] {
            // A supplied `abrirMenu` takes precedence. Otherwise the HomeScreen is looked up at
            // the moment of the tap, so it depends on where the screen sits then and not at
            // construction; with none around it the tap does nothing.
            if (_s.abrirMenu) {
                _s.abrirMenu(this);
            } else if (HomeScreen* home = homeAlrededor(this)) {
                home->openDrawer();
            }
        },
        QStringLiteral("Menú"));
    _menu->setObjectName(QStringLiteral("menuPrecios"));
    _volver = new IconBtn(
        core::MaterialIcon("arrow_back").icon(22, theme::color(Rol::textoPrincipal)),
        [this] {
            // Does nothing outside a PageStack or when the stack has no page to go back to.
            if (PageStack* pila = PageStack::of(this); pila != nullptr && pila->canPop()) {
                pila->pop();
            }
        },
        QStringLiteral("Volver"));
    _volver->setObjectName(QStringLiteral("volverPrecios"));
    fila->addWidget(_menu);
    fila->addWidget(_volver);
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(0);
    titulos->addWidget(
        etiquetaFormulario(QStringLiteral("HERRAMIENTAS & TARIFAS"), 10, core::FontWeight::bold, Rol::textoTenue));
    titulos->addWidget(etiquetaFormulario(QStringLiteral("Precios Programados"), 19, core::FontWeight::bold,
                                          Rol::textoPrincipal, QStringLiteral("tituloPrecios")));
    fila->addLayout(titulos, 1);
    auto* refrescar = new IconBtn(
        core::MaterialIcon("refresh").icon(22, theme::color(Rol::textoPrincipal)), [this] { recargar(); },
        QStringLiteral("Actualizar"));
    refrescar->setObjectName(QStringLiteral("refrescarPrecios"));
    fila->addWidget(refrescar);
    auto* mas = new QPushButton;
    mas->setObjectName(QStringLiteral("nuevaReglaCabecera"));
    mas->setToolTip(QStringLiteral("Nuevo Precio Programado"));
    mas->setFixedSize(44, 44);
    mas->setCursor(Qt::PointingHandCursor);
    mas->setIcon(core::MaterialIcon("add").icon(24, theme::color(Rol::textoInverso)));
    mas->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 14px; background: "
                                      "qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2); }")
                           .arg(theme::css(Rol::primarioClaro), theme::css(Rol::primario)));
    connect(mas, &QPushButton::clicked, this, [this] { abrirEditor(std::nullopt); });
    fila->addWidget(mas);
    raiz->addWidget(cabecera);

    _cuerpo = new QStackedWidget;
    _cargando = crearPaginaCargando();
    _cargando->setObjectName(QStringLiteral("cargandoReglas"));
    _vacio = estadoVacio([this] { abrirEditor(std::nullopt); });
    RejillaPintada::Medidas medidas;
    medidas.altoTile = 180;
    medidas.altoFila = 170;
    medidas.margen = 18;
    // Room for the narrow layout's floating button under the last card.
    medidas.margenInferior = 90;
    _rejilla = new RejillaPintada(medidas);
    _rejilla->setObjectName(QStringLiteral("rejillaReglas"));
    // A view does not take ownership of its model or its delegate, so each is given a parent that
    // will delete it: this screen for the model, the grid for the delegate.
    _modelo = new ModeloTarjetas<domain::ReglaPrecioProgramado, VistaRegla>(this);
    _rejilla->setModel(_modelo);
    _rejilla->setItemDelegate(new ReglaPrecioCard(_rejilla));
    _rejilla->viewport()->setCursor(Qt::PointingHandCursor); // a tap anywhere on a card does something
    connect(_rejilla, &RejillaPintada::tocada, this, &PreciosProgramadosScreen::tocada);
    // This signal carries only a row and no position, so there is no switch or delete area to test
    // and it goes straight to the editor.
    connect(_rejilla, &RejillaPintada::activada, this, [this](int fila) { abrirEditor(_modelo->elemento(fila)); });
    _cuerpo->addWidget(_cargando);
    _cuerpo->addWidget(_vacio);
    _cuerpo->addWidget(_rejilla);
    raiz->addWidget(_cuerpo, 1);

    // Kept out of the layouts so that it can float over the grid; `ajustarDisposicion` has to
    // place it by hand.
    _flotante = new QPushButton(QStringLiteral("Nuevo Precio Programado"), this);
    _flotante->setObjectName(QStringLiteral("nuevaReglaFlotante"));
    _flotante->setIcon(core::MaterialIcon("add").icon(22, theme::color(Rol::textoInverso)));
    _flotante->setFixedHeight(52);
    _flotante->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(_flotante, theme::Estilo::botonPrimario);
    connect(_flotante, &QPushButton::clicked, this, [this] { abrirEditor(std::nullopt); });

    // The provider is shared and may outlive the screen; having `this` as receiver ends the
    // connection when the screen is destroyed. Without a provider the screen stays on the empty
    // page.
    if (_s.editor.precios) {
        connect(_s.editor.precios.get(), &PreciosProgramadosProvider::changed, this,
                &PreciosProgramadosScreen::reconstruir);
    }
    // After the first frame, as the screen opens: the rules and the catalogue the editor's tree shows.
    QTimer::singleShot(0, this, [this] {
        // The business is read when the timer fires, not when it is set. The timer is tied to
        // `this`, so nothing runs if the screen has been destroyed by then.
        const QString id = idNegocio();
        if (id.isEmpty()) {
            return;
        }
        if (_s.editor.precios) {
            _s.editor.precios->cargarReglas(id);
        }
        if (_s.editor.catalogo) {
            _s.editor.catalogo->cargarCatalogo(id);
        }
    });
    // Both calls use the widgets created above, so they must come last. `reconstruir` shows
    // whatever the provider already holds, before the load queued above begins.
    ajustarDisposicion();
    reconstruir();
}

// A missing profile and a profile with no active business both give an empty string, which callers
// take as a sign not to load anything.
QString PreciosProgramadosScreen::idNegocio() const {
    const auto id = _s.perfil ? _s.perfil->idNegocioActivo() : std::nullopt;
    return id.value_or(QString());
}

// Reloads the rules only; the catalogue is requested once, when the screen opens.
void PreciosProgramadosScreen::recargar() {
    const QString id = idNegocio();
    if (!id.isEmpty() && _s.editor.precios) {
        _s.editor.precios->cargarReglas(id);
    }
}

void PreciosProgramadosScreen::reconstruir() {
    const auto* precios = _s.editor.precios.get();
    std::vector<domain::ReglaPrecioProgramado> reglas =
        precios != nullptr ? precios->reglas() : std::vector<domain::ReglaPrecioProgramado>{};
    // The loading page appears only when there is nothing else to show. If 5 rules are already
    // held during a reload, their cards stay on screen. This return comes before the model is
    // touched.
    if (precios != nullptr && precios->cargando() && reglas.empty()) {
        _cuerpo->setCurrentWidget(_cargando);
        return;
    }
    // Must be read before the list is moved into the model, as a moved-from vector can no longer
    // be relied on to tell whether it had rules.
    const bool vacia = reglas.empty();
    _modelo->setElementos(std::move(reglas), vistaRegla);
    _cuerpo->setCurrentWidget(vacia ? _vacio : static_cast<QWidget*>(_rejilla));
}

// Decides what a tap on a card means. `enTarjeta` is measured from the card's own corner, so the
// card's rectangle is rebuilt at the origin: a 400 by 170 card gives (0, 0, 400, 170) wherever it
// lies in the grid.
void PreciosProgramadosScreen::tocada(int fila, const QPoint& enTarjeta) {
    const QRect tarjeta(QPoint(0, 0), _rejilla->rectTarjeta(fila).size());
    // Held as a copy, because the provider may emit `changed` during the calls below, and
    // `reconstruir` then replaces the model's elements.
    const domain::ReglaPrecioProgramado regla = _modelo->elemento(fila);
    // The switch is tested first, then the delete area; the rest of the card opens the editor.
    if (ReglaPrecioCard::rectInterruptor(tarjeta).contains(enTarjeta)) {
        Haptics::light();
        if (_s.editor.precios) {
            // Asks for the opposite of the state the card was showing when tapped.
            _s.editor.precios->toggleActivo(regla.id, !regla.activo);
        }
    } else if (ReglaPrecioCard::rectEliminar(tarjeta).contains(enTarjeta)) {
        confirmarEliminar(regla);
    } else {
        abrirEditor(regla);
    }
}

// Without a rule the editor starts a new one; with a rule it edits that one. The services are
// passed by value, which copies the shared pointers, so the dialog works with the same provider
// this screen listens to. The returned dialog deletes itself on closing, so the pointer must not
// be kept beyond that.
CrearEditarReglaDialog*
PreciosProgramadosScreen::abrirEditor(const std::optional<domain::ReglaPrecioProgramado>& regla) {
    Haptics::medium();
    return CrearEditarReglaDialog::mostrar(this, _s.editor, regla);
}

void PreciosProgramadosScreen::confirmarEliminar(const domain::ReglaPrecioProgramado& regla) {
    ConfirmacionAccion c;
    c.nombre = QStringLiteral("confirmarEliminarRegla");
    c.nombreNo = QStringLiteral("cancelarEliminarRegla");
    c.nombreSi = QStringLiteral("confirmarEliminar");
    c.titulo = QStringLiteral("¿Eliminar precio programado?");
    c.texto =
        QStringLiteral("La regla \"%1\" se eliminará permanentemente y los productos volverán a su precio regular.")
            .arg(regla.nombre);
    c.textoSi = QStringLiteral("Eliminar");
    c.colorSi = theme::color(Rol::peligro);
    // A weak pointer keeps a waiting confirmation from prolonging the provider's life; if the
    // provider is gone by then, confirming does nothing. The rule's id is copied into the callback
    // because `regla` may refer to a local variable of `tocada`.
    std::weak_ptr<PreciosProgramadosProvider> precios = _s.editor.precios;
    confirmarAccion(this, c, [precios, id = regla.id] {
        if (const auto p = precios.lock()) {
            p->eliminarRegla(id);
        }
    });
}

void PreciosProgramadosScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ajustarDisposicion();
}

void PreciosProgramadosScreen::ajustarDisposicion() {
    // Measures the top-level window and not this widget, so a panel beside the screen does not by
    // itself change the arrangement.
    _amplia = window()->width() >= kAnchoAmplio;
    _menu->setVisible(!_amplia);
    _volver->setVisible(_amplia);
    _rejilla->setRejilla(_amplia);
    _flotante->setVisible(!_amplia);
    // The size has to be settled before the move, which uses it to leave 20 pixels to the right
    // and below. A 240 by 52 button on an 800 by 600 screen goes to x = 800 - 240 - 20 = 540 and y
    // = 600 - 52 - 20 = 528.
    _flotante->adjustSize();
    _flotante->move(width() - _flotante->width() - 20, height() - _flotante->height() - 20);
    // Keeps the button above the page area, which is its sibling and would otherwise be able to
    // cover it.
    _flotante->raise();
}

} // namespace korvel::ui
