/*
 * Runs the delivery customer dialog from one set of state fields that refrescar turns into what is
 * shown. An edited phone number clears the customer, waits out a pause and starts a search, whose
 * answer shows the saved addresses or a blank form. Picking an address assigns it directly, while
 * the footer buttons go through guardar, which writes to the repository first; both paths end in
 * asignarYCerrar, which fills the cart before closing. Slow work goes through enSegundoPlano, and
 * its answers check _cerrado, set by done, before touching a widget.
 */
#include "app/presentation/widgets/pos/selector_cliente_sheet.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/maps_url_parser.h"
#include "app/data/services/web_map_picker_service.h"
#include "app/domain/repositories/clientes_repository.h"
#include "app/domain/services/claves_telefono.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/widgets/capitalizar_palabras.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/pos/selector_cliente/controles_selector_cliente.h"
#include "app/presentation/widgets/pos/selector_vehiculo/selector_vehiculo_modal.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

using domain::Cliente;
using domain::DireccionCliente;
using theme::Estilo;
using theme::Rol;

namespace {

// A geocoded street equal to this text is not a real street, so geocodificarSiFalta leaves the
// field blank instead of writing it there.
const QString kSinCalle = QStringLiteral("Ubicación seleccionada");

// Turns an empty field into "no value", which guardar needs to tell a blank reference or link from
// a typed one.
std::optional<QString> noVacio(const QString& t) {
    return t.isEmpty() ? std::nullopt : std::optional(t);
}

// What guardar's background step hands back; direccion stays empty when the customer is only
// identified.
struct Guardado {
    Cliente cliente;
    std::optional<DireccionCliente> direccion;
};

// The small dialog that corrects the customer's name; none when cancelled.
std::optional<QString> pedirNombre(QWidget* padre, const QString& inicial, const QString& telefono) {
    QDialog d(padre);
    d.setObjectName(QStringLiteral("DialogoCorregirNombre"));
    d.setWindowTitle(QStringLiteral("Corregir nombre del cliente"));
    d.setMaximumWidth(420);
    auto* v = new QVBoxLayout(&d);
    v->setContentsMargins(20, 20, 20, 20);
    auto* titulo = new QLabel(QStringLiteral("Corregir nombre del cliente"));
    titulo->setFont(core::AppFonts::font(16, core::FontWeight::bold));
    v->addWidget(titulo);
    v->addWidget(new QLabel(QStringLiteral("Teléfono: +52 ") + telefono));
    v->addWidget(new QLabel(QStringLiteral("Nombre y apellido")));
    auto* campo = new QLineEdit(inicial);
    campo->setObjectName(QStringLiteral("nuevoNombre"));
    campo->setPlaceholderText(QStringLiteral("Ej. María Fernanda López"));
    campo->setMinimumHeight(40);
    theme::aplicarEstilo(campo, Estilo::campo);
    capitalizarPalabras(campo);
    v->addWidget(campo);
    auto* botones = new QHBoxLayout;
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
    cancelar->setObjectName(QStringLiteral("cancelarNombre"));
    theme::aplicarEstilo(cancelar, Estilo::botonSecundario);
    auto* guardar = new QPushButton(QStringLiteral("Guardar"));
    guardar->setObjectName(QStringLiteral("guardarNombre"));
    guardar->setDefault(true);
    theme::aplicarEstilo(guardar, Estilo::botonPrimario);
    for (QPushButton* b : {cancelar, guardar}) {
        b->setMinimumHeight(40);
    }
    botones->addWidget(cancelar);
    botones->addWidget(guardar);
    v->addLayout(botones);
    QObject::connect(cancelar, &QPushButton::clicked, &d, &QDialog::reject);
    QObject::connect(guardar, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(campo, &QLineEdit::returnPressed, &d, &QDialog::accept);
    campo->setFocus();
    // exec() runs its own event loop until the dialog ends, so timers and pending answers of the
    // sheet can still run meanwhile; the caller has to check its state again afterwards.
    if (d.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // An accepted blank name comes back as an empty string, which is not the same as the nullopt
    // of a cancelled dialog.
    return campo->text().trimmed();
}

} // namespace

SelectorClienteSheet::SelectorClienteSheet(ContextoIdentificacion contexto, QWidget* parent)
    : QDialog(parent), _contexto(std::move(contexto)) {
    setObjectName(QStringLiteral("SelectorClienteSheet"));
    setModal(true);
    setWindowTitle(QStringLiteral("Cliente para domicilio"));
    construir();
    // As tall as it may be: 750, 24 from the window's edges.
    const int alto = parent != nullptr ? parent->window()->height() - 48 : 750;
    // A parent window 600 high gives 552, one 900 high is held at 750, and one 300 high still gets
    // 360.
    resize(560, std::clamp(alto, 360, 750));
    // Connected once construir has made the field; textChanged also fires for setText, so code
    // that loads a link without wanting it parsed has to block the field's signals.
    connect(_linkMaps, &QLineEdit::textChanged, this, &SelectorClienteSheet::onLinkMapsChanged);
    refrescar();
    // Waits for the event loop, so the constructor returns and mostrar can finish opening the
    // sheet before a search from the cart starts.
    QTimer::singleShot(0, this, &SelectorClienteSheet::prellenarDesdeCarrito);
}

SelectorClienteSheet::~SelectorClienteSheet() = default;

// The name is trimmed and case is ignored: " CLIENTE 12 " matches, while "Cliente12" and "Cliente
// Pérez" do not. The "Cliente " plus phone name that asignarYCerrar writes for a nameless customer
// has the same form when the phone is all digits.
bool SelectorClienteSheet::esNombrePlaceholder(const QString& nombre) {
    static const QRegularExpression placeholder(QStringLiteral("^cliente(\\s+\\d+)?$"),
                                                QRegularExpression::CaseInsensitiveOption);
    return placeholder.match(nombre.trimmed()).hasMatch();
}

// Asked again on each use instead of being kept, and empty when the context has no provider, so
// callers must handle a missing business.
std::optional<domain::Negocio> SelectorClienteSheet::negocio() const {
    return _contexto.negocio ? _contexto.negocio() : std::nullopt;
}

// Builds every widget once; afterwards refrescar only shows, hides, fills or moves them. It has to
// finish before the first refrescar, which uses these pointers without checking them.
void SelectorClienteSheet::construir() {
    setMaximumSize(560, 750);
    setMinimumWidth(480);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    auto* cabecera = new QHBoxLayout;
    cabecera->setContentsMargins(20, 14, 12, 10);
    auto* titulo = new QLabel(QStringLiteral("Cliente para domicilio"));
    titulo->setObjectName(QStringLiteral("titulo"));
    titulo->setFont(core::AppFonts::font(17, core::FontWeight::bold));
    cabecera->addWidget(titulo, 1);
    auto* cerrar = new IconBtn(
        core::MaterialIcon("close").icon(20, theme::color(Rol::textoSecundario)), [this] { reject(); },
        QStringLiteral("Cerrar"), nullptr, 44);
    cerrar->setObjectName(QStringLiteral("cerrar"));
    cabecera->addWidget(cerrar);
    raiz->addLayout(cabecera);
    auto* linea = new QFrame;
    linea->setFrameShape(QFrame::HLine);
    linea->setStyleSheet(QStringLiteral("color: %1;").arg(theme::css(Rol::lineaFina)));
    raiz->addWidget(linea);

    // The input fields are made here and handed to the search bar and the form, while the sheet
    // keeps its own pointers to read and fill them wherever the form is currently placed.
    _telefono = new QLineEdit;
    _telefono->setObjectName(QStringLiteral("telefono"));
    _nombre = new QLineEdit;
    _nombre->setObjectName(QStringLiteral("nombre"));
    _calle = new QLineEdit;
    _calle->setObjectName(QStringLiteral("calle"));
    _colonia = new QLineEdit;
    _colonia->setObjectName(QStringLiteral("colonia"));
    _referencias = new QPlainTextEdit;
    _referencias->setObjectName(QStringLiteral("referencias"));
    _linkMaps = new QLineEdit;
    _linkMaps->setObjectName(QStringLiteral("linkMaps"));
    _otro = new QLineEdit;
    _otro->setObjectName(QStringLiteral("etiquetaOtro"));

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    _cuerpo = new QWidget;
    _cuerpo->setObjectName(QStringLiteral("cuerpoSelector"));
    auto* cuerpo = new QVBoxLayout(_cuerpo);
    cuerpo->setContentsMargins(20, 14, 20, 14);
    cuerpo->setSpacing(12);
    _barra = new ClienteSearchBar(
        _telefono, [this](const QString& t) { onTelefonoChanged(t); }, [this] { onTelefonoChanged(QString()); });
    cuerpo->addWidget(_barra);
    _formulario = new ClienteNuevoForm(
        {_nombre, _calle, _colonia, _referencias, _linkMaps, _otro},
        [this](const QString& tipo) {
            _tipo = tipo;
            refrescar();
        },
        [this] { abrirMapaPicker(); }, _contexto.portapapeles);
    ClienteDireccionesList::Acciones acciones;
    // A saved address needs no repository write: it goes to the cart as it is, together with the
    // customer that the search found.
    acciones.seleccionar = [this](const DireccionCliente& d) {
        if (_cliente) {
            asignarYCerrar(*_cliente, d);
        }
    };
    acciones.editar = [this](const DireccionCliente& d) { iniciarEdicionDireccion(d); };
    acciones.nueva = [this] { iniciarNuevaDireccion(); };
    acciones.cancelar = [this] { cancelarEdicion(); };
    acciones.corregirNombre = [this] { mostrarDialogoEditarNombre(); };
    _bloqueCliente = new ClienteDireccionesList(std::move(acciones));
    cuerpo->addWidget(_bloqueCliente);
    cuerpo->addWidget(_formulario);
    _banner = new QLabel;
    _banner->setObjectName(QStringLiteral("errorSelector"));
    _banner->setWordWrap(true);
    _banner->setTextFormat(Qt::PlainText);
    theme::aplicarEstilo(_banner, Estilo::avisoError);
    cuerpo->addWidget(_banner);
    cuerpo->addStretch();
    scroll->setWidget(_cuerpo);
    raiz->addWidget(scroll, 1);

    _pie = new QWidget;
    _pie->setObjectName(QStringLiteral("pieSelector"));
    auto* pie = new QVBoxLayout(_pie);
    pie->setContentsMargins(20, 10, 20, 16);
    pie->setSpacing(8);
    auto* lineaPie = new QFrame;
    lineaPie->setFrameShape(QFrame::HLine);
    lineaPie->setStyleSheet(QStringLiteral("color: %1;").arg(theme::css(Rol::lineaFina)));
    pie->addWidget(lineaPie);
    _principal = new QPushButton;
    _principal->setObjectName(QStringLiteral("guardarSelector"));
    _principal->setMinimumHeight(46);
    theme::aplicarEstilo(_principal, Estilo::botonPrimario);
    connect(_principal, &QPushButton::clicked, this, [this] {
        Haptics::medium();
        guardar(false);
    });
    _secundario = new QPushButton;
    _secundario->setObjectName(QStringLiteral("soloIdentificar"));
    _secundario->setMinimumHeight(44);
    theme::aplicarEstilo(_secundario, Estilo::botonSecundario);
    connect(_secundario, &QPushButton::clicked, this, [this] {
        Haptics::medium();
        guardar(true);
    });
    pie->addWidget(_principal);
    pie->addWidget(_secundario);
    raiz->addWidget(_pie);

    // Single shot and restarted by each edit, so a search begins only after 350 ms without typing.
    // The number is read when the timer fires, not when it was started.
    _pausa = new QTimer(this);
    _pausa->setSingleShot(true);
    _pausa->setInterval(350);
    connect(_pausa, &QTimer::timeout, this,
            [this] { buscarCliente(domain::telefonoIdentificacion(_telefono->text())); });
    _telefono->setFocus();
}

// Starts from the customer already in the cart. A phone takes precedence, since the search brings
// the name with it; the cart's name is used only when there is no phone.
void SelectorClienteSheet::prellenarDesdeCarrito() {
    if (_cerrado || _contexto.carrito == nullptr) {
        return;
    }
    const CartState& s = _contexto.carrito->state();
    const QString telefono = s.clienteTelefono().value_or(QString()).trimmed();
    if (!telefono.isEmpty()) {
        const QString digitos = domain::telefonoIdentificacion(telefono);
        _telefono->setText(digitos);
        // A short number only goes through the reset of onTelefonoChanged, while a full one is
        // searched at once, without the typing pause.
        if (digitos.size() < 10) {
            onTelefonoChanged(digitos);
        } else {
            buscarCliente(digitos);
        }
    } else if (const QString nombre = s.clienteNombre().value_or(QString()).trimmed(); !nombre.isEmpty()) {
        _nombre->setText(nombre);
    }
}

DisplaySelectorCliente SelectorClienteSheet::display() const {
    // The flags are passed by position, so their order has to follow the fields of the struct that
    // displaySelectorCliente takes.
    return displaySelectorCliente(
        {_buscando, _guardando, _cliente.has_value(), _formularioAbierto, _editando.has_value()});
}

// Brings all widgets in line with the state fields, so each method that changes the state calls it
// last or right after the change. There is a single form widget: it sits inside the customer block
// while an address is added or edited, and directly in the body otherwise.
void SelectorClienteSheet::refrescar() {
    const DisplaySelectorCliente d = display();
    _barra->setBuscando(_buscando);
    // During a search the customer block stays hidden, even if a customer is still held.
    const bool conCliente = _cliente.has_value() && !_buscando;
    if (conCliente) {
        _bloqueCliente->mostrar(*_cliente, _puntos, _direcciones, _formularioAbierto, _editando,
                                _formularioAbierto || _editando ? _formulario : nullptr);
        _formulario->refrescar(_tipo, _lat, _lng, false, false);
        // With a customer but no address being added or edited, the form is handed back to the
        // body; the setVisible call below then hides it.
        if (!_formularioAbierto && !_editando) {
            _bloqueCliente->soltarFormulario(_formulario, _cuerpo);
        }
    } else {
        _bloqueCliente->soltarFormulario(_formulario, _cuerpo);
        if (_formulario->parent() != _cuerpo) {
            _formulario->setParent(_cuerpo);
        }
        // The form must be in the body layout exactly once. indexOf is negative when it is absent,
        // and it then goes right below the customer block; without the test, repeated refreshes
        // would insert it again. The cast relies on construir having given _cuerpo a QVBoxLayout.
        if (auto* cuerpo = static_cast<QVBoxLayout*>(_cuerpo->layout()); cuerpo->indexOf(_formulario) < 0) {
            cuerpo->insertWidget(cuerpo->indexOf(_bloqueCliente) + 1, _formulario);
        }
        _formulario->refrescar(_tipo, _lat, _lng, true, true);
    }
    _bloqueCliente->setVisible(conCliente);
    _formulario->setVisible(d.vista == VistaSelectorCliente::clienteNuevo ||
                            (conCliente && (_formularioAbierto || _editando)));
    _banner->setVisible(_error.has_value());
    _banner->setText(_error.value_or(QString()));
    _pie->setVisible(d.pie);
    _principal->setText(d.textoPrincipal);
    _principal->setIcon((_guardando ? core::MaterialIcon("hourglass_top") : core::MaterialIcon("check_circle"))
                            .icon(18, theme::color(Rol::textoInverso)));
    _principal->setEnabled(d.pieActivo);
    _secundario->setVisible(d.textoSecundario.has_value());
    _secundario->setText(d.textoSecundario.value_or(QString()));
    _secundario->setEnabled(d.pieActivo);
}

// Everything found for the previous number is dropped at the first edit, so its customer, points
// or addresses cannot be assigned to the new one. The typed name and address fields are left as
// they are.
void SelectorClienteSheet::onTelefonoChanged(const QString& texto) {
    _pausa->stop();
    const QString telefono = domain::telefonoIdentificacion(texto);
    ++_generacion; // an answer for the number before this edit is no longer wanted
    _buscando = false;
    _cliente.reset();
    _puntos.reset();
    _direcciones.clear();
    _formularioAbierto = false;
    _editando.reset();
    _error.reset();
    // Fewer than ten digits leave the pause stopped, so an incomplete number is never searched
    // from here.
    if (telefono.size() >= 10) {
        _pausa->start();
    }
    refrescar();
}

// Looks up the customer, the points and the addresses in one background step and applies them
// together, so the sheet never shows a customer with only part of that data loaded.
void SelectorClienteSheet::buscarCliente(const QString& telefono) {
    if (!_contexto.clientes || _cerrado) {
        return;
    }
    // The answer carries this number and is used only if it is still current. If search 4 is
    // running and the phone is edited, _generacion becomes 5 and the answer of 4 is ignored.
    const int generacion = ++_generacion;
    ++_busquedas;
    _buscando = true;
    refrescar();
    auto clientes = _contexto.clientes;
    const auto n = negocio();
    const std::optional<QString> idNegocio = n ? std::optional(n->id) : std::nullopt;
    struct Busqueda {
        std::optional<Cliente> cliente;
        std::optional<domain::PuntosClienteNegocio> puntos;
        std::vector<DireccionCliente> direcciones;
    };
    enSegundoPlano(
        this,
        [clientes, telefono, idNegocio] {
            Busqueda b;
            b.cliente = clientes->buscarPorTelefono(telefono, idNegocio);
            if (b.cliente) {
                if (idNegocio) {
                    // Caught here so that failing points do not fail the whole search; an
                    // exception from the other two calls is not caught in this step.
                    try {
                        b.puntos = clientes->getPuntosClienteEnNegocio(b.cliente->id, *idNegocio);
                    } catch (const std::exception&) {
                        // The customer shows without points.
                    }
                }
                b.direcciones = clientes->getDirecciones(b.cliente->id);
            }
            return b;
        },
        [this, generacion](Resultado<Busqueda> r) {
            if (_cerrado || generacion != _generacion) {
                return;
            }
            _buscando = false;
            if (!r.ok()) {
                _error = QStringLiteral("Error al buscar cliente: ") + r.error;
            } else if (!r.valor->cliente) {
                // An unknown number is not an error: the form opens blank for a new customer, with
                // the type back at Casa.
                _cliente.reset();
                _puntos.reset();
                _direcciones.clear();
                _formularioAbierto = true;
                _nombre->clear();
                vaciarDireccion();
                _tipo = QStringLiteral("Casa");
            } else {
                _cliente = r.valor->cliente;
                _puntos = r.valor->puntos;
                _direcciones = r.valor->direcciones;
                // A customer without saved addresses gets the address form straight away, as there
                // is nothing to pick.
                _formularioAbierto = _direcciones.empty();
                _nombre->setText(_cliente->nombreCompleto);
            }
            refrescar();
        });
}

// Clears the address fields and the point together, so an old position cannot end up on a new
// address. The link's signals are blocked to keep onLinkMapsChanged out of it; _tipo is left to
// the callers.
void SelectorClienteSheet::vaciarDireccion() {
    const QSignalBlocker bloqueo(_linkMaps);
    _calle->clear();
    _colonia->clear();
    _referencias->clear();
    _linkMaps->clear();
    _otro->clear();
    _lat.reset();
    _lng.reset();
}

// Looks up street and colonia for a point and fills only what is blank. With soloConColonia, an
// answer without a colonia is dropped whole, its street included.
void SelectorClienteSheet::geocodificarSiFalta(double lat, double lng, bool soloConColonia) {
    if (!_contexto.geocodificar) {
        return;
    }
    ++_geocodificaciones;
    auto geocodificar = _contexto.geocodificar;
    enSegundoPlano(
        this, [geocodificar, lat, lng] { return geocodificar(lat, lng); },
        [this, soloConColonia](Resultado<std::optional<data::DireccionGeocodificada>> r) {
            // A failed look-up or one without a result passes silently, because the point is
            // already set and the fields can be typed by hand.
            if (_cerrado || !r.ok() || !*r.valor) {
                return;
            }
            const data::DireccionGeocodificada& d = **r.valor;
            if (soloConColonia && d.colonia.isEmpty()) {
                return;
            }
            const QString calle = d.calleNumero();
            // Blankness is tested when the answer arrives, not when it was asked for, so text
            // typed in the meantime is kept.
            if (_calle->text().trimmed().isEmpty() && !calle.isEmpty() && calle != kSinCalle) {
                _calle->setText(calle);
            }
            if (_colonia->text().trimmed().isEmpty() && !d.colonia.isEmpty()) {
                _colonia->setText(d.colonia);
            }
        });
}

void SelectorClienteSheet::onLinkMapsChanged() {
    const QString texto = _linkMaps->text().trimmed();
    if (texto.isEmpty()) {
        return;
    }
    const auto punto = core::MapsUrlParser::tryExtractCoordinates(texto);
    // Text without coordinates leaves the current point alone, and a link to the same point stops
    // here, so further edits to the link do not start another look-up.
    if (!punto || (_lat == punto->latitud && _lng == punto->longitud)) {
        return;
    }
    _lat = punto->latitud;
    _lng = punto->longitud;
    refrescar();
    if (_calle->text().trimmed().isEmpty() || _colonia->text().trimmed().isEmpty()) {
        geocodificarSiFalta(punto->latitud, punto->longitud, false);
    }
}

// Opens the map with the current point, if there is one, and takes the chosen place in a later
// callback.
void SelectorClienteSheet::abrirMapaPicker() {
    if (_contexto.mapa == nullptr) {
        return;
    }
    const auto n = negocio();
    data::WebMapPickerPedido pedido;
    pedido.nombreNegocio = n && !n->nombre.trimmed().isEmpty() ? n->nombre : QStringLiteral("Tu Negocio");
    pedido.nombreCliente = _nombre->text().trimmed();
    pedido.telefonoCliente = _telefono->text().trimmed();
    pedido.latitudInicial = _lat;
    pedido.longitudInicial = _lng;
    // Each coordinate falls back to its fixed value on its own when the business is missing or
    // lacks it.
    pedido.latitudNegocio = n && n->latitud ? *n->latitud : 19.432608;
    pedido.longitudNegocio = n && n->longitud ? *n->longitud : -99.133208;
    // The callback may come after the sheet has been deleted, so it holds a guarded pointer and
    // not `this`.
    QPointer<SelectorClienteSheet> yo(this);
    _contexto.mapa->pickLocation(pedido, [yo](std::optional<data::WebMapPickerResult> r) {
        if (yo == nullptr || yo->_cerrado || !r) {
            return;
        }
        yo->_lat = r->lat;
        yo->_lng = r->lng;
        // A street or colonia that comes with the pin replaces what was typed, unlike the geocoded
        // ones, which fill only blanks; an empty one changes nothing.
        if (!r->calle.isEmpty()) {
            yo->_calle->setText(r->calle);
        }
        if (!r->colonia.isEmpty()) {
            yo->_colonia->setText(r->colonia);
        }
        yo->refrescar();
        if (yo->_colonia->text().trimmed().isEmpty()) {
            yo->geocodificarSiFalta(r->lat, r->lng, true);
        }
    });
}

// Checks the phone, collects the form and saves in the background. With soloIdentificar only the
// customer is found or created, and the cart then gets no address.
void SelectorClienteSheet::guardar(bool soloIdentificar) {
    // The flag stays set from the first click until a failure or the close, so a second click
    // cannot save twice.
    if (_guardando || !_contexto.clientes) {
        return;
    }
    const QString telefono = domain::telefonoIdentificacion(_telefono->text());
    if (telefono.size() < 10) {
        _error = QStringLiteral("Teléfono inválido (mínimo 10 dígitos)");
        refrescar();
        return;
    }
    _guardando = true;
    _error.reset();
    refrescar();
    const QString nombre = _nombre->text().trimmed();
    QString tipo = _tipo;
    // The free text replaces "Otro" as the stored type: "Oficina" is saved as such, and a blank
    // stays "Otro". iniciarEdicionDireccion does the reverse when loading.
    if (tipo == u"Otro") {
        tipo = _otro->text().trimmed().isEmpty() ? QStringLiteral("Otro") : _otro->text().trimmed();
    }
    // An edit starts from a copy of the stored address, so whatever the form does not show, such
    // as its id, is sent back unchanged.
    DireccionCliente direccion = _editando.value_or(DireccionCliente{});
    const bool editar = _editando.has_value();
    direccion.tipoDomicilio = tipo;
    direccion.calleNumero = _calle->text().trimmed();
    direccion.colonia = _colonia->text().trimmed();
    // While editing, a blank reference or link keeps the stored one.
    if (const auto refs = noVacio(_referencias->toPlainText().trimmed()); refs || !editar) {
        direccion.referencias = refs;
    }
    if (const auto link = noVacio(_linkMaps->text().trimmed()); link || !editar) {
        direccion.linkMaps = link;
    }
    direccion.latitud = _lat;
    direccion.longitud = _lng;
    if (!editar) {
        direccion.id.clear();
        direccion.esPredeterminada = false;
    }
    auto clientes = _contexto.clientes;
    enSegundoPlano(
        this,
        [clientes, nombre, telefono, soloIdentificar, editar, direccion]() mutable {
            Guardado g{clientes->obtenerOCrearCliente(nombre, telefono), std::nullopt};
            if (soloIdentificar) {
                return g;
            }
            if (editar) {
                g.direccion = clientes->actualizarDireccion(direccion);
            } else {
                // A new address can only be linked now, because the customer's id is not known
                // until the call above returns. This assignment to the captured copy is why the
                // lambda is mutable.
                direccion.idCliente = g.cliente.id;
                g.direccion = clientes->crearDireccion(direccion);
            }
            return g;
        },
        [this](Resultado<Guardado> r) {
            if (_cerrado) {
                return;
            }
            if (!r.ok()) {
                // After a failure the buttons work again and the fields keep their text, so the
                // user can retry.
                _guardando = false;
                _error = QStringLiteral("Error al guardar: ") + r.error;
                refrescar();
                return;
            }
            asignarYCerrar(r.valor->cliente, r.valor->direccion);
        });
}

// The shared end of picking and saving. The cart is filled before accept(), because accept() emits
// finished and the caller's alCerrar should already find the new customer there.
void SelectorClienteSheet::asignarYCerrar(const Cliente& cliente, const std::optional<DireccionCliente>& direccion) {
    // Both pointers are guarded because handlers run by accept() may destroy the cart or the
    // parent; each is tested again before the vehicle selector opens.
    QPointer<CartProvider> carrito = _contexto.carrito;
    QPointer<QWidget> raiz = parentWidget();
    const QString nombre = cliente.nombreCompleto.trimmed().isEmpty() ? QStringLiteral("Cliente ") + cliente.telefono
                                                                      : cliente.nombreCompleto.trimmed();
    if (carrito != nullptr) {
        carrito->setClienteYDireccion(cliente.id, nombre, cliente.telefono,
                                      direccion ? std::optional(direccion->id) : std::nullopt,
                                      direccion ? std::optional(direccion->resumen()) : std::nullopt);
        aplicarPuntosAlCarrito();
    }
    accept();
    if (carrito != nullptr && carrito->state().hasAutolavado() && raiz != nullptr) {
        SelectorVehiculoModal::mostrar(raiz, cliente.id, cliente.telefono, _contexto);
    }
}

// Expects a cart, which asignarYCerrar has checked. It runs on each assignment, so the points of
// an earlier customer do not remain in the cart.
void SelectorClienteSheet::aplicarPuntosAlCarrito() {
    const auto n = negocio();
    if (_puntos && n && n->fidelidadActiva) {
        _contexto.carrito->setPuntosFidelidadCliente(n->fidelidadMinimoPuntosCanje, _puntos->puntosSaldo,
                                                     n->fidelidadValorPunto);
    } else {
        // Without points or an active programme the balance is set to 0. With no business at all
        // the cart gets a minimum of 0, a balance of 0 and a point value of 1.0.
        _contexto.carrito->setPuntosFidelidadCliente(n ? n->fidelidadMinimoPuntosCanje : 0, 0,
                                                     n ? n->fidelidadValorPunto : 1.0);
    }
}

// Corrects the name in the repository first, and only after that succeeds in the sheet and in the
// cart, so a failed save leaves both with the old name.
void SelectorClienteSheet::mostrarDialogoEditarNombre() {
    if (!_cliente) {
        return;
    }
    const QString actual = _cliente->nombreCompleto.trimmed();
    const auto nuevo = pedirNombre(this, esNombrePlaceholder(actual) ? QString() : actual, _cliente->telefono);
    // The state is tested again because the sheet may have closed or lost its customer while the
    // name dialog was open.
    if (!nuevo || _cerrado || !_cliente) {
        return;
    }
    auto clientes = _contexto.clientes;
    // A copy, since _cliente can be reset or replaced by another search before the answer arrives.
    const Cliente cliente = *_cliente;
    const QString nombre = *nuevo;
    enSegundoPlano(
        this, [clientes, cliente, nombre] { clientes->actualizarNombreCliente(cliente.id, nombre, cliente.telefono); },
        [this, cliente, nombre](Resultado<std::monostate> r) {
            if (_cerrado) {
                return;
            }
            if (!r.ok()) {
                SnackBar::show(this, QStringLiteral("Error al actualizar nombre: ") + r.error, SnackBar::Kind::error);
                return;
            }
            // The id is compared so that the new name does not land on a different customer found
            // in the meantime.
            if (_cliente && _cliente->id == cliente.id) {
                _cliente->nombreCompleto = nombre;
            }
            // The cart is changed only if it holds this same customer; its address id and summary
            // are passed back in so that the rename does not drop them.
            if (CartProvider* carrito = _contexto.carrito;
                carrito != nullptr && carrito->state().clienteId() == cliente.id) {
                const CartState& s = carrito->state();
                carrito->setClienteYDireccion(cliente.id,
                                              nombre.isEmpty() ? QStringLiteral("Cliente ") + cliente.telefono : nombre,
                                              cliente.telefono, s.direccionId(), s.direccionResumen());
            }
            refrescar();
            SnackBar::show(this, QStringLiteral("Nombre del cliente actualizado con éxito."), SnackBar::Kind::success,
                           4000);
        });
}

// Opens the blank form for the known customer. Clearing _editando matters: guardar creates an
// address when it is empty and updates one when it is set.
void SelectorClienteSheet::iniciarNuevaDireccion() {
    _formularioAbierto = true;
    _editando.reset();
    vaciarDireccion();
    _tipo = QStringLiteral("Casa");
    refrescar();
}

// Loads a saved address into the shared form. _editando keeps the stored copy, from which guardar
// later builds the update.
void SelectorClienteSheet::iniciarEdicionDireccion(const DireccionCliente& d) {
    _formularioAbierto = false;
    _editando = d;
    {
        // Without the block, loading the stored link would run onLinkMapsChanged, which could
        // start a look-up; the point is taken from the address itself below.
        const QSignalBlocker bloqueo(_linkMaps);
        _calle->setText(d.calleNumero);
        _colonia->setText(d.colonia);
        _referencias->setPlainText(d.referencias.value_or(QString()));
        _linkMaps->setText(d.linkMaps.value_or(QString()));
    }
    _lat = d.latitud;
    _lng = d.longitud;
    // The form offers Casa, Trabajo and Otro, so a stored "Oficina" selects Otro with "Oficina" in
    // its text field.
    if (d.tipoDomicilio == u"Casa" || d.tipoDomicilio == u"Trabajo") {
        _tipo = d.tipoDomicilio;
        _otro->clear();
    } else {
        _tipo = QStringLiteral("Otro");
        _otro->setText(d.tipoDomicilio);
    }
    refrescar();
}

// With neither flag set, refrescar hides the form and leaves the address list. The fields are
// emptied so that nothing of the abandoned address is carried into a later save; the chosen type
// stays.
void SelectorClienteSheet::cancelarEdicion() {
    _formularioAbierto = false;
    _editando.reset();
    const QString tipo = _tipo;
    vaciarDireccion();
    _tipo = tipo;
    refrescar();
}

// accept() and reject() both end here, which makes it the one place that shuts the sheet down. The
// guard lets the clean-up run once.
void SelectorClienteSheet::done(int resultado) {
    if (!_cerrado) {
        // Set before anything else, so a callback that cancel() might run below already finds the
        // sheet closed and does nothing.
        _cerrado = true;
        _pausa->stop();
        disconnect(_linkMaps, nullptr, this, nullptr);
        if (_contexto.mapa != nullptr) {
            _contexto.mapa->cancel();
        }
    }
    QDialog::done(resultado);
}

SelectorClienteSheet* SelectorClienteSheet::mostrar(QWidget* parent, std::function<void()> alCerrar,
                                                    const ContextoIdentificacion& contexto) {
    auto* hoja = new SelectorClienteSheet(contexto, parent);
    hoja->setAttribute(Qt::WA_DeleteOnClose);
    if (alCerrar) {
        // finished comes for both accepting and cancelling, so alCerrar runs either way. On
        // accepting it runs before asignarYCerrar opens the vehicle selector.
        connect(hoja, &QDialog::finished, hoja, [alCerrar = std::move(alCerrar)](int) { alCerrar(); });
    }
    // open() returns at once, and the sheet deletes itself after closing, so the caller must not
    // keep the returned pointer beyond that.
    hoja->open();
    return hoja;
}

} // namespace korvel::ui
