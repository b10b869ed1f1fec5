/*
 * Builds the form for a cash loan to one customer and sends it to FlujoCredito::prestar as a
 * PeticionVale. The widgets hold the amount and the concept, members hold the group, the print
 * choice and the authoriser, and refrescar copies state and provider data back onto the screen.
 * The main button leads to confirmar, which checks the input and the open register and asks a
 * non-administrator for a PIN, and then to emitir. The flow answers through hecho, which closes
 * the sheet, or through fallido, which frees the buttons for a retry. An unchanged retry keeps its
 * operation id.
 */
#include "app/presentation/screens/cuentas_por_cobrar/widgets/modal_nuevo_vale_cliente.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/id_derivado.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/dialogo_credito_kit.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/flujos_credito.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/pos/switch_impresion_comprobante.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace korvel::ui {

using theme::Rol;
namespace kit = dialogo_credito;

namespace {

// Shortcut amounts in pesos. refrescar pairs _chips[i] with entry i, so the buttons must be
// created in this order, one per entry.
constexpr std::array<int, 6> kMontosRapidos{100, 200, 500, 1000, 1500, 2000};

QString etiquetaBoton(bool imprimir) {
    return imprimir ? QStringLiteral("Emitir Vale e Imprimir") : QStringLiteral("Emitir Vale");
}

} // namespace

// Returns the first usable name, so the result is never empty. A blank name counts as missing: an
// operator whose name is only spaces passes the search on to the staff list. The function members
// of the services may be unset, so each is tested before it is called.
QString ModalNuevoValeCliente::autorizadorDe(const ServiciosDialogosCredito& s) {
    if (const auto o = s.autorizacion.operadorActivo ? s.autorizacion.operadorActivo() : std::nullopt) {
        if (!o->nombre.trimmed().isEmpty()) {
            return o->nombre.trimmed();
        }
    }
    if (s.autorizacion.personal) {
        for (const auto& e : s.autorizacion.personal()) {
            if (e.estadoAcceso && (e.rol == domain::UserRole::admin || e.rol == domain::UserRole::superAdmin) &&
                !e.nombre.trimmed().isEmpty()) {
                return e.nombre.trimmed();
            }
        }
    }
    if (const auto p = s.perfil ? s.perfil() : std::nullopt) {
        // With the profile "La Esquina" and the business "LA ESQUINA" the lower-case forms are
        // equal, so the profile is skipped and "Administrador" is returned. When the business name
        // is unknown, negocio is empty and a nonblank profile name is accepted.
        const QString nombre = p->nombre.trimmed();
        const QString negocio = s.nombreNegocio ? s.nombreNegocio().trimmed() : QString();
        if (!nombre.isEmpty() && nombre.toLower() != negocio.toLower()) {
            return nombre;
        }
    }
    return QStringLiteral("Administrador");
}

