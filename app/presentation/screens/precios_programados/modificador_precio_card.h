#pragma once

#include "app/domain/enums/precio_programado_enums.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::ui {

// The rule editor's price modifier: increase or discount, percentage or fixed amount, and the value. Keeps no
// state but the value field's text; `mostrar` paints the values the editor holds.
class ModificadorPrecioCard : public QFrame {
    Q_OBJECT
public:
    ModificadorPrecioCard(domain::TipoAjustePrecio tipo, domain::UnidadCalculoPrecio unidad, double valor,
                          QWidget* parent = nullptr);
    void mostrar(domain::TipoAjustePrecio tipo, domain::UnidadCalculoPrecio unidad);
    QLineEdit* campoValor() const { return _valor; }

signals:
    void tipoCambiado(domain::TipoAjustePrecio tipo);
    void unidadCambiada(domain::UnidadCalculoPrecio unidad);
    void valorCambiado(double valor);

private:
    QPushButton* _aumento;
    QPushButton* _descuento;
    QPushButton* _porcentaje;
    QPushButton* _monto;
    QLabel* _prefijo;
    QLineEdit* _valor;
    QLabel* _sufijo;
};

} // namespace korvel::ui
