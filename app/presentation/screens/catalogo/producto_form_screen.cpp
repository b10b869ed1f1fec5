/*
 * Runs the full-page editor of one catalogue item: it fills a form model, picks a layout for the
 * current width and ends in a save or a deactivation. The constructor fills the model first, then
 * makes the widgets that read it, and lays them out last. The top bar, the information block and
 * the floating save last as long as the screen, while the content around the block is destroyed
 * and rebuilt when the layout kind or the modules change. Model changes come back through one
 * signal that refreshes the buttons. Successful saves and deletes meet in one closing step that
 * pops the page with true.
 */
#include "app/presentation/screens/catalogo/producto_form_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/screens/catalogo/widgets/bloque_info_basica.h"
#include "app/presentation/screens/catalogo/widgets/producto_modificadores_section.h"
#include "app/presentation/screens/catalogo/widgets/producto_preview_sheet.h"
#include "app/presentation/screens/catalogo/widgets/producto_save_fab.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

// `contenido` centred at most `ancho` wide in a scroll area, with `abajo` points free under it.
QScrollArea* desplazable(QWidget* contenido, int ancho, int abajo) {
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* lienzo = new QWidget;
    lienzo->setObjectName(QStringLiteral("lienzoFormulario"));
    auto* v = new QVBoxLayout(lienzo);
    v->setContentsMargins(0, 0, 0, abajo);
    auto* fila = new QHBoxLayout;
    fila->addStretch(1);
    // Set on every call because the same block moves between layouts with different limits: 580 on
    // a page or tab, 480 in a desktop pane.
    contenido->setMaximumWidth(ancho);
    // The 1:100:1 stretch gives the content nearly the whole width until it meets its maximum; the
    // outer stretches then share the rest. With `ancho` 580 in a 1000 wide area that leaves 210 on
    // each side, while a 400 wide area gives the content about 392.
    fila->addWidget(contenido, 100);
    fila->addStretch(1);
    v->addLayout(fila);
    v->addStretch(1);
    // The area owns the canvas and, through it, the content, so deleting the area deletes
    // `contenido` too unless it was detached first.
    area->setWidget(lienzo);
    area->setStyleSheet(theme::hoja("QScrollArea, #lienzoFormulario { background: @fondoPagina; }"));
    return area;
}

// A desktop column: a fixed head above its own scroll area, so that each column scrolls by itself.
// A null `pildora` leaves the title alone in the head; otherwise the head takes the label over as
// a child. The content needs only 24 points below it, since the floating save is hidden in this
// layout.
QWidget* panelEscritorio(core::MaterialIcon icono, const QString& titulo, QWidget* contenido, QLabel* pildora) {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("panelEscritorio"));
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* cabeza = new QWidget;
    cabeza->setObjectName(QStringLiteral("cabezaPanel"));
    cabeza->setAttribute(Qt::WA_StyledBackground, true);
    cabeza->setStyleSheet(theme::hoja("#cabezaPanel { background: @superficie; border-bottom: 1px solid @borde; }"));
    auto* fila = new QHBoxLayout(cabeza);
    fila->setContentsMargins(16, 10, 16, 10);
    auto* icon = new QLabel;
    icon->setPixmap(icono.pixmap(20, theme::color(theme::Rol::primario), 1.0));
    fila->addWidget(icon);
    auto* t = new QLabel(titulo);
    // `titulosPaneles` finds the titles by this object name, so both places must change together.
    t->setObjectName(QStringLiteral("tituloPanel"));
    t->setFont(core::AppFonts::font(15, core::FontWeight::bold));
    t->setStyleSheet(theme::hoja("color: @textoPrincipal;"));
    fila->addWidget(t, 1);
    if (pildora != nullptr) {
        fila->addWidget(pildora);
    }
    v->addWidget(cabeza);
    v->addWidget(desplazable(contenido, 480, 24), 1);
    return panel;
}

} // namespace

// The modifiers need more room, so their breakpoint is higher: at 800 wide the form is already a
// desktop layout without them but still tabs with them. Both limits are inclusive.
ProductoFormScreen::Disposicion ProductoFormScreen::disposicionPara(int ancho, bool modificadores) {
    if (modificadores) {
        return ancho >= 900 ? Disposicion::escritorio : Disposicion::pestanas;
    }
    return ancho >= 750 ? Disposicion::escritorio : Disposicion::unaPagina;
}

