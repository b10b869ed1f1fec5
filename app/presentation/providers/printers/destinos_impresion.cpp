/*
 * Works out which cash printers may be offered and finds the present configuration of a remembered
 * printer. The first function gathers the usable stations and, along the way, the ids of printers
 * claimed by stations; the free-standing printers are chosen against that set, so both station
 * loops must run before the printer loop. The second tries its keys from strictest to loosest.
 * Both return copies and keep no state.
 */
#include "app/presentation/providers/printers/destinos_impresion.h"

#include <QSet>

namespace korvel::ui {

using domain::PrinterRole;

DestinosCajaResueltos resolverDestinosDisponibles(const std::vector<domain::EstacionCaja>& cajas,
                                                  const std::vector<domain::EstacionCocina>& cocinas,
                                                  const std::vector<domain::PrinterConfig>& impresoras) {
    DestinosCajaResueltos destinos;
    QSet<QString> tomadas;
    for (const auto& caja : cajas) {
        // This skip comes before the ids are taken, so the printers of an inactive station can
        // still be offered on their own.
        if (!caja.activa || !caja.tieneImpresora || caja.impresoras.empty()) {
            continue;
        }
        if (!caja.impresorasActivas().empty()) {
            destinos.estaciones.push_back(caja);
        }
        // Switched off here or not, a station's printer is that station's: never offered on its own.
        for (const auto& p : caja.impresoras) {
            if (!p.id.isEmpty()) {
                tomadas.insert(p.id);
            }
        }
    }
    for (const auto& cocina : cocinas) {
        if (!cocina.tieneImpresora || cocina.impresoras.empty()) {
            continue;
        }
        for (const auto& p : cocina.impresoras) {
            if (!p.id.isEmpty()) {
                tomadas.insert(p.id);
            }
        }
    }
    for (const auto& p : impresoras) {
        if (p.activa && !tomadas.contains(p.id) && (p.role == PrinterRole::cajero || p.role == PrinterRole::mixta)) {
            destinos.impresoras.push_back(p);
        }
    }
    return destinos;
}

std::optional<domain::PrinterConfig> buscarImpresoraViva(const std::vector<domain::PrinterConfig>& printers,
                                                         const domain::PrinterConfig& configurada) {
    // One full pass per key: an id match at the end of the list beats an address match at its
    // start.
    for (const auto& p : printers) {
        if (p.id == configurada.id) {
            return p;
        }
    }
    // Without this check an empty address would match the first printer that has none.
    if (!configurada.address.isEmpty()) {
        for (const auto& p : printers) {
            if (p.address == configurada.address) {
                return p;
            }
        }
    }
    if (!configurada.name.isEmpty()) {
        for (const auto& p : printers) {
            if (p.name.compare(configurada.name, Qt::CaseInsensitive) == 0) {
                return p;
            }
        }
    }
    return std::nullopt;
}

} // namespace korvel::ui