ModalNuevoValeCliente::ModalNuevoValeCliente(ServiciosDialogosCredito servicios, domain::CreditoCliente cuenta,
                                             QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _cuenta(std::move(cuenta)) {
    setObjectName(QStringLiteral("ModalNuevoValeCliente"));
    // Must come before construir, which makes the button label and the switch state from this
    // value.
    _imprimir = leerImpresion(_s, QString::fromLatin1(kClaveImpresion));
    construir();
    if (_s.erp) {
        // Both providers feed refrescar, which shows the ledger's groups and the state of the
        // register. With this as receiver, Qt drops the connections when the dialog is destroyed.
        connect(_s.erp.get(), &ErpProvider::changed, this, &ModalNuevoValeCliente::refrescar);
    }
    if (_s.cortes) {
        connect(_s.cortes.get(), &CortesCajaProvider::changed, this, &ModalNuevoValeCliente::refrescar);
    }
    // After the first frame: who authorises, and the ledger's default group.
    QTimer::singleShot(0, this, [this] {
        // Until this runs the name is empty and the box reads "Cargando...". The timer is bound to
        // the dialog, so it does not fire once the dialog is gone.
        _autorizadoPor = autorizadorDe(_s);
        if (_s.erp) {
            const auto predeterminado = _s.idGrupoPredeterminado ? _s.idGrupoPredeterminado() : std::nullopt;
            // If no group resolves, _idGrupo stays unset and the request carries none unless the
            // user picks one.
            if (const auto grupo = _s.erp->resolveDefaultGrupoId(predeterminado)) {
                _idGrupo = grupo;
            }
        }
        refrescar();
    });
}

void ModalNuevoValeCliente::construir() {
    setMinimumWidth(360);
    setMaximumWidth(480);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(22, 18, 22, 18);
    v->setSpacing(12);
    v->addWidget(kit::cabecera("request_quote", QStringLiteral("Nuevo Vale de Crédito en Efectivo"),
                               _cuenta.clienteNombre, QStringLiteral("cerrarVale"), &_cerrar));
    connect(_cerrar, &QToolButton::clicked, this, [this] { cerrar(false); });

    v->addWidget(kit::etiqueta(QStringLiteral("Monto a Desembolsar (MXN) *"), 13, true, Rol::textoPrincipal));
    _campo = kit::campoMonto(QStringLiteral("montoVale"));
    // The amount is kept nowhere but in this field: the shortcut buttons write into it, and
    // confirmar and emitir read it from there.
    connect(_campo, &QLineEdit::textChanged, this, &ModalNuevoValeCliente::refrescar);
    v->addWidget(_campo);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    for (int monto : kMontosRapidos) {
        auto* b = new QPushButton(core::formatMetaMoney(monto));
        b->setObjectName(QStringLiteral("rapido_%1").arg(monto));
        b->setCheckable(true);
        // Inside a QDialog, Qt lets Enter press an auto-default button; a shortcut must not
        // replace the typed amount that way.
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(34);
        b->setStyleSheet(theme::hoja("QPushButton { background: @superficieTenue; color: @textoFuerte; border: 1px "
                                     "solid @bordeFuerte; border-radius: 17px; padding: 0 10px; font-weight: 600; }"
                                     "QPushButton:checked { background: @primarioProfundo; color: @textoInverso; "
                                     "border-color: @primarioProfundo; }"));
        connect(b, &QPushButton::clicked, this, [this, monto] {
            Haptics::selection();
            _campo->setText(QString::number(monto));
        });
        chips->addWidget(b);
        _chips << b;
    }
    chips->addStretch();
    v->addLayout(chips);

    v->addWidget(kit::etiqueta(QStringLiteral("Concepto / Motivo *"), 13, true, Rol::textoPrincipal));
    // The trailing space lets the user go on typing after the name. It is trimmed before sending,
    // so "Prestamo a Ana " goes out as "Prestamo a Ana".
    _concepto = new QLineEdit(QStringLiteral("Prestamo a ") + _cuenta.clienteNombre + QStringLiteral(" "));
    _concepto->setObjectName(QStringLiteral("conceptoVale"));
    _concepto->setPlaceholderText(QStringLiteral("Ej. Prestamo a cliente..."));
    _concepto->setMinimumHeight(42);
    _concepto->installEventFilter(this);
    v->addWidget(_concepto);

    v->addWidget(kit::etiqueta(QStringLiteral("Autorizado Por"), 13, true, Rol::textoPrincipal));
    auto* caja = new QFrame;
    caja->setObjectName(QStringLiteral("cajaAutorizador"));
    caja->setStyleSheet(theme::hoja("#cajaAutorizador { background: @superficieApagada; border: 1px solid @borde; "
                                    "border-radius: 12px; }"));
    auto* h = new QHBoxLayout(caja);
    h->setContentsMargins(12, 8, 12, 8);
    auto* persona = new QLabel;
    persona->setPixmap(core::MaterialIcon("person").pixmap(20, theme::color(Rol::textoSecundario)));
    h->addWidget(persona);
    _autorizador = kit::etiqueta(QStringLiteral("Cargando..."), 14, true, Rol::textoFuerte);
    _autorizador->setObjectName(QStringLiteral("autorizadoPor"));
    h->addWidget(_autorizador, 1);
    auto* candado = new QLabel;
    candado->setPixmap(core::MaterialIcon("lock").pixmap(18, theme::color(Rol::textoTenue)));
    h->addWidget(candado);
    v->addWidget(caja);

    _etiquetaGrupo = kit::etiqueta(QStringLiteral("Cuenta de Salida de Efectivo (ERP)"), 13, true, Rol::textoPrincipal);
    v->addWidget(_etiquetaGrupo);
    _grupos = kit::selectorGrupos(QStringLiteral("grupoErp"));
    // activated fires for a choice made by the user, not for changes made in code. With
    // currentIndexChanged, each rebuild of the list in refrescar would overwrite _idGrupo.
    connect(_grupos, &QComboBox::activated, this, [this](int i) { _idGrupo = _grupos->itemData(i).toString(); });
    v->addWidget(_grupos);

    _nota = kit::nota(QStringLiteral("notaCorte"));
    v->addWidget(_nota);

    _switch = new SwitchImpresionComprobante;
    _switch->setObjectName(QStringLiteral("switchComprobante"));
    connect(_switch, &SwitchImpresionComprobante::cambiado, this, [this](bool imprimir) {
        _imprimir = imprimir;
        // Stored at the moment of the change, so the choice is remembered even if the dialog is
        // then cancelled.
        guardarImpresion(_s, QString::fromLatin1(kClaveImpresion), imprimir);
        refrescar();
    });
    v->addWidget(_switch);

    auto* botones = new QHBoxLayout;
    _cancelar = kit::botonSecundario(QStringLiteral("Cancelar"), QStringLiteral("cancelarVale"));
    connect(_cancelar, &QPushButton::clicked, this, [this] { cerrar(false); });
    _emitir = kit::botonPrincipal(etiquetaBoton(_imprimir), QStringLiteral("emitirVale"), Rol::primarioProfundo);
    connect(_emitir, &QPushButton::clicked, this, &ModalNuevoValeCliente::confirmar);
    botones->addWidget(_cancelar, 1);
    botones->addWidget(_emitir, 2);
    v->addLayout(botones);
    // Has to stay last: refrescar writes to the labels, the group box, the switch and the button
    // created above without checking them for null.
    refrescar();
}

void ModalNuevoValeCliente::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Deferred to the event loop so that the focus is set after the show event has been handled.
    QTimer::singleShot(0, _campo, [c = _campo] { c->setFocus(); });
}

