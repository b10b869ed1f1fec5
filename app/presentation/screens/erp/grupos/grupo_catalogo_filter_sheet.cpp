/*
 * Lets the user choose which catalogue products belong to a business group and saves that choice
 * through the ERP provider. The sheet owns the index and the filter; each section is one
 * hand-painted widget that stores only its position and reads both from the sheet. Taps travel
 * from a section to the sheet, which changes the filter and then calls `refrescar` to bring the
 * switch, the counter and the sections into line. Saving is asynchronous, and the sheet finishes
 * only after it succeeds.
 */
#include "app/presentation/screens/erp/grupos/grupo_catalogo_filter_sheet.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/pintura_tarjeta.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using domain::GrupoNegocio;
using theme::Rol;

namespace {

constexpr int kAnchoDialogo = 750;
constexpr int kAnchoMaximo = 560;
constexpr int kAltoMaximo = 720;
constexpr double kAltoHoja = 0.88;
constexpr int kAnchoInterruptor = 52;
constexpr int kAltoInterruptor = 44;

const QString kGuardar = QStringLiteral("Guardar Asignación de Productos");

} // namespace

// The parameter has been moved from by the time the filter is built, so `_filtro` reads the member
// `_grupo`. Members are initialised in their order of declaration, so `_grupo` has to be declared
// before `_filtro`.
GrupoCatalogoFilterSheet::GrupoCatalogoFilterSheet(ErpProvider* erp, CatalogoProvider* catalogo, GrupoNegocio grupo,
                                                   QWidget* parent)
    : QWidget(parent), _erp(erp), _catalogo(catalogo), _grupo(std::move(grupo)), _filtro(_grupo) {
    setObjectName(QStringLiteral("GrupoCatalogoFilterSheet"));
    aplicarHojaConsola(this);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(20, 18, 20, 18);
    raiz->setSpacing(12);

    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(12);
    cabecera->addWidget(discoIconoConsola(core::ErpIconHelper::getIcon(_grupo.icono),
                                          core::ErpIconHelper::parseColor(_grupo.color), 44));
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* titulo = tituloConsola(QStringLiteral("Vincular Catálogo: ") + _grupo.nombre, 17);
    titulo->setObjectName(QStringLiteral("tituloModal"));
    titulo->setWordWrap(true);
    textos->addWidget(titulo);
    textos->addWidget(textoConsola(QStringLiteral("Selecciona qué productos pertenecen a este centro"), 12));
    cabecera->addLayout(textos, 1);
    auto* cerrar = botonIconoConsola("close", QStringLiteral("cerrar"), QStringLiteral("Cerrar"));
    connect(cerrar, &QToolButton::clicked, this, [this] {
        // The widget may also live outside a BottomSheet, in which case there is nothing to close.
        if (auto* hoja = BottomSheet::of(this)) {
            hoja->dismiss();
        }
    });
    cabecera->addWidget(cerrar, 0, Qt::AlignTop);
    raiz->addLayout(cabecera);

    auto* tarjetaTodo = new QWidget;
    tarjetaTodo->setObjectName(QStringLiteral("tarjetaTodoMenu"));
    tarjetaTodo->setAttribute(Qt::WA_StyledBackground, true);
    tarjetaTodo->setStyleSheet(
        theme::hoja("#tarjetaTodoMenu { background: @primarioClaro(30); border: 1px solid @primarioClaro(90); "
                    "border-radius: 14px; }"));
    auto* filaTodo = new QHBoxLayout(tarjetaTodo);
    filaTodo->setContentsMargins(14, 10, 10, 10);
    auto* textosTodo = new QVBoxLayout;
    textosTodo->setSpacing(2);
    textosTodo->addWidget(tituloConsola(QStringLiteral("Seleccionar todo el menú"), 15));
    _lineaTodo = textoConsola(QString(), 12);
    _lineaTodo->setObjectName(QStringLiteral("lineaTodoMenu"));
    textosTodo->addWidget(_lineaTodo);
    filaTodo->addLayout(textosTodo, 1);
    _interruptorTodo = new ToggleSwitch;
    _interruptorTodo->setObjectName(QStringLiteral("interruptorTodoMenu"));
    _interruptorTodo->setAccent(theme::color(Rol::primarioClaro));
    // The switch's final state comes from `refrescar`, not from the tap: with an empty catalogue
    // nothing can be selected, so it is set back to off.
    connect(_interruptorTodo, &ToggleSwitch::clicked, this, [this](bool si) {
        _filtro.seleccionarTodo(_indice, si);
        refrescar();
    });
    filaTodo->addWidget(_interruptorTodo);
    raiz->addWidget(tarjetaTodo);

    auto* desplazable = new QScrollArea;
    desplazable->setObjectName(QStringLiteral("listaCategorias"));
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    _lista = new QWidget;
    auto* columna = new QVBoxLayout(_lista);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(8);
    _sinCategorias = textoConsola(QStringLiteral("No hay categorías ni productos registrados en el menú POS."), 14);
    _sinCategorias->setObjectName(QStringLiteral("sinCategorias"));
    _sinCategorias->setAlignment(Qt::AlignCenter);
    columna->addWidget(_sinCategorias);
    // The sections get a layout of their own between the empty-catalogue text and the stretch, so
    // rebuilding them leaves those two in place.
    _columnaSecciones = new QVBoxLayout;
    _columnaSecciones->setSpacing(8);
    columna->addLayout(_columnaSecciones);
    columna->addStretch(1);
    desplazable->setWidget(_lista);
    raiz->addWidget(desplazable, 1);

    _guardar = botonPrincipalConsola(kGuardar, QStringLiteral("guardarAsignacion"));
    connect(_guardar, &QPushButton::clicked, this, &GrupoCatalogoFilterSheet::guardar);
    raiz->addWidget(_guardar);

    if (_catalogo) {
        connect(_catalogo, &CatalogoProvider::changed, this, &GrupoCatalogoFilterSheet::reconstruirCatalogo);
    }
    // The first fill is made by hand, as `changed` may not fire for a catalogue that is already
    // loaded. It must come last, because it uses the list, the switch and the labels created
    // above.
    reconstruirCatalogo();
}

