/*
 * Draws the tablet's side navigation rail and turns taps on it into signals. Data arrives through
 * setDatos, the selected section, overlay and pin through setEstado, and the pointer through the
 * enter and leave events; all four end in rebuild, which replaces the whole content only when
 * _built was cleared or the expanded state differs from the built one. The width follows a path of
 * its own: hover animates it, a pin sets it at once, and the content is laid out at its final
 * width and merely clipped. Taps change neither the section nor the pin here: they are emitted,
 * and the new state takes effect when setEstado brings it back.
 */
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/navigation/nav_icons.h"
#include "app/presentation/tablet/tablet_layout_rules.h"
#include "app/presentation/widgets/barra_en_margen.h"
#include "app/presentation/widgets/gradient_thumb.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/korvel_cached_image.h"
#include "app/presentation/widgets/live_connection_badge.h"
#include "app/presentation/widgets/notification_badge.h"
#include "app/presentation/widgets/pos/semaforo_demanda_widget.h"
#include "app/presentation/widgets/texto_entero.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

namespace {

// The top colour also rings the badge of a collapsed tile, so that the pill looks cut out of the
// rail.
const QColor kRailTop = theme::color(theme::Rol::panelOscuro);
const QColor kRailBottom = theme::color(theme::Rol::tinta);

// Takes a fraction from 0 to 1, unlike the whole numbers such as 20 or 150 passed to theme::color.
// It replaces the alpha the colour had, and works on a copy.
QColor withAlpha(QColor c, double alpha) {
    c.setAlphaF(alpha);
    return c;
}

// A label or box that reports a click (the header card, the operator row).
class Clickable : public QWidget {
public:
    // An empty onTap is allowed: the release handler tests it before calling.
    Clickable(std::function<void()> onTap, QWidget* parent = nullptr) : QWidget(parent), _onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Qt delivers the release to the widget where the press began, so a press dragged off and
        // let go outside falls out of rect() and counts as no tap.
        if (rect().contains(event->position().toPoint()) && _onTap) {
            _onTap();
        }
    }

private:
    std::function<void()> _onTap;
};

// The header card of the expanded rail: cover (or the blue gradient) under a dark shade.
class HeaderCard : public Clickable {
public:
    HeaderCard(const QString& urlPortada, std::function<void()> onTap) : Clickable(std::move(onTap)) {
        setObjectName(QStringLiteral("railHeaderCard"));
        setFixedHeight(104);
        if (!urlPortada.isEmpty()) {
            KorvelCachedImage::Options options;
            options.fit = KorvelCachedImage::Fit::cover;
            options.cornerRadius = 16;
            options.errorBuilder = [](const QString&) -> QWidget* { return nullptr; };
            _cover = new KorvelCachedImage(urlPortada, options, this);
            // Put at the bottom of the stacking order, so that the buttons and texts laid over the
            // card stay visible.
            _cover->lower();
        }
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The cover belongs to no layout, so it has to be stretched over the card by hand at each
        // resize.
        if (_cover != nullptr) {
            _cover->setGeometry(rect());
        }
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 16, 16);
        if (_cover == nullptr) {
            QLinearGradient fill(rect().topLeft(), rect().bottomRight());
            fill.setColorAt(0, core::brand::primaryLight);
            fill.setColorAt(1, core::brand::primary);
            painter.fillPath(shape, fill);
        }
        QLinearGradient shade(rect().topLeft(), rect().bottomLeft());
        shade.setColorAt(0, theme::color(theme::Rol::sombra, 20));
        shade.setColorAt(1, theme::color(theme::Rol::sombra, 150));
        painter.fillPath(shape, shade);
    }

private:
    KorvelCachedImage* _cover = nullptr;
};

// The button is returned without a parent; the layout the caller adds it to gives it one, and with
// it an owner.
QToolButton* makeRoundButton(const QString& name, const core::MaterialIcon& icon, const QColor& background) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setFixedSize(32, 32);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(icon.icon(18, theme::color(theme::Rol::textoInverso)));
    button->setIconSize(QSize(18, 18));
    // The colour is written channel by channel because QColor::name() leaves out the alpha by
    // default, and the header passes translucent backgrounds.
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 10px; background: %1; }")
                              .arg(QStringLiteral("rgba(%1,%2,%3,%4)")
                                       .arg(background.red())
                                       .arg(background.green())
                                       .arg(background.blue())
                                       .arg(background.alpha())));
    return button;
}

} // namespace

