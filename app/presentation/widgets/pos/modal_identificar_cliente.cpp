/*
 * Runs a dialog that finds or registers a customer by phone, asks for a vehicle in car-wash mode
 * and an address in delivery mode, and can write the outcome into a cart. Typing restarts a short
 * timer whose end starts a background lookup; aplicar moves its result into the members, and
 * refrescar redraws the widgets from them. A generation counter drops results of superseded
 * lookups. guardar checks the input, copies what it needs and saves in the background under the
 * application object, so the work can finish after the dialog is gone. mostrar ties the dialog's
 * lifetime to one callback.
 */
#include "app/presentation/widgets/pos/modal_identificar_cliente.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/domain/repositories/clientes_repository.h"
#include "app/domain/repositories/vehiculos_repository.h"
#include "app/domain/services/claves_telefono.h"
#include "app/presentation/navigation/cuentas_por_cobrar_apertura.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/widgets/pos/cart/qty_stepper.h"
#include "app/presentation/widgets/pos/vehiculo_photo_picker.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QSpinBox>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

// Carries the failures that guardar survives without telling the user: a photo, an address or a
// vehicle update that did not go through.
Q_LOGGING_CATEGORY(lcIdentificar, "korvel.clientes", QtInfoMsg)

namespace korvel::ui {

using domain::Cliente;
using domain::ClienteVehiculo;
using domain::DireccionCliente;

namespace {

// The first of each pair is the key that ends up in tipoTamano, the second the label shown. Keys
// are read as Latin-1, so they must stay ASCII; labels are read as UTF-8 for the accent in
// "Sedán". construir preselects by the key "sedan": if that key were renamed here alone, findData
// would give -1 and the combo would start with nothing selected.
const std::pair<const char*, const char*> kClases[] = {
    {"compacto", "Compacto"},
    {"sedan", "Sedán"},
    {"suv_chica", "SUV Chica"},
    {"suv_grande", "SUV Grande"},
    {"suv_xl", "SUV XL"},
    {"pickup_sencilla", "Pick up sencilla"},
    {"pickup_doble", "Pick up doble"},
    {"pickup_xl", "Pick up XL"},
    {"van", "Van"},
    {"moto", "Moto"},
};

// The label has no parent yet; the layout that takes it gives it one. Word wrap makes its height
// depend on its width, which is why the dialog has to work out its own height in sostenerAlto.
QLabel* etiqueta(const QString& texto, double puntos, core::FontWeight peso, const QColor& color) {
    auto* l = new QLabel(texto);
    l->setFont(core::AppFonts::font(puntos, peso));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    l->setWordWrap(true);
    return l;
}

// Returned without a parent, like the labels, so each call must be followed by adding it to a
// layout. The object name is what a lookup by name from outside finds.
QLineEdit* campo(const char* nombre, const QString& hint) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nombre));
    e->setPlaceholderText(hint);
    e->setMinimumHeight(40);
    e->setStyleSheet(theme::hoja("QLineEdit { border: 1px solid @bordeFuerte; border-radius: 10px; padding: 0 10px; "
                                 "background: @superficie; } QLineEdit:focus { border-color: @primario; }"));
    return e;
}

// QColor::name() gives the #rrggbb form, so an alpha in any of the three colours is lost.
QString estiloBanner(const QColor& fondo, const QColor& borde, const QColor& texto) {
    return QStringLiteral("QLabel { background: %1; border: 1px solid %2; border-radius: 10px; padding: 8px 10px; "
                          "color: %3; }")
        .arg(fondo.name(), borde.name(), texto.name());
}

// Turns blank input into an absent value, so optional data is left out instead of stored as an
// empty text: "  " gives none, " ABC " gives "ABC".
std::optional<QString> opcionalNoVacio(const QString& t) {
    const QString limpio = t.trimmed();
    return limpio.isEmpty() ? std::nullopt : std::optional(limpio);
}

} // namespace

// One lookup's whole answer, filled in the background and handed over as a single value. The
// dialog's members therefore change together in aplicar and do not mix two customers. An empty
// optional or list means either nothing found or a part whose query failed.
struct ModalIdentificarCliente::Busqueda {
    int generacion = 0;
    std::optional<Cliente> cliente;
    std::optional<domain::PuntosClienteNegocio> puntos;
    std::optional<domain::ResumenDeudaCliente> deuda;
    std::optional<domain::Venta> venta;
    std::vector<ClienteVehiculo> vehiculos;
    std::vector<DireccionCliente> direcciones;
};

// One shared instance, made on the first call and returned by reference so it can be filled in
// place. Each dialog takes the context by value, so a later change here reaches dialogs made
// afterwards, not those already open.
ContextoIdentificacion& ContextoIdentificacion::predeterminado() {
    static ContextoIdentificacion contexto;
    return contexto;
}

// Seeds the dialog from the options first and the cart second, phone and name each on their own.
// With no phone in the options and 8881112323 in the cart, the cart's number is used. A phone
// takes precedence over a name: the lookup sets the name field itself, so a seeded name would be
// overwritten.
ModalIdentificarCliente::ModalIdentificarCliente(OpcionesIdentificarCliente opciones, ContextoIdentificacion contexto,
                                                 QWidget* parent)
    : QDialog(parent), _opciones(std::move(opciones)), _contexto(std::move(contexto)) {
    // Set before construir, whose title asks modoDireccion and through it this flag.
    _usaCarrito = _opciones.actualizarCartProvider && _contexto.carrito != nullptr;
    setObjectName(QStringLiteral("ModalIdentificarCliente"));
    setModal(true);
    setWindowTitle(QStringLiteral("Identificar cliente"));
    construir();
    // Start: the cart's vehicle and mats, then the first phone (looked up at once) or the first name.
    if (_usaCarrito) {
        // The spin box clamps to its range of 0 to 20, so a cart count of 25 would show as 20.
        _tapetes->setValue(static_cast<int>(_contexto.carrito->state().numeroTapetes()));
    }
    std::optional<QString> telefono = _opciones.telefonoInicial;
    std::optional<QString> nombre = _opciones.nombreInicial;
    if (_usaCarrito) {
        const auto& s = _contexto.carrito->state();
        // The fallback applies to a missing option, not to an empty one: an option holding a blank
        // text still hides the cart's phone, and the check below then moves on to the name.
        telefono = telefono ? telefono : s.clienteTelefono();
        nombre = nombre ? nombre : s.clienteNombre();
    }
    if (telefono && !telefono->trimmed().isEmpty()) {
        // setText does not emit textEdited, so neither the digit filter nor the pause timer runs
        // for a seeded number; the lookup has to be started by hand.
        _telefono->setText(telefono->trimmed());
        buscar(telefono->trimmed());
    } else if (nombre && !nombre->trimmed().isEmpty()) {
        _nombre->setText(nombre->trimmed());
    }
    // Needed even after buscar, which returns before its own refresh when there is no customer
    // repository.
    refrescar();
    _telefono->setFocus();
}

