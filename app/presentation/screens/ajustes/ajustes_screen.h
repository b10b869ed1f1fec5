#pragma once

#include "app/core/theme/material_icon.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace korvel::ui {

// One entry of the settings screen: a tap pushes the screen `abrir` builds.
struct FilaAjustes {
    QString id;
    core::MaterialIcon icono;
    QString titulo;
    QString subtitulo;
    std::function<QWidget*()> abrir;
};

// "Ajustes": the list of settings screens that exist so far.
class AjustesScreen : public QWidget {
    Q_OBJECT
public:
    explicit AjustesScreen(std::vector<FilaAjustes> filas, QWidget* parent = nullptr);
};

} // namespace korvel::ui
