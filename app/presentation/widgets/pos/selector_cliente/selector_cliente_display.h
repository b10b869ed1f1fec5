#pragma once

#include <QString>

#include <optional>

namespace korvel::ui {

// What the customer selector shows, decided by its state alone.
enum class VistaSelectorCliente {
    esperandoTelefono,
    buscando,
    clienteNuevo,
    listaDirecciones,
    nuevaDireccion,
    editandoDireccion,
};

struct EstadoSelectorCliente {
    bool buscando = false;
    bool guardando = false;
    bool hayCliente = false;
    bool formularioAbierto = false;
    bool editando = false;
};

struct DisplaySelectorCliente {
    VistaSelectorCliente vista = VistaSelectorCliente::esperandoTelefono;
    bool pie = true;
    // Saving: the footer's buttons are off and the primary one spins.
    bool pieActivo = true;
    QString textoPrincipal;
    // None: no secondary button (while an address is edited).
    std::optional<QString> textoSecundario;

    bool operator==(const DisplaySelectorCliente&) const = default;
};

DisplaySelectorCliente displaySelectorCliente(const EstadoSelectorCliente& estado);

} // namespace korvel::ui
