/*
 * Builds three sections of the employee form: basic data, permissions and payroll. Data goes round
 * in one direction: a user's edit is reported through _cambiar as a function that modifies a
 * ValoresEmpleadoForm, and mostrar writes such values back into the widgets. The sections
 * therefore keep no copy of the employee's data, only their widgets and whether a PIN already
 * exists. The validar methods run the text rules on the values they are given, not on the widgets,
 * and place the messages under the fields. The helpers at the top give the inputs a common look
 * and behaviour.
 */
#include "app/presentation/screens/empleados/widgets/form/empleado_form_secciones.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/screens/empleados/widgets/form/selector_multi_rol_empleado.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::UserRole;

namespace {

// The type parameter lets a caller get a QLineEdit subclass with the same look, as the salary
// field does with CampoMonto. The object name is what stylesheets and findChild can address the
// field by.
template <typename Campo = QLineEdit>
Campo* campo(const QString& nombre, const QString& pista, QWidget* parent) {
    auto* c = new Campo(parent);
    c->setObjectName(nombre);
    c->setPlaceholderText(pista);
    c->setMinimumHeight(44);
    theme::aplicarEstilo(c, theme::Estilo::campo);
    return c;
}

void soloDigitos(QLineEdit* c, int maximo) {
    // With a maximum of 10 the pattern becomes \d{0,10}. Zero digits must be allowed, or the user
    // could not empty the field. The validator is a child of the field and is destroyed with it.
    c->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(maximo)), c));
    // Only a hint for on-screen keyboards; the validator is what keeps other characters out while
    // typing.
    c->setInputMethodHints(Qt::ImhDigitsOnly);
}

// Sets the text only when it differs, so the cursor stays where the user typed.
void ponerTexto(QLineEdit* c, const QString& texto) {
    if (c->text() != texto) {
        // setText does not emit textEdited, so showing values is not reported back as an edit by
        // the user.
        c->setText(texto);
    }
}

// A row with a title, a subtitle and a switch.
ToggleSwitch* filaInterruptor(QVBoxLayout* destino, const QString& nombre, const QString& titulo,
                              const QString& subtitulo, QWidget* parent) {
    auto* fila = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(etiquetaFormulario(titulo, 14, core::FontWeight::semiBold, theme::Rol::textoPrincipal));
    textos->addWidget(etiquetaFormulario(subtitulo, 12, core::FontWeight::regular, theme::Rol::textoSecundario));
    // The texts take the stretch, which pushes the switch to the right edge of the row.
    fila->addLayout(textos, 1);
    auto* interruptor = new ToggleSwitch(parent);
    interruptor->setObjectName(nombre);
    fila->addWidget(interruptor, 0, Qt::AlignVCenter);
    // The row was created without a parent; adding it to destino hands over its ownership and
    // places its widgets in the widget that destino lays out.
    destino->addLayout(fila);
    return interruptor;
}

} // namespace

QLabel* etiquetaSeccion(const QString& texto, QWidget* parent) {
    auto* l = new QLabel(texto, parent);
    l->setStyleSheet(theme::hoja("font-size: 11px; font-weight: 700; color: @textoSecundario; letter-spacing: 0.5px;"));
    return l;
}

// Builds a masked field for up to 6 digits with an eye button inside it that shows or hides the
// text. Used for both the access PIN and the ERP PIN, which then set their own placeholder.
QLineEdit* campoPinOculto(const QString& nombre, QWidget* parent) {
    auto* c = campo(nombre, {}, parent);
    soloDigitos(c, 6);
    c->setEchoMode(QLineEdit::Password);
    // Changes a copy of the field's current font, so family and size stay and only the spacing
    // between characters grows.
    QFont f = c->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    c->setFont(f);
    c->setMaximumWidth(480);
    auto* ojo = c->addAction(core::MaterialIcon("visibility").icon(20, theme::color(theme::Rol::textoSecundario)),
                             QLineEdit::TrailingPosition);
    // The name is derived from the field's, for example campoPin_ojo, so the two eye buttons can
    // be told apart.
    ojo->setObjectName(nombre + QStringLiteral("_ojo"));
    // The field is the context object, so the connection ends with it and the captured pointers
    // are not used afterwards. The action is owned by the field too.
    QObject::connect(ojo, &QAction::triggered, c, [c, ojo] {
        // Holds the state before the click. When the text was hidden it becomes visible now, so
        // the icon changes to visibility_off, the action the next click performs.
        const bool oculto = c->echoMode() == QLineEdit::Password;
        c->setEchoMode(oculto ? QLineEdit::Normal : QLineEdit::Password);
        ojo->setIcon((oculto ? core::MaterialIcon("visibility_off") : core::MaterialIcon("visibility"))
                         .icon(20, theme::color(theme::Rol::textoSecundario)));
    });
    return c;
}

