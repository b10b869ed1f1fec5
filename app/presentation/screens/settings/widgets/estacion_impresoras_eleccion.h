#pragma once

#include "app/domain/entities/impresoras/printer_config.h"
#include "app/presentation/screens/settings/widgets/estacion_impresoras_selector_card.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace korvel::ui {

// The printer a station form offers first: the first network printer, else the first of all; none without any.
std::optional<QString> impresoraPorDefecto(const std::vector<domain::PrinterConfig>& todas);

// The chosen printers in their order: each id among this device's printers, else among the station's stored
// ones (a printer this device does not list); ids found in neither are skipped.
std::vector<domain::PrinterConfig> resolverImpresorasElegidas(const QStringList& ids,
                                                              const std::vector<domain::PrinterConfig>& todas,
                                                              const std::vector<domain::PrinterConfig>& guardadas);

// A station form's printers: the chosen ids in their order and those switched off, as the selector card edits
// them.
class EleccionImpresorasEstacion {
public:
    EleccionImpresorasEstacion() = default;
    EleccionImpresorasEstacion(const std::vector<domain::PrinterConfig>& guardadas, QStringList apagadas);

    const QStringList& ids() const { return _ids; }
    const QStringList& apagadas() const { return _apagadas; }
    // The printer `impresoraPorDefecto` offers among `todas`, alone; unchanged without printers.
    void elegirPorDefecto(const std::vector<domain::PrinterConfig>& todas);
    // The selector card's add, remove and switch actions over this choice, each followed by `alCambiar`; the
    // test print is the form's.
    EstacionImpresorasSelectorCard::Acciones acciones(std::function<void()> alCambiar);

private:
    QStringList _ids;
    QStringList _apagadas;
};

} // namespace korvel::ui
