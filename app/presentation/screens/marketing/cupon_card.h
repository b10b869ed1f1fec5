#pragma once

#include "app/domain/entities/marketing/cupon.h"

#include <QDateTime>
#include <QFrame>

class QMenu;
class QToolButton;

namespace korvel::ui {

// One coupon on the coupons screen: name, code, state pill, the three figures and the channel and expiry, with
// the actions menu ("Editar", "Activar"/"Desactivar", "Eliminar" only while unused).
class CuponCard : public QFrame {
    Q_OBJECT
public:
    CuponCard(domain::Cupon cupon, const QDateTime& ahora, QWidget* parent = nullptr);

    const domain::Cupon& cupon() const { return _cupon; }
    QToolButton* botonMenu() const { return _botonMenu; }
    // The actions menu (shown by the three-dot button).
    QMenu* menu() const { return _menu; }

signals:
    void editar();
    void alternar();
    void eliminar();

private:
    domain::Cupon _cupon;
    QToolButton* _botonMenu;
    QMenu* _menu;
};

} // namespace korvel::ui
