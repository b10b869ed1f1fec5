/*
 * Splits a payment in stages: points, then earlier payments, then the current payment each cover
 * food before the delivery fee. Every stage works on what the previous one left, so their order
 * matters, and the driver's share is summed at the end.
 */
#include "app/domain/services/calculador_prioridad_pagos_envio.h"

#include <algorithm>

namespace korvel::domain {

namespace {

double alMenosCero(double valor) {
    return std::max(valor, 0.0);
}

double limitar(double valor, double maximo) {
    // The inner max keeps the upper bound from falling below zero, which std::clamp does not
    // allow.
    return std::clamp(valor, 0.0, std::max(maximo, 0.0));
}

} // namespace

ResultadoPrioridadPagoEnvio CalculadorPrioridadPagosEnvio::calcular(const PagoEnvio& pago) {
    const double totalConIva = alMenosCero(pago.totalConIva);
    const double costoEnvio = alMenosCero(pago.costoEnvio);
    const double montoPagadoPrevio = alMenosCero(pago.montoPagadoPrevio);
    const double envioYaEntregado = alMenosCero(pago.envioYaEntregado);

    const bool conPuntos = pago.puntosCanjeados >= 1 && pago.descuentoPuntos > 0;
    const double descuentoPuntos = conPuntos ? pago.descuentoPuntos : 0.0;

    // The total already has the points taken off, so they are added back to recover the food
    // price. With total 20, points 120 and fee 40, food is 100, so 20 of the points reach the fee
    // and 20 of it stays unpaid.
    const double comidaAntesDePuntos = alMenosCero(totalConIva + descuentoPuntos - costoEnvio);
    const double puntosMasAllaDeComida = conPuntos ? limitar(descuentoPuntos - comidaAntesDePuntos, costoEnvio) : 0.0;
    const double comidaTrasPuntos =
        conPuntos ? alMenosCero(comidaAntesDePuntos - descuentoPuntos) : comidaAntesDePuntos;
    const double envioTrasPuntos = limitar(costoEnvio - puntosMasAllaDeComida, costoEnvio);

    ResultadoPrioridadPagoEnvio resultado;
    resultado.pendienteComida = alMenosCero(comidaTrasPuntos - montoPagadoPrevio);
    const double previoMasAllaDeComida = limitar(montoPagadoPrevio - comidaTrasPuntos, envioTrasPuntos);
    resultado.pendienteEnvio = limitar(envioTrasPuntos - previoMasAllaDeComida, envioTrasPuntos);

    const bool cubreEnvio = pago.esPagoElectronico && !pago.soloComida;
    resultado.montoACobrar =
        cubreEnvio ? resultado.pendienteComida + resultado.pendienteEnvio : resultado.pendienteComida;

    const double abono = alMenosCero(pago.abonoActual.value_or(resultado.montoACobrar));
    // Cash and food-only payments leave abonoAEnvio at zero.
    if (cubreEnvio && abono > 0) {
        const double paraComida = limitar(abono, resultado.pendienteComida);
        resultado.abonoAEnvio = limitar(abono - paraComida, resultado.pendienteEnvio);
    }
    // What the driver already received is subtracted from the points' share only.
    resultado.envioPorPuntos = limitar(puntosMasAllaDeComida - envioYaEntregado, puntosMasAllaDeComida);
    resultado.pagoRepartidor = alMenosCero(resultado.abonoAEnvio + resultado.envioPorPuntos);
    return resultado;
}

} // namespace korvel::domain
