/*
 * Shows the basic fields of one catalogue item and keeps them in step with a shared form model.
 * Edits go straight into the model, and its change signal runs one refresh that copies state back
 * into the fields and decides which sections suit the item's type, unit and enabled modules. Since
 * that refresh can run at any edit, the two dropdowns compare before they touch their entries and
 * silence their own signals while they do. The last category entry opens a sheet, and a category
 * created there returns to the model through a callback.
 */
#include "app/presentation/screens/catalogo/widgets/bloque_info_basica.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/screens/catalogo/widgets/campo_formulario.h"
#include "app/presentation/screens/catalogo/widgets/categoria_sheet.h"
#include "app/presentation/screens/catalogo/widgets/fila_interruptor.h"
#include "app/presentation/screens/catalogo/widgets/producto_codigo_barras_section.h"
#include "app/presentation/screens/catalogo/widgets/producto_image_picker.h"
#include "app/presentation/screens/catalogo/widgets/producto_paquetes_section.h"
#include "app/presentation/screens/catalogo/widgets/producto_precios_section.h"
#include "app/presentation/screens/catalogo/widgets/producto_stock_section.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

QLabel* caption(const QString& texto) {
    auto* l = new QLabel(texto);
    l->setFont(core::AppFonts::font(12, core::FontWeight::semiBold));
    l->setStyleSheet(theme::hoja("color: @textoMedio;"));
    return l;
}

// One half of the type choice. The buttons are checkable but not grouped, so a click on the chosen
// one would uncheck it; `BloqueInfoBasica::actualizar` sets both checks from the form and so keeps
// them exclusive.
QPushButton* segmento(const QString& objectName, const QString& texto) {
    auto* b = new QPushButton(texto);
    b->setObjectName(objectName);
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(40);
    b->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: @textoMedio; border: 1px solid "
                                 "@borde; border-radius: 10px; font-weight: 600; padding: 0 12px; } "
                                 "QPushButton:checked { background: @primarioFondo; color: @primario; border: 1px "
                                 "solid @primarioBorde; }"));
    return b;
}

} // namespace

CategoriaDropdown::CategoriaDropdown(ProductoFormProvider* form, ProductoFormServicios servicios, QWidget* parent)
    : QComboBox(parent), _form(form), _servicios(std::move(servicios)) {
    setObjectName(QStringLiteral("CategoriaDropdown"));
    setMinimumHeight(44);
    // `activated` fires only for a choice made by the user, so an index set by `actualizar` does
    // not come back as an edit.
    connect(this, &QComboBox::activated, this, &CategoriaDropdown::elegido);
    actualizar();
}

// Rebuilds the entries only when the chosen id or the list has changed, which it detects by a
// signature of both. With c1 chosen among c1 "Bebidas" and c2 "Postres" that is
// "c1#c1=Bebidas|c2=Postres|", so a rename, a new order or another choice each cause a rebuild.
// The signature always holds a "#", so an empty `_firma` never matches it.
void CategoriaDropdown::actualizar() {
    const auto* catalogo = _form->catalogo();
    // A named empty list, so that the reference below has something to bind to when the form has
    // no catalogue.
    const std::vector<domain::Categoria> vacias;
    const auto& categorias = catalogo != nullptr ? catalogo->categorias() : vacias;
    const auto& actual = _form->estado().idCategoria;
    QString firma = actual.value_or(QString()) + QLatin1Char('#');
    for (const auto& c : categorias) {
        firma += c.idCategoria + QLatin1Char('=') + c.nombre + QLatin1Char('|');
    }
    if (firma == _firma) {
        return;
    }
    _firma = firma;
    // Clearing and refilling moves the current index several times; the blocker keeps those steps
    // from being signalled.
    const QSignalBlocker bloqueo(this);
    clear();
    // Carries no data, so `elegido` reads an invalid QVariant for it and sets no category.
    addItem(QStringLiteral("Sin categoría"));
    // Index 0 remains when the form has no category or its id is not in the list.
    int elegido = 0;
    for (const auto& c : categorias) {
        addItem(c.nombre, c.idCategoria);
        if (actual && *actual == c.idCategoria) {
            elegido = count() - 1;
        }
    }
    // `elegido` recognises this entry by its data, not by its label, so the text can change
    // freely. It has to stay last, because the styling below addresses the last index.
    addItem(QStringLiteral("+ Añadir categoría"), kNueva);
    QFont negrita = font();
    negrita.setBold(true);
    setItemData(count() - 1, negrita, Qt::FontRole);
    setItemData(count() - 1, theme::color(theme::Rol::primario), Qt::ForegroundRole);
    setCurrentIndex(elegido);
}

