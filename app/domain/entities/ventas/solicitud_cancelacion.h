#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace korvel::domain {

// A request for an administrator's consent, kept in the realtime database under
// "negocios/<business>/solicitudes_cancelacion/<id>". This system reads, resolves and removes them.
struct SolicitudCancelacion {
    QString idNegocio;
    // The order's sale id, or "salida_..." / "cierre_..." for cash requests.
    QString id;
    QString folio;
    std::optional<QString> idMesa;
    std::optional<QString> nombreMesa;
    QString solicitadoPor;
    QString solicitadoPorId;
    QString motivo;
    // The order's total or the cash withdrawal's amount.
    double total = 0.0;
    // Local time.
    QDateTime creadoEn;
    // "total", "parcial", "cierre_caja" or "salida_caja".
    QString tipo = QStringLiteral("total");
    // Travels with a partial request; carried unchanged.
    std::optional<QString> draftJson;
    double totalNuevo = 0.0;
    QStringList itemsEliminados;
    // "pendiente", then "aprobada" or "rechazada".
    QString estado = QStringLiteral("pendiente");
    std::optional<QString> autorizadoPor;
    std::optional<QString> autorizadoMetodo;
    std::optional<QString> motivoRechazo;

    bool esPendiente() const { return estado == QStringLiteral("pendiente"); }
    bool esAprobada() const { return estado == QStringLiteral("aprobada"); }
    bool esRechazada() const { return estado == QStringLiteral("rechazada"); }
    bool esTotal() const { return tipo == QStringLiteral("total"); }
    bool esParcial() const { return tipo == QStringLiteral("parcial"); }
    bool esCierreCaja() const { return tipo == QStringLiteral("cierre_caja"); }
    bool esSalidaCaja() const { return tipo == QStringLiteral("salida_caja"); }

    // The copy made when an administrator resolves it from this terminal: new state and resolver, method
    // "remoto", and the rejection reason when one is given (the earlier one kept otherwise).
    SolicitudCancelacion resuelta(const QString& nuevoEstado, const QString& resueltaPor,
                                  const std::optional<QString>& nuevoMotivoRechazo = std::nullopt) const;
};

} // namespace korvel::domain
