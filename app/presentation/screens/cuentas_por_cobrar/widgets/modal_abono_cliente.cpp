/*
 * Builds the dialog that collects a payment on a customer's credit, checks the amount and hands it
 * to a FlujoCredito to be recorded. The balance is worked out once, at construction, and the title
 * amount, the quick chips, the starting text of the field and the upper limit in confirmar all use
 * that one figure. Changes of method, group or cash shift end in refrescarNota, which decides
 * whether the cash notice applies. A press on the confirm button goes through confirmar, which
 * picks the operation id and starts the flow; a failure comes back through alFallar and leaves the
 * dialog open for a retry, while success closes it. The close value travels through cerrar to the
 * future that mostrar returned.
 */
#include "app/presentation/screens/cuentas_por_cobrar/widgets/modal_abono_cliente.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/id_derivado.h"
#include "app/core/utils/montos.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/dialogo_credito_kit.h"
#include "app/presentation/screens/cuentas_por_cobrar/widgets/flujos_credito.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/pos/switch_impresion_comprobante.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPromise>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;
namespace kit = dialogo_credito;

// With a voucher, only that voucher counts: 500 with 120 paid leaves 380, and one paid beyond its
// amount gives 0 instead of a negative balance. Without one, the result covers the whole account.
double ModalAbonoCliente::saldoDe(const domain::CreditoCliente& cuenta,
                                  const std::optional<domain::ValeCliente>& vale) {
    if (vale) {
        const double resta = vale->monto - vale->montoPagado;
        return core::compararMontos(resta, 0.0) > 0 ? resta : 0.0;
    }
    // The vouchers still owed are added on top of totalDeuda: 300 of debts and 200 of vouchers
    // make 500.
    return cuenta.totalDeuda + cuenta.totalValesAdeudado();
}

// A chosen voucher gives a fixed text. Otherwise the text depends on two counts, and singular or
// plural is picked for each on its own: two debts and one pending voucher read "2 notas y 1 vale".
QString ModalAbonoCliente::badgeDe(const domain::CreditoCliente& cuenta,
                                   const std::optional<domain::ValeCliente>& vale) {
    if (vale) {
        return QStringLiteral("Vale en efectivo");
    }
    const auto n = static_cast<int>(cuenta.deudas.size());
    // Debts are counted as they come, but a voucher counts only while esPendiente holds, so
    // settled ones left in the list do not show in the badge.
    const auto v = static_cast<int>(
        std::count_if(cuenta.vales.begin(), cuenta.vales.end(), [](const auto& x) { return x.esPendiente(); }));
    if (n >= 1 && v >= 1) {
        return QStringLiteral("%1 %2 y %3 %4")
            .arg(n)
            .arg(n == 1 ? QStringLiteral("nota") : QStringLiteral("notas"))
            .arg(v)
            .arg(v == 1 ? QStringLiteral("vale") : QStringLiteral("vales"));
    }
    // An account with neither debts nor pending vouchers also lands here and reads "0 notas
    // pendientes".
    if (v == 0) {
        return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? QStringLiteral("nota pendiente")
                                                         : QStringLiteral("notas pendientes"));
    }
    // Reached only with no debts and at least one pending voucher, the two earlier branches having
    // taken the other cases.
    return QStringLiteral("%1 %2").arg(v).arg(v == 1 ? QStringLiteral("vale en efectivo")
                                                     : QStringLiteral("vales en efectivo"));
}

