#pragma once

#include <QDateTime>
#include <QString>

#include "app/core/json/json.h"

#include <optional>

namespace korvel::domain {

// One paid payroll of one employee for one period; amounts in pesos.
struct Nomina {
    QString idNomina; // "" before it is stored
    QString idNegocio;
    QString idEmpleado;
    std::optional<QString> idGrupo;
    std::optional<QString> idTransaccion;
    QString idUsuario; // who authorised the payment
    QDateTime fechaInicio;
    QDateTime fechaFin;
    QDateTime fechaPago;
    double sueldoBase = 0.0;
    double propinas = 0.0;
    double bonoPuntualidad = 0.0;
    double percepcionesExtra = 0.0;
    double totalPercepciones = 0.0;
    double deduccionPrestamos = 0.0;
    double deduccionesExtra = 0.0;
    double totalDeducciones = 0.0;
    double sueldoNeto = 0.0;
    double saldoDeudaAnterior = 0.0;
    double saldoDeudaRestante = 0.0;
    std::optional<core::json::Json> resumenAsistencia;
    QString metodoPago = QStringLiteral("efectivo");
    std::optional<QString> notas;
    QDateTime creadoEn;
    QString nombreEmpleado = QStringLiteral("Colaborador"); // display only
    std::optional<QString> telefono;
    std::optional<QString> rol;
    std::optional<QString> nombre; // the business group charged, printed on the receipt
    // The pending salary the paying dialog read: a payment whose read another terminal's payment changed is
    // refused. Sent with the payment, never stored.
    std::optional<double> saldoSueldoLeido;
};

} // namespace korvel::domain