void ProductoFormScreen::abrir(QWidget* contexto, const ProductoFormServicios& servicios, const ProductoFormArgs& args,
                               std::function<void(bool)> listo) {
    // Without a context or a page stack nothing opens and `listo` is not called.
    PageStack* pila = contexto != nullptr ? PageStack::of(contexto) : nullptr;
    if (pila == nullptr) {
        return;
    }
    // The factory holds copies of both arguments, so it does not depend on the caller's references
    // staying alive.
    pila->push([servicios, args] { return new ProductoFormScreen(servicios, args); },
               [listo = std::move(listo)](const QVariant& resultado) {
                   if (listo) {
                       // An invalid QVariant reads as false, so a result without a value reports
                       // that nothing was saved.
                       listo(resultado.toBool());
                   }
               });
}

// The initialisers rely on the declaration order in the class: `_editando` reads the member
// `_args`, because the parameter has already been moved from. Whether a product was passed fixes
// editing or creating for the life of the screen.
ProductoFormScreen::ProductoFormScreen(ProductoFormServicios servicios, ProductoFormArgs args, QWidget* parent)
    : QWidget(parent), _servicios(std::move(servicios)), _args(std::move(args)), _editando(_args.producto.has_value()) {
    setObjectName(QStringLiteral("ProductoFormScreen"));
    // A QWidget subclass paints the background of its style sheet only with this attribute set.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#ProductoFormScreen { background: @fondoPagina; }"));

    ProductoFormProvider::Dependencias deps;
    deps.repository = _servicios.repository;
    deps.subirImagen = _servicios.subirImagen;
    deps.picker = _servicios.picker;
    // The model gets a plain pointer here; the shared ownership stays in `_servicios`.
    deps.catalogo = _servicios.catalogo.get();
    deps.reloj = _servicios.reloj;
    deps.pool = _servicios.pool;
    _form = new ProductoFormProvider(std::move(deps), this);
    // The model is filled before the block is built, because the block reads the description while
    // being constructed and its refresh on `changed` does not copy it again.
    if (_args.producto) {
        _form->loadProducto(*_args.producto);
    } else {
        _form->initNuevo(_servicios.idNegocio(), _args.tipoInicial);
        // A starting category applies only to a new item, and an empty id counts as none.
        if (_args.categoria && !_args.categoria->isEmpty()) {
            _form->setCategoria(_args.categoria, true);
        }
    }

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* barra = new QWidget;
    barra->setObjectName(QStringLiteral("barraFormulario"));
    barra->setAttribute(Qt::WA_StyledBackground, true);
    barra->setStyleSheet(theme::hoja("#barraFormulario { background: @superficie; border-bottom: 1px solid @borde; }"
                                     " QToolButton { border: none; border-radius: 12px; background: transparent; }"
                                     " QToolButton:hover { background: @superficieApagada; }"));
    auto* fila = new QHBoxLayout(barra);
    fila->setContentsMargins(8, 8, 16, 8);
    fila->setSpacing(8);
    auto* atras = new QToolButton;
    atras->setObjectName(QStringLiteral("backButton"));
    atras->setToolTip(QStringLiteral("Regresar"));
    atras->setFixedSize(44, 44);
    atras->setIcon(core::MaterialIcon("arrow_back").icon(24, theme::color(theme::Rol::textoPrincipal)));
    atras->setIconSize(QSize(24, 24));
    connect(atras, &QToolButton::clicked, this, [this] {
        if (PageStack* pila = PageStack::of(this)) {
            pila->pop();
        }
    });
    fila->addWidget(atras);
    _titulo = new QLabel;
    _titulo->setObjectName(QStringLiteral("pageTitle"));
    _titulo->setFont(core::AppFonts::font(18, core::FontWeight::bold));
    _titulo->setStyleSheet(theme::hoja("color: @textoPrincipal;"));
    fila->addWidget(_titulo, 1);
    _vistaPrevia = new QToolButton;
    _vistaPrevia->setObjectName(QStringLiteral("vistaPrevia"));
    _vistaPrevia->setToolTip(QStringLiteral("Vista previa"));
    _vistaPrevia->setFixedSize(44, 44);
    _vistaPrevia->setIcon(core::MaterialIcon("visibility").icon(22, theme::color(theme::Rol::textoMedio)));
    connect(_vistaPrevia, &QToolButton::clicked, this, [this] {
        if (_servicios.vistaPrevia) {
            // The empty callback means that closing the preview triggers nothing here, so the form
            // stays open.
            _servicios.vistaPrevia(this, _form, {});
        }
    });
    fila->addWidget(_vistaPrevia);
    _eliminar = new QToolButton;
    _eliminar->setObjectName(QStringLiteral("eliminarProducto"));
    _eliminar->setToolTip(QStringLiteral("Eliminar"));
    _eliminar->setFixedSize(44, 44);
    _eliminar->setIcon(core::MaterialIcon("delete_outline").icon(22, theme::color(theme::Rol::peligro)));
    connect(_eliminar, &QToolButton::clicked, this, &ProductoFormScreen::confirmarEliminar);
    // A new item has nothing stored to delete yet.
    _eliminar->setVisible(_editando);
    fila->addWidget(_eliminar);
    _guardarEscritorio = new QPushButton;
    _guardarEscritorio->setObjectName(QStringLiteral("guardarEscritorio"));
    _guardarEscritorio->setMinimumHeight(44);
    _guardarEscritorio->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(_guardarEscritorio, theme::Estilo::botonPrimario);
    connect(_guardarEscritorio, &QPushButton::clicked, this, &ProductoFormScreen::guardarDesdeEscritorio);
    fila->addWidget(_guardarEscritorio);
    v->addWidget(barra);

    _bloque = new BloqueInfoBasica(_form, _servicios);
    // A direct child of the screen and in no layout, so it survives every rebuild; `resizeEvent`
    // places it.
    _fab = new ProductoSaveFab(
        _form, _servicios, _editando, _args.vistaPreviaAlCrear, [this] { cerrarConResultado(); }, this);
    connect(_form, &ProductoFormProvider::changed, this, &ProductoFormScreen::actualizarBotones);
    if (_servicios.modulos) {
        connect(_servicios.modulos.get(), &ModulosProvider::changed, this, [this] {
            // A module change can alter the columns without altering the layout kind: at 1000 wide
            // both settings give the desktop layout, but only one has the modifiers column.
            // Clearing the flag gets past the early return in `disponer`.
            _dispuesta = false;
            disponer();
        });
    }
    // Runs last because it uses the title, the block and the save buttons made above. The width is
    // only the widget's initial one here; a later resize chooses again.
    disponer();
}

