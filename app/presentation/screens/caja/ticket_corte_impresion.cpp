#include "app/presentation/screens/caja/ticket_corte_impresion.h"

#include "app/presentation/providers/printers_provider.h"

namespace korvel::ui {

data::CorteCajaTicketInput cifrasTicketCorte(const TicketCorteDatos& t) {
    data::CorteCajaTicketInput in;
    in.nombreCajero = t.nombreCajero;
    in.numeroVentas = t.numeroVentas;
    in.corte = t.corte;
    in.esCierrePreliminarOffline = t.esCierrePreliminarOffline;
    in.movimientos = t.movimientos;
    in.diferencia = t.diferencia;
    in.efectivoEsperado = t.efectivoEsperado;
    in.efectivoContado = t.efectivoContado;
    in.entradasManuales = t.entradas;
    in.reembolsos = t.reembolsos;
    in.salidasManuales = t.salidas;
    in.ventasBilletera = t.totales.digital;
    in.ventasEfectivo = t.totales.efectivo;
    in.ventasTarjeta = t.totales.tarjeta;
    in.ventasTransferencia = t.totales.transferencia;
    return in;
}

QFuture<int> imprimirTicketCorte(PrintersProvider& printers, const TicketCorteDatos& t, QPointer<QWidget> anchor) {
    return printers.cashier()->printCorteCajaTicket(anchor.data(), t.corte, t.nombreCajero, cifrasTicketCorte(t),
                                                    t.esCierrePreliminarOffline);
}

std::optional<QString> autorizadorDeConcepto(const QString& concepto) {
    static const QString marca = QStringLiteral("[Autorizado por");
    const int inicio = concepto.indexOf(marca);
    if (inicio < 0) {
        return std::nullopt;
    }
    const int desde = inicio + marca.size();
    int fin = concepto.indexOf(QLatin1Char(']'), desde);
    // The movement dialog's mark carries the time after the name: "[Autorizado por Ana a las 03:07 PM]".
    const int hora = concepto.indexOf(QStringLiteral(" a las "), desde);
    if (hora >= 0 && (fin < 0 || hora < fin)) {
        fin = hora;
    }
    const QString nombre = concepto.mid(desde, fin < 0 ? -1 : fin - desde).trimmed();
    if (nombre.isEmpty()) {
        return std::nullopt;
    }
    return nombre;
}

QFuture<bool> reimprimirMovimientoCaja(PrintersProvider& printers, QWidget* contexto,
                                       const domain::MovimientoCaja& movimiento,
                                       const std::optional<QString>& nombreUsuario) {
    return printers.cashier()->printMovimientoCajaTicket(
        contexto, movimiento, false, autorizadorDeConcepto(movimiento.concepto), true, std::nullopt, nombreUsuario);
}

} // namespace korvel::ui