// ---- Basic data ----

EmpleadoDatosBasicosSection::EmpleadoDatosBasicosSection(bool yaTienePin, CambioEmpleado cambiar, QWidget* parent)
    : SeccionEmpleadoForm(std::move(cambiar), parent), _yaTienePin(yaTienePin) {
    setObjectName(QStringLiteral("EmpleadoDatosBasicosSection"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);

    // Column 0 holds the name and column 1 the phone; the rows are label, field and error. That
    // keeps each message directly below its own field, and the equal stretches give both columns
    // the same width.
    auto* rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(14);
    rejilla->setVerticalSpacing(4);
    rejilla->addWidget(etiquetaSeccion(QStringLiteral("NOMBRE EN EL POS"), this), 0, 0);
    _nombre = campo(QStringLiteral("campoNombre"), QStringLiteral("Nombre para el POS"), this);
    rejilla->addWidget(_nombre, 1, 0);
    _errorNombre = errorCampo(QStringLiteral("errorNombre"));
    rejilla->addWidget(_errorNombre, 2, 0);
    rejilla->addWidget(etiquetaSeccion(QStringLiteral("TELÉFONO REAL DEL COLABORADOR"), this), 0, 1);
    _telefono = campo(QStringLiteral("campoTelefono"), QStringLiteral("10 dígitos móviles"), this);
    // The same length validarTelefono asks for. The validator stops extra digits, while a number
    // that is too short is reported only when validar runs.
    soloDigitos(_telefono, 10);
    _telefono->addAction(core::MaterialIcon("phone").icon(18, theme::color(theme::Rol::textoSecundario)),
                         QLineEdit::LeadingPosition);
    rejilla->addWidget(_telefono, 1, 1);
    _errorTelefono = errorCampo(QStringLiteral("errorTelefono"));
    rejilla->addWidget(_errorTelefono, 2, 1);
    rejilla->setColumnStretch(0, 1);
    rejilla->setColumnStretch(1, 1);
    col->addLayout(rejilla);
    // textEdited fires for user input only, not for the setText calls in mostrar, which prevents a
    // loop. The inner lambda copies the text, so it stays valid whenever the receiver applies the
    // change.
    connect(_nombre, &QLineEdit::textEdited, this,
            [this](const QString& t) { _cambiar([t](ValoresEmpleadoForm& v) { v.nombre = t; }); });
    connect(_telefono, &QLineEdit::textEdited, this,
            [this](const QString& t) { _cambiar([t](ValoresEmpleadoForm& v) { v.telefono = t; }); });

    col->addSpacing(8);
    col->addWidget(etiquetaSeccion(QStringLiteral("ROLES ASIGNADOS"), this));
    _roles = new SelectorMultiRolEmpleado(
        [this](const std::vector<UserRole>& roles) {
            _cambiar([roles](ValoresEmpleadoForm& v) {
                v.roles = roles;
                // Choosing the cook role switches the kitchen printer on in the same change.
                // Removing the role does not switch it off, but resolverImpresoraCocina ignores
                // the slot for anyone who is not a cook.
                if (v.tieneCocinero()) {
                    v.cocinaActiva = true;
                }
            });
        },
        this);
    col->addWidget(_roles);

    col->addSpacing(8);
    // _yaTienePin is fixed when the section is built, and validar uses the same value, so the
    // label, the placeholder and the check agree on whether the PIN may stay blank.
    col->addWidget(etiquetaSeccion(_yaTienePin ? QStringLiteral("CAMBIAR PIN DE ACCESO (OPCIONAL · 6 DÍGITOS)")
                                               : QStringLiteral("PIN DE ACCESO LOCAL (6 DÍGITOS)"),
                                   this));
    _pin = campoPinOculto(QStringLiteral("campoPin"), this);
    _pin->setPlaceholderText(_yaTienePin ? QStringLiteral("Dejar vacío para mantener PIN actual")
                                         : QStringLiteral("Ej: 482915"));
    col->addWidget(_pin);
    _errorPin = errorCampo(QStringLiteral("errorPin"));
    col->addWidget(_errorPin);
    connect(_pin, &QLineEdit::textEdited, this,
            [this](const QString& t) { _cambiar([t](ValoresEmpleadoForm& v) { v.pin = t; }); });
}

// The error labels are not touched here; they change only when validar runs.
void EmpleadoDatosBasicosSection::mostrar(const ValoresEmpleadoForm& v) {
    ponerTexto(_nombre, v.nombre);
    ponerTexto(_telefono, v.telefono);
    ponerTexto(_pin, v.pin);
    _roles->mostrar(v.roles);
}

// The three checks run before the result is combined, so all the messages appear at once. Chaining
// the calls with && would stop at the first failing field.
bool EmpleadoDatosBasicosSection::validar(const ValoresEmpleadoForm& v) {
    const QString nombre = validarNombre(v.nombre);
    const QString telefono = validarTelefono(v.telefono);
    const QString pin = validarPin(v.pin, _yaTienePin);
    // The labels are updated even when the text is empty, so a field that has been corrected does
    // not depend on someone else to reset its message.
    mostrarErrorCampo(_errorNombre, nombre);
    mostrarErrorCampo(_errorTelefono, telefono);
    mostrarErrorCampo(_errorPin, pin);
    return nombre.isEmpty() && telefono.isEmpty() && pin.isEmpty();
}

// ---- Permissions ----

EmpleadoPermisosOperativosCard::EmpleadoPermisosOperativosCard(CambioEmpleado cambiar, QWidget* parent)
    : SeccionEmpleadoForm(std::move(cambiar), parent) {
    setObjectName(QStringLiteral("EmpleadoPermisosOperativosCard"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);

    _panelErp = new QFrame(this);
    _panelErp->setObjectName(QStringLiteral("panelErp"));
    _panelErp->setAttribute(Qt::WA_StyledBackground, true);
    // The rule is tied to the object name, so border and background apply to this frame and are
    // not inherited by the labels and fields inside it.
    _panelErp->setStyleSheet(
        theme::hoja("#panelErp { background: @exitoFondo; border: 1px solid @exitoBorde; border-radius: 12px; }"));
    auto* erpCol = new QVBoxLayout(_panelErp);
    erpCol->setContentsMargins(14, 12, 14, 12);
    auto* cabecera = new QHBoxLayout;
    auto* icono = new QLabel(_panelErp);
    icono->setPixmap(core::MaterialIcon("admin_panel_settings").pixmap(20, theme::color(theme::Rol::exitoFuerte)));
    cabecera->addWidget(icono);
    cabecera->addWidget(
        etiquetaFormulario(QStringLiteral("ACCESO A CONSOLA ERP"), 13, core::FontWeight::bold, theme::Rol::exitoTexto),
        1);
    _erp = new ToggleSwitch(_panelErp);
    _erp->setObjectName(QStringLiteral("interruptorErp"));
    cabecera->addWidget(_erp);
    erpCol->addLayout(cabecera);
    // Label, field, error and help text share one container, so mostrar can hide the whole PIN
    // block with a single call when ERP access is off.
    _bloquePinErp = new QWidget(_panelErp);
    auto* pinCol = new QVBoxLayout(_bloquePinErp);
    pinCol->setContentsMargins(0, 4, 0, 0);
    pinCol->addWidget(etiquetaSeccion(QStringLiteral("PIN DE ACCESO ERP (6 DÍGITOS)"), _bloquePinErp));
    _pinErp = campoPinOculto(QStringLiteral("campoPinErp"), _bloquePinErp);
    _pinErp->setPlaceholderText(QStringLiteral("Ej: 731264"));
    pinCol->addWidget(_pinErp);
    _errorPinErp = errorCampo(QStringLiteral("errorPinErp"));
    pinCol->addWidget(_errorPinErp);
    pinCol->addWidget(etiquetaFormulario(QStringLiteral("PIN independiente de 6 dígitos para ingresar a la consola "
                                                        "financiera y autorizar gastos/nóminas."),
                                         12, core::FontWeight::regular, theme::Rol::textoSecundario));
    erpCol->addWidget(_bloquePinErp);
    col->addWidget(_panelErp);
    // The handler only reports the new value. The PIN block appears or disappears when mostrar is
    // next called with it.
    connect(_erp, &ToggleSwitch::clicked, this,
            [this](bool on) { _cambiar([on](ValoresEmpleadoForm& v) { v.accesoErp = on; }); });
    connect(_pinErp, &QLineEdit::textEdited, this,
            [this](const QString& t) { _cambiar([t](ValoresEmpleadoForm& v) { v.pinErp = t; }); });

    // A second panel separate from the ERP one: mostrar hides only the ERP panel by role, while
    // these POS permissions stay visible.
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("panelPermisos"));
    panel->setAttribute(Qt::WA_StyledBackground, true);
    panel->setStyleSheet(
        theme::hoja("#panelPermisos { background: @superficieTenue; border: 1px solid @borde; border-radius: 12px; }"));
    auto* pCol = new QVBoxLayout(panel);
    pCol->setContentsMargins(14, 12, 14, 12);
    pCol->setSpacing(10);
    auto* pCab = new QHBoxLayout;
    auto* pIcono = new QLabel(panel);
    pIcono->setPixmap(core::MaterialIcon("storefront").pixmap(20, theme::color(theme::Rol::textoSecundario)));
    pCab->addWidget(pIcono);
    pCab->addWidget(etiquetaFormulario(QStringLiteral("PERMISOS OPERATIVOS DEL POS"), 13, core::FontWeight::bold,
                                       theme::Rol::textoPrincipal),
                    1);
    pCol->addLayout(pCab);
    // The parent passed is panel and the layout is its own, so the switches end up inside the
    // bordered frame.
    _domicilio = filaInterruptor(
        pCol, QStringLiteral("interruptorDomicilio"), QStringLiteral("Crear pedidos a domicilio / llevar"),
        QStringLiteral("Permite habilitar y cambiar a modalidad Domicilio o Llevar en el POS."), panel);
    _notificaciones = filaInterruptor(
        pCol, QStringLiteral("interruptorNotificaciones"), QStringLiteral("Notificaciones de pedidos entrantes (App)"),
        QStringLiteral("Muestra la campana y alertas de nuevos pedidos entrantes de clientes en la app."), panel);
    col->addWidget(panel);
    connect(_domicilio, &ToggleSwitch::clicked, this,
            [this](bool on) { _cambiar([on](ValoresEmpleadoForm& v) { v.puedeCrearPedidosDomicilio = on; }); });
    connect(_notificaciones, &ToggleSwitch::clicked, this,
            [this](bool on) { _cambiar([on](ValoresEmpleadoForm& v) { v.puedeRecibirNotificacionesApp = on; }); });
}

// Two conditions decide what is seen: the panel depends on the first role, and the PIN block
// inside it on the ERP switch. The PIN text is written even while hidden, so it is in place when
// the block shows again.
void EmpleadoPermisosOperativosCard::mostrar(const ValoresEmpleadoForm& v) {
    _panelErp->setVisible(v.muestraErp());
    _erp->setChecked(v.accesoErp);
    _bloquePinErp->setVisible(v.accesoErp);
    ponerTexto(_pinErp, v.pinErp);
    _domicilio->setChecked(v.puedeCrearPedidosDomicilio);
    _notificaciones->setChecked(v.puedeRecibirNotificacionesApp);
}

bool EmpleadoPermisosOperativosCard::validar(const ValoresEmpleadoForm& v) {
    // The ERP PIN is checked only while its panel applies to the role. Otherwise a short PIN typed
    // before a role change would block the save with a message in a hidden panel.
    const QString error = v.muestraErp() ? validarPinErp(v.pinErp, v.accesoErp) : QString();
    mostrarErrorCampo(_errorPinErp, error);
    return error.isEmpty();
}

// ---- Payroll ----

EmpleadoNominaCard::EmpleadoNominaCard(CambioEmpleado cambiar, QWidget* parent)
    : SeccionEmpleadoForm(std::move(cambiar), parent) {
    setObjectName(QStringLiteral("EmpleadoNominaCard"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    col->addWidget(etiquetaSeccion(QStringLiteral("NÓMINA Y SUELDO BASE (OPCIONAL)"), this));
    auto* fila = new QHBoxLayout;
    fila->setSpacing(10);
    // Kept in a local of the concrete type because the two calls that follow belong to CampoMonto,
    // while the rest of the section uses the field as an ordinary line edit.
    auto* sueldo = campo<CampoMonto>(QStringLiteral("campoSueldo"), QStringLiteral("Sueldo base (ej: 2500)"), this);
    // These settings agree with recortarSueldo, whose pattern has no comma and needs a digit at
    // the start.
    sueldo->setComa(ComaMonto::rechazada);
    sueldo->setExigeDigitoInicial(true);
    _sueldo = sueldo;
    _sueldo->addAction(core::MaterialIcon("attach_money").icon(18, theme::color(theme::Rol::textoSecundario)),
                       QLineEdit::LeadingPosition);
    fila->addWidget(_sueldo, 3);
    _periodo = new QComboBox(this);
    _periodo->setObjectName(QStringLiteral("periodoPago"));
    _periodo->setPlaceholderText(QStringLiteral("Periodo"));
    _periodo->setMinimumHeight(44);
    theme::aplicarEstilo(_periodo, theme::Estilo::campo);
    // The visible text is separate from the item data: the data, such as "semanal", is what goes
    // into periodoPago and what mostrar searches for, so a label can be reworded without affecting
    // stored records.
    _periodo->addItem(QStringLiteral("Diario"), QStringLiteral("diario"));
    _periodo->addItem(QStringLiteral("Semanal"), QStringLiteral("semanal"));
    _periodo->addItem(QStringLiteral("Quincenal"), QStringLiteral("quincenal"));
    _periodo->addItem(QStringLiteral("Mensual"), QStringLiteral("mensual"));
    fila->addWidget(_periodo, 2);
    col->addLayout(fila);
    connect(_sueldo, &QLineEdit::textEdited, this, [this](const QString& t) {
        // A third decimal or a letter never stays in the field.
        const QString recortado = recortarSueldo(t);
        if (recortado != t) {
            // Typing "2500.505" puts "2500.50" back in the field. The call emits no textEdited, so
            // this handler does not run again for its own correction.
            _sueldo->setText(recortado);
        }
        // Reports the trimmed text and not t, so the form's value matches what the field now
        // shows.
        _cambiar([recortado](ValoresEmpleadoForm& v) { v.sueldo = recortado; });
    });
    // activated is emitted for a choice made by the user, not for setCurrentIndex, so mostrar can
    // select an entry without reporting a change.
    connect(_periodo, &QComboBox::activated, this, [this](int i) {
        const QString valor = _periodo->itemData(i).toString();
        _cambiar([valor](ValoresEmpleadoForm& v) { v.periodoPago = valor; });
    });
}

void EmpleadoNominaCard::mostrar(const ValoresEmpleadoForm& v) {
    // Hides the whole section when autoservicio is the first role; the fields below are still
    // filled, so they are current if the role changes back.
    setVisible(v.muestraNomina());
    ponerTexto(_sueldo, v.sueldo);
    // findData returns -1 for a period that is not among the four entries, and the box then shows
    // Semanal. Only the display falls back: v is const here, and its periodoPago keeps its value
    // until the user picks an entry.
    const int i = _periodo->findData(v.periodoPago);
    _periodo->setCurrentIndex(i >= 0 ? i : _periodo->findData(QStringLiteral("semanal")));
}

} // namespace korvel::ui
