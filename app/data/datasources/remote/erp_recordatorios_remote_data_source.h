#pragma once

#include "app/data/models/erp/erp_recordatorio_model.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

// The business's reminders (`erp_recordatorios`), each read with its group's, supplier's, customer's and
// recurring payment's names. Thread-safe, blocking; nothing is retried. Every failure is logged with the
// operation's name and passed on.
class ErpRecordatoriosRemoteDataSource {
public:
    explicit ErpRecordatoriosRemoteDataSource(std::shared_ptr<platform::BackendClient> backend);

    // The one column list of every read and write: the row and the four joined names.
    static constexpr const char* kSelect =
        "*, grupos_negocio(nombre), proveedores(nombre), clientes(nombre), erp_pagos_habituales(nombre)";

    // Earliest due date first.
    std::vector<ErpRecordatorioModel> getRecordatorios(const QString& idNegocio) const;
    // Every column of the row (an absent optional one is written as null). An empty id: a new row whose id is
    // made here, so a request the transport repeats meets the row already stored. Else the update of that row;
    // a row that is gone fails with InvalidStateError.
    ErpRecordatorioModel guardarRecordatorio(const domain::ErpRecordatorio& recordatorio) const;
    // Writes only the due date (its local calendar date), "pospuesto" and the update time.
    void posponerRecordatorio(const QString& idRecordatorio, const QDateTime& nuevaFecha,
                              const QString& idNegocio) const;
    // Writes "completado", now as the completion time and the update time.
    void marcarCompletado(const QString& idRecordatorio, const QString& idNegocio) const;
    void eliminarRecordatorio(const QString& idRecordatorio, const QString& idNegocio) const;

private:
    std::shared_ptr<platform::BackendClient> _backend;
};

} // namespace korvel::data
