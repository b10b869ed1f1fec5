#pragma once

#include "app/domain/entities/erp/prorrateo_item.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::domain {

// A ledger entry: an income, an expense or one half of a transfer between groups.
struct ErpTransaccion {
    // Empty for an entry not yet stored.
    QString idTransaccion;
    QString idNegocio;
    // Set for "especifico", absent for "matriz".
    std::optional<QString> idGrupo;
    std::optional<QString> idCategoriaErp;
    std::optional<QString> idSubcategoriaErp;
    std::optional<QString> idProveedor;
    std::optional<QString> idUsuario;
    // "ingreso", "gasto" or "transferencia".
    QString tipo = QStringLiteral("gasto");
    // Positive whatever the kind.
    double monto = 0.0;
    QDateTime fecha;
    std::optional<QString> descripcion;
    std::optional<QString> conceptoAgrupacion;
    // "efectivo", "tarjeta" or "transferencia".
    QString metodoPago = QStringLiteral("efectivo");
    // "especifico", "matriz" or "prorrateo".
    QString tipoAsignacion = QStringLiteral("especifico");
    // Empty unless tipoAsignacion is "prorrateo".
    std::vector<ProrrateoItem> distribucionProrrateo;
    // Receipt image paths.
    QStringList comprobantes;
    QStringList etiquetas;
    std::optional<QDateTime> creadoEn;
    std::optional<QDateTime> actualizadoEn;

    bool esIngreso() const { return tipo == u"ingreso"; }
    bool esGasto() const { return tipo == u"gasto"; }
    bool esMatriz() const { return tipoAsignacion == u"matriz"; }
};

} // namespace korvel::domain
