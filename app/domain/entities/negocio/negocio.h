#pragma once

#include <QString>

#include "app/core/json/json.h"

#include <optional>

namespace korvel::domain {

// One business (branch) with the settings the owner keeps in its row. The same map form serves the
// backend row and the device's copy, so a business written and read back is unchanged.
struct Negocio {
    QString id;
    QString nombre;
    std::optional<QString> urlLogo;
    std::optional<QString> urlPortada;
    std::optional<double> latitud;
    std::optional<double> longitud;
    double tarifaEnvioBase = 0.0;
    double tarifaEnvioLlevar = 0.0;
    double tarifaKm = 0.0;
    bool estadoSuscripcion = false;
    bool bloqueado = false;
    bool onboardingCompletado = false;
    bool b2cHabilitado = true;
    bool b2cDomicilioHabilitado = true;
    bool b2cRecogerHabilitado = true;
    int b2cMargenRecogerMinutos = 30;
    std::optional<double> envioGratisMinimo; // absent: delivery is never free
    bool b2cAnticipoPedidoObligatorio = false;
    std::optional<double> b2cAnticipoPedidoMontoMinimo; // absent: every order
    bool b2cAnticipoRecogerObligatorio = false;
    int b2cPorcentajeAnticipoPedido = 50;
    int intervaloReservaMinutos = 30;
    int capacidadSimultaneaReserva = 1;
    QString demandaActual = QStringLiteral("baja");
    bool transferenciaActiva = false;
    std::optional<QString> transferenciaBanco;
    std::optional<QString> transferenciaCuentaClabe;
    std::optional<QString> transferenciaBeneficiario;
    std::optional<QString> transferenciaInstrucciones;
    int porcentajeAnticipoReserva = 50;
    bool anticipoReservaObligatorio = false;
    bool reservasMesaB2cActivas = false;
    double anticipoReservaMesa = 0.0;
    int duracionReservaMesaMinutos = 90;
    int minutosAvisoReservaMesa = 30;
    std::optional<QString> direccion;
    std::optional<QString> telefono;
    bool fidelidadActiva = false;
    double fidelidadPorcentajeAcumulacion = 5.0;
    double fidelidadValorPunto = 1.0;
    int fidelidadVencimientoMeses = 12;
    int fidelidadMinimoPuntosCanje = 0;

    bool tieneTransferenciaConfigurada() const;

    // Throws TypeException when "id" or "nombre" is not text or a typed key holds another kind.
    static Negocio fromJson(const core::json::Json& json);
    core::json::Json toJson() const;
};

} // namespace korvel::domain
