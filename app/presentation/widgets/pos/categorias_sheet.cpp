/*
 * Lets the operator pick the selling filter from a grid of category cards. Opening it measures the
 * window, chooses between dialog and sheet, fixes the column count and gives the widget a size
 * before the cards are laid out for that width. Each change of the catalogue discards the header
 * and the grid and builds them again from the catalogue's current categories and filter. A click
 * on a card sets the filter on the catalogue, passes a scroll key to the caller and closes the
 * host. Cards are told apart by a key held in their object name, which the lookup methods read
 * back.
 */
#include "app/presentation/widgets/pos/categorias_sheet.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/responsive_utils.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/natural_compare.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/gradient_thumb.h"
#include "app/presentation/widgets/pos/category_chips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

namespace categorias_sheet {

// Sorts its own list, not the catalogue's. The sort is stable, so categories whose names compare
// equal keep the order they came in.
std::vector<domain::Categoria> categoriasListadas(const CatalogoProvider& catalogo,
                                                  const std::optional<CatalogoRestringido>& restringido) {
    std::vector<domain::Categoria> lista = categoriasParaChips(catalogo, restringido);
    std::stable_sort(lista.begin(), lista.end(), [](const domain::Categoria& a, const domain::Categoria& b) {
        return core::compareNatural(a.nombre, b.nombre) < 0;
    });
    return lista;
}

// The window width counts only for the dialog and the medium flag only for the sheet: a dialog at
// 1023 gets 4 columns and at 1024 gets 5, while a sheet ignores the width.
int columnas(bool dialogo, int anchoVentana, bool ventanaMediana) {
    if (dialogo) {
        return anchoVentana >= 1024 ? 5 : 4;
    }
    return ventanaMediana ? 4 : 3;
}

// The "Todas" key clears the filter yet is still passed on as the scroll key. Any other key, the
// one for products without a category included, serves as both filter and scroll key.
AccionChip accionDeTarjeta(const QString& key) {
    if (key == CatalogoProvider::kTop) {
        return {std::nullopt, CatalogoProvider::kTop};
    }
    return {key, key};
}

} // namespace categorias_sheet

namespace {

const QString kTodas = CatalogoProvider::kTop;

// A square tile with a centred icon, filled when selected, tinted otherwise.
QWidget* tileIcono(const core::MaterialIcon& icono, const QColor& color, bool seleccionada, int lado) {
    auto* tile = new QLabel;
    tile->setFixedSize(lado, lado);
    tile->setAlignment(Qt::AlignCenter);
    // An alpha of 26 out of 255 leaves about a tenth of the colour as the tint.
    const QColor fondo = seleccionada ? color : QColor(color.red(), color.green(), color.blue(), 26);
    // HexArgb keeps the alpha in the colour's text; the default name format would drop it and
    // paint the tint solid.
    tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;").arg(fondo.name(QColor::HexArgb)));
    // The icon takes two fifths of the side, rounded down: 48 in a tile of 122.
    tile->setPixmap(icono.pixmap(lado * 2 / 5, seleccionada ? theme::color(theme::Rol::textoInverso) : color));
    return tile;
}

// The card is a button with its own layout inside, holding the thumbnail above the name. The
// layout makes the thumbnail a child of the card, so it is deleted with it.
QToolButton* tarjetaBase(const QString& key, const QString& nombre, QWidget* miniatura, bool seleccionada, int ancho) {
    auto* card = new QToolButton;
    // keys() and tarjeta() depend on this prefix; change it in all three places together.
    card->setObjectName(QStringLiteral("tarjeta_") + key);
    card->setCursor(Qt::PointingHandCursor);
    card->setFixedWidth(ancho);
    card->setStyleSheet(
        seleccionada
            ? theme::hoja("QToolButton { background: @primarioFondo; border: 1.5px solid %1; border-radius: 14px; }")
                  .arg(core::brand::primary.name())
            : theme::hoja("QToolButton { background: @superficie; border: 1px solid @borde; border-radius: 14px; }"
                          "QToolButton:hover { background: @superficieTenue; }"));
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(6);
    // Child widgets would otherwise take the mouse events, and clicks on the picture or the name
    // would not reach the button.
    miniatura->setAttribute(Qt::WA_TransparentForMouseEvents);
    v->addWidget(miniatura, 0, Qt::AlignHCenter);
    auto* etiqueta = new QLabel(nombre);
    etiqueta->setObjectName(QStringLiteral("nombreTarjeta"));
    etiqueta->setAttribute(Qt::WA_TransparentForMouseEvents);
    etiqueta->setAlignment(Qt::AlignCenter);
    etiqueta->setWordWrap(true);
    etiqueta->setFont(core::AppFonts::font(12.5, core::FontWeight::semiBold));
    etiqueta->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;")
                                .arg(seleccionada ? core::brand::primary.name() : core::brand::text.name()));
    // Room for two lines of the name; with a line spacing of 17 that is 36 pixels. The font must
    // already be set, since the height is measured from it.
    etiqueta->setMaximumHeight(etiqueta->fontMetrics().lineSpacing() * 2 + 2);
    v->addWidget(etiqueta);
    return card;
}

} // namespace

