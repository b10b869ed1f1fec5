/*
 * Builds three modal dialogs used when a cash register is closed: a confirmation, a PIN
 * authorisation and a choice of which unpaid sales become credit. Each one stores its answer in
 * its own fields and then calls `accept()`, or closes through `reject()`, so a caller checks the
 * dialog's outcome first and reads the answer afterwards. The dialogs share no state with one
 * another, just the small styling helpers at the top. The authorisation dialog is the asynchronous
 * one: its check returns through a future, and its continuation has to cope with the dialog being
 * closed in the meantime. In the sales dialog the set of selected ids is the single source of
 * truth, and a refresh method redraws the texts and checkboxes from it after every change.
 */
#include "app/presentation/screens/caja/widgets/dialogs/dialogos_cierre.h"

#include "app/core/services/pin_hash_helper.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/screens/caja/corte_caja_rules.h"
#include "app/presentation/widgets/etiqueta_elidida.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;

namespace {

// The label is created without a parent, and the layout it is added to gives it one.
// `QColor::name()` writes #rrggbb, so any transparency in `color` is lost.
QLabel* texto(const QString& contenido, double size, FontWeight weight, const QColor& color) {
    auto* label = new QLabel(contenido);
    label->setFont(AppFonts::font(size, weight));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    return label;
}

// Mouse events pass through to the widget beneath, so a click on the text still presses the row
// button that holds it.
QLabel* lineaElidida(const QString& contenido, double size, FontWeight weight, const QColor& color) {
    auto* label = new EtiquetaElidida(contenido);
    label->setFont(AppFonts::font(size, weight));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// `fondo` and `color` go into the sheet after `theme::hoja` has processed it, so they must already
// be CSS colours and not @ names. The object name is how other code can find the button.
QPushButton* boton(const QString& nombre, const QString& etiqueta, const QString& fondo, const QString& color) {
    auto* b = new QPushButton(etiqueta);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(48);
    b->setFont(AppFonts::font(14, FontWeight::bold));
    b->setStyleSheet(theme::hoja("QPushButton { background: %1; color: %2; border: none; border-radius: 12px;"
                                 " padding: 0 16px; }"
                                 "QPushButton:disabled { background: @bordeFuerte; color: @superficieTenue; }")
                         .arg(fondo, color));
    return b;
}

// `ancho` is an upper limit, and the lower one is the smaller of `ancho` and 360. With 460, for
// example, the dialog can be between 360 and 460 wide.
void estiloDialogo(QDialog* d, int ancho) {
    d->setModal(true);
    d->setMaximumWidth(ancho);
    d->setMinimumWidth(qMin(ancho, 360));
    d->setStyleSheet(theme::hoja("QDialog { background: @superficie; }"));
}

} // namespace

// --- confirmation

ConfirmarCierreDialog::ConfirmarCierreDialog(bool imprimir, bool hayConteo, std::function<void(bool)> alCambiar,
                                             QWidget* parent)
    : QDialog(parent) {
    // The dialog takes one of two shapes. With a count it shows Cancel and Confirm. Without one it
    // adds a warning and offers going back, closing uncounted, or confirming a count of zero.
    setObjectName(QStringLiteral("ConfirmarCierreDialog"));
    setWindowTitle(QStringLiteral("¿Cerrar Caja?"));
    estiloDialogo(this, 460);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 22, 24, 20);
    col->setSpacing(14);
    col->addWidget(texto(QStringLiteral("¿Cerrar Caja?"), 20, FontWeight::bold, core::brand::text));
    auto* cuerpo = texto(QStringLiteral("Esta acción archivará tu corte actual. Deberás realizar una nueva apertura de "
                                        "caja antes de poder procesar más ventas."),
                         14, FontWeight::regular, core::brand::textSecondary);
    cuerpo->setWordWrap(true);
    col->addWidget(cuerpo);
    if (!hayConteo) {
        auto* aviso = texto(QStringLiteral("No contaste el efectivo: todas las denominaciones están en 0. Vuelve a "
                                           "contar, o cierra sin conteo: el corte no guardará efectivo contado ni "
                                           "diferencia. Si la caja está vacía, confirma un conteo de ") +
                                core::formatMoney(0) + u'.',
                            14, FontWeight::semiBold, core::brand::warning);
        aviso->setObjectName(QStringLiteral("avisoSinConteo"));
        aviso->setWordWrap(true);
        col->addWidget(aviso);
    }
    auto* fila = new QHBoxLayout;
    fila->addWidget(texto(QStringLiteral("Imprimir ticket de corte"), 14, FontWeight::semiBold, core::brand::text), 1);
    // The kit's switch: a track with its knob, as on every other screen.
    _imprimir = new ToggleSwitch;
    _imprimir->setObjectName(QStringLiteral("imprimirTicket"));
    // Set before the signal is connected, so the starting value is not reported to `alCambiar` as
    // if the user had changed it.
    _imprimir->setChecked(imprimir);
    _imprimir->setCursor(Qt::PointingHandCursor);
    // The choice is reported as soon as the switch moves, not when the dialog is accepted, so a
    // change made before cancelling has already reached the callback.
    connect(_imprimir, &ToggleSwitch::toggled, this, [alCambiar = std::move(alCambiar)](bool valor) {
        if (alCambiar) {
            alCambiar(valor);
        }
    });
    fila->addWidget(_imprimir);
    col->addLayout(fila);
    // The answer is stored before `accept()`, because accepting emits the dialog's signals and a
    // listener may read it right then.
    const auto responder = [this](RespuestaCierreCaja r) {
        _respuesta = r;
        accept();
    };
    if (!hayConteo) {
        // Going back to count is the safe default; each way of closing is a button of its own.
        auto* volver = boton(QStringLiteral("volverAContar"), QStringLiteral("Volver a contar"),
                             theme::css(theme::Rol::superficieApagada), core::brand::text.name());
        auto* sinConteo = boton(QStringLiteral("cerrarSinConteo"), QStringLiteral("Cerrar sin conteo"),
                                core::brand::danger.name(), theme::css(theme::Rol::superficie));
        auto* enCero =
            boton(QStringLiteral("confirmarConteoCero"), QStringLiteral("Confirmar conteo de ") + core::formatMoney(0),
                  theme::css(theme::Rol::superficieApagada), core::brand::text.name());
        volver->setDefault(true);
        connect(volver, &QPushButton::clicked, this, &QDialog::reject);
        connect(sinConteo, &QPushButton::clicked, this, [responder] { responder(RespuestaCierreCaja::sinConteo); });
        // Differs from closing uncounted: this answer states that the cash was counted and came to
        // zero, so the two must remain separate values.
        connect(enCero, &QPushButton::clicked, this, [responder] { responder(RespuestaCierreCaja::contadoEnCero); });
        col->addWidget(volver);
        col->addWidget(sinConteo);
        col->addWidget(enCero);
        // The uncounted shape ends here. Anything added below this point appears only when there
        // is a count.
        return;
    }
    auto* botones = new QHBoxLayout;
    auto* cancelar = boton(QStringLiteral("cancelar"), QStringLiteral("Cancelar"),
                           theme::css(theme::Rol::superficieApagada), core::brand::text.name());
    auto* si = boton(QStringLiteral("siCerrar"), QStringLiteral("Sí, Cerrar Caja"), core::brand::danger.name(),
                     theme::css(theme::Rol::superficie));
    si->setDefault(true);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(si, &QPushButton::clicked, this, [responder] { responder(RespuestaCierreCaja::confirmada); });
    botones->addWidget(cancelar, 1);
    botones->addWidget(si, 1);
    col->addLayout(botones);
}

