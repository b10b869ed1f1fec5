/*
 * Two editors for the bank details customers need to pay by transfer: a full page that also sets
 * the reservation deposit, and a card that leaves the deposit out. Both fill a shared form once
 * when built and keep the on/off switch in a field of their own. Saving reads the form, validates
 * it, shows the errors and stops if there are any; otherwise the details go to the provider and
 * the result comes back in a callback. Until then _guardando blocks a second save. The page
 * refreshes its dependent texts through refrescar and closes after a success, while the card stays
 * open.
 */
#include "app/presentation/screens/configuracion/widgets/configurar_transferencia_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/configuracion/widgets/datos_transferencia_form.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;
using transferencia::Vista;

namespace {

// The label has no parent yet. It gets one when its layout is attached to that of a widget, so
// each label made here must end up in a layout to be owned and deleted.
QLabel* texto(const QString& t, int puntos, core::FontWeight peso, Rol color, const QString& nombre = {}) {
    auto* l = new QLabel(t);
    l->setObjectName(nombre);
    l->setWordWrap(true);
    l->setFont(core::AppFonts::font(puntos, peso));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(theme::css(color)));
    return l;
}

// The state is set before the caller connects anything, so the starting value runs no handler.
ToggleSwitch* interruptor(const QString& nombre, bool activo) {
    auto* s = new ToggleSwitch;
    s->setObjectName(nombre);
    s->setCheckable(true);
    s->setChecked(activo);
    return s;
}

// The :disabled rule matters because both guardar methods disable this button while a save is
// running, and the paler background shows it.
QPushButton* botonGuardar(const QString& t, const QString& nombre) {
    auto* b = new QPushButton(t);
    b->setObjectName(nombre);
    b->setMinimumHeight(48);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(theme::hoja("QPushButton { background: @primario; color: @textoInverso; border: none; "
                                 "border-radius: 12px; font-weight: 700; } QPushButton:disabled { background: "
                                 "@textoTenue; }"));
    return b;
}

// Turns the raw form text into what the provider receives. Expects fields that already passed
// validar, since the phone gets its prefix without another length check. The deposit rule is not
// set here: the page adds it afterwards and the card does not.
domain::DatosTransferencia datosDe(const transferencia::Campos& c) {
    domain::DatosTransferencia d;
    d.activa = c.activa;
    d.banco = c.banco.trimmed();
    d.beneficiario = c.beneficiario.trimmed();
    d.cuentaClabe = c.cuenta.trimmed();
    const QString instrucciones = c.instrucciones.trimmed();
    // Blank instructions travel as absent rather than as an empty text: three spaces trim to
    // nothing and become nullopt.
    d.instrucciones = instrucciones.isEmpty() ? std::nullopt : std::optional(instrucciones);
    d.telefono = transferencia::telefonoParaGuardar(c.telefono);
    return d;
}

// Gives nullopt when there is no provider or no loaded profile; desdeNegocio then treats the phone
// as empty.
std::optional<QString> telefonoDelPerfil(const std::shared_ptr<ProfileProvider>& perfil) {
    if (perfil) {
        if (const auto& p = perfil->profile()) {
            return p->telefono;
        }
    }
    return std::nullopt;
}

} // namespace

