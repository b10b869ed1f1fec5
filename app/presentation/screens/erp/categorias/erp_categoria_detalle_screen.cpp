/*
 * Shows one category's movements, refreshed whenever the ledger provider signals a change. Data
 * runs one way: recargar reads the provider's state into _movimientos and the subcategories,
 * aplicar filters them by the chosen chip and the search text, and the model flattens the
 * resulting days into rows that the delegate measures and paints. Choosing a chip or typing
 * repeats just the filtering, without reading the ledger again. The rows hold pointers to
 * movements, not copies, so each new reading must be followed by aplicar, which resets the model.
 */
#include "app/presentation/screens/erp/categorias/erp_categoria_detalle_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/categorias/hojas_detalle_categoria.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/erp_fecha_sub_bar.h"
#include "app/presentation/screens/erp/widgets/modal_exportar_reporte_erp.h"
#include "app/presentation/widgets/page_stack.h"

#include <QAbstractItemDelegate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace korvel::ui::erp {

using domain::ErpCategoria;
using domain::ErpTransaccion;
using theme::Rol;

namespace {

// From 750 px of screen width the body is held to 600 px and centred; below that it takes the full
// width (see resizeEvent).
constexpr int kAnchoCentrado = 750;
constexpr int kAnchoMaximo = 600;
constexpr int kAltoEncabezado = 40;
// A card: 4 around it, 12 inside, the 40 px tile beside the name (20) and, under it, the tags and two lines of
// description.
constexpr int kAltoBase = 72;
constexpr int kAltoNombre = 20;
// An 18 px tag plus the 6 px before the next block, as paint steps down.
constexpr int kAltoEtiquetas = 24;
// The 6 px gap under the name plus two text lines of 16 px.
constexpr int kAltoDescripcion = 38;
constexpr int kMargen = 16;
// Room under the last card, so the add button never covers it.
constexpr int kAltoPie = 88;

// A filter chip, filled with `relleno` while selected.
QString hojaChip(const QColor& relleno) {
    // Both %1 are replaced by the one arg call. The bold, filled look hangs on the dynamic
    // property "seleccionado", which marcar sets; name() gives plain #rrggbb, so any transparency
    // in the colour is dropped.
    return theme::hoja("QPushButton { background: @panelOscuro; color: @textoInverso; border: 1px solid "
                       "@textoFuerte; border-radius: 14px; padding: 5px 12px; min-height: 18px; }"
                       "QPushButton[seleccionado=\"true\"] { background: %1; border: 1px solid %1; font-weight: "
                       "bold; }")
        .arg(relleno.name());
}

// A style sheet evaluates property selectors when the widget is polished, so changing the property
// alone would leave the old look; unpolish and polish force a new evaluation. A property that was
// never set reads as false, so a new chip marked false is left as it is, and unchanged chips cost
// no restyling.
void marcar(QWidget* w, bool si) {
    if (w->property("seleccionado").toBool() != si) {
        w->setProperty("seleccionado", si);
        w->style()->unpolish(w);
        w->style()->polish(w);
    }
}

// A missing description and an empty one count the same. sizeHint and paint both ask here, so the
// height reserved for a card matches what is drawn in it.
bool conDescripcion(const ErpTransaccion& t) {
    return t.descripcion && !t.descripcion->isEmpty();
}

// Paints the day headings and the movement cards; every card shows the screen's category.
class DelegadoMovimientos : public QAbstractItemDelegate {
public:
    // The category is borrowed, not copied: it must stay alive for as long as the list paints. The
    // screen passes the address of its own member.
    DelegadoMovimientos(const ErpCategoria* categoria, QObject* parent)
        : QAbstractItemDelegate(parent), _categoria(categoria) {}

