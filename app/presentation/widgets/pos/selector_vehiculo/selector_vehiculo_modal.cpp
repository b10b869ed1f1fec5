/*
 * Runs a dialog that switches between a loading text, a vehicle list and a form, and hands the
 * resulting vehicle to the cart. The constructor picks the start: a customer id loads its
 * vehicles, a phone first finds or creates the customer, and neither opens an empty form. State
 * sits in plain members; refrescar() derives visibility, texts and enabled buttons from them, so
 * it must run after they change. Repository and upload work goes through enSegundoPlano, whose
 * replies check _cerrado first. A vehicle reaches the cart from tocarFila(), or from guardar()
 * through actualizarCarrito().
 */
#include "app/presentation/widgets/pos/selector_vehiculo/selector_vehiculo_modal.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/clock.h"
#include "app/domain/repositories/clientes_repository.h"
#include "app/domain/repositories/vehiculos_repository.h"
#include "app/domain/services/claves_telefono.h"
#include "app/domain/services/vehiculo_variant_matcher.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/widgets/capitalizar_palabras.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/korvel_cached_image.h"
#include "app/presentation/widgets/pos/vehiculo_photo_picker.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QUuid>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcSelectorVehiculo, "korvel.clientes", QtInfoMsg)

namespace korvel::ui {

using domain::ClasificacionVehiculo;
using domain::ClienteVehiculo;
using theme::Estilo;
using theme::Rol;

namespace {

// The label is created without a parent, so the caller has to put it in a layout, which gives it
// an owner. An object name is set only when one is passed.
QLabel* rotulo(const QString& t, double tam, core::FontWeight peso, Rol rol, const char* nombre = nullptr) {
    auto* l = new QLabel(t);
    l->setFont(core::AppFonts::font(tam, peso));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(theme::css(rol)));
    l->setWordWrap(true);
    // Some labels show typed data such as a make or a plate. Forcing plain text makes angle
    // brackets appear as typed instead of being read as rich text.
    l->setTextFormat(Qt::PlainText);
    if (nombre != nullptr) {
        l->setObjectName(QString::fromLatin1(nombre));
    }
    return l;
}

QLineEdit* campo(const char* nombre, const QString& hint) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nombre));
    e->setPlaceholderText(hint);
    e->setMinimumHeight(40);
    theme::aplicarEstilo(e, Estilo::campo);
    return e;
}

// Stacks caption, field and optional error label in one container, which becomes their parent. The
// error label sits right under its field, and takes no room in the layout while hidden.
QWidget* conEtiqueta(const QString& etiqueta, QWidget* w, QLabel* error = nullptr) {
    auto* c = new QWidget;
    auto* v = new QVBoxLayout(c);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    v->addWidget(rotulo(etiqueta, 12, core::FontWeight::semiBold, Rol::textoPrincipal));
    v->addWidget(w);
    if (error != nullptr) {
        v->addWidget(error);
    }
    return c;
}

// Only the empty string becomes nullopt. Blanks count as text here, so callers trim first: "  " is
// trimmed to "" and then gives nullopt.
std::optional<QString> noVacio(const QString& t) {
    return t.isEmpty() ? std::nullopt : std::optional(t);
}

// A vehicle row: a tap assigns or edits.
class FilaVehiculo : public QWidget {
public:
    FilaVehiculo(std::function<void()> alTocar) : _alTocar(std::move(alTocar)) {
        setObjectName(QStringLiteral("filaVehiculo"));
        setCursor(Qt::PointingHandCursor);
        // A plain QWidget subclass does not paint a style sheet background by itself; without this
        // attribute the row's style would not show its fill.
        setAttribute(Qt::WA_StyledBackground, true);
    }

protected:
    // Acts on release, and only while the pointer is still inside the row, so pressing and then
    // dragging off cancels the tap. Other buttons go to the base class, which ignores the event
    // and lets it travel to the parent.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
            _alTocar();
            return;
        }
        QWidget::mouseReleaseEvent(e);
    }

private:
    std::function<void()> _alTocar;
};

