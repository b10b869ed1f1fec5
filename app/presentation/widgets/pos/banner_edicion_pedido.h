#pragma once

#include <QWidget>

class QBoxLayout;
class QLabel;

namespace korvel::ui {

// The amber strip of the selling screens while the cart holds an order loaded for editing: "EDITANDO PEDIDO"
// over "#" and the folio, and "Cancelar" (the tablet's filled button, the phone's red text button).
class BannerEdicionPedido : public QWidget {
    Q_OBJECT
public:
    explicit BannerEdicionPedido(bool tablet, QWidget* parent = nullptr);
    // "#" followed by the folio ("#" alone when it is empty).
    void setFolio(const QString& folio);
    QString folio() const;

signals:
    void cancelar();

private:
    QLabel* _folio = nullptr;
};

// Takes a banner out of its column and clears the pointer. It is deleted once the current event is done, since a
// tap on its own "Cancelar" may be what got here.
void retirarBanner(QBoxLayout* columna, QWidget*& banner);

} // namespace korvel::ui
