/*
 * Builds the modifier dialog's contents as either a two-pane counter card or a single-column phone
 * sheet, and keeps them in step with one engine. The constructor builds the widgets for the
 * requested form and then runs _refrescar, which reads the engine and pushes its state into
 * whatever widgets exist. Taps on variants, packages, groups and quantity follow one path: the
 * handler changes the engine, then calls _refrescar, so no widget holds the truth itself. Group
 * views are built in two steps, a few at construction and the rest just after the first show.
 * Confirming and closing leave as signals, and nothing here closes the dialog.
 */
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_vista.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/granel_converter_panel.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_controles.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace korvel::ui {

using core::FontWeight;
using Forma = ModificadoresEngine::Forma;
namespace brand = core::brand;

namespace {

// The text cut to `lineas` lines of `ancho`, the last one ending in an ellipsis when it does not fit.
QString elidirLineas(const QString& texto, const QFont& fuente, int ancho, int lineas) {
    // QTextLayout finds the line breaks with the same font the label will use, so the cut matches
    // what is drawn only if the caller passes that font and the label's real width.
    QTextLayout layout(texto, fuente);
    layout.beginLayout();
    QStringList partes;
    int usados = 0;
    for (int i = 0; i < lineas; ++i) {
        // createLine returns an invalid line once the text is used up, so a short text gives fewer
        // than `lineas` lines and no ellipsis. An empty result of the loop simply joins to an
        // empty string.
        QTextLine linea = layout.createLine();
        if (!linea.isValid()) {
            break;
        }
        // The width has to be set before textStart and textLength are read, because this call is
        // what decides how many characters the line holds.
        linea.setLineWidth(ancho);
        if (i == lineas - 1) {
            // The last allowed line is given all the remaining text, not just what the layout put
            // on it, since only then can elidedText see that something is left over. With two
            // lines and a first line of 12 characters, the second is texto.mid(12) cut to `ancho`.
            partes << QFontMetrics(fuente).elidedText(texto.mid(usados), Qt::ElideRight, ancho);
        } else {
            // Trimming drops the space at which the layout broke the line, which would otherwise
            // stay at the end of the joined text.
            partes << texto.mid(linea.textStart(), linea.textLength()).trimmed();
        }
        usados = linea.textStart() + linea.textLength();
    }
    layout.endLayout();
    return partes.join(QLatin1Char('\n'));
}

// A style sheet on a container restyles everything inside it (slow with dozens of tiles): only the scroll
// bar gets the theme's sheet, surfaces are painted.
QScrollArea* desplazable(QWidget* contenido, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    // The scroll area takes ownership of `contenido` here, so callers create it without a parent.
    // With the widget resizable and the horizontal bar off, the content follows the viewport's
    // width and scrolls only vertically.
    area->setWidget(contenido);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->verticalScrollBar()->setStyleSheet(core::AppTheme::scrollBarStyleSheet(false));
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    // This must come after setWidget, which turns the content's background filling on. Left on, it
    // would cover the painted surface behind the scroll area.
    contenido->setAutoFillBackground(false);
    return area;
}

// A surface painted in one colour with rounded corners and an optional line on one side.
class Superficie : public QWidget {
public:
    // `redondeadas` names edges, but what gets rounded is corners: a corner stays round only when
    // both edges that meet there are listed. BottomEdge | LeftEdge therefore rounds the bottom
    // left corner alone, and an empty set gives a plain rectangle.
    Superficie(const QColor& fondo, double radio, Qt::Edges redondeadas, QWidget* parent = nullptr)
        : QWidget(parent), _fondo(fondo), _radio(radio), _redondeadas(redondeadas) {}
    // Stores the side only and asks for no repaint, so it is meant to be called while the widget
    // is being built, before it is first painted.
    void setLinea(Qt::Edge lado) { _linea = lado; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_fondo);
        const QRectF r(rect());
        QPainterPath camino;
        // Starts with all four corners round. Each edge missing from the set then adds a strip as
        // deep as the radius along that edge, which fills in the two corners at its ends.
        camino.addRoundedRect(r, _radio, _radio);
        // Square the corners that are not to be rounded.
        if (!(_redondeadas & Qt::TopEdge)) {
            camino.addRect(QRectF(r.left(), r.top(), r.width(), _radio));
        }
        if (!(_redondeadas & Qt::BottomEdge)) {
            camino.addRect(QRectF(r.left(), r.bottom() - _radio, r.width(), _radio));
        }
        if (!(_redondeadas & Qt::LeftEdge)) {
            camino.addRect(QRectF(r.left(), r.top(), _radio, r.height()));
        }
        if (!(_redondeadas & Qt::RightEdge)) {
            camino.addRect(QRectF(r.right() - _radio, r.top(), _radio, r.height()));
        }
        // The strips overlap the rounded rectangle and each other. The path's default odd-even
        // rule would turn those overlaps into holes, so the winding rule has to be set before
        // simplified() merges the pieces into one outline.
        camino.setFillRule(Qt::WindingFill);
        p.drawPath(camino.simplified());
        if (_linea) {
            p.setPen(QPen(brand::hairline, 1));
            if (*_linea == Qt::RightEdge) {
                // The half pixel centres the 1 px pen on a pixel column, so antialiasing does not
                // smear it over two. For a panel 340 wide the line runs at x = 339.5 and covers
                // exactly the last column.
                p.drawLine(QPointF(r.right() - 0.5, r.top()), QPointF(r.right() - 0.5, r.bottom()));
            } else if (*_linea == Qt::TopEdge) {
                p.drawLine(QPointF(r.left(), 0.5), QPointF(r.right(), 0.5));
            }
        }
    }

private:
    QColor _fondo;
    double _radio;
    Qt::Edges _redondeadas;
    // Empty means no line. paintEvent draws one for the right and the top edge.
    std::optional<Qt::Edge> _linea;
};

QFrame* divisor(QWidget* parent) {
    auto* linea = new QFrame(parent);
    linea->setFixedHeight(1);
    // The line is simply the frame's background, filled from the palette's Window colour, which
    // avoids giving every divider a style sheet of its own.
    linea->setAutoFillBackground(true);
    QPalette paleta = linea->palette();
    paleta.setColor(QPalette::Window, brand::hairline);
    linea->setPalette(paleta);
    return linea;
}

} // namespace

