/*
 * Shows a form for registering an errand by hand, saves it in the background and ends with a
 * dialog giving its folio and delivery PIN. The customer comes from the cart's state and is
 * redrawn when the cart changes, while origin, tasks and fee belong to the form. On saving, the
 * fields are copied into one value, checked, and turned into a row whose identity is remembered,
 * so pressing again after a failure retries the same errand. The fleet is looked up separately
 * when the form opens, and its result is attached to whatever is saved later. Closing goes through
 * one method that pops the page stack.
 */
#include "app/presentation/screens/mandados/formulario_mandado_screen.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_styles.h"
#include "app/platform/link_opener.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/pedidos/widgets/agenda/agenda_ui.h"
#include "app/presentation/widgets/barra_en_margen.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QDebug>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>

namespace korvel::ui {

using core::FontWeight;
using theme::Rol;

namespace {

// How many inserts a single press of the save button may try, each with a different folio, before
// it gives up with an error.
constexpr int kIntentosFolio = 5;

// Builds a titled card and hands its inner layouts back through the parameters: cuerpo receives
// the column for the content, and cabecera, if given, the title row. The title takes all the
// stretch, so a widget added to that row later ends up at the right edge.
QWidget* tarjeta(const QString& nombre, const QString& titulo, QVBoxLayout*& cuerpo, QHBoxLayout** cabecera = nullptr) {
    auto* card = agenda_ui::tarjeta(nombre, theme::color(Rol::borde));
    cuerpo = new QVBoxLayout(card);
    cuerpo->setContentsMargins(16, 14, 16, 16);
    cuerpo->setSpacing(8);
    auto* fila = new QHBoxLayout;
    fila->addWidget(agenda_ui::texto(titulo, 15, FontWeight::bold, theme::color(Rol::textoPrincipal)), 1);
    cuerpo->addLayout(fila);
    if (cabecera != nullptr) {
        *cabecera = fila;
    }
    return card;
}

// Adds a label and a field to the layout en and returns the field. Passing e lets the caller
// supply a specialised editor, as the fee does with CampoMonto, and still get the common name,
// height and style; with null a plain QLineEdit is created.
QLineEdit* campo(const QString& nombre, const QString& etiqueta, const QString& pista, QVBoxLayout* en,
                 QLineEdit* e = nullptr) {
    en->addWidget(agenda_ui::texto(etiqueta, 12, FontWeight::semiBold, theme::color(Rol::textoSecundario)));
    e = e != nullptr ? e : new QLineEdit;
    e->setObjectName(nombre);
    e->setPlaceholderText(pista);
    e->setMinimumHeight(44);
    theme::aplicarEstilo(e, theme::Estilo::campo);
    en->addWidget(e);
    return e;
}

} // namespace

FormularioMandadoScreen::FormularioMandadoScreen(FormularioMandadoServicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("FormularioMandadoScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("QWidget#FormularioMandadoScreen { background: %1; }").arg(theme::css(Rol::fondoPagina)));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    QHBoxLayout* hc = nullptr;
    auto* cabecera = agenda_ui::cabecera(QStringLiteral("mandadoCabecera"), hc);
    // The button callbacks hold this guarded pointer, which becomes null once the form is
    // destroyed, and each checks it before touching the form.
    QPointer<FormularioMandadoScreen> yo(this);
    auto* atras = new IconBtn(
        core::MaterialIcon("arrow_back").icon(22, theme::color(Rol::textoPrincipal)),
        [yo] {
            if (yo) {
                yo->cerrarFormulario();
            }
        },
        QStringLiteral("Atrás"));
    hc->addWidget(atras);
    hc->addWidget(agenda_ui::texto(QStringLiteral("Registro de Mandado Manual"), 18, FontWeight::extraBold,
                                   theme::color(Rol::textoPrincipal)),
                  1);
    raiz->addWidget(cabecera);

    auto* contenido = new QWidget;
    auto* centro = new QHBoxLayout(contenido);
    centro->setContentsMargins(16, 16, 16, 24);
    auto* columna = new QWidget;
    columna->setMaximumWidth(560);
    auto* v = new QVBoxLayout(columna);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(14);
    // The column may take the available width up to its 560 px maximum; on wider windows the
    // stretches on both sides absorb the rest and keep it centred.
    centro->addStretch();
    centro->addWidget(columna, 1);
    centro->addStretch();

    // 1. Customer and destination.
    QHBoxLayout* filaCliente = nullptr;
    v->addWidget(tarjeta(QStringLiteral("tarjetaCliente"), QStringLiteral("Cliente y Dirección de Destino"), _cliente,
                         &filaCliente));
    // Nothing is returned to the form here. What it shows is read from the cart, and it is drawn
    // again when the cart signals a change.
    _seleccionar = agenda_ui::botonTexto(
        QStringLiteral("Seleccionar"), theme::color(Rol::primarioProfundo),
        [yo] {
            if (yo && yo->_s.seleccionarCliente) {
                yo->_s.seleccionarCliente(yo);
            }
        },
        QStringLiteral("seleccionarCliente"));
    filaCliente->addWidget(_seleccionar);

    // 2. Pick-up point.
    QVBoxLayout* origen = nullptr;
    v->addWidget(tarjeta(QStringLiteral("tarjetaOrigen"), QStringLiteral("Punto de Origen (Recolección)"), origen));
    _origen = campo(QStringLiteral("nombreOrigen"), QStringLiteral("Nombre del Local u Origen"),
                    QStringLiteral("Ej. OXXO Centro, Farmacia Guadalajara"), origen);
    _link = campo(QStringLiteral("linkOrigen"), QStringLiteral("Link de Google Maps o Referencia"),
                  QStringLiteral("https://maps.app.goo.gl/…"), origen);

    // 3. Tasks.
    QVBoxLayout* tareas = nullptr;
    QHBoxLayout* filaTareas = nullptr;
    v->addWidget(
        tarjeta(QStringLiteral("tarjetaTareas"), QStringLiteral("Tareas e Instrucciones"), tareas, &filaTareas));
    _cuentaTareas = agenda_ui::texto(QString(), 13, FontWeight::bold, theme::color(Rol::info));
    _cuentaTareas->setObjectName(QStringLiteral("cuentaTareas"));
    filaTareas->addWidget(_cuentaTareas);
    tareas->addWidget(agenda_ui::texto(QStringLiteral("Nueva Tarea (Ej: Comprar 1 kg de tomate)"), 12,
                                       FontWeight::semiBold, theme::color(Rol::textoSecundario)));
    auto* filaNueva = new QHBoxLayout;
    _nuevaTarea = new QLineEdit;
    _nuevaTarea->setObjectName(QStringLiteral("nuevaTarea"));
    _nuevaTarea->setPlaceholderText(QStringLiteral("Escribe aquí y presiona Enter"));
    _nuevaTarea->setMinimumHeight(44);
    theme::aplicarEstilo(_nuevaTarea, theme::Estilo::campo);
    filaNueva->addWidget(_nuevaTarea, 1);
    auto* agregar = new IconBtn(
        core::MaterialIcon("add").icon(22, theme::color(Rol::primarioProfundo)),
        [yo] {
            if (yo) {
                yo->agregarTarea(yo->_nuevaTarea->text());
            }
        },
        QStringLiteral("Agregar tarea"));
    agregar->setObjectName(QStringLiteral("agregarTarea"));
    filaNueva->addWidget(agregar);
    tareas->addLayout(filaNueva);
    // Enter and the add button lead to the same method, so trimming, clearing and redrawing are
    // identical for both.
    connect(_nuevaTarea, &QLineEdit::returnPressed, this, [this] { agregarTarea(_nuevaTarea->text()); });
    // This layout holds a single child at a time, the container that dibujarTareas builds and
    // replaces.
    _listaTareas = new QVBoxLayout;
    _listaTareas->setContentsMargins(0, 0, 0, 0);
    tareas->addLayout(_listaTareas);

    // 4. Fee.
    QVBoxLayout* tarifa = nullptr;
    v->addWidget(tarjeta(QStringLiteral("tarjetaTarifa"), QStringLiteral("Tarifa de Envío (Pesos MXN)"), tarifa));
    // The fee opens at 35.00, selected on entering, so a fee typed replaces it.
    _costo = campo(QStringLiteral("costoEnvio"), QStringLiteral("Costo de Envío"), QString(), tarifa, new CampoMonto);
    _costo->setText(QStringLiteral("35.00"));
    auto* opciones = new QHBoxLayout;
    opciones->setSpacing(8);
    // The amounts run from 30 in steps of 10, and dibujarCostos recomputes them from the position
    // in _opcionesCosto. Adding 45 here, for example, would make the highlighted chip disagree
    // with its label unless that formula changes too.
    for (int monto : {30, 40, 50, 60}) {
        auto* b = new QPushButton(mandado::etiquetaCosto(monto));
        b->setObjectName(QStringLiteral("costo%1").arg(monto));
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(40);
        // Text that already matches is not set again, since setText would drop the selection and
        // undo history of the field. A different amount triggers textChanged, which repaints the
        // chips.
        connect(b, &QPushButton::clicked, this, [this, monto] {
            if (_costo->text() != mandado::textoCosto(monto)) {
                _costo->setText(mandado::textoCosto(monto));
            }
        });
        _opcionesCosto.push_back(b);
        opciones->addWidget(b, 1);
    }
    tarifa->addLayout(opciones);
    // Connected after the opening fee is set and the chips exist, so the first painting is left to
    // the explicit dibujarCostos call at the end of the constructor.
    connect(_costo, &QLineEdit::textChanged, this, &FormularioMandadoScreen::dibujarCostos);

    // 5. The save button.
    _registrar = agenda_ui::boton(
        QStringLiteral("Registrar y Enviar Mandado"), "send", theme::color(Rol::primarioProfundo), true,
        [yo] {
            if (yo) {
                yo->guardarMandado();
            }
        },
        QStringLiteral("registrarMandado"));
    _registrar->setFixedHeight(52);
    v->addWidget(_registrar);
    v->addStretch();

    auto* area = agenda_ui::desplazable(contenido);
    // These margins repeat the ones given to centro above; a change to one set needs the same
    // change in the other.
    barraEnMargenDerecho(area, centro, QMargins(16, 16, 16, 24));
    raiz->addWidget(area, 1);

    // The cart is optional. Without it there is no signal to follow, and dibujarCliente shows the
    // form as having no customer.
    if (_s.carrito) {
        connect(_s.carrito.get(), &CartProvider::changed, this, &FormularioMandadoScreen::dibujarCliente);
    }
    // First drawing of the three parts that are rebuilt on demand; until these calls the customer
    // and task areas have no content. The fleet lookup comes last and does not hold up the form.
    dibujarCliente();
    dibujarTareas();
    dibujarCostos();
    resolverFlotilla();
}

// Finds the fleet to attach to the errand, by phone for a fleet operator and by profile id for any
// other role. A failed lookup is only logged: _idFlotilla stays empty and the form can still be
// used, so an errand may be saved without a fleet.
void FormularioMandadoScreen::resolverFlotilla() {
    _idFlotilla.reset();
    const auto perfil = _s.perfil ? _s.perfil() : std::nullopt;
    if (!perfil || !_s.datos) {
        return;
    }
    if (perfil->rol == domain::UserRole::fleetOperator) {
        // The work lambda carries its own copies of the data source and the phone and does not
        // capture the form. Members are changed in the second lambda, once the result is there.
        enSegundoPlano(
            this,
            [datos = _s.datos, tel = perfil->telefono.value_or(QString())] { return datos->flotillaDeOperador(tel); },
            [this](const Resultado<data::FlotillaMandado>& r) {
                if (!r.ok()) {
                    qWarning().noquote() << "Error resolviendo flotilla del operador: " + r.error;
                    return;
                }
                // The operator is recorded only along with a fleet, so an answer without one
                // leaves both members untouched.
                if (r.valor->idFlotilla) {
                    _idFlotilla = r.valor->idFlotilla;
                    _idOperador = r.valor->idOperador;
                }
            });
        return;
    }
    // An empty id cannot identify an administrator, so no query is sent.
    if (perfil->id.isEmpty()) {
        return;
    }
    enSegundoPlano(
        this, [datos = _s.datos, id = perfil->id] { return datos->flotillaDeAdministrador(id); },
        [this](const Resultado<std::optional<QString>>& r) {
            if (!r.ok()) {
                qWarning().noquote() << "Error resolviendo flotilla del admin: " + r.error;
                return;
            }
            // Two levels of optional meet here: r.valor holds the answer of the query, and the
            // inner value may itself be empty when there is no fleet for this id. A fleet already
            // stored is not overwritten.
            if (*r.valor && !_idFlotilla) {
                _idFlotilla = *r.valor;
            }
        });
}

// Rebuilds the customer block from the cart each time instead of editing labels in place, as the
// set of widgets differs between no customer, a customer without an address and a complete one.
void FormularioMandadoScreen::dibujarCliente() {
    const CartState* estado = _s.carrito ? &_s.carrito->state() : nullptr;
    const QString nombre = estado ? estado->clienteNombre().value_or(QString()) : QString();
    _seleccionar->setText(nombre.isEmpty() ? QStringLiteral("Seleccionar") : QStringLiteral("Cambiar"));
    // The old block is hidden at once so it cannot be seen beside the new one, while its deletion
    // waits for the event loop, because a signal from inside it might still be on the stack.
    if (_clienteContenido != nullptr) {
        _cliente->removeWidget(_clienteContenido);
        _clienteContenido->hide();
        _clienteContenido->deleteLater();
    }
    _clienteContenido = new QWidget;
    auto* v = new QVBoxLayout(_clienteContenido);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    if (nombre.isEmpty()) {
        auto* l = agenda_ui::texto(QStringLiteral("Ningún cliente seleccionado. Toca \"Seleccionar\" para buscar por "
                                                  "teléfono o registrar nuevo."),
                                   13, FontWeight::regular, theme::color(Rol::textoSecundario), true);
        l->setObjectName(QStringLiteral("sinCliente"));
        v->addWidget(l);
    } else {
        auto* n = agenda_ui::texto(nombre, 15, FontWeight::bold, theme::color(Rol::textoPrincipal), true);
        n->setObjectName(QStringLiteral("nombreCliente"));
        v->addWidget(n);
        // nombre can be non-empty only if there was a cart state to read it from, so estado needs
        // no null check in this branch.
        if (const QString tel = estado->clienteTelefono().value_or(QString()); !tel.isEmpty()) {
            v->addWidget(
                agenda_ui::texto(QStringLiteral("Tel: ") + tel, 13, FontWeight::medium, theme::color(Rol::textoMedio)));
        }
        const QString direccion = estado->direccionResumen().value_or(QString());
        if (direccion.isEmpty()) {
            auto* a = agenda_ui::texto(QStringLiteral("⚠️ Sin dirección seleccionada"), 13, FontWeight::semiBold,
                                       theme::color(Rol::peligro), true);
            a->setObjectName(QStringLiteral("sinDireccion"));
            v->addWidget(a);
        } else {
            auto* d = agenda_ui::texto(QStringLiteral("📍 ") + direccion, 13, FontWeight::medium,
                                       theme::color(Rol::infoTexto), true);
            d->setObjectName(QStringLiteral("direccion"));
            d->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 8px 10px;")
                                 .arg(theme::css(Rol::infoTexto), core::cssColor(theme::color(Rol::info, 24))));
            v->addWidget(d);
        }
    }
    _cliente->addWidget(_clienteContenido);
}

// Spaces at both ends are dropped: "  pan " is stored as "pan". Text with nothing else in it is
// ignored and stays in the field. Repeated tasks are kept as separate entries.
void FormularioMandadoScreen::agregarTarea(const QString& texto) {
    const QString tarea = texto.trimmed();
    if (tarea.isEmpty()) {
        return;
    }
    _tareas << tarea;
    _nuevaTarea->clear();
    // Focus returns to the field so that several tasks can be typed in a row, even when the add
    // button was clicked.
    _nuevaTarea->setFocus();
    dibujarTareas();
}

// Recreates the counter and the whole list from _tareas. Since every row is rebuilt after each
// change, its number and the index held by its delete button match the current positions.
void FormularioMandadoScreen::dibujarTareas() {
    _cuentaTareas->setText(_tareas.isEmpty() ? QString() : QStringLiteral("%1 agregadas").arg(_tareas.size()));
    if (_tareasContenido != nullptr) {
        _listaTareas->removeWidget(_tareasContenido);
        _tareasContenido->hide();
        _tareasContenido->deleteLater();
    }
    _tareasContenido = new QWidget;
    auto* v = new QVBoxLayout(_tareasContenido);
    v->setContentsMargins(0, 4, 0, 0);
    v->setSpacing(6);
    if (_tareas.isEmpty()) {
        auto* l = agenda_ui::texto(QStringLiteral("⚠️ Debes agregar al menos una tarea en lista."), 13,
                                   FontWeight::regular, theme::color(Rol::textoSecundario), true);
        l->setObjectName(QStringLiteral("sinTareas"));
        QFont f = l->font();
        f.setItalic(true);
        l->setFont(f);
        v->addWidget(l);
    } else {
        v->addWidget(agenda_ui::texto(QStringLiteral("Lista de Tareas (puedes eliminar pulsando el bote de basura):"),
                                      12, FontWeight::semiBold, theme::color(Rol::textoSecundario), true));
        auto* lista = agenda_ui::tarjeta(QStringLiteral("listaTareas"), theme::color(Rol::borde));
        auto* lv = new QVBoxLayout(lista);
        lv->setContentsMargins(10, 4, 6, 4);
        lv->setSpacing(0);
        for (int i = 0; i < _tareas.size(); ++i) {
            // Separators go before every row but the first, so three tasks get two lines and none
            // at the edges.
            if (i > 0) {
                auto* linea = new QFrame;
                linea->setFixedHeight(1);
                linea->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(theme::css(Rol::lineaFina)));
                lv->addWidget(linea);
            }
            auto* fila = new QWidget;
            fila->setObjectName(QStringLiteral("filaTarea"));
            auto* h = new QHBoxLayout(fila);
            h->setContentsMargins(0, 4, 0, 4);
            auto* numero = agenda_ui::texto(QString::number(i + 1), 12, FontWeight::bold, theme::color(Rol::info));
            numero->setAlignment(Qt::AlignCenter);
            numero->setFixedSize(26, 26);
            numero->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 13px;")
                                      .arg(theme::css(Rol::info), core::cssColor(theme::color(Rol::info, 30))));
            h->addWidget(numero);
            h->addWidget(agenda_ui::texto(_tareas[i], 14, FontWeight::medium, theme::color(Rol::textoPrincipal), true),
                         1);
            // The index was captured when the row was built and holds until the next redraw; the
            // bounds check ignores a click on a row whose position no longer exists. Redrawing
            // from here discards the very button being clicked, which is why dibujarTareas uses
            // deleteLater and not an immediate delete.
            auto* borrar = new IconBtn(
                core::MaterialIcon("delete").icon(20, theme::color(Rol::peligro)),
                [this, i] {
                    if (i < _tareas.size()) {
                        _tareas.removeAt(i);
                        dibujarTareas();
                    }
                },
                QStringLiteral("Eliminar tarea"), nullptr, 36);
            borrar->setObjectName(QStringLiteral("eliminarTarea"));
            h->addWidget(borrar);
            lv->addWidget(fila);
        }
        v->addWidget(lista);
    }
    _listaTareas->addWidget(_tareasContenido);
}

