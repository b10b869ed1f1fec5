#pragma once

#include "app/domain/enums/metodo_pago.h"

#include <QFrame>
#include <QWidget>

#include <map>

class QLabel;
class QPushButton;

namespace korvel::ui {

// The row of payment-method buttons: the tablet's grid ("Transferencia", light haptic) or the phone's selector
// ("Transf.", selection haptic). A tap reports the method, also when it is already chosen.
class CobroMetodosGrid : public QWidget {
    Q_OBJECT
public:
    enum class Cara {
        tableta,
        telefono,
    };
    explicit CobroMetodosGrid(Cara cara = Cara::tableta, QWidget* parent = nullptr);

    void actualizar(domain::MetodoPago seleccionado, bool ofrecerCredito);
    QPushButton* boton(domain::MetodoPago metodo) const;

signals:
    void metodoElegido(domain::MetodoPago metodo);

private:
    Cara _cara;
    std::map<domain::MetodoPago, QPushButton*> _botones;
};

class CobroMetodoSelector : public CobroMetodosGrid {
    Q_OBJECT
public:
    explicit CobroMetodoSelector(QWidget* parent = nullptr) : CobroMetodosGrid(Cara::telefono, parent) {}
};

// The phone's panel for a card or transfer payment: what to do at the terminal or in the banking app.
class CobroDigitalPlaceholder : public QFrame {
    Q_OBJECT
public:
    explicit CobroDigitalPlaceholder(QWidget* parent = nullptr);
    void actualizar(domain::MetodoPago metodo);
    QString titulo() const;

private:
    QLabel* _icono;
    QLabel* _titulo;
    QLabel* _texto;
};

// The tablet's panel for card and transfer, with the payment-on-account explanation; hidden for the other
// methods.
class CobroSplitManagerWidget : public QFrame {
    Q_OBJECT
public:
    explicit CobroSplitManagerWidget(QWidget* parent = nullptr);
    void actualizar(domain::MetodoPago metodo, double recibido, double total, bool esParcial, bool esDomicilio);
    QString texto() const;

private:
    QLabel* _icono;
    QLabel* _texto;
};

} // namespace korvel::ui
