/*
 * Builds the settings card for order deposits and for booking capacity, interval and deposits, and
 * saves what the user picks. The constructor copies the business's values into fields, the
 * controls change those fields, and mostrar paints the widgets from them; the minimum amount and
 * its tick box have no field and are read from the widgets themselves. Nothing is stored until
 * guardar runs. It sends the deposit rules through NegocioProvider first and, only once that
 * succeeds, the capacity and interval through ModulosProvider if they changed. terminar closes
 * every save that got past validation, with one message for success or failure.
 */
#include "app/presentation/screens/configuracion/widgets/b2c_anticipos_reservas_card.h"

#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/screens/configuracion/widgets/b2c_kit.h"
#include "app/presentation/screens/configuracion/widgets/b2c_tarjetas_reglas.h"
#include "app/presentation/utils/al_terminar_futuro.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace {

// Used to create the button and again at the start and end of a save, so the label has one source.
const QString kGuardar = QStringLiteral("Guardar Anticipos y Reservas");

// Labels the choices in both percentage rows, so 30 reads "30%".
QString porciento(int v) {
    return QString::number(v) + u'%';
}

// The tick is set before the caller connects to toggled, so the initial value triggers no handler
// while the card is still being built. The box has no parent until the caller adds it to a layout.
QCheckBox* casilla(const QString& texto, const QString& nombre, bool marcada) {
    auto* c = new QCheckBox(texto);
    c->setObjectName(nombre);
    c->setChecked(marcada);
    c->setCursor(Qt::PointingHandCursor);
    c->setMinimumHeight(36);
    return c;
}

// The radius of 22 is half the fixed side of 44, which makes the button round; change both
// together. The disabled colours show when mostrar switches a button off at the end of the range.
QPushButton* paso(const QString& texto, const QString& nombre) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setFixedSize(44, 44);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: @textoFuerte; border: 1px solid "
                                 "@bordeFuerte; border-radius: 22px; font-size: 18px; font-weight: 700; } "
                                 "QPushButton:disabled { color: @textoTenue; border-color: @borde; }"));
    return b;
}

// A framed group with a title and a one-line description.
QVBoxLayout* grupo(QVBoxLayout* v, const QString& nombre, const QString& titulo, const QString& descripcion) {
    QFrame* marco = tarjetaFormulario(nombre, Rol::borde);
    QVBoxLayout* cuerpo = cuerpoTarjeta(marco, titulo, descripcion);
    v->addWidget(marco);
    return cuerpo;
}

} // namespace

