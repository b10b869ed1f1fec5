#pragma once

#include "app/core/theme/material_icon.h"

#include <QFrame>
#include <QPointer>

#include <vector>

class QLabel;
class QVBoxLayout;

namespace korvel::ui {
class ErpGraficosProvider;
}

namespace korvel::ui::charts {
class BarraProporcion;
}

namespace korvel::ui::erp {

// "DISTRIBUCIÓN DE EGRESOS POR MÉTODO DE PAGO": one row per payment method of the view's expenses, in the order
// they first occur: its icon, its name in upper case, the amount with its share of the expenses, and a blue bar
// of that share. Absent when there are no expenses.
class GraficaMetodosPago : public QFrame {
    Q_OBJECT
public:
    struct Fila {
        QLabel* icono = nullptr;
        QLabel* nombre = nullptr;
        QLabel* monto = nullptr;
        charts::BarraProporcion* barra = nullptr;
        QString claveIcono;
    };

    explicit GraficaMetodosPago(const ErpGraficosProvider* graficos, QWidget* parent = nullptr);

    void refrescar();
    const std::vector<Fila>& filas() const { return _filas; }

    // The icon of a payment method, compared in lower case.
    static core::MaterialIcon iconoMetodo(const QString& metodo);
    // "$1,234.50 (33.3%)".
    static QString textoMonto(double monto, double total);

private:
    void ajustarFilas(size_t cuantas);

    QPointer<const ErpGraficosProvider> _graficos;
    QVBoxLayout* _columna = nullptr;
    std::vector<Fila> _filas;
    std::vector<QWidget*> _contenedores;
};

} // namespace korvel::ui::erp
