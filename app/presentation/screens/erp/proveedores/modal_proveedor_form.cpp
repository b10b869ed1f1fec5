/*
 * Shows one form for creating and for editing a supplier, and hands the outcome to whoever opened
 * it. Whether _editado holds a value picks the mode: it decides the initial values, the texts and
 * which holder call saves. Edits stay in the widgets, _color and _icono until guardar reads them,
 * locks the form and starts the save. terminar then either unlocks the form for another try or
 * stores the supplier in _resultado and closes the sheet. The closing callback shares _resultado,
 * so it has to be written before the sheet finishes; closing without a save leaves it empty.
 */
#include "app/presentation/screens/erp/proveedores/modal_proveedor_form.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/core/utils/id_derivado.h"
#include "app/presentation/providers/proveedores/proveedores_provider.h"
#include "app/presentation/screens/erp/proveedores/proveedor_avatar.h"
#include "app/presentation/screens/erp/proveedores/proveedores_reglas.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/disco_color.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using domain::Proveedor;
using theme::Rol;

namespace {

// The trailing arguments go to the widget's constructor, which is how the credit days field
// receives its nullptr and 0 while the plain fields pass nothing. Campo must offer setText, which
// QPlainTextEdit lacks, so the notes box is built by hand.
template <typename Campo = QLineEdit, typename... Args>
Campo* campo(const QString& nombre, const QString& pista, const QString& valor, Args... args) {
    auto* c = new Campo(args...);
    c->setText(valor);
    c->setObjectName(nombre);
    c->setPlaceholderText(pista);
    c->setFont(core::AppFonts::font(15));
    return c;
}

// A field with its label above it.
QWidget* rotulado(const QString& rotulo, QWidget* control, QLabel* debajo = nullptr) {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    auto* l = textoConsola(rotulo, 13);
    // Without wrapping, each label stays one line high and the inputs of two fields placed side by
    // side line up.
    l->setWordWrap(false);
    col->addWidget(l);
    col->addWidget(control);
    // A hidden widget takes no room in a layout, so the error label leaves no gap until it is
    // shown.
    if (debajo != nullptr) {
        col->addWidget(debajo);
    }
    return w;
}

// Joins two fields in a row and shares the width by stretch, as far as their minimum sizes allow.
// With stretches 2 and 1 in 312 pixels, the spacing takes 12 and the remaining 300 split into 200
// and 100.
QHBoxLayout* lado(QWidget* a, QWidget* b, int estirarA = 1, int estirarB = 1) {
    auto* fila = new QHBoxLayout;
    fila->setSpacing(12);
    fila->addWidget(a, estirarA);
    fila->addWidget(b, estirarB);
    return fila;
}

} // namespace

