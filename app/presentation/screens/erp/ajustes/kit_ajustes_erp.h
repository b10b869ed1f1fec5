#pragma once

#include "app/core/theme/material_icon.h"

#include <QFuture>
#include <QString>

#include <functional>

class QFrame;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace korvel::ui {
class ToggleSwitch;
}

namespace korvel::ui::erp {

// The pieces the ledger settings' sections share.

// A section card named `nombre`: an icon, the bold header and its grey subtitle; returns the card's layout.
QVBoxLayout* tarjetaSeccionAjustes(QFrame* tarjeta, core::MaterialIcon icono, const QString& titulo,
                                   const QString& subtitulo);
// A row of a title, a subtitle and a switch at the right, added to `destino`; returns the switch.
ToggleSwitch* filaInterruptor(QVBoxLayout* destino, const QString& nombre, const QString& titulo,
                              const QString& subtitulo);
// Runs `alTerminar` on `contexto` once `guardado` has ended: with the failure's text, empty on success. Nothing
// runs when `contexto` goes first.
void alGuardar(QObject* contexto, QFuture<void> guardado, std::function<void(const QString& error)> alTerminar);
// The sheet every section's controls share (fields, lists, slider, secondary buttons, cards, panels).
void aplicarHojaAjustes(QWidget* raiz);

} // namespace korvel::ui::erp
