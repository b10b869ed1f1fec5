#pragma once

#include <QString>

namespace korvel::core {

// Texts that name the desktop the program runs on: on Windows they say Windows, elsewhere what the desktop does.
QString segunEscritorio(const QString& windows, const QString& otro);

// This computer's generic name among the devices of the local network: "PC Windows" or "PC Linux".
QString nombreEquipoGenerico();

} // namespace korvel::core
