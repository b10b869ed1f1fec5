#pragma once

// A screen under a benchmark is shown and exposed before anything is timed, as a person's screen is: on the
// offscreen platform a window that was shown but never let the event loop run is not exposed yet, and a
// repaint() of it paints nothing. The counters say whether what was timed painted.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QStyleOptionViewItem>
#include <QWidget>
#include <QWindow>

#include <string>

namespace korvel::bench {

// Shows `pantalla`'s window and runs the event loop until the platform exposed it (five seconds at most).
inline bool exponer(QWidget& pantalla) {
    QWidget* ventana = pantalla.window();
    ventana->show();
    QElapsedTimer reloj;
    reloj.start();
    const auto expuesta = [ventana] { return ventana->windowHandle() && ventana->windowHandle()->isExposed(); };
    while (!expuesta() && reloj.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QCoreApplication::processEvents();
    return expuesta();
}

// Counts the paint events a widget (a list's viewport, a canvas) and the widgets inside it receive: a viewport
// covered by its content gets none of its own.
class PintadasDe : public QObject {
public:
    explicit PintadasDe(QWidget* widget) : _widget(widget) { QCoreApplication::instance()->installEventFilter(this); }
    long long pintadas = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && objeto->isWidgetType()) {
            auto* pintado = static_cast<QWidget*>(objeto);
            if (pintado == _widget || _widget->isAncestorOf(pintado)) {
                ++pintadas;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QWidget* _widget;
};

// Counts the paint events any widget of class `T` receives, in any window (cards built while the timer runs).
template <typename T>
class PintadasDeClase : public QObject {
public:
    PintadasDeClase() { QCoreApplication::instance()->installEventFilter(this); }
    long long pintadas = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && qobject_cast<T*>(objeto) != nullptr) {
            ++pintadas;
        }
        return QObject::eventFilter(objeto, evento);
    }
};

// A list's delegate that counts the items it painted.
template <typename Delegado>
class DelegadoContado : public Delegado {
public:
    using Delegado::Delegado;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        ++pintadas;
        Delegado::paint(painter, option, index);
    }
    mutable long long pintadas = 0;
};

// Fails the benchmark when what it timed painted nothing: its figure would be a repaint that never drew.
inline void exigirPintado(benchmark::State& state, long long pintadas, const std::string& que) {
    state.counters["pintadas_por_ronda"] =
        state.iterations() > 0 ? static_cast<double>(pintadas) / static_cast<double>(state.iterations()) : 0.0;
    if (pintadas == 0) {
        state.SkipWithError((que + " painted nothing: its window was never exposed").c_str());
    }
}

} // namespace korvel::bench
