/*
 * Draws the modality tiles by hand and ties them to the cart in a loop: a tap writes the modality
 * to the cart, the cart's change signal triggers a refresh, and the refresh swaps the tiles whose
 * selection no longer matches. A tile's selected look is fixed at construction, so showing another
 * state means replacing the tile. The cart is the single source of the selection. The pick-up
 * dialog at the end stands apart and only turns its closing callback into a future.
 */
#include "app/presentation/widgets/pos/cart/modalidad_grid.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pos/cart/cart_views_rules.h"
#include "app/presentation/widgets/pos/modal_identificar_cliente.h"

#include <QGridLayout>
#include <QPainter>
#include <QPromise>

namespace korvel::ui {

using domain::OrderModality;

namespace {

// The position here is both the grid column and the index in _tiles. Delivery is absent, so a
// delivery cart leaves every tile unselected.
constexpr OrderModality kOfrecidas[3] = {OrderModality::local, OrderModality::llevar, OrderModality::agendar};

// The texts are UTF-8 literals, which live for the whole run, so copies of this struct can hold
// bare pointers. They need fromUtf8() before display.
struct Aspecto {
    QColor color;
    core::MaterialIcon icono;
    const char* titulo;
    const char* subtitulo;
    const char* etiquetaTablet;
};

// Called again on each paint, so colours are looked up afresh instead of being stored in the tile.
// Any modality without its own case looks like local.
Aspecto aspectoDe(OrderModality m) {
    switch (m) {
    case OrderModality::llevar:
        return {theme::color(theme::Rol::naranja), core::MaterialIcon("shopping_bag"), "Para llevar", "Cliente recoge",
                "Llevar"};
    case OrderModality::agendar:
        return {theme::color(theme::Rol::aviso), core::MaterialIcon("event_available"), "Reservar",
                "Reservar fecha y hora", "Reservar"};
    default:
        return {theme::color(theme::Rol::cian), core::MaterialIcon("restaurant"), "Local", "Cobrar o crear pedido",
                "Local"};
    }
}

// Feeds the object names, such as "modalidad_llevar"; renaming one breaks lookups or style rules
// that use it.
QString nombreDe(OrderModality m) {
    switch (m) {
    case OrderModality::llevar:
        return QStringLiteral("llevar");
    case OrderModality::domicilio:
        return QStringLiteral("domicilio");
    case OrderModality::agendar:
        return QStringLiteral("agendar");
    default:
        return QStringLiteral("local");
    }
}

QColor alpha(QColor c, double a) {
    c.setAlphaF(a);
    return c;
}

} // namespace

ModalityTile::ModalityTile(OrderModality modalidad, bool tablet, bool selected, QWidget* parent)
    : QAbstractButton(parent), _modalidad(modalidad), _tablet(tablet), _selected(selected) {
    setObjectName(QStringLiteral("modalidad_") + nombreDe(modalidad));
    setCursor(Qt::PointingHandCursor);
    setToolTip(titulo());
    setAccessibleName(titulo());
    setMinimumHeight(tablet ? 54 : 90);
}

QString ModalityTile::titulo() const {
    const Aspecto a = aspectoDe(_modalidad);
    return QString::fromUtf8(_tablet ? a.etiquetaTablet : a.titulo);
}

QSize ModalityTile::sizeHint() const {
    return _tablet ? QSize(96, 64) : QSize(110, 112);
}

// Keeps the tile's proportions as the column widens, but never below the minimum height. On the
// phone, width 110 gives 110 / 0.98 = 112; on the tablet, width 60 gives 52, which is raised to
// 54.
int ModalityTile::heightForWidth(int width) const {
    return std::max(minimumHeight(), static_cast<int>(width / (_tablet ? 1.15 : 0.98)));
}

void ModalityTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Aspecto a = aspectoDe(_modalidad);
    const bool activo = isEnabled();
    const QColor color = activo ? a.color : theme::color(theme::Rol::textoPista);
    if (!activo) {
        // The opacity stays on the painter, so it fades everything drawn after this point: box,
        // icon and texts.
        painter.setOpacity(0.45);
    }
    // The half-pixel inset centres a 1 px border on whole pixels, which keeps it sharp and inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (_selected) {
        painter.setPen(QPen(alpha(color, 0.55), 1.5));
        painter.setBrush(alpha(color, _tablet ? 0.10 : 0.08));
    } else {
        painter.setPen(QPen(theme::color(theme::Rol::borde), 1));
        painter.setBrush(activo ? theme::color(theme::Rol::superficie) : theme::color(theme::Rol::superficieTenue));
    }
    painter.drawRoundedRect(box, 12, 12);
    // A disabled tile can still be selected, when a restricted waiter opens a cart that is already
    // take-away; it then uses the hint colour chosen above.
    const QColor contenido = _selected ? color : core::brand::textSecondary;
    if (_tablet) {
        // Icon and label are placed around the middle line. At height 64 the icon spans 10 to 32
        // and the label starts at 34.
        a.icono.paint(painter, QRectF((width() - 22) / 2.0, height() / 2.0 - 22, 22, 22), contenido);
        painter.setFont(core::AppFonts::font(12, core::FontWeight::semiBold));
        painter.setPen(contenido);
        painter.drawText(QRect(4, height() / 2 + 2, width() - 8, 20), Qt::AlignHCenter | Qt::AlignTop, titulo());
        return;
    }
    const QRectF iconBox(10, 10, 34, 34);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_selected ? alpha(color, 0.18) : theme::color(theme::Rol::superficieApagada));
    painter.drawRoundedRect(iconBox, 10, 10);
    a.icono.paint(painter, iconBox.adjusted(7, 7, -7, -7), contenido);
    if (_selected) {
        core::MaterialIcon("check_circle").paint(painter, QRectF(width() - 28, 10, 18, 18), color);
    }
    painter.setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
    painter.setPen(core::brand::text);
    painter.drawText(QRect(10, 50, width() - 16, 20), Qt::AlignLeft | Qt::AlignVCenter, titulo());
    painter.setFont(core::AppFonts::font(10.5, core::FontWeight::regular));
    painter.setPen(core::brand::textSecondary);
    // The subtitle takes the height that is left, less 4 px at the bottom: at height 112 it gets
    // 38 px, from 70 to 108.
    painter.drawText(QRect(10, 70, width() - 16, height() - 74), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QString::fromUtf8(a.subtitulo));
}

