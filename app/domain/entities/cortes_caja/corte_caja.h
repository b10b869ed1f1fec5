#pragma once

#include "app/domain/enums/corte_caja_estado.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace korvel::domain {

// One shift of one user's cash register, from opening with a float to closing with totals and a count.
// Opened `abierta` with the totals at 0; closing sets `fechaCierre`, totals, count and difference.
struct CorteCaja {
    // A UUID made on the device when opened offline.
    QString idCorte;
    QString idNegocio;
    QString idUsuario;
    std::optional<QString> nombreUsuario;
    QDateTime fechaApertura;
    std::optional<QDateTime> fechaCierre;
    double fondoInicial = 0.0;
    double totalEfectivo = 0.0;
    double totalTarjeta = 0.0;
    double totalTransferencia = 0.0;
    // None when the cut was closed without a count: then there is no difference either.
    std::optional<double> efectivoContado;
    // Counted minus expected cash, recorded at closing.
    std::optional<double> diferencia;
    CorteCajaEstado estado = CorteCajaEstado::abierta;
    // Opened by a super administrator: kept apart from the business's cuts ("PRUEBAS").
    bool esSuperAdmin = false;
};

// What every paper and screen reads in place of the counted cash and the difference of a cut closed without a
// count.
inline const QString kSinConteo = QStringLiteral("Sin conteo");

} // namespace korvel::domain