ModalIdentificarCliente::~ModalIdentificarCliente() = default;

// The flag from the constructor is not enough, because callers dereference the cart right after
// this answers true; the pointer is therefore tested again on each call.
bool ModalIdentificarCliente::usaCarrito() const {
    return _usaCarrito && _contexto.carrito != nullptr;
}

// Read from the cart's current state at each call, so the answer can change while the dialog is
// open. guardar takes it once and keeps that value for the whole save.
bool ModalIdentificarCliente::modoAutolavado() const {
    return _opciones.forzarAutolavado || (usaCarrito() && _contexto.carrito->state().hasAutolavado());
}

// Independent of the car-wash mode: a delivery cart that also holds a wash shows both sections,
// and guardar then demands both a vehicle and an address.
bool ModalIdentificarCliente::modoDireccion() const {
    return _opciones.pedirDireccion ||
           (usaCarrito() && _contexto.carrito->state().modality() == domain::OrderModality::domicilio);
}

// Gives none both when no provider function is set and when that function has no business to give.
// buscar then skips the debt, the points and the open account, and still looks up the customer.
std::optional<QString> ModalIdentificarCliente::idNegocio() const {
    if (_contexto.negocio) {
        if (const auto negocio = _contexto.negocio()) {
            return negocio->id;
        }
    }
    return std::nullopt;
}