// Marks the chip whose text equals the fee in the field. The comparison is textual, so a fee
// written differently from what textoCosto produces leaves the chip unmarked even if the amount is
// equal.
void FormularioMandadoScreen::dibujarCostos() {
    for (std::size_t i = 0; i < _opcionesCosto.size(); ++i) {
        // Rebuilds the amount from the position: index 0 is 30 and index 2 is 30 + 2 * 10 = 50. It
        // must stay in step with the list in the constructor.
        const int monto = 30 + static_cast<int>(i) * 10;
        theme::aplicarEstilo(_opcionesCosto[i], _costo->text() == mandado::textoCosto(monto)
                                                    ? theme::Estilo::chipSeleccionado
                                                    : theme::Estilo::chip);
    }
}

// Derives the button entirely from _guardando, so it has to be called after each change of that
// flag.
void FormularioMandadoScreen::actualizarBoton() {
    _registrar->setEnabled(!_guardando);
    _registrar->setIcon(_guardando ? QIcon() : core::MaterialIcon("send").icon(18, theme::color(Rol::textoInverso)));
    _registrar->setText(_guardando ? QStringLiteral("Registrando…") : QStringLiteral("Registrar y Enviar Mandado"));
}

// Takes a snapshot of the form without changing anything. Texts are copied as typed, to be trimmed
// or converted when the row is filled; without a cart, the customer and address fields keep their
// default values.
mandado::Formulario FormularioMandadoScreen::formulario() const {
    mandado::Formulario f;
    if (_s.carrito) {
        const CartState& c = _s.carrito->state();
        f.idCliente = c.clienteId();
        f.telefono = c.clienteTelefono();
        f.idDireccion = c.direccionId();
        f.resumenDireccion = c.direccionResumen();
    }
    f.nombreOrigen = _origen->text();
    f.linkOrigen = _link->text();
    f.costoTexto = _costo->text();
    f.tareas = _tareas;
    return f;
}

