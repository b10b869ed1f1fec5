// The agenda's pure rules: when it loads what, which orders and reservations it shows at a fixed clock, the
// month grid, the summary's money and the cards' texts and links; and the errand form's checks.

#include "app/presentation/screens/agenda/agenda_filtros.h"
#include "app/presentation/screens/agenda/agenda_load_policy.h"
#include "app/presentation/screens/mandados/mandado_reglas.h"
#include "app/presentation/screens/pedidos/widgets/agenda/agenda_tarjetas_textos.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using domain::EstadoPedido;
using domain::EstatusReservacion;
using domain::Reservacion;
using domain::Venta;
using namespace Qt::StringLiterals;

// The id doubles as the folio, and the amounts stay at their defaults; tests that look at money
// set them afterwards.
Venta cita(const QString& id, const QDateTime& cuando, EstadoPedido estado = EstadoPedido::recibido) {
    Venta v;
    v.idVenta = id;
    v.folio = id;
    v.agendadoPara = cuando;
    v.estadoPedido = estado;
    return v;
}

// The defaults give a confirmed reservation made at the point of sale, so a test spells out only
// the status or origin it is about.
Reservacion reserva(const QString& id, const QDateTime& cuando,
                    EstatusReservacion estatus = EstatusReservacion::confirmada, const QString& origen = u"pos"_s) {
    Reservacion r;
    r.id = id;
    r.fechaHora = cuando;
    r.estatus = estatus;
    r.origen = origen;
    return r;
}

// Keeps the order of the input, so comparing the result checks the sorting as well as the
// selection.
QStringList ids(const std::vector<Venta>& ventas) {
    QStringList out;
    for (const auto& v : ventas) {
        out << v.idVenta;
    }
    return out;
}

QStringList ids(const std::vector<Reservacion>& rs) {
    QStringList out;
    for (const auto& r : rs) {
        out << r.id;
    }
    return out;
}

// A repository that answers when the test says so: the policy is driven the way the screen drives it.
struct RepositorioGuionado {
    AgendaLoadPolicy politica;
    // Holds the months the policy agreed to load, in order; a request it refused leaves no entry.
    std::vector<QDate> pedidos;

    void pedir(const QDate& fecha) {
        // An empty answer means the request is dropped, not queued: whoever still needs the month
        // has to ask again.
        if (const auto mes = politica.pedirMes(fecha)) {
            pedidos.push_back(*mes);
        }
    }
    // Stands for a redraw of the screen: it asks only when the policy says the shown month is
    // missing, so it can run any number of times.
    void alRedibujar(const QDate& mostrado) {
        if (politica.faltaMes(mostrado)) {
            pedir(mostrado);
        }
    }
};

TEST(AgendaLoadPolicy, OneLoadOnOpeningAndMonthJumpsDuringALoadEndInOneMore) {
    RepositorioGuionado r;
    const QDate hoy(2026, 3, 10);
    r.pedir(hoy);       // the opening step
    r.alRedibujar(hoy); // the first rebuild asks as well
    ASSERT_EQ(r.pedidos.size(), 1u);
    // The request was for the 10th, but the policy answers with the first of the month, so any day
    // of a month stands for the same load.
    EXPECT_EQ(r.pedidos[0], QDate(2026, 3, 1));

    // Two months forward while the opening load runs: nothing starts; April is never loaded.
    r.alRedibujar(QDate(2026, 4, 1));
    r.alRedibujar(QDate(2026, 5, 1));
    r.pedir(QDate(2026, 5, 1)); // "Refrescar" during the load is dropped too
    EXPECT_EQ(r.pedidos.size(), 1u);
    // Finishing the load frees the policy but starts nothing by itself; the next redraw asks for
    // May, the month on screen by then.
    r.politica.mesTerminado();
    r.alRedibujar(QDate(2026, 5, 1));
    ASSERT_EQ(r.pedidos.size(), 2u);
    EXPECT_EQ(r.pedidos[1], QDate(2026, 5, 1));
    r.politica.mesTerminado();
    // The 20th falls in the month already loaded, so there is nothing to ask for.
    r.alRedibujar(QDate(2026, 5, 20));
    EXPECT_EQ(r.pedidos.size(), 2u) << "the month loaded stays loaded";
    // A month whose load failed counts as loaded: no automatic retry.
    r.alRedibujar(QDate(2026, 12, 1));
    // The call carries no result, so the policy cannot tell a failed load from a good one.
    // December is therefore the third and last request, even after another redraw.
    r.politica.mesTerminado();
    r.alRedibujar(QDate(2026, 12, 1));
    EXPECT_EQ(r.pedidos.size(), 3u);
}

