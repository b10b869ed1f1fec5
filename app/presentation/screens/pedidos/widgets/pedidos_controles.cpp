/*
 * Builds the controls around the order list: the search field, the chip rows for channel,
 * modality, driver and shift, the day's summary, the board of parallel columns and the car-wash
 * average. They share one PedidosProvider, which holds the filters and the data: a control writes
 * a choice into it, and its changed signal makes the listening widgets read it again. The chip
 * rows keep no choice of their own; they throw their chips away and rebuild them at each notice.
 * The board is the exception, since it recreates its columns only when their settings or number
 * change. Because a notice can arrive while a clicked chip is still emitting, old widgets are
 * handed to deleteLater.
 */
#include "app/presentation/screens/pedidos/widgets/pedidos_controles.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/repartidores_locales_provider.h"
#include "app/presentation/screens/pedidos/pedidos_screen_reglas.h"
#include "app/presentation/screens/pedidos/widgets/lista/driver_color_palette.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_etiquetas.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/rueda_horizontal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::PedidosTab;

namespace {

// Leaves the row empty but reusable. takeAt passes ownership of the layout item, so it is deleted
// here, while its widget goes through descartarWidget; stretches have no widget and just lose
// their item.
void vaciar(QHBoxLayout* fila) {
    while (auto* item = fila->takeAt(0)) {
        if (auto* w = item->widget()) {
            descartarWidget(w);
        }
        delete item;
    }
}

QLabel* texto(const QString& t, int px, const QColor& color, bool negrita = false) {
    auto* l = new QLabel(t);
    l->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3; background: transparent;")
                         .arg(color.name())
                         .arg(px)
                         .arg(negrita ? 700 : 400));
    return l;
}

// A horizontally scrollable strip of chips `alto` high, scrolled by the wheel; returns the strip's row.
QHBoxLayout* filaDesplazable(QWidget* duenio, int alto) {
    auto* exterior = new QHBoxLayout(duenio);
    exterior->setContentsMargins(0, 0, 0, 0);
    auto* desplazable = new QScrollArea;
    desplazable->setFrameShape(QFrame::NoFrame);
    // The inner widget grows to the viewport when the chips are few and keeps its minimum width
    // when they are many, which is what leaves something to scroll. Both bars are off, so the
    // wheel handler set below does the scrolling.
    desplazable->setWidgetResizable(true);
    desplazable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazable->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* interior = new QWidget;
    auto* fila = new QHBoxLayout(interior);
    fila->setContentsMargins(18, 0, 18, 0);
    fila->setSpacing(8);
    desplazable->setWidget(interior);
    desplazarConRueda(desplazable);
    exterior->addWidget(desplazable);
    duenio->setFixedHeight(alto);
    return fila;
}

} // namespace

// A chip's click can change the provider, whose notice empties the row holding that same chip, so
// deleting it at once would destroy an object still emitting its signal. Hiding comes first
// because a widget without a parent is a window of its own. Detaching takes it out of its old
// parent's children straight away, so a lookup by object name finds the new chip and not the
// leaving one.
void descartarWidget(QWidget* widget) {
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

// The look is fixed at creation from seleccionado: the style sheet has no :checked rule, so
// toggling the button later does not recolour it and callers build a new chip instead. The radius
// is half the height for round ends, for example 17px for a chip 34 high.
QPushButton* chipPedidos(const QString& nombre, const QString& texto, const QColor& tono, bool seleccionado, int alto) {
    auto* chip = new QPushButton(texto);
    chip->setObjectName(nombre);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setCheckable(true);
    chip->setChecked(seleccionado);
    chip->setFixedHeight(alto);
    const QString fondo = seleccionado ? tono.name() : theme::css(theme::Rol::superficie);
    const QString borde = seleccionado ? tono.name() : core::brand::neutralBorder.name();
    const QString color = seleccionado ? theme::css(theme::Rol::textoInverso) : core::brand::text.name();
    chip->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; color: %3; border-radius: "
                                       "%4px; padding: 0 14px; font-size: 13px; font-weight: 600; }")
                            .arg(fondo, borde, color)
                            .arg(alto / 2));
    return chip;
}

// ---------------------------------------------------------------- search

PedidosSearchBox::PedidosSearchBox(PedidosProvider* provider, QWidget* parent) : QWidget(parent), _provider(provider) {
    setObjectName(QStringLiteral("PedidosSearchBox"));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    auto* marco = new QWidget;
    marco->setObjectName(QStringLiteral("marcoBusqueda"));
    marco->setStyleSheet(
        theme::hoja("#marcoBusqueda { background: @superficie; border: 1px solid %1; border-radius: 12px; }")
            .arg(core::brand::neutralBorder.name()));
    auto* dentro = new QHBoxLayout(marco);
    dentro->setContentsMargins(10, 2, 4, 2);
    auto* lupa = new QLabel;
    lupa->setPixmap(core::MaterialIcon("search").pixmap(20, core::brand::textSecondary, devicePixelRatioF()));
    _campo = new QLineEdit;
    _campo->setObjectName(QStringLiteral("campoBusquedaPedidos"));
    _campo->setPlaceholderText(QStringLiteral("Buscar por folio, cliente, mesa o teléfono..."));
    _campo->setFrame(false);
    _campo->setMinimumHeight(36);
    _campo->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; font-size: 14px; }"));
    _limpiar = new QToolButton;
    _limpiar->setObjectName(QStringLiteral("limpiarBusqueda"));
    _limpiar->setIcon(core::MaterialIcon("close").icon(18, core::brand::textSecondary));
    _limpiar->setToolTip(QStringLiteral("Limpiar búsqueda"));
    _limpiar->setAutoRaise(true);
    _limpiar->setCursor(Qt::PointingHandCursor);
    dentro->addWidget(lupa);
    dentro->addWidget(_campo, 1);
    dentro->addWidget(_limpiar);
    fila->addWidget(marco);
    // Filled before textChanged is connected, so that restoring the current search does not send
    // it back to the provider as a new one.
    if (_provider) {
        _campo->setText(_provider->filtros().busqueda);
    }
    // Has to follow addWidget, which gives the button its parent; showing it without one would
    // open it as a separate window.
    _limpiar->setVisible(!_campo->text().isEmpty());
    connect(_campo, &QLineEdit::textChanged, this, [this](const QString& t) {
        _limpiar->setVisible(!t.isEmpty());
        if (_provider) {
            _provider->setBusqueda(t);
        }
    });
    // clear emits textChanged, so the handler above hides this button and empties the provider's
    // search; nothing else has to be reset here.
    connect(_limpiar, &QToolButton::clicked, this, [this] {
        _campo->clear();
        _campo->setFocus();
    });
}