ModificadoresVista::ModificadoresVista(const domain::Producto& producto,
                                       const std::optional<ConfiguracionPedido>& inicial,
                                       const std::vector<domain::OpcionPersonalizacion>& preseleccionadas, Forma forma,
                                       const ContextoModificadores& contexto, QWidget* parent)
    : QWidget(parent),
      _engine(producto, inicial, preseleccionadas, forma,
              contexto.carrito ? std::make_shared<FuenteStockDeCarrito>(contexto.carrito.data()) : nullptr,
              contexto.precios),
      _contexto(contexto) {
    // By now the engine exists, built from the `contexto` parameter and not from _contexto:
    // members are initialised in declaration order and _contexto comes after _engine. A context
    // without a cart gives the engine a null stock source.
    setObjectName(QStringLiteral("modificadoresVista"));
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(forma == Forma::escritorio ? _construirEscritorio() : _construirTelefono());
    // Has to follow the building step. _refrescar uses the price label, the error line and the
    // confirm button without checking them, and those labels are created empty, so this call gives
    // them their first text.
    _refrescar();
}

// ---- counter: header bar, left pane with the product and the confirm, right pane with the groups ----

QWidget* ModificadoresVista::_construirEscritorio() {
    auto* tarjeta = new Superficie(theme::color(theme::Rol::superficie), 20,
                                   Qt::TopEdge | Qt::BottomEdge | Qt::LeftEdge | Qt::RightEdge, this);
    tarjeta->setObjectName(QStringLiteral("tarjetaModificadores"));
    auto* columna = new QVBoxLayout(tarjeta);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);

    auto* cabecera = new QWidget(tarjeta);
    cabecera->setFixedHeight(56);
    auto* filaCabecera = new QHBoxLayout(cabecera);
    filaCabecera->setContentsMargins(20, 8, 12, 8);
    filaCabecera->setSpacing(12);
    const bool servicio = _engine.esServicio();
    // The label holds rich text so that one string can mix two fonts: the glyph is drawn in the
    // icon font and the words in the label's own.
    auto* tag =
        etiqueta(QStringLiteral("<span style=\"font-family:'%1'; font-size:15px;\">%2</span>&nbsp; %3")
                     .arg(QString::fromLatin1(core::AppFonts::kIconFamily), core::MaterialIcon("tune").glyph(),
                          servicio ? QStringLiteral("PERSONALIZAR SERVICIO") : QStringLiteral("PERSONALIZAR PRODUCTO")),
                 12, FontWeight::extraBold, brand::primary, cabecera);
    tag->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 4px 10px;")
                           .arg(css(brand::primary), css(theme::color(theme::Rol::primario, 20))));
    filaCabecera->addWidget(tag);
    auto* pista =
        etiqueta(QStringLiteral("<b style=\"color:%1;\">↵ Enter</b>&nbsp; para agregar").arg(brand::text.name()), 12,
                 FontWeight::medium, brand::textSecondary, cabecera);
    filaCabecera->addWidget(pista);
    filaCabecera->addStretch(1);
    auto* cerrar = new BotonPaso(core::MaterialIcon("close"), BotonPaso::Estilo::circulo, 40, 20, false, cabecera);
    cerrar->setObjectName(QStringLiteral("cerrarModificadores"));
    cerrar->setToolTip(QStringLiteral("Cerrar (Esc)"));
    // Signal connected to signal: the press is passed on as a request and the view stays open
    // until its host acts on it.
    connect(cerrar, &QAbstractButton::clicked, this, &ModificadoresVista::cerrarSolicitado);
    _cerrar = cerrar;
    filaCabecera->addWidget(cerrar);
    columna->addWidget(cabecera);
    columna->addWidget(divisor(tarjeta));

    auto* cuerpo = new QHBoxLayout();
    cuerpo->setContentsMargins(0, 0, 0, 0);
    cuerpo->setSpacing(0);
    columna->addLayout(cuerpo, 1);

    // Its one rounded corner, the bottom left, has the card's own radius of 20, so the panel does
    // not stick out past the card's curve. The other three corners meet the header or the right
    // pane and stay square.
    auto* izquierda = new Superficie(brand::panelBackground, 20, Qt::BottomEdge | Qt::LeftEdge, tarjeta);
    izquierda->setLinea(Qt::RightEdge);
    izquierda->setObjectName(QStringLiteral("panelIzquierdo"));
    // _bloqueProducto repeats this 340 when it works out the room for the product name, so the two
    // numbers must change together.
    izquierda->setFixedWidth(340);
    auto* colIzq = new QVBoxLayout(izquierda);
    colIzq->setContentsMargins(0, 0, 0, 16);
    colIzq->setSpacing(10);
    auto* scrollIzq = new QWidget();
    auto* colScroll = new QVBoxLayout(scrollIzq);
    colScroll->setContentsMargins(20, 18, 20, 8);
    colScroll->setSpacing(14);
    colScroll->addWidget(_bloqueProducto(76, 16, 26, false));
    const QString descripcion = _engine.producto().descripcion.value_or(QString()).trimmed();
    // A missing description and one made only of spaces both end up empty after trimming, and then
    // no box is added at all.
    if (!descripcion.isEmpty()) {
        // The description is product text placed inside markup, so it is escaped first; a name
        // such as "A < B" would otherwise be read as the start of a tag.
        auto* caja = etiqueta(QStringLiteral("<span style=\"font-family:'%1';\">%2</span>&nbsp; %3")
                                  .arg(QString::fromLatin1(core::AppFonts::kIconFamily),
                                       core::MaterialIcon("info_outline").glyph(), descripcion.toHtmlEscaped()),
                              12, FontWeight::regular, brand::textSecondary, scrollIzq);
        caja->setWordWrap(true);
        caja->setStyleSheet(
            theme::hoja("color: %1; background: @superficie; border: 1px solid %2; border-radius: 12px; "
                        "padding: 8px 10px;")
                .arg(css(brand::textSecondary), css(brand::hairline)));
        colScroll->addWidget(caja);
    }
    colScroll->addWidget(divisor(scrollIzq));
    if (!_engine.variantesActivas().empty()) {
        colScroll->addWidget(_seccionVariantes());
    }
    if (_engine.muestraPaquetes()) {
        // The selector exists only when the engine offers packages. Otherwise _paquetes stays
        // null, which _refrescar checks before updating it.
        _paquetes = new PaquetesSelector(_engine.producto().paquetesCantidad, scrollIzq);
        connect(_paquetes, &PaquetesSelector::seleccionado, this, [this](const QString& id) {
            _engine.seleccionarPaquete(id);
            _refrescar();
        });
        colScroll->addWidget(_paquetes);
    }
    colScroll->addWidget(_campoNotas());
    colScroll->addStretch(1);
    colIzq->addWidget(desplazable(scrollIzq, izquierda), 1);

    auto* pie = new QVBoxLayout();
    pie->setContentsMargins(20, 0, 20, 0);
    pie->setSpacing(10);
    // A null result is normal: it means the product has neither a quantity selector nor a weight
    // panel, and the footer starts with the error line.
    if (QWidget* zona = _zonaCantidad()) {
        pie->addWidget(zona);
    }
    _error = etiqueta(QString(), 12, FontWeight::semiBold, brand::danger, izquierda);
    _error->setWordWrap(true);
    pie->addWidget(_error);
    // Creates the button and stores it in _confirmar, so it has to run before the member is added
    // to the layout on the next line.
    _botonConfirmar(52);
    pie->addWidget(_confirmar);
    colIzq->addLayout(pie);
    cuerpo->addWidget(izquierda);

    auto* derecha = new QWidget(tarjeta);
    auto* colDer = new QVBoxLayout(derecha);
    colDer->setContentsMargins(0, 0, 0, 0);
    colDer->addWidget(_listaGrupos());
    cuerpo->addWidget(derecha, 1);
    return tarjeta;
}