// Picks the form from the width of the window: from 750 px up, a centred dialogue at most 560 px
// wide; below that, a sheet over the full width that starts at 88% of the height and can't grow
// further. Without a `contexto` the width counts as 0, which gives the sheet.
BottomSheet* GrupoCatalogoFilterSheet::show(QWidget* contexto, ErpProvider* erp, CatalogoProvider* catalogo,
                                            GrupoNegocio grupo, std::function<void()> alCerrar) {
    BottomSheet::Options opciones;
    opciones.dark = true;
    opciones.darkPanel = true;
    const int ancho = contexto != nullptr ? contexto->window()->width() : 0;
    if (ancho >= kAnchoDialogo) {
        opciones.placement = BottomSheet::Placement::centre;
        opciones.maxWidth = kAnchoMaximo;
        opciones.centreRadius = 20;
    } else {
        opciones.maxWidth = QWIDGETSIZE_MAX;
        opciones.startHeightFactor = kAltoHoja;
        opciones.maxHeightFactor = kAltoHoja;
    }
    // The callback drops the result it receives, so `alCerrar` isn't told whether the assignment
    // was saved.
    return BottomSheet::show(contexto, new GrupoCatalogoFilterSheet(erp, catalogo, std::move(grupo)), opciones,
                             [alCerrar = std::move(alCerrar)](const QVariant&) {
                                 if (alCerrar) {
                                     alCerrar();
                                 }
                             });
}

QSize GrupoCatalogoFilterSheet::sizeHint() const {
    return {kAnchoMaximo, kAltoMaximo};
}