bool ModalNuevoValeCliente::eventFilter(QObject* objeto, QEvent* evento) {
    // The suggested concept is selected whole on focus, so typing replaces it.
    if (objeto == _concepto && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::MouseButtonRelease)) {
        // The selection waits until the field has handled the event itself, because a mouse press
        // places the cursor and would clear a selection made on FocusIn. Focus is checked again
        // since it may have moved on meanwhile. The event is not consumed here, so normal editing
        // goes on.
        QTimer::singleShot(0, _concepto, [c = _concepto] {
            if (c->hasFocus() && !c->text().isEmpty()) {
                c->selectAll();
            }
        });
    }
    return QWidget::eventFilter(objeto, evento);
}

// Reads members and providers and writes widgets, without changing _idGrupo, _imprimir or the
// operation id. It can therefore run after any change, including one that arrives while a voucher
// is being issued.
void ModalNuevoValeCliente::refrescar() {
    const double monto = kit::montoDe(_campo);
    for (int i = 0; i < _chips.size(); ++i) {
        // The mark follows the amount however it was entered: 500 typed by hand marks the 500
        // button, and 750 leaves them all unmarked.
        _chips[i]->setChecked(monto == kMontosRapidos[static_cast<std::size_t>(i)]);
    }
    _autorizador->setText(_autorizadoPor.isEmpty() ? QStringLiteral("Cargando...") : _autorizadoPor);
    const auto& grupos = _s.erp ? _s.erp->grupos() : std::vector<domain::GrupoNegocio>{};
    // Names and balances may have changed, so the list is rebuilt. Clearing it loses the
    // selection, which is then restored by group id, since positions may have shifted.
    _grupos->clear();
    for (const auto& g : grupos) {
        _grupos->addItem(QStringLiteral("%1 (Balance: %2)").arg(g.nombre, core::formatPlainMoney(g.balance)),
                         g.idGrupo);
    }
    if (_idGrupo) {
        _grupos->setCurrentIndex(_grupos->findData(*_idGrupo));
    }
    _etiquetaGrupo->setVisible(!grupos.empty());
    _grupos->setVisible(!grupos.empty());
    // The cash leaves this terminal's register; without one no voucher is handed out.
    if (corteDeEstaTerminal(_s, actorCredito(_s))) {
        kit::ponerNota(_nota, QStringLiteral("Registrará una salida de efectivo en el turno de caja activo."),
                       Rol::avisoFondo, Rol::avisoProfundo);
    } else {
        kit::ponerNota(_nota, QStringLiteral("No hay ninguna caja activa seleccionada para entregar este vale."),
                       Rol::primarioFondo, Rol::infoTexto);
    }
    _switch->actualizar(_imprimir, QStringLiteral("Imprimir comprobante de vale"), true, theme::color(Rol::primario),
                        std::nullopt);
    // During an operation the button reads "Emitiendo…", and a provider change must not replace
    // that text.
    if (!_procesando) {
        _emitir->setText(etiquetaBoton(_imprimir));
    }
}

