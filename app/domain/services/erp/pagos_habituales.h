#pragma once

#include "app/domain/entities/erp/erp_transaccion.h"
#include "app/domain/entities/erp/pago_habitual.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Rules of booking a recurring payment that the backend procedure's client, its fallback and the screens share.
namespace korvel::domain::pagos_habituales {

// The next due date after `base` by frequency: weekly and fortnightly add 7 and 15 days keeping the time;
// monthly and bimonthly go to `diaPago` (clamped to the month's last day) one or two months on, at local
// midnight; yearly the same day a year on, a 29 February going to 1 March; anything else 30 days.
QDateTime siguienteFecha(const QDateTime& base, const QString& frecuencia, int diaPago);

// One booking of a recurring payment, as the booking dialog hands it over.
struct SolicitudAsiento {
    // Made once when the dialog opens: a retry of the same booking carries the same id.
    QString idTransaccion;
    QDateTime fecha;
    // The group given; with `aMatriz` head office; neither: the template's own group.
    std::optional<QString> idGrupo;
    bool aMatriz = false;
    std::optional<QString> idUsuario;
    QString metodoPago;
    std::optional<QString> nota;
    double monto = 0.0;
};

// The group the booking is charged to: none for head office.
std::optional<QString> grupoEfectivo(const PagoHabitual& pago, const SolicitudAsiento& solicitud);

// The ledger row the booking posts: the template's category, supplier and type, the booked amount at the
// centavo and, for a split template, each share recomputed from its percentage so the shares add up to the
// booked amount exactly.
ErpTransaccion transaccionDeAsiento(const PagoHabitual& pago, const SolicitudAsiento& solicitud);

// The text a booking of a due date another terminal booked first answers.
inline const QString kVencimientoYaAsentado = QStringLiteral("Este vencimiento ya se asentó en otra terminal.");

} // namespace korvel::domain::pagos_habituales