    // The cast holds only while the view uses ModeloMovimientosCategoria directly; a proxy model
    // in between would make index.model() another type. Paint relies on the same.
    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& index) const override {
        const auto* modelo = static_cast<const ModeloMovimientosCategoria*>(index.model());
        const auto& fila = modelo->fila(index.row());
        if (fila.movimiento == nullptr) {
            // Rows without a movement are told apart by their text: with text it is a day heading,
            // without it the closing row that leaves room for the add button.
            return {opcion.rect.width(), fila.encabezado.isEmpty() ? kAltoPie : kAltoEncabezado};
        }
        int contenido = kAltoNombre;
        if (!fila.movimiento->etiquetas.isEmpty()) {
            contenido += kAltoEtiquetas;
        }
        if (conDescripcion(*fila.movimiento)) {
            contenido += kAltoDescripcion;
        }
        // The 32 is 4 px outside and 12 px inside the card, above and below. A name alone gives 20
        // + 32 = 52 and is raised to 72, which fits the 40 px tile; tags and a description give 20
        // + 24 + 38 + 32 = 114. Any change to the vertical steps in paint has to be matched here,
        // or the text runs out of the card.
        return {opcion.rect.width(), std::max(kAltoBase, contenido + 32)};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& index) const override {
        const auto* modelo = static_cast<const ModeloMovimientosCategoria*>(index.model());
        const auto& fila = modelo->fila(index.row());
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect r = opcion.rect.adjusted(kMargen, 0, -kMargen, 0);
        // The closing row comes through here too; its text is empty, so nothing shows. This early
        // exit needs its own restore to balance the save above.
        if (fila.movimiento == nullptr) {
            p->setPen(theme::color(Rol::textoTenue));
            p->setFont(core::AppFonts::font(13, core::FontWeight::bold));
            p->drawText(r.adjusted(4, 12, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, fila.encabezado);
            p->restore();
            return;
        }
        const ErpTransaccion& t = *fila.movimiento;
        const QRectF tarjeta = QRectF(r).adjusted(0, 4, 0, -4);
        p->setPen(Qt::NoPen);
        p->setBrush(theme::color(Rol::panelOscuro));
        p->drawRoundedRect(tarjeta, 14, 14);
        const QColor color = core::ErpIconHelper::parseColor(_categoria->color);
        const QRectF tile(tarjeta.left() + 12, tarjeta.top() + 12, 40, 40);
        // The same colour serves twice: at alpha 45 of 255 for the tile behind, and in full for
        // the icon, which is inset 9 px a side and so measures 22 px.
        QColor tinte = color;
        tinte.setAlpha(45);
        p->setBrush(tinte);
        p->drawRoundedRect(tile, 10, 10);
        core::ErpIconHelper::getIcon(_categoria->icono).paint(*p, tile.adjusted(9, 9, -9, -9), color);

        const QFont fuenteMonto = core::AppFonts::font(15, core::FontWeight::bold);
        const QString monto = core::formatMetaMoney(t.monto);
        const qreal anchoMonto = QFontMetricsF(fuenteMonto).horizontalAdvance(monto);
        const qreal x = tile.right() + 12;
        // The amount is measured first and the name gets what is left. With a 600 px row the card
        // ends at 584 and x is 80; an amount 90 px wide leaves 584 - 12 - 90 - 12 - 80 = 390 px,
        // and a longer name is cut with an ellipsis.
        const qreal ancho = tarjeta.right() - 12 - anchoMonto - 12 - x;
        p->setFont(fuenteMonto);
        p->setPen(theme::color(Rol::textoInverso));
        p->drawText(QRectF(tarjeta.right() - 12 - anchoMonto, tarjeta.top() + 12, anchoMonto, 40),
                    Qt::AlignRight | Qt::AlignVCenter, monto);

        const QFont fuenteNombre = core::AppFonts::font(14, core::FontWeight::semiBold);
        p->setFont(fuenteNombre);
        const QFontMetricsF fmNombre(fuenteNombre);
        qreal y = tarjeta.top() + 12;
        p->drawText(QRectF(x, y, ancho, kAltoNombre), Qt::AlignLeft | Qt::AlignVCenter,
                    fmNombre.elidedText(_categoria->nombre, Qt::ElideRight, ancho));
        y += kAltoNombre + 6;
        if (!t.etiquetas.isEmpty()) {
            const QFont fuenteEtiqueta = core::AppFonts::font(10, core::FontWeight::semiBold);
            const QFontMetricsF fm(fuenteEtiqueta);
            p->setFont(fuenteEtiqueta);
            qreal ex = x;
            for (const QString& e : t.etiquetas) {
                const qreal w = fm.horizontalAdvance(e) + 14;
                // Tags stay on one line: the first that does not fit ends the row, even if a later
                // one is shorter. With 200 px free and texts of 80, 70 and 60 px, the chips are
                // 94, 84 and 74 wide; the third would start at 190 and end at 264, so two are
                // drawn.
                if (ex + w > x + ancho) {
                    break;
                }
                const QRectF chip(ex, y, w, 18);
                p->setPen(Qt::NoPen);
                p->setBrush(theme::color(Rol::primarioClaro, 50));
                p->drawRoundedRect(chip, 9, 9);
                p->setPen(theme::color(Rol::primarioClaro));
                p->drawText(chip, Qt::AlignCenter, e);
                ex += w + 6;
            }
            y += kAltoEtiquetas;
        }
        if (conDescripcion(t)) {
            const QFont fuente = core::AppFonts::font(12);
            const QFontMetricsF fm(fuente);
            p->setFont(fuente);
            p->setPen(theme::color(Rol::textoTenue));
            // The description lies below the amount, so it can run to the card's right padding
            // instead of stopping before the figure.
            const qreal anchoTexto = tarjeta.right() - 12 - x;
            QTextLayout capa(*t.descripcion, fuente);
            capa.beginLayout();
            // The layout is used to find where the text wraps at this width; the drawing is done
            // by hand. At most two lines are made, to fit the height kept in sizeHint, and a text
            // that ends sooner gives an invalid line and leaves the loop.
            for (int i = 0; i < 2; ++i) {
                QTextLine linea = capa.createLine();
                if (!linea.isValid()) {
                    break;
                }
                linea.setLineWidth(anchoTexto);
                // The second line takes all the remaining text, not just its own part, so that a
                // longer description ends in an ellipsis. simplified() turns line breaks in that
                // remainder into spaces, keeping it on one line.
                const QString texto = i == 1 ? fm.elidedText(t.descripcion->mid(linea.textStart()).simplified(),
                                                             Qt::ElideRight, anchoTexto)
                                             : t.descripcion->mid(linea.textStart(), linea.textLength()).trimmed();
                p->drawText(QRectF(x, y + i * 16, anchoTexto, 16), Qt::AlignLeft | Qt::AlignVCenter, texto);
            }
            capa.endLayout();
        }
        p->restore();
    }

private:
    const ErpCategoria* _categoria;
};

} // namespace

