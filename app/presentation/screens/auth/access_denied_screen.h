#pragma once

#include "app/core/theme/material_icon.h"

#include <QWidget>

#include <functional>

namespace korvel::ui {

// A plain notice: icon, title, message, an optional retry and the device's sign-out. Red without a retry,
// amber with one. It navigates nowhere: the access guard reacts to the sign-out.
class AccessDeniedScreen : public QWidget {
    Q_OBJECT
public:
    AccessDeniedScreen(const QString& titulo, const QString& mensaje, core::MaterialIcon icono,
                       std::function<void()> reintentar, std::function<void()> cerrarSesion, QWidget* parent = nullptr);
};

} // namespace korvel::ui
