/*
 * Builds three stacked cards for delivery and pick-up and saves their values through the business
 * provider. Widgets are drawn from _negocio, the last business received: a tap starts an
 * asynchronous save without touching that copy, and new values arrive through setNegocio. mostrar
 * redraws switches, chips and notices, while ponerTextos fills the two amount fields separately so
 * that a redraw does not erase typing. Save callbacks hold a QPointer because the card may be
 * destroyed before the answer comes.
 */
#include "app/presentation/screens/configuracion/widgets/b2c_entregas_envio_card.h"

#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/settings_provider.h"
#include "app/presentation/screens/configuracion/widgets/b2c_kit.h"
#include "app/presentation/screens/configuracion/widgets/b2c_tarjetas_reglas.h"
#include "app/presentation/utils/al_terminar_futuro.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace {

// Shared by the button's creation and both marcarGuardando calls, so the label comes back
// unchanged after "Guardando...".
const QString kGuardarEnvio = QStringLiteral("Guardar Envío");

// Zero is shown as an empty field, which lets the placeholder explain what leaving it blank means;
// guardarTarifas reads a blank fee back as 0.
QString textoMonto(double monto) {
    return monto > 0 ? core::formatMontoCampo(monto) : QString();
}

// Adds the label and then the field to the layout, which gives them their parent; the returned
// pointer is for access only and must not be deleted by the caller.
CampoMonto* campoMonto(QVBoxLayout* v, const QString& etiqueta, const QString& pista, const QString& nombre) {
    v->addWidget(etiquetaFormulario(etiqueta, 13, core::FontWeight::semiBold, Rol::textoFuerte));
    auto* campo = new CampoMonto;
    campo->setObjectName(nombre);
    campo->setPlaceholderText(pista);
    campo->setMinimumHeight(44);
    v->addWidget(campo);
    return campo;
}

} // namespace

