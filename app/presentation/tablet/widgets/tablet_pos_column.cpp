/*
 * Builds the selling column: a top bar with table title, search and buttons, then banners,
 * category chips and a product grid supplied by the caller. The table, the search text and the
 * chosen filter live in the cart and the catalogue; input is written there, and their changed
 * signals bring the column up to date. Cart changes go through seguirCarrito to the title and the
 * editing banner, and catalogue changes go through alCambiarCatalogo to the search field, the
 * chips and the grid. The sync button runs an asynchronous load, one at a time, and reports its
 * end with sincronizado.
 */
#include "app/presentation/tablet/widgets/tablet_pos_column.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/tablet/tablet_layout_rules.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/notification_badge.h"
#include "app/presentation/widgets/pos/banner_edicion_pedido.h"
#include "app/presentation/widgets/pos/categorias_sheet.h"
#include "app/presentation/widgets/pos/category_chips.h"
#include "app/presentation/widgets/pos/filtrar_productos_pos.h"
#include "app/presentation/widgets/pos/mobile_bridge_banner.h"
#include "app/presentation/widgets/pos/pos_search_bar.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace korvel::ui {

// The table title; a tap opens the table chooser while it is active.
class TituloMesa : public QWidget {
public:
    explicit TituloMesa(std::function<void()> onTap) : _onTap(std::move(onTap)) {}

    void setActivo(bool activo) {
        // An empty callback keeps the title inactive whatever is asked for, so _onTap is never
        // called while empty.
        _activo = activo && _onTap;
        setCursor(_activo ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }

protected:
    // The tap counts on release and only inside the title, so dragging off it before letting go
    // cancels the tap.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (_activo && rect().contains(event->position().toPoint())) {
            _onTap();
        }
    }

private:
    std::function<void()> _onTap;
    bool _activo = false;
};

namespace {

QToolButton* botonCuadrado(const QString& name, const core::MaterialIcon& icon, const QString& tooltip) {
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setToolTip(tooltip);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(icon.icon(20, core::brand::text));
    b->setIconSize(QSize(20, 20));
    b->setFixedSize(44, 44);
    b->setStyleSheet(
        theme::hoja("QToolButton { background: @superficie; border: 1px solid @borde; border-radius: 12px; }"
                    "QToolButton:hover { background: @superficieApagada; }"));
    return b;
}

// The top bar: the title, the search and the buttons in one row; where that row is too narrow for a usable search
// (a pinned rail beside the ticket on a small laptop), the search takes a row of its own below, so the title and
// the buttons keep their width.
class BarraSuperior : public QWidget {
public:
    BarraSuperior() {
        auto* filas = new QVBoxLayout(this);
        filas->setContentsMargins(0, 0, 0, 0);
        filas->setSpacing(10);
        _arriba = new QHBoxLayout;
        _arriba->setContentsMargins(0, 0, 0, 0);
        _arriba->setSpacing(10);
        filas->addLayout(_arriba);
        _filas = filas;
    }

    QHBoxLayout* arriba() const { return _arriba; }

    // `busqueda` goes after the title; the bar lays out again on every width.
    void ponerBusqueda(QWidget* busqueda) {
        // Index 1 requires the title to be in the row already; buttons added later go after the
        // search. disponer relies on the same index.
        _busqueda = busqueda;
        _arriba->insertWidget(1, busqueda, 1);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        disponer();
    }

private:
    // The width of one row with a search of two thirds of its own width.
    int anchoEnUnaFila() const {
        // The search is counted apart from the other widgets, so the result is the same in both
        // arrangements and the bar does not flip between them. With a search hint of 300 and
        // visible widgets of 120, 44, 110 and 44 at spacing 10, this gives 200 + 130 + 54 + 120 +
        // 54 = 558: a bar 557 wide moves the search down, one 558 wide keeps a single row.
        int total = _busqueda->sizeHint().width() * 2 / 3;
        for (int i = 0; i < _arriba->count(); ++i) {
            QWidget* w = _arriba->itemAt(i)->widget();
            if (w != nullptr && w != _busqueda && !w->isHidden()) {
                total += std::max(w->sizeHint().width(), w->minimumSizeHint().width()) + _arriba->spacing();
            }
        }
        return total;
    }

