/*
 * Shows the categories as painted cards and reports which one was chosen or should be edited. The
 * model's rows point at categories by their position in the provider's list, so refrescar must run
 * again whenever that list changes, before the rows are read. The delegate paints from the model
 * and decides what a click means: a release on the pencil sets a flag and emits editar, and the
 * view's clicked handler then consumes the flag instead of reporting a choice. Both opening paths
 * for the category sheet need a business id and do nothing without one.
 */
#include "app/presentation/screens/catalogo/widgets/catalogo_categorias_list.h"

#include "app/core/constants/modalidades_catalogo.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/screens/catalogo/widgets/catalogo_pintura.h"
#include "app/presentation/screens/catalogo/widgets/categoria_sheet.h"
#include "app/presentation/widgets/ghost_add_card.h"
#include "app/presentation/widgets/pos/product_image_store.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

CatalogoCategoriasModel::CatalogoCategoriasModel(const CatalogoProvider* catalogo, QObject* parent)
    : QAbstractListModel(parent), _catalogo(catalogo) {}

void CatalogoCategoriasModel::refrescar(const std::vector<int>& posiciones, const QString& tipo, bool soloActivos,
                                        const std::optional<QString>& seleccion) {
    // A full reset, because cards, counts and the selected id can all change in one refresh. The
    // selection is set inside it too, so the view repaints with both already in step.
    beginResetModel();
    _tarjetas = catalogo_lista::tarjetasCategorias(_catalogo->categorias(), _catalogo->productos(), posiciones, tipo,
                                                   soloActivos);
    _seleccion = seleccion;
    endResetModel();
}

int CatalogoCategoriasModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a card, and cards have no children.
    return parent.isValid() ? 0 : static_cast<int>(_tarjetas.size());
}

// A negative position marks the card without a category and gives null. Otherwise the pointer
// reaches into the provider's list, so use it at once and don't keep it across a reload. The row
// is not range-checked here.
const domain::Categoria* CatalogoCategoriasModel::categoria(int fila) const {
    const int pos = tarjeta(fila).posicion;
    return pos >= 0 ? &_catalogo->categorias()[static_cast<std::size_t>(pos)] : nullptr;
}

// Gives each row an id, with kSinCategoria for the card that has no category, so rows can be
// compared with the selection, emitted and searched in one way.
QString CatalogoCategoriasModel::idDe(int fila) const {
    const auto* c = categoria(fila);
    return c != nullptr ? c->idCategoria : CatalogoProvider::kSinCategoria;
}

int CatalogoCategoriasModel::filaDe(const QString& id) const {
    for (int i = 0; i < rowCount(); ++i) {
        if (idDe(i) == id) {
            return i;
        }
    }
    return -1;
}

QVariant CatalogoCategoriasModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    // The delegate paints the name itself; these roles give the same text to accessibility tools
    // and other readers of the model.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        const auto* c = categoria(index.row());
        return c != nullptr ? c->nombre : QStringLiteral("Sin categoría");
    }
    if (role == Qt::UserRole) {
        return idDe(index.row());
    }
    return {};
}

// The image store is not owned and may be null; cards are then painted without a photo.
CatalogoCategoriaDelegate::CatalogoCategoriaDelegate(ProductImageStore* imagenes, QObject* parent)
    : QStyledItemDelegate(parent), _imagenes(imagenes) {}

QSize CatalogoCategoriaDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // The height must stay the same for all rows, because the view is set to uniform item sizes.
    return {option.rect.width(), kAlto};
}

// Painting, clicks and the tooltip all take the pencil's place from here with the same
// option.rect, so what is drawn is what reacts. For a card at 0,0 of 400 × 76, right() is 399 and
// the centre is y 37, which puts the pencil at x 323, y 17.
QRect CatalogoCategoriaDelegate::rectEditar(const QRect& tarjeta) {
    return {tarjeta.right() - 76, tarjeta.center().y() - 20, 40, 40};
}

void CatalogoCategoriaDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The cast is unchecked: the delegate works only on a CatalogoCategoriasModel set directly on
    // the view, not behind a proxy model.
    const auto* modelo = static_cast<const CatalogoCategoriasModel*>(index.model());
    const int fila = index.row();
    const auto& tarjeta = modelo->tarjeta(fila);
    const auto* c = modelo->categoria(fila);
    const bool seleccionada = modelo->seleccionada(fila);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF caja = QRectF(option.rect).adjusted(1, 4, -1, -4);
    // Set before anything is drawn, so a hidden category fades as a whole; the restore at the end
    // keeps the opacity from reaching the next card.
    if (c != nullptr && !c->activo) {
        p->setOpacity(0.62);
    }
    p->setPen(QPen(theme::color(seleccionada ? Rol::primario : Rol::borde), seleccionada ? 2.0 : 1.0));
    p->setBrush(theme::color(seleccionada ? Rol::primarioFondo : Rol::superficie));
    p->drawRoundedRect(caja, 14, 14);

    const QRectF mini(caja.left() + 12, caja.center().y() - 22, 44, 44);
    if (c != nullptr) {
        const QString url = c->imagenUrl.value_or(QString());
        // A null image is passed when there is no address or no store. A picture that becomes
        // ready later appears through the repaint connected to imagenLista.
        catalogo_pintura::miniatura(*p, mini, c->nombre, c->idCategoria,
                                    url.isEmpty() || _imagenes == nullptr ? QImage() : _imagenes->imagen(url));
    } else {
        p->setPen(Qt::NoPen);
        p->setBrush(theme::color(Rol::superficieApagada));
        p->drawRoundedRect(mini, 12, 12);
        core::MaterialIcon("folder_open").paint(*p, mini.adjusted(10, 10, -10, -10), theme::color(Rol::textoApagado));
    }
    const double x = mini.right() + 12;
    // The right limit of the text: just before the pencil, or before the chevron on the card that
    // has no pencil.
    const double derecha = c != nullptr ? rectEditar(option.rect).left() - 6 : caja.right() - 36;
    const QFont nombreFuente = core::AppFonts::font(15, core::FontWeight::semiBold);
    p->setFont(nombreFuente);
    p->setPen(theme::color(Rol::textoPrincipal));
    const QString nombre = c != nullptr ? c->nombre : QStringLiteral("Sin categoría");
    QStringList insignias;
    if (c != nullptr) {
        // A specific modality takes the place of the plain service badge, while "Oculta" can join
        // either, so a card has two badges at most.
        if (c->modalidadServicio != QStringLiteral("general")) {
            insignias << core::ModalidadesCatalogo::fromId(c->modalidadServicio).displayLabel();
        } else if (c->esServicio()) {
            insignias << QStringLiteral("✂️ Servicio");
        }
        if (!c->activo) {
            insignias << QStringLiteral("Oculta");
        }
    }
    const QFontMetricsF m(nombreFuente);
    // Reserves 90 px for each badge and leaves the name at least 40. In a 400 px card x is 69 and
    // derecha 317, so 248 px are free: one badge leaves 158 and two leave 68. A name 120 px wide
    // fits whole with one badge and is cut to 68 with two.
    const double anchoNombre =
        std::min(m.horizontalAdvance(nombre), std::max(40.0, derecha - x - 90.0 * insignias.size()));
    const QRectF lineaNombre(x, caja.top() + 14, anchoNombre, 22);
    p->drawText(lineaNombre, Qt::AlignLeft | Qt::AlignVCenter, m.elidedText(nombre, Qt::ElideRight, anchoNombre));
    double bx = lineaNombre.right() + 8;
    for (const auto& texto : insignias) {
        // The colour is chosen by the badge's text, so this string must match the one added above.
        const bool roja = texto == QStringLiteral("Oculta");
        bx += catalogo_pintura::pildora(*p, bx, lineaNombre.center().y(), texto,
                                        theme::color(roja ? Rol::peligroTexto : Rol::violetaTexto),
                                        theme::color(roja ? Rol::peligroSuave : Rol::violetaSuave)) +
              6;
    }
    p->setFont(core::AppFonts::font(13));
    p->setPen(theme::color(Rol::textoSecundario));
    const QString linea =
        catalogo_lista::items(tarjeta.conteo) +
        (c == nullptr ? QStringLiteral(" por organizar")
                      : (c->activo ? QStringLiteral(" · Visible en menú") : QStringLiteral(" · Oculta en menú")));
    p->drawText(QRectF(x, caja.top() + 38, derecha - x, 20), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetricsF(p->font()).elidedText(linea, Qt::ElideRight, derecha - x));
    if (c != nullptr) {
        core::MaterialIcon("edit").paint(*p, QRectF(rectEditar(option.rect)).adjusted(10, 10, -10, -10),
                                         theme::color(Rol::textoApagado));
    }
    core::MaterialIcon("chevron_right")
        .paint(*p, QRectF(caja.right() - 32, caja.center().y() - 10, 20, 20), theme::color(Rol::textoTenue));
    p->restore();
}

