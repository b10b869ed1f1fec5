/*
 * Shows the provider's extracted menu as a header, a scrolling column of category cards and a
 * footer, or a notice when the menu has no categories. Nothing is patched in place: reconstruir
 * takes the old widgets out of the layout and builds new ones when the provider emits changed or
 * the width mode flips. Edits and deletions go from a card's callback to the provider by index,
 * and the provider's signal brings the redraw. The step itself holds just the open flags, by
 * position, so the menu data has a single owner.
 */
#include "app/presentation/screens/auth/widgets/menu_onboarding/menu_review_step.h"

#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/domain/entities/catalogo/menu_ai_limites.h"
#include "app/presentation/providers/menu_onboarding_provider.h"
#include "app/presentation/screens/auth/widgets/menu_onboarding/edit_extracted_category_dialog.h"
#include "app/presentation/screens/auth/widgets/menu_onboarding/edit_extracted_product_dialog.h"
#include "app/presentation/screens/auth/widgets/menu_onboarding/menu_onboarding_piezas.h"
#include "app/presentation/screens/auth/widgets/menu_onboarding/menu_review_cards.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace korvel::ui {

using namespace menu_onboarding;
using theme::Rol;

namespace {

// The label is made without a parent; it gets one from the widget whose layout it ends up in.
QLabel* pildora(const QString& texto, const QString& nombre) {
    auto* l = new QLabel(texto);
    l->setObjectName(nombre);
    l->setStyleSheet(theme::hoja("color: @primario; background: @primarioFondo; border: 1px solid @primarioBorde; "
                                 "border-radius: 12px; padding: 4px 12px; font-size: 12px; font-weight: 700;"));
    return l;
}

} // namespace

MenuReviewStep::MenuReviewStep(std::shared_ptr<MenuOnboardingProvider> provider, bool wide,
                               std::function<void()> resubir, std::function<void()> confirmar, QWidget* parent)
    : QWidget(parent), _provider(std::move(provider)), _wide(wide), _resubir(std::move(resubir)),
      _confirmar_(std::move(confirmar)) {
    setObjectName(QStringLiteral("MenuReviewStep"));
    _capa = new QVBoxLayout(this);
    _capa->setContentsMargins(0, 0, 0, 0);
    _capa->setSpacing(0);
    // With the step as the receiver, the connection ends when the step is destroyed, even if the
    // shared provider lives on.
    connect(_provider.get(), &MenuOnboardingProvider::changed, this, &MenuReviewStep::reconstruir);
    // The signal reports later changes, so the first drawing has to be asked for here, after the
    // layout exists.
    reconstruir();
}

// Margins, maximum widths and the cards' columns are fixed when the widgets are built, so a new
// mode needs a full rebuild. Passing the current mode again costs nothing, which lets a caller
// repeat it freely.
void MenuReviewStep::setWide(bool wide) {
    if (wide != _wide) {
        _wide = wide;
        reconstruir();
    }
}

QWidget* MenuReviewStep::avisoVacio() {
    auto* caja = new QWidget;
    auto* externo = new QVBoxLayout(caja);
    auto* col = new QWidget;
    col->setMaximumWidth(420);
    auto* capa = new QVBoxLayout(col);
    capa->setSpacing(12);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("warning_amber").pixmap(56, theme::color(Rol::aviso), devicePixelRatioF()));
    icono->setAlignment(Qt::AlignCenter);
    capa->addWidget(icono);
    auto* titulo = etiqueta(QStringLiteral("No se encontraron categorías"), 20, Rol::tinta, 800);
    titulo->setObjectName(QStringLiteral("sinCategorias"));
    titulo->setAlignment(Qt::AlignCenter);
    capa->addWidget(titulo);
    auto* texto = etiqueta(QStringLiteral("Intenta subir otra foto o PDF más nítido para detectar tu menú."), 14,
                           Rol::textoSecundario);
    texto->setAlignment(Qt::AlignCenter);
    capa->addWidget(texto);
    auto* volver = botonPrincipal(QStringLiteral("Volver a subir"), QStringLiteral("volverASubir"));
    // Queued, so the callback runs from the event loop once the button has finished with its
    // click. A callback that removes this step then does not destroy the button in the middle of
    // its own signal.
    connect(
        volver, &QPushButton::clicked, this, [this] { _resubir(); }, Qt::QueuedConnection);
    capa->addWidget(volver);
    // This stretch and the one after the column share the spare height and keep the notice
    // vertically centred.
    externo->addStretch();
    externo->addWidget(col, 0, Qt::AlignHCenter);
    externo->addStretch();
    return caja;
}

