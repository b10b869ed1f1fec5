#pragma once

#include "app/presentation/providers/aviso_flotante.h"

#include <QElapsedTimer>
#include <QLabel>

#include <functional>

class QPushButton;
class QTimer;

namespace korvel::ui {

// A floating message at the top of a window, away from the screens' action buttons at the bottom, that goes
// away by itself: dark for information, green, amber or red for a success, a warning or an error, blue for a
// change made as asked that is neither (a date moved). A window
// shows one at a time: a message that comes while another shows waits for it (the one shown then stays at
// most a short while longer), so two never overlap.
class SnackBar : public QLabel {
    Q_OBJECT
public:
    using Kind = NivelAviso;

    // Shows `text` over `anchor`'s window for `durationMs`; returns the bar (owned by that window).
    static SnackBar* show(QWidget* anchor, const QString& text, int durationMs = 4000);
    static SnackBar* show(QWidget* anchor, const QString& text, Kind kind, int durationMs = 4000);
    // The same with a button at the right end ("Ver pendientes"); pressing it runs `action` and closes the bar.
    static SnackBar* show(QWidget* anchor, const QString& text, Kind kind, const QString& actionText,
                          std::function<void()> action, int durationMs = 4000);

    Kind kind() const { return _kind; }
    // The action button, or null.
    QPushButton* actionButton() const { return _action; }
    // Waiting for the message before it to go.
    bool enEspera() const { return _enEspera; }

private:
    SnackBar(const QString& text, Kind kind, QWidget* window, int durationMs);
    void mostrar();
    void terminar();
    // Another message waits: stay only the short while a message always gets.
    void cederTurno();

    Kind _kind;
    QPushButton* _action = nullptr;
    int _duracion;
    bool _enEspera = false;
    bool _terminada = false;
    QTimer* _fin = nullptr;
    QElapsedTimer _visible;
};

} // namespace korvel::ui