// Without a modules provider the modifiers count as switched off.
bool ProductoFormScreen::conModificadores() const {
    return _servicios.modulos && _servicios.modulos->configuracion().modificadores;
}

// Reads the labels from the widget tree, where the columns stand in the order they were added.
// Before the first layout the list is empty.
QStringList ProductoFormScreen::titulosPaneles() const {
    QStringList titulos;
    if (_contenido == nullptr) {
        return titulos;
    }
    for (auto* l : _contenido->findChildren<QLabel*>(QStringLiteral("tituloPanel"))) {
        titulos << l->text();
    }
    return titulos;
}

// Makes a new section for each layout. The caller must place it in the content, which then owns
// it; `_modificadores` only points at it until `disponer` drops that content.
QWidget* ProductoFormScreen::panelModificadores() {
    _modificadores = new ProductoModificadoresSection(_form, _servicios.modificadores, _servicios.negocio);
    return _modificadores;
}

void ProductoFormScreen::guardarDesdeEscritorio() {
    if (_form->ocupado()) {
        return;
    }
    // Captures a plain `this`, so it may run only at once or behind the check of `yo` in the
    // callback below.
    const auto guardar = [this] {
        ProductoSaveFab::ejecutarGuardado(this, _form, _servicios, _editando, {}, false,
                                          [this] { cerrarConResultado(); });
    };
    if (_preview == nullptr) {
        guardar();
        return;
    }
    // The groups edited in the preview beside the form are stored first; a failed one keeps the product unsaved.
    QPointer<ProductoFormScreen> yo(this);
    _preview->commitInlineGroups([yo, guardar](const std::optional<QString>& fallo) {
        if (!yo) {
            return;
        }
        if (fallo) {
            SnackBar::show(yo, QStringLiteral("Error al guardar: ") + *fallo, SnackBar::Kind::error);
            return;
        }
        guardar();
    });
}

