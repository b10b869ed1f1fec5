#pragma once

#include "app/domain/entities/nominas/nomina.h"

#include <QByteArray>
#include <QString>

namespace korvel::data {

// The payroll receipt ("RECIBO DE NÓMINA") the employee signs. Pure: builds the bytes, prints nothing, and no
// text can make it fail.
class TicketNominaHelper {
public:
    TicketNominaHelper() = delete;

    // `anchoPapelMm` 80 gives the 80 mm layout, any other value 58 mm.
    static QByteArray generarBytesReciboNomina(const QString& nombreNegocio, const domain::Nomina& nomina,
                                               int anchoPapelMm, double deudaAnterior, double deudaRestante);
};

} // namespace korvel::data