// Checks the form, settles the identity of the errand, fills the row and sends it to the
// background. The flag turns away a second press while a save is still running.
void FormularioMandadoScreen::guardarMandado() {
    if (_guardando) {
        return;
    }
    // One snapshot serves the check, the fingerprint and the row, so all three see the same data.
    const mandado::Formulario f = formulario();
    // A value here is the message to show, and it stops the save before any identity is created.
    // The later dereferences of idCliente and telefono have no test of their own, so they depend
    // on this check rejecting a form that lacks either one.
    if (const auto rechazo = mandado::refusal(f)) {
        SnackBar::show(this, *rechazo, SnackBar::Kind::error, 4000);
        return;
    }
    const QString huella = mandado::huella(f);
    // For example, if saving fails and the user presses again without touching the form, the
    // fingerprint matches and the same idVenta and PIN are sent. If the fingerprint differs, new
    // ones are generated.
    if (!_intento || _intento->huella != huella) {
        // A changed form is a new errand; an unchanged one is a retry of the same row.
        data::NuevoMandado m;
        m.idVenta = QUuid::createUuid().toString(QUuid::WithoutBraces);
        m.folio = mandado::nuevoFolio();
        m.pinEntrega = mandado::nuevoPin();
        _intento = Intento{huella, m};
    }
    // Only the identity comes from the stored attempt; the remaining fields are filled again on
    // each press. A fleet that was resolved between a failed press and the next one is therefore
    // included in the retry.
    data::NuevoMandado m = _intento->mandado;
    m.costoEnvio = mandado::costo(f.costoTexto);
    m.idCliente = *f.idCliente;
    // An address id that is present but empty is turned into no address, so the row never carries
    // an empty string as an id.
    m.idDireccion = f.idDireccion && !f.idDireccion->isEmpty() ? f.idDireccion : std::nullopt;
    m.idFlotilla = _idFlotilla;
    m.idOperador = _idOperador;
    const QString nombreOrigen = f.nombreOrigen.trimmed();
    // A blank origin, or one made up only of spaces, gets a generic name, and the destination
    // below gets one when the cart has no address summary.
    m.nombreOrigen = nombreOrigen.isEmpty() ? QStringLiteral("Comercio / Ubicación Externa") : nombreOrigen;
    m.linkOrigen = f.linkOrigen.trimmed();
    const QString destino = f.resumenDireccion.value_or(QString());
    m.nombreDestino = destino.isEmpty() ? QStringLiteral("Domicilio Particular") : destino;
    m.tareas = f.tareas;
    // Set before the work starts, so that the button is already disabled and a further press finds
    // the flag raised.
    _guardando = true;
    actualizarBoton();
    const QString telefono = *f.telefono;
    // The work runs on its own copies of the data source and the row, and mutable lets it replace
    // the folio in that copy. It reports failure by throwing, while the second lambda receives a
    // Resultado.
    enSegundoPlano(
        this,
        [datos = _s.datos, m]() mutable {
            if (!datos) {
                throw core::KorvelException(QStringLiteral("Sin conexión con el servidor."));
            }
            // Any result other than guardado leads to another attempt with a fresh folio but the
            // same idVenta and PIN. If the first two inserts are not saved and the third is, the
            // third folio is returned; after five without success the loop ends in the exception
            // below.
            for (int intento = 0; intento < kIntentosFolio; ++intento) {
                if (datos->insertar(m) == data::MandadosRemoteDataSource::Insercion::guardado) {
                    return m.folio;
                }
                m.folio = mandado::nuevoFolio();
            }
            throw core::KorvelException(QStringLiteral("No se encontró un folio libre; inténtalo de nuevo."));
        },
        [this, telefono](const Resultado<QString>& r) {
            // The flag is lowered before looking at the outcome, so the button comes back after
            // success and failure alike.
            _guardando = false;
            actualizarBoton();
            // On failure _intento is left in place, which is what allows the next press to repeat
            // the same errand.
            if (!r.ok()) {
                SnackBar::show(this, QStringLiteral("Error guardando mandado: ") + r.error, SnackBar::Kind::error,
                               4000);
                return;
            }
            // The worker may have changed the folio in its own copy, so the one actually saved is
            // written back here. The dialog shows that folio together with the PIN of the stored
            // attempt.
            _intento->mandado.folio = *r.valor;
            mostrarDialogoExito(telefono, _intento->mandado.pinEntrega, *r.valor);
        });
}