// ---------------------------------------------------------------- tabs and modality rows

PedidosTabsRow::PedidosTabsRow(PedidosProvider* provider, QWidget* parent) : QWidget(parent), _provider(provider) {
    setObjectName(QStringLiteral("PedidosTabsRow"));
    _fila = filaDesplazable(this, 40);
    if (_provider) {
        connect(_provider, &PedidosProvider::changed, this, &PedidosTabsRow::refrescar);
    }
    refrescar();
}

// Runs at each notice of the provider, since the counts in the labels change with the orders as
// well as with the filters. The chips carry no state that must survive: which one is marked is
// read from filtros() each time.
void PedidosTabsRow::refrescar() {
    vaciar(_fila);
    if (!_provider) {
        return;
    }
    auto& p = *_provider;
    if (p.mostrarFiltroTipos()) {
        const auto actual = p.filtros().tipoServicio;
        const auto ap = pedidos_etiquetas::tipoServicio(actual);
        auto* boton = chipPedidos(QStringLiteral("filtroGiro"),
                                  QStringLiteral("Giro: %1  %2").arg(ap.etiqueta).arg(p.countForTipo(actual)), ap.tono,
                                  actual != pedidos::FiltroTipoServicio::todos);
        boton->setToolTip(QStringLiteral("Filtrar por giro o servicio"));
        boton->setIcon(ap.icono.icon(
            16, actual != pedidos::FiltroTipoServicio::todos ? theme::color(theme::Rol::textoInverso) : ap.tono));
        // Owned by the button, so both go together when the row is rebuilt. That is also why the
        // choice waits a turn: applying it inside triggered could discard the menu that is still
        // delivering it.
        auto* menu = new QMenu(boton);
        std::vector<pedidos::FiltroTipoServicio> tipos = {pedidos::FiltroTipoServicio::todos,
                                                          pedidos::FiltroTipoServicio::productos};
        if (p.hayAutolavado()) {
            tipos.push_back(pedidos::FiltroTipoServicio::autolavado);
        }
        if (p.hayBarberia()) {
            tipos.push_back(pedidos::FiltroTipoServicio::barberia);
        }
        QPointer<PedidosProvider> provider = _provider;
        for (auto tipo : tipos) {
            const auto a = pedidos_etiquetas::tipoServicio(tipo);
            // QMenu sets the text after a tab in its right-hand shortcut column, which lines the
            // counts up.
            auto* accion = menu->addAction(a.icono.icon(18, a.tono),
                                           QStringLiteral("%1\t%2").arg(a.etiqueta).arg(p.countForTipo(tipo)));
            // Applied on the next turn, after the menu has closed.
            connect(accion, &QAction::triggered, this, [provider, tipo] {
                QTimer::singleShot(0, provider, [provider, tipo] {
                    if (provider) {
                        provider->setFiltroTipoServicio(tipo);
                    }
                });
            });
        }
        // A checkable button flips itself on click. Flipping it back keeps the mark tied to the
        // filter, since opening the menu has chosen nothing yet. popup returns at once and does
        // not block the click.
        connect(boton, &QPushButton::clicked, boton, [boton, menu] {
            boton->setChecked(!boton->isChecked());
            menu->popup(boton->mapToGlobal(QPoint(0, boton->height())));
        });
        _fila->addWidget(boton);
        auto* divisor = new QWidget;
        divisor->setFixedSize(1, 20);
        divisor->setStyleSheet(QStringLiteral("background: %1;").arg(core::brand::neutralBorder.name()));
        _fila->addWidget(divisor);
    }
    for (auto tab : pedidos_etiquetas::canalesFila()) {
        const auto ap = pedidos_etiquetas::canal(tab);
        auto* chip = chipPedidos(QStringLiteral("tab_") + domain::toWire(tab),
                                 QStringLiteral("%1  %2").arg(ap.etiqueta).arg(p.countFor(tab)), ap.tono,
                                 p.filtros().tab == tab);
        chip->setIcon(
            ap.icono.icon(16, p.filtros().tab == tab ? theme::color(theme::Rol::textoInverso) : core::brand::text));
        // The handler may run after the provider is gone, so it holds a QPointer that turns null
        // instead of a bare pointer.
        QPointer<PedidosProvider> provider = _provider;
        connect(chip, &QPushButton::clicked, this, [provider, tab] {
            if (provider) {
                provider->setTab(tab);
            }
        });
        _fila->addWidget(chip);
    }
    _fila->addStretch();
}

PedidosModalidadSubTabsRow::PedidosModalidadSubTabsRow(PedidosProvider* provider, QWidget* parent)
    : QWidget(parent), _provider(provider) {
    setObjectName(QStringLiteral("PedidosModalidadSubTabsRow"));
    _fila = filaDesplazable(this, 34);
    if (_provider) {
        connect(_provider, &PedidosProvider::changed, this, &PedidosModalidadSubTabsRow::refrescar);
    }
    refrescar();
}

