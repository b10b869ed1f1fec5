/*
 * Builds the settings page where a business switches its optional modules on or off and picks one
 * of three kitchen modes. The constructor assembles three stacked pages (no business, loading,
 * list), and refrescar() alone decides which one shows and repaints the controls from the
 * provider's configuration. A click asks the provider for the change and then calls refrescar(),
 * so what is drawn comes from the provider and not from the control that was clicked. The
 * provider's changed signal and each show of the page lead to the same repaint. The widgets that
 * refrescar() touches are created while the list is built, so the list must be complete before the
 * first call.
 */
#include "app/presentation/screens/modulos/modulos_config_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/screens/ajustes/ajustes_kit.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pagina_cargando.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::ConfiguracionModulos;

// The banner shows this fixed sentence whatever errorMessage() contains; refrescar() only checks
// that there is one.
const QString ModulosConfigScreen::kTextoError =
    QStringLiteral("Error al guardar. Revisa tu conexión e intenta de nuevo.");

// Lays the three kitchen modes side by side while their card has more than 520 to spare, else stacks them.
class ModulosModosFiltro : public QObject {
public:
    // The screen is also the QObject parent, so Qt deletes the filter along with it and _p is a
    // plain non-owning pointer.
    explicit ModulosModosFiltro(ModulosConfigScreen* pantalla) : QObject(pantalla), _p(pantalla) {}

protected:
    // Qt has already applied the new geometry when the Resize event arrives, so contentsRect()
    // gives the current width. The comparison is strict: a card exactly at the limit is stacked,
    // one pixel more puts the modes in a row. Returning false lets the card handle the event as
    // usual.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Resize && objeto == _p->_tarjetaModos) {
            const bool enFila = _p->_tarjetaModos->contentsRect().width() > ModulosConfigScreen::kAnchoModosEnFila;
            _p->_filaModos->setDirection(enFila ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        }
        return false;
    }

private:
    ModulosConfigScreen* _p;
};

// The table that drives the page: a new entry gets its row, switch and repaint without further
// code here. Entries of one section must stay next to each other, because construirLista() starts
// a new card whenever the section text changes. The lambdas capture nothing; the provider and
// business id are handed in on each call, so one table can serve several instances of the screen.
const std::vector<ModulosConfigScreen::Modulo>& ModulosConfigScreen::modulos() {
    using C = ConfiguracionModulos;
    using P = ModulosProvider;
    // Static and const because tiles and click handlers keep pointers to its elements; those
    // addresses must stay valid for as long as a screen exists.
    static const std::vector<Modulo> lista{
        {QStringLiteral("moduloMesas"), QStringLiteral("OPERACIONES"), "table_restaurant",
         theme::color(theme::Rol::primario), QStringLiteral("Mesas"),
         QStringLiteral("Habilita el mapa visual de mesas y asignación de cuentas a mesa."),
         [](const C& c) { return c.mesas; }, [](P& p, const QString& id) { p.toggleMesas(id); }},
        {QStringLiteral("moduloGranel"), QStringLiteral("OPERACIONES"), "scale", theme::color(theme::Rol::naranja),
         QStringLiteral("Venta a Granel"),
         QStringLiteral("Permite vender productos por peso (kilos, litros, gramos…)."),
         [](const C& c) { return c.ventaAGranel; }, [](P& p, const QString& id) { p.toggleVentaGranel(id); }},
        {QStringLiteral("moduloCodigoBarras"), QStringLiteral("OPERACIONES"), "qr_code_scanner",
         theme::color(theme::Rol::violeta), QStringLiteral("Código de Barras"),
         QStringLiteral("Activa el escáner por cámara y el campo SKU en el formulario de productos."),
         [](const C& c) { return c.codigoBarras; }, [](P& p, const QString& id) { p.toggleCodigoBarras(id); }},
        {QStringLiteral("moduloModificadores"), QStringLiteral("CATÁLOGO"), "tune", theme::color(theme::Rol::cielo),
         QStringLiteral("Modificadores"), QStringLiteral("Crea grupos de personalización (extras, proteína, salsas…)."),
         [](const C& c) { return c.modificadores; }, [](P& p, const QString& id) { p.toggleModificadores(id); }},
        {QStringLiteral("moduloInventario"), QStringLiteral("CATÁLOGO"), "inventory_2", theme::color(theme::Rol::exito),
         QStringLiteral("Control de Inventario"),
         QStringLiteral(
             "Permite llevar control de stock por producto. Si está apagado, todo se vende sin restricción."),
         [](const C& c) { return c.controlInventario; },
         [](P& p, const QString& id) { p.toggleControlInventario(id); }},
        {QStringLiteral("moduloImpresoras"), QStringLiteral("AVANZADO"), "print", theme::color(theme::Rol::indigo),
         QStringLiteral("Impresoras"),
         QStringLiteral("Activa la búsqueda de impresoras de red/Bluetooth para emisión de tickets."),
         [](const C& c) { return c.impresoras; }, [](P& p, const QString& id) { p.toggleImpresoras(id); }},
        {QStringLiteral("moduloServiciosAgenda"), QStringLiteral("AVANZADO"), "event_available",
         theme::color(theme::Rol::turquesa), QStringLiteral("Servicios y Agenda"),
         QStringLiteral("Para estéticas, autolavados y negocios por cita. Habilita agenda y duración de servicios."),
         [](const C& c) { return c.serviciosAgenda; }, [](P& p, const QString& id) { p.toggleServiciosAgenda(id); }},
    };
    return lista;
}