TEST(AgendaLoadPolicy, EarlierPagesUseACursorAndNeverDuplicate) {
    AgendaLoadPolicy p;
    const QDate hoy(2026, 3, 10);
    const auto primero = p.pedirAnteriores(hoy);
    ASSERT_TRUE(primero);
    EXPECT_EQ(*primero, QDateTime(hoy, QTime(0, 0))) << "the first page ends at today's midnight";
    EXPECT_FALSE(p.pedirAnteriores(hoy)) << "one page at a time";

    std::vector<Venta> llena;
    for (int i = 0; i < 20; ++i) {
        // Built newest first: v0 is at 08:00 on the 9th and each next one is an hour earlier, so
        // v19 falls at 13:00 on the 8th.
        llena.push_back(cita(u"v%1"_s.arg(i), QDateTime(QDate(2026, 3, 9), QTime(8, 0)).addSecs(-3600 * i)));
    }
    // Twenty orders count as a full page. The list is turned round on arrival, which puts v19, the
    // last of the page, at the front.
    p.anterioresLlegaron(llena);
    EXPECT_TRUE(p.hayMasAnteriores()) << "a full page may have more behind it";
    ASSERT_EQ(p.anteriores().size(), 20u);
    EXPECT_EQ(p.anteriores().front().idVenta, u"v19"_s) << "oldest first";

    // Allowed again because the first page has arrived. The cursor is now the date of v19, no
    // longer today's midnight.
    const auto segundo = p.pedirAnteriores(hoy);
    ASSERT_TRUE(segundo);
    EXPECT_EQ(*segundo, *p.anteriores().front().agendadoPara) << "strictly before the oldest listed";
    // A short page that repeats two listed orders (same instant at the boundary).
    std::vector<Venta> corta{llena[19], llena[18], cita(u"w1"_s, segundo->addSecs(-60))};
    // Three arrive and two are already listed, so 20 becomes 21. Fewer than twenty ends the
    // paging, and w1, a minute before v19, takes the front.
    p.anterioresLlegaron(corta);
    EXPECT_FALSE(p.hayMasAnteriores());
    EXPECT_EQ(p.anteriores().size(), 21u);
    EXPECT_EQ(p.anteriores().front().idVenta, u"w1"_s);

    // Going back to the current orders empties the earlier pages and allows paging again, even
    // though the last page had ended it.
    p.volverAActuales();
    EXPECT_TRUE(p.anteriores().empty());
    EXPECT_TRUE(p.hayMasAnteriores());
}