// The object name is the key TabletRail::tile searches by, so the "rail_" prefix has to match
// there. A badge of nullopt means the entry carries no count at all.
RailTile::RailTile(const PosNavItem& item, bool selected, bool expanded, std::optional<int> badge, QWidget* parent)
    : QAbstractButton(parent), _item(item), _selected(selected), _expanded(expanded), _badge(badge) {
    setObjectName(QStringLiteral("rail_") + item.id);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(48);
    if (!expanded) {
        setToolTip(item.label); // expanded, the label is on the tile itself
    }
    setAccessibleName(item.label);
}

// The label's weight depends on the selection, but it is worked out while painting, so a repaint
// is enough and no layout is touched.
void RailTile::setSelected(bool selected) {
    if (selected != _selected) {
        _selected = selected;
        update();
    }
}

QString RailTile::badgeText() const {
    return _badge ? ui::badgeText(*_badge) : QString();
}

// The 24 taken off are the two 12 px side margins that rebuild gives the tile column. The height
// repeats the fixed 48 of the constructor.
QSize RailTile::sizeHint() const {
    return {_expanded ? tablet::kRailExpandedWidth - 24 : 52, 48};
}

void RailTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so that the 1 px outline falls on whole pixels and is not cut
    // at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (_selected) {
        painter.setPen(QPen(withAlpha(core::brand::primaryLight, 0.40), 1));
        painter.setBrush(withAlpha(core::brand::primaryLight, 0.18));
        painter.drawRoundedRect(box, 13, 13);
    } else if (underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme::color(theme::Rol::textoInverso, 14));
        painter.drawRoundedRect(box, 13, 13);
    }
    const QColor glyph =
        _selected ? core::brand::primaryLight : withAlpha(theme::color(theme::Rol::textoInverso), 0.66);
    // Collapsed, the icon is centred: at the hinted width of 52 it starts at (52 - 22) / 2 = 15,
    // one pixel from the 14 of the expanded tile, so it hardly moves when the rail opens.
    const int iconX = _expanded ? 14 : (width() - 22) / 2;
    const QRect iconBox(iconX, (height() - 22) / 2, 22, 22);
    // Only whether assetIcon is empty counts: any entry that has one gets the storefront glyph.
    if (!_item.assetIcon.isEmpty()) {
        core::MaterialIcon("storefront").paint(painter, iconBox, glyph);
    } else {
        navIcon(_item.icon).paint(painter, iconBox, glyph);
    }
    const QString badge = badgeText();
    if (!_expanded) {
        if (!badge.isEmpty()) {
            QFont font = core::AppFonts::font(9, core::FontWeight::extraBold);
            // Four pixels of padding on each side, but never narrower than its height of 16: a
            // text 5 px wide gives a circle of 16, one of 11 px a pill of 19.
            const int w = std::max(16, QFontMetrics(font).horizontalAdvance(badge) + 8);
            // Overlaps the icon's upper right corner. QRect::right() is the last pixel inside, so
            // an icon at x 15 and y 13 ends at 36 and the pill starts at 30, 7.
            const QRectF pill(iconBox.right() - 6, iconBox.top() - 6, w, 16);
            painter.setPen(QPen(kRailTop, 2));
            painter.setBrush(core::brand::danger);
            painter.drawRoundedRect(pill, 8, 8);
            painter.setFont(font);
            painter.setPen(theme::color(theme::Rol::textoInverso));
            painter.drawText(pill, Qt::AlignCenter, badge);
        }
        // Collapsed, the tile shows no text; the constructor put the label in the tooltip.
        return;
    }
    // The right edge still free for the label, moved left by whatever is drawn there. In a tile
    // 200 wide it starts at 188; a badge 22 wide begins at 166 and leaves 160, so the label box,
    // which starts at 47, is 113 wide. etiquetaCompleta repeats this sum, so the fonts, minimums
    // and gaps must change in both places.
    int right = width() - 12;
    if (!badge.isEmpty()) {
        QFont font = core::AppFonts::font(11, core::FontWeight::bold);
        const int w = std::max(22, QFontMetrics(font).horizontalAdvance(badge) + 12);
        const QRectF pill(right - w, (height() - 20) / 2.0, w, 20);
        painter.setPen(Qt::NoPen);
        painter.setBrush(core::brand::danger);
        painter.drawRoundedRect(pill, 10, 10);
        painter.setFont(font);
        painter.setPen(theme::color(theme::Rol::textoInverso));
        painter.drawText(pill, Qt::AlignCenter, badge);
        right = static_cast<int>(pill.left()) - 6;
    } else if (_item.adminOnly) {
        QFont font = core::AppFonts::font(9, core::FontWeight::semiBold);
        painter.setFont(font);
        painter.setPen(withAlpha(theme::color(theme::Rol::textoInverso), 0.40));
        const int w = QFontMetrics(font).horizontalAdvance(QStringLiteral("Admin"));
        painter.drawText(QRect(right - w, 0, w, height()), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("Admin"));
        right -= w + 6;
    }
    // The clamp to 0 keeps a very narrow tile from giving the text a negative width.
    const QRect textBox(iconBox.right() + 12, 0, std::max(0, right - iconBox.right() - 12), height());
    const Etiqueta e = etiqueta(textBox.width());
    painter.setFont(e.fuente);
    painter.setPen(_selected ? theme::color(theme::Rol::textoInverso)
                             : withAlpha(theme::color(theme::Rol::textoInverso), 0.66));
    // drawText breaks at the newline because no single-line flag is passed, and centres the one or
    // two lines together.
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, e.lineas.join(u'\n'));
}

