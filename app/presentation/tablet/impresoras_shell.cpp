/*
 * Copies the shell's holders into the bundle that the printers and stations screen takes, adding a
 * lookup of the printers' business and, when the shell has one, a kitchen screen factory.
 */
#include "app/presentation/tablet/impresoras_shell.h"

#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/tablet/tablet_layout.h"

namespace korvel::ui {

ImpresorasServicios serviciosImpresoras(const ShellServicios& shell) {
    ImpresorasServicios s;
    s.printers = shell.printers;
    s.catalogo = shell.catalogo;
    s.modulos = shell.modulos;
    s.empleados = shell.empleados;
    s.profile = shell.profile;
    s.operador = shell.operador;
    s.negocio = shell.negocio;
    std::weak_ptr<PrintersProvider> printers = shell.printers;
    // Read on each call through a weak pointer; no value once the provider is gone.
    s.negocioDeSesion = [printers]() -> std::optional<QString> {
        const auto p = printers.lock();
        return p ? p->idNegocio() : std::nullopt;
    };
    // Left unset when the shell has no kitchen screen, as wrapping an empty function would throw
    // when called.
    if (shell.pantallaCocina) {
        s.pantallaKds = [abrir = shell.pantallaCocina] { return abrir(false, {}); };
    }
    return s;
}

} // namespace korvel::ui