// Members are initialised in the order the class declares them, so _editado has to be declared
// before _idAlta, _color and _icono, which read it. The id of a new supplier is made once here,
// not at each save. The shared _resultado starts out empty, which is what a cancelled form
// reports.
ModalProveedorForm::ModalProveedorForm(ProveedoresServicios servicios, std::optional<Proveedor> proveedor,
                                       QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _editado(std::move(proveedor)),
      _idAlta(_editado ? _editado->idProveedor : core::nuevoId()),
      _resultado(std::make_shared<std::optional<Proveedor>>()),
      _color(_editado ? _editado->color : QString::fromLatin1(kColorProveedorNuevo)),
      _icono(_editado ? _editado->icono : QStringLiteral("truck")) {
    setObjectName(QStringLiteral("ModalProveedorForm"));
    setMaximumWidth(520);
    aplicarHojaConsola(this);
    setStyleSheet(styleSheet() + hojaBarrasConsola() +
                  theme::hoja("QPlainTextEdit { background: @textoFuerte(150); color: @textoInverso; "
                              "border: 1px solid @textoFuerte; border-radius: 12px; padding: 6px 8px; }"
                              "QPlainTextEdit:focus { border: 1px solid @primarioClaro; }"
                              "QLabel#errorNombre { color: @peligro; }"
                              "QFrame#divisorForm { background: @textoFuerte; }"));
    // Takes a function that picks one optional text from the supplier. Both a new supplier and a
    // missing value give an empty string, so the fields below need no case of their own.
    const auto valor = [this](auto campoDe) { return _editado ? campoDe(*_editado).value_or(QString()) : QString(); };

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    auto* cabecera = new QHBoxLayout;
    cabecera->setContentsMargins(20, 18, 16, 10);
    cabecera->setSpacing(12);
    auto* icono = new QLabel;
    // This avatar keeps the default colour and truck in both modes; the user's choice is drawn in
    // _vistaPrevia instead.
    icono->setPixmap(avatarProveedor(QString::fromLatin1(kColorProveedorNuevo), QStringLiteral("truck"), 40));
    cabecera->addWidget(icono);
    QToolButton* cerrar = nullptr;
    auto* titulo =
        cabeceraConsola(_editado ? QStringLiteral("Editar Proveedor") : QStringLiteral("Nuevo Proveedor"), &cerrar);
    cabecera->addLayout(titulo, 1);
    // The sheet is looked up at the click and not now, because show() builds the form before it is
    // placed in a modal.
    connect(cerrar, &QToolButton::clicked, this, [this] {
        if (auto* hoja = BottomSheet::of(this)) {
            hoja->finish();
        }
    });
    raiz->addLayout(cabecera);

    auto* desplazable = new QScrollArea;
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // Only the body scrolls and takes the spare height; the header and the save button are added
    // to raiz outside it, so they stay in view.
    raiz->addWidget(desplazable, 1);
    auto* cuerpo = new QWidget;
    desplazable->setWidget(cuerpo);
    auto* v = new QVBoxLayout(cuerpo);
    v->setContentsMargins(20, 4, 20, 12);
    v->setSpacing(12);

    _nombre = campo(QStringLiteral("nombreProveedor"), QStringLiteral("Ej. Distribuidora San Juan, Coca-Cola..."),
                    _editado ? _editado->nombre : QString());
    _errorNombre = new QLabel(QStringLiteral("Ingresa el nombre del proveedor"));
    _errorNombre->setObjectName(QStringLiteral("errorNombre"));
    _errorNombre->setFont(core::AppFonts::font(12));
    _errorNombre->hide();
    // textEdited fires for the user's changes and not for setText, so the error goes away at the
    // first correction.
    connect(_nombre, &QLineEdit::textEdited, _errorNombre, &QLabel::hide);
    v->addWidget(rotulado(QStringLiteral("Nombre Comercial / Razón Social *"), _nombre, _errorNombre));

    _contacto = campo(QStringLiteral("contactoProveedor"), QStringLiteral("Nombre de persona"),
                      valor([](const Proveedor& p) { return p.contactoNombre; }));
    _telefono = campo(QStringLiteral("telefonoProveedor"), QStringLiteral("Ej. 5512345678"),
                      valor([](const Proveedor& p) { return p.telefono; }));
    _telefono->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    v->addLayout(lado(rotulado(QStringLiteral("Contacto Directo"), _contacto),
                      rotulado(QStringLiteral("Teléfono / WhatsApp"), _telefono)));

    _email = campo(QStringLiteral("emailProveedor"), QStringLiteral("ventas@proveedor.mx"),
                   valor([](const Proveedor& p) { return p.email; }));
    _email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    _rfc = campo(QStringLiteral("rfcProveedor"), QStringLiteral("RFC Facturación"),
                 valor([](const Proveedor& p) { return p.rfc; }));
    _rfc->setInputMethodHints(Qt::ImhUppercaseOnly);
    // The input hint above only advises virtual keyboards, so the text is also raised here for
    // physical keys and pasting. setText doesn't emit textEdited, hence no recursion, but it moves
    // the cursor to the end. Typing x after the B of ABCD gives ABxCD with the cursor at 3;
    // without restoring it, the next letter would land at 5.
    connect(_rfc, &QLineEdit::textEdited, _rfc, [this](const QString& texto) {
        const int cursor = _rfc->cursorPosition();
        _rfc->setText(texto.toUpper());
        _rfc->setCursorPosition(cursor);
    });
    v->addLayout(lado(rotulado(QStringLiteral("Correo Electrónico"), _email),
                      rotulado(QStringLiteral("RFC / Datos Fiscales"), _rfc)));

    _direccion = campo(QStringLiteral("direccionProveedor"), QStringLiteral("Calle, número, colonia..."),
                       valor([](const Proveedor& p) { return p.direccion; }));
    _diasCredito =
        campo<CampoMonto>(QStringLiteral("diasCreditoProveedor"), QStringLiteral("0"),
                          _editado ? QString::number(_editado->diasCredito) : QStringLiteral("0"), nullptr, 0);
    v->addLayout(lado(rotulado(QStringLiteral("Dirección / Bodega"), _direccion),
                      rotulado(QStringLiteral("Días Crédito"), _diasCredito), 2, 1));

    _notas = new QPlainTextEdit(valor([](const Proveedor& p) { return p.notas; }));
    _notas->setObjectName(QStringLiteral("notasProveedor"));
    _notas->setPlaceholderText(QStringLiteral("Días de visita, monto mínimo de pedido, etc."));
    _notas->setFont(core::AppFonts::font(15));
    _notas->setTabChangesFocus(true);
    // Room for two lines plus 28 pixels of padding and frame: a line spacing of 20 gives 68.
    // Longer notes scroll inside the box.
    _notas->setFixedHeight(QFontMetrics(_notas->font()).lineSpacing() * 2 + 28);
    v->addWidget(rotulado(QStringLiteral("Notas / Condiciones Comerciales"), _notas));

    auto* divisor = new QFrame;
    divisor->setObjectName(QStringLiteral("divisorForm"));
    divisor->setFixedHeight(1);
    v->addWidget(divisor);
    auto* previa = new QHBoxLayout;
    previa->setSpacing(12);
    _vistaPrevia = new QLabel;
    _vistaPrevia->setObjectName(QStringLiteral("vistaPreviaProveedor"));
    _vistaPrevia->setFixedSize(48, 48);
    previa->addWidget(_vistaPrevia);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(tituloConsola(QStringLiteral("Categoría ERP Automática"), 14));
    textos->addWidget(textoConsola(QStringLiteral("Color e ícono representativo en Home y Gastos"), 12));
    previa->addLayout(textos, 1);
    v->addLayout(previa);

    v->addWidget(textoConsola(QStringLiteral("Color de Categoría"), 13));
    auto* colores = new QGridLayout;
    colores->setSpacing(8);
    // _color and _icono hold the choice and the discs and tiles merely reflect it: each callback
    // stores the new value first and then has refrescarSeleccion redraw the marks and the preview.
    _discos = discosColoresErp(colores, this, [this](const QString& color) {
        _color = color;
        refrescarSeleccion();
    });
    v->addLayout(colores);

    v->addWidget(textoConsola(QStringLiteral("Ícono de Proveedor"), 13));
    auto* iconos = new QGridLayout;
    iconos->setSpacing(8);
    _mosaicos = mosaicosIconosErp(
        iconos, this, kIconosProveedor, 8, 48,
        [this](const QString& clave) {
            _icono = clave;
            refrescarSeleccion();
        },
        theme::hoja("QToolButton { background: @textoFuerte(150); border-radius: 12px; "
                    "border: 1px solid transparent; }"
                    "QToolButton:checked { background: @primarioClaro(60); "
                    "border: 2px solid @primarioClaro; }"));
    v->addLayout(iconos);
    v->addStretch(1);

    auto* pie = new QVBoxLayout;
    pie->setContentsMargins(20, 10, 20, 18);
    _boton = botonPrincipalConsola(textoBoton(), QStringLiteral("guardarProveedor"));
    connect(_boton, &QPushButton::clicked, this, &ModalProveedorForm::guardar);
    connect(_nombre, &QLineEdit::returnPressed, this, &ModalProveedorForm::guardar);
    pie->addWidget(_boton);
    raiz->addLayout(pie);
    // Runs once the discs, the tiles and the preview label exist, to show the initial choice.
    refrescarSeleccion();
    // The 150 allows for the header and footer around the body. A body of 420 asks for 570, while
    // one of 700 is capped at 650 and scrolls; the cap also keeps the minimum from exceeding the
    // maximum set next.
    setMinimumHeight(qMin(cuerpo->sizeHint().height() + 150, 650));
    setMaximumHeight(650);
}

// The closing callback holds its own reference to the shared result, so it can read it without
// touching the form. It ignores the value the sheet passes and reports the stored supplier, or
// nothing if no save succeeded.
BottomSheet* ModalProveedorForm::show(QWidget* contexto, const ProveedoresServicios& servicios,
                                      std::optional<Proveedor> proveedor, AlCerrar alCerrar) {
    auto* form = new ModalProveedorForm(servicios, std::move(proveedor));
    return abrirModalAdaptableOscuro(contexto, form, 520,
                                     [resultado = form->_resultado, alCerrar = std::move(alCerrar)](const QVariant&) {
                                         if (alCerrar) {
                                             alCerrar(*resultado);
                                         }
                                     });
}

QString ModalProveedorForm::textoBoton() const {
    if (_guardando) {
        return QStringLiteral("Guardando...");
    }
    return _editado ? QStringLiteral("Actualizar Proveedor") : QStringLiteral("Guardar Proveedor");
}

void ModalProveedorForm::refrescarSeleccion() {
    marcarColor(_discos, _color);
    marcarIcono(_mosaicos, _icono);
    _vistaPrevia->setPixmap(avatarProveedor(_color, _icono, 48));
}

// Keeps the flag, the button and the sheet in step. The flag is set first because textoBoton reads
// it, and the sheet can't be dismissed by the user while a save is running.
void ModalProveedorForm::ponerGuardando(bool si) {
    _guardando = si;
    _boton->setEnabled(!si);
    _boton->setText(textoBoton());
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->setDismissible(!si);
    }
}