ModalidadGrid::ModalidadGrid(std::shared_ptr<CartProvider> cart, std::optional<domain::UserRole> rol,
                             std::optional<bool> puedeCrearPedidosDomicilio, bool tablet, QWidget* parent)
    : QWidget(parent), _cart(std::move(cart)),
      _restringido(cart::esRolMesero(rol) && !cart::permiteModalidadesNoLocal(rol, puedeCrearPedidosDomicilio)),
      _tablet(tablet) {
    setObjectName(tablet ? QStringLiteral("TabletModalidadGrid") : QStringLiteral("ModalidadSelectorGrid"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    for (int i = 0; i < 3; ++i) {
        const OrderModality m = kOfrecidas[i];
        auto* tile = new ModalityTile(m, tablet, false);
        tile->setEnabled(m == OrderModality::local || !_restringido);
        connect(tile, &ModalityTile::clicked, this, [this, m] {
            Haptics::light();
            // The tap compares with the cart's modality at that moment, not with the tile's look.
            // With take-away set, tapping take-away clears the modality and tapping local replaces
            // it.
            _cart->setModality(_cart->state().modality() == m ? std::nullopt : std::optional(m));
        });
        grid->addWidget(tile, 0, i);
        grid->setColumnStretch(i, 1);
        _tiles[i] = tile;
    }
    connect(_cart.get(), &CartProvider::changed, this, &ModalidadGrid::refrescar);
    // All tiles start unselected, so this first pass is what shows a modality the cart already
    // has.
    refrescar();
}

// Null for a modality that isn't offered, such as delivery. Don't keep the pointer: the next
// refresh may replace that tile.
ModalityTile* ModalidadGrid::tile(OrderModality modalidad) const {
    for (auto* t : _tiles) {
        if (t->modalidad() == modalidad) {
            return t;
        }
    }
    return nullptr;
}

void ModalidadGrid::refrescar() {
    const auto actual = _cart->state().modality();
    for (int i = 0; i < 3; ++i) {
        const OrderModality m = kOfrecidas[i];
        auto* viejo = _tiles[i];
        const bool selected = actual == m;
        // Going from local to take-away replaces two tiles and leaves the reservation one
        // untouched.
        if (viejo->isSelected() == selected) {
            continue;
        }
        auto* nuevo = new ModalityTile(m, _tablet, selected);
        // The replacement starts out enabled and unconnected, so the restriction and the tap
        // handler must both be carried over.
        nuevo->setEnabled(viejo->isEnabled());
        connect(nuevo, &ModalityTile::clicked, this, [this, m] {
            Haptics::light();
            _cart->setModality(_cart->state().modality() == m ? std::nullopt : std::optional(m));
        });
        delete static_cast<QGridLayout*>(layout())->replaceWidget(viejo, nuevo); // the old one's item is ours
        // This often runs inside the old tile's own click, since the tap changes the cart, so the
        // tile must outlive the current event. It is hidden meanwhile because it is still a child
        // of the grid.
        viejo->deleteLater();
        viejo->hide();
        _tiles[i] = nuevo;
    }
}

QFuture<void> mostrarDialogoRetiro(QWidget* contexto) {
    // QPromise can't be copied but a std::function's captures must be, hence the shared pointer.
    // It also keeps the promise alive until the dialog's callback runs, after this function has
    // returned.
    auto hecho = std::make_shared<QPromise<void>>();
    hecho->start();
    ModalIdentificarCliente::mostrar(contexto, {},
                                     [hecho](const std::optional<ClienteIdentificadoResult>&) { hecho->finish(); });
    return hecho->future();
}

} // namespace korvel::ui
