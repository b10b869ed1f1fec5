#include "app/presentation/screens/cobro/controllers/cobro_controlador.h"

#include "app/presentation/screens/cobro/widgets/cobro_cupon_section.h"
#include "app/presentation/screens/cobro/widgets/cobro_impresion_switches.h"
#include "app/presentation/screens/cobro/widgets/cobro_metodos.h"
#include "app/presentation/screens/cobro/widgets/cobro_paneles.h"
#include "app/presentation/screens/cobro/widgets/cobro_selector_envio.h"
#include "app/presentation/screens/cobro/widgets/cobro_totales.h"
#include "app/presentation/widgets/haptics.h"

#include <QVBoxLayout>
#include <QWidget>

namespace korvel::ui {

using domain::MetodoPago;

namespace {

bool esTelefono(const CobroState& estado) {
    return estado.cara() == CobroState::Cara::telefono;
}

} // namespace

CobroControlador::CobroControlador(QWidget* cara, EntradaCheckout entrada, CobroState::Cara tipo,
                                   const ContextoCobro& ctx, QString logTag)
    : _estado(new CobroState(std::move(entrada), tipo, ctx, cara)), _cara(cara), _logTag(std::move(logTag)) {}

CobroControlador::~CobroControlador() {
    // The face is going: later lookups and a running confirmation touch nothing of it, and no change of the
    // state reaches the half-destroyed face.
    _estado->marcarCerrada();
    // The state still exists here: it is a child of the face, and the face's QWidget part is
    // destroyed after this base.
    QObject::disconnect(_estado, nullptr, _cara, nullptr);
}

CobroCuponSection* CobroControlador::crearCupon(QWidget* padre) {
    const auto& fuentes = _estado->contexto().fuentes;
    BuscarCupon buscar = fuentes.buscarCupon;
    // With no lookup source every code counts as not found, and with no connection source the
    // section is told it is online.
    if (!buscar) {
        buscar = [](const QString&, bool) -> std::optional<domain::Cupon> { return std::nullopt; };
    }
    EstaEnLinea enLinea = fuentes.enLinea ? fuentes.enLinea : [] { return true; };
    _cupon = new CobroCuponSection(buscar, enLinea, padre);
    QObject::connect(_cupon, &CobroCuponSection::cuponCambiado, _estado, &CobroState::setCupon);
    return _cupon;
}

CobroMetodosGrid* CobroControlador::crearMetodos(QWidget* padre) {
    // The phone's selector is handled as a `CobroMetodosGrid`, so the connection below and later
    // refreshes need no case for the face.
    _metodos = esTelefono(*_estado) ? new CobroMetodoSelector(padre)
                                    : new CobroMetodosGrid(CobroMetodosGrid::Cara::tableta, padre);
    QObject::connect(_metodos, &CobroMetodosGrid::metodoElegido, _estado, &CobroState::setMetodo);
    return _metodos;
}

CobroSelectorEnvio* CobroControlador::crearSelectorEnvio(QWidget* padre) {
    _selectorEnvio = new CobroSelectorEnvio(padre);
    QObject::connect(_selectorEnvio, &CobroSelectorEnvio::elegido, _estado, &CobroState::setCobroSoloComida);
    return _selectorEnvio;
}

CobroCreditoInfoCard* CobroControlador::crearCredito(QWidget* padre) {
    IdentificarCliente identificar = _estado->contexto().fuentes.identificarCliente;
    if (!identificar) {
        // With no identification source the closing callback is run at once, as if the step had
        // been opened and closed.
        identificar = [](QWidget*, std::function<void()> alCerrar) { alCerrar(); };
    }
    _credito = new CobroCreditoInfoCard(identificar, padre);
    // The customer may have changed during identification, so the whole face is redrawn once it
    // closes.
    QObject::connect(_credito, &CobroCreditoInfoCard::identificacionCerrada, _cara, [this] { refrescar(); });
    return _credito;
}

// Each case stores its widget in the member that `refrescarSecciones` updates. Creating the same
// section twice would leave the first widget on screen but no longer refreshed.
QWidget* CobroControlador::crear(Seccion seccion, QWidget* padre) {
    switch (seccion) {
    case Seccion::cupon:
        return crearCupon(padre);
    case Seccion::metodos:
        return crearMetodos(padre);
    case Seccion::selectorEnvio:
        return crearSelectorEnvio(padre);
    case Seccion::credito:
        return crearCredito(padre);
    case Seccion::aviso:
        _aviso = new CobroAvisoRepartidor(esTelefono(*_estado), padre);
        return _aviso;
    case Seccion::puntos:
        _puntos = new CobroPuntosLoyaltyTile(padre);
        return _puntos;
    case Seccion::switches:
        _switches = new CobroImpresionSwitches(padre);
        QObject::connect(_switches, &CobroImpresionSwitches::imprimirCambiado, _estado, &CobroState::setImprimirTicket);
        QObject::connect(_switches, &CobroImpresionSwitches::ivaCambiado, _estado, &CobroState::setAplicarIva);
        return _switches;
    }
    return nullptr;
}

void CobroControlador::anadirSecciones(QVBoxLayout* columna, QWidget* padre, std::initializer_list<Seccion> secciones) {
    for (const Seccion seccion : secciones) {
        columna->addWidget(crear(seccion, padre));
    }
}

void CobroControlador::abrirCobro() {
    // Connected before the state is opened, so a change announced during opening already reaches
    // the face.
    QObject::connect(_estado, &CobroState::changed, _cara, [this] { refrescar(); });
    _estado->abrir(_cara);
    // Draws the first view even when opening the state announced no change.
    refrescar();
}

DatosTotales CobroControlador::datosTotales(const CobroFlowPricing& p) const {
    DatosTotales datos;
    datos.total = p.totalBase();
    datos.esRecobro = p.esRecobro();
    datos.pagadoAntes = _estado->pagadoAntes();
    datos.tipoEntrega = _estado->tipoEntrega();
    datos.costoEnvio = _estado->costoEnvio();
    datos.metodo = _estado->metodo();
    datos.soloComida = _estado->cobroSoloComida();
    return datos;
}

// Needs all seven sections to exist. Optional ones are hidden or shown first and get new data only
// while shown, so a hidden section keeps its old content until it returns.
void CobroControlador::refrescarSecciones(const CobroFlowPricing& p) {
    const MetodoPago metodo = _estado->metodo();
    const double totalBase = p.totalBase();
    const double recVal = p.recVal();

    const bool conCupon = _estado->muestraCupon();
    _cupon->setVisible(conCupon);
    if (conCupon) {
        _cupon->actualizar(_estado->cupon(), _estado->descuento(), _estado->subtotal(), _estado->idCliente());
    }
    _metodos->actualizar(metodo, _estado->ofreceCredito());

    const bool elegir = p.puedeElegirSoloComida();
    _selectorEnvio->setVisible(elegir);
    if (elegir) {
        _selectorEnvio->actualizar(_estado->cobroSoloComida(), p.totalTodoConRedondeo(), p.totalSoloComidaConRedondeo(),
                                   p.envioPendienteUI());
    }

    _credito->setVisible(metodo == MetodoPago::credito);
    if (metodo == MetodoPago::credito) {
        _credito->actualizar(_estado->nombreClienteMostrador(), _estado->telefonoCliente(), _estado->idCliente());
    }

    const bool conAviso = _estado->muestraAvisoRepartidor();
    _aviso->setVisible(conAviso);
    if (conAviso) {
        // For a dialog charge that is not simple, the pending amounts keep the defaults of this
        // struct.
        DatosAvisoRepartidor a;
        // The dialog splits food and delivery only for a simple charge (no division, no further orders).
        if (esTelefono(*_estado) || p.esSimple()) {
            // The split is worked out for the amount received or, when that is not above zero, for
            // the full total: of a total of 150, receiving 100 splits 100, and receiving 0 splits
            // 150.
            const auto r = p.calcularPrioridad({.abonoActual = recVal > 0 ? recVal : totalBase});
            a.comidaPendiente = r.pendienteComida;
            a.envioPendiente = r.pendienteEnvio;
            a.puntosEnvioPendientes = r.envioPorPuntos;
        }
        a.soloComida = _estado->cobroSoloComida();
        a.costoEnvio = _estado->costoEnvio();
        a.montoRecibido = recVal;
        a.totalBase = totalBase;
        _aviso->actualizar(a);
    }

    const bool conPuntos = _estado->muestraPuntos();
    _puntos->setVisible(conPuntos);
    if (conPuntos) {
        // The second value is the points' worth in money: 120 points at 0.5 each are shown as 60.
        _puntos->actualizar(_estado->puntosCliente(), _estado->puntosCliente() * _estado->valorPunto(),
                            _estado->puntosCanjeados(), _estado->descuentoPuntos());
    }
    const auto& fuentes = _estado->contexto().fuentes;
    // The host is asked again at each refresh, so the switches follow its current answer; with no
    // such source they get no value.
    _switches->actualizar(_estado->imprimirTicket(), _estado->aplicarIva(), p.ivaMonto(),
                          fuentes.hostImpresionApagado ? fuentes.hostImpresionApagado() : std::nullopt);
}

// Callers decide beforehand whether the charge may be confirmed; this passes it on to the state,
// with the face's log tag, unconditionally.
void CobroControlador::confirmarCobro() {
    Haptics::heavy();
    _estado->confirmar(_logTag);
}

} // namespace korvel::ui