B2cEntregasEnvioCard::B2cEntregasEnvioCard(std::shared_ptr<NegocioProvider> negocio,
                                           std::shared_ptr<SettingsProvider> settings, const domain::Negocio& inicial,
                                           QWidget* parent)
    : QWidget(parent), _provider(std::move(negocio)), _settings(std::move(settings)), _negocio(inicial) {
    setObjectName(QStringLiteral("B2cEntregasEnvioCard"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);

    QFrame* modos = tarjetaFormulario(QStringLiteral("b2cModalidades"));
    QVBoxLayout* m = cuerpoTarjeta(modos, QStringLiteral("Modalidades de Venta en App"),
                                   QStringLiteral("Define cómo pueden recibir o recoger sus pedidos tus clientes."));
    auto domicilio = b2c_kit::filaInterruptor(QStringLiteral("Envío a domicilio"), QStringLiteral("domicilio"),
                                              _negocio.b2cDomicilioHabilitado);
    auto recoger = b2c_kit::filaInterruptor(QStringLiteral("Paso a recoger en local"), QStringLiteral("recoger"),
                                            _negocio.b2cRecogerHabilitado);
    _domicilio = domicilio.interruptor;
    _domicilioDetalle = domicilio.detalle;
    _recoger = recoger.interruptor;
    _recogerDetalle = recoger.detalle;
    m->addWidget(domicilio.fila);
    m->addWidget(recoger.fila);
    _soloRecoger = b2c_kit::aviso(QStringLiteral("Modo activo: Solo pasar a recoger. Los clientes pagarán en efectivo "
                                                 "al llegar o por transferencia (si está configurada)."),
                                  Rol::exitoFondo, Rol::exitoBorde, Rol::exitoTexto, QStringLiteral("soloRecoger"));
    m->addWidget(_soloRecoger);
    // Listens to clicked and not toggled: mostrar calls setChecked, which would emit toggled and
    // start another save. Each handler sends the new state of its own switch together with the
    // held state of the other.
    connect(_domicilio, &ToggleSwitch::clicked, this,
            [this](bool on) { cambiarModalidad(on, _negocio.b2cRecogerHabilitado); });
    connect(_recoger, &ToggleSwitch::clicked, this,
            [this](bool on) { cambiarModalidad(_negocio.b2cDomicilioHabilitado, on); });
    v->addWidget(modos);

    _margen = tarjetaFormulario(QStringLiteral("b2cMargen"));
    QVBoxLayout* g = cuerpoTarjeta(_margen, QStringLiteral("Horario de Recolección (Margen mínimo)"),
                                   QStringLiteral("Tiempo mínimo de preparación que el cliente debe esperar desde su "
                                                  "hora actual para pasar a recoger."));
    // The chips are built from kMargenes, and mostrar must pass that same list to marcarEleccion,
    // which pairs buttons and values by position.
    _chips = b2c_kit::elecciones(g, kMargenes, b2c_tarjetas::formatoMinutos, QStringLiteral("margen_"),
                                 _negocio.b2cMargenRecogerMinutos, [this](int minutos) { elegirMargen(minutos); });
    _ejemplo = etiquetaFormulario({}, 12, core::FontWeight::regular, Rol::textoMedio, QStringLiteral("ejemploRecoger"));
    g->addWidget(_ejemplo);
    v->addWidget(_margen);

    _envio = tarjetaFormulario(QStringLiteral("b2cEnvio"));
    QVBoxLayout* e = cuerpoTarjeta(_envio, QStringLiteral("Costo de Envío Tentativo"),
                                   QStringLiteral("Sincronizado automáticamente con el carrito del POS (\"Para "
                                                  "llevar\") y mostrado como envío estimado en Korvel."));
    _tarifa = campoMonto(e, QStringLiteral("Tarifa de envío estimada ($ MXN)"),
                         QStringLiteral("Ej. 35 (0 = usa tarifa global de plataforma)"), QStringLiteral("tarifaEnvio"));
    _envioGratis = campoMonto(e, QStringLiteral("Envío gratis en pedidos desde ($ MXN, opcional)"),
                              QStringLiteral("Ej. 300 (dejar vacío para no aplicar)"), QStringLiteral("envioGratis"));
    e->addWidget(b2c_kit::aviso(QStringLiteral("Aviso visible en app cliente: \"Envío estimado. El costo puede variar "
                                               "según la distancia y condiciones climáticas.\""),
                                Rol::avisoFondo, Rol::avisoBorde, Rol::avisoProfundo, QStringLiteral("avisoEnvio")));
    _guardar = b2c_kit::botonGuardar(kGuardarEnvio, QStringLiteral("guardarEnvio"));
    connect(_guardar, &QPushButton::clicked, this, &B2cEntregasEnvioCard::guardarTarifas);
    e->addWidget(_guardar);
    // The widget takes ownership of the effect. It only changes how the card is painted, so the
    // fields and the button still work while dimmed.
    _atenuado = new QGraphicsOpacityEffect(_envio);
    _envio->setGraphicsEffect(_atenuado);
    v->addWidget(_envio);
    v->addStretch(1);

    // Both calls use the widgets created above without null checks, so they have to stay at the
    // end of the constructor.
    ponerTextos();
    mostrar();
}

void B2cEntregasEnvioCard::setNegocio(const domain::Negocio& negocio) {
    // The ids must be compared before _negocio is overwritten, or the difference would be lost.
    const bool otro = negocio.id != _negocio.id;
    _negocio = negocio;
    // For the same business the typed amounts stay, so an update that follows a switch or chip
    // save does not wipe a fee still being edited.
    if (otro) {
        ponerTextos();
    }
    mostrar();
}

void B2cEntregasEnvioCard::ponerTextos() {
    _tarifa->setText(textoMonto(_negocio.tarifaEnvioLlevar));
    // Having no minimum and a minimum of 0 both leave the field empty.
    _envioGratis->setText(textoMonto(_negocio.envioGratisMinimo.value_or(0)));
}

// Redraws everything except the amount fields from _negocio, so it can be called at any time, also
// to undo a switch or chip the user has just flipped.
void B2cEntregasEnvioCard::mostrar() {
    const bool domicilio = _negocio.b2cDomicilioHabilitado;
    const bool recoger = _negocio.b2cRecogerHabilitado;
    _domicilio->setChecked(domicilio);
    _recoger->setChecked(recoger);
    _domicilioDetalle->setText(
        domicilio ? QStringLiteral("Activo: el cliente puede pedir con entrega a su dirección.")
                  : QStringLiteral("Apagado: el botón \"A domicilio\" queda deshabilitado en la app."));
    _recogerDetalle->setText(recoger ? QStringLiteral("Activo: el cliente puede recoger en mostrador ($0 envío).")
                                     : QStringLiteral("Apagado: solo se permiten envíos a domicilio."));
    // The notice needs delivery off and pick-up on; with both off, which is possible while the
    // store is disabled, it stays hidden.
    _soloRecoger->setVisible(!domicilio && recoger);
    _margen->setVisible(recoger);
    b2c_kit::marcarEleccion(_chips, kMargenes, _negocio.b2cMargenRecogerMinutos);
    // The current time is read on each redraw, so the example moves with the clock as well as with
    // the margin.
    _ejemplo->setText(
        QStringLiteral("Ejemplo en vivo: si piden ahora, podrán seleccionar recoger a partir de las ") +
        b2c_tarjetas::ejemploHoraRecoleccion(core::Clock::now().time(), _negocio.b2cMargenRecogerMinutos) +
        QStringLiteral(" (siempre dentro de tu horario de atención)."));
    _atenuado->setOpacity(domicilio ? 1.0 : 0.55);
}

void B2cEntregasEnvioCard::cambiarModalidad(bool domicilio, bool recoger) {
    // While the store is enabled, the last active mode cannot be switched off. The click has
    // already flipped the switch, so mostrar puts it back from _negocio before the warning
    // appears. With the store disabled, both modes may be off.
    if (_negocio.b2cHabilitado && !domicilio && !recoger) {
        mostrar();
        SnackBar::show(this,
                       QStringLiteral("Debe quedar al menos una modalidad activa. Para pausar tu tienda usa \"Vender "
                                      "con Korvel\"."),
                       SnackBar::Kind::warning);
        return;
    }
    // Only the two modes are set, and both are sent even though just one of them changed.
    domain::CambiosConfiguracionB2c cambios;
    cambios.b2cDomicilioHabilitado = domicilio;
    cambios.b2cRecogerHabilitado = recoger;
    QPointer<B2cEntregasEnvioCard> yo(this);
    alTerminarFuturo(this, _provider->actualizarConfiguracionB2c(cambios), [yo](const std::optional<QString>& error) {
        if (yo && error) {
            SnackBar::show(yo, QStringLiteral("No se pudo actualizar modalidad: ") + *error, SnackBar::Kind::error);
        }
    });
}

void B2cEntregasEnvioCard::elegirMargen(int minutos) {
    domain::CambiosConfiguracionB2c cambios;
    cambios.b2cMargenRecogerMinutos = minutos;
    QPointer<B2cEntregasEnvioCard> yo(this);
    alTerminarFuturo(this, _provider->actualizarConfiguracionB2c(cambios), [yo](const std::optional<QString>& error) {
        if (!yo) {
            return;
        }
        if (error) {
            SnackBar::show(yo, QStringLiteral("No se pudo guardar el margen: ") + *error, SnackBar::Kind::error);
        }
        // Runs after success and failure alike. The chips are marked from _negocio, which this
        // method leaves alone, so a failed save returns the mark to the earlier margin, and a new
        // one shows once setNegocio has brought it.
        yo->mostrar();
    });
}

void B2cEntregasEnvioCard::guardarTarifas() {
    // Ignores further requests until the pending save has answered.
    if (_guardando) {
        return;
    }
    const QString textoTarifa = _tarifa->text().trimmed();
    // An empty field means a fee of 0, whereas text that montoDe cannot read gives no value and is
    // refused below, as is a negative amount.
    const std::optional<double> tarifa = textoTarifa.isEmpty() ? 0.0 : b2c_tarjetas::montoDe(textoTarifa);
    if (!tarifa || *tarifa < 0) {
        SnackBar::show(this, QStringLiteral("Ingresa una tarifa de envío válida."), SnackBar::Kind::error);
        return;
    }
    const QString textoGratis = _envioGratis->text().trimmed();
    std::optional<double> minimo;
    // The minimum is optional: blank leaves it without a value, but a typed 0 is refused, since
    // only amounts above zero count. For example, "300" is accepted and "0" shows the error.
    if (!textoGratis.isEmpty()) {
        minimo = b2c_tarjetas::montoDe(textoGratis);
        if (!minimo || !(*minimo > 0)) {
            SnackBar::show(this, QStringLiteral("Ingresa un monto mínimo válido para envío gratis."),
                           SnackBar::Kind::error);
            return;
        }
    }
    // Set only after both fields have passed, so that refused input leaves the button enabled for
    // another try.
    _guardando = true;
    b2c_kit::marcarGuardando(_guardar, true, kGuardarEnvio);
    domain::CambiosConfiguracionB2c cambios;
    cambios.tarifaEnvioLlevar = *tarifa;
    cambios.envioGratisMinimo = minimo;
    // Tells a removed minimum apart from one that is simply not part of the change: a blank field
    // sends no amount with this flag true, and "300" sends 300 with it false.
    cambios.clearEnvioGratisMinimo = !minimo;
    // Copied now because setNegocio may bring another business before the answer arrives; the fee
    // must still go to the one it was typed for.
    const QString idNegocio = _negocio.id;
    QPointer<B2cEntregasEnvioCard> yo(this);
    alTerminarFuturo(
        this, _provider->actualizarConfiguracionB2c(cambios),
        [yo, idNegocio, tarifa = *tarifa](const std::optional<QString>& error) {
            if (!yo) {
                return;
            }
            std::optional<QString> fallo = error;
            // The settings copy is written only once the business save has succeeded, and is
            // skipped when no settings provider was given. An exception becomes an ordinary
            // failure text, so the lines below still release the button and report it.
            if (!fallo && yo->_settings) {
                try {
                    yo->_settings->setTarifaEnvioLlevar(idNegocio, tarifa);
                } catch (const std::exception& e) {
                    fallo = QString::fromUtf8(e.what());
                }
            }
            // Done before looking at the result, so the button becomes usable again after a
            // failure too.
            yo->_guardando = false;
            b2c_kit::marcarGuardando(yo->_guardar, false, kGuardarEnvio);
            if (fallo) {
                SnackBar::show(yo, QStringLiteral("Error al guardar tarifa: ") + *fallo, SnackBar::Kind::error);
                return;
            }
            SnackBar::show(yo, QStringLiteral("Tarifa de envío tentativo actualizada."), SnackBar::Kind::success);
        });
}

} // namespace korvel::ui