// The vehicle's photo in its row: a tap shows it whole (and does not pick the row).
class MiniaturaFoto : public QWidget {
public:
    MiniaturaFoto(const QString& url, std::function<QWidget*()> icono) : _url(url) {
        setObjectName(QStringLiteral("fotoVehiculo"));
        setFixedSize(40, 40);
        setCursor(Qt::PointingHandCursor);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        KorvelCachedImage::Options o;
        o.width = 40;
        o.height = 40;
        o.cornerRadius = 8;
        // The builder is copied into the options because it runs later, when the image turns out
        // not to load, and by then the constructor's argument is gone.
        o.errorBuilder = [icono = std::move(icono)](const QString&) { return icono(); };
        l->addWidget(new KorvelCachedImage(url, o));
    }

protected:
    // A left release ends here without calling the base class. The base would ignore the event, Qt
    // would pass it on to the enclosing row, and the row would be picked as well.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) {
            QWidget::mouseReleaseEvent(e);
            return;
        }
        // The dialog lives on the stack and exec() blocks until it closes, so the button lambda
        // may hold a reference to it. The picture is loaded again from the same URL, this time
        // fitted whole into the available space.
        QDialog d(window());
        d.setObjectName(QStringLiteral("fotoVehiculoCompleta"));
        d.setWindowTitle(QStringLiteral("Foto del vehículo"));
        d.resize(520, 420);
        auto* v = new QVBoxLayout(&d);
        auto* cerrar = new IconBtn(
            core::MaterialIcon("close").icon(20, theme::color(Rol::textoSecundario)), [&d] { d.accept(); },
            QStringLiteral("Cerrar"), nullptr, 44);
        v->addWidget(cerrar, 0, Qt::AlignRight);
        KorvelCachedImage::Options o;
        o.fit = KorvelCachedImage::Fit::contain;
        v->addWidget(new KorvelCachedImage(_url, o), 1);
        d.exec();
    }

private:
    QString _url;
};

} // namespace

SelectorVehiculoModal::SelectorVehiculoModal(std::optional<QString> idCliente, std::optional<QString> telefono,
                                             ContextoIdentificacion contexto, QWidget* parent)
    : QDialog(parent), _idClienteDado(std::move(idCliente)), _telefono(std::move(telefono)),
      _contexto(std::move(contexto)) {
    setObjectName(QStringLiteral("SelectorVehiculoModal"));
    setModal(true);
    setWindowTitle(QStringLiteral("Vehículo del ticket"));
    // Has to come before everything below: the notes field, the form and refrescar() all use
    // widget pointers that stay null until construir() has run.
    construir();
    if (CartProvider* carrito = _contexto.carrito) {
        _tapetes = static_cast<int>(carrito->state().numeroTapetes());
        _sinTapetes = _tapetes == 0;
        _notas->setPlainText(carrito->state().observacionesRecepcion().value_or(QString()));
    }
    _idCliente = _idClienteDado.value_or(QString());
    // An id wins over a phone. With both given, the vehicles are loaded by id and the phone
    // appears only in the subtitle. A phone made of blanks counts as no phone and leads to the
    // empty form.
    if (!_idCliente.isEmpty()) {
        cargarVehiculos();
    } else if (_telefono && !_telefono->trimmed().isEmpty()) {
        resolverCliente(*_telefono);
    } else {
        abrirFormulario(std::nullopt);
    }
    // The two loading methods only raise _cargando and do not repaint, so this call is what brings
    // up the loading text.
    refrescar();
}

// Decides what choosing means: with car-wash lines a row tap assigns the vehicle, without them it
// opens the vehicle for editing. A true result also guarantees that the cart pointer is not null,
// which tocarFila() relies on.
bool SelectorVehiculoModal::hayAutolavado() const {
    return _contexto.carrito != nullptr && _contexto.carrito->state().hasAutolavado();
}

std::optional<QString> SelectorVehiculoModal::idNegocio() const {
    if (_contexto.carrito != nullptr) {
        return _contexto.carrito->state().idNegocio();
    }
    return std::nullopt;
}

// The view is computed from two flags and not stored. Loading wins over the form, so _cargando
// must be cleared before a form or list can appear.
SelectorVehiculoModal::Vista SelectorVehiculoModal::vista() const {
    return _cargando ? Vista::cargando : (_formulario ? Vista::formulario : Vista::lista);
}

// Works on a copy, so the business's own list is not changed. Example: with options "sedan" and
// "suv", selecting "SUV" adds nothing, while selecting "van" appends a third option at the end.
std::vector<ClasificacionVehiculo>
SelectorVehiculoModal::opcionesClase(const std::vector<ClasificacionVehiculo>& delNegocio,
                                     const QString& seleccionada) {
    std::vector<ClasificacionVehiculo> opciones =
        delNegocio.empty() ? domain::AutolavadoClasificacionesHelper::clasificacionesPorDefecto() : delNegocio;
    const bool esta = std::any_of(opciones.begin(), opciones.end(), [&](const ClasificacionVehiculo& c) {
        return c.key.compare(seleccionada, Qt::CaseInsensitive) == 0;
    });
    if (!esta && !seleccionada.isEmpty()) {
        opciones.push_back({seleccionada, domain::VehiculoVariantMatcher::nombreLegibleTipo(seleccionada)});
    }
    return opciones;
}