// Requires a non-null provider, which connect() and refrescar() dereference; an empty idNegocio
// function is accepted and counts as having no business.
ModulosConfigScreen::ModulosConfigScreen(std::shared_ptr<ModulosProvider> modulos,
                                         std::function<std::optional<QString>()> idNegocio, QWidget* parent)
    : QWidget(parent), _modulos(std::move(modulos)), _idNegocio(std::move(idNegocio)) {
    setObjectName(QStringLiteral("ModulosConfigScreen"));
    // Without this attribute a plain QWidget subclass does not paint the background set in its
    // style sheet.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#ModulosConfigScreen { background: @fondoPagina; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new PageHeader(QStringLiteral("Módulos")));
    _paginas = new QStackedWidget;
    auto* sinNegocio = new QLabel(QStringLiteral("Sin negocio asignado"));
    sinNegocio->setObjectName(QStringLiteral("sinNegocio"));
    sinNegocio->setAlignment(Qt::AlignCenter);
    sinNegocio->setFont(core::AppFonts::font(16, core::FontWeight::semiBold));
    sinNegocio->setStyleSheet(theme::hoja("color: @textoSecundario;"));
    _sinNegocio = sinNegocio;
    _cargando = crearPaginaCargando();
    _cargando->setObjectName(QStringLiteral("cargandoModulos"));
    _lista = construirLista();
    _paginas->addWidget(_sinNegocio);
    _paginas->addWidget(_cargando);
    _paginas->addWidget(_lista);
    col->addWidget(_paginas, 1);
    // Passing this as the context object ends the connection when the screen is destroyed, even if
    // the shared provider lives on.
    connect(_modulos.get(), &ModulosProvider::changed, this, &ModulosConfigScreen::refrescar);
    refrescar();
}