// Tries the label on one line at 14, then splits it over two at 12. The third value returned tells
// whether the whole label fits without an ellipsis. The selected weight is heavier, so the same
// label may take one line unselected and two when selected.
RailTile::Etiqueta RailTile::etiqueta(int ancho) const {
    const core::FontWeight peso = _selected ? core::FontWeight::semiBold : core::FontWeight::medium;
    const QFont una = core::AppFonts::font(14, peso);
    if (QFontMetrics(una).horizontalAdvance(_item.label) <= ancho) {
        return {una, {_item.label}, true};
    }
    // A long label ("Horarios de Atención") takes two smaller lines rather than losing its end.
    const QFont dos = core::AppFonts::font(12, peso);
    const QFontMetrics fm(dos);
    const QStringList palabras = _item.label.split(u' ', Qt::SkipEmptyParts);
    QString primera;
    int i = 0;
    for (; i < palabras.size(); ++i) {
        const QString con = primera.isEmpty() ? palabras[i] : primera + u' ' + palabras[i];
        // Words are added while they fit. The first one is taken even if it is too wide, otherwise
        // the first line would stay empty; the elision below then shortens it. When there is room
        // for "Horarios de" but not for the third word, the loop stops at i = 2 and "Atención"
        // becomes the second line.
        if (!primera.isEmpty() && fm.horizontalAdvance(con) > ancho) {
            break;
        }
        primera = con;
    }
    // Empty when all the words fit on the first line at the smaller size; the label then stays on
    // a single line.
    const QString segunda = palabras.mid(i).join(u' ');
    // Measured on the full texts, before the elision, since an elided line would always appear to
    // fit.
    const bool cabe = fm.horizontalAdvance(primera) <= ancho && fm.horizontalAdvance(segunda) <= ancho;
    QStringList lineas{fm.elidedText(primera, Qt::ElideRight, ancho)};
    if (!segunda.isEmpty()) {
        lineas << fm.elidedText(segunda, Qt::ElideRight, ancho);
    }
    return {dos, lineas, cabe};
}

