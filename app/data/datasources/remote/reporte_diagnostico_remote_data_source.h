#pragma once

#include "app/domain/entities/actividad/reporte_diagnostico.h"

#include <memory>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

// Manual support reports (`reportes_diagnostico`).
class ReporteDiagnosticoRemoteDataSource {
public:
    explicit ReporteDiagnosticoRemoteDataSource(std::shared_ptr<platform::BackendClient> backend);

    // Inserts one row. A missing table fails with a text that asks to copy the report instead; other
    // failures pass on.
    void enviarReporte(const domain::ReporteDiagnostico& reporte) const;

private:
    std::shared_ptr<platform::BackendClient> _backend;
};

} // namespace korvel::data