// --- authorisation

AutorizacionCierreDialog::AutorizacionCierreDialog(AutorizacionCierreServicios servicios, QString nombreCajero,
                                                   bool hayConteo, QString idCorte, double efectivoContado,
                                                   double efectivoEsperado, QWidget* parent)
    : QDialog(parent), _s(std::move(servicios)), _nombreCajero(std::move(nombreCajero)), _hayConteo(hayConteo),
      _idCorte(std::move(idCorte)), _contado(efectivoContado), _esperado(efectivoEsperado) {
    // The name and the id were moved into the fields by the initialiser list, so the body must
    // read `_nombreCajero` and not the emptied parameter.
    setObjectName(QStringLiteral("AutorizacionCierreDialog"));
    setWindowTitle(QStringLiteral("Autorización de Cierre"));
    estiloDialogo(this, 480);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 20, 24, 20);
    col->setSpacing(12);
    auto* cabeza = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("verified_user").pixmap(32, core::brand::primary));
    cabeza->addWidget(icono, 0, Qt::AlignTop);
    auto* titulos = new QVBoxLayout;
    titulos->addWidget(texto(QStringLiteral("Autorización de Cierre"), 18, FontWeight::bold, core::brand::text));
    auto* sub = texto(QStringLiteral("Ingresa tu PIN de 6 dígitos para autorizar el corte"), 13, FontWeight::regular,
                      core::brand::textSecondary);
    sub->setWordWrap(true);
    titulos->addWidget(sub);
    cabeza->addLayout(titulos, 1);
    auto* cerrar = new QToolButton;
    cerrar->setObjectName(QStringLiteral("cerrarAutorizacion"));
    cerrar->setIcon(core::MaterialIcon("close").icon(22, core::brand::textSecondary));
    cerrar->setFixedSize(44, 44);
    cerrar->setToolTip(QStringLiteral("Cerrar"));
    cerrar->setStyleSheet(
        theme::hoja("QToolButton { border: none; border-radius: 22px; background: @superficieApagada; }"));
    connect(cerrar, &QToolButton::clicked, this, &QDialog::reject);
    cabeza->addWidget(cerrar, 0, Qt::AlignTop);
    col->addLayout(cabeza);

    auto* caja = new QFrame;
    caja->setObjectName(QStringLiteral("cajaCajero"));
    caja->setStyleSheet(
        theme::hoja("#cajaCajero { background: @superficieTenue; border: 1px solid @borde; border-radius: 12px; }"));
    auto* cajaFila = new QHBoxLayout(caja);
    cajaFila->setContentsMargins(14, 10, 14, 10);
    cajaFila->addWidget(texto(QStringLiteral("Cajero: ") + _nombreCajero, 14, FontWeight::semiBold, core::brand::text),
                        1);
    // The flag decides, not the amount: a confirmed count of zero is shown as money, while an
    // uncounted close shows the words instead.
    auto* contado = texto(_hayConteo ? core::formatPlainMoney(_contado) : QStringLiteral("Corte Ciego"), 14,
                          FontWeight::bold, core::brand::primary);
    contado->setObjectName(QStringLiteral("contadoAutorizacion"));
    cajaFila->addWidget(contado);
    col->addWidget(caja);

    col->addWidget(texto(QStringLiteral("PIN de Empleado (6 dígitos)"), 13, FontWeight::semiBold, core::brand::text));
    _pin = new QLineEdit;
    _pin->setObjectName(QStringLiteral("pinAutorizacion"));
    _pin->setPlaceholderText(QStringLiteral("Ingresa tu PIN de 6 dígitos"));
    _pin->setEchoMode(QLineEdit::Password);
    _pin->setMaxLength(6);
    _pin->setMinimumHeight(48);
    _pin->setFont(AppFonts::font(18, FontWeight::semiBold));
    _pin->setInputMethodHints(Qt::ImhDigitsOnly);
    // Shorter input has to count as valid too, since QLineEdit emits `returnPressed` only when the
    // validator accepts the text. With exactly six required, Enter after four digits would do
    // nothing; as it is, `validarPin` runs and shows its message.
    _pin->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), _pin));
    connect(_pin, &QLineEdit::returnPressed, this, &AutorizacionCierreDialog::validarPin);
    col->addWidget(_pin);
    _error = texto({}, 12, FontWeight::medium, core::brand::danger);
    _error->setObjectName(QStringLiteral("errorPin"));
    _error->setWordWrap(true);
    _error->hide();
    col->addWidget(_error);
    auto* nota = texto(QStringLiteral("Nota: El cierre se autoriza de inmediato y se enviará una notificación "
                                      "informativa a los administradores."),
                       12, FontWeight::regular, core::brand::textSecondary);
    nota->setWordWrap(true);
    col->addWidget(nota);
    _autorizar = boton(QStringLiteral("autorizarCierre"), QStringLiteral("Autorizar y Cerrar Turno"),
                       core::brand::primary.name(), theme::css(theme::Rol::superficie));
    _autorizar->setIcon(core::MaterialIcon("lock_open").icon(20, theme::color(theme::Rol::textoInverso)));
    // Enter in the PIN field already calls `validarPin`. As an auto-default button this one would
    // also be clicked by the same key press.
    _autorizar->setAutoDefault(false);
    connect(_autorizar, &QPushButton::clicked, this, &AutorizacionCierreDialog::validarPin);
    col->addWidget(_autorizar);
    // Focus is requested from the event loop, after the constructor has returned and the caller
    // has had the chance to show the dialog.
    QTimer::singleShot(0, this, [this] { _pin->setFocus(); });
}

