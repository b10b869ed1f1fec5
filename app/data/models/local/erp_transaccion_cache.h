#pragma once

#include "app/domain/entities/erp/erp_transaccion.h"
#include "app/platform/local_store/local_table.h"
#include "app/platform/local_store/sqlite_statement.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace korvel::data {

// The local copy of one ledger entry.
struct ErpTransaccionCache {
    QString idTransaccion;
    QString idNegocio;
    std::optional<QString> idGrupo;
    std::optional<QString> idCategoriaErp;
    std::optional<QString> idUsuario;
    QString tipo;
    double monto = 0.0;
    QDateTime fecha;
    std::optional<QString> descripcion;
    QString metodoPago;
    QString tipoAsignacion;
    // JSON array of the allocation shares; absent when the amount is not split.
    std::optional<QString> distribucionProrrateoJson;
    std::vector<QString> comprobantes;
    std::vector<QString> etiquetas;
    std::optional<QDateTime> creadoEn;
    std::optional<QDateTime> actualizadoEn;

    std::int64_t isarId() const;

    // The subcategory, supplier and grouping concept are not kept. Throws when an allocation share holds a
    // number JSON cannot express.
    static ErpTransaccionCache fromEntity(const domain::ErpTransaccion& transaccion);
    // Never fails: an allocation that cannot be read whole reads as none.
    domain::ErpTransaccion toEntity() const;

    static const platform::LocalTable& table();
    void bindTo(platform::SqliteStatement& statement, int first) const;
    static ErpTransaccionCache readFrom(const platform::SqliteStatement& statement);
};

} // namespace korvel::data