// The order matters: the scroll offset and the open flags are read from the old widgets before
// those are dropped, and the new cards are then built from the saved flags.
void MenuReviewStep::reconstruir() {
    int desplazamiento = 0;
    if (auto* previo = findChild<QScrollArea*>(QStringLiteral("listaCategorias"))) {
        desplazamiento = previo->verticalScrollBar()->value();
    }
    // The user may have opened or closed cards since the last build, so the cards hold the current
    // state. The double bound covers vectors of different lengths.
    for (std::size_t i = 0; i < _tarjetas.size() && i < _abiertas.size(); ++i) {
        _abiertas[i] = _tarjetas[i]->expanded();
    }
    // The stored pointers are dropped before their widgets are released, so that tarjetas() and
    // botonConfirmar() do not hand out widgets waiting for deletion.
    _tarjetas.clear();
    _confirmar = nullptr;
    // takeAt passes ownership of the item, hence the delete below. The widget itself goes through
    // deleteLater because a rebuild can start inside a click on one of these cards, for instance a
    // deletion; hide() takes it off the screen until then.
    while (QLayoutItem* item = _capa->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const auto& menu = _provider->menuExtraido();
    // From here on the menu exists and has at least one category; _buildHeader and
    // _buildStickyFooter depend on that.
    if (!menu || menu->categorias.empty()) {
        _capa->addWidget(avisoVacio());
        return;
    }
    _capa->addWidget(_buildHeader());
    auto* lista = new QScrollArea;
    lista->setObjectName(QStringLiteral("listaCategorias"));
    lista->setWidgetResizable(true);
    lista->setFrameShape(QFrame::NoFrame);
    auto* contenido = new QWidget;
    auto* externo = new QHBoxLayout(contenido);
    const int margen = _wide ? 24 : 16;
    externo->setContentsMargins(margen, 8, margen, 16);
    auto* columna = new QWidget;
    if (_wide) {
        columna->setMaximumWidth(960);
    }
    auto* tarjetas = new QVBoxLayout(columna);
    tarjetas->setContentsMargins(0, 0, 0, 0);
    tarjetas->setSpacing(12);
    const int n = static_cast<int>(menu->categorias.size());
    // A card keeps its state by position; new positions start open for the first three.
    for (int i = static_cast<int>(_abiertas.size()); i < n; ++i) {
        // A first menu of five categories gives open, open, open, closed, closed; a sixth one
        // added later starts closed.
        _abiertas.push_back(i < 3);
    }
    // Cuts the flags left over from a longer menu: going from five categories to four drops the
    // fifth flag.
    _abiertas.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        MenuCategoryReviewCard::Acciones acciones;
        // The callbacks hold positions and not references into the menu. Each rebuild makes new
        // cards with new positions, so the numbers match the list the cards were drawn from.
        acciones.editarCategoria = [this, i] { editarCategoria(i); };
        acciones.eliminarCategoria = [this, i] { _provider->eliminarCategoria(i); };
        // The product handed over by the card is ignored; editarProducto reads the provider's
        // current one at that position.
        acciones.editarProducto = [this, i](int j, const domain::ProductoExtraido&) { editarProducto(i, j); };
        acciones.eliminarProducto = [this, i](int j) { _provider->eliminarProducto(i, j); };
        auto* tarjeta = new MenuCategoryReviewCard(menu->categorias[static_cast<std::size_t>(i)], _wide,
                                                   _abiertas[static_cast<std::size_t>(i)], acciones);
        _tarjetas.push_back(tarjeta);
        tarjetas->addWidget(tarjeta);
    }
    tarjetas->addStretch();
    externo->addWidget(columna, 1, Qt::AlignTop);
    lista->setWidget(contenido);
    _capa->addWidget(lista, 1);
    _capa->addWidget(_buildStickyFooter());
    lista->verticalScrollBar()->setValue(desplazamiento);
}

// The position is checked again against the current menu, since the lookup below would otherwise
// index past its end.
void MenuReviewStep::editarCategoria(int i) {
    const auto& menu = _provider->menuExtraido();
    if (!menu || i >= static_cast<int>(menu->categorias.size())) {
        return;
    }
    QPointer<MenuReviewStep> vivo(this);
    EditExtractedCategoryDialog::show(this, menu->categorias[static_cast<std::size_t>(i)].nombre,
                                      [vivo, i](std::optional<QString> nombre) {
                                          // An answer without a name changes nothing, and the weak
                                          // pointer covers a step destroyed while the dialog was
                                          // open.
                                          if (nombre && !vivo.isNull()) {
                                              vivo->_provider->actualizarCategoriaNombre(i, *nombre);
                                          }
                                      });
}