// Returns the scroll area without a parent; the stack takes ownership when the constructor adds
// it. On the way it fills _tiles and _banner and, through construirModosKds(), _modos.
QWidget* ModulosConfigScreen::construirLista() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("listaModulos"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* lienzo = new QWidget;
    lienzo->setObjectName(QStringLiteral("lienzoModulos"));
    lienzo->setStyleSheet(theme::hoja("#lienzoModulos { background: @fondoPagina; }"));
    auto* centro = new QHBoxLayout(lienzo);
    centro->setContentsMargins(16, 8, 16, 24);
    auto* columna = new QWidget;
    columna->setMaximumWidth(720);
    auto* v = new QVBoxLayout(columna);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    QString seccion;
    QVBoxLayout* filas = nullptr;
    for (const Modulo& m : modulos()) {
        // The section starts out empty, so the first module opens a card and filas is set before
        // it is used. The seven modules yield three cards: three rows under OPERACIONES, two under
        // CATÁLOGO and two under AVANZADO.
        if (m.seccion != seccion) {
            seccion = m.seccion;
            v->addWidget(encabezadoAjustes(seccion));
            TarjetaAjustes tarjeta(QStringLiteral("tarjetaModulos"));
            filas = tarjeta.filas;
            v->addWidget(tarjeta.raiz);
        }
        Tile t{&m, new QPushButton, new QLabel, nullptr, new ToggleSwitch};
        t.boton->setObjectName(m.id);
        t.boton->setCursor(Qt::PointingHandCursor);
        t.boton->setMinimumHeight(68);
        t.boton->setAccessibleName(m.titulo);
        t.boton->setStyleSheet(theme::hoja("QPushButton { text-align: left; border: none; background: transparent;"
                                           " border-radius: 12px; }"
                                           "QPushButton:hover { background: @superficieTenue; }"));
        auto* fila = new QHBoxLayout(t.boton);
        fila->setContentsMargins(12, 10, 12, 10);
        fila->setSpacing(14);
        t.icono->setFixedSize(40, 40);
        t.icono->setAlignment(Qt::AlignCenter);
        // Clicks and hover over the icon reach the row button underneath.
        t.icono->setAttribute(Qt::WA_TransparentForMouseEvents);
        fila->addWidget(t.icono, 0, Qt::AlignTop);
        auto* textos = textosFila(m.titulo, m.subtitulo, core::brand::text);
        // Relies on textosFila() placing the title label first. refrescar() uses this pointer
        // unchecked, so a different order there would leave it null or restyle the wrong label.
        t.titulo = qobject_cast<QLabel*>(textos->itemAt(0)->widget());
        fila->addLayout(textos, 1);
        t.interruptor->setObjectName(m.id + QStringLiteral("Switch"));
        t.interruptor->setAccessibleName(m.titulo);
        fila->addWidget(t.interruptor, 0, Qt::AlignVCenter);
        filas->addWidget(t.boton);
        // Points into the static table, so the lambdas may hold it after this loop has ended.
        const Modulo* modulo = &m;
        connect(t.boton, &QPushButton::clicked, this, [this, modulo] { alternar(*modulo); });
        // The switch sits on top of the row button and takes its own clicks, so it needs its own
        // connection to the same action.
        connect(t.interruptor, &ToggleSwitch::clicked, this, [this, modulo] { alternar(*modulo); });
        _tiles.push_back(t);
    }
    v->addWidget(encabezadoAjustes(QStringLiteral("COCINA Y KDS")));
    v->addWidget(construirModosKds());
    _banner = new QWidget;
    _banner->setObjectName(QStringLiteral("bannerErrorModulos"));
    _banner->setAttribute(Qt::WA_StyledBackground, true);
    theme::aplicarEstilo(_banner, theme::Estilo::avisoError);
    auto* filaBanner = new QHBoxLayout(_banner);
    filaBanner->setContentsMargins(4, 2, 4, 2);
    filaBanner->setSpacing(10);
    auto* iconoError = new QLabel;
    iconoError->setPixmap(core::MaterialIcon("error_outline").pixmap(22, core::brand::danger));
    filaBanner->addWidget(iconoError, 0, Qt::AlignTop);
    auto* textoError = new QLabel(kTextoError);
    textoError->setObjectName(QStringLiteral("textoErrorModulos"));
    textoError->setWordWrap(true);
    textoError->setStyleSheet(theme::hoja("color: @peligroProfundo; background: transparent; border: none;"));
    filaBanner->addWidget(textoError, 1);
    v->addSpacing(8);
    v->addWidget(_banner);
    v->addStretch(1);
    centro->addStretch(1);
    // The 1:100:1 stretch gives the column nearly the full width until it reaches its 720 maximum;
    // the rest is then split between the sides. With 968 available, about 124 remains on each side
    // and the column stays centred.
    centro->addWidget(columna, 100);
    centro->addStretch(1);
    scroll->setWidget(lienzo);
    return scroll;
}

// Fills _tarjetaModos, _filaModos and _modos. The row direction set here is only a starting value;
// the resize filter picks the real one from the card's width.
QWidget* ModulosConfigScreen::construirModosKds() {
    TarjetaAjustes tarjeta(QStringLiteral("tarjetaModoKds"));
    _tarjetaModos = tarjeta.raiz;
    tarjeta.filas->setContentsMargins(16, 16, 16, 16);
    tarjeta.filas->setSpacing(12);
    tarjeta.filas->addLayout(textosFila(
        QStringLiteral("Modalidad de Cocina"),
        QStringLiteral("Define cómo opera tu cocina: pantallas KDS, tickets impresos o mixto."), core::brand::text));
    _filaModos = new QBoxLayout(QBoxLayout::LeftToRight);
    _filaModos->setSpacing(10);
    struct Opcion {
        QString titulo;
        QString descripcion;
        QString valor;
        core::MaterialIcon icono;
    };
    const std::vector<Opcion> opciones{
        {QStringLiteral("KDS Digital"), QStringLiteral("Pantalla en cocina. Marca platillos listos."),
         QStringLiteral("digital"), "tv"},
        {QStringLiteral("Comandas Impresas"), QStringLiteral("Papel en cocina. KDS solo para Entrega."),
         QStringLiteral("impresora"), "receipt_long"},
        {QStringLiteral("Mixto (KDS + Papel)"), QStringLiteral("Pantalla KDS y tickets impresos a la vez."),
         QStringLiteral("mixto"), "dynamic_feed"},
    };
    for (const Opcion& o : opciones) {
        auto* b = new QPushButton;
        b->setObjectName(QStringLiteral("modoKds_") + o.valor);
        b->setAccessibleName(o.titulo);
        b->setCursor(Qt::PointingHandCursor);
        b->setCheckable(true);
        b->setMinimumHeight(76);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        auto* fila = new QHBoxLayout(b);
        fila->setContentsMargins(12, 10, 12, 10);
        fila->setSpacing(10);
        auto* icono = new QLabel;
        icono->setPixmap(o.icono.pixmap(22, core::brand::primary));
        icono->setAttribute(Qt::WA_TransparentForMouseEvents);
        fila->addWidget(icono, 0, Qt::AlignTop);
        fila->addLayout(textosFila(o.titulo, o.descripcion, core::brand::text), 1);
        auto* marca = new QLabel;
        marca->setPixmap(core::MaterialIcon("check_circle").pixmap(20, core::brand::primary));
        marca->setAttribute(Qt::WA_TransparentForMouseEvents);
        fila->addWidget(marca, 0, Qt::AlignTop);
        _filaModos->addWidget(b);
        _modos.push_back({o.valor, b, marca});
        // The value is captured by copy because the options vector is destroyed when this method
        // returns.
        connect(b, &QPushButton::clicked, this, [this, valor = o.valor] {
            const std::optional<QString> id = _idNegocio ? _idNegocio() : std::nullopt;
            if (id && !id->isEmpty()) {
                Haptics::light();
                _modulos->setModoKds(*id, valor);
            }
            // The buttons are checkable but not exclusive, so clicking the current mode makes Qt
            // uncheck it. With "mixto" active, a click on it sends "mixto" again and this call
            // restores the check from the configuration. setChecked() does not emit clicked, so
            // there is no loop.
            refrescar();
        });
    }
    tarjeta.filas->addLayout(_filaModos);
    // Installed only once _filaModos exists, since the filter dereferences it on a resize.
    _tarjetaModos->installEventFilter(new ModulosModosFiltro(this));
    return _tarjetaModos;
}