void SelectorVehiculoModal::construir() {
    setMaximumWidth(560);
    setMinimumWidth(480);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(20, 16, 20, 16);
    raiz->setSpacing(10);

    auto* cabecera = new QHBoxLayout;
    auto* iconoAuto = new QLabel;
    iconoAuto->setPixmap(core::MaterialIcon("directions_car").pixmap(26, theme::color(Rol::primario)));
    cabecera->addWidget(iconoAuto, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    _titulo = rotulo(QString(), 17, core::FontWeight::bold, Rol::textoPrincipal, "titulo");
    _subtitulo = rotulo(_telefono && !_telefono->isEmpty() ? QStringLiteral("Cliente: ") + *_telefono
                                                           : QStringLiteral("Asigna el auto al ticket"),
                        12, core::FontWeight::regular, Rol::textoSecundario, "subtitulo");
    textos->addWidget(_titulo);
    textos->addWidget(_subtitulo);
    cabecera->addLayout(textos, 1);
    _verLista = new QPushButton(QStringLiteral("Ver lista"));
    _verLista->setObjectName(QStringLiteral("verLista"));
    theme::aplicarEstilo(_verLista, Estilo::botonDiscreto);
    // _editando is cleared too, because refrescar() checks it before _formulario when it picks the
    // title; otherwise the list would keep the editing title.
    connect(_verLista, &QPushButton::clicked, this, [this] {
        _formulario = false;
        _editando.reset();
        refrescar();
    });
    cabecera->addWidget(_verLista, 0, Qt::AlignTop);
    auto* cerrar = new IconBtn(
        core::MaterialIcon("close").icon(20, theme::color(Rol::textoSecundario)), [this] { reject(); },
        QStringLiteral("Cerrar"), nullptr, 44);
    cerrar->setObjectName(QStringLiteral("cerrar"));
    cabecera->addWidget(cerrar, 0, Qt::AlignTop);
    raiz->addLayout(cabecera);

    _cargandoTexto = rotulo(QStringLiteral("Cargando vehículos…"), 13, core::FontWeight::medium, Rol::textoSecundario,
                            "cargandoVehiculos");
    _cargandoTexto->setAlignment(Qt::AlignCenter);
    raiz->addWidget(_cargandoTexto);

    // The list: the customer's vehicles (scrolling within 280) and "Registrar nuevo vehículo".
    _lista = new QWidget;
    _lista->setObjectName(QStringLiteral("listaVehiculos"));
    auto* lv = new QVBoxLayout(_lista);
    lv->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(280);
    auto* filas = new QWidget;
    _filas = new QVBoxLayout(filas);
    _filas->setContentsMargins(0, 0, 0, 0);
    _filas->setSpacing(8);
    scroll->setWidget(filas);
    lv->addWidget(scroll);
    auto* nuevo = new QPushButton(QStringLiteral("Registrar nuevo vehículo"));
    nuevo->setObjectName(QStringLiteral("registrarNuevo"));
    nuevo->setMinimumHeight(44);
    nuevo->setIcon(core::MaterialIcon("add").icon(18, theme::color(Rol::primario)));
    theme::aplicarEstilo(nuevo, Estilo::botonSecundario);
    connect(nuevo, &QPushButton::clicked, this, [this] { abrirFormulario(std::nullopt); });
    lv->addWidget(nuevo);
    raiz->addWidget(_lista);

    // The form.
    _form = new QWidget;
    _form->setObjectName(QStringLiteral("formularioVehiculo"));
    auto* f = new QVBoxLayout(_form);
    f->setContentsMargins(0, 0, 0, 0);
    f->setSpacing(10);
    _marca = campo("marca", QStringLiteral("Ej. Ford Fusion, Toyota Yaris, Hilux"));
    capitalizarPalabras(_marca);
    _errorMarca =
        rotulo(QStringLiteral("Ingresa la marca y modelo"), 11, core::FontWeight::medium, Rol::peligro, "errorMarca");
    // An explicit hide() keeps the label hidden when its parent is shown later; it appears only
    // when guardar() finds the field blank.
    _errorMarca->hide();
    f->addWidget(conEtiqueta(QStringLiteral("Vehículo (Marca y Modelo) *"), _marca, _errorMarca));
    auto* fila = new QHBoxLayout;
    _color = campo("color", QStringLiteral("Ej. Gris, Blanco, Rojo"));
    capitalizarPalabras(_color);
    _errorColor = rotulo(QStringLiteral("Requerido"), 11, core::FontWeight::medium, Rol::peligro, "errorColor");
    _errorColor->hide();
    _placa = campo("placa", QStringLiteral("Ej. XHN-962-C"));
    // Upper-cases while typing. setText() moves the cursor to the end, so its position is saved
    // and restored, which lets someone correct a letter in the middle. textEdited is not emitted
    // by setText(), so the handler does not trigger itself.
    connect(_placa, &QLineEdit::textEdited, _placa, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int cursor = _placa->cursorPosition();
            _placa->setText(t.toUpper());
            _placa->setCursorPosition(cursor);
        }
    });
    fila->addWidget(conEtiqueta(QStringLiteral("Color *"), _color, _errorColor), 1);
    fila->addWidget(conEtiqueta(QStringLiteral("Placa (opcional)"), _placa), 1);
    f->addLayout(fila);
    _clases = new QComboBox;
    _clases->setObjectName(QStringLiteral("clase"));
    _clases->setMinimumHeight(40);
    // activated fires only for a choice made by the user. Clearing and refilling the box in
    // abrirFormulario() therefore leaves _clase alone, and _clase is the value that guardar()
    // stores.
    connect(_clases, &QComboBox::activated, this, [this](int i) { _clase = _clases->itemData(i).toString(); });
    f->addWidget(conEtiqueta(QStringLiteral("Tipo de Carrocería (Afecta tarifa del paquete)"), _clases));

    auto* tapetes = new QHBoxLayout;
    auto* tt = new QVBoxLayout;
    tt->addWidget(rotulo(QStringLiteral("Número de tapetes"), 13, core::FontWeight::semiBold, Rol::textoPrincipal));
    tt->addWidget(
        rotulo(QStringLiteral("Para control y devolución"), 11, core::FontWeight::regular, Rol::textoSecundario));
    tapetes->addLayout(tt, 1);
    _contador = new QWidget;
    auto* c = new QHBoxLayout(_contador);
    c->setContentsMargins(0, 0, 0, 0);
    _menos = new QPushButton;
    _menos->setObjectName(QStringLiteral("tapetesMenos"));
    _menos->setIcon(core::MaterialIcon("remove").icon(18, theme::color(Rol::textoPrincipal)));
    _mas = new QPushButton;
    _mas->setObjectName(QStringLiteral("tapetesMas"));
    _mas->setIcon(core::MaterialIcon("add").icon(18, theme::color(Rol::textoPrincipal)));
    for (QPushButton* b : {_menos, _mas}) {
        b->setFixedSize(44, 44);
        theme::aplicarEstilo(b, Estilo::botonSecundario);
    }
    _cuenta = rotulo(QString(), 16, core::FontWeight::bold, Rol::textoPrincipal, "tapetesCuenta");
    _cuenta->setMinimumWidth(32);
    _cuenta->setAlignment(Qt::AlignCenter);
    // The counter steps down to 1 at the lowest; zero mats is expressed by the separate chip. The
    // limits 1 and 10 are repeated in refrescar(), which disables the buttons, so change them
    // together.
    connect(_menos, &QPushButton::clicked, this, [this] {
        if (_tapetes > 1) {
            --_tapetes;
            refrescar();
        }
    });
    connect(_mas, &QPushButton::clicked, this, [this] {
        if (_tapetes < 10) {
            ++_tapetes;
            refrescar();
        }
    });
    c->addWidget(_menos);
    c->addWidget(_cuenta);
    c->addWidget(_mas);
    tapetes->addWidget(_contador);
    _chipSinTapetes = new QPushButton(QStringLiteral("Sin tapetes"));
    _chipSinTapetes->setObjectName(QStringLiteral("sinTapetes"));
    _chipSinTapetes->setMinimumHeight(36);
    // Only the flag flips and the count is kept. With 6 mats, switching the chip on saves 0, and
    // switching it off again brings back 6.
    connect(_chipSinTapetes, &QPushButton::clicked, this, [this] {
        _sinTapetes = !_sinTapetes;
        refrescar();
    });
    tapetes->addWidget(_chipSinTapetes);
    f->addLayout(tapetes);

    _notas = new QPlainTextEdit;
    _notas->setObjectName(QStringLiteral("notas"));
    _notas->setPlaceholderText(QStringLiteral("Ej. Rayón previo en puerta, no mojar motor, etc."));
    _notas->setFixedHeight(64);
    _notas->setTabChangesFocus(true);
    theme::aplicarEstilo(_notas, Estilo::campo);
    f->addWidget(conEtiqueta(QStringLiteral("Notas / Observaciones previas (opcional)"), _notas));
    // The picker reports the chosen file here and is then given both sources back: the new file
    // and the stored URL of the vehicle being edited. With no file, the stored photo is what
    // remains. Nothing is uploaded until guardar().
    _fotoPicker = new VehiculoPhotoPicker(_contexto.imagenes, [this](std::optional<QString> archivo) {
        _foto = std::move(archivo);
        _fotoPicker->setValores(_foto, _editando ? _editando->fotoUrl : std::nullopt);
    });
    f->addWidget(_fotoPicker);
    _guardar = new QPushButton;
    _guardar->setObjectName(QStringLiteral("guardarVehiculo"));
    _guardar->setMinimumHeight(46);
    theme::aplicarEstilo(_guardar, Estilo::botonPrimario);
    connect(_guardar, &QPushButton::clicked, this, &SelectorVehiculoModal::guardar);
    f->addWidget(_guardar);
    raiz->addWidget(_form);
}

