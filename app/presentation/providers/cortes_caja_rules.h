#pragma once

#include "app/domain/entities/cortes_caja/corte_caja.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui::cortes_caja_rules {

using domain::CorteCaja;

inline bool estaAbierto(const CorteCaja& corte) {
    return corte.estado == domain::CorteCajaEstado::abierta;
}
// A super administrator's test cut never counts as the business's register.
inline bool esPrueba(const CorteCaja& corte) {
    return corte.esSuperAdmin;
}

// What the state holder knows of the open cuts and which one the screens look at.
struct EstadoCortes {
    std::optional<CorteCaja> corteActivo;
    std::vector<CorteCaja> cortesActivos;
    bool hayCajaAbiertaNegocio = false;
    std::optional<QString> focusedUsuarioId;
    std::optional<CorteCaja> focusedCorte;
    std::optional<CorteCaja> corteSeleccionado;
};

// The list with the device's queued cuts merged in: a cut queued closed is dropped whatever the backend says;
// a cut queued open for the business is added when missing.
std::vector<CorteCaja> fusionarCola(const std::vector<CorteCaja>& lista, const std::vector<CorteCaja>& cola,
                                    const QString& idNegocio);

std::vector<CorteCaja> regulares(const std::vector<CorteCaja>& lista);

// Applies a list of open cuts for the watched user: own cut, business flag, focus, chosen cut. Returns whether
// someone can sell (own cut or an open regular cut) and the cut in focus.
struct Aplicado {
    bool hayCaja = false;
    std::optional<CorteCaja> enFoco;
};
Aplicado aplicarLista(EstadoCortes& estado, const std::vector<CorteCaja>& lista, const QString& usuario);

// Ids of the open regular and test cuts of one answer, and whether a next answer closed any of them.
struct IdsAbiertos {
    QSet<QString> regulares;
    QSet<QString> pruebas;
};
IdsAbiertos idsAbiertos(const std::vector<CorteCaja>& lista);
struct CierresRemotos {
    bool regulares = false;
    bool pruebas = false;
};
CierresRemotos cierresRemotos(const IdsAbiertos& antes, const IdsAbiertos& ahora);

// The cut a sale, refund or movement is booked on.
std::optional<CorteCaja> corteOperativo(const EstadoCortes& estado, const std::optional<QString>& usuarioVigilado);
// Only the own cut unless the caller is an administrator, who may use the chosen or first regular cut.
std::optional<CorteCaja> corteOperativoParaRol(const EstadoCortes& estado, bool esAdministrador);
bool tieneCajaActivaSuperAdmin(const EstadoCortes& estado, const std::optional<QString>& usuarioVigilado);

// A refusal for want of a valid session or permission: polling stops until the watch restarts.
bool esErrorDeAutorizacion(const QString& texto);

} // namespace korvel::ui::cortes_caja_rules