// Uses `isHidden()` and not `isVisible()`, so a message that was set is also returned while the
// dialog itself is not on screen.
QString AutorizacionCierreDialog::error() const {
    return _error->isHidden() ? QString() : _error->text();
}

// An empty text hides the line, which is how an old message is cleared. The parameter hides the
// `texto` helper inside this method.
void AutorizacionCierreDialog::mostrarError(const QString& texto) {
    _error->setText(texto);
    _error->setVisible(!texto.isEmpty());
}

// Runs one check at a time: test the input, lock the button, ask the backend, then either approve
// or unlock with a message. Both Enter and the button lead here.
void AutorizacionCierreDialog::validarPin() {
    // Disabling the button does not stop Enter in the PIN field, so the flag is what keeps a
    // second check from starting.
    if (_verificando) {
        return;
    }
    const QString pin = _pin->text().trimmed();
    if (pin.size() != 6) {
        mostrarError(QStringLiteral("Ingresa tu PIN de 6 dígitos."));
        return;
    }
    // Looked up before the flag is raised, so leaving here does not keep the dialog locked. A
    // missing function and an empty optional both become an empty id.
    const QString idNegocio = _s.idNegocio ? _s.idNegocio().value_or(QString()) : QString();
    if (idNegocio.isEmpty()) {
        return;
    }
    _verificando = true;
    // Counts the checks actually started. Input rejected above does not add to it.
    ++_verificaciones;
    _autorizar->setEnabled(false);
    _autorizar->setIcon(QIcon());
    mostrarError({});
    QFuture<ResultadoPinAutorizacion> consulta;
    if (_s.verificarPin) {
        consulta = _s.verificarPin(idNegocio, pin);
    } else {
        // With no verifier supplied, an already finished future says there is no connection, so
        // the code below has a single path. The promise must be finished before it goes out of
        // scope, or its future would be cancelled and the continuation would not run.
        QPromise<ResultadoPinAutorizacion> p;
        p.start();
        p.addResult(ResultadoPinAutorizacion{ResultadoPinAutorizacion::Estado::sinConexion, {}, {}, {}});
        p.finish();
        consulta = p.future();
    }
    QPointer<AutorizacionCierreDialog> self(this);
    // Handles both a normal answer and a failed call. It keeps its own copies of the business id
    // and the PIN, since the method has returned and the field may have changed by the time it
    // runs.
    const auto terminar = [self, idNegocio, pin](const ResultadoPinAutorizacion& r) {
        // If the dialog was closed while the check was running, the answer is dropped: no alert is
        // sent and no approval is stored.
        if (!self || !self->isVisible()) {
            return;
        }
        using E = ResultadoPinAutorizacion::Estado;
        if (r.estado == E::autorizado) {
            // The approver is the PIN's owner, as the backend names them.
            return self->aprobar(r.id, r.nombre, idNegocio);
        }
        // The operator is read now, not when the check began. On the offline path the approval
        // carries this operator's id and name, because there is no backend answer to take them
        // from.
        const auto operador = self->_s.operador ? self->_s.operador() : std::nullopt;
        // Only an unreachable backend falls back on the stored verifier: a refusal stands (changed PIN, lost role).
        if (r.estado == E::sinConexion && operador &&
            core::PinHashHelper::verifyOfflineVerifier(operador->offlinePinVerifier, pin)) {
            return self->aprobar(operador->id, operador->nombre, idNegocio);
        }
        // Reached only when nobody was approved. The flag, the button and its icon go back to how
        // they were, so another PIN can be tried.
        self->_verificando = false;
        self->_autorizar->setEnabled(true);
        self->_autorizar->setIcon(core::MaterialIcon("lock_open").icon(20, theme::color(theme::Rol::textoInverso)));
        if (r.estado == E::fueraDeTurno) {
            self->mostrarError(QStringLiteral("Tu acceso está bloqueado o fuera de horario de turno."));
        } else if (r.estado == E::error) {
            self->mostrarError(QStringLiteral("Error al verificar PIN: ") + r.error);
        } else {
            // The remaining case, for states not named above. The heavy vibration belongs to this
            // message and not to the shift or error ones.
            self->mostrarError(QStringLiteral("PIN incorrecto. Ingresa tu PIN de 6 dígitos."));
            Haptics::heavy();
        }
    };
    // An exception from the check is turned into an error result and goes through the same
    // handler, so the button is unlocked and the text is shown.
    consulta.then(this, terminar).onFailed(this, [terminar](const std::exception& e) {
        terminar({ResultadoPinAutorizacion::Estado::error, {}, {}, QString::fromUtf8(e.what())});
    });
}

