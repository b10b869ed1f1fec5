/*
 * Converts a business between its JSON row and a typed value, and tells whether it can take bank
 * transfers. fromJson and toJson cover the same set of keys, which is what lets a business survive
 * being written and read back. The reader used for each key decides what happens when the key is
 * absent: an error, a fallback or an empty optional.
 */
#include "app/domain/entities/negocio/negocio.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

#include <cmath>

namespace korvel::domain {

using namespace core::json;

namespace {

// A number truncated to an integer; any other type fails.
int enteroTruncado(const Json& row, std::string_view key, int fallback) {
    // The fallback takes the same path and comes back unchanged, since a double holds an int
    // exactly. Truncation goes toward zero: 45.9 gives 45 and -1.5 gives -1.
    return static_cast<int>(std::trunc(numberOr(row, key, fallback)));
}

} // namespace

// Needs the switch on and an account that is not blank: "   " trims to empty and gives false. The
// optional is tested before it is dereferenced, so that order must stay. The bank, beneficiary and
// instructions do not count.
bool Negocio::tieneTransferenciaConfigurada() const {
    return transferenciaActiva && transferenciaCuentaClabe && !transferenciaCuentaClabe->trimmed().isEmpty();
}

Negocio Negocio::fromJson(const Json& json) {
    Negocio n;
    // These two keys have no fallback: a row without either one throws, and no partly filled
    // business is returned.
    n.id = requiredText(json, "id");
    n.nombre = requiredText(json, "nombre");
    n.urlLogo = optText(json, "url_logo");
    n.urlPortada = optText(json, "url_portada");
    // Each coordinate is read on its own, so one may be present without the other; test both
    // before using a position.
    n.latitud = optNumber(json, "latitud");
    n.longitud = optNumber(json, "longitud");
    // From here on, fallbacks repeat the header's initialisers, so a row lacking these keys
    // matches a default-constructed business. Change a default in both places.
    n.tarifaEnvioBase = numberOr(json, "tarifa_envio_base", 0);
    n.tarifaEnvioLlevar = numberOr(json, "tarifa_envio_llevar", 0);
    n.tarifaKm = numberOr(json, "tarifa_km", 0);
    n.estadoSuscripcion = trueOnly(json, "estado_suscripcion");
    n.bloqueado = trueOnly(json, "bloqueado");
    n.onboardingCompletado = trueOnly(json, "onboarding_completado");
    // These three switches are on when their key is absent, unlike the ones read with trueOnly,
    // which are then off. Swapping the reader would turn the feature off for rows that lack the
    // key.
    n.b2cHabilitado = trueOnlyUnlessAbsent(json, "b2c_habilitado");
    n.b2cDomicilioHabilitado = trueOnlyUnlessAbsent(json, "b2c_domicilio_habilitado");
    n.b2cRecogerHabilitado = trueOnlyUnlessAbsent(json, "b2c_recoger_habilitado");
    // Read through enteroTruncado, so a number with a decimal part such as 30.0 is accepted here.
    n.b2cMargenRecogerMinutos = enteroTruncado(json, "b2c_margen_recoger_minutos", 30);
    // Kept empty when absent instead of falling back to 0, because an empty minimum means delivery
    // is never free, while 0 would be a minimum like any other.
    n.envioGratisMinimo = optNumber(json, "envio_gratis_minimo");
    n.b2cAnticipoPedidoObligatorio = trueOnly(json, "b2c_anticipo_pedido_obligatorio");
    n.b2cAnticipoPedidoMontoMinimo = optNumber(json, "b2c_anticipo_pedido_monto_minimo");
    n.b2cAnticipoRecogerObligatorio = trueOnly(json, "b2c_anticipo_recoger_obligatorio");
    n.b2cPorcentajeAnticipoPedido = enteroTruncado(json, "b2c_porcentaje_anticipo_pedido", 50);
    // intOr is stricter than enteroTruncado: 30.0 is refused as another type, so this key must
    // hold a true integer.
    n.intervaloReservaMinutos = intOr(json, "intervalo_reserva_minutos", 30);
    n.capacidadSimultaneaReserva = intOr(json, "capacidad_simultanea_reserva", 1);
    n.demandaActual = textOr(json, "demanda_actual", QStringLiteral("baja"));
    n.transferenciaActiva = trueOnly(json, "transferencia_activa");
    n.transferenciaBanco = optText(json, "transferencia_banco");
    n.transferenciaCuentaClabe = optText(json, "transferencia_cuenta_clabe");
    n.transferenciaBeneficiario = optText(json, "transferencia_beneficiario");
    n.transferenciaInstrucciones = optText(json, "transferencia_instrucciones");
    n.porcentajeAnticipoReserva = intOr(json, "porcentaje_anticipo_reserva", 50);
    n.anticipoReservaObligatorio = trueOnly(json, "anticipo_reserva_obligatorio");
    n.reservasMesaB2cActivas = trueOnly(json, "reservas_mesa_b2c_activas");
    n.anticipoReservaMesa = numberOr(json, "anticipo_reserva_mesa", 0);
    n.duracionReservaMesaMinutos = enteroTruncado(json, "duracion_reserva_mesa_minutos", 90);
    n.minutosAvisoReservaMesa = enteroTruncado(json, "minutos_aviso_reserva_mesa", 30);
    n.direccion = optText(json, "direccion");
    n.telefono = optText(json, "telefono");
    n.fidelidadActiva = trueOnly(json, "fidelidad_activa");
    n.fidelidadPorcentajeAcumulacion = numberOr(json, "fidelidad_porcentaje_acumulacion", 5);
    n.fidelidadValorPunto = numberOr(json, "fidelidad_valor_punto", 1);
    n.fidelidadVencimientoMeses = intOr(json, "fidelidad_vencimiento_meses", 12);
    n.fidelidadMinimoPuntosCanje = intOr(json, "fidelidad_minimo_puntos_canje", 0);
    return n;
}

// Writes every key on each call, whatever the values, so the set of keys in the result is fixed. A
// field added here needs its counterpart in fromJson.
Json Negocio::toJson() const {
    Json out;
    out["id"] = text(id);
    out["nombre"] = text(nombre);
    // An empty optional still gets its key, with null as the value.
    out["url_logo"] = textOrNull(urlLogo);
    out["url_portada"] = textOrNull(urlPortada);
    out["latitud"] = realOrNull(latitud);
    out["longitud"] = realOrNull(longitud);
    out["tarifa_envio_base"] = real(tarifaEnvioBase);
    out["tarifa_envio_llevar"] = real(tarifaEnvioLlevar);
    out["tarifa_km"] = real(tarifaKm);
    out["estado_suscripcion"] = estadoSuscripcion;
    out["bloqueado"] = bloqueado;
    out["onboarding_completado"] = onboardingCompletado;
    out["b2c_habilitado"] = b2cHabilitado;
    out["b2c_domicilio_habilitado"] = b2cDomicilioHabilitado;
    out["b2c_recoger_habilitado"] = b2cRecogerHabilitado;
    out["b2c_margen_recoger_minutos"] = b2cMargenRecogerMinutos;
    out["envio_gratis_minimo"] = realOrNull(envioGratisMinimo);
    out["b2c_anticipo_pedido_obligatorio"] = b2cAnticipoPedidoObligatorio;
    out["b2c_anticipo_pedido_monto_minimo"] = realOrNull(b2cAnticipoPedidoMontoMinimo);
    out["b2c_anticipo_recoger_obligatorio"] = b2cAnticipoRecogerObligatorio;
    out["b2c_porcentaje_anticipo_pedido"] = b2cPorcentajeAnticipoPedido;
    // Assigned as an int on purpose of type: written as a real, 30 would be refused by intOr when
    // the row is read back.
    out["intervalo_reserva_minutos"] = intervaloReservaMinutos;
    out["capacidad_simultanea_reserva"] = capacidadSimultaneaReserva;
    out["demanda_actual"] = text(demandaActual);
    out["transferencia_activa"] = transferenciaActiva;
    out["transferencia_banco"] = textOrNull(transferenciaBanco);
    out["transferencia_cuenta_clabe"] = textOrNull(transferenciaCuentaClabe);
    out["transferencia_beneficiario"] = textOrNull(transferenciaBeneficiario);
    out["transferencia_instrucciones"] = textOrNull(transferenciaInstrucciones);
    out["porcentaje_anticipo_reserva"] = porcentajeAnticipoReserva;
    out["anticipo_reserva_obligatorio"] = anticipoReservaObligatorio;
    out["reservas_mesa_b2c_activas"] = reservasMesaB2cActivas;
    out["anticipo_reserva_mesa"] = real(anticipoReservaMesa);
    out["duracion_reserva_mesa_minutos"] = duracionReservaMesaMinutos;
    out["minutos_aviso_reserva_mesa"] = minutosAvisoReservaMesa;
    out["direccion"] = textOrNull(direccion);
    out["telefono"] = textOrNull(telefono);
    out["fidelidad_activa"] = fidelidadActiva;
    out["fidelidad_porcentaje_acumulacion"] = real(fidelidadPorcentajeAcumulacion);
    out["fidelidad_valor_punto"] = real(fidelidadValorPunto);
    out["fidelidad_vencimiento_meses"] = fidelidadVencimientoMeses;
    out["fidelidad_minimo_puntos_canje"] = fidelidadMinimoPuntosCanje;
    return out;
}

} // namespace korvel::domain