ConfigurarTransferenciaScreen::ConfigurarTransferenciaScreen(std::shared_ptr<NegocioProvider> negocio,
                                                             std::shared_ptr<ProfileProvider> perfil, QWidget* parent)
    : QWidget(parent), _negocio(std::move(negocio)) {
    setObjectName(QStringLiteral("ConfigurarTransferenciaScreen"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute; the
    // card is a QFrame and does not need it.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#ConfigurarTransferenciaScreen { background: @superficieTenue; }"));
    // Read once: later changes in the provider do not reach the fields, so they cannot overwrite
    // what is being typed. Without a provider the page still opens, but guardar returns at once.
    const auto n = _negocio ? _negocio->negocio() : std::nullopt;
    const transferencia::Campos inicial = transferencia::desdeNegocio(n, telefonoDelPerfil(perfil));
    _activa = inicial.activa;
    // With no business loaded the deposit starts at 50% and optional.
    _porcentaje = n ? n->porcentajeAnticipoReserva : 50;
    _obligatorio = n && n->anticipoReservaObligatorio;

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(new PageHeader(QStringLiteral("Datos de Transferencia")));
    auto* contenido = new QWidget;
    auto* v = new QVBoxLayout(contenido);
    v->setContentsMargins(20, 16, 20, 20);
    v->setSpacing(8);

    auto* activacion = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    textos->addWidget(
        texto(QStringLiteral("Aceptar pagos por transferencia"), 15, core::FontWeight::bold, Rol::textoPrincipal));
    _activaTexto = texto(QString(), 12, core::FontWeight::medium, Rol::textoSecundario, QStringLiteral("textoActiva"));
    textos->addWidget(_activaTexto);
    activacion->addLayout(textos, 1);
    _activaSwitch = interruptor(QStringLiteral("transferenciaActiva"), _activa);
    // The toggled signal also covers changes made from code, so _activa follows the switch however
    // it moves.
    connect(_activaSwitch, &ToggleSwitch::toggled, this, [this](bool on) {
        _activa = on;
        refrescar();
    });
    activacion->addWidget(_activaSwitch);
    v->addLayout(activacion);

    v->addWidget(
        texto(QStringLiteral("Recepción directa de comprobantes"), 13, core::FontWeight::bold, Rol::infoTexto));
    _aviso = texto(QString(), 12, core::FontWeight::medium, Rol::infoTexto, QStringLiteral("avisoComprobantes"));
    v->addWidget(_aviso);

    v->addWidget(
        texto(QStringLiteral("DATOS BANCARIOS DEL NEGOCIO"), 12, core::FontWeight::bold, Rol::textoSecundario));
    // The form appends its rows to v at this point, so the place of this call decides where the
    // bank fields appear on the page. Its widgets belong to contenido, while the object that
    // points to them belongs to _form.
    _form = std::make_unique<transferencia::Formulario>(contenido, v, Vista::pantalla, inicial);
    // Keeps the receipt notice in step with the phone as it is typed. The form already holds its
    // initial text here, so connecting does not run refrescar before the remaining labels exist.
    connect(_form->telefono, &QLineEdit::textChanged, this, &ConfigurarTransferenciaScreen::refrescar);

    v->addSpacing(8);
    v->addWidget(
        texto(QStringLiteral("Anticipo para Reservas y Citas"), 15, core::FontWeight::bold, Rol::textoPrincipal));
    v->addWidget(texto(QStringLiteral("Porcentaje que el cliente debe transferir para apartar su cita."), 12,
                       core::FontWeight::medium, Rol::textoSecundario));
    auto* fila = new QHBoxLayout;
    // A stored percentage outside this list, such as 40, lights no chip, but it is still shown in
    // the phrase and saved again unless a chip is pressed.
    for (int p : {20, 30, 50, 70, 100}) {
        auto* b = new QPushButton(QStringLiteral("%1%").arg(p));
        b->setObjectName(QStringLiteral("porcentaje_%1").arg(p));
        b->setCheckable(true);
        // refrescar reads the number back from this property to decide which chip is lit, so it
        // must hold the same value the click handler stores.
        b->setProperty("valor", p);
        b->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: @textoFuerte; border: 1px solid "
                                     "@bordeFuerte; border-radius: 16px; padding: 6px 12px; font-weight: 600; }"
                                     "QPushButton:checked { background: @primario; color: @textoInverso; }"));
        // Clicking a checkable button that is already lit turns it off. Calling refrescar even
        // when the percentage has not changed lights it again, so one choice stays visible.
        connect(b, &QPushButton::clicked, this, [this, p] {
            _porcentaje = p;
            refrescar();
        });
        fila->addWidget(b);
        _porcentajes << b;
    }
    fila->addStretch();
    v->addLayout(fila);
    _frase = texto(QString(), 12, core::FontWeight::medium, Rol::textoMedio, QStringLiteral("fraseAnticipo"));
    v->addWidget(_frase);
    auto* filaObligatorio = new QHBoxLayout;
    auto* textosObligatorio = new QVBoxLayout;
    textosObligatorio->addWidget(
        texto(QStringLiteral("Hacer obligatorio el anticipo"), 14, core::FontWeight::semiBold, Rol::textoPrincipal));
    _obligatorioTexto =
        texto(QString(), 12, core::FontWeight::medium, Rol::textoSecundario, QStringLiteral("textoObligatorio"));
    textosObligatorio->addWidget(_obligatorioTexto);
    filaObligatorio->addLayout(textosObligatorio, 1);
    _obligatorioSwitch = interruptor(QStringLiteral("anticipoObligatorio"), _obligatorio);
    // Uses clicked, not toggled, because setChecked does not emit clicked: putting the switch back
    // below does not enter this handler again.
    connect(_obligatorioSwitch, &ToggleSwitch::clicked, this, [this](bool on) {
        if (on && !_activa) {
            // The click has already moved the switch, so it is put back by hand. Returning before
            // the assignment keeps _obligatorio in agreement with it.
            _obligatorioSwitch->setChecked(false);
            SnackBar::show(this,
                           QStringLiteral("Activa primero los pagos por transferencia para requerir anticipos "
                                          "obligatorios."),
                           SnackBar::Kind::warning);
            return;
        }
        _obligatorio = on;
        refrescar();
    });
    filaObligatorio->addWidget(_obligatorioSwitch);
    v->addLayout(filaObligatorio);

    _guardar = botonGuardar(QStringLiteral("Guardar Configuración"), QStringLiteral("guardarTransferencia"));
    connect(_guardar, &QPushButton::clicked, this, &ConfigurarTransferenciaScreen::guardar);
    v->addSpacing(8);
    v->addWidget(_guardar);
    v->addStretch();
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // The scroll area receives the content once its layout is filled, and being resizable it fits
    // the content to its own width, which lets the long labels wrap.
    area->setWidget(contenido);
    raiz->addWidget(area, 1);
    // Fills the labels created with empty text and lights the starting chip. It has to come last,
    // because refrescar uses the form and labels built throughout the constructor.
    refrescar();
}