// The catalogue is held by reference and must outlive the widget. The column count divides the
// width in reconstruir(), so it must be at least 1.
CategoriasSheet::CategoriasSheet(CatalogoProvider& catalogo, std::optional<CatalogoRestringido> restringido,
                                 bool dialogo, int columnas, std::function<void(const QString&)> scrollSync,
                                 QWidget* parent)
    : QWidget(parent), _catalogo(catalogo), _restringido(std::move(restringido)), _dialogo(dialogo),
      _columnas(columnas), _scrollSync(std::move(scrollSync)) {
    setObjectName(QStringLiteral("CategoriasSheet"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, dialogo ? 20 : 4, 20, 20);
    v->setSpacing(12);
    // This container stays for the widget's whole life; only what its layout holds is replaced on
    // a rebuild.
    _cuerpo = new QWidget;
    v->addWidget(_cuerpo, 1);
    // A layout constructed with a widget installs itself on it and is owned by it, so no pointer
    // is kept here.
    new QVBoxLayout(_cuerpo);
    _cuerpo->layout()->setContentsMargins(0, 0, 0, 0);
    connect(&_catalogo, &CatalogoProvider::changed, this, &CategoriasSheet::reconstruir);
    reconstruir();
}

void CategoriasSheet::reconstruir() {
    // Rebuilt whole: the list is short and the catalogue changes rarely while the sheet is open.
    auto* layout = _cuerpo->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (item->widget() != nullptr) {
            // The old content is hidden at once, because it remains a child of the container until
            // it is deleted. Deletion is deferred because a rebuild may start inside a card's own
            // click, when elegir() sets the filter, and the card and its captured key must survive
            // that call.
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        // The item taken from the layout now belongs to this code, and deleting it does not delete
        // the widget it wrapped.
        delete item;
    }
    const auto categorias = categorias_sheet::categoriasListadas(_catalogo, _restringido);
    const bool sinCategoria = ofrecerSinCategoria(_catalogo, _restringido);
    // Counts the "Sin categoría" card but not "Todas": seven categories plus uncategorised
    // products show 8 in the badge and 9 cards in the grid.
    _conteo = static_cast<int>(categorias.size()) + (sinCategoria ? 1 : 0);
    const std::optional<QString> filtro = _catalogo.filtroPOS();

    auto* contenido = new QWidget;
    _contenido = contenido;
    auto* v = new QVBoxLayout(contenido);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    auto* cabecera = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("category").pixmap(22, core::brand::primary));
    cabecera->addWidget(icono);
    auto* titulo = new QLabel(QStringLiteral("Categorías"));
    titulo->setFont(core::AppFonts::font(18, core::FontWeight::extraBold));
    cabecera->addWidget(titulo);
    auto* badge = new QLabel(QString::number(_conteo));
    badge->setObjectName(QStringLiteral("conteoCategorias"));
    badge->setFont(core::AppFonts::font(11.5, core::FontWeight::bold));
    badge->setStyleSheet(theme::hoja("color: %1; background: @primarioSuave; border-radius: 9px; padding: 1px 8px;")
                             .arg(core::brand::primary.name()));
    cabecera->addWidget(badge);
    cabecera->addStretch();
    if (_dialogo) {
        auto* cerrar = new QToolButton;
        cerrar->setObjectName(QStringLiteral("cerrarCategorias"));
        cerrar->setToolTip(QStringLiteral("Cerrar"));
        cerrar->setIcon(core::MaterialIcon("close").icon(20, core::brand::text));
        cerrar->setFixedSize(36, 36);
        cerrar->setAutoRaise(true);
        connect(cerrar, &QToolButton::clicked, this, [this] {
            if (BottomSheet* hoja = BottomSheet::of(this)) {
                hoja->finish();
            }
        });
        cabecera->addWidget(cerrar);
    }
    v->addLayout(cabecera);

    // With nothing to list, the message takes the place of the whole grid, "Todas" included, so
    // keys() returns an empty list.
    if (_conteo == 0) {
        auto* vacio = new QLabel(QStringLiteral("No hay categorías configuradas"));
        vacio->setObjectName(QStringLiteral("sinCategorias"));
        vacio->setAlignment(Qt::AlignCenter);
        vacio->setFont(core::AppFonts::font(14, core::FontWeight::medium));
        vacio->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::textSecondary.name()));
        v->addWidget(vacio, 1);
        layout->addWidget(contenido);
        return;
    }

    const int espacio = _dialogo ? 12 : 10;
    // The 40 is the outer layout's left and right margins of 20 each. The result never falls below
    // 240, however narrow the widget is.
    const int anchoUtil = std::max(240, width() > 0 ? width() - 40 : (_dialogo ? 960 : 520));
    // Shares out what remains after the gaps between columns. A sheet 640 wide with 4 columns has
    // 600 usable, less 16 and three gaps of 10, which gives cards of 138 and thumbnails of 122.
    const int ancho = (anchoUtil - 16 - espacio * (_columnas - 1)) / _columnas;
    // Here the 16 is the card's own margins, 8 on each side.
    const int lado = std::max(48, ancho - 16);
    auto* grid = new QWidget;
    auto* g = new QGridLayout(grid);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(espacio);
    int n = 0;
    // Cards fill the grid row by row: with 4 columns the sixth card has n = 5 and lands in row 1,
    // column 1. The click handler copies the key, as it outlives this call.
    const auto poner = [&](QToolButton* card, const QString& key) {
        connect(card, &QToolButton::clicked, this, [this, key] { elegir(key); });
        g->addWidget(card, n / _columnas, n % _columnas, Qt::AlignTop);
        ++n;
    };
    // Having no filter and having the "Todas" key as the filter both highlight this card.
    const bool todasSel = !filtro || *filtro == CatalogoProvider::kTop;
    poner(tarjetaBase(kTodas, QStringLiteral("Todas"),
                      tileIcono(core::MaterialIcon("grid_view"), core::brand::primary, todasSel, lado), todasSel,
                      ancho),
          kTodas);
    for (const auto& c : categorias) {
        const QColor color = _catalogo.getColorForCategoria(c.idCategoria, c.nombre);
        GradientThumb::Options opciones;
        opciones.radius = 12;
        // The gradient fades from the full colour to the same colour at alpha 204, which is 80
        // percent.
        opciones.gradient = QGradientStops{{0, color}, {1, QColor(color.red(), color.green(), color.blue(), 204)}};
        opciones.imageUrl = c.imagenUrl.value_or(QString());
        // An empty filter compares unequal to any id, so no category card is highlighted then.
        const bool sel = filtro == c.idCategoria;
        poner(tarjetaBase(c.idCategoria, c.nombre, new GradientThumb(c.nombre, lado, opciones), sel, ancho),
              c.idCategoria);
    }
    if (sinCategoria) {
        const bool sel = filtro == CatalogoProvider::kSinCategoria;
        poner(tarjetaBase(CatalogoProvider::kSinCategoria, QStringLiteral("Sin categoría"),
                          tileIcono(core::MaterialIcon("label_off"), theme::color(theme::Rol::textoMedio), sel, lado),
                          sel, ancho),
              CatalogoProvider::kSinCategoria);
    }
    // rowCount() is the index of the first row after the cards. Giving that empty row the stretch
    // keeps a short grid packed at the top.
    g->setRowStretch(g->rowCount(), 1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("gridCategorias"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(grid);
    scroll->viewport()->setStyleSheet(theme::hoja("background: @superficie;"));
    v->addWidget(scroll, 1);
    layout->addWidget(contenido);
}

// The filter is set before the callback runs, so the callback already finds the new filter in the
// catalogue. Closing comes last, and is skipped when no sheet hosts the widget.
void CategoriasSheet::elegir(const QString& key) {
    const AccionChip accion = categorias_sheet::accionDeTarjeta(key);
    _catalogo.setFiltroPOS(accion.filtro);
    if (_scrollSync) {
        _scrollSync(accion.scrollKey);
    }
    if (BottomSheet* hoja = BottomSheet::of(this)) {
        hoja->finish();
    }
}

QStringList CategoriasSheet::keys() const {
    QStringList out;
    if (_contenido == nullptr) {
        return out;
    }
    for (auto* card : _contenido->findChildren<QToolButton*>()) {
        // The dialog's close button is a QToolButton too, so the search goes by name prefix. The
        // prefix is 8 characters long: "tarjeta_12" gives "12".
        if (card->objectName().startsWith(QStringLiteral("tarjeta_"))) {
            out << card->objectName().mid(8);
        }
    }
    return out;
}

// Searches only the current content, so a card awaiting deletion is not returned. The result is
// null when no card has the key, and the pointer is good only until the next rebuild.
QToolButton* CategoriasSheet::tarjeta(const QString& key) const {
    return _contenido != nullptr ? _contenido->findChild<QToolButton*>(QStringLiteral("tarjeta_") + key) : nullptr;
}

void CategoriasSheet::show(QWidget* contexto, CatalogoProvider& catalogo,
                           std::optional<CatalogoRestringido> restringido,
                           std::function<void(const QString&)> scrollSync) {
    QWidget* ventana = contexto != nullptr ? contexto->window() : nullptr;
    // With no context widget the layout is worked out for an assumed window of 1280 by 800.
    const QSize tam = ventana != nullptr ? ventana->size() : QSize(1280, 800);
    const bool dialogo = core::ResponsiveUtils::isExpanded(tam);
    const bool mediana = core::ResponsiveUtils::isMedium(tam);
    const int cols = categorias_sheet::columnas(dialogo, tam.width(), mediana);
    auto* sheet = new CategoriasSheet(catalogo, std::move(restringido), dialogo, cols, std::move(scrollSync));
    BottomSheet::Options opciones;
    if (dialogo) {
        opciones.placement = BottomSheet::Placement::centre;
        opciones.maxWidth = std::min(1080, tam.width() - 80);
        opciones.maxHeightFactor = 0.8;
        // In a window of 1366 by 768 the dialog is fixed at 1000 by 614. The height is the same
        // eight tenths as the limit set in the options.
        sheet->setFixedSize(std::min(1000, tam.width() - 80), tam.height() * 8 / 10);
    } else {
        opciones.maxHeightFactor = 0.92;
        // A window 800 high gives the sheet at least 592 when medium and 440 otherwise.
        sheet->setMinimumHeight(tam.height() * (mediana ? 74 : 55) / 100);
        // The explicit resize gives the widget a real width before it is hosted, and the rebuild
        // below computes the cards from that width.
        sheet->resize(std::min(640, tam.width()), sheet->minimumHeight());
    }
    sheet->reconstruir(); // the cards take the width the sheet got
    BottomSheet::show(contexto, sheet, opciones);
}

} // namespace korvel::ui
