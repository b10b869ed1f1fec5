/*
 * Keeps a station form's printer choice as two id lists, chosen and switched off, and turns those
 * ids back into printers. The selector card's callbacks edit the lists and then run the owner's
 * `alCambiar`, which can read `ids()` and resolve them again for the next redraw.
 */
#include "app/presentation/screens/settings/widgets/estacion_impresoras_eleccion.h"

#include <algorithm>

namespace korvel::ui {

using domain::PrinterConfig;

std::optional<QString> impresoraPorDefecto(const std::vector<PrinterConfig>& todas) {
    if (todas.empty()) {
        return std::nullopt;
    }
    const auto red = std::find_if(todas.begin(), todas.end(),
                                  [](const PrinterConfig& p) { return p.type == domain::PrinterType::network; });
    return red != todas.end() ? red->id : todas.front().id;
}

// With ids {a, b, c}, `todas` {b} and `guardadas` {a, b}, the result is a from `guardadas`, then b
// from `todas`. A repeated id gives a repeated printer.
std::vector<PrinterConfig> resolverImpresorasElegidas(const QStringList& ids, const std::vector<PrinterConfig>& todas,
                                                      const std::vector<PrinterConfig>& guardadas) {
    std::vector<PrinterConfig> out;
    const auto buscar = [](const std::vector<PrinterConfig>& lista, const QString& id) {
        return std::find_if(lista.begin(), lista.end(), [&](const PrinterConfig& p) { return p.id == id; });
    };
    for (const QString& id : ids) {
        if (auto it = buscar(todas, id); it != todas.end()) {
            out.push_back(*it);
        } else if (auto g = buscar(guardadas, id); g != guardadas.end()) {
            out.push_back(*g);
        }
    }
    return out;
}

EleccionImpresorasEstacion::EleccionImpresorasEstacion(const std::vector<PrinterConfig>& guardadas,
                                                       QStringList apagadas)
    : _apagadas(std::move(apagadas)) {
    for (const PrinterConfig& p : guardadas) {
        _ids << p.id;
    }
}

void EleccionImpresorasEstacion::elegirPorDefecto(const std::vector<PrinterConfig>& todas) {
    if (const auto id = impresoraPorDefecto(todas)) {
        _ids = {*id};
    }
}

// The callbacks hold `this`, so this object must stay at its address while the card can call them.
// `alCambiar` is called unchecked and must not be empty.
EstacionImpresorasSelectorCard::Acciones EleccionImpresorasEstacion::acciones(std::function<void()> alCambiar) {
    EstacionImpresorasSelectorCard::Acciones a;
    a.agregar = [this, alCambiar](const PrinterConfig& p) {
        if (!_ids.contains(p.id)) {
            _ids << p.id;
        }
        // Runs even for an id already chosen, so adding a printer again switches it on without
        // moving it.
        _apagadas.removeAll(p.id);
        alCambiar();
    };
    a.quitar = [this, alCambiar](const QString& id) {
        _ids.removeAll(id);
        // Forgets the off state too; otherwise the printer would come back switched off if added
        // again.
        _apagadas.removeAll(id);
        alCambiar();
    };
    a.encender = [this, alCambiar](const QString& id, bool encendida) {
        if (encendida) {
            _apagadas.removeAll(id);
        } else if (!_apagadas.contains(id)) {
            _apagadas << id;
        }
        alCambiar();
    };
    return a;
}

} // namespace korvel::ui
