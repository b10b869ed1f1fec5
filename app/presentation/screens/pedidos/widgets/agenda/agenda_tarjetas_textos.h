#pragma once

#include "app/domain/entities/mesas/reservacion.h"
#include "app/domain/entities/ventas/venta.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

// The texts and rules of the agenda's two cards, pure so they can be checked without a screen.
namespace korvel::ui::agenda_tarjetas {

// "Hoy · 10:30 AM", "Mañana · 10:30 AM", "5 mar · 10:30 AM"; "—" without an appointment.
QString cuandoCita(const std::optional<QDateTime>& agendadoPara, const QDate& hoy);

// The shop counter's name, else "Cliente " and the phone, else "Sin referencia".
QString etiquetaCliente(const domain::Venta& venta);
QString telefono(const domain::Venta& venta);

// Paid to within a centavo of the total.
bool totalmentePagado(const domain::Venta& venta);
bool conAnticipo(const domain::Venta& venta);
// What is left to pay, to the centavo, never below 0.
double saldo(const domain::Venta& venta);

// "tel:" with the phone's digits, the last 10 when longer; invalid without digits.
QString enlaceLlamada(const QString& telefono);
// WhatsApp's click-to-chat for "52" and the last 10 digits, with the message about the appointment.
QString enlaceWhatsAppCita(const domain::Venta& venta);

// Pending and more than 15 minutes past its time.
bool retrasada(const domain::Reservacion& reservacion, const QDateTime& ahora);
// Neither seated nor cancelled.
bool activa(const domain::Reservacion& reservacion);
// The name of each reserved table, its id when the table is not known or has no name.
QStringList nombresMesas(const domain::Reservacion& reservacion,
                         const std::function<std::optional<QString>(const QString&)>& nombreDeMesa);
// "09:30 PM".
QString horaReservacion(const domain::Reservacion& reservacion);
// The link the "WA" button copies: WhatsApp's send page with every digit of the phone; empty without digits.
QString enlaceWhatsAppReservacion(const domain::Reservacion& reservacion, const QString& nombreNegocio);

} // namespace korvel::ui::agenda_tarjetas
