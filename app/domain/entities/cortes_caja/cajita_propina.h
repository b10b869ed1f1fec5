#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace korvel::domain {

// A tip jar shared by some employees. A deleted jar stays with `activa` false.
struct CajitaPropina {
    QString idCajita;
    QString idNegocio;
    QString nombre = QStringLiteral("Cajita de Propinas");
    QStringList empleadosIds;
    bool activa = true;
    double totalAcumulado = 0.0;
    double totalRetirado = 0.0;
    double saldoDisponible = 0.0;
    QDateTime creadoEn;
};

// One deposit ("abono_propina") or withdrawal ("pago_propina") of a tip jar.
struct MovimientoPropinaHistorial {
    // A sale id or a movement id.
    QString id;
    QString tipo;
    double monto = 0.0;
    QString concepto;
    QString metodoPago;
    QDateTime fecha;

    bool esAbono() const { return tipo == QStringLiteral("abono_propina"); }
};

// The value of a map of tip debts that nothing fills yet; it holds no fields.
struct DeudaPropina {};

} // namespace korvel::domain
