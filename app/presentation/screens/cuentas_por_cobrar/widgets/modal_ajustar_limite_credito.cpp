/*
 * Lets the user set or remove a customer's credit limit and saves it through the credit state
 * holder. The save button, Enter in the field and "Sin límite" all end in guardar, where 0 stands
 * for no cap. guardar marks the dialog busy, starts the update and handles its answer in a
 * callback: a failure reopens the buttons for another try, and a success closes the dialog and
 * reports on the window behind it. Since the answer may come after the dialog is gone, the
 * callback reaches it only through a guarded pointer.
 */
#include "app/presentation/screens/cuentas_por_cobrar/widgets/modal_ajustar_limite_credito.h"

#include "app/core/utils/formatters.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/dialogo_credito_kit.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;
namespace kit = dialogo_credito;

// Services and account are moved into members first, and the rest of the constructor reads only
// the members.
ModalAjustarLimiteCredito::ModalAjustarLimiteCredito(ServiciosDialogosCredito servicios, domain::CreditoCliente cuenta,
                                                     QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _cuenta(std::move(cuenta)) {
    setObjectName(QStringLiteral("ModalAjustarLimiteCredito"));
    setMinimumWidth(340);
    setMaximumWidth(420);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(22, 18, 22, 18);
    v->setSpacing(12);
    v->addWidget(kit::cabecera("credit_score", QStringLiteral("Límite de Crédito Autorizado"), _cuenta.clienteNombre,
                               QStringLiteral("cerrarLimite"), &_cerrar));
    connect(_cerrar, &QToolButton::clicked, this, &ModalAjustarLimiteCredito::cerrar);
    auto* texto = kit::etiqueta(QStringLiteral("Establece el monto máximo de endeudamiento permitido para este cliente "
                                               "(0 para crédito libre sin tope):"),
                                13, false, Rol::textoMedio);
    texto->setWordWrap(true);
    v->addWidget(texto);
    _campo = kit::campoMonto(QStringLiteral("montoLimite"));
    // A comma is dropped as the limit's own filter has it: a text read as 0 would save "sin tope".
    _campo->setComa(ComaMonto::rechazada);
    // The limit as stored, centavos included, so saving untouched keeps it.
    if (_cuenta.limiteCredito && *_cuenta.limiteCredito > 0) {
        _campo->setText(core::formatMontoCampo(*_cuenta.limiteCredito));
    }
    // Enter takes the same path as the save button, reading the field at that moment.
    connect(_campo, &QLineEdit::returnPressed, this, [this] { guardar(kit::montoDe(_campo)); });
    v->addWidget(_campo);
    auto* botones = new QHBoxLayout;
    _sinLimite = kit::botonSecundario(QStringLiteral("Sin límite"), QStringLiteral("sinLimite"));
    connect(_sinLimite, &QPushButton::clicked, this, [this] { guardar(0.0); });
    _guardar = kit::botonPrincipal(QStringLiteral("Guardar Límite"), QStringLiteral("guardarLimite"), Rol::primario);
    connect(_guardar, &QPushButton::clicked, this, [this] { guardar(kit::montoDe(_campo)); });
    botones->addWidget(_sinLimite, 1);
    botones->addWidget(_guardar, 2);
    v->addLayout(botones);
}

// The focus is set on the next turn of the event loop, once the show event has been handled. With
// the field as context object, the call is dropped if the field is destroyed first.
void ModalAjustarLimiteCredito::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QTimer::singleShot(0, _campo, [c = _campo] { c->setFocus(); });
}

void ModalAjustarLimiteCredito::guardar(double limite) {
    // The buttons are disabled during a save, but Enter in the field still gets here, so this flag
    // is what stops a second update.
    if (_guardando) {
        return;
    }
    QPointer<QWidget> ventana = window();
    // The update is keyed by customer id. A missing id or one made only of blanks cannot be saved,
    // so the dialog closes and the reason is shown on the window, which was taken beforehand for
    // that purpose.
    const QString idCliente = _cuenta.idCliente.value_or(QString()).trimmed();
    if (idCliente.isEmpty()) {
        cerrar();
        if (ventana) {
            SnackBar::show(ventana,
                           QStringLiteral("Este cliente aún no está registrado formalmente en la base de datos."),
                           SnackBar::Kind::error);
        }
        return;
    }
    ocupado(true);
    // The callback's context is the state holder and not this dialog, so it can run after the
    // dialog is destroyed; capturing plain this would then leave a dangling pointer.
    QPointer<ModalAjustarLimiteCredito> yo(this);
    // Owned by the state holder: a save outlives the dialog, and says nothing once it is gone.
    esperarFuturo(
        _s.creditos.get(), _s.creditos->actualizarLimiteCreditoCliente(idCliente, idNegocioCredito(_s), limite),
        [yo, ventana, limite](const Resultado<std::monostate>& r) {
            if (!yo) {
                return;
            }
            // On failure the dialog stays open with the typed limit in place, so the user can
            // simply save again.
            if (!r.ok()) {
                yo->ocupado(false);
                SnackBar::show(yo, QStringLiteral("Error al guardar límite: ") + r.error, SnackBar::Kind::error);
                return;
            }
            yo->cerrar();
            // The message uses the limit captured when the save began, not the field's current
            // text. A limit of 1500 reports the new amount, and 0 reports that the customer has no
            // cap.
            if (ventana) {
                SnackBar::show(ventana,
                               limite > 0
                                   ? QStringLiteral("Límite actualizado a %1 MXN").arg(core::formatPlainMoney(limite))
                                   : QStringLiteral("Cliente configurado sin tope de crédito."),
                               SnackBar::Kind::success);
            }
        });
}

// The field itself stays editable while saving; changes typed then do not affect the update under
// way, which already has its value.
void ModalAjustarLimiteCredito::ocupado(bool si) {
    _guardando = si;
    _sinLimite->setEnabled(!si);
    _guardar->setEnabled(!si);
    _guardar->setText(si ? QStringLiteral("Guardando…") : QStringLiteral("Guardar Límite"));
}

// Finishes without a result, as mostrar registers no callback to receive one.
void ModalAjustarLimiteCredito::cerrar() {
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->finish();
    }
}

// Returns as soon as the dialog is opened, so the caller cannot tell from this call whether a
// limit was saved.
void ModalAjustarLimiteCredito::mostrar(QWidget* contexto, ServiciosDialogosCredito servicios,
                                        domain::CreditoCliente cuenta) {
    abrirModalAdaptable(contexto, new ModalAjustarLimiteCredito(std::move(servicios), std::move(cuenta)));
}

} // namespace korvel::ui