// The order of the tests is needed: i must be known to be in range before it is used to count the
// products that j is checked against.
void MenuReviewStep::editarProducto(int i, int j) {
    const auto& menu = _provider->menuExtraido();
    if (!menu || i >= static_cast<int>(menu->categorias.size()) ||
        j >= static_cast<int>(menu->categorias[static_cast<std::size_t>(i)].productos.size())) {
        return;
    }
    QPointer<MenuReviewStep> vivo(this);
    EditExtractedProductDialog::show(
        this, menu->categorias[static_cast<std::size_t>(i)].productos[static_cast<std::size_t>(j)],
        [vivo, i, j](std::optional<domain::ProductoExtraido> producto) {
            if (producto && !vivo.isNull()) {
                vivo->_provider->actualizarProducto(i, j, *producto);
            }
        });
}

// Dereferences the optional menu without a test, so it may be called only after reconstruir has
// ruled out a missing menu.
QWidget* MenuReviewStep::_buildHeader() {
    const auto& menu = *_provider->menuExtraido();
    auto* cabecera = new QWidget;
    cabecera->setObjectName(QStringLiteral("cabeceraRevision"));
    auto* externo = new QHBoxLayout(cabecera);
    externo->setContentsMargins(_wide ? 24 : 16, 20, _wide ? 24 : 16, 8);
    auto* columna = new QWidget;
    if (_wide) {
        columna->setMaximumWidth(960);
    }
    auto* col = new QVBoxLayout(columna);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    auto* fila = new QHBoxLayout;
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(2);
    titulos->addWidget(etiqueta(QStringLiteral("Revisar Menú Detectado"), 22, Rol::tinta, 800));
    titulos->addWidget(etiqueta(QStringLiteral("Verifica categorías, precios y variantes antes de crear tu catálogo."),
                                14, Rol::textoSecundario));
    fila->addLayout(titulos, 1);
    auto* resubir = new QPushButton(core::MaterialIcon("upload_file").icon(18, theme::color(Rol::primario)),
                                    QStringLiteral("Re-subir"));
    resubir->setObjectName(QStringLiteral("resubir"));
    resubir->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(resubir, theme::Estilo::botonSecundario);
    connect(
        resubir, &QPushButton::clicked, this, [this] { _resubir(); }, Qt::QueuedConnection);
    fila->addWidget(resubir, 0, Qt::AlignTop);
    col->addLayout(fila);
    auto* pildoras = new QHBoxLayout;
    pildoras->setSpacing(8);
    pildoras->addWidget(
        pildora(QStringLiteral("%1 categorías").arg(menu.categorias.size()), QStringLiteral("pildoraCategorias")));
    pildoras->addWidget(
        pildora(QStringLiteral("%1 productos").arg(menu.totalProductos()), QStringLiteral("pildoraProductos")));
    pildoras->addStretch();
    col->addLayout(pildoras);
    externo->addWidget(columna, 1);
    return cabecera;
}

QWidget* MenuReviewStep::_buildStickyFooter() {
    const auto& menu = *_provider->menuExtraido();
    auto* pie = new QWidget;
    pie->setObjectName(QStringLiteral("pieRevision"));
    pie->setAttribute(Qt::WA_StyledBackground, true);
    // The id selector keeps the border and background on the footer itself; a bare rule would also
    // reach the labels inside it.
    pie->setStyleSheet(theme::hoja("#pieRevision { background: @superficie; border-top: 1px solid @borde; }"));
    auto* col = new QVBoxLayout(pie);
    col->setContentsMargins(16, 12, 16, 12);
    col->setSpacing(6);
    const bool problemas = domain::menuConProblemas(menu);
    if (problemas) {
        auto* aviso = etiqueta(QStringLiteral("Corrige los valores marcados en rojo antes de crear el catálogo."), 13,
                               Rol::peligro, 600);
        aviso->setObjectName(QStringLiteral("avisoProblemas"));
        aviso->setAlignment(Qt::AlignCenter);
        col->addWidget(aviso);
    }
    _confirmar = botonPrincipal(QStringLiteral("Confirmar y Crear Catálogo"), QStringLiteral("confirmarCatalogo"));
    // A menu with categories but no products also disables the button, and in that case without
    // the red notice, which depends on problemas alone.
    _confirmar->setEnabled(menu.totalProductos() > 0 && !problemas);
    if (_wide) {
        _confirmar->setMaximumWidth(400);
    }
    // _confirmar is the button and _confirmar_ the callback. The call is queued for the same
    // reason as the upload button's.
    connect(
        _confirmar, &QPushButton::clicked, this, [this] { _confirmar_(); }, Qt::QueuedConnection);
    // The wide layout centres the button so that its 400 pixel limit shows; an empty alignment
    // lets it fill the whole width on the narrow one.
    col->addWidget(_confirmar, 0, _wide ? Qt::AlignHCenter : Qt::Alignment());
    return pie;
}

} // namespace korvel::ui