// Builds the confirmation and returns without waiting for an answer. Its parent is the window and
// not the form, so the dialog does not depend on the form staying alive.
void FormularioMandadoScreen::mostrarDialogoExito(const QString& telefono, const QString& pin, const QString& folio) {
    auto* d = new QDialog(window());
    _dialogo = d;
    d->setObjectName(QStringLiteral("dialogoMandadoCreado"));
    d->setWindowTitle(QStringLiteral("Mandado Creado"));
    d->setModal(true);
    // Closing through accept() also frees the dialog, so the handlers must not use d once control
    // has returned to the event loop.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setAttribute(Qt::WA_StyledBackground);
    d->setStyleSheet(
        QStringLiteral("QDialog#dialogoMandadoCreado { background: %1; }").arg(theme::css(Rol::superficie)));
    auto* v = new QVBoxLayout(d);
    v->setContentsMargins(24, 20, 24, 20);
    v->setSpacing(12);
    auto* titulo = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("check_circle").pixmap(28, theme::color(Rol::exito)));
    titulo->addWidget(icono);
    titulo->addWidget(agenda_ui::texto(QStringLiteral("Mandado Creado"), 18, FontWeight::extraBold,
                                       theme::color(Rol::textoPrincipal)),
                      1);
    v->addLayout(titulo);
    auto* folioL =
        agenda_ui::texto(QStringLiteral("Folio: ") + folio, 14, FontWeight::semiBold, theme::color(Rol::textoMedio));
    folioL->setObjectName(QStringLiteral("folioMandado"));
    v->addWidget(folioL);
    auto* caja = agenda_ui::tarjeta(QStringLiteral("cajaPin"), theme::color(Rol::primarioBorde));
    caja->setStyleSheet(QStringLiteral("QFrame#cajaPin { background: %1; border: 1px solid %2; border-radius: 12px; }")
                            .arg(theme::css(Rol::primarioFondo), theme::css(Rol::primarioBorde)));
    auto* hp = new QHBoxLayout(caja);
    hp->setContentsMargins(14, 10, 14, 10);
    hp->addWidget(
        agenda_ui::texto(QStringLiteral("PIN de Entrega:"), 14, FontWeight::semiBold, theme::color(Rol::textoMedio)),
        1);
    auto* pinL = agenda_ui::texto(pin, 28, FontWeight::black, theme::color(Rol::primarioProfundo));
    pinL->setObjectName(QStringLiteral("pinEntrega"));
    QFont f = pinL->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    pinL->setFont(f);
    hp->addWidget(pinL);
    v->addWidget(caja);
    v->addWidget(agenda_ui::texto(QStringLiteral("Puedes enviar la confirmación y el PIN al cliente por WhatsApp."), 13,
                                  FontWeight::regular, theme::color(Rol::textoSecundario), true));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    QPointer<FormularioMandadoScreen> yo(this);
    auto* cerrar = agenda_ui::botonTexto(
        QStringLiteral("Cerrar"), theme::color(Rol::textoSecundario),
        [d, yo] {
            d->accept();
            if (yo) {
                yo->cerrarFormulario();
            }
        },
        QStringLiteral("cerrarExito"));
    botones->addWidget(cerrar);
    auto* wa = agenda_ui::boton(
        QStringLiteral("Enviar WhatsApp"), "chat", theme::color(Rol::whatsapp), true,
        [d, yo, enlace = mandado::enlaceWhatsApp(telefono, pin), enlaces = _s.enlaces] {
            if (enlaces) {
                enlaces->open(QUrl(enlace));
            }
            d->accept();
            if (yo) {
                yo->cerrarFormulario();
            }
        },
        QStringLiteral("enviarWhatsApp"));
    botones->addWidget(wa);
    v->addLayout(botones);
    // open() returns at once, leaving the dialog modal to its window; whatever follows from it
    // happens in the two button handlers.
    d->open();
}

// The single way out, shared by the back arrow and both dialog buttons. It pops the stack that
// contains the form, which assumes the form is the page on top; outside a PageStack it does
// nothing.
void FormularioMandadoScreen::cerrarFormulario() {
    if (PageStack* pila = PageStack::of(this)) {
        pila->pop();
    }
}

} // namespace korvel::ui
