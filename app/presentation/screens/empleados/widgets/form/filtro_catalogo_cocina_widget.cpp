/*
 * Shows the menu catalogue as a searchable list of categories and products with switches, and
 * reports the new selection after each switch tap. The list hands a tap to the widget as a row
 * number plus whether it hit the switch; the widget asks the model for the resulting value and
 * passes it to the owner's callback. It does not apply that value itself: rows and header follow
 * when the value comes back through mostrar. The delegate draws straight from the model's rows and
 * groups, and shares one switch rectangle with the hit test. Catalogue changes arrive through the
 * provider's signal, and a stack switches between loading, empty and content pages.
 */
#include "app/presentation/screens/empleados/widgets/form/filtro_catalogo_cocina_widget.h"

#include "app/core/constants/modalidades_catalogo.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;
using Tipo = FiltroCatalogoModelo::Tipo;

namespace {

constexpr int kAltoCabecera = 52;
constexpr int kAltoProducto = 48;
constexpr int kAltoProductoCompartido = 60;

// The list: a tap reaches the widget with whether it was on the row's switch.
class ListaFiltro : public QListView {
public:
    explicit ListaFiltro(std::function<void(int, bool)> alTocar, QWidget* parent)
        : QListView(parent), _alTocar(std::move(alTocar)) {}

protected:
    // A left release on a row is consumed here, so QListView's own release handling runs only for
    // other buttons or for the blank area below the rows.
    void mouseReleaseEvent(QMouseEvent* event) override {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && index.isValid()) {
            // Both visualRect and the event position are in viewport coordinates, so they compare
            // directly, and the rectangle tested comes from the same helper paint uses.
            _alTocar(index.row(),
                     FiltroCatalogoDelegate::rectInterruptor(visualRect(index)).contains(event->position().toPoint()));
            event->accept();
            return;
        }
        QListView::mouseReleaseEvent(event);
    }

private:
    std::function<void(int, bool)> _alTocar;
};

// Draws a pill with a round knob inset by 3 pixels. For a 40x24 rectangle at x = 0 the knob is 18
// wide and starts at 3 when off and at 18 when on, since QRect::right() is 39.
void interruptor(QPainter* p, const QRect& r, bool encendido) {
    p->setPen(Qt::NoPen);
    p->setBrush(theme::color(encendido ? Rol::exito : Rol::bordeFuerte));
    p->drawRoundedRect(r, r.height() / 2.0, r.height() / 2.0);
    const int lado = r.height() - 6;
    p->setBrush(theme::color(Rol::superficie));
    p->drawEllipse(QRect(encendido ? r.right() - 3 - lado : r.left() + 3, r.top() + 3, lado, lado));
}

// Picks the header's badge text. A general category gets none unless its product type is
// "servicio"; any other modality shows its own label whatever the product type.
QString insignia(const domain::Categoria& c) {
    if (c.tipoProducto != QLatin1String("servicio") && c.modalidadServicio == QLatin1String("general")) {
        return {};
    }
    if (c.modalidadServicio == QLatin1String("general")) {
        return QStringLiteral("✂️ Servicio");
    }
    return core::ModalidadesCatalogo::fromId(c.modalidadServicio).displayLabel();
}

} // namespace

// Anchored to the top of the row instead of centred, so the switch stays level with the name when
// a product row grows to two lines. A row at x = 0 and 300 wide puts it at x 247 to 286. Painting
// and tap detection both depend on it, so moving it moves both.
QRect FiltroCatalogoDelegate::rectInterruptor(const QRect& fila) {
    return {fila.right() - 12 - 40, fila.top() + 12, 40, 24};
}

QSize FiltroCatalogoDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* m = qobject_cast<const FiltroCatalogoModelo*>(index.model());
    if (!m) {
        return {option.rect.width(), kAltoProducto};
    }
    const auto& f = m->fila(index.row());
    if (f.tipo == Tipo::categoria) {
        return {option.rect.width(), kAltoCabecera};
    }
    // The height depends on the same compartidos answer that paint uses to draw the second line;
    // if the two tests differed, that line would be cut off or leave a gap.
    if (f.tipo == Tipo::producto && !m->compartidos(f.producto).isEmpty()) {
        return {option.rect.width(), kAltoProductoCompartido};
    }
    return {option.rect.width(), kAltoProducto};
}

void FiltroCatalogoDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* m = qobject_cast<const FiltroCatalogoModelo*>(index.model());
    if (!m) {
        return;
    }
    const auto& f = m->fila(index.row());
    // Every row type carries a valid group index, the empty line included, so this lookup can come
    // before the type is examined.
    const auto& g = m->grupos().at(f.grupo);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    QFont fuente = option.font;
    fuente.setPixelSize(14);
    if (f.tipo == Tipo::categoria) {
        p->setPen(Qt::NoPen);
        p->setBrush(theme::color(Rol::superficieTenue));
        p->drawRoundedRect(r.adjusted(0, 4, 0, 0), 8, 8);
        (g.abierto ? core::MaterialIcon("expand_less") : core::MaterialIcon("expand_more"))
            .paint(*p, QRectF(r.left() + 8, r.top() + 16, 20, 20), theme::color(Rol::textoSecundario));
        fuente.setWeight(QFont::Bold);
        p->setFont(fuente);
        // Measured after the weight is set to bold, because the counter, badge and name widths
        // below must match the font they are drawn with.
        const QFontMetrics fm(fuente);
        // Both numbers cover only the products that pass the search: a category of 10 with 3
        // matches, 1 of them selected, reads "1/3".
        const QString contador = QStringLiteral("%1/%2").arg(g.seleccionados).arg(g.mostrados.size());
        const QRect sw = rectInterruptor(r);
        const int anchoContador = fm.horizontalAdvance(contador) + 16;
        const QRect cont(sw.left() - 10 - anchoContador, r.top() + 14, anchoContador, 24);
        const QString badge = insignia(g.categoria);
        // The header is laid out from the right: switch, then counter, then space for the badge if
        // there is one. What remains, from x = 36 after the chevron, is the name's, which is
        // elided to fit, so a long name cannot run into the counter.
        const int limiteNombre = cont.left() - 8 - (badge.isEmpty() ? 0 : fm.horizontalAdvance(badge) + 16);
        const QString nombre = fm.elidedText(g.categoria.nombre, Qt::ElideRight, limiteNombre - r.left() - 36);
        p->setPen(theme::color(Rol::textoPrincipal));
        p->drawText(QRect(r.left() + 36, r.top() + 4, limiteNombre - r.left() - 36, r.height() - 4),
                    Qt::AlignVCenter | Qt::AlignLeft, nombre);
        if (!badge.isEmpty()) {
            // The badge follows the name as actually drawn, elided or not, so it sits next to a
            // short name instead of in a fixed column.
            const int x = r.left() + 36 + fm.horizontalAdvance(nombre) + 8;
            p->setPen(theme::color(Rol::violetaTexto));
            p->drawText(QRect(x, r.top() + 4, fm.horizontalAdvance(badge) + 8, r.height() - 4),
                        Qt::AlignVCenter | Qt::AlignLeft, badge);
        }
        p->setPen(Qt::NoPen);
        p->setBrush(theme::color(g.seleccionados > 0 ? Rol::exitoFondo : Rol::superficieApagada));
        p->drawRoundedRect(cont, 12, 12);
        p->setPen(theme::color(g.seleccionados > 0 ? Rol::exitoTexto : Rol::textoSecundario));
        p->drawText(cont, Qt::AlignCenter, contador);
        // One selected product is enough to draw the category as on, which matches tocar: tapping
        // a category with any shown selection clears it.
        interruptor(p, sw, g.seleccionados > 0);
    } else if (f.tipo == Tipo::vacio) {
        p->setFont(fuente);
        p->setPen(theme::color(Rol::textoSecundario));
        p->drawText(r.adjusted(36, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    QStringLiteral("Sin productos en esta categoría"));
    } else {
        const auto& producto = m->productos().at(f.producto);
        const QStringList otros = m->compartidos(f.producto);
        const QRect sw = rectInterruptor(r);
        p->setFont(fuente);
        const QFontMetrics fm(fuente);
        p->setPen(theme::color(Rol::textoPrincipal));
        const int ancho = sw.left() - 10 - (r.left() + 36);
        p->drawText(QRect(r.left() + 36, r.top() + 6, ancho, 24), Qt::AlignVCenter | Qt::AlignLeft,
                    fm.elidedText(producto.nombre, Qt::ElideRight, ancho));
        if (!otros.isEmpty()) {
            QFont chica = fuente;
            chica.setPixelSize(12);
            p->setFont(chica);
            p->setPen(theme::color(Rol::avisoTexto));
            p->drawText(QRect(r.left() + 36, r.top() + 30, ancho, 20), Qt::AlignVCenter | Qt::AlignLeft,
                        QFontMetrics(chica).elidedText(
                            QStringLiteral("También en: ") + otros.join(QStringLiteral(", ")), Qt::ElideRight, ancho));
        }
        // Looks only at the listed product ids and not at the whole-menu flag, so a value meant to
        // light every row has to list every id, as conTodo does.
        interruptor(p, sw, m->valor().productos.contains(producto.id));
    }
    p->restore();
}