// Depends on the active tab: chipsModalidad gives the chips for it, and with none the row hides
// itself so that it takes no space in the layout. It stays connected while hidden, so a tab with
// modalities brings it back.
void PedidosModalidadSubTabsRow::refrescar() {
    vaciar(_fila);
    if (!_provider) {
        return;
    }
    const auto chips = pedidos_etiquetas::chipsModalidad(_provider->filtros().tab);
    setVisible(!chips.empty());
    for (const auto& c : chips) {
        const bool elegido = _provider->filtros().subFiltro == c.subFiltro;
        auto* chip =
            chipPedidos(QStringLiteral("sub_") + domain::toWire(c.subFiltro), c.etiqueta, c.color, elegido, 30);
        // Replaces the whole style sheet that chipPedidos set, so the shape is repeated here: 15px
        // is half of the height of 30 passed above, and both have to change together. The chosen
        // chip keeps the solid look.
        if (!elegido) {
            QColor relleno = c.color;
            relleno.setAlphaF(0.14);
            QColor borde = c.color;
            borde.setAlphaF(0.35);
            // cssColor is used for the two translucent colours because QColor::name() drops the
            // alpha; name() is enough for the opaque text.
            chip->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; color: %3; "
                                               "border-radius: 15px; padding: 0 14px; font-size: 13px; "
                                               "font-weight: 600; }")
                                    .arg(core::cssColor(relleno), core::cssColor(borde), c.color.name()));
        }
        QPointer<PedidosProvider> provider = _provider;
        const auto sub = c.subFiltro;
        connect(chip, &QPushButton::clicked, this, [provider, sub] {
            if (provider) {
                provider->setSubFiltroMobile(sub);
            }
        });
        _fila->addWidget(chip);
    }
    _fila->addStretch();
}

// ---------------------------------------------------------------- drivers

PedidosRepartidoresFilterRow::PedidosRepartidoresFilterRow(PedidosProvider* provider,
                                                           RepartidoresLocalesProvider* repartidores, QWidget* parent)
    : QWidget(parent), _provider(provider), _repartidores(repartidores) {
    setObjectName(QStringLiteral("PedidosRepartidoresFilterRow"));
    _fila = filaDesplazable(this, 34);
    if (_provider) {
        connect(_provider, &PedidosProvider::changed, this, &PedidosRepartidoresFilterRow::refrescar);
    }
    if (_repartidores) {
        connect(_repartidores, &RepartidoresLocalesProvider::changed, this, &PedidosRepartidoresFilterRow::refrescar);
    }
    refrescar();
}

// With a driver holder, the list is its active drivers, even if that leaves it empty; the orders
// are consulted only without one. In that case the names come from the delivery orders, so
// _provider must be set, which refrescar checks before calling.
QStringList PedidosRepartidoresFilterRow::nombres() const {
    QStringList nombres;
    // Trims, then drops blanks and repeats, ignoring case and keeping the spelling met first: "
    // Ana ", "ana" and "Luis" give Ana and Luis.
    const auto agregar = [&nombres](const QString& nombre) {
        const QString limpio = nombre.trimmed();
        if (!limpio.isEmpty() && !nombres.contains(limpio, Qt::CaseInsensitive)) {
            nombres << limpio;
        }
    };
    if (_repartidores) {
        for (const auto& r : _repartidores->repartidores()) {
            if (r.activo) {
                agregar(r.nombre);
            }
        }
        return nombres;
    }
    for (const auto& v : _provider->ventas()) {
        if (pedidos::esEnvio(v)) {
            agregar(v.nombreRepartidor.value_or(QString()));
        }
    }
    return nombres;
}

void PedidosRepartidoresFilterRow::refrescar() {
    vaciar(_fila);
    if (!_provider) {
        return;
    }
    auto& p = *_provider;
    // The filter has three forms: empty for everybody, kSinAsignar for orders without a driver, or
    // a driver's name. The fixed chips at both ends stand for the first two, and the names lie
    // between them.
    const auto filtro = p.filtros().filtroRepartidor;
    QPointer<PedidosProvider> provider = _provider;
    // Captures by reference, which works because it is called only during this refresh. The click
    // handler inside outlives it and therefore copies provider and valor.
    const auto chip = [&](const QString& nombre, const QString& etiqueta, const DriverColorPalette& colores,
                          bool elegido, const std::optional<QString>& valor, int cuenta) {
        auto* b = chipPedidos(nombre, QStringLiteral("%1  %2").arg(etiqueta).arg(cuenta), colores.accent, elegido, 30);
        b->setIcon(core::MaterialIcon("local_shipping")
                       .icon(16, elegido ? theme::color(theme::Rol::textoInverso) : colores.text));
        if (!elegido) {
            b->setStyleSheet(
                QStringLiteral("QPushButton { background: %1; border: 1px solid %2; color: %3; "
                               "border-radius: 15px; padding: 0 12px; font-size: 13px; font-weight: 700; }")
                    .arg(colores.background.name(), colores.border.name(), colores.text.name()));
        }
        connect(b, &QPushButton::clicked, this, [provider, valor] {
            if (provider) {
                provider->setFiltroRepartidor(valor);
            }
        });
        _fila->addWidget(b);
    };
    chip(QStringLiteral("repartidor_todos"), QStringLiteral("Todos"), DriverColorPalette::todos(), !filtro,
         std::nullopt, p.countForRepartidor(std::nullopt));
    for (const QString& nombre : nombres()) {
        // The comparison ignores case, like the removal of repeats in nombres, so a filter set as
        // "ana" still marks the chip Ana.
        chip(QStringLiteral("repartidor_") + nombre, nombre, DriverColorPalette::forName(nombre),
             filtro && filtro->toLower() == nombre.toLower(), nombre, p.countForRepartidor(nombre));
    }
    chip(QStringLiteral("repartidor_sin"), QStringLiteral("Sin repartidor"), DriverColorPalette::sinRepartidor(),
         filtro == pedidos::kSinAsignar, pedidos::kSinAsignar, p.countForRepartidor(pedidos::kSinAsignar));
    _fila->addStretch();
}

