/*
 * Shows an extracted category as a collapsible card with one small card per product. A click on
 * the header toggles the body, which is built on the first opening and then filled with product
 * cards in batches from the event loop. Edit and delete clicks leave through the callbacks handed
 * in by the owner; the cards do not change the menu data themselves. Products are identified to
 * those callbacks by their position in the category the card was built from.
 */
#include "app/presentation/screens/auth/widgets/menu_onboarding/menu_review_cards.h"

#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/domain/entities/catalogo/menu_ai_limites.h"
#include "app/presentation/screens/auth/widgets/menu_onboarding/menu_onboarding_piezas.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using namespace menu_onboarding;
using theme::Rol;

namespace {

// The product cards take their look from one sheet on the category's body, not one sheet each: a category of
// many products opens at once.
QString hojaProductos() {
    // The selectors match the object names given by texto, botonTarjeta and the product card, so a
    // renamed widget silently loses its look. The [problema="true"] rule reads the dynamic
    // property set in the card's constructor and, being more specific, wins over the plain card
    // rule.
    return theme::hoja(
        "#MenuProductReviewCard { background: @superficie; border: 1px solid @borde; border-radius: 12px; }"
        "#MenuProductReviewCard[problema=\"true\"] { background: @peligroFondo; border: 1px solid @peligroBorde; }"
        "QLabel { background: transparent; }"
        "QLabel#nombreProducto { color: @tinta; font-size: 14px; font-weight: 700; }"
        "QLabel#descripcionProducto { color: @textoSecundario; font-size: 12px; }"
        "QLabel#problemaProducto { color: @peligro; font-size: 12px; font-weight: 700; }"
        "QLabel#productoSimple { color: @textoTenue; font-size: 11px; font-weight: 600; }"
        "QLabel#precioProducto { color: @exitoTexto; background: @exitoFondo; border-radius: 9px; padding: 2px 8px; "
        "font-size: 11px; font-weight: 700; }"
        "QLabel#insigniaVariantes { color: @infoTexto; background: @primarioFondo; border-radius: 9px; "
        "padding: 2px 8px; font-size: 11px; font-weight: 700; }"
        "QLabel#insigniaGrupos { color: @violetaTexto; background: @violetaFondo; border-radius: 9px; "
        "padding: 2px 8px; font-size: 11px; font-weight: 700; }"
        "QPushButton#editarProducto { background: @superficie; border: 1px solid @borde; border-radius: 8px; }"
        "QPushButton#eliminarProducto { background: @peligroFondo; border: 1px solid @peligroBorde; "
        "border-radius: 8px; }");
}

// Sets no style of its own: `nombre` picks the rule in hojaProductos that colours and sizes the
// label.
QLabel* texto(const QString& contenido, const char* nombre, bool envolver = false) {
    auto* l = new QLabel(contenido);
    l->setObjectName(QLatin1String(nombre));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(envolver);
    return l;
}

// At most two lines of `contenido` in `ancho` pixels, the last cut with an ellipsis.
QLabel* dosLineas(const QString& contenido, const char* nombre, int ancho) {
    auto* l = texto(contenido, nombre, true);
    const QFontMetrics metrica(l->font());
    // The text is measured as one single line against twice the width. With `ancho` 220 the
    // threshold is 440 pixels; at an average character width of 7, a longer text is cut to 440 -
    // 28 = 412. The four characters held back allow for the space word wrapping leaves at the end
    // of a line.
    if (metrica.horizontalAdvance(contenido) > ancho * 2) {
        l->setText(metrica.elidedText(contenido, Qt::ElideRight, ancho * 2 - metrica.averageCharWidth() * 4));
    }
    return l;
}

// Takes a finished icon and sets no sheet, unlike botonIcono, so that many cards can share both
// the drawn icon and the body's sheet.
QPushButton* botonTarjeta(const QIcon& icono, const QString& tooltip, const char* nombre) {
    auto* b = new QPushButton;
    b->setObjectName(QLatin1String(nombre));
    b->setIcon(icono);
    b->setToolTip(tooltip);
    b->setAccessibleName(tooltip);
    b->setFixedSize(30, 30);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

// Lays out one product from top to bottom: name and price, description, problem, then badges and
// buttons. The content is read once here, so showing an edited product takes a new card.
MenuProductReviewCard::MenuProductReviewCard(const domain::ProductoExtraido& producto, std::function<void()> editar,
                                             std::function<void()> eliminar, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("MenuProductReviewCard"));
    // A QWidget subclass does not paint a sheet's background and border without this attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    const QString problema = domain::problemaProducto(producto);
    // Set during construction, before the sheet is applied to the card; changing the property
    // later would need the style to be polished again to show.
    setProperty("problema", !problema.isEmpty());
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(12, 10, 12, 10);
    col->setSpacing(6);
    auto* fila = new QHBoxLayout;
    fila->addWidget(dosLineas(producto.nombre, "nombreProducto", 220), 1);
    _precio = texto(core::formatPlainMoney(producto.precioBase), "precioProducto");
    fila->addWidget(_precio, 0, Qt::AlignTop);
    col->addLayout(fila);
    // The description may be missing or just blanks; both cases add no row, so no empty gap
    // appears.
    if (producto.descripcion && !producto.descripcion->trimmed().isEmpty()) {
        col->addWidget(dosLineas(*producto.descripcion, "descripcionProducto", 240));
    }
    // An empty text means the product has no problem; `_problema` gets a label only in the other
    // case.
    if (!problema.isEmpty()) {
        _problema = texto(problema, "problemaProducto", true);
        col->addWidget(_problema);
    }
    auto* insignias = new QHBoxLayout;
    insignias->setSpacing(6);
    if (!producto.variantes.empty()) {
        insignias->addWidget(texto(QStringLiteral("%1 var").arg(producto.variantes.size()), "insigniaVariantes"));
    }
    if (!producto.modificadores.empty()) {
        insignias->addWidget(texto(QStringLiteral("%1 mod").arg(producto.modificadores.size()), "insigniaGrupos"));
    }
    // Shown only when both lists are empty: a product with 2 variants and no modifier groups gets
    // just the "2 var" badge.
    if (producto.variantes.empty() && producto.modificadores.empty()) {
        insignias->addWidget(texto(QStringLiteral("Producto simple"), "productoSimple"));
    }
    insignias->addStretch();
    // The two icons are drawn once per run.
    static const QIcon iconoEditar = core::MaterialIcon("edit").icon(18, theme::color(Rol::textoMedio));
    static const QIcon iconoEliminar = core::MaterialIcon("delete_outline").icon(18, theme::color(Rol::peligro));
    _editar = botonTarjeta(iconoEditar, QStringLiteral("Editar producto"), "editarProducto");
    _eliminar = botonTarjeta(iconoEliminar, QStringLiteral("Eliminar producto"), "eliminarProducto");
    // Queued, so the callback runs from the event loop once the button has finished handling its
    // click, and whatever it does to the cards does not happen inside the button's own event. A
    // call still waiting is dropped if this card is destroyed first.
    connect(_editar, &QPushButton::clicked, this, std::move(editar), Qt::QueuedConnection);
    connect(_eliminar, &QPushButton::clicked, this, std::move(eliminar), Qt::QueuedConnection);
    insignias->addWidget(_editar);
    insignias->addWidget(_eliminar);
    col->addLayout(insignias);
}

// Only exactly 1 takes the singular; an empty category reads "0 productos detectados".
QString MenuCategoryReviewCard::textoConteo(int productos) {
    return productos == 1 ? QStringLiteral("1 producto detectado")
                          : QStringLiteral("%1 productos detectados").arg(productos);
}

// Builds the header straight away and leaves the body to setExpanded. A category without products
// gets the warning colours on its icon and count instead of the primary ones.
MenuCategoryReviewCard::MenuCategoryReviewCard(const domain::CategoriaExtraida& categoria, bool wide, bool expanded,
                                               Acciones acciones, QWidget* parent)
    : QWidget(parent), _categoria(categoria), _wide(wide), _expanded(expanded), _acciones(std::move(acciones)) {
    setObjectName(QStringLiteral("MenuCategoryReviewCard"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#MenuCategoryReviewCard { background: @superficie; border: 1px solid @borde; "
                              "border-radius: 14px; }"));
    const bool conProductos = !categoria.productos.empty();
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    _cabecera = new QWidget;
    _cabecera->setObjectName(QStringLiteral("cabeceraCategoria"));
    _cabecera->setCursor(Qt::PointingHandCursor);
    // The header is a plain QWidget without a clicked signal, so eventFilter turns its mouse
    // releases into toggles.
    _cabecera->installEventFilter(this);
    auto* fila = new QHBoxLayout(_cabecera);
    fila->setContentsMargins(14, 12, 14, 12);
    fila->setSpacing(10);
    auto* icono = new QLabel;
    const Rol acento = conProductos ? Rol::primario : Rol::aviso;
    icono->setPixmap(core::MaterialIcon("restaurant_menu").pixmap(20, theme::color(acento), devicePixelRatioF()));
    icono->setAlignment(Qt::AlignCenter);
    icono->setFixedSize(38, 38);
    icono->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;")
                             .arg(theme::css(conProductos ? Rol::primarioFondo : Rol::avisoFondo)));
    fila->addWidget(icono);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* nombre = etiqueta(QString(), 15, Rol::tinta, 800);
    nombre->setObjectName(QStringLiteral("nombreCategoria"));
    nombre->setWordWrap(false);
    nombre->setText(categoria.nombre);
    nombre->setMinimumWidth(40);
    // The Ignored policy keeps a long name from widening the card: the label takes whatever the
    // row leaves, down to 40 pixels, and the text is clipped there.
    nombre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    textos->addWidget(nombre);
    _conteo = etiqueta(textoConteo(static_cast<int>(categoria.productos.size())), 12,
                       conProductos ? Rol::textoSecundario : Rol::avisoTexto, 600);
    _conteo->setObjectName(QStringLiteral("conteoCategoria"));
    textos->addWidget(_conteo);
    fila->addLayout(textos, 1);
    _editar = botonIcono(core::MaterialIcon("edit"), QStringLiteral("Editar categoría"), Rol::textoMedio);
    _editar->setObjectName(QStringLiteral("editarCategoria"));
    _eliminar = botonIcono(core::MaterialIcon("delete_outline"), QStringLiteral("Eliminar categoría"), Rol::peligro);
    _eliminar->setObjectName(QStringLiteral("eliminarCategoria"));
    // Queued for the same reason as on the product cards. The lambda looks up `_acciones` when it
    // runs, so the callback must be set by then.
    connect(
        _editar, &QPushButton::clicked, this, [this] { _acciones.editarCategoria(); }, Qt::QueuedConnection);
    connect(
        _eliminar, &QPushButton::clicked, this, [this] { _acciones.eliminarCategoria(); }, Qt::QueuedConnection);
    fila->addWidget(_editar);
    fila->addWidget(_eliminar);
    _chevron = new QLabel;
    _chevron->setObjectName(QStringLiteral("chevron"));
    fila->addWidget(_chevron);
    col->addWidget(_cabecera);
    // Must come last: it draws into `_chevron` and, when the card starts open, appends the body to
    // the layout made above.
    setExpanded(expanded);
}