FiltroCatalogoCocinaWidget::FiltroCatalogoCocinaWidget(std::shared_ptr<CatalogoProvider> catalogo,
                                                       std::shared_ptr<EmpleadosProvider> empleados,
                                                       AlCambiar alCambiar, QWidget* parent)
    : QWidget(parent), _catalogo(std::move(catalogo)), _empleados(std::move(empleados)),
      _alCambiar(std::move(alCambiar)) {
    setObjectName(QStringLiteral("FiltroCatalogoCocinaWidget"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    // Pages are selected by index later on, so the order of the addWidget calls matters: 0 is
    // loading, 1 is the empty message, 2 is the content.
    _estados = new QStackedWidget(this);
    col->addWidget(_estados);

    auto* cargando = new QWidget(_estados);
    auto* cCol = new QVBoxLayout(cargando);
    cCol->addWidget(new RuedaCarga(theme::color(Rol::primario), 28, cargando), 0, Qt::AlignCenter);
    _estados->addWidget(cargando);
    _vacio = new QLabel(QStringLiteral("No hay categorías configuradas en tu menú."), _estados);
    _vacio->setObjectName(QStringLiteral("sinCategoriasMenu"));
    _vacio->setAlignment(Qt::AlignCenter);
    _vacio->setStyleSheet(theme::hoja("color: @textoSecundario; font-size: 13px; padding: 16px;"));
    _estados->addWidget(_vacio);

    auto* contenido = new QWidget(_estados);
    auto* c = new QVBoxLayout(contenido);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(8);
    auto* cabecera = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    textos->addWidget(etiquetaFormulario(QStringLiteral("Seleccionar todo el menú"), 14, core::FontWeight::bold,
                                         Rol::textoPrincipal));
    _linea = etiquetaFormulario(QString(), 12, core::FontWeight::regular, Rol::textoSecundario,
                                QStringLiteral("lineaTodoMenu"));
    textos->addWidget(_linea);
    cabecera->addLayout(textos, 1);
    _todo = new ToggleSwitch(contenido);
    _todo->setObjectName(QStringLiteral("interruptorTodoMenu"));
    cabecera->addWidget(_todo);
    c->addLayout(cabecera);
    // The handler uses _modelo, which is created further down; that works because it runs only on
    // a click, after construction has ended.
    connect(_todo, &ToggleSwitch::clicked, this, [this](bool on) {
        Haptics::light();
        if (_alCambiar) {
            _alCambiar(_modelo->conTodo(on));
        }
    });
    auto* buscar = new QHBoxLayout;
    _busqueda = new QLineEdit(contenido);
    _busqueda->setObjectName(QStringLiteral("buscarProductoFiltro"));
    _busqueda->setPlaceholderText(QStringLiteral("Buscar producto en el catálogo..."));
    _busqueda->setMinimumHeight(44);
    theme::aplicarEstilo(_busqueda, theme::Estilo::campo);
    buscar->addWidget(_busqueda, 1);
    _limpiar = new QToolButton(contenido);
    _limpiar->setObjectName(QStringLiteral("limpiarBusquedaFiltro"));
    _limpiar->setToolTip(QStringLiteral("Limpiar búsqueda"));
    _limpiar->setAutoRaise(true);
    _limpiar->setMinimumSize(44, 44);
    _limpiar->setIcon(core::MaterialIcon("close").icon(18, theme::color(Rol::textoSecundario)));
    _limpiar->setVisible(false);
    buscar->addWidget(_limpiar);
    c->addLayout(buscar);
    _modelo = new FiltroCatalogoModelo(this);
    _lista = new ListaFiltro([this](int fila, bool enInterruptor) { tocar(fila, enInterruptor); }, contenido);
    _lista->setObjectName(QStringLiteral("listaFiltroCatalogo"));
    _lista->setModel(_modelo);
    _lista->setItemDelegate(new FiltroCatalogoDelegate(_lista));
    // Taps are handled by ListaFiltro and the state lives in the filter value, so the view's own
    // selection would only add a second, unrelated highlight.
    _lista->setSelectionMode(QAbstractItemView::NoSelection);
    _lista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _lista->setFrameShape(QFrame::NoFrame);
    _lista->setMinimumHeight(320);
    c->addWidget(_lista, 1);
    _estados->addWidget(contenido);
    // Search text goes straight to the model and never through _alCambiar, because it narrows what
    // is listed without being part of the employee's value.
    connect(_busqueda, &QLineEdit::textChanged, this, [this](const QString& t) {
        _limpiar->setVisible(!t.isEmpty());
        _modelo->setBusqueda(t);
    });
    // Clearing the field emits textChanged, which hides this button and resets the model's search,
    // so nothing else is needed here.
    connect(_limpiar, &QToolButton::clicked, this, [this] { _busqueda->clear(); });

    // Evaluated each time the model asks, so it uses the role and id from the latest mostrar
    // without being installed again. Roles other than cook get an empty list, which removes the
    // second line and the notice.
    _modelo->setCompartidos([this](const QString& idProducto, const QString& idCategoria) {
        if (_rol != domain::UserRole::cocinero || !_empleados) {
            return QStringList();
        }
        return cocinerosQueCubren(_empleados->empleados(), _idEmpleado, idProducto, idCategoria);
    });
    if (_catalogo) {
        connect(_catalogo.get(), &CatalogoProvider::changed, this, &FiltroCatalogoCocinaWidget::recargarCatalogo);
    }
    // The signal covers later changes only; this call shows whatever the provider already holds,
    // or the state for an absent provider.
    recargarCatalogo();
}

void FiltroCatalogoCocinaWidget::recargarCatalogo() {
    // While loading, the model keeps its previous catalogue and only the visible page changes.
    // Without a provider the flow goes on with two empty lists.
    if (_catalogo && _catalogo->status() == CatalogoProvider::Status::loading) {
        _estados->setCurrentIndex(0);
        return;
    }
    setCatalogo(_catalogo ? _catalogo->categorias() : std::vector<domain::Categoria>{},
                _catalogo ? _catalogo->productos() : std::vector<domain::Producto>{});
}

void FiltroCatalogoCocinaWidget::setCatalogo(std::vector<domain::Categoria> categorias,
                                             std::vector<domain::Producto> productos) {
    _modelo->setCatalogo(std::move(categorias), std::move(productos));
    _estados->setCurrentIndex(_modelo->vacio() ? 1 : 2);
    // The header line quotes the catalogue's size, and the whole-menu state is checked against its
    // products, so a new catalogue can change both even with the same value.
    refrescarCabecera();
}

void FiltroCatalogoCocinaWidget::mostrar(const ValorFiltroCatalogo& valor, domain::UserRole rol,
                                         const std::optional<QString>& idEmpleado) {
    // Stored before setValor because its model reset makes the view query the rows again, and
    // their heights and shared lines depend on the role and id.
    _rol = rol;
    _idEmpleado = idEmpleado;
    _modelo->setValor(valor);
    refrescarCabecera();
}

// Derives the switch and its line from the model. With 3 listed ids and 20 products it reads
// "Permitidos: 3 de 20"; once all 20 are selected one by one, the switch turns on although the
// whole-menu flag is unset.
void FiltroCatalogoCocinaWidget::refrescarCabecera() {
    const bool todo = _modelo->todoActivo();
    _todo->setChecked(todo);
    _linea->setText(todo ? QStringLiteral("Este empleado podrá vender todos los productos")
                         : QStringLiteral("Permitidos: %1 de %2 productos seleccionados")
                               .arg(_modelo->valor().productos.size())
                               .arg(_modelo->productos().size()));
}

void FiltroCatalogoCocinaWidget::tocar(int fila, bool enInterruptor) {
    if (fila < 0 || fila >= _modelo->rowCount()) {
        return;
    }
    // Taken by value, since alternarGrupo rebuilds the row list that a reference would point into.
    const auto f = _modelo->fila(fila);
    if (f.tipo == Tipo::categoria && !enInterruptor) {
        _modelo->alternarGrupo(f.grupo);
        return;
    }
    // Header taps outside the switch have already returned, so this drops product taps beside the
    // switch and anything on the empty line.
    if (!enInterruptor || f.tipo == Tipo::vacio || !_alCambiar) {
        return;
    }
    Haptics::light();
    if (f.tipo == Tipo::categoria) {
        // With 2 of 5 shown products selected the tap turns the group off; only a count of 0 turns
        // it on.
        _alCambiar(_modelo->conGrupo(f.grupo, _modelo->grupos().at(f.grupo).seleccionados == 0));
        return;
    }
    const auto& producto = _modelo->productos().at(f.producto);
    // Worked out before the callback, which may come straight back through mostrar with the new
    // value; asked afterwards, the test would give the opposite answer.
    const bool encender = !_modelo->valor().productos.contains(producto.id);
    const QStringList otros = _modelo->compartidos(f.producto);
    _alCambiar(_modelo->conProducto(f.producto, encender));
    // The notice appears only when a product is switched on and other cooks already cover it;
    // switching off stays silent.
    if (encender && !otros.isEmpty()) {
        SnackBar::show(this,
                       QStringLiteral("ℹ️ \"%1\" también se preparará/imprimirá en: %2")
                           .arg(producto.nombre, otros.join(QStringLiteral(", "))),
                       SnackBar::Kind::info, 3000);
    }
}

} // namespace korvel::ui