// Safe to repeat, since it only reads state and writes it to the widgets. It does not touch the
// text fields, so what has been typed survives each call.
void SelectorVehiculoModal::refrescar() {
    const Vista v = vista();
    _titulo->setText(
        _editando ? QStringLiteral("Editar Vehículo")
                  : (_formulario ? QStringLiteral("Registrar Vehículo") : QStringLiteral("Vehículos del Cliente")));
    // Going back to the list is offered only when there is one: a customer without vehicles, or a
    // dialog opened without a customer, stays on the form.
    _verLista->setVisible(_formulario && !_vehiculos.empty() && !_cargando);
    _cargandoTexto->setVisible(v == Vista::cargando);
    _lista->setVisible(v == Vista::lista);
    _form->setVisible(v == Vista::formulario);
    _contador->setVisible(!_sinTapetes);
    _cuenta->setText(QString::number(_tapetes));
    _menos->setEnabled(_tapetes > 1);
    _mas->setEnabled(_tapetes < 10);
    theme::aplicarEstilo(_chipSinTapetes, _sinTapetes ? Estilo::chipSeleccionado : Estilo::chip);
    _guardar->setEnabled(!_guardando);
    _guardar->setText(_guardando ? QStringLiteral("Guardando…")
                                 : (_editando ? QStringLiteral("Guardar Cambios")
                                              : (hayAutolavado() ? QStringLiteral("Asignar vehículo")
                                                                 : QStringLiteral("Guardar vehículo"))));
    // The three views differ in height, so the dialog is resized after their visibility has
    // changed.
    adjustSize();
}