// Handles the user's choice: an ordinary entry goes straight to the form, while the adding entry
// only opens the sheet and leaves the form's category as it was.
void CategoriaDropdown::elegido(int indice) {
    const QVariant valor = itemData(indice);
    if (valor.toString() != kNueva) {
        _form->setCategoria(valor.isValid() ? std::optional<QString>(valor.toString()) : std::nullopt, true);
        return;
    }
    // Back on the chosen category until the sheet brings a new one.
    const auto anterior = _form->estado().idCategoria;
    // The chosen category has not changed, so the signature would still match and the box would
    // stay on the adding entry. Emptying it makes the next `actualizar` rebuild and select the
    // real category again.
    _firma.clear();
    _form->setCategoria(anterior, false);
    const QString idNegocio = _servicios.idNegocio();
    // Without a business there is nothing to create the category under; the selection has already
    // been put back.
    if (idNegocio.isEmpty()) {
        return;
    }
    // The sheet answers later, when this box or the form may be gone, so both are held by guarded
    // pointers.
    QPointer<CategoriaDropdown> yo(this);
    QPointer<ProductoFormProvider> form(_form);
    CategoriaSheet::show(this, _servicios, idNegocio, std::nullopt,
                         [yo, form](const std::optional<domain::Categoria>& creada) {
                             if (yo && form && creada) {
                                 form->setCategoria(creada->idCategoria, true);
                             }
                         });
}

// Each entry pairs a label with the code the form stores; only the code in the item data reaches
// `setUnidadMedida`.
UnidadMedidaDropdown::UnidadMedidaDropdown(ProductoFormProvider* form, QWidget* parent)
    : QComboBox(parent), _form(form) {
    setObjectName(QStringLiteral("UnidadMedidaDropdown"));
    setMinimumHeight(44);
    addItem(QStringLiteral("Pieza (pza)"), QStringLiteral("pza"));
    addItem(QStringLiteral("Kilogramo (kg)"), QStringLiteral("kg"));
    addItem(QStringLiteral("Litro (lts)"), QStringLiteral("lts"));
    connect(this, &QComboBox::activated, this, [this](int i) { _form->setUnidadMedida(itemData(i).toString()); });
    actualizar();
}

void UnidadMedidaDropdown::actualizar() {
    const QString unidad = _form->estado().unidadMedida;
    // Searches by code, not by label. An unknown code such as "gr" is appended as index 3 after
    // the three fixed units, and later calls find it there instead of adding it twice.
    int i = findData(unidad);
    if (i < 0) {
        // A unit stored by another screen ("gr", "ml") is shown as it is.
        addItem(unidad, unidad);
        i = count() - 1;
    }
    if (currentIndex() != i) {
        const QSignalBlocker bloqueo(this);
        setCurrentIndex(i);
    }
}

