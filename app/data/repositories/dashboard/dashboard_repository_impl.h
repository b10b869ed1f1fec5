#pragma once

#include "app/domain/repositories/dashboard_repository.h"
#include "app/platform/backend/backend_client.h"

#include <memory>

namespace korvel::data {

// The dashboard's figures from the backend's procedures; the day summary and the 30-day metrics fall back to
// reading the sale rows when their procedure fails or answers in another shape.
class DashboardRepositoryImpl : public domain::DashboardRepository {
public:
    explicit DashboardRepositoryImpl(std::shared_ptr<platform::BackendClient> backend);

    domain::DashboardResumen getResumen(const QString& idNegocio, bool esFlotilla,
                                        const std::optional<QString>& idCorte) override;
    std::vector<domain::PuntoGrafica> getDatosGrafica(const QDateTime& fechaFin, const QDateTime& fechaInicio,
                                                      const QString& idNegocio, const QString& rango) override;
    domain::ResumenUltimos30Dias getResumenUltimos30Dias(const QString& idNegocio) override;
    std::vector<domain::ReporteProductoItem>
    getReporteProductosVendidos(const QDateTime& fechaFin, const QDateTime& fechaInicio, const QString& idNegocio,
                                const std::optional<QStringList>& idsCategorias,
                                const std::optional<QStringList>& idsProductosExcluidos,
                                const std::optional<QStringList>& idsProductosIncluidos) override;

private:
    domain::DashboardResumen resumenDirecto(const QString& idNegocio, bool esFlotilla, const QDateTime& inicioDia);
    domain::ResumenUltimos30Dias resumen30DiasDirecto(const QString& idNegocio, const QDateTime& inicio);

    std::shared_ptr<platform::BackendClient> _backend;
};

} // namespace korvel::data