// ---------------------------------------------------------------- summary

PedidosSummaryCard::PedidosSummaryCard(PedidosProvider* provider, bool mostrarMonto, QWidget* parent)
    : QWidget(parent), _provider(provider), _mostrarMonto(mostrarMonto) {
    setObjectName(QStringLiteral("PedidosSummaryCard"));
    // A QWidget subclass does not paint its style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(theme::hoja("#PedidosSummaryCard { background: @primarioFondo; border: 1px solid @primarioBorde; "
                              "border-radius: 14px; }"));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(16, 10, 16, 10);
    fila->setSpacing(14);
    // Adds one title-and-figure column and returns both labels. The divider goes in before the
    // column and only when the row already holds something, so there is none at the left edge
    // whether or not the amount is shown.
    const auto cifra = [&](const QString& titulo, const QString& nombre, int estirar) {
        auto* col = new QVBoxLayout;
        col->setSpacing(2);
        auto* t = texto(titulo, 11, core::brand::textSecondary, true);
        auto* v = texto(QStringLiteral("0"), 20, core::brand::primary, true);
        v->setObjectName(nombre);
        col->addWidget(t);
        col->addWidget(v);
        if (fila->count() > 0) {
            auto* divisor = new QWidget;
            divisor->setFixedWidth(1);
            divisor->setStyleSheet(theme::hoja("background: @primarioBorde;"));
            fila->addWidget(divisor);
        }
        fila->addLayout(col, estirar);
        return std::pair{t, v};
    };
    // The amount takes 3 of the 6 stretch shares and the three counts 1 apiece. Its title is kept
    // as well because refrescar rewrites it; the other titles are constant, so just the figure
    // label is stored.
    if (_mostrarMonto) {
        std::tie(_tituloMonto, _monto) = cifra(QStringLiteral("VENTA DEL DÍA"), QStringLiteral("resumenMonto"), 3);
    }
    _pedidos = cifra(QStringLiteral("PEDIDOS"), QStringLiteral("resumenPedidos"), 1).second;
    _envios = cifra(QStringLiteral("ENVÍOS"), QStringLiteral("resumenEnvios"), 1).second;
    _llevar = cifra(QStringLiteral("LLEVAR"), QStringLiteral("resumenLlevar"), 1).second;
    if (_provider) {
        connect(_provider, &PedidosProvider::changed, this, &PedidosSummaryCard::refrescar);
    }
    refrescar();
}

void PedidosSummaryCard::refrescar() {
    if (!_provider) {
        return;
    }
    const auto& p = *_provider;
    if (_monto != nullptr) {
        _tituloMonto->setText(p.idCorteSeleccionado() ? QStringLiteral("TURNO ACTUAL")
                                                      : QStringLiteral("VENTA DEL DÍA"));
        _monto->setText(core::formatMetaMoney(p.totalDelDia()));
    }
    _pedidos->setText(QString::number(p.ventasFiltradas().size()));
    _envios->setText(QString::number(p.countDomicilioTotal()));
    _llevar->setText(QString::number(p.countParaLlevarPasa()));
}

// ---------------------------------------------------------------- columns

PedidosMulticolumnBoard::PedidosMulticolumnBoard(PedidosProvider* provider, QWidget* parent)
    : QWidget(parent), _provider(provider) {
    setObjectName(QStringLiteral("PedidosMulticolumnBoard"));
    _fila = new QHBoxLayout(this);
    _fila->setContentsMargins(14, 0, 14, 16);
    _fila->setSpacing(12);
    if (_provider) {
        connect(_provider, &PedidosProvider::changed, this, &PedidosMulticolumnBoard::reconstruir);
    }
    reconstruir();
}

// The board keeps the selection so that columns created later by reconstruir start with it, and
// passes it to the ones already on screen. The other setters below follow the same pattern, store
// first and then forward, so they may be called before or after the columns exist.
void PedidosMulticolumnBoard::setSeleccion(bool modo, const QSet<QString>& seleccionados, AlSeleccionar alSeleccionar) {
    _modo = modo;
    _seleccionados = seleccionados;
    _alSeleccionar = std::move(alSeleccionar);
    for (const auto& cuerpo : _cuerpos) {
        if (cuerpo) {
            cuerpo->setSeleccion(_modo, _seleccionados, _alSeleccionar);
        }
    }
}

void PedidosMulticolumnBoard::setMenuContextual(
    std::function<void(QWidget*, const domain::Venta&, const QPoint&)> alMenu) {
    _alMenu = std::move(alMenu);
    for (const auto& cuerpo : _cuerpos) {
        if (cuerpo) {
            cuerpo->setMenuContextual(_alMenu);
        }
    }
}

void PedidosMulticolumnBoard::setAccionesTarjeta(std::function<std::optional<domain::UserRole>()> rol,
                                                 PedidosListBody::AlAccionFila alAccion) {
    _rolAcciones = std::move(rol);
    _alAccionFila = std::move(alAccion);
    for (const auto& cuerpo : _cuerpos) {
        if (cuerpo) {
            cuerpo->setAccionesTarjeta(_rolAcciones, _alAccionFila);
        }
    }
}

void PedidosMulticolumnBoard::setFuentesTarjeta(PedidosCardDelegate::Fuentes fuentes) {
    _fuentes = std::move(fuentes);
    for (const auto& cuerpo : _cuerpos) {
        if (cuerpo) {
            cuerpo->delegado()->setFuentes(_fuentes);
        }
    }
}

void PedidosMulticolumnBoard::setAccionesLavado(PedidosListBody::AlLavado alLavado) {
    _alLavado = std::move(alLavado);
    for (const auto& cuerpo : _cuerpos) {
        if (cuerpo) {
            cuerpo->setAccionesLavado(_alLavado);
        }
    }
}

