#pragma once

#include <QWidget>

namespace korvel::ui {

// A page that only says "loading": an indeterminate bar centred in the space it is given.
QWidget* crearPaginaCargando(int anchoBarra = 200, QWidget* parent = nullptr);

} // namespace korvel::ui