// Creates the widgets in the order they appear from top to bottom. refrescar touches nearly all of
// them, down to the confirm button, so it must not run before this method has finished.
void ModalIdentificarCliente::construir() {
    setStyleSheet(theme::hoja(
        "QDialog#ModalIdentificarCliente { background: @superficie; }"
        "QComboBox { border: 1px solid @bordeFuerte; border-radius: 10px; padding: 0 10px; background: @superficie; "
        "min-height: 38px; } QComboBox::drop-down { border: none; width: 24px; }"
        "QPushButton#cerrar { border: none; border-radius: 22px; color: @textoSecundario; font-size: 16px; }"
        "QPushButton#cerrar:hover { background: @superficieApagada; }"));
    setMaximumWidth(520);
    setMinimumWidth(440);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(20, 20, 20, 20);
    raiz->setSpacing(10);

    auto* cabecera = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    const QString titulo = _opciones.titulo.value_or(modoDireccion() ? QStringLiteral("Cliente para domicilio")
                                                                     : QStringLiteral("Identificar cliente"));
    auto* t = etiqueta(titulo, 17, core::FontWeight::bold, core::brand::text);
    t->setObjectName(QStringLiteral("titulo"));
    textos->addWidget(t);
    textos->addWidget(etiqueta(
        _opciones.subtitulo.value_or(QStringLiteral("Busca por teléfono o registra nuevo cliente (nombre opcional)")),
        12, core::FontWeight::regular, core::brand::textSecondary));
    cabecera->addLayout(textos, 1);
    auto* cerrar = new QPushButton(QStringLiteral("✕"));
    cerrar->setObjectName(QStringLiteral("cerrar"));
    cerrar->setFixedSize(44, 44);
    cerrar->setFlat(true);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    cabecera->addWidget(cerrar, 0, Qt::AlignTop);
    raiz->addLayout(cabecera);

    raiz->addWidget(
        etiqueta(QStringLiteral("Número de teléfono (10 dígitos)"), 12, core::FontWeight::semiBold, core::brand::text));
    _telefono = campo("telefono", QStringLiteral("Ej. 888 111 23 23"));
    _telefono->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // Connected to textEdited and not textChanged: text placed by setText must not pass through
    // the filter, which also empties the name and may drop the last lookup.
    connect(_telefono, &QLineEdit::textEdited, this, &ModalIdentificarCliente::alEditarTelefono);
    raiz->addWidget(_telefono);

    _cuentaAbierta = new QLabel;
    _cuentaAbierta->setObjectName(QStringLiteral("cuentaAbierta"));
    _cuentaAbierta->setWordWrap(true);
    _cuentaAbierta->setStyleSheet(estiloBanner(theme::color(theme::Rol::exitoFondo), core::brand::success,
                                               theme::color(theme::Rol::exitoProfundo)));
    raiz->addWidget(_cuentaAbierta);
    _banner = new QLabel;
    _banner->setObjectName(QStringLiteral("banner"));
    _banner->setWordWrap(true);
    // Banner texts are read as HTML; the bold parts, the larger amount and the non-breaking space
    // that refrescar writes depend on it.
    _banner->setTextFormat(Qt::RichText);
    raiz->addWidget(_banner);
    _verDetallesDeuda = new QPushButton(QStringLiteral("Ver detalles"));
    _verDetallesDeuda->setObjectName(QStringLiteral("verDetallesDeuda"));
    // Push buttons in a QDialog are auto-default and become the default button on taking focus.
    // Turned off here, so Enter does not leave the dialog for the debt page.
    _verDetallesDeuda->setAutoDefault(false);
    _verDetallesDeuda->setCursor(Qt::PointingHandCursor);
    _verDetallesDeuda->setMinimumHeight(40);
    _verDetallesDeuda->setStyleSheet(theme::hoja("QPushButton { border: none; border-radius: 12px; background: "
                                                 "@peligroFuerte; color: @textoInverso; font-weight: 700; "
                                                 "padding: 0 16px; }"));
    _verDetallesDeuda->hide();
    connect(_verDetallesDeuda, &QPushButton::clicked, this, &ModalIdentificarCliente::verDetallesDeuda);
    raiz->addWidget(_verDetallesDeuda, 0, Qt::AlignRight);

    raiz->addWidget(
        etiqueta(QStringLiteral("Datos del cliente"), 12, core::FontWeight::bold, core::brand::textSecondary));
    raiz->addWidget(etiqueta(
        _opciones.nombreLabel.value_or(QStringLiteral("Nombre del cliente / comensal (opcional con teléfono)")), 12,
        core::FontWeight::semiBold, core::brand::text));
    _nombre = campo("nombre", _opciones.nombreHint.value_or(QStringLiteral("Ej. Ana López (o déjalo vacío)")));
    raiz->addWidget(_nombre);

    // Vehicle (car-wash mode): a stored vehicle, or a new one typed here.
    _seccionVehiculo = new QWidget;
    _seccionVehiculo->setObjectName(QStringLiteral("seccionVehiculo"));
    auto* v = new QVBoxLayout(_seccionVehiculo);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(etiqueta(QStringLiteral("Vehículo"), 12, core::FontWeight::bold, core::brand::text));
    _vehiculos = new QComboBox;
    _vehiculos->setObjectName(QStringLiteral("vehiculos"));
    // Row 0 is the "new" entry with an empty id, so row n stands for _listaVehiculos[n - 1]. The
    // handler below, refrescar and guardar all count on that shift; code that refills the combo
    // must add this row first.
    _vehiculos->addItem(QStringLiteral("Nuevo vehículo"), QString());
    v->addWidget(_vehiculos);
    auto* filaAuto = new QHBoxLayout;
    _marca = campo("marca", QStringLiteral("Marca y modelo"));
    _color = campo("color", QStringLiteral("Color"));
    _placa = campo("placa", QStringLiteral("Placa (opcional)"));
    filaAuto->addWidget(_marca, 2);
    filaAuto->addWidget(_color, 1);
    filaAuto->addWidget(_placa, 1);
    v->addLayout(filaAuto);
    auto* filaClase = new QHBoxLayout;
    _clase = new QComboBox;
    _clase->setObjectName(QStringLiteral("clase"));
    for (const auto& [clave, nombre] : kClases) {
        _clase->addItem(QString::fromUtf8(nombre), QString::fromLatin1(clave));
    }
    // Found by key, so the preselection does not depend on the order of kClases.
    _clase->setCurrentIndex(_clase->findData(QStringLiteral("sedan")));
    filaClase->addWidget(_clase, 1);
    filaClase->addWidget(etiqueta(QStringLiteral("Tapetes"), 12, core::FontWeight::semiBold, core::brand::text));
    // Typed or stepped with the counter's own minus and plus buttons; the spin box draws no arrows of its own.
    _tapetes = new QSpinBox;
    _tapetes->setObjectName(QStringLiteral("tapetes"));
    _tapetes->setRange(0, 20);
    _tapetes->setValue(4);
    _tapetes->setButtonSymbols(QAbstractSpinBox::NoButtons);
    _tapetes->setAlignment(Qt::AlignCenter);
    _tapetes->setFixedSize(52, 40);
    auto* menos = new StepperBtn(core::MaterialIcon("remove"), false);
    menos->setObjectName(QStringLiteral("tapetesMenos"));
    auto* mas = new StepperBtn(core::MaterialIcon("add"), true);
    mas->setObjectName(QStringLiteral("tapetesMas"));
    connect(menos, &QAbstractButton::clicked, _tapetes, &QSpinBox::stepDown);
    connect(mas, &QAbstractButton::clicked, _tapetes, &QSpinBox::stepUp);
    // At a bound the button that cannot step looks and acts off.
    const auto limitar = [this, menos, mas](int valor) {
        menos->setEnabled(valor > _tapetes->minimum());
        mas->setEnabled(valor < _tapetes->maximum());
    };
    // The starting value was set before this connection existed, so the call after it gives the
    // buttons their first state. At 0 the minus button is off, at 20 the plus button, in between
    // both are on.
    connect(_tapetes, &QSpinBox::valueChanged, this, limitar);
    limitar(_tapetes->value());
    filaClase->addWidget(menos);
    filaClase->addWidget(_tapetes);
    filaClase->addWidget(mas);
    v->addLayout(filaClase);
    // The picker reports a path, or none when there is no photo. The choice is kept in the dialog,
    // where guardar reads it and refrescar passes it back to the picker.
    _foto = new VehiculoPhotoPicker(_contexto.imagenes, [this](std::optional<QString> archivo) {
        _fotoElegida = std::move(archivo);
        refrescar();
    });
    v->addWidget(_foto);
    // activated fires for a choice made by the user and not for setCurrentIndex, so the row that
    // aplicar selects leaves the mats untouched. Choosing row 2 takes the default count of
    // _listaVehiculos[1]; choosing row 0 keeps the count as it is.
    connect(_vehiculos, &QComboBox::activated, this, [this](int indice) {
        if (indice > 0 && indice - 1 < static_cast<int>(_listaVehiculos.size())) {
            _tapetes->setValue(_listaVehiculos[static_cast<std::size_t>(indice - 1)].numeroTapetesDefault);
        }
        refrescar();
    });
    raiz->addWidget(_seccionVehiculo);

    // Address (delivery mode): a saved address, or a new one typed here.
    _seccionDireccion = new QWidget;
    _seccionDireccion->setObjectName(QStringLiteral("seccionDireccion"));
    auto* d = new QVBoxLayout(_seccionDireccion);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(etiqueta(QStringLiteral("Dirección de entrega"), 12, core::FontWeight::bold, core::brand::text));
    _direcciones = new QComboBox;
    _direcciones->setObjectName(QStringLiteral("direcciones"));
    // Same shift as with the vehicles: row n stands for _listaDirecciones[n - 1].
    _direcciones->addItem(QStringLiteral("Nueva dirección"), QString());
    d->addWidget(_direcciones);
    _calle = campo("calle", QStringLiteral("Calle y número"));
    _colonia = campo("colonia", QStringLiteral("Colonia"));
    _referencias = campo("referencias", QStringLiteral("Referencias (opcional)"));
    d->addWidget(_calle);
    auto* filaDir = new QHBoxLayout;
    filaDir->addWidget(_colonia);
    filaDir->addWidget(_referencias);
    d->addLayout(filaDir);
    connect(_direcciones, &QComboBox::activated, this, [this] { refrescar(); });
    raiz->addWidget(_seccionDireccion);

    _error = new QLabel;
    _error->setObjectName(QStringLiteral("error"));
    _error->setWordWrap(true);
    _error->setStyleSheet(estiloBanner(theme::color(theme::Rol::peligroFondo), core::brand::danger,
                                       theme::color(theme::Rol::peligroProfundo)));
    _error->hide();
    raiz->addWidget(_error);

    auto* pie = new QHBoxLayout;
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
    cancelar->setObjectName(QStringLiteral("cancelar"));
    cancelar->setMinimumHeight(44);
    cancelar->setStyleSheet(theme::hoja("QPushButton { border: 1px solid @bordeFuerte; border-radius: 12px; "
                                        "background: @superficie; color: @textoPrincipal; font-weight: 600; }"));
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    _confirmar = new QPushButton;
    _confirmar->setObjectName(QStringLiteral("confirmar"));
    _confirmar->setMinimumHeight(44);
    // Enter in a text field confirms. The button also stays enabled during a lookup, so guardar
    // has to cope with a customer that has not arrived yet.
    _confirmar->setDefault(true);
    _confirmar->setStyleSheet(
        theme::hoja("QPushButton { border: none; border-radius: 12px; background: %1; "
                    "color: @textoInverso; font-weight: 700; } QPushButton:disabled { background: "
                    "%2; }")
            .arg(core::brand::primary.name(), core::brand::neutralBorder.name()));
    connect(_confirmar, &QPushButton::clicked, this, &ModalIdentificarCliente::guardar);
    pie->addWidget(cancelar, 1);
    pie->addWidget(_confirmar, 2);
    raiz->addLayout(pie);

    // Holds the lookup back until typing rests for 350 ms; each edit stops and restarts it. The
    // field is read when the timer fires, not when it starts, so the search gets the number as it
    // stands then.
    _pausa = new QTimer(this);
    _pausa->setSingleShot(true);
    _pausa->setInterval(350);
    connect(_pausa, &QTimer::timeout, this, [this] { buscar(domain::telefonoIdentificacion(_telefono->text())); });
}