// Depends on the current width(), so the answer means something only once the layout has sized the
// tile.
bool RailTile::etiquetaCompleta() const {
    if (!_expanded) {
        return true; // the label is the tooltip
    }
    // The same box as the paint: icon, gap, and the badge or the "Admin" mark on the right.
    int right = width() - 12;
    if (const QString badge = badgeText(); !badge.isEmpty()) {
        right -=
            std::max(22, QFontMetrics(core::AppFonts::font(11, core::FontWeight::bold)).horizontalAdvance(badge) + 12) +
            6;
    } else if (_item.adminOnly) {
        right -= QFontMetrics(core::AppFonts::font(9, core::FontWeight::semiBold))
                     .horizontalAdvance(QStringLiteral("Admin")) +
                 6;
    }
    // 14 + 22 - 1 is the icon's last pixel, the iconBox.right() of the paint, and 12 the gap after
    // it. A tile 200 wide with a badge 22 wide gives 160 - 35 - 12 = 113, as there.
    return etiqueta(std::max(0, right - (14 + 22 - 1) - 12)).completa;
}

TabletRail::TabletRail(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabletRail"));
    setAttribute(Qt::WA_Hover, true);
    // A frame of the width animation repaints only the strip it uncovers: the background depends on the height
    // alone and the content keeps its place.
    setAttribute(Qt::WA_StaticContents, true);
    // The property is looked up by name at run time: if it is renamed, the compiler gives no error
    // and the width stops animating.
    _animation = new QPropertyAnimation(this, "railWidth", this);
    _animation->setDuration(tablet::kRailAnimationMs);
    _animation->setEasingCurve(QEasingCurve::InOutCubic);
    // Only sets the starting width. No content exists until the first setDatos, setEstado or hover
    // calls rebuild.
    setRailWidth(tablet::kRailCollapsedWidth);
}

namespace {

// Order counts as well as content, and lists of different length are unequal because both ends are
// passed to std::equal.
bool mismasEntradas(const std::vector<PosNavItem>& a, const std::vector<PosNavItem>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const PosNavItem& x, const PosNavItem& y) {
        return x.id == y.id && x.label == y.label && x.icon == y.icon && x.assetIcon == y.assetIcon &&
               x.adminOnly == y.adminOnly && x.badge == y.badge;
    });
}

// Decides whether setDatos may skip the rebuild. Each field that the rail shows has to be compared
// here; one left out would keep its old value on screen until something else forced a rebuild.
bool mismosDatos(const RailDatos& a, const RailDatos& b) {
    return mismasEntradas(a.entradas, b.entradas) && a.admin == b.admin && a.idNegocio == b.idNegocio &&
           a.nombreNegocio == b.nombreNegocio && a.urlPortada == b.urlPortada && a.urlLogo == b.urlLogo &&
           a.pedidosHoy == b.pedidosHoy && a.ventasHoy == b.ventasHoy && a.cargandoResumen == b.cargandoResumen &&
           a.nombreOperador == b.nombreOperador && a.rolEtiqueta == b.rolEtiqueta && a.lugar == b.lugar &&
           a.realtime == b.realtime && a.negocio == b.negocio && a.horarios == b.horarios;
}

} // namespace

void TabletRail::setDatos(const RailDatos& datos) {
    // A section change refreshes the rail with the same data: nothing to build again.
    if (_built && mismosDatos(datos, _datos)) {
        return;
    }
    _datos = datos;
    // Without clearing the flag, rebuild would see the same expanded state and keep the widgets
    // made from the old data.
    _built = false;
    rebuild();
}

void TabletRail::setEstado(const QString& selectedKey, bool overlay, bool pinned) {
    // Has to be taken before _pinned is overwritten below. Inside this method the name hides the
    // signal pinChanged.
    const bool pinChanged = pinned != _pinned;
    if (selectedKey == _selectedKey && overlay == _overlay && !pinChanged && _built) {
        return;
    }
    _selectedKey = selectedKey;
    _overlay = overlay;
    _pinned = pinned;
    if (pinChanged) {
        _built = false; // the pin button and the width change with it
    }
    // Returns at once when only the selection or the overlay changed; the existing tiles are then
    // updated by the loop below.
    rebuild();
    // A new selection only moves the highlight.
    for (RailTile* t : findChildren<RailTile*>()) {
        // While an overlay is open no entry is highlighted, not even the selected one. rebuild
        // uses the same condition.
        t->setSelected(!_overlay && _selectedKey == t->item().id);
    }
    if (pinChanged) {
        // A pin applies at once: the shell lays the rail out at its new width.
        _animation->stop();
        setRailWidth(targetWidth());
    }
}

