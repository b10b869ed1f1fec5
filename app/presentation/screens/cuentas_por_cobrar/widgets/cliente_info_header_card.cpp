/*
 * Builds the header of a debtor's account as one block of widgets that construir() throws away and
 * builds again whenever the operator, profile or staff provider reports a change. The account is
 * held as a member set at construction; each rebuild derives from it and from the providers which
 * buttons, badges and limit rows appear, and stores the matching employee for the payroll action.
 * Editing the name, the vehicles and the payroll record start dialogs, futures or background work
 * that may outlive the card, so their callbacks check a QPointer to the card or its window before
 * touching it.
 */
#include "app/presentation/screens/cuentas_por_cobrar/widgets/cliente_info_header_card.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/utils/formatters.h"
#include "app/domain/repositories/clientes_repository.h"
#include "app/domain/services/claves_telefono.h"
#include "app/platform/link_opener.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/cuentas_por_cobrar/cuentas_por_cobrar_reglas.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/cuenta_tarjetas_kit.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/modal_ajustar_limite_credito.h"
#include "app/presentation/utils/al_terminar_futuro.h"
#include "app/presentation/widgets/capitalizar_palabras.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/pos/modal_identificar_cliente.h"
#include "app/presentation/widgets/pos/selector_vehiculo/selector_vehiculo_modal.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcCuentaCabecera, "korvel.cuentas_por_cobrar", QtInfoMsg)

namespace korvel::ui {

using theme::Rol;
namespace reglas = cuentas_por_cobrar;

namespace {

// The radius of 26 px is half of the fixed 52 px side, which turns the square label into a circle;
// the two numbers have to change together.
QLabel* circuloIniciales(const QString& texto) {
    auto* l = new QLabel(texto);
    l->setObjectName(QStringLiteral("inicialesCliente"));
    l->setFixedSize(52, 52);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(core::AppFonts::font(18, core::FontWeight::bold));
    l->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 26px;")
                         .arg(theme::css(Rol::primarioSuave), theme::css(Rol::primario)));
    return l;
}

// "Nombre del Cliente": answers the trimmed text on "Guardar" (or Enter), none on "Cancelar".
void pedirNombre(QWidget* sobre, const QString& inicial, std::function<void(const QString&)> alGuardar) {
    // The parent is the top-level window rather than the widget that asked, so the dialog is not
    // destroyed with that widget; a null `sobre` gives a dialog with no parent.
    auto* d = new QDialog(sobre != nullptr ? sobre->window() : nullptr);
    d->setObjectName(QStringLiteral("dialogoNombreCliente"));
    // The pointer is not kept after this function returns, so closing the dialog is what frees it,
    // together with the field and buttons its layouts own.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(QStringLiteral("Nombre del Cliente"));
    d->setMaximumWidth(420);
    d->setMinimumWidth(360);
    d->setStyleSheet(
        QStringLiteral("QDialog#dialogoNombreCliente { background: %1; }").arg(theme::css(Rol::superficie)));
    auto* v = new QVBoxLayout(d);
    v->setContentsMargins(22, 20, 22, 18);
    v->setSpacing(14);
    v->addWidget(
        etiquetaFormulario(QStringLiteral("Nombre del Cliente"), 18, core::FontWeight::bold, Rol::textoPrincipal));
    auto* campo = new QLineEdit(inicial);
    campo->setObjectName(QStringLiteral("campoNombreCliente"));
    campo->setPlaceholderText(QStringLiteral("Ej. María González Pérez"));
    campo->addAction(core::MaterialIcon("person").icon(18, theme::color(Rol::textoSecundario)),
                     QLineEdit::LeadingPosition);
    capitalizarPalabras(campo);
    v->addWidget(campo);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    auto* cancelar =
        cuenta_tarjetas::enlace(QStringLiteral("Cancelar"), QStringLiteral("cancelarNombre"), Rol::textoSecundario);
    auto* guardar = cuenta_tarjetas::boton(QStringLiteral("Guardar"), "save", QStringLiteral("guardarNombre"), true);
    // boton() turns autoDefault off, so the default button has to be named explicitly.
    guardar->setDefault(true);
    botones->addWidget(cancelar);
    botones->addWidget(guardar);
    v->addLayout(botones);
    QObject::connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
    QObject::connect(guardar, &QPushButton::clicked, d, &QDialog::accept);
    // Enter in the field and a click on "Guardar" both end in accept(), which leaves a single
    // place, the accepted signal below, where the answer is delivered.
    QObject::connect(campo, &QLineEdit::returnPressed, d, &QDialog::accept);
    // The text is read when the dialog is accepted, not when it is built. Capturing `campo` raw is
    // valid because the dialog owns it and is also the context of the connection: both go
    // together. reject() does not emit accepted, so cancelling calls nothing.
    QObject::connect(d, &QDialog::accepted, d,
                     [campo, alGuardar = std::move(alGuardar)] { alGuardar(campo->text().trimmed()); });
    // open() shows the dialog window-modal and returns at once, so pedirNombre() ends before the
    // user has answered and `alGuardar` must not rely on the caller's locals or on the caller
    // still being alive.
    d->open();
    campo->setFocus();
}

} // namespace

