#pragma once

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"

#include <QWidget>

namespace korvel::ui {

// An icon in the accent colour on a circle of the same colour at 12 %, as the access notices show it.
class AvisoCircular : public QWidget {
    Q_OBJECT
public:
    AvisoCircular(core::MaterialIcon icono, theme::Rol acento, int diametro, int tamanoIcono,
                  QWidget* parent = nullptr);

    theme::Rol acento() const { return _acento; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    core::MaterialIcon _icono;
    theme::Rol _acento;
    int _tamanoIcono;
};

} // namespace korvel::ui
