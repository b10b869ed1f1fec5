/*
 * Edits the table reservation settings as a draft that is sent in one go by the save button. The
 * switch, the chips and the amount field change only local state and call mostrar, which redraws
 * the card from it; guardar checks the deposit and passes the draft to the provider. The draft is
 * filled once, in the constructor, and later calls to setNegocio refresh nothing but whether a
 * transfer account is configured.
 */
#include "app/presentation/screens/configuracion/widgets/b2c_reservas_mesa_card.h"

#include "app/core/utils/formatters.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/screens/configuracion/widgets/b2c_kit.h"
#include "app/presentation/screens/configuracion/widgets/b2c_tarjetas_reglas.h"
#include "app/presentation/utils/al_terminar_futuro.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace {

// Also passed to marcarGuardando, which needs it to restore the label once a save ends.
const QString kGuardar = QStringLiteral("Guardar configuración de mesas");

} // namespace

B2cReservasMesaCard::B2cReservasMesaCard(std::shared_ptr<NegocioProvider> negocio, const domain::Negocio& n,
                                         QWidget* parent)
    : QFrame(parent), _provider(std::move(negocio)), _activas(n.reservasMesaB2cActivas),
      _duracion(n.duracionReservaMesaMinutos), _aviso(n.minutosAvisoReservaMesa) {
    setObjectName(QStringLiteral("B2cReservasMesaCard"));
    QVBoxLayout* v = cuerpoTarjeta(
        this, QStringLiteral("Reservación de Mesas y Croquis"),
        QStringLiteral("Permite reservar mesas desde App Korvel y configura el avisador morado en el POS."));
    auto fila = b2c_kit::filaInterruptor(QStringLiteral("Reservación de mesas en App Korvel"),
                                         QStringLiteral("reservasMesa"), _activas);
    fila.detalle->setText(QStringLiteral("El cliente elige día, hora, personas y selecciona 1 mesa en tu croquis."));
    _interruptor = fila.interruptor;
    v->addWidget(fila.fila);

    // Groups the deposit and the stay length so that mostrar can hide them together. The warning
    // time further down is added outside it and stays visible with reservations off.
    _detalle = new QWidget;
    auto* d = new QVBoxLayout(_detalle);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(etiquetaFormulario(QStringLiteral("Anticipo por reservación de mesa ($ MXN)"), 13,
                                    core::FontWeight::semiBold, Rol::textoFuerte));
    _anticipo = new CampoMonto;
    _anticipo->setObjectName(QStringLiteral("anticipoMesa"));
    _anticipo->setPlaceholderText(QStringLiteral("0 = Reservación gratuita"));
    _anticipo->setMinimumHeight(44);
    // Filled before textChanged is connected; otherwise mostrar would run here and use chips and
    // labels that do not exist yet.
    _anticipo->setText(core::formatMontoCampo(n.anticipoReservaMesa));
    d->addWidget(_anticipo);
    d->addWidget(etiquetaFormulario(QStringLiteral("Si es mayor a $0, el cliente pagará el anticipo más el markup de "
                                                   "Korvel en la app y el markup se reflejará en tu cuenta Korvel."),
                                    12, core::FontWeight::regular, Rol::textoSecundario));
    _sinTransferencia =
        b2c_kit::aviso(QStringLiteral("Configura tu cuenta de transferencia para que los clientes "
                                      "puedan pagar este anticipo en la app."),
                       Rol::avisoFondo, Rol::avisoBorde, Rol::avisoProfundo, QStringLiteral("mesaSinTransferencia"));
    d->addWidget(_sinTransferencia);
    d->addWidget(etiquetaFormulario(QStringLiteral("Duración estimada de estancia por mesa:"), 13,
                                    core::FontWeight::semiBold, Rol::textoFuerte));
    // A tap only changes the draft. mostrar then marks the chips again, so exactly the chosen
    // value stays checked even if the tap unchecked it.
    _chipsDuracion = b2c_kit::elecciones(
        d, kDuraciones, [](int m) { return QString::number(m) + QStringLiteral(" min"); }, QStringLiteral("duracion_"),
        _duracion,
        [this](int m) {
            _duracion = m;
            mostrar();
        });
    v->addWidget(_detalle);

    v->addWidget(etiquetaFormulario(QStringLiteral("Avisador previo en Croquis de Mesas (POS):"), 13,
                                    core::FontWeight::semiBold, Rol::textoFuerte));
    _textoAviso = etiquetaFormulario({}, 12, core::FontWeight::regular, Rol::textoMedio, QStringLiteral("textoAviso"));
    v->addWidget(_textoAviso);
    _chipsAviso = b2c_kit::elecciones(
        v, kAvisos, [](int m) { return QString::number(m) + QStringLiteral(" min antes"); }, QStringLiteral("aviso_"),
        _aviso,
        [this](int m) {
            _aviso = m;
            mostrar();
        });
    _guardar = b2c_kit::botonGuardar(kGuardar, QStringLiteral("guardarMesas"));
    v->addWidget(_guardar);

    // Here toggled is enough: mostrar never sets the switch, so there is no loop, and the change
    // stays local until it is saved.
    connect(_interruptor, &ToggleSwitch::toggled, this, [this](bool on) {
        _activas = on;
        mostrar();
    });
    // Redraws on every keystroke so that the transfer notice follows the amount being typed.
    connect(_anticipo, &QLineEdit::textChanged, this, [this] { mostrar(); });
    connect(_guardar, &QPushButton::clicked, this, &B2cReservasMesaCard::guardar);
    // Comes last because it reads the transfer state and makes the first call to mostrar, which
    // needs all the widgets.
    setNegocio(n);
}

