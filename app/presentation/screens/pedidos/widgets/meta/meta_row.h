#pragma once

#include "app/presentation/screens/pedidos/widgets/meta/meta_card_filas.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace korvel::ui {

// One labelled row of the meta card: icon, the label in its 80-px column, the value (in the row's colour) and,
// with an action, a small flat button after the value, which is then cut to one line.
class MetaRow : public QWidget {
    Q_OBJECT
public:
    MetaRow(const meta_card::FilaMeta& fila, std::function<void()> accion, QWidget* parent = nullptr);

    QLabel* valor() const { return _valor; }
    QPushButton* boton() const { return _boton; }
    // The width that shows the whole value beside the label and the button.
    int anchoCompleto() const;

private:
    QString _texto;
    QLabel* _valor = nullptr;
    QPushButton* _boton = nullptr;
};

// A phone row: the number as written and, when the row allows it, the "WhatsApp" chip.
class MetaPhoneRow : public QWidget {
    Q_OBJECT
public:
    MetaPhoneRow(const meta_card::FilaMeta& fila, std::function<void()> alWhatsApp, QWidget* parent = nullptr);

    QLabel* valor() const { return _valor; }
    // Null when the chip is not offered.
    QPushButton* chip() const { return _chip; }

private:
    QLabel* _valor = nullptr;
    QPushButton* _chip = nullptr;
};

// The colour of a row's tone.
QColor colorTono(meta_card::TonoFila tono);

} // namespace korvel::ui