// Keeps copies of the values it needs from `n`, not a reference, so `n` need only live through
// this call. The stored capacity passes through the same limiter as the step buttons.
B2cAnticiposReservasCard::B2cAnticiposReservasCard(std::shared_ptr<NegocioProvider> negocio,
                                                   std::shared_ptr<ModulosProvider> modulos, const domain::Negocio& n,
                                                   std::function<void(QWidget*)> abrirHorarios, QWidget* parent)
    : QFrame(parent), _provider(std::move(negocio)), _modulos(std::move(modulos)),
      _abrirHorarios(std::move(abrirHorarios)), _idNegocio(n.id), _pedidoActivo(n.b2cAnticipoPedidoObligatorio),
      _porcentajePedido(n.b2cPorcentajeAnticipoPedido), _anticipoRecoger(n.b2cAnticipoRecogerObligatorio),
      _capacidad(b2c_tarjetas::capacidadLimitada(n.capacidadSimultaneaReserva)), _intervalo(n.intervaloReservaMinutos),
      _reservaObligatoria(n.anticipoReservaObligatorio), _porcentajeReserva(n.porcentajeAnticipoReserva) {
    setObjectName(QStringLiteral("B2cAnticiposReservasCard"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    // Created here, but setNegocio decides whether it shows.
    _sinTransferencia =
        b2c_kit::aviso(QStringLiteral("Activa y guarda tu cuenta/tarjeta de transferencia primero para "
                                      "que el anticipo obligatorio aplique en la app cliente."),
                       Rol::avisoFondo, Rol::avisoBorde, Rol::avisoProfundo, QStringLiteral("sinTransferencia"));
    v->addWidget(_sinTransferencia);

    QVBoxLayout* pedidos = grupo(
        v, QStringLiteral("b2cAnticipoPedidos"), QStringLiteral("Reglas de Anticipo en Pedidos"),
        QStringLiteral("Solicita anticipo obligatorio por transferencia en pedidos grandes o al pasar a recoger."));
    auto fila = b2c_kit::filaInterruptor(QStringLiteral("Exigir anticipo en pedidos de productos"),
                                         QStringLiteral("anticipoPedido"), _pedidoActivo);
    fila.detalle->setText(QStringLiteral("Aplica las condiciones de abajo cuando el cliente paga desde Marevia."));
    _pedido = fila.interruptor;
    pedidos->addWidget(fila.fila);
    // Holds everything that depends on the order switch, so mostrar hides it with a single call.
    _detallePedido = new QWidget;
    auto* d = new QVBoxLayout(_detallePedido);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(etiquetaFormulario(QStringLiteral("Porcentaje de anticipo requerido:"), 13, core::FontWeight::semiBold,
                                    Rol::textoFuerte));
    _chipsPedido = b2c_kit::elecciones(d, kPorcentajesPedido, porciento, QStringLiteral("porcentajePedido_"),
                                       _porcentajePedido, [this](int v) {
                                           _porcentajePedido = v;
                                           mostrar();
                                       });
    // An absent minimum counts as 0, and 0 means "no minimum": the box starts unticked.
    const double minimo = n.b2cAnticipoPedidoMontoMinimo.value_or(0);
    _usarMinimo =
        casilla(QStringLiteral("Pedidos mayores a un monto mínimo"), QStringLiteral("usarMinimo"), minimo > 0);
    d->addWidget(_usarMinimo);
    _filaMinimo = new QWidget;
    auto* fm = new QVBoxLayout(_filaMinimo);
    fm->setContentsMargins(0, 0, 0, 0);
    fm->addWidget(etiquetaFormulario(QStringLiteral("Monto mínimo del pedido ($ MXN)"), 13, core::FontWeight::semiBold,
                                     Rol::textoFuerte));
    _minimo = new CampoMonto;
    _minimo->setObjectName(QStringLiteral("montoMinimo"));
    _minimo->setPlaceholderText(QStringLiteral("Ej. 300"));
    _minimo->setMinimumHeight(44);
    // With no stored minimum the field starts at 300, so ticking the box offers an amount that is
    // ready to save. A stored 450 would be shown instead, with the box ticked.
    _minimo->setText(minimo > 0 ? core::formatMontoCampo(minimo) : QStringLiteral("300"));
    fm->addWidget(_minimo);
    d->addWidget(_filaMinimo);
    _recoger = casilla(QStringLiteral("Siempre en pedidos \"Paso a recoger\""), QStringLiteral("anticipoRecoger"),
                       _anticipoRecoger);
    d->addWidget(_recoger);
    d->addWidget(etiquetaFormulario(QStringLiteral("Ideal para asegurar pedidos que preparas antes de que llegue el "
                                                   "cliente."),
                                    12, core::FontWeight::regular, Rol::textoSecundario));
    pedidos->addWidget(_detallePedido);
    connect(_pedido, &ToggleSwitch::toggled, this, [this](bool on) {
        _pedidoActivo = on;
        mostrar();
    });
    // No field is updated here because mostrar and guardar both ask the box for its state.
    connect(_usarMinimo, &QCheckBox::toggled, this, [this] { mostrar(); });
    // Nothing else on the card depends on this tick, so no repaint is needed.
    connect(_recoger, &QCheckBox::toggled, this, [this](bool on) { _anticipoRecoger = on; });

    QVBoxLayout* citas =
        grupo(v, QStringLiteral("b2cReservasCitas"), QStringLiteral("Reservaciones Simultáneas y Citas"),
              QStringLiteral("Controla la capacidad concurrente, intervalos y anticipo para servicios."));
    auto* capacidad = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    textos->addWidget(etiquetaFormulario(QStringLiteral("Reservaciones simultáneas"), 14, core::FontWeight::semiBold,
                                         Rol::textoPrincipal));
    textos->addWidget(etiquetaFormulario(QStringLiteral("Máximo de clientes/citas atendidos a la misma hora."), 12,
                                         core::FontWeight::regular, Rol::textoSecundario));
    capacidad->addLayout(textos, 1);
    _menos = paso(QStringLiteral("−"), QStringLiteral("capacidadMenos"));
    _capacidadTexto =
        etiquetaFormulario({}, 16, core::FontWeight::bold, Rol::textoPrincipal, QStringLiteral("capacidad"));
    // One line and a minimum width keep the step buttons from shifting when, say, 9 becomes 10.
    _capacidadTexto->setWordWrap(false);
    _capacidadTexto->setMinimumWidth(32);
    _capacidadTexto->setAlignment(Qt::AlignCenter);
    _mas = paso(QStringLiteral("+"), QStringLiteral("capacidadMas"));
    capacidad->addWidget(_menos);
    capacidad->addWidget(_capacidadTexto);
    capacidad->addWidget(_mas);
    citas->addLayout(capacidad);
    // Changes only the local value; the repaint then updates the number and enables or disables
    // both step buttons.
    connect(_menos, &QPushButton::clicked, this, [this] {
        _capacidad = b2c_tarjetas::capacidadLimitada(_capacidad - 1);
        mostrar();
    });
    connect(_mas, &QPushButton::clicked, this, [this] {
        _capacidad = b2c_tarjetas::capacidadLimitada(_capacidad + 1);
        mostrar();
    });
    citas->addWidget(etiquetaFormulario(QStringLiteral("Intervalo entre citas (minutos):"), 13,
                                        core::FontWeight::semiBold, Rol::textoFuerte));
    _chipsIntervalo = b2c_kit::elecciones(
        citas, kIntervalos, [](int v) { return QString::number(v) + QStringLiteral(" min"); },
        QStringLiteral("intervalo_"), _intervalo,
        [this](int v) {
            _intervalo = v;
            mostrar();
        });
    auto reserva = b2c_kit::filaInterruptor(QStringLiteral("Anticipo obligatorio en citas/servicios"),
                                            QStringLiteral("anticipoCitas"), _reservaObligatoria);
    _reserva = reserva.interruptor;
    _reservaDetalle = reserva.detalle;
    citas->addWidget(reserva.fila);
    // Unlike the order details, these choices stay visible while their switch is off, and the
    // percentage is saved in either case.
    _chipsReserva = b2c_kit::elecciones(citas, kPorcentajesReserva, porciento, QStringLiteral("porcentajeReserva_"),
                                        _porcentajeReserva, [this](int v) {
                                            _porcentajeReserva = v;
                                            mostrar();
                                        });
    connect(_reserva, &ToggleSwitch::toggled, this, [this](bool on) {
        _reservaObligatoria = on;
        mostrar();
    });
    _guardar = b2c_kit::botonGuardar(kGuardar, QStringLiteral("guardarAnticipos"));
    connect(_guardar, &QPushButton::clicked, this, &B2cAnticiposReservasCard::guardar);
    citas->addWidget(_guardar);
    auto* horarios = new QPushButton(QStringLiteral("Horarios de Atención"));
    horarios->setObjectName(QStringLiteral("abrirHorarios"));
    horarios->setMinimumHeight(44);
    horarios->setCursor(Qt::PointingHandCursor);
    horarios->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: @primario; border: 1px solid "
                                        "@primarioBorde; border-radius: 12px; font-weight: 700; padding: 0 16px; }"));
    // The callback is optional, and calling an empty std::function would throw. The card passes
    // itself as the widget to open over.
    connect(horarios, &QPushButton::clicked, this, [this] {
        if (_abrirHorarios) {
            _abrirHorarios(this);
        }
    });
    citas->addWidget(horarios);
    // Must come last: it leads to mostrar, which uses widgets created throughout the constructor.
    setNegocio(n);
}