    void disponer() {
        if (_busqueda == nullptr) {
            return;
        }
        const bool abajo = width() < anchoEnUnaFila();
        const bool estaAbajo = _arriba->indexOf(_busqueda) < 0;
        if (abajo == estaAbajo) {
            return;
        }
        if (abajo) {
            _arriba->removeWidget(_busqueda);
            // The stretch fills the slot the search had, so the title stays at the left and the
            // buttons at the right.
            _arriba->insertStretch(1, 1);
            _filas->addWidget(_busqueda);
        } else {
            _filas->removeWidget(_busqueda);
            // takeAt hands the item to the caller, hence the delete. Left in place, the stretch
            // would share the row with the search, and each further move down would add another.
            delete _arriba->takeAt(1); // the stretch
            _arriba->insertWidget(1, _busqueda, 1);
        }
    }

    QVBoxLayout* _filas = nullptr;
    QHBoxLayout* _arriba = nullptr;
    QWidget* _busqueda = nullptr;
};

} // namespace

TabletPosColumn::TabletPosColumn(Dependencias deps, Grid grid, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _grid(std::move(grid)) {
    setObjectName(QStringLiteral("TabletPosColumn"));
    _columna = new QVBoxLayout(this);
    _columna->setContentsMargins(16, 14, 16, 0);
    _columna->setSpacing(10);
    _columna->addWidget(makeTopBar());

    // Hidden while empty, so the column gives it no spacing.
    _columna->addWidget(new MobileBridgeBanner);
    if (_deps.avisoProductos != nullptr) {
        _columna->addWidget(_deps.avisoProductos);
    }
    _chipsBox = new QWidget;
    auto* chipsLayout = new QVBoxLayout(_chipsBox);
    chipsLayout->setContentsMargins(0, 0, 0, 0);
    _columna->addWidget(_chipsBox);
    if (_grid.widget != nullptr) {
        _columna->addWidget(_grid.widget, 1);
    } else {
        _columna->addStretch(1);
    }
    connect(_deps.catalogo.get(), &CatalogoProvider::changed, this, &TabletPosColumn::alCambiarCatalogo);
    // The title and the editing banner follow the cart (a table chosen, an order loaded for editing or left).
    connect(_deps.cart.get(), &CartProvider::changed, this, &TabletPosColumn::seguirCarrito);
    // These first calls need the widgets built above: seguirCarrito uses the title and the table
    // label, reconstruirChips the chip box. refiltrar already calls the grid's mostrar, so that
    // callback runs before this constructor has returned.
    seguirCarrito();
    reconstruirChips();
    refiltrar();
}

QWidget* TabletPosColumn::makeTopBar() {
    auto* bar = new BarraSuperior;
    bar->setObjectName(QStringLiteral("barraSuperior"));
    QHBoxLayout* h = bar->arriba();
    auto* titulo = new TituloMesa(_deps.onTableTap);
    _titulo = titulo;
    titulo->setObjectName(QStringLiteral("tituloMesa"));
    auto* tv = new QHBoxLayout(titulo);
    tv->setContentsMargins(0, 0, 0, 0);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(0);
    auto* caption = new QLabel(QStringLiteral("PUNTO DE VENTA"));
    caption->setFont(core::AppFonts::font(10, core::FontWeight::extraBold));
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::textSecondary.name()));
    auto* mesa = new QLabel;
    _mesa = mesa;
    mesa->setObjectName(QStringLiteral("mesa"));
    mesa->setFont(core::AppFonts::font(18, core::FontWeight::extraBold));
    mesa->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::text.name()));
    // The title keeps its whole width; the search bar beside it gives way on a narrower window.
    caption->setMinimumWidth(caption->sizeHint().width());
    textos->addWidget(caption);
    textos->addWidget(mesa);
    tv->addLayout(textos);
    if (_deps.onTableTap) {
        _chevron = new QLabel;
        _chevron->setObjectName(QStringLiteral("chevronMesa"));
        _chevron->setPixmap(core::MaterialIcon("expand_more").pixmap(18, core::brand::textSecondary));
        tv->addWidget(_chevron);
    }
    h->addWidget(titulo);

    // The selling screens' one search bar: F3 / Ctrl+F jump into it, Escape clears it and then leaves it.
    PosSearchBar::Opciones opcionesBusqueda;
    opcionesBusqueda.sugerencia = QStringLiteral("Buscar producto o código…");
    auto* barraBusqueda = new PosSearchBar(std::move(opcionesBusqueda));
    _busqueda = barraBusqueda->campo();
    _busqueda->setObjectName(QStringLiteral("buscarProducto"));
    // A column built anew shows the search the grid is filtered by.
    _busqueda->setText(_deps.catalogo->queryBusqueda());
    _buscando = !_busqueda->text().isEmpty();
    // Connected only after the stored query was put in the field, so restoring it does not send it
    // back to the catalogue.
    connect(_busqueda, &QLineEdit::textChanged, this, [this](const QString& texto) {
        // Set before the catalogue is called: when the user empties the field, text and flag are
        // both blank by the time the query is cleared, so alCambiarCatalogo has no resync to
        // schedule.
        _buscando = !texto.isEmpty();
        if (texto.isEmpty()) {
            _deps.catalogo->clearQueryBusqueda();
        } else {
            _deps.catalogo->setQueryBusqueda(texto);
        }
    });
    bar->ponerBusqueda(barraBusqueda);

    _sync = botonCuadrado(QStringLiteral("sincronizar"), core::MaterialIcon("sync"),
                          QStringLiteral("Sincronizar catálogo"));
    connect(_sync, &QToolButton::clicked, this, &TabletPosColumn::sincronizarAhora);
    h->addWidget(_sync);

    auto* escanear = new QPushButton(QStringLiteral("Escanear"));
    escanear->setObjectName(QStringLiteral("escanear"));
    escanear->setCursor(Qt::PointingHandCursor);
    escanear->setIcon(core::MaterialIcon("qr_code_scanner").icon(18, core::brand::primary));
    escanear->setMinimumHeight(44);
    escanear->setStyleSheet(
        theme::hoja("QPushButton { background: @primarioFondo; color: %1; border: 1px solid @primarioBorde; "
                    "border-radius: 22px; padding: 0 14px; font-weight: 700; }")
            .arg(core::brand::primary.name()));
    connect(escanear, &QPushButton::clicked, this, [this] {
        Haptics::light();
        if (_deps.onScan) {
            _deps.onScan();
        }
    });
    h->addWidget(escanear);

    // Only these two roles can lose the bell, and only when the operator's data says they receive
    // no app notifications. With no operator set the bell stays.
    const bool ocultarCampana = (_deps.rol == domain::UserRole::mesero || _deps.rol == domain::UserRole::lavador) &&
                                _deps.operador && !_deps.operador->puedeRecibirNotificacionesApp;
    if (!ocultarCampana) {
        _campana = botonCuadrado(QStringLiteral("notificaciones"), core::MaterialIcon("notifications"),
                                 QStringLiteral("Notificaciones"));
        auto* badge = new NotificationBadge(_deps.notifCount, core::brand::danger, _campana);
        badge->setObjectName(QStringLiteral("insigniaNotificaciones"));
        badge->move(24, 2);
        connect(_campana, &QToolButton::clicked, this, [this] {
            if (_deps.onToggleNotifs) {
                _deps.onToggleNotifs();
            }
        });
        h->addWidget(_campana);
    }
    return bar;
}