// The share is clamped once here, so painting and colour can rely on 0 to 1: an account at 1.3 of
// its limit is stored as 1.0 and fills the bar without running past its edge.
BarraLimiteCredito::BarraLimiteCredito(double porcentaje, QWidget* parent)
    : QWidget(parent), _porcentaje(std::clamp(porcentaje, 0.0, 1.0)) {
    setObjectName(QStringLiteral("barraLimite"));
    setFixedHeight(7);
}

// The colour rule receives the clamped share, so any use beyond the limit gets the same colour as
// exactly 1.0.
QColor BarraLimiteCredito::colorRelleno() const {
    return theme::color(reglas::colorBarraLimite(_porcentaje));
}

// Paints the full track first and the filled part over it from the left. The 3.5 px radius is half
// of the fixed 7 px height, which gives both shapes round ends.
void BarraLimiteCredito::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF caja = rect();
    p.setBrush(theme::color(Rol::superficieApagada));
    p.drawRoundedRect(caja, 3.5, 3.5);
    // With nothing used the fill is skipped altogether, leaving the bare track.
    if (_porcentaje > 0) {
        p.setBrush(colorRelleno());
        // The width is proportional to the share: 0.25 on a bar 200 px wide fills 50 px.
        p.drawRoundedRect(QRectF(caja.left(), caja.top(), caja.width() * _porcentaje, caja.height()), 3.5, 3.5);
    }
}

ClienteInfoHeaderCard::ClienteInfoHeaderCard(CuentasPorCobrarServicios servicios, domain::CreditoCliente cuenta,
                                             QWidget* parent)
    : QFrame(parent), _s(std::move(servicios)), _cuenta(std::move(cuenta)) {
    setObjectName(QStringLiteral("ClienteInfoHeaderCard"));
    // The selector names this object so that the border and background stay on the card; a bare
    // QFrame rule would also reach the labels inside, since QLabel derives from QFrame.
    setStyleSheet(QStringLiteral("QFrame#ClienteInfoHeaderCard { background: %1; border: 1px solid %2; "
                                 "border-radius: 14px; }")
                      .arg(theme::css(Rol::superficie), theme::css(Rol::borde)));
    // This outer layout lives as long as the card. Only the widget inside it is replaced, because
    // a widget cannot simply be given a second layout while it still has one.
    _raiz = new QVBoxLayout(this);
    _raiz->setContentsMargins(0, 0, 0, 0);
    // Each provider is optional: without one the card still builds, it just has no signal to
    // follow. Using `this` as receiver ends the connections when the card is destroyed.
    if (_s.operador) {
        connect(_s.operador.get(), &ActiveEmpleadoProvider::changed, this, &ClienteInfoHeaderCard::construir);
    }
    if (_s.perfil) {
        connect(_s.perfil.get(), &ProfileProvider::changed, this, &ClienteInfoHeaderCard::construir);
    }
    if (_s.empleados) {
        connect(_s.empleados.get(), &EmpleadosProvider::changed, this, &ClienteInfoHeaderCard::construir);
    }
    // Has to come after `_raiz` is created, since construir() adds its content there.
    construir();
}

