/*
 * Maps the selector's state flags to the view, the footer and its button texts, without side
 * effects, so equal states give equal results. The order of the checks sets which flag wins when
 * several are true.
 */
#include "app/presentation/widgets/pos/selector_cliente/selector_cliente_display.h"

namespace korvel::ui {

DisplaySelectorCliente displaySelectorCliente(const EstadoSelectorCliente& e) {
    DisplaySelectorCliente d;
    // A running search hides all other views, even with a customer found; the footer then remains
    // only while there is no customer.
    if (e.buscando) {
        d.vista = VistaSelectorCliente::buscando;
    } else if (!e.hayCliente) {
        d.vista = e.formularioAbierto ? VistaSelectorCliente::clienteNuevo : VistaSelectorCliente::esperandoTelefono;
    } else if (e.editando) {
        d.vista = VistaSelectorCliente::editandoDireccion;
    } else {
        d.vista = e.formularioAbierto ? VistaSelectorCliente::nuevaDireccion : VistaSelectorCliente::listaDirecciones;
    }
    // A customer with the address list picks by tapping an address: no footer.
    d.pie = e.buscando ? !e.hayCliente : d.vista != VistaSelectorCliente::listaDirecciones;
    d.pieActivo = !e.guardando;
    // Saving replaces only the primary text; the secondary one is still chosen below, so the
    // footer keeps its layout.
    if (e.guardando) {
        d.textoPrincipal = QStringLiteral("Guardando…");
    } else if (e.editando) {
        d.textoPrincipal = QStringLiteral("Actualizar dirección y asignar");
    } else if (!e.hayCliente) {
        d.textoPrincipal = QStringLiteral("Crear cliente y asignar");
    } else {
        d.textoPrincipal = QStringLiteral("Guardar dirección");
    }
    if (!e.editando) {
        d.textoSecundario = e.hayCliente ? QStringLiteral("Solo identificar (sin dirección)")
                                         : QStringLiteral("Solo registrar e identificar (sin dirección)");
    }
    return d;
}

} // namespace korvel::ui