// ---- phone: handle row, one scrolling column, a fixed bottom bar ----

QWidget* ModificadoresVista::_construirTelefono() {
    auto* hoja = new QWidget(this);
    auto* columna = new QVBoxLayout(hoja);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    auto* cabecera = new QHBoxLayout();
    cabecera->setContentsMargins(18, 4, 10, 8);
    auto* tag = etiqueta(QStringLiteral("PERSONALIZAR"), 12, FontWeight::extraBold, brand::primary, hoja);
    tag->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 4px 10px;")
                           .arg(css(brand::primary), css(theme::color(theme::Rol::primario, 20))));
    cabecera->addWidget(tag);
    cabecera->addStretch(1);
    auto* cerrar = new BotonPaso(core::MaterialIcon("close"), BotonPaso::Estilo::circulo, 40, 20, false, hoja);
    cerrar->setObjectName(QStringLiteral("cerrarModificadores"));
    connect(cerrar, &QAbstractButton::clicked, this, &ModificadoresVista::cerrarSolicitado);
    _cerrar = cerrar;
    cabecera->addWidget(cerrar);
    columna->addLayout(cabecera);
    columna->addWidget(divisor(hoja));

    auto* lista = new QWidget();
    auto* colLista = new QVBoxLayout(lista);
    colLista->setContentsMargins(18, 16, 18, 16);
    colLista->setSpacing(16);
    colLista->addWidget(_bloqueProducto(96, 18, 32, true));
    if (!_engine.variantesActivas().empty()) {
        colLista->addWidget(_seccionVariantes());
    }
    if (_engine.muestraPaquetes()) {
        _paquetes = new PaquetesSelector(_engine.producto().paquetesCantidad, lista);
        connect(_paquetes, &PaquetesSelector::seleccionado, this, [this](const QString& id) {
            _engine.seleccionarPaquete(id);
            _refrescar();
        });
        colLista->addWidget(_paquetes);
    }
    // On the phone _listaGrupos returns its content without a scroll area, because this whole
    // column already scrolls. A second area inside it would compete for the same drag.
    colLista->addWidget(_listaGrupos());
    colLista->addWidget(_campoNotas());
    colLista->addStretch(1);
    columna->addWidget(desplazable(lista, hoja), 1);

    // Radius 0 and no rounded edges make a plain strip. It sits outside the scrolling column, so
    // the error, the quantity and the confirm stay in view wherever the list is scrolled.
    auto* barra = new Superficie(theme::color(theme::Rol::textoInverso, 240), 0, {}, hoja);
    barra->setLinea(Qt::TopEdge);
    barra->setObjectName(QStringLiteral("barraInferior"));
    auto* colBarra = new QVBoxLayout(barra);
    colBarra->setContentsMargins(18, 10, 18, 14);
    colBarra->setSpacing(10);
    _error = etiqueta(QString(), 12, FontWeight::semiBold, brand::danger, barra);
    _error->setWordWrap(true);
    _error->setAlignment(Qt::AlignCenter);
    colBarra->addWidget(_error);
    if (QWidget* zona = _zonaCantidad()) {
        colBarra->addWidget(zona);
    }
    _botonConfirmar(56);
    colBarra->addWidget(_confirmar);
    columna->addWidget(barra);
    return hoja;
}