void TabletPosColumn::seguirCarrito() {
    const CartState& s = _deps.cart->state();
    const QString mesa = s.mesa().value_or(QStringLiteral("Mostrador"));
    if (_mesa->text() != mesa) {
        _mesa->setText(mesa);
        // The minimum follows the text, so a longer table name widens the title instead of being
        // cut, and a shorter one gives the width back.
        _mesa->setMinimumWidth(_mesa->sizeHint().width());
    }
    // The table chooser is not offered while an order is being edited.
    const bool editando = s.editingVentaId().has_value();
    _titulo->setActivo(!editando);
    if (_chevron != nullptr) {
        _chevron->setVisible(!editando);
    }
    if (!editando) {
        retirarBanner(_columna, _banner);
        return;
    }
    if (_banner == nullptr) {
        // The title's parent is the top bar, whose layout took it over, so the banner lands
        // directly below the bar.
        _columna->insertWidget(_columna->indexOf(_titulo->parentWidget()) + 1, makeBannerEdicion());
    }
    // The folio is set on each cart change, so loading another order while the banner is up
    // updates it. The cast holds because makeBannerEdicion is where _banner gets its object.
    static_cast<BannerEdicionPedido*>(_banner)->setFolio(s.editingFolio().value_or(QString()));
}

QWidget* TabletPosColumn::makeBannerEdicion() {
    auto* banner = new BannerEdicionPedido(true);
    // Cancelling clears the cart and does not touch the banner; seguirCarrito takes it away once
    // the cart reports no sale being edited.
    connect(banner, &BannerEdicionPedido::cancelar, this, [this] { _deps.cart->clear(); });
    _banner = banner;
    return _banner;
}