TEST(AgendaFiltros, UpcomingModeAgainstDayModeAtAFixedClock) {
    const QDate hoy(2026, 3, 10);
    const std::vector<Reservacion> todas{
        reserva(u"hoyTemprano"_s, QDateTime(hoy, QTime(8, 0))),
        reserva(u"ayer"_s, QDateTime(hoy.addDays(-1), QTime(21, 0))),
        reserva(u"cancelada"_s, QDateTime(hoy.addDays(2), QTime(13, 0)), EstatusReservacion::cancelada),
        reserva(u"noAsistio"_s, QDateTime(hoy.addDays(2), QTime(9, 0)), EstatusReservacion::noAsistio),
        reserva(u"abril"_s, QDateTime(QDate(2026, 4, 3), QTime(20, 0))),
        reserva(u"app"_s, QDateTime(hoy.addDays(1), QTime(14, 0)), EstatusReservacion::pendiente, u"b2c"_s),
    };
    // Filled by reservacionesVisibles through the pointer, apart from the list it returns.
    int pendientes = 0;
    const auto visibles = agenda::reservacionesVisibles(todas, &pendientes);
    EXPECT_EQ(pendientes, 1) << "a consumer-app reservation still pending only raises the count";
    // With no day chosen the list runs from today on. The 8:00 entry of today is kept whatever the
    // hour, since only a date is passed in; yesterday's, the cancelled one and the pending app one
    // are left out.
    EXPECT_EQ(ids(agenda::reservacionesMostradas(visibles, std::nullopt, hoy)),
              (QStringList{u"hoyTemprano"_s, u"noAsistio"_s, u"abril"_s}));
    // A chosen day narrows the list to that day alone. The cancelled reservation of the same date
    // stays hidden, while the no-show is listed.
    EXPECT_EQ(ids(agenda::reservacionesMostradas(visibles, hoy.addDays(2), hoy)), QStringList{u"noAsistio"_s});
    EXPECT_EQ(ids(agenda::reservacionesMostradas(visibles, hoy.addDays(-1), hoy)), QStringList{u"ayer"_s});

    // The evening order comes before the morning one on purpose: the expected result has them the
    // other way round, so the function must sort by time.
    const std::vector<Venta> mes{
        cita(u"tarde"_s, QDateTime(hoy, QTime(18, 0))), cita(u"manana"_s, QDateTime(hoy, QTime(7, 0))),
        cita(u"pasada"_s, QDateTime(hoy.addDays(-3), QTime(12, 0))),
        cita(u"cancelado"_s, QDateTime(hoy.addDays(4), QTime(12, 0)), EstadoPedido::cancelado), [] {
            // An order without an appointment date, which must appear in no list and must not
            // break the sorting.
            Venta v;
            v.idVenta = u"sinCita"_s;
            return v;
        }()};
    EXPECT_EQ(ids(agenda::ventasMostradas(mes, std::nullopt, hoy)), (QStringList{u"manana"_s, u"tarde"_s}));
    // Past days are left out of the upcoming list only; choosing one shows its orders.
    EXPECT_EQ(ids(agenda::ventasMostradas(mes, hoy.addDays(-3), hoy)), QStringList{u"pasada"_s});
    EXPECT_TRUE(agenda::ventasMostradas(mes, hoy.addDays(4), hoy).empty()) << "a cancelled order is hidden";
}

TEST(AgendaFiltros, MonthGridBlanksForEachWeekdayAndItsMarks) {
    // 2026: February starts on a Sunday, March on Sunday, ... pick one month starting on each weekday.
    struct Caso {
        QDate mes;
        // Empty cells before the 1st in a week that starts on Sunday: none for a Sunday, six for a
        // Saturday.
        int blancos;
        int dias;
    };
    const std::vector<Caso> casos{
        {QDate(2026, 2, 1), 0, 28}, // Sunday
        {QDate(2026, 6, 1), 1, 30}, // Monday
        {QDate(2026, 9, 1), 2, 30}, // Tuesday
        {QDate(2026, 4, 1), 3, 30}, // Wednesday
        {QDate(2026, 1, 1), 4, 31}, // Thursday
        {QDate(2026, 5, 1), 5, 31}, // Friday
        {QDate(2026, 8, 1), 6, 31}, // Saturday
        {QDate(2024, 2, 1), 4, 29}, // a leap February
    };
    for (const auto& c : casos) {
        // The date passed in is the 11th, to show that any day selects its whole month.
        const auto celdas = agenda::celdasMes(c.mes.addDays(10), std::nullopt, QDate(2000, 1, 1), {}, {});
        // Only leading blanks are added, so the size is blanks plus days, for example 6 + 31 = 37
        // for August 2026; the last week is not filled up.
        ASSERT_EQ(static_cast<int>(celdas.size()), c.blancos + c.dias) << c.mes.toString().toStdString();
        for (int i = 0; i < c.blancos; ++i) {
            // A blank cell is told apart by its invalid date, which drawing code has to check
            // before using it.
            EXPECT_FALSE(celdas[static_cast<std::size_t>(i)].fecha.isValid());
        }
        EXPECT_EQ(celdas[static_cast<std::size_t>(c.blancos)].fecha, c.mes);
    }

    const QDate hoy(2026, 3, 10);
    const std::vector<Reservacion> visibles{
        reserva(u"c"_s, QDateTime(QDate(2026, 3, 12), QTime(9, 0)), EstatusReservacion::cancelada),
        reserva(u"n"_s, QDateTime(QDate(2026, 3, 13), QTime(9, 0)), EstatusReservacion::noAsistio),
    };
    const std::vector<Venta> ventas{cita(u"x"_s, QDateTime(QDate(2026, 3, 14), QTime(9, 0)), EstadoPedido::cancelado),
                                    cita(u"y"_s, QDateTime(QDate(2026, 3, 15), QTime(9, 0)))};
    const auto celdas = agenda::celdasMes(hoy, QDate(2026, 3, 15), hoy, visibles, ventas);
    // The shortcut d - 1 works only because this month has no blanks; in a month starting on
    // Monday the 1st would be at index 1.
    const auto dia = [&](int d) { return celdas[static_cast<std::size_t>(d - 1)]; }; // March 2026 starts on Sunday
    EXPECT_FALSE(dia(12).marcada) << "only cancelled entries";
    EXPECT_TRUE(dia(13).marcada) << "a no-show still marks its day";
    EXPECT_FALSE(dia(14).marcada);
    EXPECT_TRUE(dia(15).marcada && dia(15).elegida);
    EXPECT_TRUE(dia(10).hoy && !dia(10).elegida) << "today keeps its outline while another day is chosen";
    // The chosen day is matched by its full date: 15 March must not mark the 15th of April.
    const auto otroMes = agenda::celdasMes(QDate(2026, 4, 1), QDate(2026, 3, 15), hoy, visibles, ventas);
    EXPECT_TRUE(std::none_of(otroMes.begin(), otroMes.end(), [](const auto& c) { return c.elegida; }));
}