// Filters what was typed, then either forgets the last lookup or schedules a new one. A pasted
// "888-111-2323 9" becomes 8881112323: the separators go, and so does the eleventh digit. Below
// ten digits nothing is searched and all data of the previous customer is dropped.
void ModalIdentificarCliente::alEditarTelefono(const QString& texto) {
    // Typing: digits only, at most ten; text the dialog places itself is not held to it.
    QString digitos;
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9' && digitos.size() < 10) {
            digitos.append(c);
        }
    }
    if (digitos != texto) {
        // Keeps the replacement from emitting signals of its own. setText also leaves the cursor
        // after the last digit.
        const QSignalBlocker bloqueo(_telefono);
        _telefono->setText(digitos);
    }
    // Stopped before the length is checked: if the number has just become shorter, the lookup
    // already scheduled must not start.
    _pausa->stop();
    const QString telefono = domain::telefonoIdentificacion(_telefono->text());
    _error->hide();
    // The name goes with the number it was entered or found under, so an edit of the number
    // empties it and the next result fills it again.
    _nombre->clear();
    if (telefono.size() < 10) {
        ++_generacion; // a lookup still running no longer matches the field
        _cliente.reset();
        _puntos.reset();
        _deuda.reset();
        _venta.reset();
        _listaVehiculos.clear();
        _listaDirecciones.clear();
        // Combos and lists are emptied together to keep row n on entry n - 1, and the "new" row is
        // put back at once so row 0 exists.
        _vehiculos->clear();
        _vehiculos->addItem(QStringLiteral("Nuevo vehículo"), QString());
        _direcciones->clear();
        _direcciones->addItem(QStringLiteral("Nueva dirección"), QString());
        // Has to be cleared here: the callback of the abandoned lookup returns at its generation
        // check, before it reaches its own reset of this flag.
        _buscando = false;
    } else {
        _pausa->start();
    }
    refrescar();
}

// Starts a lookup and returns at once. The first lambda does the queries and works on captured
// values; the second applies the answer to the widgets. Raising the generation here makes any
// earlier lookup stale, so with two running, numbered 4 and 5, only the answer of 5 is applied,
// whichever ends first.
void ModalIdentificarCliente::buscar(const QString& telefono) {
    if (!_contexto.clientes) {
        return;
    }
    const int generacion = ++_generacion;
    // Counts lookups started, including those whose answer is dropped. Unlike _generacion it does
    // not rise when the number is cut short.
    ++_busquedas;
    _buscando = true;
    refrescar();
    // Taken into locals so that the background lambda captures these and not the dialog. Naming a
    // member inside it would capture this and read the dialog while it may be changing or gone.
    auto clientes = _contexto.clientes;
    auto vehiculos = _contexto.vehiculos;
    auto ventaAbierta = _contexto.ventaAbierta;
    const auto negocio = idNegocio();
    enSegundoPlano(
        this,
        [=]() {
            Busqueda b;
            b.generacion = generacion;
            // Comes first because its id feeds the queries below. This query and the debt query
            // stand outside a try, so a failure in either ends the lookup; the others lose just
            // their own part.
            b.cliente = clientes->buscarPorTelefono(telefono, negocio);
            if (negocio) {
                // Asked with the phone even when no customer was found, and refrescar shows a debt
                // without needing a customer.
                b.deuda = clientes->getDeudaCliente(b.cliente ? std::optional(b.cliente->id) : std::nullopt, *negocio,
                                                    telefono);
                if (b.cliente) {
                    // A failure leaves the points empty: the banner omits them, and guardar later
                    // gives the cart a balance of 0.
                    try {
                        b.puntos = clientes->getPuntosClienteEnNegocio(b.cliente->id, *negocio);
                    } catch (const std::exception&) {
                    }
                }
                if (ventaAbierta) {
                    try {
                        b.venta = ventaAbierta(*negocio, telefono);
                    } catch (const std::exception&) {
                    }
                }
            }
            if (b.cliente) {
                // Vehicles and addresses hang on the customer alone and are fetched without a
                // business too. Each has its own try, so losing one list keeps the other; the
                // combo concerned then offers nothing stored.
                try {
                    if (vehiculos) {
                        b.vehiculos = vehiculos->getVehiculosByCliente(b.cliente->id);
                    }
                } catch (const std::exception&) {
                }
                try {
                    b.direcciones = clientes->getDirecciones(b.cliente->id);
                } catch (const std::exception&) {
                }
            }
            return b;
        },
        [this, generacion](Resultado<Busqueda> r) {
            if (generacion != _generacion) {
                return; // an older lookup: the field holds another number now
            }
            // Comes after the generation check, or an old lookup ending late would switch off the
            // searching state of the newer one.
            _buscando = false;
            // On failure the members keep what they held. The notice stays until the phone is next
            // edited, since refrescar does not touch it.
            if (!r.ok()) {
                mostrarError(QStringLiteral("Error al buscar: ") + r.error);
                refrescar();
                return;
            }
            aplicar(*r.valor);
        });
}