void TabletPosColumn::alCambiarCatalogo() {
    // Choosing a chip empties the catalogue's search text but not the field: bring the field in step after
    // the current event.
    if (_deps.catalogo->queryBusqueda().isEmpty() && (!_busqueda->text().isEmpty() || _buscando) &&
        !_resincronizarCampo) {
        _resincronizarCampo = true;
        QTimer::singleShot(0, this, [guard = QPointer<TabletPosColumn>(this)] {
            if (guard == nullptr) {
                return;
            }
            guard->_resincronizarCampo = false;
            if (!guard->_busqueda->text().isEmpty()) {
                // Without the blocker, clearing the field would run the textChanged handler and
                // call clearQueryBusqueda for a field that is only being brought in step.
                const QSignalBlocker blocker(guard->_busqueda);
                guard->_busqueda->clear();
            }
            guard->_buscando = false;
        });
    }
    reconstruirChips();
    refiltrar();
}

void TabletPosColumn::reconstruirChips() {
    const auto restringido = catalogoRestringidoDe(_deps.operador);
    const auto categorias = categoriasParaChips(*_deps.catalogo, restringido);
    const bool sinCategoria = ofrecerSinCategoria(*_deps.catalogo, restringido);
    const QString seleccionada = _deps.catalogo->filtroPOS().value_or(CatalogoProvider::kTop);
    // The signature holds what the chip row depends on. With "c1" selected, the no-category chip
    // offered and two categories, it reads "c1|s|c1:Bebidas|c2:Postres". A catalogue change that
    // alters none of this keeps the existing row.
    QString firma = seleccionada + (sinCategoria ? QStringLiteral("|s") : QStringLiteral("|n"));
    for (const auto& c : categorias) {
        firma += QLatin1Char('|') + c.idCategoria + QLatin1Char(':') + c.nombre;
    }
    if (firma == _firmaChips && _chips != nullptr) {
        return;
    }
    _firmaChips = firma;
    if (_chips != nullptr) {
        // A tap on a chip can lead here through the old row's own signal, so the row is deleted
        // later rather than at once; hiding it meanwhile keeps two rows from showing.
        _chips->hide();
        _chips->deleteLater();
    }
    _chips = new CategoryChips(*_deps.catalogo, categorias, seleccionada, sinCategoria);
    connect(_chips, &CategoryChips::elegida, this, &TabletPosColumn::elegirChip);
    connect(_chips, &CategoryChips::categoriasRequested, this,
            [this] { CategoriasSheet::show(this, *_deps.catalogo, catalogoRestringidoDe(_deps.operador)); });
    _chipsBox->layout()->addWidget(_chips);
}

void TabletPosColumn::elegirChip(const QString& key) {
    // Only the filter is written here. The chips and the grid follow when the catalogue announces
    // the change.
    const AccionChip accion = accionDeChip(key, _deps.catalogo->filtroPOS());
    _deps.catalogo->setFiltroPOS(accion.filtro);
}