// Rebuilds everything from `_cuenta` and the current state of the providers. No pointer to an
// inner widget may be kept across calls, because each call destroys the previous ones.
void ClienteInfoHeaderCard::construir() {
    // Deleting the old content also removes it from `_raiz` and drops its children with their
    // connections, so repeated rebuilds do not pile up. On the first call the pointer is null and
    // delete does nothing.
    delete _contenido;
    _contenido = new QWidget;
    _contenido->setObjectName(QStringLiteral("contenidoCabecera"));
    _raiz->addWidget(_contenido);
    auto* v = new QVBoxLayout(_contenido);
    v->setContentsMargins(18, 16, 18, 16);
    v->setSpacing(12);

    // Read again on every rebuild, so a change of operator or profile shows or hides the payroll
    // and limit buttons.
    const bool admin = esAdministradorCxc(_s);
    // A phone made of blanks counts as none. This flag also guards the dereference of the optional
    // phone further down.
    const bool conTelefono = _cuenta.clienteTelefono && !_cuenta.clienteTelefono->trimmed().isEmpty();
    // With no staff provider the search runs over an empty list. The result is stored in a member
    // because abrirNomina() and empleadoVinculado() use it after the rebuild has finished.
    _vinculado = reglas::empleadoVinculado(_s.empleados ? _s.empleados->empleados() : std::vector<domain::Empleado>{},
                                           _cuenta.clienteTelefono);

    // Identity row.
    auto* identidad = new QHBoxLayout;
    identidad->setSpacing(12);
    identidad->addWidget(circuloIniciales(reglas::iniciales(_cuenta.clienteNombre)), 0, Qt::AlignTop);
    auto* datos = new QVBoxLayout;
    datos->setSpacing(4);
    auto* filaNombre = new QHBoxLayout;
    filaNombre->setSpacing(4);
    filaNombre->addWidget(cuenta_tarjetas::lineaElidida(_cuenta.clienteNombre,
                                                        core::AppFonts::font(18, core::FontWeight::bold),
                                                        Rol::textoPrincipal, QStringLiteral("nombreCliente")));
    // Renaming identifies the customer by phone, and editarNombre() does nothing without digits,
    // so the pencil is offered only when there is a phone.
    if (conTelefono) {
        auto* editar = new IconBtn(
            core::MaterialIcon("edit").icon(16, theme::color(Rol::primario)), [this] { editarNombre(); },
            QStringLiteral("Editar nombre"), nullptr, 36);
        editar->setObjectName(QStringLiteral("editarNombre"));
        filaNombre->addWidget(editar);
    }
    filaNombre->addStretch();
    datos->addLayout(filaNombre);
    if (conTelefono) {
        auto* filaTel = new QHBoxLayout;
        filaTel->setSpacing(6);
        auto* icono = new QLabel;
        icono->setPixmap(core::MaterialIcon("phone").pixmap(14, theme::color(Rol::textoSecundario)));
        filaTel->addWidget(icono);
        filaTel->addWidget(etiquetaFormulario(QStringLiteral("+52 ") + *_cuenta.clienteTelefono, 13,
                                              core::FontWeight::medium, Rol::textoSecundario,
                                              QStringLiteral("telefonoCliente")),
                           1);
        datos->addLayout(filaTel);
    }
    // The stretch of 1 gives the spare width to the name and phone, so the circle and the badges
    // keep their own size.
    identidad->addLayout(datos, 1);
    auto* estados = new QVBoxLayout;
    estados->setSpacing(6);
    estados->addWidget(cuenta_tarjetas::insignia(QStringLiteral("ACTIVO"), Rol::exitoRelleno, Rol::exitoTexto,
                                                 QStringLiteral("insigniaActivo")),
                       0, Qt::AlignRight);
    if (conTelefono && _vinculado) {
        estados->addWidget(cuenta_tarjetas::insignia(reglas::insigniaNomina(*_vinculado), Rol::avisoSuave,
                                                     Rol::avisoTexto, QStringLiteral("insigniaNomina")),
                           0, Qt::AlignRight);
    }
    estados->addStretch();
    identidad->addLayout(estados);
    v->addLayout(identidad);

    // The account's actions.
    if (conTelefono) {
        auto* acciones = new QWidget;
        acciones->setObjectName(QStringLiteral("accionesCuenta"));
        auto* flujo = new FlowLayout(acciones, 8, 8);
        flujo->setContentsMargins(0, 0, 0, 0);
        // Captures by reference, which is fine because it is called only within this block. The
        // cap of 380 px stops a lone button from spreading over a wide card.
        auto agregar = [&](QPushButton* b) {
            b->setMaximumWidth(380);
            flujo->addWidget(b);
        };
        auto* whatsapp = cuenta_tarjetas::boton(QStringLiteral("Enviar estado de cuenta por WhatsApp"), "chat",
                                                QStringLiteral("enviarWhatsApp"), false, Rol::exitoFuerte);
        connect(whatsapp, &QPushButton::clicked, this, &ClienteInfoHeaderCard::enviarWhatsApp);
        agregar(whatsapp);
        auto* autos = cuenta_tarjetas::boton(QStringLiteral("Añadir / Ver autos"), "directions_car",
                                             QStringLiteral("autosCliente"), false);
        connect(autos, &QPushButton::clicked, this, &ClienteInfoHeaderCard::abrirAutos);
        agregar(autos);
        // Only an administrator gets the payroll button; its caption tells whether the phone
        // already matches an employee.
        if (admin) {
            auto* nomina = cuenta_tarjetas::boton(_vinculado ? QStringLiteral("Configurar Nómina / Empleado")
                                                             : QStringLiteral("Dar de alta en Nómina / Empleado"),
                                                  "badge", QStringLiteral("nominaCliente"), false, Rol::avisoTexto);
            connect(nomina, &QPushButton::clicked, this, &ClienteInfoHeaderCard::abrirNomina);
            agregar(nomina);
        }
        v->addWidget(acciones);
    }

    // The credit limit.
    v->addWidget(cuenta_tarjetas::divisor());
    // A missing limit and one of zero or less are treated alike: a limit of 0 shows "LÍMITE DE
    // CRÉDITO", the link "Fijar límite" and the flexible credit text, with no amount and no bar.
    const bool conLimite = _cuenta.limiteCredito && *_cuenta.limiteCredito > 0;
    auto* cabeceraLimite = new QHBoxLayout;
    cabeceraLimite->addWidget(
        etiquetaFormulario(conLimite ? QStringLiteral("LÍMITE TOTAL AUTORIZADO") : QStringLiteral("LÍMITE DE CRÉDITO"),
                           12, core::FontWeight::bold, Rol::textoSecundario, QStringLiteral("tituloLimite")),
        1);
    if (admin) {
        auto* ajustar =
            cuenta_tarjetas::enlace(conLimite ? QStringLiteral("Editar límite") : QStringLiteral("Fijar límite"),
                                    QStringLiteral("ajustarLimite"), Rol::primario);
        // The account is read from the member at the moment of the click, and `this` as context
        // keeps the lambda from running after the card is gone.
        connect(ajustar, &QPushButton::clicked, this,
                [this] { ModalAjustarLimiteCredito::mostrar(this, _s.dialogos, _cuenta); });
        cabeceraLimite->addWidget(ajustar);
    }
    v->addLayout(cabeceraLimite);
    if (conLimite) {
        // Formatted once because the same figure appears beside the amount and again under the
        // bar.
        const QString disponible = QStringLiteral("Disponible: ") + core::formatMoney(_cuenta.disponibleCredito());
        auto* filaMonto = new QHBoxLayout;
        filaMonto->addWidget(etiquetaFormulario(core::formatMoney(*_cuenta.limiteCredito), 20, core::FontWeight::bold,
                                                Rol::textoPrincipal, QStringLiteral("montoLimite")),
                             1);
        auto* disp = etiquetaFormulario(disponible, 13, core::FontWeight::semiBold, Rol::exitoTexto,
                                        QStringLiteral("disponibleLimite"));
        disp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        filaMonto->addWidget(disp);
        v->addLayout(filaMonto);
        // The bar clamps its share, while the text below receives the unclamped value, so the two
        // may differ when the debt exceeds the limit.
        v->addWidget(new BarraLimiteCredito(_cuenta.porcentajeUtilizado()));
        auto* filaUso = new QHBoxLayout;
        filaUso->addWidget(
            etiquetaFormulario(reglas::textoUtilizado(_cuenta.porcentajeUtilizado(), reglas::totalAdeudado(_cuenta)),
                               12, core::FontWeight::medium, Rol::textoSecundario, QStringLiteral("utilizadoLimite")),
            1);
        auto* disp2 = etiquetaFormulario(disponible, 12, core::FontWeight::medium, Rol::textoSecundario,
                                         QStringLiteral("disponibleLimitePie"));
        disp2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        filaUso->addWidget(disp2);
        v->addLayout(filaUso);
    } else {
        v->addWidget(etiquetaFormulario(QStringLiteral("Sin límite fijado (Crédito flexible)"), 13,
                                        core::FontWeight::medium, Rol::textoSecundario, QStringLiteral("sinLimite")));
    }
}

