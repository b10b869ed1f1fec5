#pragma once

#include <QString>

#include <array>

namespace korvel::core {

// One catalogue modality: the wire value of a category's `modalidad_servicio`, its Spanish name, an emoji
// after the name, its icon, the kind of items it holds by default, and the specialised flows it stands for.
struct ModalidadCatalogoConfig {
    QString id;
    QString label;
    QString emoji;
    // A Material icon name.
    QString icon;
    // "fisico" or "servicio".
    QString tipoPorDefecto;
    bool capturaVehiculo = false;
    bool agendaCitas = false;

    // The label, then a blank and the emoji when there is one.
    QString displayLabel() const { return emoji.isEmpty() ? label : label + QLatin1Char(' ') + emoji; }
};

// The three modalities, always in this order.
class ModalidadesCatalogo {
public:
    static const std::array<ModalidadCatalogoConfig, 3>& todas();
    // The modality with that id, trimmed and lower-cased; any other text gives "general".
    static const ModalidadCatalogoConfig& fromId(const QString& id);
};

} // namespace korvel::core
