/*
 * Shows the form's price drafts as rows, editable in one mode and selectable by the customer in
 * the other. A refresh enters through the section's `actualizar`, which matches one tile to each
 * draft id and pushes the current values into it. Edits run the other way: a tile writes the typed
 * text into the form and then calls `cambiado`, so the owner can refresh. The selection isn't
 * stored here; a tap only reports the row's id, and the result comes back as an argument of
 * `actualizar`.
 */
#include "app/presentation/screens/catalogo/widgets/preview_variantes_section.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_controles.h"
#include "app/presentation/screens/catalogo/widgets/preview_cliente.h"
#include "app/presentation/screens/catalogo/widgets/preview_piezas.h"
#include "app/presentation/screens/catalogo/widgets/producto_preview_model.h"
#include "app/presentation/widgets/ghost_add_card.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace korvel::ui {

using preview::ponerTexto;
using preview::propiedad;

namespace {

// Shared by both tile classes, which is why both take the object name `tileVariante`. The pink
// border depends on the `elegida` property, set through `propiedad` so that the rule is matched
// again.
constexpr char kHojaTile[] = "#tileVariante { background: @superficie; border: 1px solid @borde; border-radius: 12px; }"
                             " #tileVariante[elegida=\"true\"] { border: 1.5px solid @rosa; }"
                             " QLineEdit#nombreVariante { border: none; background: transparent; }"
                             " QLineEdit#precioVariante { border: 1px solid @borde; border-radius: 8px;"
                             " background: @superficieTenue; padding: 4px 6px; }"
                             " QToolButton { border: none; border-radius: 8px; background: transparent; }"
                             " QToolButton:hover { background: @peligroFondo; }";

} // namespace

// `seleccionar` becomes a member because `eventFilter` needs it later, while `cambiado` lives only
// as a copy inside each connected lambda. The form is borrowed and must outlive the tile.
VarianteTileEditable::VarianteTileEditable(ProductoFormProvider* form, QString idFila,
                                           std::function<void()> seleccionar, std::function<void()> cambiado,
                                           QWidget* parent)
    : QWidget(parent), _form(form), _id(std::move(idFila)), _seleccionar(std::move(seleccionar)) {
    setObjectName(QStringLiteral("tileVariante"));
    // A QWidget subclass doesn't paint its stylesheet background and border by itself; this
    // attribute makes Qt draw them.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja(kHojaTile));
    setMinimumHeight(52);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(12, 6, 8, 6);
    fila->setSpacing(10);
    _marca = new MarcaPreview(true);
    // The mark has to receive the mouse itself here, otherwise the filter installed below would
    // see no release. The customer's tile leaves this alone because there the whole card takes the
    // tap.
    _marca->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    _marca->setCursor(Qt::PointingHandCursor);
    _marca->installEventFilter(this);
    fila->addWidget(_marca);
    _nombre = new QLineEdit;
    _nombre->setObjectName(QStringLiteral("nombreVariante"));
    _nombre->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
    fila->addWidget(_nombre, 1);
    // Shares its place in the row with `_nombre`: both stretch, and `actualizar` shows exactly one
    // of them.
    _unico = preview::texto(QStringLiteral("Precio único del producto"), 14, core::FontWeight::semiBold,
                            theme::Rol::textoPrincipal);
    fila->addWidget(_unico, 1);
    auto* signo = preview::texto(QStringLiteral("$"), 14, core::FontWeight::bold, theme::Rol::textoSecundario);
    fila->addWidget(signo);
    _precio = preview::campoPrecio();
    _precio->setObjectName(QStringLiteral("precioVariante"));
    _precio->setFixedWidth(82);
    _precio->setAlignment(Qt::AlignRight);
    _precio->setFont(core::AppFonts::font(14, core::FontWeight::bold));
    fila->addWidget(_precio);
    _eliminar = new QToolButton;
    _eliminar->setObjectName(QStringLiteral("eliminarVariante"));
    _eliminar->setToolTip(QStringLiteral("Eliminar variante"));
    _eliminar->setFixedSize(32, 32);
    _eliminar->setIcon(core::MaterialIcon("delete_outline").icon(18, theme::color(theme::Rol::peligro)));
    fila->addWidget(_eliminar);
    // `textEdited` fires for typing but not for `setText`, so a refresh that fills the field
    // doesn't write back into the form. The index is looked up on each edit because earlier rows
    // may have gone since the tile was built.
    connect(_nombre, &QLineEdit::textEdited, this, [this, cambiado](const QString& t) {
        _form->setTextoFila(indiceActual(), ProductoFormProvider::CampoFila::nombre, t);
        cambiado();
    });
    connect(_precio, &QLineEdit::textEdited, this, [this, cambiado](const QString& t) {
        _form->setTextoFila(indiceActual(), ProductoFormProvider::CampoFila::precio, t);
        cambiado();
    });
    // When `cambiado` refreshes at once, `reconciliar` retires this tile while its own click
    // handler is still running. Its use of `deleteLater` keeps the tile alive until control is
    // back in the event loop.
    connect(_eliminar, &QToolButton::clicked, this, [this, cambiado] {
        _form->eliminarPrecio(indiceActual());
        cambiado();
    });
}