void ClienteInfoHeaderCard::editarNombre() {
    // The digits are taken before the dialog opens and travel by value into the callback, so the
    // update goes to the customer the dialog was opened for. A phone that yields no digits ends
    // the action silently.
    const QString digitos = domain::telefonoLlamada(_cuenta.clienteTelefono.value_or(QString()));
    if (digitos.isEmpty()) {
        return;
    }
    // The dialog answers later, when the card may already be destroyed; the callback then returns
    // without saving.
    QPointer<ClienteInfoHeaderCard> yo(this);
    pedirNombre(this, reglas::nombreInicialDialogo(_cuenta.clienteNombre), [yo, digitos](const QString& nombre) {
        if (!yo) {
            return;
        }
        auto creditos = yo->_s.dialogos.creditos;
        if (!creditos) {
            return;
        }
        // The message is anchored to the window, and the provider rather than the card is the
        // context of the continuation, so the outcome can still be reported if the card disappears
        // while the save is running.
        QWidget* ancla = yo->window();
        QPointer<QWidget> anclaViva(ancla);
        auto futuro = creditos->registrarOActualizarCliente(idNegocioCxc(yo->_s), nombre, digitos);
        // The typed result is dropped by converting to QFuture<void>; only success or failure
        // matters here. An error text means failure, an empty optional means success.
        alTerminarFuturo(creditos.get(), QFuture<void>(futuro), [anclaViva](const std::optional<QString>& error) {
            if (!anclaViva) {
                return;
            }
            if (error) {
                SnackBar::show(anclaViva, QStringLiteral("Error al actualizar nombre: ") + *error,
                               SnackBar::Kind::error);
            } else {
                SnackBar::show(anclaViva, QStringLiteral("Nombre del cliente actualizado."), SnackBar::Kind::success);
            }
        });
    });
}