// Checks run before anything is sent, and a failed one leaves the form as it was. Both routes end
// in emitir: administrators go there directly, others after a PIN.
void ModalNuevoValeCliente::confirmar() {
    if (_procesando) {
        return;
    }
    const double monto = kit::montoDe(_campo);
    if (monto <= 0) {
        SnackBar::show(this, QStringLiteral("Ingresa un monto válido mayor a 0."), SnackBar::Kind::error);
        return;
    }
    if (_concepto->text().trimmed().isEmpty()) {
        SnackBar::show(this, QStringLiteral("El concepto es obligatorio."), SnackBar::Kind::error);
        return;
    }
    const ActorCredito actor = actorCredito(_s);
    // Refused before the PIN: there is no register here to take the cash from.
    if (!corteDeEstaTerminal(_s, actor)) {
        SnackBar::show(this, QStringLiteral("No hay ninguna caja activa seleccionada para entregar este vale."),
                       SnackBar::Kind::error);
        return;
    }
    // An administrator needs no PIN. The name can be empty here only before the constructor's
    // deferred lookup has run, hence the fallback. An empty id is sent as no id rather than as an
    // empty string.
    if (actor.esAdministrador) {
        QString autorizador = _autorizadoPor.trimmed();
        if (autorizador.isEmpty()) {
            autorizador = actor.nombre.isEmpty() ? QStringLiteral("Administrador") : actor.nombre;
        }
        emitir(autorizador, actor.id.isEmpty() ? std::nullopt : std::optional(actor.id));
        return;
    }
    const QString resumen =
        _cuenta.clienteNombre + QStringLiteral(" • ") + core::formatPlainMoney(monto) + QStringLiteral(" MXN");
    // The dialog may be destroyed while the PIN prompt is open, so the callback holds a guarded
    // pointer instead of this.
    QPointer<ModalNuevoValeCliente> yo(this);
    esperarFuturo(this,
                  DialogoConfirmarPinCajero::mostrar(
                      this, _s.autorizacion, resumen,
                      QStringLiteral("Ingresa tu PIN de cajero para autorizar la salida de efectivo"),
                      QStringLiteral("Confirmar Emisión de Vale")),
                  [yo, actor](const Resultado<std::optional<ResultadoPinCajero>>& r) {
                      // Three outcomes end here besides a destroyed dialog: the future failed, it
                      // brought no value, or its value is an empty result.
                      if (!yo || !r.ok() || !r.valor || !r.valor->has_value()) {
                          return; // cancelled: nothing happens
                      }
                      const ResultadoPinCajero& pin = **r.valor;
                      // The person who entered the PIN replaces the suggested authoriser, on
                      // screen and in the request.
                      yo->_autorizadoPor = pin.nombreEmpleado;
                      yo->refrescar();
                      // The voucher is recorded under the employee who gave the PIN; the acting
                      // user's id stands in when the result has none.
                      const QString idUsuario = pin.idEmpleado.isEmpty() ? actor.id : pin.idEmpleado;
                      yo->emitir(pin.nombreEmpleado, idUsuario.isEmpty() ? std::nullopt : std::optional(idUsuario));
                  });
}