// The balance is computed from the members, not from the parameters, which have been moved from by
// then. This relies on _cuenta and _vale being declared before _saldoTotal in the class, since
// members are initialised in declaration order.
ModalAbonoCliente::ModalAbonoCliente(ServiciosDialogosCredito servicios, domain::CreditoCliente cuenta,
                                     std::optional<domain::ValeCliente> vale, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _cuenta(std::move(cuenta)), _vale(std::move(vale)),
      _saldoTotal(saldoDe(_cuenta, _vale)) {
    setObjectName(QStringLiteral("ModalAbonoCliente"));
    // Read before construir, which sets the switch from this value.
    _imprimir = leerImpresion(_s, QString::fromLatin1(kClaveImpresion));
    construir();
    // Balances and groups may change while the dialog is open, so the selector is refilled on each
    // ledger change. Without a ledger it stays hidden.
    if (_s.erp) {
        connect(_s.erp.get(), &ErpProvider::changed, this, &ModalAbonoCliente::refrescarGrupos);
    }
    // The cash notice depends on the open shift, so it is worked out again when the shifts change.
    if (_s.cortes) {
        connect(_s.cortes.get(), &CortesCajaProvider::changed, this, &ModalAbonoCliente::refrescarNota);
    }
    // After the first frame: the ledger's default group.
    QTimer::singleShot(0, this, [this] {
        // A default group replaces _idGrupo only when the ledger resolves one. The refill
        // afterwards is what selects it in the combo, so it has to come second.
        if (_s.erp) {
            if (const auto grupo = _s.erp->resolveDefaultGrupoId()) {
                _idGrupo = grupo;
            }
        }
        refrescarGrupos();
    });
}

// A voucher with a missing or empty folio is titled "Abonar a Vale #S/F"; folio 12 gives "Abonar a
// Vale #12".
QString ModalAbonoCliente::titulo() const {
    if (!_vale) {
        return QStringLiteral("Abono / Liquidar Cartera");
    }
    return QStringLiteral("Abonar a Vale #") +
           (_vale->folio && !_vale->folio->isEmpty() ? *_vale->folio : QStringLiteral("S/F"));
}

QString ModalAbonoCliente::badgeDetalle() const {
    return badgeDe(_cuenta, _vale);
}

// Creates the widgets from top to bottom and applies the initial state last, because elegirMetodo
// and refrescarGrupos touch the method buttons, the group selector and the notice, which must all
// exist by then.
void ModalAbonoCliente::construir() {
    setMinimumWidth(360);
    setMaximumWidth(500);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(22, 18, 22, 18);
    v->setSpacing(12);
    // cabecera hands back its close button through the last argument, so the connection has to
    // follow this call.
    v->addWidget(kit::cabecera("payments", titulo(), _cuenta.clienteNombre, QStringLiteral("cerrarAbono"), &_cerrar));
    connect(_cerrar, &QToolButton::clicked, this, [this] { cerrar(false); });

    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("panelSaldo"));
    panel->setStyleSheet(theme::hoja("#panelSaldo { background: @peligroFondo; border-radius: 14px; }"));
    auto* p = new QHBoxLayout(panel);
    p->setContentsMargins(14, 10, 14, 10);
    auto* saldo = new QVBoxLayout;
    saldo->addWidget(kit::etiqueta(QStringLiteral("Saldo Pendiente Total"), 12, false, Rol::textoSecundario));
    auto* monto = kit::etiqueta(core::formatMoney(_saldoTotal), 22, true, Rol::peligroFuerte);
    monto->setObjectName(QStringLiteral("saldoPendiente"));
    saldo->addWidget(monto);
    p->addLayout(saldo, 1);
    auto* badge = kit::etiqueta(badgeDetalle(), 12, true, Rol::infoTexto);
    badge->setObjectName(QStringLiteral("badgeDetalle"));
    // Setting a style sheet replaces the earlier one, so the label's own style is put in front to
    // keep it.
    badge->setStyleSheet(badge->styleSheet() +
                         theme::hoja(" background: @primarioSuave; border-radius: 10px; padding: 4px 10px;"));
    p->addWidget(badge, 0, Qt::AlignVCenter);
    v->addWidget(panel);

    auto* chips = new QHBoxLayout;
    // A chip only writes its amount into the field; nothing is sent until the user confirms. The
    // amount is captured by value, while _campo is read through this at click time, which is why
    // chips can be made before the field exists.
    const auto chip = [this, chips](const QString& texto, const QString& nombre, double valor) {
        auto* b = kit::botonSecundario(texto, nombre);
        b->setMinimumHeight(34);
        connect(b, &QPushButton::clicked, this, [this, valor] {
            Haptics::selection();
            _campo->setText(core::formatFixed(valor));
        });
        chips->addWidget(b);
        _chips << b;
    };
    chip(QStringLiteral("Liquidar Todo (%1)").arg(core::formatMoney(_saldoTotal)), QStringLiteral("chipLiquidar"),
         _saldoTotal);
    chip(QStringLiteral("50% (%1)").arg(core::formatMoney(_saldoTotal * 0.5)), QStringLiteral("chipMitad"),
         _saldoTotal * 0.5);
    v->addLayout(chips);

    v->addWidget(kit::etiqueta(QStringLiteral("Monto a Abonar (MXN)"), 13, true, Rol::textoPrincipal));
    _campo = kit::campoMonto(QStringLiteral("montoAbono"));
    // The field starts at the full balance, so confirming without typing pays everything: a
    // balance of 500 offers 500, and the half chip changes it to 250.
    _campo->setText(core::formatFixed(_saldoTotal));
    v->addWidget(_campo);

    v->addWidget(kit::etiqueta(QStringLiteral("Método de Pago"), 13, true, Rol::textoPrincipal));
    auto* metodos = new QHBoxLayout;
    // The key is what goes into _metodo and from there into the request, while the text is only
    // shown. Renaming a key also affects the object name and the "efectivo" test in refrescarNota.
    const struct {
        const char* clave;
        const char* texto;
        core::MaterialIcon icono;
    } opciones[] = {{"efectivo", "Efectivo", "payments"},
                    {"tarjeta", "Tarjeta", "credit_card"},
                    {"transferencia", "Transferencia", "account_balance"}};
    for (const auto& o : opciones) {
        auto* b = new QPushButton(QString::fromUtf8(o.texto));
        b->setObjectName(QStringLiteral("metodo_") + QString::fromLatin1(o.clave));
        b->setCheckable(true);
        // Inside a QDialog, an auto-default button can be pressed by Enter; this keeps Enter from
        // changing the method.
        b->setAutoDefault(false);
        b->setMinimumHeight(44);
        b->setCursor(Qt::PointingHandCursor);
        b->setIcon(o.icono.icon(18, theme::color(Rol::textoSecundario)));
        b->setProperty("clave", QString::fromLatin1(o.clave));
        b->setStyleSheet(theme::hoja("QPushButton { background: @superficieApagada; color: @textoSecundario; border: "
                                     "1px solid @borde; border-radius: 12px; font-weight: 600; }"
                                     "QPushButton:checked { background: @primarioFondo; color: @primarioProfundo; "
                                     "border: 2px solid @primarioClaro; font-weight: 700; }"));
        // A click toggles a checkable button before this runs, so pressing the current method
        // would leave it unchecked. elegirMetodo is called even then and checks it again.
        connect(b, &QPushButton::clicked, this, [this, clave = QString::fromLatin1(o.clave)] { elegirMetodo(clave); });
        metodos->addWidget(b, 1);
        _metodos << b;
    }
    v->addLayout(metodos);

    _etiquetaGrupo = kit::etiqueta(QStringLiteral("Ingresar dinero en Cuenta ERP"), 13, true, Rol::textoPrincipal);
    v->addWidget(_etiquetaGrupo);
    _grupos = kit::selectorGrupos(QStringLiteral("grupoErp"));
    // activated fires only for a choice made by the user, so clearing and refilling the combo in
    // refrescarGrupos does not overwrite _idGrupo.
    connect(_grupos, &QComboBox::activated, this, [this](int i) { _idGrupo = _grupos->itemData(i).toString(); });
    v->addWidget(_grupos);

    _notaCaja = kit::nota(QStringLiteral("notaCaja"));
    v->addWidget(_notaCaja);

    _switch = new SwitchImpresionComprobante;
    _switch->setObjectName(QStringLiteral("switchComprobante"));
    _switch->actualizar(_imprimir, QStringLiteral("Imprimir comprobante de abono"), true, theme::color(Rol::primario),
                        std::nullopt);
    // The choice is passed to guardarImpresion on the toggle itself, not on confirmation, so it
    // does not depend on a payment being made.
    connect(_switch, &SwitchImpresionComprobante::cambiado, this, [this](bool imprimir) {
        _imprimir = imprimir;
        _switch->actualizar(_imprimir, QStringLiteral("Imprimir comprobante de abono"), true,
                            theme::color(Rol::primario), std::nullopt);
        guardarImpresion(_s, QString::fromLatin1(kClaveImpresion), imprimir);
    });
    v->addWidget(_switch);

    auto* botones = new QHBoxLayout;
    _cancelar = kit::botonSecundario(QStringLiteral("Cancelar"), QStringLiteral("cancelarAbono"));
    connect(_cancelar, &QPushButton::clicked, this, [this] { cerrar(false); });
    _confirmar =
        kit::botonPrincipal(QStringLiteral("Confirmar Abono"), QStringLiteral("confirmarAbono"), Rol::primario);
    connect(_confirmar, &QPushButton::clicked, this, &ModalAbonoCliente::confirmar);
    botones->addWidget(_cancelar, 1);
    botones->addWidget(_confirmar, 2);
    v->addLayout(botones);

    // Passing the current method checks its button without the haptic tick, which is kept for real
    // changes.
    elegirMetodo(_metodo);
    refrescarGrupos();
}

