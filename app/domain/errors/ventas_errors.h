#pragma once

#include "app/core/errors/korvel_exception.h"

namespace korvel::domain {

// The typed failures of the sales flow. The kind is the type; its text form is the kind's name, ": " and
// the message, and the sales state holder shows that text, so the kind names are part of the contract.
class VentaException : public core::KorvelException {
public:
    using KorvelException::KorvelException;

    virtual QString kindName() const { return QStringLiteral("VentaException"); }
    QString text() const override { return kindName() + QStringLiteral(": ") + message(); }
};

#define KORVEL_VENTA_EXCEPTION_KIND(Kind)                                                                              \
    class Kind : public VentaException {                                                                               \
    public:                                                                                                            \
        using VentaException::VentaException;                                                                          \
        QString kindName() const override { return QStringLiteral(#Kind); }                                            \
    }

KORVEL_VENTA_EXCEPTION_KIND(CarritoVacioException);
KORVEL_VENTA_EXCEPTION_KIND(ClienteRequeridoException);
KORVEL_VENTA_EXCEPTION_KIND(FechaAgendaRequeridaException);
KORVEL_VENTA_EXCEPTION_KIND(ClienteReservaRequeridoException);
KORVEL_VENTA_EXCEPTION_KIND(MontoInsuficienteException);
KORVEL_VENTA_EXCEPTION_KIND(VentaRechazadaException);
KORVEL_VENTA_EXCEPTION_KIND(VentaNoEncontradaException);
KORVEL_VENTA_EXCEPTION_KIND(VentaYaCobradaException);
KORVEL_VENTA_EXCEPTION_KIND(VentaNoCancelableException);
KORVEL_VENTA_EXCEPTION_KIND(VentaNoEntregableException);
KORVEL_VENTA_EXCEPTION_KIND(VentaNoAceptableException);
KORVEL_VENTA_EXCEPTION_KIND(EmpleadoFueraDeTurnoException);

#undef KORVEL_VENTA_EXCEPTION_KIND

// The fixed messages, so that every raiser writes them the same way.
namespace ventas_mensajes {
QString carritoVacio();
QString clienteRequerido();
QString fechaAgendaRequerida();
QString clienteReservaRequerido();
QString montoInsuficiente();
QString horarioSinCupo();
QString ventaNoEncontrada(const QString& idVenta);
QString ventaYaCobrada(const QString& idVenta);
QString ventaNoCancelable(const QString& idVenta);
QString ventaNoEntregable(const QString& idVenta);
QString ventaNoAceptable(const QString& idVenta);
QString empleadoFueraDeTurno();
} // namespace ventas_mensajes

} // namespace korvel::domain