// Replaces the data of the previous lookup as one set, rebuilds both combos from the new lists and
// ends with a redraw. The lists are assigned before the combos are filled, so rows and entries
// agree by the time refrescar reads them. The name field takes the found name, or is emptied when
// nobody was found.
void ModalIdentificarCliente::aplicar(const Busqueda& b) {
    _cliente = b.cliente;
    _puntos = b.puntos;
    _deuda = b.deuda;
    _venta = b.venta;
    _listaVehiculos = b.vehiculos;
    _listaDirecciones = b.direcciones;
    // Read before clear(), which drops the selection along with the rows.
    const QString vehiculoElegido = _vehiculos->currentData().toString();
    _vehiculos->clear();
    _vehiculos->addItem(QStringLiteral("Nuevo vehículo"), QString());
    for (const auto& vehiculo : _listaVehiculos) {
        _vehiculos->addItem(
            QStringLiteral("%1 · %2 · %3")
                .arg(vehiculo.marcaModelo, vehiculo.color, vehiculo.placa.value_or(QStringLiteral("S/P"))),
            vehiculo.id);
    }
    const int vIndice = _vehiculos->findData(vehiculoElegido);
    // Above 0 rules out both "not found" (-1) and the "new" row (0). A chosen vehicle now at row 3
    // stays selected; one missing from the list gives way to row 1, the first stored vehicle; with
    // an empty list row 0 is left.
    _vehiculos->setCurrentIndex(vIndice > 0 ? vIndice : (_listaVehiculos.empty() ? 0 : 1));
    _direcciones->clear();
    _direcciones->addItem(QStringLiteral("Nueva dirección"), QString());
    // Starts on the first address, or on the "new" row when there is none, and moves to the
    // address marked as default: a mark at index 2 selects row 3.
    int predeterminada = _listaDirecciones.empty() ? 0 : 1;
    for (std::size_t i = 0; i < _listaDirecciones.size(); ++i) {
        _direcciones->addItem(_listaDirecciones[i].resumen(), _listaDirecciones[i].id);
        if (_listaDirecciones[i].esPredeterminada && predeterminada == 1) {
            predeterminada = static_cast<int>(i) + 1;
        }
    }
    _direcciones->setCurrentIndex(predeterminada);
    _nombre->setText(_cliente ? _cliente->nombreCompleto : QString());
    refrescar();
}

// Redraws everything that depends on the dialog's state and changes none of that state, so it can
// be called after any change. One banner is chosen in a fixed order: a debt the role may see, a
// registered customer, a new number, a search under way. With fewer than ten digits and nothing
// found there is no banner at all.
void ModalIdentificarCliente::refrescar() {
    const QString telefono = domain::telefonoIdentificacion(_telefono->text());
    // With no role function set, nobody counts as restricted.
    const bool restringido = _contexto.rolRestringido && _contexto.rolRestringido();
    // The amount goes through compararMontos, the same money comparison as elsewhere, and a
    // summary with a total of zero does not count as a debt.
    const bool conDeuda = _deuda && core::compararMontos(_deuda->totalDeuda, 0.0) > 0;
    // Held back while a lookup runs, because its answer decides whether the number is new. The
    // value also picks the confirm button's text below.
    const bool nuevo = !_buscando && !_cliente && telefono.size() >= 10;
    if (_venta) {
        QString linea = QStringLiteral("Cuenta abierta · Pedido #") + _venta->folio;
        if (_venta->nombreMesa && !_venta->nombreMesa->isEmpty()) {
            linea += QStringLiteral(" (%1)").arg(*_venta->nombreMesa);
        }
        _cuentaAbierta->setText(linea + QStringLiteral("\nTotal actual: ") + core::formatPlainMoney(_venta->total) +
                                QStringLiteral(" · Los nuevos consumos se podrán fusionar a esta cuenta"));
    }
    _cuentaAbierta->setVisible(_venta.has_value());
    QString banner;
    QString tipo;
    // Stands first so that a debt shows even when no customer was found. For a restricted role
    // this branch is skipped and the next one words its text without mentioning the debt.
    if (conDeuda && !restringido) {
        tipo = QStringLiteral("deuda");
        banner = QStringLiteral("<b>DEUDA DE CRÉDITO PENDIENTE</b><br><span style='font-size:16pt'>%1</span>")
                     .arg(core::formatMoney(_deuda->totalDeuda));
        _banner->setStyleSheet(estiloBanner(theme::color(theme::Rol::peligroFondo), core::brand::danger,
                                            theme::color(theme::Rol::peligroProfundo)));
    } else if (_cliente && !_buscando) {
        tipo = QStringLiteral("registrado");
        // A waiter or attendant is told who the customer is, never that a debtor owes nothing.
        banner = conDeuda ? QStringLiteral("Cliente registrado")
                          : QStringLiteral("Cliente registrado · Sin deuda de crédito pendiente");
        // Expired points alone are enough to show the figures: a balance of 0 with 30 expired
        // reads "0 pts" followed by "30 venc.".
        if (_puntos && (_puntos->puntosSaldo > 0 || _puntos->totalPuntosVencidos > 0)) {
            banner += QStringLiteral(" &nbsp;<b>%1 pts</b>").arg(_puntos->puntosSaldo);
            if (_puntos->totalPuntosVencidos > 0) {
                banner +=
                    theme::hoja(" <span style='color:@peligroTexto'>%1 venc.</span>").arg(_puntos->totalPuntosVencidos);
            }
        }
        _banner->setStyleSheet(estiloBanner(theme::color(theme::Rol::exitoFondo), core::brand::success,
                                            theme::color(theme::Rol::exitoProfundo)));
    } else if (nuevo) {
        tipo = QStringLiteral("nuevo");
        banner = QStringLiteral("Nuevo cliente · Se registrará con este teléfono (el nombre es opcional)");
        _banner->setStyleSheet(estiloBanner(theme::color(theme::Rol::primarioFondo), core::brand::info,
                                            theme::color(theme::Rol::primarioProfundo)));
    } else if (_buscando) {
        tipo = QStringLiteral("buscando");
        banner = QStringLiteral("Buscando cliente…");
        _banner->setStyleSheet(
            estiloBanner(core::brand::panelBackground, core::brand::neutralBorder, core::brand::textSecondary));
    }
    // Exposes the chosen case as a property on the label, empty when no banner applies.
    _banner->setProperty("tipo", tipo);
    _banner->setText(banner);
    _banner->setVisible(!banner.isEmpty());
    // Follows the banner's case and not the debt itself, so a restricted role gets no way to the
    // details.
    _verDetallesDeuda->setVisible(tipo == u"deuda");
    _seccionVehiculo->setVisible(modoAutolavado());
    // Covers row 0 and also -1, a combo without a selection; in both cases the fields for typing a
    // vehicle are shown.
    const bool vehiculoNuevo = _vehiculos->currentIndex() <= 0;
    _marca->setVisible(vehiculoNuevo);
    _color->setVisible(vehiculoNuevo);
    _placa->setVisible(vehiculoNuevo);
    _clase->setVisible(vehiculoNuevo);
    // With nothing stored the combo would offer a single row, so it is hidden. It still stands on
    // row 0, which guardar reads as a typed vehicle.
    _vehiculos->setVisible(!_listaVehiculos.empty());
    _seccionDireccion->setVisible(modoDireccion());
    const bool direccionNueva = _direcciones->currentIndex() <= 0;
    _calle->setVisible(direccionNueva);
    _colonia->setVisible(direccionNueva);
    _referencias->setVisible(direccionNueva);
    _direcciones->setVisible(!_listaDirecciones.empty());
    // The photo box shows what was picked now, else the selected vehicle's stored photo.
    const int iVehiculo = _vehiculos->currentIndex();
    // The upper bound is checked as well, so a row without an entry in the list falls back to no
    // stored photo.
    const bool conVehiculo = iVehiculo > 0 && iVehiculo - 1 < static_cast<int>(_listaVehiculos.size());
    _foto->setValores(_fotoElegida,
                      conVehiculo ? _listaVehiculos[static_cast<std::size_t>(iVehiculo - 1)].fotoUrl : std::nullopt);
    _confirmar->setEnabled(!_guardando);
    // Saving outranks the caller's own text, and that text outranks the two defaults.
    _confirmar->setText(_guardando
                            ? QStringLiteral("Guardando...")
                            : _opciones.textoBotonConfirmar.value_or(nuevo ? QStringLiteral("Registrar e identificar")
                                                                           : QStringLiteral("Identificar cliente")));
    // Sections and notices have just been shown or hidden, so the height has to be fitted again.
    ajustarAlto();
}