void PedidosMulticolumnBoard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width matters only when it changes how many columns fit. _mostradas is also capped by
    // the number of configured columns, so with 2 configured and room for 3 this test holds at
    // each resize; reconstruir then finds the same columns and just refreshes the titles.
    if (_provider && pedidos_pantalla::columnasVisibles(_provider->numeroColumnas(), width()) != _mostradas) {
        reconstruir();
    }
}

// Does two jobs: recreates the panes when the visible column settings differ from the shown ones,
// and in either case refreshes the counts in the headings. Keeping the panes on an ordinary notice
// spares the lists, along with whatever state they hold, from being replaced each time an order
// changes.
void PedidosMulticolumnBoard::reconstruir() {
    if (!_provider) {
        return;
    }
    auto& p = *_provider;
    const auto& columnas = p.columnasConfig();
    // The smaller of what fits and what is configured, so the copy below cannot run past the end:
    // room for 3 and 2 configurations give 2. The visible ones are a prefix, so position i on
    // screen is also index i in the provider's configuration.
    const int mostradas = std::min<int>(pedidos_pantalla::columnasVisibles(p.numeroColumnas(), width()),
                                        static_cast<int>(columnas.size()));
    std::vector<domain::PedidosColumnaConfig> visibles(columnas.begin(), columnas.begin() + mostradas);
    // Compared through toJson, so a setting counts as changed when its JSON does. The handlers
    // built below hold a copy of the configuration; a field missing from toJson would leave them
    // working with the old copy. The size test has to come before equal, which reads _columnas as
    // far as visibles goes.
    const bool iguales = mostradas == _mostradas && visibles.size() == _columnas.size() &&
                         std::equal(visibles.begin(), visibles.end(), _columnas.begin(),
                                    [](const auto& a, const auto& b) { return a.toJson() == b.toJson(); });
    if (!iguales) {
        vaciar(_fila);
        _cuerpos.clear();
        _cabeceras.clear();
        _columnas = visibles;
        _mostradas = mostradas;
        for (int i = 0; i < mostradas; ++i) {
            auto* pane = new QWidget;
            pane->setObjectName(QStringLiteral("columna_%1").arg(i));
            auto* col = new QVBoxLayout(pane);
            col->setContentsMargins(0, 0, 0, 0);
            col->setSpacing(8);
            auto* cabecera = new QWidget;
            auto* filas = new QVBoxLayout(cabecera);
            filas->setContentsMargins(0, 0, 0, 0);
            filas->setSpacing(6);
            auto* cf = new QHBoxLayout;
            cf->setSpacing(6);
            auto* interruptores = new QHBoxLayout;
            interruptores->setSpacing(6);
            filas->addLayout(cf);
            filas->addLayout(interruptores);
            // Copied by value into the handlers. It stays right as long as the column lives, since
            // a changed configuration replaces the pane and its handlers.
            const auto config = visibles[static_cast<size_t>(i)];
            const auto ap = pedidos_etiquetas::canal(config.canal);
            auto* canal = new QToolButton;
            canal->setObjectName(QStringLiteral("canalColumna_%1").arg(i));
            canal->setPopupMode(QToolButton::InstantPopup);
            canal->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            canal->setIcon(ap.icono.icon(18, ap.tono));
            canal->setStyleSheet(theme::hoja("QToolButton { background: @superficie; border: 1px solid %1; "
                                             "border-radius: 10px; padding: 4px 10px; font-size: 14px; "
                                             "font-weight: 700; color: %2; } QToolButton::menu-indicator { "
                                             "image: none; }")
                                     .arg(core::brand::neutralBorder.name(), ap.tono.name()));
            auto* menu = new QMenu(canal);
            QPointer<PedidosProvider> provider = _provider;
            for (auto tab : {PedidosTab::pendientes, PedidosTab::local, PedidosTab::llevar, PedidosTab::agenda,
                             PedidosTab::mesas, PedidosTab::envios, PedidosTab::paraLlevar, PedidosTab::mostrador,
                             PedidosTab::porCobrar, PedidosTab::completados, PedidosTab::todos}) {
                const auto a = pedidos_etiquetas::canal(tab);
                auto* accion = menu->addAction(a.icono.icon(18, a.tono), a.etiqueta);
                accion->setObjectName(QStringLiteral("canal_") + domain::toWire(tab));
                connect(accion, &QAction::triggered, this, [provider, config, i, tab] {
                    // Applied on the next turn, after the menu has closed.
                    QTimer::singleShot(0, provider, [provider, config, i, tab] {
                        if (!provider) {
                            return;
                        }
                        auto nueva = config;
                        nueva.canal = tab;
                        nueva.subFiltro = tab == PedidosTab::agenda ? domain::SubFiltroModalidad::hoy
                                                                    : domain::SubFiltroModalidad::todos;
                        nueva.filtroRepartidorNombre.reset();
                        provider->actualizarColumnaConfig(i, nueva);
                    });
                });
            }
            canal->setMenu(menu);
            canal->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            cf->addWidget(canal);
            // Builds a switch that flips one flag on a copy of the configuration and sends the
            // copy to the provider. It applies at once, unlike the menu: there is no popup to
            // close, and the chip itself survives its own click through descartarWidget.
            const auto interruptor = [&](const QString& nombre, const QString& etiqueta, bool activo,
                                         std::function<void(domain::PedidosColumnaConfig&)> cambiar) {
                auto* b = chipPedidos(nombre, etiqueta, core::brand::primary, activo, 28);
                connect(b, &QPushButton::clicked, this, [provider, config, i, cambiar] {
                    if (provider) {
                        auto nueva = config;
                        cambiar(nueva);
                        provider->actualizarColumnaConfig(i, nueva);
                    }
                });
                interruptores->addWidget(b);
            };
            interruptor(QStringLiteral("sinEntregar_%1").arg(i), QStringLiteral("Sin entregar"), config.soloSinEntregar,
                        [](auto& c) { c.soloSinEntregar = !c.soloSinEntregar; });
            interruptor(QStringLiteral("porCobrar_%1").arg(i), QStringLiteral("Por cobrar"), config.soloPorCobrar,
                        [](auto& c) { c.soloPorCobrar = !c.soloPorCobrar; });
            interruptores->addStretch();
            col->addWidget(cabecera);
            // The list asks for its orders through this callback and so gets the provider's
            // current answer for this column's settings; once the provider is gone it gets an
            // empty view.
            auto* cuerpo = new PedidosListBody(
                _provider,
                [provider, config]() -> pedidos::Vista {
                    return provider ? provider->ventasParaColumna(config) : pedidos::Vista{};
                },
                false);
            // Settled once per column: changing the channel or the modality recreates the pane, so
            // the captured value cannot go stale.
            const bool deEnvios = config.canal == PedidosTab::envios ||
                                  pedidos_pantalla::muestraRepartidores(config.canal, config.subFiltro);
            cuerpo->delegado()->setVistaEnvios([deEnvios] { return deEnvios; });
            // Brings the new list up to what the setters have received so far. A setter added to
            // the board needs its line here too, or columns rebuilt later would lack it.
            cuerpo->delegado()->setFuentes(_fuentes);
            cuerpo->setSeleccion(_modo, _seleccionados, _alSeleccionar);
            cuerpo->setMenuContextual(_alMenu);
            cuerpo->setAccionesLavado(_alLavado);
            if (_alAccionFila) {
                cuerpo->setAccionesTarjeta(_rolAcciones, _alAccionFila);
            }
            col->addWidget(cuerpo, 1);
            _fila->addWidget(pane, 1);
            _cuerpos.emplace_back(cuerpo);
            _cabeceras.emplace_back(canal);
        }
    }
    // Outside the rebuild because the counts change with the orders while the columns stay the
    // same. _cabeceras and _columnas are filled together, so one index serves both.
    for (int i = 0; i < static_cast<int>(_cabeceras.size()); ++i) {
        if (auto* canal = qobject_cast<QToolButton*>(_cabeceras[static_cast<size_t>(i)].data())) {
            const auto& config = _columnas[static_cast<size_t>(i)];
            canal->setText(QStringLiteral("%1  %2").arg(config.tituloGenerado()).arg(p.countParaColumna(config)));
        }
    }
}