TEST(AgendaFiltros, SummaryKeepsTheCentavos) {
    // The orders and the reservation have no date, since the summary counts and adds whatever it
    // is given without filtering.
    Venta a = cita(u"a"_s, {});
    a.total = 250.0;
    a.montoPagado = 99.99;
    Venta b = cita(u"b"_s, {});
    b.total = 100.0;
    b.montoPagado = 120.5; // paid above its total: all of it is a deposit, nothing pending
    Venta c = cita(u"c"_s, {});
    c.total = 10.50;
    c.montoPagado = 0.01;
    const auto m = agenda::metricas({a, b, c}, {reserva(u"r"_s, {})});
    EXPECT_EQ(m.citas, 3);
    // The reservation adds to the table count only; both money figures come from the orders.
    EXPECT_EQ(m.mesas, 1);
    // Compared exactly, with no tolerance, so a total left with a stray binary fraction from
    // adding doubles would fail.
    EXPECT_EQ(m.anticipos, 220.50) << "99.99 + 120.50 + 0.01";
    // Each order's balance stops at zero. Without that, the 20.50 paid over on b would be taken
    // off what a and c still owe, giving 140.00.
    EXPECT_EQ(m.saldoPendiente, 160.50) << "150.01 + 0 + 10.49";
    EXPECT_EQ(agenda::metricas({a}, {}).anticipos, 99.99);
    EXPECT_EQ(agenda::fechaSimple(QDate(2026, 3, 5)), u"5 de marzo de 2026"_s);
    // The two long formats differ: fechaSimple writes the month in lower case with "de" before the
    // year, while fechaCompleta capitalises it and drops that "de".
    EXPECT_EQ(agenda::fechaCompleta(QDate(2026, 9, 5)), u"5 de Septiembre 2026"_s);
    EXPECT_EQ(agenda::mesAnio(QDate(2026, 12, 5)), u"Diciembre 2026"_s);
}

TEST(AgendaTarjetas, PaymentStateWithinACentavo) {
    namespace t = agenda_tarjetas;
    Venta v;
    v.total = 100.0;
    // Half a centavo is missing here and a whole one below, so the limit for calling an order paid
    // lies between the two.
    v.montoPagado = 99.995;
    EXPECT_TRUE(t::totalmentePagado(v)) << "a fraction of a centavo short is paid";
    v.montoPagado = 99.99;
    EXPECT_FALSE(t::totalmentePagado(v)) << "a centavo short is a partial payment";
    v.montoPagado = 99.98;
    EXPECT_FALSE(t::totalmentePagado(v));
    EXPECT_TRUE(t::conAnticipo(v));
    // Exact as well: subtracting 99.98 from 100 in doubles does not give precisely 0.02, so the
    // balance has to be rounded to centavos.
    EXPECT_EQ(t::saldo(v), 0.02);
    Venta gratis;
    EXPECT_TRUE(t::totalmentePagado(gratis)) << "total 0, nothing paid";
    // Having a deposit needs some money paid, so an order with nothing to pay is fully paid yet
    // has no deposit.
    EXPECT_FALSE(t::conAnticipo(gratis));
}

