#pragma once

#include "app/domain/entities/impresoras/printer_config.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

namespace korvel::ui {

// One switch per printer on a station card, so a backup printer is turned on without opening the form.
// Shows nothing for fewer than two printers. Changes no data: the switch calls the owner's action.
class EstacionImpresorasQuickSwitches : public QWidget {
    Q_OBJECT
public:
    EstacionImpresorasQuickSwitches(const std::vector<domain::PrinterConfig>& impresoras, const QStringList& apagadas,
                                    const QColor& acento,
                                    std::function<void(const QString& id, bool encendida)> encender,
                                    QWidget* parent = nullptr);
};

} // namespace korvel::ui