void ModalProveedorForm::guardar() {
    // Disabling the button isn't enough to stop a second save, since Enter in the name field also
    // calls this method; the flag covers both ways in.
    if (_guardando || !_s.proveedores) {
        return;
    }
    const QString nombre = _nombre->text().trimmed();
    if (nombre.isEmpty()) {
        _errorNombre->show();
        _nombre->setFocus();
        return;
    }
    _errorNombre->hide();
    ponerGuardando(true);
    const auto telefono = valorOpcional(_telefono->text());
    const int dias = leerDiasCredito(_diasCredito->text());
    // The save may end after the form is destroyed. QPointer turns null then, and the callbacks
    // test it before they use the form.
    QPointer<ModalProveedorForm> yo(this);
    ProveedoresProvider* holder = _s.proveedores.get();
    if (!_editado) {
        DatosProveedor datos;
        // The same id goes out on each attempt from this form, so a retry after a failure doesn't
        // name a different supplier.
        datos.idProveedor = _idAlta;
        datos.contactoNombre = valorOpcional(_contacto->text());
        datos.email = valorOpcional(_email->text());
        datos.direccion = valorOpcional(_direccion->text());
        datos.rfc = valorOpcional(_rfc->text());
        datos.diasCredito = dias;
        datos.notas = valorOpcional(_notas->toPlainText());
        datos.color = _color;
        datos.icono = _icono;
        // Watched from the holder, which outlives the form: a save that ends after a close says nothing.
        esperarFuturo(holder, holder->crear(_s.idNegocio(), nombre, telefono, datos),
                      [yo](const Resultado<std::optional<Proveedor>>& r) {
                          if (yo) {
                              // Success needs both a good result and a supplier inside it; an ok
                              // result holding an empty optional ends as a failure too. The value
                              // is read only after ok() has passed.
                              yo->terminar(r.ok() ? *r.valor : std::nullopt);
                          }
                      });
        return;
    }
    // Starting from the original keeps its id and whatever else the form doesn't edit; only the
    // fields assigned below change.
    Proveedor copia = *_editado;
    copia.nombre = nombre;
    copia.contactoNombre = valorOpcional(_contacto->text());
    copia.telefono = telefono;
    copia.email = valorOpcional(_email->text());
    copia.direccion = valorOpcional(_direccion->text());
    copia.rfc = valorOpcional(_rfc->text());
    copia.diasCredito = dias;
    copia.notas = valorOpcional(_notas->toPlainText());
    copia.color = _color;
    copia.icono = _icono;
    esperarFuturo(holder, holder->actualizar(copia), [yo, copia](const Resultado<bool>& r) {
        if (yo) {
            // The update answers with a bool alone, so the copy that was sent is what gets
            // reported as saved. A false answer counts as a failure, just like an error.
            yo->terminar(r.ok() && *r.valor ? std::optional(copia) : std::nullopt);
        }
    });
}

// An empty value means the save failed: the form unlocks with all its input intact, and the
// message comes from the holder or, if it has none, from the fallback text.
void ModalProveedorForm::terminar(const std::optional<Proveedor>& guardado) {
    if (!guardado) {
        ponerGuardando(false);
        const auto error = _s.proveedores ? _s.proveedores->errorMessage() : std::nullopt;
        SnackBar::show(window(), QStringLiteral("Error: ") + error.value_or(QStringLiteral("No se pudo guardar")),
                       SnackBar::Kind::error);
        return;
    }
    // Shown on the window rather than the form, because the form is about to close.
    SnackBar::show(window(),
                   _editado ? QStringLiteral("Proveedor actualizado.")
                            : QStringLiteral("Proveedor creado correctamente."),
                   SnackBar::Kind::success);
    *_resultado = guardado;
    _guardando = false;
    // ponerGuardando(true) had blocked dismissal, so that is lifted before finishing. The result
    // is already stored at this point, ready for the closing callback.
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->setDismissible(true);
        hoja->finish(true);
    }
}

} // namespace korvel::ui::erp