// Builds the content for the current width and modules setting. Returning early on an unchanged
// kind keeps the panes, with their scroll positions and the chosen tab, while the window is
// resized within one range.
void ProductoFormScreen::disponer() {
    const Disposicion nueva = disposicionPara(width(), conModificadores());
    if (_dispuesta && nueva == _disposicion) {
        return;
    }
    _dispuesta = true;
    _disposicion = nueva;
    // The block survives every layout; everything around it is built again.
    _bloque->setParent(nullptr);
    // Must follow the detaching above, or the block would be deleted along with the old content.
    // The pointers below lead into the deleted tree, so they are cleared before a branch fills the
    // ones it uses. On the first run `_contenido` is null and the delete does nothing.
    delete _contenido;
    _pestanas = nullptr;
    _pildora = nullptr;
    _modificadores = nullptr;
    _preview = nullptr;
    const bool servicio = _form->estado().tipoProducto == QStringLiteral("servicio");
    _titulo->setText(_editando ? (servicio ? QStringLiteral("Editar servicio") : QStringLiteral("Editar producto"))
                               : (servicio ? QStringLiteral("Nuevo servicio") : QStringLiteral("Nuevo producto")));
    switch (_disposicion) {
    case Disposicion::unaPagina:
        // The 120 points below let the last field scroll clear of the floating save, which at its
        // least height of 52 plus its margin of 24 covers 76.
        _contenido = desplazable(_bloque, 580, 120);
        break;
    case Disposicion::pestanas:
        _pestanas = new QTabWidget;
        _pestanas->setObjectName(QStringLiteral("pestanasFormulario"));
        _pestanas->addTab(desplazable(_bloque, 580, 120), QStringLiteral("Básico"));
        _pestanas->addTab(desplazable(panelModificadores(), 580, 120), QStringLiteral("Modificadores"));
        _contenido = _pestanas;
        break;
    case Disposicion::escritorio: {
        _contenido = new QWidget;
        auto* fila = new QHBoxLayout(_contenido);
        fila->setContentsMargins(0, 0, 0, 0);
        fila->setSpacing(0);
        const auto divisor = [] {
            auto* d = new QFrame;
            d->setFrameShape(QFrame::VLine);
            d->setStyleSheet(theme::hoja("color: @borde;"));
            return d;
        };
        // The stretch factors 11, 10 and 9 share the width: with all three columns at 1500 wide
        // that is roughly 550, 500 and 450. Without the modifiers column the split is 11 to 9.
        fila->addWidget(
            panelEscritorio("tune",
                            servicio ? QStringLiteral("Configurar servicio") : QStringLiteral("Configurar producto"),
                            _bloque, nullptr),
            11);
        if (conModificadores()) {
            fila->addWidget(divisor());
            _pildora = new QLabel;
            _pildora->setObjectName(QStringLiteral("pildoraModificadores"));
            _pildora->setStyleSheet(theme::hoja("background: @primarioFondo; color: @primario; border-radius: 10px; "
                                                "padding: 2px 8px; font-size: 12px; font-weight: 600;"));
            fila->addWidget(panelEscritorio("tune", QStringLiteral("Modificadores"), panelModificadores(), _pildora),
                            10);
        }
        // Depends on the modifiers provider being supplied, not on the module being on, so the
        // preview can stand beside the form without a modifiers column.
        if (_servicios.modificadores) {
            fila->addWidget(divisor());
            PreviewDependencias deps{_form, _servicios.modificadores, _servicios.catalogo, _servicios.negocio};
            _preview = new ProductoPreviewSheet(std::move(deps), false, true, [this] { cerrarConResultado(); });
            _preview->setMaximumWidth(480);
            fila->addWidget(_preview, 9);
        }
        break;
    }
    }
    static_cast<QVBoxLayout*>(layout())->addWidget(_contenido, 1);
    // Changing the parent with `setParent` hides a widget, so the block is shown again explicitly.
    _bloque->show();
    actualizarBotones();
}

