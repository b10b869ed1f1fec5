/*
 * Supplies and draws the rows of the catalogue lists. The model's rows hold indices into a
 * catalogue it only references, so names and flags are read at each data() call and a changed flag
 * needs a repaint, not new rows. The delegate gets what it draws through the model's roles and
 * tests mouse releases against the same zones it painted. It changes no data itself: taps leave
 * through its callbacks, and the new look appears once the model signals a change.
 */
#include "app/presentation/screens/configuracion/widgets/b2c_catalogo_modelo.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/screens/configuracion/widgets/b2c_catalogo_reglas.h"
#include "app/presentation/widgets/pintura_tarjeta.h"

#include <QMouseEvent>
#include <QPainter>

namespace korvel::ui {

using theme::Rol;

// Keeps a reference, not a copy, so the catalogue must outlive the model.
B2cCatalogoModelo::B2cCatalogoModelo(const visibilidad_b2c::Catalogo& catalogo, QObject* parent)
    : QAbstractListModel(parent), _catalogo(catalogo) {}

// The indices in `filas` must fit the catalogue as it stands, since data() uses them unchecked.
// The reset makes attached views drop their old indexes.
void B2cCatalogoModelo::setFilas(std::vector<Fila> filas) {
    beginResetModel();
    _filas = std::move(filas);
    endResetModel();
}

void B2cCatalogoModelo::refrescar() {
    // With no rows the last index would be row -1, which is not a valid index.
    if (!_filas.empty()) {
        emit dataChanged(index(0), index(rowCount() - 1));
    }
}

// `row` must be in range, as fila() does not check it. Callers choose what no id means: the panel
// ignores a switch tap but maps a header or tile tap to its key for products without a category.
std::optional<QString> B2cCatalogoModelo::idDe(int row) const {
    const Fila& f = fila(row);
    if (f.tipo == Tipo::producto) {
        return _catalogo.productos[f.producto].id;
    }
    return f.categoria ? std::optional(_catalogo.categorias[*f.categoria].idCategoria) : std::nullopt;
}

int B2cCatalogoModelo::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(_filas.size());
}

QVariant B2cCatalogoModelo::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    // Products give no kDetalle or kMarcada; the empty QVariant reads as "" and false, which
    // paint() relies on.
    const Fila& f = fila(index.row());
    if (f.tipo == Tipo::producto) {
        const domain::Producto& p = _catalogo.productos[f.producto];
        switch (role) {
        case Qt::DisplayRole:
            return p.nombre;
        case kPublicado:
            return p.publicadoB2c;
        case kAtenuado:
            return b2c_catalogo::categoriaOculta(_catalogo, p);
        case kConInterruptor:
            return true;
        case kTipo:
            return static_cast<int>(f.tipo);
        default:
            return {};
        }
    }
    // Null for the group without a category, which therefore gets a fixed name and neither switch
    // nor clock.
    const domain::Categoria* c = f.categoria ? &_catalogo.categorias[*f.categoria] : nullptr;
    switch (role) {
    case Qt::DisplayRole:
        return c ? c->nombre : QStringLiteral("Sin categoría");
    case kPublicado:
        return c ? c->publicadoB2c : true;
    case kAtenuado:
        return false;
    case kConInterruptor:
        return c != nullptr;
    case kDetalle:
        // With 12 products a tile says "12 productos"; a header gives "12", which paint() wraps in
        // brackets after the name.
        return f.tipo == Tipo::mosaico ? QStringLiteral("%1 productos").arg(f.cuenta) : QString::number(f.cuenta);
    case kMarcada:
        return f.abierta;
    case kTipo:
        return static_cast<int>(f.tipo);
    default:
        return {};
    }
}

// Takes the full row, not the inset card. In a row spanning x 0 to 399 the switch covers 339 to
// 390.
QRect B2cCatalogoDelegado::zonaInterruptor(const QRect& fila) {
    return QRect(fila.right() - 60, fila.center().y() - 22, 52, 44);
}

// In that same row the clock covers x 291 to 334, leaving 4 px before the switch, so the two zones
// never overlap.
QRect B2cCatalogoDelegado::zonaReloj(const QRect& fila) {
    return QRect(fila.right() - 108, fila.center().y() - 22, 44, 44);
}

QSize B2cCatalogoDelegado::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto tipo = static_cast<B2cCatalogoModelo::Tipo>(index.data(B2cCatalogoModelo::kTipo).toInt());
    // The view gives every row its full width; the hint only sets the height.
    (void)option;
    // paint() trims 3 px above and below, so the visible cards are 46 and 58 px high with 6 px
    // between neighbours.
    return {1, tipo == B2cCatalogoModelo::Tipo::producto ? 52 : 64};
}