// Common end of the online and offline paths. The alert goes out first, then the result is stored,
// and `accept()` comes last so that listeners find the result in place. Without an alert function
// the approval still goes ahead.
void AutorizacionCierreDialog::aprobar(const QString& id, const QString& nombre, const QString& idNegocio) {
    Haptics::medium();
    if (_s.alertaAdmin) {
        // Nothing counted: the alert carries no count and no difference.
        AlertaCierreCaja a;
        a.idCajero = id;
        a.nombreCajero = nombre;
        a.idNegocio = idNegocio;
        a.idCorte = _idCorte;
        a.efectivoEsperado = _esperado;
        // Both fields stay empty without a count. A count of zero does fill them, so the receiver
        // can tell an empty drawer from one nobody counted.
        if (_hayConteo) {
            a.efectivoContado = _contado;
            a.diferencia = domain::diferenciaCorte(_contado, _esperado);
        }
        // Both values go in through one `arg` call, so a name that happens to contain %2 is not
        // mistaken for the second placeholder.
        a.motivo = QStringLiteral("Cierre de turno autorizado por %1 (Dif: %2)")
                       .arg(nombre, a.diferencia ? core::formatPlainMoney(*a.diferencia) : domain::kSinConteo);
        // `monto` cannot be empty, so it is 0 when nothing was counted. `efectivoContado` is the
        // field that tells this apart from a real zero.
        a.monto = a.efectivoContado.value_or(0.0);
        _s.alertaAdmin(a);
    }
    _resultado = ResultadoAprobacionCierre::aprobado(id, nombre);
    accept();
}