// The old minimum is lifted first; otherwise adjustSize could not make the dialog shorter after a
// section disappears. sostenerAlto then sets the minimum for the new content.
void ModalIdentificarCliente::ajustarAlto() {
    setMinimumHeight(0);
    adjustSize();
    sostenerAlto();
}

// Qt sizes a window from its first guess, at most two thirds of the screen's height, and holds it to no wrapped
// text's height at its width: the notices would lose their top and bottom lines.
void ModalIdentificarCliente::sostenerAlto() {
    // A layout whose height does not depend on its width needs no correction.
    QLayout* l = layout();
    if (l == nullptr || !l->hasHeightForWidth()) {
        return;
    }
    // totalHeightForWidth includes the margins and the wrapped lines at the current width. If it
    // gives 700 the minimum becomes 700, and a shorter window grows to it.
    if (const int alto = l->totalHeightForWidth(width()); alto != minimumHeight()) {
        setMinimumHeight(alto);
    }
}

void ModalIdentificarCliente::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    sostenerAlto(); // measured again under the style sheet's padding
}

void ModalIdentificarCliente::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Only a new width changes how the texts wrap. Ignoring changes of height also keeps the
    // resize that sostenerAlto itself can cause from starting another round.
    if (event->oldSize().width() != event->size().width()) {
        sostenerAlto();
    }
}

void ModalIdentificarCliente::verDetallesDeuda() {
    const QString escrito = _telefono->text().trimmed();
    const QString normalizado = domain::telefonoIdentificacion(escrito);
    // When normalising leaves nothing, the text as typed is passed on.
    const QString telefono = normalizado.isEmpty() ? escrito : normalizado;
    // The page opens from where the dialog was opened, once the dialog has closed without a result.
    QPointer<QWidget> desde = parentWidget();
    // reject emits finished, so the callback given to mostrar runs here, with no result, before
    // the page opens. That callback may destroy the parent, hence the check of the pointer
    // afterwards.
    reject();
    if (desde) {
        abrirCuentasPorCobrar(desde, telefono);
    }
}

// Refits the height because the notice takes room. It returns nothing, which lets guardar leave
// with the message in a single statement.
void ModalIdentificarCliente::mostrarError(const QString& texto) {
    _error->setText(texto);
    _error->show();
    ajustarAlto();
}