// Shared by the row and its switch. The business id is read at click time, so the change goes to
// the business active now, not the one active when the page was built. Without an id nothing is
// toggled, and the refresh moves to the page for no business.
void ModulosConfigScreen::alternar(const Modulo& modulo) {
    const std::optional<QString> id = _idNegocio ? _idNegocio() : std::nullopt;
    if (id && !id->isEmpty()) {
        Haptics::light();
        modulo.alternar(*_modulos, *id);
    }
    refrescar();
}

void ModulosConfigScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // This screen gets no signal when the active business changes, so the id is read again each
    // time the page appears.
    refrescar();
}

// Checks run from least to most available data: no business, then loading, then the list. The
// first two return early and leave the list's widgets as they were, which is harmless because the
// list is hidden then and repainted before it is shown again.
void ModulosConfigScreen::refrescar() {
    const std::optional<QString> id = _idNegocio ? _idNegocio() : std::nullopt;
    if (!id || id->isEmpty()) {
        _paginas->setCurrentWidget(_sinNegocio);
        return;
    }
    // The loading page appears only while the loaded data belongs to another business. If "A" is
    // loaded and "B" is requested, it shows; if "A" is merely reloading, the list stays in place
    // with its current values.
    if (_modulos->status() == ModulosProvider::Status::loading && _modulos->idNegocioCargado() != id) {
        _paginas->setCurrentWidget(_cargando);
        return;
    }
    _paginas->setCurrentWidget(_lista);
    const ConfiguracionModulos& c = _modulos->configuracion();
    for (Tile& t : _tiles) {
        const bool encendido = t.modulo->valor(c);
        t.interruptor->setChecked(encendido);
        // One colour drives both the icon and its backdrop, which uses the same colour at alpha 36
        // of 255, about 14 %. A module that is off falls back to the hint grey for both.
        const QColor color = encendido ? t.modulo->color : core::brand::textHint;
        t.icono->setPixmap(t.modulo->icono.pixmap(24, color));
        t.icono->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;")
                                   .arg(core::cssColor(QColor(color.red(), color.green(), color.blue(), 36))));
        t.titulo->setStyleSheet(
            QStringLiteral("color: %1;").arg(encendido ? core::brand::text.name() : core::brand::textHint.name()));
    }
    for (Modo& m : _modos) {
        // At most one mode matches; a stored value outside the three options leaves every button
        // unchecked and without a mark.
        const bool elegido = m.valor == c.modoKds;
        m.boton->setChecked(elegido);
        m.boton->setStyleSheet(elegido ? theme::hoja("QPushButton { text-align: left; background: @primarioFondo;"
                                                     " border: 2px solid @primario; border-radius: 14px; }")
                                       : theme::hoja("QPushButton { text-align: left; background: @superficie;"
                                                     " border: 1px solid @borde; border-radius: 14px; }"
                                                     "QPushButton:hover { background: @superficieTenue; }"));
        m.marca->setVisible(elegido);
    }
    _banner->setVisible(_modulos->errorMessage().has_value());
}

} // namespace korvel::ui