// --- pending sales

VentasPendientesCierreDialog::VentasPendientesCierreDialog(std::vector<domain::Venta> ventas, QWidget* parent)
    : QDialog(parent), _ventas(std::move(ventas)) {
    // Builds the header, one row per sale, and a footer, leaving the texts that depend on the
    // selection blank. `reconstruir` fills them at the end.
    setObjectName(QStringLiteral("VentasPendientesCierreDialog"));
    setWindowTitle(QStringLiteral("Cuentas Pendientes de Cobro"));
    estiloDialogo(this, 560);
    // Its whole width where the window has it (the rows' lines need it); a narrower window narrows it.
    setMinimumWidth(560);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(22, 20, 22, 18);
    col->setSpacing(12);
    auto* cabeza = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("receipt_long").pixmap(30, core::brand::warning));
    cabeza->addWidget(icono, 0, Qt::AlignTop);
    auto* titulos = new QVBoxLayout;
    titulos->addWidget(texto(QStringLiteral("Cuentas Pendientes de Cobro"), 18, FontWeight::bold, core::brand::text));
    auto* linea = texto(QStringLiteral("Marca las que pasan a crédito; las demás siguen pendientes en POS."), 13,
                        FontWeight::regular, core::brand::textSecondary);
    linea->setWordWrap(true);
    titulos->addWidget(linea);
    cabeza->addLayout(titulos, 1);
    col->addLayout(cabeza);

    auto* barra = new QHBoxLayout;
    auto* resumenCol = new QVBoxLayout;
    _resumen = texto({}, 14, FontWeight::bold, core::brand::text);
    _resumen->setObjectName(QStringLiteral("resumenPendientes"));
    _total = texto({}, 13, FontWeight::medium, core::brand::textSecondary);
    _total->setObjectName(QStringLiteral("totalPendientes"));
    resumenCol->addWidget(_resumen);
    resumenCol->addWidget(_total);
    barra->addLayout(resumenCol, 1);
    _todas =
        boton(QStringLiteral("todasACredito"), {}, theme::css(theme::Rol::primarioFondo), core::brand::primary.name());
    _todas->setMinimumHeight(40);
    // Whether everything is selected is worked out at the click, so the button always acts on the
    // current selection. With 2 of 5 marked it selects all five, and with 5 of 5 it clears them.
    connect(_todas, &QPushButton::clicked, this, [this] {
        const bool todas = !_ventas.empty() && _seleccionadas.size() == static_cast<int>(_ventas.size());
        toggleTodas(!todas);
    });
    barra->addWidget(_todas);
    col->addLayout(barra);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("listaPendientes"));
    scroll->setWidgetResizable(true);
    scroll->setMaximumHeight(230);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(core::AppTheme::scrollBarStyleSheet(false));
    _lista = new QWidget;
    auto* filas = new QVBoxLayout(_lista);
    filas->setContentsMargins(0, 0, 8, 0);
    filas->setSpacing(0);
    for (size_t i = 0; i < _ventas.size(); ++i) {
        const auto& v = _ventas[i];
        if (i > 0) {
            auto* div = new QFrame;
            div->setFixedHeight(1);
            div->setStyleSheet(theme::hoja("background: @fondoPagina;"));
            filas->addWidget(div);
        }
        auto* fila = new QPushButton;
        // `reconstruir` finds the row again by this name, so the prefix and the id must be written
        // the same way in both places. The same goes for the names "check" and "estado" inside the
        // row.
        fila->setObjectName(QStringLiteral("venta_") + v.idVenta);
        fila->setCursor(Qt::PointingHandCursor);
        // QPushButton takes its size from its own text and icon, not from a layout placed inside
        // it. This row has neither, so the minimum height is what makes room for its two lines.
        fila->setMinimumHeight(58);
        fila->setStyleSheet(theme::hoja("QPushButton { background: transparent; border: none; text-align: left; }"
                                        "QPushButton:hover { background: @superficieTenue; }"));
        auto* f = new QHBoxLayout(fila);
        f->setContentsMargins(4, 6, 4, 6);
        f->setSpacing(10);
        auto* check = new QCheckBox;
        check->setObjectName(QStringLiteral("check"));
        f->addWidget(check);
        auto* folio = texto(QStringLiteral("#") + v.folio, 11, FontWeight::bold, core::brand::primary);
        // This replaces the whole sheet set by `texto`, so the colour has to be given again.
        folio->setStyleSheet(theme::hoja("color: %1; background: @primarioFondo; border-radius: 6px; padding: 2px 6px;")
                                 .arg(core::brand::primary.name()));
        folio->setAttribute(Qt::WA_TransparentForMouseEvents);
        f->addWidget(folio);
        auto* textos = new QVBoxLayout;
        textos->setSpacing(1);
        // Each line takes the row's width and ends in "…" when it has less, so the row keeps its height.
        auto* mesa = lineaElidida(corte::etiquetaMesa(v), 14, FontWeight::bold, core::brand::text);
        textos->addWidget(mesa);
        auto* detalle = lineaElidida(corte::clienteVenta(v) + QStringLiteral(" · ") +
                                         corte::fechaHoraVenta(v.creadoEn, QDateTime::currentDateTime()),
                                     12, FontWeight::regular, core::brand::textSecondary);
        detalle->setObjectName(QStringLiteral("detallePendiente"));
        textos->addWidget(detalle);
        f->addLayout(textos, 1);
        auto* cifras = new QVBoxLayout;
        auto* monto = texto(core::formatMetaMoney(corte::montoPendiente(v)), 14, FontWeight::bold, core::brand::text);
        monto->setObjectName(QStringLiteral("monto"));
        monto->setAlignment(Qt::AlignRight);
        monto->setAttribute(Qt::WA_TransparentForMouseEvents);
        cifras->addWidget(monto);
        auto* estado = texto({}, 10, FontWeight::bold, core::brand::textSecondary);
        estado->setObjectName(QStringLiteral("estado"));
        estado->setAlignment(Qt::AlignRight);
        estado->setAttribute(Qt::WA_TransparentForMouseEvents);
        cifras->addWidget(estado);
        f->addLayout(cifras);
        // The handlers outlive this loop, so they keep a copy of the id and not a reference to the
        // sale.
        const QString id = v.idVenta;
        // Single entry point for changes to one row: it updates the set and then redraws. Adding
        // an id already present or removing an absent one changes nothing.
        const auto alternar = [this, id](bool marcar) {
            if (marcar) {
                _seleccionadas.insert(id);
            } else {
                _seleccionadas.remove(id);
            }
            reconstruir();
        };
        // The checkbox handles its own clicks and passes on its new state. A click elsewhere on
        // the row reaches the button, which has no state of its own and therefore inverts what the
        // set says.
        connect(check, &QCheckBox::toggled, this, alternar);
        connect(fila, &QPushButton::clicked, this, [this, id, alternar] { alternar(!_seleccionadas.contains(id)); });
        filas->addWidget(fila);
    }
    // Takes up spare height, so a short list stays at the top and its rows do not stretch.
    filas->addStretch();
    scroll->setWidget(_lista);
    col->addWidget(scroll);

    auto* pie = new QHBoxLayout;
    _pieCredito = texto({}, 12, FontWeight::semiBold, core::brand::primary);
    _pieCredito->setObjectName(QStringLiteral("pieCredito"));
    _piePendientes = texto({}, 12, FontWeight::semiBold, core::brand::textSecondary);
    _piePendientes->setObjectName(QStringLiteral("piePendientes"));
    pie->addWidget(_pieCredito, 1);
    pie->addWidget(_piePendientes);
    col->addLayout(pie);
    auto* botones = new QHBoxLayout;
    auto* cancelar = boton(QStringLiteral("cancelar"), QStringLiteral("Cancelar"),
                           theme::css(theme::Rol::superficieApagada), core::brand::text.name());
    _aplicar = boton(QStringLiteral("aplicar"), {}, core::brand::primary.name(), theme::css(theme::Rol::superficie));
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Accepting with nothing marked is a valid answer: `seleccionadas()` is then empty and every
    // sale stays pending.
    connect(_aplicar, &QPushButton::clicked, this, &QDialog::accept);
    botones->addWidget(cancelar, 1);
    botones->addWidget(_aplicar, 2);
    col->addLayout(botones);
    // Has to come last, since it writes to labels, buttons and rows that must all exist by now.
    reconstruir();
}

