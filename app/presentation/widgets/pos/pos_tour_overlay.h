#pragma once

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace korvel::ui {

// One card of the first-use tour: what the feature is and where it sits on the screen.
struct TourStep {
    QString titulo;
    QString descripcion;
    core::MaterialIcon icono;
    theme::Rol acento;
    QString ubicacion;
};

// The selling screen's first-use tour: five cards, one at a time, over the darkened screen it covers (its
// parent). It is left only through its own buttons: the cross on any card or "¡Comenzar a Vender!" on the
// last one, both of which run the completion callback; taps around the card do nothing.
class PosTourOverlay : public QWidget {
    Q_OBJECT
public:
    explicit PosTourOverlay(std::function<void()> alCompletar, QWidget* parent = nullptr);

    static const std::vector<TourStep>& pasos();

    int pasoActual() const { return _paso; }
    QFrame* tarjeta() const { return _tarjeta; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostrarPaso(int paso);
    void colocarTarjeta();
    void completar();

    std::function<void()> _alCompletar;
    int _paso = 0;
    QFrame* _tarjeta = nullptr;
    QLabel* _insignia = nullptr;
    QLabel* _icono = nullptr;
    QLabel* _titulo = nullptr;
    QLabel* _ubicacion = nullptr;
    QLabel* _descripcion = nullptr;
    QPushButton* _atras = nullptr;
    QPushButton* _siguiente = nullptr;
};

} // namespace korvel::ui
