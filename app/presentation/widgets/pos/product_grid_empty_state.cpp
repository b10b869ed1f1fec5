/*
 * Shows a centred card with an icon, a message and up to two buttons in place of product cards.
 * actualizar derives the case from the catalogue's products, filter and search, keeps it in _caso
 * and fills the card to match; a click on the main button then acts on that remembered case.
 * Nothing here listens to the catalogue, so the owner has to call actualizar whenever one of those
 * three changes. The business id is asked for through a function each time it is needed, never
 * stored.
 */
#include "app/presentation/widgets/pos/product_grid_empty_state.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/catalogo_provider.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

// The order of the tests decides. An empty catalogue wins over the favourites filter, so a new
// business sees the invitation to add products even while on favourites. A search typed over an
// empty catalogue gives sinProductosEnVista instead, which offers to clear it. A search of spaces
// alone counts as no search.
ProductGridEmptyState::Caso ProductGridEmptyState::resolverCaso(bool hayProductosCargados,
                                                                const std::optional<QString>& filtro,
                                                                const QString& busqueda) {
    const bool sinBusqueda = busqueda.trimmed().isEmpty();
    if (!hayProductosCargados && sinBusqueda) {
        return Caso::catalogoVacio;
    }
    if (filtro == CatalogoProvider::kFavoritos && sinBusqueda) {
        return Caso::sinFavoritos;
    }
    return Caso::sinProductosEnVista;
}

std::optional<QString> ProductGridEmptyState::categoriaPreset(const std::optional<QString>& filtro) {
    // The missing filter is tested first because the other tests dereference it. The three
    // constants are views of the grid, not category ids a product could be saved under.
    if (!filtro || *filtro == CatalogoProvider::kTop || *filtro == CatalogoProvider::kFavoritos ||
        *filtro == CatalogoProvider::kSinCategoria) {
        return std::nullopt;
    }
    return filtro;
}

// The catalogue must not be null: actualizar, called at the end, reads it without a check. The id
// function and both actions may be empty, and the buttons that depend on them are then hidden or
// do nothing.
ProductGridEmptyState::ProductGridEmptyState(CatalogoProvider* catalogo, std::function<QString()> idNegocio,
                                             Acciones acciones, QWidget* parent)
    : QWidget(parent), _catalogo(catalogo), _idNegocio(std::move(idNegocio)), _acciones(std::move(acciones)) {
    setObjectName(QStringLiteral("ProductGridEmptyState"));
    auto* fuera = new QVBoxLayout(this);
    fuera->setContentsMargins(18, 24, 18, 24);
    auto* tarjeta = new QFrame(this);
    tarjeta->setObjectName(QStringLiteral("EmptyStateCard"));
    tarjeta->setMaximumWidth(420);
    // The id selector keeps the border and background on the card itself. Without it the rule
    // would also reach the labels inside.
    tarjeta->setStyleSheet(
        theme::hoja("#EmptyStateCard { background: @superficie; border-radius: 20px; border: 1px solid "
                    "@tinta(0.08); }"));
    // One part of the spare height goes above the card and two below, so it sits a little above
    // the middle: 300 spare pixels split into 100 and 200.
    fuera->addStretch(1);
    fuera->addWidget(tarjeta, 0, Qt::AlignHCenter);
    fuera->addStretch(2);

    auto* col = new QVBoxLayout(tarjeta);
    col->setContentsMargins(28, 28, 28, 24);
    col->setSpacing(10);
    _icono = new QLabel(tarjeta);
    _icono->setFixedSize(64, 64);
    _icono->setAlignment(Qt::AlignCenter);
    // The radius is half the fixed 64 pixel side, which makes the background a circle; change both
    // together.
    _icono->setStyleSheet(theme::hoja("background: @primario(0.10); border-radius: 32px;"));
    col->addWidget(_icono, 0, Qt::AlignHCenter);
    _titulo = new QLabel(tarjeta);
    _titulo->setAlignment(Qt::AlignCenter);
    _titulo->setWordWrap(true);
    _titulo->setStyleSheet(theme::hoja("font-size: 18px; font-weight: 800; color: @textoPrincipal;"));
    col->addWidget(_titulo);
    _texto = new QLabel(tarjeta);
    _texto->setAlignment(Qt::AlignCenter);
    _texto->setWordWrap(true);
    _texto->setStyleSheet(theme::hoja("font-size: 14px; color: @textoSecundario;"));
    col->addWidget(_texto);
    col->addSpacing(6);
    _principal = new QPushButton(tarjeta);
    _principal->setObjectName(QStringLiteral("EmptyStatePrimary"));
    _principal->setCursor(Qt::PointingHandCursor);
    _principal->setMinimumHeight(44);
    _principal->setStyleSheet(theme::hoja(
        "#EmptyStatePrimary { background: @primario; color: @textoInverso; border: none; border-radius: 12px; "
        "font-weight: 700;"
        " font-size: 14px; padding: 0 18px; } #EmptyStatePrimary:hover { background: @primarioProfundo; }"));
    col->addWidget(_principal);
    _categoria = new QPushButton(QStringLiteral("O crear primero una categoría"), tarjeta);
    _categoria->setObjectName(QStringLiteral("EmptyStateCategory"));
    _categoria->setCursor(Qt::PointingHandCursor);
    _categoria->setMinimumHeight(44);
    _categoria->setStyleSheet(theme::hoja("#EmptyStateCategory { background: transparent; color: @primario; border: "
                                          "none; font-weight: 600; font-size: 14px; }"));
    col->addWidget(_categoria);

    connect(_principal, &QPushButton::clicked, this, &ProductGridEmptyState::tocarPrincipal);
    connect(_categoria, &QPushButton::clicked, this, [this] {
        // Asked again at the click, since the business may differ from the one seen when the
        // button was shown. An empty id creates nothing.
        const QString idNegocio = _idNegocio ? _idNegocio() : QString();
        if (_acciones.crearCategoria && !idNegocio.isEmpty()) {
            _acciones.crearCategoria(this, idNegocio);
        }
    });
    // Last, because it writes to every label and button made above.
    actualizar();
}