// Replaces all rows inside one model reset, so the view drops its old indexes. The movements are
// not copied: the pointers in dias must stay valid until the next call.
void ModeloMovimientosCategoria::setDias(const std::vector<MovimientosCategoria::Dia>& dias) {
    beginResetModel();
    _filas.clear();
    std::size_t total = dias.size();
    for (const auto& d : dias) {
        total += d.movimientos.size();
    }
    // Headings, movements and the closing row are counted beforehand: two days with 3 and 1
    // movements give 2 + 4 + 1 = 7 rows.
    _filas.reserve(total + 1);
    for (const auto& d : dias) {
        _filas.push_back({d.encabezado, nullptr});
        for (const ErpTransaccion* t : d.movimientos) {
            _filas.push_back({QString(), t});
        }
    }
    // No days, no closing row: an empty listing leaves the model with zero rows.
    if (!_filas.empty()) {
        _filas.push_back({});
    }
    endResetModel();
}

// The list is flat, so a valid parent, meaning some row, has no children.
int ModeloMovimientosCategoria::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_filas.size());
}

// Gives each row a plain text for accessibility and for default display. The delegate does not
// read it; it takes the whole row from fila.
QVariant ModeloMovimientosCategoria::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
        return {};
    }
    const Fila& f = fila(index.row());
    if (f.movimiento == nullptr) {
        return f.encabezado;
    }
    return f.movimiento->descripcion.value_or(QString()) + QLatin1Char(' ') +
           core::formatMetaMoney(f.movimiento->monto);
}