// Opens or closes the card without emitting expandedChanged, so code calling it directly gets no
// signal back; only a header click emits. Closing just hides the body, so reopening reuses the
// cards already made.
void MenuCategoryReviewCard::setExpanded(bool abierto) {
    _expanded = abierto;
    _chevron->setPixmap((abierto ? core::MaterialIcon("expand_less") : core::MaterialIcon("expand_more"))
                            .pixmap(22, theme::color(Rol::textoSecundario), devicePixelRatioF()));
    if (abierto && _cuerpo == nullptr) {
        construirCuerpo();
    }
    if (_cuerpo != nullptr) {
        _cuerpo->setVisible(abierto);
    }
}

// Runs once per card, guarded by the null check on `_cuerpo` in setExpanded. In an empty category
// it puts a notice in place of the grid, so `_rejilla` is not created and agregarTarjetas must not
// be called.
void MenuCategoryReviewCard::construirCuerpo() {
    _cuerpo = new QWidget;
    _cuerpo->setObjectName(QStringLiteral("cuerpoCategoria"));
    _cuerpo->setStyleSheet(hojaProductos());
    auto* col = new QVBoxLayout(_cuerpo);
    col->setContentsMargins(14, 0, 14, 14);
    col->setSpacing(10);
    auto* divisor = new QFrame;
    divisor->setFrameShape(QFrame::HLine);
    divisor->setStyleSheet(theme::hoja("color: @borde;"));
    col->addWidget(divisor);
    if (_categoria.productos.empty()) {
        auto* vacio = etiqueta(QStringLiteral("No hay productos en esta categoría."), 13, Rol::avisoTexto, 600);
        vacio->setObjectName(QStringLiteral("sinProductos"));
        vacio->setStyleSheet(
            theme::hoja("color: @avisoTexto; background: @avisoFondo; border-radius: 10px; padding: 12px; "
                        "font-size: 13px; font-weight: 600;"));
        col->addWidget(vacio);
    } else {
        _rejilla = new QGridLayout;
        _rejilla->setHorizontalSpacing(12);
        _rejilla->setVerticalSpacing(_wide ? 12 : 10);
        const int columnas = _wide ? 2 : 1;
        // Equal stretch shares the width evenly between the columns.
        for (int c = 0; c < columnas; ++c) {
            _rejilla->setColumnStretch(c, 1);
        }
        col->addLayout(_rejilla);
        agregarTarjetas();
    }
    // Gives the body its parent before setExpanded calls setVisible on it; without a parent it
    // would open as a window of its own.
    layout()->addWidget(_cuerpo);
}

