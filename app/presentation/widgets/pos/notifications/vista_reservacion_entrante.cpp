/*
 * Turns a reservation into the ready-made texts of its card. The two date functions convert the
 * stored moment to local time and write it long or short; the card builder uses the short form in
 * the labels and the long one in the details and the WhatsApp message. Whether there is a deposit,
 * a phone number and assigned tables decides which parts appear. Initials, elapsed time and the
 * chat link come from the incoming order's helpers.
 */
#include "app/presentation/widgets/pos/notifications/vista_reservacion_entrante.h"

#include "app/core/utils/formatters.h"
#include "app/presentation/widgets/pos/notifications/vista_pedido_entrante.h"

#include <QLocale>

#include <cmath>

namespace korvel::ui {

namespace {

// Spanish (Mexico) whatever the device's language, in lower case as the sentences need it.
QString mes(int numero) {
    return QLocale(QLocale::Spanish, QLocale::Mexico).monthName(numero).toLower();
}

} // namespace

QString fechaCompletaReservacion(const QDateTime& cuando) {
    // The conversion comes before the day, month and hour are read, because it can change the
    // date: 02:30 UTC on the 6th is 20:30 on the 5th at UTC-6.
    const QDateTime local = cuando.toLocalTime();
    return QStringLiteral("%1 de %2 de %3 a las %4")
        .arg(local.date().day())
        .arg(mes(local.date().month()))
        .arg(local.date().year())
        .arg(core::formatTime12h(local.time(), false));
}

QString fechaCortaReservacion(const QDateTime& cuando) {
    const QDateTime local = cuando.toLocalTime();
    // Three letters of the month are kept, so "marzo" gives "mar".
    return QStringLiteral("%1 %2 · %3")
        .arg(local.date().day())
        .arg(mes(local.date().month()).left(3), core::formatTime12h(local.time(), false));
}

VistaReservacionEntrante vistaReservacionEntrante(const domain::Reservacion& r, const QStringList& mesas,
                                                  const QString& negocio, const QDateTime& ahora) {
    VistaReservacionEntrante v;
    v.iniciales = inicialesCliente(r.nombreCliente, QStringLiteral("RM"));
    v.nombre = r.nombreCliente;
    v.recibida = QStringLiteral("Recibida ") + tiempoTranscurrido(r.createdAt, ahora);
    // One flag drives the deposit label, the deposit lines and the button's text; an amount of 0
    // counts as no deposit.
    v.conAnticipo = r.montoAnticipo > 0;
    const QString textoMesas =
        mesas.isEmpty() ? QStringLiteral("Sin mesa específica") : mesas.join(QStringLiteral(", "));
    v.etiquetas = {QStringLiteral("Reserva de Mesa"), fechaCortaReservacion(r.fechaHora),
                   QStringLiteral("%1 pers.").arg(r.numeroPersonas)};
    if (!mesas.isEmpty()) {
        v.etiquetas << textoMesas;
    }
    if (v.conAnticipo) {
        v.etiquetas << QStringLiteral("Anticipo ") + core::formatMetaMoney(r.montoAnticipo);
    }
    // A phone made only of spaces becomes empty, which leaves out the detail line, the WhatsApp
    // text and the link alike.
    const QString telefono = r.telefonoCliente ? r.telefonoCliente->trimmed() : QString();
    v.detalles = {QStringLiteral("Fecha y hora: ") + fechaCompletaReservacion(r.fechaHora),
                  QStringLiteral("Duración estimada: %1 min").arg(r.duracionMinutos),
                  QStringLiteral("Mesa(s): ") + textoMesas};
    if (!telefono.isEmpty()) {
        v.detalles << QStringLiteral("Teléfono: ") + telefono;
    }
    v.notas = r.notas ? r.notas->trimmed() : QString();
    if (v.conAnticipo) {
        v.anticipo = {QStringLiteral("Anticipo del negocio: ") + core::formatMoney(r.montoAnticipo)};
        if (r.totalAnticipoB2c > 0) {
            v.anticipo << QStringLiteral("Total pagado en App (con comisión): ") +
                              core::formatMoney(r.totalAnticipoB2c);
        }
        v.anticipo << QStringLiteral("Requiere validar transferencia antes de confirmar.");
    }
    v.confirmar = v.conAnticipo ? QStringLiteral("Validar Anticipo") : QStringLiteral("Confirmar");
    if (!telefono.isEmpty()) {
        v.textoWhatsApp = QStringLiteral("Contactar por WhatsApp (%1)").arg(telefono);
        // All four values go in through a single arg() call, so a "%1" typed inside a customer's
        // name is not taken for a marker. Without tables the third value is empty and the sentence
        // closes up with no gap.
        const QString mensaje =
            QStringLiteral("Hola %1, te contactamos de %2 respecto a tu reservación de mesa%3 para el %4.")
                .arg(r.nombreCliente, negocio.isEmpty() ? QStringLiteral("Korvel") : negocio,
                     mesas.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(textoMesas),
                     fechaCompletaReservacion(r.fechaHora));
        v.enlaceWhatsApp = enlaceChatCliente(digitosContacto(telefono), mensaje);
    }
    return v;
}

} // namespace korvel::ui