// Builds the whole screen once; later changes just refill the widgets made here. The provider is
// held through a QPointer that turns null if it is destroyed, while registro is a plain pointer
// that must outlive the screen.
ErpCategoriaDetalleScreen::ErpCategoriaDetalleScreen(ErpProvider* erp, const RegistroConsolaErp* registro,
                                                     ErpCategoria categoria, QWidget* parent)
    : QWidget(parent), _erp(erp), _registro(registro), _categoria(std::move(categoria)),
      _modelo(new ModeloMovimientosCategoria(this)) {
    setObjectName(QStringLiteral("ErpCategoriaDetalleScreen"));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    aplicarHojaConsola(this);
    // setStyleSheet replaces the whole sheet, so the current one is read back and extended. This
    // has to come after aplicarHojaConsola.
    setStyleSheet(styleSheet() +
                  theme::hoja("#ErpCategoriaDetalleScreen { background: @fondoCajon; }"
                              "#barraDetalle, #barraCuenta { background: @panelOscuro; }"
                              "QPushButton#botonCuenta { background: @textoFuerte(150); color: @textoInverso; "
                              "border: none; border-radius: 14px; padding: 4px 10px; }"
                              "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
                              "QListView { background: transparent; border: none; }"
                              "QToolButton#anadirMovimiento { background: @primarioClaro; border-radius: 28px; }"
                              "QToolButton#anadirMovimiento:hover { background: @info; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto* barra = new QWidget;
    barra->setObjectName(QStringLiteral("barraDetalle"));
    barra->setAttribute(Qt::WA_StyledBackground, true);
    auto* fila = new QHBoxLayout(barra);
    fila->setContentsMargins(8, 8, 12, 8);
    fila->setSpacing(6);
    auto* volver = botonIconoConsola("arrow_back", QStringLiteral("volver"), QStringLiteral("Volver"), 44);
    connect(volver, &QToolButton::clicked, this, [this] {
        if (auto* pila = PageStack::of(this)) {
            pila->pop();
        }
    });
    fila->addWidget(volver);
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(0);
    _nombre = tituloConsola(_categoria.nombre.toUpper(), 16);
    _nombre->setObjectName(QStringLiteral("nombreCategoria"));
    _total = textoConsola(QString(), 13);
    _total->setObjectName(QStringLiteral("totalCategoria"));
    _total->setWordWrap(false);
    titulos->addWidget(_nombre);
    titulos->addWidget(_total);
    fila->addLayout(titulos, 1);
    _buscar = botonIconoConsola("search", QStringLiteral("buscar"), QStringLiteral("Buscar"), 44);
    connect(_buscar, &QToolButton::clicked, this, &ErpCategoriaDetalleScreen::alternarBusqueda);
    fila->addWidget(_buscar);
    _exportar = botonIconoConsola("ios_share", QStringLiteral("exportar"), QStringLiteral("Exportar Reporte"), 44);
    connect(_exportar, &QToolButton::clicked, this,
            [this] { ModalExportarReporteErp::show(this, _categoria.idCategoriaErp, _categoria.nombre); });
    fila->addWidget(_exportar);
    col->addWidget(barra);

    auto* centro = new QHBoxLayout;
    centro->setContentsMargins(0, 0, 0, 0);
    // The side stretches are 0 against the body's 1, so the body takes all the width until it
    // reaches its maximum; what is left then goes to both sides and centres it.
    centro->addStretch(0);
    _cuerpo = new QWidget;
    _cuerpo->setObjectName(QStringLiteral("cuerpoDetalle"));
    auto* ccol = new QVBoxLayout(_cuerpo);
    ccol->setContentsMargins(0, 0, 0, 0);
    ccol->setSpacing(6);

    auto* cuentaFila = new QHBoxLayout;
    cuentaFila->setContentsMargins(16, 8, 12, 0);
    _cuenta = new QPushButton;
    _cuenta->setObjectName(QStringLiteral("botonCuenta"));
    _cuenta->setCursor(Qt::PointingHandCursor);
    auto* enCuenta = new QHBoxLayout(_cuenta);
    enCuenta->setContentsMargins(10, 4, 8, 4);
    enCuenta->setSpacing(6);
    auto* iconoCuenta = new QLabel;
    iconoCuenta->setPixmap(core::MaterialIcon("account_balance_wallet").pixmap(18, theme::color(Rol::textoInverso)));
    enCuenta->addWidget(iconoCuenta);
    _etiquetaCuenta = textoConsola(QString(), 13, false);
    _etiquetaCuenta->setWordWrap(false);
    enCuenta->addWidget(_etiquetaCuenta);
    auto* flecha = new QLabel;
    flecha->setPixmap(core::MaterialIcon("arrow_drop_down").pixmap(20, theme::color(Rol::textoInverso)));
    enCuenta->addWidget(flecha);
    _cuenta->setMinimumHeight(36);
    connect(_cuenta, &QPushButton::clicked, this, &ErpCategoriaDetalleScreen::abrirFiltroCuenta);
    cuentaFila->addWidget(_cuenta);
    cuentaFila->addStretch(1);
    _periodo =
        botonIconoConsola("calendar_month", QStringLiteral("cambiarPeriodo"), QStringLiteral("Cambiar periodo"), 44);
    connect(_periodo, &QToolButton::clicked, this, &ErpCategoriaDetalleScreen::abrirSelectorPeriodo);
    cuentaFila->addWidget(_periodo);
    ccol->addLayout(cuentaFila);
    ccol->addWidget(new ErpFechaSubBar(_erp.data()));

    _filaChips = new QScrollArea;
    _filaChips->setObjectName(QStringLiteral("filaChips"));
    _filaChips->setFrameShape(QFrame::NoFrame);
    _filaChips->setWidgetResizable(true);
    _filaChips->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _filaChips->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _filaChips->setFixedHeight(52);
    // Must start hidden here: when the first reading finds no subcategories, the list compares
    // equal to the initial empty one and rehacerChips does not run to hide it.
    _filaChips->hide();
    ccol->addWidget(_filaChips);

    _campo =
        campoBusquedaConsola(QStringLiteral("campoBusqueda"), QStringLiteral("Buscar por comentario o etiqueta..."));
    _campo->setFont(core::AppFonts::font(14));
    // Fires for typing and also for the clear() in alternarBusqueda, which is how closing the
    // search brings the full list back. Spaces at the ends do not count.
    connect(_campo, &QLineEdit::textChanged, this, [this](const QString& texto) {
        _busqueda = texto.trimmed();
        aplicar();
    });
    auto* campoFila = new QHBoxLayout;
    campoFila->setContentsMargins(16, 0, 16, 0);
    campoFila->addWidget(_campo);
    ccol->addLayout(campoFila);
    // An explicit hide, because alternarBusqueda and busquedaVisible take the field's own hidden
    // flag as the state of the search.
    _campo->hide();

    _paginas = new QStackedWidget;
    _lista = new QListView;
    _lista->setObjectName(QStringLiteral("listaMovimientos"));
    _lista->setModel(_modelo);
    // A view does not take ownership of its delegate, so the list is passed as its parent to have
    // it deleted along with it.
    _lista->setItemDelegate(new DelegadoMovimientos(&_categoria, _lista));
    _lista->setSelectionMode(QAbstractItemView::NoSelection);
    _lista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _lista->setFocusPolicy(Qt::NoFocus);
    // Rows have differing heights, so each must be measured. Batches keep the window responsive on
    // a long list: 1000 rows are laid out as 400, 400 and 200, with events handled in between.
    _lista->setLayoutMode(QListView::Batched);
    _lista->setBatchSize(400);
    connect(_lista, &QListView::clicked, this, [this](const QModelIndex& i) {
        const auto& f = _modelo->fila(i.row());
        // Headings and the closing row can be tapped as well; they carry no movement and open
        // nothing.
        if (f.movimiento != nullptr) {
            abrirFormularioTransaccion(this, _registro, {*f.movimiento, f.movimiento->tipo, f.movimiento->idGrupo, {}});
        }
    });
    _paginas->addWidget(_lista);
    _vacio = new QWidget;
    _vacio->setObjectName(QStringLiteral("vacioDetalle"));
    auto* vcol = new QVBoxLayout(_vacio);
    vcol->addStretch(1);
    auto* l1 = textoConsola(QStringLiteral("Sin transacciones en ") + _categoria.nombre, 15, false);
    l1->setObjectName(QStringLiteral("vacioTitulo"));
    l1->setAlignment(Qt::AlignCenter);
    auto* l2 = textoConsola(QStringLiteral("Presiona (+) para registrar un nuevo movimiento"), 13);
    l2->setAlignment(Qt::AlignCenter);
    vcol->addWidget(l1);
    vcol->addWidget(l2);
    vcol->addStretch(2);
    _paginas->addWidget(_vacio);
    ccol->addWidget(_paginas, 1);
    centro->addWidget(_cuerpo, 1);
    centro->addStretch(0);
    col->addLayout(centro, 1);

    // A direct child of the screen, in no layout, so that it floats over the list; resizeEvent
    // gives it its place.
    _anadir = new QToolButton(this);
    _anadir->setObjectName(QStringLiteral("anadirMovimiento"));
    _anadir->setToolTip(QStringLiteral("Añadir nuevo gasto o ingreso"));
    _anadir->setIcon(core::MaterialIcon("add").icon(28, theme::color(Rol::textoInverso)));
    _anadir->setIconSize(QSize(28, 28));
    _anadir->setFixedSize(56, 56);
    _anadir->setCursor(Qt::PointingHandCursor);
    connect(_anadir, &QToolButton::clicked, this, [this] {
        AperturaTransaccion a;
        a.tipo = _categoria.tipo;
        // The group is read at the moment of the click, so the new movement starts in the group
        // active then, or in none if the provider is gone.
        a.idGrupo = _erp ? _erp->estado().idGrupo() : std::nullopt;
        a.idCategoria = _categoria.idCategoriaErp;
        abrirFormularioTransaccion(this, _registro, a);
    });

    if (_erp) {
        connect(_erp.data(), &ErpProvider::changed, this, &ErpCategoriaDetalleScreen::recargar);
    }
    // Comes last because it fills the labels, chips and pages created above.
    recargar();
}

QString ErpCategoriaDetalleScreen::titulo() const {
    return _nombre->text();
}

QString ErpCategoriaDetalleScreen::total() const {
    return _total->text();
}

bool ErpCategoriaDetalleScreen::busquedaVisible() const {
    // isHidden tells whether the field itself was hidden; isVisible would also be false while the
    // whole screen is not on show.
    return !_campo->isHidden();
}

QString ErpCategoriaDetalleScreen::etiquetaCuenta() const {
    return _etiquetaCuenta->text();
}

// Takes a fresh reading of the ledger. Chips are settled before the listing is filtered, because
// rebuilding them can drop a selected subcategory that no longer exists, and aplicar filters by
// that selection. Without a provider the last contents stay.
void ErpCategoriaDetalleScreen::recargar() {
    if (!_erp) {
        return;
    }
    const ErpEstado& estado = _erp->estado();
    _movimientos = MovimientosCategoria(estado, _categoria.idCategoriaErp);
    std::vector<ErpCategoria> subcategorias = estado.subcategoriasDe(_categoria.idCategoriaErp);
    // The chips are rebuilt only if something they use has changed: the id, name, colour, icon,
    // number or order of the subcategories. Otherwise a mere new movement would recreate the
    // buttons and lose the row's scroll position.
    bool iguales = subcategorias.size() == _subcategorias.size();
    for (std::size_t i = 0; iguales && i < subcategorias.size(); ++i) {
        const auto& a = subcategorias[i];
        const auto& b = _subcategorias[i];
        iguales =
            a.idCategoriaErp == b.idCategoriaErp && a.nombre == b.nombre && a.color == b.color && a.icono == b.icono;
    }
    if (!iguales) {
        _subcategorias = std::move(subcategorias);
        rehacerChips();
    }
    const QString nombreGrupo = estado.nombreGrupoActivo();
    // Having no active group and having one named "Total" are shown alike, as all accounts.
    _etiquetaCuenta->setText(!estado.idGrupo() || nombreGrupo == u"Total" ? QStringLiteral("Todas las cuentas")
                                                                          : nombreGrupo);
    // A button's own size knows nothing of the layout inside it.
    _cuenta->setMinimumWidth(_cuenta->layout()->sizeHint().width());
    aplicar();
}

// The common last step for a new reading, a chip and the search. Title total, rows, page and count
// all come from the same filtered result, so they agree with each other.
void ErpCategoriaDetalleScreen::aplicar() {
    _listado = _movimientos.filtrar(_subcategoria, _busqueda);
    _total->setText(totalTituloDetalle(_listado.centavos));
    _modelo->setDias(_listado.dias);
    // Zero results show the empty page, whether the category has no movements or the filters match
    // none.
    _paginas->setCurrentWidget(_listado.cuenta == 0 ? _vacio : static_cast<QWidget*>(_lista));
    if (!_chips.empty()) {
        // The text of the first chip is set here and nowhere else; rehacerChips creates it blank
        // and counts on aplicar running afterwards.
        _chips.front()->setText(QStringLiteral("Todas (%1)").arg(_listado.cuenta));
    }
}

void ErpCategoriaDetalleScreen::rehacerChips() {
    // takeWidget hands the old content back to the caller, and deleting it deletes its buttons
    // too, so _chips must be emptied at once. On the first call it is null, which delete accepts.
    // A chip's own click does not lead here, so no button is destroyed while it is emitting.
    delete _filaChips->takeWidget();
    _chips.clear();
    _filaChips->setVisible(!_subcategorias.empty());
    if (_subcategorias.empty()) {
        // With no chips left there would be no way to undo the selection, so it is dropped.
        if (_subcategoria) {
            _subcategoria.reset();
        }
        return;
    }
    auto* contenido = new QWidget;
    auto* fila = new QHBoxLayout(contenido);
    fila->setContentsMargins(16, 6, 16, 6);
    fila->setSpacing(8);
    auto* todas = new QPushButton;
    todas->setObjectName(QStringLiteral("chipTodas"));
    todas->setProperty("erp", QStringLiteral("chip"));
    todas->setCursor(Qt::PointingHandCursor);
    todas->setStyleSheet(hojaChip(theme::color(Rol::primarioClaro)));
    connect(todas, &QPushButton::clicked, this, [this] { elegirSubcategoria(std::nullopt); });
    fila->addWidget(todas);
    _chips.push_back(todas);
    // Becomes true if the selected subcategory is still among the new ones. With nothing selected
    // the comparison is false each time, and the reset below changes nothing.
    bool sigue = false;
    for (const ErpCategoria& s : _subcategorias) {
        const QColor color = core::ErpIconHelper::parseColor(s.color);
        auto* chip = new QPushButton(s.nombre);
        chip->setObjectName(QStringLiteral("chip_") + s.idCategoriaErp);
        chip->setProperty("erp", QStringLiteral("chip"));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setIconSize(QSize(16, 16));
        // Selected, the chip is filled with the subcategory's own colour.
        chip->setStyleSheet(hojaChip(color));
        // Copied for the lambda: s refers to an element of _subcategorias, which a later reading
        // replaces.
        const QString id = s.idCategoriaErp;
        // Tapping the selected chip again clears the filter: with A selected, a tap on A goes back
        // to all, and a tap on B moves to B.
        connect(chip, &QPushButton::clicked, this,
                [this, id] { elegirSubcategoria(_subcategoria == id ? std::nullopt : std::optional(id)); });
        fila->addWidget(chip);
        _chips.push_back(chip);
        sigue = sigue || _subcategoria == id;
    }
    fila->addStretch(1);
    // The scroll area takes ownership of the content. It is set once its layout is filled, as a
    // layout added afterwards would not be sized properly.
    _filaChips->setWidget(contenido);
    // Has to precede marcarChips, so that "Todas" is the one marked when the former selection has
    // disappeared.
    if (!sigue) {
        _subcategoria.reset();
    }
    marcarChips();
}

void ErpCategoriaDetalleScreen::marcarChips() {
    // The first chip is "Todas"; the others follow the subcategories' order.
    for (std::size_t i = 0; i < _chips.size(); ++i) {
        if (i == 0) {
            marcar(_chips[0], !_subcategoria);
            continue;
        }
        // The index is sound because _chips is either empty or one longer than _subcategorias;
        // recargar keeps this by rebuilding the chips right after replacing the list.
        const ErpCategoria& s = _subcategorias[i - 1];
        const bool si = _subcategoria == s.idCategoriaErp;
        marcar(_chips[i], si);
        // The icon is a painted image that the style sheet cannot recolour, so it is made again:
        // light on a filled chip, in the subcategory's colour otherwise.
        _chips[i]->setIcon(core::ErpIconHelper::getIcon(s.icono).icon(
            16, si ? theme::color(Rol::textoInverso) : core::ErpIconHelper::parseColor(s.color)));
    }
}

// An empty optional means all subcategories. The change stays within the screen; the ledger is
// neither read nor altered.
void ErpCategoriaDetalleScreen::elegirSubcategoria(const std::optional<QString>& idSubcategoria) {
    _subcategoria = idSubcategoria;
    marcarChips();
    aplicar();
}

void ErpCategoriaDetalleScreen::alternarBusqueda() {
    // Read before the change: a hidden field is about to be shown, and the button then turns into
    // a cross.
    const bool mostrar = _campo->isHidden();
    _campo->setVisible(mostrar);
    const core::MaterialIcon glifo = mostrar ? core::MaterialIcon("close") : core::MaterialIcon("search");
    _buscar->setIcon(glifo.icon(22, theme::color(Rol::textoInverso)));
    if (mostrar) {
        _campo->setFocus();
    } else {
        // Clearing emits textChanged, which empties _busqueda and filters again. If the field was
        // already empty there is no signal, and the list needs no update.
        _campo->clear();
    }
}

// No result is awaited: a new period reaches this screen through the provider's changed signal and
// recargar. The account sheet below works the same way.
void ErpCategoriaDetalleScreen::abrirSelectorPeriodo() {
    abrirHojaPeriodoDetalle(this, _erp.data());
}

void ErpCategoriaDetalleScreen::abrirFiltroCuenta() {
    abrirHojaCuentaDetalle(this, _erp.data());
}

void ErpCategoriaDetalleScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // At 900 px the body gets 600 and 150 px remain on each side; at 749 it fills the width.
    // QWIDGETSIZE_MAX removes the limit again when the window narrows.
    _cuerpo->setMaximumWidth(width() >= kAnchoCentrado ? kAnchoMaximo : QWIDGETSIZE_MAX);
    // Centred, 24 px above the bottom edge: on a 900 x 700 screen it sits at (422, 620). It covers
    // the lowest 56 + 24 = 80 px, which the 88 px closing row clears; enlarging the button or its
    // margin means raising kAltoPie.
    _anadir->move((width() - _anadir->width()) / 2, height() - _anadir->height() - 24);
    _anadir->raise();
}

} // namespace korvel::ui::erp
