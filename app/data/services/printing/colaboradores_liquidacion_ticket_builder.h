#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace korvel::data {

struct TipSettlementTicketInput {
    // The cashier who hands the money over.
    QString entrego;
    // The tip jar or person receiving it.
    QString receptor;
    // Now when absent.
    std::optional<QDateTime> fechaHora;
    std::optional<QString> referencia;
    QString nombreNegocio;
    // 1: the receiver's copy (opens the drawer); 2: the business's copy.
    int copia = 1;
    double monto = 0.0;
    // Exactly "58mm" selects 58 mm.
    QString paperWidth = QStringLiteral("80mm");
};

struct LiquidacionSocioTicketInput {
    QDateTime inicio;
    QDateTime fin;
    QString nombreNegocio;
    // Trimmed and compared without regard to case.
    QString paperWidth = QStringLiteral("80mm");
    QString nombreSocio;
    std::optional<QString> telefonoSocio;
    double porcentaje = 0.0;
    double ventaTotal = 0.0;
    double piezas = 0.0;
};

// Receipts of money handed outside the till's normal flow: tip hand-overs (two copies) and partner
// liquidations. "Now" comes from the core clock.
class ColaboradoresLiquidacionTicketBuilder {
public:
    static QByteArray generateTipSettlementTicketBytes(const TipSettlementTicketInput& input);
    // Always opens the cash drawer.
    static QByteArray generateTicketResumenLiquidacionBytes(const LiquidacionSocioTicketInput& input);
};

} // namespace korvel::data