// The width the rail is heading for; _width is the one it has at this moment, which differs during
// an animation.
int TabletRail::targetWidth() const {
    return isExpanded() ? tablet::kRailExpandedWidth : tablet::kRailCollapsedWidth;
}

// Runs for the constructor, for a pin and for each animation step, so listeners to widthChanged
// can follow the movement. The stored value is also where the next animation starts.
void TabletRail::setRailWidth(int width) {
    _width = width;
    setFixedWidth(width);
    emit widthChanged(width);
}

QStringList TabletRail::entryIds() const {
    QStringList ids;
    for (const PosNavItem& item : _datos.entradas) {
        ids << item.id;
    }
    return ids;
}

// Null before the first build and for an unknown key. Do not keep the pointer: the next rebuild
// discards the tile.
RailTile* TabletRail::tile(const QString& key) const {
    return _content == nullptr ? nullptr : _content->findChild<RailTile*>(QStringLiteral("rail_") + key);
}

void TabletRail::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (_hovering) {
        return;
    }
    // Set before the two calls below, which depend on the expanded state. The full-width content
    // is built first and the widening rail then uncovers it.
    _hovering = true;
    rebuild();
    animateTo(targetWidth());
}

void TabletRail::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (!_hovering) {
        return;
    }
    _hovering = false;
    // The collapsed content appears at once, while the rail is still narrowing around it. If the
    // expanded state has not changed, rebuild keeps the content, and animateTo does nothing when
    // the width is already right.
    rebuild();
    animateTo(targetWidth());
}

void TabletRail::animateTo(int width) {
    _animation->stop();
    if (width == _width) {
        return;
    }
    // Starts from the width of the moment, so a pointer that leaves halfway through the opening
    // turns the movement round without a jump. The duration stays the same for the shorter way.
    _animation->setStartValue(_width);
    _animation->setEndValue(width);
    _animation->start();
}

void TabletRail::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, kRailTop);
    fill.setColorAt(1, kRailBottom);
    painter.fillRect(rect(), fill);
}

void TabletRail::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->size().height() != event->oldSize().height()) {
        // With static contents Qt would repaint only the newly exposed strip, and the rest would
        // keep the gradient of the old height.
        update(); // the background's gradient spans the height
    }
    if (_content != nullptr) {
        // Uses the state the content was built for, not the rail's own width, so that the frames
        // of an animation do not squeeze it.
        _content->setGeometry(0, 0, _builtExpanded ? tablet::kRailExpandedWidth : tablet::kRailCollapsedWidth,
                              height());
    }
}

