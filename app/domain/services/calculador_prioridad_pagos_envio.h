#pragma once

#include <optional>

namespace korvel::domain {

// How one payment on a home-delivery order splits between the food and the driver's delivery fee.
// All amounts in pesos, none negative.
struct ResultadoPrioridadPagoEnvio {
    double pendienteComida = 0.0;
    double pendienteEnvio = 0.0;
    double montoACobrar = 0.0;
    double abonoAEnvio = 0.0;
    double pagoRepartidor = 0.0; // cash the register owes the driver now
    double envioPorPuntos = 0.0;
};

struct PagoEnvio {
    std::optional<double> abonoActual; // absent: the payment covers exactly montoACobrar
    bool esPagoElectronico = false;
    int puntosCanjeados = 0;
    bool soloComida = false;
    double costoEnvio = 0.0; // 0 for an order that is not home delivery
    double descuentoPuntos = 0.0;
    double envioYaEntregado = 0.0;
    double montoPagadoPrevio = 0.0;
    double totalConIva = 0.0; // food after the points discount plus the delivery fee
};

// Payments go to the food first and then to the delivery fee; card and transfer money that reaches the
// fee, and points that cover more than the food, are owed to the driver in cash.
class CalculadorPrioridadPagosEnvio {
public:
    static ResultadoPrioridadPagoEnvio calcular(const PagoEnvio& pago);
};

} // namespace korvel::domain