// Defined here because the header only forward-declares Formulario, and unique_ptr needs the
// complete type to delete it.
ConfigurarTransferenciaScreen::~ConfigurarTransferenciaScreen() = default;

// Rewrites each text and chip that depends on _activa, _porcentaje, _obligatorio or the typed
// phone. Handlers change the field first and then call this, so the view is derived from the
// fields and not the other way round.
void ConfigurarTransferenciaScreen::refrescar() {
    _activaTexto->setText(_activa ? QStringLiteral("Activo: los clientes verán la opción de transferir en el carrito.")
                                  : QStringLiteral("Desactivado: no aparecerá en los métodos de pago."));
    _aviso->setText(transferencia::avisoComprobantes(_form->telefono->text()));
    for (auto* b : _porcentajes) {
        b->setChecked(b->property("valor").toInt() == _porcentaje);
    }
    _frase->setText(transferencia::fraseAnticipo(_porcentaje));
    _obligatorioTexto->setText(
        _obligatorio ? QStringLiteral("Obligatorio: el cliente solo podrá agendar transfiriendo el anticipo (no "
                                      "efectivo).")
                     : QStringLiteral("Opcional: el cliente puede agendar y pagar en efectivo o por transferencia."));
}

// Runs on the button and does nothing while a save is pending or without a provider. The state is
// locked only after validation passes, so a rejected form leaves the button usable.
void ConfigurarTransferenciaScreen::guardar() {
    if (_guardando || !_negocio) {
        return;
    }
    const transferencia::Campos campos = _form->leer(_activa);
    const transferencia::Errores errores = transferencia::validar(campos, Vista::pantalla);
    // Shown before the check on purpose: an empty result also has to reach the form, to hide
    // messages left by an earlier attempt.
    _form->mostrar(errores);
    if (!errores.ok()) {
        return;
    }
    _guardando = true;
    _guardar->setEnabled(false);
    _guardar->setText(QStringLiteral("Guardando..."));
    domain::DatosTransferencia datos = datosDe(campos);
    datos.porcentajeAnticipoReserva = _porcentaje;
    // Turning transfers off does not reset _obligatorio, so the two are combined here: _activa
    // false with _obligatorio true saves false. A deposit can thus be mandatory only while
    // transfers are accepted.
    datos.anticipoReservaObligatorio = _activa && _obligatorio;
    // The page may be destroyed before the save finishes. QPointer then becomes null and the
    // callback leaves without touching it.
    QPointer<ConfigurarTransferenciaScreen> yo(this);
    esperarFuturo(this, _negocio->actualizarDatosTransferencia(datos), [yo](const Resultado<std::monostate>& r) {
        if (!yo) {
            return;
        }
        // Unlocked before the result is examined, so after a failure the page keeps the typed data
        // and can be saved again.
        yo->_guardando = false;
        yo->_guardar->setEnabled(true);
        yo->_guardar->setText(QStringLiteral("Guardar Configuración"));
        if (!r.ok()) {
            SnackBar::show(yo, QStringLiteral("Error al guardar: ") + r.error, SnackBar::Kind::error);
            return;
        }
        Haptics::medium();
        QWidget* ventana = yo->window();
        // Shown on the window and not on the page, because the page is about to close and the
        // message has to outlive it.
        SnackBar::show(ventana, QStringLiteral("Datos de transferencia actualizados con éxito."),
                       SnackBar::Kind::success);
        // A handler set by whoever shows the page takes precedence; otherwise the page is popped
        // from the stack that contains it. This is the last step, since closing may destroy the
        // page.
        if (yo->alCerrar) {
            yo->alCerrar();
        } else if (auto* pila = PageStack::of(yo)) {
            pila->pop();
        }
    });
}