// Works in four steps: check the input, copy it into a plain struct, store in the background, then
// report to the cart and the dialog. A failed check returns before anything has changed. When no
// found customer matches the number, as when Enter comes before the lookup's answer, the
// background part asks the repository to find or create one.
void ModalIdentificarCliente::guardar() {
    if (_guardando) {
        return;
    }
    const QString telefono = domain::telefonoIdentificacion(_telefono->text());
    const QString nombre = _nombre->text().trimmed();
    const bool autolavado = modoAutolavado();
    const bool domicilio = modoDireccion();
    const int iVehiculo = _vehiculos->currentIndex();
    // Taken by value through the row shift, so a lookup that later replaces the list does not
    // affect this save.
    const std::optional<ClienteVehiculo> vehiculo =
        iVehiculo > 0 && iVehiculo - 1 < static_cast<int>(_listaVehiculos.size())
            ? std::optional(_listaVehiculos[static_cast<std::size_t>(iVehiculo - 1)])
            : std::nullopt;
    const int iDireccion = _direcciones->currentIndex();
    const std::optional<DireccionCliente> direccion =
        iDireccion > 0 && iDireccion - 1 < static_cast<int>(_listaDirecciones.size())
            ? std::optional(_listaDirecciones[static_cast<std::size_t>(iDireccion - 1)])
            : std::nullopt;
    // An empty phone is allowed and a partial one is not: "88811" stops here, while no phone with
    // the name "Ana" goes on. The next check stops the case with neither.
    if (!telefono.isEmpty() && telefono.size() < 10) {
        return mostrarError(QStringLiteral(
            "El teléfono debe tener 10 dígitos (o déjalo vacío para identificar solo por nombre/referencia)"));
    }
    if (telefono.isEmpty() && nombre.isEmpty()) {
        return mostrarError(QStringLiteral("Ingresa el teléfono o el nombre / referencia del cliente"));
    }
    // A stored vehicle is enough by itself; a typed one needs make and colour, while the plate may
    // stay empty.
    if (autolavado && !vehiculo && (_marca->text().trimmed().isEmpty() || _color->text().trimmed().isEmpty())) {
        return mostrarError(
            QStringLiteral("Debes seleccionar o ingresar marca y color del vehículo para el autolavado"));
    }
    // Of the typed address only the street is required.
    if (domicilio && !direccion && _calle->text().trimmed().isEmpty()) {
        return mostrarError(QStringLiteral("Debes seleccionar o ingresar la calle y número para entrega a domicilio"));
    }
    // Set after the checks, so a rejected input leaves the button usable. Just the failure
    // callback clears it; a successful save closes the dialog instead.
    _guardando = true;
    refrescar();

    // Everything the save needs, taken now: it runs on the application and may outlive the dialog.
    struct Datos {
        QString telefono;
        QString nombre;
        bool autolavado = false;
        bool domicilio = false;
        bool usaCarrito = false;
        std::optional<Cliente> encontrado;
        std::optional<ClienteVehiculo> vehiculo;
        std::optional<DireccionCliente> direccion;
        QString marca, color, placa, clase, calle, colonia, referencias;
        int tapetes = 4;
        std::optional<QString> idNegocioCarrito;
        std::optional<domain::PuntosClienteNegocio> puntos;
        std::optional<domain::ResumenDeudaCliente> deuda;
        std::optional<domain::Negocio> negocio;
        std::optional<QString> foto;
    };
    Datos datos;
    datos.telefono = telefono;
    datos.nombre = nombre;
    datos.autolavado = autolavado;
    datos.domicilio = domicilio;
    datos.usaCarrito = usaCarrito();
    // Only the latest lookup's customer counts, and only while it matches the number in the field.
    datos.encontrado = _cliente && domain::telefonoIdentificacion(_cliente->telefono).endsWith(telefono.right(10))
                           ? _cliente
                           : std::nullopt;
    datos.vehiculo = vehiculo;
    datos.direccion = direccion;
    datos.marca = _marca->text().trimmed();
    datos.color = _color->text().trimmed();
    datos.placa = _placa->text().trimmed().toUpper();
    datos.clase = _clase->currentData().toString();
    datos.calle = _calle->text().trimmed();
    datos.colonia = _colonia->text().trimmed();
    datos.referencias = _referencias->text().trimmed();
    datos.tapetes = _tapetes->value();
    // The business of the cart, kept apart from the one the context gives: the vehicle's
    // classification uses this one, the loyalty rules use the other.
    datos.idNegocioCarrito = datos.usaCarrito ? _contexto.carrito->state().idNegocio() : std::nullopt;
    datos.puntos = _puntos;
    datos.deuda = _deuda;
    datos.negocio = _contexto.negocio ? _contexto.negocio() : std::nullopt;
    // Outside the car-wash mode a picked photo is dropped and nothing is uploaded.
    datos.foto = autolavado ? _fotoElegida : std::nullopt;
    auto subirImagen = _contexto.subirImagen;
    // Both pointers turn null when their object is destroyed. The callback belongs to the
    // application and runs regardless, so it has to test them and must not touch this.
    QPointer<ModalIdentificarCliente> dialogo(this);
    QPointer<CartProvider> carrito = _contexto.carrito;
    auto clientes = _contexto.clientes;
    auto vehiculos = _contexto.vehiculos;

    // What was actually stored, starting from the selected address and vehicle. After a completed
    // save cliente is empty just when no phone was given, which is why the callback may
    // dereference it in its phone branch.
    struct Guardado {
        std::optional<Cliente> cliente;
        std::optional<DireccionCliente> direccion;
        std::optional<ClienteVehiculo> vehiculo;
        std::optional<QString> fotoUrl;
    };
    enSegundoPlano(
        QCoreApplication::instance(),
        [=]() {
            Guardado g;
            g.direccion = datos.direccion;
            g.vehiculo = datos.vehiculo;
            // The photo first; a failed upload only loses the photo.
            if (datos.foto && subirImagen) {
                try {
                    QFile archivo(*datos.foto);
                    if (!archivo.open(QIODevice::ReadOnly)) {
                        // Sends an unreadable file down the same path as a failed upload: a log
                        // line and no photo.
                        throw std::runtime_error("no se pudo leer la foto");
                    }
                    // The file name gets a fresh UUID, so two uploads do not overwrite each other,
                    // and keeps the extension after the last dot: "auto.1.JPG" gives a name ending
                    // in ".jpg".
                    const QString extension = QFileInfo(*datos.foto).suffix().toLower();
                    g.fotoUrl = subirImagen(archivo.readAll(),
                                            QStringLiteral("vehiculos/veh_%1.%2")
                                                .arg(QUuid::createUuid().toString(QUuid::WithoutBraces), extension));
                } catch (const std::exception& error) {
                    qCWarning(lcIdentificar).noquote() << "Error subiendo foto de vehículo:" << error.what();
                }
            }
            // Without a phone no customer, address or vehicle is stored. The photo has been
            // uploaded by now and its URL travels back for the cart.
            if (datos.telefono.isEmpty()) {
                return g;
            }
            if (datos.encontrado) {
                g.cliente = datos.encontrado;
                // An emptied name field does not erase the stored name. On a real change the local
                // copy is updated by hand too, so the callback sees the new name.
                if (!datos.nombre.isEmpty() && datos.nombre != datos.encontrado->nombreCompleto) {
                    clientes->actualizarNombreCliente(datos.encontrado->id, datos.nombre, datos.telefono);
                    g.cliente->nombreCompleto = datos.nombre;
                }
            } else {
                g.cliente = clientes->obtenerOCrearCliente(datos.nombre, datos.telefono);
            }
            // A failure here is logged and the save goes on: the customer is still identified,
            // with no address attached.
            if (datos.domicilio && !datos.direccion && !datos.calle.isEmpty()) {
                DireccionCliente nueva;
                nueva.idCliente = g.cliente->id;
                nueva.calleNumero = datos.calle;
                nueva.colonia = datos.colonia;
                nueva.referencias = opcionalNoVacio(datos.referencias);
                try {
                    g.direccion = clientes->crearDireccion(nueva);
                } catch (const std::exception& error) {
                    qCWarning(lcIdentificar).noquote()
                        << "Error creando dirección desde ModalIdentificarCliente:" << error.what();
                }
            }
            // A typed vehicle is stored when there is a cart to receive it; with car-wash mode
            // forced and no cart, this step is skipped.
            if (datos.usaCarrito && datos.autolavado && !datos.vehiculo && vehiculos) {
                ClienteVehiculo nuevo;
                nuevo.idCliente = g.cliente->id;
                nuevo.marcaModelo = datos.marca;
                nuevo.color = datos.color;
                nuevo.placa = opcionalNoVacio(datos.placa);
                nuevo.tipoTamano = datos.clase;
                // The chosen class is also filed under the cart's business, when the cart has one.
                if (datos.idNegocioCarrito) {
                    nuevo.clasificacionesPorNegocio.insert(*datos.idNegocioCarrito, datos.clase);
                }
                nuevo.numeroTapetesDefault = datos.tapetes;
                nuevo.fotoUrl = g.fotoUrl;
                // One reading of the clock serves both fields, so a new vehicle's two times are
                // equal.
                nuevo.creadoEn = core::Clock::now();
                nuevo.actualizadoEn = nuevo.creadoEn;
                // Not wrapped in a try, unlike the address: a failure here ends the save and is
                // not merely logged.
                g.vehiculo = vehiculos->crearVehiculo(nuevo);
            } else if (datos.usaCarrito && datos.autolavado && datos.vehiculo && g.fotoUrl && vehiculos) {
                // A stored vehicle with a new photo: saved with it; the cart gets the copy either way.
                ClienteVehiculo copia = *datos.vehiculo;
                copia.fotoUrl = g.fotoUrl;
                // The count becomes the vehicle's stored default here along with a photo. For a
                // stored vehicle with no new photo it goes to the cart alone.
                copia.numeroTapetesDefault = datos.tapetes;
                g.vehiculo = copia;
                try {
                    g.vehiculo = vehiculos->actualizarVehiculo(copia);
                } catch (const std::exception& error) {
                    qCWarning(lcIdentificar).noquote() << "Error actualizando foto de auto:" << error.what();
                }
            }
            return g;
        },
        [=](Resultado<Guardado> r) {
            if (!r.ok()) {
                // The flag is cleared before the redraw, which then enables the button for another
                // attempt. On this path the cart is left as it was.
                if (dialogo != nullptr) {
                    dialogo->_guardando = false;
                    dialogo->mostrarError(QStringLiteral("Error al guardar cliente: ") + r.error);
                    dialogo->refrescar();
                }
                return;
            }
            const Guardado& g = *r.valor;
            // False once the dialog was cancelled or destroyed during the save. The customer is
            // then stored already, but with a phone given the cart stays unchanged, and no result
            // is emitted.
            const bool enPantalla = dialogo != nullptr && dialogo->isVisible();
            ClienteIdentificadoResult resultado;
            if (datos.telefono.isEmpty()) {
                resultado.nombre = datos.nombre;
                // The name-only path reaches the cart even when the dialog already closed.
                if (datos.usaCarrito && carrito != nullptr) {
                    carrito->setClienteNombreManual(datos.nombre);
                    if (datos.autolavado && !datos.vehiculo) {
                        VehiculoManual manual;
                        manual.color = datos.color;
                        manual.idNegocio = datos.idNegocioCarrito;
                        manual.marcaModelo = datos.marca;
                        manual.nombreCliente = datos.nombre;
                        manual.tapetes = datos.tapetes;
                        manual.placa = datos.placa;
                        manual.tipoTamano = datos.clase;
                        manual.fotoUrl = g.fotoUrl;
                        carrito->setClienteVehiculoManual(manual);
                    } else if (datos.autolavado) {
                        carrito->setVehiculo(datos.vehiculo, datos.idNegocioCarrito, datos.tapetes);
                    }
                    if (datos.autolavado) {
                        // Sent last, so the count from the dialog stands whatever the vehicle
                        // calls above have set.
                        carrito->setNumeroTapetes(datos.tapetes);
                    }
                }
            } else {
                const Cliente& cliente = *g.cliente;
                // The typed name wins, then the stored one. With neither, the number makes the
                // name, as in "Cliente 8881112323", so the result has a name to show.
                resultado.nombre = !datos.nombre.isEmpty()             ? datos.nombre
                                   : !cliente.nombreCompleto.isEmpty() ? cliente.nombreCompleto
                                                                       : QStringLiteral("Cliente ") + datos.telefono;
                resultado.telefono = datos.telefono;
                resultado.idCliente = cliente.id;
                if (datos.usaCarrito && carrito != nullptr && enPantalla) {
                    // The stored phone is preferred and the typed one fills in when it is empty.
                    // The address id and its summary are given together or both left out.
                    carrito->setClienteYDireccion(cliente.id, resultado.nombre,
                                                  cliente.telefono.isEmpty() ? datos.telefono : cliente.telefono,
                                                  g.direccion ? std::optional(g.direccion->id) : std::nullopt,
                                                  g.direccion ? std::optional(g.direccion->resumen()) : std::nullopt);
                    const auto& n = datos.negocio;
                    if (datos.puntos && n && n->fidelidadActiva) {
                        carrito->setPuntosFidelidadCliente(n->fidelidadMinimoPuntosCanje, datos.puntos->puntosSaldo,
                                                           n->fidelidadValorPunto);
                    } else {
                        // Called even without points to offer, so the balance of a customer
                        // identified earlier does not stay in the cart. Without a business the
                        // call passes a minimum of 0, a balance of 0 and a point value of 1.0.
                        carrito->setPuntosFidelidadCliente(n ? n->fidelidadMinimoPuntosCanje : 0, 0,
                                                           n ? n->fidelidadValorPunto : 1.0);
                    }
                    if (datos.deuda) {
                        carrito->setDeudaCliente(datos.deuda);
                    }
                    if (datos.autolavado) {
                        // Uses the vehicle that came out of the save, which carries the new record
                        // or the new photo, and not the one selected in the combo.
                        carrito->setVehiculo(g.vehiculo, datos.idNegocioCarrito, datos.tapetes);
                        carrito->setNumeroTapetes(datos.tapetes);
                    }
                }
            }
            if (enPantalla) {
                // Must come before accept: mostrar marks the result as delivered on this signal.
                // The other way round, finished would arrive first and report that nobody was
                // identified.
                emit dialogo->identificado(resultado);
                dialogo->accept();
            }
        });
}