QWidget* ModificadoresVista::_bloqueProducto(int lado, double radio, double letra, bool telefono) {
    const domain::Producto& p = _engine.producto();
    auto* bloque = new QWidget();
    auto* fila = new QHBoxLayout(bloque);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(14);
    // The gradient callback is optional in the context. Without it the thumbnail receives an empty
    // list of stops.
    fila->addWidget(new ModificadorProductoThumb(p.nombre, p.imagenUrl, lado, radio,
                                                 _contexto.gradiente ? _contexto.gradiente(p.id) : QGradientStops{},
                                                 letra, bloque),
                    0, Qt::AlignTop);
    auto* textos = new QVBoxLayout();
    textos->setSpacing(6);
    const QFont fuenteNombre = core::AppFonts::font(telefono ? 20 : 17, FontWeight::extraBold);
    // The counter cuts the name to two lines in the space the panel leaves: 340 minus 40 for the
    // side margins, minus the thumbnail, minus the 14 gap. With a thumbnail of 76 that is 210
    // pixels. The phone shows the full name and lets it wrap.
    auto* nombre = etiqueta(telefono ? p.nombre : elidirLineas(p.nombre, fuenteNombre, 340 - 40 - lado - 14, 2),
                            telefono ? 20 : 17, FontWeight::extraBold, brand::text, bloque);
    nombre->setObjectName(QStringLiteral("nombreProducto"));
    nombre->setWordWrap(true);
    textos->addWidget(nombre);
    auto* badge = new ModificadorCategoriaBadge(_contexto.catalogo.data(), p.idCategoria, bloque);
    badge->setObjectName(QStringLiteral("categoriaProducto"));
    textos->addWidget(badge, 0, Qt::AlignLeft);
    if (telefono) {
        const QString descripcion = p.descripcion.value_or(QString()).trimmed();
        if (!descripcion.isEmpty()) {
            auto* d = etiqueta(descripcion, 13, FontWeight::regular, brand::textSecondary, bloque);
            d->setWordWrap(true);
            textos->addWidget(d);
        }
    }
    auto* filaPrecio = new QHBoxLayout();
    filaPrecio->setSpacing(8);
    // Created empty; _refrescar writes the price, as a "from" text on the phone and as a plain
    // amount at the counter.
    _precioEncabezado = etiqueta(QString(), telefono ? 16 : 18, FontWeight::black, brand::primary, bloque);
    _precioEncabezado->setObjectName(QStringLiteral("precioEncabezado"));
    if (telefono) {
        _precioEncabezado->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px; "
                                                        "padding: 3px 10px;")
                                             .arg(css(brand::primary), css(theme::color(theme::Rol::primario, 20))));
    }
    filaPrecio->addWidget(_precioEncabezado);
    if (!telefono && _engine.esServicio()) {
        auto* servicio = etiqueta(QStringLiteral("SERVICIO"), 10, FontWeight::extraBold, brand::success, bloque);
        servicio->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 2px 8px;")
                                    .arg(css(brand::success), css(theme::color(theme::Rol::exito, 28))));
        filaPrecio->addWidget(servicio);
    }
    filaPrecio->addStretch(1);
    textos->addLayout(filaPrecio);
    fila->addLayout(textos, 1);
    return bloque;
}

