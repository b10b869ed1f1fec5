#pragma once

#include "app/core/theme/material_icon.h"

namespace korvel::ui {

// The navigation entries name their icons by code point of the Lucide set, which no Debian package
// ships; each is drawn with the closest Material icon (table in nav_icons.cpp, documented in
// docs/app-shell.md). An unmapped code point gives a neutral dot.
core::MaterialIcon navIcon(int lucideCodepoint);

} // namespace korvel::ui
