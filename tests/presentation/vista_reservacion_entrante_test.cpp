// The incoming reservation's card as texts: labels and details with and without tables and deposit, the dates on
// a 12-hour clock, the confirm label and the WhatsApp message naming the business.

#include "app/presentation/widgets/pos/notifications/vista_reservacion_entrante.h"

#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;

// Builds one reservation and compares the texts that vistaReservacionEntrante makes from it, with
// table names, business name and current time passed beside it. The first test uses it as built.
// The second keeps changing a single copy, so its later checks depend on the assignments before
// them.
domain::Reservacion reservacion() {
    domain::Reservacion r;
    r.id = u"r-1"_s;
    r.nombreCliente = u"Marta Ruiz"_s;
    r.telefonoCliente = u" 55 8765 4321 "_s;
    r.fechaHora = QDateTime(QDate(2026, 3, 5), QTime(19, 5));
    r.numeroPersonas = 4;
    r.duracionMinutos = 90;
    r.createdAt = QDateTime(QDate(2026, 3, 1), QTime(12, 0));
    return r;
}

// Seven minutes after the reservation's createdAt, which gives "hace 7 min".
const QDateTime kAhora(QDate(2026, 3, 1), QTime(12, 7));

TEST(VistaReservacionEntranteTest, WithoutTablesOrDepositItConfirmsAndTheMessageHasNoTables) {
    const auto v = vistaReservacionEntrante(reservacion(), {}, {}, kAhora);
    EXPECT_EQ(v.iniciales, u"MR"_s);
    EXPECT_EQ(v.recibida, u"Recibida hace 7 min"_s);
    EXPECT_EQ(v.etiquetas, (QStringList{u"Reserva de Mesa"_s, u"5 mar · 7:05 PM"_s, u"4 pers."_s}));
    EXPECT_EQ(v.detalles,
              (QStringList{u"Fecha y hora: 5 de marzo de 2026 a las 7:05 PM"_s, u"Duración estimada: 90 min"_s,
                           u"Mesa(s): Sin mesa específica"_s, u"Teléfono: 55 8765 4321"_s}));
    EXPECT_TRUE(v.anticipo.isEmpty());
    EXPECT_EQ(v.confirmar, u"Confirmar"_s);
    EXPECT_EQ(v.textoWhatsApp, u"Contactar por WhatsApp (55 8765 4321)"_s);
    // The spaced phone becomes bare digits behind the country code 52. The message is
    // percent-encoded as UTF-8, so ó turns into %C3%B3, and with no business name given it speaks
    // for Korvel.
    EXPECT_EQ(v.enlaceWhatsApp, u"https://wa.me/525587654321?text=Hola%20Marta%20Ruiz%2C%20te%20contactamos%20de%20"
                                u"Korvel%20respecto%20a%20tu%20reservaci%C3%B3n%20de%20mesa%20para%20el%205%20de%20"
                                u"marzo%20de%202026%20a%20las%207%3A05%20PM."_s);
}

TEST(VistaReservacionEntranteTest, TablesAndADepositAskForValidation) {
    auto r = reservacion();
    // The label shortens the amount to $150, while the deposit row always shows centavos.
    r.montoAnticipo = 150;
    r.notas = u"  Cumpleaños  "_s;
    // Without a phone both the detail row and the WhatsApp link disappear.
    r.telefonoCliente.reset();
    r.fechaHora = QDateTime(QDate(2026, 3, 5), QTime(0, 30));
    const auto v = vistaReservacionEntrante(r, {u"Terraza 1"_s, u"Terraza 2"_s}, u"Taquería Lupe"_s, kAhora);
    EXPECT_EQ(v.etiquetas, (QStringList{u"Reserva de Mesa"_s, u"5 mar · 12:30 AM"_s, u"4 pers."_s,
                                        u"Terraza 1, Terraza 2"_s, u"Anticipo $150"_s}));
    // value() returns an empty string when the row is missing, so the check fails instead of
    // reading past the end.
    EXPECT_EQ(v.detalles.value(2), u"Mesa(s): Terraza 1, Terraza 2"_s);
    EXPECT_EQ(v.detalles.size(), 3) << "no phone row";
    EXPECT_EQ(v.notas, u"Cumpleaños"_s);
    EXPECT_EQ(v.anticipo, (QStringList{u"Anticipo del negocio: $150.00"_s,
                                       u"Requiere validar transferencia antes de confirmar."_s}));
    EXPECT_EQ(v.confirmar, u"Validar Anticipo"_s);
    EXPECT_TRUE(v.enlaceWhatsApp.isEmpty());
    // Paid in the app, fee included: its own line between the deposit and the request.
    r.totalAnticipoB2c = 162.75;
    EXPECT_EQ(vistaReservacionEntrante(r, {}, {}, kAhora).anticipo,
              (QStringList{u"Anticipo del negocio: $150.00"_s, u"Total pagado en App (con comisión): $162.75"_s,
                           u"Requiere validar transferencia antes de confirmar."_s}));
    r.totalAnticipoB2c = 0;
    EXPECT_EQ(fechaCortaReservacion(QDateTime(QDate(2026, 3, 5), QTime(12, 0))), u"5 mar · 12:00 PM"_s);
    EXPECT_EQ(vistaReservacionEntrante(r, {}, {}, kAhora).iniciales, u"MR"_s);
    // A blank name gives RM here, not the CL used on the order card.
    r.nombreCliente = u"   "_s;
    EXPECT_EQ(vistaReservacionEntrante(r, {}, {}, kAhora).iniciales, u"RM"_s);
}

} // namespace
} // namespace korvel::ui
