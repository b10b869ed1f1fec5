#pragma once

#include "app/platform/realtime/realtime_database.h"

#include <QString>

#include <memory>

namespace korvel::data {

// The configuration doorbell: after a settings write the writer rings
// "negocios/<id>/signals/configuracion/<area>", and the other terminals of the business re-read that area.
class SenalConfiguracion {
public:
    static inline const QString kModulos = QStringLiteral("modulos");
    static inline const QString kNegocio = QStringLiteral("negocio");
    static inline const QString kHorarios = QStringLiteral("horarios");

    // May be null: nothing rings then.
    explicit SenalConfiguracion(std::shared_ptr<platform::RealtimeDatabase> realtime);

    static QString ruta(const QString& idNegocio, const QString& area);

    // Best effort: the write is already stored, so a failure is only logged. Blocks; call off the GUI thread.
    void sonar(const QString& idNegocio, const QString& area) const;

private:
    std::shared_ptr<platform::RealtimeDatabase> _realtime;
};

} // namespace korvel::data