// Leaves the draft alone, so an update of the business does not discard unsaved edits; for the
// same reason, new reservation values in `negocio` are not shown by this card.
void B2cReservasMesaCard::setNegocio(const domain::Negocio& negocio) {
    _transferencia = negocio.tieneTransferenciaConfigurada();
    mostrar();
}

void B2cReservasMesaCard::mostrar() {
    _detalle->setVisible(_activas);
    // Text that cannot be read as an amount counts as 0 here, without an error, because the user
    // may still be typing; guardar is where it is refused.
    const double tecleado = b2c_tarjetas::montoDe(_anticipo->text()).value_or(0);
    // Typing "50" without a transfer account shows the notice, and clearing the field or
    // configuring the account hides it.
    _sinTransferencia->setVisible(tecleado > 0 && !_transferencia);
    b2c_kit::marcarEleccion(_chipsDuracion, kDuraciones, _duracion);
    b2c_kit::marcarEleccion(_chipsAviso, kAvisos, _aviso);
    _textoAviso->setText(QString::number(_aviso) +
                         QStringLiteral(" minutos antes de la reserva, la mesa cambiará a color morado en el croquis "
                                        "para que el mesero la marque como reservada."));
}

void B2cReservasMesaCard::guardar() {
    if (_guardando) {
        return;
    }
    const QString texto = _anticipo->text().trimmed();
    // A blank field means a free reservation, so it becomes 0 instead of an error. Unreadable text
    // and negative amounts stop the save before anything is marked as pending.
    const std::optional<double> anticipo = texto.isEmpty() ? 0.0 : b2c_tarjetas::montoDe(texto);
    if (!anticipo || *anticipo < 0) {
        SnackBar::show(this, QStringLiteral("Ingresa un anticipo válido (0 para reservación gratis)."),
                       SnackBar::Kind::error);
        return;
    }
    _guardando = true;
    b2c_kit::marcarGuardando(_guardar, true, kGuardar);
    domain::CambiosConfiguracionB2c c;
    // The whole draft is sent, including the deposit and stay length hidden while reservations are
    // off, so those values are kept for when they are turned on again. Edits made after this point
    // wait for the next save.
    c.reservasMesaB2cActivas = _activas;
    c.anticipoReservaMesa = *anticipo;
    c.duracionReservaMesaMinutos = _duracion;
    c.minutosAvisoReservaMesa = _aviso;
    QPointer<B2cReservasMesaCard> yo(this);
    alTerminarFuturo(this, _provider->actualizarConfiguracionB2c(c), [yo](const std::optional<QString>& error) {
        // The card may have been closed while the save was running, and then there is nothing left
        // to update.
        if (!yo) {
            return;
        }
        // Released on both outcomes; after a failure the draft is still in place and can be sent
        // again.
        yo->_guardando = false;
        b2c_kit::marcarGuardando(yo->_guardar, false, kGuardar);
        if (error) {
            SnackBar::show(yo, QStringLiteral("Error al guardar: ") + *error, SnackBar::Kind::error);
            return;
        }
        SnackBar::show(yo, QStringLiteral("Configuración de reservación de mesas guardada."), SnackBar::Kind::success);
    });
}

} // namespace korvel::ui
