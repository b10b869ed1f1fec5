/*
 * Builds the preview's three stacked parts once and afterwards only updates them in place. The
 * handlers write to the form or to the preview model, and refrescar() then works out every label,
 * total and enabled state from those two. Signals from the form, and from the two optional
 * providers, lead to the same refrescar(), so an edit made outside the preview shows up here too.
 * Saving and closing are handed to _guardado, whose callbacks reach the sheet through a QPointer
 * because it may have been destroyed in the meantime.
 */
#include "app/presentation/screens/catalogo/widgets/producto_preview_sheet.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/modificadores_provider.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_controles.h"
#include "app/presentation/screens/catalogo/widgets/preview_cabecera.h"
#include "app/presentation/screens/catalogo/widgets/preview_cliente.h"
#include "app/presentation/screens/catalogo/widgets/preview_modificadores_section.h"
#include "app/presentation/screens/catalogo/widgets/preview_piezas.h"
#include "app/presentation/screens/catalogo/widgets/preview_variantes_section.h"
#include "app/presentation/widgets/bottom_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using preview::ponerTexto;

// The initialisers depend on the order in which the members are declared: _modelo binds to the
// state of _deps.form and _guardado receives _modelo and _deps, so those must exist first. The
// form must not be null, and the model keeps a reference to its state rather than a copy.
ProductoPreviewSheet::ProductoPreviewSheet(PreviewDependencias deps, bool initialEditMode, bool embedded,
                                           std::function<void()> onSaved, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _embedded(embedded), _onSaved(std::move(onSaved)),
      _modelo(_deps.form->estado(), initialEditMode), _guardado(this, _modelo, _deps) {
    setObjectName(QStringLiteral("ProductoPreviewSheet"));
    // A QWidget subclass without its own paint code ignores a stylesheet background unless this
    // attribute is set; the bars and the divider set it for the same reason.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#ProductoPreviewSheet, #cuerpoPreview { background: @superficieTenue; }"
                              " #barraPreview, #pieBarraPreview { background: @superficie; }"
                              " #pieBarraPreview { border-top: 1px solid @borde; }"
                              " #divisorPreview { background: @borde; }"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(barraSuperior());
    auto* divisor = new QWidget;
    divisor->setObjectName(QStringLiteral("divisorPreview"));
    divisor->setAttribute(Qt::WA_StyledBackground, true);
    divisor->setFixedHeight(1);
    v->addWidget(divisor);
    // Only the body has a stretch factor, so it takes the spare height while both bars keep theirs
    // and stay in view as the content scrolls.
    v->addWidget(cuerpoPanel(), 1);
    v->addWidget(barraInferior());

    connect(_deps.form, &ProductoFormProvider::changed, this, &ProductoPreviewSheet::refrescar);
    connect(_deps.form, &ProductoFormProvider::textoEditado, this, &ProductoPreviewSheet::refrescar);
    // Both providers are optional: without them the preview still follows the form, it just gets
    // no updates from the groups or the catalogue.
    if (_deps.modificadores) {
        connect(_deps.modificadores.get(), &ModificadoresProvider::changed, this, &ProductoPreviewSheet::refrescar);
    }
    if (_deps.catalogo) {
        connect(_deps.catalogo.get(), &CatalogoProvider::changed, this, &ProductoPreviewSheet::refrescar);
    }
    // The form it edits went (its page was closed under it): so does the preview, before anything reads it.
    connect(_deps.form, &QObject::destroyed, this, [this] {
        // Set before anything else, because deletion is deferred and a refrescar() may still
        // arrive in between; the flag makes it return before it reads the form's state, which no
        // longer exists.
        _formIda = true;
        hide();
        // Inside a sheet it is the sheet that has to go, or an empty one would remain on screen;
        // an embedded preview removes only itself.
        if (BottomSheet* hoja = BottomSheet::of(this)) {
            hoja->deleteLater();
        } else {
            deleteLater();
        }
    });
    // The builders leave most texts empty, and this first pass fills them. It has to follow all
    // three builders, since refrescar() uses their widgets without null checks, apart from the two
    // that exist only in the modal form.
    refrescar();
}

// Opens in edit mode, not embedded and without an onSaved, so a successful save ends in
// finish(true) on the sheet instead of in a callback of the owner.
ProductoPreviewSheet* ProductoPreviewSheet::abrirModal(QWidget* contexto, PreviewDependencias deps,
                                                       std::function<void(std::optional<bool>)> cerrado) {
    auto* hoja = new ProductoPreviewSheet(std::move(deps), true, false);
    BottomSheet::Options o;
    o.maxWidth = 560;
    o.startHeightFactor = 0.88;
    o.minHeightFactor = 0.55;
    o.maxHeightFactor = 0.96;
    BottomSheet::show(contexto, hoja, o, [cerrado = std::move(cerrado)](const QVariant& r) {
        if (cerrado) {
            // An invalid QVariant means the sheet was dismissed without a result. Its toBool()
            // would give false, the same as the close button, so it is turned into nullopt first.
            cerrado(r.isValid() ? std::optional<bool>(r.toBool()) : std::nullopt);
        }
    });
    return hoja;
}

// The embedded panel gets an icon and a title, the modal sheet a close button and a save button.
// The members of the variant that was not built stay null for the widget's whole life, so code
// that uses them must check.
QWidget* ProductoPreviewSheet::barraSuperior() {
    auto* barra = new QWidget;
    barra->setObjectName(QStringLiteral("barraPreview"));
    barra->setAttribute(Qt::WA_StyledBackground, true);
    auto* fila = new QHBoxLayout(barra);
    fila->setContentsMargins(12, 8, 12, 8);
    fila->setSpacing(10);
    if (_embedded) {
        auto* icono = new QLabel;
        icono->setPixmap(core::MaterialIcon("visibility").pixmap(18, theme::color(theme::Rol::primario)));
        fila->addWidget(icono);
        _tituloEmbebido =
            preview::texto(QStringLiteral("Vista previa"), 14, core::FontWeight::bold, theme::Rol::textoPrincipal);
        fila->addWidget(_tituloEmbebido);
    } else {
        _cerrar = new QToolButton;
        _cerrar->setObjectName(QStringLiteral("cerrarVistaPrevia"));
        _cerrar->setToolTip(QStringLiteral("Cerrar vista previa"));
        _cerrar->setFixedSize(44, 44);
        _cerrar->setIcon(core::MaterialIcon("close").icon(22, theme::color(theme::Rol::textoPrincipal)));
        _cerrar->setStyleSheet(theme::hoja("QToolButton { border: none; border-radius: 12px; background: transparent; }"
                                           " QToolButton:hover { background: @superficieApagada; }"));
        connect(_cerrar, &QToolButton::clicked, this, &ProductoPreviewSheet::cerrarSinGuardarProducto);
        fila->addWidget(_cerrar);
    }
    auto* pista = new QWidget;
    pista->setObjectName(QStringLiteral("pistaModos"));
    pista->setAttribute(Qt::WA_StyledBackground, true);
    pista->setStyleSheet(theme::hoja("#pistaModos { background: @superficieApagada; border-radius: 18px; }"));
    auto* modos = new QHBoxLayout(pista);
    modos->setContentsMargins(3, 3, 3, 3);
    modos->setSpacing(0);
    _tabEditar = new ModeTab(QStringLiteral("\u270F\uFE0F Editar"));
    _tabEditar->setObjectName(QStringLiteral("pestanaEditar"));
    _tabCliente = new ModeTab(QStringLiteral("\U0001F441\uFE0F Cliente"));
    _tabCliente->setObjectName(QStringLiteral("pestanaCliente"));
    // The tabs do not mark themselves here; refrescar() sets both from the model's mode, so they
    // also follow a change of mode made by the main button.
    connect(_tabEditar, &QAbstractButton::clicked, this, [this] { setEditMode(true); });
    connect(_tabCliente, &QAbstractButton::clicked, this, [this] { setEditMode(false); });
    modos->addWidget(_tabEditar, 1);
    modos->addWidget(_tabCliente, 1);
    fila->addWidget(pista, 1);
    if (!_embedded) {
        _guardarArriba = new QPushButton(QStringLiteral("Guardar"));
        _guardarArriba->setObjectName(QStringLiteral("guardarVistaPrevia"));
        _guardarArriba->setMinimumHeight(40);
        _guardarArriba->setCursor(Qt::PointingHandCursor);
        theme::aplicarEstilo(_guardarArriba, theme::Estilo::botonPrimario);
        connect(_guardarArriba, &QPushButton::clicked, this, &ProductoPreviewSheet::guardarTodo);
        fila->addWidget(_guardarArriba);
    }
    return barra;
}

// Name and description each exist twice, as an editable field and as a label for the customer
// view. Both are built here, and refrescar() shows one of each pair according to the mode.
QWidget* ProductoPreviewSheet::cuerpoPanel() {
    _cuerpo = new QScrollArea;
    _cuerpo->setObjectName(QStringLiteral("scrollPreview"));
    _cuerpo->setFrameShape(QFrame::NoFrame);
    // The canvas follows the viewport's width, which lets the labels wrap; with the horizontal bar
    // off, wider content could not be scrolled to.
    _cuerpo->setWidgetResizable(true);
    _cuerpo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* lienzo = new QWidget;
    lienzo->setObjectName(QStringLiteral("cuerpoPreview"));
    lienzo->setAttribute(Qt::WA_StyledBackground, true);
    lienzo->setStyleSheet(theme::hoja(
        "QLineEdit#nombreProductoPreview, QPlainTextEdit#descripcionPreview { border: none; background: transparent; }"
        " #notasPreview { background: @superficie; border: 1px solid @borde; border-radius: 12px; }"));
    auto* v = new QVBoxLayout(lienzo);
    v->setContentsMargins(0, 0, 0, 24);
    v->setSpacing(0);
    _cabecera = new PreviewB2cHeader(_deps.form, false);
    v->addWidget(_cabecera);
    auto* contenido = new QVBoxLayout;
    contenido->setContentsMargins(16, 4, 16, 0);
    contenido->setSpacing(16);

    auto* nombreFila = new QHBoxLayout;
    nombreFila->setSpacing(12);
    _nombre = new QLineEdit;
    _nombre->setObjectName(QStringLiteral("nombreProductoPreview"));
    _nombre->setPlaceholderText(QStringLiteral("Nombre del producto..."));
    _nombre->setFont(core::AppFonts::font(22, core::FontWeight::bold));
    // textEdited fires for the user's typing but not for setText(), so when refrescar() writes the
    // name into the field it does not come back as an edit.
    connect(_nombre, &QLineEdit::textEdited, this, [this](const QString& t) { _deps.form->setNombre(t); });
    _nombreCliente = preview::texto({}, 22, core::FontWeight::bold, theme::Rol::textoPrincipal);
    _nombreCliente->setWordWrap(true);
    _precio = preview::texto({}, 20, core::FontWeight::bold, theme::Rol::rosa);
    nombreFila->addWidget(_nombre, 1, Qt::AlignTop);
    nombreFila->addWidget(_nombreCliente, 1, Qt::AlignTop);
    nombreFila->addWidget(_precio, 0, Qt::AlignTop);
    contenido->addLayout(nombreFila);

    _descripcion = new QPlainTextEdit;
    _descripcion->setObjectName(QStringLiteral("descripcionPreview"));
    _descripcion->setPlaceholderText(QStringLiteral("Agrega una descripción breve (ej. Ingredientes o detalles)..."));
    _descripcion->setFont(core::AppFonts::font(13));
    _descripcion->setTabChangesFocus(true);
    // Fixed at two text lines plus 14 pixels: with a line spacing of 16 that is 2 * 16 + 14 = 46.
    // Longer text scrolls inside the field, without a bar.
    _descripcion->setFixedHeight(2 * _descripcion->fontMetrics().lineSpacing() + 14);
    _descripcion->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Filled before the connection below, because textChanged also fires for changes made in code
    // and the initial text would otherwise be sent back to the form as an edit.
    _descripcion->setPlainText(_deps.form->estado().descripcion);
    connect(_descripcion, &QPlainTextEdit::textChanged, this,
            [this] { _deps.form->setDescripcion(_descripcion->toPlainText()); });
    _descripcionCliente = preview::texto({}, 13, core::FontWeight::regular, theme::Rol::textoSecundario);
    _descripcionCliente->setWordWrap(true);
    contenido->addWidget(_descripcion);
    contenido->addWidget(_descripcionCliente);

    // The first callback stores the chosen row in the model, since the choice belongs to the
    // simulation and not to the product; the second changes nothing itself and only asks for a new
    // pass.
    _variantes = new PreviewGhostVariantSection(
        _deps.form,
        [this](const QString& id) {
            _modelo.seleccionarVariante(id);
            refrescar();
        },
        [this] { refrescar(); });
    contenido->addWidget(_variantes);
    _paquetes = new PreviewB2cPaquetesSection([this](const domain::ProductoPaquete& p) {
        _modelo.seleccionarPaquete(p);
        refrescar();
    });
    contenido->addWidget(_paquetes);

    // Each action changes the model or the drafts first and calls refrescar() afterwards; the
    // other way round, the section would be drawn from the state before the click.
    AccionesModificadores acciones;
    acciones.refrescar = [this] { refrescar(); };
    acciones.alternar = [this](const QString& g, const QString& o, bool unica) {
        _modelo.toggle(g, o, unica);
        refrescar();
    };
    acciones.paso = [this](const QString& g, const QString& o, int paso) {
        _modelo.step(g, o, paso);
        refrescar();
    };
    acciones.crear = [this] {
        const QString id = _guardado.createInlineGroup();
        refrescar();
        // The new group's first option takes the cursor.
        QPointer<ProductoPreviewSheet> yo(this);
        // Queued, so the focus moves once the current click has been fully handled. By then the
        // sheet may be gone, or the group may have no editable block or no first row, hence the
        // checks. The refrescar() above has to come first, as it brings the section in step with
        // the new draft.
        QMetaObject::invokeMethod(
            this,
            [yo, id] {
                if (!yo) {
                    return;
                }
                if (auto* b = yo->_modificadores->bloqueEditable(id); b != nullptr && b->filaEn(0) != nullptr) {
                    b->filaEn(0)->nombre()->setFocus(Qt::OtherFocusReason);
                }
            },
            Qt::QueuedConnection);
    };
    acciones.duplicar = [this](const QString& id) {
        _guardado.duplicateSharedGroup(id);
        refrescar();
    };
    _modificadores =
        new PreviewGhostModifierSection(_modelo, _deps.form, _deps.modificadores, _deps.catalogo, std::move(acciones));
    contenido->addWidget(_modificadores);

    auto* notas = new QVBoxLayout;
    notas->setSpacing(6);
    notas->addWidget(preview::texto(QStringLiteral("NOTAS"), 12, core::FontWeight::extraBold, theme::Rol::textoMedio));
    // A label that looks like a field: it takes no input, writes nothing to the form and is shown
    // in both modes.
    auto* caja = new QLabel(QStringLiteral("Escribe aquí las notas o indicaciones para el negocio…"));
    caja->setObjectName(QStringLiteral("notasPreview"));
    caja->setMinimumHeight(64);
    caja->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    caja->setContentsMargins(12, 10, 12, 10);
    caja->setWordWrap(true);
    QPalette pn = caja->palette();
    pn.setColor(QPalette::WindowText, theme::color(theme::Rol::textoTenue));
    caja->setPalette(pn);
    notas->addWidget(caja);
    contenido->addLayout(notas);

    v->addLayout(contenido);
    v->addStretch(1);
    _cuerpo->setWidget(lienzo);
    return _cuerpo;
}

// The quantity stepper and the main button sit here in both modes; refrescar() decides whether the
// stepper is visible and what the button says.
QWidget* ProductoPreviewSheet::barraInferior() {
    auto* barra = new QWidget;
    barra->setObjectName(QStringLiteral("pieBarraPreview"));
    barra->setAttribute(Qt::WA_StyledBackground, true);
    auto* fila = new QHBoxLayout(barra);
    fila->setContentsMargins(12, 10, 12, 10);
    fila->setSpacing(10);
    _stepper = new QWidget;
    _stepper->setObjectName(QStringLiteral("stepperPreview"));
    _stepper->setAttribute(Qt::WA_StyledBackground, true);
    _stepper->setStyleSheet(
        theme::hoja("#stepperPreview { background: @superficieApagada; border-radius: 14px; }"
                    " #stepperPreview QPushButton { border: none; background: transparent; border-radius: 12px; }"
                    " #stepperPreview QPushButton:hover { background: @borde; }"));
    auto* s = new QHBoxLayout(_stepper);
    s->setContentsMargins(4, 4, 4, 4);
    s->setSpacing(4);
    _menos = new QPushButton;
    _menos->setObjectName(QStringLiteral("menosCantidad"));
    _menos->setFixedSize(40, 40);
    _menos->setIcon(core::MaterialIcon("remove").icon(20, theme::color(theme::Rol::textoPrincipal)));
    _cantidad = preview::texto({}, 16, core::FontWeight::bold, theme::Rol::textoPrincipal);
    _cantidad->setAlignment(Qt::AlignCenter);
    _cantidad->setMinimumWidth(28);
    _mas = new QPushButton;
    _mas->setObjectName(QStringLiteral("masCantidad"));
    _mas->setFixedSize(40, 40);
    _mas->setIcon(core::MaterialIcon("add").icon(20, theme::color(theme::Rol::textoPrincipal)));
    // No lower limit is checked here: refrescar() disables this button while the quantity is below
    // 2, so the lowest value a click can ask for is 1.
    connect(_menos, &QPushButton::clicked, this, [this] {
        _modelo.setCantidad(_modelo.cantidad() - 1);
        refrescar();
    });
    connect(_mas, &QPushButton::clicked, this, [this] {
        _modelo.setCantidad(_modelo.cantidad() + 1);
        refrescar();
    });
    s->addWidget(_menos);
    s->addWidget(_cantidad);
    s->addWidget(_mas);
    fila->addWidget(_stepper);
    _principal = new QPushButton;
    _principal->setObjectName(QStringLiteral("botonPrincipalPreview"));
    _principal->setMinimumHeight(48);
    _principal->setCursor(Qt::PointingHandCursor);
    _principal->setFont(core::AppFonts::font(15, core::FontWeight::bold));
    _principal->setStyleSheet(theme::hoja("QPushButton { background: @rosa; color: @textoInverso; border: none;"
                                          " border-radius: 14px; padding: 0 16px; }"
                                          " QPushButton:disabled { background: @borde; color: @textoTenue; }"));
    // The mode is read at the moment of the click, so one connection serves both. In the customer
    // view the button places no order, whatever its text says; it leads back to editing.
    connect(_principal, &QPushButton::clicked, this, [this] {
        if (_modelo.editMode()) {
            guardarTodo();
        } else {
            setEditMode(true);
        }
    });
    fila->addWidget(_principal, 1);
    return barra;
}

// Clicking the tab that is already active does nothing. A real switch changes only the flag, and
// the simulated choices stay in the model for the next visit to the customer view.
void ProductoPreviewSheet::setEditMode(bool edit) {
    if (edit != _modelo.editMode()) {
        _modelo.setEditMode(edit);
        refrescar();
    }
}

void ProductoPreviewSheet::refrescar() {
    // Writing to the widgets can lead back here: setPlainText() below emits textChanged, which
    // calls the form's setDescripcion(), and the form's signals are connected to this method. The
    // first flag cuts that loop, the second keeps a destroyed form from being read.
    if (_refrescando || _formIda) {
        return;
    }
    _refrescando = true;
    const auto& e = _deps.form->estado();
    if (_deps.modificadores) {
        _modelo.syncGroupDrafts(_deps.modificadores->gruposActuales());
    } else {
        // With no provider the stored groups count as an empty list; drafts that are dirty or were
        // created in the preview survive that, so unsaved work is kept.
        _modelo.syncGroupDrafts({});
    }
    // Has to run before the packages and totals are worked out, or they could be based on a
    // variant row or a package that the form no longer has.
    _modelo.ajustarElecciones();
    const bool edit = _modelo.editMode();
    const auto activos = _modelo.buildPaquetesActivos();
    const TotalesPreview t = _modelo.calcularTotales(activos);
    // Required options matter only to the simulated customer; in edit mode this is true without
    // looking at the choices.
    const bool ok = edit || _modelo.cumpleRequeridosCliente();

    _tabEditar->setSeleccionada(edit);
    _tabCliente->setSeleccionada(!edit);
    const bool libre = !_modelo.saving();
    if (_cerrar != nullptr) {
        _cerrar->setEnabled(libre);
    }
    if (_guardarArriba != nullptr) {
        _guardarArriba->setEnabled(libre);
        _guardarArriba->setText(libre ? QStringLiteral("Guardar") : QStringLiteral("Guardando…"));
    }
    _cabecera->actualizar(edit);
    _nombre->setVisible(edit);
    _nombreCliente->setVisible(!edit);
    // The field gets the raw text and the label the trimmed one. Trimming here as well would
    // remove the space in "Taco " while the user is still typing the next word.
    preview::ponerTexto(_nombre, e.nombre);
    const QString nombre = e.nombre.trimmed();
    ponerTexto(_nombreCliente, nombre.isEmpty() ? QStringLiteral("Producto sin nombre") : nombre);
    // A price by the piece stands alone; any other unit is appended, so a product sold by "kg"
    // shows its price followed by "/kg".
    const bool pieza = e.unidadMedida == QStringLiteral("pza");
    ponerTexto(_precio, core::formatMetaMoney(t.unitario) + (pieza ? QString() : QLatin1Char('/') + e.unidadMedida));
    _descripcion->setVisible(edit);
    // setPlainText() resets the cursor and the undo history, so it is called only when the form's
    // text really differs, not after each key typed in this very field.
    if (_descripcion->toPlainText() != e.descripcion) {
        _descripcion->setPlainText(e.descripcion);
    }
    const QString descripcion = e.descripcion.trimmed();
    // In the customer view an empty or blank description takes up no space; in edit mode the field
    // stays visible, since that is where one is entered.
    _descripcionCliente->setVisible(!edit && !descripcion.isEmpty());
    ponerTexto(_descripcionCliente, descripcion);
    _variantes->actualizar(edit, _modelo.selectedVarianteId());
    // Without active packages the section is hidden and not updated; it keeps its last rows unseen
    // until there are packages again.
    _paquetes->setVisible(!activos.empty());
    if (!activos.empty()) {
        _paquetes->actualizar(activos, t.paquete, t.variante, t.base);
    }
    _modificadores->actualizar();

    _stepper->setVisible(_modelo.vendePorPieza());
    _menos->setEnabled(_modelo.cantidad() >= 2);
    ponerTexto(_cantidad, QString::number(_modelo.cantidad()));
    const QString total = core::formatMetaMoney(t.total);
    // The first case that applies wins: edit mode, then missing required options, then a service,
    // then any other product. A service with a required option still open therefore asks for the
    // options and does not offer the booking.
    const QString principal = edit  ? QStringLiteral("Guardar producto · ") + total
                              : !ok ? QStringLiteral("Completa las opciones requeridas")
                              : e.tipoProducto == QStringLiteral("servicio")
                                  ? QStringLiteral("Reservar cita · ") + total
                                  : QStringLiteral("Agregar · ") + total;
    if (_principal->text() != principal) {
        _principal->setText(principal);
    }
    // In edit mode ok is true, so only a running save disables the button; in the customer view
    // only the required options count, and a save does not block the way back to editing.
    _principal->setEnabled(ok && (!edit || libre));
    // Must be reached on each pass: an early return added above would leave the flag set, and the
    // preview would never update again.
    _refrescando = false;
}

// Passes the request on without a refresh of its own; the caller learns the outcome through listo.
void ProductoPreviewSheet::commitInlineGroups(ProductoPreviewGuardado::Listo listo) {
    _guardado.commitInlineGroups(std::move(listo));
}

void ProductoPreviewSheet::guardarTodo() {
    // Both the top and the bottom button lead here, so the check belongs in this method and not in
    // either of them.
    if (_modelo.saving()) {
        return;
    }
    QPointer<ProductoPreviewSheet> yo(this);
    std::function<bool()> validar;
    // Only the embedded preview has the form validated from here; the modal one hands over an
    // empty function. If the preview has been destroyed, the check answers false.
    if (_embedded) {
        validar = [yo] { return yo && yo->_deps.form->validar(); };
    }
    _guardado.guardarTodo(
        window(), validar,
        [yo](const domain::Producto&) {
            if (!yo) {
                return;
            }
            // onSaved takes precedence, and the sheet is closed only when there is none. With
            // neither a callback nor a surrounding sheet, the preview simply stays open.
            if (yo->_onSaved) {
                yo->_onSaved();
            } else if (BottomSheet* hoja = BottomSheet::of(yo)) {
                hoja->finish(true);
            }
        },
        [yo] {
            if (yo) {
                yo->refrescar();
            }
        });
    // Run right after the call, so that the buttons show the saving flag as the call left it,
    // without waiting for a callback.
    refrescar();
}

void ProductoPreviewSheet::cerrarSinGuardarProducto() {
    // While a save is running the preview cannot be closed this way, even if the call does not
    // come from the button that refrescar() disables.
    if (_modelo.saving()) {
        return;
    }
    QPointer<ProductoPreviewSheet> yo(this);
    // The sheet closes only if _guardado runs the first callback. The false it passes tells the
    // opener that the close button was used, as opposed to a save or a plain dismissal.
    _guardado.cerrarSinGuardarProducto(
        window(),
        [yo] {
            if (yo) {
                if (BottomSheet* hoja = BottomSheet::of(yo)) {
                    hoja->finish(false);
                }
            }
        },
        [yo] {
            if (yo) {
                yo->refrescar();
            }
        });
    refrescar();
}

} // namespace korvel::ui