void B2cCatalogoDelegado::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto tipo = static_cast<B2cCatalogoModelo::Tipo>(index.data(B2cCatalogoModelo::kTipo).toInt());
    const bool atenuado = index.data(B2cCatalogoModelo::kAtenuado).toBool();
    const bool interruptor = index.data(B2cCatalogoModelo::kConInterruptor).toBool();
    const bool marcada = index.data(B2cCatalogoModelo::kMarcada).toBool();
    const QRect r = option.rect.adjusted(8, 3, -8, -3);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so card, switch, clock and text all fade together.
    p->setOpacity(atenuado ? 0.45 : 1.0);
    // kMarcada means selected on a tile but open on a header, where it only picks the arrow.
    const bool seleccion = tipo == B2cCatalogoModelo::Tipo::mosaico && marcada;
    p->setPen(QPen(theme::color(seleccion ? Rol::primario : Rol::borde), seleccion ? 2 : 1));
    p->setBrush(theme::color(seleccion                                   ? Rol::primarioFondo
                             : tipo == B2cCatalogoModelo::Tipo::producto ? Rol::superficie
                                                                         : Rol::superficieTenue));
    // The half pixel puts a 1 px border on whole pixels, which keeps it sharp under antialiasing.
    p->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

    // Right limit of the text. For a row from 0 to 399 it is 383, or 287 when the clock and switch
    // take their space.
    int derecha = r.right() - 8;
    if (interruptor) {
        pintura::interruptor(*p, QRectF(zonaInterruptor(option.rect)),
                             index.data(B2cCatalogoModelo::kPublicado).toBool(), core::brand::primary);
        const QRect reloj = zonaReloj(option.rect);
        core::MaterialIcon("schedule")
            .paint(*p, QRectF(reloj).adjusted(11, 11, -11, -11), theme::color(Rol::textoSecundario));
        derecha = reloj.left() - 4;
    }
    int izquierda = r.left() + 14;
    if (tipo == B2cCatalogoModelo::Tipo::cabecera) {
        const core::MaterialIcon flecha =
            marcada ? core::MaterialIcon("expand_less") : core::MaterialIcon("expand_more");
        flecha.paint(*p, QRectF(izquierda, r.center().y() - 10, 20, 20), theme::color(Rol::textoSecundario));
        izquierda += 28;
    }
    const QString detalle = index.data(B2cCatalogoModelo::kDetalle).toString();
    QFont nombre = core::AppFonts::font(tipo == B2cCatalogoModelo::Tipo::producto ? 13 : 14,
                                        tipo == B2cCatalogoModelo::Tipo::producto ? core::FontWeight::medium
                                                                                  : core::FontWeight::bold);
    p->setFont(nombre);
    p->setPen(theme::color(Rol::textoPrincipal));
    QRect texto(izquierda, r.top(), derecha - izquierda, r.height());
    if (!detalle.isEmpty() && tipo == B2cCatalogoModelo::Tipo::mosaico) {
        // Tiles use two lines: the name ends just below the centre and the count starts under it.
        texto.setBottom(r.center().y() + 2);
        // Must be measured before the smaller font of the second line is set.
        const QString elidido = p->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, texto.width());
        p->drawText(texto, Qt::AlignLeft | Qt::AlignBottom, elidido);
        p->setFont(core::AppFonts::font(12, core::FontWeight::regular));
        p->setPen(theme::color(Rol::textoSecundario));
        p->drawText(QRect(izquierda, r.center().y() + 4, texto.width(), r.height() / 2 - 4),
                    Qt::AlignLeft | Qt::AlignTop, detalle);
    } else {
        QString nombreTexto = index.data().toString();
        if (!detalle.isEmpty()) {
            // Added before eliding, so a long header name loses its count first.
            nombreTexto += QStringLiteral("  (%1)").arg(detalle);
        }
        p->drawText(texto, Qt::AlignLeft | Qt::AlignVCenter,
                    p->fontMetrics().elidedText(nombreTexto, Qt::ElideRight, texto.width()));
    }
    p->restore();
}

// Acts on release only. Returning true marks the tap as handled, so a tap on the switch or clock
// never also opens or selects the card.
bool B2cCatalogoDelegado::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease) {
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    const auto* raton = static_cast<QMouseEvent*>(event);
    if (raton->button() != Qt::LeftButton) {
        return false;
    }
    const QPoint punto = raton->position().toPoint();
    if (index.data(B2cCatalogoModelo::kConInterruptor).toBool()) {
        if (zonaInterruptor(option.rect).contains(punto)) {
            if (alInterruptor) {
                // Passes the value wanted, the opposite of the one shown.
                alInterruptor(index, !index.data(B2cCatalogoModelo::kPublicado).toBool());
            }
            return true;
        }
        if (zonaReloj(option.rect).contains(punto)) {
            if (alReloj) {
                alReloj(index);
            }
            return true;
        }
    }
    // Reached too by taps at the right edge of rows without a switch. Product rows do nothing
    // outside their two zones.
    const auto tipo = static_cast<B2cCatalogoModelo::Tipo>(index.data(B2cCatalogoModelo::kTipo).toInt());
    if (tipo != B2cCatalogoModelo::Tipo::producto && alTocar) {
        alTocar(index);
        return true;
    }
    return false;
}

} // namespace korvel::ui
