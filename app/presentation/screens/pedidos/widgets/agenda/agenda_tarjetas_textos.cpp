/*
 * Turns orders and reservations into the texts, yes-or-no rules and links shown on the agenda's
 * cards. The functions keep no state and take the current day or time as an argument, so the same
 * input and time zone give the same answer. Dates are converted to local time before they are
 * compared by day or printed. Appointment links and reservation links treat the phone differently,
 * so the two are not interchangeable.
 */
#include "app/presentation/screens/pedidos/widgets/agenda/agenda_tarjetas_textos.h"

#include "app/core/utils/enlaces_externos.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/domain/services/claves_telefono.h"
#include "app/platform/link_opener.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_reglas.h"

#include <algorithm>
#include <array>

namespace korvel::ui::agenda_tarjetas {

using domain::EstatusReservacion;
using domain::Reservacion;
using domain::Venta;

namespace {

// Indexed by month minus 1: March is month 3 and sits at index 2.
const std::array<const char16_t*, 12> kMesesCortos{u"ene", u"feb", u"mar", u"abr", u"may", u"jun",
                                                   u"jul", u"ago", u"sep", u"oct", u"nov", u"dic"};

// Drops whatever precedes the last ten digits, such as a country prefix: 13 digits lose their
// first three. Shorter numbers stay as they are, and no digits give an empty string.
QString ultimos10(const QString& texto) {
    const QString digitos = domain::telefonoLlamada(texto);
    return digitos.size() > 10 ? digitos.right(10) : digitos;
}

} // namespace

QString cuandoCita(const std::optional<QDateTime>& agendadoPara, const QDate& hoy) {
    if (!agendadoPara) {
        return QStringLiteral("—");
    }
    // Converted before the day is compared, since an evening appointment stored in UTC may already
    // carry the next day's date.
    const QDateTime local = agendadoPara->toLocalTime();
    const QString hora = core::formatTime12h(local.time());
    if (local.date() == hoy) {
        return QStringLiteral("Hoy · ") + hora;
    }
    if (local.date() == hoy.addDays(1)) {
        return QStringLiteral("Mañana · ") + hora;
    }
    // Past days and days after tomorrow both end here, and the year is not shown.
    return QStringLiteral("%1 %2 · %3")
        .arg(local.date().day())
        .arg(QString::fromUtf16(kMesesCortos.at(static_cast<std::size_t>(local.date().month() - 1))), hora);
}

// A name made only of spaces counts as missing and falls through to the phone.
QString etiquetaCliente(const Venta& venta) {
    const QString nombre = venta.nombreClienteMostrador.value_or(QString()).trimmed();
    if (!nombre.isEmpty()) {
        return nombre;
    }
    const QString tel = telefono(venta);
    return tel.isEmpty() ? QStringLiteral("Sin referencia") : QStringLiteral("Cliente ") + tel;
}

QString telefono(const Venta& venta) {
    return venta.telefonoCliente.value_or(QString()).trimmed();
}

bool totalmentePagado(const Venta& venta) {
    // To the centavo: 99.995 of 100 is paid, 99.99 is not.
    return core::compararMontos(venta.montoPagado, venta.total) >= 0;
}

// Strictly between nothing and everything: of a total of 100, a payment of 30 is an advance, while
// 0 and 100 are not.
bool conAnticipo(const Venta& venta) {
    return venta.montoPagado > 0 && !totalmentePagado(venta);
}

double saldo(const Venta& venta) {
    return pedido_detalle::saldoPendiente(venta);
}

QString enlaceLlamada(const QString& telefono) {
    const QString digitos = ultimos10(telefono);
    return digitos.isEmpty() ? QString() : platform::LinkOpener::telUrl(digitos).toString();
}

QString enlaceWhatsAppCita(const Venta& venta) {
    // Both values go into one arg call, so a "%2" typed inside a customer's name stays plain text
    // and is not replaced by the folio.
    const QString mensaje =
        QStringLiteral("Hola %1, te contactamos sobre tu cita #%2.").arg(etiquetaCliente(venta), venta.folio);
    return core::EnlacesExternos{}.clickToChat(QStringLiteral("52") + ultimos10(telefono(venta)), mensaje);
}

// The limit itself is not late: for 20:00, 20:15:00 is still on time and 20:15:01 is late. Any
// state other than pending is never late.
bool retrasada(const Reservacion& reservacion, const QDateTime& ahora) {
    return reservacion.estatus == EstatusReservacion::pendiente && ahora > reservacion.fechaHora.addSecs(900);
}

bool activa(const Reservacion& reservacion) {
    return reservacion.estatus != EstatusReservacion::sentada && reservacion.estatus != EstatusReservacion::cancelada;
}

QStringList nombresMesas(const Reservacion& reservacion,
                         const std::function<std::optional<QString>(const QString&)>& nombreDeMesa) {
    QStringList nombres;
    for (const QString& id : reservacion.todasMesasIds()) {
        // Without a lookup function each table falls back to its id, so the list has one entry per
        // table, in the reservation's order.
        const auto nombre = nombreDeMesa ? nombreDeMesa(id) : std::nullopt;
        nombres << (nombre && !nombre->isEmpty() ? *nombre : id);
    }
    return nombres;
}

QString horaReservacion(const Reservacion& reservacion) {
    return core::formatTime12h(reservacion.fechaHora.toLocalTime().time());
}

QString enlaceWhatsAppReservacion(const Reservacion& reservacion, const QString& nombreNegocio) {
    // The digits are used whole, with neither the cut to ten nor the "52" that the appointment
    // link adds, so a country code must already be in the stored phone.
    const QString digitos = domain::telefonoLlamada(reservacion.telefonoCliente.value_or(QString()));
    if (digitos.isEmpty()) {
        return {};
    }
    const QDateTime local = reservacion.fechaHora.toLocalTime();
    const QString mensaje = QStringLiteral("¡Hola! Te escribimos de %1 para confirmar tu reservación del día %2 a "
                                           "las %3 para %4 personas. ¿Sigue en pie?")
                                .arg(nombreNegocio.isEmpty() ? QStringLiteral("Korvel") : nombreNegocio,
                                     core::formatDate(local.date(), QStringLiteral("dd/MM/yyyy")),
                                     core::formatTime12h(local.time()), QString::number(reservacion.numeroPersonas));
    return core::EnlacesExternos{}.envioWhatsApp(digitos, mensaje);
}

} // namespace korvel::ui::agenda_tarjetas
