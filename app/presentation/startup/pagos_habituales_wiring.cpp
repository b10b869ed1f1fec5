/*
 * Adds the recurring payments to the ERP console through its registry: the screen, the badge and
 * the initial load. All three work on the same state holder, whose change signal makes the
 * registry announce its badges again. The registry, the state holders and the ledger must
 * therefore be registered before this runs.
 */
#include "app/presentation/startup/pagos_habituales_wiring.h"

#include "app/core/services/service_container.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/pagos_habituales/pagos_habituales_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/proveedores/proveedores_provider.h"
#include "app/presentation/screens/erp/consola/registro_consola_erp.h"
#include "app/presentation/screens/erp/pagos_habituales/erp_pagos_habituales_screen.h"

namespace korvel::ui {

void registrarPantallaPagosHabituales(core::ServiceContainer& c) {
    auto pagos = c.get<PagosHabitualesProvider>();
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    erp::PagosHabitualesServicios s;
    s.pagos = pagos;
    s.erp = c.get<ErpProvider>();
    s.proveedores = c.get<ProveedoresProvider>();
    // Read at each call, so the screen follows a change of business. No profile holder and no
    // active business both give an empty string.
    s.negocio = [perfil] {
        const auto p = perfil.lock();
        // The business the ledger and the dashboard's loads use.
        return p ? p->idNegocioActivo().value_or(QString()) : QString();
    };
    s.usuario = [perfil]() -> std::optional<QString> {
        const auto p = perfil.lock();
        return p && p->profile() ? std::optional(p->profile()->id) : std::nullopt;
    };

    auto registro = c.get<erp::RegistroConsolaErp>();
    // Each opening makes a new screen from a copy of the same services, so the payments loaded
    // earlier are still there.
    registro->registrarPantalla(erp::EntradaConsola::pagosHabituales,
                                [s] { return new erp::ErpPagosHabitualesScreen(s); });
    std::weak_ptr<PagosHabitualesProvider> debil = pagos;
    // The count is taken when the badge is asked for: three overdue payments give 3, and a holder
    // that is gone gives 0.
    registro->registrarInsignia(erp::EntradaConsola::pagosHabituales, [debil] {
        const auto p = debil.lock();
        return erp::InsigniaConsola{p ? p->countVencidos() : 0, true};
    });
    // Starts the load for the business it is given and does not wait; the badge catches up through
    // the signal connected below.
    registro->registrarCargaInicial([debil](const QString& idNegocio) {
        if (const auto p = debil.lock()) {
            (void)p->cargarPagos(idNegocio);
        }
    });
    // Without this the badge would keep its old count after a payment changes. Qt drops the
    // connection when either object is destroyed.
    QObject::connect(pagos.get(), &PagosHabitualesProvider::changed, registro.get(),
                     &erp::RegistroConsolaErp::avisarInsignias);
}

} // namespace korvel::ui