// The buttons share no exclusive group, so this loop is what keeps exactly one checked, by
// comparing the "clave" property of each with the chosen method.
void ModalAbonoCliente::elegirMetodo(const QString& metodo) {
    if (metodo != _metodo) {
        Haptics::selection();
    }
    _metodo = metodo;
    for (auto* b : _metodos) {
        b->setChecked(b->property("clave").toString() == metodo);
    }
    refrescarNota();
}

void ModalAbonoCliente::refrescarGrupos() {
    // The conditional yields a temporary that the reference keeps alive, so the loop runs over a
    // snapshot of the groups, empty when there is no ledger.
    const auto& grupos = _s.erp ? _s.erp->grupos() : std::vector<domain::GrupoNegocio>{};
    _grupos->clear();
    for (const auto& g : grupos) {
        _grupos->addItem(QStringLiteral("%1 (Balance: %2)").arg(g.nombre, core::formatMoney(g.balance)), g.idGrupo);
    }
    // The refill loses the selection, so it is restored by id and not by position, which may have
    // shifted. An id that is not in the list gives -1, which leaves nothing selected.
    if (_idGrupo) {
        _grupos->setCurrentIndex(_grupos->findData(*_idGrupo));
    }
    _etiquetaGrupo->setVisible(!grupos.empty());
    _grupos->setVisible(!grupos.empty());
    refrescarNota();
}