// Runs after each rebuild and each model change, so it has to fit every layout. The bar's save
// button serves the desktop layout and the floating one serves the others, so the two are never
// offered together.
void ProductoFormScreen::actualizarBotones() {
    const bool escritorio = _disposicion == Disposicion::escritorio;
    _vistaPrevia->setVisible(!escritorio && static_cast<bool>(_servicios.vistaPrevia));
    _guardarEscritorio->setVisible(escritorio);
    _fab->setVisible(!escritorio);
    // Each rebuild adds the content after the floating save, which would otherwise lie underneath
    // it.
    _fab->raise();
    const auto status = _form->status();
    _guardarEscritorio->setEnabled(!_form->ocupado());
    _guardarEscritorio->setText(status == ProductoFormProvider::Status::uploading ? QStringLiteral("Subiendo imagen…")
                                : status == ProductoFormProvider::Status::saving  ? QStringLiteral("Guardando…")
                                : _editando                                       ? QStringLiteral("Guardar cambios")
                                                                                  : QStringLiteral("Crear producto"));
    // The pill exists only while a desktop modifiers column does.
    if (_pildora != nullptr) {
        _pildora->setText(QStringLiteral("%1 asignados").arg(_form->estado().idGruposAsignados().size()));
    }
}

void ProductoFormScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    disponer();
    // The button is at least 240 by 52 and stands 24 from the right and bottom edges: in a 600 by
    // 800 screen the least size starts at x 336 and y 724.
    const QSize fab = _fab->sizeHint().expandedTo(QSize(240, 52));
    _fab->setGeometry(width() - fab.width() - 24, height() - fab.height() - 24, fab.width(), fab.height());
}

void ProductoFormScreen::cerrarConResultado() {
    // Several callbacks lead here, and the flag lets only the first one through, so a late second
    // call cannot pop again.
    if (_cerrada) {
        return;
    }
    _cerrada = true;
    // Pops only when this screen is the top page, so a page opened over it is not closed in its
    // place.
    if (PageStack* pila = PageStack::of(this); pila != nullptr && pila->top() == this) {
        pila->pop(true);
    }
}

// The delete removes nothing here: it switches the item to inactive and goes through the ordinary
// save, so the form's own checks can still refuse it.
void ProductoFormScreen::confirmarEliminar() {
    ConfirmacionAccion c;
    c.nombre = QStringLiteral("DialogoEliminarProducto");
    c.nombreNo = QStringLiteral("cancelarEliminar");
    c.nombreSi = QStringLiteral("confirmarEliminar");
    c.titulo = QStringLiteral("¿Eliminar producto?");
    c.texto = QStringLiteral("Esta acción no se puede deshacer.");
    c.textoSi = QStringLiteral("Eliminar");
    c.colorSi = theme::color(theme::Rol::peligro);
    // The answer and the save result both arrive later, possibly after the page is gone, so both
    // callbacks test this guarded pointer first.
    QPointer<ProductoFormScreen> yo(this);
    confirmarAccion(this, c, [yo] {
        if (!yo) {
            return;
        }
        // Has to come before the save, so that the form is already inactive when it is stored.
        yo->_form->toggleActivo(false);
        esperarFuturo(yo.data(), yo->_form->guardarProducto(),
                      [yo](const Resultado<ProductoFormProvider::ResultadoGuardado>& r) {
                          if (!yo) {
                              return;
                          }
                          // All three must hold, because a call can succeed and still carry a
                          // refusal in `fallo` instead of a stored product.
                          if (r.ok() && r.valor && r.valor->producto) {
                              // The result of the reload is discarded, so the page closes whatever
                              // becomes of it.
                              if (yo->_servicios.catalogo) {
                                  (void)yo->_servicios.catalogo->cargarCatalogo(yo->_servicios.idNegocio());
                              }
                              yo->cerrarConResultado();
                              return;
                          }
                          // A refused save says why, as the save buttons do; an invalid field shows its message.
                          const auto& fallo = r.ok() && r.valor ? r.valor->fallo : std::optional<QString>(r.error);
                          if (fallo) {
                              SnackBar::show(yo, QStringLiteral("Error: ") + *fallo, SnackBar::Kind::error);
                          }
                      });
    });
}

} // namespace korvel::ui