// Builds the sections from top to bottom, connects them to the form and fills them last. The form
// must already be loaded or initialised, because the description is copied from it here.
BloqueInfoBasica::BloqueInfoBasica(ProductoFormProvider* form, ProductoFormServicios servicios, QWidget* parent)
    : QWidget(parent), _form(form), _servicios(std::move(servicios)) {
    setObjectName(QStringLiteral("BloqueInfoBasica"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 16, 16, 16);
    v->setSpacing(14);

    auto* cabeza = new QHBoxLayout;
    cabeza->setSpacing(14);
    _imagen = new ProductoImagePicker(_form);
    cabeza->addWidget(_imagen, 0, Qt::AlignTop);
    _nombre = new CampoFormulario(QStringLiteral("campoNombre"), QStringLiteral("Nombre *"), QString());
    _nombre->alEditar([this](const QString& t) { _form->setNombre(t); });
    cabeza->addWidget(_nombre, 1, Qt::AlignTop);
    v->addLayout(cabeza);

    auto* cajaCategoria = new QVBoxLayout;
    cajaCategoria->setSpacing(4);
    cajaCategoria->addWidget(caption(QStringLiteral("Categoría")));
    _categoria = new CategoriaDropdown(_form, _servicios);
    cajaCategoria->addWidget(_categoria);
    v->addLayout(cajaCategoria);

    _tipo = new QWidget;
    _tipo->setObjectName(QStringLiteral("eleccionTipo"));
    auto* tipo = new QVBoxLayout(_tipo);
    tipo->setContentsMargins(0, 0, 0, 0);
    tipo->setSpacing(4);
    tipo->addWidget(caption(QStringLiteral("Tipo (ítem sin categoría)")));
    auto* segmentos = new QHBoxLayout;
    _tipoFisico = segmento(QStringLiteral("tipoFisico"), QStringLiteral("Producto físico"));
    _tipoServicio = segmento(QStringLiteral("tipoServicio"), QStringLiteral("Servicio / Cita"));
    segmentos->addWidget(_tipoFisico);
    segmentos->addWidget(_tipoServicio);
    tipo->addLayout(segmentos);
    connect(_tipoFisico, &QPushButton::clicked, this, [this] {
        _form->setTipoProducto(QStringLiteral("fisico"));
        // Refreshes directly, because the click has already flipped the button's own check even
        // when the type stays the same.
        actualizar();
    });
    connect(_tipoServicio, &QPushButton::clicked, this, [this] {
        _form->setTipoProducto(QStringLiteral("servicio"));
        actualizar();
    });
    v->addWidget(_tipo);

    _unidadCaja = new QWidget;
    auto* unidad = new QVBoxLayout(_unidadCaja);
    unidad->setContentsMargins(0, 0, 0, 0);
    unidad->setSpacing(4);
    unidad->addWidget(caption(QStringLiteral("Unidad de medida")));
    _unidad = new UnidadMedidaDropdown(_form);
    unidad->addWidget(_unidad);
    v->addWidget(_unidadCaja);

    auto* cajaDesc = new QVBoxLayout;
    cajaDesc->setSpacing(4);
    _captionDescripcion = caption(QStringLiteral("Descripción (opcional)"));
    cajaDesc->addWidget(_captionDescripcion);
    _descripcion = new QPlainTextEdit;
    _descripcion->setObjectName(QStringLiteral("campoDescripcion"));
    // Tab moves on to the next field instead of entering a tab character.
    _descripcion->setTabChangesFocus(true);
    _descripcion->setFixedHeight(64);
    theme::aplicarEstilo(_descripcion, theme::Estilo::campo);
    // Also fires when the text is set by code, in which case the form is handed back the text it
    // has just supplied.
    connect(_descripcion, &QPlainTextEdit::textChanged, this,
            [this] { _form->setDescripcion(_descripcion->toPlainText()); });
    cajaDesc->addWidget(_descripcion);
    v->addLayout(cajaDesc);

    _precios = new ProductoPreciosSection(_form);
    v->addWidget(_precios);

    _paquetes = new ProductoPaquetesSection(_form);
    v->addWidget(_paquetes);

    _codigos = new ProductoCodigoBarrasSection(_form, _servicios.escanear);
    v->addWidget(_codigos);
    _stock = new ProductoStockSection(_form);
    v->addWidget(_stock);

    auto* linea = new QFrame;
    linea->setFrameShape(QFrame::HLine);
    linea->setStyleSheet(theme::hoja("color: @borde;"));
    v->addWidget(linea);
    _activo = new FilaInterruptor(QStringLiteral("productoActivo"), QStringLiteral("Producto activo"),
                                  QStringLiteral("Visible en el catálogo y POS"));
    connect(_activo->interruptor(), &ToggleSwitch::toggled, this, [this](bool valor) {
        if (valor) {
            _form->toggleActivo(true);
            return;
        }
        // Off only after the question; the switch stays on meanwhile.
        _activo->mostrar(true);
        ConfirmacionAccion c;
        c.nombre = QStringLiteral("DialogoDesactivarProducto");
        c.nombreNo = QStringLiteral("cancelarDesactivar");
        c.nombreSi = QStringLiteral("confirmarDesactivar");
        c.titulo = QStringLiteral("¿Desactivar producto?");
        c.texto = QStringLiteral(
            "El producto dejará de estar disponible en el POS y no podrá ser vendido hasta que lo reactives.");
        c.textoSi = QStringLiteral("Desactivar");
        c.colorSi = theme::color(theme::Rol::peligro);
        // The question may outlive the form. Cancelling needs no code, because the form was never
        // changed and the switch already shows on again.
        QPointer<ProductoFormProvider> form(_form);
        confirmarAccion(this, c, [form] {
            if (form) {
                form->toggleActivo(false);
            }
        });
    });
    v->addWidget(_activo);
    v->addStretch(1);

    // Connected only after all sections exist, since `actualizar` touches every one of them.
    connect(_form, &ProductoFormProvider::changed, this, &BloqueInfoBasica::actualizar);
    // Typed in the product preview beside the form: the same fields show it here.
    connect(_form, &ProductoFormProvider::textoEditado, this, [this] {
        const auto& e = _form->estado();
        _nombre->mostrarTexto(e.nombre);
        // Setting the same text again would move the cursor to the start and drop the undo
        // history, so equal text is left alone.
        if (_descripcion->toPlainText() != e.descripcion) {
            _descripcion->setPlainText(e.descripcion);
        }
        _precios->actualizar();
    });
    // The catalogue can change while the form is open; only the category list depends on it, so
    // the rest is not refreshed.
    if (auto* catalogo = _form->catalogo()) {
        connect(catalogo, &CatalogoProvider::changed, this, [this] { _categoria->actualizar(); });
    }
    if (_servicios.modulos) {
        connect(_servicios.modulos.get(), &ModulosProvider::changed, this, &BloqueInfoBasica::actualizar);
    }
    _nombre->mostrarTexto(_form->estado().nombre);
    _descripcion->setPlainText(_form->estado().descripcion);
    actualizar();
}

// Copies the form's state into the fields and sets which sections show. The description is left
// out on purpose of this pass: only the constructor and the `textoEditado` handler write it.
// Hidden sections are refreshed as well, so they are current when they reappear.
void BloqueInfoBasica::actualizar() {
    const auto& e = _form->estado();
    const bool servicio = e.tipoProducto == QStringLiteral("servicio");
    const bool fisico = e.tipoProducto == QStringLiteral("fisico");
    _nombre->linea()->setPlaceholderText(servicio ? QStringLiteral("Ej: Lavado Completo + Encerado")
                                                  : QStringLiteral("Ej: Hamburguesa Western Bacon"));
    _nombre->mostrarTexto(e.nombre);
    _nombre->mostrarError(_form->errorDe(ProductoFormProvider::kCampoNombre));
    _descripcion->setPlaceholderText(servicio
                                         ? QStringLiteral("Ej: Incluye aspirado interior, lavado de tapetes y cera...")
                                         : QStringLiteral("Ej: Carne 180g, tocino crujiente y salsa BBQ..."));
    _categoria->actualizar();
    // The type is offered only for an item without a category. A type other than the two known
    // ones leaves both buttons unchecked and hides the physical sections.
    _tipo->setVisible(!e.idCategoria);
    _tipoFisico->setChecked(fisico);
    _tipoServicio->setChecked(servicio);
    _unidadCaja->setVisible(fisico);
    _unidad->actualizar();
    _precios->actualizar();
    // Packages need a physical item counted in pieces: one sold in "kg" keeps its unit box but
    // shows no packages.
    _paquetes->setVisible(fisico && e.unidadMedida == QStringLiteral("pza"));
    _paquetes->actualizar();
    // Without a modules provider both settings count as off, which hides the barcode and stock
    // sections even for a physical item.
    const bool conCodigos = _servicios.modulos && _servicios.modulos->configuracion().codigoBarras;
    const bool conInventario = _servicios.modulos && _servicios.modulos->configuracion().controlInventario;
    _codigos->setVisible(fisico && conCodigos);
    _codigos->actualizar();
    _stock->setVisible(fisico && conInventario);
    _stock->actualizar();
    // Follows the form rather than the last click, so the switch goes off only once the form
    // itself is inactive.
    _activo->mostrar(e.activo);
    _imagen->actualizar();
}

} // namespace korvel::ui