// A section knows only its position in `_indice`, so a new index means new section widgets rather
// than updated ones. The selection lives in `_filtro` by id and isn't rebuilt.
void GrupoCatalogoFilterSheet::reconstruirCatalogo() {
    // Empty lists for when there is no catalogue provider; the index then has no sections and the
    // text for an empty menu appears.
    static const std::vector<domain::Categoria> kNinguna;
    static const std::vector<domain::Producto> kNinguno;
    _indice = IndiceCatalogoGrupo::desde(_catalogo ? _catalogo->categorias() : kNinguna,
                                         _catalogo ? _catalogo->productos() : kNinguno);
    // Needs the fresh index and has an effect on the first build only.
    _filtro.aplicarPredeterminados(_indice);
    // Sections keep whether they were open across a catalogue refresh.
    QSet<QString> abiertas;
    for (SeccionCatalogoGrupo* s : _secciones) {
        if (s->abierta()) {
            abiertas.insert(s->idCategoria());
        }
        delete s;
    }
    _secciones.clear();
    _secciones.reserve(_indice.secciones.size());
    for (std::size_t i = 0; i < _indice.secciones.size(); ++i) {
        auto* s = new SeccionCatalogoGrupo(this, static_cast<int>(i), _lista);
        s->setObjectName(QStringLiteral("seccion_") + _indice.secciones[i].idCategoria);
        s->setAbierta(abiertas.contains(_indice.secciones[i].idCategoria));
        _columnaSecciones->addWidget(s);
        _secciones.push_back(s);
    }
    _sinCategorias->setVisible(_indice.secciones.empty());
    refrescar();
}

// Recomputes what is derived from the filter. `_todo` is kept for `guardar`, which writes it into
// the stored object, so a change to `_filtro` without this call could save an outdated flag. With
// 3 of 10 products chosen, the line reads "Filtro parcal: 3 de 10 productos seleccionados".
void GrupoCatalogoFilterSheet::refrescar() {
    _todo = _filtro.todoSeleccionado(_indice);
    _interruptorTodo->setChecked(_todo);
    _lineaTodo->setText(_todo ? QStringLiteral("Este grupo incluirá las ventas de todos los productos")
                              : QStringLiteral("Filtro parcial: %1 de %2 productos seleccionados")
                                    .arg(_filtro.productos().size())
                                    .arg(_indice.productos.size()));
    // A repaint is enough, since the height of a section depends on its being open and on its
    // product count, not on the selection.
    for (SeccionCatalogoGrupo* s : _secciones) {
        s->update();
    }
}

void GrupoCatalogoFilterSheet::ponerCategoria(int seccion, bool si) {
    _filtro.ponerCategoria(_indice, seccion, si);
    refrescar();
}

void GrupoCatalogoFilterSheet::ponerProducto(int seccion, int producto, bool si) {
    _filtro.ponerProducto(_indice, seccion, producto, si);
    refrescar();
}

// Locks or unlocks the sheet around a save: the button is disabled and the sheet can't be
// dismissed while the request is pending. Each call with true needs a later call with false, or
// the sheet stays locked.
void GrupoCatalogoFilterSheet::ponerGuardando(bool si) {
    _guardando = si;
    _guardar->setEnabled(!si);
    _guardar->setText(si ? QStringLiteral("Guardando...") : kGuardar);
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->setDismissible(!si);
    }
}

void GrupoCatalogoFilterSheet::guardar() {
    // Stops a second save while one is pending, and does nothing once the ERP provider is gone.
    if (_guardando || !_erp) {
        return;
    }
    ponerGuardando(true);
    // The filter goes into a copy, so `_grupo` stays as it was if the save fails.
    GrupoNegocio grupo = _grupo;
    grupo.filtroCatalogo = _filtro.objeto(_todo);
    // The sheet may be destroyed before the answer arrives; the guarded pointer then reads null
    // and the answer is ignored.
    QPointer<GrupoCatalogoFilterSheet> yo(this);
    esperarFuturo(_erp.data(), _erp->guardarGrupo(grupo), [yo](const Resultado<GrupoNegocio>& r) {
        if (!yo) {
            return;
        }
        // Unlocks before looking at the result: after an error the sheet stays open with the
        // selection intact and the button ready for another try.
        yo->ponerGuardando(false);
        if (!r.ok()) {
            SnackBar::show(yo->window(), QStringLiteral("Error al guardar asignación: ") + r.error,
                           SnackBar::Kind::error);
            return;
        }
        SnackBar::show(yo->window(),
                       QStringLiteral("Catálogo vinculado correctamente a \"%1\".").arg(yo->_grupo.nombre),
                       SnackBar::Kind::success);
        if (auto* hoja = BottomSheet::of(yo)) {
            // Passes true as the sheet's result, and does so only on success.
            hoja->finish(true);
        }
    });
}