TEST(AgendaTarjetas, TextsLatenessAndPhoneLinks) {
    namespace t = agenda_tarjetas;
    const QDate hoy(2026, 3, 10);
    // Five past midnight must read 12:05 AM, not 00:05, and the day is given as a word for today
    // and tomorrow only.
    EXPECT_EQ(t::cuandoCita(QDateTime(hoy, QTime(0, 5)), hoy), u"Hoy · 12:05 AM"_s);
    EXPECT_EQ(t::cuandoCita(QDateTime(hoy.addDays(1), QTime(13, 30)), hoy), u"Mañana · 01:30 PM"_s);
    EXPECT_EQ(t::cuandoCita(QDateTime(QDate(2026, 9, 5), QTime(9, 0)), hoy), u"5 sep · 09:00 AM"_s);
    EXPECT_EQ(t::cuandoCita(std::nullopt, hoy), u"—"_s);

    Venta v;
    v.folio = u"A-17"_s;
    // Has outer spaces, a country code and punctuation. The label only trims it, while the links
    // keep just its digits.
    v.telefonoCliente = u" +52 (33) 1234-5678 "_s;
    EXPECT_EQ(t::etiquetaCliente(v), u"Cliente +52 (33) 1234-5678"_s);
    EXPECT_EQ(t::enlaceLlamada(*v.telefonoCliente), u"tel:3312345678"_s) << "the last ten digits are dialled";
    const QUrl wa(t::enlaceWhatsAppCita(v));
    // The number is cut to its last ten digits before 52 goes in front, so a stored +52 does not
    // appear twice.
    EXPECT_EQ(wa.path(), u"/523312345678"_s) << "52 is added again in the chat link";
    EXPECT_EQ(QUrlQuery(wa).queryItemValue(u"text"_s, QUrl::FullyDecoded),
              u"Hola Cliente +52 (33) 1234-5678, te contactamos sobre tu cita #A-17."_s);
    Venta anonima;
    // The label has a fallback order: a name if there is one, then the phone as above, then this
    // text.
    EXPECT_EQ(t::etiquetaCliente(anonima), u"Sin referencia"_s);
    anonima.nombreClienteMostrador = u"  Ana  "_s;
    EXPECT_EQ(t::etiquetaCliente(anonima), u"Ana"_s);

    const QDateTime hora(hoy, QTime(20, 0));
    const auto pendiente = reserva(u"p"_s, hora, EstatusReservacion::pendiente);
    const auto confirmada = reserva(u"c"_s, hora, EstatusReservacion::confirmada);
    // Exactly 15 minutes after the hour is not yet late; one second more is.
    EXPECT_FALSE(t::retrasada(pendiente, hora.addSecs(900)));
    EXPECT_TRUE(t::retrasada(pendiente, hora.addSecs(901)));
    // Lateness depends on the status as well: a confirmed reservation is not late even after 30
    // minutes.
    EXPECT_FALSE(t::retrasada(confirmada, hora.addSecs(1800)));
    // A no-show still counts as active while a party already seated does not, so active does not
    // simply mean not cancelled.
    EXPECT_TRUE(t::activa(reserva(u"n"_s, hora, EstatusReservacion::noAsistio)));
    EXPECT_FALSE(t::activa(reserva(u"s"_s, hora, EstatusReservacion::sentada)));

    Reservacion r = reserva(u"r"_s, QDateTime(QDate(2026, 3, 12), QTime(21, 15)));
    r.numeroPersonas = 4;
    r.telefonoCliente = u"+52 (33) 1234-5678"_s;
    // The second table has no name to look up, so its id is shown in its place and the list keeps
    // both entries.
    r.mesasIds = {u"m1"_s, u"gone"_s};
    EXPECT_EQ(t::nombresMesas(r,
                              [](const QString& id) -> std::optional<QString> {
                                  return id == u"m1" ? std::optional<QString>(u"Terraza 1"_s) : std::nullopt;
                              }),
              (QStringList{u"Terraza 1"_s, u"gone"_s}));
    const QUrl envio(t::enlaceWhatsAppReservacion(r, u"La Fonda"_s));
    // Unlike the order's link, this one carries the phone as a query value and adds no 52: the one
    // here comes from the stored number.
    EXPECT_EQ(QUrlQuery(envio).queryItemValue(u"phone"_s), u"523312345678"_s) << "every digit, none cut";
    EXPECT_EQ(QUrlQuery(envio).queryItemValue(u"text"_s, QUrl::FullyDecoded),
              u"¡Hola! Te escribimos de La Fonda para confirmar tu reservación del día 12/03/2026 a las 09:15 PM "
              u"para 4 personas. ¿Sigue en pie?"_s);
    r.telefonoCliente.reset();
    // Without a phone the link is empty, which callers can test before offering the chat.
    EXPECT_TRUE(t::enlaceWhatsAppReservacion(r, u"La Fonda"_s).isEmpty());
}

