#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace korvel::ui {

// What the access guard shows while the profile or the operator is loading: the logo, a spinner and a status
// line that changes every 1.4 s (it follows the timer, not the real progress).
class LoadingScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoadingScreen(QWidget* parent = nullptr);

    static const QStringList& lineas();
    int indice() const { return _indice; }
    QString lineaActual() const;

    static constexpr int kIntervaloMs = 1400;

private:
    void avanzar();

    int _indice = 0;
    QLabel* _linea = nullptr;
    QTimer* _timer = nullptr;
};

} // namespace korvel::ui