// `hoja` is kept as a plain pointer and read on each paint and tap, so the section must not
// outlive the sheet. The fixed vertical policy makes the layout follow `sizeHint`, which changes
// as the section opens and closes.
SeccionCatalogoGrupo::SeccionCatalogoGrupo(GrupoCatalogoFilterSheet* hoja, int seccion, QWidget* parent)
    : QWidget(parent), _hoja(hoja), _seccion(seccion) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

const QString& SeccionCatalogoGrupo::idCategoria() const {
    return _hoja->indice().secciones[static_cast<std::size_t>(_seccion)].idCategoria;
}

// Rows to reserve below the title. An open section without products still gets one, for the text
// that says it is empty; a closed one gets none.
int SeccionCatalogoGrupo::filas() const {
    if (!_abierta) {
        return 0;
    }
    return std::max<int>(
        1, static_cast<int>(_hoja->indice().secciones[static_cast<std::size_t>(_seccion)].productos.size()));
}

void SeccionCatalogoGrupo::setAbierta(bool si) {
    if (_abierta == si) {
        return;
    }
    _abierta = si;
    // Makes the layout ask for `sizeHint` again; a repaint alone would leave the section at its
    // old height.
    updateGeometry();
    update();
}

QSize SeccionCatalogoGrupo::sizeHint() const {
    // An open section with 3 products is the title plus 3 rows plus 8 px at the bottom; a closed
    // one is just the title.
    return {320, kAltoTitulo + filas() * kAltoFila + (_abierta ? 8 : 0)};
}

QRect SeccionCatalogoGrupo::rectTitulo() const {
    return {0, 0, width(), kAltoTitulo};
}

// Shared by painting and hit testing, so the drawn switch and the area that reacts stay together.
// In a section 400 px wide it starts at 400 - 52 - 8 = 340 and leaves 8 px at the right edge.
QRect SeccionCatalogoGrupo::rectInterruptor() const {
    return {width() - kAnchoInterruptor - 8, (kAltoTitulo - kAltoInterruptor) / 2, kAnchoInterruptor, kAltoInterruptor};
}

QRect SeccionCatalogoGrupo::rectFila(int i) const {
    return {0, kAltoTitulo + i * kAltoFila, width(), kAltoFila};
}

QString SeccionCatalogoGrupo::insignia() const {
    const auto& s = _hoja->indice().secciones[static_cast<std::size_t>(_seccion)];
    return QStringLiteral("%1/%2")
        .arg(_hoja->filtro().seleccionadosEn(_hoja->indice(), _seccion))
        .arg(s.productos.size());
}

// One selected product is enough for on, so a category at 2/5 counts as on.
bool SeccionCatalogoGrupo::encendida() const {
    return _hoja->filtro().seleccionadosEn(_hoja->indice(), _seccion) > 0;
}

// `i` is the row within the section, not a position in the catalogue. If the section's `productos`
// holds 4 and 7, row 1 stands for product 7 of the index.
bool SeccionCatalogoGrupo::productoEncendido(int i) const {
    const auto& indice = _hoja->indice();
    const int p = indice.secciones[static_cast<std::size_t>(_seccion)].productos[static_cast<std::size_t>(i)];
    return _hoja->filtro().productoSeleccionado(indice.productos[static_cast<std::size_t>(p)].id);
}