// ---------------------------------------------------------------- cash cuts

namespace pedidos_cortes {

// Converts to local time before comparing dates, as the day can differ: 02:00 UTC on the 15th is
// 20:00 on the 14th at UTC-6. On the same day the hour is enough; for another day, day and month
// go before it.
QString textoApertura(const QDateTime& apertura, const QDate& hoy) {
    const QDateTime local = apertura.toLocalTime();
    const QString hora = core::formatTime12h(local.time());
    if (local.date() == hoy) {
        return hora;
    }
    return QStringLiteral("%1 %2 %3").arg(local.date().day()).arg(core::shortMonthName(local.date().month()), hora);
}

// Makes one entry per shift, in the given order, which also gives the number: the first in the
// list is #1. The orders are walked once per shift to count its own, so they may come in any
// order.
std::vector<ChipCorte> chips(const std::vector<domain::CorteCaja>& cortes, const std::vector<domain::Venta>& ventas,
                             const std::optional<QString>& seleccionado, const QDate& hoy) {
    std::vector<ChipCorte> lista;
    int numero = 0;
    for (const domain::CorteCaja& c : cortes) {
        ++numero;
        const bool abierto = c.estado == domain::CorteCajaEstado::abierta;
        QString quien = c.nombreUsuario.value_or(QString()).trimmed();
        if (quien.isEmpty()) {
            quien = c.esSuperAdmin ? QStringLiteral("Super Admin") : QStringLiteral("Cajero");
        }
        const QString apertura = textoApertura(c.fechaApertura, hoy);
        const QString cierre =
            c.fechaCierre ? core::formatTime12h(c.fechaCierre->toLocalTime().time()) : QStringLiteral("Ahora");
        int cuenta = 0;
        for (const domain::Venta& v : ventas) {
            // Cancelled orders are left out, as are those of other shifts: 5 orders in the shift
            // with 1 cancelled count as 4.
            if (v.idCorte == c.idCorte && v.estadoVenta != domain::EstadoVenta::cancelada) {
                ++cuenta;
            }
        }
        ChipCorte chip;
        chip.idCorte = c.idCorte;
        chip.abierto = abierto;
        chip.seleccionado = seleccionado == c.idCorte;
        chip.etiqueta = abierto ? QStringLiteral("Activo #%1 · %2 (%3)").arg(numero).arg(quien, apertura)
                                : QStringLiteral("Turno #%1 · %2 (%3 - %4)").arg(numero).arg(quien, apertura, cierre);
        // An open shift without orders gets no count, so its chip shows the label alone; a closed
        // one with none does carry 0, which the selector prints as (0).
        if (!(abierto && cuenta == 0)) {
            chip.cuenta = cuenta;
        }
        lista.push_back(chip);
    }
    return lista;
}

} // namespace pedidos_cortes

PedidosCortesSelector::PedidosCortesSelector(PedidosProvider* provider, QWidget* parent)
    : QWidget(parent), _provider(provider) {
    setObjectName(QStringLiteral("PedidosCortesSelector"));
    _fila = filaDesplazable(this, 38);
    if (_provider) {
        connect(_provider, &PedidosProvider::changed, this, &PedidosCortesSelector::refrescar);
    }
    refrescar();
}

