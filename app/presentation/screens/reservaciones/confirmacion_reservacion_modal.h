#pragma once

#include "app/presentation/screens/reservaciones/reservaciones_servicios.h"

#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

// "Reservación Confirmada" / "Reservación Actualizada": what was booked, and the voucher on the cash printers.
class ConfirmacionReservacionModal : public QWidget {
    Q_OBJECT
public:
    ConfirmacionReservacionModal(const domain::Reservacion& reservacion, bool esEdicion,
                                 ReservacionesServicios servicios, QWidget* parent = nullptr);

    // Opens it over `contexto`'s window; a tap outside closes it.
    static ConfirmacionReservacionModal*
    mostrar(QWidget* contexto, const domain::Reservacion& reservacion, bool esEdicion,
            const ReservacionesServicios& servicios = ReservacionesServicios::predeterminado());

    // The names of the reservation's tables (the id where the table is not held).
    QStringList resolverNombresMesas() const;
    // Ten digits or more once everything but digits is dropped.
    static bool tieneTelefonoReal(const std::optional<QString>& telefono);
    bool imprimiendo() const { return _imprimiendo; }

private:
    void reconstruir();
    void imprimir();

    ReservacionesServicios _s;
    domain::Reservacion _reservacion;
    bool _esEdicion;
    bool _imprimiendo = false;
    QVBoxLayout* _resumen;
    QWidget* _cajaResumen = nullptr;
    QPushButton* _imprimir;
};

} // namespace korvel::ui
