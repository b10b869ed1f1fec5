#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace korvel::ui {

// "Cobro del envío en domicilio:": food and delivery now, or the food only with the customer paying the fee
// to the driver. Shown by both faces while the choice applies.
class CobroSelectorEnvio : public QFrame {
    Q_OBJECT
public:
    explicit CobroSelectorEnvio(QWidget* parent = nullptr);

    void actualizar(bool soloComida, double totalTodo, double totalSoloComida, double envioPendiente);
    QPushButton* botonTodo() const { return _todo; }
    QPushButton* botonSoloComida() const { return _soloComida; }
    // "Dar $30 al repartidor" / "Dar $30.50 al repartidor".
    static QString textoDarRepartidor(double envioPendiente);

signals:
    void elegido(bool soloComida);

private:
    QPushButton* _todo;
    QPushButton* _soloComida;
};

} // namespace korvel::ui
