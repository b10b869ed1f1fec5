// The order context (modality, table, schedule, customer, vehicle) and the setters of the ticket
// adjustments. A change that can lower the total before points ends by trimming the point redemption, so
// that the points taken from the customer never exceed the discount they buy.

#include "app/domain/entities/catalogo/categoria.h"
#include "app/presentation/providers/cart/cart_state.h"

#include <QStringList>

#include <algorithm>

namespace korvel::ui {

using domain::OrderModality;
using domain::TipoTarifaEnvio;

namespace {

// Marks a vehicle whose size is not known yet. setVehiculo treats it like an empty size and leaves
// the wash lines as they are.
const QString kSinClasificar = QStringLiteral("sin_clasificar");

// Blank text counts as no text: "  Ana " gives "Ana", while "   " gives nullopt, so the fields
// filled through here never hold an empty string.
std::optional<QString> recortadoONada(const QString& texto) {
    const QString recortado = texto.trimmed();
    return recortado.isEmpty() ? std::nullopt : std::optional<QString>(recortado);
}

// Empty text, decimals and values beyond 64 bits all fail, because toLongLong reports them through
// ok.
bool esEntero(const QString& texto) {
    bool ok = false;
    texto.toLongLong(&ok);
    return ok;
}

bool presenteNoVacio(const std::optional<QString>& texto) {
    return texto && !texto->trimmed().isEmpty();
}

} // namespace

// Returns false without touching anything when the modality is the same, so the sub-modality and
// the table survive a repeated selection. A real change drops the context that does not fit the
// new modality.
bool CartState::setModality(std::optional<OrderModality> modality) {
    if (modality == _modality) {
        return false;
    }
    _modality = modality;
    // An empty modality also differs from local, so clearing the modality releases the table too.
    if (modality != OrderModality::local) {
        _mesa.reset();
        _mesaId.reset();
    }
    // The schedule survives a move between these three, so the time need not be entered again.
    // Local or no modality at all discards it.
    const bool conservaAgenda =
        modality == OrderModality::agendar || modality == OrderModality::llevar || modality == OrderModality::domicilio;
    if (!conservaAgenda) {
        _scheduled.reset();
    }
    // The sub-modality was chosen under the previous modality, so it is cleared even when the new
    // one is llevar; setSubModalityLlevar or setClienteYDireccion fills it again.
    _subModalityLlevar.reset();
    _ajustarCanje();
    return true;
}

bool CartState::setSubModalityLlevar(const std::optional<QString>& subModality) {
    if (subModality == _subModalityLlevar) {
        return false;
    }
    _subModalityLlevar = subModality;
    // The address is only kept for "domicilio". Any other value, an empty one included, drops both
    // the id and the summary, so the two never disagree.
    if (subModality != u"domicilio") {
        _direccionId.reset();
        _direccionResumen.reset();
    }
    _ajustarCanje();
    return true;
}

bool CartState::setMesa(const std::optional<QString>& mesa, const std::optional<QString>& id) {
    if (mesa == _mesa && id == _mesaId) {
        return false;
    }
    _mesa = mesa;
    _mesaId = id;
    // A table means the order is eaten here, so delivery and takeaway turn into local. A scheduled
    // order or one without modality keeps what it has, and releasing the table does not change the
    // modality.
    if (mesa && (_modality == OrderModality::domicilio || _modality == OrderModality::llevar)) {
        _modality = OrderModality::local;
    }
    _ajustarCanje();
    return true;
}

bool CartState::setScheduled(const std::optional<QString>& scheduled) {
    if (scheduled == _scheduled) {
        return false;
    }
    _scheduled = scheduled;
    return true;
}

// Expects an integer, a bar and a time, as in "1700000000000|18:30": the split gives
// "1700000000000" and "18:30", and then "18" and "30" must be integers. Only the shape is checked,
// not the range of the hour, and further parts after a second bar or colon are ignored.
bool CartState::tieneAgendaValida() const {
    if (!_scheduled || !_scheduled->contains(u'|')) {
        return false;
    }
    const QStringList partes = _scheduled->split(u'|');
    if (partes.size() < 2 || !esEntero(partes[0])) {
        return false;
    }
    const QStringList hora = partes[1].split(u':');
    return hora.size() >= 2 && esEntero(hora[0]) && esEntero(hora[1]);
}

bool CartState::setClienteYDireccion(const std::optional<QString>& id, const std::optional<QString>& nombre,
                                     const std::optional<QString>& telefono, const std::optional<QString>& direccionId,
                                     const std::optional<QString>& direccionResumen) {
    _clienteId = id;
    _clienteNombre = nombre;
    _clienteTelefono = telefono;
    _direccionId = direccionId;
    _direccionResumen = direccionResumen;
    // For takeaway the address decides the sub-modality: with an address id the order is sent
    // ("domicilio"), without one the customer picks it up ("pasa"). The summary alone does not
    // count as an address here.
    if (_modality == OrderModality::llevar) {
        _subModalityLlevar = direccionId ? QStringLiteral("domicilio") : QStringLiteral("pasa");
    }
    _ajustarCanje();
    return true;
}

bool CartState::setClienteNombreManual(const QString& nombre) {
    _clienteId.reset();
    // A blank name leaves the ticket with no customer at all, and tieneClienteIdentificado then
    // returns false.
    _clienteNombre = recortadoONada(nombre);
    _clienteTelefono.reset();
    _direccionId.reset();
    _direccionResumen.reset();
    // A typed name is a walk-in: the previous customer's points and debt are not theirs.
    _puntosDisponibles = 0;
    _quitarCanje();
    _deudaCliente.reset();
    return true;
}

bool CartState::clearCliente() {
    _clienteId.reset();
    _clienteNombre.reset();
    _clienteTelefono.reset();
    _direccionId.reset();
    _direccionResumen.reset();
    // The vehicle, its reception notes and the mat count describe the customer's car, so they
    // leave with the customer. setClienteNombreManual does not touch them.
    _vehiculo.reset();
    _observacionesRecepcion.reset();
    _numeroTapetes = 4;
    _puntosDisponibles = 0;
    _quitarCanje();
    _deudaCliente.reset();
    // In takeaway the sub-modality follows from the customer's address, which has just been
    // removed, so it has to be chosen again.
    if (_modality == OrderModality::llevar) {
        _subModalityLlevar.reset();
    }
    return true;
}

// One of the three is enough, so a walk-in with only a typed name counts as identified. Text made
// of spaces does not.
bool CartState::tieneClienteIdentificado() const {
    return presenteNoVacio(_clienteId) || presenteNoVacio(_clienteNombre) || presenteNoVacio(_clienteTelefono);
}

bool CartState::setDeudaCliente(const std::optional<domain::ResumenDeudaCliente>& deuda) {
    _deudaCliente = deuda;
    return true;
}

bool CartState::setPuntosFidelidadCliente(std::int64_t minimo, std::int64_t disponibles, double valor) {
    _puntosDisponibles = disponibles;
    // A zero or negative value would make the points worthless or turn the discount around, so it
    // is replaced by one currency unit per point.
    _valorPunto = valor > 0 ? valor : 1.0;
    _minimoPuntosCanje = minimo;
    // The balance, value and minimum may all have changed, so a redemption agreed under the old
    // ones is removed and must be requested again through setCanjePuntos.
    _quitarCanje();
    return true;
}

bool CartState::setVehiculo(const std::optional<domain::ClienteVehiculo>& vehiculo,
                            const std::optional<QString>& idNegocio, std::optional<std::int64_t> tapetes) {
    _vehiculo = vehiculo;
    // Removing the vehicle leaves the mat count and the prices of the wash lines as they were.
    if (!vehiculo) {
        return true;
    }
    // A count given by the caller wins over the vehicle's own default.
    _numeroTapetes = tapetes.value_or(vehiculo->numeroTapetesDefault);
    const QString negocio = idNegocio ? *idNegocio : _idNegocio.value_or(QString());
    // The same car can be classed differently by each business, so that classification comes first
    // and the general size is the fallback. If the result is empty or unclassified, the lines keep
    // their current size.
    const QString clasificacion = vehiculo->clasificacionParaNegocio(negocio).value_or(vehiculo->tipoTamano);
    if (!clasificacion.isEmpty() && clasificacion != kSinClasificar) {
        _adaptarLineasAutolavado(clasificacion);
        _ajustarCanje();
    }
    return true;
}

bool CartState::setClienteVehiculoManual(const VehiculoManual& m) {
    const QString negocio = m.idNegocio ? *m.idNegocio : _idNegocio.value_or(QString());
    // Typed customer data is a walk-in here as well, so this also resets the address, the points,
    // the redemption and the debt.
    setClienteNombreManual(m.nombreCliente);
    domain::ClienteVehiculo vehiculo;
    vehiculo.marcaModelo = recortadoONada(m.marcaModelo).value_or(QStringLiteral("Vehículo"));
    vehiculo.color = recortadoONada(m.color).value_or(QStringLiteral("S/C"));
    if (const auto placa = recortadoONada(m.placa)) {
        vehiculo.placa = placa->toUpper();
    }
    vehiculo.tipoTamano = m.tipoTamano;
    // The size is filed under the same business id that is passed to setVehiculo below, so its
    // lookup finds this size. Without a business id, tipoTamano serves as the fallback.
    if (!negocio.isEmpty()) {
        vehiculo.clasificacionesPorNegocio.insert(negocio, m.tipoTamano);
    }
    vehiculo.numeroTapetesDefault = m.tapetes;
    vehiculo.fotoUrl = m.fotoUrl;
    return setVehiculo(vehiculo, negocio, m.tapetes);
}

bool CartState::actualizarTipoVehiculo(const QString& tipoTamano, const std::optional<QString>& idNegocio) {
    const QString negocio = idNegocio ? *idNegocio : _idNegocio.value_or(QString());
    // The size can be picked before any vehicle is known. A placeholder vehicle then carries it,
    // so that the ticket has somewhere to keep the choice.
    if (!_vehiculo) {
        domain::ClienteVehiculo nuevo;
        nuevo.color = QStringLiteral("S/C");
        nuevo.marcaModelo = QStringLiteral("Vehículo");
        nuevo.tipoTamano = tipoTamano;
        if (!negocio.isEmpty()) {
            nuevo.clasificacionesPorNegocio.insert(negocio, tipoTamano);
        }
        _vehiculo = nuevo;
    } else if (!negocio.isEmpty()) {
        // With a business id the new size is recorded as that business's classification; only
        // without one is the general size overwritten.
        _vehiculo = _vehiculo->withClasificacionParaNegocio(negocio, tipoTamano);
    } else {
        _vehiculo->tipoTamano = tipoTamano;
    }
    _adaptarLineasAutolavado(tipoTamano);
    _ajustarCanje();
    return true;
}

bool CartState::setNumeroTapetes(std::int64_t tapetes) {
    // Out-of-range counts are pulled to the nearest limit instead of being rejected: 25 becomes 20
    // and -1 becomes 0.
    _numeroTapetes = std::clamp<std::int64_t>(tapetes, 0, 20);
    return true;
}

bool CartState::setObservacionesRecepcion(const std::optional<QString>& observaciones) {
    _observacionesRecepcion = observaciones;
    return true;
}

bool CartState::requiereVehiculo(const std::vector<domain::Categoria>& categorias) const {
    return std::any_of(_lineas.cbegin(), _lineas.cend(), [&](const domain::CartItem& l) {
        if (l.producto.esAutolavado()) {
            return true;
        }
        const auto categoria = std::find_if(categorias.cbegin(), categorias.cend(), [&](const domain::Categoria& c) {
            return l.producto.idCategoria == c.idCategoria;
        });
        // A product whose category is not in the list does not ask for a vehicle, unless the
        // product itself is marked as a wash. An empty cart never does.
        return categoria != categorias.cend() && categoria->esAutolavado();
    });
}

bool CartState::setTarifaEnvioTipo(TipoTarifaEnvio tarifa, std::optional<double> costoEspecial) {
    _tipoTarifaEnvio = tarifa;
    // A special cost only has meaning with the special fee. Choosing that fee without a cost keeps
    // the one stored before, so the type can be set again without losing the amount.
    if (tarifa != TipoTarifaEnvio::especial) {
        _costoEnvioEspecial.reset();
    } else if (costoEspecial) {
        _costoEnvioEspecial = costoEspecial;
    }
    reconciliarCuponYPuntos();
    return true;
}

bool CartState::setDescuentoManual(double monto, double porcentaje) {
    _descuentoMonto = monto;
    _descuentoPorcentaje = porcentaje;
    reconciliarCuponYPuntos();
    return true;
}

bool CartState::setCupon(const std::optional<domain::Cupon>& cupon) {
    _cupon = cupon;
    reconciliarCuponYPuntos();
    return true;
}

bool CartState::setPropinaManual(double monto, double porcentaje, const std::optional<QString>& idCajita) {
    // Amount and percentage exclude each other and the percentage wins: with 50 and 10 the cart
    // stores 10 percent and an amount of 0.
    if (porcentaje > 0) {
        _propinaPorcentaje = porcentaje;
        _propinaMonto = 0.0;
    } else {
        _propinaMonto = monto;
        _propinaPorcentaje = 0.0;
    }
    _idCajita = idCajita;
    _ajustarCanje();
    return true;
}

bool CartState::setCargosExtra(const std::vector<domain::CargoExtraItem>& cargos) {
    // The list is emptied before the copy, so the caller must not pass the cart's own
    // _cargosExtra. Charges with neither a positive amount nor a positive percentage are left out.
    _cargosExtra.clear();
    std::copy_if(cargos.cbegin(), cargos.cend(), std::back_inserter(_cargosExtra),
                 [](const domain::CargoExtraItem& c) { return c.monto > 0 || c.porcentaje > 0; });
    _ajustarCanje();
    return true;
}

bool CartState::setAplicarIva(bool aplicar) {
    return _cambiarAjustandoCanje(_aplicarIva, aplicar);
}

bool CartState::setCanjePuntos(bool aplicar, bool esRedondeo, std::int64_t puntos) {
    // A minimum below 1 means the business sets none.
    const bool alcanzaMinimo = _minimoPuntosCanje < 1 || _puntosDisponibles >= _minimoPuntosCanje;
    const double previo = totalPrevioPuntos();
    if (aplicar && _puntosDisponibles > 0 && puntos > 0 && previo > 0 && alcanzaMinimo) {
        // When _topeCanje gives no cap, the balance is the limit: with 100 points available, a
        // request for 500 is stored as 100. A cap of 30.7 is cut to 30, since points are whole.
        const std::optional<double> tope = _topeCanje(previo);
        const std::int64_t maximo = tope ? static_cast<std::int64_t>(*tope) : _puntosDisponibles;
        // A cap under one point truncates to 0. Nothing can be redeemed then, and clamp needs an
        // upper limit of at least 1.
        if (maximo > 0) {
            _aplicarCanjePuntos = true;
            _esRedondeoConPuntos = esRedondeo;
            _puntosACanjear = std::clamp<std::int64_t>(puntos, 1, maximo);
            return true;
        }
    }
    // Switching the redemption off and failing a condition both end here, and the result is true
    // as well. The caller has to read the state to know whether points were applied.
    _quitarCanje();
    return true;
}

// Only the adjustments go back to their defaults; the lines, the order context, the customer and
// the points balance stay.
bool CartState::limpiarAjustes() {
    _tipoTarifaEnvio = TipoTarifaEnvio::estandar;
    _costoEnvioEspecial.reset();
    _descuentoMonto = 0.0;
    _descuentoPorcentaje = 0.0;
    _cupon.reset();
    _propinaMonto = 0.0;
    _propinaPorcentaje = 0.0;
    _idCajita.reset();
    _cargosExtra.clear();
    _aplicarIva = false;
    _quitarCanje();
    return true;
}

} // namespace korvel::ui