// Hidden without a provider, or when there are no shifts and none are loading; a low strip with a
// waiting mark while they load; the chips once there are some. The fixed height is set again in
// both visible cases because the previous refresh may have left the other one.
void PedidosCortesSelector::refrescar() {
    vaciar(_fila);
    if (!_provider) {
        hide();
        return;
    }
    const auto& cortes = _provider->cortesDelDia();
    if (cortes.empty()) {
        // Nothing loaded: no room while nothing loads, a small spinner strip while it does.
        setVisible(_provider->cargandoCortes());
        setFixedHeight(32);
        if (_provider->cargandoCortes()) {
            auto* cargando = texto(QStringLiteral("…"), 14, core::brand::textSecondary, true);
            cargando->setObjectName(QStringLiteral("cargandoCortes"));
            _fila->addStretch();
            _fila->addWidget(cargando);
            _fila->addStretch();
        }
        return;
    }
    show();
    setFixedHeight(38);
    const auto& seleccionado = _provider->idCorteSeleccionado();
    auto* todos =
        chipPedidos(QStringLiteral("corteTodos"), QStringLiteral("Todos (%1)").arg(_provider->ventas().size()),
                    core::brand::info, !seleccionado, 34);
    todos->setIcon(core::MaterialIcon("layers").icon(16, !seleccionado ? theme::color(theme::Rol::textoInverso)
                                                                       : core::brand::info));
    QPointer<PedidosProvider> p = _provider;
    connect(todos, &QPushButton::clicked, this, [p] {
        if (p) {
            p->setCorteSeleccionado(std::nullopt);
        }
    });
    _fila->addWidget(todos);
    for (const auto& c : pedidos_cortes::chips(cortes, _provider->ventas(), seleccionado, core::Clock::now().date())) {
        const QString texto = c.cuenta ? QStringLiteral("%1 (%2)").arg(c.etiqueta).arg(*c.cuenta) : c.etiqueta;
        auto* chip = chipPedidos(QStringLiteral("corte_") + c.idCorte, texto, core::brand::info, c.seleccionado, 34);
        const QColor punto = c.seleccionado ? theme::color(theme::Rol::textoInverso)
                                            : (c.abierto ? core::brand::success : core::brand::textHint);
        chip->setIcon(core::MaterialIcon("fiber_manual_record").icon(10, punto));
        connect(chip, &QPushButton::clicked, this, [p, id = c.idCorte, elegido = c.seleccionado] {
            if (p) {
                p->setCorteSeleccionado(elegido ? std::nullopt : std::optional(id));
            }
        });
        _fila->addWidget(chip);
    }
    _fila->addStretch();
}

// ---------------------------------------------------------------- car-wash average

namespace periodo_lavado {

// An absent or unknown key falls back to dia, so an unexpected value cannot leave the indicator
// without a period. Six months is accepted under two spellings, while clave writes the first of
// them; what clave writes is read back here as the same period.
PeriodoMedicionLavado fromKey(const std::optional<QString>& clave) {
    if (!clave) {
        return PeriodoMedicionLavado::dia;
    }
    if (*clave == QLatin1String("semana")) {
        return PeriodoMedicionLavado::semana;
    }
    if (*clave == QLatin1String("mes")) {
        return PeriodoMedicionLavado::mes;
    }
    if (*clave == QLatin1String("6_meses") || *clave == QLatin1String("seis_meses")) {
        return PeriodoMedicionLavado::seisMeses;
    }
    return PeriodoMedicionLavado::dia;
}

QString clave(PeriodoMedicionLavado periodo) {
    switch (periodo) {
    case PeriodoMedicionLavado::semana:
        return QStringLiteral("semana");
    case PeriodoMedicionLavado::mes:
        return QStringLiteral("mes");
    case PeriodoMedicionLavado::seisMeses:
        return QStringLiteral("6_meses");
    case PeriodoMedicionLavado::dia:
        break;
    }
    return QStringLiteral("dia");
}

QString etiqueta(PeriodoMedicionLavado periodo) {
    switch (periodo) {
    case PeriodoMedicionLavado::semana:
        return QStringLiteral("Semana");
    case PeriodoMedicionLavado::mes:
        return QStringLiteral("Mes");
    case PeriodoMedicionLavado::seisMeses:
        return QStringLiteral("6 Meses");
    case PeriodoMedicionLavado::dia:
        break;
    }
    return QStringLiteral("Día");
}

// Without statistics it returns a default metric instead of failing, so refrescar needs no
// separate case.
domain::MetricaPeriodoLavado metrica(const std::optional<domain::EstadisticaTiempoLavado>& e,
                                     PeriodoMedicionLavado periodo) {
    if (!e) {
        return {};
    }
    switch (periodo) {
    case PeriodoMedicionLavado::semana:
        return e->semana;
    case PeriodoMedicionLavado::mes:
        return e->mes;
    case PeriodoMedicionLavado::seisMeses:
        return e->seisMeses;
    case PeriodoMedicionLavado::dia:
        break;
    }
    return e->dia;
}

// Needs at least one wash and a positive average; 3 washes with an average of 0 seconds give "--"
// and not a time of zero.
QString promedio(const domain::MetricaPeriodoLavado& m) {
    return m.totalLavados >= 1 && m.promedioSegundos > 0 ? m.tiempoLegible() : QStringLiteral("--");
}

} // namespace periodo_lavado