// Finds the customer by phone, creates one when the lookup returns nothing, and reads the vehicles
// in the same piece of work, so a single reply delivers both id and list.
void SelectorVehiculoModal::resolverCliente(const QString& telefono) {
    _cargando = true;
    auto clientes = _contexto.clientes;
    auto vehiculos = _contexto.vehiculos;
    struct Resuelto {
        QString idCliente;
        std::vector<ClienteVehiculo> lista;
    };
    // The work lambda holds copies of the repository handles and the phone, and not the dialog.
    // Only the reply lambda uses members.
    enSegundoPlano(
        this,
        [clientes, vehiculos, telefono] {
            auto cliente = clientes->buscarPorTelefono(telefono);
            if (!cliente) {
                cliente = clientes->obtenerOCrearCliente(QString(), telefono);
            }
            return Resuelto{cliente->id, vehiculos->getVehiculosByCliente(cliente->id)};
        },
        [this](Resultado<Resuelto> r) {
            if (_cerrado) {
                return;
            }
            if (!r.ok()) {
                qCWarning(lcSelectorVehiculo).noquote()
                    << "[SelectorVehiculoModal] Error al resolver cliente por teléfono: " + r.error;
                // Must be cleared before abrirFormulario(), whose refresh would otherwise still
                // show the loading text. _idCliente stays empty on this path, so a new vehicle
                // saved from the form goes to the cart without being stored.
                _cargando = false;
                abrirFormulario(std::nullopt);
                return;
            }
            _idCliente = r.valor->idCliente;
            alCargar(std::move(r.valor->lista));
        });
}

// Used when the customer id is already known. Without an id or a repository there is nothing to
// ask, and _cargando is left untouched.
void SelectorVehiculoModal::cargarVehiculos() {
    if (_idCliente.isEmpty() || !_contexto.vehiculos) {
        return;
    }
    _cargando = true;
    auto vehiculos = _contexto.vehiculos;
    const QString id = _idCliente;
    enSegundoPlano(
        this, [vehiculos, id] { return vehiculos->getVehiculosByCliente(id); },
        [this](Resultado<std::vector<ClienteVehiculo>> r) {
            if (_cerrado) {
                return;
            }
            // A failed read is treated as an empty list, which makes alCargar() open the blank
            // registration form.
            alCargar(r.ok() ? std::move(*r.valor) : std::vector<ClienteVehiculo>{});
        });
}