void SeccionCatalogoGrupo::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& indice = _hoja->indice();
    const auto& s = indice.secciones[static_cast<std::size_t>(_seccion)];
    pintura::marco(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), theme::color(Rol::textoFuerte, 120),
                   theme::color(Rol::textoFuerte), 1, 12);

    const QColor claro = theme::color(Rol::textoInverso);
    const QColor tenue = theme::color(Rol::textoTenue);
    (_abierta ? core::MaterialIcon("expand_less") : core::MaterialIcon("expand_more"))
        .paint(p, QRectF(12, 16, 24, 24), tenue);
    const int seleccionados = _hoja->filtro().seleccionadosEn(indice, _seccion);
    pintura::Pildora estilo{core::AppFonts::font(11, core::FontWeight::bold), seleccionados >= 1 ? claro : tenue,
                            seleccionados >= 1 ? theme::color(Rol::primarioClaro) : theme::color(Rol::textoFuerte),
                            QMarginsF(8, 3, 8, 3), 9};
    const QString textoInsignia = insignia();
    const QSizeF tam = pintura::tamanoPildora(textoInsignia, estilo);
    const QRect interruptor = rectInterruptor();
    // Laid out from right to left: the badge ends 8 px before the switch, and the name takes what
    // is left. With the switch at 340 and a badge 40 px wide, the badge starts at 292 and the name
    // runs from 44 to 284.
    const double xInsignia = interruptor.left() - 8 - tam.width();
    pintura::pildora(p, QPointF(xInsignia, (kAltoTitulo - tam.height()) / 2), textoInsignia, estilo);
    pintura::linea(p, QRectF(44, 0, xInsignia - 52, kAltoTitulo), s.nombre,
                   core::AppFonts::font(15, core::FontWeight::semiBold), claro);
    pintura::interruptor(p, QRectF(interruptor), !s.productos.empty() && seleccionados > 0,
                         theme::color(Rol::primarioClaro));
    if (!_abierta) {
        return;
    }
    pintura::divisor(p, 12, width() - 12, kAltoTitulo, theme::color(Rol::textoFuerte));
    if (s.productos.empty()) {
        pintura::linea(p, QRectF(rectFila(0)).adjusted(44, 0, -12, 0),
                       QStringLiteral("Sin productos en esta categoría"), core::AppFonts::font(13), tenue);
        return;
    }
    const QFont fuente = core::AppFonts::font(14);
    for (int i = 0; i < static_cast<int>(s.productos.size()); ++i) {
        const QRect fila = rectFila(i);
        // Skips rows outside the area to be repainted, which keeps scrolling through a long
        // category cheap.
        if (!event->rect().intersects(fila)) {
            continue;
        }
        const auto& producto = indice.productos[static_cast<std::size_t>(s.productos[static_cast<std::size_t>(i)])];
        pintura::linea(p, QRectF(fila).adjusted(44, 0, -(kAnchoInterruptor + 20), 0), producto.nombre, fuente, claro);
        pintura::interruptor(p,
                             QRectF(fila.right() - kAnchoInterruptor - 8,
                                    fila.top() + (kAltoFila - kAltoInterruptor) / 2, kAnchoInterruptor,
                                    kAltoInterruptor),
                             _hoja->filtro().productoSeleccionado(producto.id), theme::color(Rol::primarioClaro));
    }
}

void SeccionCatalogoGrupo::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint punto = event->position().toPoint();
    // Tested before the title, because the switch lies inside the title's rectangle and a tap on
    // it would otherwise fold the section.
    if (rectInterruptor().contains(punto)) {
        // From a partial state the tap switches off: 2/5 becomes 0/5, and the next tap gives 5/5.
        _hoja->ponerCategoria(_seccion, !encendida());
        return;
    }
    if (rectTitulo().contains(punto)) {
        setAbierta(!_abierta);
        return;
    }
    const auto& s = _hoja->indice().secciones[static_cast<std::size_t>(_seccion)];
    const int i = (punto.y() - kAltoTitulo) / kAltoFila;
    // The upper bound turns away taps that have no product behind them: the 8 px below the last
    // row, where 3 products give `i` = 3, and the single row of an empty category.
    if (_abierta && i >= 0 && i < static_cast<int>(s.productos.size())) {
        // Passes the position in the index, which is what the filter expects, while
        // `productoEncendido` takes the row.
        _hoja->ponerProducto(_seccion, s.productos[static_cast<std::size_t>(i)], !productoEncendido(i));
    }
}

} // namespace korvel::ui::erp
