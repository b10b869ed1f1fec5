#pragma once

#include "app/presentation/screens/catalogo/widgets/modificadores/granel_converter.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::ui {

// How much of a product sold by weight or volume goes on the line: grams (or millilitres), kilograms (or
// litres) or an amount of money, with four shortcuts per mode. Reports the base in grams or millilitres
// after it is first shown and after every change; the arithmetic lives in GranelConverter.
class GranelConverterPanel : public QWidget {
    Q_OBJECT
public:
    GranelConverterPanel(double precioUnitario, const QString& unidadMedida, double baseInicial,
                         QWidget* parent = nullptr);

    const GranelConverter& modelo() const { return _modelo; }
    // The dialog's unit price changed: a move over 0.001 reports the base again after the next frame.
    void setPrecioUnitario(double precio);

signals:
    void baseCambiada(double gramos);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cambiarModo(GranelConverter::Modo modo);
    void seleccionarAtajo(int indice);
    void alEditar(const QString& texto);
    void refrescar();
    void reportar();
    void seleccionarTodo();

    GranelConverter _modelo;
    std::array<QPushButton*, 3> _pestanas{};
    QLabel* _prefijo = nullptr;
    QLineEdit* _campo = nullptr;
    QLabel* _sufijo = nullptr;
    std::array<QPushButton*, 4> _atajos{};
    QLabel* _resumen = nullptr;
    bool _mostrado = false;
};

} // namespace korvel::ui