void TabletPosColumn::refiltrar() {
    _visibles = filtrarProductosPos(*_deps.catalogo, catalogoRestringidoDe(_deps.operador));
    // Grows on every call, even when the filtered list comes out the same, so it numbers the
    // deliveries to the grid and not distinct contents.
    ++_generacion;
    if (_grid.mostrar) {
        _grid.mostrar(_visibles, _generacion);
    }
}

void TabletPosColumn::girarIconoSync(bool girando) {
    if (!girando) {
        if (_giro != nullptr) {
            _giro->stop();
        }
        // Stopping leaves the last rotated frame on the button, so the upright icon is put back.
        _sync->setIcon(core::MaterialIcon("sync").icon(20, core::brand::text));
        return;
    }
    if (_giro == nullptr) {
        // One turn a second, blue, while the reloads run.
        _giro = new QVariantAnimation(this);
        _giro->setStartValue(0.0);
        _giro->setEndValue(360.0);
        _giro->setDuration(1000);
        _giro->setLoopCount(-1);
        connect(_giro, &QVariantAnimation::valueChanged, this, [this](const QVariant& grados) {
            const QPixmap icono = core::MaterialIcon("sync").pixmap(20, core::brand::primaryLight);
            QPixmap girado(icono.size());
            // With the ratio copied, painting uses logical units: at ratio 2 an icon of 40 by 40
            // pixels still has its centre at (10, 10).
            girado.setDevicePixelRatio(icono.devicePixelRatio());
            girado.fill(Qt::transparent);
            QPainter p(&girado);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            const QPointF centro(10, 10);
            // Moving the origin to the centre and back makes the icon turn in place; a bare rotate
            // would swing it around the top left corner.
            p.translate(centro);
            p.rotate(grados.toDouble());
            p.translate(-centro);
            p.drawPixmap(0, 0, icono);
            p.end();
            _sync->setIcon(QIcon(girado));
        });
    }
    _giro->start();
}

void TabletPosColumn::sincronizarAhora() {
    // The flag is held from the tap until the load or the timer ends, so further taps do not start
    // a second load.
    if (_sincronizando) {
        return;
    }
    Haptics::medium();
    _sincronizando = true;
    girarIconoSync(true);
    const QString idNegocio = _deps.idNegocio ? _deps.idNegocio() : QString();
    QPointer<TabletPosColumn> guard(this);
    // Ends a real load, with no error meaning success. The flag and the icon are reset before
    // sincronizado is emitted, so a listener finds the column ready for another sync. The signal
    // goes out after a failure too.
    const auto terminar = [guard](std::optional<QString> error) {
        if (guard == nullptr) {
            return;
        }
        guard->_sincronizando = false;
        guard->girarIconoSync(false);
        if (error) {
            SnackBar::show(guard, QStringLiteral("Error al sincronizar: ") + *error, SnackBar::Kind::error);
        } else {
            SnackBar::show(guard, QStringLiteral("Catálogo y notificaciones sincronizados."), SnackBar::Kind::success);
        }
        emit guard->sincronizado();
    };
    if (idNegocio.isEmpty()) {
        // Nothing to load: the icon turns once and stops without a message.
        QTimer::singleShot(400, this, [guard] {
            if (guard != nullptr) {
                guard->_sincronizando = false;
                guard->girarIconoSync(false);
                emit guard->sincronizado();
            }
        });
        return;
    }
    // As a child of the column the watcher is destroyed with it, and then the handler below never
    // runs; the load itself is not cancelled by that.
    auto* watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [watcher, terminar] {
        std::optional<QString> error;
        try {
            // The future is already finished, so this does not block. It is called because it
            // rethrows an exception stored by the load, which the finished signal does not carry.
            watcher->future().waitForFinished();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        watcher->deleteLater();
        terminar(error);
    });
    // Set after connecting, so that a load that ends at once still delivers finished to the
    // handler.
    watcher->setFuture(_deps.catalogo->sincronizarCatalogo(idNegocio));
}

} // namespace korvel::ui
