/*
 * An application-wide event filter remembers the time of the last mouse click and the last touch
 * it let through. When a dialog window shows, or `proteger` is called, those times become spans
 * attached to that window. Later clicks and touches are checked against the spans before they
 * reach a widget, and are swallowed if one covers them.
 */
#include "app/presentation/widgets/click_guard.h"

#include <QApplication>
#include <QDialog>
#include <QInputEvent>
#include <QStyleHints>

#include <algorithm>

namespace korvel::ui {

namespace {

bool esClicRaton(QEvent::Type tipo) {
    return tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonRelease ||
           tipo == QEvent::MouseButtonDblClick;
}

bool esToque(QEvent::Type tipo) {
    return tipo == QEvent::TouchBegin || tipo == QEvent::TouchUpdate || tipo == QEvent::TouchEnd;
}

// A negative interval is raised to 0 first, since the cast to unsigned would turn it into an
// almost endless span.
quint64 intervalo() {
    return static_cast<quint64>(std::max(0, QGuiApplication::styleHints()->mouseDoubleClickInterval()));
}

} // namespace

// The object name is the key by which `instancia` finds the filter again among the application's
// children.
ClickGuard::ClickGuard(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("ClickGuard"));
}

ClickGuard* ClickGuard::instancia() {
    return qApp != nullptr ? qApp->findChild<ClickGuard*>(QStringLiteral("ClickGuard"), Qt::FindDirectChildrenOnly)
                           : nullptr;
}

// A second call finds the first guard and does nothing. The application is the parent, so it
// deletes the guard.
void ClickGuard::instalar() {
    if (qApp == nullptr || instancia() != nullptr) {
        return;
    }
    qApp->installEventFilter(new ClickGuard(qApp));
}

void ClickGuard::proteger(QWidget* ventana) {
    if (auto* guard = instancia(); guard != nullptr && ventana != nullptr) {
        guard->anotar(ventana);
    }
}

void ClickGuard::anotar(QWidget* ventana) {
    // Drops entries whose window is gone, and this window's old one, so that reopening it starts
    // from fresh spans.
    std::erase_if(_protegidas, [ventana](const Protegida& p) { return p.raiz.isNull() || p.raiz == ventana; });
    // Each kind of input keeps its own clock; a kind last used long ago gives a span that has already ended.
    const auto tramo = [](const Ultimo& u) { return Tramo{u.hay, u.marca, u.marca + intervalo()}; };
    if (_raton.hay || _toque.hay) {
        _protegidas.push_back({QPointer<QWidget>(ventana), tramo(_raton), tramo(_toque)});
    }
}

// With a click at 1000 and an interval of 400, marks 1001 to 1399 are ignored; 1000 and 1400 pass.
bool ClickGuard::ignorado(const QWidget* receptor, bool esToqueEvento, quint64 marca) const {
    for (const Protegida& p : _protegidas) {
        if (p.raiz.isNull() || !(esToqueEvento ? p.toque : p.raton).cubre(marca)) {
            continue;
        }
        if (p.raiz == receptor || p.raiz->isAncestorOf(receptor)) {
            return true;
        }
    }
    return false;
}

bool ClickGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type tipo = event->type();
    if (tipo == QEvent::Show) {
        auto* dialogo = qobject_cast<QDialog*>(watched);
        if (dialogo != nullptr && dialogo->isWindow()) {
            anotar(dialogo);
        }
        return false;
    }
    const bool toque = esToque(tipo);
    if (!toque && !esClicRaton(tipo)) {
        return false;
    }
    auto* receptor = qobject_cast<QWidget*>(watched);
    if (receptor == nullptr) {
        return false; // the window handle's copy of the event: the widget's own copy is the one judged
    }
    const quint64 marca = static_cast<QInputEvent*>(event)->timestamp();
    if (!_protegidas.empty() && ignorado(receptor, toque, marca)) {
        // Accepted, so that Qt does not offer the ignored click to the parent widget.
        event->accept();
        return true;
    }
    // Swallowed input returned above without moving the clock, so repeated clicks cannot lengthen
    // a span. Finger movement does not move it either.
    if (tipo != QEvent::TouchUpdate) {
        (toque ? _toque : _raton) = Ultimo{true, marca};
    }
    return false;
}

} // namespace korvel::ui