void ClienteInfoHeaderCard::enviarWhatsApp() {
    // An empty link means there is nothing to send, and the action ends without a message.
    const QString enlace = reglas::enlaceEstadoCuenta(_cuenta, _s.direcciones);
    if (enlace.isEmpty()) {
        return;
    }
    try {
        const QUrl url(enlace);
        // The order matters: the opener must exist, then accept the URL, then report that it
        // opened it. Failing at any of the three steps falls through to the same message.
        if (_s.enlaces && _s.enlaces->canOpen(url) && _s.enlaces->open(url)) {
            return;
        }
        // Reached without an exception; one derived from std::exception takes the branch below,
        // which adds its text to the message.
        SnackBar::show(this, QStringLiteral("No se pudo abrir WhatsApp."), SnackBar::Kind::error);
    } catch (const std::exception& e) {
        SnackBar::show(this, QStringLiteral("Error al abrir WhatsApp: ") + QString::fromUtf8(e.what()),
                       SnackBar::Kind::error);
    }
}

// Opens the vehicle picker with a customer id when one can be had. A stored id is used directly;
// otherwise the customer is looked up or created by phone in the background, and if that fails the
// picker opens with the phone alone.
void ClienteInfoHeaderCard::abrirAutos() {
    const QString clave = domain::telefono10(_cuenta.clienteTelefono);
    // When the phone does not reduce to a key, the stored text is passed on unchanged instead of
    // being lost.
    const std::optional<QString> telefono = clave.isEmpty() ? _cuenta.clienteTelefono : std::optional<QString>(clave);
    // An empty id string is turned into no id, so the test below needs to look at one case only.
    const std::optional<QString> id =
        _cuenta.idCliente && !_cuenta.idCliente->isEmpty() ? _cuenta.idCliente : std::nullopt;
    QPointer<ClienteInfoHeaderCard> yo(this);
    // Shared by the direct and the background path; the check covers a card destroyed while the
    // lookup was running.
    const auto abrir = [yo, telefono](const std::optional<QString>& idCliente) {
        if (yo) {
            SelectorVehiculoModal::mostrar(yo, idCliente, telefono);
        }
    };
    auto clientes = ContextoIdentificacion::predeterminado().clientes;
    // Three cases skip the lookup: the id is already known, there is no key to search by, or there
    // is no repository. In the last two the picker opens without an id.
    if (id || clave.isEmpty() || !clientes) {
        abrir(id);
        return;
    }
    // A debtor known only by phone becomes a customer first, so the vehicles have an owner.
    const QString nombre = _cuenta.clienteNombre;
    // The work lambda holds copies of the repository pointer, key and name and does not touch the
    // card, whose widgets belong to the interface thread.
    enSegundoPlano(
        this,
        [clientes, clave, nombre] {
            // The search comes first so that an existing customer is used as found; the account's
            // name is passed along only when none is found.
            auto cliente = clientes->buscarPorTelefono(clave);
            return cliente ? cliente->id : clientes->obtenerOCrearCliente(nombre, clave).id;
        },
        [abrir](Resultado<QString> r) {
            if (!r.ok()) {
                qCWarning(lcCuentaCabecera).noquote() << "Error resolviendo idCliente para modal de autos:" << r.error;
                // A failed lookup is logged but does not block the user: the picker still opens,
                // identified by phone.
                abrir(std::nullopt);
                return;
            }
            abrir(*r.valor);
        });
}