bool CatalogoCategoriaDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                            const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(event);
        const auto* modelo = static_cast<const CatalogoCategoriasModel*>(model);
        if (m->button() == Qt::LeftButton && modelo->categoria(index.row()) != nullptr &&
            rectEditar(option.rect).contains(m->position().toPoint())) {
            // Set while the view is still handling the release: its clicked signal follows this
            // event, and the list's handler reads the flag there to skip the choice.
            _clicEnLapiz = true;
            emit editar(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// Cards are painted, not widgets, so the pencil has no tooltip of its own and its area is tested
// by hand.
bool CatalogoCategoriaDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                          const QStyleOptionViewItem& option, const QModelIndex& index) {
    const auto* modelo = static_cast<const CatalogoCategoriasModel*>(index.model());
    if (modelo->categoria(index.row()) != nullptr && rectEditar(option.rect).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), QStringLiteral("Editar categoría"), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

CatalogoCategoriasList::CatalogoCategoriasList(ProductoFormServicios servicios, ProductImageStore* imagenes,
                                               QWidget* parent)
    : QWidget(parent), _servicios(std::move(servicios)) {
    setObjectName(QStringLiteral("CatalogoCategoriasList"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(12, 12, 12, 0);
    v->setSpacing(8);
    _nueva = new GhostAddCard(
        QStringLiteral("Nueva categoría"),
        [this] {
            const QString negocio = _servicios.idNegocio();
            if (!negocio.isEmpty()) {
                // Without a category the sheet starts a new one; the pencil's handler below passes
                // a copy of the category instead.
                CategoriaSheet::show(this, _servicios, negocio, std::nullopt);
            }
        },
        theme::color(Rol::superficieTenue, 178));
    _nueva->setObjectName(QStringLiteral("nuevaCategoria"));
    v->addWidget(_nueva);
    _vista = new QListView;
    _vista->setObjectName(QStringLiteral("listaCategorias"));
    _vista->setFrameShape(QFrame::NoFrame);
    _vista->setUniformItemSizes(true);
    // The highlighted card comes from the model's selected id, so the view's own selection stays
    // off.
    _vista->setSelectionMode(QAbstractItemView::NoSelection);
    _vista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _vista->setMouseTracking(true);
    _vista->viewport()->setAutoFillBackground(false);
    _vista->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    _modelo = new CatalogoCategoriasModel(_servicios.catalogo.get(), this);
    _delegado = new CatalogoCategoriaDelegate(imagenes, this);
    _vista->setModel(_modelo);
    _vista->setItemDelegate(_delegado);
    v->addWidget(_vista, 1);
    _vacio = new QLabel;
    _vacio->setObjectName(QStringLiteral("sinCategorias"));
    _vacio->setAlignment(Qt::AlignCenter);
    _vacio->setWordWrap(true);
    _vacio->setStyleSheet(theme::hoja("color: @textoSecundario; padding: 24px;"));
    _vacio->hide();
    v->addWidget(_vacio);
    connect(_vista, &QListView::clicked, this, [this](const QModelIndex& i) {
        if (!_delegado->tomarClicEnLapiz()) {
            emit elegida(_modelo->idDe(i.row()));
        }
    });
    connect(_delegado, &CatalogoCategoriaDelegate::editar, this, [this](int fila) {
        const auto* c = _modelo->categoria(fila);
        const QString negocio = _servicios.idNegocio();
        if (c != nullptr && !negocio.isEmpty()) {
            CategoriaSheet::show(this, _servicios, negocio, *c);
        }
    });
    // Each finished picture repaints the visible cards, which ask the store for their images
    // again.
    if (imagenes != nullptr) {
        connect(imagenes, &ProductImageStore::imagenLista, _vista->viewport(), qOverload<>(&QWidget::update));
    }
}

// The cards and the empty message take turns, and the message's text follows the kind being shown.
void CatalogoCategoriasList::refrescar(const std::vector<int>& posiciones, const catalogo_lista::Vista& vista) {
    _modelo->refrescar(posiciones, vista.tipo, vista.soloActivos, vista.categoria);
    const bool vacia = _modelo->rowCount() == 0;
    _vacio->setVisible(vacia);
    _vista->setVisible(!vacia);
    _vacio->setText(catalogo_lista::textoSinCategorias(vista.tipo));
}

// The rectangle is in the viewport's coordinates; an id without a card gives an empty one.
QRect CatalogoCategoriasList::rectDe(const QString& id) const {
    const int fila = _modelo->filaDe(id);
    return fila >= 0 ? _vista->visualRect(_modelo->index(fila)) : QRect();
}

} // namespace korvel::ui
