#pragma once

#include "app/domain/entities/cortes_caja/corte_caja.h"
#include "app/domain/entities/empleados/user_profile.h"
#include "app/presentation/widgets/pos/dialogs/dialogos_pin.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace korvel::platform {
class Preferences;
}

namespace korvel::ui {

class CortesCajaProvider;
class CreditosProvider;
class ErpProvider;
class PrintersProvider;
class RegistroActividadProvider;

// What the payment, voucher and limit dialogs reach. Read at each confirmation, so they follow the session.
struct ServiciosDialogosCredito {
    std::shared_ptr<CreditosProvider> creditos;
    std::shared_ptr<CortesCajaProvider> cortes;
    std::shared_ptr<ErpProvider> erp;
    std::shared_ptr<PrintersProvider> impresoras;
    std::shared_ptr<RegistroActividadProvider> bitacora;
    std::shared_ptr<platform::Preferences> preferencias;
    // The operator, the staff list, the business ids, the PIN check and the administrators' alert.
    FuentesAutorizacion autorizacion;
    std::function<std::optional<domain::UserProfile>()> perfil;
    std::function<QString()> nombreNegocio; // empty when unknown
    // False (after its own notice) while the device is offline or works through the local-network hub.
    std::function<bool(const QString& accion)> requiereInternet;
    // The ledger settings' default group, when the settings are loaded.
    std::function<std::optional<QString>()> idGrupoPredeterminado;
};

// Who acts at the terminal now: the operator with the role of the shift, else the signed-in profile.
struct ActorCredito {
    std::optional<domain::UserRole> rol;
    QString id;
    QString nombre; // the operator's, else the profile's; may be empty
    bool esAdministrador = false;
    QString rolMiembro() const; // the role's member name ("cajero", "admin", "superAdmin"); "cajero" without one
};

ActorCredito actorCredito(const ServiciosDialogosCredito& s);
// The active business, else the profile's; empty when none.
QString idNegocioCredito(const ServiciosDialogosCredito& s);
// The business's name, else "Korvel".
QString nombreNegocioCredito(const ServiciosDialogosCredito& s);
// This terminal's cut for the acting role (administrators as at checkout); none when no register is open here.
std::optional<domain::CorteCaja> corteDeEstaTerminal(const ServiciosDialogosCredito& s, const ActorCredito& actor);
// The print switch's stored choice; absent means print.
bool leerImpresion(const ServiciosDialogosCredito& s, const QString& clave);
void guardarImpresion(const ServiciosDialogosCredito& s, const QString& clave, bool imprimir);

} // namespace korvel::ui
