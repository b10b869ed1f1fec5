/*
 * Copies the data of a cash cut into the input the ticket builder reads and sends it to the
 * cashier printing service. Printing always goes through the mapping function, so the sheet shows
 * the same figures any other caller of that function gets.
 */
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
    // The builder's wallet sales are what the cut totals call `digital`.
    in.ventasBilletera = t.totales.digital;
    in.ventasEfectivo = t.totales.efectivo;
    in.ventasTarjeta = t.totales.tarjeta;
    in.ventasTransferencia = t.totales.transferencia;
    in.abonos = t.totales.abonos;
    in.pagosDeVentas = t.totales.pagosDeVentas;
    return in;
}

QFuture<int> imprimirTicketCorte(PrintersProvider& printers, const TicketCorteDatos& t, QPointer<QWidget> anchor) {
    // A widget already destroyed reaches the service as null, because `QPointer` clears itself.
    return printers.cashier()->printCorteCajaTicket(anchor.data(), t.corte, t.nombreCajero, cifrasTicketCorte(t),
                                                    t.esCierrePreliminarOffline);
}

} // namespace korvel::ui
