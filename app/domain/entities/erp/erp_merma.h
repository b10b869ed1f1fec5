#pragma once

#include "app/domain/enums/erp_motivo_merma.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace korvel::domain {

// A waste record: stock spoiled, broken or spilt, optionally taken off stock.
struct ErpMerma {
    // Empty for one not yet stored.
    QString idMerma;
    QString idNegocio;
    // The group that bears the loss.
    std::optional<QString> idGrupo;
    QString idProducto;
    std::optional<QString> nombreProducto;
    std::optional<QString> idVariante;
    std::optional<QString> nombreVariante;
    // May be fractional.
    double cantidad = 0.0;
    double costoUnitario = 0.0;
    // cantidad times costoUnitario when recorded, or the backend's figure.
    double totalPerdida = 0.0;
    ErpMotivoMerma motivo = ErpMotivoMerma::caducidad;
    std::optional<QString> notas;
    // The units were taken off stock.
    bool descontoStock = true;
    std::optional<QString> idUsuario;
    std::optional<QString> nombreUsuario;
    QDateTime fecha;
    QDateTime creadoEn;
};

} // namespace korvel::domain
