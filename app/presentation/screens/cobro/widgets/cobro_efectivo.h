#pragma once

#include <QFrame>
#include <QString>
#include <QWidget>

#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace korvel::ui {

class CampoMonto;

// The phone's cash field ("MONTO RECIBIDO", "$ " prefix, valid-prefix filter, clear button) beside the box
// that shows the change or what is missing. The owner reads and writes the field's text.
class CobroInputEfectivo : public QFrame {
    Q_OBJECT
public:
    explicit CobroInputEfectivo(QWidget* parent = nullptr);

    CampoMonto* campo() const { return _campo; }
    // The owner's parse of the text and the difference (received minus the amount to charge).
    void actualizar(double recibido, double diferencia);
    QString tituloCambio() const;
    QString montoCambio() const;

signals:
    void textoCambiado(const QString& texto);
    void limpiar();

private:
    CampoMonto* _campo;
    QToolButton* _limpiar;
    QFrame* _caja;
    QLabel* _tituloCambio;
    QLabel* _montoCambio;
};

// The phone's quick amounts under the cash field; reports the chosen amount as whole digits.
class CobroMontosRapidos : public QWidget {
    Q_OBJECT
public:
    explicit CobroMontosRapidos(QWidget* parent = nullptr);
    void actualizar(double total);
    std::vector<QPushButton*> botones() const { return _botones; }

signals:
    void montoElegido(const QString& monto);

private:
    QHBoxLayout* _fila;
    std::vector<QPushButton*> _botones;
    double _total = -1;
};

// The tablet's four bill buttons; reports the chosen bill.
class CobroEfectivoTeclado : public QWidget {
    Q_OBJECT
public:
    explicit CobroEfectivoTeclado(QWidget* parent = nullptr);
    void actualizar(double total);
    std::vector<QPushButton*> botones() const { return _botones; }
    static std::vector<double> getSmartDenominations(double total);

signals:
    void denominacionElegida(double monto);

private:
    std::vector<QPushButton*> _botones;
    std::vector<double> _valores;
};

} // namespace korvel::ui
