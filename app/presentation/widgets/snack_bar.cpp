/*
 * Shows short messages at the top of a window, one after another. The show() overloads all end in
 * the one that builds the bar and either calls mostrar() at once or marks it _enEspera. The queue
 * has no list of its own: it is the window's direct SnackBar children and their _enEspera and
 * _terminada flags. A waiting bar makes the shown one give way through cederTurno(), and
 * terminar() shows the next.
 */
#include "app/presentation/widgets/snack_bar.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"

#include <QPushButton>
#include <QTimer>

namespace korvel::ui {

namespace {
constexpr int kMargin = 16;
constexpr int kMaxWidth = 560;
// What a shown message keeps when another waits behind it.
constexpr int kTurnoMinimo = 1500;

QColor background(SnackBar::Kind kind) {
    switch (kind) {
    case SnackBar::Kind::success:
        return core::brand::success;
    case SnackBar::Kind::warning:
        return core::brand::warning;
    case SnackBar::Kind::error:
        return core::brand::danger;
    case SnackBar::Kind::destacado:
        return core::brand::primaryLight;
    // Info leaves the switch and takes the colour at the end, as would any value without a case.
    case SnackBar::Kind::info:
        break;
    }
    return core::brand::snackBackground;
}
} // namespace

SnackBar::SnackBar(const QString& text, Kind kind, QWidget* window, int durationMs)
    : QLabel(text, window), _kind(kind), _duracion(durationMs), _fin(new QTimer(this)) {
    // The timer is set up but not started: mostrar() starts it, so time spent waiting does not
    // count against the duration.
    _fin->setSingleShot(true);
    connect(_fin, &QTimer::timeout, this, &SnackBar::terminar);
    setObjectName(QStringLiteral("SnackBar"));
    setWordWrap(true);
    setStyleSheet(theme::hoja("QLabel#SnackBar { background: %1; color: @textoInverso; border-radius: 10px;"
                              " padding: 12px 16px; font-size: 14px; font-weight: 500; }")
                      .arg(background(kind).name()));
}

SnackBar* SnackBar::show(QWidget* anchor, const QString& text, int durationMs) {
    return show(anchor, text, Kind::info, durationMs);
}

SnackBar* SnackBar::show(QWidget* anchor, const QString& text, Kind kind, int durationMs) {
    return show(anchor, text, kind, QString(), {}, durationMs);
}

SnackBar* SnackBar::show(QWidget* anchor, const QString& text, Kind kind, const QString& actionText,
                         std::function<void()> action, int durationMs) {
    // Without an anchor the bar becomes a window of its own and skips the queue.
    QWidget* window = anchor != nullptr ? anchor->window() : nullptr;
    auto* bar = new SnackBar(text, kind, window, durationMs);
    if (!actionText.isEmpty()) {
        bar->_action = new QPushButton(actionText, bar);
        bar->_action->setObjectName(QStringLiteral("SnackBarAction"));
        bar->_action->setCursor(Qt::PointingHandCursor);
        bar->_action->setStyleSheet(
            theme::hoja("QPushButton#SnackBarAction { background: transparent; color: @textoInverso;"
                        " border: none; font-weight: 700; padding: 4px 8px; }"));
        bar->_action->adjustSize();
        // Keeps the text clear of the button: one 60 wide reserves 68 on the right, matching the
        // offset used in mostrar().
        bar->setContentsMargins(0, 0, bar->_action->width() + 8, 0);
        QObject::connect(bar->_action, &QPushButton::clicked, bar, [bar, action = std::move(action)] {
            if (action) {
                // The action runs before the bar ends, so a message it shows in the same window
                // waits behind this one and appears through terminar().
                action();
            }
            bar->terminar();
        });
    }
    // A tap on what lies beneath (a header's back button) gets through a bar without an action.
    bar->setAttribute(Qt::WA_TransparentForMouseEvents, bar->_action == nullptr);
    if (window == nullptr) {
        bar->setAttribute(Qt::WA_DeleteOnClose);
        bar->mostrar();
        return bar;
    }
    // One message at a time: this one waits while another is shown or waiting.
    SnackBar* delante = nullptr;
    for (auto* otra : window->findChildren<SnackBar*>(Qt::FindDirectChildrenOnly)) {
        // An ended bar remains a child until its deferred deletion, so the flag keeps new messages
        // from waiting behind it.
        if (otra != bar && !otra->_terminada && (!otra->isHidden() || otra->_enEspera)) {
            delante = otra;
            break;
        }
    }
    if (delante == nullptr) {
        bar->mostrar();
        return bar;
    }
    bar->_enEspera = true;
    // An explicit hide also keeps the bar hidden when its window is shown later.
    bar->hide();
    // If the bar found is itself waiting, nothing is shortened here: mostrar() checks for others
    // when its turn comes.
    if (!delante->_enEspera) {
        delante->cederTurno();
    }
    return bar;
}

void SnackBar::mostrar() {
    _enEspera = false;
    if (QWidget* window = parentWidget()) {
        const int width = std::min(kMaxWidth, window->width() - 2 * kMargin);
        // A window 800 wide gives a bar of 560 at x = 120, one of 400 gives 368, and one of 100
        // gives the floor of 120. The width is fixed first so that adjustSize() can work out the
        // wrapped height.
        setFixedWidth(std::max(width, 120));
        adjustSize();
        move((window->width() - this->width()) / 2, kMargin);
    } else {
        adjustSize();
    }
    if (_action != nullptr) {
        _action->move(this->width() - _action->width() - 8, (height() - _action->height()) / 2);
    }
    // Qualified because the static show() overloads hide the inherited one.
    QLabel::show();
    raise();
    _visible.start();
    _fin->start(_duracion);
    // Someone already waits (it came while this one was waiting too).
    if (QWidget* window = parentWidget()) {
        for (auto* otra : window->findChildren<SnackBar*>(Qt::FindDirectChildrenOnly)) {
            if (otra != this && otra->_enEspera) {
                cederTurno();
                break;
            }
        }
    }
}

void SnackBar::cederTurno() {
    // After 400 ms on screen 1100 remain; after 1500 or more, 0, which ends the bar on the next
    // pass of the event loop. The check below means the time left can be cut but not extended.
    const int queda = std::max(0, kTurnoMinimo - static_cast<int>(_visible.elapsed()));
    if (_fin->isActive() && _fin->remainingTime() > queda) {
        _fin->start(queda);
    }
}

void SnackBar::terminar() {
    // Both the timer and the action button lead here; the flag lets the ending happen once.
    if (_terminada) {
        return;
    }
    _terminada = true;
    _fin->stop();
    hide();
    deleteLater();
    // The next message of the window, in the order they came.
    if (QWidget* window = parentWidget()) {
        for (auto* otra : window->findChildren<SnackBar*>(Qt::FindDirectChildrenOnly)) {
            if (otra != this && otra->_enEspera && !otra->_terminada) {
                otra->mostrar();
                break;
            }
        }
    }
}

// Both overloads forward to SnackBar::show() and drop the returned bar, so callers get no handle
// to it.
void mostrarAvisoFlotante(QWidget* ancla, const QString& texto, NivelAviso nivel, int ms) {
    SnackBar::show(ancla, texto, nivel, ms);
}

void mostrarAvisoFlotante(QWidget* ancla, const QString& texto, NivelAviso nivel, const QString& accion,
                          std::function<void()> alPulsar, int ms) {
    SnackBar::show(ancla, texto, nivel, accion, std::move(alPulsar), ms);
}

} // namespace korvel::ui
