#pragma once

#include "app/domain/entities/ventas/venta_draft.h"
#include "app/presentation/screens/autoservicio/autoservicio_servicios.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

// Where the kiosk customer finishes: the lines with steppers, an optional name to be called by, the total and
// "Crear pedido", which reviews the order and places it unpaid with origin "autoservicio" (or saves the table's
// order being added to). While it places it cannot be dismissed; once the order exists, the cart is emptied for
// the next customer and the folio shows, even if the sheet is gone by then.
class AutoservicioCartSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxNombre = 40;

    // Opens the sheet over `kiosco`'s window.
    static AutoservicioCartSheet* show(QWidget* kiosco, AutoservicioServicios servicios);

    explicit AutoservicioCartSheet(AutoservicioServicios servicios, QWidget* parent = nullptr);

    QLineEdit* campoNombre() const { return _nombre; }
    QPushButton* botonCrear() const { return _crear; }
    QLabel* cuenta() const { return _cuenta; }
    QLabel* total() const { return _total; }
    bool ocupado() const { return _ocupado; }

    void onRevisarPedido();
    void onCrearPedido();
    std::optional<domain::VentaDraft> buildDraft() const;

    // "3 artículos", "1 artículo".
    static QString textoCuenta(int unidades);

private:
    void redibujar();
    QWidget* filaLinea(const domain::CartItem& linea);
    void setOcupado(bool ocupado);
    void cerrar();

    AutoservicioServicios _s;
    bool _ocupado = false;
    QLabel* _cuenta = nullptr;
    QVBoxLayout* _lineas = nullptr;
    QLineEdit* _nombre = nullptr;
    QLabel* _total = nullptr;
    QPushButton* _crear = nullptr;
    QWidget* _giro = nullptr;
};

} // namespace korvel::ui
