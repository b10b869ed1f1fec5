#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace korvel::ui {

// How the running program builds the accounts-receivable page with a phone to look up and a name to offer
// when that phone has no account; set once at start.
using FabricaCuentasPorCobrar = std::function<QWidget*(const QString& telefono, const QString& nombre)>;
void setFabricaCuentasPorCobrar(FabricaCuentasPorCobrar fabrica);

// Pushes the accounts-receivable page onto the page stack that holds `desde` (else the one in its window); the
// page looks `telefono` up at once and offers `nombre` for a new account. False without a stack or a factory.
bool abrirCuentasPorCobrar(QWidget* desde, const QString& telefono, const QString& nombre = {});

} // namespace korvel::ui
