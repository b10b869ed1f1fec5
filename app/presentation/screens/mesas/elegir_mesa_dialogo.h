#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QWidget;

namespace korvel::ui {

class MesasProvider;

// The tables page in picking mode, in a dialog of its own over `sobre` (the table of a kiosk station). It
// answers once: "CLEAR" with an empty name for no table, a table's id and name, or none when it was closed.
void elegirMesaEnDialogo(QWidget* sobre, std::shared_ptr<MesasProvider> mesas,
                         std::function<std::optional<QString>()> idNegocio,
                         std::function<void(std::optional<std::pair<QString, QString>>)> alElegir);

} // namespace korvel::ui