// The notice needs both conditions: this terminal has a shift for the acting user and the method
// is cash. In the other cases an empty text is set, so switching from cash to card takes the
// message away.
void ModalAbonoCliente::refrescarNota() {
    const bool conCorte = corteDeEstaTerminal(_s, actorCredito(_s)).has_value();
    kit::ponerNota(_notaCaja,
                   conCorte && _metodo == QStringLiteral("efectivo")
                       ? QStringLiteral("Impactará el corte de caja activo en el POS como entrada física de efectivo.")
                       : QString(),
                   Rol::exitoFondo, Rol::exitoTexto);
}

// Runs the checks from cheapest to last, then fixes the operation id, marks the dialog busy and
// starts the flow. An early return leaves the id, the signature and the widgets as they were.
void ModalAbonoCliente::confirmar() {
    if (_procesando) {
        return;
    }
    // The connection check is optional: when no callback was supplied the payment goes on, and
    // when it returns false nothing is sent.
    if (_s.requiereInternet && !_s.requiereInternet(QStringLiteral("registrar pagos o abonos de crédito"))) {
        return;
    }
    const double monto = kit::montoDe(_campo);
    if (monto <= 0) {
        SnackBar::show(this, QStringLiteral("Ingresa un monto válido mayor a 0."), SnackBar::Kind::error);
        return;
    }
    // Paying exactly the balance is allowed. With 500 pending, 500 passes and 600 is refused.
    if (core::compararMontos(monto, _saldoTotal) > 0) {
        SnackBar::show(this, QStringLiteral("El monto no puede superar el saldo pendiente."), SnackBar::Kind::error);
        return;
    }
    // Amount, method and group identify the payment. The print choice is left out, so flipping the
    // switch between attempts does not turn a retry into another operation.
    const QString firma =
        QStringLiteral("%1|%2|%3").arg(core::formatFixed(monto), _metodo, _idGrupo.value_or(QString()));
    // The first press creates an id. Pressing again with 200 in cash after a failure keeps it;
    // changing to 300 creates a new one, since the signature differs. After a partial failure the
    // id is kept whatever the signature says, because the rest must be completed under it.
    if (_idOperacion.isEmpty() || (!_bloqueadoEnParte && firma != _firmaOperacion)) {
        _idOperacion = core::nuevoId();
        _firmaOperacion = firma;
    }
    Haptics::medium();
    ocupado(true);
    PeticionAbono p;
    p.idOperacion = _idOperacion;
    p.cuenta = _cuenta;
    p.vale = _vale;
    p.monto = monto;
    p.saldoTotal = _saldoTotal;
    p.metodoPago = _metodo;
    p.idGrupo = _idGrupo;
    p.imprimir = _imprimir;
    // The services are passed without moving them, as a retry needs them again.
    auto* flujo = FlujoCredito::abonar(_s, std::move(p), this);
    connect(flujo, &FlujoCredito::fallido, this, &ModalAbonoCliente::alFallar);
    // The window is taken before closing, because the dialog may not be usable afterwards. The
    // QPointer turns null if the window itself goes, and then the message is skipped.
    connect(flujo, &FlujoCredito::hecho, this, [this](const QString& texto) {
        QPointer<QWidget> ventana = window();
        cerrar(true);
        if (ventana) {
            SnackBar::show(ventana, texto, SnackBar::Kind::success);
        }
    });
}