void TabletRail::rebuild() {
    const bool expanded = isExpanded();
    // Makes repeated calls cheap: callers that need new widgets for the same expanded state must
    // clear _built first.
    if (_built && expanded == _builtExpanded && _content != nullptr) {
        return;
    }
    if (_content != nullptr) {
        // Hover events may still be on their way to the old tiles: let them go after this event.
        _content->hide();
        // Detached at once, so that findChildren in setEstado no longer finds the old tiles. The
        // deletion waits because a rebuild may start inside a click of one of these widgets, for
        // instance when the pin signal is answered with setEstado.
        _content->setParent(nullptr);
        _content->deleteLater();
    }
    _builtExpanded = expanded;
    _built = true;
    const int width = expanded ? tablet::kRailExpandedWidth : tablet::kRailCollapsedWidth;
    // Laid out once at the target width; the rail's own width animates and clips it.
    _content = new QWidget(this);
    _content->setObjectName(QStringLiteral("railContent"));
    auto* column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(0);
    // The header and the demand light take the same height in both states, so that expanding under the pointer
    // leaves every entry where the cashier saw it.
    auto* cabecera = makeHeader(expanded);
    cabecera->setFixedHeight(kAlturaCabecera);
    column->addWidget(cabecera);
    // Collapsed, an empty space of the same height stands in for the demand light. Without a
    // business neither is added, and the entries move up in both states alike.
    if (_datos.negocio) {
        if (expanded) {
            auto* semaforo = new SemaforoDemandaWidget(_datos.negocio, 12);
            semaforo->seguirHorarios(_datos.horarios, _datos.idNegocio);
            semaforo->setFixedHeight(alturaSemaforo());
            column->addWidget(semaforo);
        } else {
            column->addSpacing(alturaSemaforo());
        }
    }

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("railScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, #railTiles { background: transparent; }") +
                          core::AppTheme::scrollBarStyleSheet(true));
    auto* tiles = new QWidget;
    tiles->setObjectName(QStringLiteral("railTiles"));
    auto* tileColumn = new QVBoxLayout(tiles);
    tileColumn->setContentsMargins(12, 6, 12, 6);
    tileColumn->setSpacing(2);
    for (const PosNavItem& item : _datos.entradas) {
        // Marked here as well as in setEstado, because a rebuild caused by hover or new data is
        // not followed by a setEstado call.
        const bool marcado = !_overlay && _selectedKey == item.id;
        // Stays nullopt except for the orders entry, which shows today's count.
        std::optional<int> badge;
        if (item.badge == PosNavBadge::pedidos) {
            badge = _datos.pedidosHoy;
        }
        auto* tile = new RailTile(item, marcado, expanded, badge);
        // The id is copied into the lambda: item refers to an element of _datos.entradas, which
        // the next setDatos replaces.
        connect(tile, &RailTile::clicked, this, [this, key = item.id] {
            Haptics::selection();
            emit selected(key);
        });
        tileColumn->addWidget(tile);
    }
    // The scroll area stretches this widget to the viewport; the stretch takes the spare height
    // and keeps the tiles together at the top.
    tileColumn->addStretch();
    scroll->setWidget(tiles);
    // These margins repeat the ones set on tileColumn above; change them together.
    barraEnMargenDerecho(scroll, tileColumn, QMargins(12, 6, 12, 6));
    column->addWidget(scroll, 1);
    column->addWidget(makeFooter(expanded));
    // The rail has no layout, so the content gets its geometry by hand, here and in resizeEvent. A
    // child added to a parent already visible stays hidden until show() is called.
    _content->setGeometry(0, 0, width, height());
    _content->show();
}

// Measured on first use and kept; a negative value means not measured yet. The 12 must equal the
// one given to the widget in rebuild, or the entries would shift when the rail expands.
int TabletRail::alturaSemaforo() {
    if (_alturaSemaforo < 0) {
        _alturaSemaforo = SemaforoDemandaWidget::alturaConNegocio(12);
    }
    return _alturaSemaforo;
}