// Builds the card from the business and profile phone handed in; the provider is used only for
// saving. Vista::tarjeta gives the form its shorter wording.
B2cPagosTransferenciaCard::B2cPagosTransferenciaCard(std::shared_ptr<NegocioProvider> negocio,
                                                     const std::optional<domain::Negocio>& initialNegocio,
                                                     std::optional<QString> telefonoPerfil, QWidget* parent)
    : QFrame(parent), _negocio(std::move(negocio)) {
    setObjectName(QStringLiteral("B2cPagosTransferenciaCard"));
    setStyleSheet(theme::hoja("#B2cPagosTransferenciaCard { background: @superficie; border: 1px solid @borde; "
                              "border-radius: 14px; }"));
    const transferencia::Campos inicial = transferencia::desdeNegocio(initialNegocio, telefonoPerfil);
    _activa = inicial.activa;
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 14, 16, 16);
    v->setSpacing(8);
    auto* cabecera = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    textos->addWidget(
        texto(QStringLiteral("Cuenta o Tarjeta para Transferencias"), 15, core::FontWeight::bold, Rol::textoPrincipal));
    _activaTexto = texto(QString(), 12, core::FontWeight::medium, Rol::textoSecundario, QStringLiteral("textoActiva"));
    textos->addWidget(_activaTexto);
    cabecera->addLayout(textos, 1);
    _activaSwitch = interruptor(QStringLiteral("transferenciaActiva"), _activa);
    // Writes the line under the title from _activa. It is called once for the starting state and
    // copied into the handler, as the local variable ends with the constructor.
    const auto rotular = [this] {
        _activaTexto->setText(
            _activa ? QStringLiteral("Activo: se mostrará al cliente solo si tiene cuenta/tarjeta válida.")
                    : QStringLiteral("Desactivado: no aparecerá en métodos de pago."));
    };
    connect(_activaSwitch, &ToggleSwitch::toggled, this, [this, rotular](bool on) {
        _activa = on;
        rotular();
    });
    rotular();
    cabecera->addWidget(_activaSwitch);
    v->addLayout(cabecera);
    _form = std::make_unique<transferencia::Formulario>(this, v, Vista::tarjeta, inicial);
    _guardar = botonGuardar(QStringLiteral("Guardar Transferencia"), QStringLiteral("guardarTransferencia"));
    connect(_guardar, &QPushButton::clicked, this, &B2cPagosTransferenciaCard::guardar);
    v->addWidget(_guardar);
}

// Defined where Formulario is complete, as for the page.
B2cPagosTransferenciaCard::~B2cPagosTransferenciaCard() = default;

// Same sequence as the page's save, but without a deposit rule and without closing: after a
// success the card keeps its fields and the button is enabled again for further edits.
void B2cPagosTransferenciaCard::guardar() {
    if (_guardando || !_negocio) {
        return;
    }
    const transferencia::Campos campos = _form->leer(_activa);
    const transferencia::Errores errores = transferencia::validar(campos, Vista::tarjeta);
    _form->mostrar(errores);
    if (!errores.ok()) {
        return;
    }
    _guardando = true;
    _guardar->setEnabled(false);
    _guardar->setText(QStringLiteral("Guardando..."));
    QPointer<B2cPagosTransferenciaCard> yo(this);
    esperarFuturo(
        this, _negocio->actualizarDatosTransferencia(datosDe(campos)), [yo](const Resultado<std::monostate>& r) {
            if (!yo) {
                return;
            }
            yo->_guardando = false;
            yo->_guardar->setEnabled(true);
            yo->_guardar->setText(QStringLiteral("Guardar Transferencia"));
            if (!r.ok()) {
                SnackBar::show(yo, QStringLiteral("Error al guardar transferencia: ") + r.error, SnackBar::Kind::error);
                return;
            }
            Haptics::medium();
            SnackBar::show(yo, QStringLiteral("Datos de transferencia actualizados con éxito."),
                           SnackBar::Kind::success);
        });
}

} // namespace korvel::ui
