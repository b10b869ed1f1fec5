/*
 * Connects the reminders' holder to the ERP console in three ways: a screen, a badge and a first
 * load for the business the console names. The badge is computed from the holder on demand, and a
 * watch on the holder tells the registry when its value has moved. The holder, the registry and
 * the other services of the screen must already be in the container.
 */
#include "app/presentation/startup/recordatorios_wiring.h"

#include "app/core/services/service_container.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/proveedores/proveedores_provider.h"
#include "app/presentation/providers/recordatorios/erp_recordatorios_provider.h"
#include "app/presentation/screens/erp/consola/registro_consola_erp.h"
#include "app/presentation/screens/erp/recordatorios/erp_recordatorios_screen.h"

#include <QPointer>

namespace korvel::ui {

void registrarPantallaRecordatorios(core::ServiceContainer& c) {
    erp::RecordatoriosServicios s;
    s.recordatorios = c.get<ErpRecordatoriosProvider>();
    s.erp = c.get<ErpProvider>();
    s.perfil = c.get<ProfileProvider>();
    s.proveedores = c.get<ProveedoresProvider>();
    auto registro = c.get<erp::RegistroConsolaErp>();
    // The factory keeps the services by value, so their shared pointers stay alive as long as the
    // registration does.
    registro->registrarPantalla(erp::EntradaConsola::recordatorios, [s] { return new erp::ErpRecordatoriosScreen(s); });

    QPointer<ErpRecordatoriosProvider> recordatorios(s.recordatorios.get());
    registro->registrarInsignia(erp::EntradaConsola::recordatorios, [recordatorios] {
        if (!recordatorios) {
            return erp::InsigniaConsola{};
        }
        // Five pending reminders with two overdue give {5, true}. The flag tells whether there are
        // overdue ones, not how many.
        return erp::InsigniaConsola{recordatorios->countPendientes(), recordatorios->countVencidos() > 0};
    });
    // The drawer hears of the count only when the badge would change.
    auto ultima = std::make_shared<std::pair<int, bool>>(-1, false);
    // The watch refers to both objects without owning them, and the registry as context object
    // ends the connection when it is destroyed.
    QPointer<erp::RegistroConsolaErp> avisar(registro.get());
    QObject::connect(
        s.recordatorios.get(), &ErpRecordatoriosProvider::changed, registro.get(), [recordatorios, avisar, ultima] {
            if (!recordatorios || !avisar) {
                return;
            }
            const std::pair<int, bool> ahora{recordatorios->countPendientes(), recordatorios->countVencidos() > 0};
            // The remembered pair starts at (-1, false), which no real count equals, so the first
            // change is announced. After that {3, false} followed by {3, false} is silent, while
            // {3, true} is announced although the count is the same.
            if (ahora != *ultima) {
                *ultima = ahora;
                avisar->avisarInsignias();
            }
        });
    registro->registrarCargaInicial([recordatorios](const QString& idNegocio) {
        if (recordatorios) {
            recordatorios->cargarRecordatorios(idNegocio);
        }
    });
}

} // namespace korvel::ui