TEST(MandadoReglas, RefusalsInOrderAndTheFee) {
    mandado::Formulario f;
    // The cost is wrong from the start, yet the first refusals are about the client: just one
    // problem is reported at a time, in a fixed order.
    f.costoTexto = u"abc"_s;
    const auto rechazo = [&] { return mandado::refusal(f).value_or(QString()); };
    EXPECT_EQ(rechazo(), u"Por favor selecciona o registra un cliente para el mandado."_s);
    f.idCliente = u"c1"_s;
    // An id with an empty phone is refused with the same text as no client at all.
    f.telefono = u""_s;
    EXPECT_EQ(rechazo(), u"Por favor selecciona o registra un cliente para el mandado."_s);
    f.telefono = u"3312345678"_s;
    EXPECT_EQ(rechazo(), u"Ingresa un costo de envío válido."_s);
    // Spaces around the amount are accepted, and so is a single centavo; the check then moves on
    // to the missing tasks.
    f.costoTexto = u" 0.01 "_s;
    EXPECT_EQ(rechazo(), u"Por favor agrega al menos una tarea a la lista."_s);
    f.tareas = {u"Comprar tomate"_s};
    EXPECT_FALSE(mandado::refusal(f));
    EXPECT_DOUBLE_EQ(mandado::costo(u"35.00"_s), 35.0);
    // An empty text reads as a fee of zero here.
    EXPECT_DOUBLE_EQ(mandado::costo(u""_s), 0.0);
    // The label shows one decimal here and the field text two, so the two are not interchangeable.
    EXPECT_EQ(mandado::etiquetaCosto(30), u"$30.0"_s);
    EXPECT_EQ(mandado::textoCosto(40), u"40.00"_s);

    const QString antes = mandado::huella(f);
    // The same form gives the same value each time, with nothing random or time-based in it, so a
    // repeated submission can be recognised.
    EXPECT_EQ(antes, mandado::huella(f));
    f.tareas << u"Pagar"_s;
    EXPECT_NE(antes, mandado::huella(f)) << "a changed form is another errand";

    for (int i = 0; i < 50; ++i) {
        const QString folio = mandado::nuevoFolio();
        ASSERT_TRUE(folio.startsWith(u"MAND-"_s));
        // toInt gives 0 for text that is not a number, so the range check also catches a malformed
        // folio. The values vary between calls, hence the fifty rounds.
        const int n = folio.mid(5).toInt();
        EXPECT_TRUE(n >= 100000 && n <= 999999) << folio.toStdString();
        const int pin = mandado::nuevoPin().toInt();
        EXPECT_TRUE(pin >= 1000 && pin <= 9999);
    }
    const QUrl wa(mandado::enlaceWhatsApp(u"(33) 12-34 56 78"_s, u"4821"_s));
    // The ten digits are picked out of the punctuation and 52 goes in front.
    EXPECT_EQ(wa.path(), u"/523312345678"_s);
    // The asterisks are part of the message, since WhatsApp shows text between them in bold.
    EXPECT_TRUE(QUrlQuery(wa).queryItemValue(u"text"_s, QUrl::FullyDecoded).contains(u"*4821*"_s));
}

} // namespace
} // namespace korvel::ui