QWidget* ModificadoresVista::_seccionVariantes() {
    auto* seccion = new QWidget();
    auto* columna = new QVBoxLayout(seccion);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(8);
    const domain::Producto& p = _engine.producto();
    // The cart is tested before its state is read, because the context may come without one. The
    // notice appears only for a car wash product whose cart already carries an identified vehicle.
    if (p.esAutolavado() && _contexto.carrito && _contexto.carrito->state().vehiculo()) {
        const auto& vehiculo = *_contexto.carrito->state().vehiculo();
        auto* aviso = etiqueta(
            QStringLiteral("Tarifa fijada según auto identificado: %1 (%2)")
                .arg(vehiculo.nombreDescriptivo(), domain::ClienteVehiculo::formatearTipo(vehiculo.tipoTamano)),
            12, FontWeight::semiBold, brand::success, seccion);
        aviso->setObjectName(QStringLiteral("avisoVehiculo"));
        aviso->setWordWrap(true);
        columna->addWidget(aviso);
    }
    columna->addWidget(seccionLabel(QStringLiteral("PRESENTACIÓN"), true, seccion));
    auto* chips = new QWidget(seccion);
    auto* flujo = new FlowLayout(chips, 8, 8);
    for (const auto& v : _engine.variantesActivas()) {
        auto* chip = new ChipVariante(v, _engine.forma(), chips);
        // The id is copied so that the click handler owns its value; `v` refers to an element of
        // the loop and is gone when the chip is pressed.
        const QString id = v.idVariante;
        connect(chip, &QAbstractButton::clicked, this, [this, id] {
            _engine.seleccionarVariante(id);
            _refrescar();
        });
        flujo->addWidget(chip);
        // The layout handles placement, while this list lets _refrescar reach the chips. It
        // matches them to variants by id, so their order here does not matter.
        _chips.push_back(chip);
    }
    columna->addWidget(chips);
    return seccion;
}

QWidget* ModificadoresVista::_campoNotas() {
    const bool telefono = _engine.forma() == Forma::telefono;
    const bool servicio = _engine.esServicio();
    auto* seccion = new QWidget();
    auto* columna = new QVBoxLayout(seccion);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(8);
    const QString titulo = telefono   ? QStringLiteral("NOTAS")
                           : servicio ? QStringLiteral("INDICACIONES / NOTAS")
                                      : QStringLiteral("NOTAS DE COCINA");
    columna->addWidget(seccionLabel(titulo, false, seccion));
    _notas = new QPlainTextEdit(seccion);
    _notas->setObjectName(QStringLiteral("notasModificadores"));
    _notas->setFont(core::AppFonts::font(14));
    _notas->setPlaceholderText(telefono   ? QStringLiteral("Escribe aquí las notas o indicaciones para el negocio…")
                               : servicio ? QStringLiteral("Ej. Preferencias o detalles del servicio…")
                                          : QStringLiteral("Ej. Sin cebolla, doradito…"));
    // Tab moves on to the next control instead of writing a tab character into the notes.
    _notas->setTabChangesFocus(true);
    // Read after setFont, because the height below is counted in lines of that font: three lines
    // on the phone and two at the counter, plus a fixed 26 for the space around the text.
    const int linea = _notas->fontMetrics().lineSpacing();
    _notas->setFixedHeight(linea * (telefono ? 3 : 2) + 26);
    // The stored notes are put in before textChanged is connected, so this first fill does not run
    // the handler. That is why the counter label gets its first text separately at the end.
    _notas->setPlainText(_engine.notas());
    columna->addWidget(_notas);
    if (telefono) {
        _contador = etiqueta(QString(), 11, FontWeight::medium, brand::textHint, seccion);
        _contador->setAlignment(Qt::AlignRight);
        columna->addWidget(_contador);
    }
    connect(_notas, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = _notas->toPlainText();
        if (texto.size() > ModificadoresEngine::kMaxNotas) {
            // Keeps the first 120 characters and the caret at the end of what stayed.
            const QSignalBlocker bloqueo(_notas);
            // setPlainText would emit textChanged again and re-enter this handler, hence the
            // blocker. It also moves the caret to the start, which the next line corrects. Pasting
            // 130 characters with a limit of 120 drops the last 10.
            _notas->setPlainText(texto.left(ModificadoresEngine::kMaxNotas));
            _notas->moveCursor(QTextCursor::End);
        }
        // Reads the field again instead of using `texto`, which may still be the version before
        // the cut. Notes are the one edit that does not call _refrescar.
        _engine.setNotas(_notas->toPlainText());
        if (_contador) {
            _contador->setText(QStringLiteral("%1/%2").arg(_engine.notas().size()).arg(ModificadoresEngine::kMaxNotas));
        }
    });
    if (_contador) {
        _contador->setText(QStringLiteral("%1/%2").arg(_engine.notas().size()).arg(ModificadoresEngine::kMaxNotas));
    }
    return seccion;
}