QWidget* TabletRail::makeHeader(bool expanded) {
    const QString nombre = _datos.nombreNegocio.isEmpty() ? QStringLiteral("Korvel") : _datos.nombreNegocio;
    const auto abrirPerfil = [this] {
        // Tested at the tap: for anyone who is not an administrator the card and the logo do
        // nothing.
        if (_datos.admin) {
            Haptics::selection();
            emit openPerfil();
        }
    };
    auto* pin = makeRoundButton(QStringLiteral("pinButton"), core::MaterialIcon("push_pin"),
                                _pinned ? core::brand::primaryLight : theme::color(theme::Rol::tinta, 140));
    pin->setToolTip(_pinned ? QStringLiteral("Desfijar menú") : QStringLiteral("Fijar menú"));
    connect(pin, &QToolButton::clicked, this, [this] {
        Haptics::selection();
        // Sends the state wanted, not the current one. _pinned changes only when setEstado comes
        // back with it.
        emit pinChanged(!_pinned);
    });

    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("RailHeader"));
    auto* layout = new QVBoxLayout(box);
    if (!expanded) {
        layout->setContentsMargins(15, 0, 15, 8);
        layout->setSpacing(8);
        GradientThumb::Options options;
        options.imageUrl = _datos.urlLogo;
        auto* tileBox = new Clickable(abrirPerfil);
        tileBox->setObjectName(QStringLiteral("railBusinessTile"));
        tileBox->setFixedSize(46, 46);
        auto* thumb = new GradientThumb(nombre, 46, options, tileBox);
        // Lets the mouse through, so that the release reaches the Clickable underneath.
        thumb->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(tileBox, 0, Qt::AlignHCenter);
        layout->addWidget(pin, 0, Qt::AlignHCenter);
        // The header has a fixed height; the stretch takes what the logo and the pin leave over.
        layout->addStretch();
        return box;
    }
    layout->setContentsMargins(12, 0, 12, 8);
    auto* card = new HeaderCard(_datos.urlPortada, abrirPerfil);
    auto* inner = new QVBoxLayout(card);
    inner->setContentsMargins(10, 8, 8, 10);
    auto* top = new QHBoxLayout;
    top->addStretch();
    // The button handles its own clicks, so the card below does not emit openPerfil a second time.
    if (_datos.admin) {
        auto* edit = makeRoundButton(QStringLiteral("editButton"), core::MaterialIcon("edit"),
                                     theme::color(theme::Rol::tinta, 140));
        edit->setToolTip(QStringLiteral("Editar negocio"));
        connect(edit, &QToolButton::clicked, this, [this] {
            Haptics::light();
            emit openPerfil();
        });
        top->addWidget(edit);
    }
    top->addWidget(pin);
    inner->addLayout(top);
    inner->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    GradientThumb::Options options;
    options.imageUrl = _datos.urlLogo;
    auto* thumb = new GradientThumb(nombre, 40, options);
    thumb->setAttribute(Qt::WA_TransparentForMouseEvents);
    bottom->addWidget(thumb);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel;
    title->setObjectName(QStringLiteral("railBusinessName"));
    title->setStyleSheet(theme::hoja("color: @textoInverso;"));
    textoEntero(title, nombre, 15, 13, core::FontWeight::extraBold, 150);
    title->setToolTip(nombre);
    texts->addWidget(title);
    auto* badge = new LiveConnectionBadge(_datos.realtime, 10, 7);
    badge->setIdNegocio(_datos.idNegocio);
    texts->addWidget(badge);
    bottom->addLayout(texts, 1);
    inner->addLayout(bottom);
    layout->addWidget(card);
    return box;
}

