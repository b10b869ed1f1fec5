#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace korvel::ui {

// Keeps a hurried double click (or double tap) from doing two things: a dialog or sheet that opens in the
// wake of a click ignores clicks and taps on its controls until the system's double-click interval after
// that click has passed. Times come from the input events themselves, so a slow machine that opens the
// dialog late still ignores the second half of the double click, and a later click always gets through.
//
// `instalar` (once, at start) watches the pointer input of the whole application and guards every dialog
// window as it shows; sheets and other overlays call `proteger` when they open.
class ClickGuard : public QObject {
    Q_OBJECT
public:
    static void instalar();
    // Guards `ventana` (and everything inside it) if it opens within the interval of the last click or tap.
    static void proteger(QWidget* ventana);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ClickGuard(QObject* parent);
    static ClickGuard* instancia();

    // The last press or release of one kind of input, on that kind's clock.
    struct Ultimo {
        bool hay = false;
        quint64 marca = 0;
    };
    // Input of one kind is ignored while its mark lies after the opening input and before the interval ends.
    struct Tramo {
        bool activo = false;
        quint64 desde = 0;
        quint64 hasta = 0;
        bool cubre(quint64 marca) const { return activo && marca > desde && marca < hasta; }
    };
    struct Protegida {
        QPointer<QWidget> raiz;
        Tramo raton;
        Tramo toque;
    };
    bool ignorado(const QWidget* receptor, bool esToque, quint64 marca) const;
    void anotar(QWidget* ventana);

    std::vector<Protegida> _protegidas;
    Ultimo _raton;
    Ultimo _toque;
};

} // namespace korvel::ui
