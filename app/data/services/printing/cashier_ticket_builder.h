#pragma once

#include "app/core/utils/enlaces_externos.h"
#include "app/data/services/printing/ticket_venta_textos.h"
#include "app/domain/entities/cortes_caja/movimiento_caja.h"
#include "app/domain/entities/impresoras/printer_config.h"
#include "app/domain/entities/ventas/venta.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::data {

// What the customer receipt prints besides the sale itself.
struct CashierReceiptInput {
    domain::PrinterSettings settings;
    // "58mm" selects 58 mm paper; any other text 80 mm.
    QString paperWidth = QStringLiteral("80mm");
    DraftsPorLinea drafts;
    QString nombreNegocio;
    std::optional<QString> telefonoNegocio;
    std::optional<QString> direccionNegocio;
    // The ticket logo image file; empty for none.
    QByteArray logoBytes;
    // The employee who served the sale.
    std::optional<QString> cajeroNombre;
    bool esPrecuenta = false;
    // true: always kick the drawer; false: never; absent: when money was taken.
    std::optional<bool> abrirCajon;
    // The sale includes a car wash: print the vehicle block.
    bool esAutolavado = false;
    // Payments already registered for the sale; absent when not consulted.
    std::optional<std::vector<domain::MovimientoCaja>> abonos;
    // The customer's accumulated credit debt.
    std::optional<double> deudaConsolidada;
    // The app download link of the footer QR and the map site of the delivery QR.
    core::EnlacesExternos enlaces;
};

// The customer receipt of a sale: the sale ticket, a table's pre-bill, the credit-sale note and the
// receipt of a cancelled sale.
class CashierTicketBuilder {
public:
    // The complete stream. A logo or QR that cannot be made is logged and left out; nothing else is
    // caught, and no text can make it fail.
    static QByteArray generateCashierReceiptBytes(const domain::Venta& venta, const CashierReceiptInput& input);
};

} // namespace korvel::data