// Adds the next batch, resuming at `_tarjetasHechas`. If kTarjetasPorTurno were 10, a category of
// 25 products would be filled as 0 to 9, 10 to 19 and 20 to 24. It does not look at `_expanded`,
// so filling goes on even if the card is closed meanwhile.
void MenuCategoryReviewCard::agregarTarjetas() {
    const int columnas = _wide ? 2 : 1;
    const int total = static_cast<int>(_categoria.productos.size());
    const int hasta = std::min(total, _tarjetasHechas + kTarjetasPorTurno);
    for (int j = _tarjetasHechas; j < hasta; ++j) {
        const domain::ProductoExtraido& producto = _categoria.productos[static_cast<std::size_t>(j)];
        // The lambdas capture `j` and the product by value, so the edit callback receives the
        // product as this card shows it, and neither depends on the loop's variables.
        auto* tarjeta = new MenuProductReviewCard(
            producto, [this, j, producto] { _acciones.editarProducto(j, producto); },
            [this, j] { _acciones.eliminarProducto(j); });
        // Fills row by row: with two columns, product 5 lands in row 2, column 1; with one column,
        // in row 5, column 0.
        _rejilla->addWidget(tarjeta, j / columnas, j % columnas);
    }
    _tarjetasHechas = hasta;
    // A long category opens at once with its first cards; the others follow on the next turns of the loop.
    if (_tarjetasHechas < total) {
        // Having `this` as the context cancels the pending call if the card is destroyed before
        // the next turn.
        QTimer::singleShot(0, this, &MenuCategoryReviewCard::agregarTarjetas);
    }
}

// Releases over the header's icon and labels also arrive here, because those labels leave mouse
// events unhandled and they pass up to the parent. The edit and delete buttons consume their own
// clicks, so using them does not toggle the card.
bool MenuCategoryReviewCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _cabecera && event->type() == QEvent::MouseButtonRelease) {
        const auto* raton = static_cast<QMouseEvent*>(event);
        // The widget that was pressed still gets the release when the pointer has been dragged
        // away, so the position check lets the user cancel by letting go outside the header.
        if (raton->button() == Qt::LeftButton && _cabecera->rect().contains(raton->position().toPoint())) {
            setExpanded(!_expanded);
            // Emitted after the toggle, so listeners receive the new state.
            emit expandedChanged(_expanded);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace korvel::ui