QWidget* TabletRail::makeFooter(bool expanded) {
    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("RailFooter"));
    footer->setAttribute(Qt::WA_StyledBackground, true);
    // The id selector confines the line to the footer; a bare rule would cascade to the widgets
    // inside it.
    footer->setStyleSheet(theme::hoja("#RailFooter { border-top: 1px solid @textoInverso(20); }"));
    auto* column = new QVBoxLayout(footer);
    column->setContentsMargins(12, 8, 12, 10);
    column->setSpacing(6);
    if (expanded && _datos.admin) {
        auto* captionRow = new QHBoxLayout;
        auto* caption = new QLabel(QStringLiteral("RESUMEN DEL TURNO"));
        caption->setFont(core::AppFonts::font(9, core::FontWeight::extraBold));
        caption->setStyleSheet(theme::hoja("color: @textoInverso(120);"));
        captionRow->addWidget(caption, 1);
        auto* refrescar = new QToolButton;
        refrescar->setObjectName(QStringLiteral("refrescarResumen"));
        refrescar->setToolTip(QStringLiteral("Refrescar"));
        refrescar->setCursor(Qt::PointingHandCursor);
        refrescar->setAutoRaise(true);
        refrescar->setFixedSize(24, 24);
        // The icon follows a refresh in progress because cargandoResumen is among the fields
        // compared in mismosDatos, so its change rebuilds the footer.
        const core::MaterialIcon icono =
            _datos.cargandoResumen ? core::MaterialIcon("autorenew") : core::MaterialIcon("refresh");
        refrescar->setIcon(icono.icon(14, theme::color(theme::Rol::textoInverso, 160)));
        refrescar->setStyleSheet(theme::hoja("QToolButton { border: none; border-radius: 6px; }"
                                             "QToolButton:hover { background: @textoInverso(20); }"));
        connect(refrescar, &QToolButton::clicked, this, &TabletRail::resumenRefrescar);
        captionRow->addWidget(refrescar);
        auto* cambiar = new QToolButton;
        cambiar->setObjectName(QStringLiteral("cambiarEmpleado"));
        cambiar->setToolTip(QStringLiteral("Cambiar de Empleado"));
        cambiar->setCursor(Qt::PointingHandCursor);
        cambiar->setAutoRaise(true);
        cambiar->setFixedSize(24, 24);
        cambiar->setIcon(core::MaterialIcon("switch_account").icon(14, theme::color(theme::Rol::textoInverso, 160)));
        cambiar->setStyleSheet(refrescar->styleSheet());
        connect(cambiar, &QToolButton::clicked, this, [this] {
            Haptics::medium();
            emit resumenCambiarEmpleado();
        });
        captionRow->addWidget(cambiar);
        column->addLayout(captionRow);
        auto* figures = new QHBoxLayout;
        // Returns a layout with no parent yet; addLayout takes it over, and its labels get their
        // parent from the footer. The name goes on the value label, so that the figure can be
        // found by it.
        const auto figure = [](const QString& name, const QString& label, const QString& value) {
            auto* box = new QVBoxLayout;
            auto* l = new QLabel(label);
            l->setFont(core::AppFonts::font(10, core::FontWeight::medium));
            l->setStyleSheet(theme::hoja("color: @textoInverso(140);"));
            auto* v = new QLabel(value);
            v->setObjectName(name);
            v->setFont(core::AppFonts::font(15, core::FontWeight::extraBold));
            v->setStyleSheet(theme::hoja("color: @textoInverso;"));
            box->addWidget(l);
            box->addWidget(v);
            return box;
        };
        figures->addLayout(
            figure(QStringLiteral("ventasHoy"), QStringLiteral("Ventas hoy"), tablet::dineroRail(_datos.ventasHoy)));
        // The same number as the badge on the orders entry.
        figures->addLayout(
            figure(QStringLiteral("pedidosHoy"), QStringLiteral("Pedidos"), QString::number(_datos.pedidosHoy)));
        column->addLayout(figures);
        auto* divider = new QWidget;
        divider->setFixedHeight(1);
        divider->setStyleSheet(theme::hoja("background: @textoInverso(20);"));
        column->addWidget(divider);
    }
    const QString nombre = _datos.nombreOperador.isEmpty() ? QStringLiteral("Usuario") : _datos.nombreOperador;
    auto* row = new Clickable([this] {
        Haptics::light();
        emit operadorTapped();
    });
    row->setObjectName(QStringLiteral("railOperatorRow"));
    row->setFixedHeight(52);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(expanded ? 4 : 3, 4, 4, 4);
    rowLayout->setSpacing(10);
    GradientThumb::Options options;
    options.radius = 999;
    auto* avatar = new GradientThumb(nombre, 40, options);
    avatar->setObjectName(QStringLiteral("railAvatar"));
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    rowLayout->addWidget(avatar);
    if (expanded) {
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        auto* name = new QLabel;
        name->setObjectName(QStringLiteral("railOperatorName"));
        name->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
        name->setStyleSheet(theme::hoja("color: @textoInverso;"));
        name->setToolTip(nombre);
        // Shortened to a fixed 140 px because the label has no real width yet during the build.
        // The font has to be set before this line, as the measure is taken from it; the tooltip
        // keeps the full name.
        name->setText(QFontMetrics(name->font()).elidedText(nombre, Qt::ElideRight, 140));
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* detail = new QLabel;
        detail->setObjectName(QStringLiteral("railOperatorDetail"));
        // Both values go into one arg call, so a "%2" inside the role's text would be left as it
        // is instead of being replaced.
        const QString detalle = QStringLiteral("%1 · %2").arg(_datos.rolEtiqueta, _datos.lugar);
        detail->setStyleSheet(theme::hoja("color: @textoInverso(140);"));
        detail->setToolTip(detalle);
        textoEntero(detail, detalle, 11, 10, core::FontWeight::medium, 130);
        detail->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(name);
        texts->addWidget(detail);
        rowLayout->addLayout(texts, 1);
        auto* chevron = new QLabel;
        // Rendered at the rail's device pixel ratio, so that the 18 px glyph stays sharp on dense
        // screens.
        chevron->setPixmap(core::MaterialIcon("expand_more")
                               .pixmap(18, theme::color(theme::Rol::textoInverso, 140), devicePixelRatioF()));
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        rowLayout->addWidget(chevron);
    }
    column->addWidget(row);
    return footer;
}

} // namespace korvel::ui