// Finds the row's present place from its fixed id. With rows a, b, c, the tile of c gets 2, and 1
// once b is deleted. The result is -1 when the form no longer has the id.
int VarianteTileEditable::indiceActual() const {
    const auto& filas = _form->estado().varianteDrafts();
    for (std::size_t i = 0; i < filas.size(); ++i) {
        if (filas[i].id == _id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool VarianteTileEditable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _marca && event->type() == QEvent::MouseButtonRelease) {
        _seleccionar();
        // Returning true ends the release here, so the mark doesn't process it too.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void VarianteTileEditable::actualizar(int indice, bool varias, bool seleccionada) {
    const auto& filas = _form->estado().varianteDrafts();
    // An index outside the drafts leaves the tile as it was.
    if (indice < 0 || indice >= static_cast<int>(filas.size())) {
        return;
    }
    const VarianteDraft& f = filas[static_cast<std::size_t>(indice)];
    _marca->set(true, seleccionada);
    // A lone price needs no name to tell it apart, so the field gives way to the fixed label; the
    // draft keeps whatever name it had.
    _nombre->setVisible(varias);
    _unico->setVisible(!varias);
    _nombre->setPlaceholderText(indice == 0 ? QStringLiteral("Nombre base (ej. Sencilla)")
                                            : QStringLiteral("Nombre (ej. Doble, Combo...)"));
    ponerTexto(_nombre, f.nombre);
    ponerTexto(_precio, f.precio);
    // The first row offers no delete button, so these buttons can't take away the last remaining
    // price.
    _eliminar->setVisible(indice >= 1);
    propiedad(this, "elegida", seleccionada);
}

VarianteTileCliente::VarianteTileCliente(std::function<void()> tocar, QWidget* parent)
    : QWidget(parent), _tocar(std::move(tocar)) {
    setObjectName(QStringLiteral("tileVariante"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja(kHojaTile));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(48);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(12, 6, 12, 6);
    fila->setSpacing(10);
    _marca = new MarcaPreview(true);
    fila->addWidget(_marca);
    _etiqueta = preview::texto({}, 14, core::FontWeight::medium, theme::Rol::textoPrincipal);
    fila->addWidget(_etiqueta, 1);
    _precio = preview::texto({}, 14, core::FontWeight::bold, theme::Rol::textoSecundario);
    fila->addWidget(_precio);
}

void VarianteTileCliente::actualizar(const QString& etiqueta, double precio, bool seleccionada) {
    _marca->set(true, seleccionada);
    ponerTexto(_etiqueta, etiqueta);
    const QFont fuente = core::AppFonts::font(14, seleccionada ? core::FontWeight::semiBold : core::FontWeight::medium);
    // Setting a font can trigger a new layout, so it is set only when the weight really changed.
    if (_etiqueta->font() != fuente) {
        _etiqueta->setFont(fuente);
    }
    ponerTexto(_precio, core::formatMetaMoney(precio));
    QPalette p = _precio->palette();
    p.setColor(QPalette::WindowText, theme::color(seleccionada ? theme::Rol::rosa : theme::Rol::textoSecundario));
    _precio->setPalette(p);
    propiedad(this, "elegida", seleccionada);
}

// Counts as a tap only when the left button is released inside the card, so dragging off it before
// letting go cancels. The callback runs last, and nothing of the tile is touched after it.
void VarianteTileCliente::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        _tocar();
    }
}

PreviewGhostVariantSection::PreviewGhostVariantSection(ProductoFormProvider* form,
                                                       std::function<void(const QString&)> seleccionar,
                                                       std::function<void()> cambiado, QWidget* parent)
    : QWidget(parent), _form(form), _seleccionar(std::move(seleccionar)), _cambiado(std::move(cambiado)) {
    setObjectName(QStringLiteral("PreviewGhostVariantSection"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    auto* cabeza = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    _titulo = preview::texto({}, 16, core::FontWeight::bold, theme::Rol::textoPrincipal);
    _subtitulo = preview::texto({}, 12, core::FontWeight::regular, theme::Rol::textoSecundario);
    textos->addWidget(_titulo);
    textos->addWidget(_subtitulo);
    cabeza->addLayout(textos, 1);
    _insignia = new preview::Insignia;
    cabeza->addWidget(_insignia, 0, Qt::AlignTop);
    v->addLayout(cabeza);
    // Each mode has its own container and layout, so switching modes only changes visibility and
    // the tiles of the other mode stay in place.
    _editables = new QWidget;
    _editablesLayout = new QVBoxLayout(_editables);
    _editablesLayout->setContentsMargins(0, 0, 0, 0);
    _editablesLayout->setSpacing(8);
    v->addWidget(_editables);
    _clientes = new QWidget;
    _clientesLayout = new QVBoxLayout(_clientes);
    _clientesLayout->setContentsMargins(0, 0, 0, 0);
    _clientesLayout->setSpacing(8);
    v->addWidget(_clientes);
    auto* cero = preview::texto(QStringLiteral("$0"), 13, core::FontWeight::bold, theme::Rol::textoTenue);
    QColor fondo = theme::color(theme::Rol::superficieApagada);
    fondo.setAlphaF(0.7);
    // The card starts without a label; `actualizar` sets it, since the wording depends on the
    // number of rows.
    _agregar = new GhostAddCard(
        {}, [this] { agregarYEnfocar(); }, fondo, cero);
    _agregar->setObjectName(QStringLiteral("agregarVariante"));
    v->addWidget(_agregar);
}

VarianteTileEditable* PreviewGhostVariantSection::tileEditable(const QString& idFila) const {
    // `find` is used because `operator[]` would insert a null tile for an unknown id. Rows not yet
    // shown in the "Editar" mode also give null.
    const auto it = _filasEdicion.find(idFila);
    return it == _filasEdicion.end() ? nullptr : it->second;
}

VarianteTileCliente* PreviewGhostVariantSection::tileCliente(const QString& idFila) const {
    const auto it = _filasCliente.find(idFila);
    return it == _filasCliente.end() ? nullptr : it->second;
}

// The order matters: the form gets the row first, then `_cambiado` gives the owner the chance to
// refresh and so create its tile, and only then can the name field be focused.
void PreviewGhostVariantSection::agregarYEnfocar() {
    _form->agregarPrecio();
    _cambiado();
    QPointer<PreviewGhostVariantSection> yo(this);
    // Focus waits for the next turn of the event loop, after the click and the refresh it caused
    // are done. The drafts are read again at that point, and the last one is taken as the new row.
    QTimer::singleShot(0, this, [yo] {
        if (!yo || yo->_form->estado().varianteDrafts().empty()) {
            return;
        }
        if (auto* tile = yo->tileEditable(yo->_form->estado().varianteDrafts().back().id)) {
            tile->nombre()->setFocus(Qt::OtherFocusReason);
        }
    });
}

void PreviewGhostVariantSection::actualizar(bool editMode, const std::optional<QString>& seleccionada) {
    const auto& e = _form->estado();
    const auto& filas = e.varianteDrafts();
    const bool varias = filas.size() > 1;
    setVisible(editMode || varias);
    // A customer has nothing to choose with a single price, so the section hides and its contents
    // stay as they were until a later refresh needs them.
    if (!editMode && !varias) {
        return;
    }
    ponerTexto(_titulo, varias ? QStringLiteral("Elige tu presentación") : QStringLiteral("Precio y presentaciones"));
    ponerTexto(_subtitulo, varias ? QStringLiteral("Selecciona un tamaño o variante")
                                  : QStringLiteral("Puedes agregar variantes (ej. Chico, Grande)"));
    // The selected id may belong to a row deleted since. With "b" selected and only a and c left,
    // this is false and the badge goes back to "Obligatorio".
    const bool elegida = seleccionada && std::any_of(filas.cbegin(), filas.cend(),
                                                     [&](const VarianteDraft& f) { return f.id == *seleccionada; });
    _insignia->setVisible(varias);
    _insignia->mostrar(elegida);
    std::vector<QString> ids;
    for (const auto& f : filas) {
        ids.push_back(f.id);
    }
    _editables->setVisible(editMode);
    _clientes->setVisible(!editMode);
    // Only the tiles of the active mode are matched and refreshed. The hidden ones may be out of
    // date, and catch up when a refresh arrives in their mode.
    if (editMode) {
        // `id` refers to an element of the local `ids`, so the inner callback copies it; a
        // captured reference would dangle once this method returns.
        preview::reconciliar<VarianteTileEditable>(_editablesLayout, 0, _filasEdicion, ids, [this](const QString& id) {
            return new VarianteTileEditable(
                _form, id, [this, id] { _seleccionar(id); }, _cambiado);
        });
        for (std::size_t i = 0; i < filas.size(); ++i) {
            // `reconciliar` has just left a tile for each id, so `operator[]` finds one and
            // inserts nothing. An empty `seleccionada` equals no id, so no row is marked then.
            _filasEdicion[filas[i].id]->actualizar(static_cast<int>(i), varias, seleccionada == filas[i].id);
        }
    } else {
        preview::reconciliar<VarianteTileCliente>(_clientesLayout, 0, _filasCliente, ids, [this](const QString& id) {
            return new VarianteTileCliente([this, id] { _seleccionar(id); });
        });
        for (std::size_t i = 0; i < filas.size(); ++i) {
            const QString nombre = filas[i].nombre.trimmed();
            // An unnamed row is labelled by its place, counted from one: the names "", " Grande "
            // and "" become "Precio base", "Grande" and "Precio 3".
            const QString etiqueta = !nombre.isEmpty() ? nombre
                                     : i == 0          ? QStringLiteral("Precio base")
                                                       : QStringLiteral("Precio ") + QString::number(i + 1);
            // A price text that `leerDecimal` can't read is shown to the customer as zero.
            _filasCliente[filas[i].id]->actualizar(etiqueta, leerDecimal(filas[i].precio).value_or(0),
                                                   seleccionada == filas[i].id);
        }
    }
    // New rows can be added only while the unit is "pza"; with another unit the existing rows
    // still show and can be edited.
    _agregar->setVisible(editMode && e.unidadMedida == QStringLiteral("pza"));
    _agregar->setLabel(varias ? QStringLiteral("Agregar otra variante de precio...")
                              : QStringLiteral("Agregar variante de precio (ej. Sencilla, Doble, Combo)..."));
}

} // namespace korvel::ui