void ClienteInfoHeaderCard::abrirNomina() {
    // Everything the form needs is copied at the click, because opening may wait for the staff
    // list and a rebuild can replace `_vinculado` meanwhile.
    const QString idNegocio = idNegocioCxc(_s);
    const auto empleado = _vinculado;
    const QString telefono = _cuenta.clienteTelefono.value_or(QString());
    const QString nombre = _cuenta.clienteNombre;
    const QString clave = domain::telefono10(_cuenta.clienteTelefono);
    QPointer<ClienteInfoHeaderCard> yo(this);
    // Kept as a lambda because it runs either at once or after the staff list has loaded; in the
    // second case the card may no longer exist.
    auto abrirFormulario = [yo, empleado, telefono, nombre, clave, idNegocio] {
        if (!yo) {
            return;
        }
        auto creditos = yo->_s.dialogos.creditos;
        EmpleadoFormSheet::open(yo, yo->_s.formularioEmpleado, empleado, nombre, telefono,
                                [yo, creditos, idNegocio, clave](std::optional<bool> resultado) {
                                    // A form closed without an answer counts as not saved. After a
                                    // save, the customer is looked up again through the credit
                                    // provider, which needs both the business id and the phone
                                    // key; lacking either, nothing is requested.
                                    if (resultado.value_or(false) && yo && creditos && !idNegocio.isEmpty() &&
                                        !clave.isEmpty()) {
                                        creditos->buscarClientePorTelefono(idNegocio, clave);
                                    }
                                });
    };
    // An empty staff list is loaded before the form opens, provided the business is known. The
    // load's error is ignored, so the form opens whether or not it succeeded.
    if (!idNegocio.isEmpty() && _s.empleados && _s.empleados->empleados().empty()) {
        alTerminarFuturo(this, _s.empleados->cargarEmpleados(idNegocio),
                         [abrirFormulario](const std::optional<QString>&) { abrirFormulario(); });
        return;
    }
    abrirFormulario();
}

} // namespace korvel::ui