// Only the transfer notice follows the business passed in. The edited fields and _idNegocio keep
// their values, so a refresh does not discard unsaved choices.
void B2cAnticiposReservasCard::setNegocio(const domain::Negocio& negocio) {
    _sinTransferencia->setVisible(!negocio.tieneTransferenciaConfigurada());
    mostrar();
}

// Paints from the current state and changes no field, so it can be called after any edit. It needs
// every widget it touches to exist already.
void B2cAnticiposReservasCard::mostrar() {
    _detallePedido->setVisible(_pedidoActivo);
    _filaMinimo->setVisible(_usarMinimo->isChecked());
    b2c_kit::marcarEleccion(_chipsPedido, kPorcentajesPedido, _porcentajePedido);
    b2c_kit::marcarEleccion(_chipsIntervalo, kIntervalos, _intervalo);
    b2c_kit::marcarEleccion(_chipsReserva, kPorcentajesReserva, _porcentajeReserva);
    _capacidadTexto->setText(QString::number(_capacidad));
    // Keeps the steps within 1 to 50: at 1 only plus works, at 50 only minus.
    _menos->setEnabled(_capacidad > 1);
    _mas->setEnabled(_capacidad < 50);
    // arg replaces just "%1" and leaves the last percent sign, so 50 gives "Se requiere transferir
    // 50% para confirmar."
    _reservaDetalle->setText(_reservaObligatoria
                                 ? QStringLiteral("Se requiere transferir %1% para confirmar.").arg(_porcentajeReserva)
                                 : QStringLiteral("Opcional: el cliente puede pagar en establecimiento."));
}

