#pragma once

#include "app/domain/entities/empleados/empleado.h"

#include <QFrame>
#include <QString>
#include <QStringList>

class QPushButton;

namespace korvel::ui {

// What one employee's payroll card shows, worked out from the employee, their debt and their group's name.
struct VistaTarjetaNomina {
    QString etiquetaPago;   // "DEUDA SEMANAL" or "SUELDO BASE"
    QString valorPago;      // the accrued pay, "<base> / <period>" or "Sin configurar"
    QString lineaBase;      // "Base: <base>/<period>" when both accrued and a base salary are set; else empty
    bool acumulado = false; // accrued pay above 0.01
    bool configurado = false;
    QString etiquetaCredito; // "ADEUDO / VALES" or "CARTERA"
    QString valorCredito;    // the debt or "Ver vales"
    bool debe = false;       // debt above 0.01
    QString telefono;        // "Sin teléfono" when blank
    bool tieneTelefono = false;
    QString grupo;

    static VistaTarjetaNomina de(const domain::Empleado& empleado, double deuda, const QString& grupo);
    bool operator==(const VistaTarjetaNomina&) const = default;
};

// One employee in the list "Por Pagar": who, what is owed to them, what they owe, and the payroll buttons. A tap
// elsewhere on the card asks for the employee's receivables. The card paints its texts itself (shaped once and
// kept): only the photo tile and the buttons are widgets, so a tab of fifty cards opens without styling hundreds of
// labels.
class EmpleadoNominaItemCard : public QFrame {
    Q_OBJECT
public:
    EmpleadoNominaItemCard(domain::Empleado empleado, const VistaTarjetaNomina& vista, bool esAdministrador,
                           bool enRejilla, QWidget* parent = nullptr);

    const domain::Empleado& empleado() const { return _empleado; }
    const VistaTarjetaNomina& vista() const { return _vista; }
    // Every text the card paints, in reading order.
    QStringList textos() const;
    // Whether the card already shows this employee so (their name, role and figures).
    bool muestra(const domain::Empleado& empleado, const VistaTarjetaNomina& vista) const;
    // The employee the card's buttons act on, when what the card shows of them stayed the same.
    void setEmpleado(domain::Empleado empleado) { _empleado = std::move(empleado); }
    // A card in the grid keeps one height; alone in its row it grows with its content.
    void setEnRejilla(bool enRejilla);
    QPushButton* botonSalario() const { return _salario; }
    QPushButton* botonPagar() const { return _pagar; }

signals:
    void salario();
    void pagar();
    void cartera();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    domain::Empleado _empleado;
    VistaTarjetaNomina _vista;
    bool _enRejilla = false;
    QPushButton* _salario = nullptr;
    QPushButton* _pagar = nullptr;
    bool _presionada = false;
};

} // namespace korvel::ui