// Opens the dialog and returns without waiting. alTerminar gets the result when a customer was
// identified, or none when the dialog closes without one, and not both. The dialog deletes itself
// on closing, so the returned pointer must not be kept beyond that.
ModalIdentificarCliente* ModalIdentificarCliente::mostrar(QWidget* parent, const OpcionesIdentificarCliente& opciones,
                                                          AlTerminar alTerminar,
                                                          const ContextoIdentificacion& contexto) {
    auto* dialogo = new ModalIdentificarCliente(opciones, contexto, parent);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    // Both handlers below hold the same flag through the shared pointer; a plain bool captured by
    // value would give each its own copy.
    auto entregado = std::make_shared<bool>(false);
    connect(dialogo, &ModalIdentificarCliente::identificado, dialogo,
            [alTerminar, entregado](const ClienteIdentificadoResult& resultado) {
                *entregado = true;
                if (alTerminar) {
                    alTerminar(resultado);
                }
            });
    // finished also follows a successful accept, and the flag then keeps it silent. The result
    // code is ignored, because the flag already tells the two cases apart.
    connect(dialogo, &QDialog::finished, dialogo, [alTerminar, entregado](int) {
        if (!*entregado && alTerminar) {
            *entregado = true;
            alTerminar(std::nullopt);
        }
    });
    // Shows the dialog as window modal without running an event loop of its own, unlike exec(), so
    // the outcome arrives through the connections made above.
    dialogo->open();
    return dialogo;
}

} // namespace korvel::ui