// Common end of both loading paths. An empty list goes straight to the registration form, and
// abrirFormulario() does the refresh in that case.
void SelectorVehiculoModal::alCargar(std::vector<ClienteVehiculo> lista) {
    _vehiculos = std::move(lista);
    _cargando = false;
    reconstruirLista();
    if (_vehiculos.empty()) {
        abrirFormulario(std::nullopt);
        return;
    }
    refrescar();
}

void SelectorVehiculoModal::reconstruirLista() {
    // takeAt() hands over the layout item but not its widget, so both are released. The widget is
    // hidden at once because deleteLater() removes it only when control returns to the event loop.
    while (QLayoutItem* item = _filas->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const auto negocio = idNegocio();
    const auto actual = _contexto.carrito != nullptr && _contexto.carrito->state().vehiculo()
                            ? std::optional(_contexto.carrito->state().vehiculo()->id)
                            : std::nullopt;
    for (const ClienteVehiculo& v : _vehiculos) {
        // The empty id is excluded because a vehicle that was put in the cart without being stored
        // has none; it must not mark a row as chosen.
        const bool elegido = actual && !actual->isEmpty() && *actual == v.id;
        // The row and its edit button each capture their own copy of the vehicle, so they do not
        // depend on _vehiculos staying unchanged.
        auto* fila = new FilaVehiculo([this, v] { tocarFila(v); });
        fila->setProperty("idVehiculo", v.id);
        fila->setProperty("elegido", elegido);
        theme::aplicarEstilo(fila, elegido ? Estilo::chipSeleccionado : Estilo::filaLista);
        auto* h = new QHBoxLayout(fila);
        h->setContentsMargins(10, 8, 6, 8);
        // A photo that cannot be loaded shows the row's icon instead.
        const auto icono = [elegido]() -> QWidget* {
            auto* ic = new QLabel;
            ic->setPixmap((elegido ? core::MaterialIcon("check_circle") : core::MaterialIcon("directions_car"))
                              .pixmap(24, theme::color(elegido ? Rol::primario : Rol::textoSecundario)));
            ic->setAlignment(Qt::AlignCenter);
            return ic;
        };
        if (v.fotoUrl && !v.fotoUrl->trimmed().isEmpty()) {
            h->addWidget(new MiniaturaFoto(*v.fotoUrl, icono));
        } else {
            h->addWidget(icono());
        }
        auto* textos = new QVBoxLayout;
        textos->setSpacing(2);
        textos->addWidget(rotulo(v.marcaModelo + QStringLiteral(" · ") + v.color, 13, core::FontWeight::bold,
                                 Rol::textoPrincipal, "tituloVehiculo"));
        // The size is worded for the current business when its id is known, otherwise from the
        // vehicle's general type. With plate XHN-962-C and 4 mats the line ends in " · Placa:
        // XHN-962-C · 4 tapetes".
        QString sub = negocio && !negocio->isEmpty() ? v.tamanoLegibleParaNegocio(*negocio)
                                                     : ClienteVehiculo::formatearTipo(v.tipoTamano);
        if (v.placa && !v.placa->isEmpty()) {
            sub += QStringLiteral(" · Placa: ") + *v.placa;
        }
        sub += QStringLiteral(" · %1 tapetes").arg(v.numeroTapetesDefault);
        textos->addWidget(rotulo(sub, 11, core::FontWeight::regular, Rol::textoSecundario, "subtituloVehiculo"));
        h->addLayout(textos, 1);
        auto* editar = new IconBtn(
            core::MaterialIcon("edit").icon(16, theme::color(Rol::textoSecundario)), [this, v] { abrirFormulario(v); },
            QStringLiteral("Editar vehículo"), nullptr, 36);
        editar->setObjectName(QStringLiteral("editarVehiculo"));
        h->addWidget(editar);
        auto* chevron = new QLabel;
        chevron->setPixmap(core::MaterialIcon("chevron_right").pixmap(18, theme::color(Rol::textoPista)));
        h->addWidget(chevron);
        _filas->addWidget(fila);
    }
}

// Assigning from the list uses the vehicle's usual mat count and writes nothing to the repository.
// Unlike actualizarCarrito(), it leaves the cart's reception notes as they are.
void SelectorVehiculoModal::tocarFila(const ClienteVehiculo& v) {
    if (!hayAutolavado()) {
        abrirFormulario(v);
        return;
    }
    _contexto.carrito->setVehiculo(v, idNegocio());
    _contexto.carrito->setNumeroTapetes(v.numeroTapetesDefault);
    accept();
}

// Fills the form for a given vehicle, or with defaults (sedan, 4 mats) for nullopt. Each field is
// set in both cases, because the same widgets are reused and would otherwise show the previous
// vehicle's data.
void SelectorVehiculoModal::abrirFormulario(const std::optional<ClienteVehiculo>& v) {
    const auto negocio = idNegocio();
    const std::optional<QString> claseNegocio =
        v && negocio && !negocio->isEmpty() ? v->clasificacionParaNegocio(*negocio) : std::nullopt;
    _editando = v;
    // A file picked for an earlier vehicle is dropped here, so that it is not uploaded for this
    // one.
    _foto.reset();
    _marca->setText(v ? v->marcaModelo : QString());
    _color->setText(v ? v->color : QString());
    _placa->setText(v ? v->placa.value_or(QString()) : QString());
    if (v) {
        // The class given by the business comes before the general type: "pickup" for this
        // business and "suv" in general selects "pickup". The code for an unclassified vehicle is
        // replaced by sedan.
        const QString codigo = claseNegocio.value_or(v->tipoTamano);
        _clase = codigo == u"sin_clasificar" ? QStringLiteral("sedan") : codigo;
        _tapetes = v->numeroTapetesDefault;
        _sinTapetes = _tapetes == 0;
        _notas->setPlainText(v->notas.value_or(QString()));
    } else {
        _clase = QStringLiteral("sedan");
        _tapetes = 4;
        _sinTapetes = false;
        _notas->clear();
    }
    _errorMarca->hide();
    _errorColor->hide();
    // Runs after _clase is set, since the selected class is added to the options when it is not
    // among them. Without a class provider the empty list makes opcionesClase() use the defaults.
    const auto opciones = opcionesClase(
        _contexto.clasesVehiculo ? _contexto.clasesVehiculo() : std::vector<ClasificacionVehiculo>{}, _clase);
    _clases->clear();
    for (const auto& o : opciones) {
        _clases->addItem(o.label, o.key);
    }
    const int exacto = _clases->findData(_clase);
    _clases->setCurrentIndex(exacto >= 0 ? exacto : 0);
    _fotoPicker->setValores(std::nullopt, v ? v->fotoUrl : std::nullopt);
    _formulario = true;
    refrescar();
}

// Does nothing without a cart. The mat count comes from the form and is passed to both calls;
// notas is passed on even when it is nullopt.
void SelectorVehiculoModal::actualizarCarrito(const ClienteVehiculo& v, int tapetes,
                                              const std::optional<QString>& notas) {
    if (CartProvider* carrito = _contexto.carrito) {
        carrito->setVehiculo(v, idNegocio(), tapetes);
        carrito->setNumeroTapetes(tapetes);
        carrito->setObservacionesRecepcion(notas);
    }
}

// Checks the two required fields, builds the vehicle from the form, uploads the photo and stores
// the record, then updates the cart and closes. Both error labels are set before returning, so two
// blank fields are reported together.
void SelectorVehiculoModal::guardar() {
    const bool sinMarca = _marca->text().trimmed().isEmpty();
    const bool sinColor = _color->text().trimmed().isEmpty();
    _errorMarca->setVisible(sinMarca);
    _errorColor->setVisible(sinColor);
    if (sinMarca || sinColor || _guardando) {
        return;
    }
    const auto negocio = idNegocio();
    // The chip overrides the counter: a counter at 6 with the chip on gives 0.
    const int tapetes = _sinTapetes ? 0 : _tapetes;
    const std::optional<QString> notas = noVacio(_notas->toPlainText().trimmed());
    const QString idCliente = _idCliente.isEmpty() ? _idClienteDado.value_or(QString()) : _idCliente;
    const QDateTime ahora = core::Clock::nowUtc();

    // Editing starts from a copy of the loaded vehicle, so what the form does not offer, such as
    // its id, creation time and classes for other businesses, is kept. _editando itself stays
    // unchanged, so a failed save can be retried.
    ClienteVehiculo v = _editando.value_or(ClienteVehiculo{});
    const bool nuevo = !_editando.has_value();
    v.marcaModelo = _marca->text().trimmed();
    v.color = _color->text().trimmed();
    const std::optional<QString> placa = noVacio(_placa->text().trimmed().toUpper());
    v.tipoTamano = _clase;
    v.numeroTapetesDefault = tapetes;
    v.actualizadoEn = ahora;
    if (nuevo) {
        v.id.clear();
        v.idCliente = idCliente;
        v.placa = placa;
        v.notas = notas;
        v.clasificacionesPorNegocio.clear();
        if (negocio && !negocio->isEmpty()) {
            v.clasificacionesPorNegocio.insert(*negocio, _clase);
        }
        v.creadoEn = ahora;
    } else {
        if (v.idCliente.isEmpty()) {
            v.idCliente = idCliente;
        }
        // A blank plate or note keeps what the vehicle has stored.
        if (placa) {
            v.placa = placa;
        }
        if (notas) {
            v.notas = notas;
        }
        if (negocio && !negocio->isEmpty()) {
            v.clasificacionesPorNegocio.insert(*negocio, _clase);
        }
    }
    // A new vehicle needs a customer to be stored, and an edited one also needs its own id.
    // Otherwise the repository is skipped and the vehicle only goes into the cart.
    const bool almacenar = nuevo ? !v.idCliente.isEmpty() : (!v.id.isEmpty() && !v.idCliente.isEmpty());
    if (almacenar) {
        _guardando = true;
        refrescar();
    }
    const QString diagnostico =
        nuevo ? (v.idCliente.isEmpty() ? QStringLiteral("Error subiendo foto temporal de auto a R2: ")
                                       : QStringLiteral("Error subiendo foto de auto a R2: "))
              : QStringLiteral("Error subiendo foto de auto editado a R2: ");
    auto subir = _contexto.subirImagen;
    auto vehiculos = _contexto.vehiculos;
    const std::optional<QString> foto = _foto;
    // The work lambda copies what it needs, so edits made in the form meanwhile do not affect it.
    // It is mutable because the upload writes the photo URL into its own copy of the vehicle.
    enSegundoPlano(
        this,
        [=]() mutable {
            if (foto && subir) {
                // A photo that cannot be read or uploaded is only logged. The catch sits around
                // this step alone, so the vehicle is still saved, with the URL it had before.
                try {
                    QFile archivo(*foto);
                    if (!archivo.open(QIODevice::ReadOnly)) {
                        throw std::runtime_error("no se pudo leer el archivo");
                    }
                    // Takes the text after the last dot in lower case: "auto.frente.JPG" gives
                    // "jpg". A name without a dot gives the whole name. The random UUID keeps
                    // uploads from overwriting each other.
                    const QString ext = QFileInfo(*foto).fileName().section(u'.', -1).toLower();
                    v.fotoUrl =
                        subir(archivo.readAll(), QStringLiteral("vehiculos_clientes/veh_%1.%2")
                                                     .arg(QUuid::createUuid().toString(QUuid::WithoutBraces), ext));
                } catch (const std::exception& e) {
                    qCWarning(lcSelectorVehiculo).noquote() << diagnostico + QString::fromUtf8(e.what());
                }
            }
            if (!almacenar || !vehiculos) {
                return v;
            }
            return nuevo ? vehiculos->crearVehiculo(v) : vehiculos->actualizarVehiculo(v);
        },
        [this, nuevo, almacenar, tapetes, notas](Resultado<ClienteVehiculo> r) {
            if (_cerrado) {
                return;
            }
            if (!r.ok()) {
                // Cleared before the refresh so that the button becomes usable again. The dialog
                // stays open with the typed data, ready for another attempt.
                _guardando = false;
                SnackBar::show(this,
                               (nuevo ? QStringLiteral("Error al registrar vehículo: ")
                                      : QStringLiteral("Error al actualizar vehículo: ")) +
                                   r.error,
                               SnackBar::Kind::error);
                refrescar();
                return;
            }
            // The cart gets the vehicle that the work returned, not the one built from the form.
            // Mats and notes are the values captured when saving began.
            actualizarCarrito(*r.valor, tapetes, notas);
            if (almacenar) {
                // This dialog is about to close, so the message is shown on the parent; only a
                // dialog without a parent shows it on itself.
                QWidget* ventana = parentWidget() != nullptr ? parentWidget() : this;
                SnackBar::show(ventana,
                               nuevo
                                   ? QStringLiteral("Vehículo \"%1\" guardado exitosamente.").arg(r.valor->marcaModelo)
                                   : QStringLiteral("Vehículo actualizado exitosamente."),
                               SnackBar::Kind::success, 4000);
            }
            accept();
        });
}

// accept(), reject() and closing the window all end up here, so this one place marks the dialog as
// closed. The flag is set before the base class runs, so code reacting to the close already finds
// it set.
void SelectorVehiculoModal::done(int resultado) {
    _cerrado = true;
    QDialog::done(resultado);
}

SelectorVehiculoModal* SelectorVehiculoModal::mostrar(QWidget* parent, const std::optional<QString>& idCliente,
                                                      const std::optional<QString>& telefono,
                                                      const ContextoIdentificacion& contexto) {
    auto* modal = new SelectorVehiculoModal(idCliente, telefono, contexto, parent);
    // The dialog deletes itself after closing, so the returned pointer is valid only until then
    // and callers must not delete it. Dialogs built directly with the constructor do not get this
    // attribute.
    modal->setAttribute(Qt::WA_DeleteOnClose);
    modal->open();
    return modal;
}

} // namespace korvel::ui