QWidget* ModificadoresVista::_zonaCantidad() {
    // The three outcomes exclude each other: a quantity selector, nothing for a product sold by
    // the piece without one, or the weight panel. So at most one of _cantidad and _granel is set,
    // and _refrescar tests each.
    if (_engine.muestraCantidad()) {
        _cantidad = new SelectorCantidad(_engine.forma());
        _cantidad->setObjectName(QStringLiteral("selectorCantidad"));
        connect(_cantidad, &SelectorCantidad::incrementar, this, [this] {
            _engine.incQty();
            _refrescar();
        });
        connect(_cantidad, &SelectorCantidad::decrementar, this, [this] {
            _engine.decQty();
            _refrescar();
        });
        return _cantidad;
    }
    if (_engine.esPieza()) {
        return nullptr;
    }
    // The panel opens with the engine's current weight, so an order being edited shows the grams
    // it already had. Later changes come back in grams through baseCambiada.
    _granel = new GranelConverterPanel(_engine.precioUnitario(), _engine.producto().unidadMedida, _engine.pesoGramos());
    connect(_granel, &GranelConverterPanel::baseCambiada, this, [this](double gramos) {
        _engine.setPeso(gramos);
        _refrescar();
    });
    return _granel;
}

QWidget* ModificadoresVista::_listaGrupos() {
    auto* contenido = new QWidget();
    _columnaGrupos = new QVBoxLayout(contenido);
    const bool escritorio = _engine.forma() == Forma::escritorio;
    _columnaGrupos->setContentsMargins(escritorio ? 20 : 0, escritorio ? 18 : 0, escritorio ? 20 : 0,
                                       escritorio ? 18 : 0);
    _columnaGrupos->setSpacing(escritorio ? 14 : 18);
    // Every group that can ever show gets its view once; visibility follows the engine. The first few are
    // built for the first frame, the rest right after it.
    for (const domain::GrupoPersonalizacion& g : _engine.producto().gruposPersonalizacion) {
        // Inactive groups and groups without options are dropped here for good, so grupo() returns
        // null for their ids.
        if (g.activo && !g.opciones.empty()) {
            _gruposPendientes.push_back(g.id);
        }
    }
    // A product with 10 usable groups gets 4 views here and the other 6 from showEvent, or earlier
    // if grupos() or grupo() is called first.
    _construirGrupos(kGruposPrimerCuadro);
    if (escritorio) {
        // Only the counter has this line, since its right pane would otherwise be blank.
        // _refrescar shows it when no group is visible, which can also happen while hidden group
        // views exist.
        _sinGrupos = etiqueta(QStringLiteral("Este producto no tiene modificadores adicionales."), 14,
                              FontWeight::medium, brand::textSecondary, contenido);
        _sinGrupos->setAlignment(Qt::AlignCenter);
        _columnaGrupos->addWidget(_sinGrupos, 1);
        _columnaGrupos->addStretch(1);
        return desplazable(contenido, this);
    }
    return contenido;
}

void ModificadoresVista::_construirGrupos(std::size_t cuantos) {
    // The count is compared before it is decremented, so an unsigned 0 ends the loop at once.
    // Asking for more than is pending is harmless, because the empty list stops it too.
    while (cuantos-- > 0 && !_gruposPendientes.empty()) {
        const QString id = _gruposPendientes.front();
        _gruposPendientes.erase(_gruposPendientes.begin());
        const domain::GrupoPersonalizacion* g = _engine.grupo(id);
        auto* vista = new GrupoModificadoresView(_engine, *g, _columnaGrupos->parentWidget());
        connect(vista, &GrupoModificadoresView::toggle, this, [this, id](const QString& opcion) {
            _engine.toggle(id, opcion);
            _refrescar();
        });
        connect(vista, &GrupoModificadoresView::incrementar, this, [this, id](const QString& opcion) {
            _engine.incrementarOpcion(id, opcion);
            _refrescar();
        });
        connect(vista, &GrupoModificadoresView::decrementar, this, [this, id](const QString& opcion) {
            _engine.decrementarOpcion(id, opcion);
            _refrescar();
        });
        // Before the "no modifiers" line and the closing stretch.
        _columnaGrupos->insertWidget(static_cast<int>(_grupos.size()), vista);
        const auto visibles = _engine.gruposVisibles();
        // Visibility is set here as well as in _refrescar because grupos() and grupo() build views
        // without refreshing, and a group the engine hides must not appear in the meantime.
        vista->setVisible(std::any_of(visibles.cbegin(), visibles.cend(), [&](const auto* v) { return v->id == id; }));
        _grupos.push_back(vista);
    }
}