// Reads the form again, settles the operation id and starts the flow. The caller has already
// validated the amount, the concept and the register.
void ModalNuevoValeCliente::emitir(const QString& autorizadoPor, const std::optional<QString>& idUsuario) {
    const double monto = kit::montoDe(_campo);
    const QString concepto = _concepto->text().trimmed();
    // Fingerprint of what makes this loan the same loan. The authoriser and the print choice are
    // left out, so a retry that differs only in those keeps its id. One arg call fills all three
    // places, so a "%3" typed into the concept is not substituted.
    const QString firma =
        QStringLiteral("%1|%2|%3").arg(core::formatFixed(monto), concepto, _idGrupo.value_or(QString()));
    // After a plain failure, sending 500 again with the same concept and group reuses the id,
    // while changing it to 200 makes a new one. Once an operation is partly done the id is kept
    // whatever the fingerprint says, because a new id would start a second loan.
    if (_idOperacion.isEmpty() || (!_bloqueadoEnParte && firma != _firmaOperacion)) {
        _idOperacion = core::nuevoId();
        _firmaOperacion = firma;
    }
    Haptics::medium();
    ocupado(true);
    PeticionVale p;
    p.idOperacion = _idOperacion;
    p.cuenta = _cuenta;
    p.monto = monto;
    p.concepto = concepto;
    p.autorizadoPor = autorizadoPor;
    p.idUsuario = idUsuario;
    p.idGrupo = _idGrupo;
    p.imprimir = _imprimir;
    auto* flujo = FlujoCredito::prestar(_s, std::move(p), this);
    connect(flujo, &FlujoCredito::fallido, this, &ModalNuevoValeCliente::alFallar);
    connect(flujo, &FlujoCredito::hecho, this, [this](const QString& texto) {
        // The window is taken before closing because the message has to outlive this dialog. The
        // busy state is not lifted on success, so the button cannot issue a second voucher while
        // the sheet closes.
        QPointer<QWidget> ventana = window();
        cerrar(true);
        if (ventana) {
            SnackBar::show(ventana, texto, SnackBar::Kind::success);
        }
    });
}

void ModalNuevoValeCliente::alFallar(const QString& texto, bool enParte) {
    // Comes first so that the user can press the button again, also after a partial failure.
    ocupado(false);
    if (enParte) {
        // Only the same operation completes it: amount and concept stay as sent.
        _bloqueadoEnParte = true;
        _campo->setReadOnly(true);
        _concepto->setReadOnly(true);
        // A read-only line edit still accepts setText from code, so the shortcut buttons must be
        // disabled too or they would change the locked amount. Nothing lifts this lock while the
        // dialog lives.
        for (auto* b : _chips) {
            b->setEnabled(false);
        }
        _grupos->setEnabled(false);
    }
    SnackBar::show(this, texto, SnackBar::Kind::error);
}

// _procesando also makes confirmar return at once and keeps refrescar off the button text, so flag
// and button must change together.
void ModalNuevoValeCliente::ocupado(bool si) {
    _procesando = si;
    _cancelar->setEnabled(!si);
    _emitir->setEnabled(!si);
    _emitir->setText(si ? QStringLiteral("Emitiendo…") : etiquetaBoton(_imprimir));
}

void ModalNuevoValeCliente::cerrar(bool creado) {
    if (auto* hoja = BottomSheet::of(this)) {
        // An invalid QVariant stands for "nothing created", which mostrar turns into false.
        // Outside a BottomSheet there is nothing to finish and the call does nothing.
        hoja->finish(creado ? QVariant(true) : QVariant());
    }
}

QFuture<bool> ModalNuevoValeCliente::mostrar(QWidget* contexto, ServiciosDialogosCredito servicios,
                                             domain::CreditoCliente cuenta) {
    // QPromise can be moved but not copied; the shared pointer lets the callback own it after this
    // function has returned.
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    auto* modal = new ModalNuevoValeCliente(std::move(servicios), std::move(cuenta));
    abrirModalAdaptable(contexto, modal, [promesa](const QVariant& resultado) {
        // The result must be added before finish, since a finished promise ignores later results.
        // Closing without a voucher gives false, so the waiting caller still gets an answer.
        promesa->addResult(resultado.isValid() && resultado.toBool());
        promesa->finish();
    });
    return promesa->future();
}

} // namespace korvel::ui