// Sets the visibility of both buttons in every case, so nothing shown for an earlier case is left
// behind. It can be called any number of times.
void ProductGridEmptyState::actualizar() {
    const QString busqueda = _catalogo->queryBusqueda();
    _caso = resolverCaso(!_catalogo->productos().empty(), _catalogo->filtroPOS(), busqueda);
    const QString idNegocio = _idNegocio ? _idNegocio() : QString();
    const bool puedeAnadir = static_cast<bool>(_acciones.anadirProducto);
    const QColor azul = core::brand::primary;
    switch (_caso) {
    case Caso::catalogoVacio:
        _icono->setPixmap(core::MaterialIcon("inventory_2").pixmap(32, azul, devicePixelRatioF()));
        _titulo->setText(QStringLiteral("Tu catálogo está vacío"));
        _texto->setText(QStringLiteral("Añade tu primer producto o servicio para empezar a vender en el POS y ver "
                                       "cómo luce para tus clientes."));
        _principal->setText(QStringLiteral("Añadir producto"));
        _principal->setVisible(puedeAnadir);
        _categoria->setVisible(!idNegocio.isEmpty() && static_cast<bool>(_acciones.crearCategoria));
        break;
    case Caso::sinFavoritos:
        _icono->setPixmap(core::MaterialIcon("star_border").pixmap(32, azul, devicePixelRatioF()));
        _titulo->setText(QStringLiteral("Sin favoritos aún"));
        _texto->setText(
            QStringLiteral("Para añadir a favoritos, deja presionado algún producto o servicio en el catálogo."));
        _principal->setVisible(false);
        _categoria->setVisible(false);
        break;
    case Caso::sinProductosEnVista:
        _icono->setPixmap(core::MaterialIcon("search_off").pixmap(32, azul, devicePixelRatioF()));
        _titulo->setText(QStringLiteral("Sin productos en esta vista"));
        _texto->setText(QStringLiteral("No hay coincidencias con el filtro o búsqueda actual."));
        // The same trimmed test as in tocarPrincipal; the two must agree, or the label would
        // promise one action and the click do another. The clear button needs no outside action,
        // so it shows even when anadirProducto is empty.
        if (!busqueda.trimmed().isEmpty()) {
            _principal->setText(QStringLiteral("Limpiar búsqueda"));
            _principal->setVisible(true);
        } else {
            _principal->setText(QStringLiteral("Añadir producto"));
            _principal->setVisible(puedeAnadir);
        }
        _categoria->setVisible(false);
        break;
    }
}

void ProductGridEmptyState::tocarPrincipal() {
    // Clearing the search ends the click here. In the other cases, and in this one with no search,
    // the button adds a product.
    if (_caso == Caso::sinProductosEnVista && !_catalogo->queryBusqueda().trimmed().isEmpty()) {
        _catalogo->clearQueryBusqueda();
        return;
    }
    if (!_acciones.anadirProducto) {
        return;
    }
    // The form may answer after this widget or the catalogue is gone, so the callback holds
    // guarded pointers and its own copy of the id function instead of using this.
    QPointer<ProductGridEmptyState> vivo = this;
    QPointer<CatalogoProvider> catalogo = _catalogo;
    auto idNegocio = _idNegocio;
    _acciones.anadirProducto(this, categoriaPreset(_catalogo->filtroPOS()), [vivo, catalogo, idNegocio](bool guardado) {
        // The id is read when the form answers, not when it opened. The catalogue is reloaded only
        // after a save, with the widget and the provider still alive and a business selected; a
        // cancelled form changes nothing.
        const QString id = idNegocio ? idNegocio() : QString();
        if (guardado && vivo && catalogo && !id.isEmpty()) {
            catalogo->cargarCatalogo(id);
        }
    });
}

} // namespace korvel::ui
