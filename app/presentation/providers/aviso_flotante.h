#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace korvel::ui {

// How a floating message reads: dark for information, green, amber or red for a success, a warning or an
// error, blue for a change made as asked that is neither.
enum class NivelAviso {
    info,
    success,
    warning,
    error,
    destacado
};

// How a state holder tells the person what happened without naming a widget: a message over `ancla`'s window
// for `ms`. The shared widgets' snack bar shows it (defined in widgets/snack_bar.cpp).
void mostrarAvisoFlotante(QWidget* ancla, const QString& texto, NivelAviso nivel, int ms = 4000);
// The same with a button at the right end; pressing it runs `alPulsar` and closes the message.
void mostrarAvisoFlotante(QWidget* ancla, const QString& texto, NivelAviso nivel, const QString& accion,
                          std::function<void()> alPulsar, int ms = 4000);

} // namespace korvel::ui
