/*
 * Draws the row of category chips and decides whether uncategorised products deserve one. The row
 * is put together once, in its constructor, from the categories and the selected key it is given,
 * and the catalogue is used there only for colours. A chip's selection is fixed when it is
 * created, so showing another selection takes a new row. Clicks leave the row as signals; the row
 * itself changes no filter.
 */
#include "app/presentation/widgets/pos/category_chips.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/utils/natural_compare.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pos/filtrar_productos_pos.h"

#include <QPainter>
#include <QSet>

#include <algorithm>

namespace korvel::ui {

// True as soon as one product passes every test, and false for an empty catalogue. A product
// counts as uncategorised when its category is empty or its id is not among the catalogue's
// categories. The ids are gathered without looking at whether a category is active, so a product
// of a listed but inactive one does not count.
bool ofrecerSinCategoria(const CatalogoProvider& catalogo, const std::optional<CatalogoRestringido>& restringido) {
    QSet<QString> ids;
    for (const auto& c : catalogo.categorias()) {
        ids.insert(c.idCategoria);
    }
    const CatalogoProvider::CategoriasActivas activas = catalogo.categoriasActivasParaFiltrar();
    return std::any_of(catalogo.productos().begin(), catalogo.productos().end(), [&](const domain::Producto& p) {
        const QString categoria = p.idCategoria.value_or(QString());
        // Without a restriction every product passes this part; with one, the product's id must be
        // in its set.
        return p.activo && activas.contiene(p.idCategoria) && (!restringido || restringido->productos.contains(p.id)) &&
               (categoria.isEmpty() || !ids.contains(categoria));
    });
}

CategoryChip::CategoryChip(const QString& key, const QString& label, const QString& icon, std::optional<QColor> color,
                           bool selected, QWidget* parent)
    : QAbstractButton(parent), _key(key), _icon(icon), _color(color), _selected(selected) {
    setObjectName(QStringLiteral("chip_") + key);
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFont(core::AppFonts::font(13, selected ? core::FontWeight::bold : core::FontWeight::semiBold));
    setAccessibleName(label);
}

// The 28 covers the padding at both ends and the 22 the icon or dot with its gap. A text 60 wide
// with an icon asks for 110; paintEvent then leaves it 110 - 36 - 12 = 62. Wider chips stop at 260
// and their text is elided.
QSize CategoryChip::sizeHint() const {
    const int texto = fontMetrics().horizontalAdvance(text());
    const bool marca = !_icon.isEmpty() || _color.has_value();
    return {std::min(texto + 28 + (marca ? 22 : 0), 260), 38};
}

void CategoryChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = _color.value_or(core::brand::primary);
    // Insetting by half a pixel centres the one-pixel outline on whole pixels, so it stays sharp
    // and inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
    } else {
        painter.setPen(QPen(theme::color(theme::Rol::borde), 1));
        painter.setBrush(underMouse() ? theme::color(theme::Rol::superficieTenue)
                                      : theme::color(theme::Rol::superficie));
    }
    // The radius is half of the 38 height, which rounds the ends fully.
    painter.drawRoundedRect(box, 19, 19);
    int x = 14;
    const QColor contenido = _selected ? theme::color(theme::Rol::textoInverso) : core::brand::text;
    // A category chip has both an icon and a colour: it shows the icon when selected and the dot
    // otherwise. A chip without a colour shows its icon in both states.
    if (!_icon.isEmpty() && (_selected || !_color)) {
        if (const auto icon = core::MaterialIcon::fromName(_icon)) {
            icon->paint(painter, QRectF(x, (height() - 16) / 2.0, 16, 16),
                        _selected ? theme::color(theme::Rol::textoInverso) : core::brand::textSecondary);
        }
        // The space is used even if the icon name is not recognised, in step with the width that
        // sizeHint() reserves.
        x += 22;
    } else if (_color) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*_color);
        painter.drawEllipse(QRectF(x + 3, height() / 2.0 - 4, 8, 8));
        // The same advance as for the icon, so the label starts at the same place in either state.
        x += 22;
    }
    // The pen has to be set again, because the dot and the selected background leave it at NoPen,
    // which would draw no text.
    painter.setPen(contenido);
    painter.setFont(font());
    painter.drawText(QRect(x, 0, width() - x - 12, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(text(), Qt::ElideRight, width() - x - 12));
}

CategoryChips::CategoryChips(CatalogoProvider& catalogo, const std::vector<domain::Categoria>& categorias,
                             const QString& seleccionada, bool sinCategoria, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("CategoryChips"));
    auto* flow = new FlowLayout(this, 8);
    // This chip opens the full list and is no filter: it is never selected and has its own signal
    // in place of elegida.
    auto* todas = new CategoryChip(QStringLiteral("__categorias__"), QStringLiteral("Categorías"),
                                   QStringLiteral("category"), std::nullopt, false);
    connect(todas, &CategoryChip::clicked, this, [this] {
        Haptics::medium();
        emit categoriasRequested();
    });
    flow->addWidget(todas);
    // The helper refers to the constructor's locals, but the click handler inside it copies the
    // key, since clicks come after the constructor has returned.
    const auto agregar = [&](const QString& key, const QString& label, const QString& icon,
                             std::optional<QColor> color) {
        // Selection is an exact match of keys; a key that fits no chip leaves the row with none
        // highlighted.
        auto* chip = new CategoryChip(key, label, icon, color, key == seleccionada);
        connect(chip, &CategoryChip::clicked, this, [this, key] {
            Haptics::selection();
            emit elegida(key);
        });
        flow->addWidget(chip);
    };
    agregar(CatalogoProvider::kFavoritos, QStringLiteral("Favoritos"), QStringLiteral("star"), std::nullopt);
    agregar(CatalogoProvider::kTop, QStringLiteral("Todo"), QStringLiteral("grid_view"), std::nullopt);
    // Inactive categories are dropped and the rest sorted in a copy, leaving the caller's list as
    // it was.
    std::vector<domain::Categoria> ordenadas;
    for (const auto& c : categorias) {
        if (c.activo) {
            ordenadas.push_back(c);
        }
    }
    std::stable_sort(ordenadas.begin(), ordenadas.end(), [](const domain::Categoria& a, const domain::Categoria& b) {
        return core::compareNatural(a.nombre, b.nombre) < 0;
    });
    for (const auto& c : ordenadas) {
        agregar(c.idCategoria, c.nombre, QStringLiteral("sell"),
                catalogo.getColorForCategoria(c.idCategoria, c.nombre));
    }
    if (sinCategoria) {
        agregar(CatalogoProvider::kSinCategoria, QStringLiteral("Sin categoría"), QStringLiteral("label_off"),
                std::nullopt);
    }
}

// Follows the layout order, so the key of the "Categorías" chip comes first even though it names
// no filter.
QStringList CategoryChips::keys() const {
    QStringList out;
    for (int i = 0; i < layout()->count(); ++i) {
        if (auto* chip = qobject_cast<CategoryChip*>(layout()->itemAt(i)->widget())) {
            out << chip->key();
        }
    }
    return out;
}

// Null when the row has no chip for the key.
CategoryChip* CategoryChips::chip(const QString& key) const {
    return findChild<CategoryChip*>(QStringLiteral("chip_") + key);
}

} // namespace korvel::ui