const std::vector<GrupoModificadoresView*>& ModificadoresVista::grupos() {
    _construirGrupos(_gruposPendientes.size());
    return _grupos;
}

void ModificadoresVista::_botonConfirmar(int alto) {
    _confirmar = new QPushButton();
    _confirmar->setObjectName(QStringLiteral("confirmarModificadores"));
    _confirmar->setFixedHeight(alto);
    _confirmar->setCursor(Qt::PointingHandCursor);
    // Without focus of its own, a click on the button leaves the caret in the notes.
    _confirmar->setFocusPolicy(Qt::NoFocus);
    // Inside a QDialog an automatic default button is pressed by Enter. manejarTecla already
    // confirms on that key, so leaving this on could confirm twice.
    _confirmar->setAutoDefault(false);
    _confirmar->setDefault(false);
    auto* fila = new QHBoxLayout(_confirmar);
    fila->setContentsMargins(18, 0, 14, 0);
    _confirmarTexto = new TextoElidido(_confirmar);
    _confirmarTexto->setObjectName(QStringLiteral("textoConfirmar"));
    _confirmarTexto->setFont(core::AppFonts::font(15, FontWeight::extraBold));
    fila->addWidget(_confirmarTexto, 1);
    if (_engine.forma() == Forma::escritorio) {
        auto* tecla = new QLabel(QStringLiteral("↵ Enter"), _confirmar);
        tecla->setObjectName(QStringLiteral("teclaEnter"));
        tecla->setFont(core::AppFonts::font(11, FontWeight::bold));
        tecla->setFixedHeight(22);
        tecla->setAlignment(Qt::AlignCenter);
        // The key hint lies on top of the button, and this lets presses on it reach the button
        // below.
        tecla->setAttribute(Qt::WA_TransparentForMouseEvents);
        fila->addWidget(tecla);
    }
    connect(_confirmar, &QPushButton::clicked, this, &ModificadoresVista::intentarConfirmar);
}

QSize ModificadoresVista::sizeHint() const {
    // The phone sheet opens as tall as its host allows (88 % of the window).
    if (_engine.forma() == Forma::telefono) {
        return {560, 4000};
    }
    return {1040, 720};
}

bool ModificadoresVista::hasHeightForWidth() const {
    // Word-wrapped labels make the layout report a height that depends on the width, so the phone
    // form answers for itself instead of asking the base class.
    return _engine.forma() == Forma::telefono ? false : QWidget::hasHeightForWidth();
}

QString ModificadoresVista::textoConfirmar() const {
    return _engine.textoConfirmar();
}

GrupoModificadoresView* ModificadoresVista::grupo(const QString& idGrupo) {
    // The requested group may still be waiting to be built, so all pending views are made before
    // the search. An unknown id gives null.
    _construirGrupos(_gruposPendientes.size());
    for (GrupoModificadoresView* g : _grupos) {
        if (g->idGrupo() == idGrupo) {
            return g;
        }
    }
    return nullptr;
}