// The set is emptied first, so the result is everything or nothing whatever was marked before. One
// redraw at the end covers all the rows.
void VentasPendientesCierreDialog::toggleTodas(bool todas) {
    _seleccionadas.clear();
    if (todas) {
        for (const auto& v : _ventas) {
            _seleccionadas.insert(v.idVenta);
        }
    }
    reconstruir();
}

// Goes through `_ventas` and not the set, so the result follows the order shown on screen and not
// the order of clicking. The sales are copies and remain valid after the dialog is destroyed.
std::vector<domain::Venta> VentasPendientesCierreDialog::seleccionadas() const {
    std::vector<domain::Venta> elegidas;
    for (const auto& v : _ventas) {
        if (_seleccionadas.contains(v.idVenta)) {
            elegidas.push_back(v);
        }
    }
    return elegidas;
}

// Derives every text and checkbox from `_ventas` and `_seleccionadas`, and changes neither. Call
// it after each change to the selection, or the screen and the answer will differ.
void VentasPendientesCierreDialog::reconstruir() {
    const int n = static_cast<int>(_ventas.size());
    const int s = static_cast<int>(_seleccionadas.size());
    const bool varias = n >= 2;
    // The second `arg` fills both %2 places, so three sales read "3 cuentas abiertas" and one
    // reads "1 cuenta abierta".
    _resumen->setText(QStringLiteral("%1 cuenta%2 abierta%2").arg(n).arg(varias ? QStringLiteral("s") : QString()));
    // Sums every sale, marked or not, so marking rows does not change it. It uses the same amount
    // function as the rows, which keeps the two in agreement.
    double total = 0;
    for (const auto& v : _ventas) {
        total += corte::montoPendiente(v);
    }
    _total->setText(QStringLiteral("Total: ") + core::formatMetaMoney(total));
    // Without the `n > 0` test an empty list would count as fully selected, since 0 equals 0, and
    // the button would offer to unmark.
    const bool todas = n > 0 && s == n;
    _todas->setText(todas ? QStringLiteral("Desmarcar todas") : QStringLiteral("Todas a crédito"));
    for (const auto& v : _ventas) {
        auto* fila = _lista->findChild<QPushButton*>(QStringLiteral("venta_") + v.idVenta);
        if (fila == nullptr) {
            continue;
        }
        const bool marcada = _seleccionadas.contains(v.idVenta);
        auto* check = fila->findChild<QCheckBox*>(QStringLiteral("check"));
        // Without the blocker, `setChecked` would emit `toggled`, whose handler calls this method
        // again in the middle of the loop.
        const QSignalBlocker bloqueo(check);
        check->setChecked(marcada);
        auto* estado = fila->findChild<QLabel*>(QStringLiteral("estado"));
        estado->setText(marcada ? QStringLiteral("A crédito") : QStringLiteral("Pendiente"));
    }
    _pieCredito->setText(QStringLiteral("%1 a crédito (libera mesa)").arg(s));
    _piePendientes->setText(QStringLiteral("%1 pendientes en POS").arg(n - s));
    // The label spells out what accepting will do. With five sales and two marked it reads
    // "Aplicar (2 crédito · 3 pend.)", and with none marked it says that all stay pending.
    _aplicar->setText(s > 0 ? QStringLiteral("Aplicar (%1 crédito · %2 pend.)").arg(s).arg(n - s)
                            : QStringLiteral("Dejar todas pendientes"));
}

} // namespace korvel::ui
