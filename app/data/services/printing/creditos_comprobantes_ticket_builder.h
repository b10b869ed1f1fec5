#pragma once

#include "app/core/utils/enlaces_externos.h"
#include "app/platform/escpos/escpos_types.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace korvel::data {

struct ComprobanteAbonoInput {
    bool abrirCajon = false;
    QString atendio;
    // What the payment belongs to, e.g. the note's folio.
    QString detalle;
    std::optional<QString> direccionNegocio;
    bool esReimpresion = false;
    // Printed as received.
    QDateTime fecha;
    double monto = 0.0;
    QString metodoPago;
    QString nombreCliente;
    QString nombreNegocio;
    platform::escpos::PaperSize paper = platform::escpos::PaperSize::mm80;
    // The account balance after the payment, used when no remaining balance is known.
    std::optional<double> saldoActualCuenta;
    std::optional<double> saldoAnterior;
    std::optional<double> saldoRestante;
    std::optional<QString> telefonoCliente;
    // The app download link of the QR invitation.
    core::EnlacesExternos enlaces;
};

struct ValeCreditoInput {
    bool abrirCajon = true;
    std::optional<QString> nombreAutorizador;
    QString concepto;
    std::optional<QString> direccionNegocio;
    bool esReimpresion = false;
    QDateTime fecha;
    double monto = 0.0;
    QString folio;
    QString nombreCliente;
    QString nombreNegocio;
    platform::escpos::PaperSize paper = platform::escpos::PaperSize::mm80;
    std::optional<QString> telefonoCliente;
};

// Who runs the platform, as printed on the receipt of a payment to it.
struct OperadorPlataforma {
    QString marca = QStringLiteral("KORVEL");
    QString razonSocial = QStringLiteral("SISTEMAS PUNTO DE VENTA");
    QString dominio = QStringLiteral("korvel.mx");
};

struct ComprobantePagoPlataformaInput {
    QDateTime fecha;
    QString folio;
    // "transferencia", "efectivo", ...
    QString tipoPago;
    QString nombreNegocio;
    std::optional<QString> nota;
    platform::escpos::PaperSize paper = platform::escpos::PaperSize::mm80;
    double montoPagado = 0.0;
    double deudaRestante = 0.0;
    OperadorPlataforma operador;
};

// Money receipts of customer credit (a payment on account, a cash voucher) and of a payment by the
// business to the platform. Only the QR of the payment receipt is guarded (logged and left out).
class CreditosComprobantesTicketBuilder {
public:
    static QByteArray generateComprobanteAbonoReceiptBytes(const ComprobanteAbonoInput& input);
    static QByteArray generateValeCreditoReceiptBytes(const ValeCreditoInput& input);
    static QByteArray generateComprobantePagoKorvelBytes(const ComprobantePagoPlataformaInput& input);
};

} // namespace korvel::data
