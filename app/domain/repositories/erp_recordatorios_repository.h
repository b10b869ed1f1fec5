#pragma once

#include "app/domain/entities/erp/erp_recordatorio.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace korvel::domain {

class ErpRecordatoriosRepository {
public:
    virtual ~ErpRecordatoriosRepository() = default;

    // With the names of group, supplier, customer and payment; earliest due date first.
    virtual std::vector<ErpRecordatorio> getRecordatorios(const QString& idNegocio) = 0;
    // Creates it when idRecordatorio is empty, else updates it; returns it as stored.
    virtual ErpRecordatorio guardarRecordatorio(const ErpRecordatorio& recordatorio) = 0;
    // Stores the new due date (its calendar date) and "pospuesto".
    virtual void posponerRecordatorio(const QString& idRecordatorio, const QDateTime& nuevaFecha,
                                      const QString& idNegocio) = 0;
    // Stores "completado" and now as the completion time.
    virtual void marcarCompletado(const QString& idRecordatorio, const QString& idNegocio) = 0;
    virtual void eliminarRecordatorio(const QString& idRecordatorio, const QString& idNegocio) = 0;
};

} // namespace korvel::domain
