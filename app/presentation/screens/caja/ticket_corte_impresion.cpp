#include "app/presentation/screens/caja/ticket_corte_impresion.h"

#include "app/data/services/printing/corte_reportes_ticket_builder.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QDebug>
#include <QPromise>

#include <atomic>

namespace korvel::ui {

using domain::PrinterConfig;
using domain::PrinterRole;

std::vector<PrinterConfig> impresorasParaCorte(const PrintersProvider& printers, const QString& idUsuarioCorte) {
    if (const auto caja = printers.localCaja()) {
        auto activas = caja->impresorasActivas();
        if (!activas.empty()) {
            return activas;
        }
    }
    std::vector<PrinterConfig> delUsuario;
    std::vector<PrinterConfig> libres;
    for (const PrinterConfig& p : printers.printers()) {
        if (!p.activa || p.role == PrinterRole::cocina) {
            continue;
        }
        const QString asignado = p.idEmpleadoCajero.value_or(QString());
        if (!asignado.isEmpty() && asignado == idUsuarioCorte) {
            delUsuario.push_back(p);
        } else if (asignado.isEmpty()) {
            libres.push_back(p);
        }
    }
    return delUsuario.empty() ? libres : delUsuario;
}

QFuture<void> imprimirTicketCorte(std::shared_ptr<PrintersProvider> printers, const QString& nombreNegocio,
                                  const TicketCorteDatos& t, QPointer<QWidget> anchor) {
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    auto salida = promesa->future();
    const auto destinos = printers ? impresorasParaCorte(*printers, t.corte.idUsuario) : std::vector<PrinterConfig>{};
    if (destinos.empty()) {
        qWarning().noquote() << "[PrintersProvider] No hay impresoras de caja configuradas para el corte.";
        if (anchor) {
            SnackBar::show(anchor,
                           QStringLiteral("No hay ninguna impresora de caja configurada para este operador/caja."),
                           SnackBar::Kind::warning);
        }
        promesa->finish();
        return salida;
    }
    struct Cuenta {
        std::atomic<int> faltan;
        int impresas = 0;
        QString ultima;
    };
    auto cuenta = std::make_shared<Cuenta>();
    cuenta->faltan = static_cast<int>(destinos.size());
    for (const PrinterConfig& impresora : destinos) {
        data::CorteCajaTicketInput in;
        in.nombreImpresora = impresora.name;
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
        in.nombreNegocio = nombreNegocio;
        in.paperWidth = impresora.paperWidth;
        in.ventasBilletera = t.totales.digital;
        in.ventasEfectivo = t.totales.efectivo;
        in.ventasTarjeta = t.totales.tarjeta;
        in.ventasTransferencia = t.totales.transferencia;
        const QByteArray bytes = data::CorteReportesTicketBuilder::generateCorteCajaReceiptBytes(in);
        printers->sendBytes(impresora, bytes)
            .then(printers.get(), [promesa, cuenta, anchor, nombre = impresora.name,
                                   total = destinos.size()](const data::PrintResult& r) {
                if (r.impreso()) {
                    ++cuenta->impresas;
                    cuenta->ultima = nombre;
                } else if (anchor) {
                    SnackBar::show(anchor, QStringLiteral("No se pudo conectar con la impresora de caja para el corte"),
                                   SnackBar::Kind::error);
                }
                if (--cuenta->faltan > 0) {
                    return;
                }
                if (anchor && cuenta->impresas > 0) {
                    SnackBar::show(
                        anchor,
                        total == 1
                            ? QStringLiteral("Ticket de corte de caja impreso correctamente en %1.").arg(cuenta->ultima)
                            : QStringLiteral("Ticket de corte de caja impreso en %1 impresoras.").arg(cuenta->impresas),
                        SnackBar::Kind::success);
                }
                promesa->finish();
            });
    }
    return salida;
}

} // namespace korvel::ui
