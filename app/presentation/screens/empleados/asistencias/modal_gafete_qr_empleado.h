#pragma once

#include "app/domain/entities/empleados/empleado.h"

#include <QDialog>

namespace korvel::ui {

// An employee's attendance badge: the business, the employee, the role and a QR code to scan at the time clock.
class ModalGafeteQrEmpleado : public QDialog {
    Q_OBJECT

public:
    ModalGafeteQrEmpleado(const domain::Empleado& empleado, const QString& idNegocio, const QString& nombreNegocio,
                          QWidget* parent = nullptr);

    static void mostrar(QWidget* parent, const domain::Empleado& empleado, const QString& idNegocio,
                        const QString& nombreNegocio);

    // The badge token, else "korvel://asistencia/<business>/<employee>".
    static QString payload(const domain::Empleado& empleado, const QString& idNegocio);
};

} // namespace korvel::ui