// Saves in two asynchronous stages. _guardando stays set across both, so a second click meanwhile
// does nothing.
void B2cAnticiposReservasCard::guardar() {
    if (_guardando) {
        return;
    }
    // A ticked minimum counts only while the order switch is on; otherwise its text is not
    // checked, as the field is hidden and could not be corrected.
    const bool conMinimo = _pedidoActivo && _usarMinimo->isChecked();
    std::optional<double> minimo;
    if (conMinimo) {
        minimo = b2c_tarjetas::montoDe(_minimo->text());
        // Text that gives no amount, zero and negatives are refused. This happens before
        // _guardando is set, so the user can correct the amount and press save again.
        if (!minimo || !(*minimo > 0)) {
            SnackBar::show(this, QStringLiteral("Ingresa un monto mínimo válido para el anticipo."),
                           SnackBar::Kind::error);
            return;
        }
    }
    _guardando = true;
    b2c_kit::marcarGuardando(_guardar, true, kGuardar);
    domain::CambiosConfiguracionB2c c;
    c.b2cAnticipoPedidoObligatorio = _pedidoActivo;
    c.b2cAnticipoPedidoMontoMinimo = minimo;
    // True exactly when no minimum is sent. With 250 ticked the change carries 250 and false;
    // unticked, it carries no amount and true.
    c.clearAnticipoPedidoMontoMinimo = !conMinimo;
    // With the order switch off this is sent as false, but the field keeps the tick, which is
    // still there if the switch is turned on again.
    c.b2cAnticipoRecogerObligatorio = _pedidoActivo && _anticipoRecoger;
    c.b2cPorcentajeAnticipoPedido = _porcentajePedido;
    c.anticipoReservaObligatorio = _reservaObligatoria;
    c.porcentajeAnticipoReserva = _porcentajeReserva;
    // The card may be destroyed while a save is running, so the callbacks hold a QPointer and test
    // it before touching any member.
    QPointer<B2cAnticiposReservasCard> yo(this);
    alTerminarFuturo(this, _provider->actualizarConfiguracionB2c(c), [yo](const std::optional<QString>& error) {
        if (!yo) {
            return;
        }
        // A failure here ends the save, so capacity and interval are not sent after rejected
        // deposit rules.
        if (error || !yo->_modulos) {
            yo->terminar(error);
            return;
        }
        // Interval and capacity, one after the other on the modules' own queue.
        const auto& actual = yo->_modulos->configuracion();
        // Both comparisons are made before either save starts, so the first save cannot influence
        // whether the second is needed. If neither value differs, the save ends here as a success.
        const bool cambioCapacidad = actual.capacidadSimultaneaReserva != yo->_capacidad;
        const bool cambioIntervalo = actual.intervaloReservaMinutos != yo->_intervalo;
        if (!cambioCapacidad && !cambioIntervalo) {
            yo->terminar(std::nullopt);
            return;
        }
        // Holds the last save started. When both values changed that is the interval's, which the
        // queue runs after the capacity's, so waiting for it covers both.
        QFuture<void> ultimo;
        if (cambioCapacidad) {
            ultimo = yo->_modulos->guardarCapacidadSimultanea(yo->_idNegocio, yo->_capacidad);
        }
        if (cambioIntervalo) {
            ultimo = yo->_modulos->guardarIntervaloReservas(yo->_idNegocio, yo->_intervalo);
        }
        alTerminarFuturo(yo, ultimo, [yo](const std::optional<QString>&) {
            if (!yo) {
                return;
            }
            // The outcome is read from the provider; the callback's own argument is ignored.
            const std::optional<QString> fallo = yo->_modulos->errorMessage();
            if (!fallo) {
                // The business held for the rest of the program reads both columns again.
                (void)yo->_provider->cargarNegocio(yo->_idNegocio);
            }
            yo->terminar(fallo);
        });
    });
}

// An empty `error` means success. Every path that set _guardando must end here, or guardar would
// keep returning early and the card could not save again.
void B2cAnticiposReservasCard::terminar(const std::optional<QString>& error) {
    _guardando = false;
    b2c_kit::marcarGuardando(_guardar, false, kGuardar);
    if (error) {
        SnackBar::show(this, QStringLiteral("Error al guardar: ") + *error, SnackBar::Kind::error);
        return;
    }
    SnackBar::show(this, QStringLiteral("Reglas de anticipo y reservaciones guardadas."), SnackBar::Kind::success);
}

} // namespace korvel::ui