// Reads everything from the engine and never changes it, so it can run any number of times. Each
// handler that alters prices, stock, selection or validity has to call it, or the screen keeps
// showing the old state.
void ModificadoresVista::_refrescar() {
    const bool telefono = _engine.forma() == Forma::telefono;
    _precioEncabezado->setText(telefono ? _engine.textoPrecioDesde()
                                        : core::formatPlainMoney(_engine.precioEncabezado()));
    for (ChipVariante* chip : _chips) {
        for (const auto& v : _engine.producto().variantes) {
            if (v.idVariante != chip->idVariante()) {
                continue;
            }
            // The stock figure is passed only when the engine controls stock; otherwise the chip
            // gets an empty value instead of a number that means nothing.
            chip->actualizar(_engine.variante() && _engine.variante()->idVariante == v.idVariante,
                             _engine.varianteAgotada(v), _engine.precioFinal(v),
                             _engine.controlaStock() ? std::optional<int>(v.stock) : std::nullopt);
        }
    }
    if (_paquetes) {
        _paquetes->actualizar(_engine.paquete(), _engine.variante(), _engine.precioBase());
    }
    const auto visibles = _engine.gruposVisibles();
    for (GrupoModificadoresView* vista : _grupos) {
        const bool visible =
            std::any_of(visibles.cbegin(), visibles.cend(), [&](const auto* g) { return g->id == vista->idGrupo(); });
        // Hidden groups are skipped to save work. A group that becomes visible is updated before
        // it is shown, so it does not appear with old marks.
        if (visible) {
            vista->actualizar(_engine);
        }
        vista->setVisible(visible);
    }
    if (_sinGrupos) {
        _sinGrupos->setVisible(visibles.empty());
    }
    if (_cantidad) {
        // The same maximum is passed twice: always as the limit of the selector, and as a figure
        // to show only when stock is controlled.
        const int maximo = _engine.maxStockPermitido();
        _cantidad->actualizar(_engine.cantidad(), maximo,
                              _engine.controlaStock() ? std::optional<int>(maximo) : std::nullopt);
    }
    if (_granel) {
        _granel->setPrecioUnitario(_engine.precioUnitario());
    }
    const bool mostrarError = _engine.mostrarLineaError();
    _error->setText(mostrarError ? QStringLiteral("<span style=\"font-family:'%1'; font-size:14px;\">%2</span> %3")
                                       .arg(QString::fromLatin1(core::AppFonts::kIconFamily),
                                            core::MaterialIcon("warning_amber").glyph(),
                                            _engine.errorText().value_or(QString()).toHtmlEscaped())
                                 : QString());
    // Hiding the line, not just emptying it, gives its space and the layout gap around it back to
    // the footer.
    _error->setVisible(mostrarError);
    const bool valido = _engine.esValido();
    const QString texto = _engine.textoConfirmar();
    _confirmarTexto->setTexto(texto, valido ? theme::color(theme::Rol::textoInverso) : brand::textSecondary);
    _confirmar->setToolTip(texto);
    // Applying a style sheet is costly, so the last validity is kept as a property on the button
    // and the sheet changes only when it flips. On the first pass the property does not exist, so
    // the button gets styled whatever the state.
    if (!_confirmar->property("valido").isValid() || _confirmar->property("valido").toBool() != valido) {
        _confirmar->setProperty("valido", valido);
        const QString fondo =
            valido
                ? (telefono
                       ? theme::hoja("qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 @primario, stop:1 @primarioClaro)")
                       : css(brand::primary))
                : css(brand::disabledFill);
        // The sheet sits on the button but its QLabel rule reaches the labels inside, so the text
        // and border of the Enter hint change colour together with the background.
        _confirmar->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; border: none; border-radius: 16px; }"
                           "QLabel { color: %2; background: transparent; border: 1px solid %2; "
                           "border-radius: 6px; padding: 0px 6px; }")
                .arg(fondo, valido ? theme::css(theme::Rol::textoInverso) : css(brand::textSecondary)));
    }
    // The phone's confirm does nothing while invalid; the counter's answers with the reason.
    _confirmar->setEnabled(!telefono || valido);
}

void ModificadoresVista::intentarConfirmar() {
    const auto configuracion = _engine.solicitarConfirmacion();
    if (configuracion) {
        // The host may close the dialog in answer to this signal, so the method returns right
        // after it without touching the view again.
        emit confirmado(*configuracion);
        return;
    }
    Haptics::heavy();
    // The phone's button is disabled while the order is invalid, so this is reached there through
    // the Enter key or a direct call. The counter relies on the error line that the refresh below
    // brings up to date.
    if (_engine.forma() == Forma::telefono) {
        SnackBar::show(this, _engine.avisoInvalido(), SnackBar::Kind::error, 1500);
    }
    _refrescar();
}

// The view does not listen for keys itself; its host must forward them. True means the key is used
// up, and Enter returns true even when the confirmation was refused.
bool ModificadoresVista::manejarTecla(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        intentarConfirmar();
        return true;
    case Qt::Key_Escape:
        emit cerrarSolicitado();
        return true;
    default:
        return false;
    }
}

void ModificadoresVista::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget receives a show event every time it reappears, for example after being minimised.
    // The flag is set before the timer starts, so the delayed work is queued once only.
    if (_primerCuadro) {
        return;
    }
    _primerCuadro = true;
    // The stock cap is read once the first frame is up; nothing happens if the dialog closed meanwhile.
    QTimer::singleShot(0, this, [this] {
        // Stock is adjusted before the remaining groups are built, and the refresh comes last so
        // that it covers both the new limit and the new views. If grupos() has already built
        // everything, the middle step does nothing.
        _engine.ajustarStockTrasPrimerCuadro();
        _construirGrupos(_gruposPendientes.size());
        _refrescar();
    });
}

void ModificadoresVista::mousePressEvent(QMouseEvent* event) {
    // A tap on an empty part of the dialog takes the focus off the notes.
    if (QWidget* foco = focusWidget()) {
        foco->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

} // namespace korvel::ui
