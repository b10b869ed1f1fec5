#pragma once

#include <QWidget>

#include <vector>

class QBoxLayout;
class QPushButton;

namespace korvel::ui {

// Buttons side by side, each with its share of the width, while every share holds its button's whole text;
// one under the other, each the whole width, when the row is narrower (a phone's notice).
class FilaBotones : public QWidget {
    Q_OBJECT
public:
    explicit FilaBotones(QWidget* parent = nullptr);
    void agregar(QPushButton* boton, int parte = 1);
    bool apilada() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void acomodar(int ancho);

    QBoxLayout* _capa;
    std::vector<std::pair<QPushButton*, int>> _botones;
};

} // namespace korvel::ui