PedidosTiempoLavadoIndicator::PedidosTiempoLavadoIndicator(PedidosProvider* provider, Fuentes fuentes, QWidget* parent)
    : QWidget(parent), _provider(provider), _fuentes(std::move(fuentes)) {
    setObjectName(QStringLiteral("PedidosTiempoLavadoIndicator"));
    const QColor cielo = theme::color(theme::Rol::cielo);
    auto* exterior = new QHBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    auto* tira = new QWidget;
    tira->setObjectName(QStringLiteral("tiraLavado"));
    tira->setAttribute(Qt::WA_StyledBackground);
    tira->setMaximumWidth(460);
    tira->setFixedHeight(44);
    tira->setStyleSheet(theme::hoja("#tiraLavado { background: @superficie; border: 1px solid @cielo(56); "
                                    "border-radius: 14px; }"));
    auto* fila = new QHBoxLayout(tira);
    fila->setContentsMargins(8, 4, 8, 4);
    fila->setSpacing(8);
    auto* icono = new QLabel;
    icono->setFixedSize(30, 30);
    icono->setAlignment(Qt::AlignCenter);
    icono->setStyleSheet(theme::hoja("background: @cieloSuave; border-radius: 8px;"));
    icono->setPixmap(core::MaterialIcon("local_car_wash").pixmap(18, cielo, devicePixelRatioF()));
    fila->addWidget(icono);
    fila->addWidget(texto(QStringLiteral("LAVADO PROM:"), 12, core::brand::textSecondary, true));
    _promedio = texto(QStringLiteral("--"), 15, core::brand::text, true);
    _promedio->setObjectName(QStringLiteral("promedioLavado"));
    fila->addWidget(_promedio);
    _cuenta = texto(QStringLiteral("(0)"), 12, core::brand::textSecondary);
    _cuenta->setObjectName(QStringLiteral("cuentaLavados"));
    fila->addWidget(_cuenta, 1);
    _periodo = new QToolButton;
    _periodo->setObjectName(QStringLiteral("periodoLavado"));
    _periodo->setToolTip(QStringLiteral("Cambiar período de medición"));
    _periodo->setPopupMode(QToolButton::InstantPopup);
    _periodo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The right-to-left layout puts the arrow after the text; left to right, the icon would come
    // before it.
    _periodo->setLayoutDirection(Qt::RightToLeft);
    _periodo->setIcon(core::MaterialIcon("expand_more").icon(16, cielo));
    _periodo->setStyleSheet(theme::hoja("QToolButton { background: @cieloSuave; color: @cielo; border: none; "
                                        "border-radius: 10px; padding: 4px 8px; font-weight: 700; } "
                                        "QToolButton::menu-indicator { image: none; }"));
    auto* menu = new QMenu(_periodo);
    _periodo->setMenu(menu);
    // Filled on opening, so the tick shows the period configured at that moment without having to
    // follow its changes. clear deletes the menu's own actions, and with them their connections,
    // so nothing accumulates from one opening to the next.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        const auto actual = periodo_lavado::fromKey(
            _fuentes.modulos ? std::optional(_fuentes.modulos->configuracion().periodoPromedioLavado) : std::nullopt);
        for (const auto p : {PeriodoMedicionLavado::dia, PeriodoMedicionLavado::semana, PeriodoMedicionLavado::mes,
                             PeriodoMedicionLavado::seisMeses}) {
            auto* a = menu->addAction(periodo_lavado::etiqueta(p));
            a->setObjectName(QStringLiteral("periodo_") + periodo_lavado::clave(p));
            if (p == actual) {
                a->setIcon(core::MaterialIcon("check").icon(16, theme::color(theme::Rol::cielo)));
                QFont f = a->font();
                f.setBold(true);
                a->setFont(f);
            }
            connect(a, &QAction::triggered, this, [this, p] { seleccionarPeriodo(p); });
        }
    });
    fila->addWidget(_periodo);
    _periodoFijo = texto(QString(), 12, core::brand::textSecondary, true);
    _periodoFijo->setObjectName(QStringLiteral("periodoLavadoFijo"));
    fila->addWidget(_periodoFijo);
    exterior->addWidget(tira);
    exterior->addStretch();
    if (_provider) {
        connect(_provider, &PedidosProvider::changed, this, &PedidosTiempoLavadoIndicator::refrescar);
    }
    if (_fuentes.modulos) {
        connect(_fuentes.modulos.get(), &ModulosProvider::changed, this, &PedidosTiempoLavadoIndicator::refrescar);
    }
    refrescar();
}

// Hides the whole strip when there is no car-wash service, and brings it back at a later notice if
// one appears.
void PedidosTiempoLavadoIndicator::refrescar() {
    if (!_provider || !_provider->hayAutolavado()) {
        hide();
        return;
    }
    show();
    const auto periodo = periodo_lavado::fromKey(
        _fuentes.modulos ? std::optional(_fuentes.modulos->configuracion().periodoPromedioLavado) : std::nullopt);
    const auto m = periodo_lavado::metrica(_provider->estadisticasLavado(), periodo);
    _promedio->setText(periodo_lavado::promedio(m));
    _cuenta->setText(QStringLiteral("(%1)").arg(m.totalLavados));
    // Without a role source, or with no role yet, the user counts as not being an administrator
    // and sees the fixed text. Both widgets get the label, so switching between them needs nothing
    // more.
    const auto rol = _fuentes.rol ? _fuentes.rol() : std::nullopt;
    const bool admin = rol == domain::UserRole::admin || rol == domain::UserRole::superAdmin;
    _periodo->setText(periodo_lavado::etiqueta(periodo));
    _periodo->setVisible(admin);
    _periodoFijo->setText(periodo_lavado::etiqueta(periodo));
    _periodoFijo->setVisible(!admin);
}

// Does not touch the labels: the new period arrives through the changed signal of the module
// holder, which calls refrescar. Without a business id or a module holder nothing is saved and the
// strip stays as it was.
void PedidosTiempoLavadoIndicator::seleccionarPeriodo(PeriodoMedicionLavado periodo) {
    Haptics::selection();
    const auto negocio = _fuentes.idNegocio ? _fuentes.idNegocio() : std::nullopt;
    if (negocio && !negocio->isEmpty() && _fuentes.modulos) {
        // The module holder shows the new period at once and restores the old one when saving fails.
        (void)_fuentes.modulos->guardarPeriodoPromedioLavado(*negocio, periodo_lavado::clave(periodo));
    }
}

} // namespace korvel::ui