// Frees the buttons first so that confirming again is possible. After a partial failure the inputs
// that make up the signature are locked while Confirmar Abono stays enabled; nothing in this class
// lifts that lock, so it lasts as long as the dialog.
void ModalAbonoCliente::alFallar(const QString& texto, bool enParte) {
    ocupado(false);
    if (enParte) {
        // Only the same operation completes it: the amount and the method stay as sent.
        _bloqueadoEnParte = true;
        _campo->setReadOnly(true);
        for (auto* b : _chips + _metodos) {
            b->setEnabled(false);
        }
        _grupos->setEnabled(false);
    }
    SnackBar::show(this, texto, SnackBar::Kind::error);
}

// Keeps the flag that confirmar tests in step with what the user sees, so both change here and not
// separately.
void ModalAbonoCliente::ocupado(bool si) {
    _procesando = si;
    _cancelar->setEnabled(!si);
    _confirmar->setEnabled(!si);
    _confirmar->setText(si ? QStringLiteral("Registrando…") : QStringLiteral("Confirmar Abono"));
}

// A registered payment finishes with true and any other close with an invalid QVariant, which
// mostrar reads as false. When the widget is not inside a BottomSheet nothing happens.
void ModalAbonoCliente::cerrar(bool registrado) {
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->finish(registrado ? QVariant(true) : QVariant());
    }
}

QFuture<bool> ModalAbonoCliente::mostrar(QWidget* contexto, ServiciosDialogosCredito servicios,
                                         domain::CreditoCliente cuenta, std::optional<domain::ValeCliente> vale) {
    // QPromise can only be moved, while the callback may need to be copied, so the promise is held
    // by a shared pointer. The callback's copy also keeps it alive after this function returns.
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    auto* modal = new ModalAbonoCliente(std::move(servicios), std::move(cuenta), std::move(vale));
    abrirModalAdaptable(contexto, modal, [promesa](const QVariant& resultado) {
        // The validity test separates a close without a result from a real answer; the future gets
        // true only from cerrar(true).
        promesa->addResult(resultado.isValid() && resultado.toBool());
        promesa->finish();
    });
    return promesa->future();
}

} // namespace korvel::ui
