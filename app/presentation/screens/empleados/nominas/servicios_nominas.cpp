#include "app/presentation/screens/empleados/nominas/servicios_nominas.h"

#include "app/data/services/printing/ticket_nomina_helper.h"

namespace korvel::ui {

QString idUsuarioNomina(const ServiciosNominas& s) {
    return actorCredito(s.credito).id;
}

QString nombreNegocioNomina(const ServiciosNominas& s) {
    const QString nombre = s.credito.nombreNegocio ? s.credito.nombreNegocio().trimmed() : QString();
    return nombre.isEmpty() ? QStringLiteral("Mi Negocio") : nombre;
}

QFuture<bool> imprimirReciboNomina(const ServiciosNominas& s, QWidget* contexto, const QString& etiqueta,
                                   const domain::Nomina& nomina, double deudaAnterior, double deudaRestante) {
    const QString negocio = nombreNegocioNomina(s);
    return s.imprimir(
        contexto,
        [negocio, nomina, deudaAnterior, deudaRestante](platform::escpos::PaperSize papel) {
            return data::TicketNominaHelper::generarBytesReciboNomina(
                negocio, nomina, papel == platform::escpos::PaperSize::mm58 ? 58 : 80, deudaAnterior, deudaRestante);
        },
        etiqueta);
}

} // namespace korvel::ui
